#pragma once

// The title label of a correction zone's detections panel. Dragged further
// than the application's start-drag distance, it carries the identifier of the
// prism it titles (the main prism last chosen) to the favourites bar, under
// "application/DLabelDraggable_ID" in UTF-8.
//
// GUI thread only.

#include <QLabel>
#include <QPoint>

#include "libcorekit/strings/UniChaine.h"

class QDrag;

class DLabelDraggable : public QLabel {
    Q_OBJECT

public:
    static QString const &FormatIdentifiant();

    explicit DLabelDraggable(QWidget *parent = nullptr);
    ~DLabelDraggable() override;

    void MetsIdentifiant(UniChaine const &id) { identifiant = id; }
    UniChaine const &DonneIdentifiant() const { return identifiant; }
    // Where the button went down; (0, 0) while no press is pending.
    QPoint DonnePositionPression() const { return positionPression; }

    // The drag about to run; a test runs it its own way (the offscreen
    // platform has no drag loop of its own). The default runs QDrag::exec.
    using Executeur = Qt::DropAction (*)(QDrag &drag);
    static void MetsExecuteurGlisser(Executeur executeur);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPoint positionPression;
    UniChaine identifiant;
};
