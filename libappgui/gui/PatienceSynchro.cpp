/*
 * Times nested synchronous work and decides, from calls made by the working code, when the wait
 * window appears and repaints. The progress setters change the bar and then pass through
 * EtapeProgression, which compares the clock with the start and the last refresh before it shows
 * or repaints anything. No timer shows the window, so work that neither reports progress nor asks
 * for a refresh stays without one. CommenceTravail has to come first, since a step outside any
 * work returns early; the outermost TermineTravail detaches and hides the widget.
 */
#include "libappgui/gui/PatienceSynchro.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

#include "libappgui/gui/LocalisationAppgui.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"

PatienceSynchro *PatienceSynchro::singletonPatienceSynchro = nullptr;
UniChaine PatienceSynchro::monNomApplication;

namespace {

constexpr qint64 kDelaiAffichagePatienceMs = 2500;
constexpr qint64 kIntervalleRafraichissementPatienceMs = 250;
constexpr Qt::WindowFlags kDrapeauxFenetrePatience = Qt::ToolTip | Qt::CustomizeWindowHint;

// A function-local static is constructed on first use, so the clock can be set or read even during
// static initialisation.
std::function<qint64()> &HorlogePatience()
{
    static std::function<qint64()> horloge;
    return horloge;
}

} // namespace

PatienceSynchro *PatienceSynchro::Instance()
{
    if (singletonPatienceSynchro == nullptr)
        singletonPatienceSynchro = new PatienceSynchro(monNomApplication);
    return singletonPatienceSynchro;
}

void PatienceSynchro::LibereSingleton()
{
    delete singletonPatienceSynchro;
    singletonPatienceSynchro = nullptr;
}

void PatienceSynchro::MetsNomApplication(UniChaine const &nom)
{
    monNomApplication = nom;
}

void PatienceSynchro::MetsHorloge(std::function<qint64()> horloge)
{
    HorlogePatience() = std::move(horloge);
}

qint64 PatienceSynchro::MaintenantMs()
{
    std::function<qint64()> const &horloge = HorlogePatience();
    return horloge ? horloge() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime PatienceSynchro::Maintenant()
{
    return QDateTime::fromMSecsSinceEpoch(MaintenantMs(), Qt::UTC);
}

PatienceSynchro::PatienceSynchro(UniChaine const &nomApplication) : QWidget(nullptr, kDrapeauxFenetrePatience)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(RemplaceParametresNumerotes(QStringLiteral("{1} - Synchronisation"), nomApplication));

    monEtiquette = new QLabel(TraduisTexteLibrairie("Synchronisation du texte en cours..."), this);
    monEtiquette->setAlignment(Qt::AlignCenter);

    maBarre = new QProgressBar(this);
    maBarre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    maBarre->setAlignment(Qt::AlignCenter);
    maBarre->setRange(0, 0);

    // Rows 0 and 3 and columns 0 and 2 are the overlay form's stretch cells.
    maGrille = new QGridLayout(this);
    maGrille->addWidget(monEtiquette, 1, 1);
    maGrille->addWidget(maBarre, 2, 1);

    monDebut = monDernierRafraichissement = Maintenant();
}

PatienceSynchro::~PatienceSynchro()
{
    // Also reached when a window the dialog covered is destroyed with it.
    if (singletonPatienceSynchro == this)
        singletonPatienceSynchro = nullptr;
}

void PatienceSynchro::CommenceTravail(QWidget *fenetre)
{
    // An inner start keeps the outer start time, so the delay counts from the outermost work, but
    // it does replace the window to cover.
    bool const premier = monImbrication == 0;
    ++monImbrication;
    maFenetreParent = fenetre;
    if (!premier)
        return;
    // The range -1 to -1 marks a bar that no step has touched. TermineTravail recognises the value
    // -1 and then skips the final full display.
    maBarre->setRange(-1, -1);
    maBarre->setValue(-1);
    monDebut = monDernierRafraichissement = Maintenant();
}

void PatienceSynchro::TermineTravail()
{
    // An end without a start (the watchdog already ended it) changes nothing.
    if (monImbrication <= 0)
        return;
    --monImbrication;
    if (monImbrication != 0)
        return;

    // A bar set to 0..40 ends at 40 and is shown full. An untouched bar gives -1 and a busy bar
    // (0..0) gives 0, and neither has a full state to show.
    maBarre->setValue(maBarre->maximum());
    int const valeur = maBarre->value();
    if (valeur != 0 && valeur != -1) {
        // EtapeProgression and DoitAfficher refuse to act at level 0, so the level is raised for
        // this last step. The refresh that follows runs at level 0 again and can only repaint a
        // window already visible.
        ++monImbrication;
        EtapeProgression();
        --monImbrication;
        MetsAJourInterface();
    }
    if (monSurveillant != nullptr) {
        monSurveillant->stop();
        delete monSurveillant;
        monSurveillant = nullptr;
    }
    maFenetreParent = nullptr;
    // Once detached, the instance is no longer a child of the covered window and is not destroyed
    // along with it.
    if (parentWidget() != nullptr)
        setParent(nullptr, kDrapeauxFenetrePatience);
    hide();
}

