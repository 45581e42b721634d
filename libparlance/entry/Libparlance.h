#pragma once

// The engine's entry points: a host starts the engine (installation data check,
// language modules, personal context), tunes it and stops it.
//
// Calling order for a host:
//  1. AlloueContextePerso-made context; InitLocaleLibparlance on its localisation;
//  2. InitLib with the context, keeping the error table for the user's report;
//  3. InitLocaleLingML (the modules' catalogues exist once they are loaded);
//  4. after the host has read its own preferences, InitialiseContextePersoEtape2;
//  5. when the last window closes, FinaliseLibFermetureInterface;
//  6. at exit FinaliseLib, then destroy the contexts, then DechargeLib.
// Start and stop are called by one thread of the host at a time.

#include <cstdint>

#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/engine/OperationsMoteur.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"
#include "libparlance/text/LangueIdentifieeTexte.h"

class ContextePerso;

namespace libparlance {

// Starts the engine: checks the installation data (100 on failure, nothing else
// done), loads French then English when their bit (2, 4) is in the mask and the
// registry has not tried them yet, then runs the context's first step. The first
// call of the process also sets the search-engine defaults and, with the module
// option and without noRafraichissement, queues the modules' data refresh.
// Result: 0 when every language tried loaded; otherwise the caller's table (when
// given) is replaced by the failures and the result is 400 when the table holds
// 400, else 200 when it holds 200, else 300 — or 0 when only absent files failed
// and signaleModulesAbsents is false. A non-zero table behind a result of 0 is
// logged. The platform's recommended preferences are applied last, also when an
// exception leaves.
LIBPARLANCE_EXPORT ErreurChargement InitLib(ContextePerso &contexte, typPlateforme plateforme, uint32_t masqueLangues,
                                            bool signaleModulesAbsents, TableErreursChargement *table,
                                            bool optionModules, bool noRafraichissement, bool optionContexte);
// Once per context (nothing when the context is already initialised): the loaded
// modules' languages become active, the context is finished, each module does
// its part, then the settings catalogue builds its indexes.
LIBPARLANCE_EXPORT void InitialiseContextePersoEtape1(ContextePerso &contexte, bool option);
// Reads the context's personal documents (alert rules, personal dictionaries,
// profile).
LIBPARLANCE_EXPORT void InitLibApresLectureDesPrefs(ContextePerso &contexte);
LIBPARLANCE_EXPORT void InitialiseContextePersoEtape2(ContextePerso &contexte);
// Runs the host's registered stops (InscrisArretAvantFinalisation), cancels the
// language-model caching, waits for the queued refreshes, stops the analysis
// workers, then finalises each module. The modules stay loaded.
LIBPARLANCE_EXPORT void FinaliseLib();
// Stops the analysis workers and tells each module that the interface closes.
LIBPARLANCE_EXPORT void FinaliseLibFermetureInterface();
// A value below 1 leaves the number to the controller's own rule.
LIBPARLANCE_EXPORT void MetsNbAnalyseursFixe(int nb);
// Stops the caching of the language-model data.
LIBPARLANCE_EXPORT void InterrompsToucheMDL();
LIBPARLANCE_EXPORT void MetsOuvertureDocumentsPersonnelsEnLectureSeule(ContextePerso &contexte, bool lectureSeule);
LIBPARLANCE_EXPORT void MetsRepAffichageDictionnaires(UniChemin const &dossier);
// {12, 1, 1397}.
LIBPARLANCE_EXPORT _typVersion VersionLibparlance();
// 0x0C0108B7.
LIBPARLANCE_EXPORT uint32_t VersionLibparlanceBrute();

// ---- Services, once the engine has started ----
// Builds ahead of the first analysis the shared tables otherwise built on first
// use (the module check, the entity table, the prism tree, the analysis
// results' tables, the local date, the code tables, the presumed forms, the
// language-identification model, the personal-dictionary structures), then
// lets each loaded module preload, in load order (steps in LiensPreChargement.h).
LIBPARLANCE_EXPORT void PreChargement(ContextePerso const &contexte);
// Empties the presumed-forms table: the next new form gets the first identifier.
LIBPARLANCE_EXPORT void LibereMemoireCache();
// The index of the first character of the sentence that holds position in
// texte (longueur UTF-16 units), a line break ending a sentence as the
// context's settings say; negative when there is none (also for a negative
// position).
LIBPARLANCE_EXPORT int TrouveDebutPhrase(ContextePerso const &contexte, int position, int longueur,
                                         char16_t const *texte);

} // namespace libparlance
