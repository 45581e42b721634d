/*
 * Moves personal dictionaries out to and in from two formats, tab-separated lines and XML, in
 * several encodings. Export builds one UTF-16 text and encodes it whole. Import settles the
 * encoding and the format, then makes each line or XML entry into an intermediate record, which
 * ImporteStructIntermediaire turns into a dictionary entry. Accepted entries gather in mots and
 * line outcomes in resultat until _TermineImportation hands mots to the dictionary, unless the
 * import is cancelled or the observer refuses. noLigneCourante, documentXML and positionXML hold
 * the current place, so that error labels can be made late.
 */
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/ChampsEchange_p.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/container/small_vector.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QChar>
#include <QString>
#include <QXmlStreamReader>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/FormatPositionnel.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/Base64.h"
#include "libcorekit/strings/MemesUnites.h"
#include "libcorekit/strings/RoutinesEncodage.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/ConversionEchangeDicoPerso.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace iedp {

using Texte = std::u16string;
using Vue = std::u16string_view;
using Codage = ImportExportationDicoPerso::eTypeCodageFichier;

constexpr char kLingIEDP[] = "Ling";
constexpr char kCommentaireImportIEDP[] = "Message d'erreur à l'importation d'un dico perso";
constexpr char kCommentaireLigneIEDP[] =
    "Indiquation d'une erreur d'importation à la ligne numéro {1} et {2} est le début de la ligne en question";
constexpr char kCommentaireRaisonIEDP[] = "Raison pour laquelle une ligne d'un fichier importé dans un dico perso est refusée";
constexpr char kCommentaireExportIEDP[] = "Message d'erreur à l'exportation d'un dico perso";
// The longest form a dictionary keeps.
constexpr std::size_t kLongueurMaxFormeIEDP = 1024;
// A line label shows at most this many characters of the line.
constexpr std::size_t kDebutLigneIEDP = 80;

// The template is localised first and filled afterwards, so that a translation may put {1} and {2}
// in another order. Without values the text is taken as it stands.
nbk::ChaineN MessageIEDP(ContextePerso const &contexte, char const *texte, char const *commentaire,
                         std::initializer_list<std::string> valeurs = {})
{
    std::string const modele = Localiser(contexte, ChaineLocalisable(texte, commentaire, kLingIEDP));
    return nbk::ChaineN(valeurs.size() == 0 ? modele : FormatePositionnel(modele, valeurs), nbk::ChaineN::kCodageUTF8);
}

std::string U8(Vue v)
{
    return to_string(UniChaine(v));
}

std::string U8(nbk::ChaineN const &c)
{
    return U8(c.Prete());
}

UniChaine UC(nbk::ChaineN const &c)
{
    return UniChaine(c.Prete());
}

nbk::ChaineN CN(UniChaine const &u)
{
    return nbk::ChaineN(u.Texte());
}

// Both types hold UTF-16 units, so the cast changes only the pointer's type. The length comes from
// size(), as a view need not end in a zero.
Texte TIEDP(QStringView q)
{
    return Texte(reinterpret_cast<char16_t const *>(q.utf16()), static_cast<std::size_t>(q.size()));
}

// The same units without a copy (valid as long as the reader's token).
Vue VIEDP(QStringView q)
{
    return Vue(reinterpret_cast<char16_t const *>(q.utf16()), static_cast<std::size_t>(q.size()));
}

// The blanks that headwords, definitions and lines agree on. U+00A0 is one of them; other Unicode
// spaces, such as U+2009, are not and stay in a text.
bool BlancIEDP(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0';
}

// Each loop stops at the other's bound, so a text of blanks alone gives an empty one.
Texte TrimIEDP(Vue t)
{
    std::size_t debut = 0;
    std::size_t fin = t.size();
    while (debut < fin && BlancIEDP(t[debut]))
        ++debut;
    while (fin > debut && BlancIEDP(t[fin - 1]))
        --fin;
    return Texte(t.substr(debut, fin - debut));
}

// Whether a unit of t is one of those given: eight units at a time where the
// machine can, the rest one by one.
template <std::size_t N>
bool ContientUneDesUnitesIEDP(Vue t, std::array<char16_t, N> const &unites)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i cles[N];
    for (std::size_t k = 0; k < N; ++k)
        cles[k] = _mm_set1_epi16(static_cast<short>(unites[k]));
    // Runs only while eight whole units are left, so that no load reads past the text; the loop
    // below takes the rest, or the whole text where SSE2 is missing.
    for (; i + 8 <= t.size(); i += 8) {
        __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(t.data() + i));
        __m128i egales = _mm_cmpeq_epi16(x, cles[0]);
        for (std::size_t k = 1; k < N; ++k)
            egales = _mm_or_si128(egales, _mm_cmpeq_epi16(x, cles[k]));
        if (_mm_movemask_epi8(egales) != 0)
            return true;
    }
#endif
    for (; i < t.size(); ++i)
        for (char16_t const u : unites)
            if (t[i] == u)
                return true;
    return false;
}

// The same five units as BlancIEDP, in the shape the vector scan takes. The two must change
// together, or VedettePropreIEDP would pass a text that still holds a blank.
constexpr std::array<char16_t, 5> kBlancsIEDP{u' ', u'\t', u'\n', u'\r', u'\u00A0'};

// Runs of white space to one space, trimmed at both ends.
bool VedettePropreIEDP(Vue t)
{
    // Most headwords hold no blank at all.
    if (!ContientUneDesUnitesIEDP(t, kBlancsIEDP))
        return true;
    bool propre = t.empty() || (!BlancIEDP(t.front()) && !BlancIEDP(t.back()));
    // An inner blank is accepted only as a plain space followed by something else: "a b" is clean,
    // while two spaces or a tab between the letters are not. t[i + 1] stays in range because the
    // last unit is known not to be a blank by now.
    for (std::size_t i = 0; propre && i < t.size(); ++i)
        propre = !BlancIEDP(t[i]) || (t[i] == u' ' && !BlancIEDP(t[i + 1]));
    return propre;
}

nbk::ChaineN NettoieVedetteIEDP(Vue t)
{
    // Most headwords have nothing to clean: copied once, straight.
    if (VedettePropreIEDP(t))
        return nbk::ChaineN(t);
    Texte sortie;
    // Remembers a run of blanks until another unit follows. Leading blanks find the output empty
    // and trailing ones find nothing after them, so neither writes a space: "  a   b " gives "a
    // b".
    bool blanc = false;
    for (char16_t c : t) {
        if (BlancIEDP(c)) {
            blanc = true;
            continue;
        }
        if (blanc && !sortie.empty())
            sortie += u' ';
        blanc = false;
        sortie += c;
    }
    return nbk::ChaineN(Vue(sortie));
}

// The same for a headword already held: a clean one is shared, not copied.
nbk::ChaineN NettoieVedetteIEDP(nbk::ChaineN const &t)
{
    return VedettePropreIEDP(t.Prete()) ? t : NettoieVedetteIEDP(t.Prete());
}

// ---- Encodings ----

nbk::ChaineN::Codage CodageTexteIEDP(Codage c)
{
    // Any value not listed, CodageDefaut and CodageInconnu included, is taken as UTF-8.
    switch (c) {
    case Codage::CodageMacRoman: return nbk::ChaineN::kCodageMacRoman;
    case Codage::CodageIso8859_15: return nbk::ChaineN::kCodageLatin9;
    case Codage::CodageCp1252: return nbk::ChaineN::kCodageWinLatin1;
    case Codage::CodageUtf16LE: return nbk::ChaineN::kCodageUTF16LE;
    case Codage::CodageUtf16BE: return nbk::ChaineN::kCodageUTF16BE;
    default: return nbk::ChaineN::kCodageUTF8;
    }
}

bool EstHuitBitsIEDP(Codage c)
{
    return c == Codage::CodageMacRoman || c == Codage::CodageIso8859_15 || c == Codage::CodageCp1252;
}

bool EstUtf16IEDP(Codage c)
{
    return c == Codage::CodageUtf16LE || c == Codage::CodageUtf16BE;
}

// One 8-bit code page both ways, built from libcorekit's decoder.
struct PageIEDP {
    std::array<char16_t, 256> versUnicode{};
    // Holds only characters that some byte decodes to; a character missing here is one that the
    // page cannot write.
    std::unordered_map<char16_t, unsigned char> versOctet;
};

// Each page is built on its first use and only read afterwards; call_once makes threads that
// arrive together wait for the one that builds. Index 2 takes whatever is neither Mac Roman nor
// ISO-8859-15, so the argument must be one of the three 8-bit encodings.
PageIEDP const &PageCodeIEDP(Codage c)
{
    static PageIEDP pages[3];
    static std::once_flag faites[3];
    int const i = c == Codage::CodageMacRoman ? 0 : c == Codage::CodageIso8859_15 ? 1 : 2;
    std::call_once(faites[i], [&] {
        PageIEDP &p = pages[i];
        for (int o = 0; o < 256; ++o) {
            char const octet = static_cast<char>(o);
            nbk::ChaineN const car(&octet, CodageTexteIEDP(c), 1);
            // A byte that does not decode to exactly one unit is marked U+FFFD, the sign by which
            // DecodeIEDP knows a byte that the page lacks.
            char16_t const u = car.Longueur() == 1 ? car.Prete()[0] : u'\uFFFD';
            // Byte 0 is set by hand, so that a zero in a file is not mistaken for an undefined
            // byte, whatever the decoder made of it.
            p.versUnicode[o] = o == 0 ? u'\0' : u;
            // When two bytes decode to the same character the lower one is kept, so that encoding
            // gives one fixed answer.
            if (u != u'\uFFFD' && p.versOctet.find(u) == p.versOctet.end())
                p.versOctet.emplace(u, static_cast<unsigned char>(o));
        }
    });
    return pages[i];
}

// Strict UTF-8: overlong forms, surrogates and values past U+10FFFF fail.
// erreur receives the offset of the first bad byte.
bool DecodeUtf8IEDP(unsigned char const *o, std::size_t n, Texte &sortie, std::size_t *erreur)
{
    // A file is decoded whole: room made once (a unit per byte at most) and
    // written through a pointer; the text is cut to what was written, at the
    // end or at the damage (the units before it are kept).
    std::size_t const base = sortie.size();
    sortie.resize(base + n);
    char16_t *const debut = sortie.data() + base;
    char16_t *d = debut;
    auto echec = [&](std::size_t position) {
        sortie.resize(base + static_cast<std::size_t>(d - debut));
        if (erreur != nullptr)
            *erreur = position;
        return false;
    };
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII (most of a dictionary's text) sixteen bytes at a time,
        // then eight.
        bool haut = false; // the sixteen stopped at a byte that is not ASCII
#if defined(__SSE2__)
        // The sixteen are widened even when a byte of them is not ASCII: the
        // units before it are kept, the others overwritten by what follows.
        // There is room, as d never runs ahead of i and i + 16 <= n.
        while (i + 16 <= n) {
            __m128i const seize = _mm_loadu_si128(reinterpret_cast<__m128i const *>(o + i));
            __m128i const zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d), _mm_unpacklo_epi8(seize, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 8), _mm_unpackhi_epi8(seize, zero));
            // Bit k of the mask is the high bit of byte k, so the count of trailing zeros is the
            // number of ASCII bytes before the first other one. For "caf" followed by 0xC3 it is
            // 3: three units are kept and decoding resumes at 0xC3.
            unsigned int const hauts = static_cast<unsigned int>(_mm_movemask_epi8(seize));
            if (hauts != 0) {
                std::size_t const ascii = static_cast<std::size_t>(__builtin_ctz(hauts));
                d += ascii;
                i += ascii;
                haut = true;
                break;
            }
            d += 16;
            i += 16;
        }
#endif
        while (!haut && i + 8 <= n) {
            uint64_t huit;
            std::memcpy(&huit, o + i, 8);
            // One test looks at the high bits of eight bytes. A group that holds a byte above 0x7F
            // goes to the code below, which advances by one character before the fast loops are
            // tried again.
            if ((huit & 0x8080808080808080ull) != 0)
                break;
            for (std::size_t k = 0; k < 8; ++k)
                d[k] = o[i + k];
            d += 8;
            i += 8;
        }
        if (i >= n)
            break;
        unsigned char const c = o[i];
        if (c < 0x80) {
            *d++ = c;
            ++i;
            continue;
        }
        int suite = 0;
        char32_t v = 0;
        char32_t minimum = 0;
        // The lead byte gives the number of bytes that follow, its own value bits and the lowest
        // value that needs this length. C0 80 decodes to 0, below the minimum 0x80, and so fails
        // as an overlong form.
        if ((c & 0xE0) == 0xC0) {
            suite = 1;
            v = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2;
            v = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3;
            v = c & 0x07;
            minimum = 0x10000;
        } else {
            // Either a continuation byte with no lead before it, or a byte from 0xF8 up, which
            // begins no sequence.
            return echec(i);
        }
        // The last byte of the sequence would stand at i + suite. A sequence cut by the end is
        // damage here, while EchantillonUtf8IEDP lets it pass, since a sample may end anywhere.
        if (i + static_cast<std::size_t>(suite) >= n)
            return echec(i);
        for (int k = 1; k <= suite; ++k) {
            unsigned char const s = o[i + static_cast<std::size_t>(k)];
            if ((s & 0xC0) != 0x80)
                return echec(i);
            v = (v << 6) | (s & 0x3F);
        }
        if (v < minimum || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
            return echec(i);
        // Values past U+FFFF take two units. U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D
        // give D83D and its lower ten bits 0x200 give DE00. Four bytes become two units, so d
        // still does not overtake i.
        if (v >= 0x10000) {
            *d++ = static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10));
            *d++ = static_cast<char16_t>(0xDC00 + ((v - 0x10000) & 0x3FF));
        } else {
            *d++ = static_cast<char16_t>(v);
        }
        i += static_cast<std::size_t>(suite) + 1;
    }
    // The room made was one unit per byte; what multi-byte sequences left unused is cut off.
    sortie.resize(base + static_cast<std::size_t>(d - debut));
    return true;
}

