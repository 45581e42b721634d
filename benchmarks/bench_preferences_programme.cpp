// The program's preferences on the real catalogue (the application settings and
// the linguistic settings of a started engine), each beside the same work done
// with Qt's plain tools in the same run:
//   - saving (SauvegardeSection with the null string, then Ecris) beside writing
//     the same keys and values into a QSettings INI file and a QJsonDocument file;
//   - loading (ChargePreferences with the null string) beside reading them back
//     the same way;
//   - loading the settings sets (CtrlJeuxDeReglages::Cree over 200 set files)
//     beside QJsonDocument parsing the same files.
// Each prints the ratio ours / plain ("ratio", "ratio_cpu").

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/catalogue/ReglagesLing.h"

namespace {

// Builds plain Qt copies of the preference values the catalogue would store, then times plain
// writing, reading and parsing against the program's own stores. main redirects the storage
// folders into a temporary directory, starts the engine, creates the catalogue and then the
// preferences, and only then runs the benchmarks, which reach those objects through their
// singletons. Each benchmark passes the plain work first and the program's work second to the
// alternating timer. This pointer refers to a local of main, so paths under it can be built only
// while main runs.
QTemporaryDir *gRacineBanc = nullptr;

// The catalogue's keys and values as the store writes them: the registry part
// (filter 5) and the set part (filter 9).
struct ValeursBanc {
    // Keys use '/' where the catalogue has '.', because QSettings takes '/' as its group
    // separator.
    std::map<QString, QVariant> registre;
    QJsonObject jeu;
};

// Tries each alternative in turn and treats what is left as a string list; std::get would throw on
// any further kind added to the variant. Booleans become the integers 1 and 0, so the plain files
// hold numbers for them.
QVariant VariantDe(PrefsJson::ValeurPref const &v)
{
    if (auto const *i = std::get_if<int32_t>(&v))
        return *i;
    if (auto const *b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (auto const *s = std::get_if<UniChaine>(&v))
        return QString(*s);
    QStringList liste;
    auto const &l = std::get<PrefsJson::ListeChaines>(v);
    for (uint64_t k = 0; k < l.Taille(); ++k)
        liste << QString(l[k]);
    return liste;
}

// Serialises the live catalogue twice into memory-backed stores, so no file is touched, and needs
// the catalogue instance to exist. The result is a snapshot: settings changed later do not reach
// it.
ValeursBanc ValeursDuCatalogue()
{
    ValeursBanc valeurs;
    ReglagesQuorvel const &catalogue = *ReglagesQuorvel::Instance();
    PrefsJson registre(std::make_shared<nbk::TamponMemoire>());
    catalogue.Serialise(&registre, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreNonSynchronisables),
                        false);
    for (auto const &[cle, valeur] : registre.DonnePrefs())
        valeurs.registre[QString(cle).replace(u'.', u'/')] = VariantDe(valeur);
    PrefsJson jeu(std::make_shared<nbk::TamponMemoire>());
    catalogue.Serialise(&jeu, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables), false);
    for (auto const &[cle, valeur] : jeu.DonnePrefs()) {
        QString const texte(cle);
        // Only the first dot splits the key: "a.b.c" goes under "a" as "b.c". Without a dot,
        // indexOf gives -1, left(-1) and mid(0) both return the whole text, and "x" is stored as
        // "x" inside an object "x".
        qsizetype const point = texte.indexOf(u'.');
        QString const tete = texte.left(point);
        // value() returns a copy, so the group is taken out, extended and inserted again; without
        // that last insert the new key would be lost.
        QJsonObject sous = valeurs.jeu.value(tete).toObject();
        sous.insert(texte.mid(point + 1), QJsonValue::fromVariant(VariantDe(valeur)));
        valeurs.jeu.insert(tete, sous);
    }
    return valeurs;
}

QString CheminBanc(char const *nom) { return gRacineBanc->path() + QLatin1Char('/') + QString::fromLatin1(nom); }

