// The text forms of the connector commands: Base64 members, the command text and
// its strict reading.

#include "libappcore/connector/CommandesJson.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "libappcore/connector/CommandesJson_p.h"
#include "libcorekit/markup/ProfondeurJSON.h"
#include "libcorekit/strings/Base64.h"

namespace {

// Values of the alphabet's characters; every other byte, "=" included, stands
// for the value with all eight bits set, as the peers' decoder reads it.
constexpr uint8_t kHorsAlphabet = 0xFF;

constexpr std::array<uint8_t, 256> TableValeurs()
{
    std::array<uint8_t, 256> t{};
    for (auto &v : t)
        v = kHorsAlphabet;
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (uint8_t i = 0; i < 64; ++i)
        t[static_cast<uint8_t>(kAlphabet[i])] = i;
    return t;
}

constexpr std::array<uint8_t, 256> kValeurs = TableValeurs();

inline uint32_t Valeur(char c)
{
    return kValeurs[static_cast<uint8_t>(c)];
}

// The decoded bytes, group by group, never past the value's end.
std::string DecodeOctets(std::string_view texte)
{
    std::string octets;
    octets.resize(texte.size() / 4 * 3 + 3);
    char *sortie = octets.data();
    char const *p = texte.data();
    std::size_t reste = texte.size();
    // Whole groups without "=" in the usual case, on the fast path.
    while (reste >= 4 && p[2] != '=' && p[3] != '=') {
        uint32_t const c0 = Valeur(p[0]), c1 = Valeur(p[1]), c2 = Valeur(p[2]), c3 = Valeur(p[3]);
        sortie[0] = static_cast<char>(static_cast<uint8_t>((c0 << 2) | ((c1 >> 4) & 3)));
        sortie[1] = static_cast<char>(static_cast<uint8_t>((c1 << 4) | ((c2 >> 2) & 15)));
        sortie[2] = static_cast<char>(static_cast<uint8_t>((c2 << 6) | c3));
        sortie += 3;
        p += 4;
        reste -= 4;
    }
    if (reste > 0) {
        // The last group, or one that holds a "=" in its third or fourth place.
        // A lone character has its missing second character outside the alphabet.
        uint32_t const c0 = Valeur(p[0]);
        uint32_t const c1 = reste >= 2 ? Valeur(p[1]) : kHorsAlphabet;
        *sortie++ = static_cast<char>(static_cast<uint8_t>((c0 << 2) | ((c1 >> 4) & 3)));
        if (reste >= 3 && p[2] != '=') {
            uint32_t const c2 = Valeur(p[2]);
            *sortie++ = static_cast<char>(static_cast<uint8_t>((c1 << 4) | ((c2 >> 2) & 15)));
            if (reste >= 4 && p[3] != '=')
                *sortie++ = static_cast<char>(static_cast<uint8_t>((c2 << 6) | Valeur(p[3])));
        }
        // Decoding ends here: at the value's end or at its "=".
    }
    octets.resize(static_cast<std::size_t>(sortie - octets.data()));
    return octets;
}

using Json = nlohmann::json;

constexpr std::size_t kBloc = 16;

bool BlocAscii(char const *p)
{
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    return ((a | b) & 0x8080808080808080ull) == 0;
}

// The UTF-16 units of the serialiser's text, which is well-formed UTF-8 and, in
// commands whose free texts are encoded, mostly ASCII, into unites (resized to
// fit): blocks of ASCII bytes are widened as they are, the stretches holding other
// bytes go through the UTF-8 converter, cut only before a byte that starts a
// character.
void Utf16DeJsonEcrit(std::string_view texte, std::u16string &unites)
{
    unites.resize(texte.size());
    char16_t *sortie = unites.data();
    std::size_t i = 0;
    std::size_t const n = texte.size();
    std::u16string morceau;
    while (i < n) {
        std::size_t j = i;
        while (j + kBloc <= n && BlocAscii(texte.data() + j))
            j += kBloc;
        for (; i < j; ++i)
            *sortie++ = static_cast<unsigned char>(texte[i]);
        if (i == n)
            break;
        // A block that holds other bytes, or the tail shorter than a block.
        std::size_t k = std::min(n, i + kBloc);
        while (k < n && (static_cast<unsigned char>(texte[k]) & 0xC0) == 0x80)
            ++k;
        morceau.clear();
        UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(texte.substr(i, k - i), morceau);
        sortie = std::copy(morceau.begin(), morceau.end(), sortie);
        i = k;
    }
    unites.resize(static_cast<std::size_t>(sortie - unites.data()));
}

// The serialiser's working texts, kept from one command to the next on each
// thread so that a large command does not take fresh pages twice; what grew past
// kTamponsGardes is given back after the command.
struct TamponsSerialisation {
    std::string json;
    std::u16string unites;
};
constexpr std::size_t kTamponsGardes = 4u << 20;

// The library's document builder, stopped at the first value nested deeper than
// the cap, so that no later step (a copy, a dump, a walk) recurses without bound.
class ConstructeurBorne {
public:
    explicit ConstructeurBorne(Json &racine) : dom(racine, true) {}

