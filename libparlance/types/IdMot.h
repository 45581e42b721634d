#pragma once

// Identifiers of the dictionary side: a word of the dictionaries (IdMot) and an
// article of the language guides (IdArticle). Plain values, copied and compared
// freely; they cross every library boundary of the engine.

#include <cstdint>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

// A word of the dictionaries: its text and its number. The default value (empty
// text, number 0) designates no word.
class LIBPARLANCE_EXPORT IdMot {
public:
    IdMot() = default;
    IdMot(nbk::ChaineN mot, int32_t no) : mot(std::move(mot)), no(no) {}

    bool EstVide() const { return no == 0 && mot.EstVide(); }

    // Equal when both the number and the text are equal; ordered by number, then text.
    bool operator==(IdMot const &autre) const { return no == autre.no && mot == autre.mot; }
    bool operator!=(IdMot const &autre) const { return !(*this == autre); }
    bool operator<(IdMot const &autre) const { return no != autre.no ? no < autre.no : mot < autre.mot; }

    nbk::ChaineN mot;
    int32_t no = 0;
};

// An article of the language guides: the guide's language and the article's number.
// Its 32-bit encoded form keeps the language in bits 30-31 and the number in bits
// 0-29, so a language beyond 3 or a number beyond 2^30 - 1 does not survive it.
class LIBPARLANCE_EXPORT IdArticle {
public:
    IdArticle() = default;
    IdArticle(eLangue langue, int32_t noArticle) : langue(langue), noArticle(noArticle) {}

    uint32_t Encode() const;
    static IdArticle Decode(uint32_t code);
    // An article number of 0 designates no article.
    bool EstValide() const { return noArticle != 0; }

    // The text form kept in saved navigation states: the language and the number in
    // signed decimal joined by "|" (French article 523 is "1|523", a definitions link
    // of the English tree "2|-2").
    UniChaine Serialise() const;
    // Reads the text form back. The text is split at each "|", empty fields kept;
    // with two fields or more the first is the language and the second the number
    // (the rest is ignored); with one field the language is French and the field the
    // number. Each field is read as atoi reads it (blanks, sign, digits, 0 without
    // digits; beyond the 32-bit range the nearest limit), so any text gives a value:
    // the empty text is French article 0.
    static IdArticle Deserialise(UniChaine const &texte);

    bool operator==(IdArticle const &autre) const { return langue == autre.langue && noArticle == autre.noArticle; }
    bool operator!=(IdArticle const &autre) const { return !(*this == autre); }

    eLangue langue{};
    int32_t noArticle = 0;
};