// The first CR or LF of the bytes from i to fin, or fin: eight bytes at a time
// (a byte equal to one of them is a zero byte of the eight XORed with it).
std::size_t FinLigneOctetsIEDP(unsigned char const *o, std::size_t i, std::size_t fin)
{
    constexpr uint64_t kUns = 0x0101010101010101ull;
    constexpr uint64_t kHauts = 0x8080808080808080ull;
#if defined(__SSE2__)
    // Sixteen at a time first: the first of them that ends the line is the
    // lowest bit of the mask.
    __m128i const lf16 = _mm_set1_epi8('\n');
    __m128i const cr16 = _mm_set1_epi8('\r');
    while (i + 16 <= fin) {
        __m128i const x = _mm_loadu_si128(reinterpret_cast<__m128i const *>(o + i));
        unsigned int const fins = static_cast<unsigned int>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lf16), _mm_cmpeq_epi8(x, cr16))));
        // A match is returned at once with its exact place, so the loops below serve only the last
        // bytes, fewer than sixteen, or a build without SSE2.
        if (fins != 0)
            return i + static_cast<std::size_t>(__builtin_ctz(fins));
        i += 16;
    }
#endif
    while (i + 8 <= fin) {
        uint64_t huit;
        std::memcpy(&huit, o + i, 8);
        uint64_t const lf = huit ^ (kUns * u'\n');
        uint64_t const cr = huit ^ (kUns * u'\r');
        // Subtracting one from each byte sets the high bit of a zero byte, and the complement
        // removes bytes that had it already. A borrow may also flag a byte above a true match,
        // which does no harm: the test only asks whether the group holds one, and the loop below
        // finds where.
        if ((((lf - kUns) & ~lf) | ((cr - kUns) & ~cr)) & kHauts)
            break;
        i += 8;
    }
    while (i < fin && o[i] != '\n' && o[i] != '\r')
        ++i;
    return i;
}

// The UTF-8 check of a sample: a sequence cut by the end of the sample passes.
bool EchantillonUtf8IEDP(unsigned char const *o, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        unsigned char const c = o[i];
        // Only the shape of the sequences is judged; overlong forms and surrogates pass. That is
        // enough to choose an encoding, and DecodeUtf8IEDP applies the strict rules when the text
        // is read.
        int suite = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (suite < 0)
            return false;
        for (int k = 1; k <= suite; ++k) {
            if (i + static_cast<std::size_t>(k) >= n)
                return true;
            if ((o[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<std::size_t>(suite) + 1;
    }
    return true;
}

// UTF-16 code units; an unpaired surrogate fails (erreur: its byte offset).
bool DecodeUtf16IEDP(unsigned char const *o, std::size_t n, bool le, Texte &sortie, std::size_t *erreur)
{
    std::size_t const nb = n / 2;
    for (std::size_t k = 0; k < nb; ++k) {
        char16_t const u = le ? static_cast<char16_t>(o[2 * k] | (o[2 * k + 1] << 8))
                              : static_cast<char16_t>((o[2 * k] << 8) | o[2 * k + 1]);
        bool const haut = u >= 0xD800 && u <= 0xDBFF;
        bool const bas = u >= 0xDC00 && u <= 0xDFFF;
        bool const suivantBas = [&] {
            if (k + 1 >= nb)
                return false;
            char16_t const s = le ? static_cast<char16_t>(o[2 * k + 2] | (o[2 * k + 3] << 8))
                                  : static_cast<char16_t>((o[2 * k + 2] << 8) | o[2 * k + 3]);
            return s >= 0xDC00 && s <= 0xDFFF;
        }();
        // The look back reads the output. A high surrogate is appended only when a low one follows
        // it, so a low one is accepted just as the second half of a pair: D83D DE00 passes, a
        // second DE00 after it fails.
        bool const precedentHaut = !sortie.empty() && sortie.back() >= 0xD800 && sortie.back() <= 0xDBFF;
        if ((haut && !suivantBas) || (bas && !precedentHaut)) {
            if (erreur != nullptr)
                *erreur = 2 * k;
            return false;
        }
        sortie += u;
    }
    // An odd last byte is reported only after the whole units have been decoded, so the caller
    // keeps their text.
    if (n % 2 != 0) {
        if (erreur != nullptr)
            *erreur = n - 1;
        return false;
    }
    return true;
}

bool DecodeIEDP(unsigned char const *o, std::size_t n, Codage c, Texte &sortie, std::size_t *erreur)
{
    if (EstHuitBitsIEDP(c)) {
        PageIEDP const &page = PageCodeIEDP(c);
        sortie.reserve(sortie.size() + n);
        for (std::size_t i = 0; i < n; ++i) {
            char16_t const u = page.versUnicode[o[i]];
            // The units before the bad byte stay in sortie, as with the other decoders, and erreur
            // gives that byte's offset from o.
            if (u == u'\uFFFD') {
                if (erreur != nullptr)
                    *erreur = i;
                return false;
            }
            sortie += u;
        }
        return true;
    }
    if (EstUtf16IEDP(c))
        return DecodeUtf16IEDP(o, n, c == Codage::CodageUtf16LE, sortie, erreur);
    return DecodeUtf8IEDP(o, n, sortie, erreur);
}

// The bytes of a text; false for a character that the 8-bit page lacks, unless
// references is set (XML), where it becomes a character reference.
bool EncodeIEDP(Vue t, Codage c, bool references, std::string &sortie)
{
    if (EstHuitBitsIEDP(c)) {
        PageIEDP const &page = PageCodeIEDP(c);
        sortie.reserve(sortie.size() + t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            char16_t const u = t[i];
            // ASCII is the same in the three pages, so most text is written without a search in
            // the map.
            if (u < 0x80) {
                sortie += static_cast<char>(u);
                continue;
            }
            auto const trouve = page.versOctet.find(u);
            if (trouve != page.versOctet.end()) {
                sortie += static_cast<char>(trouve->second);
                continue;
            }
            // sortie then holds part of the text, which the caller must drop.
            if (!references)
                return false;
            char32_t v = u;
            // A pair of surrogates makes one reference, not two: D83D DE00 combines to 0x1F600 and
            // is written with the number 128512. The low half is stepped over for that reason.
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size()) {
                v = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (t[i + 1] - 0xDC00);
                ++i;
            }
            sortie += "&#" + std::to_string(static_cast<unsigned long>(v)) + ";";
        }
        return true;
    }
    // No byte order mark is written here; ExporteFichier puts it before the text. This branch
    // copies units as they are and cannot fail.
    if (EstUtf16IEDP(c)) {
        bool const le = c == Codage::CodageUtf16LE;
        for (char16_t u : t) {
            char const a = static_cast<char>(u & 0xFF);
            char const b = static_cast<char>(u >> 8);
            sortie += le ? a : b;
            sortie += le ? b : a;
        }
        return true;
    }
    // Straight into the output, without a copy of the text nor of its bytes.
    std::size_t const debut = sortie.size();
    std::size_t const taille = UniChaine::ConvertisseurUTF8::TailleUTF8(t);
    sortie.resize(debut + taille);
    // The second resize keeps only what was really written, should the conversion give fewer bytes
    // than the size computed for it. What sortie held before is untouched.
    sortie.resize(debut + UniChaine::ConvertisseurUTF8::EcrisUTF8(t, sortie.data() + debut, taille));
    return true;
}

struct MarqueIEDP {
    std::string_view octets;
    Codage codage;
};
// The order matters: the UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE and must be
// tried first. CodageInconnu marks an encoding that is recognised but not read.
constexpr MarqueIEDP kMarquesIEDP[] = {
    {std::string_view("\xEF\xBB\xBF", 3), Codage::CodageUtf8},
    {std::string_view("\x00\x00\xFE\xFF", 4), Codage::CodageInconnu},
    {std::string_view("\xFF\xFE\x00\x00", 4), Codage::CodageInconnu},
    {std::string_view("\xFE\xFF", 2), Codage::CodageUtf16BE},
    {std::string_view("\xFF\xFE", 2), Codage::CodageUtf16LE},
};

MarqueIEDP const *MarqueIEDPPour(unsigned char const *o, std::size_t n)
{
    std::string_view const debut(reinterpret_cast<char const *>(o), n);
    // substr stops at the end of the bytes, so a file shorter than a mark simply compares unequal.
    // The result points into the constant table and nobody frees it.
    for (MarqueIEDP const &m : kMarquesIEDP)
        if (debut.substr(0, m.octets.size()) == m.octets)
            return &m;
    return nullptr;
}

// Plain comparisons on ASCII ranges, so that the answer does not depend on the locale as the
// standard character functions do.
bool LettreIEDP(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char MinusculeIEDP(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "//", spaces, "encodage", "coding" or "encoding" (any case), spaces, ":",
// then the label.
bool LisCommentaireEncodageIEDP(std::string_view s, std::string &etiquette)
{
    if (s.substr(0, 2) != "//")
        return false;
    std::size_t i = 2;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool mot = false;
    // The three words are tried at the same place, right after the spaces. One longer than what
    // remains is skipped, so the comparison does not read past the sample.
    for (std::string_view m : {std::string_view("encodage"), std::string_view("encoding"), std::string_view("coding")}) {
        if (i + m.size() > s.size())
            continue;
        bool egal = true;
        for (std::size_t k = 0; k < m.size() && egal; ++k)
            egal = MinusculeIEDP(s[i + k]) == m[k];
        if (egal) {
            i += m.size();
            mot = true;
            break;
        }
    }
    if (!mot)
        return false;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i >= s.size() || s[i] != ':')
        return false;
    ++i;
    // Skips what separates the colon from the label but stops at a line feed. A comment without a
    // label thus gives an empty label and still true, rather than the first word of the next line.
    while (i < s.size() && !LettreIEDP(static_cast<unsigned char>(s[i])) && s[i] != '\n')
        ++i;
    std::size_t const debut = i;
    while (i < s.size() && LettreIEDP(static_cast<unsigned char>(s[i])))
        ++i;
    etiquette = std::string(s.substr(debut, i - debut));
    return true;
}

Codage CodageSelonNomXMLIEDP(std::string nom)
{
    for (char &c : nom)
        c = MinusculeIEDP(c);
    if (nom == "utf-8" || nom == "utf8")
        return Codage::CodageUtf8;
    if (nom == "iso-8859-15" || nom == "latin-9" || nom == "latin9")
        return Codage::CodageIso8859_15;
    // ISO-8859-1 and US-ASCII are read as Windows-1252, which agrees with both on their printable
    // characters and also gives characters to most bytes from 0x80 to 0x9F.
    if (nom == "windows-1252" || nom == "cp1252" || nom == "iso-8859-1" || nom == "latin1" || nom == "us-ascii")
        return Codage::CodageCp1252;
    if (nom == "macintosh" || nom == "x-mac-roman" || nom == "macroman" || nom == "mac_roman")
        return Codage::CodageMacRoman;
    if (nom == "utf-16le")
        return Codage::CodageUtf16LE;
    // A bare "utf-16" does not tell the byte order and is taken as big-endian. DevineCodageOctets
    // has looked for a mark and for the pattern of zeros before it reads a declaration.
    if (nom == "utf-16be" || nom == "utf-16")
        return Codage::CodageUtf16BE;
    return Codage::CodageInconnu;
}

// The encoding an XML declaration names, CodageDefaut when it names none.
Codage LisDeclarationXMLIEDP(std::string_view s)
{
    if (s.substr(0, 5) != "<?xml")
        return Codage::CodageDefaut;
    // A declaration that is not closed within the sample is searched up to the sample's end.
    std::size_t const fin = s.find("?>");
    std::string_view const decl = s.substr(0, fin == std::string_view::npos ? s.size() : fin);
    std::size_t const pos = decl.find("encoding");
    if (pos == std::string_view::npos)
        return Codage::CodageDefaut;
    std::size_t i = pos + 8;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '='))
        ++i;
    // A name that is unquoted, unclosed or unknown gives CodageInconnu, which differs from naming
    // none; DevineCodageOctets treats both alike and goes on to the bytes.
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return Codage::CodageInconnu;
    char const guillemet = decl[i];
    // The closing quote must be the same character as the opening one, since XML allows either
    // kind.
    std::size_t const f = decl.find(guillemet, i + 1);
    if (f == std::string_view::npos)
        return Codage::CodageInconnu;
    return CodageSelonNomXMLIEDP(std::string(decl.substr(i + 1, f - i - 1)));
}

// UTF-16 without a mark: one byte of every pair is zero in most of the text.
Codage MotifUtf16IEDP(unsigned char const *o, std::size_t n)
{
    if (n < 4)
        return Codage::CodageDefaut;
    std::size_t pairs = 0;
    std::size_t impairs = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        // pairs counts zeros at even offsets and impairs at odd ones. Latin text in little-endian
        // order has its zeros in the second byte: "abcd" gives impairs 4 and pairs 0 for 4 units.
        pairs += o[i] == 0;
        impairs += o[i + 1] == 0;
    }
    std::size_t const nb = n / 2;
    // One side must be zero in at least 60 % of the units and the other in fewer than 10 %. Text
    // in scripts whose units have no zero byte meets neither test and needs a mark to be
    // recognised.
    if (impairs * 10 >= nb * 6 && pairs * 10 < nb)
        return Codage::CodageUtf16LE;
    if (pairs * 10 >= nb * 6 && impairs * 10 < nb)
        return Codage::CodageUtf16BE;
    return Codage::CodageDefaut;
}

