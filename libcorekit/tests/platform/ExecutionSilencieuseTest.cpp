/*
 * Checks how the program decides whether to stay silent, and where the dialogs it silences are
 * logged. The override is looked at first, then the account's SilForcay, which also comes before
 * both the application's own flag and the machine's date. That date asks for silence until the
 * account holds an identical copy of it. The fixture starts each test with temporary hives, a new
 * singleton and a log folder that does not exist yet. The last test goes through
 * InstallationSilencieuse, which writes the very marks that EstSilencieux reads.
 */
#include "libcorekit/settings/ExecutionSilencieuse.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/InstallationSilencieuse.h"
#include "libcorekit/tests/platform/RuchesTemporaires.h"

namespace reg = nbk::registre;

namespace {

// The same key that SetUp passes to Instance with forward slashes. The two must stay in step, or
// the tests would write where the decision does not look.
QString const kCle = QStringLiteral("Software\\Brenmar\\Quorvel\\InstallationSilencieuse");

class ExecutionSilencieuseTest : public RuchesTemporaires {
protected:
    void SetUp() override
    {
        RuchesTemporaires::SetUp();
        // An existing singleton ignores the arguments of Instance, so an object left by an earlier
        // test has to go before this key and folder can take effect.
        ExecutionSilencieuse::LibereSingleton();
        ASSERT_TRUE(journaux.isValid());
        // Two missing levels, so that logging has to create the folder and its parent.
        dossierJournal = journaux.filePath(QStringLiteral("sous/dossier"));
        silence = ExecutionSilencieuse::Instance(UniChaine(QStringLiteral("Software/Brenmar/Quorvel/InstallationSilencieuse")),
                                                 UniChaine(dossierJournal));
    }
    void TearDown() override
    {
        // The hooks capture the test body's locals by reference, and those are gone by now, so the
        // hook must not remain for a later decision.
        ExecutionSilencieuse::MetsCrochetDecision(nullptr);
        ExecutionSilencieuse::LibereSingleton();
        RuchesTemporaires::TearDown();
    }
    // Creates the key when it is missing, so a test can write a value without preparing the hive.
    static void Ecris(reg::Ruche ruche, QString const &nom, QVariant const &valeur)
    {
        reg::CleRegistre cle;
        ASSERT_EQ(cle.Cree(ruche, kCle), reg::kSucces);
        ASSERT_EQ(cle.Ecris(nom, valeur), reg::kSucces);
    }
    // A missing key and a missing value both give an invalid QVariant, so the result does not tell
    // them apart.
    static QVariant Lis(reg::Ruche ruche, QString const &nom)
    {
        reg::CleRegistre cle;
        if (cle.Ouvre(ruche, kCle) != reg::kSucces)
            return QVariant();
        return cle.Lis(nom);
    }

