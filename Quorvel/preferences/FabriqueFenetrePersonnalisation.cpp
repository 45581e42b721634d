/*
 * Keeps one window factory for the whole process and calls it for each window asked for, answering
 * null while it is empty.
 */
#include "Quorvel/preferences/FabriqueFenetrePersonnalisation.h"

#include <utility>

namespace {

FabriqueFenetrePersonnalisation &FabriqueInstallee()
{
    // Built on first use, so it exists whichever caller comes first.
    static FabriqueFenetrePersonnalisation fabrique;
    return fabrique;
}

} // namespace

CtrlPersonnalisation::FenetrePersonnalisationAbs *CreeFenetrePersonnalisation(CtrlPersonnalisation &controleur)
{
    FabriqueFenetrePersonnalisation const &fabrique = FabriqueInstallee();
    return fabrique ? fabrique(controleur) : nullptr;
}

void InstalleFabriqueFenetrePersonnalisation(FabriqueFenetrePersonnalisation fabrique)
{
    FabriqueInstallee() = std::move(fabrique);
}
