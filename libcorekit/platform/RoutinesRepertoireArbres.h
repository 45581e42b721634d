#pragma once

#include <cstdint>

#include <QList>
#include <QStringList>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

// Folder operations beyond the basic queries: the downloads folder, random
// names, emptiness tests, opening a folder, and recursive copy, erase, size and
// listing of folder trees. Nothing throws: tests give false, copies and erasures
// report through their result, listings give what could be listed.
namespace RoutinesRepertoire {

// The user's downloads folder (the desktop when there is none); both steps are
// written to the black box.
UniChaine DonneDossierTelechargement();
// prefix, 32 lowercase hexadecimal digits, ".", extension.
UniChaine DonneNomFichierAleatoire(UniChaine const &prefixe, UniChaine const &extension);
// The temporary folder, a separator and a random file name; nothing is created.
void DonneCheminFichierTemporaire(UniChaine &resultat, UniChaine const &prefixe, UniChaine const &extension);
// Appends the low 32 bits of the 1601 millisecond clock in decimal.
void DonneDossierAvecNomAleatoire(UniChaine &dossier);
// False when nothing exists there or it is an empty folder or an empty file.
bool RepertoireLisible(UniChaine chemin);
// Removes the folder only when it is empty; whether it is gone.
bool DetruisRepertoireVide(UniChaine dossier);
// Opens the folder of the path in the file manager (through the opener).
void OuvrirExplorateur(UniChemin const &chemin);
// Copies the tree (two passes when the first copied nothing); true when
// something was copied or a subfolder handled.
bool CopieRecursivement(UniChaine const &source, UniChaine const &destination);
// Deletes the tree only when its last component equals terminaison exactly
// (a safety check against deleting the wrong folder) and it is not a root;
// true when no folder is left.
bool EffaceRecursivement(UniChaine dossier, UniChaine terminaison);
int64_t DonneTailleRepertoire(UniChaine const &dossier);
// Entries matching the wildcard pattern, files before folders, by name ignoring
// case; relative names carry their subfolders ("sub1/sub2/file.txt").
QList<UniChaine> ListeTousLesFichiers(UniChaine const &dossier, bool avecDossiers, bool suivreLiens, bool recursif,
                                      UniChaine const &motif, bool cheminsComplets);
// The same to a depth (0: the folder only), at most maximum entries, refusing a
// root unless racineAutorisee.
QList<UniChaine> ListeTousLesFichiers(UniChaine const &dossier, bool avecDossiers, int profondeur, int maximum,
                                      bool racineAutorisee, QStringList const &motifs, bool cheminsComplets);
QList<UniChaine> ListeTousLesFichiers(UniChaine const &dossier, bool avecDossiers, int profondeur, int maximum,
                                      bool racineAutorisee, UniChaine const &motif, bool cheminsComplets);

} // namespace RoutinesRepertoire
