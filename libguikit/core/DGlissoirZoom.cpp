/*
 * Turns a zoom position from 0 to 100 into a text size on an exponential scale and offers buttons
 * for smaller, larger and default. Buttons, wheel, pinch and outside callers all pass through
 * ActualiseGlissoir, which limits the position and hands it to AppliquePosition; that one updates
 * the size and buttons, then signals the size and its ratio to the base. The base must be
 * positive, otherwise position changes are ignored.
 */
#include "libguikit/core/DGlissoirZoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/style/DStyleProxy.h"

namespace zoom_detail {

// The exponent runs linearly from exposantMin to exposantMax, so equal steps multiply the size
// equally. With base 16, exposantBase 2 and exponents -1 to 1, positions 0, 50 and 100 give 8, 16
// and 32.
double EchelleZoom::Taille(double p) const
{
    return base * std::pow(exposantBase, p / 100.0 * (exposantMax - exposantMin) + exposantMin);
}

// Rounds to whole pixels, but returns the base itself when the result is within 0.1 of it, so that
// RafraichisBoutons can compare the two exactly.
double EchelleZoom::TailleArrondie(int p) const
{
    double const t = std::round(Taille(p));
    return std::abs(t - base) < 0.1 ? base : t;
}

// Inverse of Taille, truncated and not limited to 0 to 100: on a scale of base 16, exposantBase 2
// and exponents -1 to 1, size 20 gives 66.09, hence 66. A zero size or equal exponents give no
// finite result and return 0. The clamp keeps the cast within int.
int EchelleZoom::Position(double taille) const
{
    double const p = (std::log(taille / base) / std::log(exposantBase) - exposantMin) / (exposantMax - exposantMin) * 100.0;
    if (!std::isfinite(p))
        return 0;
    double const borne = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(std::trunc(p), -borne, borne));
}

} // namespace zoom_detail

namespace {

QString TexteZoomGui(char const *texte)
{
    return LocaliserPourGui(ChaineLocalisable(texte, "", "GUI"));
}

QToolButton *BoutonZoomMonochrome(QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setAutoRaise(true);
    bouton->setProperty(DStyleProxy::DonneNomAttributPourStyleMonochrome(), true);
    return bouton;
}

void DecoreBoutonZoom(QToolButton *bouton, QString const &icone, QString const &texte)
{
    bouton->setIcon(QIcon(icone));
    bouton->setIconSize(QSize(20, 20));
    bouton->setToolTip(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(texte), true));
    bouton->setAccessibleDescription(texte);
}

} // namespace

DGlissoirZoom::DGlissoirZoom(QWidget *parent, int initiale) : QWidget(parent), positionInitiale(initiale)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setSpacing(5);
    colonne->setContentsMargins(7, 5, 7, 5);
    auto *rangee = new QHBoxLayout();
    rangee->setSpacing(10);
    colonne->addLayout(rangee);

    boutonMoins = BoutonZoomMonochrome(this);
    DecoreBoutonZoom(boutonMoins, QStringLiteral(":/Images/PolicesMoins.svg"),
                     TexteZoomGui("Diminuer la taille du texte"));
    boutonPlus = BoutonZoomMonochrome(this);
    DecoreBoutonZoom(boutonPlus, QStringLiteral(":/Images/PolicesPlus.svg"),
                     TexteZoomGui("Augmenter la taille du texte"));
    rangee->addWidget(boutonMoins);
    rangee->addWidget(boutonPlus);

    auto *separateur = new QFrame(this);
    separateur->setFrameShape(QFrame::HLine);
    separateur->setFrameShadow(QFrame::Sunken);
    separateur->setFixedHeight(1);
    separateur->setStyleSheet(QStringLiteral("QFrame { background-color: lightgrey; }"));
    colonne->addWidget(separateur);

    boutonDefaut = BoutonZoomMonochrome(this);
    QString const defaut = TexteZoomGui("Valeur de défaut");
    boutonDefaut->setText(defaut);
    boutonDefaut->setAccessibleDescription(defaut);
    colonne->addWidget(boutonDefaut);

    connect(boutonMoins, &QToolButton::clicked, this, &DGlissoirZoom::PriseMoinsCliquay, Qt::UniqueConnection);
    connect(boutonPlus, &QToolButton::clicked, this, &DGlissoirZoom::PrisePlusCliquay, Qt::UniqueConnection);
    connect(boutonDefaut, &QToolButton::clicked, this, &DGlissoirZoom::PriseInitialisePosGlissoirAvecPolice,
            Qt::UniqueConnection);
    installEventFilter(this);

    // Comes after the buttons are made, because AppliquePosition below enables or disables them.
    echelle.base = RoutinesGeneralesQt::ModulateurFont::Instance()
                       ->DonneFontPointVersPixels(12.0, QApplication::font())
                       .pixelSize();
    taille = echelle.base;
    // The initial position is applied as given, even at a bound, so that the
    // size, the buttons and the position agree from the start.
    if (echelle.base > 0)
        AppliquePosition(std::clamp(positionInitiale, 0, 100));
}

