#pragma once

#include <map>
#include <memory>

#include <QList>
#include <QSettings>
#include <QString>
#include <QVariant>

#include "libcorekit/settings/ConteneurPrefs.h"
#include "libcorekit/strings/UniChaine.h"

enum ePrefsGenMode : int32_t { eModeDirect = 0, eModeAdaptateurs = 1, eModeAdaptateurs2 = 2 };
enum ePrefsGenAcces : int32_t { eAccesLecture = 0, eAccesLectureEcriture = 1 };

// The preference store of the whole system kept in the registry (the native
// format) or in an ini file (QSettings::IniFormat). Keys are paths of components
// separated by "/" ("\" is accepted and turned into "/"): every component but the
// last is a key (a group), the last is the value name, and a last component "."
// names a key's unnamed value.
//
// In the native format the path begins with the hive ("HKEY_CURRENT_USER" or
// "HKCU", "HKEY_LOCAL_MACHINE" or "HKLM", "HKEY_CLASSES_ROOT" or "HKCR",
// "HKEY_USERS" or "HKU", upper case only, then "\" or "/"), and the values go
// through the registry layer (nbk::registre::CleRegistre), so each keeps its type
// and what one side writes the other reads. A path without a known hive reaches
// nothing: reads give the default, writes and Existe answer false.
//
// Modes:
// - direct: every Donne, Mets, Detruit and enumeration opens the store afresh, so
//   it sees what other processes wrote, and every write is flushed at once;
// - cached (eModeAdaptateurs, eModeAdaptateurs2): values live in memory, shared
//   copy-on-write between copies of the store; Lis and Ecris move them in one
//   pass from and to the group "Adaptateurs" (or "Adaptateurs2") below the path.
//   There an empty string inside a list is stored as "ZZZBrenmarChaineVideZZZ"
//   and read back as the empty string.
//
// No operation throws for registry or file problems: writes answer false
// (read-only access, a write that fails), reads answer the default or false.
// A store is used by one thread at a time.
class PrefsGeneralesQt : public ConteneurPrefs {
public:
    static constexpr char16_t kMarqueurChaineVide[] = u"ZZZBrenmarChaineVideZZZ";
    // The explicit 32-bit and 64-bit registry views (the values Qt gives them on
    // Windows). A store made with one of them answers false from Existe.
    static constexpr QSettings::Format kFormatRegistre32 = static_cast<QSettings::Format>(2);
    static constexpr QSettings::Format kFormatRegistre64 = static_cast<QSettings::Format>(3);

    enum eRuche : int32_t { kAucuneRuche = -1, kHKCU = 0, kHKLM = 1, kHKCR = 2, kHKU = 3 };

    // In a cached mode an empty path makes a store without storage, a container
    // of values for Insere.
    PrefsGeneralesQt(UniChaine const &chemin, ePrefsGenMode mode, ePrefsGenAcces acces,
                     QSettings::Format format = QSettings::NativeFormat);
    // Shares the cached values; the copy gets its own settings on the same path.
    PrefsGeneralesQt(PrefsGeneralesQt const &autre);
    PrefsGeneralesQt &operator=(PrefsGeneralesQt const &autre);
    ~PrefsGeneralesQt() override;

    // Cached modes: the cached value, else the default (a default that is not
    // null is then cached, so that the next Ecris writes it). Direct mode: the
    // stored value, the default when it is missing (with seulementSiExiste, the
    // default whenever Existe answers false).
    QVariant Donne(UniChaine const &cle, QVariant const &defaut = QVariant(), bool seulementSiExiste = false);
    // Cached modes: caches the value (true). Direct mode: writes it at once; false
    // when read only or when the write fails.
    bool Mets(UniChaine const &cle, QVariant const &valeur);
    // Removes a value or key with everything below it (read-write access only);
    // true when the key no longer exists.
    bool Detruit(UniChaine const &cle);
    // Direct mode: removes the key when it holds nothing, then each parent left
    // empty; false as soon as a key still holds something.
    bool DetruitEtElimineCleVides(UniChaine const &cle);
    // Cached modes: forgets a cached key.
    void Retire(UniChaine const &cle);
    bool Existe(UniChaine const &cle) const override;
    // Names of the keys and of the values below the key; direct mode only, else empty.
    QList<QString> DonneSousCles(UniChaine const &cle) const;
    QList<QString> DonneSousValeurs(UniChaine const &cle) const;

