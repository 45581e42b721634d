// A start of the library on a damaged installation returns the engine's load
// error and the process goes on. The engine tries each language once per
// process, so each case runs in a child process of this program on a temporary
// installation: links to the staged tree, with the damaged file replaced.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/tests/entree/SortieStandard.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libparlance/personal/ContextePersoImpl.h"

// POSIX leaves this declaration to the program. LanceEnfant walks the array to hand the child the
// parent's environment, less the variables a case replaces.
extern char **environ;

namespace {

namespace fs = std::filesystem;
using soutienquorvel::JournalGlog;

// Carries the expected error code, in decimal, from the parent test to the child. When it is
// unset, DemarrageEchoue knows that it was started by an ordinary run and skips.
constexpr char kVariableCode[] = "QUORVEL_ESSAI_CODE_ATTENDU";

enum class Atteinte { Aucune, Supprime, Tronque, Etranger, InstallationAbsente };

struct Cas {
    char const *nom;
    char const *fichier; // relative to the installation
    Atteinte atteinte;
    libparlance::ErreurChargement attendu;
};

// Links every entry of source into cible, except the path to damage, whose
// folders are made real and whose file is left to the caller.
void Relie(fs::path const &source, fs::path const &cible, fs::path const &aEndommager)
{
    // Each folder on the way to the damaged file must be a real one. Through a linked folder,
    // Endommage would write into the staged tree itself.
    fs::create_directories(cible);
    for (fs::directory_entry const &e : fs::directory_iterator(source)) {
        fs::path const relatif = e.path().filename();
        // Only the first component is compared at each level. For "LingFR/Bin64/LibparlanceFR.so"
        // the top call links everything but LingFR, the next one everything but Bin64, and the
        // last one leaves out the file, since nothing remains after its name.
        fs::path const dedans = aEndommager.empty() ? fs::path() : *aEndommager.begin();
        if (!dedans.empty() && relatif == dedans) {
            fs::path reste;
            for (auto it = std::next(aEndommager.begin()); it != aEndommager.end(); ++it)
                reste /= *it;
            if (!reste.empty() && e.is_directory())
                Relie(e.path(), cible / relatif, reste);
            continue;
        }
        // On Linux this call makes the same link for a file as for a folder. The target is stored
        // as written, so source has to be an absolute path for the links to resolve from the
        // temporary folder.
        fs::create_directory_symlink(e.path(), cible / relatif);
    }
}

// Runs after Relie, which has made the parent folders and left the file's place empty. Supprime
// therefore has nothing more to do, and the other two kinds create a new file without touching
// source.
void Endommage(fs::path const &source, fs::path const &cible, Atteinte atteinte)
{
    switch (atteinte) {
    case Atteinte::Aucune:
    case Atteinte::Supprime:
    case Atteinte::InstallationAbsente:
        return;
    case Atteinte::Tronque: {
        std::ifstream entree(source, std::ios::binary);
        std::string debut(4096, '\0');
        entree.read(debut.data(), static_cast<std::streamsize>(debut.size()));
        // A source shorter than 4096 bytes ends the read early, and gcount then gives what was
        // really read. Such a file would be copied whole, so truncation needs a larger source.
        debut.resize(static_cast<std::size_t>(entree.gcount()));
        std::ofstream(cible, std::ios::binary) << debut;
        return;
    }
    case Atteinte::Etranger:
        std::ofstream(cible, std::ios::binary) << "Ceci n'est pas un module de langue.\n";
        return;
    }
}

std::string Variable(char const *nom)
{
    char const *v = std::getenv(nom);
    return v != nullptr ? v : "";
}

// Runs this program again on one test with the environment changed.
int LanceEnfant(std::string const &filtre, std::vector<std::string> const &ajouts)
{
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        // Names are compared up to the equals sign. An inherited variable that is also in ajouts
        // is dropped, because with two entries of one name getenv could return the old value.
        std::string const v = *e;
        bool remplace = false;
        for (std::string const &a : ajouts)
            remplace |= v.substr(0, v.find('=')) == a.substr(0, a.find('='));
        if (!remplace)
            env.push_back(v);
    }
    env.insert(env.end(), ajouts.begin(), ajouts.end());
    std::vector<char *> envp;
    // The pointers are taken only once env is complete: a later push_back could move the strings
    // and leave envp dangling.
    for (std::string &v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string programme = fs::read_symlink("/proc/self/exe").string();
    std::string argFiltre = "--gtest_filter=" + filtre;
    std::string argBref = "--gtest_brief=1";
    std::vector<char *> argv = {programme.data(), argFiltre.data(), argBref.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number. The -1 given here, and for a failed wait, cannot be
    // taken for the child's success, which is 0.
    if (posix_spawn(&pid, programme.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int etat = 0;
    if (waitpid(pid, &etat, 0) != pid)
        return -1;
    // A child killed by a signal gives 128 plus its number, so signal 11 gives 139 and a crash
    // differs from a failed test.
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

TEST(InstallationEndommagee, ChaqueAtteinteRendSonErreurEtLeProcessusContinue)
{
    // The variable names the App/bin folder of the installation, hence two steps up. The cases
    // rebuild the same shape under their own copy.
    fs::path const installation = fs::path(Variable("QUORVEL_APP_DIR")).parent_path().parent_path();
    ASSERT_TRUE(fs::is_directory(installation / "LingFR")) << installation;
    std::vector<Cas> const cas = {
        {"module anglais absent", "LingEN/Bin64/LibparlanceEN.so", Atteinte::Supprime,
         libparlance::kErreurModuleAbsent},
        {"module français tronqué", "LingFR/Bin64/LibparlanceFR.so", Atteinte::Tronque,
         libparlance::kErreurModuleInutilisable},
        {"module anglais étranger", "LingEN/Bin64/LibparlanceEN.so", Atteinte::Etranger,
         libparlance::kErreurModuleInutilisable},
        {"données communes tronquées", "Ling/Merlace.01.CM.psi", Atteinte::Tronque,
         libparlance::kErreurVerificationDonnees},
        {"installation absente", "", Atteinte::InstallationAbsente, libparlance::kErreurVerificationDonnees},
    };
    // mkdtemp replaces the X characters in place, so this must be a writable array.
    char modele[] = "/tmp/quorvel-installation-XXXXXX";
    ASSERT_NE(::mkdtemp(modele), nullptr);
    fs::path const racine = modele;
    int numero = 0;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fs::path const copie = racine / std::to_string(numero++);
        fs::path dossierApplication = copie / "App" / "bin";
        if (c.atteinte == Atteinte::InstallationAbsente) {
            // Nothing is created for this case: the child receives a path whose parents do not
            // exist either.
            dossierApplication = copie / "absente" / "App" / "bin";
        } else {
            Relie(installation, copie, c.fichier);
            Endommage(installation / c.fichier, copie / c.fichier, c.atteinte);
        }
        // A skipped test also exits with 0, so the code variable must reach the child for this
        // check to mean anything.
        EXPECT_EQ(LanceEnfant("InstallationEndommagee.DemarrageEchoue",
                              {"QUORVEL_APP_DIR=" + dossierApplication.string(),
                               std::string(kVariableCode) + "=" + std::to_string(static_cast<int>(c.attendu))}),
                  0);
    }
    // remove_all deletes the links themselves and does not follow them, so the staged tree stays
    // whole.
    fs::remove_all(racine);
}

// In the child: the start fails with the expected code, the failure is in the
// log only, and the library refuses what needs the engine.
TEST(InstallationEndommagee, DemarrageEchoue)
{
    std::string const code = Variable(kVariableCode);
    if (code.empty())
        GTEST_SKIP() << "run by ChaqueAtteinteRendSonErreurEtLeProcessusContinue";
    soutienquorvel::SortieStandardCapturee sortie;
    ASSERT_TRUE(sortie.Active());
    JournalGlog::Instance().Vide();
    std::unique_ptr<ContextePerso> perso = libparlance::AlloueContextePerso();
    libparlance::ErreurChargement const erreur = libquorvel::Initialisation(*perso, {});
    EXPECT_EQ(static_cast<int>(erreur), std::stoi(code));
    std::vector<JournalGlog::Ligne> const lignes = JournalGlog::Instance().Lignes();
    ASSERT_FALSE(lignes.empty());
    bool premiere = false;
    for (JournalGlog::Ligne const &l : lignes) {
        EXPECT_NE(l.texte, "Chargement de LibQuorvel complété.");
        if (l.texte == "Erreur de chargement de Libparlance : " + code) {
            EXPECT_EQ(l.gravite, google::GLOG_WARNING);
            premiere = true;
        }
    }
    EXPECT_TRUE(premiere);
    if (erreur != libparlance::kErreurVerificationDonnees) {
        // The failed language follows its code: "\t1" French, "\t2" English.
        bool langue = false;
        for (JournalGlog::Ligne const &l : lignes)
            langue |= l.gravite == google::GLOG_WARNING && (l.texte == "\t1" || l.texte == "\t2");
        EXPECT_TRUE(langue);
    }
    EXPECT_EQ(libquorvel::CreeContextePerso(), nullptr);
    // Finalisation is called even though the start failed, and must return normally. The context
    // is destroyed after it because Initialisation received it by reference.
    libquorvel::Finalisation();
    perso.reset();
    // Read last, so that output from the start, the refusal, the shutdown and the context's
    // destruction would all be seen.
    EXPECT_EQ(sortie.Texte(), "");
}

} // namespace
