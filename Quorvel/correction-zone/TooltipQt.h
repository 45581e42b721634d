#pragma once

// The correction bubble: a small frameless window shown under a detection of
// the corrected-text view (or beside a rephrased sentence). From top to
// bottom: the spelling rows, each with its context buttons, a count "(n)"
// after a single spelling, the explanation page between a back and a forward
// arrow, and the dots of a rephrasing bubble's propositions. The controller
// fills it through the Tooltip interface; the bubble sizes itself to its page,
// places itself beside the detection, hands the keyboard back to the zone and
// presents itself to screen readers.
//
// GUI thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVBoxLayout>

#include "Quorvel/correction-zone/BoutonContextuelInfobulle.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/detections/Tooltip.h"
#include "libcorekit/strings/UniChaine.h"

class DAfficheurHtmlAbstraitPourQuorvel;
class GestionnaireLecturePrononciation;
class IControleurVuesTexte;
class IServicesZoneTexte;
class QActionGroup;
class QGridLayout;
class QHBoxLayout;
class QContextMenuEvent;
class QEnterEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QSpacerItem;
class QToolButton;
class TexteCorrigeQt;
namespace RoutinesGeneralesQt {
template <class TLayout>
class FramePourLayout;
}

// The bubble's main layout: it never asks for more room than its content.
class LayoutInfobulle : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    Qt::Orientations expandingDirections() const override { return {}; }
};

// One spelling row as the controller hands it.
struct sGraphieTT {
    UniChaine texte;
    int genre = 0;
    std::vector<eCommandesCorrecteur> commandes;
    bool selectionnee = false;
};

class TooltipQt : public QFrame, public Tooltip {
    Q_OBJECT

public:
    // The explanation views are made by this factory (the program's viewer by
    // default); tests give scripted views.
    using FabriqueAfficheur = std::function<DAfficheurHtmlAbstraitPourQuorvel *(QWidget *parent)>;
    static void MetsFabriqueAfficheur(FabriqueAfficheur fabrique);

    // Plays a pronunciation address; the default queues it on the program's
    // pronunciation player.
    class LecteurPrononciation {
    public:
        virtual ~LecteurPrononciation() = default;
        virtual void Joue(QString const &adresse) = 0;
    };
    void MetsLecteurPrononciation(std::unique_ptr<LecteurPrononciation> lecteur);

    // Keeps another program's active window above the bubble while it shows
    // (true before, false after). No window system here does it; tests record.
    using PremierPlan = std::function<void(bool auDessus)>;
    static void MetsPremierPlan(PremierPlan premierPlan);

    // Tells screen readers that the object has the focus (a focus event of the
    // accessibility layer by default). Platforms without an accessibility
    // bridge drop those events, so tests listen here instead.
    using AnnonceFocus = std::function<void(QObject *objet)>;
    static void MetsAnnonceFocus(AnnonceFocus annonce);

    // The commands that may become context buttons, in their order.
    static std::vector<eCommandesCorrecteur> const &CommandesPermises();

    TooltipQt(QWidget *zone, IServicesZoneTexte *services, IControleurVuesTexte *controleur);
    ~TooltipQt() override;

    // ---- What the controller calls ----
    void MetsNoAnalyse(int index) override { MetsGraphieCourante(index); }
    bool DonneTexteSelectionne(UniChaine &texte) override;
    bool EstVisible() const override;
    void ActualiseVisibilite(bool montrer, Tooltip *precedente) override;
    void PrepareBoutons(int nb, ItemInfobulle const *liste, int nombre) override;
    void AffichePage(UniChaine const &html, UniChemin const &dossierDeBase) override;
    void MetsCible(int debut, int fin, Affichage *affichage, Souligne *souligne, ElementLDD *element, int noJeton,
                   bool indicateur) override;
    void MetsEtat(int nouvelEtat) override { MetsType(nouvelEtat); }
    void MontreBoutonsSecondaires(bool montrer) override { AfficheBoutonMenu(montrer); }
    void MetsNoProposition(int no) override { MetsPropositionCourante(no); }
    void MetsNbPropositions(int nb) override;
    void DesactiveBoutons(bool desactiver) override;
    void MontreNavigationPropositions(bool montrer) override { AfficheNavigation(montrer); }
    // A rephrasing bubble's commands become one row of buttons under its
    // page, headed by the rephrasing mode's name.
    void MetsBoutonsCommandes(UniChaine const &entete, std::vector<uint64_t> const &commandes) override;