    bool null() { return dom.null(); }
    bool boolean(bool v) { return dom.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom.number_unsigned(v); }
    bool number_float(Json::number_float_t v, Json::string_t const &s) { return dom.number_float(v, s); }
    bool string(Json::string_t &v) { return dom.string(v); }
    bool binary(Json::binary_t &v) { return dom.binary(v); }
    bool start_object(std::size_t n) { return Entre() && dom.start_object(n); }
    bool key(Json::string_t &v) { return dom.key(v); }
    bool end_object()
    {
        --profondeur;
        return dom.end_object();
    }
    bool start_array(std::size_t n) { return Entre() && dom.start_array(n); }
    bool end_array()
    {
        --profondeur;
        return dom.end_array();
    }
    // A template, as the library's own, so that the error is raised with its own
    // type (parse_error, out_of_range) and not as its base.
    template <class Exception>
    bool parse_error(std::size_t position, std::string const &dernier, Exception const &e)
    {
        return dom.parse_error(position, dernier, e);
    }

    bool tropProfond = false;

private:
    bool Entre()
    {
        if (++profondeur > kProfondeurMaxCommandeJson) {
            tropProfond = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom;
    int profondeur = 0;
};

// Byte offset of the bracket that opens the first level past the cap, for the
// error's text. Asked only once the parser has refused the nesting: the text up
// to there is well formed, so every closing bracket has its opening one.
std::size_t PositionTropProfond(std::string_view texte)
{
    std::size_t const position = PositionJSONTropProfond(texte, kProfondeurMaxCommandeJson);
    return position == std::string_view::npos ? texte.size() : position;
}

} // namespace

namespace appcore {

nlohmann::json LisJsonStrict(std::string_view texte)
{
    Json valeur;
    ConstructeurBorne constructeur(valeur);
    bool const complet = Json::sax_parse(texte.begin(), texte.end(), &constructeur, nlohmann::json::input_format_t::json,
                                         true, false);
    if (!complet && constructeur.tropProfond)
        throw Json::parse_error::create(101, PositionTropProfond(texte),
                                        "syntax error while parsing value - nesting deeper than " +
                                            std::to_string(kProfondeurMaxCommandeJson) + " levels",
                                        nullptr);
    return valeur;
}

nlohmann::json LisReponse(UniChaine const &reponse)
{
    return LisJsonStrict(UniChaine::ConvertisseurUTF8DuFil().to_bytes(reponse.Texte()));
}

std::string Utf8JusquAuZero(UniChaine const &texte)
{
    std::u16string_view unites = texte.Texte();
    std::size_t const zero = unites.find(u'\0');
    if (zero != std::u16string_view::npos)
        unites = unites.substr(0, zero);
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(unites);
}

} // namespace appcore

UniChaine EncodeChainePourCommandeJson(UniChaine const &texte)
{
    // Over the UTF-8 form of every unit: an encoded member carries any text, zero
    // units included (the string form of the encoder stops at the first one).
    std::string const octets = UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
    std::string const encode = nbk::Base64::EncodeOctets(reinterpret_cast<unsigned char const *>(octets.data()),
                                                         octets.size());
    return UniChaine(encode, UniChaine::kCodageUTF8);
}

UniChaine DecodeChaineDeLaCommandeJson(std::string const &valeur)
{
    std::string const octets = DecodeOctets(valeur);
    return UniChaine(octets, UniChaine::kCodageUTF8);
}

nbk::ChaineN DecodeChaineEnChaineN(std::string const &valeur)
{
    std::string const octets = DecodeOctets(valeur);
    return nbk::ChaineN(octets.data(), nbk::ChaineN::kCodageUTF8, octets.size());
}

UniChaine SerialiseJson(nlohmann::json const &commande)
{
    thread_local TamponsSerialisation tampons;
    struct Rendu {
        TamponsSerialisation &t;
        ~Rendu()
        {
            if (t.json.capacity() > kTamponsGardes)
                std::string().swap(t.json);
            if (t.unites.capacity() > kTamponsGardes / 2)
                std::u16string().swap(t.unites);
        }
    } rendu{tampons};
    // The library's compact dump (no indentation, UTF-8 kept, strict on invalid
    // UTF-8), written into the thread's working text.
    tampons.json.clear();
    nlohmann::detail::serializer<Json> ecrivain(nlohmann::detail::output_adapter<char, std::string>(tampons.json),
                                                ' ', Json::error_handler_t::strict);
    ecrivain.dump(commande, false, false, 0);
    Utf16DeJsonEcrit(tampons.json, tampons.unites);
    UniChaine resultat{std::u16string_view(tampons.unites)};
    // The compact form escapes every line feed inside strings; the removal is
    // kept for the peers, which read one command per line.
    if (std::memchr(tampons.json.data(), '\n', tampons.json.size()) != nullptr)
        resultat.Remplace(UniChaine(u"\n"), UniChaine());
    return resultat;
}

nlohmann::json ConvertisChaineEnJSON(std::string texte)
{
    if (texte.empty())
        return nlohmann::json();
    return appcore::LisJsonStrict(texte);
}
