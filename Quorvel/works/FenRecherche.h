#pragma once

// The view of the advanced search (work 16) and of the page of a word not
// found (work 15) inside the dictionaries window. Above, the criteria band: a
// title bar that says how many results the query gave and with which
// criteria, with the fold button, the operator chooser ("tous les" / "un
// des"), the menu that adds a criterion and "Terminé"; under it, one row per
// criterion. Below, the result page in the main viewer and, for a word not
// found, its related content in the secondary viewer, in a vertical splitter
// whose position every work shares.
//
// The view builds the query from its rows and hands it to the search work;
// it follows the work through its observer. It never owns its controllers or
// the window. GUI thread only.

#include <memory>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

class CritereRechercheAffichee;
class CtrlBibliotheque;
class CtrlDictionnaires;
class CtrlRecherche;
class DAfficheurHtmlAbstraitPourQuorvel;
class DComboBox;
class DescriptionCritere;
class DMiniSplitter;
class FenBibliotheque;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
struct EtatRecherche;

class FenRecherche : public OuvrageAbstrait {
    Q_OBJECT

public:
    using eOperateur = CritereGroupeRechercheAvancee::eTypeOperateurLogique;
    // The splitter position every work shares.
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/OuvrageHTML/positionSeparateurPrecisions";
    // Rows past this number no longer grow the criteria area: it scrolls.
    static constexpr int kNbRangeesVisibles = 8;

    FenRecherche(FenBibliotheque *fenetre, CtrlBibliotheque *bibliotheque);
    ~FenRecherche() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    UniChaine DonneSelection() override;
    bool VueAFocus() override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche type) override;
    void NettoieRecherche() override;
    void MetsFocus(Qt::FocusReason raison) override;
    void ExecuteJavaScript(UniChaine const &script) override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;
    void CacheBoutonInfo() override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // Empties both viewers.
    void Affiche();
    // A criterion the window's criteria menu chose: a new row, and the query runs.
    void AjouteCritere(DescriptionCritere const *description);
    // The criteria of the catalogue in that language, as the add menu's actions
    // (the window's criteria button shows the same list).
    void RemplisMenuCriteres(eLangue langue);
    // Called by the observer.
    void ActualiseNombreResultats(CtrlDictionnaires *ctrl);
    void ActualiseEntete();

    // ---- For the window and the tests ----
    CtrlDictionnaires *DonneCtrl() const { return ctrl; }
    std::vector<CritereRechercheAffichee *> const &DonneRangees() const { return rangees; }
    QScrollArea *DonneZoneCriteres() const { return zoneCriteres; }
    QFrame *DonneBarreTitre() const { return barreTitre; }
    QPushButton *DonneBoutonRepli() const { return boutonRepli; }
    QPushButton *DonneBoutonAjout() const { return boutonAjout; }
    QPushButton *DonneBoutonTermine() const { return boutonTermine; }
    QMenu *DonneMenuAjout() const { return menuAjout; }
    DComboBox *DonneChoixOperateur() const { return choixOperateur; }
    QLabel *DonneEtiquetteNombre() const { return etiquetteNombre; }
    QLabel *DonneEtiquetteLien() const { return etiquetteLien; }
    QLabel *DonneEtiquetteCriteres() const { return etiquetteCriteres; }
    QString DonneTexteCriteres() const { return texteCriteres; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurPrincipal() const { return afficheurPrincipal; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurSecondaire() const { return afficheurSecondaire; }
    DMiniSplitter *DonneSeparateur() const { return separateur; }
    eOperateur DonneOperateur() const { return operateur; }
    // The query the rows make (null unless the controller is a search).
    std::shared_ptr<CritereGroupeRechercheAvancee> ConstruisRequete();

signals:
    void ChangementOperateurLogique(CritereGroupeRechercheAvancee::eTypeOperateurLogique operateur);
    void SignalNouvelleRechercheLancay();
    void SignalNouvelleCardinalitay();
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *ctrl);
    void SignalValeurSeparateurChangay(QByteArray etat);

public slots:
    void PriseAjoutCritere(QAction *action);
    void PriseSupprimeCritere();
    // Builds the query and runs it; false when the controller is no search.
    bool PriseLanceRecherche();
    void PriseUrlChangay(QUrl const &url);
    void PriseChangementOperateurLogique(int index);
    void PriseAfficheCacheCriteres();
    void PriseBoutonTerminay();
    void PriseSelectionChange(QString const &selection);
    void PrisePanneauSecondaireLienCliquay(QUrl const &url);
    void PriseValeurSeparateurChangay(QByteArray etat);
    void PriseSeparateurBouge();
    void PriseRetablissementDeFenetre();
    void PriseExecuteJavascriptSiNecessaire();
    void PriseInterrompreRecherche();
    void PriseSimpleClic();

private:
    void MetsAJourDepuisCtrl();
    void AjouteCritereAffichay(CritereRechercheAffichee *rangee, bool lancer);
    void RetireCritereAffichay(CritereRechercheAffichee *rangee, bool lancer);
    void RetireTousLesCriteres();
    void ReconstruisCriteres(CritereGroupeRechercheAvancee const &groupe);
    void AjusteHauteurZone();
    void SuisLien(QString const &texte, DAfficheurHtmlAbstraitPourQuorvel *source);
    CtrlRecherche *CtrlRechercheCourant() const;

    FenBibliotheque *fenetre = nullptr;
    CtrlBibliotheque *bibliotheque = nullptr;
    CtrlDictionnaires *ctrl = nullptr;
    QScrollArea *zoneCriteres = nullptr;
    QWidget *listeCriteres = nullptr;
    QVBoxLayout *layoutCriteres = nullptr;
    QFrame *separateurZone = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *afficheurPrincipal = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *afficheurSecondaire = nullptr;
    DMiniSplitter *separateur = nullptr;
    QPushButton *boutonRepli = nullptr;
    QPushButton *boutonAjout = nullptr;
    QPushButton *boutonTermine = nullptr;
    QMenu *menuAjout = nullptr;
    QFrame *barreTitre = nullptr;
    DComboBox *choixOperateur = nullptr;
    QLabel *etiquetteLien = nullptr;
    QLabel *etiquetteCriteres = nullptr;
    QLabel *etiquetteNombre = nullptr;
    QString texteCriteres;
    eOperateur operateur = eOperateur::kEt;
    std::shared_ptr<CritereGroupeRechercheAvancee> requete;
    std::vector<CritereRechercheAffichee *> rangees;
    bool clique = false;
    std::unique_ptr<EtatRecherche> etatEnAttente;
};
