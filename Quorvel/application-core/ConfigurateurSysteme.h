#pragma once

// The installation checks and the link to the configuration program
// "QuorvelConfig" (in the program folder), which does what needs the machine's
// rights: installation repair, system configuration, a restart.

#include <QStringList>

#include "libcorekit/strings/UniChaine.h"

// Writes the cleaned folder path as "DossierQuorvelPrive" under the product's
// installation key of the user hive and the product's key of the machine hive
// (where the program-folder lookups read it).
void MemoriseDossierPrive(UniChaine const &dossier);

// True when the machine hive records an installation ("DAI", its stamp) that is
// not the running one: a stamp other than the running build's, or a private
// folder other than the program's (compared without regard to case, both
// cleaned). A tree that records no stamp (a staged tree, a checkout) never
// needs repair. False at once in performance-test mode.
bool InstallationUtilisateurAReparer();

// The start results of LanceConfigurateurSysteme.
enum ResultatLancementConfigurateur : int {
    kConfigurateurLance = 1,
    kConfigurateurAnnule = 2,         // the user cancelled the elevation
    kConfigurateurElevationImpossible = 3,
    kConfigurateurLanceSansProcessus = 4,
    kConfigurateurEchec = 5,          // failure or program missing
};

// Starts the configuration program with the arguments, elevated when asked
// (pkexec when not root), waiting at most attenteMs (0: not at all; the exit
// code is then -1). Unless silencieux, a missing program shows the alert "Le
// programme QuorvelConfig est absent, veuillez réinstaller Quorvel.". Answers 1
// at once in performance-test mode.
int LanceConfigurateurSysteme(QStringList const &arguments, bool eleve, int attenteMs, int *codeSortie,
                              bool surFenetreActive, bool silencieux);

// The running build's stamp: the file version of its version record
// ("a,b,c,d"), empty without one.
UniChaine DonneStampProgrammeQuorvel();

// The program folder: the installation's, else the running program's.
UniChaine DonneDossierProgrammeQuorvel();

// The configuration program's path ("QuorvelConfig" in the program folder).
UniChaine DonneCheminConfigurateurSysteme();
