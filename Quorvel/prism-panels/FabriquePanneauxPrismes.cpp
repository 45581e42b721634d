#include "Quorvel/prism-panels/FabriquePanneauxPrismes.h"

#include "Quorvel/prism-panels/PanneauPerformance.h"
#include "Quorvel/prism-panels/PanneauTaille.h"
#include "libparlance/prisms/Prisme.h"

QWidget *CreePanneauPrisme(Filtre const *prisme, CtrlCorrecteur &ctrl, QWidget *parent)
{
    if (prisme == nullptr)
        return nullptr;
    // One row per panel class.
    if (prisme == Prisme::FiltrePerformances())
        return new PanneauPerformance(ctrl, parent);
    if (prisme == Prisme::FiltreTailles())
        return new PanneauTaille(ctrl, parent);
    return nullptr;
}
