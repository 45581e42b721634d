/*
 * Turns bytes into Base64 text and back, and decodes quoted-printable text. The encoding forms all
 * end in EcrisCode and the Base64 decoding forms in DecodeOctets; the others only fetch the bytes
 * and rebuild the caller's type. Encoding cannot fail, while decoding reports invalid text through
 * a boolean that the string forms pass on through valide. Nothing is shared between calls except
 * two constant tables.
 */
#include "libcorekit/strings/Base64.h"

#include <array>
#include <memory>
#include <string>

namespace nbk {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built from kAlphabet at compile time, so that both directions agree. The entry is the 6-bit
// value of a character ('A' gives 0, '/' gives 63), or -1 for a byte outside the alphabet, "="
// included.
constexpr std::array<signed char, 256> TableInverse()
{
    std::array<signed char, 256> t{};
    for (auto &v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}

constexpr std::array<signed char, 256> kInverse = TableInverse();

// Works on a copy, so a caller may pass one buffer as both input and output. A null pointer gives
// the empty string, since std::string must not be built from null.
std::string OctetsDe(TamponMemoire const &tampon)
{
    unsigned char const *p = tampon.PreteDonneesBrutes();
    return p ? std::string(reinterpret_cast<char const *>(p), tampon.Taille()) : std::string();
}

void Ajoute(TamponMemoire &sortie, std::string const &octets)
{
    sortie.PositionneALaFin();
    if (!octets.empty())
        sortie.Mets(octets.data(), octets.size());
}

// A string goes through a buffer, which holds it as the bytes of its stream
// form; EnChaine reads the result back as the same type.
template <typename Chaine, Chaine (TamponMemoire::*EnChaine)() const>
Chaine EncodeChaine(Chaine const &texte)
{
    TamponMemoire entree(texte);
    TamponMemoire sortie(256);
    Base64::Encode(entree, sortie);
    return (sortie.*EnChaine)();
}

// On failure sortie may already hold bytes decoded before the error, so they are dropped for an
// empty string. Only valide tells that result from the one for an empty text, which is valid.
template <typename Chaine, Chaine (TamponMemoire::*EnChaine)() const>
Chaine DecodeChaine(Chaine const &texte, bool *valide)
{
    TamponMemoire entree(texte);
    TamponMemoire sortie(256);
    bool const ok = Base64::Decode(entree, sortie);
    if (valide)
        *valide = ok;
    return ok ? (sortie.*EnChaine)() : Chaine();
}

// Writes the code of the n bytes at sortie, which has room for (n + 2) / 3 * 4
// characters.
template <typename Car>
void EcrisCode(unsigned char const *octets, std::size_t n, Car *sortie)
{
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit indexes from the top: 77, 97, 110 give 19,
        // 22, 5, 46, that is "TWFu".
        uint32_t const v = (uint32_t(octets[i]) << 16) | (uint32_t(octets[i + 1]) << 8) | octets[i + 2];
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 18) & 63]);
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 12) & 63]);
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 6) & 63]);
        *sortie++ = static_cast<Car>(kAlphabet[v & 63]);
    }
    // One byte left fills two characters, its low bits padded with zeros: 77 gives 19 and 16,
    // written "TQ==". Two bytes fill three characters: 77, 97 give "TWE=".
    if (n - i == 1) {
        uint32_t const v = uint32_t(octets[i]) << 16;
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 18) & 63]);
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 12) & 63]);
        *sortie++ = static_cast<Car>('=');
        *sortie++ = static_cast<Car>('=');
    } else if (n - i == 2) {
        uint32_t const v = (uint32_t(octets[i]) << 16) | (uint32_t(octets[i + 1]) << 8);
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 18) & 63]);
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 12) & 63]);
        *sortie++ = static_cast<Car>(kAlphabet[(v >> 6) & 63]);
        *sortie++ = static_cast<Car>('=');
    }
}

} // namespace

std::string Base64::EncodeOctets(unsigned char const *octets, std::size_t n)
{
    // Rounded up to whole groups, the exact size EcrisCode fills: 4 bytes give 8 characters, 0
    // bytes give none.
    std::string r((n + 2) / 3 * 4, '\0');
    EcrisCode(octets, n, r.data());
    return r;
}

void Base64::AjouteCodeOctets(unsigned char const *octets, std::size_t n, std::u16string &sortie)
{
    std::size_t const debut = sortie.size();
    sortie.resize(debut + (n + 2) / 3 * 4);
    // The address is taken after the resize, which may move the string's storage; the text before
    // debut is kept.
    EcrisCode(octets, n, sortie.data() + debut);
}

