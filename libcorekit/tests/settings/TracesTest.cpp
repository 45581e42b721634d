/*
 * Exercises trace and assertion decisions, the preferences that drive them, and the routing of
 * trace text to receivers. A decision combines the fields of a PrefsDeveloppement with
 * process-wide gOn switches. Some tests use their own local preferences, while the Devermin_
 * functions work on one process-wide instance. The preferences travel through an adapter tree to
 * and from a PrefsGeneralesQt store, and the switches travel with them. Since switches, shared
 * instance and main receiver outlive a test body, the fixture resets them before and after each
 * test.
 */
#include "libcorekit/settings/Traces.h"

#include <string>
#include <vector>

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Fil.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

// Every process-wide switch back to true, and fresh preferences, around each test.
class TracesTest : public ::testing::Test {
protected:
    static void Reinitialise()
    {
        // Tests below leave some of these switches off, so a switch missing from this list would
        // carry its value into the next test.
        for (bool *b : {&gOnAsserte, &gOnAsserteGenerale, &gOnAsserteLNG, &gOnAsserteProgSpecifique, &gOnDebogueLNG,
                        &gOnTraceGenerale, &gOnTraceProgSpecifique})
            *b = true;
        LibereSingletonPrefsDeveloppement();
        LibereReceveurTrace();
    }
    void SetUp() override { Reinitialise(); }
    void TearDown() override { Reinitialise(); }
};

// Records what it receives.
class ReceveurEnregistreur : public ReceveurTrace {
public:
    using ReceveurTrace::RecoisTrace;
    // Text arrives here already formatted and is kept in order of arrival, which lets tests check
    // by index. Without the using declaration above, this override would hide the base overload
    // that takes an encoding, a pointer and a length.
    void RecoisTrace(nbk::ChaineN const &trace) override { recues.push_back(trace); }
    std::vector<nbk::ChaineN> recues;
};

// One row of inputs and the expected answer. A canal of -1 asks about general tracing; 0 to 33 are
// the individual channels.
struct CasDecision {
    char const *nom;
    bool jeTrace;
    bool progSpecifique;
    bool generale;
    bool analyse; // ActiveTraceAnalyse before deciding
    int canal;
    bool voulue;
};

