#pragma once

// A slider whose tooltip depends on where the pointer rests along it: its length
// is cut into equal zones, one per text, and the zone's text is shown as a rich
// tooltip (the text escaped). The tooltip set for a zone stays until another
// zone's replaces it. GUI thread only.

#include <vector>

#include <QSlider>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DSlider : public QSlider {
    Q_OBJECT

public:
    DSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // A count larger than the number of texts keeps as many zones as there are
    // texts; a negative count means no zone.
    void MetsTooltips(std::vector<UniChaine> const &textes, int nombre);
    int DonneNombreZones() const { return nombreZones; }
    // The zone of a position along the slider, -1 when none applies.
    static int DonneZone(int longueur, int position, int nombreZones);

protected:
    bool event(QEvent *evenement) override;

private:
    int nombreZones = 0;
    std::vector<UniChaine> textes;
};
