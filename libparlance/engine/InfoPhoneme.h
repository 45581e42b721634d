#pragma once

// The description of one phoneme that a language module's converter gives
// (ConvertisseurPhonetique::DonneInfoSymbole, and the objects a one-character
// conversion leaves in its ContexteTraduction): what the phoneme legends of the
// definitions and the rhyme filters of the advanced search read.

#include <cstdint>
#include <utility>

#include "libcorekit/strings/ChaineN.h"

namespace dicophono {

class RegionPhonetique;

class InfoPhoneme {
public:
    // The kind of a phoneme. The values are stored in the descriptions the
    // modules build and compared by the search filters: they do not change.
    enum Type : int32_t {
        kVoyelle = 0,
        kSemiVoyelle = 1,
        kConsonne = 2,
        // A mark of the syllables (the separator, a stress mark): a rhyme never
        // starts with one.
        kMarqueSyllabe = 3,
        // Any other mark of the notation (length, optional sounds, a word
        // boundary).
        kAutreMarque = 4,
    };

    InfoPhoneme() = default;
    InfoPhoneme(char16_t code, int32_t type, nbk::ChaineN symboleAPI, nbk::ChaineN symboleMaison,
                nbk::ChaineN exemple, RegionPhonetique const *region = nullptr)
        : code(code), type(type), symboleAPI(std::move(symboleAPI)), symboleMaison(std::move(symboleMaison)),
          region(region), exemple(std::move(exemple))
    {
    }

    bool EstVoyelle() const { return type == kVoyelle; }
    bool EstMarqueSyllabe() const { return type == kMarqueSyllabe; }

    // The phoneme's code in the data's notation (one character; a phoneme that
    // the notation writes with several characters has a code of its own).
    char16_t code = 0;
    int32_t type = kAutreMarque;
    nbk::ChaineN symboleAPI;
    nbk::ChaineN symboleMaison;
    // The region where the phoneme is mostly heard; null when it is heard
    // everywhere. Owned by the language's phonetic services.
    RegionPhonetique const *region = nullptr;
    // A word of the lexicon that holds the sound; empty for a mark.
    nbk::ChaineN exemple;
};

} // namespace dicophono
