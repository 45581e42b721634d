#pragma once

// The installer interface every custom action goes through: the operations
// of the maker's installers, in the order of their table. The common class
// implements them over the installer session; a product's class overrides the
// steps particular to it.

#include <cstdint>

#include <QString>

class CDLLInterfaceInstallateur {
public:
    explicit CDLLInterfaceInstallateur(QString nomFichierReseau) : nomFichierReseau(std::move(nomFichierReseau)) {}
    CDLLInterfaceInstallateur(CDLLInterfaceInstallateur const &) = delete;
    CDLLInterfaceInstallateur &operator=(CDLLInterfaceInstallateur const &) = delete;

    virtual void InitialiserVariables(uint32_t hInstall, bool forcerImmediat) = 0;
    virtual ~CDLLInterfaceInstallateur() = default;
    virtual void ED_Pre(bool compteCourant) = 0;
    virtual void ED_Post(bool compteCourant) = 0;
    virtual void ED_Post_Admin() = 0;
    virtual bool EI_Post_Admin() = 0;
    virtual bool EI_Pre() = 0;
    virtual bool EI_Post() = 0;
    virtual bool Brenmartypeinstallation() = 0;
    virtual bool VerifierDependances() = 0;
    virtual bool GereFichierReseau() { return !nomFichierReseau.isEmpty(); }
    virtual int32_t DonneTypeInstallateur() = 0;
    virtual void MetsDossierInstallation(QString const &chemin) = 0;
    virtual void MetsMiseAJour() = 0;
    virtual void Journalise(QString const &texte) = 0;
    virtual bool DoitAnnuler() { return false; }
    virtual int AfficheMessage(int typeMessage, QString const &texte, QString const &complement) = 0;
    virtual int AfficheMessage(int typeMessage, QString const &texte) = 0;
    virtual void EcrisTraceRegistre() = 0;
    virtual void PasserParamEI_ED_Prendre() = 0;
    virtual void PasserParamEI_ED_Mettre() = 0;

protected:
    QString nomFichierReseau;
};