TEST_F(TracesTest, TraceDecisions)
{
    // The two process-wide switches guard separate paths. With progSpecifique off, channel 0 is
    // refused even when lit, yet -1 still passes; with generale off, -1 is refused while channel 1
    // still passes. The master switch jeTrace blocks both paths.
    CasDecision const cas[] = {
        {"general_par_defaut", true, true, true, false, -1, true},
        {"canal_0_eteint_par_defaut", true, true, true, false, 0, false},
        {"canal_0_apres_analyse", true, true, true, true, 0, true},
        {"canal_4_pas_dans_analyse", true, true, true, true, 4, false},
        {"canal_33_apres_analyse", true, true, true, true, 33, false},
        {"canal_34_jamais", true, true, true, true, 34, false},
        {"canal_moins_2_jamais", true, true, true, true, -2, false},
        {"maitre_eteint_general", false, true, true, true, -1, false},
        {"maitre_eteint_canal", false, true, true, true, 0, false},
        {"sans_prog_specifique_canal_allume", true, false, true, true, 0, false},
        {"sans_prog_specifique_general", true, false, true, true, -1, true},
        {"general_eteint", true, true, false, true, -1, false},
        {"general_eteint_canal_allume", true, true, false, true, 1, true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // New preferences for each row, so channels lit by ActiveTraceAnalyse in one row are off
        // again in the next.
        PrefsDeveloppement p;
        p.ActiveTrace(c.jeTrace);
        gOnTraceProgSpecifique = c.progSpecifique;
        gOnTraceGenerale = c.generale;
        if (c.analyse)
            p.ActiveTraceAnalyse();
        EXPECT_EQ(p.jePeuxTracerSelonPanneau(c.canal), c.voulue);
    }
}

struct CasAssertion {
    char const *nom;
    bool jeTrace;
    bool asserte;
    bool progSpecifique;
    bool generale;
    int canalAllume; // -100: none
    int canal;
    bool voulue;
};

TEST_F(TracesTest, AssertionDecisions)
{
    // Assertions don't depend on jeTrace: canal_allume passes with it false because channel 5 is
    // lit. A lit channel isn't enough, though: maitre_eteint lights 5 too and is refused because
    // gOnAsserte is off.
    CasAssertion const cas[] = {
        {"general", true, true, true, true, -100, -1, true},
        {"general_sans_jeTrace", false, true, true, true, -100, -1, true},
        {"maitre_eteint", true, false, true, true, 5, 5, false},
        {"canal_allume", false, true, true, true, 5, 5, true},
        {"canal_eteint", true, true, true, true, -100, 5, false},
        {"sans_prog_specifique", true, true, false, true, 5, 5, false},
        {"general_eteint", true, true, true, false, -100, -1, false},
        {"hors_canal", true, true, true, true, -100, 40, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsDeveloppement p;
        p.ActiveTrace(c.jeTrace);
        gOnAsserte = c.asserte;
        gOnAsserteProgSpecifique = c.progSpecifique;
        gOnAsserteGenerale = c.generale;
        if (c.canalAllume != -100)
            p.JeTrace(true, c.canalAllume);
        EXPECT_EQ(p.AsserteJe(c.canal), c.voulue);
    }
    gOnAsserte = true;
    gOnAsserteGenerale = false;
    EXPECT_FALSE(OnAsserte());
    // The LNG assertions follow their own switch, so turning the general one off just above leaves
    // them on.
    EXPECT_TRUE(OnAsserteLNG());
    gOnAsserteLNG = false;
    EXPECT_FALSE(OnAsserteLNG());
}

TEST_F(TracesTest, ChannelSwitchesAndTheTable)
{
    PrefsDeveloppement p;
    // The values -1 and 34 sit just outside the range 0 to 33. Setting such a channel must have no
    // effect, and reading it must give false.
    for (int canal : {-1, 34, -2, 1000}) {
        p.JeTrace(true, canal);
        EXPECT_FALSE(p.TraceJe(canal)) << canal;
    }
    p.JeTrace(true, 33);
    EXPECT_TRUE(p.TraceJe(33));
    EXPECT_STREQ(TabTrace[0].titre, "LNG");
    EXPECT_STREQ(TabTrace[2].titre, "Hypothèses");
    EXPECT_STREQ(TabTrace[33].titre, "Dico perso");
    EXPECT_STREQ(TabTrace[kNbCanauxTrace].titre, "") << "an empty name ends the table";
    int analyses = 0;
    for (int i = 0; TabTrace[i].titre[0] != '\0'; ++i)
        analyses += TabTrace[i].analyse;
    // This total changes whenever a channel in TabTrace gains or loses its analyse flag.
    EXPECT_EQ(analyses, 10);

    // The process-wide instance.
    Devermin_JeTrace(true, 6);
    EXPECT_TRUE(Devermin_TraceJe(6));
    LibereSingletonPrefsDeveloppement();
    EXPECT_FALSE(Devermin_TraceJe(6)) << "a fresh instance after release";
}

TEST_F(TracesTest, CopiesKeepTheirOwnAdapterTrees)
{
    PrefsDeveloppement a;
    a.JeTrace(true, 3);
    a.MetsPhrasesEnRouge(true);
    // The tree is built on the first request and then kept, so comparing pointers is enough to
    // tell whether a copy shares it.
    Adaptateur1 const *arbreA = a.Adaptateur();
    ASSERT_NE(arbreA, nullptr);
    EXPECT_EQ(a.Adaptateur(), arbreA) << "built once";
    {
        PrefsDeveloppement b(a);
        EXPECT_TRUE(b.TraceJe(3));
        EXPECT_TRUE(b.PhrasesEnRouge());
        EXPECT_NE(b.Adaptateur(), arbreA);
        PrefsDeveloppement c;
        // Gives c a tree before the assignment, so the test covers assigning over an object that
        // already has one.
        c.Adaptateur();
        c = b;
        EXPECT_TRUE(c.TraceJe(3));
        // b's tree reads b's fields, not a's.
        c.JeTrace(false, 3);
        // Channel 3 is on in a and b but off in c. The values must therefore come from c's fields
        // and land in b's: b turns off and a stays on. Had c taken over b's tree, the exported
        // value would be on and b would not change.
        PrefsGeneralesQt valeurs = c.Adaptateur()->InterneVersNatif(nullptr);
        ASSERT_TRUE(b.Adaptateur()->NatifVersInterne(valeurs, nullptr));
        EXPECT_FALSE(b.TraceJe(3));
        EXPECT_TRUE(a.TraceJe(3));
    }
    // Both copies are destroyed by now, and a must still hold its first tree.
    EXPECT_EQ(a.Adaptateur(), arbreA);
}

TEST_F(TracesTest, PreferencesGoThroughTheRegistryStoreWithTheSwitches)
{
    QTemporaryDir utilisateur, machine;
    // Both variables are set before a store is opened, pointing it at temporary folders that are
    // removed when the test ends.
    qputenv(nbk::registre::kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    UniChaine const chemin(u"HKEY_CURRENT_USER\\Software\\Brenmar\\Test");
    PrefsDeveloppement p;
    p.ActiveTraceAnalyse();
    p.ActiveTrace(false);
    p.MetsPhrasesEnRouge(true);
    gOnTraceGenerale = false;
    gOnDebogueLNG = false;
    {
        // The block ends the writing store's life before another one opens the same path for
        // reading.
        PrefsGeneralesQt magasin(chemin, eModeAdaptateurs, eAccesLectureEcriture);
        magasin.Insere(p.Adaptateur()->InterneVersNatif(nullptr), UniChaine());
        EXPECT_TRUE(magasin.Existe(u"prefsDeveloppement/tracesT"));
        EXPECT_TRUE(magasin.Existe(u"prefsDeveloppement/phrasesEnRouge"));
        ASSERT_TRUE(magasin.Ecris());
    }
    // Back to the defaults, then read.
    gOnTraceGenerale = true;
    // Both switches are on again before the read, so finding them off afterwards shows that the
    // values came from the store.
    gOnDebogueLNG = true;
    PrefsDeveloppement lu;
    PrefsGeneralesQt magasin(chemin, eModeAdaptateurs, eAccesLecture);
    ASSERT_TRUE(magasin.Lis());
    EXPECT_TRUE(lu.Adaptateur()->NatifVersInterne(magasin, nullptr));
    EXPECT_FALSE(lu.TraceActive());
    EXPECT_TRUE(lu.PhrasesEnRouge());
    // ActiveTraceAnalyse lights just the channels flagged in the table, so the flag is the
    // expected value for each. TraceJe reports the channel's own setting, even with the master
    // switch stored as off.
    for (int i = 0; i < kNbCanauxTrace; ++i)
        EXPECT_EQ(lu.TraceJe(i), TabTrace[i].analyse) << i;
    EXPECT_FALSE(gOnTraceGenerale) << "the switches are read with the preferences";
    EXPECT_FALSE(gOnDebogueLNG);
    qunsetenv(nbk::registre::kVariableDossierUtilisateur);
    qunsetenv(nbk::registre::kVariableDossierMachine);
}

TEST_F(TracesTest, FormattedTracesAreCutTo9999Bytes)
{
    ReceveurEnregistreur r;
    std::string const long_(12000, 'x');
    r.RecoisTraceFmt("%s", long_.c_str());
    r.RecoisTraceFmt("%d-%.1f", 42, 2.5);
    r.RecoisTraceFmtMac("%s", "\x8E"); // é in Mac Roman
    nbk::ChaineN const sept("sept", nbk::ChaineN::kCodageUTF8);
    // Here %s takes a pointer to a ChaineN, not to plain characters.
    r.RecoisTraceFmtN(nbk::ChaineN("%d:%s", nbk::ChaineN::kCodageUTF8), 7, &sept);
    r.RecoisTrace(nbk::ChaineN::kCodageUTF8, "abcdef", 3);
    // A null text still delivers one trace, an empty one, which makes the sixth entry counted
    // below.
    r.RecoisTrace(nbk::ChaineN::kCodageUTF8, nullptr, -1);
    // Stops the test on a wrong count, since the checks below index up to 5.
    ASSERT_EQ(r.recues.size(), 6u);
    EXPECT_EQ(r.recues[0].Longueur(), 9999u);
    EXPECT_EQ(r.recues[1], nbk::ChaineN("42-2.5", nbk::ChaineN::kCodageUTF8)) << "the classic locale";
    EXPECT_EQ(r.recues[2], nbk::ChaineN("é", nbk::ChaineN::kCodageUTF8));
    EXPECT_EQ(r.recues[3], nbk::ChaineN("7:sept", nbk::ChaineN::kCodageUTF8));
    EXPECT_EQ(r.recues[4], nbk::ChaineN("abc", nbk::ChaineN::kCodageUTF8));
    EXPECT_TRUE(r.recues[5].EstVide());
    // Nothing is checked after these two calls; they only have to cope with a text longer than the
    // limit and return.
    Devermin_DevermineFmt("%s %d", long_.c_str(), 3);
    Devermin_DevermineFmtN("%d", 3);

    // The receiver has no channel settings of its own: VeutRecevoirTrace answers from the
    // process-wide preferences.
    Devermin_JeTrace(true, 2);
    EXPECT_TRUE(r.VeutRecevoirTrace(2));
    EXPECT_FALSE(r.VeutRecevoirTrace(3));
}

// A foundation thread whose traces go to its own receiver.
class FilAvecReceveur : public nbk::DFil {
public:
    FilAvecReceveur(ReceveurTrace *r) : nbk::DFil(1), receveur(r) {}
    void Execute() override {}
    // May return null, which means that this thread lends no receiver and the main one applies.
    ReceveurTrace *PreteReceveurTrace() override { return receveur; }
    ReceveurTrace *receveur;
};

// Ties a Qt thread to a DFil through the second base, which lets the routing reach the lent
// receiver from the running thread.
class ThreadQt : public QThread, public nbk::PasserelleQT_QThread {
public:
    explicit ThreadQt(nbk::DFil *fil) : PasserelleQT_QThread(fil) {}
    // The lookup depends on the calling thread, so it has to happen inside run, not in the test
    // body.
    void run() override { vu = DonneReceveurTrace(); }
    ReceveurTrace *vu = nullptr;
};

TEST_F(TracesTest, ReceiverOfTheCallingThread)
{
    ReceveurTrace *generique = DonneReceveurTrace();
    ASSERT_NE(generique, nullptr);
    EXPECT_NE(dynamic_cast<ReceveurTraceGenerique *>(generique), nullptr);
    EXPECT_EQ(DonneReceveurTrace(), generique) << "kept until replaced";
    generique->RecoisTraceFmt("%s", "nowhere");

    ReceveurEnregistreur principal;
    // From here on generique points to a deleted object and must not be used.
    MetsReceveurDeTracePrincipal(&principal); // deletes the generic one
    EXPECT_EQ(DonneReceveurTrace(), &principal);

    // A thread object that lends its own receiver, and one that lends none.
    ReceveurEnregistreur propre;
    FilAvecReceveur avec(&propre), sans(nullptr);
    ThreadQt t1(&avec), t2(&sans);
    t1.start();
    t2.start();
    // Waiting for both threads ensures that vu has been written before it is read, and that
    // neither thread outlives the local objects it uses.
    t1.wait();
    t2.wait();
    EXPECT_EQ(t1.vu, &propre);
    EXPECT_EQ(t2.vu, &principal);

    // A caller's own generic receiver is never deleted by the routing.
    ReceveurTraceGenerique leMien;
    MetsReceveurDeTracePrincipal(&leMien);
    LibereReceveurTrace();
    // Uses leMien after the release to show that it was only detached. The next lookup must then
    // create a different receiver, which the last call frees.
    leMien.RecoisTraceFmt("%d", 1);
    ReceveurTrace *nouveau = DonneReceveurTrace();
    EXPECT_NE(nouveau, &leMien);
    LibereReceveurTrace();
}

} // namespace
