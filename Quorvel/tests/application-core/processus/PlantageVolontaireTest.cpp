#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Quorvel/tests/application-core/processus/ProcessusEssai.h"
#include "libcorekit/platform/InfoVersion.h"

// The crash handler in real processes: the helper program installs it at load
// time, as the programs do, and crashes in the mode it is given. ASan's own
// handlers are turned off so that ours runs.
namespace {

QString const kProgrammePlantage = QStringLiteral(QUORVEL_PLANTAGE_VOLONTAIRE);

struct EssaiPlantage {
    QTemporaryDir racine;

    QString DossierRapports() const { return racine.filePath(QStringLiteral("donnees/Brenmar/Quorvel")); }

    QMap<QString, QString> Environnement() const
    {
        QMap<QString, QString> env;
        env[QStringLiteral("HOME")] = racine.path();
        env[QStringLiteral("XDG_DATA_HOME")] = racine.filePath(QStringLiteral("donnees"));
        env[QStringLiteral("XDG_CONFIG_HOME")] = racine.filePath(QStringLiteral("config"));
        env[QStringLiteral("QT_QPA_PLATFORM")] = QStringLiteral("offscreen");
        env[QStringLiteral("ASAN_OPTIONS")] =
            QStringLiteral("handle_segv=0:handle_abort=0:handle_sigbus=0:handle_sigfpe=0:detect_leaks=0");
        env[QStringLiteral("UBSAN_OPTIONS")] = QStringLiteral("print_stacktrace=1:halt_on_error=1");
        return env;
    }

    processus_essai::FinProcessus Lance(QString const &mode) const
    {
        return processus_essai::Lance(kProgrammePlantage, {mode}, Environnement());
    }

    QStringList Rapports() const
    {
        return QDir(DossierRapports()).entryList({QStringLiteral("*.crash")}, QDir::Files, QDir::Name);
    }

