// A connected document's zone list holding 1 MB of attributed French text (the
// Debian reference's French pages, with a style run every 40 characters), read
// as the text agent reads it (strict parse, then the zone-list reader with its
// Base64 text and runs) beside nlohmann::json::parse of the same bytes alone.
// The ratio "rapport" is the reader's time over the bare parse (target: 1.3 at
// most). The resynchronisation's ratio waits for the zone record.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "libappcore/connector/CommandesJson.h"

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

} // namespace

BENCHMARK(LectureListeZones)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
