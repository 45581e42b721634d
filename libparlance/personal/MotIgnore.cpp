/*
 * Copies a silenced word's texts from a word result and, in the other direction, rebuilds a word
 * result from the stored fragment to ask the external services for its alerts. The fragment is
 * empty until CompleteMotIgnore has run.
 */
#include "libparlance/personal/MotIgnore.h"

#include <memory>

#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/types/InterfaceRovavo.h"

MotIgnore::~MotIgnore() = default;
MotIgnoreImpl::~MotIgnoreImpl() = default;

void MotIgnoreImpl::CompleteMotIgnore(InterfaceRovavo_MotResultat const *mot) const
{
    fragmentEncoday = mot->DonneFragmentEncoday(true);
    clePrimaireMot = mot->DonneClePrimaire(kClePrimaireMot);
    clePrimaireMotFlexion = mot->DonneClePrimaire(kClePrimaireFormeFlechie);
    chaineMot = mot->FormeCanonique();
    chaineCateg = mot->ChaineCateg();
}

UniChaine MotIgnoreImpl::DonneAlerte(ContextePerso const &contexte) const
{
    // Rebuilt from the fragment, not the identifier, so that the text follows the
    // dictionaries and rules loaded now.
    std::unique_ptr<InterfaceRovavo> const rovavo(InterfaceRovavo::CreeInstance(contexte));
    if (!rovavo)
        return UniChaine();
    // Owned here and only lent to the services below. Declared after rovavo, it is destroyed
    // before it on every return path.
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        rovavo->MotResultatAvecFragmentEncoday(fragmentEncoday, nullptr, true, false));
    if (!mot)
        return UniChaine();
    libparlance::ServicesExternes *services = libparlance::DonneServicesExternes();
    return services != nullptr ? services->DonneAlertesPourMotTu(contexte, mot.get()) : UniChaine();
}