// The well-formed multi-byte UTF-8 sequences of the bytes.
std::size_t SequencesUtf8IEDP(unsigned char const *o, std::size_t n)
{
    std::size_t nb = 0;
    std::size_t i = 0;
    while (i < n) {
        unsigned char const c = o[i];
        std::size_t const suite = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        // A byte that begins no whole sequence is stepped over alone, so that counting picks up
        // again right after some damage.
        if (suite == 0 || i + suite >= n) {
            ++i;
            continue;
        }
        bool bonne = true;
        for (std::size_t k = 1; k <= suite && bonne; ++k)
            bonne = (o[i + k] & 0xC0) == 0x80;
        if (bonne) {
            ++nb;
            i += suite + 1;
        } else {
            ++i;
        }
    }
    return nb;
}

// How many bytes above 0x7F read as letters in this page, less those that do not.
long LettresHuitBitsIEDP(unsigned char const *o, std::size_t n, Codage c)
{
    PageIEDP const &page = PageCodeIEDP(c);
    // Unlike a plain count, the score can go below zero: a page that turns the high bytes into
    // signs loses to one that reads them as letters. Only the comparison of two pages over the
    // same bytes has a meaning.
    long score = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (o[i] < 0x80)
            continue;
        // Accented letters inside French words are lower case.
        QChar const car(page.versUnicode[o[i]]);
        score += car.isLetter() && car.isLower() ? 1 : -1;
    }
    return score;
}

} // namespace iedp

using namespace iedp;

ProgressionImportExportationDicoPerso::~ProgressionImportExportationDicoPerso() = default;

// The context is kept by address and must outlive this object. The observer may be null; the stage
// methods test for it and then run without asking.
ImportExportationDicoPerso::ImportExportationDicoPerso(ContextePerso const &contexte_, rdico::RechercheDicoPerso *cible_,
                                                       ProgressionImportExportationDicoPerso *observateur_)
    : cible(cible_), observateur(observateur_), contexte(&contexte_)
{
}

// ---- Content and encodings ----

ImportExportationDicoPerso::eTypeContenu ImportExportationDicoPerso::DevineContenu(nbk::ChaineN const &echantillon)
{
    // The opening text of the XML format is sought anywhere in the sample, so that what stands
    // before it does not hide it. Whatever lacks it is taken as tab-separated text.
    return echantillon.Prete().find(rdico::kDebutXML.Prete()) != Vue::npos ? ContenuXML : ContenuTabule;
}

ImportExportationDicoPerso::eTypeCodageFichier
ImportExportationDicoPerso::EncodagePourEtiquette(nbk::ChaineN const &etiquette)
{
    // The exchange routines and this enumeration use the same numbers, so a known code is only
    // cast. Changing the values on one side alone would mix up the encodings.
    int32_t const code = rdico::EncodagePourEtiquette(etiquette.Prete());
    return code == rdico::kEncodageInconnu ? CodageInconnu : static_cast<eTypeCodageFichier>(code);
}

nbk::ChaineN const &ImportExportationDicoPerso::EtiquettePourEncodage(eTypeCodageFichier codage)
{
    return rdico::EtiquettePourEncodage(codage);
}

// These names go into the declaration of an exported file. CodageSelonNomXMLIEDP must know each of
// them in lower case, or the file would not read back in the encoding it names.
char const *ImportExportationDicoPerso::NomXMLEncodage(eTypeCodageFichier codage)
{
    switch (codage) {
    case CodageMacRoman: return "macintosh";
    case CodageIso8859_15: return "ISO-8859-15";
    case CodageCp1252: return "windows-1252";
    case CodageUtf16LE: return "UTF-16LE";
    case CodageUtf16BE: return "UTF-16BE";
    default: return "UTF-8";
    }
}

// Evidence is tried from the surest to the weakest: a byte order mark, the zeros of UTF-16, an
// encoding that the text names, UTF-8 sequences, and last the letters of the 8-bit pages. A null
// echantillon asks for the encoding alone. With a mark that leads to CodageInconnu the sample is
// not filled.
ImportExportationDicoPerso::eTypeCodageFichier
ImportExportationDicoPerso::DevineCodageOctets(unsigned char const *octets, uint64_t n, nbk::ChaineN *echantillon)
{
    std::size_t const taille = static_cast<std::size_t>(std::min<uint64_t>(n, kTailleEchantillon));
    auto decode = [&](Codage c, std::size_t saut) {
        if (echantillon == nullptr)
            return;
        Texte t;
        std::size_t fin = taille;
        if (c == CodageUtf8 || c == CodageDefaut || c == CodageInconnu) {
            // A sequence cut by the end of the sample is left out.
            std::size_t p = fin;
            // Steps back over at most three continuation bytes to the lead byte of the last
            // sequence. If the sample ends in E2 82, the first two bytes of a three-byte
            // character, p stops after E2, the length 3 passes the end, and the cut moves back by
            // two bytes.
            while (p > saut && fin - p < 3 && (octets[p - 1] & 0xC0) == 0x80)
                --p;
            if (p > saut && octets[p - 1] >= 0xC0) {
                unsigned char const tete = octets[p - 1];
                std::size_t const longueur = (tete & 0xE0) == 0xC0 ? 2 : (tete & 0xF0) == 0xE0 ? 3 : 4;
                if (p - 1 + longueur > fin)
                    fin = p - 1;
            }
        }
        // Keeps whole UTF-16 units after the mark, since an odd byte at the end would count as
        // damage.
        if (EstUtf16IEDP(c))
            fin -= (fin - saut) % 2;
        std::size_t erreur = 0;
        if (!DecodeIEDP(octets + saut, fin - saut, c == CodageDefaut || c == CodageInconnu ? CodageUtf8 : c, t,
                        &erreur))
            DecodeIEDP(octets + saut, erreur, c == CodageDefaut || c == CodageInconnu ? CodageUtf8 : c, t, nullptr);
        *echantillon = nbk::ChaineN(Vue(t));
    };
    if (MarqueIEDP const *m = MarqueIEDPPour(octets, taille)) {
        Codage c = m->codage;
        // The three bytes of the mark are left out of the check. A UTF-8 mark followed by bytes
        // that are not UTF-8 answers CodageInconnu, like a UTF-32 mark.
        if (c == CodageUtf8 && !EchantillonUtf8IEDP(octets + 3, taille - 3))
            c = CodageInconnu;
        if (c != CodageInconnu)
            decode(c, m->octets.size());
        return c;
    }
    if (Codage const motif = MotifUtf16IEDP(octets, taille); motif != CodageDefaut) {
        decode(motif, 0);
        return motif;
    }
    std::string_view const debut(reinterpret_cast<char const *>(octets), taille);
    Codage c = CodageDefaut;
    std::string etiquette;
    if (LisCommentaireEncodageIEDP(debut, etiquette)) {
        // A label that is not known counts as no label at all, and the bytes decide below.
        c = EncodagePourEtiquette(nbk::ChaineN(etiquette, nbk::ChaineN::kCodageUTF8));
        if (c == CodageInconnu)
            c = CodageDefaut;
    } else {
        c = LisDeclarationXMLIEDP(debut);
        if (c == CodageInconnu)
            c = CodageDefaut;
    }
    // A file converted after it was written still names its first encoding:
    // a claim of UTF-8 that the bytes belie is left to the detector.
    if (c != CodageDefaut && !(c == CodageUtf8 && !EchantillonUtf8IEDP(octets, taille))) {
        decode(c, 0);
        return c;
    }
    // UTF-8 with some damage is still UTF-8 (the damage is reported where it
    // is); bytes above 0x7F that never form a UTF-8 sequence are an 8-bit page.
    if (EchantillonUtf8IEDP(octets, taille) ||
        SequencesUtf8IEDP(octets, static_cast<std::size_t>(std::min<uint64_t>(n, 64 * 1024))) > 0) {
        // Pure ASCII ends here too: it passes the sample check, and the 8-bit pages would read it
        // the same way.
        decode(CodageUtf8, 0);
        return CodageUtf8;
    }
    // Not UTF-8: the detector chooses among the 8-bit pages, on more than the
    // sample (a few accented letters do not tell the pages apart).
    std::size_t const etendue = static_cast<std::size_t>(std::min<uint64_t>(n, 64 * 1024));
    // The detector seldom answers Mac Roman, whose accented letters are the
    // bytes that Windows-1252 gives to punctuation: the page that reads more
    // letters between letters is taken.
    if (LettresHuitBitsIEDP(octets, etendue, CodageMacRoman) > LettresHuitBitsIEDP(octets, etendue, CodageCp1252)) {
        decode(CodageMacRoman, 0);
        return CodageMacRoman;
    }
    int consommes = 0;
    bool fiable = false;
    RoutinesEncodage::eTypeEncodage const e =
        RoutinesEncodage::DonneEncodage(octets, etendue, consommes, fiable, RoutinesEncodage::kCorpusRequete);
    // ISO-8859-1 is not among the encodings offered, so its nearest relative ISO-8859-15 stands
    // for it; an answer with no case of its own gives Windows-1252.
    switch (e) {
    case RoutinesEncodage::kMacintosh: c = CodageMacRoman; break;
    case RoutinesEncodage::kISO88591: c = CodageIso8859_15; break;
    default: c = CodageCp1252; break;
    }
    decode(c, 0);
    return c;
}

ImportExportationDicoPerso::eTypeCodageFichier ImportExportationDicoPerso::DevineCodage(UniChemin const &chemin)
{
    std::ifstream f(to_string(chemin), std::ios::binary);
    if (!f)
        return CodageInconnu;
    // Reads as far as the sequence count and the page tests look, 64 KiB. A shorter file is cut to
    // the bytes received, so that the zeros of the buffer are not taken for UTF-16.
    std::string octets(64 * 1024, '\0');
    f.read(octets.data(), static_cast<std::streamsize>(octets.size()));
    octets.resize(static_cast<std::size_t>(f.gcount()));
    return DevineCodageOctets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
}

// ---- Export ----

nbk::ChaineN ImportExportationDicoPerso::_TexteEntete(eTypeContenu contenu, eTypeCodageFichier codage) const
{
    UniChaine const nom = UC(cible->Nom());
    if (contenu == ContenuXML)
        return CN(rdico::DonneDebutXMLDicoPerso(nom, UC(identArchive), NomXMLEncodage(codage)));
    rdico::MotsEchangeDicoPerso const mots =
        rdico::DonneMotsEchangeDicoPerso(contexte->DonneContexteLocalisation(), contexte->DonneLocale());
    // CodageDefaut is named UTF-8 in the header, as that is the encoding ExporteFichier uses for
    // it.
    return CN(rdico::DonneEnteteTabule(mots, codage == CodageDefaut ? CodageUtf8 : codage, nom));
}

nbk::ChaineN ImportExportationDicoPerso::_TexteFin(eTypeContenu contenu)
{
    return contenu == ContenuXML ? CN(rdico::DonneFinXMLDicoPerso()) : nbk::ChaineN();
}

// A null forme stands for state 0. categ is the category's export text when the caller already has
// it, which spares making it again for each word.
void ImportExportationDicoPerso::_AjouteTexteMot(Texte &sortie, std::shared_ptr<rdico::InfoFormeDicoPerso> const &forme,
                                                 std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree,
                                                 eTypeContenu contenu, UniChaine const &doublon,
                                                 UniChaine const *categ) const
{
    rdico::EntreeEchangeDicoPerso const e =
        rdico::EntreeEchangePourFiche(*contexte, *entree, forme ? forme->Etat() : 0, categ);
    if (contenu == ContenuXML)
        rdico::AjouteEntreeXMLDicoPerso(sortie, e, doublon);
    else
        rdico::AjouteLigneTabulee(sortie, e, doublon);
}

void ImportExportationDicoPerso::ExporteChaine(eTypeContenu contenu, eTypeCodageFichier codage, nbk::ChaineN &texte)
{
    // The export is appended to a copy of what texte holds. When there is nothing to export, texte
    // keeps its old value. The encoding only serves the header here, as no bytes are made.
    Texte t(texte.Prete());
    if (_AjouteExportation(contenu, codage, t))
        texte = nbk::ChaineN(Vue(t));
}

bool ImportExportationDicoPerso::_AjouteExportation(eTypeContenu contenu, eTypeCodageFichier codage, Texte &t)
{
    nbk::ListeT<std::shared_ptr<rdico::InfoFormeDicoPerso>> formes;
    cible->DonneToutesLesFormes(formes);
    // An empty dictionary gives nothing, not even a header, unless archive is set: then the header
    // and the end are written alone.
    if (formes.Taille() == 0 && !archive)
        return false;
    // What a plain word takes (a line, or an element of a few lines): the text
    // grows without being moved again and again.
    std::size_t const parMot = contenu == ContenuXML ? 128 : 64;
    // A rough guess that only saves reallocations: 1,000 words in XML reserve 128,256 units. A
    // longer text still grows as usual.
    t.reserve(t.size() + parMot * static_cast<std::size_t>(formes.Taille()) + 256);
    t += _TexteEntete(contenu, codage).Prete();
    // The localised words once for the whole export, not once a word.
    UniChaine const doublon =
        rdico::DonneMotsEchangeDicoPerso(contexte->DonneContexteLocalisation(), contexte->DonneLocale()).doublon;
    // Records and entries both come in identifier order: walked side by side
    // rather than each entry looked up (and the store locked) once a word.
    nbk::ListeT<std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso>> const entrees = cible->DonneToutesLesEntrees();
    std::size_t suivante = 0;
    // The category strings once per language and category, not once a word.
    std::map<std::pair<uint32_t, uint32_t>, UniChaine> categs;
    for (auto const &f : formes) {
        if (!f)
            continue;
        unsigned int const id = f->Identificateur();
        // suivante only moves forward. With entries 3, 5 and 9, form 5 skips entry 3 and stops at
        // 5, where form 9 goes on. A form that came out of order would find no equal here and take
        // the single lookup below.
        while (suivante < entrees.Taille() && entrees[suivante]->Identificateur() < id)
            ++suivante;
        // Null until the walk or the lookup fills it. A form for which neither finds an entry is
        // left out of the export, without an error.
        std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree;
        if (suivante < entrees.Taille() && entrees[suivante]->Identificateur() == id)
            entree = entrees[suivante];
        else if (!cible->InfoFormeCanoniqueDicoPersoPourInfoForme(id, entree) || !entree)
            continue;
        // The text depends on the entry's languages as well as its category, so both make the key;
        // category alone would give a word the text made for another language.
        auto const cle = std::make_pair(entree->Langue(), static_cast<uint32_t>(entree->Categ()));
        auto categ = categs.find(cle);
        if (categ == categs.end())
            categ = categs
                        .emplace(cle, UniChaine(entree->DonneChaineExportationSelonCategDicoPerso(*contexte,
                                                                                                entree->Categ())
                                                     .Prete()))
                        .first;
        _AjouteTexteMot(t, f, entree, contenu, doublon, &categ->second);
    }
    t += _TexteFin(contenu).Prete();
    return true;
}

