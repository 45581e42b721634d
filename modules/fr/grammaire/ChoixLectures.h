#pragma once

// The French rules of the reading choice (modules/common/regles/
// ChoixLectures.h): subject pronouns and the clitics after them, the
// negation, determiners and the contracted articles, the adjective between
// a determiner and its noun.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/regles/ChoixLectures.h"

namespace regles::fr {

class ChoixLectures : public ChoixLecturesBase {
public:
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

    // "porte" in "et les porte sont", "les" determiner or pronoun, is no verb
    // before "sont"; in "Paul les porte chaque matin" it may be
    // (VerbeImprobable).

private:
    void AppliqueRegles(uint32_t regles) override;
};

} // namespace regles::fr
