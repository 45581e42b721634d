// The connector's command texts from any bytes: the strict command reader (and
// the writer on what it read, which must read back the same), both Base64
// decoders (and the encoder on what they gave), the e-mail results' from_json,
// the agent client's answer readers, and the version routines on two or four
// texts cut from the bytes.

#include <nlohmann/json.hpp>

#include <list>
#include <string>
#include <string_view>

#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommunicationAgentVorlink.h"
#include "libappcore/connector/RoutinesVersions.h"
#include "libappcore/connector/VigimelVorlink.h"

namespace {

using nlohmann::json;

// An agent whose transport answers with the fuzzer's bytes.
class AgentScriptay : public CommunicationAgentVorlink {
public:
    // Set before the calls and returned for each request, whatever was asked.
    UniChaine reponse;

    // These three state answers are fixed at true, so a check on them cannot end a call before it
    // reaches ExecuteRequete.
    bool EstEnExecution() const override { return true; }
    bool EstValide() const override { return true; }
    bool LanceApplicationSilencieusementEtAttendreLancement() override { return true; }

protected:
    UniChaine ExecuteRequete(UniChaine) const override { return reponse; }
};

// Accepts a refusal by the JSON library, such as a missing key or a wrong type, and nothing else.
// Other exceptions escape, and a trap inside the call still stops the program because it is not an
// exception. Wrapping each call by itself lets the next one run after a refusal.
template <class F>
void SansExceptionJson(F &&f)
{
    try {
        f();
    } catch (json::exception const &) {
    }
}

void Commande(std::string const &octets)
{
    json valeur;
    try {
        valeur = ConvertisChaineEnJSON(octets);
    } catch (json::parse_error const &) {
        // Text that is not JSON ends this check only; the other three still receive the same
        // bytes.
        return;
    } catch (json::out_of_range const &) {
        return; // numbers beyond the double range
    }
    // What was read is valid UTF-8 within the depth cap: it writes and reads back.
    UniChaine const texte = SerialiseJson(valeur);
    // This second reading stands outside the try block, so an exception here is a failure just as
    // a different value is.
    json const relu = ConvertisChaineEnJSON(UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte()));
    if (relu != valeur)
        __builtin_trap();
    // The comparison starts from the written form rather than from valeur, since the input may
    // hold more than the type keeps. Writing, reading and writing again must then give the same
    // value.
    SansExceptionJson([&] {
        VigimelVorlink::ResultatsVigimel r;
        from_json(valeur, r);
        json const ecrit = r;
        VigimelVorlink::ResultatsVigimel r2;
        from_json(ecrit, r2);
        if (json(r2) != ecrit)
            __builtin_trap();
    });
    SansExceptionJson([&] {
        VigimelVorlink::Detection d;
        from_json(valeur, d);
    });
    // The at call throws when the key is absent or the value is not an object, and the wrapper
    // takes that as a refusal.
    SansExceptionJson([&] {
        VigimelVorlink::ResultatsVigimel r;
        from_json(valeur.at("_dib29"), r);
    });
}

// Runs with no try block, so both decoders must take arbitrary bytes without throwing. Decoded
// texts are compared, not encoded ones, because the input need not be in the form the encoder
// writes.
void Base64(std::string const &octets)
{
    UniChaine const texte = DecodeChaineDeLaCommandeJson(octets);
    UniChaine const n(DecodeChaineEnChaineN(octets));
    // What the decoder gives travels through the encoder unchanged.
    std::string const encode = UniChaine::ConvertisseurUTF8DuFil().to_bytes(EncodeChainePourCommandeJson(texte).Texte());
    if (DecodeChaineDeLaCommandeJson(encode).Texte() != texte.Texte())
        __builtin_trap();
    (void)n;
}

// The agent is new for each input, so nothing it holds carries over to the next. The same text
// answers every question, whatever kind of value each reader expects.
void Reponses(std::string const &octets)
{
    AgentScriptay agent;
    agent.reponse = UniChaine(octets, UniChaine::kCodageUTF8);
    SansExceptionJson([&] { agent.CorrectionAutomatiqueEstActivee(); });
    SansExceptionJson([&] { agent.DonneEtatInstallationQuorvel(true); });
    SansExceptionJson([&] { agent.DonnePortServeurWebSocket(); });
    SansExceptionJson([&] { agent.DonneConfigurationMenuQuorvel(); });
    SansExceptionJson([&] { agent.DonneReglagesVigimel(); });
    SansExceptionJson([&] { agent.AnalyseTexte(CommunicationAgentVorlink::TexteCourriel(), false); });
}

