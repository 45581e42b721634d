#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// The small platform queries the other platform routines rest on: folder texts,
// the user's and the product's folders, file existence, deletion and renaming,
// the program's path, the 64-bit test, the absolute clock and elevation. None of
// them throws. Paths use "/" (the platform's own separator, also its "native"
// form); folders follow the user's standard locations.
namespace RoutinesRepertoire {

inline constexpr char16_t kSeparateur = u'/';

UniChemin DonneDossierBureauUtilisateur();
UniChemin DonneDossierMesDocuments();
// The system's programs folder and root, for callers that name them.
UniChaine DonneDossierSystem32();
UniChaine DonneDossierInstallationOS();
void DonneDossierInstallationOS(UniChaine &dossier);
// Installed applications; the flag (32-bit programs) has no separate folder here.
UniChaine DonneDossierProgrammes(bool x86);
// ~/.config and ~/.local/share (or what the environment names).
void DonneDossierDonneesApplicationUtilisateurItinerant(UniChemin &dossier);
void DonneDossierDonneesApplicationUtilisateurLocal(UniChemin &dossier);
UniChemin DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
UniChemin DonneDossierDonneesApplicationUtilisateurItinerantCommun();
UniChemin DonneDossierDonneesApplicationUtilisateurItinerantVorlink();
UniChemin DonneDossierDonneesApplicationUtilisateurLocalQuorvel();
UniChemin DonneDossierDonneesApplicationUtilisateurLocalVorlink();
UniChemin DonneDossierDonneesApplicationUtilisateurLocalCueillor();

// The system's temporary folder with a trailing separator.
void DonneDossierTemporaire(UniChaine &dossier);
// The last component (empty when the path ends with a separator).
void DonneNomDuFichier(UniChaine const &chemin, UniChaine &nom);
void AjouteBackslashFinRepertoire(UniChaine &dossier);
void EnleveBackslashFinRepertoire(UniChaine &dossier);
// Turns every "\" into the separator.
void NormaliseRepertoirePlateforme(UniChaine &dossier);
// "/a/b/" → "/a"; a text without an inner separator → empty.
void EnleveDernierDossierRepertoire(UniChaine &dossier);
// The parent folder by the file system's path rules: "/a/b/f.txt" → "/a/b",
// "/f.txt" → "/", "f.txt" → empty.
void EnleveNomFichierDuRepertoire(UniChaine &chemin);
// ".", ".." and doubled separators removed, a trailing separator added.
void NettoieRepertoire(UniChaine &dossier);
bool RepertoireExiste(UniChaine dossier);
// Creates the folder and its missing parents; whether it exists afterwards.
bool CreeRepertoire(UniChemin dossier);

} // namespace RoutinesRepertoire

namespace RoutinesFichier {
// True for a file or a folder.
bool FichierExiste(UniChaine const &chemin);
bool DetruisFichier(UniChaine const &chemin, unsigned int nbEssais);
// Never replaces an existing file: false when the new path exists.
bool RenommeFichier(UniChaine const &ancien, UniChaine const &nouveau);
// Whether the user may run the file: no policy restricts it here, so always true.
inline bool PeutExecuter(UniChaine const &) { return true; }
} // namespace RoutinesFichier

// The name in the folder (one separator added when missing), or the name alone.
bool FichierExiste(UniChaine const &nom, UniChaine const &dossier);
// Deletes a file (not a folder), nbEssais tries 500 ms apart (one try for 0 or 1);
// true when nothing is left at the path.
bool DetruisFichier(UniChaine const &chemin, unsigned int nbEssais);
// Gives the owner write permission back when it was taken away.
void DeverrouilleFichier(UniChaine const &chemin);
// Network paths have no other universal form here: the path stays.
void TransformeCheminEnUNC(UniChaine &chemin);
// The file of the module holding the address (the program for null).
UniChemin DonneCheminApplication(void const *adresseDansModule);
// Milliseconds since 1601-01-01 UTC.
uint64_t DonneTempsAbsoluEnMilliSecondes();

namespace RoutinesGeneralesQt {
UniChemin DonneCheminApplicationCourant();
// True unless the override "Desactiver64Bits" of "Choix" is set.
bool EstOS64Bits();
bool EstProcessusNatifSelonNombreBits();
} // namespace RoutinesGeneralesQt

class RoutinesVista {
public:
    // The process runs as root.
    static bool DonneEstEleve();
    // The per-machine registry value "EnableLUA" (REG_DWORD 1) of
    // "Software\Microsoft\Windows\CurrentVersion\Policies\System".
    static bool DonneUACActivay();
    // Root, or an executable "pkexec" on PATH.
    static bool DonneUtilisateurPeutExecuterElevay();
    // An executable "pkexec" is on PATH.
    static bool DonnePkexecDisponible();

    // Elevation of a process combined with the account-control switch.
    enum eEtatElevation : int {
        EleveUACActif = 1,
        NonEleveUACActif = 2, // also when the process's state cannot be read
        EleveUACInactif = 3,
        NonEleveUACInactif = 4,
    };
    // For the process of the given id (the process owning a window, as the
    // window-system seam tells it; 0 is the current process).
    static eEtatElevation DonneEtatElevationDeApplicationX(int64_t const &pid);
    // There is no split logon token here: false.
    static bool DonneJetonSplit_NEPASUTILISER();
    // Elevated, or able to elevate as the same user: here, elevated.
    static bool DonneUtilisateurPeutSeleverEnRestantLuiMeme();
    // estSysteme: the process runs as uid 0 ("S-1-22-1-0"); the result is whether
    // the account could be read.
    static bool DonneSiApplicationRouleDansCompteSysteme(bool &estSysteme);

private:
    // Whether the process's effective user id (from /proc) could be read; eleve
    // tells whether it is 0.
    static bool DonneSiProcessusElevay(int64_t const &pid, bool &eleve);
};
