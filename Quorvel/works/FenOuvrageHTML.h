#pragma once

// The view in which the dictionaries window shows every work whose page is
// HTML (definitions, synonyms, antonyms, citations, history...): the work's
// page in the main viewer, and beside it a narrower pane that shows the
// definitions or the chosen synonym's detail. The view loads its controller's
// page once cleaned, turns the pages' links into work actions, keeps the two
// options menus of the pages' "+" button, writes itself into the history's
// states and comes back from them, and hands keys, zoom, context menus and
// headword changes to the dictionaries window through signals.
//
// The view never owns the window or the controllers. GUI thread only.

#include <memory>
#include <optional>

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "libcorekit/strings/UniChaine.h"

class DAfficheurDefsOuLocs;
class DAfficheurHtmlAbstrait;
class DAfficheurHtmlAbstraitPourQuorvel;
class DComboBox;
class DMenuAction;
class DMiniSplitter;
class FenBibliotheque;
class ListeAfficheursHtml;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QVBoxLayout;
struct EtatOuvrageHTML;

// The viewer a link came from, as the link routing carries it (not owning
// the viewer).
class SourceLienAfficheur : public ObjetMonoplateforme {
public:
    explicit SourceLienAfficheur(DAfficheurHtmlAbstrait *afficheur) : afficheur(afficheur) {}
    ~SourceLienAfficheur() override;
    DAfficheurHtmlAbstrait *Donne() const { return afficheur; }

private:
    DAfficheurHtmlAbstrait *afficheur;
};

class FenOuvrageHTML : public OuvrageAbstrait {
    Q_OBJECT

public:
    // The window-state keys of the view (store kind 0).
    static constexpr char kCleSeparateur[] = "fenetres_DPI/Dictionnaires/OuvrageHTML/positionSeparateur";
    static constexpr char kCleSeparateurPrecisions[] =
        "fenetres_DPI/Dictionnaires/OuvrageHTML/positionSeparateurPrecisions";
    static constexpr char kClePanneauSynonyme[] =
        "fenetres_DPI/Dictionnaires/OuvrageHTML/affichagePanneauSecondaireSynonyme";
    static constexpr char kClePanneauAntonyme[] =
        "fenetres_DPI/Dictionnaires/OuvrageHTML/affichagePanneauSecondaireAntonyme";
    static constexpr char kCleFiltreTri[] = "fenetres_DPI/Dictionnaires/OuvrageHTML/filtreTri";
    static constexpr char kCleFiltreMarque[] = "fenetres_DPI/Dictionnaires/OuvrageHTML/filtreMarque";

    // Made without a parent: the window puts it into its stack of works.
    explicit FenOuvrageHTML(FenBibliotheque *fenetre);
    ~FenOuvrageHTML() override;

    // ---- OuvrageAbstrait ----
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override;
    void AssocieCtrl(CtrlDictionnaires *ctrl) override;
    void QuitteAffichage() override;
    void RetablisEtat(EtatAbstrait const *etat, CtrlDictionnaires *ctrl) override;
    void MemoriseEtat(EtatAbstrait *etat, CtrlDictionnaires *ctrl) override;
    UniChaine DonneSelection() override;
    bool VueAFocus() override;
    void MetsCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void MetsCtrlDefinitionsListe(CtrlDictionnaires *ctrl) override;
    void Imprime(QPrinter *imprimante) override;
    void PriseLanceRecherche(CstRecherche::eTypeRecherche type) override;
    void NettoieRecherche() override;
    void MetsFocus(Qt::FocusReason raison) override;
    void ExecuteJavaScript(UniChaine const &script) override;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;
    void CacheBoutonInfo() override;
    bool ACtrlDefinitions(CtrlDictionnaires *ctrl) override;
    void OublieCtrlDefinitions(CtrlDictionnaires *ctrl) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // The name some callers know QuitteAffichage by.
    void QuitteOuvrage() { QuitteAffichage(); }

