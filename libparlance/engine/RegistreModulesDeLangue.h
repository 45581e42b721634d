#pragma once

// The process's registry of language modules: it finds, loads, checks and
// records the plug-in of each language, and the rest of the engine asks it for
// the module of a language. Loading happens while the engine starts, on the
// thread that starts it; afterwards the registry is only read, until DechargeLib
// at exit. It is not locked.
//
// A module file is <installation>/LingFR/Bin64/LibparlanceFR.so (French) or
// <installation>/LingEN/Bin64/LibparlanceEN.so (English), the installation
// being two levels above the program's folder. It is loaded by its absolute path
// (dlopen, RTLD_NOW | RTLD_LOCAL: each module keeps its own symbols; the
// modules find their own libraries through their RUNPATH, never through the
// environment). A file that fails a check is closed again; a module that
// is accepted stays loaded for the life of the process.

#include <cstdint>
#include <map>
#include <vector>

#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/engine/LibparlanceAbs.h"

class ContextePerso;

struct LIBPARLANCE_EXPORT RegistreModulesDeLangue {
    // The open file of each accepted module.
    std::map<eLangue, void *> handles;
    // The accepted modules in load order.
    std::vector<LibparlanceAbs *> modules;
    // Bit 1 << language, set as soon as loading the language is attempted.
    uint32_t essayes = 0;
};

// The registry, created empty on first use.
LIBPARLANCE_EXPORT RegistreModulesDeLangue *DonneRegistreModulesDeLangue();

// Loads and checks the module of a language: null on failure, with the code
// written through erreur when it is not null: 300 no file, 200 not loadable, an
// export missing or another version, 400 the module declared itself unusable.
// Never throws.
LIBPARLANCE_EXPORT LibparlanceAbs *ChargeModule(eLangue langue, libparlance::ErreurChargement *erreur);
// The module file's path; empty for a language without a module, or when the
// program's folder is not an absolute path.
LIBPARLANCE_EXPORT UniChemin DonneCheminModule(eLangue langue);
// Opens the module file (null when it cannot be opened; the reason is logged).
LIBPARLANCE_EXPORT void *ChargeFichierModule(eLangue langue);
// The first module, in load order, whose DonneLangue is the language; null when
// none.
LIBPARLANCE_EXPORT LibparlanceAbs *DonneModuleDeLangue(eLangue langue);
// Mask 2 the French module, 4 the English one, 6 the one of the context's
// preferred active language; any other mask null.
LIBPARLANCE_EXPORT LibparlanceAbs *DonneModuleDeLangueSelonMasque(ContextePerso const &contexte, uint32_t masque);
LIBPARLANCE_EXPORT std::vector<LibparlanceAbs *> const &DonneModulesDeLangueCharges();
// Asks every module, in load order, to check its data; the languages that fail
// go into the table under their code. True when at least one check passed.
LIBPARLANCE_EXPORT bool VerifieModulesDeLangue(ContextePerso &contexte, libparlance::TableErreursChargement *table);

namespace libparlance {

// The engine's raw version: byte 3 major, byte 2 minor, bits 4 to 15 the build
// without its last digit, bits 0 to 3 the last digit.
inline constexpr uint32_t kVersionBrute = 0x0C0108B7;

// Decodes a raw version: the tens of the build are capped at 999, its last digit
// at 9.
LIBPARLANCE_EXPORT _typVersion DecodeVersionBrute(uint32_t brute);
// Whether the module file of the language is there.
LIBPARLANCE_EXPORT bool LibparlanceEstInstallay(eLangue langue);
// The version a module declares: from the registered module, else from the file
// opened for the question and closed again; {0, 0, 0} when no file can be opened
// or it has no version export.
LIBPARLANCE_EXPORT _typVersion VersionModuleLangue(eLangue langue);
// What the registry asks of the engine's entry functions, which sit above it: the
// preferred active language of a context (for the mask 6). The engine sets it as
// its library loads; unset, the mask 6 finds no module.
struct LiensRegistreMoteur {
    eLangue (*langueActivePreferee)(ContextePerso const &contexte) = nullptr;
};
void MetsLiensRegistreMoteur(LiensRegistreMoteur liens);

// A number that changes whenever a module is added to the registry or taken
// out of it, or the registry is deleted: a memo of what the modules' filters
// answer is good while it is unchanged. SignaleModulesChanges changes it for a
// caller that edits the registry's list in place, or a module whose filters
// change while it is registered.
LIBPARLANCE_EXPORT uint64_t GenerationModulesDeLangue();
LIBPARLANCE_EXPORT void SignaleModulesChanges();

// Deletes the registry (neither the module objects nor their files); a later use
// starts an empty one.
LIBPARLANCE_EXPORT void DechargeLib();

// The in-process hook of the tests: registers a module object that lives in the
// process, with no file, as a loaded module (appended in load order, its language
// marked as attempted). A null module or one already registered is ignored. The
// caller keeps the object alive until it is taken out or the registry is deleted.
LIBPARLANCE_TEST_EXPORT void EnregistreModuleEnProcessus(LibparlanceAbs *module);
// Takes a module registered that way out again; false when it is not there.
LIBPARLANCE_TEST_EXPORT bool RetireModuleEnProcessus(LibparlanceAbs *module);

} // namespace libparlance
