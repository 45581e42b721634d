// A connected document's host answers, from any bytes: the first byte chooses
// the reader, the rest is the host's answer (or a text and its positions). The
// handshake, every agent request that reads an answer, the zone list (read
// alone and through the agent) and the write-back answer, with its refusals and
// questions answered by the alerts' hook; then the word at a caret and the
// selection for the tools on arbitrary UTF-16 and positions; then the zone
// records over a zone list (filtered as HTML, as a mail), their interval and
// their ranges, sub-texts and write-backs at positions taken from the bytes.
// Nothing may read outside a text, and every answer ends in a value or a
// documented exception.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QByteArray>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application-core/AjustementSelection.h"
#include "Quorvel/application-core/ExceptionDecalage.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/application-core/ZoneDeTexteVorlink.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/CommandesJson.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libguikit/composites/CrochetAlertes.h"

fuzz::Graines fuzz::FaisGraines()
{
    nlohmann::json zone;
    zone["_dib99"] = "Y29ycHM=";
    zone["_dib31"] = 3;
    zone["_dib32"] = 7;
    TexteZone::DecodeDeJSON(nlohmann::json{{"_dib30", "Le chat dort."}}, false).EncodeEnJSON(zone, true);
    std::string const zones = nlohmann::json{{"_dib100", nlohmann::json::array({zone})}}.dump();
    return {
        std::string("\x00", 1) + R"({"_dib78":false,"_dib77":"DQo=","formatTexte":5,"estEditeurInterne":true})",
        std::string("\x01") + zones,
        std::string("\x02") + R"({"_dib29":false,"alerteMessage":"TGUgY2hhdCBkb3J0Lg==","typeTraiteDetection":4})",
        std::string("\x02") + R"({"alerteEnsBoutons":640,"alerteBoutonDefaut":128,"alerteExplication":"eA=="})",
        std::string("\x03") + R"({"_dib29":"TGUgY2hhdCBkb3J0Lg==","_dib37":"eA==","_dib49":1,"_dib50":9})",
        std::string("\x04\x05\x00\x00\x00\x09\x00\x00\x00", 9) + std::string("l\0\x19 h\0o\0m\0m\0e\0", 14),
        std::string("\x05\x03\x00\x00\x00\x07\x00\x00\x00") + zones,
    };
}

// The host's questions build an alert's widgets: fontconfig keeps its caches
// where the leak checker cannot follow them. Only that library is excused.
extern "C" char const *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

QApplication *gQtReponsesTexteur = nullptr;

std::unique_ptr<AgentTexteurVorlink> AgentReponsesTexteur(std::string const &reponse)
{
    auto agent = std::make_unique<AgentTexteurVorlink>(UniChaine(u"Id=\"7\""), UniChaine(u"c"), 7, nullptr);
    agent->versionIATMax = UniChaine(u"1.2");
    agent->MetsTransport([reponse](UniChaine const &) { return UniChaine(reponse, UniChaine::kCodageUTF8); });
    agent->MetsTestAppelEntrant([] { return false; });
    return agent;
}

