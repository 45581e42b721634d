// setupkit-exec: runs one phase of a machine-wide installation, update or
// removal through the installer library, as an installation package would:
//   setupkit-exec --phase avant|apres --propriete NOM=VALEUR ... [--reponse 6|7 ...]
//                 [--flux Reseau=<file>] [--journal <file>]
// "avant" runs the immediate actions and the deferred actions that precede the
// copy of the files, "apres" those that follow it; whoever runs it copies (or,
// at a removal, deletes) the files between the phases. Each deferred action
// gets its parameter text as its own session's "CustomActionData", from the
// property named after it. Exit code: 0; 1 when an action refused the
// installation ("BRENMAR_CONTINUER" = "0") or the administrator's rights were
// not given; 2 for a wrong command line or a library that cannot be loaded.
// Not started as root, it asks for those rights once through pkexec and runs
// the whole phase as root: its deferred actions write the machine's values
// themselves (an ordinary user's run left them unwritten and still ended 0).

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniChaine.h"
#include "setupkit/session/TableSession.h"

namespace {

constexpr char const *kAide =
    "Usage: setupkit-exec --phase avant|apres --propriete NOM=VALEUR ... [--reponse 6|7 ...]\n"
    "                     [--flux Reseau=<file>] [--journal <file>]\n"
    "Runs one phase of a machine-wide installation (BRENMAR_INS=1), update (BRENMAR_MAJ=1) or\n"
    "removal (BRENMAR_DES=1) of Quorvel through the installer library beside this program.\n"
    "  --phase avant     the checks and the steps before the files are copied (or deleted)\n"
    "  --phase apres     the steps after the files are copied\n"
    "  --propriete N=V   an installer property (INSTALLDIR, BRENMAR_EI, BRENMAR_INS, UILevel...;\n"
    "                    PIDSI_WORDCOUNT is the package's word count, 2 by default)\n"
    "  --reponse 6|7     the answer to the next question (6 yes, 7 no), in order\n"
    "  --flux Reseau=F   the administrator's network ini carried by the package\n"
    "  --journal F       appends the installer log to F (standard output otherwise)\n"
    "Not started as root, it asks for the administrator's password through pkexec once.\n"
    "Exit code: 0, 1 when the installation or the administrator's rights were refused,\n"
    "2 for a wrong command line.\n";

// The largest stream a package row may give.
constexpr qint64 kTailleMaxFlux = 16 * 1024 * 1024;

using Action = uint32_t (*)(uint32_t);

struct Options {
    std::string phase;
    std::vector<std::pair<std::string, std::string>> proprietes;
    std::vector<int> reponses;
    std::map<std::string, std::string> flux;
    std::string journal;
};

int Erreur(std::string const &texte)
{
    std::cerr << "setupkit-exec: " << texte << "\n" << kAide;
    return 2;
}

// The same command run as root through pkexec, the files it names made
// absolute (pkexec may start it elsewhere); its exit code, or 1 when the
// rights were refused or pkexec is missing.
int RelanceEnAdministrateur(int argc, char *argv[])
{
    std::vector<std::string> arguments{"pkexec", QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")))
                                                     .toStdString()};
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        arguments.push_back(arg);
        if (i + 1 >= argc)
            continue;
        std::string valeur = argv[++i];
        auto absolu = [](std::string const &chemin) {
            return QFile::encodeName(QFileInfo(QFile::decodeName(chemin.c_str())).absoluteFilePath()).toStdString();
        };
        if (arg == "--journal") {
            valeur = absolu(valeur);
        } else if (arg == "--flux") {
            size_t const egal = valeur.find('=');
            valeur = valeur.substr(0, egal + 1) + absolu(valeur.substr(egal + 1));
        }
        arguments.push_back(valeur);
    }
    std::vector<char *> pointeurs;
    for (std::string &a : arguments)
        pointeurs.push_back(a.data());
    pointeurs.push_back(nullptr);
    pid_t pid = 0;
    auto refus = [](std::string const &pourquoi) {
        std::cerr << "setupkit-exec: the machine's steps need the administrator's rights, and " << pourquoi
                  << "; run it again as root (sudo).\n";
        return 1;
    };
    if (::posix_spawnp(&pid, "pkexec", nullptr, nullptr, pointeurs.data(), environ) != 0)
        return refus("pkexec cannot be started");
    int etat = 0;
    while (::waitpid(pid, &etat, 0) < 0)
        if (errno != EINTR)
            return refus("pkexec was lost");
    if (!WIFEXITED(etat))
        return refus("pkexec ended abnormally");
    int const code = WEXITSTATUS(etat);
    if (code == 126 || code == 127)
        return refus("pkexec did not give them (code " + std::to_string(code) + ")");
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string const arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kAide;
            return 0;
        }
        if (i + 1 >= argc)
            return Erreur("missing value after " + arg);
        std::string const valeur = argv[++i];
        if (arg == "--phase") {
            o.phase = valeur;
        } else if (arg == "--propriete" || arg == "--flux") {
            size_t const egal = valeur.find('=');
            if (egal == std::string::npos || egal == 0)
                return Erreur("expected NAME=VALUE after " + arg + ": " + valeur);
            std::string const nom = valeur.substr(0, egal);
            std::string const texte = valeur.substr(egal + 1);
            if (arg == "--propriete") {
                o.proprietes.emplace_back(nom, texte);
            } else {
                QFile f(QFile::decodeName(texte.c_str()));
                if (!f.open(QIODevice::ReadOnly) || f.size() > kTailleMaxFlux)
                    return Erreur("cannot read the stream file (at most 16 MiB): " + texte);
                QByteArray const octets = f.readAll();
                o.flux[nom] = octets.toStdString();
            }
        } else if (arg == "--reponse") {
            if (valeur != "6" && valeur != "7" && valeur != "1")
                return Erreur("an answer is 6 (yes), 7 (no) or 1 (OK): " + valeur);
            o.reponses.push_back(std::stoi(valeur));
        } else if (arg == "--journal") {
            o.journal = valeur;
        } else {
            return Erreur("unknown option " + arg);
        }
    }
    if (o.phase != "avant" && o.phase != "apres")
        return Erreur("--phase avant or --phase apres is required");
    if (::geteuid() != 0) {
        // Already through pkexec and still not root: never ask again.
        if (qEnvironmentVariableIsSet("PKEXEC_UID")) {
            std::cerr << "setupkit-exec: pkexec did not run this program as root.\n";
            return 1;
        }
        return RelanceEnAdministrateur(argc, argv);
    }

    // The installer is no copy of the product: its own folder must not count
    // as an installation (the product's installer runs from the system's).
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(u"/"));

    QString const bibliotheque =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() +
        QStringLiteral("/libsetupkit.so");
    void *module = ::dlopen(QFile::encodeName(bibliotheque).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return Erreur(std::string("cannot load the installer library: ") + ::dlerror());
    auto table = reinterpret_cast<setupkit::FonctionTableSession>(::dlsym(module, "DonneTableSession"));
    auto action = [&](char const *nom) { return reinterpret_cast<Action>(::dlsym(module, nom)); };
    if (!table)
        return Erreur("the installer library has no session table");
    setupkit::TableSession const &t = *table();

    std::ofstream fichierJournal;
    if (!o.journal.empty()) {
        fichierJournal.open(o.journal, std::ios::app);
        if (!fichierJournal)
            return Erreur("cannot write the log " + o.journal);
    }
    auto sortie = [&](std::string const &ligne) {
        std::ostream &flot = fichierJournal.is_open() ? static_cast<std::ostream &>(fichierJournal) : std::cout;
        flot << ligne << '\n';
        flot.flush();
    };

    // The immediate context: every property of the command line.
    uint32_t const immediat = t.ouvre();
    t.metsSortieJournal(immediat, sortie);
    for (auto const &[nom, valeur] : o.proprietes) {
        if (nom == "PIDSI_WORDCOUNT") {
            try {
                t.metsNombreMots(immediat, std::stoi(valeur));
            } catch (...) {
                return Erreur("PIDSI_WORDCOUNT is a number: " + valeur);
            }
        } else {
            t.metsPropriete(immediat, nom, valeur);
        }
    }
    // The package's rows serve the staging of "avant" only: given again to
    // "apres", a row would be staged once more and left behind.
    if (o.phase == "avant")
        for (auto const &[nom, octets] : o.flux)
            t.metsFluxBinaire(immediat, nom, octets);
    for (int const r : o.reponses)
        t.ajouteReponse(immediat, r);
    bool const administrative = [&] {
        for (auto const &[nom, valeur] : o.proprietes)
            if (nom == "PIDSI_WORDCOUNT")
                return valeur == "4" || valeur == "5";
        return false;
    }();

    auto refuse = [&] { return t.donnePropriete(immediat, "BRENMAR_CONTINUER") == "0"; };
    // A deferred action sees only its parameter text.
    auto differee = [&](char const *nom, char const *propriete) {
        uint32_t const h = t.ouvre();
        t.metsSortieJournal(h, sortie);
        t.metsPropriete(h, "CustomActionData", t.donnePropriete(immediat, propriete));
        for (int const r : o.reponses)
            t.ajouteReponse(h, r);
        if (Action a = action(nom))
            a(h);
        t.ferme(h);
    };

    int code = 0;
    if (o.phase == "avant") {
        action("EI_Pre_C")(immediat);
        if (refuse()) {
            code = 1;
        } else {
            action("PasserParamEI_ED_Mettre_C")(immediat);
            action(administrative ? "EI_Post_Admin_C" : "EI_Post_C")(immediat);
            if (refuse()) {
                code = 1;
            } else {
                differee("ED_Pre_CU_C", "BRENMAR_ED_Pre_CU");
                differee("ED_Pre_LM_C", "BRENMAR_ED_Pre_LM");
            }
        }
    } else {
        // The parameter text again, from the same properties.
        action("PasserParamEI_ED_Mettre_C")(immediat);
        differee("ED_Post_CU_C", "BRENMAR_ED_Post_CU");
        differee("ED_Post_LM_C", "BRENMAR_ED_Post_LM");
        differee("PasserParamEI_ED_Prendre_C", "BRENMAR_PasserParamEI_ED_Prendre");
        differee("ED_Post_Admin_C", "BRENMAR_ED_Post_Admin");
        // Reading the properties again recorded the account's forced silence:
        // the closing step clears it, as it did at the end of "avant".
        action(administrative ? "EI_Post_Admin_C" : "EI_Post_C")(immediat);
    }
    t.ferme(immediat);
    if (auto libere = reinterpret_cast<void (*)()>(::dlsym(module, "LibereInstallateur_C")))
        libere();
    ::dlclose(module);
    return code;
}
