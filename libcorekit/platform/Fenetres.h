#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// Finding and naming windows, the program behind a window or a process,
// placing windows where the user sees them, and running a program once. The
// windows and monitors come from the installed window system
// (SystemeFenetres::Courant); processes from /proc. Nothing here throws: what
// cannot be found gives 0, an empty text, an empty list or false.

// The window's class name, in lower case, contains the text in lower case. A
// null window, or one without a readable class name, never matches.
bool DonneSiHwndRecherchay(IdFenetre fenetre, UniChaine const &texte);
UniChaine DonneNomClasse(IdFenetre fenetre);
UniChaine DonneTitreFenetre(IdFenetre fenetre);
// The text a control gives when asked by message; empty for a null window and
// for a length that is negative or does not fit 16 signed bits.
UniChaine DonneTitreFenetreAvecSendMessage(IdFenetre fenetre);
// The first matching descendant, depth first in window order (a window before
// its descendants, those before its next sibling); 0 when none.
IdFenetre DonneHwndFenetreEnfant(IdFenetre parent, UniChaine const &texte);
// Every matching descendant in that same order.
std::vector<IdFenetre> DonneEnsembleHwndFenetreEnfant(IdFenetre parent, UniChaine const &texte);
// The top-level windows created by the module instance, in window order.
std::vector<IdFenetre> DonneTousHWNDSelonHINSTANCE(std::uintptr_t instance);

// The program file of a process (its /proc entry); empty when unreadable.
UniChemin DonneCheminProcessus(int64_t pid);
// Device-form paths do not occur here: the drive table is empty unless a caller
// installs one (letter → device name, empty for a letter without device).
void MetsTableLecteurs(std::function<QString(char16_t lettre)> table);
// "\Device\HarddiskVolume3\Users\a.txt" → "C:\Users\a.txt" when C: is that
// device (exact case); false, the path unchanged, with fewer than three
// backslashes or no matching letter.
bool ConvertirCheminDeviceVersLettre(UniChaine &chemin);
// The upper-cased program file (its last component unless cheminComplet) of
// the process owning the window; whether one was found.
bool DonneNomEXEAPartirHWND(IdFenetre fenetre, UniChaine &nom, bool cheminComplet);
// The image name of the process ("notepad"); empty when there is none.
UniChaine DonneNomEXEAPartirPID(unsigned long const &pid);
// The window's process is a 64-bit program on a 64-bit system.
bool DonneSiProcessus64BitsAPartirHWND(IdFenetre fenetre);

// Monitors. The window's monitor's work area (empty when on no monitor).
RectFenetre DonneRectDesktopMFCMultiMon(IdFenetre fenetre);
// The work area of the monitor holding the point into rect; false, rect
// untouched, when no monitor holds it.
bool DonneRectDesktopMFCMultiMon(RectFenetre *rect, int x, int y);
RectFenetre DonneTailleDesktopMFCMonPrin();
// The margin kept from a work area's edges.
inline constexpr int32_t kMargeZoneTravail = 4;
// Moves the rectangle inside its monitor's work area (the monitor of its
// corners, else of the window), keeping 4 pixels from the edges on the axes
// asked for; its size never changes and a move that would break the opposite
// margin is not made.
void AjusteRectFenMultiMon(RectFenetre *rect, IdFenetre fenetre, bool horizontal, bool vertical);
// Keeps a position visible on some monitor, else cascades.
void AjusteRectFenMultiMonCascade(int *x, int *y, int *largeur, int *hauteur);

// The process-wide cascade position.
struct EtatCascade {
    int32_t dernierX = 50;
    int32_t dernierY = 0;
    uint16_t redemarrages = 1;
    bool initialise = false;
};
// The next cascade position: one caption height right and down of the last,
// restarting 5 pixels further along when the window would leave the primary
// work area.
void CascadeRectFen(EtatCascade &etat, int *x, int *y, int *largeur, int *hauteur);
void CascadeRectFen(int *x, int *y, int *largeur, int *hauteur);

// Single instance: "Global\" or "Local\", the name, the number unless -1, then
// "_Brenmar_"; only the last 259 characters of a longer name.
UniChaine DonneNomObjetInstanceUnique(UniChaine const &nom, int numero, bool global);
// True when another holder of the same object runs. The object is a lock file
// in the user's runtime folder ("Local") or the temporary folder ("Global");
// a lock that cannot be taken counts as held. With garderObjet the caller
// becomes the holder until the process ends; it tries for up to 250 ms, as a
// test without garderObjet holds the lock for an instant.
bool ApplicationSingletonDejaEnExecution(bool garderObjet, UniChaine const &nom, int numero, bool global);
