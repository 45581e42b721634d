/*
 * Checks how display-scaling choices become Qt environment variables, at three levels. The first
 * tests hand choices straight to CalculeVariablesEchelle; the next ones write an XML file, open it
 * as the process-wide override store and read the choices back through LisChoixEchelle; the last
 * ones start a separate program and parse the variables and language it prints. Override store,
 * environment and stored language all outlive a single test, so each test that changes one closes,
 * restores or deletes it afterwards. The child process sees the stored language only because it is
 * written before the launch and the registry folders are passed on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Quorvel/application-core/processus/EnvironnementProcessus.h"
#include "Quorvel/tests/application-core/processus/ProcessusEssai.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

using VariablesAttendues = std::vector<std::pair<QByteArray, std::optional<QByteArray>>>;

// One row of the table: the choices given and the full list expected. The list is compared as a
// vector, so the order of the variables counts as well as their values.
struct CasEchelle {
    char const *nom;
    EnvironnementProcessus::ChoixEchelle choix;
    VariablesAttendues attendues;
};

// An empty optional means the variable must be removed from the environment. A variable missing
// from the list is a different case: it is left as inherited.
std::optional<QByteArray> const kRetiree = std::nullopt;

// Expected list when no usable factor is given: Qt's own scaling is switched on and both older
// factor variables are removed, so that an inherited one cannot add to it.
VariablesAttendues EchelleAutomatique(char const *arrondi)
{
    return {{"QT_SCALE_FACTOR", kRetiree},
            {"QT_AUTO_SCREEN_SCALE_FACTOR", kRetiree},
            {"QT_ENABLE_HIGHDPI_SCALING", QByteArray("1")},
            {"QT_SCALE_FACTOR_ROUNDING_POLICY", QByteArray(arrondi)}};
}

// Expected list for a fixed factor: the factor is set and Qt's automatic scaling variables are
// removed. The text is the normalised one, with a point as decimal separator.
VariablesAttendues EchelleFixe(char const *facteur, char const *arrondi)
{
    return {{"QT_SCALE_FACTOR", QByteArray(facteur)},
            {"QT_AUTO_SCREEN_SCALE_FACTOR", kRetiree},
            {"QT_ENABLE_HIGHDPI_SCALING", kRetiree},
            {"QT_SCALE_FACTOR_ROUNDING_POLICY", QByteArray(arrondi)}};
}

// Works on its own copy of the list and appends the font entry last, where the comparison expects
// it. Without a valid font choice there is no entry at all, so an inherited QT_FONT_DPI survives.
VariablesAttendues EchelleAvecPolice(VariablesAttendues v, char const *dpi)
{
    v.emplace_back("QT_FONT_DPI", QByteArray(dpi));
    return v;
}

class EchelleAffichage : public ::testing::TestWithParam<CasEchelle> {};

TEST_P(EchelleAffichage, VariablesAttendues)
{
    EXPECT_EQ(EnvironnementProcessus::CalculeVariablesEchelle(GetParam().choix).variables, GetParam().attendues);
}

// The fields are, in order, keep the user's configuration, factor, classic rounding, font DPI. A
// true first field wins over all the others and gives an empty list, while false acts like no
// choice. The factor is trimmed and its comma accepted: " 1,25 " gives 1.25, with Round because
// the third field is true. Text, empty, zero, negative, infinite, NaN and huge factors such as
// 1e300 all fall back to automatic scaling. A font DPI of 0 or -96 is dropped, whereas 120 is
// added.
CasEchelle const kCasEchelle[] = {
    {"sansChoix", {}, EchelleAutomatique("PassThrough")},
    {"configurationUtilisateur", {true, QStringLiteral("2"), true, 144}, {}},
    {"configurationUtilisateurNon", {false, std::nullopt, std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurPoint", {std::nullopt, QStringLiteral("1.5"), std::nullopt, std::nullopt}, EchelleFixe("1.5", "PassThrough")},
    {"facteurVirgule", {std::nullopt, QStringLiteral(" 1,25 "), true, std::nullopt}, EchelleFixe("1.25", "Round")},
    {"facteurEntier", {std::nullopt, QStringLiteral("2"), false, std::nullopt}, EchelleFixe("2", "PassThrough")},
    {"facteurTexte", {std::nullopt, QStringLiteral("grand"), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurVide", {std::nullopt, QString(), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurNul", {std::nullopt, QStringLiteral("0"), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurNegatif", {std::nullopt, QStringLiteral("-2"), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurInfini", {std::nullopt, QStringLiteral("inf"), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurNaN", {std::nullopt, QStringLiteral("nan"), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"facteurDemesure", {std::nullopt, QStringLiteral("1e300"), std::nullopt, std::nullopt}, EchelleAutomatique("PassThrough")},
    {"arrondiClassique", {std::nullopt, std::nullopt, true, std::nullopt}, EchelleAutomatique("Round")},
    {"police", {std::nullopt, std::nullopt, std::nullopt, 120}, EchelleAvecPolice(EchelleAutomatique("PassThrough"), "120")},
    {"policeNulle", {std::nullopt, std::nullopt, std::nullopt, 0}, EchelleAutomatique("PassThrough")},
    {"policeNegative", {std::nullopt, std::nullopt, std::nullopt, -96}, EchelleAutomatique("PassThrough")},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cas, EchelleAffichage, ::testing::ValuesIn(kCasEchelle),
                         [](auto const &i) { return std::string(i.param.nom); });

// The overrides as the store reads them from a file; the store is the
// process's, so each case opens its own and closes it.
class ChoixDuFichier : public ::testing::Test {
protected:
    // A store left open by an earlier test would belong to another file; the fatal assertion then
    // keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(ContournementWin::EstValide()); }
    void TearDown() override { ContournementWin::DetruitContournement(); }

    // Writes the content, opens the store on it and returns the choices read. The file is closed
    // first so that its bytes are on disk when the store reads them. A test that calls this more
    // than once must destroy the store between calls.
    EnvironnementProcessus::ChoixEchelle Lis(QByteArray const &contenu)
    {
        QString const chemin = dossier.filePath(QStringLiteral("Config.xml"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
        f.close();
        ContournementWin::CreeContournementWin(UniChaine(chemin));
        return EnvironnementProcessus::LisChoixEchelle();
    }

    // Removed with the fixture, hence after TearDown has closed the store that was opened on a
    // file inside it.
    QTemporaryDir dossier;
};

TEST_F(ChoixDuFichier, ValeursLues)
{
    // The factor stays raw text here, comma included; only CalculeVariablesEchelle turns it into a
    // number with a point.
    EnvironnementProcessus::ChoixEchelle const c = Lis("<Config><Choix><DPIUtiliserConfigUtilisateur>0</DPIUtiliserConfigUtilisateur>"
                               "<DPIFacteurMultiplicatif>1,5</DPIFacteurMultiplicatif>"
                               "<DPIPolitiqueArrondissementClassique>1</DPIPolitiqueArrondissementClassique>"
                               "<DPIFontDPI>144</DPIFontDPI></Choix></Config>");
    EXPECT_EQ(c.utiliserConfigUtilisateur, std::optional<bool>(false));
    EXPECT_EQ(c.facteurMultiplicatif, std::optional<QString>(QStringLiteral("1,5")));
    EXPECT_EQ(c.arrondissementClassique, std::optional<bool>(true));
    EXPECT_EQ(c.fontDPI, std::optional<int>(144));
}

// A value of the wrong type is as if it were absent: its default applies.
TEST_F(ChoixDuFichier, MauvaisTypes)
{
    EnvironnementProcessus::ChoixEchelle const c = Lis("<Config><Choix><DPIUtiliserConfigUtilisateur>oui</DPIUtiliserConfigUtilisateur>"
                               "<DPIPolitiqueArrondissementClassique>2</DPIPolitiqueArrondissementClassique>"
                               "<DPIFontDPI>beaucoup</DPIFontDPI></Choix></Config>");
    // These test whether a value is present, not what it is: an optional holding false would fail
    // the check too.
    EXPECT_FALSE(c.utiliserConfigUtilisateur);
    EXPECT_FALSE(c.arrondissementClassique);
    EXPECT_FALSE(c.fontDPI);
    EXPECT_FALSE(c.facteurMultiplicatif);
}

// Damaged, truncated or empty files give no choice at all.
TEST_F(ChoixDuFichier, FichiersAbimes)
{
    // The second content has an explicit length because it holds zero bytes, at the first of which
    // a plain C string would end. The last one is well-formed XML whose root is not Config, so its
    // 144 must be ignored.
    for (QByteArray const &contenu :
         {QByteArray("<Config><Choix><DPIFontDPI>144</DPIFo"), QByteArray("\xFF\xFE<\0C\0", 6), QByteArray(),
          QByteArray("<Autre><Choix><DPIFontDPI>144</DPIFontDPI></Choix></Autre>")}) {
        SCOPED_TRACE(contenu.toHex().toStdString());
        EnvironnementProcessus::ChoixEchelle const c = Lis(contenu);
        EXPECT_FALSE(c.fontDPI);
        EXPECT_EQ(EnvironnementProcessus::CalculeVariablesEchelle(c).variables, EchelleAutomatique("PassThrough"));
        // Closes the store before the next content is opened; after the last one, TearDown makes
        // the same call with no store left.
        ContournementWin::DetruitContournement();
    }
}

// Works on the variables of the test process itself, so their former state is saved first and put
// back at the end.
TEST(ResumeEtatDPI, NomsEtValeurs)
{
    char const *noms[] = {"QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI"};
    // Keeps unset apart from set but empty, a difference that qgetenv alone would lose. Entries
    // follow the order of noms, which the restoring loop relies on.
    std::vector<std::optional<QByteArray>> sauvegarde;
    for (char const *n : noms)
        sauvegarde.push_back(qEnvironmentVariableIsSet(n) ? std::optional<QByteArray>(qgetenv(n)) : std::nullopt);
    for (char const *n : noms)
        qunsetenv(n);
    // An unset variable still appears, with nothing after its equals sign. AA_UseHighDpiPixmaps
    // shows 1 although no variable was set for it.
    EXPECT_EQ(DonneResumeEtatDPI(), QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=;QT_SCALE_FACTOR=;"
                                                   "QT_ENABLE_HIGHDPI_SCALING=;QT_SCALE_FACTOR_ROUNDING_POLICY=;"
                                                   "AA_UseHighDpiPixmaps=1;QT_FONT_DPI="));
    qputenv("QT_SCALE_FACTOR", "1.5");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "1");
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "Round");
    qputenv("QT_FONT_DPI", "120");
    EXPECT_EQ(DonneResumeEtatDPI(), QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=;QT_SCALE_FACTOR=1.5;"
                                                   "QT_ENABLE_HIGHDPI_SCALING=1;QT_SCALE_FACTOR_ROUNDING_POLICY=Round;"
                                                   "AA_UseHighDpiPixmaps=1;QT_FONT_DPI=120"));
    // The checks above are non-fatal, so this restoration runs even when one of them fails.
    for (std::size_t i = 0; i < std::size(noms); ++i) {
        if (sauvegarde[i])
            qputenv(noms[i], *sauvegarde[i]);
        else
            qunsetenv(noms[i]);
    }
}

// The whole preparation in a real process, as a program runs it before its Qt
// application exists: the product's override file of a temporary installation,
// the user's display language from the per-user registry.
class PreparationProcessus : public ::testing::Test {
protected:
    // The stored language outlives the test, and a leftover would change the result of the tests
    // that expect none. It is deleted even if the test stored nothing.
    void TearDown() override
    {
        PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
        prefs.Detruit(UniChaine(kCleLocale));
    }

    // Builds the temporary installation and the variables for the child process. A null config
    // means no Config.xml at all, whereas an empty but non-null one would create an empty file.
    QMap<QString, QString> Environnement(QByteArray const &config)
    {
        QDir(racine.path()).mkpath(QStringLiteral("App/bin"));
        QDir(racine.path()).mkpath(QStringLiteral("App/Config"));
        // An installation folder is known by its configuration program.
        QFile programme(racine.filePath(QStringLiteral("App/bin/QuorvelConfig")));
        EXPECT_TRUE(programme.open(QIODevice::WriteOnly));
        if (!config.isNull()) {
            QFile f(racine.filePath(QStringLiteral("App/Config/Config.xml")));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(config);
        }
        QMap<QString, QString> env;
        env[QStringLiteral("HOME")] = racine.path();
        env[QStringLiteral("XDG_DATA_HOME")] = racine.filePath(QStringLiteral("donnees"));
        env[QStringLiteral("XDG_CONFIG_HOME")] = racine.filePath(QStringLiteral("config"));
        env[QStringLiteral("QUORVEL_APP_DIR")] = racine.filePath(QStringLiteral("App/bin"));
        // The child must look in the same registry folders as this process to find the language
        // stored by a test. A variable unset here is passed as an empty string.
        for (char const *n : {"QUORVEL_REGISTRY_USER_DIR", "QUORVEL_REGISTRY_MACHINE_DIR", "ASAN_OPTIONS",
                              "UBSAN_OPTIONS"})
            env[QString::fromLatin1(n)] = qEnvironmentVariable(n);
        // The user's own scaling, which the program replaces unless told to keep it.
        env[QStringLiteral("QT_SCALE_FACTOR")] = QStringLiteral("3");
        // 3 and 200 differ from every value in the override files, so the summary shows whether
        // the inherited value or the chosen one won.
        env[QStringLiteral("QT_FONT_DPI")] = QStringLiteral("200");
        return env;
    }

    // Runs the program, requires a normal end with code 0, and returns its output as names and
    // values. A name that was not printed reads as an empty string.
    QMap<QString, QString> Lance(QByteArray const &config)
    {
        processus_essai::FinProcessus const fin = processus_essai::Lance(
            QStringLiteral(QUORVEL_PLANTAGE_VOLONTAIRE), {QStringLiteral("environnement")}, Environnement(config));
        EXPECT_FALSE(fin.signale);
        EXPECT_EQ(fin.code, 0) << fin.erreurs.toStdString();
        QMap<QString, QString> valeurs;
        for (QString const &ligne : QString::fromUtf8(fin.sortie).split(u'\n', Qt::SkipEmptyParts)) {
            // Cuts at the first equals sign only, since the RESUME value contains more of them:
            // "RESUME=QT_SCALE_FACTOR=3" gives the name RESUME and the value "QT_SCALE_FACTOR=3".
            qsizetype const egal = ligne.indexOf(u'=');
            valeurs[ligne.left(egal)] = ligne.mid(egal + 1);
        }
        return valeurs;
    }

    static constexpr char16_t kCleLocale[] = u"Adaptateurs2/preferences/interfaceGenerale/localeAffichage";
    QTemporaryDir racine;
};

TEST_F(PreparationProcessus, SansFichierDeContournement)
{
    QMap<QString, QString> const v = Lance(QByteArray());
    EXPECT_EQ(v.value(QStringLiteral("QT_OPENGL")), QStringLiteral("software"));
    EXPECT_EQ(v.value(QStringLiteral("QSG_RHI_PREFER_SOFTWARE_RENDERER")), QStringLiteral("1"));
    EXPECT_EQ(v.value(QStringLiteral("QT_QUICK_BACKEND")), QStringLiteral("software"));
    EXPECT_EQ(v.value(QStringLiteral("BRENMAR_FORCE_THEME")), QStringLiteral("1"));
    // The inherited factor 3 is gone because automatic scaling removes it, but the font DPI of 200
    // stays, as no font choice was made.
    EXPECT_EQ(v.value(QStringLiteral("RESUME")).toStdString(),
              QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=;QT_SCALE_FACTOR=;QT_ENABLE_HIGHDPI_SCALING=1;"
                             "QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough;AA_UseHighDpiPixmaps=1;QT_FONT_DPI=200").toStdString());
    // No stored language: the system's, French (Canada) when it is neither.
    EXPECT_EQ(v.value(QStringLiteral("LOCALE")).toStdString(), "fr_CA");
}

TEST_F(PreparationProcessus, FichierDeContournementEtLangue)
{
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
    // Stored before the launch, because the child reads it while preparing itself; 3 must come out
    // as en_CA.
    ASSERT_TRUE(prefs.Mets(UniChaine(kCleLocale), QVariant(3)));
    QMap<QString, QString> const v = Lance("<Config><Choix><DPIFacteurMultiplicatif>1,5</DPIFacteurMultiplicatif>"
                                           "<DPIFontDPI>96</DPIFontDPI></Choix></Config>");
    // Both inherited values are replaced: 3 by 1.5, read from "1,5", and 200 by 96.
    EXPECT_EQ(v.value(QStringLiteral("RESUME")).toStdString(),
              QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=;QT_SCALE_FACTOR=1.5;QT_ENABLE_HIGHDPI_SCALING=;"
                             "QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough;AA_UseHighDpiPixmaps=1;QT_FONT_DPI=96").toStdString());
    EXPECT_EQ(v.value(QStringLiteral("LOCALE")).toStdString(), "en_CA");
}

TEST_F(PreparationProcessus, ConfigurationUtilisateurGardee)
{
    QMap<QString, QString> const v =
        Lance("<Config><Choix><DPIUtiliserConfigUtilisateur>1</DPIUtiliserConfigUtilisateur>"
              "<DPIFacteurMultiplicatif>2</DPIFacteurMultiplicatif></Choix></Config>");
    // The file's factor of 2 is ignored because the user's configuration is kept, so 3 and 200
    // come through unchanged and no rounding policy is set.
    EXPECT_EQ(v.value(QStringLiteral("RESUME")).toStdString(),
              QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR=;QT_SCALE_FACTOR=3;QT_ENABLE_HIGHDPI_SCALING=;"
                             "QT_SCALE_FACTOR_ROUNDING_POLICY=;AA_UseHighDpiPixmaps=1;QT_FONT_DPI=200").toStdString());
}

// A stored language of the wrong type or out of range changes nothing.
TEST_F(PreparationProcessus, LangueIllisible)
{
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true), eModeDirect, eAccesLectureEcriture);
    // Text, a number too high and one below zero; each overwrites the previous value under the
    // same key and must give the same language as no stored value.
    for (QVariant const &valeur : {QVariant(QStringLiteral("anglais")), QVariant(9), QVariant(-1)}) {
        SCOPED_TRACE(valeur.toString().toStdString());
        ASSERT_TRUE(prefs.Mets(UniChaine(kCleLocale), valeur));
        EXPECT_EQ(Lance(QByteArray()).value(QStringLiteral("LOCALE")).toStdString(), "fr_CA");
    }
}

} // namespace