bool ImportExportationDicoPerso::ExporteFichier(nbk::FluxSortie &sortie, eTypeCodageFichier codage,
                                                eTypeContenu contenu, nbk::ChaineN *erreur)
{
    // There is nothing to guess from on export, so tab-separated text is taken.
    if (contenu == ContenuADeviner)
        contenu = ContenuTabule;
    Codage const c = codage == CodageDefaut || codage == CodageInconnu ? CodageUtf8 : codage;
    sortie.PositionneAuDebut();
    Texte texte;
    // Nothing to export counts as a success that writes no byte, so true does not prove that the
    // stream received a text.
    if (!_AjouteExportation(contenu, c, texte) || texte.empty())
        return true;
    // The whole text is encoded before anything is written: a character the
    // encoding cannot hold leaves the stream untouched.
    std::string octets;
    // UTF-16 gets a byte order mark, which the import looks for first; without it the byte order
    // would have to be guessed from the zeros. UTF-8 and the 8-bit pages get none.
    if (EstUtf16IEDP(c))
        octets = c == CodageUtf16LE ? std::string("\xFF\xFE", 2) : std::string("\xFE\xFF", 2);
    octets.reserve(octets.size() + texte.size() + texte.size() / 8);
    // Only XML can replace a missing character by a reference. In tab-separated text the same
    // character makes the whole export fail.
    if (!EncodeIEDP(Vue(texte), c, contenu == ContenuXML, octets)) {
        if (erreur != nullptr)
            *erreur = MessageIEDP(*contexte,
                                  "Le dictionnaire contient des caractères que l’encodage «\u00A0{1}\u00A0» ne peut "
                                  "pas représenter. Choisissez l’UTF-8.",
                                  kCommentaireExportIEDP, {U8(EtiquettePourEncodage(c))});
        return false;
    }
    sortie.Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
    if (!sortie.EstEnBonEtat()) {
        if (erreur != nullptr)
            *erreur = nbk::ChaineN(u"Erreur à l'écriture du fichier.");
        return false;
    }
    return true;
}

bool ImportExportationDicoPerso::ExporteFichier(UniChemin const &chemin, eTypeCodageFichier codage,
                                                eTypeContenu contenu, nbk::ChaineN *erreur)
{
    std::unique_ptr<nbk::Fichier> fichier;
    // A constructor that throws and a file opened in a bad state are brought to the same test
    // below, so that both give one message.
    try {
        fichier = std::make_unique<nbk::Fichier>(chemin, nbk::Fichier::kEcriture, true);
    } catch (nbk::exceptions::Exception const &) {
        fichier.reset();
    }
    if (!fichier || !fichier->EstEnBonEtat()) {
        if (erreur != nullptr)
            *erreur = nbk::ChaineN(u"Impossible de créer le fichier");
        return false;
    }
    UniChemin const extension = chemin.DonneExtension();
    // The extension xml wins over the format asked for; with another extension contenu stays as
    // given.
    if (extension.Texte() == u"xml")
        contenu = ContenuXML;
    bool const reussi = ExporteFichier(*fichier, codage, contenu, erreur);
    // Ferme stands first in the condition so that the file is closed whatever happened before. Its
    // failure is reported only after a successful export, which keeps the message of an earlier
    // error.
    if (!fichier->Ferme() && reussi) {
        if (erreur != nullptr)
            *erreur = nbk::ChaineN(u"Erreur à l'écriture du fichier.");
        return false;
    }
    return reussi;
}

// ---- Import: stages ----

bool ImportExportationDicoPerso::_CommenceImportation()
{
    // True means that the observer asks to stop. Without an observer, or with one that leaves
    // reponse alone, the import goes on.
    if (observateur == nullptr)
        return false;
    bool reponse = false;
    nbk::ChaineN message;
    observateur->ReagisAEtape(*this, ProgressionImportExportationDicoPerso::EtapeDebut, 0, 0, message, &reponse);
    return reponse;
}

bool ImportExportationDicoPerso::_ProgresImportation(uint64_t position, uint64_t total)
{
    // Called before each line of text and after each XML token. On true the callers return at
    // once, without _TermineImportation, so the entries gathered so far do not reach the
    // dictionary and no closing stage is announced.
    if (observateur == nullptr)
        return false;
    bool reponse = false;
    nbk::ChaineN message;
    observateur->ReagisAEtape(*this, ProgressionImportExportationDicoPerso::EtapeProgres, position, total, message,
                              &reponse);
    return reponse;
}

void ImportExportationDicoPerso::_TermineImportation(bool annule)
{
    bool enregistre = false;
    nbk::ChaineN message;
    if (!annule) {
        // The observer can still refuse here, once the counts are known and before the dictionary
        // changes.
        bool refuse = false;
        if (observateur != nullptr) {
            // The recoverable lines and the words added unchanged.
            uint64_t const total = static_cast<uint64_t>(resultat.DonneNbDeMotsAjoutes());
            observateur->ReagisAEtape(*this, ProgressionImportExportationDicoPerso::EtapeAvantEnregistrement, 0,
                                      total, message, &refuse);
        }
        // The only place where an import changes the dictionary: the entries go in together, after
        // the last line has been judged.
        if (!refuse)
            enregistre = cible->EnregistrerMots(mots, &message);
    }
    if (observateur == nullptr)
        return;
    // One closing stage is announced. EtapeNonEnregistray stands for a cancelled import, a refusal
    // by the observer and a failed save alike. The last argument is null, as these stages take no
    // answer.
    if (enregistre) {
        observateur->ReagisAEtape(*this, ProgressionImportExportationDicoPerso::EtapeEnregistray, 0, 0, message,
                                  nullptr);
    } else {
        nbk::ChaineN vide;
        observateur->ReagisAEtape(*this, ProgressionImportExportationDicoPerso::EtapeNonEnregistray, 0, 0, vide,
                                  nullptr);
    }
}

nbk::ChaineN ImportExportationDicoPerso::LibelleLigne(uint64_t noLigne, nbk::ChaineN const &texte) const
{
    Vue const v = texte.Prete();
    Texte debut(v.substr(0, kDebutLigneIEDP));
    // The ellipsis appears only when something was cut: a line of 80 units is shown whole, one of
    // 81 shows its first 80 and the sign.
    if (v.size() > kDebutLigneIEDP)
        debut += u'\u2026';
    return MessageIEDP(*contexte, "Ligne {1}\u00A0: {2}", kCommentaireLigneIEDP,
                       {std::to_string(noLigne), U8(Vue(debut))});
}

void ImportExportationDicoPerso::RefuseDocument(nbk::ChaineN const &message)
{
    // The results of earlier lines and the entries already built are dropped together, so that a
    // refused document leaves nothing to save. The message is set after the results are emptied.
    resultat.Vide();
    resultat.MetsErreurDocument(message);
    mots.Vide();
}

// ---- Import: records to entries ----

namespace iedp {

bool EntreeInterditeIEDP(rdico::InfoFormeCanoniqueDicoPerso const &e);
Vue LigneAutourIEDP(Vue texte, std::size_t position);
using ListeChainesIEDP = nbk::ListeT<nbk::ChaineN>;

// The attribute strings of a record not matched yet, in their order: views of
// the record's own texts (a record has one or two).
using RestesIEDP = boost::container::small_vector<Vue, 4>;

bool EstChaineExporteeIEDP(rdico::AttributDicoPerso const &a, Vue texte)
{
    // Only the text of each exported string is compared; the mask that goes with it plays no part
    // on import.
    for (rdico::AttributDicoPerso::ChaineExporteeMasque const &c : a.ChainesExportees())
        if (nbk::MemesUnites(c.second.Texte(), texte))
            return true;
    return false;
}

// One group of attributes against the strings left; false on an error.
bool AppareGroupeIEDP(rdico::AttributsDicoPerso const &groupe, rdico::InfoFormeCanoniqueDicoPerso &entree,
                      RestesIEDP &restes)
{
    // With no string left the walk ends well, so a required group is enforced only while strings
    // remain. A record that runs out early is not refused for the groups after that point.
    if (restes.empty())
        return true;
    // A group of headings has nothing to match itself: its attributes are only ways into their
    // subgroups, and each of those is tried.
    if (groupe.TypeGroupe() == rdico::AttributsDicoPerso::GroupeRubriques) {
        for (rdico::AttributDicoPerso const &a : groupe.ListeAttributs())
            if (!AppareGroupeIEDP(a.SousAttributs(), entree, restes))
                return false;
        return true;
    }
    boost::container::small_vector<rdico::AttributDicoPerso const *, 4> trouves;
    for (rdico::AttributDicoPerso const &a : groupe.ListeAttributs()) {
        for (auto r = restes.begin(); r != restes.end(); ++r) {
            if (EstChaineExporteeIEDP(a, *r)) {
                trouves.push_back(&a);
                // Each attribute takes at most one string and removes it, so that one string does
                // not serve two attributes. The loop must stop here, since the erase leaves r
                // unusable.
                restes.erase(r);
                break;
            }
        }
    }
    // In category 9 a group without a match is passed over, even one that is required.
    if (entree.Categ() == 9 && trouves.empty())
        return true;
    // A required exclusive group needs one of its attributes. More than one is
    // what the dictionary held (a noun of both genders) and was exported so:
    // each is taken back.
    if (trouves.empty() && groupe.TypeGroupe() == rdico::AttributsDicoPerso::GroupeExclusif &&
        !groupe.EstFacultatif())
        return false;
    // Subgroups are searched only under attributes that were found. Traits set before a later
    // failure stay on the entry: ImporteStructIntermediaire then drops the entry, or keeps it as
    // modified when its category was inferred.
    for (rdico::AttributDicoPerso const *a : trouves) {
        if (a->Trait() != 0)
            entree.AjouteTraitBooleen(a->Trait());
        if (!AppareGroupeIEDP(a->SousAttributs(), entree, restes))
            return false;
    }
    return true;
}

bool AppareListeIEDP(rdico::ListeAttributsDicoPerso const &liste, rdico::InfoFormeCanoniqueDicoPerso &entree,
                     RestesIEDP &restes)
{
    for (rdico::AttributsDicoPerso const &g : liste.PreteListe())
        if (!AppareGroupeIEDP(g, entree, restes))
            return false;
    return true;
}

// Mask 6 holds bits 1 and 2 and gives language 1. A mask with none of the bits 0 to 3 gives
// language 0.
eLangue LanguePlusBasseIEDP(unsigned int masque)
{
    for (int bit = 0; bit <= 3; ++bit)
        if ((masque & (1u << bit)) != 0)
            return static_cast<eLangue>(bit);
    return static_cast<eLangue>(0);
}

// The definition cleaning of an import: "¤" to "◊", the two characters "\r"
// and "\n" to a line feed, repeated line feeds to one, trailing blanks removed.
// Most definitions have nothing to clean: they are kept without the round of
// conversions.
bool DefinitionPropreIEDP(Vue v, bool sequences)
{
    // Most hold none of the units looked at below: only the last one counts.
    if (!ContientUneDesUnitesIEDP(v, std::array<char16_t, 3>{u'\u00A4', u'\\', u'\n'}))
        return v.empty() || !BlancIEDP(v.back());
    bool propre = v.empty() || !BlancIEDP(v.back());
    // Two line feeds in a row are unclean, a single one inside the text is not. With sequences
    // set, any backslash sends the text to the normalisation, which decides whether it begins a
    // sequence; without it backslashes are plain characters.
    for (std::size_t i = 0; propre && i < v.size(); ++i)
        propre = v[i] != u'\u00A4' && (!sequences || v[i] != u'\\') &&
                 (v[i] != u'\n' || i + 1 >= v.size() || v[i + 1] != u'\n');
    return propre;
}

nbk::ChaineN NormaliseDefinitionIEDP(Vue v, bool sequences)
{
    // Blanks at the end are removed after the normalisation, because a written line-break sequence
    // at the end only becomes a line feed there.
    Texte t(rdico::NormaliseDefinitionImportee(UniChaine(v), sequences).Texte());
    while (!t.empty() && BlancIEDP(t.back()))
        t.pop_back();
    return nbk::ChaineN(Vue(t));
}

nbk::ChaineN NettoieDefinitionIEDP(nbk::ChaineN const &texte, bool sequences)
{
    return DefinitionPropreIEDP(texte.Prete(), sequences) ? texte : NormaliseDefinitionIEDP(texte.Prete(), sequences);
}

nbk::ChaineN NettoieDefinitionIEDP(Vue texte, bool sequences)
{
    return DefinitionPropreIEDP(texte, sequences) ? nbk::ChaineN(texte) : NormaliseDefinitionIEDP(texte, sequences);
}

} // namespace iedp

