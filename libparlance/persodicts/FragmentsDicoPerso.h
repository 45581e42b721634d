#pragma once

// The encoded fragment of a word of a personal dictionary or a glossary, and
// the way back. A language's lexicon names its words by entry number; a word
// of another dictionary is named by that dictionary's identifier and its entry
// identifier in it, which stay the same across sessions, so that an alert rule
// or a link keeps the word while its dictionary is open, and finds it lost once
// the entry or the dictionary is gone.
//
// Fragments are outside data: decoding never throws. Any thread that may use
// the search manager.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

namespace rdico {

// The identifier type that marks a fragment made here: other universal
// fragments that name a personal dictionary (the translations an entry
// records of another personal word) keep naming no word to link to.
inline constexpr unsigned int kTypeFragmentMotDicoPerso = 0x50444950u;

class GestionnaireRechercheDico;
class InfoFormeDico;

// The universal fragment of entry noMot of dictionary identDico (entry
// identifiers use all 32 bits); empty for an empty identifier or number 0.
LIBPARLANCE_EXPORT UniChaine FragmentMotDicoPerso(eLangue langue, nbk::ChaineN const &identDico, uint32_t noMot,
                                                  int32_t noCateg, UniChaine const &categ, UniChaine const &graphie);

// The form that a universal fragment of that language names in a dictionary
// other than lexique, found through the search manager; null when the text is
// no such fragment (another language, lexique's own word, no dictionary, number
// 0) or the dictionary is not open or lacks the entry.
LIBPARLANCE_EXPORT std::shared_ptr<InfoFormeDico> FormePourFragmentDicoPerso(GestionnaireRechercheDico const &gestionnaire,
                                                                            UniChaine const &fragment, eLangue langue,
                                                                            nbk::ChaineN const &lexique);

} // namespace rdico
