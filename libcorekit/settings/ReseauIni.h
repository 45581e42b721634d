#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class PrefsGeneralesQt;

// The administrator's network deployment ini: it forces or permits some
// behaviours for every user (links in an external browser, the update menu,
// deployment by the network manager, the interface language, a forced
// installation folder) and records the installer package's location. Each
// product derives it to give the file's two locations and read its own keys; one
// instance per process is the singleton.
//
// The file is a QSettings ini file, read afresh by every getter (a change by the
// administrator is seen at the next call). A missing file reads as a file without
// keys: preferences give -1 (no directive), strings are empty. Writes to a file
// opened read only answer false. The installer package's location is kept in its
// enciphered form: this class stores and returns the text unchanged.
class ReseauIni {
public:
    // A preference set by the administrator.
    enum eEtat : int32_t {
        eEtatAucuneDirective = -1,
        eEtatForceInactif = 0,
        eEtatForceActif = 1,
        eEtatInactifModifiable = 2,
        eEtatActifModifiable = 3,
    };
    enum eTypPreference : int32_t { eDeploiementParGesRes = 0, eMenuMiseAJour = 1, eLanceFureteurExterne = 2 };
    enum eTypeReseauIni : int32_t { eTypeAucun = 0, eTypeQuorvel = 1, eTypeVorlink = 2, eTypeVisuel = 3 };

    // The in-product ini's folder below the installation's base folder (the
    // product's configuration folder, beside its program folder "App/bin").
    static UniChaine const monSousDossierDansDossierInstallay;
    // Where the installation package holds the ini (kept for the installer's callers).
    static char16_t const maRequeteMsiIni[];
    static UniChaine const monNomChampFieldBinaire;
    static int const monNumeroFieldResIniBinaire = 2;

    ReseauIni(ReseauIni const &autre);
    ReseauIni &operator=(ReseauIni const &autre);
    virtual ~ReseauIni();

    static ReseauIni *DonneSingleton() { return singletonReseauIni; }
    static void LibereSingleton();

    virtual bool EstReseauIniQuorvel() const { return false; }
    virtual bool EstReseauIniVorlink() const { return false; }
    virtual bool EstReseauIniVisuel() const { return false; }
    virtual eEtat DonnePreference(eTypPreference type) const;
    // -1 removes the key; another state is written as an integer. False for an
    // unknown type or when the file is read only.
    virtual bool MetsPreference(eTypPreference type, eEtat etat);
    virtual UniChemin DonneCheminDansProduit() const = 0;
    virtual UniChemin DonneCheminPourUtilisateurCourant() const = 0;

    DLocale::eLocalePreferences DonnePreferenceLangue() const;
    bool MetsPreferenceLangue(DLocale::eLocalePreferences preference);
    UniChaine DonneVersionReseauIni() const;
    bool MetsVersionReseauIni(UniChaine const &version);
    UniChaine DonneVersionGesRes() const;
    bool MetsVersionGesRes(QString const &version);
    UniChemin DonneEmplacementInstallationForcay() const;
    bool MetsEmplacementInstallationForcay(UniChemin const &dossier);
    UniChaine DonneCheminMSICryptay() const;
    bool MetsCheminMSICryptay(UniChaine const &chemin);
    // A non-empty version means that a file is present.
    bool DonneReseauIniPresent() const;
    UniChemin DonneCheminFichierPreferencesChargay() const;
    // Records the kind of file this instance is (0 when it is none of the three).
    bool ActualiseTypReseauIni();

    // 0 to 3 give the same state, any other value -1.
    static eEtat DonneEtat(int valeur);
    static bool EtatForcay(eEtat etat);
    static bool EtatPermis(eEtat etat);
    // Sets present to whether the state permits, except for -1 which leaves it.
    static void EtatPermisEtPresent(eEtat etat, bool &present);

protected:
    ReseauIni(bool ecrivable, UniChaine const &cheminExplicite);

    // The explicit path, else the current user's file when it exists, else the
    // in-product file; opened in the direct mode, read-write when writable.
    virtual void Initialise();
    // The kind recorded in the file at the path; 0 when no file is there (none is
    // created).
    static eTypeReseauIni DonneTypReseauIni(UniChemin const &chemin);
    int DonneEtatEntier(eEtat etat) const { return static_cast<int>(etat); }
    // The store opened by Initialise, for a subclass's own keys: null before
    // it, and when no path could be found (reads then give the defaults and
    // writes answer false).
    PrefsGeneralesQt *DonnePrefs() const { return prefs.get(); }
    bool EstEcrivable() const { return ecrivable; }
    UniChaine const &DonneCheminExplicite() const { return cheminExplicite; }

    static ReseauIni *singletonReseauIni;

private:
    UniChaine cheminExplicite;
    bool ecrivable = false;
    std::unique_ptr<PrefsGeneralesQt> prefs;
};
