// The hidden alerts' file, on the engine with the staged modules and its real
// profile, a cloud folder of the benchmark's own. The words are fragments the
// French module does not resolve (the profile keeps them and writes them as
// it writes resolved ones), so a reload's decoding is not part of the figures:
// - "Taire" saves the whole file each time: DocumentAlertesMasquees::Sauvegarde
//   of a profile of 10,000 silenced words (words of Debian's wfrench), beside
//   writing the same fragments as a QJsonDocument through a QSaveFile
//   (target: at most 2);
// - received content with local changes pending: PrendsDonnees, the three-way
//   merge of two 10,000-word documents against their archive, the file
//   replaced and the profile read again, beside QJsonDocument::fromJson of the
//   three texts (target: at most 3). Before each run the local file is
//   written back and the document opened again (untimed), so that every run
//   merges the same three documents.
// Prints both ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/cloud-sync/DocumentAlertesMasquees.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"

namespace {

constexpr int kNbMots = 10000;
// The words each side changed since the last exchange: added here, added
// there, given back there.
constexpr int kNbChangements = 100;

// The profile's JSON form of those fragments.
QByteArray Document(std::vector<QString> const &fragments)
{
    QJsonArray liste;
    for (QString const &f : fragments)
        liste.append(QJsonObject{{QStringLiteral("fragment"), f}});
    return QJsonDocument(QJsonObject{{QStringLiteral("motsTus"), liste}, {QStringLiteral("version"), QStringLiteral("1.0")}})
        .toJson(QJsonDocument::Compact);
}

bool Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

// The fragments of the file as the profile reads it; -1 when it does not.
long Fragments(ContextePerso &contexte, QString const &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QByteArray const octets = f.readAll();
    nbk::TamponMemoire flux(static_cast<uint64_t>(octets.size()) + 1);
    flux.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
    flux.PositionneAuDebut();
    try {
        return static_cast<long>(contexte.DonneProfil().DeserialiseJSON(flux).size());
    } catch (...) {
        return -1;
    }
}

struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    QTemporaryDir racine;
    QString fichier;
    std::vector<QString> fragments; // the 10,000 of the saved profile
    QByteArray archive, local, recu;
    std::string erreur;
};

Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        std::vector<QString> mots;
        {
            std::ifstream lexique("/usr/share/dict/french");
            std::string ligne;
            while (mots.size() < std::size_t(kNbMots + 2 * kNbChangements) && std::getline(lexique, ligne))
                if (!ligne.empty())
                    mots.push_back(QStringLiteral("FR:") + QString::fromUtf8(ligne));
        }
        if (mots.size() < std::size_t(kNbMots + 2 * kNbChangements)) {
            donnees->erreur = "/usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        QString const nuage = donnees->racine.filePath(QStringLiteral("Nuvaris"));
        QDir().mkpath(nuage);
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage));
        donnees->fichier = QDir(nuage).filePath(QStringLiteral("Alertes masquees.amq"));

        donnees->fragments.assign(mots.begin(), mots.begin() + kNbMots);
        std::vector<QString> const ancetre = donnees->fragments;
        // Here: kNbChangements added. There: as many others added, as many of
        // the common ones given back.
        std::vector<QString> local = ancetre;
        local.insert(local.end(), mots.begin() + kNbMots, mots.begin() + kNbMots + kNbChangements);
        std::vector<QString> recu(ancetre.begin() + kNbChangements, ancetre.end());
        recu.insert(recu.end(), mots.begin() + kNbMots + kNbChangements, mots.begin() + kNbMots + 2 * kNbChangements);
        donnees->archive = Document(ancetre);
        donnees->local = Document(local);
        donnees->recu = Document(recu);
        if (!Ecris(donnees->fichier, Document(donnees->fragments)))
            donnees->erreur = "the file could not be written";
        return donnees;
    }();
    return *d;
}

