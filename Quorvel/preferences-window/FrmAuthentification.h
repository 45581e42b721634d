#pragma once

// The sign-in form of the online account, on the sign-in page of the account
// panel. The user gives a user name; the account service says which sign-in it
// uses. A "saml" name, or a click on an external identity service's button,
// opens the account site in the browser, which hands a one-time code back
// through the local callback server; any other name gets a password field.
// Either way the form then keeps the account token and opens the cloud
// session, and reports each stage through its signals. GUI thread only: every
// answer of the services reaches it on the main queue, guarded, and does
// nothing once the form is gone.

#include <optional>

#include <QDateTime>
#include <QFrame>
#include <QPushButton>
#include <QUrl>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/online-account/EcouteurConnexion.h"
#include "Quorvel/online-account/ReponsesCompte.h"

class ContextePerso;
class DLineEdit;
class QLabel;
class QVBoxLayout;

Q_DECLARE_METATYPE(std::optional<TypeAuthentification>)

// One external identity service's button.
class BoutonAuthentificationServiceExterne : public QPushButton {
    Q_OBJECT

public:
    BoutonAuthentificationServiceExterne(QString cle, QString nom, QUrl url, QWidget *parent = nullptr);
    QString const &DonneCle() const { return cle; }
    QString const &DonneNom() const { return nom; }
    QUrl const &DonneUrl() const { return url; }

signals:
    void SignalConnexionServiceExterne(QUrl url);

public slots:
    void PriseSignalConnexion();

private:
    QString cle;
    QString nom;
    QUrl url;
};

class FrmAuthentification : public QFrame {
    Q_OBJECT

public:
    explicit FrmAuthentification(ContextePerso *contexte, QWidget *parent = nullptr);
    ~FrmAuthentification() override;

    // The password step: signs in with the user name and the password.
    virtual void Connexion();
    // Signs in with the code the browser handed back.
    virtual void ConnexionTiersPartie(std::optional<UniChaine> const &code, std::optional<DErreur> const &erreur);
    // The last step of every sign-in: the account token kept, the cloud session.
    void AuthentificationNuvaris(std::optional<UniChaine> const &jeton, std::optional<DErreur> const &erreur);
    // Asks for the external identity services and waits for them at most 2 s.
    void InitialiseSectionConnexionTiers();

    bool eventFilter(QObject *objet, QEvent *evenement) override;

    // What the tests read.
    DLineEdit *DonneCaseNomUtilisateur() const { return caseNomUtilisateur; }
    DLineEdit *DonneCaseMotDePasse() const { return caseMotDePasse; }
    QLabel *DonneMessageErreur() const { return messageErreur; }
    QPushButton *DonneBoutonConnexion() const { return boutonConnexion; }
    QLabel *DonneLienReglagesInternet() const { return lienReglagesInternet; }
    bool RequeteEnCours() const { return requeteEnCours; }
    // The key and device name the two sign-ins send.
    static UniChaine DonneCleApplication();
    static UniChaine DonneNomAppareil();
    // The proxy dialog's opening (the real one unless a test replaces it).
    static void MetsOuvertureReglagesInternet(std::function<void(ContextePerso *)> ouverture);

signals:
    void SignalConnexionEchecNuvaris(QString message);
    void SignalConnexionReussiNuvaris();
    void SignalConnexionReussiCompteBrenmar();
    void SignalConnexionEchecCompteBrenmar(DErreur erreur);
    void SignalArretLoopServiceTiers();
    void SignalTypeAuthentificationRecu(std::optional<TypeAuthentification> typeAuthentification,
                                        std::optional<DErreur> erreur);
    void SignalAfficheAttenteRequete();
    void SignalDesactiveAfficheAttenteRequete();

protected slots:
    void PriseBoutonConnexion();
    void PriseTexteAChangerUtilisateur();
    void PriseAuthentificationServiceExterne(QUrl url);
    void PriseConnexionCompteBrenmarEchec(DErreur erreur);
    void PriseLienOublieMotDePasse(QString lien);
    void PriseOuvreReglagesInternet();
    void PriseTypeAuthentificationRecu(std::optional<TypeAuthentification> typeAuthentification,
                                       std::optional<DErreur> erreur);

private:
    void InitialiseInterface();
    bool ValideChamps();
    void AfficheMessage(QString const &message);
    void CacheMessage();
    void AjouteSectionConnexionTiers(std::vector<AuthentificationServiceExterne> const &services);
    QPushButton *CreeBoutonServiceExterne(AuthentificationServiceExterne const &service);
    void ResultatConnexion(std::optional<ResultatAuthentification> const &resultat,
                           std::optional<DErreur> const &erreur);

    QVBoxLayout *disposition = nullptr;
    DLineEdit *caseNomUtilisateur = nullptr;
    DLineEdit *caseMotDePasse = nullptr;
    QLabel *lienOublieMotDePasse = nullptr;
    QLabel *messageErreur = nullptr;
    QLabel *iconeErreur = nullptr;
    QLabel *legendeServicesExternes = nullptr;
    QPushButton *boutonConnexion = nullptr;
    QLabel *lienReglagesInternet = nullptr;
    ContextePerso *contextePerso = nullptr;
    DetenteurEcouteurConnexion ecouteur;
    QDateTime derniereConnexionWeb;
    // A message of our own that the next failure shows instead of the
    // service's (the token could not be kept).
    QString messageImpose;
    bool requeteEnCours = false;
    bool typeADemander = true;
    bool sectionTiersAConstruire = true;
};
