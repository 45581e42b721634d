#pragma once

#include <string>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// Standard Base64 (the "+/" alphabet, "=" padding, no line breaks): the text form
// in which the preference stores keep byte values.
//
// Decoding takes the unbroken text the encoder writes. It stops at the first "="
// in the third or fourth place of a group; a character outside the alphabet (a
// line break included), a "=" in the first two places of a group, or a last group
// of a single character makes the text invalid: the buffer form then answers
// false, the string forms give the empty string (and false through valide). The
// input is never read past its end.
class Base64 {
public:
    // Appends the encoded text (or the decoded bytes) at the end of sortie.
    static void Encode(TamponMemoire const &entree, TamponMemoire &sortie);
    // On invalid text, sortie keeps the bytes of the groups decoded before it.
    static bool Decode(TamponMemoire const &entree, TamponMemoire &sortie);

    // The string forms work on the string's bytes (the UTF-8 bytes for the
    // Unicode strings) and give the result's bytes back in the same type.
    static std::string Encode(std::string const &texte);
    static std::string Decode(std::string const &texte, bool *valide = nullptr);
    static ChaineN Encode(ChaineN const &texte);
    static ChaineN Decode(ChaineN const &texte, bool *valide = nullptr);
    static UniChaine Encode(UniChaine const &texte);
    static UniChaine Decode(UniChaine const &texte, bool *valide = nullptr);

    // The two cores on raw bytes.
    static std::string EncodeOctets(unsigned char const *octets, std::size_t n);
    // The same code as EncodeOctets, one unit per character, appended to sortie.
    static void AjouteCodeOctets(unsigned char const *octets, std::size_t n, std::u16string &sortie);
    static bool DecodeOctets(char const *texte, std::size_t n, std::string &octets);
};

} // namespace nbk

// Quoted-printable text (as in mail bodies) decoded to its bytes: "=XX" with two
// hexadecimal digits (either case) is that byte, "=" before a line break is a
// soft break, line breaks themselves are dropped, and any other "=" sequence is
// copied unchanged.
namespace QuotedPrintable {
std::string Decode(std::string const &texte);
}
