// The members the connector links read of their requests and answers.

#include "libappcore/connector/LiensConnecteur_p.h"

#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>

#include <nlohmann/json.hpp>

// RapidJSON reports a broken invariant through our exception, declared first.
#include "libcorekit/foundation/Exceptions.h"

#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : throw nbk::exceptions::OperationInvalide())
#endif
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommandesJson_p.h"
#include "libappcore/connector/ReponsesConnecteur_p.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/CanalTrames.h"

namespace appcore::liens {

namespace {

using Json = nlohmann::json;

// The top-level members a link reads of a request, found without building the
// document: the text is checked whole (strictly, at most
// kProfondeurMaxCommandeJson levels deep) and only the values of the named
// top-level members are kept (a nested value by its kind only). Any text it
// does not take is read again by the strict reader, which raises the library's
// own error for it.
template <std::size_t N>
class MembresDeTete {
public:
    explicit MembresDeTete(std::array<std::string_view, N> noms) : mesNoms(noms) {}

    // False when the text is not a JSON value the strict reader takes.
    bool Lis(std::string_view texte)
    {
        Recommence();
        return Json::sax_parse(texte.begin(), texte.end(), this, Json::input_format_t::json, true, false) &&
               maRacine != Json::value_t::discarded;
    }

    // The same through RapidJSON's reader, several times faster than the
    // library's lexer on long texts. It takes a subset of what the strict
    // reader takes (no zero byte, no escaped surrogate left unpaired, numbers
    // read exactly, no byte-order mark); false for anything else, which Lis
    // then decides.
    bool LisVite(std::string_view texte)
    {
        Recommence();
        if (texte.find('\0') != std::string_view::npos)
            return false;
        rapidjson::MemoryStream flux(texte.data(), texte.size());
        rapidjson::Reader lecteur;
        LecteurRapide rapide{*this};
        rapidjson::ParseResult const r =
            lecteur.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag |
                          rapidjson::kParseFullPrecisionFlag>(flux, rapide);
        return !r.IsError() && maRacine != Json::value_t::discarded;
    }

    // Raises what value() raises on a value that is not an object (306).
    void ExigeObjet() const
    {
        if (maRacine != Json::value_t::object)
            (void)Json(maRacine).value(kMembrePrendFocus, false);
    }

    // The member's value as value() reads it: the default when absent, the
    // library's type_error (302) for another type.
    template <class T>
    T Valeur(std::size_t i, T defaut) const
    {
        return mesPresents[i] ? mesValeurs[i].template get<T>() : defaut;
    }

    // ---- The library's SAX interface ----
    bool null() { return Scalaire(nullptr); }
    bool boolean(bool b) { return Scalaire(b); }
    bool number_integer(Json::number_integer_t n) { return Scalaire(n); }
    bool number_unsigned(Json::number_unsigned_t n) { return Scalaire(n); }
    bool number_float(Json::number_float_t n, Json::string_t const &)
    {
        // The strict reader refuses numbers beyond the double range.
        return std::isfinite(n) && Scalaire(n);
    }
    bool string(Json::string_t &texte)
    {
        if (maProfondeur == 0)
            maRacine = Json::value_t::string;
        else if (maProfondeur == 1 && maCible < N)
            Garde(Json(texte));
        maCible = N;
        return true;
    }
    bool binary(Json::binary_t &) { return false; }
    bool start_object(std::size_t) { return Entre(Json::value_t::object); }
    bool key(Json::string_t &cle)
    {
        if (maProfondeur == 1) {
            maCible = N;
            for (std::size_t i = 0; i < N; ++i)
                if (cle == mesNoms[i])
                    maCible = i;
        }
        return true;
    }
    bool end_object()
    {
        --maProfondeur;
        return true;
    }
    bool start_array(std::size_t) { return Entre(Json::value_t::array); }
    bool end_array()
    {
        --maProfondeur;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, std::string const &, Exception const &)
    {
        return false;
    }

private:
    // RapidJSON's handler, feeding the same members.
    struct LecteurRapide {
        MembresDeTete &m;
        bool Null() { return m.null(); }
        bool Bool(bool b) { return m.boolean(b); }
        bool Int(int i) { return m.number_integer(i); }
        bool Uint(unsigned u) { return m.number_unsigned(u); }
        bool Int64(int64_t i) { return m.number_integer(i); }
        bool Uint64(uint64_t u) { return m.number_unsigned(u); }
        bool Double(double d) { return m.number_float(d, Json::string_t()); }
        bool RawNumber(char const *, rapidjson::SizeType, bool) { return false; }
        bool String(char const *s, rapidjson::SizeType n, bool)
        {
            if (SubstitutEnUtf8(s, n))
                return false;
            Json::string_t texte(s, n);
            return m.string(texte);
        }
        bool Key(char const *s, rapidjson::SizeType n, bool)
        {
            if (SubstitutEnUtf8(s, n))
                return false;
            Json::string_t cle(s, n);
            return m.key(cle);
        }
        bool StartObject() { return m.start_object(0); }
        bool EndObject(rapidjson::SizeType) { return m.end_object(); }
        bool StartArray() { return m.start_array(0); }
        bool EndArray(rapidjson::SizeType) { return m.end_array(); }

