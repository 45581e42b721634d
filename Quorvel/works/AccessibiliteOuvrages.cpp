/*
 * Answers whether a reader is active and sends it events, with a forced answer and a listener kept
 * for the whole process until replaced.
 */
#include "Quorvel/works/AccessibiliteOuvrages.h"

namespace AccessibiliteOuvrages {

namespace {
std::optional<bool> force;
std::function<void(QObject *, QAccessible::Event)> ecouteurAnnonces;
} // namespace

bool EstActive()
{
    return force ? *force : QAccessible::isActive();
}

void ForceActive(std::optional<bool> active)
{
    force = active;
}

void Annonce(QObject *objet, QAccessible::Event type)
{
    // The listener is called before Qt and whatever EstActive answers.
    if (ecouteurAnnonces)
        ecouteurAnnonces(objet, type);
    QAccessibleEvent evenement(objet, type);
    QAccessible::updateAccessibility(&evenement);
}

void MetsEcouteur(std::function<void(QObject *, QAccessible::Event)> ecouteur)
{
    ecouteurAnnonces = std::move(ecouteur);
}

} // namespace AccessibiliteOuvrages
