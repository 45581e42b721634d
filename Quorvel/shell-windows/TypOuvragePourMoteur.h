#pragma once

// The engine's work type of a favourite's work: the program numbers its works
// one way (the menus' work types), the engine's lexical interface another
// (eTypOuvrage, which names the work).

// The engine's work type for the program's work type; 1 (definitions) for a
// type the engine has no own work for.
int DonneTypOuvragePourMoteur(int typeOuvrage);