// Appends to octets without clearing it. Bytes already appended stay there when the answer is
// false, so the callers decide whether to keep them.
bool Base64::DecodeOctets(char const *texte, std::size_t n, std::string &octets)
{
    // The cast keeps bytes of 128 and above from becoming negative indexes where char is signed.
    auto index = [&](std::size_t i) { return kInverse[static_cast<unsigned char>(texte[i])]; };
    for (std::size_t i = 0; i < n; i += 4) {
        std::size_t const reste = n - i;
        // A group of one character cannot give a byte: the text was cut.
        if (reste < 2)
            return false;
        int const a = index(i);
        int const b = index(i + 1);
        if (a < 0 || b < 0)
            return false;
        // All of a and the top two bits of b: for "TWFu", 19 << 2 is 76, plus 22 >> 4, which is 1,
        // gives 77.
        octets += static_cast<char>((a << 2) | (b >> 4));
        // The length is tested first, so that nothing is read past the end. A missing "=" is thus
        // accepted: "TQ" decodes like "TQ==".
        if (reste < 3 || texte[i + 2] == '=')
            return true;
        int const c = index(i + 2);
        if (c < 0)
            return false;
        octets += static_cast<char>(((b & 0x0F) << 4) | (c >> 2));
        if (reste < 4 || texte[i + 3] == '=')
            return true;
        int const d = index(i + 3);
        if (d < 0)
            return false;
        octets += static_cast<char>(((c & 0x03) << 6) | d);
    }
    return true;
}

void Base64::Encode(TamponMemoire const &entree, TamponMemoire &sortie)
{
    std::string const octets = OctetsDe(entree);
    Ajoute(sortie, EncodeOctets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size()));
}

bool Base64::Decode(TamponMemoire const &entree, TamponMemoire &sortie)
{
    std::string const texte = OctetsDe(entree);
    std::string octets;
    bool const valide = DecodeOctets(texte.data(), texte.size(), octets);
    // Done even when the text is invalid: the caller gets the bytes found before the error, along
    // with false.
    Ajoute(sortie, octets);
    return valide;
}

std::string Base64::Encode(std::string const &texte)
{
    return EncodeOctets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
}

std::string Base64::Decode(std::string const &texte, bool *valide)
{
    std::string octets;
    bool const ok = DecodeOctets(texte.data(), texte.size(), octets);
    if (valide)
        *valide = ok;
    return ok ? octets : std::string();
}

ChaineN Base64::Encode(ChaineN const &texte) { return EncodeChaine<ChaineN, &TamponMemoire::ConvertisEnChaineN>(texte); }

ChaineN Base64::Decode(ChaineN const &texte, bool *valide)
{
    return DecodeChaine<ChaineN, &TamponMemoire::ConvertisEnChaineN>(texte, valide);
}

UniChaine Base64::Encode(UniChaine const &texte)
{
    // The string's UTF-8 bytes, as its buffer would hold them, encoded
    // straight into the result (the keys of every article's headword go
    // through here): no buffer in between.
    unsigned int n = 0;
    std::unique_ptr<char[]> const utf8 = texte.DonneCString(UniChaine::kCodageUTF8, &n);
    // With no bytes the result is empty, and the pointer is not used.
    if (n == 0)
        return UniChaine();
    std::u16string code;
    AjouteCodeOctets(reinterpret_cast<unsigned char const *>(utf8.get()), n, code);
    return UniChaine(code);
}

UniChaine Base64::Decode(UniChaine const &texte, bool *valide)
{
    return DecodeChaine<UniChaine, &TamponMemoire::ConvertisEnUniChaine>(texte, valide);
}

} // namespace nbk

namespace QuotedPrintable {

namespace {
// The value of a hexadecimal digit, or -1, which lets the caller tell a bad digit from the digit
// 0.
int Hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::string Decode(std::string const &texte)
{
    std::string r;
    // Decoding never lengthens the text, so this one reservation is enough.
    r.reserve(texte.size());
    std::size_t const n = texte.size();
    for (std::size_t i = 0; i < n; ++i) {
        char const c = texte[i];
        if (c == '\r' || c == '\n')
            continue;
        // Both characters after the "=" must exist before they are read.
        if (c == '=' && i + 2 < n) {
            char const x = texte[i + 1];
            char const y = texte[i + 2];
            // Only the "=" is consumed here, because y may already be the first character of the
            // next line, as in "=\nA".
            if (x == '\r' || x == '\n') {
                // Soft line break: the "=" goes; the break is dropped by the rule above.
                continue;
            }
            int const h = Hexa(x);
            int const l = Hexa(y);
            // Both digits must be good: "=41" gives 4 << 4 | 1, which is 65, while "=4G" is copied
            // as it stands.
            if (h >= 0 && l >= 0) {
                r += static_cast<char>((h << 4) | l);
            } else {
                r += c;
                r += x;
                r += y;
            }
            // Skips the two characters just handled; the loop's own step passes the "=".
            i += 2;
            continue;
        }
        r += c;
    }
    return r;
}

} // namespace QuotedPrintable
