#include "Quorvel/works/AccessibiliteOuvrages.h"

#include <QAccessible>

namespace AccessibiliteOuvrages {

namespace {
std::optional<bool> force;
}

bool EstActive()
{
    return force ? *force : QAccessible::isActive();
}

void ForceActive(std::optional<bool> active)
{
    force = active;
}

} // namespace AccessibiliteOuvrages
