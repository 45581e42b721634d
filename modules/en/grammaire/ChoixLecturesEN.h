#pragma once

// The English rules of the reading choice (modules/common/regles/
// ChoixLectures.h): a determiner that is nothing else opens a noun phrase, a
// subject pronoun is followed by its verb, a modal or "do" by a verb.

#include <cstdint>
#include <vector>

#include "modules/common/regles/ChoixLectures.h"

namespace regles::en {

class ChoixLecturesEN : public ChoixLecturesBase {
public:
    enum Regle : uint32_t {
        kDeterminantAvantNom = 1u << 0,
        kSujetAvantVerbe = 1u << 1,
        kModalAvantVerbe = 1u << 2,
        kAdjectifAvantNom = 1u << 3,
        kToutesRegles = (1u << 4) - 1,
    };

    // sequences may be null: the rules alone then choose.
    ChoixLecturesEN(std::vector<Mot> mots, lexique::SequencesCategories const *sequences,
                    uint32_t regles = kToutesRegles);
    static ChoixLecturesEN DuContexte(ContexteRegles const &contexte);

    // Word i is read as a noun only, or as a verb only (finite or not).
    bool NomSeul(std::size_t i) const;
    bool VerbeSeul(std::size_t i) const;
    // Word i is nothing but an adverb ("often", "never"), which may stand
    // between a subject and its verb.
    bool AdverbeSeul(std::size_t i) const;

private:
    void AppliqueRegles(uint32_t regles) override;
};

} // namespace regles::en