    // The black box is written in Latin-1, its rotation adds a number to the name.
    QString Journal() const
    {
        QString texte;
        for (QString const &nom :
             QDir(DossierRapports()).entryList({QStringLiteral("BoiteNoirePermanenteQ12*.log")}, QDir::Files)) {
            QFile f(QDir(DossierRapports()).filePath(nom));
            if (f.open(QIODevice::ReadOnly))
                texte += QString::fromUtf8(f.readAll());
        }
        return texte;
    }
};

QString VersionDuProgramme()
{
    std::map<QString, QString> valeurs;
    if (!EnregistrementVersion::Lis(kProgrammePlantage, valeurs))
        return {};
    return valeurs[QStringLiteral("ProductVersion")];
}

struct CasPlantage {
    char const *nom;
    char const *mode;
    int signal;
    char const *nomSignal;
    char const *dansLeJournal; // besides the warning made before the crash
};

class PlantageVolontaire : public ::testing::TestWithParam<CasPlantage> {};

TEST_P(PlantageVolontaire, RapportEtJournal)
{
    CasPlantage const &cas = GetParam();
    EssaiPlantage essai;
    processus_essai::FinProcessus const fin = essai.Lance(QString::fromLatin1(cas.mode));
    ASSERT_GT(fin.pid, 0);
    SCOPED_TRACE(fin.erreurs.left(2000).toStdString());
    EXPECT_TRUE(fin.signale);
    EXPECT_EQ(fin.code, cas.signal);

    QStringList const rapports = essai.Rapports();
    ASSERT_EQ(rapports.size(), 1) << rapports.join(u' ').toStdString();
    QString const version = VersionDuProgramme();
    ASSERT_FALSE(version.isEmpty());
    QRegularExpression const forme(QStringLiteral("^plantage_volontaire-%1-\\d{8}T\\d{6}Z-%2\\.crash$")
                                       .arg(QRegularExpression::escape(version))
                                       .arg(fin.pid));
    EXPECT_TRUE(forme.match(rapports.front()).hasMatch()) << rapports.front().toStdString();

    QString const chemin = QDir(essai.DossierRapports()).filePath(rapports.front());
    struct stat etat {};
    ASSERT_EQ(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0600u);

    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString const rapport = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(rapport.contains(QStringLiteral("Signal : %1 (%2)").arg(cas.signal).arg(QLatin1String(cas.nomSignal))));
    EXPECT_TRUE(rapport.contains(QStringLiteral("Version : ") + version));
    EXPECT_TRUE(rapport.contains(QStringLiteral("Processus : %1\n").arg(fin.pid)));
    EXPECT_TRUE(rapport.contains(QStringLiteral("si_code : ")));
    EXPECT_TRUE(rapport.contains(QRegularExpression(QStringLiteral("Heure UTC : \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\n"))));
    // At least one frame of the program itself, then the memory map that places it.
    int const pile = rapport.indexOf(QStringLiteral("Pile d'appels :"));
    int const carte = rapport.indexOf(QStringLiteral("/proc/self/maps"));
    ASSERT_GE(pile, 0);
    ASSERT_GT(carte, pile);
    EXPECT_TRUE(rapport.mid(pile, carte - pile).contains(QStringLiteral("plantage_volontaire(")));
    EXPECT_TRUE(rapport.mid(carte).contains(QRegularExpression(QStringLiteral("r-xp .*plantage_volontaire"))));

    QString const journal = essai.Journal();
    EXPECT_TRUE(journal.contains(QStringLiteral("[%1-Qt-Error]: Message de Qt - Warning").arg(fin.pid)));
    EXPECT_TRUE(journal.contains(QStringLiteral("avertissement avant le plantage")));
    if (cas.dansLeJournal != nullptr) {
        EXPECT_TRUE(journal.contains(QString::fromUtf8(cas.dansLeJournal))) << journal.toStdString();
    }
    // The terminal user is told where the report is.
    EXPECT_TRUE(QString::fromUtf8(fin.erreurs).contains(rapports.front()));
}

CasPlantage const kCasPlantage[] = {
    {"ecritureNulle", "ecriture-nulle", SIGSEGV, "SIGSEGV", nullptr},
    {"abort", "abort", SIGABRT, "SIGABRT", nullptr},
    {"exceptionNonInterceptee", "exception", SIGABRT, "SIGABRT",
     "-Plantage-Error]: Exception non intercept\xC3\xA9" "e de type std::runtime_error : exception volontaire du programme d'essai"},
    {"debordementPile", "debordement-pile", SIGSEGV, "SIGSEGV", nullptr},
    {"sigfpe", "sigfpe", SIGFPE, "SIGFPE", nullptr},
    {"qFatal", "qfatal", SIGABRT, "SIGABRT", "Message de Qt - Fatal"},
    // Two threads at once: one report, the second waits for the first.
    {"deuxFils", "deux-fils", SIGSEGV, "SIGSEGV", nullptr},
    // The handler never takes the journal's lock, which another thread holds.
    {"pendantJournal", "pendant-journal", SIGSEGV, "SIGSEGV", "ligne du fil d'"},
};

INSTANTIATE_TEST_SUITE_P(Modes, PlantageVolontaire, ::testing::ValuesIn(kCasPlantage),
                         [](auto const &i) { return std::string(i.param.nom); });

// A normal end, and the release of the process singletons (twice, the queues
// gone afterwards), leave no report; with the leak checker on, the release
// leaves nothing behind.
TEST(PlantageVolontaire, FinNormaleSansRapport)
{
    for (char const *mode : {"normal", "liberation"}) {
        SCOPED_TRACE(mode);
        EssaiPlantage essai;
        QMap<QString, QString> env = essai.Environnement();
        env[QStringLiteral("ASAN_OPTIONS")] = QStringLiteral("detect_leaks=1");
        processus_essai::FinProcessus const fin =
            processus_essai::Lance(kProgrammePlantage, {QString::fromLatin1(mode)}, env);
        EXPECT_FALSE(fin.signale);
        EXPECT_EQ(fin.code, 0) << fin.erreurs.toStdString();
        EXPECT_TRUE(essai.Rapports().isEmpty());
    }
}

// Without a folder to write in (HOME and XDG_DATA_HOME on a file), the report
// goes to standard error and the signal still ends the process.
TEST(PlantageVolontaire, SansDossierLeRapportVaSurLErreurStandard)
{
    EssaiPlantage essai;
    QString const fichier = essai.racine.filePath(QStringLiteral("fichier"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QMap<QString, QString> env = essai.Environnement();
    env[QStringLiteral("XDG_DATA_HOME")] = fichier;
    env[QStringLiteral("HOME")] = fichier;
    processus_essai::FinProcessus const fin =
        processus_essai::Lance(kProgrammePlantage, {QStringLiteral("ecriture-nulle")}, env);
    EXPECT_TRUE(fin.signale);
    EXPECT_EQ(fin.code, SIGSEGV);
    QString const erreurs = QString::fromUtf8(fin.erreurs);
    EXPECT_TRUE(erreurs.contains(QStringLiteral("Signal : 11 (SIGSEGV)")));
    EXPECT_TRUE(erreurs.contains(QStringLiteral("Processus : %1\n").arg(fin.pid)));
}

} // namespace
