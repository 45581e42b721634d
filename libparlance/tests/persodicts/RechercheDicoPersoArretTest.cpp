// What a killed program, a full disk or a folder made read-only leaves of a
// personal dictionary: the helper program essai_ecriture_dicoperso saves words
// in a loop and is killed at each step of the pair save and after random
// delays; the dictionary must then open without recovery, hold every word of an
// acknowledged save plus at most the save in flight, and keep no temporary.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the helper
// runs in the test's own environment.
extern char **environ;

namespace {

// A run of the helper: its lines and how it ended.
struct Execution {
    // Complete lines only, without their newline.
    std::vector<std::string> lignes;
    // The raw status from waitpid, not an exit code: read it with WIFEXITED, WEXITSTATUS and the
    // like.
    int statut = 0;
    // The last number it printed: the words of the last acknowledged save.
    long Acquittes() const
    {
        // Stays 0 when the run was killed before its first acknowledged save. Lines that do not
        // start with a digit are passed over and the last number wins: "pret", "1", "2", "3" gives
        // 3.
        long n = 0;
        for (std::string const &l : lignes)
            if (!l.empty() && std::isdigit(static_cast<unsigned char>(l[0])))
                n = std::stol(l);
        return n;
    }
    // WTERMSIG has a meaning only once WIFSIGNALED holds, hence the order. A helper that ended by
    // itself does not count as killed.
    bool Tue() const { return WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL; }
};

// Runs the helper; with a delay, kills it that long after it printed "pret".
Execution Lance(std::vector<std::string> arguments, int delaiMs = -1)
{
    int tube[2];
    EXPECT_EQ(::pipe(tube), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The write end of the pipe becomes the helper's standard output, so what it prints arrives in
    // tube[0].
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    std::string const programme = ESSAI_ECRITURE_DICOPERSO;
    // By convention argv[0] is the program itself. This insertion must come before argv is filled,
    // since it moves the strings whose characters argv points to.
    arguments.insert(arguments.begin(), programme);
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);

    Execution e;
    std::string tampon;
    bool pret = false;
    // Has no meaning until "pret" is read; the test on the delay looks at the flag pret first.
    auto debut = std::chrono::steady_clock::time_point();
    ::fcntl(tube[0], F_SETFL, O_NONBLOCK);
    // The pipe does not block, so the loop can watch the clock while the helper is silent. It ends
    // only at the end of the stream, so lines printed just before a kill are still collected.
    for (;;) {
        char octets[512];
        ssize_t const n = ::read(tube[0], octets, sizeof octets);
        if (n > 0) {
            tampon.append(octets, static_cast<std::size_t>(n));
            // A read can stop in the middle of a line: "pr" followed by "et\n1\n" gives "pret" and
            // "1". What has no newline yet waits in tampon, and a last line cut by the kill is
            // dropped, so it never counts as an acknowledgement.
            for (std::size_t p; (p = tampon.find('\n')) != std::string::npos; tampon.erase(0, p + 1)) {
                e.lignes.push_back(tampon.substr(0, p));
                // Only the first "pret" starts the clock, so the time the helper takes to start is
                // not part of the delay.
                if (e.lignes.back() == "pret" && !pret) {
                    pret = true;
                    debut = std::chrono::steady_clock::now();
                }
            }
            // Reads again at once: the pipe is emptied before the delay is looked at.
            continue;
        }
        // Zero means that no write end is open any more. The parent closed its own right after the
        // spawn, without which this would not happen; the helper's goes when it exits or is
        // killed.
        if (n == 0)
            break;
        // Reached only when the read gave nothing. A negative delay disables the kill. The helper
        // has not been waited for yet, so its pid cannot belong to another process.
        if (pret && delaiMs >= 0 && std::chrono::steady_clock::now() - debut >= std::chrono::milliseconds(delaiMs)) {
            ::kill(pid, SIGKILL);
            // Sends the signal once only; the loop goes on until the end of the stream.
            delaiMs = -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::close(tube[0]);
    ::waitpid(pid, &e.statut, 0);
    // waitpid has just stored the status in e, which also leaves no zombie behind between runs.
    return e;
}

// Each run works in the same temporary folder, which the tests empty before it. The words are then
// counted in two independent ways, through the store for the binary and through the XML reader for
// the archive.
class Arret : public ::testing::Test {
protected:
    Arret() { rdico::StructuresDicosPerso::_ReinitialisePartage(); }
    ~Arret() override { rdico::StructuresDicosPerso::_ReinitialisePartage(); }

    UniChemin Chemin(char const *nom) const { return UniChemin(QString(dossier.path() + "/" + nom)); }
    std::vector<std::string> Temporaires() const
    {
        std::vector<std::string> t;
        // Names that begin with ".perso." are the temporaries of perso.atq and perso.xml. The call
        // rfind(text, 0) == 0 is a test on the start of the name.
        for (auto const &e : std::filesystem::directory_iterator(dossier.path().toStdString()))
            if (e.path().filename().string().rfind(".perso.", 0) == 0)
                t.push_back(e.path().filename().string());
        return t;
    }
    // Opens what the run left, without recovery; the number of words.
    long Mots(nbk::ChaineN *erreur = nullptr)
    {
        // A new object for each count, so the number comes from the file and not from words kept
        // in memory.
        rdico::RechercheDicoPerso d(contexte, std::make_shared<essais::FabriqueEssai>());
        // Set before the opening, so that counting does not rewrite the pair under examination.
        // The tests still expect this opening to remove stale temporaries.
        d.MetsLectureSeule(true);
        // A failed opening gives -1, which no count of words can equal.
        if (!d.Ouvre(Chemin("perso.atq"), Chemin("perso.xml"), erreur))
            return -1;
        return static_cast<long>(d.NombreDeMots());
    }
    // Reads the archive without the store, so it can show that the two files are one save apart.
    // Gives -1 if the text is not a valid exchange document.
    long MotsArchive() const
    {
        std::ifstream f((dossier.path() + "/perso.xml").toStdString(), std::ios::binary);
        std::string const texte((std::istreambuf_iterator<char>(f)), {});
        UniChaine nom;
        std::vector<rdico::EntreeEchangeDicoPerso> entrees;
        if (!rdico::LisXMLDicoPerso(UniChaine(texte.c_str(), UniChaine::kCodageUTF8), nom, entrees))
            return -1;
        return static_cast<long>(entrees.size());
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Qt deletes the folder and its contents when the fixture goes.
    QTemporaryDir dossier;
};

TEST_F(Arret, KilledAtEachStepOfTheCommit)
{
    struct Cas {
        // The step of the pair save at which the helper dies. The option "--apres 3" lets three
        // saves succeed first, so the fourth is the one cut short.
        int etape;
        long binaire; // words the binary holds after three acknowledged saves
        long archive;
    };
    // Before the first rename the old pair stays; between the renames the
    // archive is one save behind; after the second both are new.
    Cas const cas[] = {{1, 3, 3}, {2, 3, 3}, {3, 4, 3}, {4, 4, 4}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.etape);
        // Starts from nothing, so the counts depend on this run alone.
        std::filesystem::remove_all(dossier.path().toStdString());
        std::filesystem::create_directory(dossier.path().toStdString());
        Execution const e =
            Lance({dossier.path().toStdString(), "--etape", std::to_string(c.etape), "--apres", "3"});
        // Lance was given no delay and so sends no signal: the SIGKILL comes from the helper's own
        // step.
        ASSERT_TRUE(e.Tue()) << e.statut;
        // Still 3 at step 4, where both files already hold four words: the fourth save was never
        // acknowledged.
        EXPECT_EQ(e.Acquittes(), 3);
        // Must be looked at before Mots, whose opening clears the temporaries away.
        if (c.etape <= 2) {
            EXPECT_FALSE(Temporaires().empty());
        }
        nbk::ChaineN erreur;
        EXPECT_EQ(Mots(&erreur), c.binaire) << to_string(UniChaine(erreur.Prete()));
        // At step 3 this is still 3 after the opening above has read four words: opening read only
        // does not bring the archive up to date.
        EXPECT_EQ(MotsArchive(), c.archive);
        EXPECT_TRUE(Temporaires().empty());
        // The next save rewrites the archive.
        Execution const suite = Lance({dossier.path().toStdString(), "--max", "1"});
        // A raw status of zero means a normal exit with code 0.
        EXPECT_EQ(suite.statut, 0);
        EXPECT_EQ(Mots(), c.binaire + 1);
        // At step 3 the binary had 4 words and the archive 3. After one more save both hold 5, so
        // the lag does not carry over.
        EXPECT_EQ(MotsArchive(), c.binaire + 1);
    }
}

TEST_F(Arret, KilledAfterRandomDelays)
{
    // A fixed seed gives the same series of delays on every run, though where in a save the kill
    // lands still depends on the machine.
    std::mt19937 alea(100);
    for (int k = 0; k < 50; ++k) {
        std::filesystem::remove_all(dossier.path().toStdString());
        std::filesystem::create_directory(dossier.path().toStdString());
        // From 0 to 39 milliseconds after "pret".
        int const delai = static_cast<int>(alea() % 40);
        SCOPED_TRACE(delai);
        Execution const e = Lance({dossier.path().toStdString()}, delai);
        // No limit on the number of saves is passed, so the helper must still be at work when the
        // signal comes.
        ASSERT_TRUE(e.Tue());
        long const acquittes = e.Acquittes();
        nbk::ChaineN erreur;
        long const mots = Mots(&erreur);
        // Also catches a dictionary that does not open, since Mots then gives -1 and the
        // acknowledged count is at least 0.
        ASSERT_GE(mots, acquittes) << to_string(UniChaine(erreur.Prete()));
        // The one extra word is a save that reached the disk before its number could be printed.
        ASSERT_LE(mots, acquittes + 1);
        EXPECT_TRUE(Temporaires().empty());
    }
}

TEST_F(Arret, ADiskFullOrAReadOnlyFolderLeavesThePairWhole)
{
    struct Cas {
        char const *nom;
        // Passed to the helper after the folder. The last one is also looked at below to find
        // where the pair was written.
        std::vector<std::string> options;
    };
    Cas const cas[] = {
        {"disk full", {"--limite-octets", "20000"}},
        {"read-only folder", {"--lecture-seule", "--nobody"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove_all(dossier.path().toStdString());
        std::filesystem::create_directory(dossier.path().toStdString());
        ::chmod(dossier.path().toLocal8Bit().constData(), 0777);
        std::vector<std::string> arguments{dossier.path().toStdString()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Execution const e = Lance(arguments);
        // The helper must meet the failure and end by itself. The exit code is read only after
        // this, as it has no meaning for a killed process.
        ASSERT_TRUE(WIFEXITED(e.statut)) << e.statut;
        ASSERT_EQ(WEXITSTATUS(e.statut), 2);
        // Guards the call to back() on the next line.
        ASSERT_FALSE(e.lignes.empty());
        // Only the start is compared, because the rest of the message can vary with the folder.
        EXPECT_EQ(e.lignes.back().rfind("echec Impossible d’enregistrer le dictionnaire personnel", 0), 0u)
            << e.lignes.back();
        // When the tests run as root with "--nobody", the pair is in the subfolder "d", whose mode
        // is then put back before it is opened. In the other cases the pair is in the temporary
        // folder itself.
        bool const sousDossier = ::geteuid() == 0 && c.options.back() == "--nobody";
        if (sousDossier)
            ::chmod((dossier.path() + "/d").toLocal8Bit().constData(), 0755);
        QTemporaryDir const &d = dossier;
        std::string const base = d.path().toStdString() + (sousDossier ? "/d" : "");
        rdico::RechercheDicoPerso relu(contexte, std::make_shared<essais::FabriqueEssai>());
        relu.MetsLectureSeule(true);
        nbk::ChaineN erreur;
        ASSERT_TRUE(relu.Ouvre(UniChemin(base + "/perso.atq", UniChaine::kCodageUTF8),
                               UniChemin(base + "/perso.xml", UniChaine::kCodageUTF8), &erreur))
            << to_string(UniChaine(erreur.Prete()));
        // Equal, with no allowance for one more word: here the save reported its failure, so it
        // must have left nothing behind.
        EXPECT_EQ(static_cast<long>(relu.NombreDeMots()), e.Acquittes());
        // Lists base and not the temporary folder, since the pair may be in the subfolder, where
        // Temporaires does not look.
        for (auto const &f : std::filesystem::directory_iterator(base))
            EXPECT_NE(f.path().filename().string().rfind(".perso.", 0), 0u) << f.path();
    }
}

} // namespace
