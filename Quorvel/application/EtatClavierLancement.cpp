/*
 * Translates a text into launch keys by exact comparison, case included; the environment is
 * consulted only in builds that define QUORVEL_TOUCHES_LANCEMENT_ESSAIS.
 */
#include "Quorvel/application/EtatClavierLancement.h"

#include <cstdlib>
#include <cstring>

namespace EtatClavierLancement {

eTouches LisTouchesEssai(char const *texte)
{
    // getenv returns null for an unset variable, and strcmp must not receive null.
    if (texte == nullptr)
        return eTouches::Aucune;
    if (std::strcmp(texte, "ctrl") == 0)
        return eTouches::Ctrl;
    if (std::strcmp(texte, "ctrl+shift") == 0)
        return eTouches::CtrlMaj;
    return eTouches::Aucune;
}

eTouches DonneTouchesLancement()
{
#ifdef QUORVEL_TOUCHES_LANCEMENT_ESSAIS
    return LisTouchesEssai(std::getenv("QUORVEL_TOUCHES_LANCEMENT"));
#else
    return eTouches::Aucune;
#endif
}

} // namespace EtatClavierLancement
