#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class JournalAbs;

// Where the system runs and with what. None of these routines throws: a failed
// query answers an empty text, 0 or false. Absolute clocks count from
// 1601-01-01 00:00 UTC.
namespace RoutinesGeneralesQt {

// The permanent black-box journal: made once at start-up (active, with the
// override limits), lent to the callers of Journalisation, destroyed at
// shut-down (a second destruction does nothing). Set and cleared on the main
// thread; other threads only borrow it in between.
void InitBoiteNoirePermanenteAvecChemin(UniChemin const &chemin);
JournalAbs *PreteBoiteNoirePermanente();
void DetruitBoiteNoirePermanente();

// The program's folder without a trailing separator: the folder given to
// MetsDossierApplicationCourant, else the variable QUORVEL_APP_DIR, else the
// folder of the running program.
UniChaine DonneDossierApplicationCourant();
// Replaces the folder for the rest of the process (empty: back to the default).
void MetsDossierApplicationCourant(UniChaine const &dossier);
// Two levels above the program's folder, then "LingFR" (French) or "LingEN"
// (English), then "Bin64".
UniChaine DonneDossierPluginLangue(eLangue langue);

// Marker files in the user's documents folder (only their existence counts).
bool DonneEstMachineQuickBuild();
bool DonnePeutGenererFullDmp();

UniChaine DonneNomApplication();
// "titre (product name)".
UniChaine DonneNomApplicationDecoray(UniChaine const &titre);
// The ISO 639 code of the interface language ("fr", "en", ...).
UniChaine DonneLangueDAffichageDuSysteme();
// The first brace-balanced object of the text, line feeds removed (also from
// the caller's text); braces inside JSON strings do not count.
UniChaine FiltreContenuFichierJson(UniChaine &texte);

} // namespace RoutinesGeneralesQt

namespace RoutinesGenerales {
bool DonneEstMachineDeTest();
bool DonneEstMachineDeveloppement();
} // namespace RoutinesGenerales

namespace RoutinesGeneralesWin {
// Client-area animations: no window system is asked here, so false.
bool AAnimationActiver();
UniChaine DonneNomPc();
UniChaine DonneNomUtilisateur();
} // namespace RoutinesGeneralesWin

// The Qt resource of a type and a number: ":/ressources/<type>/<number>".
UniChaine DonneCheminRessource(UniChaine const &type, int numero);
// The size of that resource in bytes, 0 when missing (the module is unused: all
// resources of the process share one tree).
int64_t DonneTailleRessource(void const *module, UniChaine const &type, int numero);

// True when the product name is "brenmarinfos" (any case) or the machine is a
// development machine.
bool DonneSiPeutProfiler();

// The account of the process as "S-1-22-1-<uid>"; pid 0 is the current process.
bool DonneSIDCompteUtilisateurProcessus(UniChaine &sid, int64_t pid);
bool DonneSIDCompteUtilisateurProcessusCourant(UniChaine &sid);

// The operating system's version record, from a source that tests replace.
struct EnregistrementVersionOS {
    int majeur = 0;
    int mineur = 0;
    int build = 0;
    int typeProduit = 1; // 1 workstation
    bool plateformeNT = true;
    UniChaine servicePack;
    int servicePackMajeur = 0;
    int servicePackMineur = 0;
};
// Releases that WindowsEstAuMoins can test.
enum typVersionWindows : int {
    typWindows7 = 0,
    typWindows8 = 1,
    typWindows81 = 2,
    typWindows10 = 3,
    typWindows10_1607 = 4,
    typWindows11 = 5,
    typWindows11_22H2 = 6,
};
// With a source, the naming table and the comparisons apply to its record.
// Without one (the default here), the name comes from the running system and
// every defined release counts as reached.
void MetsSourceVersionOS(std::function<EnregistrementVersionOS()> source);
UniChaine DonneNomVersionWindows();
UniChaine DonneBuildWindows();
// "major;minor;product type;build;service pack major;service pack minor".
UniChaine DonneVersionWindows();
bool WindowsEstAuMoins(typVersionWindows version);

// Working set, its peak, and virtual memory in use, in bytes.
uint64_t DonneMemCentrale();
uint64_t DonneMemCentraleMax();
uint64_t DonneMemCentraleMemVirtuelle();

double DonneTempsAbsoluEnSec();
uint64_t DonneTempsAbsoluEnSoixantiemesDeSeconde();
// CPU time of the process in the given units per second (1 to 10,000,000).
uint64_t DonneTempsProcessus(int unitesParSeconde);
// The conversion behind it, from a count of 100 ns.
uint64_t ConvertisTemps100ns(uint64_t temps100ns, int unitesParSeconde);
uint64_t DonneTempsThreadEnMilliSecondes();
uint64_t DonneTempsThreadEnSoixantiemesDeSeconde();

// The long date and the time without seconds of the locale (French Canada,
// English Canada, English United States; the user's locale otherwise).
UniChaine DonneDateFormatay(std::tm const *t, DLocale locale);
UniChaine DonneHeureFormatay(std::tm const *t, DLocale locale);