int32_t LisEntierReponsesTexteur(std::string_view octets, std::size_t position)
{
    uint32_t valeur = 0;
    if (octets.size() >= position + 4)
        std::memcpy(&valeur, octets.data() + position, 4);
    return static_cast<int32_t>(valeur);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, size_t taille)
{
    if (gQtReponsesTexteur == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nom[] = "fuzz_reponses_texteur";
        static char *argv[] = {nom, nullptr};
        gQtReponsesTexteur = new QApplication(argc, argv);
    }
    if (taille == 0)
        return 0;
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    std::string const reponse(octets.substr(1));
    CrochetAlertes crochet(DDialogue::kBoutonOui);
    switch (donnees[0] % 6) {
    case 0: {
        auto agent = AgentReponsesTexteur(reponse);
        agent->EtablisLien(UniChaine(), UniChaine(), 0);
        agent->LienEstRompu();
        agent->DocumentAChange();
        agent->LienTexteurEtabli();
        agent->TexteEstSynchronise();
        agent->EtatCorrectionEstGereParTexteur();
        break;
    }
    case 1: {
        // The text as the agent receives it (bytes that are not UTF-8 already
        // replaced), so that both roads read the same reply.
        std::vector<std::shared_ptr<InfosZoneDeTexte>> lues;
        try {
            LisZonesDeTexte(ConvertisChaineEnJSON(to_string(UniChaine(reponse, UniChaine::kCodageUTF8))), lues);
        } catch (nlohmann::json::exception const &) {
        }
        for (auto const &zone : lues)
            if (zone->DonneDebutSelection() < 0 || zone->DonneDebutSelection() > zone->DonneFinSelection() ||
                static_cast<uint32_t>(zone->DonneFinSelection()) > zone->DonneLongueur())
                __builtin_trap();
        auto agent = AgentReponsesTexteur(reponse);
        ListeZonesDeTexte zones;
        agent->RafraichisZonesDeTexte(zones);
        if (zones.size() != lues.size())
            __builtin_trap();
        for (auto const &zone : zones)
            zone->RemplaceDansCopie(zone->DonneDebutSelection(), zone->DonneFinSelection(), UniChaine(u"x"));
        break;
    }
    case 2: {
        auto agent = AgentReponsesTexteur(reponse);
        ZoneDeTexteVorlink zone(agent.get(), TexteZone(), 0, 0, UniChaine(u"corps"));
        try {
            zone.AppliqueCorrection(0, 3, 3, UniChaine(u"Le "), 0, 3, true);
            zone.CorrigeAvecContexte(0, 3, UniChaine(u"La"), UniChaine(u"Le "), 0, 3, false);
        } catch (nbk::exceptions::Exception const &) {
        }
        break;
    }
    case 3: {
        auto agent = AgentReponsesTexteur(reponse);
        std::unique_ptr<nbk::TamponMemoire> etat(agent->DonneDonneesEtatCorrection());
        agent->DonneReglagesCorrection();
        int debut = 0;
        int fin = 0;
        agent->DonneTextePourOutils(debut, fin);
        agent->DonneTexteCourrielPourVerification();
        break;
    }
    case 5: {
        // The records of the zones an answer gives, at positions from the bytes.
        static std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();
        int32_t const a = LisEntierReponsesTexteur(octets, 1);
        int32_t const b = LisEntierReponsesTexteur(octets, 5);
        std::string const liste(octets.size() > 9 ? octets.substr(9) : std::string_view());
        auto agent = AgentReponsesTexteur(liste);
        AgentTexteurVorlink *brut = agent.get();
        AgentTexteur proprietaire(std::move(agent));
        proprietaire.MetsFormatTexteDocument(0, (a & 1) ? AgentTexteur::kFormatHtml : AgentTexteur::kFormatMarkdown);
        proprietaire.capaciteTexteur2 = (a & 2) != 0;
        ListeZonesDeTexte zones;
        brut->RafraichisZonesDeTexte(zones);
        for (auto const &z : zones) {
            ZoneDeTexte record(&proprietaire, z, 0);
            record.AppliqueFiltres(*contexte);
            record.CalculeIntervalleAnalyse(*contexte);
            int const longueur = static_cast<int>(record.DonneTexteInterne().Longueur());
            if (record.DonneDebutIntervalle() < 0 || record.DonneDebutIntervalle() > record.DonneFinIntervalle() ||
                record.DonneFinIntervalle() > longueur)
                __builtin_trap();
            record.LimiteFinIntervalle(b);
            record.VerifieIntervalleRemplacable(a, b);
            record.DonneSousTexte(a, b, true);
            record.DonneSousTexte(a, b, false);
            record.SelectionneIntervalle(a, b);
            try {
                record.RemplaceIntervalle(a, b, UniChaine(u"x"), true, a & 3, (b & 1) != 0);
            } catch (nbk::exceptions::Exception const &) {
            }
            if (static_cast<int>(record.DonneTexteInterne().Longueur()) < record.DonneFinIntervalle())
                __builtin_trap();
        }
        break;
    }
    default: {
        int32_t const debut = LisEntierReponsesTexteur(octets, 1);
        int32_t const fin = LisEntierReponsesTexteur(octets, 5);
        std::string_view const brut = octets.size() > 9 ? octets.substr(9) : std::string_view();
        std::u16string texte(brut.size() / 2, u'\0');
        if (!texte.empty())
            std::memcpy(texte.data(), brut.data(), texte.size() * 2);
        // The text alone in its buffer, so that a read past it is caught.
        std::unique_ptr<char16_t[]> tampon(new char16_t[texte.size() + 1]);
        if (!texte.empty())
            std::memcpy(tampon.get(), texte.data(), texte.size() * 2);
        int const n = static_cast<int>(texte.size());
        int d = debut;
        int f = debut;
        if (AjusteCurseurAuMot(tampon.get(), n, d, f) && (d < 0 || f > n || d > f))
            __builtin_trap();
        d = debut;
        f = fin;
        bool const valide = d >= 0 && d <= f && f <= n;
        RestreintSelectionPourOutils(tampon.get(), n, d, f);
        if (valide && (d < 0 || f > n || d > f))
            __builtin_trap();
        break;
    }
    }
    return 0;
}
