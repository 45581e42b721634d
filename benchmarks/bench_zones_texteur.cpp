// A connected document's zone list holding 1 MB of attributed French text (the
// Debian reference's French pages, with a style run every 40 characters), read
// as the text agent reads it (strict parse, then the zone-list reader with its
// Base64 text and runs) beside nlohmann::json::parse of the same bytes alone.
// The ratio "rapport" is the reader's time over the bare parse (target: 1.3 at
// most).
//
// The resynchronisation of a zone record over 200 KB of the French reference
// after one sentence was inserted in its middle (before the old interval),
// beside cutting the whole new text into sentences once with the engine on the
// staged modules. The ratio "rapport" is the resynchronisation's time over the
// whole cut (target: 0.5 at most: the windows cut only around the old interval).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libappcore/connector/CommandesJson.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"

namespace {

std::string ListeZonesBanc()
{
    std::u16string texte = bancs::TexteManuelDebian("fr", 1 << 20);
    if (texte.empty())
        texte.assign(1 << 20, u'é');
    nlohmann::json zone;
    zone["_dib99"] = "Y29ycHM=";
    zone["_dib31"] = 120;
    zone["_dib32"] = 180;
    TexteZone attribue = TexteZone::DecodeDeJSON(
        nlohmann::json{{"_dib30", to_string(UniChaine(texte.data(), static_cast<int>(texte.size())))}}, false);
    for (TexteZone::P debut = 0; debut + 10 < attribue.Longueur(); debut += 40)
        attribue.MetsAttribut(debut, 10, 1u << (debut / 40 % 3));
    attribue.EncodeEnJSON(zone, true);
    return nlohmann::json{{"_dib100", nlohmann::json::array({zone})}}.dump();
}

void LectureListeZones(benchmark::State &etat)
{
    std::string const octets = ListeZonesBanc();
    bancs::MesureAlternee<2> mesure;
    std::size_t zonesLues = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { benchmark::DoNotOptimize(nlohmann::json::parse(octets)); },
                    [&] {
                        std::vector<std::shared_ptr<InfosZoneDeTexte>> zones;
                        LisZonesDeTexte(ConvertisChaineEnJSON(octets), zones);
                        zonesLues += zones.size();
                    });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    benchmark::DoNotOptimize(zonesLues);
    etat.counters["octets"] = static_cast<double>(octets.size());
}

// A host zone that only gives its text (nothing is written back here).
class ZoneBanc : public InterfaceQuorvelZoneDeTexte {
public:
    explicit ZoneBanc(std::u16string t) : texte(std::move(t)) {}
    int32_t DonneDebutSelection() const override { return 0; }
    int32_t DonneFinSelection() const override { return 0; }
    UniChaine DonneIdentifiant() const override { return UniChaine(u"corps"); }
    TexteZone DonneTexteAvecAttributs() const override { return TexteZone(nbk::ChaineN(std::u16string_view(texte))); }
    uint32_t DonneLongueur() const override { return static_cast<uint32_t>(texte.size()); }
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    bool CorrigeAvecContexte(int, int, UniChaine const &, UniChaine const &, int, int, bool) override { return true; }
    void SelectionneIntervalle(int, int) override {}

private:
    std::u16string texte;
};

bancs::MoteurModules &MoteurZonesBanc()
{
    static bancs::MoteurModules moteur(QUORVEL_BENCH_APP_DIR);
    return moteur;
}

void ResynchronisationZone(benchmark::State &etat)
{
    bancs::MoteurModules &moteur = MoteurZonesBanc();
    if (!moteur.Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(*moteur.contexte, nullptr, eLangue::Invalide, nullptr));
    std::u16string const ancien = bancs::TexteManuelDebian("fr", 200 * 1000);
    if (ancien.size() < 100000 || !ctrl) {
        etat.SkipWithError("the French reference is not installed");
        return;
    }
    AgentTexteur proprietaire(nullptr);
    // The old interval: some 2,000 characters in the middle, from a paragraph on.
    std::size_t const milieu = ancien.find(u'\n', ancien.size() / 2) + 1;
    auto precedent = std::make_unique<ZoneDeTexte>(&proprietaire, std::make_shared<ZoneBanc>(ancien), 0);
    precedent->AppliqueFiltres(*moteur.contexte);
    int const debut = static_cast<int>(milieu);
    precedent->MetsIntervalle(ZoneDeTexte::kModeBorne, debut, debut + 2000);
    TexteACorriger anciennes(false);
    anciennes.Zones.push_back(precedent->DonneZoneACorriger());
    ZoneDeTexte::PhrasesSynchro phrases;
    ctrl->DecoupeTexteACorriger(anciennes, phrases);
    // One sentence inserted before it.
    std::u16string const nouveau = ancien.substr(0, milieu - 200) +
                                   u"Une phrase nouvelle est apparue ici pendant la correction. " +
                                   ancien.substr(milieu - 200);
    auto zoneNouvelle = std::make_shared<ZoneBanc>(nouveau);
    TexteACorriger tout(TexteZone(nbk::ChaineN(std::u16string_view(nouveau))), false);

    bancs::MesureAlternee<2> mesure;
    int64_t debutTrouve = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                ZoneDeTexte::PhrasesSynchro toutes;
                ctrl->DecoupeTexteACorriger(tout, toutes);
                benchmark::DoNotOptimize(toutes.size());
            },
            [&] {
                ZoneDeTexte record(&proprietaire, zoneNouvelle, 0);
                record.AppliqueFiltres(*moteur.contexte);
                record.Resynchronise(*precedent, phrases, *ctrl);
                debutTrouve = record.DonneDebutIntervalle();
            });
        etat.SetIterationTime(mesure.DernierReel(1));
    }
    mesure.Ratio(etat, 1, "rapport");
    // The interval found again: the old start moved by the inserted sentence.
    etat.counters["decalage"] = static_cast<double>(debutTrouve - debut);
    etat.counters["octets"] = static_cast<double>(nouveau.size() * 2);
    ctrl.reset();
}

} // namespace

BENCHMARK(LectureListeZones)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ResynchronisationZone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine stops before the process ends, its workers with it.
    CtrlFilsAnalyse::Commun()->ArreteFils();
    MoteurZonesBanc().Arrete();
    return 0;
}
