#pragma once

#include <cstdint>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include "libcorekit/strings/RoutinesEncodage.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class QSharedMemory;
class QTextCodec;
namespace nbk {
class TamponMemoire;
}

// How DonneContenuFichier trims the text of an archive entry.
enum eFormatFichierVersion : int {
    eFormatFichierTexte = 0,   // kept whole
    eFormatFichierJson = 1,    // the first brace-balanced object
    eFormatFichierBalises = 2, // up to the last closing ">" of a tag
};

// Small routines on files, zip archives, the Qt version, random texts, codecs,
// named shared memory and dates. None throws but HacherContenu with an unknown
// algorithm; failures answer empty results or false.
namespace RoutinesGeneralesQt {

// The whole file decoded as Latin-1, as UTF-8, or encoded in Base64 (standard
// alphabet, padded); empty when the file cannot be opened.
QString ContenuFichier(QString const &chemin);
QString ContenuFichierUtf8(QString const &chemin);
QString ContenuFichierBase64(QString const &chemin);
// The raw digest of the file, read in blocks of tailleBloc bytes (the whole file
// at once for 0 or less); empty when the file cannot be opened.
QByteArray CalculeHashFichier(UniChemin const &chemin, QCryptographicHash::Algorithm algorithme, int64_t tailleBloc);

// Zip archives (the archive's path is UTF-8 for the file system). Entry names are
// UTF-8 when the entry's flag 0x800 says so, else code page 437; "\" in a name is
// a separator as "/" is. An entry is refused, and the extraction fails, when its
// name is absolute (begins with "/" or "\", or holds a drive letter), holds a
// ".." component, is empty or takes 260 bytes or more, or when it would give
// more bytes than its header declares or than the extraction limit. A damaged
// or truncated archive fails likewise; an entry that fails leaves a file it
// would have replaced unchanged.
//
// Every entry extracted below the destination, folders (names ending in "/")
// made with their parents; false at the first entry that fails (those before it
// stay) and for an archive without entries.
bool DecompresseFichierZippay(UniChaine const &archive, UniChaine const &destination);
// Appends the text of one entry (found by its UTF-8 name without regard to ASCII
// case; names of 256 bytes or more are never found), decoded with the encoding,
// to *sortie, then trims *sortie by the format: JSON keeps from the first "{" to
// its matching "}" (braces counted, quotes not considered), markup drops what
// follows the last ">" closing a "<"; false when the format finds nothing.
bool DonneContenuFichier(UniChaine const &archive, UniChaine const &entree, UniChaine::Codage codage,
                         eFormatFichierVersion format, UniChaine *sortie);
bool DonneContenuFichierJson(UniChaine const &archive, UniChaine const &entree, UniChaine::Codage codage,
                             UniChaine *sortie);
// The most bytes extracted from one entry (1 GiB unless changed).
uint64_t DonneLimiteExtraction();
void MetsLimiteExtraction(uint64_t octets);

// 1, 0 or -1: the running Qt newer than, equal to or older than the version
// given, by major, then minor, then patch (ignored when patch is -1).
int CompareVersionQt(int majeur, int mineur, int patch);
// The running Qt's version text; each pointer that is not null gets its part.
QString DonneVersionQt(int *majeur, int *mineur, int *patch);

// n letters and digits drawn from the system's random source; empty for n <= 0.
QString DonneChaineAleatoire(int n);

// The codec of an encoding type, by its display name without "-BOM"; an
// unrecognised encoding (kInconnu) gives UTF-8, a name without codec null.
QTextCodec *DonneCodecViaTypeCodage(RoutinesEncodage::eTypeEncodage type);

// Names a text through named shared memory: the segment (2 bytes per UTF-16 unit
// plus a terminating zero) lives while the caller's object stays attached.
bool MettreChaineDansMemoirePartagee(QSharedMemory &memoire, QString const &cle, QString const &texte);
// The text of the segment, read up to its terminating zero but never past the
// segment's size; empty when the segment cannot be reached.
QString RecupererChaineDepuisMemoirePartagee(QString const &cle);

} // namespace RoutinesGeneralesQt

namespace RoutinesGenerales {
enum eAlgoHachage : int { eAlgoMD5 = 0, eAlgoSHA1 = 1, eAlgoSHA256 = 2 };
// The digest of the buffer's bytes in lowercase hexadecimal; std::runtime_error
// "Algorithme inconnu" for any other algorithm.
UniChaine HacherContenu(nbk::TamponMemoire const &tampon, eAlgoHachage algorithme);
} // namespace RoutinesGenerales

// Whether the date is before today's local date; an invalid date counts as past.
bool PassayDate(int annee, int mois, int jour);
