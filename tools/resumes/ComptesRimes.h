#pragma once

// The rhymes a word's summary counts: the other words that rhyme with its
// lemma, kinds 0, 1 and 3 of the rhymes (the key ends with the lemma's last
// nucleus and the consonants after it, sound for sound as the rhymes cut
// keys). The words are counted as the rhymes show them: one per spelling, the
// headword's own entry and spelling left out, only the pronunciations of the
// region a user has by default or of every region, and the words the default
// frequency filter lets through.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "modules/common/lexical/ServicesPhonetiquesModule.h"

namespace phonetique {
class FichierPhonetique;
}

namespace resumesrimes {

struct SourcesComptes {
    // The written form of an entry's form, by its index among the entry's
    // forms; none for a form the lexicon does not have.
    std::function<std::optional<std::u16string>(uint32_t noMot, uint8_t indiceForme)> ecrit;
    // An entry's lemma; none for an entry the lexicon does not have.
    std::function<std::optional<std::u16string>(uint32_t noMot)> lemme;
    // An entry's frequency class, 0 (never met) to 15.
    std::function<uint8_t(uint32_t noMot)> classe;
    // The region whose pronunciations a user hears by default (0: only those
    // of every region).
    uint8_t regionParDefaut = 1;
    // The rhymes' default frequency threshold, on FrequenceRimeDeClasse's scale.
    int32_t frequenceMinimale = 0;
};

// The number of rhymes of each entry that has some.
std::map<uint32_t, std::size_t> CompteRimes(phonetique::FichierPhonetique const &fichier,
                                            modules::LanguePhonetique::ClassesRimes const &classes,
                                            SourcesComptes const &sources);

} // namespace resumesrimes
