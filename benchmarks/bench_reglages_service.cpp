// The settings service of LibQuorvel on the staged engine, each beside a peer in
// the same run (MesureAlternee: alternate turns, wall and thread CPU clocks).
//
// BM_AppliqueListe: a value list of 50 pairs of the real catalogue applied to a
// personal context (reset to the base settings, the list, the advised values,
// the list again), beside QJsonDocument::fromJson of the base settings' JSON
// text. Counter: service_sur_qjson (aim: at most 3).
//
// BM_FusionMotsIgnores: the three-way merge of three JSON ignored-word files of
// 50,000 fragments each into a JSON file, beside the same job done by hand:
// each file read and parsed by QJsonDocument into std::u16string vectors, sorted,
// merged with std::set_difference, the result written by QJsonDocument through
// QSaveFile. Counter: service_sur_manuel (aim: at most 1.5).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <glog/logging.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesLinguistiques.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/personal/Profil.h"

namespace {

using Service = ReglagesServiceLibparlance;

// Built on the first call and shared by both benchmarks and main's shutdown; the lambda lowers
// glog's output before the engine is constructed.
bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m = [] {
        FLAGS_minloglevel = google::GLOG_FATAL;
        return bancs::MoteurModules(QUORVEL_BENCH_APP_DIR);
    }();
    return m;
}

// Dereferences the engine's context, so each benchmark checks Charge() before coming here. Both
// then work on this one context, and settings changed by one stay in place for the next.
ContextePerso &Contexte()
{
    // The static initialiser runs the setup exactly once. The profile file is switched off before
    // Initialisation, so the service starts on a context already set that way.
    static bool pret = [] {
        ContextePerso &c = *LeMoteur().contexte;
        c.DonneProfil().MetsUtiliseFichierProfil(false);
        Service::Initialisation(c);
        return true;
    }();
    (void)pret;
    return *LeMoteur().contexte;
}

// 50 pairs of the catalogue's settings with a value form, spread over it, each
// with a value other than its current one where the form allows.
ValeursReglages Liste50()
{
    // Puts the base settings back first, so that the values read next, and the booleans inverted
    // from them, are relative to that base and not to a list applied earlier.
    Service::AppliqueReglagesLinguistiques(Contexte());
    ValeursReglages tout = correcteur::async::CorrecteurAsync::DonneValeursReglages(
        Contexte().DonneReglagesLinguistiques().DonneEnsembleReglages(kAccesReglagesTous));
    ValeursReglages liste;
    // The stride spreads the picks: with 230 settings it is 4, giving indices 0, 4 and so on up to
    // 196. With fewer than 50 settings the stride stays 1 and the list is simply shorter.
    std::size_t const pas = std::max<std::size_t>(1, tout.size() / 50);
    for (std::size_t i = 0; i < tout.size() && liste.size() < 50; i += pas) {
        PaireReglage paire = tout[i];
        // Only booleans are changed; a pair holding another type is passed on with its current
        // value.
        if (auto *b = std::get_if<bool>(&paire.second))
            *b = !*b;
        liste.push_back(std::move(paire));
    }
    return liste;
}

void BM_AppliqueListe(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = Contexte();
    ValeursReglages const liste = Liste50();
    Service::AppliqueReglagesLinguistiques(contexte);
    // Serialised before the timed loop, because the loop applies the list to this same context.
    // The reference side parses these same bytes on every round.
    QByteArray const base = QString(contexte.DonneReglagesLing().SerialiseEnJSON()).toUtf8();
    StTrace const trace("bench", StTraceRacine{});
    bancs::MesureAlternee<2> mesure;
    bool tout = true;
    int64_t taille = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QJsonDocument const d = QJsonDocument::fromJson(base);
                // Reading the parsed object's size, summed and handed to DoNotOptimize after the
                // loop, keeps the parse from being dropped as unused.
                taille += d.isObject() ? d.object().size() : 0;
            },
            [&] { tout = Service::AppliqueReglagesLinguistiques(trace, contexte, liste, nullptr) && tout; });
    }
    benchmark::DoNotOptimize(taille);
    if (!tout)
        etat.SkipWithError("a value of the list was refused");
    // Index 1 is the second lambda, the service; the first one, the JSON parse, is the reference.
    mesure.Ratio(etat, 1, "service_sur_qjson");
    etat.counters["paires"] = static_cast<double>(liste.size());
    etat.counters["octets_base"] = static_cast<double>(base.size());
}
// A fixed iteration count skips the library's own calibration runs, so the setup above the loop is
// not repeated to find one.
BENCHMARK(BM_AppliqueListe)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);

// ---- Ignored-word merge ----

std::vector<std::u16string> Fragments(int debut, int nombre)
{
    // The multiplier scatters the numbers so that the files are not in sorted order. The modulus
    // is prime and larger than any index used here, so different indices give different fragments:
    // 0 gives 0, 1 gives 7919, 127 gives 5710.
    std::vector<std::u16string> f;
    for (int i = debut; i < debut + nombre; ++i)
        f.push_back(u"**UFR:mot" + QString::number(i * 7919 % 1000003).toStdU16String());
    return f;
}

