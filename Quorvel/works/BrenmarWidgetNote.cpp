/*
 * Opens and closes a frame by setting its fixed height along a time line. Deploie and Replie
 * record the wanted state in monFerme, take the last target as the starting height and start a
 * line; PriseAnimeNote then computes target and height at each frame, and TermineAnimation settles
 * on the target. With an HTML viewer as content, Deploie only emits SignalDoitLancerAnimation, and
 * maHauteurContenu must be set before the opening line runs.
 */
#include "Quorvel/works/BrenmarWidgetNote.h"

#include <cmath>

#include <QLayout>
#include <QResizeEvent>
#include <QTimeLine>

#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

namespace {

constexpr int kHauteurMaximale = 16777215;

} // namespace

BrenmarWidgetNote::BrenmarWidgetNote(QWidget *parent, bool avecAnimationFermeture) : QFrame(parent)
{
    setAutoFillBackground(true);
    maLigneOuverture = new QTimeLine(maDureeAnimation, this);
    PrepareLigne(maLigneOuverture);
    if (monAnime && avecAnimationFermeture) {
        maLigneFermeture = new QTimeLine(maDureeAnimation, this);
        PrepareLigne(maLigneFermeture);
    }
}

BrenmarWidgetNote::~BrenmarWidgetNote() = default;

void BrenmarWidgetNote::PrepareLigne(QTimeLine *ligne)
{
    // The frame numbers only pace the updates; PriseAnimeNote ignores them and reads the eased
    // value.
    ligne->setFrameRange(0, 100);
    connect(ligne, &QTimeLine::frameChanged, this, &BrenmarWidgetNote::PriseAnimeNote);
    connect(ligne, &QTimeLine::finished, this, &BrenmarWidgetNote::PriseTermineAnimation);
}

bool BrenmarWidgetNote::ContenuEstAfficheurHtml() const
{
    return qobject_cast<DAfficheurHtmlQtAbs *>(monContenu) != nullptr;
}

int BrenmarWidgetNote::DonneHauteurOuverte()
{
    if (maHauteurOuverte != -1)
        return maHauteurOuverte;
    // Drops the layout's cached sizes so that the height reflects the present content.
    if (layout() != nullptr)
        layout()->invalidate();
    int const hauteur = heightForWidth(width());
    // A layout without a height for a width gives -1: the frame's own hint
    // then, never a negative height.
    return hauteur >= 0 ? hauteur : qMax(0, sizeHint().height());
}

void BrenmarWidgetNote::MetsDureeAnimation(int millisecondes)
{
    maDureeAnimation = millisecondes;
    for (QTimeLine *ligne : {maLigneOuverture, maLigneFermeture})
        if (ligne != nullptr)
            ligne->setDuration(millisecondes);
}

void BrenmarWidgetNote::Deploie()
{
    monFerme = false;
    // Stopped before any early return, or a running closing line would go on shrinking the frame.
    if (maLigneFermeture != nullptr)
        maLigneFermeture->stop();
    if (height() == maHauteurOuverte)
        return;
    if (!monAnime) {
        show();
        return;
    }
    maHauteurDepart = maHauteurCible;
    if (maLigneOuverture->state() == QTimeLine::Running)
        return;
    if (ContenuEstAfficheurHtml())
        emit SignalDoitLancerAnimation();
    else
        maLigneOuverture->start();
}

void BrenmarWidgetNote::Replie()
{
    monFerme = true;
    // A page's height has to be measured again for the next opening.
    maHauteurContenu = 0;
    maLigneOuverture->stop();
    if (height() == maHauteurFermee)
        return;
    if (!monAnime) {
        hide();
        return;
    }
    maHauteurDepart = maHauteurCible;
    if (maLigneFermeture != nullptr && maLigneFermeture->state() != QTimeLine::Running)
        maLigneFermeture->start();
    else
        TermineAnimation(nullptr);
}

void BrenmarWidgetNote::TermineAnimation(QTimeLine *)
{
    // Needed when no closing line ran, since PriseAnimeNote has then not set the closed target.
    if (monFerme)
        maHauteurCible = maHauteurFermee;
    if (maHauteurLibre && !monFerme) {
        setFixedHeight(kHauteurMaximale);
        return;
    }
    setFixedHeight(maHauteurCible);
    if (monContenu != nullptr)
        monContenu->setFixedHeight(maHauteurCible);
}

void BrenmarWidgetNote::PriseChargementTermine()
{
    Deploie();
}

void BrenmarWidgetNote::PriseAnimeNote(int)
{
    auto *ligne = qobject_cast<QTimeLine *>(sender());
    if (ligne == nullptr)
        return;
    double const t = ligne->valueForTime(ligne->currentTime());
    int const a = ligne == maLigneOuverture ? DonneHauteurOuverte() : maHauteurFermee;
    int const b = ContenuEstAfficheurHtml() ? maHauteurContenu + maHauteurSupplementaire : a;
    // While opening, an HTML page measured at 80 gives 80 and one at 300 is held to the open
    // height 200; other content takes the open height.
    maHauteurCible = qMin(a, b);
    // Opening from 0 to 200, an eased value of 0.25 gives 50.
    setFixedHeight(static_cast<int>(std::lround((maHauteurCible - maHauteurDepart) * t + maHauteurDepart)));
    if (monContenu != nullptr)
        monContenu->setFixedHeight(DonneHauteurOuverte());
}

void BrenmarWidgetNote::PriseTermineAnimation()
{
    TermineAnimation(qobject_cast<QTimeLine *>(sender()));
}

void BrenmarWidgetNote::resizeEvent(QResizeEvent *evenement)
{
    // HTML content is left out because its height may be below the open one; with -1 there is no
    // fixed open height to restore.
    if (!monFerme && maHauteurOuverte != -1 && monContenu != nullptr && !ContenuEstAfficheurHtml())
        setFixedHeight(DonneHauteurOuverte());
    QFrame::resizeEvent(evenement);
}
