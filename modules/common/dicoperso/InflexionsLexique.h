#pragma once

// Inflections of a new word taken from the lexicon: the change that words of the
// lexicon with the same ending undergo (cheval → chevaux makes chacheval →
// chachevaux), and the conjugation of a model verb carried over to a new verb.
// Language-neutral: the language folders give the categories and the features.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace lexique {
class Lexique;
}

namespace modules {

// A change of the end of a word: remove `retire` (the word ends with it), append
// `ajoute`.
struct ChangementFin {
    std::u16string retire;
    std::u16string ajoute;

    std::u16string Applique(std::u16string const &mot) const;
    bool operator==(ChangementFin const &) const = default;
};

// The change from a lemma of the category to its form with the features (the
// first reading having all of them and none of `exclus`), voted among the lemmas
// of the lexicon that share the word's longest ending (at least two characters,
// the change lying within it). Empty when no lemma of that ending has such a form.
std::optional<ChangementFin> ChangementSelonLexique(lexique::Lexique const &lexique, std::u16string const &mot,
                                                    lexique::Categorie categorie, uint32_t traits,
                                                    uint32_t exclus = 0);

// The category that the lexicon's words ending like the word share: at the
// longest ending (six characters at most, three at least, the word itself left
// out) that at least three forms of the lexicon have, the category of at least
// three quarters of them (each form counts once per category of its readings).
// Empty when that ending's forms are split between categories or no ending of
// three characters is shared: the ending then says nothing.
std::optional<lexique::Categorie> CategorieSelonLexique(lexique::Lexique const &lexique, std::u16string const &mot);

// The infinitive of the lexicon sharing the longest ending with the verb (at least
// `minimum` characters), the most frequent one first; empty when none.
std::u16string ModeleSelonLexique(lexique::Lexique const &lexique, std::u16string const &infinitif,
                                  std::size_t minimum);

// The forms of the model verb carried over to the verb: the model's stem (what
// all its forms begin with) gives way to the verb's (the verb without as many
// final letters as the model's infinitive has after its stem). Distinct, in the lexicon's order; empty
// when the model is not a verb of the lexicon.
std::vector<std::u16string> ConjugueSelonModele(lexique::Lexique const &lexique, std::u16string const &verbe,
                                                std::u16string const &modele);

} // namespace modules
