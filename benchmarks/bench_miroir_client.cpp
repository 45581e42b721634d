// The client mirror under typing: a 10,000-sentence document announced by one cut
// and 10,000 analyses, then 1,000 keystrokes typed in its middle (each a
// RemplacerTexte of one character), with a late cut every 50 keystrokes that
// places the sentence being typed again. Beside it, the floor of the shifting work:
// the same edits applied to a plain sorted vector of the sentence starts (the starts
// after the keystroke shifted, the typed sentence taken out, and put back with
// std::vector::insert at each late cut). Counters: "us_par_frappe" is the mirror's
// time per keystroke, "ratio" the mirror's time over the vector's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "benchmarks/MesureAlternee.h"

namespace {

namespace actions = correcteur::async::actions;
namespace evenements = correcteur::async::evenements;
using correcteur::async::ClientCorrecteurAsync;
using correcteur::async::Uuid;

constexpr int kPhrases = 10000;
constexpr int32_t kLongueur = 60;
constexpr int kFrappes = 1000;
constexpr int kFrappesParDecoupage = 50;

Uuid Id(int n)
{
    Uuid u{};
    u.data[0] = static_cast<uint8_t>(n >> 16);
    u.data[1] = static_cast<uint8_t>(n >> 8);
    u.data[2] = static_cast<uint8_t>(n);
    return u;
}

ClientCorrecteurAsync Document()
{
    ClientCorrecteurAsync c;
    c.Appliquer(actions::Initialiser{});
    evenements::NouveauDecoupage d;
    d.versionDocument = 1;
    for (int i = 0; i < kPhrases; ++i)
        d.nouvellesPhrases.push_back({Id(i + 1), i * kLongueur, i * kLongueur + kLongueur, false});
    c.Consomme(d);
    for (int i = 0; i < kPhrases; ++i) {
        evenements::AnalyseLocale a;
        a.idPhrase = Id(i + 1);
        correcteur::analyse::Detection det;
        det.id = 1;
        det.intervalle = {3, 8};
        a.resultats.detections.push_back(det);
        c.Consomme(a);
    }
    return c;
}

void BM_FrappeAuMilieu(benchmark::State &state)
{
    ClientCorrecteurAsync client = Document();
    std::vector<int32_t> debuts;
    for (int i = 0; i < kPhrases; ++i)
        debuts.push_back(i * kLongueur);

    int const milieu = kPhrases / 2;
    nbk::ChaineN const lettre(u"a");
    // The typed sentence's extent, as the corrector would announce it again.
    int32_t const debutMilieu = milieu * kLongueur;
    int32_t finMilieu = debutMilieu + kLongueur;
    int32_t position = debutMilieu + 10;
    bool juste = true;

    auto miroir = [&] {
        int32_t p = position;
        int32_t fin = finMilieu;
        for (int k = 1; k <= kFrappes; ++k) {
            actions::RemplacerTexte r;
            r.diff.intervalle = {p, p};
            r.diff.texte = lettre;
            client.Appliquer(std::move(r));
            ++p;
            ++fin;
            if (k % kFrappesParDecoupage == 0) {
                // The corrector's cut of the sentence being typed, which drops the
                // local shifts of the versions before it.
                evenements::NouveauDecoupage d;
                d.versionDocument = static_cast<uint32_t>(client.versionDocument);
                d.nouvellesPhrases.push_back({Id(milieu + 1), debutMilieu, fin, false});
                client.Consomme(std::move(d));
            }
        }
    };
    auto vecteur = [&] {
        int32_t p = position;
        for (int k = 1; k <= kFrappes; ++k) {
            auto const touche = std::upper_bound(debuts.begin(), debuts.end(), p) - 1;
            bool const present = touche >= debuts.begin() && *touche == debutMilieu;
            auto suivante = present ? debuts.erase(touche) : touche + 1;
            for (; suivante != debuts.end(); ++suivante)
                *suivante += 1;
            ++p;
            if (k % kFrappesParDecoupage == 0)
                debuts.insert(std::lower_bound(debuts.begin(), debuts.end(), debutMilieu), debutMilieu);
        }
    };

    bancs::MesureAlternee<2> mesure;
    double tempsMiroir = 0;
    double tempsVecteur = 0;
    for (auto _ : state) {
        mesure.Tour(vecteur, miroir);
        state.SetIterationTime(mesure.DernierReel(1));
        tempsMiroir += mesure.DernierReel(1);
        tempsVecteur += mesure.DernierReel(0);
        position += kFrappes;
        finMilieu += kFrappes;
        juste = juste && client.decoupageSelonOrdre.size() == static_cast<std::size_t>(kPhrases)
            && debuts.size() == static_cast<std::size_t>(kPhrases);
    }
    if (!juste)
        state.SkipWithError("a late cut did not place the typed sentence back");
    mesure.Ratio(state, 1, "ratio");
    double const frappes = static_cast<double>(state.iterations()) * kFrappes;
    state.counters["us_par_frappe"] = tempsMiroir / frappes * 1e6;
    state.counters["us_par_frappe_vecteur"] = tempsVecteur / frappes * 1e6;
}

} // namespace

BENCHMARK(BM_FrappeAuMilieu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