void EcritureSimple(ValeursBanc const &valeurs)
{
    {
        QSettings ini(CheminBanc("simple.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Adaptateurs2"));
        for (auto const &[cle, valeur] : valeurs.registre)
            ini.setValue(cle, valeur);
        ini.endGroup();
        // Forces the INI file to disk here, so that its cost falls inside the timed work.
        ini.sync();
    }
    QSaveFile fichier(CheminBanc("simple.json"));
    QJsonObject racine{{QStringLiteral("prefs"), valeurs.jeu}, {QStringLiteral("attributs"), QJsonObject()}};
    if (fichier.open(QIODevice::WriteOnly)) {
        fichier.write(QJsonDocument(racine).toJson());
        // QSaveFile writes to a temporary file and replaces the target only on commit; without
        // this call the new content is discarded.
        fichier.commit();
    }
}

// Returns a count only so that the caller has a result to keep from the optimiser: the valid INI
// values plus the top-level members of the JSON file, which are two ("prefs" and "attributs") once
// it has been written.
std::size_t LectureSimple()
{
    std::size_t n = 0;
    QSettings ini(CheminBanc("simple.ini"), QSettings::IniFormat);
    for (QString const &cle : ini.allKeys())
        n += ini.value(cle).isValid() ? 1 : 0;
    QFile fichier(CheminBanc("simple.json"));
    if (fichier.open(QIODevice::ReadOnly))
        n += static_cast<std::size_t>(QJsonDocument::fromJson(fichier.readAll()).object().size());
    return n;
}

// A synchronisable boolean of the linguistic settings, flipped every round so
// that each save has something to write.
Reglage *ReglageABasculer()
{
    for (Reglage *r : ReglagesQuorvel::Instance()->DonneReglagesLing()->DonneEnsembleReglages(kAccesReglagesLinguistiques))
        if (r->PeutSynchroniser() && !r->EstVerrouille() && r->DonneType() == kReglageBooleen)
            return r;
    // With no suitable setting the caller skips the flip and still measures the save.
    return nullptr;
}

void BM_SauvegardeEtEcriture(benchmark::State &etat)
{
    PrefsQt &prefs = *PrefsQt::InstanceSiExiste();
    Reglage *bascule = ReglageABasculer();
    ValeursBanc const valeurs = ValeursDuCatalogue();
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        // The flip stays outside the timed calls, so neither side's time includes it.
        if (bascule != nullptr)
            bascule->MetsValeur(!bascule->ValeurBooleen());
        mesure.Tour([&] { EcritureSimple(valeurs); },
                    [&] {
                        prefs.SauvegardeSection(UniChaine());
                        benchmark::DoNotOptimize(prefs.Ecris(false));
                    });
    }
    etat.counters["cles"] = double(valeurs.registre.size() + std::size_t(valeurs.jeu.size()));
    mesure.Ratio(etat, 1, "ratio");
}

// The same with a value of the registry part changed every round, so that the
// hive is written too (once per save: the save gathers its values in one batch).
void BM_SauvegardeAvecRegistre(benchmark::State &etat)
{
    PrefsQt &prefs = *PrefsQt::InstanceSiExiste();
    ReglagesQuorvel &catalogue = *ReglagesQuorvel::Instance();
    // Taken once before the loop: the plain side writes the same values every round, while the
    // catalogue's edition number goes up by one.
    ValeursBanc const valeurs = ValeursDuCatalogue();
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        catalogue.MetsNumeroEdition(catalogue.DonneNumeroEdition() + 1);
        mesure.Tour([&] { EcritureSimple(valeurs); },
                    [&] {
                        prefs.SauvegardeSection(UniChaine());
                        benchmark::DoNotOptimize(prefs.Ecris(false));
                    });
    }
    mesure.Ratio(etat, 1, "ratio");
}

