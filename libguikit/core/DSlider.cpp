/*
 * Picks the tooltip text from the pointer's position just before the base class shows it.
 * MetsTooltips keeps the zone count within the number of texts, and event relies on DonneZone to
 * map a position to an index.
 */
#include "libguikit/core/DSlider.h"

#include <algorithm>

#include <QHelpEvent>

#include "libguikit/core/TexteRiche.h"

DSlider::DSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
    MetsTooltips({}, 0);
}

void DSlider::MetsTooltips(std::vector<UniChaine> const &nouveaux, int nombre)
{
    textes = nouveaux;
    nombreZones = std::clamp(nombre, 0, static_cast<int>(std::min<std::size_t>(textes.size(), 1 << 20)));
}

int DSlider::DonneZone(int longueur, int position, int zones)
{
    if (zones <= 0)
        return -1;
    int const taille = longueur / zones;
    int const index = taille <= 0 ? 0 : position / taille;
    // Length 100 in 3 zones gives 33 pixels each: position 70 is zone 2, and 99 gives index 3,
    // hence -1. The position is tested too, since -5 / 33 truncates to 0.
    if (index < 0 || position < 0 || index >= zones)
        return -1;
    return index;
}

bool DSlider::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::ToolTip && nombreZones > 0) {
        auto const *aide = static_cast<QHelpEvent *>(evenement);
        bool const horizontal = orientation() == Qt::Horizontal;
        int const index = DonneZone(horizontal ? width() : height(), horizontal ? aide->pos().x() : aide->pos().y(),
                                    nombreZones);
        // The tooltip must be set before QSlider::event, which displays the current one.
        if (index >= 0 && static_cast<std::size_t>(index) < textes.size())
            setToolTip(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(textes[static_cast<std::size_t>(index)], true));
    }
    return QSlider::event(evenement);
}
