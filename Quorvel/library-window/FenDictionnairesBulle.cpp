// The definition bubble of the dictionaries window: a page's link shows a
// short definition beside it instead of changing the page. One bubble at a
// time, placed at the link scaled by the works' zoom, and always on the
// screen of the view that asked for it.

#include <cmath>

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/library-window/DVueBulleDef.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/shell-windows/DPopOver.h"
#include "Quorvel/works/CommandesAfficheur.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

namespace {

// Halves away from zero, as the page's own rounding.
int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

// A page coordinate kept within what any screen can show.
int Borne(int v, int max) { return std::clamp(v, 0, max); }

} // namespace

// Works out the bubble's size and anchor from the link's rectangle, in page units, and the view's
// origin, in screen pixels. The anchor is the middle of the link's bottom edge. With link (100,
// 40, 60, 20), origin (200, 100) and zoom 1.5, the size is 90 x 30 and the point is (200 + 130 *
// 1.5, 100 + 60 * 1.5) = (395, 190).
FenDictionnaires::PlacementBulle FenDictionnaires::PlaceBulle(QRect lien, QPoint origine, double zoom,
                                                                QRect ecran)
{
    // The rectangle comes from the page: nothing negative or beyond a screen
    // many times over may move the bubble off the screen of its view.
    constexpr int kMax = 100000;
    // Written as a negated test so that NaN, which fails every comparison, also falls back to 1.0
    // along with zero and negative values; isfinite then catches infinity.
    if (!(zoom > 0.0) || !std::isfinite(zoom))
        zoom = 1.0;
    // With coordinates capped at 100000 and zoom at 10, the largest offset is (100000 + 50000) *
    // 10 = 1500000, so rounding to int cannot overflow on the page's numbers.
    zoom = std::min(zoom, 10.0);
    int const x = Borne(lien.x(), kMax);
    int const y = Borne(lien.y(), kMax);
    int const w = Borne(lien.width(), kMax);
    int const h = Borne(lien.height(), kMax);
    PlacementBulle p;
    p.taille = QSize(Arrondi(w * zoom), Arrondi(h * zoom));
    p.point = QPoint(Arrondi(origine.x() + (x + w / 2) * zoom), Arrondi(origine.y() + (y + h) * zoom));
    // std::clamp needs its low bound not above its high one, which a valid rectangle guarantees.
    // QRect's right() and bottom() are the last pixels inside, so a screen 1920 wide from 0 limits
    // x to 1919. With no screen the point stays as computed.
    if (ecran.isValid()) {
        p.point.setX(std::clamp(p.point.x(), ecran.left(), ecran.right()));
        p.point.setY(std::clamp(p.point.y(), ecran.top(), ecran.bottom()));
    }
    return p;
}

void FenDictionnaires::PriseOuvrePopOverAvecHtml(ParametresQueryString parametres, QString html, QPoint position)
{
    // The open bubble listens to this signal through the connection made when it was shown. It is
    // told to close even if the checks below then refuse to open a new one.
    if (bulleDef && bulleDef->isVisible())
        emit SignalFermePopOver();
    if (enDestruction || !isVisible())
        return;
    std::optional<UniChaine> const contenu = TrouveValeurParametreDeLien(parametres, std::string("parametresContenu"));
    if (!contenu)
        return;
    eLangue langueContenu = eLangue(0);
    // The parameter's value is itself a parameter list, so it is parsed a second time before the
    // language is read from it. Without this parameter the language stays at 0.
    if (std::optional<UniChaine> const generateur =
            TrouveValeurParametreDeLien(parametres, std::string("parametresGenerateur")))
        langueContenu =
            XMLGenerateurOuvrage::DonneLangueGenerationContenu(CommandesAfficheur::LisParametresLien(QString(*generateur).toStdString()));
    XMLGenerateurOuvrage::InfoLienPhylactere const lien =
        XMLGenerateurOuvrage::DonneInfoLienPhylactere(CommandesAfficheur::LisParametresLien(QString(*contenu).toStdString()));
    auto *const vue = new DVueBulleDef(this, lien, UniChaine(html), QColor(Qt::white), CtrlCourant(), facteurZoom,
                                       static_cast<int>(langueContenu), contextePerso);
    OuvrePopOverAvecHtml(vue, position, lien);
}