    // Cached modes: the read pass (cached keys absent from the store stay) and the
    // write pass; false in the direct mode, without storage, (Ecris) read only,
    // or when a value or the file cannot be written. The write pass writes the
    // hive's file once (within a caller's registry batch, the batch's end does).
    bool Lis();
    bool Ecris();
    // The write pass, skipping the values that this store's last noted pass
    // wrote as they are (same value and type), and only while the store's file
    // is exactly as that pass left it (same file, size and times): then the
    // skipped values are what the file holds and writing them would change
    // nothing. Otherwise, and before any noted pass, every value, as Ecris.
    // The same answers as Ecris.
    bool EcrisChangees();
    // Notes the last EcrisChangees as written, with the store's file as it is
    // now: call it once the file holds that pass (at once, or after the end of
    // a registry batch of yours that succeeded). Nothing when that pass failed
    // or the store changed since.
    void NoteFichierEcrit();
    // Writes one value under the adapter group at once, leaving the cache alone.
    bool EcrisUneValeurEnModeAdaptateur(UniChaine const &cle, QVariant const &valeur);
    // Both cached: the other store's cached values under the prefix.
    void Insere(PrefsGeneralesQt autre, UniChaine prefixe);
    void Sync();
    // The store's path: "\HKEY_CURRENT_USER\Software\..." in the native format,
    // the file's path in the ini format.
    UniChaine DonneChemin() const;
    // Records the registry view to force (kFormatRegistre32, kFormatRegistre64 or
    // 0); this system has one view, so the record changes nothing else.
    void ForcerAcces32ou64(QSettings::Format vue) { vueForcee = vue; }
    QSettings::Format DonneVueForcee() const { return vueForcee; }
    eRuche DonneRuche() const { return ruche; }
    ePrefsGenMode DonneMode() const { return mode; }
    char16_t DonneSeparateur() const override { return u'/'; }

    void MetsBooleen(UniChaine const &cle, bool valeur) override;
    void MetsEntier(UniChaine const &cle, int valeur) override;
    void MetsChaine(UniChaine const &cle, UniChaine const &valeur) override;
    void MetsTampon(UniChaine const &cle, nbk::TamponMemoire const &valeur) override;
    void MetsListeChaines(UniChaine const &cle, ListeChaines const &valeur) override;
    // False (output untouched) when Existe is false; else the value converted.
    bool DonneEntier(UniChaine const &cle, int &valeur) override;
    bool DonneChaine(UniChaine const &cle, UniChaine &valeur) override;
    bool DonneBooleen(UniChaine const &cle, bool &valeur) override;
    bool DonneTampon(UniChaine const &cle, nbk::TamponMemoire &valeur) override;
    bool DonneListeChaines(UniChaine const &cle, ListeChaines &valeur) override;

private:
    using Cache = std::map<UniChaine, QVariant>;

    // An empty store in the first cached mode, read only, without settings.
    PrefsGeneralesQt();

    bool EstCache() const { return mode != eModeDirect; }
    bool EstNatif() const { return format != QSettings::IniFormat; }
    bool _PeutEcrireInterne() const { return acces == eAccesLectureEcriture; }
    Cache &CacheEcrivable();
    void Construis(UniChaine const &chemin);
    QString GroupeAdaptateurs() const;
    std::unique_ptr<QSettings> ReglagesFrais() const;
    // The names of the subkeys (sousCles) or of the values under a key.
    QList<QString> DonneNomsSous(UniChaine const &cle, bool sousCles) const;
    bool EcrisEnAdaptateur(QString const &cle, QVariant const &valeur);
    // The write pass; with avant, only the values it does not hold as they are.
    bool EcrisPasse(Cache const *avant);
    bool TermineEcritureIni();

    std::shared_ptr<Cache> cache;
    // The store's file as the operating system describes it: another file in
    // its place, or the file rewritten, describes itself otherwise.
    struct SignatureFichier {
        bool existe = false;
        uint64_t peripherique = 0, inode = 0;
        int64_t taille = 0, modification = 0, changement = 0; // nanoseconds
        bool operator==(SignatureFichier const &) const = default;
    };
    SignatureFichier SignatureDuFichier() const;
    // The cache as the last EcrisChangees wrote it (shared with it until the
    // next change copies the cache, see CacheEcrivable) until noted, then as
    // noted with the file it left.
    std::shared_ptr<Cache const> passeEnAttente;
    std::shared_ptr<Cache const> ecrits;
    SignatureFichier signatureEcrite;
    std::unique_ptr<QSettings> reglages; // the long-lived ini settings
    ePrefsGenMode mode = eModeAdaptateurs;
    ePrefsGenAcces acces = eAccesLecture;
    QSettings::Format vueForcee = static_cast<QSettings::Format>(0);
    eRuche ruche = kAucuneRuche;
    QSettings::Format format = QSettings::NativeFormat;
    QString chemin;    // native: the path below the hive, "\" separated; ini: the file
    bool sansStockage = false;
};
