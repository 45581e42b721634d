#pragma once

// The concrete preferences store (see Prefs.h): the display fonts by role and
// the highlight colours, the values an administrator imposes on the machine,
// the network deployment's presets and forced values, the settings of older
// versions and the writing of the stores.
//
// Fonts: roles 0 to 28, sized by the desktop's text scale factor (1.0 here:
// the desktop's scaling already reaches Qt through the logical DPI; the
// variable QUORVEL_FACTEUR_ECHELLE_TEXTE, a positive finite number, overrides
// it, and "Installation/DesactiveFacteurAccessibilite" forces 1.0); roles 9 to
// 11 are the user's dictionaries, guides and corrector fonts. A role never set
// answers the font of role 2.
//
// The application creates the store with its personal context (Cree); a
// window that asks before (tests of single windows) gets a store without a
// context, made on first use, which the application's replaces.

#include <memory>
#include <optional>

#include <QByteArray>
#include <QFont>
#include <QMap>
#include <QVariant>

#include "Quorvel/preferences/Prefs.h"

class ReglagesQuorvel;

class PrefsQt : public Prefs {
public:
    static constexpr int kPoliceParDefaut = 2;
    static constexpr int kPoliceFenetreModules = 22;
    static constexpr int kNombreRolesPolices = 29;

    using TablePolices = QMap<int, QFont>;

    // Builds the store of the personal context and publishes it in both
    // process-wide pointers (a previous store is deleted first). On an
    // exception the partly built store is deleted, both pointers are null and
    // the exception goes on.
    static PrefsQt *Cree(ContextePerso *contexte);
    // The published store; one without a context is made when none exists.
    static PrefsQt *Instance();
    // The published store or null; never makes one.
    static PrefsQt *InstanceSiExiste();
    // Deletes the published store (its destructor writes the preferences).
    static void LibereInstance();

    explicit PrefsQt(ContextePerso *contexte);
    ~PrefsQt() override;

    // ---- Fonts and colours ----
    QFont &DonnePolice(int role);
    TablePolices *DonneTablePolices() { return polices.get(); }
    void MetsPolice(int role, QFont const &police);
    QFont DonnePoliceSelonType(int type);
    UniChaine DonneNomPolice(int type) override;
    int DonneTaillePoliceEnPixels(int type) override;
    int DonneTaillePoliceEnPoints(int type) override;
    sCouleurPrefs DonneCouleur(bool primaire) override;
    double DonneFacteurEchelleTexte() const { return facteurEchelleTexte; }
    void InitialisePolices();
    void LisPolicesUtilisateur();

    // ---- Stores ----
    using Prefs::DonneValeur;
    using Prefs::MetsValeur;
    // A window's own value in the "Adaptateurs2" cache (window positions of
    // the getting-started window), the default when absent.
    QVariant DonneValeur(UniChaine const &cle, QVariant const &defaut = QVariant());
    void MetsValeur(UniChaine const &cle, QVariant const &valeur);
    PrefsGeneralesQt &DonnePrefsRegistre() { return *adaptateurs2; }
    void MarqueModifiay() { modifiay = true; }
    bool EstModifiay() const { return modifiay; }

    void ChargePreferences(UniChaine const &section) override;
    void SauvegardeNormale() override;
    bool Relis() override;
    void RechargeJeuDeReglages() override;
    bool Ecris(bool rienAEcrire) override;
    bool ContientCle(UniChaine const &cle) override;
    void SauvegardeSection(UniChaine const &section) override;
    bool EstSansVersionPrecedente() override;
    void OublieReponsesDialogues() override;

    // ---- Imposed values ----
    bool DonneFiltrerContenuAdulteWikipediaImpose() override;
    bool DonneFiltrageContenuDicosImpose() override;
    bool DonneAccesRechercheWebImpose() override;
    bool DonneAccesWikipediaImpose() override;
    bool DonneAccesComplementGlobalImpose() override;
    std::vector<UniChaine> DonneListeImposee() override;
    int DonneMoteurRechercheExterneImpose() override;
    bool DonneAccesMoteurCartesImpose() override;
    int DonneEntierImpose() override;
    bool DonneMoteurGDTImpose() override;
    bool DonneMoteurTermiumImpose() override;
    bool DonneMoteurGoogleNgramsImpose() override;
    bool DonneMoteurGoogleTrendsImpose() override;
    bool DonneMoteurUNTermImpose() override;
    bool DonneMoteurAcademieMedecineImpose() override;
    bool DonneMoteurAcademiePharmacieImpose() override;
    bool DonneDesactiverAudioDicoImpose() override;
    bool DonneDesactiverReformulationImpose() override;
    // The value imposed for the key ("/" separators) under the per-machine key:
    // "<user identifier>/<key>"; invalid when none.
    QVariant DonneValeurImposee(UniChaine const &cle);
    // The imposed boolean (1, 0, "1", "0", "true", "false"), else the default.
    bool DonneBooleenImpose(UniChaine const &cle, bool defaut);
    std::pair<int, bool> DonneMoteurRechercheExterneImposeEtEtat();

    // ---- Network deployment ----
    void AppliqueEtatReseauIni(bool apresLecture, int preference, Reglage *reglage);
    void AppliqueConfigurationReseau(bool apresLecture);
    // The access-control values of one catalogue copied into another, and the
    // monolingual search engines given to the engine preferences.
    void CopieReglagesControleDAcces(ReglagesQuorvel const &source, ReglagesQuorvel &destination);
    void ReporteReglagesRecherche(ReglagesQuorvel const &source, ReglagesQuorvel &destination)
    {
        CopieReglagesControleDAcces(source, destination);
    }
    void RechargePolices() { LisPolicesUtilisateur(); }

    // ---- Machine configuration of the locked settings ----
    // Sends the catalogue's access-control settings (then each monolingual
    // search engine) to the machine configuration through the current user's
    // configuration link, asks the configuration program to apply them, and
    // closes the link. False without a link (nothing is sent), or when the
    // configuration program refuses or does not answer.
    bool EcrisReglagesControleDAcces(ReglagesQuorvel const &catalogue);
    // Opens the link with administrator rights (the configuration program in
    // mode 2), then writes the application catalogue's access-control
    // settings as above. False when the rights are refused or the program
    // does not answer in time.
    bool ImposeReglagesControleDAcces();
    // Why the last of these writes failed.
    enum eEchecControleDAcces : int { kSansEchec = 0, kSansLien = 1, kRefusay = 2, kSansReponse = 3 };
    eEchecControleDAcces DonneEchecControleDAcces() const { return echecControleDAcces; }

protected:
    void MigreEmplacementDicoPerso() override;

private:
    std::optional<bool> BooleenImpose(UniChaine const &cle);
    // What the two cached stores would receive from the catalogue and the
    // window states, to skip rewriting a hive that would not change.
    QByteArray EmpreinteAdaptateurs2() const;
    QByteArray EmpreinteAdaptateurs();

    std::shared_ptr<TablePolices> polices;
    double facteurEchelleTexte = 1.0;
    bool modifiay = false;
    eEchecControleDAcces echecControleDAcces = kSansEchec;
    QByteArray empreinteAdaptateurs2Ecrite;
    QByteArray empreinteAdaptateursEcrite;

    static PrefsQt *instancePrefsQt;
};
