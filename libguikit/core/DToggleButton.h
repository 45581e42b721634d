#pragma once

// An on/off switch: a checkable button drawn as a rounded track with a circular
// thumb that slides to the right end when checked and to the left end when
// unchecked (a 100 ms animation of the property "mOffset" on a left click). A
// thumb no larger than the track's radius sits inside the track; a larger thumb
// overhangs an inset track drawn half transparent. Colours come from the palette
// at construction (checked: highlight; unchecked: dark track, light thumb); a
// disabled switch uses the shadow and mid brushes at 0.8 of the opacity. The
// thumb grows by a pixel while the pointer is over it. GUI thread only.

#include <QAbstractButton>
#include <QBrush>
#include <QHash>
#include <QSize>

#include "libguikit/ExportGuikit.h"

class QPropertyAnimation;

namespace interrupteur_detail {

// The switch's measures from its two radii.
struct LIBGUIKIT_TEST_EXPORT Geometrie {
    int marge = 0;       // max(0, thumb − track): the track's inset
    int decalageBase = 0; // max(track, thumb): the left end and the thumb's y
    int finCoche = 0;     // the right end: 4 × track + 2 × margin − base
    int finDecoche = 0;   // the left end
    QSize taille;         // (4 × track + 2 × margin) × (2 × track + 2 × margin)
    double opacite = 1.0; // of the track: 0.5 under a larger thumb

    static Geometrie Calcule(int rayonPiste, int rayonPouce);
};

} // namespace interrupteur_detail

class LIBGUIKIT_EXPORT DToggleButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(int mOffset READ offset WRITE setOffset)

public:
    DToggleButton(int rayonPiste, int rayonPouce, QWidget *parent = nullptr);
    ~DToggleButton() override;

    QSize sizeHint() const override;
    // Moves the thumb to the state's end at once (no animation).
    void setChecked(bool coche);
    int offset() const { return decalage; }
    void setOffset(int valeur);

    int DonneRayonPouce() const { return rayonPouce; }
    QPropertyAnimation *PreteAnimation() const { return animation; }

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void enterEvent(QEnterEvent *evenement) override;
    void leaveEvent(QEvent *evenement) override;

private:
    int decalage = 0;
    int decalageBase = 0;
    int marge = 0;
    int rayonPiste = 0;
    int rayonPouce = 0;
    double opacitePiste = 1.0;
    QPropertyAnimation *animation = nullptr;
    QHash<bool, int> fins;
    QHash<bool, QBrush> brossesPiste;
    QHash<bool, QBrush> brossesPouce;
};
