#pragma once

#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"

// The registry of this system: one INI file per hive. The per-user hives live in
// the user's configuration folder, the per-machine hive in a folder that the
// administrator (or a test) chooses through the environment. The key path after
// the hive is the INI group; every value keeps its type, so an integer 1 and the
// text "1" read back differently. Error answers use the registry's own numbers,
// which the routines that read values return to their callers unchanged.
namespace nbk::registre {

enum Ruche : int {
    kRucheUtilisateur = 0, // HKEY_CURRENT_USER
    kRucheMachine = 1,     // HKEY_LOCAL_MACHINE
    kRucheClasses = 2,     // HKEY_CLASSES_ROOT: the group "SOFTWARE\Classes" of a real hive (see below)
};

enum TypeValeur : uint32_t {
    kTypeAucun = 0,
    kTypeChaine = 1,            // REG_SZ
    kTypeChaineExpansible = 2,  // REG_EXPAND_SZ
    kTypeBinaire = 3,           // REG_BINARY
    kTypeEntier32 = 4,          // REG_DWORD
    kTypeMultiChaine = 7,       // REG_MULTI_SZ
    kTypeEntier64 = 11,         // REG_QWORD
};

constexpr int kSucces = 0;
constexpr int kErreurIntrouvable = 2;     // ERROR_FILE_NOT_FOUND
constexpr int kErreurAccesRefuse = 5;     // ERROR_ACCESS_DENIED
constexpr int kErreurHandleInvalide = 6;  // ERROR_INVALID_HANDLE
constexpr int kErreurDonneesInvalides = 13; // ERROR_INVALID_DATA

// Environment variables that move the folders of the hives.
inline constexpr char kVariableDossierUtilisateur[] = "QUORVEL_REGISTRY_USER_DIR";
inline constexpr char kVariableDossierMachine[] = "QUORVEL_REGISTRY_MACHINE_DIR";

// Folder that holds a hive's file: the environment variable when it is set and not
// empty, else ~/.config/Brenmar/Quorvel/registry (user) or
// /etc/xdg/Brenmar/Quorvel/registry (machine).
QString DossierRuche(Ruche ruche);
// Full path of a hive's INI file ("HKEY_CURRENT_USER.ini" and so on).
QString FichierRuche(Ruche ruche);
// The Windows name of a hive.
QString NomRuche(Ruche ruche);

// Splits "HKEY_CURRENT_USER\Software\X" (or "HKCU\...", with "\" or "/") into the
// hive and the key path; false when the text names no known hive.
bool AnalyseCheminComplet(QString const &cheminComplet, Ruche &ruche, QString &cheminCle);

// A typed value as it is stored.
struct ValeurRegistre {
    TypeValeur type = kTypeAucun;
    QVariant donnee; // QString, quint32, quint64, QByteArray or QStringList

    bool operator==(ValeurRegistre const &) const = default;
};

// One open key. Outside a batch (LotRegistre below) every write goes to the
// hive's file at once and answers once the file is written, so other keys and
// other processes see it. The file is always replaced whole (a new file renamed
// over the old one), so another process reads either the old file or the new
// one, never a part of either.
class CleRegistre {
public:
    CleRegistre() = default;
    CleRegistre(CleRegistre const &) = default;
    CleRegistre &operator=(CleRegistre const &) = default;
    ~CleRegistre() = default;

    // Opens an existing key: kSucces, or kErreurIntrouvable when the key does not
    // exist. ecriture is recorded: a key opened for reading refuses writes.
    int Ouvre(Ruche ruche, QString const &chemin, bool ecriture = false);
    // Opens the key, creating it and its missing parents: kSucces, or
    // kErreurAccesRefuse when the hive's file cannot be written (within a
    // batch, the batch's end answers for the file).
    int Cree(Ruche ruche, QString const &chemin);
    void Ferme();
    bool EstOuverte() const { return ouverte; }
    Ruche DonneRuche() const { return ruche; }
    QString DonneChemin() const { return chemin; }

    // Reading. Each answers kSucces, kErreurIntrouvable (no such value),
    // kErreurDonneesInvalides (a value of another type) or kErreurHandleInvalide
    // (the key is not open).
    int LisValeur(QString const &nom, ValeurRegistre &valeur) const;
    int LisChaine(QString const &nom, QString &texte) const; // REG_SZ and REG_EXPAND_SZ
    int LisEntier32(QString const &nom, uint32_t &nombre) const;
    int LisEntier64(QString const &nom, uint64_t &nombre) const;
    int LisBinaire(QString const &nom, QByteArray &octets) const;
    int LisMultiChaine(QString const &nom, QStringList &textes) const;
    // A boolean: an integer (non-zero is true) or a text "1" or "true" (any case);
    // other texts are false. Missing values answer kErreurIntrouvable.
    int LisBool(QString const &nom, bool &valeur) const;