bool PatienceSynchro::DoitAfficher() const
{
    // The comparison is strict: for a start at 10000 ms, 12500 is still too early and 12501 is
    // due.
    return monImbrication > 0 && monDebut.msecsTo(Maintenant()) > kDelaiAffichagePatienceMs && !isVisible();
}

bool PatienceSynchro::MetsAJourInterface()
{
    if (DoitAfficher())
        AfficheToi();
    if (!isVisible())
        return false;
    // repaint() draws at once, whereas update() would wait for an event loop that the blocking
    // work may not be running.
    repaint();
    ++monNombreRafraichissements;
    monDernierRafraichissement = Maintenant();
    return true;
}

bool PatienceSynchro::FormeSuperposee() const
{
    // The QPointer becomes null when the window is destroyed, and the dialog then falls back to
    // its own window.
    return maFenetreParent != nullptr && maFenetreParent->isVisible();
}

void PatienceSynchro::AfficheToi()
{
    if (FormeSuperposee()) {
        // Equal stretch in the outer rows and columns takes up the spare room and keeps the label
        // and bar centred in the covered window.
        for (int i : {0, 3})
            maGrille->setRowStretch(i, 100);
        for (int i : {0, 2})
            maGrille->setColumnStretch(i, 100);
        QWidget *const fenetre = maFenetreParent.data();
        // setParent hides the widget, so it is called only on a real change of parent, and always
        // before the show() below.
        if (parentWidget() != fenetre)
            setParent(fenetre, Qt::Widget);
        setGeometry(0, 0, fenetre->width(), fenetre->height());
    } else {
        for (int i : {0, 3})
            maGrille->setRowStretch(i, 0);
        for (int i : {0, 2})
            maGrille->setColumnStretch(i, 0);
        if (parentWidget() != nullptr || windowFlags() != kDrapeauxFenetrePatience)
            setParent(nullptr, kDrapeauxFenetrePatience);
        resize(sizeHint());
        RoutinesGeneralesQt::CentreDansEcranActif(*this, false);
    }
    show();
    RoutinesFenetre::MetsFenetreEnAvantPlan(this);
}

void PatienceSynchro::EtapeProgression()
{
    if (monImbrication <= 0)
        return;
    // Starting a running timer again restarts its countdown, so each step postpones the watchdog's
    // end.
    if (monSurveillant != nullptr)
        monSurveillant->start();
    QDateTime const maintenant = Maintenant();
    if (monDebut.msecsTo(maintenant) <= kDelaiAffichagePatienceMs)
        return;
    if (DoitAfficher())
        AfficheToi();
    // With a last repaint at 3000 ms, a step at 3250 does nothing and one at 3251 repaints.
    if (monDernierRafraichissement.msecsTo(maintenant) > kIntervalleRafraichissementPatienceMs)
        MetsAJourInterface();
}

void PatienceSynchro::MetsMax(int maximum)
{
    maBarre->setMinimum(0);
    maBarre->setMaximum(maximum);
    EtapeProgression();
}

void PatienceSynchro::Progression(int valeur)
{
    maBarre->setMinimum(0);
    maBarre->setValue(valeur);
    EtapeProgression();
}

void PatienceSynchro::Progression(int valeur, int maximum)
{
    maBarre->setMinimum(0);
    maBarre->setMaximum(maximum);
    maBarre->setValue(valeur);
    EtapeProgression();
}

void PatienceSynchro::ProgressionAjout(int pas)
{
    maBarre->setMinimum(0);
    maBarre->setValue(maBarre->value() + pas);
    EtapeProgression();
}

void PatienceSynchro::ProgressionInconnue()
{
    // In Qt a range of 0 to 0 displays a busy indicator instead of a percentage.
    maBarre->setMinimum(0);
    maBarre->setMaximum(0);
    EtapeProgression();
}

void PatienceSynchro::AjouteSurveillantProgression(int secondes)
{
    if (monSurveillant != nullptr)
        return;
    // The timer is only prepared here; its countdown begins with the next progress step made
    // during work. The outermost end deletes it, so a later work has to ask for its own.
    monSurveillant = new QTimer(this);
    monSurveillant->setSingleShot(true);
    monSurveillant->setInterval(secondes * 1000);
    connect(monSurveillant, &QTimer::timeout, this, &PatienceSynchro::TermineTravail);
}

void PatienceSynchro::paintEvent(QPaintEvent *evenement)
{
    if (FormeSuperposee()) {
        QPainter peintre(this);
        peintre.save();
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(QBrush(QColor(255, 255, 255, 150), Qt::SolidPattern));
        peintre.drawRect(rect());
        // The panel is the rectangle around label and bar, widened by 20 pixels on each side: a
        // 200 by 50 area at (100, 100) gives a 240 by 90 panel at (80, 80).
        QRect const cadre = monEtiquette->geometry().united(maBarre->geometry()).adjusted(-20, -20, 20, 20);
        peintre.setBrush(palette().brush(QPalette::Window));
        peintre.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
        peintre.drawRoundedRect(cadre, 10, 10, Qt::AbsoluteSize);
        peintre.restore();
    }
    QWidget::paintEvent(evenement);
}
