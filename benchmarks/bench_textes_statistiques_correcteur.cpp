// The statistics bar's texts of the corrector on a whole document taken up by
// the controller (Debian's French reference manual, tags stripped, about 3,000
// sentences): ActualiseTextesStatistiques alone (the current prism's count
// label, the sentences, words and characters, each a catalogue plural with
// its number in the display locale, handed to the window) beside a reference
// that writes the same four labels with QLocale's number formatting and
// QString::arg on fixed French texts, in the same run, alternately
// (MesureAlternee). Counters: us_textes (one refresh), us_reference, and the
// ratio textes_sur_reference (wall and CPU); us_langues is one refresh of the
// text's language shares, as each analysis tick asks for it.

#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QString>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr std::size_t kLongueurManuel = 190'000;
constexpr int kAppelsParTour = 200;

using Donnees = bancs::MoteurEtManuel;

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

void BM_TextesStatistiques(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    bancs::FenetreTexte fenetre;
    bancs::AgentManuel agent(d.texte);
    std::unique_ptr<CtrlCorrecteur> ctrl = bancs::CorrecteurAnalyse(d, fenetre, agent);
    ctrl->prismeCourant = Prisme::FiltreCorrLing();

    int const phrases = static_cast<int>(ctrl->affichagesAffiches.Taille());
    int64_t const mots = ctrl->statistiquesTotaux.nbMots;
    int64_t const caracteres = ctrl->statistiquesTotaux.nbCaracteres;
    int const detections = ctrl->DonneNbActivesPrisme(Prisme::FiltreCorrLing(), false, -1);
    QLocale const locale(QLocale::French, QLocale::Canada);
    std::size_t somme = 0;
    bancs::MesureAlternee<2> mesure;
    double reference = 0, textes = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int i = 0; i < kAppelsParTour; ++i) {
                    QString const t[] = {
                        QStringLiteral("%1 détections").arg(locale.toString(detections + i)),
                        QStringLiteral("%1 phrases").arg(locale.toString(phrases + i)),
                        QStringLiteral("%1 mots").arg(locale.toString(mots + i)),
                        QStringLiteral("%1 caractères").arg(locale.toString(caracteres + i)),
                    };
                    for (QString const &s : t)
                        somme += static_cast<std::size_t>(s.size());
                }
            },
            [&] {
                for (int i = 0; i < kAppelsParTour; ++i) {
                    ctrl->ActualiseTextesStatistiques(true);
                    somme += static_cast<std::size_t>(ctrl->textesStatistiques.principal.Longueur());
                }
            });
        reference += mesure.DernierReel(0);
        textes += mesure.DernierReel(1);
    }
    benchmark::DoNotOptimize(somme);
    double const n = static_cast<double>(etat.iterations()) * kAppelsParTour;
    etat.counters["phrases"] = phrases;
    etat.counters["us_textes"] = textes * 1e6 / n;
    etat.counters["us_reference"] = reference * 1e6 / n;
    mesure.Ratio(etat, 1, "textes_sur_reference");
    // The languages of the text, refreshed at each analysis tick.
    auto const debut = std::chrono::steady_clock::now();
    for (int i = 0; i < kAppelsParTour; ++i)
        somme += ctrl->MetsAJourLanguesTexte() ? 1 : 0;
    etat.counters["us_langues"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count() * 1e6 / kAppelsParTour;
    benchmark::DoNotOptimize(somme);
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}
BENCHMARK(BM_TextesStatistiques)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