// Prepares the three input files and also writes the hand-made result inside the timed lambda, so
// its cost counts in the reference. LisJSON reads back the same two key names.
void EcrisJSON(QString const &chemin, std::vector<std::u16string> const &fragments)
{
    QJsonArray liste;
    for (std::u16string const &f : fragments)
        liste.append(QJsonObject{{QStringLiteral("fragment"), QString::fromStdU16String(f)}});
    QJsonObject const document{{QStringLiteral("version"), QStringLiteral("1.0")}, {QStringLiteral("motsTus"), liste}};
    QSaveFile fichier(chemin);
    fichier.open(QIODevice::WriteOnly);
    fichier.write(QJsonDocument(document).toJson(QJsonDocument::Compact));
    fichier.commit();
}

std::vector<std::u16string> LisJSON(QString const &chemin)
{
    QFile fichier(chemin);
    fichier.open(QIODevice::ReadOnly);
    // A text that does not parse, or lacks the list, yields an empty array here and so an empty
    // vector, not an error.
    QJsonArray const liste = QJsonDocument::fromJson(fichier.readAll()).object().value(QStringLiteral("motsTus")).toArray();
    std::vector<std::u16string> f;
    f.reserve(static_cast<std::size_t>(liste.size()));
    for (QJsonValue const &v : liste)
        f.push_back(v.toObject().value(QStringLiteral("fragment")).toString().toStdU16String());
    return f;
}

void BM_FusionMotsIgnores(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = Contexte();
    // Holds inputs and outputs alike; the directory is deleted when the function returns, so it
    // must outlive the loop.
    QTemporaryDir dossier;
    QString const parent = dossier.filePath(QStringLiteral("parent.json"));
    QString const gauche = dossier.filePath(QStringLiteral("gauche.json"));
    QString const droite = dossier.filePath(QStringLiteral("droite.json"));
    // Left: 1,000 removed, 1,000 added; right: 500 others removed, 1,000 added.
    EcrisJSON(parent, Fragments(0, 50000));
    std::vector<std::u16string> g = Fragments(1000, 49000), d = Fragments(0, 49500);
    for (std::u16string const &f : Fragments(60000, 1000))
        g.push_back(f);
    // Each erase scans the whole vector, but this happens before the loop and is not timed.
    for (std::u16string const &f : Fragments(1500, 500))
        d.erase(std::remove(d.begin(), d.end(), f), d.end());
    for (std::u16string const &f : Fragments(70000, 1500))
        d.push_back(f);
    EcrisJSON(gauche, g);
    EcrisJSON(droite, d);
    QString const sortieService = dossier.filePath(QStringLiteral("sortie-service.json"));
    QString const sortieManuelle = dossier.filePath(QStringLiteral("sortie-manuelle.json"));
    StTrace const trace("bench", StTraceRacine{});
    bancs::MesureAlternee<2> mesure;
    bool reussi = true;
    std::size_t nombre = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                std::vector<std::u16string> p = LisJSON(parent), l = LisJSON(gauche), r = LisJSON(droite);
                // std::set_difference requires sorted ranges, and the files are written unsorted.
                std::sort(p.begin(), p.end());
                std::sort(l.begin(), l.end());
                std::sort(r.begin(), r.end());
                std::vector<std::u16string> ajoutes, retires, resultat, nouveaux;
                std::set_difference(l.begin(), l.end(), p.begin(), p.end(), std::back_inserter(ajoutes));
                std::set_difference(p.begin(), p.end(), l.begin(), l.end(), std::back_inserter(retires));
                // The right side is the starting point: what the left removed is taken out of it,
                // and what the left added is appended.
                std::set_difference(r.begin(), r.end(), retires.begin(), retires.end(), std::back_inserter(resultat));
                // Subtracting the right side keeps a fragment added on both sides from appearing
                // twice.
                std::set_difference(ajoutes.begin(), ajoutes.end(), r.begin(), r.end(), std::back_inserter(nouveaux));
                resultat.insert(resultat.end(), nouveaux.begin(), nouveaux.end());
                // Here the left drops 0 to 999 and adds 1,000. The right has 50,500 fragments,
                // loses those 1,000 and gains the left's additions, giving 50,500 again.
                nombre = resultat.size();
                EcrisJSON(sortieManuelle, resultat);
            },
            [&] {
                // Takes the same three files as the manual side but writes to its own output, so
                // neither side overwrites the other's result.
                reussi = Service::FusionneMotsIgnores(trace, contexte, UniChemin(parent), Service::JSONQ11,
                                                      UniChemin(gauche), Service::JSONQ11, UniChemin(droite),
                                                      Service::JSONQ11, std::nullopt, UniChemin(sortieService),
                                                      false) &&
                         reussi;
            });
    }
    if (!reussi)
        etat.SkipWithError("the merge failed");
    mesure.Ratio(etat, 1, "service_sur_manuel");
    etat.counters["fragments_fusion"] = static_cast<double>(nombre);
}
BENCHMARK(BM_FusionMotsIgnores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    google::InitGoogleLogging(argv[0]);
    FLAGS_logtostderr = false;
    FLAGS_minloglevel = google::GLOG_FATAL;
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left is an unknown argument
    // and ends the run before the engine is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Shutdown runs after the last benchmark: the interfaces are released, the analysis threads
    // stopped, then the engine, with logging closed last so that it is still up during the earlier
    // steps.
    LibereInterfacesRovavo();
    CtrlFilsAnalyse::Commun()->ArreteFils();
    LeMoteur().Arrete();
    google::ShutdownGoogleLogging();
    return 0;
}
