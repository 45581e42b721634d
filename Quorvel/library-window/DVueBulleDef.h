#pragma once

// The definition bubble: the content of the pop-over that opens over a linked
// word of a dictionaries page. It holds one definitions pane whose page comes
// from a definitions controller of its own (kind 1, the pop-ups' definitions),
// owned by the bubble with the small works-window interface that controller
// reports to. The bubble sizes itself by asking its page to measure its content
// (the page function calculTaillePhylactere, which the bubble installs in the
// page), scrolls to the first highlight once laid out, turns a double click into
// a look-up request and a selection into its controller's word, handles the
// links of its page like the page's own window (selection menu, resizing, the
// encyclopedia warning, every other internal link through the usual routing),
// and asks the pop-over to close on Escape or Space.
//
// The measure is the page's answer and is not trusted: it is read as JSON with
// its types checked, and a size that is not finite, negative or above
// kTailleMaximale is ignored. A page that never answers is asked once more,
// then the bubble takes the width it was given and the height available, so
// that it is never left at zero size.
//
// The window the bubble opens over may go first: the bubble then measures
// against 450 × 300 and shows its warning without parent.
//
// GUI thread only.

#include <memory>
#include <optional>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "Quorvel/shell-windows/DPopOver.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

class ContextePerso;
class CtrlDefinitionsLocutions;
class CtrlDictionnaires;
class DAfficheurDefsOuLocs;
class DAfficheurHtmlAbstraitPourQuorvel;
class GestionnaireLecturePrononciation;
class QContextMenuEvent;
class QTimer;
class QWidget;

// --- The measure, apart from the widget ----------------------------------------

namespace BulleDef {

inline constexpr int kLargeurDisponibleDefaut = 450;
inline constexpr int kHauteurDisponibleDefaut = 300;
inline constexpr double kTailleMaximale = 16384.0;

// The content width of a width class of the link, before the zoom: 0 → 350,
// 1 → 250, 2 → 220, anything else 150 with the width following the window.
int LargeurPourClasse(int classe, bool *adaptative);
// The measuring call, its numbers in the general format with 6 significant digits.
QString ScriptMesure(double largeur, double hauteur, bool adaptative);
// The page function itself, defined only where the page has none yet.
QString ScriptDefinitionMesure();

struct Mesure {
    double largeur = 0;
    double hauteur = 0;
    bool defilementVertical = false;
};
// The page's answer: a JSON object text with "largeur" and "hauteur" (finite
// numbers of 0 to kTailleMaximale) and "afficheDefilementVertical" (a boolean);
// nullopt for anything else.
std::optional<Mesure> LisMesure(QString const &reponse);
// The measure in the window's pixels: each side times the zoom, rounded up.
QSize TailleMesuree(Mesure const &mesure, double zoom);

} // namespace BulleDef

// --- The works-window interface the bubble's controller reports to --------------

class FenOuvrageBulle : public IFenOuvrages {
public:
    // contexte: the pane's personal context, which the works read through here.
    FenOuvrageBulle(DAfficheurDefsOuLocs *afficheur, QWidget *parent, ContextePerso *contexte);
    ~FenOuvrageBulle() override;

    ContextePerso const *DonneContextePerso() const override;
    ContextePerso *DonneContextePerso() override;
    void AfficheOuvrage(CtrlDictionnaires *ctrl) override;
    // Action 28 plays the page's pronunciation files; any other goes to the
    // pane's controller.
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override;

    // The player, made on the first pronunciation.
    GestionnaireLecturePrononciation *DonneLecteur();
    QWidget *DonneParent() const { return parent; }

    // The names a page may ask to play: "<region>/<file>" or "<file>", each
    // part of letters, digits, "_", "." and "-", never "..", with an audio
    // extension; the others are dropped.
    static bool EstNomAudioAdmis(QString const &nom);
    // What a pronunciation link gives the player's service (each one a path
    // after its base address): with a service, the link's admitted file names;
    // with the local voice, "<language>/<form>" of the link's "langue" (fr or en)
    // and "mot", the form without control characters, its blanks reduced, cut
    // to the voice's limit. Empty when there is nothing to play.
    static QStringList ALire(ParametresLien const &parametres, bool voixLocale);
    // Whether the player was made (the first pronunciation makes it).
    bool ALecteur() const { return lecteur != nullptr; }

private:
    QPointer<DAfficheurDefsOuLocs> afficheur;
    QPointer<QWidget> parent;
    ContextePerso *contexte;
    std::unique_ptr<GestionnaireLecturePrononciation> lecteur;
};

// --- The bubble ---------------------------------------------------------------

