#include "libappgui/gui/ContexteUtilisation.h"

#include <utility>

ContexteUtilisation::ContexteUtilisation(UniChaine contexte) : monContexte(std::move(contexte)) {}

ContexteUtilisation::~ContexteUtilisation() = default;

void ContexteUtilisation::MetsContexteUtilisation(UniChaine contexte)
{
    monContexte = std::move(contexte);
}

UniChaine ContexteUtilisation::PreteContexteUtilisation() const
{
    return monContexte;
}