void BM_Chargement(benchmark::State &etat)
{
    PrefsQt &prefs = *PrefsQt::InstanceSiExiste();
    // Writes the plain files first, so that LectureSimple finds them even when this benchmark is
    // run alone through a filter.
    EcritureSimple(ValeursDuCatalogue());
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { benchmark::DoNotOptimize(LectureSimple()); },
                    [&] { prefs.ChargePreferences(UniChaine()); });
    mesure.Ratio(etat, 1, "ratio");
}

void BM_ChargementDe200Jeux(benchmark::State &etat)
{
    QString const dossier = QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel());
    // Serialised once and pasted as text into each file below, so the 200 sets share the same
    // preferences and differ only in identifier and name, such as "0-banc" and "Jeu 0".
    QByteArray const prefs = QJsonDocument(ValeursDuCatalogue().jeu).toJson(QJsonDocument::Compact);
    QStringList fichiers;
    for (int i = 0; i < 200; ++i) {
        QString const chemin = dossier + QStringLiteral("/Jeu %1.aprf").arg(i);
        QFile f(chemin);
        // A failed open ends the preparation early; the plain side then parses only the files
        // listed so far.
        if (!f.open(QIODevice::WriteOnly))
            break;
        f.write("{\"attributs\":{\"Identifiant\":\"" + QByteArray::number(i) + "-banc\",\"Nom\":\"Jeu " +
                QByteArray::number(i) + "\",\"Courant\":false},\"prefs\":" + prefs + "}");
        fichiers << chemin;
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                std::size_t n = 0;
                for (QString const &chemin : fichiers) {
                    QFile f(chemin);
                    if (f.open(QIODevice::ReadOnly))
                        n += QJsonDocument::fromJson(f.readAll()).isObject() ? 1 : 0;
                }
                benchmark::DoNotOptimize(n);
            },
            [&] { benchmark::DoNotOptimize(CtrlJeuxDeReglages::Cree(nullptr)); });
    // Read before the files are removed, while the controller made by the last round still holds
    // their sets.
    etat.counters["jeux"] = double(CtrlJeuxDeReglages::Instance()->DonneIdentifiantsJeux().size());
    mesure.Ratio(etat, 1, "ratio");
    for (QString const &chemin : fichiers)
        QFile::remove(chemin);
    // Creates the controller again once the files are gone, so that the generated sets do not stay
    // loaded for whatever runs next.
    CtrlJeuxDeReglages::Cree(nullptr);
}

BENCHMARK(BM_SauvegardeEtEcriture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SauvegardeAvecRegistre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chargement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargementDe200Jeux)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Declared first and therefore destroyed last: the folder is deleted only after the engine and
    // the application are gone.
    QTemporaryDir racine;
    gRacineBanc = &racine;
    // Set before the application and the engine exist, so that their start already sees the
    // redirected folders. With a root of /tmp/x, the user registry folder becomes /tmp/x/hkcu.
    for (auto const &[variable, sous] : {std::pair{"QUORVEL_REGISTRY_USER_DIR", "/hkcu"},
                                         std::pair{"QUORVEL_REGISTRY_MACHINE_DIR", "/hklm"},
                                         std::pair{"XDG_CONFIG_HOME", "/config"},
                                         std::pair{"XDG_DATA_HOME", "/donnees"}})
        qputenv(variable, (racine.path() + QString::fromLatin1(sous)).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    // Falls back to a platform that needs no display, but keeps one chosen by the caller; it must
    // come before QApplication, which reads the variable when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QStringLiteral(QUORVEL_BENCH_APP_DIR)));
    int code = 0;
    {
        // The inner block ends the engine's life before the QApplication declared outside it.
        Appli appli;
        if (appli.DemarreMoteur(false) != Appli::kDemarrageReussi)
            return 1;
        ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
        PrefsQt::Cree(appli.DonneContextePerso())->RechargeJeuDeReglages();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // Released in the reverse of the order of creation, preferences before the catalogue, and
        // the engine stopped last.
        PrefsQt::LibereInstance();
        CtrlJeuxDeReglages::Detruis();
        ReglagesQuorvel::LibereInstance();
        appli.Arrete();
    }
    return code;
}