void FenDictionnaires::OuvrePopOverAvecHtml(DVueBulleDef *vue, QPoint origine,
                                            XMLGenerateurOuvrage::InfoLienPhylactere const &lien)
{
    if (!vue)
        return;
    // Only the address change goes to a work. Without a current work that one connection is
    // skipped and the bubble still opens, its other signals going to the window.
    OuvrageAbstrait *const courante = DonneVueCourante();
    constexpr auto unique = Qt::UniqueConnection;
    if (courante)
        connect(vue, &DVueBulleDef::SignalUrlChangay, courante, &OuvrageAbstrait::PriseChangeUrl, unique);
    connect(vue, &DVueBulleDef::SignalAfficheMenuSelection, this,
            &FenDictionnaires::PriseAfficheMenuRemplacementSelonOuvrage, unique);
    connect(vue, &DVueBulleDef::SignalChangeVedetteAvecContexteEtLangue, this,
            &FenDictionnaires::PriseChangeVedetteAvecContexteEtLangue, unique);
    connect(vue, &DVueBulleDef::SignalChangeVedetteAvecFragment, this,
            &FenDictionnaires::PriseChangeVedetteAvecFragment, unique);
    connect(vue, &DVueBulleDef::SignalAfficheMenuContextuel, this,
            &FenDictionnaires::PriseAfficheMenuContextuelPopOver, unique);
    // One bubble at a time.
    delete bulleDef.data();
    // The old bubble must be gone before the new one is stored: its destroyed signal runs
    // PriseDestructionPanneauFlottant, which clears bulleDef without checking which bubble died.
    bulleDef = nullptr;
    // An exact comparison, not a bit test: a mask of 1 puts the bubble to the right, while 3,
    // which also contains that bit, puts it below.
    bool const aCote = lien.MasquePositionsAdmissibles() == 1;
    auto *const bulle = new DPopOver(QStringLiteral("Bulle"), QStringLiteral("BulleDef"), vue, this,
                                     aCote ? kPopOverADroite : kPopOverDessous);
    bulleDef = bulle;
    bulle->MetsFermetureSurRedimensionnement(true);
    connect(this, &FenDictionnaires::SignalFermePopOver, bulle, &DPopOver::PriseFermeToi, unique);
    connect(bulle, &QObject::destroyed, this, &FenDictionnaires::PriseDestructionPanneauFlottant, unique);
    connect(bulle, &DPopOver::SignalFermay, this, &FenDictionnaires::PriseFermeturePopOver, unique);
    // These three closings are connected after the handlers above, and Qt calls slots in
    // connection order, so the work or window receives the navigation before its sender's bubble
    // is told to close.
    connect(vue, &DVueBulleDef::SignalUrlChangay, bulle, &DPopOver::PriseFermeToi, unique);
    connect(vue, &DVueBulleDef::SignalChangeVedetteAvecContexteEtLangue, bulle, &DPopOver::PriseFermeToi, unique);
    connect(vue, &DVueBulleDef::SignalChangeVedetteAvecFragment, bulle, &DPopOver::PriseFermeToi, unique);
    QScreen *ecran = QGuiApplication::screenAt(origine);
    // screenAt gives null when the point lies on no screen, for instance in a gap between two
    // monitors; the window's own screen then bounds the bubble.
    if (!ecran)
        ecran = screen();
    PlacementBulle const p = PlaceBulle(QRect(lien.X(), lien.Y(), lien.Width(), lien.Height()), origine, facteurZoom,
                                        ecran ? ecran->availableGeometry() : QRect());
    bulle->AffichePopOver(p.point, p.taille);
}

void FenDictionnaires::PriseFermePopOver()
{
    if (bulleDef)
        bulleDef->PriseFermeToi();
}

void FenDictionnaires::PriseFermeturePopOver()
{
    // The work asked is the one current when the bubble closes, which may differ from the one that
    // opened it.
    if (OuvrageAbstrait *const vue = DonneVueCourante())
        vue->CacheBoutonInfo();
}

void FenDictionnaires::PriseDestructionPanneauFlottant() { bulleDef = nullptr; }

void FenDictionnaires::PriseAfficheMenuContextuelPopOver(QContextMenuEvent *evenement)
{
    PrepareMenuContextuel(5);
    if (!menuContextuel)
        return;
    // The bubble receives the menu before it pops up, while bulleDef may already be null if the
    // bubble has gone.
    if (bulleDef)
        bulleDef->MetsMenuContextuel(menuContextuel);
    // popup() returns at once, unlike exec(), so nothing here may count on a choice having been
    // made. Without an event the menu opens at the mouse.
    menuContextuel->popup(evenement ? evenement->globalPos() : QCursor::pos());
}
