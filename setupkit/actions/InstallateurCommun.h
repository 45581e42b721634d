#pragma once

// The common installer object of the maker's products: the installer
// variables read from the properties (immediate actions) or from the
// parameter text (deferred actions), the log, the messages, the registry
// trace and the staging of the administrator's network ini. One object per
// process, made by the first action and released when the library is
// unloaded (DonneInstallateur, Exports.cpp).

#include <cstdint>
#include <string>

#include <QString>

#include "setupkit/actions/InterfaceInstallateur.h"
#include "setupkit/actions/ParametresInstallateur.h"

class CDLLInstallateurCommunApp : public CDLLInterfaceInstallateur {
public:
    CDLLInstallateurCommunApp(QString nomFeature, QString nomFichierReseau);
    ~CDLLInstallateurCommunApp() override = default;

    // Called once, right after the object is made.
    virtual void InitialiseApplication() = 0;
    // Sets INSDIR in the immediate actions.
    virtual void DetermineDossierInstallation() {}

    void InitialiserVariables(uint32_t hInstall, bool forcerImmediat) override;
    void ED_Pre(bool) override {}
    void ED_Post(bool) override {}
    void ED_Post_Admin() override;
    bool EI_Post_Admin() override;
    bool EI_Pre() override;
    bool EI_Post() override;
    bool Brenmartypeinstallation() override { return true; }
    bool VerifierDependances() override { return true; }
    int32_t DonneTypeInstallateur() override { return type; }
    void MetsDossierInstallation(QString const &chemin) override { v.INSDIR = chemin; }
    void MetsMiseAJour() override
    {
        v.INS = false;
        v.MAJ = true;
    }
    void Journalise(QString const &texte) override;
    int AfficheMessage(int typeMessage, QString const &texte, QString const &complement) override;
    int AfficheMessage(int typeMessage, QString const &texte) override;
    void EcrisTraceRegistre() override;
    void PasserParamEI_ED_Prendre() override {}
    void PasserParamEI_ED_Mettre() override;

    // The network ini: staged by the immediate action into the invoking
    // user's private folder, copied by the machine action into the
    // installation's configuration folder, removed at the machine removal.
    void ExtraisFichierReseau();
    void CopieFichierReseau();
    void DesinstalleFichierReseau();
    // INSDIR less its last two folders, then "App/Config/"; empty when INSDIR
    // is not an absolute folder.
    QString DonneDossierReseauDestination() const;

    void DetermineSilence();
    bool VerifierSiJeSuisInstallationAdministrative();
    bool EstReinstallAll();
    bool VerifieAllUsers();
    bool VerifieErreurMsi(int etape, unsigned code);
    unsigned DonneProprieteMsi(uint32_t hInstall, QString const &nom, QString &valeur);
    // The text of a one-field record: here the template's "[1]" is the text.
    unsigned FormateEnregistrementMsi(uint32_t hInstall, QString const &enregistrement, QString &valeur);
    // The property read as it is (bytes), for the parameter text's exact size.
    unsigned DonneProprieteOctets(uint32_t hInstall, QString const &nom, std::string &valeur);

    setupkit::VariablesInstallateur v;
    int32_t type = 0;
    QString nomProd;
    QString nomFeature;
    uint32_t hInstall = 0;
};