void BM_SauvegardeApresUnMotTu(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    if (!Ecris(d.fichier, Document(d.fragments))) {
        etat.SkipWithError("the file could not be written");
        return;
    }
    DocumentAlertesMasquees document(*d.moteur->contexte, UniChemin(d.fichier));
    if (!document.Sauvegarde() || Fragments(*d.moteur->contexte, d.fichier) != kNbMots) {
        etat.SkipWithError("the profile does not keep the 10,000 words");
        return;
    }
    QString const reference = QFileInfo(d.fichier).dir().filePath(QStringLiteral("reference.json"));
    bancs::MesureAlternee<2> mesure;
    bool ok = true;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QJsonArray liste;
                for (QString const &f : d.fragments)
                    liste.append(QJsonObject{{QStringLiteral("fragment"), f}});
                QSaveFile f(reference);
                ok = ok && f.open(QIODevice::WriteOnly) &&
                     f.write(QJsonDocument(QJsonObject{{QStringLiteral("motsTus"), liste},
                                                       {QStringLiteral("version"), QStringLiteral("1.0")}})
                                 .toJson(QJsonDocument::Compact)) > 0 &&
                     f.commit();
            },
            [&] { ok = ok && document.Sauvegarde(); });
    }
    if (!ok)
        etat.SkipWithError("a save failed");
    etat.counters["ko_fichier"] = static_cast<double>(QFile(d.fichier).size()) / 1024.0;
    etat.counters["ms_sauvegarde"] = mesure.MinimumReel(1) * 1000;
    etat.counters["ms_reference"] = mesure.MinimumReel(0) * 1000;
    mesure.Ratio(etat, 1, "sauvegarde_sur_qjson");
    mesure.RatioDesMinimums(etat, 1, "sauvegarde_sur_qjson_min");
}
BENCHMARK(BM_SauvegardeApresUnMotTu)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_PriseFusionTroisVoies(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    std::unique_ptr<DocumentAlertesMasquees> document;
    bool ok = true;
    bancs::MesureAlternee<2> mesure;
    mesure.MetsPreparation(1, [&] {
        if (document)
            document->OublieMetadonnees();
        document.reset();
        ok = ok && Ecris(d.fichier, d.local);
        document = std::make_unique<DocumentAlertesMasquees>(*d.moteur->contexte, UniChemin(d.fichier));
        document->AttacheMetadonnees();
        ok = ok && document->DonneMetadonnees() && document->MetsArchive(d.archive);
        if (document->DonneMetadonnees())
            document->DonneMetadonnees()->MetsEstModifiay(true);
    });
    int lus = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QByteArray const *texte : {&d.archive, &d.local, &d.recu})
                    lus += QJsonDocument::fromJson(*texte).object().size();
            },
            [&] { ok = ok && document->PrendsDonnees(d.recu); });
    }
    benchmark::DoNotOptimize(lus);
    if (ok && document) {
        // Here's additions kept, there's additions and give-backs taken.
        long const n = Fragments(*d.moteur->contexte, d.fichier);
        if (n != kNbMots + kNbChangements)
            etat.SkipWithError(("the merge holds " + std::to_string(n) + " words").c_str());
    } else {
        etat.SkipWithError("the received content was not taken");
    }
    if (document)
        document->OublieMetadonnees();
    etat.counters["ms_prise"] = mesure.MinimumReel(1) * 1000;
    etat.counters["ms_reference"] = mesure.MinimumReel(0) * 1000;
    mesure.Ratio(etat, 1, "prise_sur_fromjson");
    mesure.RatioDesMinimums(etat, 1, "prise_sur_fromjson_min");
}
BENCHMARK(BM_PriseFusionTroisVoies)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("sauvegarde_sur_qjson: Sauvegarde of 10,000 silenced words over the same fragments written as a "
                    "QJsonDocument through QSaveFile; target at most 2\n"
                    "prise_sur_fromjson: received content merged three ways (10,000 words each side) over "
                    "QJsonDocument::fromJson of the three texts; target at most 3\n");
    });
    synchro::GestionnaireMetadonnees::LibereInstance();
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    return code;
}
