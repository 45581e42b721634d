#include "libcorekit/strings/UniChaine.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <boost/locale/encoding.hpp>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/BlocsUTF8.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/EtatAccent_p.h"
#include "libcorekit/strings/TablesCodePages.h"
#include "libcorekit/tables/OrdreChargement.h"

// Constant data: no code runs for it at load, so other load-time initialisers may use it.
COREKIT_CONSTINIT_CHAINE UniChaine const kUniChaineNulle;

namespace {

bool EstHaut(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool EstBas(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

std::size_t LongueurU16(char16_t const *p)
{
    std::size_t n = 0;
    while (p[n] != 0)
        ++n;
    return n;
}

// The name each code is known by to the charset conversion; the two table codes
// have a name too but are never passed on.
char const *NomCodage(UniChaine::Codage c)
{
    switch (c) {
    case UniChaine::kCodageMacRoman:
        return "Macintosh";
    case UniChaine::kCodageLatin9:
        return "iso885915";
    case UniChaine::kCodageWinLatin1:
        return "windows-1252";
    case UniChaine::kCodageUTF8:
        return "utf8";
    case UniChaine::kCodageDOS:
        return "cp850";
    }
    return "";
}

char16_t const *TableDe(UniChaine::Codage c)
{
    if (c == UniChaine::kCodageMacRoman)
        return nbk::kTableMacRoman;
    if (c == UniChaine::kCodageDOS)
        return nbk::kTableDOS;
    return nullptr;
}

// Length of the well-formed UTF-8 sequence at p[0..n), or 0 when the bytes there
// are not one (the ranges of the Unicode Standard's table of well-formed
// sequences: no overlong forms, no encoded surrogates, nothing past U+10FFFF).
std::size_t SequenceUTF8(unsigned char const *p, std::size_t n, char32_t *cp)
{
    unsigned char const b0 = p[0];
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    std::size_t len;
    unsigned char bas = 0x80, haut = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0)
            bas = 0xA0;
        else if (b0 == 0xED)
            haut = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0)
            bas = 0x90;
        else if (b0 == 0xF4)
            haut = 0x8F;
    } else {
        return 0;
    }
    if (n < len || p[1] < bas || p[1] > haut)
        return 0;
    for (std::size_t i = 2; i < len; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    char32_t c = b0 & (0xFF >> (len + 1));
    for (std::size_t i = 1; i < len; ++i)
        c = (c << 6) | (p[i] & 0x3F);
    *cp = c;
    return len;
}

// Writes the units of c at q; returns how many (1 or 2).
inline std::size_t EcrisCodePointUTF16(char32_t c, char16_t *q)
{
    if (c < 0x10000) {
        q[0] = static_cast<char16_t>(c);
        return 1;
    }
    c -= 0x10000;
    q[0] = static_cast<char16_t>(0xD800 + (c >> 10));
    q[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    return 2;
}

// Decodes p[0..n) into q, which has room for n units; *nbUnites receives the
// units written. False at the first ill-formed sequence when strict (the units
// before it written), otherwise ill-formed bytes are dropped.
bool DecodeVers(unsigned char const *p, std::size_t const n, char16_t *const q, bool strict, std::size_t *nbUnites)
{
    std::size_t j = 0;
    std::size_t i = 0;
    while (i < n) {
        std::size_t lus = 0;
        j += nbk::detail::DecodeBlocsUTF8(p + i, n - i, q + j, &lus);
        i += lus;
        if (i >= n)
            break;
        // What the blocks leave (a four-byte character, ill-formed bytes, the last
        // bytes), character by character over one block before trying them again.
        std::size_t const limite = i + 16;
        do {
            unsigned char const b0 = p[i];
            if (b0 < 0x80) {
                q[j++] = b0;
                ++i;
                continue;
            }
            // Two-byte characters (the accented Latin letters) without the general checks.
            if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
                q[j++] = static_cast<char16_t>(((b0 & 0x1F) << 6) | (p[i + 1] & 0x3F));
                i += 2;
                continue;
            }
            // Three-byte characters (typographic quotes and dashes, the euro sign) likewise.
            if ((b0 & 0xF0) == 0xE0 && i + 2 < n) {
                unsigned char const bas = b0 == 0xE0 ? 0xA0 : 0x80;
                unsigned char const haut = b0 == 0xED ? 0x9F : 0xBF;
                if (p[i + 1] >= bas && p[i + 1] <= haut && (p[i + 2] & 0xC0) == 0x80) {
                    q[j++] = static_cast<char16_t>(((b0 & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
                    i += 3;
                    continue;
                }
            }
            char32_t c;
            std::size_t const len = SequenceUTF8(p + i, n - i, &c);
            if (len == 0) {
                if (strict) {
                    *nbUnites = j;
                    return false;
                }
                ++i;
                continue;
            }
            j += EcrisCodePointUTF16(c, q + j);
            i += len;
        } while (i < limite && i < n);
    }
    *nbUnites = j;
    return true;
}

// Appends the units of octets; false at the first ill-formed sequence when
// strict, otherwise ill-formed bytes are dropped and the rest is kept.
bool DecodeUTF8(std::string_view octets, std::u16string &sortie, bool strict)
{
    auto const *p = reinterpret_cast<unsigned char const *>(octets.data());
    std::size_t const n = octets.size();
    // No byte gives more than one unit (four bytes give two): size once for the
    // most, trim to what was written.
    std::size_t const debut = sortie.size();
    bool bon = true;
#if defined(__cpp_lib_string_resize_and_overwrite)
    // Without clearing the room first: every unit kept is written.
    sortie.resize_and_overwrite(debut + n, [&](char16_t *d, std::size_t) {
        std::size_t j = 0;
        bon = DecodeVers(p, n, d + debut, strict, &j);
        return debut + j;
    });
#else
    sortie.resize(debut + n);
    std::size_t j = 0;
    bon = DecodeVers(p, n, sortie.data() + debut, strict, &j);
    sortie.resize(debut + j);
#endif
    return bon;
}

// One character at u[i] (a pair counts as one): its code point and unit count.
// An unpaired surrogate stands for U+FFFD.
char32_t CodePointEn(std::u16string_view u, std::size_t i, std::size_t *nbUnites)
{
    char16_t const a = u[i];
    if (EstHaut(a) && i + 1 < u.size() && EstBas(u[i + 1])) {
        *nbUnites = 2;
        return 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) + (u[i + 1] - 0xDC00);
    }
    *nbUnites = 1;
    if (EstHaut(a) || EstBas(a))
        return 0xFFFD;
    return a;
}

std::size_t TailleCodePoint(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

void EcrisCodePoint(char32_t c, char *s)
{
    switch (TailleCodePoint(c)) {
    case 1:
        s[0] = static_cast<char>(c);
        break;
    case 2:
        s[0] = static_cast<char>(0xC0 | (c >> 6));
        s[1] = static_cast<char>(0x80 | (c & 0x3F));
        break;
    case 3:
        s[0] = static_cast<char>(0xE0 | (c >> 12));
        s[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s[2] = static_cast<char>(0x80 | (c & 0x3F));
        break;
    default:
        s[0] = static_cast<char>(0xF0 | (c >> 18));
        s[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s[3] = static_cast<char>(0x80 | (c & 0x3F));
        break;
    }
}

// Bytes of the text in one of the 8-bit codes other than UTF-8. Characters the
// code lacks become "?" in the table codes and are dropped by the charset codes;
// a zero unit becomes the byte 07 so that the zero-terminated result keeps its
// full length. Values outside the enum give Windows-1252, cut at a zero.
// The text given is the prepared copy (composed, typographic characters reduced).
std::string EncodeOctetsCodage(std::u16string const &texte, UniChaine::Codage codage)
{
    std::string octets;
    if (char16_t const *table = TableDe(codage)) {
        octets.reserve(texte.size());
        for (char16_t u : texte) {
            // Every table maps 00-7F to itself, so those units are their own byte.
            if (u < 0x80) {
                octets += static_cast<char>(u);
                continue;
            }
            char16_t const *trouve = std::find(table, table + 256, u);
            octets += trouve == table + 256 ? '?' : static_cast<char>(trouve - table);
        }
    } else {
        std::string const nom = NomCodage(codage);
        std::string const utf8 = UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte);
        if (nom.empty()) {
            octets = boost::locale::conv::from_utf<char>(utf8, "windows-1252", boost::locale::conv::skip);
            octets.resize(std::strlen(octets.c_str()));
            return octets;
        }
        octets = boost::locale::conv::from_utf<char>(utf8, nom, boost::locale::conv::skip);
    }
    std::replace(octets.begin(), octets.end(), '\0', '\a');
    return octets;
}

} // namespace

UniChaine::ConvertisseurUTF8 &UniChaine::ConvertisseurUTF8DuFil()
{
    thread_local ConvertisseurUTF8 convertisseur;
    return convertisseur;
}

std::size_t UniChaine::ConvertisseurUTF8::TailleUTF8(std::u16string_view unites)
{
    return nbk::detail::TailleUTF8Unites(unites.data(), unites.size());
}

namespace {

// Writes the character at d[*i] (an unpaired surrogate as U+FFFD) at s; returns
// the bytes written and moves *i past its units.
inline std::size_t EcrisCarUTF8(std::u16string_view unites, std::size_t *i, char *s)
{
    char16_t const u = unites[*i];
    if (u < 0x80) {
        s[0] = static_cast<char>(u);
        ++*i;
        return 1;
    }
    if (u < 0x800) {
        s[0] = static_cast<char>(0xC0 | (u >> 6));
        s[1] = static_cast<char>(0x80 | (u & 0x3F));
        ++*i;
        return 2;
    }
    if ((u & 0xF800) != 0xD800) {
        s[0] = static_cast<char>(0xE0 | (u >> 12));
        s[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s[2] = static_cast<char>(0x80 | (u & 0x3F));
        ++*i;
        return 3;
    }
    std::size_t nb;
    char32_t const c = CodePointEn(unites, *i, &nb);
    EcrisCodePoint(c, s);
    *i += nb;
    return TailleCodePoint(c);
}

} // namespace

namespace {

// Writes whole characters while they fit in capacite bytes; returns the bytes
// written and sets *lus to the units they take.
std::size_t EcrisUTF8Lus(std::u16string_view unites, char *sortie, std::size_t capacite, std::size_t *lus);

// The UTF-8 form of unites, terminated, in a new buffer: in one pass into
// optimistic room for most text, the rest, if any, into a buffer of the exact
// size. *taille receives the bytes before the terminator.
std::unique_ptr<char[]> NouveauUTF8(std::u16string_view unites, std::size_t *taille)
{
    std::size_t const place = nbk::detail::PlaceUTF8Optimiste(unites.size());
    std::unique_ptr<char[]> bloc(new char[place + 1]);
    std::size_t lus = 0;
    std::size_t ecrits = EcrisUTF8Lus(unites, bloc.get(), place, &lus);
    if (lus < unites.size()) {
        std::u16string_view const reste = unites.substr(lus);
        std::size_t const k = UniChaine::ConvertisseurUTF8::TailleUTF8(reste);
        std::unique_ptr<char[]> exact(new char[ecrits + k + 1]);
        std::memcpy(exact.get(), bloc.get(), ecrits);
        ecrits += EcrisUTF8Lus(reste, exact.get() + ecrits, k, &lus);
        bloc = std::move(exact);
    }
    bloc[ecrits] = 0;
    *taille = ecrits;
    return bloc;
}

} // namespace

std::size_t UniChaine::ConvertisseurUTF8::EcrisUTF8(std::u16string_view unites, char *sortie, std::size_t capacite)
{
    std::size_t lus = 0;
    return EcrisUTF8Lus(unites, sortie, capacite, &lus);
}

namespace {

std::size_t EcrisUTF8Lus(std::u16string_view unites, char *sortie, std::size_t capacite, std::size_t *lus)
{
    char16_t const *d = unites.data();
    std::size_t const n = unites.size();
    std::size_t ecrits = 0;
    std::size_t i = 0;
    // While the room left holds three bytes for each unit of a stretch, the
    // stretch is written without checking the room character by character. A
    // pair, four bytes, may start on the stretch's last unit: one byte is kept
    // spare for it.
    for (;;) {
        std::size_t const libre = capacite - ecrits;
        std::size_t const fin = std::min(n, i + (libre == 0 ? 0 : (libre - 1) / 3));
        if (fin < i + 16)
            break;
        while (i < fin) {
            std::size_t lus = 0;
            ecrits += nbk::detail::EncodeBlocsUTF8(d + i, fin - i, reinterpret_cast<unsigned char *>(sortie + ecrits), &lus);
            i += lus;
            if (i >= fin)
                break;
            // A block holding a surrogate, or the stretch's last units.
            std::size_t const limite = i + 8;
            do
                ecrits += EcrisCarUTF8(unites, &i, sortie + ecrits);
            while (i < limite && i < fin);
        }
    }
    // The last characters, each only if it fits whole.
    while (i < n) {
        std::size_t nb;
        char32_t const c = CodePointEn(unites, i, &nb);
        std::size_t const t = TailleCodePoint(c);
        if (ecrits + t > capacite)
            break;
        EcrisCodePoint(c, sortie + ecrits);
        ecrits += t;
        i += nb;
    }
    *lus = i;
    return ecrits;
}

} // namespace

std::string UniChaine::ConvertisseurUTF8::to_bytes(std::u16string_view unites) const
{
    std::string octets(TailleUTF8(unites), '\0');
    EcrisUTF8(unites, octets.data(), octets.size());
    return octets;
}

std::u16string UniChaine::ConvertisseurUTF8::from_bytes(std::string_view octets) const
{
    std::u16string unites;
    if (!DecodeUTF8(octets, unites, true))
        throw std::range_error("bad conversion");
    return unites;
}

void UniChaine::ConvertisseurUTF8::AjouteUnites(std::string_view octets, std::u16string &sortie) const
{
    DecodeUTF8(octets, sortie, false);
}

std::u16string UniChaine::DecodeOctets(char const *p, int n, Codage c)
{
    if (p == nullptr)
        return std::u16string();
    return DecodeTaille(p, n < 0 ? std::strlen(p) : static_cast<std::size_t>(n), c);
}

std::u16string UniChaine::DecodeTaille(char const *p, std::size_t taille, Codage c)
{
    std::u16string unites;
    if (char16_t const *table = TableDe(c)) {
        unites.resize(taille);
        for (std::size_t i = 0; i < taille; ++i)
            unites[i] = table[static_cast<unsigned char>(p[i])];
        return unites;
    }
    std::string_view const octets(p, taille);
    ConvertisseurUTF8 const &convertisseur = ConvertisseurUTF8DuFil();
    std::string nom = NomCodage(c);
    if (nom.empty())
        nom = "utf8";
    if (nom == "utf8") {
        // Well-formed input comes out of the cleaning unchanged: spare the charset
        // conversion its set-up in that, by far the most common, case.
        if (DecodeUTF8(octets, unites, true))
            return unites;
        unites.clear();
    }
    std::string const propre = boost::locale::conv::to_utf<char>(p, p + taille, nom, boost::locale::conv::skip);
    convertisseur.AjouteUnites(propre, unites);
    return unites;
}

UniChaine::UniChaine(UniChaine const &s)
    : nbk::Objet(s), texte(s.texte), etatAccentNonBase(nbk::detail::LisEtatAccent(s.etatAccentNonBase))
{
}

UniChaine::UniChaine(UniChaine &&s) noexcept
    : texte(std::move(s.texte)), formesPretees(s.formesPretees.exchange(nullptr, std::memory_order_acq_rel)),
      etatAccentNonBase(s.etatAccentNonBase)
{
    s.texte.clear();
    s.etatAccentNonBase = 255;
}

UniChaine::UniChaine(char16_t const *p, int n)
{
    Mets(p, n);
}

UniChaine::UniChaine(char16_t const *p, int n, TagStatique) : UniChaine(p, n)
{
    PreteUTF8();
}

UniChaine::UniChaine(std::u16string_view v) : texte(v) {}

UniChaine::UniChaine(std::u16string_view v, TagStatique) : texte(v)
{
    PreteUTF8();
}

UniChaine::UniChaine(char16_t *p)
{
    if (p != nullptr)
        texte.assign(p, LongueurU16(p));
}

UniChaine::UniChaine(char16_t const &c) : texte(1, c) {}

UniChaine::UniChaine(std::u16string const &s) : texte(s.c_str(), LongueurU16(s.c_str())) {}

UniChaine::UniChaine(char const *p, Codage c, int n) : texte(DecodeOctets(p, n, c)) {}

// Every unit of the engine string, zero units included.
UniChaine::UniChaine(nbk::ChaineN const &s)
{
    if (!s.EstVide())
        texte.assign(s.Prete());
}

UniChaine::UniChaine(std::string const &s, Codage c) : texte(DecodeTaille(s.data(), s.size(), c)) {}

// Same units as decoding the Qt string's UTF-8 form: an unpaired surrogate, which
// has no UTF-8 form, is lost; everything else (zero units included) is kept.
UniChaine::UniChaine(QString const &q)
{
    auto const *u = reinterpret_cast<char16_t const *>(q.utf16());
    std::size_t const n = static_cast<std::size_t>(q.size());
    texte.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (EstHaut(u[i]) && i + 1 < n && EstBas(u[i + 1])) {
            texte += u[i];
            texte += u[++i];
        } else if (!EstHaut(u[i]) && !EstBas(u[i])) {
            texte += u[i];
        }
    }
}

UniChaine::UniChaine(char const *) {}
UniChaine::UniChaine(char *) {}

UniChaine::~UniChaine()
{
    FormePretee *f = formesPretees.load(std::memory_order_acquire);
    while (f != nullptr) {
        FormePretee *const suivante = f->suivante;
        delete f;
        f = suivante;
    }
}

void UniChaine::Init(bool vider)
{
    formesPretees.store(nullptr, std::memory_order_relaxed);
    etatAccentNonBase = 255;
    if (vider)
        texte.clear();
}

UniChaine &UniChaine::operator=(UniChaine const &s)
{
    if (this != &s) {
        texte = s.texte;
        etatAccentNonBase = nbk::detail::LisEtatAccent(s.etatAccentNonBase);
    }
    return *this;
}

UniChaine &UniChaine::operator=(UniChaine &&s) noexcept
{
    if (this != &s) {
        texte = std::move(s.texte);
        s.texte.clear();
        etatAccentNonBase = s.etatAccentNonBase;
        s.etatAccentNonBase = 255;
    }
    return *this;
}

UniChaine &UniChaine::operator=(QString const &q)
{
    texte = q.toStdU16String();
    etatAccentNonBase = 255;
    return *this;
}

// The source may lie inside this very text: assign copes with the overlap, where
// emptying first would not.
UniChaine &UniChaine::Mets(char16_t const *p, int n)
{
    etatAccentNonBase = 255;
    if (p == nullptr)
        texte.clear();
    else
        texte.assign(p, n < 0 ? LongueurU16(p) : static_cast<std::size_t>(n));
    return *this;
}

// Decoded before the text is replaced, so bytes lent by this string are valid input.
UniChaine &UniChaine::Mets(char const *p, Codage c, int n)
{
    texte = DecodeOctets(p, n, c);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::Mets(std::string const &s, Codage c)
{
    texte = DecodeTaille(s.data(), s.size(), c);
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::Vide()
{
    texte.clear();
    etatAccentNonBase = 255;
    return *this;
}

char16_t UniChaine::operator[](unsigned int i) const
{
    if (i >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(i, 0, texte.size());
    return texte[i];
}

char16_t UniChaine::operator[](int i) const
{
    return i < 0 ? 0 : (*this)[static_cast<unsigned int>(i)];
}

char16_t UniChaine::operator[](int64_t i) const
{
    if (i < 0)
        return 0;
    if (static_cast<uint64_t>(i) >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(i), 0, texte.size());
    return texte[static_cast<std::size_t>(i)];
}

char16_t UniChaine::CarDepuisFin(int k) const
{
    int64_t p = static_cast<int64_t>(texte.size()) - k;
    if (p < 0)
        return 0;
    if (static_cast<uint64_t>(p) >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(p), 0, texte.size());
    return texte[static_cast<std::size_t>(p)];
}

UniChaine &UniChaine::MetsCarAIndex(char16_t c, unsigned int i)
{
    if (i >= texte.size())
        nbk::exceptions::LanceIndexHorsBorne(i, 0, texte.size());
    texte[i] = c;
    etatAccentNonBase = 255;
    return *this;
}

int UniChaine::DonneFinDuCaractere(int i) const
{
    int const n = Longueur();
    auto u = [this](int k) { return texte[static_cast<std::size_t>(k)]; };
    if (i < n) {
        if (i >= 0 && i + 1 < n && u(i) >= 0xD800 && u(i) <= 0xDBFF && u(i + 1) >= 0xDC00 && u(i + 1) <= 0xDFFF)
            i += 2;
        else
            i += 1;
        if (i >= 0 && i < n && u(i) >= 0xFE00 && u(i) <= 0xFE0F)
            return i + 1;
    }
    if (i >= 0 && i + 1 < n && u(i) == 0xD83C && u(i + 1) >= 0xDFFB && u(i + 1) <= 0xDFFF)
        return i + 2;
    return i;
}

uint64_t UniChaine::hash() const
{
    return qHash(QStringView(texte.data(), static_cast<qsizetype>(texte.size())), 0);
}

// Threads may lend one shared string at once: a published form is only read, a
// new one is linked at the head by compare-and-swap, and a thread that loses the
// race looks again among the forms published meanwhile, so one form is never
// published twice. Dropping the forms past the last kFormesPretees happens only
// when a string has taken more forms than one text has, that is after it was
// changed, which no other thread may do while it is shared.
char const *UniChaine::PreteForme(std::unique_ptr<char[]> octets, std::size_t taille) const
{
    char const *const voulus = octets.get();
    auto nouvelle = std::make_unique<FormePretee>(FormePretee{std::move(octets), taille, nullptr});
    FormePretee *tete = formesPretees.load(std::memory_order_acquire);
    FormePretee *dejaVue = nullptr;
    for (;;) {
        for (FormePretee *f = tete; f != dejaVue; f = f->suivante)
            if (f->taille == taille && std::memcmp(f->octets.get(), voulus, taille) == 0)
                return f->octets.get();
        nouvelle->suivante = tete;
        dejaVue = tete;
        if (formesPretees.compare_exchange_weak(tete, nouvelle.get(), std::memory_order_acq_rel,
                                                std::memory_order_acquire))
            break;
    }
    FormePretee *const publiee = nouvelle.release();
    FormePretee *f = publiee;
    for (int i = 1; i < kFormesPretees && f != nullptr; ++i)
        f = f->suivante;
    if (f != nullptr) {
        FormePretee *reste = f->suivante;
        f->suivante = nullptr;
        while (reste != nullptr) {
            FormePretee *const suivante = reste->suivante;
            delete reste;
            reste = suivante;
        }
    }
    return publiee->octets.get();
}

char const *UniChaine::DernierPret() const
{
    FormePretee const *f = formesPretees.load(std::memory_order_acquire);
    return f != nullptr ? f->octets.get() : nullptr;
}

std::size_t UniChaine::TailleDernierPret() const
{
    FormePretee const *f = formesPretees.load(std::memory_order_acquire);
    return f != nullptr ? f->taille : 0;
}

// Delivery into a caller's buffer keeps only what fits with its terminator, cut
// between characters, and reports the bytes kept; a buffer of no bytes receives
// nothing.
char const *UniChaine::LivreOctets(std::string const &octets, unsigned int tailleTampon, char *tampon,
                                   unsigned int *longueur, bool alloue) const
{
    std::size_t const k = octets.size();
    if (longueur)
        *longueur = static_cast<unsigned int>(k);
    char *dest;
    std::size_t garde = k;
    if (tampon != nullptr) {
        if (tailleTampon == 0) {
            if (longueur)
                *longueur = 0;
            return tampon;
        }
        garde = std::min<std::size_t>(k, tailleTampon - 1);
        if (longueur)
            *longueur = static_cast<unsigned int>(garde);
        dest = tampon;
    } else if (alloue) {
        dest = new char[k + 1];
    } else {
        auto forme = std::make_unique_for_overwrite<char[]>(k + 1);
        std::memcpy(forme.get(), octets.data(), k);
        forme[k] = 0;
        return PreteForme(std::move(forme), k + 1);
    }
    std::memcpy(dest, octets.data(), garde);
    dest[garde] = 0;
    return dest;
}

char const *UniChaine::PreteCString(Codage codage, unsigned int tailleTampon, char *const tampon,
                                    unsigned int *longueur, bool alloue) const
{
    if (codage != kCodageUTF8)
        return LivreOctets(EncodeOctetsCodage(DonneCopiePreparee8Bits(codage).Texte(), codage), tailleTampon, tampon,
                           longueur, alloue);

    // UTF-8 is written straight into its destination, whole characters only.
    if (tampon != nullptr) {
        std::size_t const k = ConvertisseurUTF8::TailleUTF8(texte);
        if (longueur)
            *longueur = static_cast<unsigned int>(k);
        if (tailleTampon == 0) {
            if (longueur)
                *longueur = 0;
            return tampon;
        }
        std::size_t const garde = ConvertisseurUTF8::EcrisUTF8(texte, tampon, std::min<std::size_t>(k, tailleTampon - 1));
        tampon[garde] = 0;
        if (longueur)
            *longueur = static_cast<unsigned int>(garde);
        return tampon;
    }
    std::size_t k = 0;
    std::unique_ptr<char[]> r = NouveauUTF8(texte, &k);
    if (longueur)
        *longueur = static_cast<unsigned int>(k);
    if (alloue)
        return r.release();
    return PreteForme(std::move(r), k + 1);
}

char const *UniChaine::PreteUTF8() const
{
    return PreteCString(kCodageUTF8, 0, nullptr, nullptr, false);
}

std::unique_ptr<char[]> UniChaine::DonneCString(Codage codage, unsigned int *longueur) const
{
    std::unique_ptr<char[]> r;
    std::size_t k;
    if (codage == kCodageUTF8) {
        r = NouveauUTF8(texte, &k);
    } else {
        std::string const octets = EncodeOctetsCodage(DonneCopiePreparee8Bits(codage).Texte(), codage);
        k = octets.size();
        r = std::make_unique<char[]>(k + 1);
        std::memcpy(r.get(), octets.data(), k);
    }
    if (longueur)
        *longueur = static_cast<unsigned int>(k);
    return r;
}

std::unique_ptr<char[]> UniChaine::DonneUTF8() const
{
    return DonneCString(kCodageUTF8, nullptr);
}

// Sizes and lengths here are in bytes. A caller's buffer keeps whole units and
// never the first half of a surrogate pair without its second half.
char16_t const *UniChaine::PreteUniCString(unsigned int tailleTampon, char16_t *const tampon,
                                           unsigned int *longueur, bool alloue) const
{
    std::size_t const n = LongueurU16(texte.c_str());
    if (longueur)
        *longueur = static_cast<unsigned int>(2 * n);
    char16_t *dest;
    std::size_t garde = n;
    if (tampon != nullptr) {
        if (tailleTampon < 2) {
            if (longueur)
                *longueur = 0;
            return tampon;
        }
        garde = std::min<std::size_t>(n, tailleTampon / 2 - 1);
        if (garde < n && garde > 0 && EstHaut(texte[garde - 1]) && EstBas(texte[garde]))
            --garde;
        if (longueur)
            *longueur = static_cast<unsigned int>(2 * garde);
        dest = tampon;
    } else if (alloue) {
        dest = new char16_t[n + 1];
    } else {
        // new char[] is aligned for any fundamental type, char16_t included.
        auto forme = std::make_unique_for_overwrite<char[]>(2 * n + 2);
        std::memcpy(forme.get(), texte.data(), 2 * n);
        forme[2 * n] = 0;
        forme[2 * n + 1] = 0;
        return reinterpret_cast<char16_t const *>(PreteForme(std::move(forme), 2 * n + 2));
    }
    std::memcpy(dest, texte.data(), 2 * garde);
    dest[garde] = 0;
    return dest;
}

std::unique_ptr<char16_t[]> UniChaine::DonneUniCString(unsigned int *longueur) const
{
    std::size_t const n = LongueurU16(texte.c_str());
    auto r = std::make_unique<char16_t[]>(n + 1);
    std::memcpy(r.get(), texte.data(), 2 * n);
    if (longueur)
        *longueur = static_cast<unsigned int>(2 * n);
    return r;
}

char16_t const *UniChaine::PreteChaineCodageSystemeFichier() const
{
    return PreteUniCString(0, nullptr, nullptr, false);
}

std::unique_ptr<char16_t const[]> UniChaine::DonneChaineCodageSystemeFichier() const
{
    return DonneUniCString(nullptr);
}

UniChaine::operator QString() const
{
    return QString::fromStdU16String(texte);
}

// Up to the first zero unit, like the UTF-16 lendings, but never through the
// lending buffer: a value conversion of a string that several threads read at
// once (a shared query's texts, for one) must write nothing into it.
UniChaine::operator std::u16string() const
{
    return std::u16string(texte.c_str());
}

UniChaine &UniChaine::AjouteFin(UniChaine const &s)
{
    texte += s.texte;
    etatAccentNonBase = 255;
    return *this;
}

UniChaine &UniChaine::AjouteFin(char16_t c)
{
    texte += c;
    etatAccentNonBase = 255;
    return *this;
}

UniChaine operator+(UniChaine const &a, UniChaine const &b)
{
    UniChaine r(a);
    r.AjouteFin(b);
    return r;
}

std::string to_string(UniChaine const &s)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(s.Texte());
}

std::ostream &operator<<(std::ostream &o, UniChaine const &s)
{
    unsigned int n = 0;
    auto octets = s.DonneCString(UniChaine::kCodageUTF8, &n);
    o.write(octets.get(), n);
    return o;
}
