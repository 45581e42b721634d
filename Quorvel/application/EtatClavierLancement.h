#pragma once

// The keys held when the program is launched, read once by the entry routine:
// a Ctrl key turns the installation-copy check off, Ctrl with Shift also skips
// the single-instance test (a second full copy starts). This system has no
// key state for a process that has no window yet, so the product answers "no
// key held"; builds with tests read QUORVEL_TOUCHES_LANCEMENT ("ctrl" or
// "ctrl+shift") so that both paths run in real processes.

namespace EtatClavierLancement {

enum class eTouches { Aucune, Ctrl, CtrlMaj };

eTouches DonneTouchesLancement();

inline bool CtrlEnfonce(eTouches touches)
{
    return touches != eTouches::Aucune;
}
inline bool CtrlEtMajEnfonces(eTouches touches)
{
    return touches == eTouches::CtrlMaj;
}

// The text of the test variable read as keys (any other text: none held).
eTouches LisTouchesEssai(char const *texte);

} // namespace EtatClavierLancement