    QTemporaryDir journaux;
    QString dossierJournal;
    // Borrowed from the singleton. After LibereSingleton it no longer points to an object, and a
    // test must go through Instance again.
    ExecutionSilencieuse *silence = nullptr;
};

struct CasDates {
    char const *nom;
    char const *dateMachine;   // null: absent
    char const *dateCompte;    // null: absent
    bool silencieux;
};

TEST_F(ExecutionSilencieuseTest, MachineRequestAgainstTheAccountsCopy)
{
    // Silence needs a non-empty machine date that differs from the account's copy.
    // "prefixeSeulement" shows that whole texts are compared: a copy equal to just the beginning
    // of the request still counts as different. A copy without a request, or with an empty one,
    // asks for nothing.
    CasDates const cas[] = {
        {"rien", nullptr, nullptr, false},
        {"demandeSansCopie", "2026-12-01", nullptr, true},
        {"memeDateRecopiee", "2026-12-01", "2026-12-01", false},
        {"autreDateRecopiee", "2026-12-02", "2026-12-01", true},
        {"prefixeSeulement", "2026-12-01 10:00", "2026-12-01", true},
        {"copieSansDemande", nullptr, "2026-12-01", false},
        {"demandeVide", "", "2026-12-01", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        reg::CleRegistre m, u;
        ASSERT_EQ(m.Cree(reg::kRucheMachine, kCle), reg::kSucces);
        ASSERT_EQ(u.Cree(reg::kRucheUtilisateur, kCle), reg::kSucces);
        // The rows share the same hives, so the values of the former row must go first; a null
        // field then means that the value is really absent.
        m.SupprimeValeur("OnDoitEtreSilencieux_Date");
        u.SupprimeValeur("OnDoitEtreSilencieux_Date_SynchroHKLM");
        if (c.dateMachine)
            Ecris(reg::kRucheMachine, "OnDoitEtreSilencieux_Date", QString::fromUtf8(c.dateMachine));
        if (c.dateCompte)
            Ecris(reg::kRucheUtilisateur, "OnDoitEtreSilencieux_Date_SynchroHKLM", QString::fromUtf8(c.dateCompte));
        EXPECT_EQ(silence->EstSilencieux(), c.silencieux);
    }
}

struct CasForcay {
    char const *nom;
    QVariant silForcay; // invalid: absent
    bool silencieux;
};

TEST_F(ExecutionSilencieuseTest, AccountsForcedAnswerComesBeforeTheDates)
{
    // With no copy in the account, the date alone would answer silent. A false in the table can
    // therefore come only from SilForcay, and the last two rows show the date deciding again.
    Ecris(reg::kRucheMachine, "OnDoitEtreSilencieux_Date", QStringLiteral("2026-12-01"));
    // The value may be a number or a text: 1, "1" and "True" force silence, whereas 0 and "non"
    // forbid it although the date asks for it.
    CasForcay const cas[] = {
        {"entierZero", QVariant(0u), false},
        {"entierUn", QVariant(1u), true},
        {"texteUn", QVariant(QStringLiteral("1")), true},
        {"texteTrue", QVariant(QStringLiteral("True")), true},
        {"texteNon", QVariant(QStringLiteral("non")), false},
        {"texteVide", QVariant(QString()), true}, // empty: no forcing, the date decides
        {"absent", QVariant(), true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        reg::CleRegistre u;
        ASSERT_EQ(u.Cree(reg::kRucheUtilisateur, kCle), reg::kSucces);
        u.SupprimeValeur("SilForcay");
        if (c.silForcay.isValid())
            Ecris(reg::kRucheUtilisateur, "SilForcay", c.silForcay);
        EXPECT_EQ(silence->EstSilencieux(), c.silencieux);
    }
}

TEST_F(ExecutionSilencieuseTest, OverrideThenAccountThenApplication)
{
    EXPECT_FALSE(silence->EstSilencieux());
    silence->MetsSilencieuxApplicationCourante(true);
    EXPECT_TRUE(silence->EstSilencieux());
    // From here the application's flag stays on, so the false that follows shows the account
    // outranking it.
    Ecris(reg::kRucheUtilisateur, "SilForcay", QVariant(0u));
    EXPECT_FALSE(silence->EstSilencieux()) << "the account's answer comes first";
    Contourne("<Silencieux>1</Silencieux>");
    EXPECT_TRUE(silence->EstSilencieux()) << "the override comes before everything";
    Contournement::DetruitContournement();
    Contourne("<Silencieux>0</Silencieux>");
    // The account now says the opposite of the override, so an answer taken from the wrong source
    // would show.
    Ecris(reg::kRucheUtilisateur, "SilForcay", QVariant(1u));
    // Asked several times because the override must hold for later calls as well as for the first.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(silence->EstSilencieux());
    Contournement::DetruitContournement();
    EXPECT_TRUE(silence->EstSilencieux());
    // The last sources are removed one after the other; with neither flag, forced answer nor date
    // left, the default is not silent.
    silence->EnleveSilencieuxApplicationCourante();
    reg::CleRegistre u;
    ASSERT_EQ(u.Ouvre(reg::kRucheUtilisateur, kCle, true), reg::kSucces);
    ASSERT_EQ(u.SupprimeValeur("SilForcay"), reg::kSucces);
    EXPECT_FALSE(silence->EstSilencieux());
}

TEST_F(ExecutionSilencieuseTest, ALaterInstanceCallKeepsTheFirstKey)
{
    Ecris(reg::kRucheMachine, "OnDoitEtreSilencieux_Date", QStringLiteral("d"));
    // The second call returns the same object and drops its arguments; the next line proves it, as
    // the date is still found under the first key.
    EXPECT_EQ(ExecutionSilencieuse::Instance(UniChaine(u"Ailleurs"), UniChaine(u"/nulle/part")), silence);
    EXPECT_TRUE(ExecutionSilencieuse::Instance()->EstSilencieux());
    ExecutionSilencieuse::LibereSingleton();
    EXPECT_FALSE(ExecutionSilencieuse::Instance()->EstSilencieux()) << "an empty key reads nothing";
}

TEST_F(ExecutionSilencieuseTest, ReentryOnTheSameThreadAnswersSilentAtOnce)
{
    int appels = 0;
    bool interieur = false;
    // The hook runs in the middle of a decision, so the call inside it is a true re-entry. Without
    // the guard, the hook and the decision would call each other without end.
    ExecutionSilencieuse::MetsCrochetDecision([&] {
        ++appels;
        interieur = silence->EstSilencieux();
    });
    // The outer call still answers from the hives, which are empty, so the true given to the inner
    // call does not leak into it.
    EXPECT_FALSE(silence->EstSilencieux());
    EXPECT_TRUE(interieur);
    EXPECT_EQ(appels, 1) << "the inner call must not decide again";
    ExecutionSilencieuse::MetsCrochetDecision(nullptr);
    EXPECT_FALSE(silence->EstSilencieux()) << "the guard is cleared after a decision";
}

// A decision under way on one thread once made every other thread's dialog
// silent; each thread must get its own answer.
TEST_F(ExecutionSilencieuseTest, ADecisionOnAnotherThreadDoesNotSilenceThisOne)
{
    std::thread::id const principal = std::this_thread::get_id();
    std::mutex m;
    std::condition_variable cv;
    bool dansDecision = false, autreFini = false;
    // Holds the main thread inside its decision until the other has answered. The other thread
    // must return at once: it would otherwise wait for autreFini, which only it can set.
    ExecutionSilencieuse::MetsCrochetDecision([&] {
        if (std::this_thread::get_id() != principal)
            return;
        std::unique_lock<std::mutex> verrou(m);
        dansDecision = true;
        cv.notify_all();
        // Waiting releases the mutex, which lets the other thread see dansDecision and later set
        // autreFini.
        cv.wait(verrou, [&] { return autreFini; });
    });
    // The value -1 stands for no answer yet, which differs from both possible answers.
    std::atomic<int> reponseAutre{-1};
    std::thread autre([&] {
        {
            // The inner scope releases the mutex before it is locked again below; a std::mutex
            // must not be locked twice by one thread.
            std::unique_lock<std::mutex> verrou(m);
            cv.wait(verrou, [&] { return dansDecision; });
        }
        reponseAutre = silence->EstSilencieux() ? 1 : 0;
        std::lock_guard<std::mutex> verrou(m);
        autreFini = true;
        cv.notify_all();
    });
    // Returns only after the other thread has answered, so the two decisions are sure to overlap.
    EXPECT_FALSE(silence->EstSilencieux());
    autre.join();
    EXPECT_EQ(reponseAutre.load(), 0);
}

// The program's log, "<program>.log", as the journal numbers it for rotation.
QByteArray ContenuJournal(QString const &dossier)
{
    QString const nom = QString(RoutinesGeneralesQt::DonneNomApplication());
    QByteArray tout;
    // The wildcard takes in the numbered files as well as a plain name, and their contents are
    // joined, so counts stay right after a rotation. A missing folder gives an empty result.
    for (QString const &f : QDir(dossier).entryList({nom + "*.log"}, QDir::Files)) {
        QFile fichier(QDir(dossier).filePath(f));
        if (fichier.open(QIODevice::ReadOnly))
            tout += fichier.readAll();
    }
    return tout;
}

TEST_F(ExecutionSilencieuseTest, SilencedDialogsGoToTheProgramsLogInANewFolder)
{
    ASSERT_FALSE(QDir(dossierJournal).exists());
    ExecutionSilencieuse::JournaliseDialogueSilencieux(UniChaine(u"Premier dialogue"));
    ExecutionSilencieuse::JournaliseDialogueSilencieux(UniChaine(u"Deuxième dialogue"));
    QByteArray const contenu = ContenuJournal(dossierJournal);
    EXPECT_TRUE(contenu.contains("Premier dialogue"));
    // A logged dialog ends with one CRLF, so counting them counts the dialogs.
    EXPECT_EQ(contenu.count("\r\n"), 2);

    // Deleting the object closes the log; the next dialog opens it again.
    ExecutionSilencieuse::LibereSingleton();
    ExecutionSilencieuse::Instance(UniChaine(u"k"), UniChaine(dossierJournal));
    ExecutionSilencieuse::JournaliseDialogueSilencieux(UniChaine(u"Troisième"));
    // Three in all: the reopened log keeps the first two lines and the third is added to them.
    EXPECT_EQ(ContenuJournal(dossierJournal).count("\r\n"), 3);
}

TEST_F(ExecutionSilencieuseTest, AnUnwritableLogFolderLeavesDialogsUnlogged)
{
    ExecutionSilencieuse::LibereSingleton();
    // An ordinary file stands where a parent folder is needed, so creating "sous" fails whatever
    // rights the account running the tests has.
    QFile bloque(journaux.filePath("fichier"));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    ExecutionSilencieuse::Instance(UniChaine(u"k"), UniChaine(journaux.filePath("fichier/sous")));
    ExecutionSilencieuse::JournaliseDialogueSilencieux(UniChaine(u"perdu"));
    EXPECT_FALSE(QDir(journaux.filePath("fichier/sous")).exists());
}

TEST_F(ExecutionSilencieuseTest, InstallationMarksAreWhatTheDecisionReads)
{
    EXPECT_FALSE(InstallationSilencieuse::MetsSilencieuxPourTousLesComptes(QString()));
    EXPECT_FALSE(QFile::exists(reg::FichierRuche(reg::kRucheMachine))) << "an empty date writes nothing";

    // Without a machine mark, leaving silent mode does nothing.
    Ecris(reg::kRucheUtilisateur, "SilForcay", QVariant(1u));
    // The refusal must also leave SilForcay as it was, which the next line checks.
    EXPECT_FALSE(InstallationSilencieuse::EnleveSilencieuxPourCompteCourant());
    EXPECT_EQ(Lis(reg::kRucheUtilisateur, "SilForcay"), QVariant(1u));
    reg::CleRegistre u;
    ASSERT_EQ(u.Ouvre(reg::kRucheUtilisateur, kCle, true), reg::kSucces);
    // Removed so that the next answer comes from the machine's date and not from the forced value.
    u.SupprimeValeur("SilForcay");

    ASSERT_TRUE(InstallationSilencieuse::MetsSilencieuxPourTousLesComptes(QStringLiteral("2026-12-17")));
    EXPECT_EQ(Lis(reg::kRucheMachine, "OnDoitEtreSilencieux_Date"), QVariant(QStringLiteral("2026-12-17")));
    EXPECT_TRUE(silence->EstSilencieux());

    // A forced 1 comes before the dates, so leaving silent mode must delete it as well as copy the
    // date; otherwise the account would stay silent.
    Ecris(reg::kRucheUtilisateur, "SilForcay", QVariant(1u));
    ASSERT_TRUE(InstallationSilencieuse::EnleveSilencieuxPourCompteCourant());
    EXPECT_EQ(Lis(reg::kRucheUtilisateur, "OnDoitEtreSilencieux_Date_SynchroHKLM"),
              QVariant(QStringLiteral("2026-12-17")));
    EXPECT_FALSE(Lis(reg::kRucheUtilisateur, "SilForcay").isValid());
    EXPECT_FALSE(silence->EstSilencieux());

    // A new request silences the account again; so does dropping its copy.
    ASSERT_TRUE(InstallationSilencieuse::MetsSilencieuxPourTousLesComptes(QStringLiteral("2026-12-18")));
    EXPECT_TRUE(silence->EstSilencieux());
    ASSERT_TRUE(InstallationSilencieuse::EnleveSilencieuxPourCompteCourant());
    EXPECT_FALSE(silence->EstSilencieux());
    // The request is still in the machine's hive, so forgetting the account's copy is enough to
    // make the two differ again.
    ASSERT_TRUE(InstallationSilencieuse::MetsSilencieuxPourCompteCourant());
    EXPECT_TRUE(silence->EstSilencieux());
    ASSERT_TRUE(InstallationSilencieuse::EnleveSilencieuxPourTousLesComptes());
    EXPECT_FALSE(Lis(reg::kRucheMachine, "OnDoitEtreSilencieux_Date").isValid());
    EXPECT_FALSE(silence->EstSilencieux());
}

} // namespace
