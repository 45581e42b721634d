// The personal-data services of LibQuorvel on the staged engine, started as a
// host starts the library, beside the engine's controller and its dicoperso
// functions called directly on the same context in the same run
// (MesureAlternee: alternate turns, wall and thread CPU clocks).
//
// BM_AjoutEtListe: 10,000 French nouns added to a new personal dictionary,
// then the dictionary's words listed, through dicoperso::Creer, AjouterMot and
// DonneListeMots, beside dicoperso::Creer with a journal, NouveauMot,
// EnregistreMotModifiable and DonneListeMotsDicoPerso on the controller.
// Counter: services_sur_moteur (aim: at most 1.2; the services add a lock, a
// record translated into an entry and back, the category labels).
//
// BM_ExportImport: the same 10,000 words exported as XML and imported back into
// an empty dictionary through dicoperso::Exporte and Importe, reported (the
// engine does the work; no reference).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QtGlobal>
#include <glog/logging.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/DicoPerso.h"
#include "MesureAlternee.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

constexpr int kNbMots = 10000;

struct Hote {
    std::unique_ptr<ContextePerso> contexte;
    StTrace trace;
    std::vector<dicoperso::DetailMotFR> mots;
};

Hote &LHote()
{
    static Hote h = [] {
        FLAGS_minloglevel = google::GLOG_FATAL;
        qputenv("QUORVEL_APP_DIR", QUORVEL_BENCH_APP_DIR);
        Hote r{libparlance::AlloueContextePerso(), StTrace("banc", StTraceRacine()), {}};
        (void)libquorvel::Initialisation(*r.contexte, {});
        r.contexte->DonnePrefs().MetsPermetAjoutDicoPers(true);
        // Nouns no lexicon holds, singular and plural.
        for (int i = 0; i < kNbMots; ++i) {
            std::string forme = "glorb";
            for (int n = i; n > 0; n /= 26)
                forme.push_back(static_cast<char>('a' + n % 26));
            forme += "ifieur";
            dicoperso::DetailMotFR d;
            d.categorie = dicoperso::CategorieFR{0};
            d.graphie = nbk::ChaineN(forme, nbk::ChaineN::kCodageUTF8);
            d.flexions = {{1, d.graphie}, {2, nbk::ChaineN(forme + "s", nbk::ChaineN::kCodageUTF8)}};
            r.mots.push_back(std::move(d));
        }
        return r;
    }();
    return h;
}

void Journal(StTrace const &, char const *) {}

std::size_t DirectementSurLeMoteur(Hote &h)
{
    CtrlDicoPerso &ctrl = h.contexte->DonneCtrlDicoPerso();
    std::optional<nbk::ChaineN> const id =
        dicoperso::Creer(h.trace, *h.contexte, UniChaine(u"Moteur"), Journal, dicoperso::TypeDicoMots);
    if (!id)
        return 0;
    for (dicoperso::DetailMotFR const &d : h.mots) {
        CtrlDicoPerso::MotModifiableDicoPerso mot = ctrl.NouveauMot(2, UniChaine(d.graphie), *id);
        mot.MetsCateg(1);
        mot.MetsForme(UniChaine(d.graphie), false, false);
        nbk::ListeC<CtrlDicoPerso::FormeFlechieDicoPerso> formes;
        for (dicoperso::Flexion const &f : d.flexions)
            formes.Ajoute(CtrlDicoPerso::FormeFlechieDicoPerso(rdico::InfoFormeFlechieDicoPerso(f.id, f.graphie)));
        mot.MetsFormesFlechies(formes);
        ctrl.EnregistreMotModifiable(mot, nullptr);
    }
    nbk::ListeC<CtrlDicoPerso::MotDicoPerso> liste;
    ctrl.DonneListeMotsDicoPerso(liste, *id);
    std::size_t n = 0;
    for (CtrlDicoPerso::MotDicoPerso const &m : liste)
        n += m.ChaineCateg(*h.contexte, 5).Longueur() > 0;
    dicoperso::Oublier(*h.contexte, *id, Journal, dicoperso::MasqueDicoMots);
    return n;
}

std::size_t ParLesServices(Hote &h)
{
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const id =
        dicoperso::Creer(h.trace, *h.contexte, UniChaine(u"Services"), dicoperso::TypeDicoMots);
    if (!id)
        return 0;
    for (dicoperso::DetailMotFR const &d : h.mots)
        dicoperso::AjouterMot(h.trace, *h.contexte, *id, d, locale, nullptr);
    std::size_t const n = dicoperso::DonneListeMots(h.trace, *h.contexte, *id, locale, nullptr).size();
    dicoperso::Oublier(*h.contexte, *id, dicoperso::MasqueDicoMots, nullptr);
    return n;
}

void BM_AjoutEtListe(benchmark::State &etat)
{
    Hote &h = LHote();
    bancs::MesureAlternee<2> mesure;
    std::size_t a = 0;
    std::size_t b = 0;
    for (auto _ : etat) {
        mesure.Tour([&] { a = DirectementSurLeMoteur(h); }, [&] { b = ParLesServices(h); });
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    etat.counters["mots_moteur"] = static_cast<double>(a);
    etat.counters["mots_services"] = static_cast<double>(b);
    mesure.Ratio(etat, 1, "services_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "services_sur_moteur_min");
}

void BM_ExportImport(benchmark::State &etat)
{
    Hote &h = LHote();
    DLocale const locale(DLocale::kFrancaisCanada);
    std::optional<nbk::ChaineN> const id =
        dicoperso::Creer(h.trace, *h.contexte, UniChaine(u"Source"), dicoperso::TypeDicoMots);
    for (dicoperso::DetailMotFR const &d : h.mots)
        dicoperso::AjouterMot(h.trace, *h.contexte, *id, d, locale, nullptr);
    std::size_t importes = 0;
    std::size_t octets = 0;
    for (auto _ : etat) {
        auto sortie = std::make_shared<nbk::TamponMemoire>(256);
        UniChaine erreur;
        dicoperso::Exporte(h.trace, *h.contexte, *id, dicoperso::kFormatXML, sortie, erreur, locale,
                           dicoperso::MasqueDicoMots);
        octets = sortie->Taille();
        sortie->PositionneAuDebut();
        std::optional<nbk::ChaineN> const cible =
            dicoperso::Creer(h.trace, *h.contexte, UniChaine(u"Cible"), dicoperso::TypeDicoMots);
        importes = dicoperso::Importe(*h.contexte, *cible, sortie, locale, std::nullopt, nullptr, nullptr,
                                      dicoperso::MasqueDicoMots)
                       .second.motsImportes.size();
        dicoperso::Oublier(*h.contexte, *cible, dicoperso::MasqueDicoMots, nullptr);
    }
    dicoperso::Oublier(*h.contexte, *id, dicoperso::MasqueDicoMots, nullptr);
    etat.counters["octets_xml"] = static_cast<double>(octets);
    etat.counters["mots_importes"] = static_cast<double>(importes);
}

BENCHMARK(BM_AjoutEtListe)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = false;
    FLAGS_minloglevel = google::GLOG_FATAL;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Hote &h = LHote();
    libquorvel::Finalisation();
    h.contexte.reset();
    google::ShutdownGoogleLogging();
    return 0;
}
