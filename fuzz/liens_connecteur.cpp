// The connector links' readers from any bytes: the members the agent link and
// the desktop-program link read of a request before they carry it, and the
// answers of the tool launch, of the text requests and of the hidden-windows
// question. Each either gives its value or raises the JSON library's error (the
// hidden-windows reader never raises); a request whose members were read is
// written again and must read back the same. Seeded with the requests the links
// write.

#include <nlohmann/json.hpp>

#include <list>
#include <string>
#include <string_view>

#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "libappcore/connector/CommunicationQuorvelBureauWin.h"
#include "libappcore/connector/LiensConnecteur_p.h"

namespace {

using nlohmann::json;
using namespace appcore::liens;

template <class F>
void SaufErreurJson(F &&f)
{
    try {
        f();
    } catch (json::exception const &) {
    }
}

std::string Octets(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

template <class F>
std::string Issue(F &&f)
{
    try {
        return f();
    } catch (json::exception const &e) {
        return "erreur " + std::to_string(e.id);
    }
}

void Requete(std::string_view octets)
{
    // The RapidJSON path and the JSON library alone agree, values and errors.
    for (bool defaut : {false, true}) {
        auto const agent = [&](bool rapide) {
            return Issue([&] {
                MembresRequeteAgent const m = LisMembresRequeteAgent(octets, defaut, rapide);
                return std::to_string(m.prendFocus) + std::to_string(m.verifieConnexion);
            });
        };
        if (agent(true) != agent(false))
            __builtin_trap();
    }
    auto const bureau = [&](bool rapide) {
        return Issue([&] {
            MembresRequeteBureau const m = LisMembresRequeteBureau(octets, rapide);
            return std::to_string(m.lanceApplication) + std::to_string(m.prendFocus) + m.message + "|" +
                   std::to_string(m.moduleQuorvel);
        });
    };
    if (bureau(true) != bureau(false))
        __builtin_trap();
    SaufErreurJson([&] {
        MembresRequeteAgent const a = LisMembresRequeteAgent(octets, false);
        MembresRequeteAgent const b = LisMembresRequeteAgent(octets, true);
        // Only the missing "PrendFocus" takes the default.
        if (a.verifieConnexion != b.verifieConnexion)
            __builtin_trap();
    });
    SaufErreurJson([&] {
        MembresRequeteBureau const m = LisMembresRequeteBureau(octets);
        // What was read writes and reads back with the same members.
        std::string const relu = Octets(SerialiseJson(ConvertisChaineEnJSON(std::string(octets))));
        MembresRequeteBureau const n = LisMembresRequeteBureau(relu);
        if (m.lanceApplication != n.lanceApplication || m.prendFocus != n.prendFocus || m.message != n.message ||
            m.moduleQuorvel != n.moduleQuorvel)
            __builtin_trap();
    });
}

void Reponses(std::string const &octets)
{
    // As the channel hands an answer over: the bytes as UTF-8, and as UTF-16
    // units (lone surrogates included).
    UniChaine const utf8(octets, UniChaine::kCodageUTF8);
    std::u16string unites(octets.size() / 2, u'\0');
    for (std::size_t i = 0; i < unites.size(); ++i)
        unites[i] = static_cast<char16_t>(static_cast<unsigned char>(octets[2 * i]) |
                                          (static_cast<unsigned char>(octets[2 * i + 1]) << 8));
    for (UniChaine const &reponse : {utf8, UniChaine(unites)}) {
        SaufErreurJson([&] { (void)LisReponseLanceOutil(reponse); });
        SaufErreurJson([&] { (void)LisReponseTexte(reponse); });
        (void)LisReponseEstCachay(reponse);
    }
}

// The links' requests as they write them, caught before the transport.
class AgentEcrivain : public CommunicationAgentVorlinkWin {
public:
    mutable fuzz::Graines *graines = nullptr;
    bool EstEnExecution() const override { return true; }

protected:
    UniChaine ExecuteRequete(UniChaine requete) const override
    {
        graines->push_back(Octets(requete));
        return UniChaine();
    }
    UniChaine ExecuteRequeteLanceOutil(UniChaine requete, IDispatch *, IDispatch *) const override
    {
        graines->push_back(Octets(requete));
        return UniChaine(u"{\"_dib29\":true}");
    }
};

class BureauEcrivain : public CommunicationQuorvelBureauWin {
public:
    fuzz::Graines *graines = nullptr;

protected:
    UniChaine ExecuteRequete(UniChaine requete) override
    {
        graines->push_back(Octets(requete));
        return UniChaine();
    }
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    UniChaine const texte(u"L\u00e9 \"q\" \U0001D11E");
    AgentEcrivain agent;
    agent.graines = &graines;
    agent.ActiveJournalAgentVorlink(true);
    agent.AfficheAlerteEphemere(4660, texte, texte);
    agent.AfficheDialoguePatience(7, texte, 500, 3000);
    agent.DonneTexteRepris(texte);
    agent.ReinitialiseInfosCourrielVG(texte, texte);
    agent.LanceOutilQuorvelPourConnecteur(UniChaine(), 42, QorvDefs::kModuleCorrecteur, texte, texte, texte, texte,
                                          texte, nullptr, nullptr);
    agent.RechargeFichiersLibparlance();
    agent.AjusteAffichageFiole(true);
    BureauEcrivain bureau;
    bureau.graines = &graines;
    bureau.AfficheCacheFenetresQuorvel(true, UniChaine());
    bureau.ApplicationEstCachay();
    bureau.LanceDicoAvecVedette(texte, texte, texte);
    bureau.PasserLigneDeCommande({"-corrige", "/tmp/a b.txt"});
    bureau.LanceOutilSurFenetreQuorvel(QorvDefs::kModuleCorrecteur, 2);
    bureau.FermeModuleDuCourriel(texte);
    graines.push_back(R"({"message":"LanceOutil","moduleQuorvel":1,"LanceApplication":false})");
    graines.push_back(R"({"_dib29":true})");
    graines.push_back(R"({"_dib29":"réponse"})");
    graines.push_back(R"({"_dib29":"\ud800"})");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    Requete(octets);
    Reponses(octets);
    return 0;
}