    // Writing. kSucces, kErreurAccesRefuse (opened for reading, or the file
    // cannot be written) or kErreurHandleInvalide.
    int EcrisValeur(QString const &nom, ValeurRegistre const &valeur);
    int EcrisChaine(QString const &nom, QString const &texte, bool expansible = false);
    int EcrisEntier32(QString const &nom, uint32_t nombre);
    int EcrisEntier64(QString const &nom, uint64_t nombre);
    int EcrisBinaire(QString const &nom, QByteArray const &octets);
    int EcrisMultiChaine(QString const &nom, QStringList const &textes);
    // Booleans are stored as the integers 0 and 1.
    int EcrisBool(QString const &nom, bool valeur);

    // A QVariant by its type: bool as an integer 0/1, int and uint as 32-bit
    // integers, 64-bit integers as such, QByteArray as binary, QStringList as a
    // list, anything else as its text. A value that has no text (a map, a
    // list of variants) is refused with kErreurDonneesInvalides and nothing
    // is written.
    int Ecris(QString const &nom, QVariant const &valeur);
    // The stored value as a QVariant of its own type (invalid when missing).
    QVariant Lis(QString const &nom) const;

    // Removes one value; a sub-key of the same name stays.
    int SupprimeValeur(QString const &nom);
    // Removes a sub-key and everything below it; a value of the same name
    // stays.
    int SupprimeSousCle(QString const &nom);

    QStringList NomsValeurs() const;
    QStringList NomsSousCles() const;
    // Every value of the key and of the keys below it, from one reading of the
    // hive: the path relative to this key (the sub-keys' names, then the value's
    // name) with the value. Empty when the key is not open.
    std::vector<std::pair<QStringList, ValeurRegistre>> LisArborescence() const;

    // Whether a key exists in a hive.
    static bool CleExiste(Ruche ruche, QString const &chemin);

private:
    int Ecrit(QString const &nom, QString const &code);

    Ruche ruche = kRucheUtilisateur;
    QString chemin; // the key path, components separated by "\"
    bool ouverte = false;
    bool ecriture = false;
};

// A batch of a hive's writes: while one is open, the writes of that hive land
// in one copy of the hive kept in memory, which every read of this layer sees,
// and the file is written once, when the thread's outermost batch ends. Saving
// many values then costs one write of the file rather than one per value.
//
// - Batches nest: one opened inside another of the same thread belongs to it;
//   its end writes nothing and answers kSucces, the outer end answering for
//   the file.
// - Threads: the copy is the hive's, shared by every thread. A write made by a
//   thread that holds no batch of the hive goes into the copy and writes the
//   file at once (with whatever the open batches hold so far), so that its
//   answer is true; the end of each thread's outermost batch writes the file
//   when the copy differs from what was last written.
// - A file that cannot be written: Termine answers kErreurAccesRefuse. The
//   copy is dropped when no other thread still holds a batch of the hive, so
//   that reads give what the file really holds; otherwise it is kept for the
//   next end to write.
// - Only the values the batch changed are written over the file as it is at
//   the end: what another process wrote meanwhile to other values stays.
//
// The hive is the one whose file FichierRuche names when the batch is made.
class LotRegistre {
public:
    explicit LotRegistre(Ruche ruche);
    // Ends the batch if Termine was not called (a failure is then logged).
    ~LotRegistre();
    LotRegistre(LotRegistre const &) = delete;
    LotRegistre &operator=(LotRegistre const &) = delete;

    // Ends the batch: kSucces, or kErreurAccesRefuse when the outermost end
    // could not write the file. A second call answers the first one's result.
    int Termine();

private:
    QString fichier;
    Ruche ruche;
    std::thread::id fil;
    bool termine = false;
    int resultat = kSucces;
};

} // namespace nbk::registre

namespace nbk::registre {
// HKEY_CLASSES_ROOT: keys are written into the machine hive's
// "SOFTWARE\Classes" by root, into the user hive's otherwise or while
// per-user registration is on; they are read from the user's keys over the
// machine's. CleRegistre maps kRucheClasses when a key is opened or made.
void MetsEnregistrementParUtilisateur(bool parUtilisateur);
bool EstEnregistrementParUtilisateur();
Ruche RucheEcritureClasses();

// Before any write of the machine hive: its folder and its file, examined
// without following links, must each be a real folder or regular file, owned
// by this process or by root and writable by nobody else; a missing folder is
// made with mode 0755 (the file is written 0644). Otherwise false, with a
// black-box line naming the path and the reason, and the write is refused
// (kErreurAccesRefuse).
bool GardeEcritureRucheMachine();
} // namespace nbk::registre

namespace nbk {
using registre::CleRegistre;
using registre::LotRegistre;
}

// Reads a string value of an open key: the error code (0 on success, 2 for a
// missing value, 13 for a value that is not a string) and the text (empty when
// nothing was read).
int DonneChainePourCleRegistre(nbk::registre::CleRegistre &cle, UniChaine nom, UniChaine &resultat);
