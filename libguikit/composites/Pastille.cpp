/*
 * Paints a word with a close cross and turns a full click on the cross, or the triggered menu
 * action, into one deletion signal. Press, timer and release share presseSurCroix: a press on the
 * cross sets it, and the release, the time limit or a press elsewhere clears it. Mouse moves keep
 * sourisSurCroix, which picks the cursor and the cross image. Hit tests and painting use the same
 * rectangle, so they stay aligned. The row class bounds its chevron button by its own height, at
 * construction and on resize.
 */
#include "libguikit/composites/Pastille.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

#include "libcorekit/settings/FormatPositionnel.h"
#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/core/LocalisationGui.h"

namespace {

// A press on the cross counts only if the release comes within this time.
constexpr int kPastilleDelaiPressionMs = 5000;

} // namespace

Pastille::Pastille(QString const &motPastille, QVariant const &donneePastille, QWidget *parent)
    : IWidgetChevronnable(parent), mot(motPastille), donnee(donneePastille)
{
    // Without tracking, Qt sends move events only while a button is held, and the cross would not
    // react to hovering.
    setMouseTracking(true);
    minuteriePression.setSingleShot(true);
    minuteriePression.setInterval(kPastilleDelaiPressionMs);
    connect(&minuteriePression, &QTimer::timeout, this, [this] { presseSurCroix = false; });
}

Pastille::~Pastille() = default;

QSize Pastille::sizeHint() const
{
    QRect const cadreMot = QFontMetrics(font()).boundingRect(mot);
    // A word 40 pixels wide gives 40 + 5 + 5 + 10 + 8 = 68. The height never falls below the cross
    // size.
    int const largeur = cadreMot.width() + margeGauche + margeDroite + ecartCroix + tailleCroix;
    int const hauteur = std::max(cadreMot.height() + margeHaut + margeBas, tailleCroix);
    return QSize(largeur, hauteur);
}

QRect Pastille::DonneRectBoutonSupprimer() const
{
    QRect const cadre = rect();
    // QRect::right() is left + width - 1, so a chip of 68 by 16 puts the cross at x = 67 - 8 - 5 =
    // 54 and y = (16 - 8) / 2 = 4.
    return QRect(cadre.right() - tailleCroix - margeDroite, (height() - tailleCroix) / 2 + cadre.top(), tailleCroix,
                 tailleCroix);
}

QString Pastille::DonneTitre() const
{
    std::string const modele = LocaliserPourGui(ChaineLocalisable("Enlever «{1}»", "", "GUI"));
    std::string const motUtf8 = mot.toStdString();
    return QString::fromStdString(FormatePositionnel(modele, {motUtf8}));
}

QAction *Pastille::DonneQAction()
{
    // The chip is the receiver of the connection below, so Qt drops the queued call if the chip is
    // destroyed before it is delivered.
    auto *action = new QAction(DonneTitre(), nullptr);
    // After the menu has closed, so that the owner may delete the chip.
    connect(action, &QAction::triggered, this, &Pastille::PriseExecuteAction, Qt::QueuedConnection);
    return action;
}

void Pastille::PriseExecuteAction()
{
    emit PastilleASupprimer(donnee);
}

void Pastille::mouseMoveEvent(QMouseEvent *evenement)
{
    sourisSurCroix = DonneRectBoutonSupprimer().contains(evenement->position().toPoint());
    setCursor(sourisSurCroix ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
    IWidgetChevronnable::mouseMoveEvent(evenement);
}

void Pastille::mousePressEvent(QMouseEvent *evenement)
{
    if (DonneRectBoutonSupprimer().contains(evenement->position().toPoint())) {
        presseSurCroix = true;
        // start() restarts a running timer, so each press on the cross gets the full delay.
        minuteriePression.start();
    } else {
        presseSurCroix = false;
    }
    IWidgetChevronnable::mousePressEvent(evenement);
}

void Pastille::mouseReleaseEvent(QMouseEvent *evenement)
{
    // Both ends of the click must be on the cross: sliding off before the release cancels it.
    bool const supprimer = presseSurCroix && DonneRectBoutonSupprimer().contains(evenement->position().toPoint());
    // Cleared first: the owner may delete the chip from its answer to the signal.
    presseSurCroix = false;
    minuteriePression.stop();
    if (supprimer) {
        PriseExecuteAction();
        // The base handler is skipped because the chip may no longer exist once the signal has
        // returned.
        return;
    }
    IWidgetChevronnable::mouseReleaseEvent(evenement);
}

void Pastille::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleurFond);
    peintre.drawRoundedRect(rect(), 2, 2, Qt::AbsoluteSize);

    QRect texte = rect();
    texte.moveTop(margeHaut);
    texte.setHeight(texte.height() - margeBas);
    texte.moveLeft(margeGauche);
    // At width 68 this leaves 68 - 23 = 45 pixels from x = 5, which ends before the cross at 54.
    texte.setWidth(texte.width() - (tailleCroix + ecartCroix + margeDroite));
    peintre.setPen(Qt::black);
    peintre.setFont(font());
    peintre.drawText(QRectF(texte), mot, QTextOption(Qt::AlignHCenter | Qt::AlignVCenter));

    QImage const croix(sourisSurCroix ? QStringLiteral(":/Images/boutonSupprimerPastilleHover.svg")
                                      : QStringLiteral(":/Images/boutonSupprimerPastille.svg"));
    if (!croix.isNull())
        peintre.drawImage(QRectF(DonneRectBoutonSupprimer()), croix);
}

ListePastille::ListePastille(QWidget *parent) : DFrameChevronnable(parent)
{
    AjusteBoutonChevron();
}

ListePastille::ListePastille() : ListePastille(nullptr) {}

ListePastille::~ListePastille() = default;

void ListePastille::AjusteBoutonChevron()
{
    // The row may have no chevron button, hence the test.
    if (DBoutonSansFleche *bouton = PreteBoutonChevron()) {
        bouton->setMaximumHeight(height());
        bouton->setMaximumWidth(height());
    }
}

void ListePastille::resizeEvent(QResizeEvent *evenement)
{
    AjusteBoutonChevron();
    QFrame::resizeEvent(evenement);
}
