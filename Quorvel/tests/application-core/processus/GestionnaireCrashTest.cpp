/*
 * Feeds fixed signals, times and names to the crash handler's text functions and compares the
 * results with literal text. The time and file name functions fill a buffer given by the caller
 * and return the length without the closing zero, so both count and content are checked. The last
 * case covers the report folder, which is process-wide state: it is recomputed from the
 * environment on request, then read back.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QTemporaryDir>

#include "Quorvel/application-core/processus/GestionnaireCrash.h"

// The parts of the report the handler composes without the C library's
// formatting (which is not async-signal-safe).
namespace {

TEST(GestionnaireCrash, NomsDesSignaux)
{
    struct Cas {
        int signal;
        char const *nom;
    };
    for (Cas const &c : {Cas {SIGSEGV, "SIGSEGV"}, Cas {SIGBUS, "SIGBUS"}, Cas {SIGFPE, "SIGFPE"},
                         Cas {SIGILL, "SIGILL"}, Cas {SIGABRT, "SIGABRT"}, Cas {0, "SIG?"}, Cas {-3, "SIG?"},
                         Cas {999, "SIG?"}}) {
        SCOPED_TRACE(c.signal);
        EXPECT_STREQ(GestionnaireCrash::NomSignal(c.signal), c.nom);
    }
}

struct CasHeure {
    char const *nom;
    int64_t secondes;
    long nanos;
    char const *longue;
    char const *compacte;
};

class HeureUTC : public ::testing::TestWithParam<CasHeure> {};

TEST_P(HeureUTC, Formes)
{
    CasHeure const &c = GetParam();
    char tampon[64];
    EXPECT_EQ(GestionnaireCrash::FormateHeureUTC(c.secondes, c.nanos, false, tampon, sizeof tampon),
              std::strlen(c.longue));
    EXPECT_STREQ(tampon, c.longue);
    EXPECT_EQ(GestionnaireCrash::FormateHeureUTC(c.secondes, c.nanos, true, tampon, sizeof tampon),
              std::strlen(c.compacte));
    EXPECT_STREQ(tampon, c.compacte);
}

// Milliseconds are cut, not rounded: 999999999 ns gives .999. Nanoseconds of a full second or more
// give .000 and do not advance the seconds. Second -1 must fall back to the day before, and 2100
// is no leap year, so one second after 4107542399 is 1 March.
CasHeure const kCasHeure[] = {
    {"epoque", 0, 0, "1970-01-01 00:00:00.000", "19700101T000000Z"},
    {"millisecondes", 1, 999999999, "1970-01-01 00:00:01.999", "19700101T000001Z"},
    {"nanosecondesHorsBornes", 1, 2000000000, "1970-01-01 00:00:01.000", "19700101T000001Z"},
    {"avantLEpoque", -1, 0, "1969-12-31 23:59:59.000", "19691231T235959Z"},
    {"bissextile2000", 951782400, 0, "2000-02-29 00:00:00.000", "20000229T000000Z"},
    {"finDeSiecle", 4107542399, 0, "2100-02-28 23:59:59.000", "21000228T235959Z"},
    {"an9999", 253402300799, 0, "9999-12-31 23:59:59.000", "99991231T235959Z"},
    {"aujourdhui", 1797761445, 123000000, "2026-12-20 10:10:45.123", "20261220T101045Z"},
};

INSTANTIATE_TEST_SUITE_P(Cas, HeureUTC, ::testing::ValuesIn(kCasHeure),
                         [](auto const &i) { return std::string(i.param.nom); });

// Every writer stops at its buffer and ends with a zero; a buffer of 0 bytes is
// left alone.
TEST(GestionnaireCrash, TamponsTropPetits)
{
    char tampon[8];
    std::memset(tampon, 'x', sizeof tampon);
    // A size of 5 leaves room for four characters and the zero at index 4, so index 5 must still
    // hold its 'x'.
    EXPECT_EQ(GestionnaireCrash::FormateHeureUTC(0, 0, true, tampon, 5), 4u);
    EXPECT_STREQ(tampon, "1970");
    EXPECT_EQ(tampon[5], 'x');
    char intact = 'y';
    EXPECT_EQ(GestionnaireCrash::FormateHeureUTC(0, 0, false, &intact, 0), 0u);
    EXPECT_EQ(intact, 'y');
    // The seven letters and the zero fill all 8 bytes, so the name is cut before its first dash.
    EXPECT_EQ(GestionnaireCrash::ComposeNomRapport("Quorvel", "12.0", 0, 1, tampon, sizeof tampon), 7u);
    EXPECT_STREQ(tampon, "Quorvel");
}

TEST(GestionnaireCrash, NomDuRapport)
{
    struct Cas {
        char const *programme;
        char const *version;
        long pid;
        char const *attendu;
    };
    // Slashes and spaces become underscores while dots stay. Replacement goes byte by byte, so the
    // two bytes of the accented letter give two underscores, and an empty version leaves two
    // dashes side by side.
    for (Cas const &c : {
             Cas {"Quorvel", "12.0.0.0", 4321, "Quorvel-12.0.0.0-19700101T000000Z-4321.crash"},
             // Nothing of the name can leave the folder or break the fields apart.
             Cas {"../../etc/x", "1 2", 7, ".._.._etc_x-1_2-19700101T000000Z-7.crash"},
             Cas {"Quorvel\xC3\xA9", "", 1, "Quorvel__--19700101T000000Z-1.crash"},
         }) {
        SCOPED_TRACE(c.attendu);
        char tampon[128];
        EXPECT_EQ(GestionnaireCrash::ComposeNomRapport(c.programme, c.version, 0, c.pid, tampon, sizeof tampon),
                  std::strlen(c.attendu));
        EXPECT_STREQ(tampon, c.attendu);
    }
}

// The handler is installed before main; a program that then takes a home of
// its own (a test's) must get its reports there, not in the real user's
// folder.
TEST(GestionnaireCrash, LeDossierSuitLeDomicileEnVigueur)
{
    QByteArray const ancien = qgetenv("XDG_DATA_HOME");
    // qgetenv gives an empty array for an unset variable as well as an empty one, so this flag
    // decides between restoring and unsetting.
    bool const avaitAncien = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QTemporaryDir domicile;
    ASSERT_TRUE(domicile.isValid());
    qputenv("XDG_DATA_HOME", domicile.path().toLocal8Bit());
    GestionnaireCrash::ActualiseDossierRapports();
    std::string const dossier = GestionnaireCrash::DonneDossierRapports();
    if (avaitAncien)
        qputenv("XDG_DATA_HOME", ancien);
    else
        qunsetenv("XDG_DATA_HOME");
    // The folder does not follow the variable by itself; without this second refresh, later
    // reports of this process would still aim at the temporary folder.
    GestionnaireCrash::ActualiseDossierRapports();
    EXPECT_EQ(dossier, domicile.path().toStdString() + "/Brenmar/Quorvel");
    EXPECT_NE(std::string(GestionnaireCrash::DonneDossierRapports()), dossier);
}

} // namespace
