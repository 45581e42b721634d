#pragma once

// Statistics of a text as the engine hands them out: totals, counts per zone,
// language shares and the raw counts of the readability indices. Plain values
// whose every field is 0 or empty from construction; copies are deep, and a move
// leaves the source's map or list empty (its counts stay).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

namespace correcteur::analyse {

// The counts of one zone of the text.
struct LIBPARLANCE_EXPORT StatistiquesTaille {
    int64_t nbPhrases = 0;
    int64_t nbMots = 0;
    int64_t nbCaracteres = 0;
    int64_t nbCaracteresSansBlancs = 0;
    int64_t tempsDeLectureEnSilence = 0;  // seconds
    int64_t tempsDeLectureAHauteVoix = 0; // seconds

    bool operator==(StatistiquesTaille const &) const = default;
};

// The totals of a text; tailleParZone is filled only when the totals were computed
// zone by zone (key: the zone index of the sentences).
struct LIBPARLANCE_EXPORT StatistiquesTotaux {
    int64_t nbPhrases = 0;
    int64_t nbMots = 0;
    int64_t nbCaracteres = 0;
    int64_t nbCaracteresSansBlancs = 0;
    int64_t tempsDeLectureEnSilence = 0;
    int64_t tempsDeLectureAHauteVoix = 0;
    int64_t nbParagraphes = 0;
    int64_t denominateurCategPrincipale = 0;
    int64_t denominateurVerbe = 0;
    std::unordered_map<int32_t, StatistiquesTaille> tailleParZone;

    StatistiquesTotaux() = default;
    StatistiquesTotaux(StatistiquesTotaux const &) = default;
    StatistiquesTotaux(StatistiquesTotaux &&autre) noexcept;
    StatistiquesTotaux &operator=(StatistiquesTotaux const &) = default;
    StatistiquesTotaux &operator=(StatistiquesTotaux &&autre) noexcept;
    ~StatistiquesTotaux() = default;

    bool operator==(StatistiquesTotaux const &) const = default;
};

// The share of the text in each language, in percent, indexed by language code
// (1 French, 2 English). A list of fewer than four entries holds no shares.
struct LIBPARLANCE_EXPORT StatistiquesLangues {
    std::vector<double> parts;

    // The share of a language, 0 when the list holds no shares.
    double DonnePart(eLangue langue) const;

    bool operator==(StatistiquesLangues const &) const = default;
};

// Three values and a list, carried for the readability computation.
struct LIBPARLANCE_EXPORT Statistiques {
    uint64_t valeur1 = 0;
    uint64_t valeur2 = 0;
    uint64_t valeur3 = 0;
    std::vector<uint64_t> valeurs;

    bool operator==(Statistiques const &) const = default;
};

} // namespace correcteur::analyse

namespace rdico {
class InfoFormeDico;
}
namespace nbk {
class ChaineN;
}

// The raw counts of the readability indices of one analysed segment (or zone):
// eight counters (the second counts words, the third syllables, the fourth long
// single-word forms; the others are carried, not counted) and the value of each
// word, 0 to 100. The engine's segment results fill it; the readability
// accumulator adds it up.
struct LIBPARLANCE_EXPORT DonneesPourLisibititeParZone {
    static constexpr int kMots = 1;
    static constexpr int kSyllabes = 2;
    static constexpr int kMotsComplexes = 3;

    uint16_t compteurs[8] = {};
    std::vector<uint8_t> octets;

    // Adds one word form: nothing without form information or when it gives no
    // syllable; else the syllables grow by its count and the words by the number
    // of words of the text (a number with inner blanks counting as one); a single
    // word of three syllables or more, outside the flag and whose root form also
    // has three or more, is a complex word. The 16-bit counters stop at 65535.
    void CalculeDonneesIndicesClassiques(nbk::ChaineN const &mot, rdico::InfoFormeDico const *info, bool drapeau);

    bool operator==(DonneesPourLisibititeParZone const &) const = default;
};

// The engine's name for the readability data of a segment: the same record.
using DonneesPourLisibilite = DonneesPourLisibititeParZone;
