// The e-mail check's results and their JSON form.

#include "libappcore/connector/VigimelVorlink.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

namespace VigimelVorlink {

namespace {

// The string is held as a JSON value, so that Lis can compare it with JSON of any kind without
// checking the type first.
template <class E>
using TableEnum = std::pair<E, nlohmann::json>;

// Writing takes the string of the first pair holding the value, reading the value
// of the first pair whose string equals the JSON value read; either falls back on
// the first pair, so that neither direction ever fails.
template <class E, std::size_t N>
void Ecris(nlohmann::json &j, E valeur, TableEnum<E> const (&table)[N])
{
    // A value without a pair ends at std::end and takes the first pair: 9 as a detection kind is
    // written "fautes".
    auto const *it = std::find_if(std::begin(table), std::end(table),
                                  [valeur](TableEnum<E> const &p) { return p.first == valeur; });
    j = (it != std::end(table) ? it : std::begin(table))->second;
}

template <class E, std::size_t N>
void Lis(nlohmann::json const &j, E &valeur, TableEnum<E> const (&table)[N])
{
    // The whole JSON value is compared, exactly and with case: "typos" gives kTypos, while
    // "Typos", the number 1 or null match nothing and give the first pair's value.
    auto const *it =
        std::find_if(std::begin(table), std::end(table), [&j](TableEnum<E> const &p) { return p.second == j; });
    valeur = (it != std::end(table) ? it : std::begin(table))->first;
}

// The strings of both enumerations, the fallback first; each table is built on its
// first use (a function-local static, thread-safe) and only read afterwards.
TableEnum<Detection::typDetectionVigimel> const (&TableDetections())[5]
{
    static TableEnum<Detection::typDetectionVigimel> const table[] = {
        {Detection::kFautes, "fautes"},
        {Detection::kTypos, "typos"},
        {Detection::kPieceJointe, "pieceJointe"},
        {Detection::kLangueInactive, "langueInactive"},
        {Detection::kTonVexant, "tonVexant"},
    };
    // The size in the return type must follow the list: a sixth pair does not compile until [5] is
    // changed. An enumerator added without a pair does compile, and is written as "fautes".
    return table;
}

TableEnum<ResultatsVigimel::typErreurVigimel> const (&TableErreurs())[17]
{
    // kInconnu must stay first, as it is what an unknown string reads as. The mixed capitals are
    // part of the exchanged strings.
    static TableEnum<ResultatsVigimel::typErreurVigimel> const table[] = {
        {ResultatsVigimel::kInconnu, "inconnu"},
        {ResultatsVigimel::kAucune, "aucune"},
        {ResultatsVigimel::kInactif, "inactif"},
        {ResultatsVigimel::kQWebInaccessible, "qWebInaccessible"},
        {ResultatsVigimel::kQWebInactif, "qWebInactif"},
        {ResultatsVigimel::kLibparlanceNonChargee, "LibparlanceNonChargee"},
        {ResultatsVigimel::kAgentQuorvelIncompatible, "AgentQuorvelIncompatible"},
        {ResultatsVigimel::kAgentQuorvelInacessible, "AgentQuorvelInacessible"},
        {ResultatsVigimel::kProblemeDoubleClic, "ProblemeDoubleClic"},
        {ResultatsVigimel::kAucuneVerificationSubsequente, "AucuneVerificationSubsequente"},
        {ResultatsVigimel::kContenuCourrielInaccessible, "ContenuCourrielInaccessible"},
        {ResultatsVigimel::kAgentVorlinkInacessible, "AgentVorlinkInacessible"},
        {ResultatsVigimel::kEchecDerniereIntervention, "EchecDerniereIntervention"},
        {ResultatsVigimel::kQuorvelIntrouvable, "QuorvelIntrouvable"},
        {ResultatsVigimel::kProblemeCommunicationAgentVorlink, "ProblemeCommunicationAgentVorlink"},
        {ResultatsVigimel::kIntegrationIncomplete, "IntegrationIncomplete"},
        {ResultatsVigimel::kProcessusTexteurInaccessible, "ProcessusTexteurInaccessible"},
    };
    return table;
}

} // namespace

void to_json(nlohmann::json &j, Detection::typDetectionVigimel const &type)
{
    Ecris(j, type, TableDetections());
}

void from_json(nlohmann::json const &j, Detection::typDetectionVigimel &type)
{
    Lis(j, type, TableDetections());
}

void to_json(nlohmann::json &j, ResultatsVigimel::typErreurVigimel const &erreur)
{
    Ecris(j, erreur, TableErreurs());
}

void from_json(nlohmann::json const &j, ResultatsVigimel::typErreurVigimel &erreur)
{
    Lis(j, erreur, TableErreurs());
}

namespace {

// "langues" as 32 bits: the low bits of an integer, a floating number cut toward
// zero first (computed modulo 2^32, so that no value overflows the conversion),
// a boolean as 0 or 1. Any other kind raises the library's type error 302.
uint32_t LisLangues(nlohmann::json const &v)
{
    // Tested before is_number_integer, which is true for unsigned numbers too. 4294967297 keeps
    // its low bits and gives 1.
    if (v.is_number_unsigned())
        return static_cast<uint32_t>(v.get<uint64_t>());
    // Going through uint64_t wraps a negative number: -1 gives 4294967295, all 32 bits set.
    if (v.is_number_integer())
        return static_cast<uint32_t>(static_cast<uint64_t>(v.get<int64_t>()));
    if (v.is_number_float()) {
        double const d = std::trunc(v.get<double>());
        // fmod of an infinity is NaN, whose conversion to an integer is undefined, so infinities
        // and NaN leave here.
        if (!std::isfinite(d))
            return 0;
        // fmod keeps the sign of d, so a negative remainder is shifted up by 2^32: -1.5 is cut to
        // -1, then gives 4294967295, as the integer -1 does. 4294967298.0 gives 2. The remainder
        // then lies in [0, 2^32), where the cast is defined.
        double reste = std::fmod(d, 4294967296.0);
        if (reste < 0)
            reste += 4294967296.0;
        return static_cast<uint32_t>(reste);
    }
    if (v.is_boolean())
        return v.get<bool>() ? 1u : 0u;
    // Reached by strings, null, arrays and objects; get raises here, so nothing is returned.
    return v.get<uint32_t>(); // "type must be number, but is ..."
}

} // namespace

Detection::Detection(Detection &&autre) noexcept
    : type(autre.type), mention(std::move(autre.mention)), langues(autre.langues)
{
    // The standard leaves a moved-from string valid but unspecified; clearing it makes it empty
    // for certain. The source keeps its type and languages.
    autre.mention.clear();
}

Detection &Detection::operator=(Detection &&autre) noexcept
{
    // Without this test, moving an object onto itself would clear its own mention.
    if (this != &autre) {
        type = autre.type;
        mention = std::move(autre.mention);
        autre.mention.clear();
        langues = autre.langues;
    }
    return *this;
}

ResultatsVigimel::ResultatsVigimel() : erreur(kInconnu), signaleAbsenceDetection(false) {}

ResultatsVigimel::ResultatsVigimel(typErreurVigimel const &erreur_, ListeDetections const &detections_)
    : erreur(erreur_), detections(detections_), signaleAbsenceDetection(false)
{
}

// Declaring the copy operations and the destructor suppresses the implicit moves, so std::move on
// a result still copies its whole list.
ResultatsVigimel::ResultatsVigimel(ResultatsVigimel const &) = default;
ResultatsVigimel &ResultatsVigimel::operator=(ResultatsVigimel const &) = default;
ResultatsVigimel::~ResultatsVigimel() = default;

void ResultatsVigimel::AvertisPourAbenceDeDetection()
{
    // No method lowers the flag again; only assigning another result or reading one from JSON
    // replaces it.
    signaleAbsenceDetection = true;
}

bool ResultatsVigimel::DonneSiAvertisPourAbenceDeDetection() const
{
    return signaleAbsenceDetection;
}

ResultatsVigimel::typErreurVigimel ResultatsVigimel::DonneErreur() const
{
    return erreur;
}

bool ResultatsVigimel::PossedeDetections() const
{
    // Looks at the list alone: a result may hold findings whatever its error code.
    return !detections.empty();
}

std::optional<Detection const> ResultatsVigimel::DonneDetection(Detection::typDetectionVigimel type) const
{
    auto const it =
        std::find_if(detections.begin(), detections.end(), [type](Detection const &d) { return d.type == type; });
    if (it == detections.end())
        return std::nullopt;
    // Being a copy, the finding outlives a later RetireDetection or the result itself.
    return *it;
}

void ResultatsVigimel::RetireDetection(Detection::typDetectionVigimel type)
{
    // Removing list nodes leaves references to the remaining findings valid.
    detections.remove_if([type](Detection const &d) { return d.type == type; });
}

void to_json(nlohmann::json &j, Detection const &d)
{
    // The kind goes through its to_json overload above and becomes a string. The mention is not
    // checked here: the library raises on invalid UTF-8 only when the JSON is dumped to text.
    j = nlohmann::json{{"type", d.type}, {"mention", d.mention}, {"langues", d.langues}};
}

void from_json(nlohmann::json const &j, Detection &d)
{
    // The table's fallback covers a "type" that is present but unknown, which reads as kFautes; a
    // missing one makes at raise.
    d.type = j.at("type").get<Detection::typDetectionVigimel>();
    j.at("mention").get_to(d.mention);
    d.langues = LisLangues(j.at("langues"));
}

void to_json(nlohmann::json &j, ResultatsVigimel const &r)
{
    // Started as an array so that an empty list is written [] and not null, which from_json would
    // refuse as a list.
    nlohmann::json detections = nlohmann::json::array();
    for (Detection const &d : r.detections)
        detections.push_back(d);
    j = nlohmann::json{{"detections", std::move(detections)},
                       {"codeErreur", r.erreur},
                       {"signaleAbsenceDetection", r.signaleAbsenceDetection}};
}

void from_json(nlohmann::json const &j, ResultatsVigimel &r)
{
    // The new list replaces the old one only once every finding is read.
    r.detections = j.at("detections").get<ResultatsVigimel::ListeDetections>();
    // If "codeErreur" is missing this raises with the new findings already in place and the old
    // error and flag kept, so a caller should drop the object after an exception.
    r.erreur = j.at("codeErreur").get<ResultatsVigimel::typErreurVigimel>();
    r.signaleAbsenceDetection = j.at("signaleAbsenceDetection").get<bool>();
}

} // namespace VigimelVorlink