class DVueBulleDef : public DVuePopOver {
    Q_OBJECT

public:
    static constexpr int kDelaiMesureMsDefaut = 3000;

    // parent: the window the bubble opens over (guarded). lien: the link that
    // opened it, for its width class. html: the page to show. couleurFond: the
    // pop-over's. ctrlCourant: the window's current work, unused. zoom: the
    // window's zoom as a ratio. langue: the display language of the definitions.
    DVueBulleDef(QWidget *parent, XMLGenerateurOuvrage::InfoLienPhylactere const &lien, UniChaine const &html,
                 QColor couleurFond, CtrlDictionnaires *ctrlCourant, double zoom, int langue,
                 ContextePerso *contexte);
    ~DVueBulleDef() override;

    // Asks the page for its measure (see the header's comment).
    void AjusteTaille(bool premierePasse);

    // The pop-over's operations.
    void PrepareContenu() override {}
    void ViderContenu() override {}
    bool EstPretePourAffichage() const override { return tailleAjustee; }
    void NotifieFermeture() override {}
    UniChaine DonneTexteSelectionne() const override;
    void CopieSelection() override;
    bool PeutCacher();

    bool EstTailleAjustee() const { return tailleAjustee; }
    int DonneLargeur() const { return largeur; }
    bool EstLargeurAdaptative() const { return largeurAdaptative; }
    double DonneZoom() const { return zoom; }
    DAfficheurDefsOuLocs *DonneAfficheur() const { return afficheur.data(); }
    DAfficheurHtmlAbstraitPourQuorvel *DonneAfficheurHtml() const;
    CtrlDefinitionsLocutions *DonneCtrl() const { return ctrl.get(); }
    FenOuvrageBulle *DonneFenetre() const { return fenetre.get(); }
    QWidget *DonneParent() const { return parent; }
    // The scripts sent to measure the page, the last first (tests).
    QString const &DonneDernierScriptMesure() const { return dernierScript; }
    int DonneNombreMesuresDemandees() const { return mesuresDemandees; }
    void MetsDelaiMesureMs(int delai) { delaiMesureMs = delai; }

    // Reads one measure answer as the page's callback does.
    void PrendsReponseMesure(QVariant const &reponse, bool premierePasse);

    class VueBulleDefEventFilter;

signals:
    void SignalUrlChangay(QUrl url);
    void SignalChangeVedetteAvecContexteEtLangue(QString vedette, QString contexte, entier position,
                                                 QorvDefs::eTypeDictionnaire type, QString langue);
    void SignalChangeVedetteAvecFragment(QString vedette, QString fragment, QorvDefs::eTypeDictionnaire type);
    void SignalAfficheurAffiche();
    void SignalAfficheMenuSelection(CtrlDictionnaires *ctrl);
    void SignalAfficheMenuContextuel(QContextMenuEvent *evenement);

public slots:
    void PriseUrlChangay(QUrl url);
    void PriseChargementTerminay();
    void PriseDoubleCliquay(QString mot);
    void PriseDefileVersAncre();
    void PriseSelectionChange(QString selection);

private:
    void PrendsTaille(QSize taille);
    void AbandonneMesure();
    bool DistribueLien(TypeAction action, ParametresLien const &parametres);

    ContextePerso *contexte;
    double zoom;
    bool tailleAjustee = false;
    // The pane belongs to the widget the pop-over puts the layout in (to the
    // bubble until then); guarded, since that widget may go first.
    QPointer<DAfficheurDefsOuLocs> afficheur;
    std::unique_ptr<FenOuvrageBulle> fenetre;
    std::unique_ptr<CtrlDefinitionsLocutions> ctrl;
    int largeur = 0;
    bool largeurAdaptative = false;
    QPointer<QWidget> parent;
    QString dernierScript;
    int mesuresDemandees = 0;
    // The measure being waited for (0: none); answers of an older request are dropped.
    int mesureAttendue = 0;
    int generationMesure = 0;
    int delaiMesureMs = kDelaiMesureMsDefaut;
    QTimer *minuterieMesure = nullptr;
    bool premierePasseEnCours = false;
    QMetaObject::Connection connexionDefilement;
};

// The keys of the bubble's page: Ctrl+C without selection goes to the pop-over
// (which copies its word), Escape and Space ask it to close. A widget, never
// shown, since the viewers take their filters as widgets.
class DVueBulleDef::VueBulleDefEventFilter : public QWidget {
    Q_OBJECT

public:
    VueBulleDefEventFilter(DVueBulleDef *bulle, QWidget *parent);
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QPointer<DVueBulleDef> bulle;
};
