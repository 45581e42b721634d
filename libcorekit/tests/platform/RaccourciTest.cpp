/*
 * Exercises the shortcut functions against real files: the tests create, verify or delete
 * shortcuts, then read the resulting .desktop files back through EntreeDesktop or list them with
 * QDir. The fixture points XDG_DATA_HOME at a temporary folder before the first call, so the
 * programs folder becomes data/applications below it. Names go in with a .lnk or .url suffix and
 * are looked up as .desktop, so the tests pin that mapping too. Creation and deletion are judged
 * by what is on disk, not by a return value.
 */
#include "libcorekit/platform/Raccourci.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/EntreeDesktop.h"
#include "libcorekit/tests/soutien/VariableTemporaire.h"

namespace {

// The user's data folder (and so the programs folder) in a temporary folder,
// with a program to point shortcuts at.
class RaccourciTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(xdg.isValid());
        donnees.emplace("XDG_DATA_HOME", xdg.filePath("data").toLocal8Bit());
        // The space and the percent sign in this path give the Exec quoting something to escape.
        programme = xdg.filePath("opt/Quorvel 100%/bin/Quorvel");
        ASSERT_TRUE(QDir().mkpath(xdg.filePath("opt/Quorvel 100%/bin")));
        // An empty file is enough as a target: it has to exist, since a shortcut to an absent
        // program is not created.
        QFile f(programme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Ends the override while the folder it names still exists.
    void TearDown() override { donnees.reset(); }
    QString Programmes(QString const &relatif) const { return xdg.filePath("data/applications/") + relatif; }
    QTemporaryDir xdg;
    // Optional, so that SetUp can build it after checking xdg and TearDown can end it at a chosen
    // moment.
    std::optional<soutien::VariableTemporaire> donnees;
    QString programme;
};

TEST_F(RaccourciTest, ProgramShortcutsAreMenuEntriesCarryingTheApplicationId)
{
    EXPECT_EQ(QString(Raccourci::DonneDossierMenuDemarrerProgrammes()), xdg.filePath("data/applications"));
    Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"Brenmar", u"Quorvel.lnk", u"Correcteur",
                                        u"Brenmar.Quorvel");
    EntreeDesktop e;
    ASSERT_TRUE(e.LisFichier(Programmes("Brenmar/Quorvel.desktop")));
    EXPECT_EQ(e.Valeur("Type"), "Application");
    EXPECT_EQ(e.Valeur("Name"), "Quorvel");
    EXPECT_EQ(e.Valeur("Comment"), "Correcteur");
    EXPECT_EQ(e.Valeur("StartupWMClass"), "Brenmar.Quorvel");
    // In an Exec line a percent sign starts a field code, so a literal one is doubled: "Quorvel
    // 100%/bin" becomes "Quorvel 100%%/bin". The quotes keep the path one argument despite its
    // space.
    EXPECT_EQ(e.Valeur("Exec"), "\"" + QString(programme).replace("%", "%%") + "\"");

    Raccourci::InfosPourRaccourci infos;
    infos.cheminRelatif = UniChaine(u"Brenmar/Quorvel.lnk");
    EXPECT_TRUE(Raccourci::RaccourciProgrammesExiste(infos));
    infos.cheminRelatif = UniChaine(u"Brenmar/Autre.lnk");
    EXPECT_FALSE(Raccourci::RaccourciProgrammesExiste(infos));

    Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"Brenmar", u"SansId.lnk", u"d", u"");
    ASSERT_TRUE(e.LisFichier(Programmes("Brenmar/SansId.desktop")));
    // An empty identifier must leave the key out, hence the test for a null string rather than an
    // empty one.
    EXPECT_TRUE(e.Valeur("StartupWMClass").isNull());
}

TEST_F(RaccourciTest, NothingIsCreatedForAMissingProgramOrAnEscapingPath)
{
    Raccourci::CreerRaccourciProgrammes(UniChaine(xdg.filePath("absent")), u"Brenmar", u"Q.lnk", u"d", u"id");
    Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"../../evil", u"Q.lnk", u"d", u"id");
    Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"/tmp", u"Q.lnk", u"d", u"id");
    Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"Brenmar", u"../Q.lnk", u"d", u"id");
    // Looking for the whole data folder shows that the refused calls did not even leave a parent
    // folder behind.
    EXPECT_FALSE(QDir(xdg.filePath("data")).exists());
    Raccourci::CreerRaccourciInternet(u"https://quorvel.example", UniChaine(xdg.filePath("web")), u"a/b.url", u"d");
    EXPECT_FALSE(QDir(xdg.filePath("web")).exists());
}

