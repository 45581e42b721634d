/*
 * Sets uniform row heights and no animation at construction; only the animation has a setter.
 */
#include "libguikit/core/DTreeViewRapide.h"

DTreeViewRapide::DTreeViewRapide(QWidget *parent) : DTreeView(parent)
{
    setUniformRowHeights(true);
    setAnimated(false);
}

DTreeViewRapide::~DTreeViewRapide() = default;

void DTreeViewRapide::MetsAnimation(bool animee)
{
    setAnimated(animee);
}
