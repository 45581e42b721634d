#pragma once

// Whether an edited copy of a dictionary entry differs from the entry shown in
// one property: its category, its form (exact: case and accents count) or its
// language mask. The editing panels take a change over only when it does.
// What a property operation throws passes through.

class MotModifiable;

bool EstCategorieDifferente(MotModifiable const &affiche, MotModifiable const &copie);
bool EstFormeDifferente(MotModifiable const &affiche, MotModifiable const &copie);
bool EstLangueDifferente(MotModifiable const &affiche, MotModifiable const &copie);
