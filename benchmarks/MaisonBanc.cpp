// Every benchmark runs in folders of its own, never in the user's: its settings
// ($XDG_CONFIG_HOME: the program's registry, ignored words and current
// settings), its data ($XDG_DATA_HOME), its state ($XDG_STATE_HOME), its
// runtime folder ($XDG_RUNTIME_DIR: the local channels' sockets) and its HOME,
// for what is written there directly. In the user's folders a run rewrote their
// registry, and their own settings (rules switched off, ignored words, personal
// dictionaries) changed what was measured. The registry hives are named
// outright, so that a hive folder set in the developer's shell is not the one a
// run writes, and the machine hive is a folder of its own (a program started by
// root writes its install folder into /etc/xdg). The session bus is off, so
// that no token reaches the user's keyring.
//
// The folders are <build>/maisons-bancs/<benchmark>/{config,donnees,etat,maison,
// ruche-machine}, emptied at each start so that every run measures from the same
// state; the runtime folder is short, /tmp/qvb<hash of the build folder>/<hash
// of the benchmark>, since a socket's path must fit in 108 bytes. The libraries'
// caches ($XDG_CACHE_HOME: the ONNX runtime's device identifier and database,
// which it wrote in the user's ~/.cache, fontconfig's) go to
// <build>/maisons-bancs/cache, shared by the benchmarks and kept between runs,
// so that no run pays for rebuilding them. Set before main, so before any Qt
// object reads a location.
//
// Each benchmark also runs under the programs' allocator policy, set here
// before its main as the programs set it first thing in theirs, so that it
// measures what users get.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "libcorekit/platform/PolitiqueMemoire.h"
#include "libcorekit/platform/Registre.h"

namespace {

std::string Empreinte(std::string_view texte)
{
    uint32_t h = 2166136261u;
    for (char c : texte) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    char chiffres[9];
    std::snprintf(chiffres, sizeof chiffres, "%08x", h);
    return chiffres;
}

void Prepare(std::filesystem::path const &dossier, char const *variable, bool prive, bool garde = false)
{
    std::error_code erreur;
    if (!garde)
        std::filesystem::remove_all(dossier, erreur);
    std::filesystem::create_directories(dossier, erreur);
    if (prive)
        std::filesystem::permissions(dossier, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                     erreur);
    if (erreur)
        std::fprintf(stderr, "benchmark folders: cannot make %s: %s\n", dossier.c_str(), erreur.message().c_str());
    setenv(variable, dossier.c_str(), 1);
}

struct MaisonBanc {
    MaisonBanc()
    {
        AppliquePolitiqueMemoire();
        std::string const nom = program_invocation_short_name;
        std::filesystem::path const maison = std::filesystem::path(QUORVEL_BANC_MAISONS) / nom;
        Prepare(maison / "config", "XDG_CONFIG_HOME", false);
        Prepare(maison / "donnees", "XDG_DATA_HOME", false);
        Prepare(maison / "etat", "XDG_STATE_HOME", false);
        Prepare(maison / "maison", "HOME", false);
        Prepare(std::filesystem::path(QUORVEL_BANC_MAISONS) / "cache", "XDG_CACHE_HOME", false, true);
        setenv(nbk::registre::kVariableDossierUtilisateur, (maison / "config/Brenmar/Quorvel/registry").c_str(), 1);
        Prepare(maison / "ruche-machine", nbk::registre::kVariableDossierMachine, false);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::filesystem::path const execution =
            std::filesystem::path("/tmp") / ("qvb" + Empreinte(QUORVEL_BANC_MAISONS));
        std::error_code erreur;
        std::filesystem::create_directories(execution, erreur);
        std::filesystem::permissions(execution, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                     erreur);
        Prepare(execution / Empreinte(nom), "XDG_RUNTIME_DIR", true);
    }
};

MaisonBanc const maisonBanc;

} // namespace
