#pragma once

// What the rules on words written as prose (capitals, words typed twice)
// share: the look-up of a word in a small table of the module's, the
// detection over one word, and the sign of code, commands and program output
// quoted in prose ("dpkg -i paquet.deb", "x[i] = 0", "-rw-r--r-- 1 root
// root"), where those rules say nothing.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "modules/common/regles/ReglesSegment.h"

namespace regles {

// The word is in the table (lower-case entries), whatever its case; every
// apostrophe counts as the straight one.
bool EstDansTable(std::span<std::u16string_view const> table, std::u16string_view mot);

// A detection over the tokens of the word.
Detection DetectionSurMot(eGenreRegle genre, uint16_t code, analyseur::MotSegment const &mot,
                          std::u16string correction, std::u16string_view explication);

// An explanation that quotes words of the text: the model in the user's
// language (TraduisRedaction, when the context has the user's), its {1} to
// {9} then replaced by the values in one pass.
std::u16string Redige(ContexteRegles const &contexte, std::u16string_view modele,
                      std::initializer_list<std::u16string_view> valeurs);

// The text holds an expression, a call, a command-line option, a path, an
// identifier with an underscore, file rights or a shell prompt; web and e-mail
// addresses are prose's. With a count of runs (text between blanks), only the
// first runs are looked at.
bool RessembleACode(std::u16string_view texte, std::size_t morceaux = std::size_t(-1));

// Whether a sentence looks like code, asked at most once and only when a rule
// has something to report in it.
class IndiceCode {
public:
    explicit IndiceCode(std::u16string_view texte) : texte(texte) {}
    bool Present()
    {
        if (etat < 0)
            etat = RessembleACode(texte) ? 1 : 0;
        return etat == 1;
    }

private:
    std::u16string_view texte;
    int etat = -1;
};

} // namespace regles
