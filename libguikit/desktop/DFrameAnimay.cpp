/*
 * Swaps the widget shown in a frame for another, with a fade or a slide between pictures of the
 * two. PrendsWidget runs the whole animation in its own loop and returns when it is over: at each
 * step it sets the veil or the positions, and Image repaints at once and waits. paintEvent draws
 * from that shared state, chosen by sorteEnCours, while neither widget is in the layout.
 */
#include "libguikit/desktop/DFrameAnimay.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include <QElapsedTimer>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Milliseconds since the first call, which starts the timer; only differences between two readings
// mean anything.
int64_t MaintenantMonotone()
{
    static QElapsedTimer const depart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return depart.elapsed();
}

} // namespace

DFrameAnimay::DFrameAnimay(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
    disposition = new QVBoxLayout(this);
    disposition->setSpacing(0);
    disposition->setContentsMargins(0, 0, 0, 0);
}

DFrameAnimay::~DFrameAnimay()
{
    if (widgetCourant != nullptr)
        disposition->removeWidget(widgetCourant);
}

void DFrameAnimay::MetsHorloge(std::function<int64_t()> maintenantMs, std::function<void(int)> attenteMs)
{
    // An empty function brings back the default: the monotonic timer for the clock, a sleep of the
    // thread for the wait.
    horloge = std::move(maintenantMs);
    attente = std::move(attenteMs);
}

int64_t DFrameAnimay::Maintenant() const { return horloge ? horloge() : MaintenantMonotone(); }

// Paints the frame at once, then waits out the rest of the frame interval when
// more than 10 ms of it remain.
void DFrameAnimay::Image(int64_t &precedente)
{
    repaint();
    if (observateurImage)
        observateurImage();
    // At 60 images a second the interval is 16 ms: if painting took 4 ms, the remaining 12 are
    // waited out; if it took 7, the remaining 9 are not.
    int64_t const intervalle = 1000 / imagesParSeconde;
    int64_t const ecoule = Maintenant() - precedente;
    if (ecoule < intervalle && intervalle - ecoule > 10) {
        int const reste = static_cast<int>(intervalle - ecoule);
        if (attente)
            attente(reste);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(reste));
    }
    precedente = Maintenant();
}

void DFrameAnimay::PrendsWidget(QWidget *widget, eSorteAnimation sorte)
{
    if (widget == widgetCourant || widget == nullptr)
        return;
    sorteEnCours = sorte;
    premiereMoitie = true;
    alphaVoile = 0;
    if (widgetCourant != nullptr) {
        QWidget *ancien = widgetCourant;
        // Gives both pictures the same size, so that one replaces the other exactly.
        widget->resize(ancien->size());
        imageAncienne = ancien->grab();
        imageNouvelle = widget->grab();
        disposition->removeWidget(ancien);
        ancien->hide();
        widget->hide();
        // Without a parent, the old widget is no longer deleted with this frame: its lifetime is
        // up to the caller.
        ancien->setParent(nullptr);
        widget->setParent(nullptr);

        int64_t const t0 = Maintenant();
        int64_t precedente = t0;
        // At least 1, so that a zero duration does not divide by zero.
        double const d = std::max(1u, duree);
        // However the clock behaves, no more frames than the duration holds,
        // and one more.
        int64_t const imagesMax = duree / std::max<int64_t>(1, 1000 / imagesParSeconde) + 2;
        int64_t images = 0;
        if (sorte == AnimationFondu) {
            for (;; ++images) {
                int64_t const maintenant = Maintenant();
                double const p = (maintenant - t0) / d;
                if (premiereMoitie && p >= 0.5) {
                    premiereMoitie = false;
                    repaint();
                }
                if (maintenant - t0 > static_cast<int64_t>(duree) || images >= imagesMax)
                    break;
                // The veil thickens over the old picture and thins over the new one: alpha is 127
                // at p = 0.25, 255 at 0.5 and 127 again at 0.75. The clamp covers a clock that
                // goes backwards.
                alphaVoile = std::clamp(static_cast<int>((premiereMoitie ? p : 1.0 - p) * 2.0 * 255.0), 0, 255);
                Image(precedente);
            }
            // The range tests here and in paintEvent need the four directions to be consecutive
            // enumerators, the two horizontal ones first.
            alphaVoile = 0;
        } else if (sorte >= AnimationVersGauche && sorte <= AnimationVersBas) {
            int const w = width();
            int const h = height();
            bool const horizontal = sorte <= AnimationVersDroite;
            double const sens = (sorte == AnimationVersGauche || sorte == AnimationVersHaut) ? -1.0 : 1.0;
            double const distance = horizontal ? w : h;
            // The new widget starts one frame width or height away, on the side opposite to the
            // movement, and so arrives at 0 when s reaches the full distance.
            switch (sorte) {
            case AnimationVersGauche: widget->move(w, 0); break;
            case AnimationVersDroite: widget->move(-w, 0); break;
            case AnimationVersHaut: widget->move(0, h); break;
            default: widget->move(0, -h); break;
            }
            double const departAncien = horizontal ? ancien->x() : ancien->y();
            double const departNouveau = horizontal ? widget->x() : widget->y();
            auto place = [&](double s) {
                posAncienne = horizontal ? QPointF(departAncien + s, 0) : QPointF(0, departAncien + s);
                posNouvelle = horizontal ? QPointF(departNouveau + s, 0) : QPointF(0, departNouveau + s);
            };
            place(0);
            for (int64_t ecoule = Maintenant() - t0; ecoule <= static_cast<int64_t>(duree) && images < imagesMax;
                 ecoule = Maintenant() - t0, ++images) {
                double const p = ecoule / d;
                // Eases in and out: the speed is zero at both ends. For a width of 400 towards the
                // left, s is about -36 at p = 0.25, -200 at 0.5 and -400 at 1.
                double const s = (p - std::sin(2.0 * std::numbers::pi * p) / (2.0 * std::numbers::pi)) * sens * distance;
                place(s);
                Image(precedente);
            }
        }
    }
    // Changed only now, because paintEvent sizes the veil by the old widget during a fade.
    // addWidget then makes the new one a child of this frame.
    widgetCourant = widget;
    disposition->addWidget(widget);
    widget->show();
    imageAncienne = imageNouvelle = widget->grab();
    // From here paintEvent draws no pictures and leaves the area to the real widget.
    sorteEnCours = AnimationAucune;
    update();
}

void DFrameAnimay::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (sorteEnCours == AnimationAucune)
        return;
    QPainter peintre(this);
    if (sorteEnCours == AnimationFondu) {
        peintre.drawPixmap(0, 0, premiereMoitie ? imageAncienne : imageNouvelle);
        QSize const taille = widgetCourant != nullptr ? widgetCourant->size() : size();
        // No outline: the veil is white all over.
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(QColor(255, 255, 255, alphaVoile));
        // A QRect built from two points includes the second, so the veil for a 100 by 50 widget
        // covers 101 by 51 pixels.
        peintre.drawRect(QRect(QPoint(0, 0), QPoint(taille.width(), taille.height())));
    } else if (sorteEnCours <= AnimationVersBas) {
        peintre.drawPixmap(posAncienne, imageAncienne);
        peintre.drawPixmap(posNouvelle, imageNouvelle);
    }
}
