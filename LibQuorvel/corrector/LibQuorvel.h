#pragma once

// The start and stop of LibQuorvel for a host program that uses it on its own
// (a connector, a batch checker, a server). The host calls Initialisation once
// with its personal context, creates any number of further contexts with
// CreeContextePerso, and calls Finalisation at the end; the main program starts
// the engine itself and never calls these.
//
// The library writes its log through glog and never configures it: the host's
// configuration, or glog's defaults, apply. Engine alerts and general traces
// become WARNING lines; nothing is written to the standard output.
//
// None of these functions takes a lock: the host calls them from one thread.

#include <memory>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/engine/ContextePerso.h"

namespace libquorvel {

// The library's options, given to Initialisation and applied to every personal
// context it creates.
struct LIBQUORVEL_EXPORT OptionsLibQuorvel {
    // Builds ahead of the first request the shared objects it would build: the
    // collators, code page converters, random generator, guide trees and the
    // engine's own preloads.
    bool precharger = true;
    // The analysis runs on one thread (the engine's analyser count is fixed at 1).
    bool analyseurMonofil = true;
    // The user profile is read from and written to its file.
    bool utiliserFichierProfil = false;
    // Kept and given back with the others; the library does not read it.
    bool optionReservee = true;
    // Pronunciations may be looked up.
    bool permettreAccesPrononciation = true;
    // Engine traces are dropped instead of being written as WARNING lines.
    bool ignorerTraces = true;
};

// Starts the engine (French and English, the installation found from
// QUORVEL_APP_DIR or the running program) and the library for perso, the host's
// personal context. Returns 0 once started; otherwise the engine's load error,
// after writing it and the failed languages as WARNING lines: the later steps
// are not done and the host decides what to do. A second call without
// Finalisation writes a WARNING line and starts again with the new options.
LIBQUORVEL_EXPORT libparlance::ErreurChargement Initialisation(ContextePerso &perso, OptionsLibQuorvel options);

// A new personal context with the library's settings and current options
// applied. Null, with a WARNING line, while the engine is not started (before a
// successful Initialisation or after Finalisation). An exception of a step
// destroys the new context and goes on to the caller.
LIBQUORVEL_EXPORT std::unique_ptr<ContextePerso> CreeContextePerso();

// The current options: the defaults until Initialisation gives others.
LIBQUORVEL_EXPORT OptionsLibQuorvel const &DonneOptionsLibQuorvel();

// Empties the pool of lexical interfaces, then the engine's cache of presumed forms.
LIBQUORVEL_EXPORT void LibereMemoireCache();

// The folder of the dictionaries' display files.
LIBQUORVEL_EXPORT void MetsRepAffichageDictionnaires(UniChemin const &dossier);

// Caches no stylesheet: always false, and callers need not read the answer.
LIBQUORVEL_EXPORT bool PrechargeXsltStylesheetDansCache(UniChemin const &dossier, UniChemin const &fichier);

// Stops the library and the engine. The log sinks stay installed until the
// process ends; the library's catalogues are no longer registered until the next
// Initialisation. A call without a matching Initialisation writes a WARNING
// line and does nothing.
LIBQUORVEL_EXPORT void Finalisation();

// Whether the library's compiled-in catalogues are registered.
LIBQUORVEL_EXPORT bool CataloguesEnregistres();

// What a host can show its user when the engine did not start: one sentence per
// load error, in the library's catalogues (domain "LibQuorvel"), localised with
// Localiser. A code outside the engine's list gives the generic sentence.
LIBQUORVEL_EXPORT ChaineLocalisable DonneMessageErreurChargement(libparlance::ErreurChargement erreur);

// The file of the TeX filter module given to personal contexts: libtextfilters
// in the application folder, by its absolute path.
LIBQUORVEL_EXPORT UniChaine DonneCheminModuleTeX();

} // namespace libquorvel
