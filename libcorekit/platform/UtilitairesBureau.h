#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/strings/UniChaine.h"

// Small routines over the desktop and the process that the programs share: the
// clipboard opened with retries, raw PCM playback, the replacement of a
// background colour in 24-bit pictures, a window brought back onto its work
// area, the thread's name, Unicode normalisation, and the system tests. The
// clipboard and the windows are those of the window system
// (SystemeFenetres::Courant), the sound output a seam of its own: this library
// (Qt Core only) has null ones, the GUI libraries give real ones and the tests
// give fakes. Everything runs on the caller's thread.

// The pause between two attempts at the clipboard (null: a real sleep), for
// tests.
void MetsAttentePressePapier(std::function<void(int millisecondes)> attente);

// Opens the clipboard: 10 attempts, each failed one followed by a pause of
// 100 ms; true as soon as it opens.
bool OuvrePressePapier();
// Opens it as above, empties and closes it: the closing's result; false when it
// does not open or cannot be emptied (it is closed again).
bool VidePressePapier();
bool FermePressePapier();

// The description of raw PCM samples.
struct FormatPCM {
    int canaux = 0;
    int frequence = 0;          // samples per second
    int bitsParEchantillon = 0;
    int alignementBloc = 0;     // canaux × (bitsParEchantillon / 8)
    int64_t octetsParSeconde = 0; // frequence × alignementBloc
};
FormatPCM DonneFormatPCM(int frequence, int bitsParEchantillon, int canaux);

// The sound output device as the player sees it.
class SortieAudio {
public:
    virtual ~SortieAudio() = default;
    virtual bool Ouvre(FormatPCM const &format) = 0;
    // Plays the samples once and returns when they have been played.
    virtual bool Joue(unsigned char const *echantillons, unsigned long longueur) = 0;
    virtual void Ferme() = 0;
};
// null: no device (every opening fails).
void MetsSortieAudio(std::shared_ptr<SortieAudio> sortie);

// Plays the samples once on the default device and returns when they have been
// played. False (and "unable to open WAVE_MAPPER device" on the standard error)
// when the device cannot be opened; false without trying for a format that
// cannot be described (no channel, no rate, bits not a positive multiple of 8)
// or no samples.
bool JoueFormatPCM(unsigned char const *echantillons, unsigned long longueur, int frequence, int bitsParEchantillon,
                   int canaux);

// Every pixel of a bottom-up 24-bit picture (blue, green, red per pixel, rows
// padded to a multiple of 4 bytes) equal to the colour to replace takes the new
// one; the colours are 0x00BBGGRR values. The buffer holds hauteur rows.
void ReplaceBackgroundColor(unsigned char *pixels, int largeur, int hauteur, unsigned long ancienne,
                            unsigned long nouvelle);

// A rectangle in screen pixels, right and bottom excluded.
using RectangleEcran = RectFenetre;
// Where a window's normal rectangle must go to lie on the work area: unchanged
// (false) when it lies wholly inside; else at the area's top-left corner, its
// width and height cut down to the area's when larger (true).
bool RameneDansZoneTravail(RectangleEcran const &normal, RectangleEcran const &zone, RectangleEcran &resultat);

// Moves a visible, normally shown window back onto its monitor's work area; a
// window on no monitor, hidden, maximised or minimised is left where it is.
void VerifieFenVisible(IdFenetre fenetre);

namespace RoutinesGeneralesWin {
// Names the calling thread (its first 15 bytes of UTF-8, cut between
// characters).
void MetsNomAuFil(UniChaine const &nom);
// Display scaling is the GUI's business here: nothing happens.
void MetsDpiSurFil(int contexte);
// Runs inside an application-virtualisation package: the override "ForceVirtuel"
// of "Choix" when set, else whether the program's path (upper-cased) contains
// the upper-cased value of the variable "SFT_MNT".
bool EstVirtualisay();
// A usable pointer is not null. An unusable one throws
// nbk::exceptions::PointeurInvalide, unless the override
// "NeTraitePasPointeursInvalides" of "Choix" is true.
void LanceExceptionSiPointeurInvalide(void const *pointeur);
} // namespace RoutinesGeneralesWin

// No message filter exists between processes here: 0, the answer of a missing
// filter.
int PermettreMessageWindowsEntreBarrieres(unsigned int message);
// Records the process's application identifier (the desktop reads it from the
// menu entry's "StartupWMClass"); true.
bool SetCurrentProcessExplicitAppUserModelIDBrenmar(UniChaine const &id);
UniChaine DonneAppUserModelIDBrenmar();
// Not a server edition: false.
bool EstWindowsServeur();

namespace RoutinesGeneralesQt {
// Normalisation form C (a null pointer gives the empty text); the override
// "NormalisationWin32" changes nothing here.
UniChaine NormaliseUniChaine(UniChaine const *texte);
} // namespace RoutinesGeneralesQt
