#pragma once

#include <chrono>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class ContexteLocalisation;
class DAlerteInfo;

// Resources of the program written to memory or to a file, with alerts ready
// for the user when memory, disk space or permissions fail; old crash dumps
// removed; file walks. A resource is the Qt resource of its type and number
// (DonneCheminRessource); the module argument is unused, all resources of the
// process sharing one tree.

// A new array (delete[]) of min(octets, resource size) bytes of the resource
// followed by a zero byte; null when the resource is missing, or, with the alert
// filled, when memory runs out.
char *EcritRessourceDansTampon(ContexteLocalisation const &contexte, DLocale locale, void const *module,
                               UniChaine const &type, unsigned long &octets, int numero, DAlerteInfo &alerte);
bool EcritRessourceEnFichier(ContexteLocalisation const &contexte, DLocale locale, void const *module,
                             UniChaine const &dossier, UniChaine const &nomFichier, UniChaine const &type, int numero,
                             DAlerteInfo &alerte);
// True, with the alert naming the mount point, when the space free for the user
// on the path's disk is below the bytes needed (or cannot be read).
bool EspaceDisponibleInsuffisant(ContexteLocalisation const &contexte, DLocale locale, UniChaine chemin,
                                 unsigned int octets, DAlerteInfo &alerte);
bool EspaceDisponibleInsuffisant(ContexteLocalisation const &contexte, DLocale locale, UniChaine chemin,
                                 UniChaine const &type, int numero, DAlerteInfo &alerte);

namespace RoutinesGeneralesWin {
// Deletes the crash files ("dmp", "mdmp", "hdmp" and the programs' "crash"
// reports) of the folder older than age.
void FaireNettoyageFichiersPlantageSynchrone(UniChemin const &dossier,
                                             std::chrono::milliseconds age = std::chrono::hours(24 * 60));
// The same after the delay, on a thread of its own at the lowest priority; the
// age counts from the call. The calling thread needs a running event loop.
void FaireNettoyageFichiersPlantageAsynchrone(UniChemin const &dossier,
                                              std::chrono::milliseconds delai = std::chrono::seconds(60),
                                              std::chrono::milliseconds age = std::chrono::hours(24 * 60));
} // namespace RoutinesGeneralesWin

// Calls rappel with the full path of each file (names starting with "." are
// skipped), entering sub-folders down to profondeur; each file uses one unit of
// *budget; running out of budget or a false answer of rappel sets *continuer to
// false. The root "/" is refused unless racineAutorisee.
void FuncSurTousLesFichiers(UniChaine const &dossier, int profondeur, int *budget, bool racineAutorisee,
                            bool (*rappel)(UniChaine const &, void *), void *utilisateur, bool *continuer);
// 1 when another process holds a file of the tree open (a file named like the
// product is not counted), else 0. The other arguments are not used.
int FichierEnUtilisationDansRep(UniChaine const &dossier, int, UniChaine const &, long);
