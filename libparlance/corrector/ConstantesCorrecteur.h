#pragma once

// Constants of the corrector: the punctuation tested when a correction is
// applied, the words that tell whether a sentence speaks to or about its reader,
// and the process-wide mutex of the unrecognised-words tables. Built at load,
// read without locks afterwards.

#include <array>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace correcteur {

// A correction asking to remove a final comma removes it when the text ends with
// it; one asking to add it adds it only when the text does not already end with it.
LIBPARLANCE_EXPORT extern UniChaine const kVirguleFinale;
// A correction asking to add a final sentence mark adds it only when the text
// ends with none of these three.
LIBPARLANCE_EXPORT extern std::array<UniChaine, 3> const kMarquesFinales;

// Whether the text ends with a comma.
LIBPARLANCE_EXPORT bool FinitParVirgule(UniChaine const &texte);
// Whether the text ends with ".", "!" or "?": then no final mark is added.
LIBPARLANCE_EXPORT bool FinitParMarqueFinale(UniChaine const &texte);

// The words of a sentence addressed to its reader, or speaking of its writer.
// Each is compared with every word of a sentence under its options; the
// apostrophes are U+2019, and the typographic variants make U+0027 match too.
// French words, ignoring case and typographic variants.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 35> const kInterlocuteurFrancais;
// French words where case counts (typographic variants only).
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 4> const kInterlocuteurFrancaisExacts;
// English words, ignoring case and typographic variants.
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 12> const kInterlocuteurAnglais;
// English words where case counts (typographic variants only).
LIBPARLANCE_EXPORT extern std::array<nbk::ChaineN, 2> const kInterlocuteurAnglaisExacts;
inline constexpr nbk::ChaineN::Malgray kOptionsInterlocuteur = nbk::ChaineN::kMalgrayCasse | nbk::ChaineN::kMalgrayBlancsEtPonct;
inline constexpr nbk::ChaineN::Malgray kOptionsInterlocuteurExacts = nbk::ChaineN::kMalgrayBlancsEtPonct;

// One mutex for the whole process: every corrector holds it while it looks up and
// stores a (number, word) pair in its table of unrecognised words.
LIBPARLANCE_EXPORT nbk::DMutex &MutexMotsInconnus();

} // namespace correcteur
