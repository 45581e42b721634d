// Parsing, reading and writing a large JSON document (about 4 MB of connector-like
// messages) with DocumentJSON, each measured side by side, in the same iteration,
// with nlohmann-json doing the same work on the same input, the two in turns. The
// "ratio" counter is the time of DocumentJSON over the time of nlohmann-json (1 =
// as fast; lower is faster) on the wall clock, "ratio_cpu" the same on the
// thread's CPU clock.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"

#include "MesureAlternee.h"

namespace {

char const *const kPhrases[] = {
    "Les \u00e9l\u00e8ves ont re\u00e7u leurs bulletins trimestriels, et la moyenne a progress\u00e9.",
    "\u00ab Voil\u00e0 o\u00f9 \u00e7a coince \u00bb, dit-elle en haussant les \u00e9paules.",
    "The committee\u2019s recommendations were adopted without amendment.",
    "Il co\u00fbte 12,50 \u20ac ou 18 $ canadiens ; l\u2019\u00e9diteur n\u2019a pas \u00e9t\u00e9 mis \u00e0 jour.",
};

// An array of messages as the connector exchanges them: a request identifier, a
// kind, the text checked, the positions and suggestions of each finding.
std::string const &Texte()
{
    static std::string const texte = [] {
        nlohmann::json messages = nlohmann::json::array();
        std::string t;
        for (int i = 0; t.size() < 4'000'000; ++i) {
            nlohmann::json detections = nlohmann::json::array();
            for (int k = 0; k < 3; ++k)
                detections.push_back({{"debut", i % 50 + k * 7},
                                      {"fin", i % 50 + k * 7 + 5},
                                      {"categorie", k == 0 ? "orthographe" : "grammaire"},
                                      {"confiance", 0.5 + 0.125 * k},
                                      {"suggestions", {"\u00e9t\u00e9", "ete", "\u00e9tait"}},
                                      {"explication", kPhrases[(i + k) % 4]}});
            messages.push_back({{"id", i},
                                {"requete", "verification"},
                                {"langue", i % 2 ? "fr" : "en"},
                                {"texte", kPhrases[i % 4]},
                                {"complet", i % 3 == 0},
                                {"detections", detections},
                                {"meta", {{"version", "12.0.0"}, {"duree", 0.0012 * i}, {"annule", nullptr}}}});
            if (i % 1000 == 999)
                t = messages.dump();
        }
        return t;
    }();
    return texte;
}

nbk::TamponMemoire const &Tampon()
{
    static nbk::TamponMemoire const tampon = [] {
        nbk::TamponMemoire t(Texte().size() + 16, true);
        t.Mets(Texte().data(), Texte().size());
        return t;
    }();
    return tampon;
}

template <typename Nous, typename Reference>
void Compare(benchmark::State &state, Nous nous, Reference reference)
{
    bancs::MesureAlternee<2> mesure;
    for (auto _ : state) {
        mesure.Tour(reference, nous);
        state.SetIterationTime(mesure.DernierReel(1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Texte().size()));
    mesure.Ratio(state, 1, "ratio");
}

void BM_Parse(benchmark::State &state)
{
    Compare(
        state,
        [] {
            DocumentJSON document(Tampon());
            benchmark::DoNotOptimize(document.EstValide());
        },
        [] {
            nlohmann::json j = nlohmann::json::parse(Texte());
            benchmark::DoNotOptimize(j.size());
        });
}

void BM_Write(benchmark::State &state)
{
    DocumentJSON document(Tampon());
    nlohmann::json const j = nlohmann::json::parse(Texte());
    Compare(
        state,
        [&document] {
            nbk::TamponMemoire sortie;
            document.EcrisDans(sortie);
            benchmark::DoNotOptimize(sortie.Taille());
        },
        [&j] {
            std::string s = j.dump();
            benchmark::DoNotOptimize(s.size());
        });
}

// Every member of every message read through the handles, against the same
// reads on the nlohmann value.
void BM_ReadMembers(benchmark::State &state)
{
    DocumentJSON document(Tampon());
    nlohmann::json const j = nlohmann::json::parse(Texte());
    Compare(
        state,
        [&document] {
            int64_t somme = 0;
            TableauJSON messages = document.TableauRacine();
            int const n = messages.Taille();
            for (int i = 0; i < n; ++i) {
                ObjetJSON m = messages.DonneObjet(i);
                somme += m.DonneEntier("id") + m.DonneChaineN("texte").Longueur() + m.DonneBooleen("complet");
                TableauJSON detections = m.DonneTableau("detections");
                int const nd = detections.Taille();
                for (int k = 0; k < nd; ++k) {
                    ObjetJSON d = detections.DonneObjet(k);
                    somme += d.DonneEntier("debut") + d.DonneEntier("fin") + static_cast<int64_t>(d.DonneDouble("confiance"));
                    somme += d.DonneChaineN("categorie").Longueur() + d.DonneTableau("suggestions").Taille();
                }
            }
            benchmark::DoNotOptimize(somme);
        },
        [&j] {
            int64_t somme = 0;
            for (auto const &m : j) {
                somme += m["id"].get<int>() + static_cast<int64_t>(m["texte"].get<std::string>().size()) +
                         m["complet"].get<bool>();
                for (auto const &d : m["detections"]) {
                    somme += d["debut"].get<int>() + d["fin"].get<int>() + static_cast<int64_t>(d["confiance"].get<double>());
                    somme += static_cast<int64_t>(d["categorie"].get<std::string>().size() + d["suggestions"].size());
                }
            }
            benchmark::DoNotOptimize(somme);
        });
}

} // namespace

BENCHMARK(BM_Parse)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMembers)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
