#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

// The one-line logging call of the whole system: a category, a level and a text
// land in the permanent black-box journal as "[pid-category-level]: text", with
// the journal's stamp and line end. Lines below the process-wide threshold
// (initially NiveauInfo) are dropped; with no black box nothing is written.
enum eNiveauJournal : uint32_t {
    NiveauDebug = 0,
    NiveauInfo = 1,
    NiveauErreur = 2,
};

// The category of a line, usually one constant per calling subsystem.
class DJournalisation : public UniChaine {
public:
    DJournalisation() = default;
    DJournalisation(UniChaine const &s) : UniChaine(s) {}
    DJournalisation(char16_t const *s) : UniChaine(s) {}
};

namespace Journalisation {
// texte is UTF-8, NUL-terminated; null is the empty text. Any thread.
void AjouteEntree(DJournalisation const &categorie, eNiveauJournal niveau, char const *texte);
// Makes the level the threshold.
void MetsNiveau(eNiveauJournal niveau);
// The level's text: "Debug", "Info", "Error", empty above.
char const *TexteNiveau(eNiveauJournal niveau);
} // namespace Journalisation
