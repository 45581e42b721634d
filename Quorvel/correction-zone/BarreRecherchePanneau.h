#pragma once

// The zone's prism search bar (the detections list's free-search field) lent
// to the panel of the current prism: a panel that takes it shows it at its
// top, so the user types where the words are; the zone takes it back before
// it applies another prism and when the search ends. The bar's home is the
// top of the detections pane's layout.

#include <QBoxLayout>
#include <QWidget>

#include "Quorvel/prism-panels/PanneauParent.h"

namespace barre_recherche_panneau {

// The panel that holds the bar, or null when the bar is at home.
inline PanneauParent *PanneauTenant(QWidget *barre)
{
    for (QWidget *w = barre != nullptr ? barre->parentWidget() : nullptr; w != nullptr; w = w->parentWidget())
        if (auto *panneau = qobject_cast<PanneauParent *>(w))
            return panneau;
    return nullptr;
}

// Puts a lent bar back at the top of the pane, hidden; the panel holding it
// gives it back first (it empties its field). A bar at home stays as it is.
inline void Rends(QWidget *barre, QWidget *volet)
{
    if (barre == nullptr || volet == nullptr)
        return;
    PanneauParent *panneau = PanneauTenant(barre);
    if (panneau == nullptr && barre->parentWidget() == volet)
        return;
    if (panneau != nullptr)
        panneau->RetireBarreRecherche(barre);
    barre->hide();
    if (barre->parentWidget() != volet)
        barre->setParent(volet);
    if (auto *disposition = qobject_cast<QBoxLayout *>(volet->layout()); disposition != nullptr &&
                                                                         disposition->indexOf(barre) < 0)
        disposition->insertWidget(0, barre);
}

// Lends the bar to the panel when it takes it; false when the panel keeps
// none (the bar then stays at home).
inline bool Prete(QWidget *barre, PanneauParent *panneau)
{
    if (barre == nullptr || panneau == nullptr || !panneau->isVisible())
        return false;
    panneau->InsereBarreRecherche(barre);
    return panneau->isAncestorOf(barre);
}

} // namespace barre_recherche_panneau