DGlissoirZoom::~DGlissoirZoom() = default;

double DGlissoirZoom::DonneFacteurMultiplicatif() const
{
    return echelle.base > 0 ? taille / echelle.base : 1.0;
}

bool DGlissoirZoom::MinimumAtteint() const
{
    return !boutonMoins->isEnabled();
}

bool DGlissoirZoom::MaximumAtteint() const
{
    return !boutonPlus->isEnabled();
}

bool DGlissoirZoom::EstALaTailleDeDefaut() const
{
    return !boutonDefaut->isEnabled();
}

QWidget *DGlissoirZoom::PreteBoutonMoins() const
{
    return boutonMoins;
}

QWidget *DGlissoirZoom::PreteBoutonPlus() const
{
    return boutonPlus;
}

QWidget *DGlissoirZoom::PreteBoutonReinitialiser() const
{
    return boutonDefaut;
}

void DGlissoirZoom::PrendsValeurGlissoir(int nouvelle)
{
    ActualiseGlissoir(nouvelle);
}

// A move past a bound stops on it, and a further push the same way is dropped without a signal:
// from 95, 105 becomes 100, then 110 is ignored. The negated test on the base also refuses NaN.
void DGlissoirZoom::ActualiseGlissoir(double x)
{
    if (!std::isfinite(x) || !(echelle.base > 0))
        return;
    if (position < 100 && x >= 100)
        x = 100;
    else if (position > 0 && x <= 0)
        x = 0;
    else if (x >= 100 || x <= 0)
        return;
    AppliquePosition(static_cast<int>(std::round(x)));
}

// Position, size and buttons are updated before the signals, so a receiver that queries the widget
// finds them in agreement. Callers have checked that the base is positive, which the division
// needs.
void DGlissoirZoom::AppliquePosition(int nouvelle)
{
    position = nouvelle;
    taille = echelle.TailleArrondie(position);
    RafraichisBoutons();
    if (taille > 0) {
        emit SignalValeurChangee(taille);
        emit SignalFacteurMultiplicatifChangay(taille / echelle.base);
    }
}

void DGlissoirZoom::ForceEnvoiSignal()
{
    ActualiseGlissoir(position);
}

void DGlissoirZoom::PrendsValeursLimites(double base, double exposantBase, double exposantMin, double exposantMax)
{
    echelle.base = base;
    echelle.exposantBase = exposantBase;
    echelle.exposantMin = exposantMin;
    echelle.exposantMax = exposantMax;
    ActualiseGlissoir(position);
}

// The font must be sized in pixels: pixelSize returns -1 for one sized in points, and
// ActualiseGlissoir then ignores each move. Size and buttons are not recomputed here.
void DGlissoirZoom::MetsTailleDeBase(QFont const &police)
{
    echelle.base = police.pixelSize();
}

void DGlissoirZoom::RetablisZoomStandard()
{
    if (isEnabled())
        ActualiseGlissoir(DonnePositionGlissoirParDefaut());
}

// The division comes first, so only whole steps of 120 count: from 30, a delta of 240 gives 50 and
// one of 60 stays at 30.
void DGlissoirZoom::IncrementeValeurGlissoirParLaRoulette(int delta)
{
    ActualiseGlissoir(position + (delta / 120) * 10);
}

void DGlissoirZoom::RafraichisBoutons()
{
    boutonMoins->setEnabled(position > 0);
    boutonPlus->setEnabled(position < 100);
    boutonDefaut->setEnabled(taille != echelle.base);
}

// Multiplying alone would stall near zero: 4 × 0.9 rounds back to 4, and 0 stays 0 under any
// factor. Hence the jumps to 0 from below 5 and from 0 to 5. Elsewhere the position is scaled, 60
// × 1.1 giving 66.
void DGlissoirZoom::PriseZoomTactile(double zoom)
{
    if (!std::isfinite(zoom))
        return;
    if (zoom < 1 && position < 5)
        ActualiseGlissoir(0);
    else if (zoom > 1 && position == 0)
        ActualiseGlissoir(5);
    else
        ActualiseGlissoir(position * zoom);
    // ActualiseGlissoir may return early; this still brings the buttons in line with a base
    // changed by MetsTailleDeBase.
    RafraichisBoutons();
}

void DGlissoirZoom::PriseIncrementeValeurGlissoirParLaRoulette(int entier)
{
    IncrementeValeurGlissoirParLaRoulette(entier);
}

void DGlissoirZoom::PriseInitialisePosGlissoirAvecPolice()
{
    RetablisZoomStandard();
}

void DGlissoirZoom::PriseMoinsCliquay()
{
    ActualiseGlissoir(position - 10);
    RafraichisBoutons();
}

void DGlissoirZoom::PrisePlusCliquay()
{
    ActualiseGlissoir(position + 10);
    RafraichisBoutons();
}

// The widget filters its own events, so presses on its bare surface end here instead of passing on
// to the parent. The buttons receive their clicks themselves.
bool DGlissoirZoom::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == this) {
        QEvent::Type const type = evenement->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick)
            return true;
    }
    return QWidget::eventFilter(objet, evenement);
}
