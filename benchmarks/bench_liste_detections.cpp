// The client model on a real session's events. At the start of the program, a
// session corrects the text of Debian's reference manual (debian-reference-fr and
// -en, tags stripped by the HTML converter, a French zone and an English zone) on
// the staged modules, and its events are recorded once; a mirror consumes them.
//
// BM_ListeDetections: a new detections list over that mirror shows the language
// pane, inserts every sentence, then invalidates and inserts again every tenth
// sentence, one edit action per step; beside it, in the same run (MesureAlternee),
// Qt's QStandardItemModel receives the same insertions, removals and moves at the
// same rows. Counters: actions per second of each, and liste_sur_qt (the list's
// time over the model's; aim: at most 1).
//
// BM_Navigation: TrouveDetectionSuivante from the start of the text to its end,
// one search per detection the pane shows, beside std::lower_bound over a flat
// vector of the same detections' starts in text order. Counters: searches per
// second of each, and navigation_sur_vecteur (aim: at most 3).

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/thread_pool.hpp>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <glog/logging.h>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/IterateursDetections.h"
#include "LibQuorvel/protocol/IterateursListeDetections.h"
#include "LibQuorvel/protocol/ListeDetections.h"
#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"

namespace {

using namespace correcteur::async;

constexpr std::size_t kLongueurZone = 200'000;
IdPrisme const kVolet(ePrismeLangue);

// A host that keeps every event and waits for the first version's end.
class Enregistreur : public CorrecteurAsync {
public:
    explicit Enregistreur(OptionsSessionCorrecteurAsync options) : CorrecteurAsync(std::move(options), [this] { Draine(); })
    {
    }
    ~Enregistreur() override { InterrompreEtAttendre(); }

    bool AttendsFin()
    {
        Draine();
        std::unique_lock l(mutex);
        condition.wait(l, [this] { return fini; });
        return !erreur;
    }
    std::vector<Evenement> evenements;

private:
    void Draine()
    {
        std::vector<Evenement> nouveaux = ConsommerJournalEvenements();
        std::lock_guard l(mutex);
        for (Evenement &e : nouveaux) {
            erreur = erreur || std::holds_alternative<evenements::Erreur>(e);
            fini = fini || erreur || std::holds_alternative<evenements::FinAnalyse>(e);
            evenements.push_back(std::move(e));
        }
        if (fini)
            condition.notify_all();
    }

    std::mutex mutex;
    std::condition_variable condition;
    bool fini = false;
    bool erreur = false;
};

// The recorded session, its mirror, and the list's actions of one run.
struct Enregistrement {
    bancs::MoteurModules moteur{QUORVEL_BENCH_APP_DIR};
    ClientCorrecteurAsync miroir;
    std::vector<Uuid> phrases;
    bool pret = false;

    Enregistrement()
    {
        if (!moteur.Charge())
            return;
        AlloueBassinAnalyseurs();
        {
            boost::asio::thread_pool pool(std::max(1u, std::thread::hardware_concurrency()));
            StTrace racine{"banc", StTraceRacine{}};
            OptionsSessionCorrecteurAsync o{pool, racine, *moteur.contexte, DonneBassinAnalyseurs(), {}, 0, "banc"};
            o.loggeur.info = [](StTrace const &, char const *) {};
            o.loggeur.erreur = [](StTrace const &, char const *) {};
            Enregistreur session(o);
            actions::Initialiser a;
            for (char const *langue : {"fr", "en"})
                a.zones.emplace_back(std::u16string_view(bancs::TexteManuelDebian(langue, kLongueurZone)));
            miroir.Appliquer(a);
            session.Appliquer(a);
            pret = session.AttendsFin() && !a.zones[0].EstVide();
            for (Evenement const &e : session.evenements)
                miroir.Consomme(e);
            session.InterrompreEtAttendre();
        }
        for (PhraseDecoupee const &p : miroir.decoupageSelonOrdre)
            phrases.push_back(p.idPhrase);
    }
    ~Enregistrement()
    {
        if (moteur.Charge())
            LibereBassinAnalyseurs();
        CtrlFilsAnalyse::Commun()->ArreteFils();
        moteur.Arrete();
    }