namespace {

// A headword with definitions, translations, attributes or inflections but an
// empty category (or the blank one a tab line's empty column reads as).
bool SansCategorieAvecInfo(ImportIntermediaireDicoPerso const &record)
{
    // Records with a headword alone, or with just a category, have their own branches in the
    // import. Past this test the record is known to bring something more.
    if (record.Vedette().EstVide() || record.EstVedetteSlmt() || record.EstVedetteCategSlmt())
        return false;
    for (char16_t c : record.Categ().Prete())
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

} // namespace

// Takes one record through its languages, its content, repair and legality, and reports one
// outcome for it. Each refusal returns before mots.Ajoute, so a refused record leaves no entry
// behind. Two outcomes keep the entry: added as it was, and ErrMotModifie when something had to
// change.
void ImportExportationDicoPerso::ImporteStructIntermediaire(ImportIntermediaireDicoPerso &record,
                                                            std::u16string_view texteLigne)
{
    // The label of the line is made only for a line that is reported.
    struct LibelleParesseux {
        ImportExportationDicoPerso const &importateur;
        Vue texte;
        operator nbk::ChaineN() const
        {
            // Number 0 means that the record comes from no numbered line, and its text is given
            // bare. For XML the label must search the document for the line around positionXML, a
            // cost that records without an error do not pay.
            if (importateur.noLigneCourante == 0)
                return nbk::ChaineN(texte);
            if (!importateur.documentXML.empty())
                return importateur.LibelleLigne(
                    importateur.noLigneCourante,
                    nbk::ChaineN(Vue(TrimIEDP(LigneAutourIEDP(importateur.documentXML, importateur.positionXML)))));
            return importateur.LibelleLigne(importateur.noLigneCourante, nbk::ChaineN(texte));
        }
    } const ligne{*this, texteLigne};
    unsigned int const langues = record.Langues();
    // The languages are checked before an entry is created for them, so that a mask the dictionary
    // does not handle ends here.
    if (!cible->LanguesSontValides(langues)) {
        resultat.AjoutLigneMotErr(ErrLangueNonGeree, ligne);
        return;
    }
    // Set when attributes are left out of a word whose category was inferred. It makes the final
    // report say modified instead of added.
    bool attributsLaisses = false;
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree = cible->ConstruireNouveauMotVierge(langues);
    if (!entree) {
        resultat.AjoutLigneMotErr(ErrLangueNonGeree, ligne);
        return;
    }
    // A binary field holds a whole entry. When it is present the headword, category and other
    // fields of the record are not read; only its languages have served, to create the entry.
    if (!record.Binaire().EstVide()) {
        std::string octets;
        std::string const base64 = U8(record.Binaire());
        if (!nbk::Base64::DecodeOctets(base64.data(), base64.size(), octets)) {
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, ligne);
            return;
        }
        // The decoded bytes may not form an entry. Whatever exception the reading raises, from the
        // library or the standard one, costs this line alone and the import goes on.
        try {
            nbk::TamponMemoire tampon(std::max<std::size_t>(octets.size(), 256), true);
            tampon.Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
            // The buffer was just written, so its position stands at the end and must return to
            // the start before Lis.
            tampon.PositionneAuDebut();
            entree->Lis(tampon);
        } catch (nbk::exceptions::Exception const &) {
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, ligne);
            return;
        } catch (std::exception const &) {
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, ligne);
            return;
        }
        // Marked after Lis, so that nothing read from the bytes can undo it.
        entree->MetsEstNouveau(true);
        // The line checks saw only the encoded text, not what it holds, so the length of the form
        // and the characters of its texts are checked here.
        if (entree->Forme().Longueur() > kLongueurMaxFormeIEDP || EntreeInterditeIEDP(*entree)) {
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, ligne);
            return;
        }
    } else {
        nbk::ChaineN const vedette = NettoieVedetteIEDP(record.Vedette());
        // A form keeps 1,024 characters: one that long (the longest a
        // dictionary stores) is accepted, so that every stored word reads back.
        if (vedette.EstVide() || vedette.Longueur() > kLongueurMaxFormeIEDP) {
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, ligne);
            return;
        }
        entree->MetsVedette(vedette, true);
        // Reads the entry's form and languages when it is called, not here. Each branch must
        // therefore call it after settling the form and the category.
        auto definitionsGeneriques = [&] {
            for (eLangue l : entree->LanguesPourDefinition())
                entree->MetsDefinition(l, rdico::RechercheDicoPerso::DonneDefGeneriqueAvecChaine(l, entree->Forme()));
        };
        if (record.EstVedetteSlmt()) {
            entree->InitAvecForme(vedette);
            // An entry that infers nothing from a headword still takes it as
            // its form.
            if (entree->Forme().EstVide())
                entree->MetsForme(vedette, true, true);
            definitionsGeneriques();
        } else if (record.EstVedetteCategSlmt()) {
            // The category is tested before it is converted, as the conversion's result is used
            // without another check.
            if (!entree->CategValideSelonChaine(record.Categ())) {
                resultat.AjoutLigneMotErr(ErrCategInconnue, ligne);
                return;
            }
            entree->MetsForme(vedette, true, true);
            entree->MetsCategEtInfere(entree->DonneCategSelonChaine(record.Categ()));
            // With a headword present, the tests cover the four cases of a category or none, and
            // further information or none. A blank category with further information meets both
            // conditions here; sansCategorie then chooses the way of inference.
            definitionsGeneriques();
        } else if (record.EstInfoComplete() || SansCategorieAvecInfo(record)) {
            bool const sansCategorie = SansCategorieAvecInfo(record);
            if (sansCategorie) {
                // A category without an export text is written empty: the
                // headword gives it back, as for a headword alone, and the
                // rest of the record is kept rather than lost.
                entree->InitAvecForme(vedette);
                if (entree->Forme().EstVide())
                    entree->MetsForme(vedette, true, true);
            } else {
                // A form that the entry already has is kept; the headword replaces it only when
                // there is none.
                entree->MetsForme(entree->Forme().EstVide() ? vedette : entree->Forme(), true, true);
                if (!entree->CategValideSelonChaine(record.Categ())) {
                    resultat.AjoutLigneMotErr(ErrCategInconnue, ligne);
                    return;
                }
                // Unlike the branch for a headword and its category, nothing is inferred by name
                // here: the record brings its own attributes and inflections, which are applied
                // below.
                entree->_MetsCateg(entree->DonneCategSelonChaine(record.Categ()));
            }
            // Clean ones are shared as they are, without a copy between.
            for (auto const &[l, texte] : record.DefinitionsParLangue())
                if (record.DefinitionsPropres())
                    entree->MetsDefinition(l, texte);
                else
                    entree->MetsDefinition(l, NettoieDefinitionIEDP(texte, true));
            if (!record.Traductions().EstVide())
                entree->MetsTraductionsChaine(record.Traductions());
            if (!record.Attributs().empty()) {
                // The record's strings, read in place (the record outlives the match).
                iedp::RestesIEDP restes;
                for (nbk::ChaineN const &a : record.Attributs())
                    restes.push_back(a.Prete());
                // Attributes common to the language are matched before those of the word's
                // category. Each match removes its string from restes, so whatever is left after
                // both belongs to neither. The second list is tried only while strings remain and
                // the entry exports attributes.
                bool bon = AppareListeIEDP(cible->AttributsCommunsALaLanguePourFormeDico(entree), *entree, restes);
                if (bon && !restes.empty() && entree->ExporteAttributs())
                    bon = AppareListeIEDP(cible->AttributsPourFormeDico(entree), *entree, restes);
                // Attributes the inferred category does not take are left
                // out: the word still comes in, reported as modified.
                if ((!bon || !restes.empty()) && sansCategorie) {
                    attributsLaisses = true;
                } else if (!bon || !restes.empty()) {
                    resultat.AjoutLigneMotErr(ErrAttributs, ligne);
                    return;
                }
            }
            // An inferred word keeps its inferred inflections unless the
            // record brings its own.
            if (!sansCategorie || record.NbFlexionsXML() > 0 || record.NbFlexionsTabulees() > 0) {
                // The list is emptied first so that the record's inflections replace those the
                // entry holds instead of joining them.
                entree->FormesFlechies().Vide();
                entree->MetsAJourFlexionsAvecImportation(record);
            }
            // Comes last, when category, attributes and inflections are all in place.
            entree->AjusteTraitsApresImportation();
        }
    }
    // Noted before any repair, because the report needs to know it: a word that only becomes legal
    // through RepareConfig is kept but counted as modified.
    bool const legalAvant = entree->EstUneConfigLegale(nullptr);
    if (!legalAvant) {
        entree->RepareConfig();
        entree->MetsAMorphoModifiee(true);
    }
    // The second repair compares with the record's headword, which a binary entry does not use, so
    // that kind counts as intact. Attributes left out earlier also end that claim.
    bool const intact =
        (record.Binaire().EstVide() ? entree->RepareConfigImportation(record.Vedette()) : true) && !attributsLaisses;
    // Tested after the repairs, since they work on the entry and the form must be there in its
    // final state.
    if (entree->Forme().EstVide()) {
        resultat.AjoutLigneMotErr(ErrFormeVide, ligne);
        return;
    }
    // An entry legal before, that the repair left as it was, is still legal.
    if (!(legalAvant && intact) && !entree->EstUneConfigLegale(nullptr)) {
        resultat.AjoutLigneMotErr(ErrMotInterdit, ligne);
        return;
    }
    // The entry is kept on both paths below. ErrMotModifie is thus the one error code here that
    // goes with a word that does come in.
    mots.Ajoute(entree);
    if (legalAvant && intact)
        resultat.AjoutLigneMotAjoutay();
    else
        resultat.AjoutLigneMotErr(ErrMotModifie, ligne);
}

// ---- Records ----

namespace {

// The views of the first eight columns (the ones a record reads).
std::array<Vue, 8> VuesColonnesIEDP(nbk::ListeT<nbk::ChaineN> const &colonnes)
{
    std::array<Vue, 8> vues;
    // Columns that are not there stay empty views, so the array can be passed on whatever the
    // number of columns.
    for (std::size_t i = 0; i < vues.size() && i < colonnes.Taille(); ++i)
        vues[i] = colonnes[i].Prete();
    return vues;
}

} // namespace

// The temporary array lives until the other constructor returns, so the pointer stays good for
// that call. The count passed may exceed eight, but that constructor reads nothing past the eighth
// column.
ImportIntermediaireDicoPerso::ImportIntermediaireDicoPerso(nbk::ListeT<nbk::ChaineN> const &colonnes,
                                                           unsigned int langues_)
    : ImportIntermediaireDicoPerso(VuesColonnesIEDP(colonnes).data(), colonnes.Taille(), langues_)
{
}

ImportIntermediaireDicoPerso::ImportIntermediaireDicoPerso(Vue const *colonnes, std::size_t n, unsigned int langues_)
    : langues(langues_)
{
    if (n == 0)
        return;
    vedette = NettoieVedetteIEDP(colonnes[0]);
    // An empty column becomes one space, so that "word, tab" does not look like a headword alone.
    // SansCategorieAvecInfo knows this blank and treats it as no category.
    if (n >= 2)
        categ = colonnes[1].empty() ? nbk::ChaineN(u" ") : nbk::ChaineN(colonnes[1]);
    // From two to seven columns only the headword and category are read; ImporteLigneTabule has
    // already refused lines of three to seven.
    if (n < 8)
        return;
    // Inflections most often repeat the headword or the one before: those share
    // its text instead of copying it again.
    for (std::size_t i = 0; i < 4; ++i) {
        Vue const flexion = colonnes[2 + i];
        // The inflections are columns 2 to 5, so colonnes[1 + i] is the one before. For i = 0 that
        // would be the category, hence the first condition.
        if (i > 0 && nbk::MemesUnites(flexion, colonnes[1 + i]))
            flexionsTabulees[i] = flexionsTabulees[i - 1];
        else if (!flexion.empty() && nbk::MemesUnites(flexion, vedette.Prete()))
            flexionsTabulees[i] = vedette;
        else
            flexionsTabulees[i] = nbk::ChaineN(flexion);
    }
    if (Vue const champ = colonnes[6]; !champ.empty()) {
        // The items between the "+", cut in place; a first "FR", "EN" or "ML"
        // gives the languages.
        for (std::size_t debut = 0, k = 0; debut <= champ.size(); ++k) {
            // After the last plus sign find returns npos, which min turns into the end of the
            // field. "FR+a+b" gives the languages of "FR" and the attributes "a" and "b"; debut
            // then passes the size and the loop ends.
            std::size_t const fin = std::min(champ.find(u'+', debut), champ.size());
            Vue const item = champ.substr(debut, fin - debut);
            debut = fin + 1;
            // A language code counts only in first place; later it is an attribute like any other.
            // Empty items, as between two plus signs, are dropped.
            if (k == 0 && (item == u"FR" || item == u"EN" || item == u"ML"))
                langues = rdico::MasqueLanguesSelonCode(item);
            else if (!item.empty())
                attributs.emplace_back(item);
        }
    }
    // Taken after the items, since a language code among them replaces the mask given by the
    // caller.
    eLangue const parDefaut = LanguePlusBasseIEDP(langues);
    // Whether every definition kept was clean as read: the cleaning leaves
    // those as they are, and the entry need not look at them again.
    bool tellesQuelles = true;
    rdico::PourChaqueDefinitionTabulee(colonnes[7], parDefaut, [this, parDefaut, &tellesQuelles](eLangue langue, Vue texte) {
        bool const dejaPropre = DefinitionPropreIEDP(texte, true);
        tellesQuelles = tellesQuelles && dejaPropre;
        // A clean text is copied once, straight from the line. One that cleaning leaves empty is
        // not stored, so that it does not make the record look as if it had a definition.
        nbk::ChaineN propre = dejaPropre ? nbk::ChaineN(texte) : NormaliseDefinitionIEDP(texte, true);
        if (!propre.EstVide())
            MetsDefinition(langue == eLangue::Autre ? parDefaut : langue, std::move(propre));
    });
    // Set after the loop because MetsDefinition clears the flag at each call.
    definitionsPropres = tellesQuelles;
}

