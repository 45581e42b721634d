#pragma once

// What the command line asks of the application objects: their process-wide
// flags, the slots of the application object that open a tool, the module
// windows of Appli and the link with the connector agent. The product's form
// goes to CAppWin, CApp and Appli; tests put a recorder in its place
// (QuorvelLigneCommandes::MetsApplication).

#include <QString>
#include <QStringList>

#include "libcorekit/platform/SystemeFenetres.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;

class ApplicationPourLigneCommandes {
public:
    virtual ~ApplicationPourLigneCommandes() = default;

    // ---- Process-wide flags ----
    // Until the start marker has been handled.
    virtual bool EstDemarrageEnCours() = 0;
    virtual void MetsVerificationCopieInstallation(bool verifier) = 0;
    virtual void MetsDesinstallation(bool desinstallation) = 0;
    virtual void MetsModeTestPerformance(bool actif) = 0;
    virtual bool EstModeTestPerformance() = 0;
    // The engine start prepares the corrector.
    virtual void MetsOuvrirCorrecteur(bool ouvrir) = 0;
    virtual bool EstSilencieux() = 0;
    virtual bool FenetreModaleOuverte() = 0;
    // An incoming automation call is being served.
    virtual bool AppelEntrantEnCours() = 0;
    // The quitting flag: a program started only to hand a tool to the connector
    // ends without entering its event loop.
    virtual void MetsQuitter() = 0;

    // ---- The application object ----
    virtual void MontreFenAPropos() = 0;
    // Appli's engine start (run once per process): 0 started, 1 data check
    // failed, 2 a module is missing, 3 an exception left the start.
    virtual int DemarreMoteur(bool ouvrirCorrecteur) = 0;
    // The end after an error, without a message.
    virtual void QuitteApresErreurSansMessage() = 0;
    virtual void DemandeFermeture(bool silencieux, bool fermerEditeursInternes) = 0;
    virtual void PriseNouvelleCorrection(QString const &texte) = 0;
    virtual void PriseNouvelleCorrectionFichier(QString const &fichier) = 0;
    virtual void PriseMontreDictionnairePersonnel(QString const &texte) = 0;
    virtual void PriseOuvrirFichierDansEditeurInterne(QString const &fichier) = 0;
    virtual void PriseNouveauDocumentInterne() = 0;
    virtual void PriseNouveauDocumentInterne(QString const &texte) = 0;
    virtual void PriseOuvrirDossier(QString const &chemin, IdFenetre fenetre) = 0;
    // The corrector on the clipboard's text, in the program (no connector).
    virtual void PriseNouvelleCorrectionPressePapiers() {}

    // ---- Appli and its module windows ----
    // The integer preference "preferences.fenetres.demarrage" ("Au démarrage,
    // ouvrir :").
    virtual int DonnePreferenceFenetreDemarrage() = 0;
    // Whether a module window of that kind (2 dictionaries, 3 guides) exists.
    virtual bool FenetreModuleExiste(int typeModule) = 0;
    // Whether the program can build a window of that kind (its factory is
    // registered); every kind by default.
    virtual bool FabriqueFenetreModuleExiste(int) { return true; }
    virtual eLangue DonneLangueActivePreferee(ContextePerso *contexte) = 0;
    virtual void OuvreDictionnaires(int ouvrage, QString const &texte, eLangue langue) = 0;
    virtual void OuvreGuides(int guide, QString const &texte, eLangue langue) = 0;
    // The personal dictionaries window, with the listed files that exist added.
    virtual void OuvreDictionnairesPersonnels(QStringList const &fichiers) = 0;
    virtual void OuvrePreferencesSurPage(int section, int valeur) = 0;
    // Hands a favourites file's text to the favourites controller: false when
    // the import refuses it.
    virtual bool ImporteFavoris(QString const &texte) = 0;
    // "Impossible d’importer le fichier « {1} »." with the file's last component.
    virtual void AlerteImportImpossible(QString const &nomFichier) = 0;
    virtual void MontreFavoris() = 0;

    // ---- The connector agent ----
    virtual bool AgentConnecteurEstInstallay() = 0;
    // The word-processor window the user works in (0 when none).
    virtual IdFenetre DonneTexteurCourant() = 0;
    virtual QString DonneClasseFenetre(IdFenetre fenetre) = 0;
    // The agent's tool launch for that window; true once the call went through.
    virtual bool LanceOutilPourConnecteur(QString const &classe, IdFenetre fenetre, int outil,
                                          QString const &nomExpediteur, QString const &versionPont) = 0;
    virtual void LanceCorrectionPressePapier() = 0;
};
