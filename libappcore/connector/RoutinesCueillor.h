#pragma once

// The product's side of the download assistant "Cueillor", the maker's
// separate program (installed once per machine) that downloads and installs
// updates and modules: finding it, launching it in its modes with the calling
// product's identity, asking it silently whether an update is available,
// deciding whether an automatic update check is due, recording the date of
// the last check, and, before each launch, normalising two proxy values that
// the assistant keeps in the registry.
//
// Registry values (typed hives; booleans written as 0 and 1, read from an
// integer or from "1", "true", "0", "false"):
//   per machine, maker key, "Cueillor/DossierV6"       the assistant's folder
//   per user, the assistant key (maker key, "Cueillor"):
//     "MAJAuto" (true when absent), "DerniereVerification" ("yyyy-MM-dd"),
//     "Delta" (days between automatic checks, 10 when absent), "ProxyMaison",
//     "ProxyActif", "Serveur";
//   per user, maker key, "Quorvel/Cueillor", "Serveur".
// The assistant is the program "Cueillor" of its folder. Launches take argument
// vectors (no shell); nothing is shown or logged, nothing throws. The
// functions keep no state but the information run's time limit and run on the
// caller's thread.

#include <QList>
#include <QString>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

namespace RoutinesCueillor {

// The options of the assistant's command line.
inline constexpr char16_t kOptionProduitAppelant[] = u"/ProduitAppelant";
inline constexpr char16_t kOptionModeAviseur[] = u"/ModeAviseur";
inline constexpr char16_t kOptionMajDiscrete[] = u"/MajPlusManDiscret";
inline constexpr char16_t kOptionInformations[] = u"/BrenmarInfos";
// The product named when the caller names none.
inline constexpr char16_t kProduitParDefaut[] = u"Quorvel12";
// The information run's exit code that means "an update is available".
inline constexpr int kCodeMajDisponible = 30;
// How long the information run may take before the assistant is ended.
inline constexpr int kDelaiInformationsParDefautMs = 60000;

enum eModeCueillor : int { eModeAucun = 0, eModeAviseur = 1, eModeMajDiscrete = 2 };

// Launches the assistant with no mode; absent is false, or true when the
// assistant is not installed (nothing is launched then).
LIBAPPCORE_EXPORT void LancerCueillor(bool &absent, UniChaine const &produit);
// Launches it in adviser mode (the command that checks for updates).
LIBAPPCORE_EXPORT void LancerAssistantEnModeAviseur(bool &absent, UniChaine const &produit);
// Launches the discreet update check; nothing when the assistant is missing.
LIBAPPCORE_EXPORT void VerifieMajQuorvelDisponibleDiscret(UniChaine const &produit);
// True when an automatic check is due and the assistant's information run
// answers kCodeMajDisponible. Blocks until the run ends, at most the time limit
// (the run is then ended and answers no update). Does not record the date.
LIBAPPCORE_EXPORT bool VerifieMajDisponibleSansAffichage(UniChaine const &produit);
// Launches the assistant with exactly these arguments, without normalising.
// Nothing when no assistant folder is recorded.
LIBAPPCORE_EXPORT void LanceAssistantAvecArguments(QList<QString> const &arguments);
// Records today (local date) as the date of the last update check.
LIBAPPCORE_EXPORT void ActualiserDateDeDerniereConsultation();

// The information run's time limit (kDelaiInformationsParDefautMs unless set;
// a value below 1 puts the default back).
LIBAPPCORE_EXPORT int DonneDelaiInformationsMs();
LIBAPPCORE_EXPORT void MetsDelaiInformationsMs(int delaiMs);

// The steps, for the tests.
// The per-machine folder value, an absolute folder ended with "/"; empty when
// absent, of another type or relative.
LIBAPPCORE_TEST_EXPORT UniChaine DonneDossierCueillor();
// The assistant's program in that folder; empty without a folder.
LIBAPPCORE_TEST_EXPORT UniChaine DonneCheminCueillor();
// "/ProduitAppelant" and the product (kProduitParDefaut when empty).
LIBAPPCORE_TEST_EXPORT QList<QString> DonneArgumentsProduit(UniChaine const &produit);
// An empty "Serveur" of the product's assistant key is removed; when the
// assistant's "ProxyMaison" is true and its "Serveur" exists and is empty or
// "-1", "ProxyMaison" becomes false, "ProxyActif" true and "Serveur" goes.
LIBAPPCORE_TEST_EXPORT void NormaliseReglagesProxyCueillor();
// Normalises, puts the mode's option first, and starts the assistant detached
// without waiting; absent is set when its program is missing.
LIBAPPCORE_TEST_EXPORT void LanceCueillorSelonMode(eModeCueillor mode, QList<QString> arguments, bool &absent);
// Normalises, puts "/BrenmarInfos" first and runs the assistant as a child
// until it ends or the time limit passes: its exit code; 0 when it is missing
// (absent set), could not start, crashed or was ended at the limit.
LIBAPPCORE_TEST_EXPORT int ExecuteCueillorPourInfos(QList<QString> arguments, bool &absent);
// "MAJAuto" false: not due. Otherwise due when "DerniereVerification" is
// missing or no valid date, or when the days from it to today, taken as an
// unsigned number (a later date is due too), reach "Delta" ("Delta"
// unreadable, negative or beyond 32 bits counts as 10).
LIBAPPCORE_TEST_EXPORT bool VerificationMajEstDue();

} // namespace RoutinesCueillor