int ImportIntermediaireDicoPerso::NbFlexionsTabulees() const
{
    int n = 0;
    for (nbk::ChaineN const &f : flexionsTabulees)
        n += f.EstVide() ? 0 : 1;
    return n;
}

void ImportIntermediaireDicoPerso::MetsFlexionsXML(nbk::ChaineN const &balise, nbk::ChaineN const &texte)
{
    // A tag met twice keeps its first place in the list and takes the last text.
    for (auto &[b, t] : flexionsXML)
        if (b == balise) {
            t = texte;
            return;
        }
    flexionsXML.emplace_back(balise, texte);
}

nbk::ChaineN const &ImportIntermediaireDicoPerso::Definitions(eLangue langue) const
{
    for (auto const &[l, t] : definitions)
        if (l == langue)
            return t;
    // A constant that outlives the call, as the result is a reference and needs something to refer
    // to when the language has no definition.
    return nbk::kChaineNNulle;
}

void ImportIntermediaireDicoPerso::MetsDefinition(eLangue langue, nbk::ChaineN texte)
{
    // A definition given from outside has not been checked, so the claim that all are clean is
    // withdrawn, and the import cleans them. Only the tab-separated constructor makes the claim
    // again.
    definitionsPropres = false;
    // The list stays sorted by language number, with one text per language: a second definition
    // for the same language replaces the first.
    auto pos = std::lower_bound(definitions.begin(), definitions.end(), langue,
                                [](auto const &p, eLangue l) { return static_cast<int>(p.first) < static_cast<int>(l); });
    if (pos != definitions.end() && pos->first == langue)
        pos->second = std::move(texte);
    else
        definitions.emplace(pos, langue, std::move(texte));
}

std::vector<eLangue> ImportIntermediaireDicoPerso::LanguesDefinition() const
{
    std::vector<eLangue> l;
    for (auto const &[langue, t] : definitions)
        l.push_back(langue);
    return l;
}

bool ImportIntermediaireDicoPerso::ARienDAutre() const
{
    // The binary field is not looked at here, as the import deals with it before asking these
    // questions.
    return flexionsXML.empty() && NbFlexionsTabulees() == 0 && attributs.empty() && definitions.empty() &&
           traductions.EstVide();
}

bool ImportIntermediaireDicoPerso::EstInfoComplete() const
{
    return !vedette.EstVide() && !categ.EstVide() && !ARienDAutre();
}

bool ImportIntermediaireDicoPerso::EstVedetteCategSlmt() const
{
    return !vedette.EstVide() && !categ.EstVide() && ARienDAutre();
}

bool ImportIntermediaireDicoPerso::EstVedetteSlmt() const
{
    return !vedette.EstVide() && categ.EstVide() && ARienDAutre();
}

// ---- Import: tab-separated text ----

namespace iedp {

// The encoded fragments of the "mot" elements of a translation field, joined by
// ","; false when the field is damaged.
bool FragmentsTraductionsIEDP(Vue champ, nbk::ChaineN &fragments)
{
    std::vector<rdico::TraductionEchangeDicoPerso> traductions;
    if (!rdico::LisChampTraductions(UniChaine(champ), traductions))
        return false;
    Texte t;
    for (rdico::TraductionEchangeDicoPerso const &tr : traductions) {
        UniChaine fragment = tr.fragment;
        // A translation without a fragment gets one made from its dictionary, spelling and
        // category. When one of the three is missing too, the translation is skipped and the field
        // still counts as good.
        if (fragment.EstVide() && !tr.dico.EstVide() && !tr.graphie.EstVide() && !tr.categ.EstVide()) {
            nbk::ChaineN const dico = CN(tr.dico);
            fragment = IdentificateurMotUniversel(rdico::LanguePourIdentDico(dico), dico, tr.graphie, tr.categ)
                           .FragmentEncoday();
        }
        if (fragment.EstVide())
            continue;
        if (!t.empty())
            t += u',';
        t += fragment.Texte();
    }
    fragments = nbk::ChaineN(Vue(t));
    return true;
}

// A text that no exchange format can carry: a control character (in a form any,
// elsewhere one other than tab and line breaks), U+FFFE, U+FFFF or a lone
// surrogate.
bool TexteInterditIEDP(Vue t, bool forme)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const c = t[i];
        if (c < 0x20 && (forme || (c != u'\t' && c != u'\n' && c != u'\r')))
            return true;
        if (c == 0xFFFE || c == 0xFFFF)
            return true;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF)
                return true;
            // The low half was just checked. Stepping over it leaves the branch below for low
            // surrogates that stand alone.
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

bool EntreeInterditeIEDP(rdico::InfoFormeCanoniqueDicoPerso const &e)
{
    // Forms and headwords may hold no control character at all, while the string traits below may
    // hold tabs and line breaks, as a definition does.
    if (TexteInterditIEDP(e.Forme().Prete(), true) || TexteInterditIEDP(e.Vedette().Prete(), true))
        return true;
    for (rdico::InfoFormeFlechieDicoPerso const &f : e.FormesFlechies())
        if (TexteInterditIEDP(f.Forme().Prete(), true))
            return true;
    for (auto const &t : e.PreteTraitsChaine())
        if (TexteInterditIEDP(t.second.Prete(), false))
            return true;
    return false;
}

} // namespace iedp

// entete belongs to the caller and lasts from line to line: it stays true while lines begin with
// two slashes, and only then can a line give the dictionary's name and languages. Records read
// later take their languages from infoImportation.
void ImportExportationDicoPerso::ImporteLigneTabule(std::u16string_view ligneLue, uint64_t noLigne, bool &entete)
{
    // ligne is cut at its comment further down, while ligneLue stays whole for the labels of
    // refused lines.
    Vue ligne = ligneLue;
    noLigneCourante = noLigne;
    auto libelle = [&] { return LibelleLigne(noLigne, nbk::ChaineN(ligneLue)); };
    // An empty line ends the header as well, since it does not begin with two slashes.
    if (ligne.substr(0, 2) != u"//")
        entete = false;
    if (entete && ligne.substr(0, 2) == u"//") {
        std::size_t i = 2;
        while (i < ligne.size() && BlancIEDP(ligne[i]))
            ++i;
        for (Vue cle : {Vue(u"Nom"), Vue(u"Name")}) {
            if (ligne.substr(i, cle.size()) != cle)
                continue;
            std::size_t j = i + cle.size();
            while (j < ligne.size() && BlancIEDP(ligne[j]))
                ++j;
            if (j >= ligne.size() || ligne[j] != u':')
                continue;
            Texte nom = TrimIEDP(ligne.substr(j + 1));
            // For "Lexique (EN)", twelve units long, the bracket stands at index 8: "EN" gives the
            // languages and "Lexique" stays as the name. A code that gives no mask leaves the
            // languages as they were. A name made of the brackets alone is too short for the test
            // and is kept.
            if (nom.size() > 4 && nom[nom.size() - 4] == u'(' && nom.back() == u')') {
                unsigned int const masque = rdico::MasqueLanguesSelonCode(Vue(nom).substr(nom.size() - 3, 2));
                if (masque != 0)
                    infoImportation.Langues = masque;
                nom = TrimIEDP(Vue(nom).substr(0, nom.size() - 4));
            }
            infoImportation.Nom = nbk::ChaineN(Vue(nom));
            resultat.AjoutLigneIgnoree();
            return;
        }
    }
    // One pass over the line up to its comment ("//" to the end): whether it
    // is blank, whether it holds a character no field may hold, and where its
    // tabs are (the first nine; more make the line malformed anyway).
    std::array<std::size_t, 9> tabs{};
    std::size_t nbTabs = 0;
    bool blanche = true;
    bool controle = false;
    // The units that note more: false at "//" (the line is cut there).
    auto note = [&](std::size_t i) {
        char16_t const c = ligne[i];
        if (c == u'/' && i + 1 < ligne.size() && ligne[i + 1] == u'/') {
            ligne = ligne.substr(0, i);
            return false;
        }
        if (c == u'\t') {
            // The count goes on after the ninth tab although no more places are kept, so that the
            // test on the number of columns sees the excess.
            if (nbTabs < tabs.size())
                tabs[nbTabs] = i;
            ++nbTabs;
        } else if (c < 0x20 || c == 0x7F || c == 0xFFFE || c == 0xFFFF) {
            controle = true;
        }
        blanche = blanche && BlancIEDP(c);
        return true;
    };
    // Letters, digits and most signs (the bulk of a line, from "0" to "~" and
    // from U+00A1 to U+FFFD) note nothing but that the line is not blank.
    auto courant = [](char16_t c) { return (c > u'/' && c < 0x7F) || (c > 0xA0 && c < 0xFFFE); };
    std::size_t i = 0;
    bool coupee = false;
#if defined(__SSE2__)
    // Eight units at a time: the others are found in a mask (two bits a unit)
    // and noted in turn.
    {
        __m128i const depart1 = _mm_set1_epi16(0x30);
        // The span 0x7E - 0x30 is 0x4E. The letter 0x41 becomes 0x11, and taking 0x4E away
        // saturates to zero: in range. The space 0x20 wraps around to 0xFFF0, from which something
        // is left: out of range. One subtraction thus checks both bounds.
        __m128i const etendue1 = _mm_set1_epi16(0x7E - 0x30);
        __m128i const depart2 = _mm_set1_epi16(static_cast<short>(0xA1));
        __m128i const etendue2 = _mm_set1_epi16(static_cast<short>(0xFFFD - 0xA1));
        __m128i const zero = _mm_setzero_si128();
        for (; !coupee && i + 8 <= ligne.size(); i += 8) {
            __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(ligne.data() + i));
            // c - depart <= etendue, unsigned: the saturated difference is zero.
            __m128i const dans1 = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, depart1), etendue1), zero);
            __m128i const dans2 = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, depart2), etendue2), zero);
            unsigned int const courants = static_cast<unsigned int>(_mm_movemask_epi8(_mm_or_si128(dans1, dans2)));
            // The units up to the cut, if the line is cut among these eight.
            unsigned int lus = 0xFFFFu;
            for (unsigned int autres = courants ^ 0xFFFFu; autres != 0;) {
                // Each unit owns two neighbouring bits. A lowest bit of 6 means unit 3, and both
                // of its bits are cleared before the next one is sought, so units are noted from
                // left to right.
                unsigned int const unite = static_cast<unsigned int>(__builtin_ctz(autres)) / 2;
                autres &= ~(3u << (2 * unite));
                if (!note(i + unite)) {
                    // With a cut at unit 3 the mask is (1 << 6) - 1, or 0x3F: only units 0 to 2
                    // can still make the line not blank. The letters of the comment must not
                    // count.
                    lus = (1u << (2 * unite)) - 1;
                    coupee = true;
                    break;
                }
            }
            if ((courants & lus) != 0)
                blanche = false;
        }
    }
#endif
    // Takes the last units, fewer than eight, or the whole line without SSE2. Nothing is left to
    // do once the line was cut above.
    for (; !coupee && i < ligne.size(); ++i) {
        if (courant(ligne[i])) {
            blanche = false;
            continue;
        }
        coupee = !note(i);
    }
    // A line that holds only a comment is blank by now and is ignored like an empty one.
    if (blanche) {
        resultat.AjoutLigneIgnoree();
        return;
    }
    if (controle) {
        resultat.AjoutLigneMotErr(ErrLigneMalFormee, libelle());
        return;
    }
    // The fields are cut in place: each is copied once, into the record.
    std::size_t const n = nbTabs + 1;
    // Accepted are 1, 2, 8, 9 or 10 columns. Ten columns have nine tabs, which is what the array
    // of tab places holds.
    if ((n >= 3 && n <= 7) || n > 10) {
        resultat.AjoutLigneMotErr(ErrLigneMalFormee, libelle());
        return;
    }
    std::array<Vue, 10> colonnes;
    for (std::size_t i = 0, debut = 0; i < n; ++i) {
        // The last field has no tab after it and runs to the end of the cut line. In "a, tab, b"
        // the only tab stands at 1: the fields are units 0 and 2.
        std::size_t const fin = i + 1 < n ? tabs[i] : ligne.size();
        colonnes[i] = ligne.substr(debut, fin - debut);
        debut = fin + 1;
    }
    if (infoImportation.Langues != 1)
        resultat.MetsCommentaireContientInfoLangue(true);
    ImportIntermediaireDicoPerso record(colonnes.data(), n, infoImportation.Langues);
    // An empty translation field (most lines of an export) holds no fragment:
    // the record keeps its empty translations without parsing it.
    if (n >= 9 && !colonnes[8].empty()) {
        nbk::ChaineN fragments;
        if (!FragmentsTraductionsIEDP(colonnes[8], fragments)) {
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, libelle());
            return;
        }
        record.MetsTraductions(fragments);
    }
    if (n == 10) {
        // Blanks inside the field are removed, so that the decoder gets one unbroken base64 text.
        Texte binaire;
        for (char16_t c : colonnes[9])
            if (!BlancIEDP(c))
                binaire += c;
        record.MetsBinaire(nbk::ChaineN(Vue(binaire)));
    }
    ImporteStructIntermediaire(record, ligneLue);
    // Back to 0, so that a record imported directly afterwards does not carry this line's number
    // in its label.
    noLigneCourante = 0;
}

