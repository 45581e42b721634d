/*
 * Parses outside JSON, writes native values as RapidJSON ones and reads them back. Text writers
 * first build a temporary UTF-8 string, then copy it into the message's allocator; composite
 * writers nest the results of the simpler ones. Readers check the kind, then the content, and a
 * failure at any depth becomes an empty optional for the whole value. A single UTF-8 sequence
 * decoder serves the repairing writer, the strict decoder and the validity test, so the three
 * agree on what is well formed.
 */
#include "Quorvel/simple-corrector/EncodagesJSON.h"

#include <cmath>

#include "libcorekit/markup/GestionnaireJSONBorne.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace correcteur::simple::json {

namespace {

// The generator that Document::Populate calls with the document itself as the event handler. It
// only views the text, which must outlive the parse.
struct Generateur {
    std::string_view texte;
    bool reussi = false;

    bool operator()(Document &document)
    {
        rapidjson::MemoryStream flux(texte.data(), texte.size());
        rapidjson::Reader lecteur;
        GestionnaireJSONBorne gestionnaire{document, kProfondeurMax};
        // The iterative flag keeps the parser's state on a heap stack instead of recursing. As no
        // stop-when-done flag is given, anything but white space after the root value is an error.
        reussi = !lecteur.Parse<rapidjson::kParseIterativeFlag>(flux, gestionnaire).IsError();
        return reussi;
    }
};

constexpr char kHex[] = "0123456789abcdef";

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; callers must test the sign
// before they shift the result.
int ValeurHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Expects a code point no greater than 0x10FFFF and no surrogate, since it checks neither; the
// callers here ensure both. For example, U+00E9 takes the two-byte branch: 0xC0 | 3 gives C3 and
// 0x80 | 0x29 gives A9.
void AjouteCodePoint(char32_t c, std::string &sortie)
{
    if (c < 0x80) {
        sortie.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        sortie.push_back(static_cast<char>(0xC0 | (c >> 6)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        sortie.push_back(static_cast<char>(0xE0 | (c >> 12)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        sortie.push_back(static_cast<char>(0xF0 | (c >> 18)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        sortie.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The length of the well-formed UTF-8 sequence at i and its code point, or 0
// when the bytes there form none.
std::size_t LisSequenceUTF8(std::string_view octets, std::size_t i, char32_t &c)
{
    auto const o = [&](std::size_t k) { return static_cast<unsigned char>(octets[k]); };
    // The caller must pass i below the size, as this first byte is read without a test.
    unsigned char const b0 = o(i);
    std::size_t const reste = octets.size() - i;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    // The bound is tested before the byte is read, so a sequence cut off by the end of the text is
    // refused without reading past it.
    auto suite = [&](std::size_t k) { return k < reste && (o(i + k) & 0xC0) == 0x80; };
    // A lead byte of C0 or C1 could only begin an overlong form of an ASCII character, so it falls
    // through to the final 0, as do stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!suite(1))
            return 0;
        c = (char32_t(b0 & 0x1F) << 6) | (o(i + 1) & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!suite(1) || !suite(2))
            return 0;
        c = (char32_t(b0 & 0x0F) << 12) | (char32_t(o(i + 1) & 0x3F) << 6) | (o(i + 2) & 0x3F);
        // The lead byte alone cannot exclude these: E0 80 80 would decode to 0, an overlong form,
        // and ED A0 80 to the surrogate D800.
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!suite(1) || !suite(2) || !suite(3))
            return 0;
        c = (char32_t(b0 & 0x07) << 18) | (char32_t(o(i + 1) & 0x3F) << 12) | (char32_t(o(i + 2) & 0x3F) << 6) |
            (o(i + 3) & 0x3F);
        // F4 90 80 80 would give 0x110000, just past the last code point, though its lead byte is
        // acceptable.
        if (c < 0x10000 || c > 0x10FFFF)
            return 0;
        return 4;
    }
    return 0;
}

Valeur Chaine(std::string const &utf8, Allocateur &allocateur)
{
    // Passing the allocator makes RapidJSON copy the bytes, which matters because callers hand in
    // a local string. The explicit length keeps embedded null characters.
    return Valeur(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()), allocateur);
}

} // namespace

bool AnalyseJSON(std::string_view texte, Document &document)
{
    Generateur generateur{texte};
    // Populate replaces the root only when the generator returns true. Clearing it first means a
    // failed parse leaves null, not the content of an earlier use.
    document.SetNull();
    document.Populate(generateur);
    return generateur.reussi;
}

// ---- Writers -----------------------------------------------------------------

std::string TexteUuid(Uuid const &id)
{
    std::string texte;
    texte.reserve(36);
    for (std::size_t k = 0; k < 16; ++k) {
        // Four bytes make the first eight digits, then two bytes each make the three groups of
        // four, which puts the hyphens before bytes 4, 6, 8 and 10.
        if (k == 4 || k == 6 || k == 8 || k == 10)
            texte.push_back('-');
        texte.push_back(kHex[id.data[k] >> 4]);
        texte.push_back(kHex[id.data[k] & 0x0F]);
    }
    return texte;
}

Valeur DonneJson(Uuid const &id, Allocateur &allocateur)
{
    return Chaine(TexteUuid(id), allocateur);
}

void AjouteUTF8(std::u16string_view unites, std::string &sortie)
{
    // Appends to what the string already holds. The reservation is exact for ASCII only; other
    // characters need more bytes and may make it grow.
    sortie.reserve(sortie.size() + unites.size());
    for (std::size_t i = 0; i < unites.size(); ++i) {
        char32_t c = unites[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < unites.size() && unites[i + 1] >= 0xDC00 &&
            unites[i + 1] <= 0xDFFF) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The low half is
            // then skipped, or the next turn would write it as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (unites[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AjouteCodePoint(c, sortie);
    }
}

Valeur DonneJsonTexte(std::u16string_view unites, Allocateur &allocateur)
{
    std::string utf8;
    AjouteUTF8(unites, utf8);
    return Chaine(utf8, allocateur);
}

Valeur DonneJsonTexte(nbk::ChaineN const &texte, Allocateur &allocateur)
{
    return DonneJsonTexte(texte.Prete(), allocateur);
}

Valeur DonneJsonTexte(UniChaine const &texte, Allocateur &allocateur)
{
    return DonneJsonTexte(std::u16string_view(texte.Texte()), allocateur);
}

Valeur DonneJsonOctets(std::string_view octets, Allocateur &allocateur)
{
    std::string utf8;
    utf8.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size();) {
        char32_t c = 0;
        std::size_t const n = LisSequenceUTF8(octets, i, c);
        if (n == 0) {
            AjouteCodePoint(0xFFFD, utf8);
            // Advances by one byte only, so that a good character after a broken sequence is kept:
            // E2 82 41 gives two U+FFFD, then "A".
            ++i;
        } else {
            utf8.append(octets.substr(i, n));
            i += n;
        }
    }
    return Chaine(utf8, allocateur);
}

Valeur DonneJsonDouble(double valeur)
{
    if (!std::isfinite(valeur))
        return Valeur(rapidjson::kNullType);
    return Valeur(valeur);
}

Valeur DonneJsonLangue(eLangue langue, Allocateur &allocateur)
{
    return DonneJsonTexte(NomLangue::CodeISO(langue), allocateur);
}

void AjouteVisibilite(Valeur &objet, correcteur::analyse::VisibiliteDetection visibilite, Allocateur &allocateur)
{
    switch (static_cast<int32_t>(visibilite)) {
    case 0: return;
    // Key and value are literals, which RapidJSON refers to without copying; text with a shorter
    // life would have to be copied into the allocator.
    case 1: objet.AddMember("visibleSsi", "orig", allocateur); return;
    case 2: objet.AddMember("visibleSsi", "corr", allocateur); return;
    default: objet.AddMember("visibleSsi", "toujours", allocateur); return;
    }
}

Valeur DonneJsonIntervalle(int32_t debut, int32_t fin, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("borneDebut", Valeur(debut), allocateur);
    objet.AddMember("borneFin", Valeur(fin), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::analyse::BorneMultiphrase const &coordonnee, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    // AddMember moves the nested value in, so it must come from the same allocator as the object
    // that will hold it.
    objet.AddMember("idPhrase", DonneJson(coordonnee.idPhrase, allocateur), allocateur);
    objet.AddMember("indexChar", Valeur(coordonnee.indexChar), allocateur);
    return objet;
}

Valeur DonneJson(correcteur::analyse::IntervalleMultiphrase const &intervalle, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("borneDebut", DonneJson(intervalle.borneDebut, allocateur), allocateur);
    objet.AddMember("borneFin", DonneJson(intervalle.borneFin, allocateur), allocateur);
    return objet;
}

Valeur DonneJsonUuids(std::vector<Uuid> const &ids, Allocateur &allocateur)
{
    return DonneJsonTableau(ids, allocateur, [](Uuid const &id, Allocateur &a) { return DonneJson(id, a); });
}

// ---- Readers -----------------------------------------------------------------

std::optional<Uuid> LisUuid(std::string_view texte)
{
    // One pair of braces is removed before the length is judged; a brace on one side only stays
    // and makes the text fail.
    if (texte.size() >= 2 && texte.front() == '{' && texte.back() == '}')
        texte = texte.substr(1, texte.size() - 2);
    bool avecTirets = false;
    // The length alone chooses the form: with 36 characters all four hyphens are required, with 32
    // a hyphen fails as a non-digit.
    if (texte.size() == 36)
        avecTirets = true;
    else if (texte.size() != 32)
        return std::nullopt;
    Uuid id{};
    std::size_t octet = 0;
    for (std::size_t i = 0; i < texte.size();) {
        // These positions count the earlier hyphens too. Digits are consumed in pairs, so i lands
        // exactly on each of them.
        if (avecTirets && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (texte[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        int const fort = ValeurHex(texte[i]);
        int const faible = i + 1 < texte.size() ? ValeurHex(texte[i + 1]) : -1;
        if (fort < 0 || faible < 0 || octet >= 16)
            return std::nullopt;
        id.data[octet++] = static_cast<uint8_t>((fort << 4) | faible);
        i += 2;
    }
    if (octet != 16)
        return std::nullopt;
    return id;
}

std::optional<std::u16string> DecodeUTF8(std::string_view octets)
{
    std::u16string unites;
    // The byte count is an upper bound on the units: one byte gives at most one unit, and a
    // four-byte sequence gives two.
    unites.reserve(octets.size());
    for (std::size_t i = 0; i < octets.size();) {
        char32_t c = 0;
        std::size_t const n = LisSequenceUTF8(octets, i, c);
        if (n == 0)
            return std::nullopt;
        if (c >= 0x10000) {
            // For U+1F600 the remainder is 0xF600: its upper bits, 0x3D, give D83D and its low ten
            // bits, 0x200, give DE00.
            c -= 0x10000;
            unites.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            unites.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            unites.push_back(static_cast<char16_t>(c));
        }
        i += n;
    }
    return unites;
}

bool EstUTF8Valide(std::string_view octets)
{
    for (std::size_t i = 0; i < octets.size();) {
        char32_t c = 0;
        std::size_t const n = LisSequenceUTF8(octets, i, c);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// The pointer refers into the object itself, so it holds only while that object lives and its
// members are not changed. The kind is tested first because FindMember requires an object.
Valeur const *Membre(Valeur const &objet, char const *cle)
{
    if (!objet.IsObject())
        return nullptr;
    // FindMember walks the members in order: a repeated key finds its first
    // occurrence.
    auto const it = objet.FindMember(cle);
    if (it == objet.MemberEnd())
        return nullptr;
    return &it->value;
}

template <> std::optional<int32_t> LisJSON<int32_t>(Valeur const &valeur)
{
    // RapidJSON keeps a number written with a fraction or exponent as a double, so 1.0 is refused
    // as well as 1.5.
    if (!valeur.IsInt())
        return std::nullopt;
    return valeur.GetInt();
}

template <> std::optional<Uuid> LisJSON<Uuid>(Valeur const &valeur)
{
    if (!valeur.IsString())
        return std::nullopt;
    return LisUuid(std::string_view(valeur.GetString(), valeur.GetStringLength()));
}

template <> std::optional<nbk::ChaineN> LisJSON<nbk::ChaineN>(Valeur const &valeur)
{
    if (!valeur.IsString())
        return std::nullopt;
    auto unites = DecodeUTF8(std::string_view(valeur.GetString(), valeur.GetStringLength()));
    if (!unites)
        return std::nullopt;
    return nbk::ChaineN(std::u16string_view(*unites));
}

template <> std::optional<UniChaine> LisJSON<UniChaine>(Valeur const &valeur)
{
    if (!valeur.IsString())
        return std::nullopt;
    auto unites = DecodeUTF8(std::string_view(valeur.GetString(), valeur.GetStringLength()));
    if (!unites)
        return std::nullopt;
    return UniChaine(std::u16string_view(*unites));
}

template <> std::optional<DLocale> LisJSON<DLocale>(Valeur const &valeur)
{
    auto const nom = LisJSON<UniChaine>(valeur);
    if (!nom)
        return std::nullopt;
    DLocale const locale(*nom);
    if (!locale.EstValide())
        return std::nullopt;
    return locale;
}

template <> std::optional<bool> LisJSON<bool>(Valeur const &valeur)
{
    if (!valeur.IsBool())
        return std::nullopt;
    return valeur.GetBool();
}

template <>
std::optional<correcteur::analyse::Intervalle<char>> LisJSON<correcteur::analyse::Intervalle<char>>(
    Valeur const &valeur)
{
    // The two-argument reader also covers a value that is no object and a missing key, both giving
    // an empty optional.
    auto const debut = LisJSON<int32_t>(valeur, "borneDebut");
    auto const fin = LisJSON<int32_t>(valeur, "borneFin");
    // A reversed or negative interval names no stretch of any text.
    if (!debut || !fin || *debut < 0 || *debut > *fin)
        return std::nullopt;
    // Here 0 <= start <= end, so the end cannot be negative either. An empty interval such as 3 to
    // 3 passes.
    return correcteur::analyse::Intervalle<char>{*debut, *fin};
}

namespace {

// One bad element refuses the whole list rather than being skipped, so positions never shift. An
// empty array gives an empty list, which differs from the empty optional of a refusal.
template <typename T>
std::optional<std::vector<T>> LisListe(Valeur const &valeur)
{
    if (!valeur.IsArray())
        return std::nullopt;
    std::vector<T> liste;
    liste.reserve(valeur.Size());
    for (Valeur const &element : valeur.GetArray()) {
        auto lu = LisJSON<T>(element);
        if (!lu)
            return std::nullopt;
        liste.push_back(std::move(*lu));
    }
    return liste;
}

} // namespace

template <> std::optional<std::vector<int32_t>> LisJSON<std::vector<int32_t>>(Valeur const &valeur)
{
    return LisListe<int32_t>(valeur);
}

template <> std::optional<std::vector<Uuid>> LisJSON<std::vector<Uuid>>(Valeur const &valeur)
{
    return LisListe<Uuid>(valeur);
}

template <> std::optional<std::vector<nbk::ChaineN>> LisJSON<std::vector<nbk::ChaineN>>(Valeur const &valeur)
{
    return LisListe<nbk::ChaineN>(valeur);
}

template <>
std::optional<std::vector<correcteur::async::IntervalleStylisay>>
LisJSON<std::vector<correcteur::async::IntervalleStylisay>>(Valeur const &valeur)
{
    if (!valeur.IsArray())
        return std::nullopt;
    std::vector<correcteur::async::IntervalleStylisay> styles;
    styles.reserve(valeur.Size());
    for (Valeur const &element : valeur.GetArray()) {
        auto const style = LisJSON<int32_t>(element, "style");
        Valeur const *membre = Membre(element, "intervalle");
        auto const intervalle =
            membre ? LisJSON<correcteur::analyse::Intervalle<char>>(*membre) : std::nullopt;
        if (!style || *style < 0 || *style > 63 || !intervalle)
            return std::nullopt;
        // The casts to unsigned lose nothing: the interval reader has refused negative bounds, and
        // the style was tested just above.
        styles.push_back({static_cast<uint32_t>(intervalle->borneDebut), static_cast<uint32_t>(intervalle->borneFin),
                          static_cast<uint32_t>(*style)});
    }
    return styles;
}

} // namespace correcteur::simple::json