TEST_F(RaccourciTest, InternetShortcutsAreLinks)
{
    Raccourci::CreerRaccourciInternet(u"https://quorvel.example/aide?x=1&y=%20", UniChaine(xdg.filePath("bureau")),
                                      u"Aide Quorvel.url", u"L'aide en ligne");
    EntreeDesktop e;
    ASSERT_TRUE(e.LisFichier(xdg.filePath("bureau/Aide Quorvel.desktop")));
    EXPECT_EQ(e.Valeur("Type"), "Link");
    // The %20 comes back as it went in: percent signs are doubled for Exec, not for URL.
    EXPECT_EQ(e.Valeur("URL"), "https://quorvel.example/aide?x=1&y=%20");
    EXPECT_EQ(e.Valeur("Name"), "Aide Quorvel");
    EXPECT_EQ(e.Valeur("Comment"), "L'aide en ligne");
}

// One row of the verification table. resultat is the returned verdict and trouve the output
// argument; they are separate because an absent shortcut is accepted yet not found.
struct CasVerification {
    char const *nom;
    char16_t const *relatif;
    char16_t const *description;
    char16_t const *id;
    bool cibleAutre;
    bool resultat;
    bool trouve;
};

TEST_F(RaccourciTest, VerificationComparesExactlyAndToleratesUnreadableShortcuts)
{
    Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"Brenmar", u"Quorvel.lnk", u"Correcteur", u"Brenmar.Q");
    ASSERT_TRUE(QDir().mkpath(Programmes("Brenmar")));
    QFile abime(Programmes("Brenmar/Abime.desktop"));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    // The group header lacks its closing bracket, so the row "abime" expects this file to count as
    // not found.
    abime.write("[Desktop Entry\nExec=x\n");
    abime.close();
    QFile sansExec(Programmes("Brenmar/SansExec.desktop"));
    ASSERT_TRUE(sansExec.open(QIODevice::WriteOnly));
    // Well formed but without Exec or identifier: found, and still accepted.
    sansExec.write("[Desktop Entry]\nComment=Correcteur\n");
    sansExec.close();

    CasVerification const cas[] = {
        {"conforme", u"Brenmar/Quorvel.lnk", u"Correcteur", u"Brenmar.Q", false, true, true},
        {"descriptionAutreCasse", u"Brenmar/Quorvel.lnk", u"correcteur", u"Brenmar.Q", false, false, true},
        {"autreId", u"Brenmar/Quorvel.lnk", u"Correcteur", u"Brenmar.R", false, false, true},
        {"autreCible", u"Brenmar/Quorvel.lnk", u"Correcteur", u"Brenmar.Q", true, false, true},
        {"absent", u"Brenmar/Absent.lnk", u"Correcteur", u"Brenmar.Q", false, true, false},
        {"abime", u"Brenmar/Abime.desktop", u"Correcteur", u"Brenmar.Q", false, true, false},
        {"sansExec", u"Brenmar/SansExec.desktop", u"Correcteur", u"Brenmar.Q", false, true, true},
        {"horsDuDossier", u"../Quorvel.lnk", u"Correcteur", u"Brenmar.Q", false, true, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Starts at the opposite of the expected value, so a call that never sets it fails the
        // check.
        bool trouve = !c.trouve;
        UniChemin const cible(c.cibleAutre ? QStringLiteral("/usr/bin/autre") : programme);
        EXPECT_EQ(Raccourci::VerifierRaccourci(cible, c.relatif, c.description, c.id, trouve), c.resultat);
        EXPECT_EQ(trouve, c.trouve);
    }
}

TEST_F(RaccourciTest, DeletionByPatternKeepsTheFolder)
{
    for (char16_t const *nom : {u"Quorvel.lnk", u"Quorvel Config.lnk", u"Autre.lnk"})
        Raccourci::CreerRaccourciProgrammes(UniChaine(programme), u"Brenmar", nom, u"d", u"");
    Raccourci::DetruisRaccourciProgrammes(u"Brenmar", u"Rien*.lnk");
    EXPECT_EQ(QDir(Programmes("Brenmar")).entryList(QDir::Files).size(), 3);
    // The star also matches nothing, so both Quorvel.lnk and "Quorvel Config.lnk" go, although the
    // files on disk end in .desktop.
    Raccourci::DetruisRaccourciProgrammes(u"Brenmar", u"Quorvel*.lnk");
    EXPECT_EQ(QDir(Programmes("Brenmar")).entryList(QDir::Files), QStringList{"Autre.desktop"});
    // Neither the folder nor the pattern may climb with "..": the one file left must survive both
    // calls.
    Raccourci::DetruisRaccourciProgrammes(u"..", u"*");
    Raccourci::DetruisRaccourciProgrammes(u"", u"../Brenmar/*");
    EXPECT_TRUE(QFile::exists(Programmes("Brenmar/Autre.desktop")));
}

} // namespace