void ImportExportationDicoPerso::ImporteTexteTabule(std::u16string_view texte)
{
    // Lines end at CR, LF or CRLF.
    bool entete = true;
    uint64_t noLigne = 0;
    std::size_t debut = 0;
    // The test comes before each line, so a text that ends in a line break has no extra empty line
    // after it.
    while (debut < texte.size()) {
        if (_ProgresImportation(debut, texte.size()))
            return;
        std::size_t fin = texte.find_first_of(u"\r\n", debut);
        if (fin == Vue::npos)
            fin = texte.size();
        ++noLigne;
        ImporteLigneTabule(texte.substr(debut, fin - debut), noLigne, entete);
        debut = fin;
        // CR followed by LF is one line end; taken as two, it would count an empty line between
        // and shift the numbers in the messages.
        if (debut < texte.size() && texte[debut] == u'\r') {
            ++debut;
            if (debut < texte.size() && texte[debut] == u'\n')
                ++debut;
        } else if (debut < texte.size()) {
            ++debut;
        }
    }
    _TermineImportation(false);
}

// ---- Import: XML ----

namespace iedp {

struct MotXMLIEDP {
    ImportIntermediaireDicoPerso record;
    uint64_t noLigne = 0;
    std::size_t position = 0;
    // Some value of the entry passes kTailleMaxValeur. The entry is then refused whole, without
    // being handed to ImporteStructIntermediaire.
    bool tropLong = false;
};

// The text of the line that holds a position.
Vue LigneAutourIEDP(Vue texte, std::size_t position)
{
    position = std::min(position, texte.size());
    // The search starts just before the position, so that a line feed at the position itself ends
    // this line instead of beginning it. For position 0 a line feed found at 0 is not before it,
    // and the line starts at 0.
    std::size_t const debut = texte.rfind(u'\n', position == 0 ? 0 : position - 1);
    std::size_t const d = debut == Vue::npos || debut >= position ? 0 : debut + 1;
    std::size_t f = texte.find(u'\n', position);
    if (f == Vue::npos)
        f = texte.size();
    // Shows at most 200 units, as an XML document may be one very long line. A part made of blanks
    // gives an empty view.
    return TrimIEDP(texte.substr(d, std::min<std::size_t>(f - d, 200))).empty() ? Vue()
                                                                              : texte.substr(d, std::min<std::size_t>(f - d, 200));
}

} // namespace iedp

