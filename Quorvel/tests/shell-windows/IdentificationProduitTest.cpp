// The product's identification values and the User-Agent formatter.

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <QString>

#include "Quorvel/preferences/IdentificationProduit.h"

namespace {

// Expected values are written as QString, so this converts the UniChaine results to the same type
// and lets EXPECT_EQ compare and print them.
QString QIdent(UniChaine const &u)
{
    return QString(u);
}

TEST(IdentificationProduit, ValeursFixes)
{
    EXPECT_EQ(QIdent(DonneNomProduit()), QStringLiteral("Quorvel"));
    EXPECT_EQ(QIdent(DonneNomProduitEtVersion()), QStringLiteral("Quorvel 12"));
    EXPECT_EQ(QIdent(DonneVersionMajeure()), QStringLiteral("12"));
    EXPECT_EQ(QIdent(DonneNomVersion()), QStringLiteral("v1.1.1"));
    // This full number also appears in every expected agent string below, so a version change has
    // to update both places.
    EXPECT_EQ(QIdent(DonneNumeroVersion()), QStringLiteral("12.1.1397"));
    // The notice of the connector library: the copyright sign first.
    EXPECT_TRUE(QIdent(DonneMentionDroits()).startsWith(QChar(0x00A9))) << qPrintable(QIdent(DonneMentionDroits()));
}

// One row of the agent table: the five arguments of the formatter, in call order after nom, then
// the exact text expected.
struct CasAgent {
    char const *nom;
    char const *systeme;
    unsigned majeur, mineur, build;
    int architecture;
    char const *attendu;
};

CasAgent const kCasAgent[] = {
    {"windows_x64", "Windows", 10, 0, 22631, kArchitectureX64,
     "Quorvel/12.1.1397 (Windows 10.0; Build 22631; x64)"},
    {"linux_arm", "Linux", 6, 1, 0, kArchitectureARM, "Quorvel/12.1.1397 (Linux 6.1; Build 0; ARM)"},
    // Another architecture leaves nothing after the last blank.
    {"autre_architecture", "Linux", 5, 15, 0, 6, "Quorvel/12.1.1397 (Linux 5.15; Build 0; )"},
    {"code_negatif", "Linux", 0, 0, 0, kArchitectureAutre, "Quorvel/12.1.1397 (Linux 0.0; Build 0; )"},
    {"grands_nombres", "Linux", 4294967295u, 12, 4294967295u, kArchitectureX64,
     "Quorvel/12.1.1397 (Linux 4294967295.12; Build 4294967295; x64)"},
};

class FormateAgent : public ::testing::TestWithParam<CasAgent> {};

// The formatter takes every value from its arguments, so rows can describe systems other than the
// one running the test.
TEST_P(FormateAgent, Texte)
{
    CasAgent const &c = GetParam();
    EXPECT_EQ(QIdent(FormateAgentUtilisateur(UniChaine(QString::fromUtf8(c.systeme)), c.majeur, c.mineur, c.build,
                                        c.architecture)),
              QString::fromUtf8(c.attendu));
}

// The suffix comes from nom, giving names such as FormateAgent.Texte/linux_arm. GoogleTest
// requires these suffixes to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(IdentificationProduit, FormateAgent, ::testing::ValuesIn(kCasAgent),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(IdentificationProduit, CodesArchitecture)
{
    // Several machine names share one code: aarch64, arm64 and armv7l all give ARM. Unknown, empty
    // and null names fall back to kArchitectureAutre.
    struct {
        char const *machine;
        int code;
    } const cas[] = {{"x86_64", kArchitectureX64}, {"amd64", kArchitectureX64},   {"aarch64", kArchitectureARM},
                     {"arm64", kArchitectureARM},   {"armv7l", kArchitectureARM}, {"i686", kArchitectureAutre},
                     {"riscv64", kArchitectureAutre}, {"", kArchitectureAutre},   {nullptr, kArchitectureAutre}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.machine ? c.machine : "(null)");
        EXPECT_EQ(DonneCodeArchitecture(c.machine), c.code);
    }
}

TEST(IdentificationProduit, VersionNoyau)
{
    // Each number stops at the first character that is not a digit, and a missing one counts as 0:
    // "6." gives 6 and 0, ".7" gives 0 and 7. A major number too large for unsigned stops at
    // 4294967295, and the minor after it is still read as 3.
    struct {
        char const *version;
        unsigned majeur, mineur;
    } const cas[] = {{"6.1.0-18-amd64", 6, 1}, {"5.15.167.4-microsoft-standard-WSL2", 5, 15}, {"6", 6, 0},
                     {"6.", 6, 0},            {"", 0, 0},                                  {"abc", 0, 0},
                     {".7", 0, 7},            {"99999999999999999999.3", 4294967295u, 3}, {nullptr, 0, 0}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.version ? c.version : "(null)");
        // 77 is in no expected result, so an output left unwritten is noticed, even in the rows
        // that expect 0.
        unsigned majeur = 77;
        unsigned mineur = 77;
        LisVersionNoyau(c.version, majeur, mineur);
        EXPECT_EQ(majeur, c.majeur);
        EXPECT_EQ(mineur, c.mineur);
    }
}

// On this machine: "Linux", the kernel's numbers, build 0 and the machine's code.
TEST(IdentificationProduit, AgentDeCetteMachine)
{
    struct utsname systeme {};
    // A fatal check, because the release and machine fields read below mean something only when
    // uname succeeds.
    ASSERT_EQ(uname(&systeme), 0);
    unsigned majeur = 0;
    unsigned mineur = 0;
    LisVersionNoyau(systeme.release, majeur, mineur);
    // The expected text is rebuilt from the helpers tested above, so the test follows whatever
    // kernel and machine it runs on.
    QString const attendu =
        QIdent(FormateAgentUtilisateur(UniChaine(u"Linux"), majeur, mineur, 0, DonneCodeArchitecture(systeme.machine)));
    EXPECT_EQ(QIdent(DonneAgentUtilisateur()), attendu);
    EXPECT_TRUE(attendu.startsWith(QStringLiteral("Quorvel/12.1.1397 (Linux "))) << qPrintable(attendu);
    // The process variant must give the same text as the plain one.
    EXPECT_EQ(QIdent(DonneAgentUtilisateurProcessus()), attendu);
}

} // namespace