        // A surrogate written by an escape ("\udc00" alone): the strict
        // reader refuses it, so the fast path does not take it.
        static bool SubstitutEnUtf8(char const *s, rapidjson::SizeType n)
        {
            for (rapidjson::SizeType i = 0; i + 1 < n; ++i)
                if (static_cast<unsigned char>(s[i]) == 0xED && static_cast<unsigned char>(s[i + 1]) >= 0xA0)
                    return true;
            return false;
        }
    };

    void Recommence()
    {
        mesValeurs = {};
        mesPresents = {};
        maRacine = Json::value_t::discarded;
        maProfondeur = 0;
        maCible = N;
    }

    template <class V>
    bool Scalaire(V &&v)
    {
        if (maProfondeur == 0)
            maRacine = Json(v).type();
        else if (maProfondeur == 1 && maCible < N)
            Garde(Json(std::forward<V>(v)));
        maCible = N;
        return true;
    }
    bool Entre(Json::value_t genre)
    {
        if (maProfondeur == 0)
            maRacine = genre;
        else if (maProfondeur == 1 && maCible < N)
            Garde(Json(genre));
        maCible = N;
        return ++maProfondeur <= kProfondeurMaxCommandeJson;
    }
    // A repeated member: the last one counts, as in the document.
    void Garde(Json valeur)
    {
        mesValeurs[maCible] = std::move(valeur);
        mesPresents[maCible] = true;
    }

    std::array<std::string_view, N> mesNoms;
    std::array<Json, N> mesValeurs{};
    std::array<bool, N> mesPresents{};
    Json::value_t maRacine = Json::value_t::discarded;
    int maProfondeur = 0;
    std::size_t maCible = N;
};

// The same members from the document itself, for a text the scanner did not
// take and the strict reader did.
Json ObjetRequete(std::string_view utf8)
{
    Json j = LisJsonStrict(utf8);
    if (!j.is_object())
        (void)j.value(kMembrePrendFocus, false);
    return j;
}

} // namespace

MembresRequeteAgent LisMembresRequeteAgent(std::string_view utf8, bool prendFocusParDefaut, bool viaRapidJson)
{
    MembresDeTete<2> membres({kMembrePrendFocus, kMembreVerifieConnexion});
    if (!(viaRapidJson && membres.LisVite(utf8)) && !membres.Lis(utf8)) {
        Json const j = ObjetRequete(utf8);
        return {j.value(kMembrePrendFocus, prendFocusParDefaut), j.value(kMembreVerifieConnexion, true)};
    }
    membres.ExigeObjet();
    MembresRequeteAgent m;
    m.prendFocus = membres.Valeur(0, prendFocusParDefaut);
    m.verifieConnexion = membres.Valeur(1, true);
    return m;
}

MembresRequeteBureau LisMembresRequeteBureau(std::string_view utf8, bool viaRapidJson)
{
    MembresDeTete<4> membres({"LanceApplication", kMembrePrendFocus, kMembreMessage, "moduleQuorvel"});
    MembresRequeteBureau m;
    if (!(viaRapidJson && membres.LisVite(utf8)) && !membres.Lis(utf8)) {
        Json const j = ObjetRequete(utf8);
        m.lanceApplication = j.value("LanceApplication", true);
        m.prendFocus = j.value(kMembrePrendFocus, true);
        m.message = j.value(kMembreMessage, std::string());
        if (m.message == "LanceOutil")
            m.moduleQuorvel = j.value("moduleQuorvel", int64_t{0});
        return m;
    }
    membres.ExigeObjet();
    m.lanceApplication = membres.Valeur(0, true);
    m.prendFocus = membres.Valeur(1, true);
    m.message = membres.Valeur(2, std::string());
    if (m.message == "LanceOutil")
        m.moduleQuorvel = membres.Valeur(3, int64_t{0});
    return m;
}

bool LisReponseLanceOutil(UniChaine const &reponse)
{
    return LisBooleen(reponse, false, false);
}

UniChaine LisReponseTexte(UniChaine const &reponse)
{
    return LisTexte(reponse);
}

bool LisReponseEstCachay(UniChaine const &reponse) noexcept
{
    try {
        return LisBooleen(reponse, false, false);
    } catch (std::exception const &) {
        // Not JSON, not an object, another type, or a text that is not UTF-16.
        return false;
    }
}

std::size_t TailleMaxRequete()
{
    return canal::kTailleMaxTrame;
}

void VerifieTailleRequete(UniChaine const &requete)
{
    if (UniChaine::ConvertisseurUTF8::TailleUTF8(requete.Texte()) > TailleMaxRequete())
        throw canal::ErreurAutomatisation(canal::codes::kArgumentInvalide,
                                          QStringLiteral("Requête trop longue (%1 octets au plus)").arg(TailleMaxRequete()));
}

UniChaine TexteReponseAppel(QJsonValue const &valeur)
{
    if (valeur.isString())
        return UniChaine(valeur.toString());
    if (valeur.isNull() || valeur.isUndefined())
        return UniChaine();
    QByteArray const texte = QJsonDocument(QJsonArray{valeur}).toJson(QJsonDocument::Compact);
    // Without the enveloping brackets.
    return UniChaine(QString::fromUtf8(texte.mid(1, texte.size() - 2)));
}

} // namespace appcore::liens
