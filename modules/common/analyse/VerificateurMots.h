#pragma once

// Whether a word of running text is spelled as the dictionaries know it. A word
// is known when one of its forms is in a dictionary, written as the text may
// write it (the dictionary's capitals kept; a capital added at its start; all in
// capitals, where French may drop the accents); or when it is made of known
// pieces: a French elided article or pronoun before a word (l', qu', jusqu'...),
// an English contraction or possessive after one ('s, n't, 'll...), the parts of
// a hyphenated word (with the French euphonic -t- and the pronouns that follow a
// verb, and the first person that only stands before "-je": "aimè-je"), the
// parts around a dot. A word holding a digit is a number, an ordinal
// or a code: it is not checked.
//
// The checker asks its look-up for the forms of one text ignoring case and
// accents, and decides on capitals itself. It keeps no state: one checker may
// serve any number of threads when its look-up can.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rdico {
class InfoFormeDico;
}
enum class eLangue : int32_t;

namespace analyseur {

// How a word is written.
enum class eCasse {
    SansLettre,
    Minuscules,
    Titre,      // a capital, then small letters (a lone capital too)
    Majuscules, // two letters or more, all capitals
    Mixte,
};

eCasse DonneCasse(std::u16string_view mot);
// The form written like a word of that case: all in capitals, or with its first
// letter made a capital; other cases leave it as it is.
std::u16string AppliqueCasse(std::u16string_view forme, eCasse casse);
// Whether the dictionary form forme may be written mot in a text: the same
// letters, or with capitals the writing adds (above). accentsFacultatifs lets a
// word in capitals drop the accents of the form.
bool GraphieAdmise(std::u16string_view forme, std::u16string_view mot, bool accentsFacultatifs);
// Apostrophes written as the typographic one (or the modifier letter) become
// the straight one, hyphens the hyphen-minus: the spelling the dictionaries store.
std::u16string NormaliseJonctions(std::u16string_view mot);
bool EstApostrophe(char16_t c);
bool EstTrait(char16_t c);
// A form of the main dictionary only written before an inverted "je" ("aimè"
// of "aimè-je", "eussé" of "eussé-je"): no word alone, no proposition.
bool SeulementAvantJe(rdico::InfoFormeDico const &forme);

class VerificateurMots {
public:
    using Forme = std::shared_ptr<rdico::InfoFormeDico>;
    // The forms of a text in the dictionaries, ignoring case and accents.
    using Recherche = std::function<std::vector<Forme>(std::u16string const &texte)>;

    struct Verdict {
        bool connu = false;
        // The form the word, or its main piece, was found as; null for a number
        // and for an unknown word.
        Forme forme;
        // For an unknown word: the piece that no dictionary knows, as a range of
        // the word (the whole word, the word after an elision, one part...).
        std::size_t debutInconnu = 0;
        std::size_t lgInconnu = 0;
    };

    VerificateurMots(eLangue langue, Recherche recherche);

    Verdict Verifie(std::u16string_view mot) const;
    // The form of the text itself that the text may be written as, or null;
    // a form only written before an inverted "je" counts when avantJe says the
    // text is followed by "-je".
    Forme Trouve(std::u16string const &texte, bool avantJe = false) const;
    // A French elided word (l, qu, jusqu...), compared without case.
    static bool EstElision(std::u16string_view mot);

    eLangue Langue() const { return langue; }

private:
    Verdict VerifieAvecApostrophe(std::u16string const &mot, std::size_t apostrophe) const;
    Verdict VerifieParties(std::u16string const &mot, char16_t separateur) const;
    static Verdict Inconnu(std::size_t debut, std::size_t lg);

    eLangue langue;
    Recherche recherche;
};

} // namespace analyseur
