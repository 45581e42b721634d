#pragma once

#include <vector>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/strings/UniChaine.h"

// Registry routines of the programs, the configuration program and the installer
// support: reading any value of an open key, the entries started at log-on, keys
// of the classes hive, and walks over the values of a key or a key tree. There is
// one registry view here, so the routines that act on "both views" make one pass.
// The entries started at log-on are autostart desktop entries: one file
// "<name>.desktop" per value name, in the user's autostart folder or in the
// machine's (see EntreeDesktop); the value is the entry's "Exec" line. Nothing
// here throws; nothing keeps state.

// The value read into a buffer of 250 zero bytes, doubled until the value fits:
// the type (nbk::registre::TypeValeur) through the pointer when it is given, and
// the whole buffer in donnees, the bytes after the value being zero. Values are
// laid out as the registry stores them: texts in UTF-16 little-endian with their
// terminating zero (lists: each text ended by a zero, then one more zero),
// integers little-endian in 4 or 8 bytes, binary data as it is. Answers the
// registry error code (nbk::registre::kSucces when read).
int DonneValeurPourCleRegistre(nbk::registre::CleRegistre &cle, UniChaine nom, unsigned long *type,
                               std::vector<unsigned char> &donnees);

// Starts the program at log-on for this user (parUtilisateur) or every user: the
// command is the path without its double quotes, put between double quotes, then
// one space and the arguments when there are any. An entry that already holds
// the command (ignoring case) is left as it is. False for an empty or unsafe name
// (one that is not a plain file name) and when the entry cannot be written.
bool InscrisApplicationDsWindowsRun(bool parUtilisateur, UniChaine nom, UniChaine chemin, UniChaine arguments);
// Removes the entry; with a non-empty expected text, an entry whose command does
// not contain it (ignoring case) points to another program and stays, while an
// entry that cannot be read is removed. True when an entry was deleted.
bool EnleveApplicationDeWindowsRun(bool parUtilisateur, UniChaine nom, UniChaine attendu);

// Creates the key below the classes hive, then the sub-key below it (an empty or
// null sub-key names the key itself), and sets its unnamed value when a default
// is given. "/" in the paths is turned into "\". Failures are silent.
void CreerCleSousClassesRoot(char16_t const *cle, char16_t const *sousCle, char16_t const *valeurDefaut);
// Deletes the named sub-key of the key, with everything below it; an empty or
// null name deletes nothing. Failures are silent.
void DetruisCleRegistre(nbk::registre::Ruche racine, char16_t const *chemin, char16_t const *sousCle);
// Whether the compatibility layers' key (machine or user hive) names the program
// path as a value. The system never sets it here.
bool PossedeAppCompatFlags(UniChaine const &nomValeur);
// Per-user class registration on and off: while it is on, HKEY_CLASSES_ROOT
// keys are written into the user hive even by root. Both answer true.
bool SubstitueHKCUaHKCR();
bool RestaureHKCUetHKCR();

// The callback of the walks: the open key, its path, the value's name and type
// (nbk::registre::TypeValeur) and the user pointer; false stops the walk.
using FonctionSurRegistre = bool (*)(nbk::registre::CleRegistre &cle, char16_t const *cheminCle,
                                     char16_t const *nomValeur, unsigned long type, void *utilisateur);

// Calls the callback for each value of the key, in order, while the continue flag
// (which must not be null) stays true; a callback answering false sets it false.
// The extra rights (a view flag) change nothing here.
void FuncSurTousLesRegistres(nbk::registre::Ruche racine, char16_t const *cheminCle, FonctionSurRegistre fonction,
                             void *utilisateur, bool *continuer, unsigned long droitsSupplementaires);
// The same over the key and every key below it, depth first, the values of a key
// before its sub-keys (in name order), a sub-key's path being the key's path,
// "\" and its name.
void FuncSurTousLesRegistresRecursif(nbk::registre::Ruche racine, UniChaine const &cheminCle,
                                     FonctionSurRegistre fonction, void *utilisateur, bool *continuer,
                                     unsigned long droitsSupplementaires);
// A walk callback copying one value, with its type, into the user's hive; the
// user pointer is the destination key path (char16_t const *). The value of a
// source key lands in the destination key followed by the source's path below
// the walked key's own folder, without its first component: walking
// "A\Old" into "A\New" copies "A\Old\Sub" values to "A\New\Sub". True when the
// value was written.
bool CopieLaCleEtSonContenu(nbk::registre::CleRegistre &cle, char16_t const *cheminCle, char16_t const *nomValeur,
                            unsigned long type, void *utilisateur);