void Versions(std::string_view octets)
{
    // Three successive cuts give four texts: the seed that begins with 1.0 yields 1.0, 1.2, 0.5
    // and 1.
    auto [a, reste] = fuzz::Coupe(octets);
    auto [b, reste2] = fuzz::Coupe(reste);
    auto [c, d] = fuzz::Coupe(reste2);
    auto const v = [](std::string_view s) { return UniChaine(std::string(s), UniChaine::kCodageUTF8); };
    UniChaine const va = v(a), vb = v(b), vc = v(c), vd = v(d);
    using namespace RoutinesGestionVersions;
    (void)DonneVersionEdition(va);
    (void)DonneVersionMiseAjour(va);
    (void)EstCompatible(va, vb);
    (void)EstVersionPlusRecent(va, vb);
    (void)EstVersionPlusRecentOuEgale(va, vb);
    (void)DonnneVersionMinPourEdition(va, vb, DonneVersionEdition(vc));
    (void)DonnneVersionMaxPourEdition(va, vb, DonneVersionEdition(vc));
    (void)DonneSiVersionConnecteurEstAJour(va, vb, u'.');
    // Both bounds start empty and are passed to the call below, which runs on their values after
    // DonneVersionPrisEnCharge. That function stands first in the condition, so it runs for each
    // input.
    UniChaine bas, haut;
    if (DonneVersionPrisEnCharge(va, vb, vc, vd, bas, haut) &&
        (!EstVersionLisible(va) || !EstVersionLisible(vb) || !EstVersionLisible(vc) || !EstVersionLisible(vd)))
        __builtin_trap(); // a bound that is not understood never shares a version
    (void)RoutinesAgentTexteur::EstCompatibleAvecAgentVorlink(va, vb, bas, haut);
    (void)RoutinesAgentTexteur::VersionPrendEnChargePrimitiveCorrigeAvecContexte(va);
    (void)RoutinesAgentTexteur::VersionPrendEnChargePrimitiveDebuteCorrectionAutomatique(vb);
}

} // namespace

// The seeds cover each check: results alone and under a key, plain values of several types, an
// e-mail request, an encoded text, and version lists.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    VigimelVorlink::Detection d;
    d.type = VigimelVorlink::Detection::kPieceJointe;
    d.mention = "voir la pièce jointe";
    d.langues = 1;
    VigimelVorlink::ResultatsVigimel r(VigimelVorlink::ResultatsVigimel::kAucune, {d});
    r.AvertisPourAbenceDeDetection();
    json const resultats = r;
    graines.push_back(resultats.dump());
    // The bare results above suit the direct reading in Commande; this wrapped form reaches the
    // reading through the _dib29 key.
    graines.push_back(json{{"_dib29", resultats}, {"message", "VigimelAnalyseTexte"}}.dump());
    graines.push_back(R"({"_dib29":true})");
    graines.push_back(R"({"_dib29":2.7})");
    graines.push_back(R"({"_dib29":"<menu/>"})");
    nbk::ChaineNAvecAttributs courriel(nbk::ChaineN(u"Bonjour, voici la pièce jointe."));
    // The range 0 to 7 covers the word Bonjour.
    courriel.MetsAttribut(0, 7, 2);
    json texte;
    courriel.EncodeEnJSON(texte, true);
    graines.push_back(json{{"texteCourriel", texte}, {"_dib105", "requeteVigimel"}}.dump());
    graines.push_back(UniChaine::ConvertisseurUTF8DuFil().to_bytes(
        EncodeChainePourCommandeJson(UniChaine(u"<msg-\u00e9@x> 𝄞")).Texte()));
    // The literals are split after each separator because a hexadecimal escape takes all the hex
    // digits that follow: unsplit, the 1 of 1.2 would join the escape.
    graines.push_back("1.0\x01" "1.2\x01" "0.5\x01" "1");
    // A negative number, a doubled dot, a part too large for 32 bits and a letter.
    graines.push_back("-1.0\x01" "1..2\x01" "99999999999.1\x01" "x");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // The copy takes its length from taille, so zero bytes inside the input are kept.
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    Commande(octets);
    Base64(octets);
    Reponses(octets);
    Versions(octets);
    return 0;
}
