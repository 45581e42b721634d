#pragma once

// The online account's panel of the settings window ("Compte Brenmar"). Two
// pages: the sign-in page with its form, shown while no account token is
// stored; the account page with who is signed in, the account site, the
// sign-out, the five synchronisation switches and a status line. The switches
// live in the settings copy the display context edits; saving the settings
// writes them and starts, updates or stops the synchronisation client.
// GUI thread only; every service answer does nothing once the panel is gone.

#include <memory>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/online-account/ReponsesCompte.h"
#include "Quorvel/preferences/CtrlPersonnalisation.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/FenPanneauMaison.h"

class ContexteDAffichage;
class ContextePerso;
class DCheckBox;
class DGroupBox;
class FrmAuthentification;
class GestionnaireJetonAuthentification;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReglagesQuorvel;

class FenCompteBrenmar : public FenPanneauMaison {
    Q_OBJECT

public:
    FenCompteBrenmar(ContextePerso *contexte, QWidget *conteneur, ContexteDAffichage *affichage);
    ~FenCompteBrenmar() override;

    // Shows the account page and refreshes it (only with an account token:
    // without one the sign-in page stays and nothing is asked).
    void ActualiseInterface();

    // What the tests read.
    QStackedWidget *DonnePages() const { return pages; }
    FrmAuthentification *DonneFormulaire() const { return formulaire; }
    QLabel *DonneLigneNom() const { return ligneNom; }
    QLabel *DonneLigneOrganisation() const { return ligneOrganisation; }
    QLabel *DonneLigneCourriel() const { return ligneCourriel; }
    QLabel *DonneLigneEtat() const { return ligneEtat; }
    QLabel *DonneLigneErreur() const { return ligneErreur; }
    QPushButton *DonneBoutonDeconnexion() const { return boutonDeconnexion; }
    QPushButton *DonneBoutonEspace() const { return boutonEspace; }
    DCheckBox *DonneCaseFavoris() const { return caseFavoris; }
    DCheckBox *DonneCaseDonneesPerso() const { return caseDonneesPerso; }
    DCheckBox *DonneCaseNouvellesListes() const { return caseNouvellesListes; }
    DCheckBox *DonneCaseReglages() const { return caseReglages; }
    DCheckBox *DonneCaseAlertesMasquees() const { return caseAlertesMasquees; }

signals:
    void SignalActualiseInfosUtilisateur();
    void SignalActualiseInfosUtilisateur(DErreur erreur);

public slots:
    void PriseIgnoreModifications() override;
    void PriseSauvegardePreferences() override;

protected slots:
    void PriseFermeCompteBrenmar();
    void PriseAfficheDetailsCompteBrenmar();
    void PriseConnexionReussiNuvaris();
    void PriseConnexionEchecNuvaris(QString message);
    void PriseEchecConnexionCompteBrenmar();
    void PriseActualiseInfosUtilisateur(DErreur erreur);
    void PriseActualiseInfosUtilisateur();
    void PriseAfficheAttenteRequete();
    void PriseDesactiveAfficheAttenteRequete();

private slots:
    void PriseCaseSynchroDicosPersoCochay(bool cochay);

private:
    // The sign-out's answer: the application signs out and restarts; here the
    // sign-in page comes back, for as long as the window lives.
    class ReceveurDeconnexion : public ReceveurDeconnexionCompteBrenmar {
    public:
        explicit ReceveurDeconnexion(FenCompteBrenmar *panneau) : panneau(panneau) {}
        void TraiteReponseDAlerte(int const &idMessage, DDialogue::eBoutons reponse) override;

    private:
        FenCompteBrenmar *panneau;
    };

    void ConstruisPageConnexion();
    void ConstruisPageCompte();
    DCheckBox *CreeCase(IdReglage idReglage, QWidget *parent);
    ReglagesQuorvel *Edites() const;
    bool SynchroActiveeDansEdites() const;
    bool UneCaseSynchroCochee() const;
    void AfficheMessage(QString const &message);
    void AfficheEtat(QString const &etat);
    void MontrePageConnexion();

    ContextePerso *contextePerso = nullptr;
    QWidget *conteneur = nullptr;
    ContexteDAffichage *affichage = nullptr;
    QStackedWidget *pages = nullptr;
    QLabel *ligneNom = nullptr;
    QLabel *ligneOrganisation = nullptr;
    QLabel *ligneCourriel = nullptr;
    QLabel *ligneEtat = nullptr;
    QLabel *ligneErreur = nullptr;
    QLabel *iconeAlerte = nullptr;
    QPushButton *boutonEspace = nullptr;
    QPushButton *boutonDeconnexion = nullptr;
    DGroupBox *groupeServices = nullptr;
    DCheckBox *caseFavoris = nullptr;
    DCheckBox *caseDonneesPerso = nullptr;
    DCheckBox *caseNouvellesListes = nullptr;
    DCheckBox *caseReglages = nullptr;
    DCheckBox *caseAlertesMasquees = nullptr;
    std::unique_ptr<GestionnaireJetonAuthentification> magasin;
    std::unique_ptr<ReceveurDeconnexion> receveurDeconnexion;
    FrmAuthentification *formulaire = nullptr;
    InfosCompteBrenmar infos;
};
