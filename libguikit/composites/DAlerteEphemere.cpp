/*
 * Shows a small floating message that closes by itself, one at a time. Affiche replaces the
 * message on screen, Initialise builds the window and starts a single-shot timer, and its end
 * starts a repeating one that lowers the opacity until the window closes and deletes itself. The
 * fade reads its time from Maintenant, whose clock can be replaced through MetsHorloge.
 */
#include "libguikit/composites/DAlerteEphemere.h"

#include <chrono>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/desktop/RoutinesFenetre.h"

DAlerteEphemere *DAlerteEphemere::courante = nullptr;

namespace {
std::function<int64_t()> &Horloge()
{
    static std::function<int64_t()> horloge;
    return horloge;
}
} // namespace

void DAlerteEphemere::MetsHorloge(std::function<int64_t()> horloge)
{
    Horloge() = std::move(horloge);
}

int64_t DAlerteEphemere::Maintenant()
{
    if (Horloge())
        return Horloge()();
    // A steady clock, so that a change of the system time cannot stretch or cut the fade.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int DAlerteEphemere::DureeAffichageMs(DAlerteInfo const &alerte)
{
    float const secondes = alerte.DonneDureeEnSeconde();
    if (secondes == -1.0f)
        return kDureeParDefautMs;
    double const ms = static_cast<double>(secondes) * 1000.0;
    // A duration no timer can hold (negative, too long, not a number) is the default one.
    if (!(ms >= 0.0) || ms > 24.0 * 3600.0 * 1000.0)
        return kDureeParDefautMs;
    // For example 2.5 seconds give 2500; the longest accepted duration, 86,400,000 ms, still fits
    // an int.
    return static_cast<int>(ms);
}

void DAlerteEphemere::Affiche(QWidget *parent, DAlerteInfo const &alerte, QPixmap const &image)
{
    delete courante;
    courante = nullptr;
    auto *const fenetre = new DAlerteEphemere(parent);
    courante = fenetre;
    fenetre->Initialise(alerte.DonneMessage(), alerte.DonneExplication(), image, DureeAffichageMs(alerte));
}

DAlerteEphemere::DAlerteEphemere(QWidget *parent) : QWidget(parent), parent(parent) {}

DAlerteEphemere::~DAlerteEphemere()
{
    // A window that is no longer the current one must not clear the pointer to its successor.
    if (courante == this)
        courante = nullptr;
}

void DAlerteEphemere::Initialise(QString const &message, QString const &explication, QPixmap const &image,
                                 int dureeMs)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    grille = new QGridLayout(this);
    auto *const etiquetteImage = new QLabel(this);
    etiquetteImage->setPixmap(image);
    texte = new QLabel(this);
    texte->setWordWrap(false);
    texte->setTextFormat(Qt::RichText);
    QString html = QStringLiteral("<html><font size=+1><b>") + message;
    if (explication.isEmpty())
        html += QStringLiteral("</b></font>");
    else
        html += QStringLiteral("</b></font><br><br><font size=+1>") + explication + QStringLiteral("</font>");
    html += QStringLiteral("</html>");
    texte->setText(html);
    if (!image.isNull())
        grille->addWidget(etiquetteImage, 0, 0, Qt::AlignCenter);
    else
        etiquetteImage->hide();
    grille->addWidget(texte, 0, 1, Qt::AlignCenter);

    adjustSize();
    setWindowOpacity(kOpacite);
    RoutinesFenetre::CentrageWidgetDansParentOuEcran(this, false);
    // Changing the flags hides a widget in Qt, so show() has to come after.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    show();

    minuterieAffichage = new QTimer(this);
    minuterieAffichage->setSingleShot(true);
    minuterieAffichage->setInterval(dureeMs);
    connect(minuterieAffichage, &QTimer::timeout, this, &DAlerteEphemere::PriseFinAffichageOpaque);
    minuterieAffichage->start();
    // Only prepared here; PriseFinAffichageOpaque starts it.
    minuterieFondu = new QTimer(this);
    minuterieFondu->setInterval(kPasFonduMs);
    connect(minuterieFondu, &QTimer::timeout, this, &DAlerteEphemere::PriseAnimationFade);
}

void DAlerteEphemere::PriseFinAffichageOpaque()
{
    debutFondu = Maintenant();
    minuterieFondu->start();
}

void DAlerteEphemere::PriseAnimationFade()
{
    int64_t const ecoule = Maintenant() - debutFondu;
    if (ecoule <= kDureeFonduMs) {
        // Worked out from the elapsed time, not from a count of steps, so late ticks do not
        // lengthen the fade: halfway through, the opacity is half of kOpacite.
        setWindowOpacity(kOpacite - (static_cast<double>(ecoule) / kDureeFonduMs) * kOpacite);
        return;
    }
    minuterieFondu->stop();
    close();
    // Deferred, because this runs in a slot called by a timer the window owns.
    deleteLater();
}

void DAlerteEphemere::paintEvent(QPaintEvent *event)
{
    {
        // The background is translucent, so this rectangle is what backs the text. The block ends
        // the painter before the base class handles the event.
        QPainter peintre(this);
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(QColor(235, 235, 235));
        QPainterPath chemin;
        chemin.addRoundedRect(QRectF(rect()), 6, 6);
        peintre.drawPath(chemin);
    }
    QWidget::paintEvent(event);
}