    void MetsGraphieCourante(int index);
    void ActualiseAffichage();
    void MetsGraphies(int nb, sGraphieTT const *graphies, int nbDetections);
    void AfficheHtml(UniChaine const &html, UniChemin const &dossierBase);
    void MetsType(int type);
    void AfficheBoutonMenu(bool visible);
    void MetsPropositionCourante(int index);
    void DesactiveBoutonsSaufEdition();
    void AfficheNavigation(bool visible);
    void MetsVisibilite(bool visible, bool sansMemoriser);
    void MetsZoom(double facteur);
    // Only rows shown, no page: the occurrence texts of a detection.
    void MetsOccurrenceSeulement(bool oui) { occurrenceSeulement = oui; }
    // The detection is a sentence break: the rephrasing menu offers its setting.
    void MetsDetectionRupture(bool oui) { ruptureDetectee = oui; }

    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurHtml();
    short DonneEcartVertical() const { return ecartVertical; }
    short DonneDecalageHorizontal() const { return decalageHorizontal; }
    int DonneLargeurGraphies(bool enPixelsEcran);
    int AligneSurPixelsPhysiques(int taille) const;
    BoutonContextuelInfobulle *CreeBoutonContextuel(eCommandesCorrecteur commande, int ligne);

    // ---- State, read by the zone and the tests ----
    int DonneType() const { return etat; }
    int DonneLigneCourante() const { return ligneCourante; }
    int DonneNbGraphies() const { return nbGraphies; }
    bool AttendTaille() const { return attenteTaille; }
    bool EstDefilable() const { return bulleDefilable; }
    bool EstPlacee() const { return placee; }
    int DonneDirection() const { return direction; }
    double DonneZoom() const { return zoom; }
    UniChaine const &DonneDernierHtml() const { return dernierHtml; }
    QString const &DonneTexteAccessible() const { return texteAccessible; }
    std::vector<std::unique_ptr<sDonneesTT>> const &DonneLignes() const { return lignes; }
    QLabel *DonneEtiquetteNbDetections() const { return etiquetteNbDetections; }
    QGridLayout *DonneGrille() const { return grilleGraphies; }
    QFrame *DonneCadreGraphies() const;
    BasculeInfobulle *DonneBascule() const { return basculePropositions; }
    QToolButton *DonneBoutonPrecedent() const { return boutonPrecedent; }
    QToolButton *DonneBoutonSuivant() const { return boutonSuivant; }
    QSpacerItem *DonneEspaceur(int i) const { return espaceurs[i != 0 ? 1 : 0]; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurCourant() const { return afficheur; }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurSuivant() const { return afficheurSuivant; }
    int DonneTypeDiffReformulation() const { return typeDiffStocke; }
    int DonneIndexProposition() const { return noProposition; }
    int DonneDernierIndexProposition() const { return std::max(0, nbPropositions - 1); }

    // The text read by screen readers when the bubble takes the focus.
    void ConstruisTexteAccessible();
    void TraiteClicGraphie(QMouseEvent *e, int nbClics);
    void AppliqueTailleContenu(QVariant const &resultat);
    bool MetsTypeDiffReformulation(int type);

    void setVisible(bool visible) override;
    // Installed on the bubble, the text view, the buttons, the count and the
    // page: routes the wheel, hands the activation back, and with the
    // accessibility shortcuts closes on Escape and announces the bubble.
    bool eventFilter(QObject *o, QEvent *e) override;

signals:
    void SignalAjustePositionQueued();
    void SignalCmdCorrecteur(eCommandesCorrecteur commande, int ligne);
    void SignalAfficheMenuContextuel(QContextMenuEvent *evenement);
    void SignalChangementPropositionReformulation(int index);
    void SignalChangementTypeDiffReformulation(int type);

public slots:
    void PriseRafraichisToi();
    void PriseAjustePosition();

private slots:
    void PriseDoubleCliquay(QString mot);
    void PriseUrlChangay(QUrl url);
    void PriseTailleWebKitChangay();
    void PriseCopierProposition();
    void PriseTypeDiffReformulation(bool estCochay);
    void PriseAfficheReglagesRupture();
    void PriseDecrementeProposition();
    void PriseIncrementeProposition();

protected:
    bool event(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    TexteCorrigeQt *Vue() const;
    void PrepareAfficheur(DAfficheurHtmlAbstraitPourQuorvel *vue);
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheur();
    void AjouteLigneGraphie(sGraphieTT const &g, sDonneesTT &r, int i);
    // A row of the previous rows takes the entry: its frames stay where they
    // are, with their buttons when the commands are the same.
    void RepriendsLigneGraphie(sGraphieTT const &g, sDonneesTT &r, int i, bool memePolice);
    void ActualiseEtiquetteNbDetections();
    void ActualiseBoutonsContextuels(int ligne);
    void AppliquePolice();
    void AppliqueTailleSansPage();
    void ActiveFenetreVue();
    void TransmetsMolette(QEvent *e);
    void AnnonceLaBulle();
    bool EstReformulation() const { return etat == kReformulation; }
    QFont PoliceBase() const;

    QWidget *zone;
    IServicesZoneTexte *services;
    IControleurVuesTexte *controleur;
    bool visibiliteVoulue = false;
    bool attenteTaille = false;
    bool tailleARecalculer = false;
    bool chargementEnCours = false;
    double zoom = 1.0;
    int largeurReference = 0;
    int largeurReferenceReformulation = 0;
    LayoutInfobulle *layoutPrincipal = nullptr;
    QGridLayout *grilleGraphies = nullptr;
    RoutinesGeneralesQt::FramePourLayout<QGridLayout> *cadreGraphies = nullptr;
    std::map<int, QBoxLayout *> layoutsBoutons;
    QHBoxLayout *layoutExplication = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *afficheur = nullptr;
    DAfficheurHtmlAbstraitPourQuorvel *afficheurSuivant = nullptr;
    short decalageHorizontal = 0;
    short ecartVertical = 0;
    std::vector<std::unique_ptr<sDonneesTT>> lignes;
    // The font the rows were built with: a kept row whose buttons were made
    // at another size gets new ones.
    QFont policeLignes;
    int ligneCourante = 0;
    bool nouvelleDetection = true;
    UniChaine dernierHtml;
    int nbGraphies = 0;
    int nbDetections = 0;
    QActionGroup *groupeTypeDiff = nullptr;
    QMenu *menuReformulation = nullptr;
    int typeDiffStocke = 0;
    BasculeInfobulle *basculePropositions = nullptr;
    QToolButton *boutonPrecedent = nullptr;
    QToolButton *boutonSuivant = nullptr;
    bool boutonMenuVisible = false;
    bool navigationVisible = false;
    QSpacerItem *espaceurs[2] = {nullptr, nullptr};
    bool largeurStandard = true;
    bool moletteSurAfficheur = false;
    bool bulleDefilable = false;
    bool placee = false;
    bool occurrenceSeulement = false;
    bool ruptureDetectee = false;
    bool enDestruction = false;
    QLabel *etiquetteNbDetections = nullptr;
    std::map<int, QIcon> icones;
    std::map<int, QString> feuilles;
    QString texteAccessible;
    int direction = 1;
    // Each page load and each measurement has its number: an answer for an
    // older page is dropped.
    uint64_t generationPage = 0;
    std::unique_ptr<LecteurPrononciation> lecteurPrononciation;
};
