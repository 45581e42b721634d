#pragma once

// The widget that shows one settings panel. No settings panel of the program
// is laid out by hand: the view receives the root of a subtree of settings
// nodes and builds the widgets of every node from its kind, options, title,
// explanation and children; it keeps a two-way map between widgets and nodes,
// writes each edit at once into the node (the settings its owner edits) and
// tells its owner.
//
// Owners: the settings window, the proxy dialog and the prism options, each a
// display context (ContexteDAffichage), and the first-run questions, without
// one (the view then emits SignalSelectionUtilisateur after each edit).
//
// Widget object names ("Preference_Conteneur…", "Preference_Controle…",
// "LigneHorizontale", "SeparateurOptions" and five "TestUI_" names) and the
// dynamic properties below are what the style sheets and the interface tests
// select on.
//
// Ownership: every widget is a child of the view; the nodes belong to the
// caller's settings and outlive the view. A view is built once, in its
// constructor. GUI thread only.

#include <functional>
#include <map>
#include <vector>

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QString>

#include "Quorvel/preferences/TextesPanneaux.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/strings/UniChaine.h"

class ContexteDAffichage;
class ContextePerso;
class DControleBoutonsExclusifs;
class FenPanneauMaison;
class QColor;
class QFont;
class QGridLayout;
class QPushButton;
class Reglage;
class ReglagesQuorvel;
class ReglagesLing;

// The option bits of a settings node that the panels read, by the kind they
// apply to.
enum eOptionPanneauReglage : unsigned int {
    eOptionVerrouille = 0x1,          // panels 2, 3: behind the padlock bar
    eOptionValeursConseillees = 0x4,  // panels 2, 3: the "Valeurs conseillées" bar
    eOptionEtiquetteApres = 0x8,      // list 12: label after the list
    eOptionGrisay = 0x10,             // note 21: grey text
    eOptionChiffresSeulement = 0x20,  // text 15: digits only
    eOptionSansPas = 0x40,            // sliders 9, 29: no steps, no ticks interval
    eOptionEtirement = 0x80,          // buttons 24, 25: stretch 2
    eOptionSansIndentation = 0x200,   // block 27: no indentation
    eOptionAfficheValeur = 0x400,     // sliders 9, 29: a value label after the slider
    eOptionEchelleDecimale = 0x800,   // sliders 9, 29: a decimal scale
};

namespace panneaux_reglages {

// A node's value read or written without throwing: a node of a class that
// does not hold that kind of value reads as 0, false or empty and is not
// written (hand-made or damaged trees).
int EntierDe(Reglage const *reglage);
bool BooleenDe(Reglage const *reglage);
UniChaine ChaineDe(Reglage const *reglage);
void MetsEntier(Reglage *reglage, int valeur);
void MetsBooleen(Reglage *reglage, bool valeur);
void MetsChaine(Reglage *reglage, UniChaine const &valeur);

// The dialog seams: tests answer them without a modal loop. Null restores Qt's
// colour dialog and the toolkit's font dialog.
using ChoixCouleur = std::function<QColor(QColor const &initiale)>;
using ChoixPolice = std::function<QFont(bool *accepte, QFont const &initiale)>;
void MetsChoixCouleur(ChoixCouleur choix);
void MetsChoixPolice(ChoixPolice choix);

} // namespace panneaux_reglages

class VuePanneauReglage : public QFrame {
    Q_OBJECT

public:
    // A pair listed by a builder: a widget and the node it shows.
    using Paire = std::pair<QWidget *, Reglage *>;
    using Paires = std::vector<Paire>;

    // A panel for a display context, built from its DonnePanneauRacine.
    VuePanneauReglage(ContextePerso *contextePerso, ContexteDAffichage *contexte, QWidget *parent, bool estIntegre);
    // A panel of a subtree without display context.
    VuePanneauReglage(ContextePerso *contextePerso, Reglage *racine, QWidget *parent, bool estIntegre);
    ~VuePanneauReglage() override;

    // Re-applies the display context's filter to the built widgets.
    void AppliqueVisibilite();
    // Puts the nodes' current values back into the widgets.
    void ActualiseWidgets(bool avecSignaux);
    // Clicks every padlock button that is down (saves the unlocked settings).
    void EnregistreCadenas();
    // Every descendant widget of the widget (not itself) takes the font.
    static void AppliquePoliceAuxEnfants(QWidget *widget, QFont const &police);

    // ---- What the owner and the tests read ----
    std::map<QWidget *, Reglage *> const &DonneReglagesParWidget() const { return reglagesParWidget; }
    std::map<Reglage *, QWidget *> const &DonneWidgetsParReglage() const { return widgetsParReglage; }
    QWidget *DonneWidget(Reglage *reglage) const;
    DControleBoutonsExclusifs *DonneControleLangue() const { return controleLangue; }
    Reglage *DonneSousPanneauCourant() const { return sousPanneauCourant; }
    // The "Valeurs conseillées" button, its enabled state brought up to date.
    QPushButton *DonneBoutonValeursConseillees();
    FenPanneauMaison *DonnePanneauMaison() const { return panneauMaison; }
    QList<QWidget *> const &DonneBoutonsCadenas() const { return boutonsCadenas; }
    double DonneFacteurZoom() const { return facteurZoom; }
    bool EstIntegre() const { return estIntegre; }

