#pragma once

#include <list>
#include <optional>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class ContexteLocalisation;

// Everyday questions about single files and the small file actions. Read-only
// is the owner's write bit taken away; a file is in use when another process
// holds it open. Nothing throws, except EstFichier for a link whose target
// cannot be examined (std::filesystem::filesystem_error).
namespace RoutinesFichier {

// A symbolic link counts by its stored target unless sansSuivreLien.
bool EstDossier(UniChaine const &chemin, bool sansSuivreLien);
bool EstFichier(UniChaine const &chemin, bool sansSuivreLien);
// A writable file, or a folder where a file can be created (probed with
// "aEffacer.txt", which is removed), or a missing file that can be created.
bool PeutEcrire(UniChaine const &chemin);
bool PeutLire(UniChaine const &chemin);
// Replaces the destination only once the copy is complete: the copy goes to a
// temporary file beside it, then takes its place; a failed copy keeps the old
// destination. Folders and symbolic links are not copied.
bool CopieFichier(UniChemin const &source, UniChemin const &destination);
// To the user's trash; true when nothing is left at the path.
bool EnvoyerFichierALaCorbeille(UniChaine const &chemin, unsigned int nbEssais);
// cacher: the file becomes hidden and loses read-only; here hiding is a name
// matter, so only read-only is dropped. Otherwise nothing changes.
void MetsAttrCacher(bool cacher, UniChemin const &chemin);
// The birth time in seconds since 1970 (negative before); nothing when the
// file is missing or its file system keeps no birth time.
std::optional<double> DonneDateCreation(UniChemin const &chemin);

} // namespace RoutinesFichier

namespace RoutinesGeneralesWin {
// The identity of a file on its volume: "0x" and 8 lowercase hexadecimal digits
// of the device; "0x" and 16 of the inode. Empty when unreadable.
struct IdFichierInfo {
    UniChaine idVolume;
    UniChaine idFichier;
};
IdFichierInfo DonneIDFichierSelonSystemeFichiers(UniChemin const &chemin);
} // namespace RoutinesGeneralesWin

bool PeutLire(UniChaine const &chemin);
bool CompareNomsRepertoires(UniChaine const &a, UniChaine const &b);
// Another process holds the file open.
bool EstEnUtilisation(UniChaine const &chemin);
bool EstVerrouillayFichier(UniChaine const &chemin);
void VerrouilleFichier(UniChaine const &chemin);
// The file holds a zero byte; read in blocks, stopping at the first one.
bool EstBinaire(UniChaine const &chemin);
// The file starts with "{\rtf1".
bool EstRTF(UniChaine const &chemin);
// One CRC-32 per segment in file order; a missing or empty file gives {0}.
std::list<unsigned long> DonneCRCSegmentsFichier(unsigned int tailleSegment, UniChaine const &chemin);
// Opens the file with the user's default program (through the opener); on
// failure with avertir, an alert names the file type.
bool LancerFichierEditeurParDefautDuSysteme(UniChaine const &chemin, bool avertir,
                                             ContexteLocalisation const &contexte, DLocale locale);
// The user's fonts folder.
void DesinstalleFonte(UniChaine const &nomFichier);