    // The list's run: its actions, in order.
    std::vector<ActionLDD> Liste() const
    {
        std::vector<ActionLDD> r;
        LDD ldd(miroir);
        auto const marche = [&](auto paire) {
            for (auto [it, fin] = paire; it != fin; ++it)
                r.push_back(*it);
        };
        marche(std::pair{IterateurAfficheDetectionsGlobales::Debut(ldd, kVolet),
                         IterateurAfficheDetectionsGlobales::Fin(ldd, kVolet)});
        for (Uuid const &id : phrases)
            marche(ldd.InserePhrase(miroir, id, kVolet));
        for (std::size_t i = 0; i < phrases.size(); i += 10) {
            marche(ldd.InvalidePhrase(miroir, phrases[i], kVolet));
            marche(ldd.InserePhrase(miroir, phrases[i], kVolet));
        }
        return r;
    }
};

std::unique_ptr<Enregistrement> lEnregistrement;

Enregistrement &LEnregistrement()
{
    if (!lEnregistrement)
        lEnregistrement = std::make_unique<Enregistrement>();
    return *lEnregistrement;
}

// The same edits on Qt's item model: rows under the item of each parent id (a
// parent it has not seen is a root, under the invisible root).
std::size_t RejoueQt(std::vector<ActionLDD> const &actions)
{
    QStandardItemModel modele;
    std::map<Uuid, QStandardItem *> items;
    auto const item = [&](Uuid const &id) {
        auto [it, nouveau] = items.try_emplace(id, nullptr);
        if (nouveau) {
            it->second = new QStandardItem;
            modele.invisibleRootItem()->appendRow(it->second);
        }
        return it->second;
    };
    std::size_t n = 0;
    for (ActionLDD const &a : actions) {
        if (auto const *i = std::get_if<ActionInsereNoeud<ELDD>>(&a)) {
            auto *nouveau = new QStandardItem;
            item(i->parent)->insertRow(static_cast<int>(i->indice), nouveau);
            items[i->noeud] = nouveau;
        } else if (auto const *s = std::get_if<ActionSupprimeNoeud<ELDD>>(&a)) {
            item(s->parent)->removeRow(static_cast<int>(s->indice));
            items.erase(s->noeud);
        } else if (auto const *d = std::get_if<ActionDeplaceNoeud<ELDD>>(&a)) {
            QList<QStandardItem *> ligne = item(d->ancienParent)->takeRow(static_cast<int>(d->ancienIndice));
            item(d->nouveauParent)->insertRow(static_cast<int>(d->nouvelIndice), ligne);
        }
        ++n;
    }
    return n;
}

void BM_ListeDetections(benchmark::State &etat)
{
    Enregistrement &e = LEnregistrement();
    if (!e.pret || e.phrases.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr, -en) are missing");
        return;
    }
    std::vector<ActionLDD> const actions = e.Liste();
    bancs::MesureAlternee<2> mesure;
    std::size_t nbListe = 0, nbQt = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { nbQt = RejoueQt(actions); }, [&] { nbListe = e.Liste().size(); });
    }
    mesure.Ratio(etat, 1, "liste_sur_qt");
    etat.counters["actions"] = static_cast<double>(nbListe);
    etat.counters["phrases"] = static_cast<double>(e.phrases.size());
    etat.counters["actions_par_s_liste"] =
        benchmark::Counter(static_cast<double>(nbListe) * static_cast<double>(etat.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(nbQt);
}

void BM_Navigation(benchmark::State &etat)
{
    Enregistrement &e = LEnregistrement();
    if (!e.pret || e.phrases.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr, -en) are missing");
        return;
    }
    ClientCorrecteurAsync const &m = e.miroir;
    // The same detections, flat, by their absolute start in text order.
    std::vector<int32_t> debuts;
    for (auto it = IterateurDetectionsTexte::Debut(m); !it.EstFin(); ++it)
        if (it.EstAfficheeDansVolet(kVolet))
            debuts.push_back(DonneDetectionComposantTexte(it.DonneIterateurPhrase()).debut.position);
    bancs::MesureAlternee<2> mesure;
    std::size_t nbNavigation = 0, nbVecteur = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                nbVecteur = 0;
                int32_t position = -1;
                for (;;) {
                    auto const it = std::upper_bound(debuts.begin(), debuts.end(), position);
                    if (it == debuts.end())
                        break;
                    position = *it;
                    ++nbVecteur;
                }
                benchmark::DoNotOptimize(position);
            },
            [&] {
                nbNavigation = 0;
                IntervalleDocument position{0, 0};
                for (;;) {
                    auto const it = IterateurDetectionsTexte::TrouveDetectionSuivante(m, position, kVolet);
                    if (it.EstFin())
                        break;
                    int32_t const debut = m.decoupageSelonIdentificateur.at(it.DonneIdPhrase()).debut.position;
                    position = {debut + it->intervalle.borneDebut, debut + it->intervalle.borneFin};
                    ++nbNavigation;
                }
            });
    }
    mesure.Ratio(etat, 1, "navigation_sur_vecteur");
    etat.counters["recherches"] = static_cast<double>(nbNavigation);
    etat.counters["detections_vecteur"] = static_cast<double>(nbVecteur);
    etat.counters["recherches_par_s"] = benchmark::Counter(
        static_cast<double>(nbNavigation) * static_cast<double>(etat.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ListeDetections)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_Navigation)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // The session's trace scopes log at the information level: not here.
    FLAGS_minloglevel = google::GLOG_WARNING;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lEnregistrement.reset();
    return 0;
}
