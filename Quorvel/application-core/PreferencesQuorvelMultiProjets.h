#pragma once

// The registry side of the program's preferences, base of the preferences
// store: six registry stores and the engine preferences of the personal
// context.
//
//   kind 0  the product's per-user key (12.0), direct, read-write
//           the same key, cached group "Adaptateurs" (window states)
//           the same key, cached group "Adaptateurs2" (the catalogue)
//   kind 1  the product's per-machine key (12.0), direct, read-only
//   kind 2  the maker's per-machine key, direct, read-only
//           the connector's per-user key (12.0), direct
//
// It is an observable (Abonneur): the store notifies its subscribers of
// settings changes. GUI thread only; nothing here throws for registry
// problems.

#include <memory>
#include <vector>

#include <QVariant>

#include "libcorekit/foundation/Abonneur.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class Adaptateur1;
class ContextePerso;
class PrefsLingPub;

class PreferencesQuorvelMultiProjets : public Abonneur {
public:
    enum eTypePrefs : int { kPrefsUtilisateur = 0, kPrefsMachineVersion = 1, kPrefsMachineFabricant = 2 };

    // Opens the six stores. With lireMaintenant: AppliquePreferencesMoteur,
    // both cached stores read, then ChargePreferences with the null string;
    // without it nothing is read.
    PreferencesQuorvelMultiProjets(ContextePerso *contexte, bool lireMaintenant);
    PreferencesQuorvelMultiProjets(PreferencesQuorvelMultiProjets const &) = delete;
    PreferencesQuorvelMultiProjets &operator=(PreferencesQuorvelMultiProjets const &) = delete;
    ~PreferencesQuorvelMultiProjets() override;

    // The value of the key in the store of that kind, else the default.
    virtual QVariant DonneValeur(int type, UniChaine const &cle, QVariant const &defaut);
    // Fills the adaptor's fields from the "Adaptateurs" store; keys without a
    // stored value leave their fields alone.
    virtual bool LisAdaptateur(Adaptateur1 const &adaptateur);
    // The network dictionaries, the personal-files folder, the module paths,
    // the network default personal-dictionary folder and the glossaries into
    // the engine preferences.
    virtual void AppliquePreferencesMoteur();
    virtual void ChargePreferences(UniChaine const &section);
    virtual void SauvegardeNormale();
    virtual bool Relis();
    virtual void ImporteReglagesVersion9();
    virtual void ImporteReglagesVersion8();
    // Fills the variables bound to the tree from the per-user settings of
    // version 9.0 (or 8.0), read from the registry at the first call and kept
    // for later calls; false when that version left no settings or a value
    // did not fit. The older settings are never written.
    bool ImporteReglagesVersion9(Adaptateur1 const &arbre);
    bool ImporteReglagesVersion8(Adaptateur1 const &arbre);
    // Stores the value in the store of that kind when it exists; false when it
    // does not or the write failed.
    virtual bool MetsValeur(int type, UniChaine const &cle, QVariant const &valeur);
    // The adaptor's fields as values, inserted into the "Adaptateurs" store
    // (written by the store's Ecris).
    virtual void EcrisAdaptateur(Adaptateur1 const &adaptateur);
    // The glossaries, existing files only.
    virtual std::vector<UniChemin> DonneGlossaires();
    // 0 per-user direct, 1 per-machine version, 2 maker; null otherwise.
    virtual PrefsGeneralesQt *DonnePrefsGenerales(int type);

    // The engine preferences of the personal context; null without one.
    PrefsLingPub *DonnePrefsPerso() const;
    ContextePerso *DonneContextePerso() const { return contexte; }

    PrefsGeneralesQt &DonnePrefsAdaptateurs() { return *adaptateurs; }
    PrefsGeneralesQt &DonnePrefsAdaptateurs2() { return *adaptateurs2; }
    PrefsGeneralesQt &DonnePrefsConnecteur() { return *connecteur; }

protected:
    ContextePerso *contexte = nullptr;
    std::unique_ptr<PrefsGeneralesQt> utilisateur;
    std::unique_ptr<PrefsGeneralesQt> adaptateurs;
    std::unique_ptr<PrefsGeneralesQt> adaptateurs2;
    std::unique_ptr<PrefsGeneralesQt> machineVersion;
    std::unique_ptr<PrefsGeneralesQt> machineFabricant;
    std::unique_ptr<PrefsGeneralesQt> connecteur;

private:
    bool ImporteReglagesVersion(std::unique_ptr<PrefsGeneralesQt> &store, char16_t const *version,
                                Adaptateur1 const &arbre);
    std::unique_ptr<PrefsGeneralesQt> version9;
    std::unique_ptr<PrefsGeneralesQt> version8;
};