// Follows the document by depth: the root is at 1, entries at 2 and their fields below.
// dansEntree, dansAttributs and collecte tell what the next token belongs to, and tampon gathers
// the text of the field being read. The end of an entry turns its record into a dictionary entry
// at once; damage found later drops the whole document.
void ImportExportationDicoPerso::ImporteTexteXML(std::u16string_view texte)
{
    // The reader reads the decoded text in place (it lives no longer than it).
    QXmlStreamReader lecteur(QString::fromRawData(reinterpret_cast<QChar const *>(texte.data()),
                                                  static_cast<qsizetype>(texte.size())));
    MotXMLIEDP courant;
    bool dansEntree = false;
    bool dansAttributs = false;
    bool racineVue = false;
    int profondeur = 0;
    eLangue langueDefinition = eLangue::Francais;
    // The element being read inside "entree" and its collected text.
    Texte tampon;
    bool tamponTropLong = false;
    int profondeurDernierDebut = 0;
    int profondeurEntree = 0;
    int profondeurDefinition = 0;
    // Says what the coming text is for. Rien throws it away. Flexion is the choice for an element
    // with no role of its own: its tag then names the inflection.
    enum class Collecte { Rien, Definition, Traductions, Binaire, Flexion } collecte = Collecte::Rien;
    // The languages of entries that give none themselves; a language attribute on the root
    // replaces them.
    unsigned int languesDocument = infoImportation.Langues == 1 ? 2 : infoImportation.Langues;
    // RefuseDocument empties mots before the import is closed as cancelled, so the observer hears
    // of the end and nothing is saved. Each caller must return straight after.
    auto refuse = [&](char const *texteMessage, std::initializer_list<std::string> valeurs) {
        RefuseDocument(MessageIEDP(*contexte, texteMessage, kCommentaireImportIEDP, valeurs));
        _TermineImportation(true);
    };
    // The limit holds for the whole field, which may come in several pieces. A piece that would
    // pass it is dropped entirely, since the entry is going to be refused.
    auto ajoute = [&](QStringView v) {
        if (tampon.size() + static_cast<std::size_t>(v.size()) > kTailleMaxValeur) {
            tamponTropLong = true;
            return;
        }
        tampon += TIEDP(v);
    };
    auto verifieValeur = [&](QStringView v) {
        if (static_cast<uint64_t>(v.size()) > kTailleMaxValeur)
            courant.tropLong = true;
    };
    std::vector<Texte> traductionsMots;
    auto importe = [&](MotXMLIEDP &m) {
        noLigneCourante = m.noLigne;
        if (m.tropLong) {
            nbk::ChaineN const ligne(Vue(TrimIEDP(LigneAutourIEDP(texte, m.position))));
            resultat.AjoutLigneMotErr(ErrLigneMalFormee, LibelleLigne(m.noLigne, ligne));
        } else {
            // Lets a label find the entry's line in the document if it is needed. Cleared
            // afterwards, because a document that is not empty is how the label knows it is
            // reading XML.
            documentXML = texte;
            positionXML = m.position;
            ImporteStructIntermediaire(m.record, Vue());
            documentXML = Vue();
        }
        noLigneCourante = 0;
    };
    while (!lecteur.atEnd()) {
        QXmlStreamReader::TokenType const jeton = lecteur.readNext();
        if (_ProgresImportation(static_cast<uint64_t>(lecteur.characterOffset()), texte.size()))
            return;
        switch (jeton) {
        // Declared entities are refused here, before the content that could use them is read. A
        // document type without entities or notations passes.
        case QXmlStreamReader::DTD:
            if (!lecteur.entityDeclarations().isEmpty() || !lecteur.notationDeclarations().isEmpty()) {
                refuse("Le document XML déclare des entités, ce qui n’est pas accepté (ligne {1}, colonne {2}).",
                       {std::to_string(lecteur.lineNumber()), std::to_string(lecteur.columnNumber())});
                return;
            }
            break;
        case QXmlStreamReader::EntityReference:
            refuse("Le document XML fait référence à une entité externe, ce qui n’est pas accepté (ligne {1}, "
                   "colonne {2}).",
                   {std::to_string(lecteur.lineNumber()), std::to_string(lecteur.columnNumber())});
            return;
        case QXmlStreamReader::StartElement: {
            ++profondeur;
            // The depth of the last element that started, markup inside definitions and
            // translations apart. At an end tag it equals the level only if the element had no
            // child, and so tells an inflection from an element that groups several.
            if (collecte != Collecte::Definition && collecte != Collecte::Traductions)
                profondeurDernierDebut = profondeur;
            Vue const nom = VIEDP(lecteur.name());
            QXmlStreamAttributes const attributs = lecteur.attributes();
            for (QXmlStreamAttribute const &a : attributs)
                verifieValeur(a.value());
            if (!racineVue) {
                racineVue = true;
                if (nom != rdico::kElementDictionnaire.Prete()) {
                    refuse("Ce document XML n’est pas un dictionnaire personnel (ligne {1}, colonne {2}).",
                           {std::to_string(lecteur.lineNumber()), std::to_string(lecteur.columnNumber())});
                    return;
                }
                infoImportation.Nom = nbk::ChaineN(Vue(TIEDP(attributs.value(QStringLiteral("nom")))));
                infoImportation.Ident = nbk::ChaineN(Vue(TIEDP(attributs.value(QStringLiteral("ident")))));
                if (attributs.hasAttribute(QStringLiteral("langue"))) {
                    infoImportation.Langues = rdico::MasqueLanguesSelonCode(TIEDP(attributs.value(QStringLiteral("langue"))));
                    languesDocument = infoImportation.Langues;
                }
                // A value too long on the root marks courant, which holds no entry yet; the mark
                // is dropped.
                courant.tropLong = false;
                break;
            }
            if (!dansEntree) {
                // Only an entry directly under the root counts. Other elements, and an entry
                // placed deeper, are passed over with their text.
                if (profondeur == 2 && nom == rdico::kElementEntree.Prete()) {
                    dansEntree = true;
                    profondeurEntree = profondeur;
                    courant = MotXMLIEDP();
                    courant.record.MetsEstXML(true);
                    courant.record.MetsLangues(languesDocument);
                    // Checked again, because the loop above marked the previous record, which has
                    // just been replaced by a new one.
                    for (QXmlStreamAttribute const &a : attributs)
                        verifieValeur(a.value());
                    courant.noLigne = static_cast<uint64_t>(lecteur.lineNumber());
                    courant.position = static_cast<std::size_t>(lecteur.characterOffset());
                    for (QXmlStreamAttribute const &a : attributs) {
                        // A value over the limit is not copied; the mark set above already refuses
                        // the entry.
                        if (a.value().size() > static_cast<qsizetype>(kTailleMaxValeur))
                            continue;
                        Vue const n = VIEDP(a.name());
                        nbk::ChaineN const v(Vue(TIEDP(a.value())));
                        if (n == u"forme")
                            courant.record.MetsVedette(v);
                        else if (n == u"categ")
                            courant.record.MetsCateg(v);
                        else if (n == u"langue")
                            courant.record.MetsLangues(rdico::MasqueLanguesSelonCode(v.Prete()));
                    }
                }
                break;
            }
            // Inside an entry.
            if (collecte == Collecte::Definition) {
                // Markup inside a definition is kept as written (none once
                // the definition is too long: it is refused whole).
                if (tamponTropLong)
                    break;
                tampon += u'<';
                tampon += nom;
                for (QXmlStreamAttribute const &a : attributs) {
                    tampon += u' ';
                    tampon += VIEDP(a.name());
                    tampon += u"=\"";
                    // The reader has already resolved the references in the value. Quotation
                    // marks, ampersands and less-than signs are written as references again, or
                    // the kept markup would no longer read as it did.
                    for (char16_t c : TIEDP(a.value())) {
                        if (c == u'"')
                            tampon += u"&quot;";
                        else if (c == u'&')
                            tampon += u"&amp;";
                        else if (c == u'<')
                            tampon += u"&lt;";
                        else
                            tampon += c;
                    }
                    tampon += u'"';
                }
                tampon += u'>';
                // Kept markup counts in the definition's size like its text.
                if (tampon.size() > kTailleMaxValeur)
                    tamponTropLong = true;
                break;
            }
            if (collecte == Collecte::Traductions) {
                if (nom == rdico::kElementMot.Prete()) {
                    Texte fragment = TIEDP(attributs.value(QStringLiteral("fragment")));
                    // As in tab-separated text, a missing fragment is made from dictionary,
                    // spelling and category. Without all three the translation is passed over.
                    if (fragment.empty() && attributs.hasAttribute(QStringLiteral("dico")) && attributs.hasAttribute(QStringLiteral("graphie")) &&
                        attributs.hasAttribute(QStringLiteral("categ"))) {
                        nbk::ChaineN const dico(Vue(TIEDP(attributs.value(QStringLiteral("dico")))));
                        fragment = IdentificateurMotUniversel(rdico::LanguePourIdentDico(dico), dico,
                                                              UniChaine(Vue(TIEDP(attributs.value(QStringLiteral("graphie"))))),
                                                              UniChaine(Vue(TIEDP(attributs.value(QStringLiteral("categ"))))))
                                       .FragmentEncoday()
                                       .Texte();
                    }
                    if (!fragment.empty())
                        traductionsMots.push_back(std::move(fragment));
                }
                break;
            }
            // Inside the attributes it is the element's name that carries the information, changed
            // back to the attribute's name; its text is not kept.
            if (dansAttributs) {
                courant.record.MetsAttributs(CN(rdico::NomAttributSelonElement(UniChaine(Vue(nom)))));
                break;
            }
            // A new field starts with an empty buffer. A child of a grouping element also comes
            // here, and what its parent had gathered is dropped.
            tampon.clear();
            tamponTropLong = false;
            collecte = Collecte::Flexion;
            if (nom == rdico::kElementAttributs.Prete()) {
                dansAttributs = true;
                collecte = Collecte::Rien;
            } else if (nom == rdico::kElementDefinition.Prete()) {
                collecte = Collecte::Definition;
                // Lets the end tags of markup kept inside the definition be told from the end of
                // the definition itself.
                profondeurDefinition = profondeur;
                if (attributs.hasAttribute(QStringLiteral("langue"))) {
                    Texte const code = TIEDP(attributs.value(QStringLiteral("langue")));
                    // A code other than these two, like a missing attribute, gives the lowest
                    // language of the entry.
                    langueDefinition = code == u"FR"   ? eLangue::Francais
                                       : code == u"EN" ? eLangue::Anglais
                                                       : LanguePlusBasseIEDP(courant.record.Langues());
                } else {
                    langueDefinition = LanguePlusBasseIEDP(courant.record.Langues());
                }
            } else if (nom == rdico::kElementTraductions.Prete()) {
                collecte = Collecte::Traductions;
                traductionsMots.clear();
            } else if (nom == rdico::kElementBinaire.Prete()) {
                collecte = Collecte::Binaire;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // The text of a translation list is gathered too: it serves when the list holds no
            // word element.
            if (dansEntree && collecte != Collecte::Rien) {
                ajoute(lecteur.text());
            }
            break;
        case QXmlStreamReader::EndElement: {
            Vue const nom = VIEDP(lecteur.name());
            // The depth of the element that ends here, read before it is left.
            int const niveau = profondeur;
            --profondeur;
            if (!dansEntree)
                break;
            if (niveau == profondeurEntree) {
                if (tamponTropLong)
                    courant.tropLong = true;
                // Made into its entry at once (its memory then serves the next
                // one); a document that turns out damaged drops them all.
                importe(courant);
                // A fresh record, so that no field passes from one entry to the next.
                courant = MotXMLIEDP();
                dansEntree = false;
                dansAttributs = false;
                collecte = Collecte::Rien;
                break;
            }
            // The end tag of inner markup is kept like its start tag. Past the limit neither is
            // added, and the definition's own end then marks the entry as too long.
            if (collecte == Collecte::Definition && niveau > profondeurDefinition) {
                if (tamponTropLong)
                    break;
                tampon += u"</";
                tampon += nom;
                tampon += u'>';
                if (tampon.size() > kTailleMaxValeur)
                    tamponTropLong = true;
                break;
            }
            if (tamponTropLong)
                courant.tropLong = true;
            if (nom == rdico::kElementAttributs.Prete()) {
                dansAttributs = false;
            } else if (dansAttributs) {
                // The end of an empty attribute element.
            } else if (collecte == Collecte::Definition) {
                courant.record.MetsDefinition(langueDefinition, nbk::ChaineN(Vue(tampon)));
            } else if (collecte == Collecte::Traductions) {
                // Only the end of the list itself stores the translations. The end of a word
                // inside it leaves by the break below, before the reset, so that gathering goes on
                // with the next word.
                if (niveau == profondeurEntree + 1) {
                    Texte t;
                    if (!traductionsMots.empty()) {
                        for (Texte const &f : traductionsMots) {
                            if (!t.empty())
                                t += u',';
                            t += f;
                        }
                    } else {
                        // A list without usable word elements is read as plain text, taken as
                        // fragments already joined.
                        t = TrimIEDP(tampon);
                    }
                    courant.record.MetsTraductions(nbk::ChaineN(Vue(t)));
                } else {
                    break;
                }
            } else if (collecte == Collecte::Binaire) {
                Texte b;
                for (char16_t c : tampon)
                    if (!BlancIEDP(c))
                        b += c;
                courant.record.MetsBinaire(nbk::ChaineN(Vue(b)));
            } else if (collecte == Collecte::Flexion && profondeurDernierDebut == niveau) {
                courant.record.MetsFlexionsXML(nbk::ChaineN(Vue(nom)), nbk::ChaineN(Vue(TrimIEDP(tampon))));
            }
            tampon.clear();
            tamponTropLong = false;
            collecte = Collecte::Rien;
            // Still inside a grouping element after one of its children: gathering resumes for
            // what follows, and the next start tag clears the buffer.
            if (niveau - 1 > profondeurEntree)
                collecte = Collecte::Flexion;
            break;
        }
        default:
            break;
        }
    }
    // The reader's loop also ends on an error, so it is looked at here. The entries already made
    // go with the document, even those before the damage.
    if (lecteur.hasError()) {
        refuse("Le document XML est endommagé à la ligne {1}, colonne {2}\u00A0: {3}",
               {std::to_string(lecteur.lineNumber()), std::to_string(lecteur.columnNumber()),
                lecteur.errorString().toStdString()});
        return;
    }
    if (!racineVue) {
        refuse("Le document XML est vide.", {});
        return;
    }
    _TermineImportation(false);
}

// ---- Import: files, streams, text ----

void ImportExportationDicoPerso::_ImporteOctets(std::string const &octetsLus, eTypeCodageFichier codage,
                                               eTypeContenu contenu)
{
    auto const *o = reinterpret_cast<unsigned char const *>(octetsLus.data());
    std::size_t n = octetsLus.size();
    bool const devine = codage == CodageDefaut || codage == CodageInconnu;
    if (devine)
        codage = DevineCodageOctets(o, n);
    // A mark is skipped whatever the encoding; one the encoding cannot have (or
    // that this reader does not know, UTF-32) refuses the file.
    std::size_t saut = 0;
    // Four bytes suffice, as no mark in the table is longer.
    if (MarqueIEDP const *m = MarqueIEDPPour(o, std::min<std::size_t>(n, 4))) {
        // Refused before the import has been announced, so no closing stage is owed to the
        // observer.
        if (m->codage == CodageInconnu) {
            RefuseDocument(MessageIEDP(*contexte, "Ce fichier est en UTF-32, un encodage qui n’est pas accepté.",
                                       kCommentaireImportIEDP));
            return;
        }
        // A guessed encoding follows the mark; a given one skips only its own.
        if (devine || m->codage == codage) {
            codage = m->codage;
            saut = m->octets.size();
        }
    }
    if (codage == CodageInconnu)
        codage = CodageUtf8;
    // From here offsets count after the mark. The progress call adds saut back, because its total
    // covers all the bytes read.
    o += saut;
    n -= saut;
    if (contenu == ContenuADeviner) {
        nbk::ChaineN echantillon;
        Texte t;
        std::size_t const taille = std::min<std::size_t>(n, kTailleEchantillon);
        std::size_t erreur = 0;
        if (!DecodeIEDP(o, taille - (EstUtf16IEDP(codage) ? taille % 2 : 0), codage, t, &erreur)) {
            // The failed decoding left its text in t, and the decoders append; without the
            // clearing the beginning would stand there twice. The sample may simply have been cut
            // inside a character, so what comes before the error is enough to guess from.
            t.clear();
            DecodeIEDP(o, erreur, codage, t, nullptr);
        }
        contenu = DevineContenu(nbk::ChaineN(Vue(t)));
    }
    nbk::ChaineN const etiquette = EtiquettePourEncodage(codage);
    if (contenu == ContenuXML) {
        if (_CommenceImportation())
            return;
        Texte texte;
        std::size_t erreur = 0;
        // XML is decoded whole, so one unreadable byte refuses the document, whereas in
        // tab-separated text it costs a single line.
        if (!DecodeIEDP(o, n, codage, texte, &erreur)) {
            // Where the damage is, in lines and columns of the text before it.
            Texte avant;
            DecodeIEDP(o, erreur, codage, avant, nullptr);
            uint64_t const ligne = 1 + static_cast<uint64_t>(std::count(avant.begin(), avant.end(), u'\n'));
            std::size_t const debutLigne = avant.rfind(u'\n');
            uint64_t const colonne = 1 + (debutLigne == Texte::npos ? avant.size() : avant.size() - debutLigne - 1);
            RefuseDocument(MessageIEDP(*contexte,
                                       "Le texte du fichier ne peut pas être lu dans l’encodage «\u00A0{1}\u00A0» "
                                       "(ligne {2}, colonne {3}).",
                                       kCommentaireImportIEDP,
                                       {U8(etiquette), std::to_string(ligne), std::to_string(colonne)}));
            _TermineImportation(true);
            return;
        }
        ImporteTexteXML(texte);
        return;
    }

    // Tab-separated text: decoded line by line, so that a line the encoding
    // cannot read, or too long, is refused alone.
    if (_CommenceImportation())
        return;
    bool entete = true;
    uint64_t noLigne = 0;
    // Line ends are sought before decoding. In UTF-8 and the 8-bit pages CR and LF are single
    // bytes that occur inside no other character. UTF-16 must be compared unit by unit, as the
    // byte 0A also occurs in others, such as U+010A.
    std::size_t const unite = EstUtf16IEDP(codage) ? 2 : 1;
    bool const le = codage == CodageUtf16LE;
    auto code = [&](std::size_t i) -> char16_t {
        if (unite == 1)
            return o[i];
        return le ? static_cast<char16_t>(o[i] | (o[i + 1] << 8)) : static_cast<char16_t>((o[i] << 8) | o[i + 1]);
    };
    // Leaves out the odd last byte of a UTF-16 file, so that code(i) can read two bytes at each
    // step; the byte is reported after the loop.
    std::size_t const fin = n - n % unite;
    std::size_t debut = 0;
    // One buffer for every line, read in place by the line's import.
    Texte ligne;
    while (debut < fin) {
        if (_ProgresImportation(debut + saut, octetsLus.size()))
            return;
        std::size_t i = debut;
        if (unite == 1) {
            i = FinLigneOctetsIEDP(o, debut, fin);
        } else {
            while (i < fin) {
                char16_t const c = code(i);
                if (c == u'\n' || c == u'\r')
                    break;
                i += unite;
            }
        }
        ++noLigne;
        std::size_t const longueur = i - debut;
        // The length is counted in bytes and tested before decoding, so an oversized line is
        // neither decoded nor quoted in its message.
        if (longueur > kTailleMaxValeur) {
            resultat.AjoutLigneMotErr(
                ErrLigneMalFormee,
                LibelleLigne(noLigne, MessageIEDP(*contexte, "ligne de plus de 1 Mio", kCommentaireRaisonIEDP)));
        } else {
            // The decoders append, so the buffer must be empty; clearing it also keeps its memory
            // for the next line.
            ligne.clear();
            if (!DecodeIEDP(o + debut, longueur, codage, ligne, nullptr)) {
                resultat.AjoutLigneMotErr(
                    ErrLigneMalFormee,
                    LibelleLigne(noLigne,
                                 MessageIEDP(*contexte, "texte illisible dans l’encodage «\u00A0{1}\u00A0»",
                                             kCommentaireRaisonIEDP, {U8(etiquette)})));
            } else {
                // The line is read through a view of this buffer, so nothing may keep that view
                // past the call. entete carries the state of the header from one line to the next.
                ImporteLigneTabule(ligne, noLigne, entete);
            }
        }
        debut = i;
        // CR, LF or the two together end one line, as in ImporteTexteTabule, so line numbers agree
        // between a file and a text.
        if (debut < fin && code(debut) == u'\r') {
            debut += unite;
            if (debut < fin && code(debut) == u'\n')
                debut += unite;
        } else if (debut < fin) {
            debut += unite;
        }
    }
    // The byte left over is reported as a line after the last one. The lines before it still come
    // in.
    if (n % unite != 0)
        resultat.AjoutLigneMotErr(ErrLigneMalFormee,
                                  LibelleLigne(noLigne + 1, MessageIEDP(*contexte,
                                                                        "texte illisible dans l’encodage «\u00A0{1}\u00A0»",
                                                                        kCommentaireRaisonIEDP, {U8(etiquette)})));
    _TermineImportation(false);
}

ResultatImportationDicoPerso ImportExportationDicoPerso::ImporteFichier(nbk::FluxEntree &entree,
                                                                        eTypeCodageFichier codage,
                                                                        eTypeContenu contenu)
{
    resultat.Vide();
    std::string octets;
    try {
        uint64_t const taille = entree.Taille();
        // The announced size is tested before room is made for it.
        if (taille > kTailleMaxFichier) {
            RefuseDocument(MessageIEDP(*contexte,
                                       "Le fichier est trop volumineux pour être importé (plus de 64 Mio).",
                                       kCommentaireImportIEDP));
            return resultat;
        }
        entree.PositionneAuDebut();
        octets.resize(static_cast<std::size_t>(taille));
        // Fewer bytes than announced are accepted, and the text is cut to those received; the
        // import from a path refuses a short read instead.
        uint64_t const lus = taille == 0 ? 0 : entree.Donne(taille, reinterpret_cast<unsigned char *>(octets.data()));
        octets.resize(static_cast<std::size_t>(lus));
    } catch (nbk::exceptions::Exception const &) {
        RefuseDocument(MessageIEDP(*contexte, "Impossible de lire le fichier à importer.", kCommentaireImportIEDP));
        return resultat;
    }
    _ImporteOctets(octets, codage, contenu);
    return resultat;
}

ResultatImportationDicoPerso ImportExportationDicoPerso::ImporteFichier(UniChemin const &chemin,
                                                                        eTypeCodageFichier codage,
                                                                        eTypeContenu contenu)
{
    resultat.Vide();
    std::string const nom = to_string(chemin);
    bool dossier = false;
    // A folder exists too, but counts here as a file not found.
    if (!nbk::Fichier::FichierExiste(chemin, &dossier) || dossier) {
        RefuseDocument(MessageIEDP(*contexte, "Le fichier «\u00A0{1}\u00A0» est introuvable.", kCommentaireImportIEDP,
                                   {nom}));
        return resultat;
    }
    // Opened at its end, so that the position gives the size; the reading then starts again from
    // 0.
    std::ifstream f(nom, std::ios::binary | std::ios::ate);
    if (!f) {
        RefuseDocument(MessageIEDP(*contexte, "Impossible de lire le fichier «\u00A0{1}\u00A0».",
                                   kCommentaireImportIEDP, {nom}));
        return resultat;
    }
    std::streamoff const taille = f.tellg();
    if (taille < 0 || static_cast<uint64_t>(taille) > kTailleMaxFichier) {
        RefuseDocument(MessageIEDP(*contexte,
                                   "Le fichier «\u00A0{1}\u00A0» est trop volumineux pour être importé (plus de 64 Mio).",
                                   kCommentaireImportIEDP, {nom}));
        return resultat;
    }
    f.seekg(0);
    std::string octets(static_cast<std::size_t>(taille), '\0');
    f.read(octets.data(), taille);
    // A read that falls short, through an error or a file that shrank meanwhile, refuses the
    // import rather than taking part of the words.
    if (f.gcount() != taille) {
        RefuseDocument(MessageIEDP(*contexte, "Impossible de lire le fichier «\u00A0{1}\u00A0».",
                                   kCommentaireImportIEDP, {nom}));
        return resultat;
    }
    _ImporteOctets(octets, codage, contenu);
    return resultat;
}

ResultatImportationDicoPerso ImportExportationDicoPerso::ImporteChaine(nbk::ChaineN const &texte, eTypeContenu contenu)
{
    resultat.Vide();
    // Only tab-separated text is imported from a string. XML, declared or recognised, gives back
    // an empty result, and the observer is not called.
    if (contenu == ContenuXML || (contenu == ContenuADeviner && DevineContenu(texte) == ContenuXML))
        return resultat;
    if (_CommenceImportation())
        return resultat;
    ImporteTexteTabule(texte.Prete());
    return resultat;
}