    // Padlock button states (locked: shield and "Déverrouiller").
    static void MetsEtatCadenas(bool verrouille, QPushButton *bouton);

signals:
    void SignalActiverBoutonFermetureFentres(bool actif);
    void SignalBasculeLangage();
    void SignalSelectionUtilisateur();

public slots:
    void PriseAfficherDialogueCouleur();
    void PriseBoutonAction();
    void PriseBoutonLangage(bool coche);
    void PriseBoutonVerrouillageCliquay();
    void PriseChoisirPolice();
    void PriseEditionTerminay();
    void PriseEtatChangayCaseACocher();
    void PriseEtatChangayGroupeACocher();
    void PriseEtatChangayRangeeCaseACocher();
    void PriseEtatChangayGroupeBoutonsExclusifs();
    void PriseEtatConfigurateurSysteme(bool connecte);
    void PriseIgnoreModifications();
    void PriseHyperlien(QString const &adresse);
    void PriseListeDeChainesModifiay();
    void PriseListeDeChainesAvecCasesModifiay();
    void PriseRemettreCouleurDefaut();
    void PriseRemettrePoliceDefaut();
    void PriseRemettreValeursConseillees();
    void PriseSelectionIndexCombo(int index);
    void PriseValeurChangayCurseur(int position);
    void PriseValeurSpinBoxChangay(int valeur);
    void PriseValidationComplementsRecherche(QModelIndex const &index);
    void PriseZoom(double facteur);

protected:
    void showEvent(QShowEvent *evenement) override;

private:
    void Initialise(Reglage *racine);
    // The settings being edited (the context's), or null without context.
    ReglagesQuorvel *DonneReglages() const;
    ReglagesLing *DonneReglagesLing() const;
    bool EstReglageAffiche(Reglage *reglage) const;
    void NotifieModification(QWidget *widget);
    void ActualiseBoutonValeursConseillees(QWidget *widget);
    // Whether the recommended values would change anything is asked of a full
    // copy of the linguistic settings: asked only when the button is shown or
    // read, once for a run of edits.
    void DemandeEtatValeursConseillees(Reglage *panneau, Reglage *sousPanneau);
    void EtablisEtatValeursConseillees();
    Reglage *ReglageDe(QObject *emetteur) const;

    // ---- Builders ----
    Paires ConstruisReglage(Reglage *reglage, QWidget *conteneur);
    Paires ConstruisEnfants(Reglage *reglage, QWidget *conteneur);
    Paires ConstruisEnfantsDeType(Reglage *reglage, int type, QWidget *conteneur);
    Paires ConstruirePanneau(Reglage *reglage, QWidget *conteneur);
    Paires ConstruirePanneauMaison(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireComplementsRecherche(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireConteneur(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireGroupeACocher(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireRangeeCaseACocher(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireCaseACocher(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireCurseur(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireGroupeBoutonsExclusifs(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireListeDeroulante(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireBoutonExclusif(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireElementListeDeroulante(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireChaineDeTexte(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireListeDeChaines(Reglage *reglage, QWidget *conteneur, QStringList const &entetes,
                                    QObject *receveur, std::function<void(QModelIndex const &)> finEdition,
                                    UniChaine const &note, bool glisserDeposer);
    Paires ConstruireListeDeChainesAvecCases(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireCouleur(Reglage *reglage, QWidget *conteneur);
    Paires ConstruirePolice(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireNote(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireRangee(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireHyperlien(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireBoutonAction(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireBoiteNumerique(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireEspacement(Reglage *reglage, QWidget *conteneur);
    Paires ConstruireBloc(Reglage *reglage, QWidget *conteneur);

    // ---- Shared pieces ----
    QWidget *DonneGrille(QWidget *conteneur, QGridLayout **grille);
    QWidget *CreeEtiquetteTexte(UniChaine const &texte, bool gris, QWidget *conteneur);
    void AjouteLigneHorizontale(QWidget *conteneur, QString const &nom);
    static QByteArray DonneValeurBlob(Reglage const *reglage);
    static void MetsValeurBlob(Reglage *reglage, QByteArray const &octets);
    static void CocheBoutonExclusif(QWidget *cadre, int valeur, bool avecSignaux);
    static void AppliqueCouleurBouton(QPushButton *bouton, QColor const &couleur);
    // The imposed state (-1 none, else 0 to 3) of a node from the network ini.
    int EtatImpose(Reglage const *reglage) const;
    void AppliqueEtatImpose(Reglage *reglage, QWidget *controle, bool *coche) const;

    bool estIntegre = false;
    bool sansContexte = true;
    ContexteDAffichage *contexte = nullptr;
    ContextePerso *contextePerso = nullptr;
    std::map<QWidget *, Reglage *> reglagesParWidget;
    std::map<Reglage *, QWidget *> widgetsParReglage;
    DControleBoutonsExclusifs *controleLangue = nullptr;
    Reglage *sousPanneauCourant = nullptr;
    QPushButton *boutonValeursConseillees = nullptr;
    // The question the button's state waits for, if any.
    bool etatConseillesEnAttente = false;
    bool etatConseillesProgramme = false;
    Reglage *conseillesPanneau = nullptr;
    Reglage *conseillesSousPanneau = nullptr;
    FenPanneauMaison *panneauMaison = nullptr;
    QList<QWidget *> boutonsCadenas;
    double taillePoliceBase = 0;
    double facteurZoom = 1.0;
};
