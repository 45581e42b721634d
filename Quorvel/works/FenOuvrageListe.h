#pragma once
// The view in which the dictionaries window shows the word family as a list:
// the words in groups, sortable by word, category, length or frequency, a
// filter field whose count follows a pause in typing, and beside the list a
// pane with the selected word's definitions. It writes its sort, selection,
// filter and scroll into the history's states and comes back from them, and
// hands keys, zoom, context menus and headword changes to the dictionaries
// window through signals.
//
// The view never owns the window or the controllers. GUI thread only.
#include <functional>
#include <memory>
#include <utility>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QUrl>
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/works/ModeleOuvrageListe.h"
#include "libcorekit/strings/UniChaine.h"

class BarreDeFiltre;
class ContextePerso;
class DAfficheurDefsOuLocs;
class DMiniSplitter;
class DOuvrageListeDelegate;
class DTreeView;
class FenBibliotheque;
class QAbstractItemView;
class QContextMenuEvent;
class QFrame;
class QItemSelection;
class QKeyEvent;

class FenOuvrageListe : public OuvrageAbstrait {
    Q_OBJECT
public:
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/OuvrageListe/positionSeparateur";
    // The pause in typing after which the filter runs.
    static constexpr int kDelaiFiltre = 200;

    // Made without a parent: the window puts it into its stack of works.
    explicit FenOuvrageListe(FenBibliotheque *fenetre);
    ~FenOuvrageListe() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *) override {}
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void QuitteAffichage() override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    void MetsCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void MetsCtrlDefinitionsListe(CtrlDictionnaires *ctrl) override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche type) override;
    void NettoieRecherche() override {}
    void MetsFocus(Qt::FocusReason raison) override;
    bool ACtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void OublieCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void QuitteOuvrage() { QuitteAffichage(); }

    // ---- For the window and the tests ----
    DTreeView *DonneListe() const { return liste; }
    DStandardItemModelOuvrageListe *DonneModele() const { return modele; }
    DFiltreProxyOuvrageListe *DonneProxy() const { return proxy; }
    DOuvrageListeDelegate *DonneDelegue() const { return delegue; }
    BarreDeFiltre *DonneBarreFiltre() const { return barreFiltre; }
    QTimer *DonneMinuterieFiltre() { return &minuterieFiltre; }
    DMiniSplitter *DonneSeparateur() const { return separateur; }
    QWidget *DonnePanneauSecondaire() const { return panneauSecondaire; }
    DAfficheurDefsOuLocs *DonneAfficheurDefinitions() const { return afficheurDefinitions; }
    DAfficheurDefsOuLocs *DonneAfficheurLocutions() const { return afficheurLocutions; }
    LignesOuvrageListe const &DonneLignes() const { return *lignes; }
    CtrlDictionnaires *DonneCtrl() const { return ctrl; }
    UniChaine const &DonneFiltre() const { return filtre; }
    bool EstPanneauSecondaireAffiche() const { return panneauSecondaireAffiche; }

    // What opens a web or mail address outside the program: the browser
    // launcher, unless another opener is given (tests see what would be
    // opened without starting anything). An empty function gives it back.
    using OuvreurExterne = std::function<void(QUrl const &)>;
    void MetsOuvreurExterne(OuvreurExterne ouvreur) { ouvreurExterne = std::move(ouvreur); }

    // The count shown beside the filter for n matches ("{1} résultat(s)").
    static UniChaine TexteCardinalite(int n);

signals:
    void SignalMotDoubleCliquay(void const *mot, bool alt, bool controle, bool majuscule, bool toujours);
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalChangeTaVedette(QString vedette, QString contexte, entier position);
    void SignalRafraichissementCardinaliteRequis();
    void SignalAfficheMenuContextuel(QContextMenuEvent *evenement, QAbstractItemView *vue);
    void SignalClavier(QKeyEvent *evenement);
    void SignalRouletteZoom(int delta);

public slots:
    void PriseItemSelectionnay(QItemSelection const &selection, QItemSelection const &deselection);
    void PriseItemDoubleCliquay(QModelIndex const &index);
    void PriseLienCliquay(QUrl const &url);
    void PriseZoom(double facteur);
    void PriseSauvegardeDeFenetre();
    void PriseRetablissementDeFenetre();
    void PriseChercheDansListe() {}
    void PriseChercheDansListe(bool) {}
    void PrisePanneauSecondaireLienCliquay(QUrl const &url);
    void PrisePanneauSecondaireDoubleCliquay(QString texte);
    void PriseSelectionChangeDansPanneauSecondaire(QString selection);
    void PriseChangeFiltre();
    void PriseTri(int colonne, Qt::SortOrder ordre);
    void PriseFiltre();
    void PriseBasculePanneauSecondaire();

private:
    ContextePerso *DonneContextePerso() const;
    void MetsAJourPanneauxSecondaires();
    void MontreLigneReglages();
    void OuvreGuidesSuppletif();
    // Whether the link may go to the user's browser (web and mail only).
    static bool EstLienExterne(QUrl const &url);
    void OuvreLienExterne(QUrl const &url);
    bool EstLigneReglages(QPoint const &position) const;

    FenBibliotheque *fenetre;
    DMiniSplitter *separateur = nullptr;
    QFrame *cadreGauche = nullptr;
    QWidget *panneauSecondaire = nullptr;
    BarreDeFiltre *barreFiltre = nullptr;
    QTimer minuterieFiltre;
    UniChaine filtre;
    QPersistentModelIndex derniereSelection;
    DTreeView *liste = nullptr;
    DStandardItemModelOuvrageListe *modele = nullptr;
    DFiltreProxyOuvrageListe *proxy = nullptr;
    DOuvrageListeDelegate *delegue = nullptr;
    int colonneTri = 0;
    int ordreTri = 1;
    DAfficheurDefsOuLocs *afficheurDefinitions = nullptr;
    DAfficheurDefsOuLocs *afficheurLocutions = nullptr;
    bool definitionsOntCtrl = false;
    bool locutionsOntCtrl = false;
    CtrlDictionnaires *ctrl = nullptr;
    bool occupe = false;
    bool panneauSecondaireAffiche = true;
    std::unique_ptr<LignesOuvrageListe> lignes;
    QFont police;
    int taillePixelsBase = 0;
    UniChaine texteAccessibleDefinitions;
    OuvreurExterne ouvreurExterne;
};
