#pragma once

// The choices of a reading between its neighbours that the category-sequence
// counts made, kept by the three tag masks they were made from. The counts
// never change once read, and a text asks the same few questions again and
// again ("the" before a word that is a noun and a verb): a slot chosen from
// the masks holds the last answer for them, and a question whose slot holds
// another is asked of the counts again.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "modules/common/lexique/SequencesCategories.h"

namespace analyseur {

class ChoixMemorises {
public:
    static constexpr unsigned kBitsCases = 12;

    // 2^bits slots (1 to 2^16).
    explicit ChoixMemorises(unsigned bits = kBitsCases)
        : bitsCases(bits > 16 ? 16 : bits), nbCases(std::size_t{1} << bitsCases),
          cases(std::make_unique<Case[]>(nbCases))
    {
    }

    // SequencesCategories::Choisis with its default share and minimum.
    bool Choisis(lexique::SequencesCategories const &sequences, lexique::MasqueEtiquettes gauche,
                 lexique::MasqueEtiquettes candidats, lexique::MasqueEtiquettes droite, lexique::Etiquette &choisie)
    {
        // Answers of other counts are not these counts'.
        if (&sequences != source) {
            Vide();
            source = &sequences;
        }
        Case &c = cases[Indice(gauche, candidats, droite)];
        if (c.etat != kVide && c.gauche == gauche && c.candidats == candidats && c.droite == droite) {
            if (c.etat == kSure)
                choisie = c.choisie;
            return c.etat == kSure;
        }
        lexique::Etiquette e = choisie;
        bool const sure = sequences.Choisis(gauche, candidats, droite, e);
        c = Case{gauche, candidats, droite, sure ? kSure : kPasSure, e};
        if (sure)
            choisie = e;
        return sure;
    }

    // Everything forgotten (other counts may come at the same address).
    void Vide()
    {
        for (std::size_t i = 0; i < nbCases; ++i)
            cases[i] = Case();
        source = nullptr;
    }

private:
    enum : uint8_t { kVide, kPasSure, kSure };
    struct Case {
        lexique::MasqueEtiquettes gauche = 0, candidats = 0, droite = 0;
        uint8_t etat = kVide;
        lexique::Etiquette choisie{};
    };
    // The slot of a question.
    std::size_t Indice(lexique::MasqueEtiquettes gauche, lexique::MasqueEtiquettes candidats,
                       lexique::MasqueEtiquettes droite) const
    {
        uint64_t h = (uint64_t{gauche} * 0x9E3779B97F4A7C15ull) ^ (uint64_t{candidats} * 0xC2B2AE3D27D4EB4Full) ^
                     (uint64_t{droite} * 0x165667B19E3779F9ull);
        h ^= h >> 31;
        h *= 0xFF51AFD7ED558CCDull;
        // A table of one slot takes every question there.
        return bitsCases == 0 ? 0 : static_cast<std::size_t>(h >> (64 - bitsCases));
    }

    unsigned bitsCases;
    std::size_t nbCases;
    std::unique_ptr<Case[]> cases;
    lexique::SequencesCategories const *source = nullptr;
};

} // namespace analyseur