    // Hides (true) or shows the translations of the pages; the dictionaries
    // window's menu calls it.
    void MetsMasquerTraductions(bool masquer);
    // Opens the options menu under the page's "+" button (page coordinates).
    void AfficheMenuOptions(QPoint point, QSize taille);
    OptionsAffichageSynonymes DonneOptionsAffichageSynonymes() const;
    // Copies the preferences into the option widgets without their signals.
    void SynchroniseOptionsAffichage();

    // ---- For the window and the tests ----
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurPrincipal() const { return afficheurPrincipal; }
    DAfficheurDefsOuLocs *DonnePanneauSecondaire() const { return panneauSecondaire; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurSecondaire() const;
    DMiniSplitter *DonneSeparateur() const { return separateur; }
    QWidget *DonneConteneurDroit() const { return conteneurDroit; }
    ListeAfficheursHtml *DonneListeAfficheurs() const { return listeAfficheurs.get(); }
    CtrlDictionnaires *DonneCtrl() const { return ctrl; }
    UniChaine const &DonneParametresPresentation() const { return parametresPresentation; }
    QString const &DonneLienSecondaire() const { return lienSecondaire; }
    UniChaine const &DonneAncre() const { return ancre; }
    bool EstPanneauSecondaireAffiche() const { return panneauSecondaireAffiche; }
    // Whether the précisions column waits for the main page to end its load.
    bool PrecisionsEnAttente() const { return precisionsEnAttente.has_value(); }
    bool AEtatEnAttente() const { return etatEnAttente != nullptr; }
    QWidget *DonneDerniereVueAvecFocus() const { return derniereVueAvecFocus; }
    DMenuAction *DonneMenuDefinitions() const { return menuDefinitions; }
    DMenuAction *DonneMenuSynonymes() const { return menuSynonymes; }
    DComboBox *DonneFiltreTri() const { return comboTri; }
    DComboBox *DonneFiltreSens() const { return comboSens; }
    DComboBox *DonneFiltreMarque() const { return comboMarque; }

    // The accessible names of the two viewers, computed from the controller.
    UniChaine DonneNomAccessibleAfficheurPrincipal() const;
    UniChaine DonneNomAccessibleAfficheurSecondaire() const;
    // The answers of the page's list of the synonyms shown.
    void SelectionneSynonymeSuivant(QVariant const &reponse);
    void SelectionneSynonymePrecedent(QVariant const &reponse);

signals:
    void SignalMetsAJourListeRemplacement(CtrlDictionnaires *leCtrl);
    void SignalRafraichissementCardinaliteRequis();
    void SignalChangeTaVedette(QString vedette, QString contexte, entier position);
    void SignalChangeTaVedetteEtOuvrage(QString vedette, QorvDefs::eTypeDictionnaire type);
    void SignalChangeVedetteAvecContexte(QString vedette, QString contexte, entier position,
                                         QorvDefs::eTypeDictionnaire type, QString langue);
    void SignalChangeVedetteAvecFragment(QString chaine, QString fragment, QorvDefs::eTypeDictionnaire typeDico);
    void SignalOuvrePopOverAvecHtml(ParametresQueryString parametres, QString html, QPoint position);
    void SignalOuvreRechercheAvancee();
    void SignalClavier(QKeyEvent *evenement);
    void SignalValeurSeparateurChangay(QByteArray etat);

public slots:
    void PriseChangeUrl(QUrl const &url) override;
    void PrisePanneauSecondaireChargementCommencay();
    void PriseExecuteJavascriptSiNecessaire();
    void PriseLienDoubleCliquay(QString mot, QString langue);
    void PriseDeplieur(bool ouvert);
    void PriseModulateursChangent();
    void PriseSauvegardeDeFenetre();
    void PriseRetablissementDeFenetre();
    void PrisePanneauSecondaireDoubleCliquay(QString mot);
    void PrisePanneauSecondaireChangeUrl(QUrl url);
    void PrisePanneauSecondaireDefileVersAncre();
    void PriseSelectionChange(QString texte);
    void PriseSelectionChangeDansPanneauSecondaire(QString texte);
    void PriseValeurSeparateurChangay(QByteArray etat);
    void PriseSeparateurBouge();
    void PriseBasculePanneauSecondaire();
    void PriseRafraichisOptionsAffichageSynonymes();
    void PriseChangementSelectionFiltreTri(int index);
    void PriseChangementSelectionFiltreMarque(int index);
    void PriseNouvelleRecherche();
    void PriseChangementMasquerTraduction(entier etat);
    void PriseChangementMasquerDefLoc(entier etat);
    void PriseChangementSurlignayPrepositions(entier etat);
    void PriseChangementMontrerTousLesExemples(entier etat);
    void PriseChangementPrononciationFR(entier index);
    void PriseChangementPrononciationEN(entier index);
    void PriseChangementTranscription(entier index);
    void PriseChangementDecoupageSyllabique(entier etat);

private:
    void CreeFiltresSynonymes();
    void CreeOptionsDefinitions();
    void RemplisMenusOptions();
    void AffichePanneauSecondaireSynonyme(UniChaine const &lien);
    void RejoueLienPanneauSecondaire(QString const &lien);
    void RechargePanneauSecondaire();
    // The viewer whose selection the user acts on: the pane's when its page
    // has the focus.
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurChoisi() const;
    bool Distribue(TypeAction action, ParametresLien const &parametres, CtrlDictionnaires *controleur,
                   DAfficheurHtmlAbstrait *source);
    void DiffuseScript(QString const &script) const;
    void MetsAJourActionBarreLaterale();
    void FermeRechercheAfficheurPrincipal();
    ContextePerso *DonneContextePerso() const;
    int TypeOuvrage() const;
    CtrlSynonymesAntonymes *CtrlSynonymes() const;
    void DemandeWikipedia(TypeAction action, ParametresLien const &parametres);
    void SelectionneSynonymeVoisin(QVariant const &reponse, int pas);

    std::unique_ptr<ListeAfficheursHtml> listeAfficheurs;
    DAfficheurHtmlAbstraitPourQuorvel *afficheurPrincipal = nullptr;
    DAfficheurDefsOuLocs *panneauSecondaire = nullptr;
    UniChaine ancre;
    DMiniSplitter *separateur = nullptr;
    QWidget *conteneurGauche = nullptr;
    QWidget *conteneurDroit = nullptr;
    UniChaine parametresPresentation;
    QVBoxLayout *layoutGauche = nullptr;
    QWidget *derniereVueAvecFocus = nullptr;
    std::unique_ptr<EtatOuvrageHTML> etatEnAttente;
    CtrlDictionnaires *ctrl = nullptr;
    bool panneauSecondaireAffiche = false;
    FenBibliotheque *fenetre;
    DComboBox *comboTri = nullptr;
    DComboBox *comboSens = nullptr;
    DComboBox *comboMarque = nullptr;
    QCheckBox *caseMasquerTraductions = nullptr;
    QCheckBox *caseMasquerDefLoc = nullptr;
    QCheckBox *caseSurlignerPrepositions = nullptr;
    QCheckBox *caseTousLesExemples = nullptr;
    DComboBox *comboVoixFR = nullptr;
    DComboBox *comboVoixEN = nullptr;
    DComboBox *comboTranscription = nullptr;
    QCheckBox *caseDecoupageSyllabique = nullptr;
    DMenuAction *menuDefinitions = nullptr;
    DMenuAction *menuSynonymes = nullptr;
    QString lienSecondaire;
    // The précisions column's page, held back while the main page loads: the
    // two loads would share the engine, and the user reads the main page first.
    std::optional<UniChaine> precisionsEnAttente;
    QTimer *minuteriePrecisions = nullptr;
    bool principalEnChargement = false;
    void DonnePrecisionsEnAttente();
    mutable UniChaine nomAccessiblePrincipal;
    mutable UniChaine nomAccessibleSecondaire;
};
