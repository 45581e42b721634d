#pragma once

// The main program's command line: the usage text, the options that act before
// start-up, the execution of the parsed parameters once the application has
// started, and the tool launcher. The same object serves the process's own
// arguments (from the entry routine) and a command line forwarded by a second
// launch (the "PasseLigneDeCommande" request); in both cases the caller runs
// TraiteOptionsAvantDemarrage first and, only when it answers false, stores
// Appli's personal context and runs ExecuteLigneCommande. GUI thread only.

#include <functional>

#include <QString>
#include <QStringList>

#include "Quorvel/application/GestionLigneCommandes.h"

class ApplicationPourLigneCommandes;
class ContextePerso;

class QuorvelLigneCommandes : public GestionLigneCommandes {
public:
    // Why the last TraiteOptionsAvantDemarrage asked to stop. The entry routine
    // ends with 2 after ErreurAnalyse and with 0 otherwise.
    enum class eIssuePreExamen { Continuer, Aide, Version, ActiveX, ErreurAnalyse };

    // The process-wide object: created by the first call with false; with true,
    // the existing object or null. Deleted by GestionLigneCommandes::LibereInstance.
    static QuorvelLigneCommandes *Instance(bool existanteSeulement = false);

    // The application objects the command line acts on (not owned). Null, the
    // default, is the product's: CAppWin, CApp and Appli.
    void MetsApplication(ApplicationPourLigneCommandes *application);
    void MetsContextePerso(ContextePerso *contexte) { monContextePerso = contexte; }
    ContextePerso *DonneContextePerso() const { return monContextePerso; }

    // ---- Virtual operations ----
    void ExecuteLigneCommande(QStringList const &arguments) override;
    bool TraiteOptionsAvantDemarrage(QStringList &arguments) override;
    ~QuorvelLigneCommandes() override;
    void LanceOutilParConnecteur(ParametresLigneCommande &parametres) override;
    UniChaine DonneTexteUtilisation() override;

    // ---- Not virtual ----
    eIssuePreExamen DonneIssuePreExamen() const { return monIssue; }
    // "Quorvel 12 v1.1.1 (12.1.1397) -- " and the rights notice.
    static UniChaine DonneTexteVersion();
    // The tool launcher (ExecuteLigneCommande only; public for its tests).
    void LanceOutil(ParametresLigneCommande &parametres);

    QuorvelLigneCommandes();

private:
    ApplicationPourLigneCommandes &Application();

    ApplicationPourLigneCommandes *monApplication = nullptr;
    ContextePerso *monContextePerso = nullptr;
    eIssuePreExamen monIssue = eIssuePreExamen::Continuer;
};

// The product's application objects for the command line (CAppWin, CApp and
// Appli).
ApplicationPourLigneCommandes &DonneApplicationPourLigneCommandesProduit();
// Where the product reads "preferences.fenetres.demarrage" ("Au démarrage,
// ouvrir :"); until the preferences catalogue gives it, its default, 1 (the
// dictionaries). Empty puts the default back.
void MetsLecteurPreferenceDemarrageLigneCommandes(std::function<int()> lecteur);
