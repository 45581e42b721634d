#pragma once

// A frame that shows one child widget at a time and swaps it for another
// through a short transition: the new widget slides in from one side while the
// old one slides out, or the old one fades to white and the new one comes out
// of the white. The transition plays on images of both widgets taken just
// before it starts and runs on the GUI thread: PrendsWidget returns when it is
// over. It follows a monotonic clock, so that moving the system clock neither
// freezes nor skips it, and it always ends within its duration and one frame.

#include <cstdint>
#include <functional>

#include <QFrame>
#include <QPixmap>
#include <QPointF>

#include "libguikit/ExportGuikit.h"

class QVBoxLayout;

class LIBGUIKIT_EXPORT DFrameAnimay : public QFrame {
    Q_OBJECT
public:
    enum eSorteAnimation : int {
        AnimationAucune = 0,
        AnimationVersGauche = 1, // the new widget enters from the right
        AnimationVersDroite = 2, // from the left
        AnimationVersHaut = 3,   // from the bottom
        AnimationVersBas = 4,    // from the top
        AnimationFondu = 5,      // through white
    };

    explicit DFrameAnimay(QWidget *parent = nullptr);
    // The current widget is taken out of the layout first; as a child of the
    // frame it goes with it.
    ~DFrameAnimay() override;

    // Makes the widget the current one through the transition (null changes
    // nothing; the first widget shows at once). The former
    // current widget is left hidden and without parent: the caller owns it.
    void PrendsWidget(QWidget *widget, eSorteAnimation sorte);
    QWidget *PreteWidget() const { return widgetCourant; }
    void MetsMaDuree(unsigned int millisecondes) { duree = millisecondes; }
    // At least 1.
    void MetsMonNombreMaxImagesParSecondes(unsigned int images) { imagesParSeconde = std::max(1u, images); }

    // The clock (milliseconds of a monotonic clock) and the pause between
    // frames; null puts the real ones back. For tests, with an observer called
    // after each frame is painted.
    void MetsHorloge(std::function<int64_t()> maintenantMs, std::function<void(int)> attenteMs);
    void MetsObservateurImage(std::function<void()> observateur) { observateurImage = std::move(observateur); }

    // The state of the transition being played, as the frames paint it.
    eSorteAnimation SorteEnCours() const { return sorteEnCours; }
    QPointF PositionAncienne() const { return posAncienne; }
    QPointF PositionNouvelle() const { return posNouvelle; }
    int AlphaVoile() const { return alphaVoile; }
    bool PremiereMoitie() const { return premiereMoitie; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int64_t Maintenant() const;
    void Image(int64_t &precedente);

    QWidget *widgetCourant = nullptr;
    QVBoxLayout *disposition = nullptr;
    unsigned int duree = 250;
    unsigned int imagesParSeconde = 20;
    QPointF posAncienne;
    QPointF posNouvelle;
    QPixmap imageAncienne;
    QPixmap imageNouvelle;
    int alphaVoile = 0;
    bool premiereMoitie = true;
    eSorteAnimation sorteEnCours = AnimationAucune;
    std::function<int64_t()> horloge;
    std::function<void(int)> attente;
    std::function<void()> observateurImage;
};
