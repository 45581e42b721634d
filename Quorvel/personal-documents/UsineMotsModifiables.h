#pragma once

// The factories of editable entries by document kind: 1 a personal dictionary
// (glossaries included), 2 an alert-rule list; any other kind gives null. The
// caller owns the entry. A factory never lets an exception out: an entry that
// cannot be made (a rule list no longer loaded) is null.
//
// Other names of the same operations: CreeMotModifiableNouveau is
// CreeMotModifiable; CreeMotModifiableExistant and
// CreeMotModifiableExistantLangueEngin are CreeMotModifiablePourMot with a
// language number and with a language mask.

#include <cstdint>
#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class MotModifiable;
enum class eLangue : int32_t;

// 2 gives 1, 4 gives 2, 8 gives 3, anything else 0.
unsigned int DonneNoLanguePourMasque(uint32_t masque);

// A new entry of that text: a word of the dictionary in the mask's language,
// or a textual rule of the list triggered by the text.
std::unique_ptr<MotModifiable> CreeMotModifiable(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                 nbk::ChaineN const &identDico, UniChaine const &texte,
                                                 uint32_t masqueLangue);
// The entry of a stored word (in that definition language unless 0) or rule
// (number 1: a new rule from the default rule).
std::unique_ptr<MotModifiable> CreeMotModifiablePourMot(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                        nbk::ChaineN const &identDico, unsigned int noMot,
                                                        eLangue langue);
std::unique_ptr<MotModifiable> CreeMotModifiablePourMot(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                        nbk::ChaineN const &identDico, unsigned int noMot,
                                                        uint32_t masqueLangue);
// A new rule of the list triggered by a dictionary word, in the word's
// language; kind 2 only. The word is copied.
std::unique_ptr<MotModifiable> CreeMotModifiableAlerte(ContextePerso *contexte, InterfaceRovavo *rovavo, int type,
                                                       nbk::ChaineN const &identDico,
                                                       InterfaceRovavo_MotResultat const *mot);
// A copy of an entry of that kind's class; null for an entry of the other kind.
std::unique_ptr<MotModifiable> CopieMotModifiable(MotModifiable const *mot, int type);
