// The correction zone's detections list over a real correction: Debian's
// French reference manual (debian-reference-fr, tags stripped) corrected by
// the staged modules in a zone of a small benchmark window, offscreen, with
// the list open on every section so that its rows are all laid out.
//
// BM_ActualiseSansChangement: ActualiseListeDetections when nothing changed
// (the snapshot of the tree built and compared, no reset), beside what the
// snapshot avoids: the same model reset over the same root and the tree view
// laid out again. Counter actualise_sur_reinitialisation (aim: at most 0.5);
// sans_memo_sur_reinitialisation is the same check with every row's texts
// composed afresh (the rows' memos switched off), as it ran before them.
//
// BM_RafraichisLigne: RafraichisListeCorrections on the 4,000th row (its index
// from the stored persistent index, the selection, the scrolling), beside
// QAbstractItemModel::match finding the same row by its element. Counter
// rafraichis_sur_match (aim: at most 0.2).

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreZoneBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace {

constexpr std::size_t kLongueurManuel = 1'500'000;
constexpr int kLigneVisee = 4000;
using Donnees = bancs::MoteurEtManuel;

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

using bancs::FenetreBanc;

// Every row of the model in display order, each section opened in the view.
void OuvreEtCompte(QAbstractItemModel &modele, QTreeView &vue, QModelIndex const &parent,
                   std::vector<QModelIndex> &lignes)
{
    int const n = modele.rowCount(parent);
    for (int i = 0; i < n; ++i) {
        QModelIndex const index = modele.index(i, 0, parent);
        lignes.push_back(index);
        if (modele.rowCount(index) > 0) {
            vue.expand(index);
            OuvreEtCompte(modele, vue, index, lignes);
        }
    }
}

struct ZoneBanc {
    FenetreBanc fenetre;
    bancs::AgentManuel agent;
    ZoneCorrection *zone = nullptr;
    std::vector<QModelIndex> lignes;

    explicit ZoneBanc(Donnees &d) : agent(d.texte)
    {
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        fenetre.resize(1200, 900);
        zone = new ZoneCorrection(d.moteur->contexte.get(), &fenetre,
                                  std::make_unique<CtrlCorrecteur>(*d.moteur->contexte, false));
        zone->setParent(&fenetre);
        fenetre.layout()->addWidget(zone);
        fenetre.show();
        CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
        ctrl->AttacheTexteur(&agent);
        while (!(ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter()))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        zone->ActualiseListeDetections();
        QCoreApplication::processEvents();
        OuvreEtCompte(*zone->DonneModeleDetections(), *zone->DonneVueDetections(), QModelIndex(), lignes);
        zone->DonneVueDetections()->doItemsLayout();
        zone->ActualiseListeDetections();
    }
    ~ZoneBanc() { delete zone; }
};

std::unique_ptr<ZoneBanc> zone;

ZoneBanc *LaZone()
{
    if (zone == nullptr) {
        Donnees &d = LesDonnees();
        if (!d.moteur->Charge() || d.texte.empty())
            return nullptr;
        zone = std::make_unique<ZoneBanc>(d);
    }
    return zone.get();
}

void BM_ActualiseSansChangement(benchmark::State &etat)
{
    ZoneBanc *z = LaZone();
    if (z == nullptr) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    ListeCorrModele *modele = z->zone->DonneModeleDetections();
    DTreeViewRapide *vue = z->zone->DonneVueDetections();
    ElementLDD *const racine = modele->DonneRacine();
    bancs::MesureAlternee<3> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                modele->MetsRacine(nullptr);
                modele->MetsRacine(racine);
                std::vector<QModelIndex> lignes;
                lignes.reserve(z->lignes.size());
                OuvreEtCompte(*modele, *vue, QModelIndex(), lignes);
                vue->doItemsLayout();
            },
            [&] { z->zone->ActualiseListeDetections(); },
            [&] {
                // What the check cost before the rows kept their texts: every
                // row's texts composed afresh.
                ElementLDD::MetsMemoireTextesActive(false);
                z->zone->ActualiseListeDetections();
                ElementLDD::MetsMemoireTextesActive(true);
            });
    etat.counters["lignes"] = static_cast<double>(z->lignes.size());
    mesure.Ratio(etat, 1, "actualise_sur_reinitialisation");
    mesure.Ratio(etat, 2, "sans_memo_sur_reinitialisation");
}

void BM_RafraichisLigne(benchmark::State &etat)
{
    ZoneBanc *z = LaZone();
    if (z == nullptr) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    ListeCorrModele *modele = z->zone->DonneModeleDetections();
    if (z->lignes.size() <= static_cast<std::size_t>(kLigneVisee)) {
        etat.SkipWithError("the correction gave fewer rows than the row aimed at");
        return;
    }
    QModelIndex const visee = z->lignes[kLigneVisee];
    ElementLDD *const element = modele->DonneElement(visee);
    QVariant const cle = QVariant::fromValue(element);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                QModelIndexList const trouves = modele->match(modele->index(0, 0), Qt::DisplayRole, cle, 1,
                                                              Qt::MatchExactly | Qt::MatchRecursive);
                benchmark::DoNotOptimize(trouves.size());
            },
            [&] { z->zone->RafraichisListeCorrections(element, false); });
    etat.counters["lignes"] = static_cast<double>(z->lignes.size());
    mesure.Ratio(etat, 1, "rafraichis_sur_match");
}

BENCHMARK(BM_ActualiseSansChangement)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RafraichisLigne)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The zone and its controller go before the engine stops.
    zone.reset();
    LesDonnees().moteur->Arrete();
    return 0;
}
