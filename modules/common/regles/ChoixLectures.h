#pragma once

// The readings of a sentence's words narrowed by their neighbours, for the
// grammar families that need to know whether a word is a noun or a verb, a
// determiner or a pronoun. A word's readings come down to tags (the lexicon's
// category, verbs by form: SequencesCategories.h); the language's table of
// context rules takes away the tags its neighbours rule out, then, where
// several are left and the module has its category-sequence counts, the
// counts choose the one they make sure between the two neighbours. A word
// still left with several tags is ambiguous: a family that needs one says
// nothing about it. Each language derives its rules (AppliqueRegles); the
// machinery is shared.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

class ChoixLecturesBase {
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

    virtual ~ChoixLecturesBase() = default;
    ChoixLecturesBase(ChoixLecturesBase const &) = default;
    ChoixLecturesBase(ChoixLecturesBase &&) = default;
    ChoixLecturesBase &operator=(ChoixLecturesBase const &) = default;
    ChoixLecturesBase &operator=(ChoixLecturesBase &&) = default;

    // The words of the context, read in its lexicon, which must be there
    // (typographic apostrophes made straight).
    static std::vector<Mot> MotsDuContexte(ContexteRegles const &contexte);

    std::size_t Taille() const { return mots.size(); }
    std::u16string const &Texte(std::size_t i) const { return mots[i].texte; }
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
    // leaves it, word i read as the rules alone leave it. False without the
    // counts.
    bool VerbeImprobable(std::size_t i, lexique::MasqueEtiquettes gauche) const;

protected:
    // sequences may be null: the rules alone then choose.
    ChoixLecturesBase(std::vector<Mot> mots, lexique::SequencesCategories const *sequences);

    // The choice itself, once the derived object is whole: the rules twice
    // (what one settles lets the next reach further), the counts, then the
    // rules again over what the counts left.
    void Choisis(uint32_t regles);
    virtual void AppliqueRegles(uint32_t regles) = 0;

    // Keeps of word i only the tags of garde, when it has one of them.
    void Garde(std::size_t i, lexique::MasqueEtiquettes garde);
    // Takes away from word i the tags of retire, when others are left.
    void Retire(std::size_t i, lexique::MasqueEtiquettes retire);
    // Word i is there and no sign stands before it.
    bool Lie(std::size_t i) const { return i < mots.size() && !mots[i].apresSigne; }

    std::vector<Mot> mots;

private:
    void ChoisitParFrequences(lexique::SequencesCategories const &sequences);

    lexique::SequencesCategories const *sequences = nullptr;
    // Each word's tags as the rules left them, before the counts.
    std::vector<lexique::MasqueEtiquettes> selonRegles;
};

} // namespace regles
