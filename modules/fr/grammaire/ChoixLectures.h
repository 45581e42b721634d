#pragma once

// The readings of a sentence's words narrowed by their neighbours, for the
// families that need to know whether a word is a noun or a verb, a
// determiner or a pronoun. A word's readings come down to tags (the lexicon's
// category, verbs by form: SequencesCategories.h); a table of context rules
// takes away the tags its neighbours rule out, then, where several are left
// and the module has its category-sequence counts, the counts choose the one
// they make sure between the two neighbours. A word still left with several
// tags is ambiguous: a family that needs one says nothing about it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles::fr {

class ChoixLectures {
public:
    // One word: its text in small letters, its tags in the lexicon (Inconnu
    // alone for a word it lacks), and whether a sign stands between it and
    // the word before (a comma, a quotation mark: the rules do not reach
    // across it).
    struct Mot {
        std::u16string texte;
        lexique::MasqueEtiquettes etiquettes = 0;
        bool apresSigne = false;
    };
    // The rules of the table, each switched on by its bit (tests run them
    // one by one).
    enum Regle : uint32_t {
        kDeterminantAvantNom = 1u << 0,
        kSujetAvantVerbe = 1u << 1,
        kClitiques = 1u << 2,
        kNegation = 1u << 3,
        kDeDuDes = 1u << 4,
        kAdjectifAvantNom = 1u << 5,
        kToutesRegles = (1u << 6) - 1,
    };

    // sequences may be null: the rules alone then choose.
    ChoixLectures(std::vector<Mot> mots, lexique::SequencesCategories const *sequences,
                  uint32_t regles = kToutesRegles);
    // The words of the context (elisions cut, as MotsGrammaire gives them),
    // read in its lexicon, which must be there.
    static ChoixLectures DuContexte(ContexteRegles const &contexte);
    // The words of a text read in a lexicon, a sign between two words cutting
    // them apart (tests and tools).
    static std::vector<Mot> MotsDuTexte(lexique::Lexique const &lexique, std::u16string_view texte);

    std::size_t Taille() const { return mots.size(); }
    lexique::MasqueEtiquettes Etiquettes(std::size_t i) const { return i < mots.size() ? mots[i].etiquettes : 0; }
    // The word's one tag, when only one is left.
    bool Sure(std::size_t i, lexique::Etiquette &etiquette) const;
    // Whether the word has the tag among those left.
    bool Peut(std::size_t i, lexique::Etiquette etiquette) const
    {
        return (Etiquettes(i) & lexique::Bit(etiquette)) != 0;
    }

    // Whether the counts make every verb's reading of word i improbable
    // between a word of the tags gauche and the word after it as the choice
    // leaves it, word i read as the rules alone leave it: "porte" in "et les
    // porte sont", "les" determiner or pronoun, is no verb before "sont";
    // in "Paul les porte chaque matin" it may be. False without the counts.
    bool VerbeImprobable(std::size_t i, lexique::MasqueEtiquettes gauche) const;

private:
    void AppliqueRegles(uint32_t regles);
    void ChoisitParFrequences(lexique::SequencesCategories const &sequences);
    // Keeps of word i only the tags of garde, when it has one of them.
    void Garde(std::size_t i, lexique::MasqueEtiquettes garde);
    // Takes away from word i the tags of retire, when others are left.
    void Retire(std::size_t i, lexique::MasqueEtiquettes retire);
    bool Lie(std::size_t i) const { return i < mots.size() && !mots[i].apresSigne; }

    std::vector<Mot> mots;
    lexique::SequencesCategories const *sequences = nullptr;
    // Each word's tags as the rules left them, before the counts.
    std::vector<lexique::MasqueEtiquettes> selonRegles;
};

} // namespace regles::fr
