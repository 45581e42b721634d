#pragma once

// The main program's side of the exchange with the configuration program,
// which writes what an ordinary user cannot: the settings the machine imposes
// on a user (parental control, an administrator's choices), kept under the
// user's identifier in the machine's key of the product. One object per user
// identifier (the last one asked for); it also restarts the main program
// through the configuration program.
//
// Disconnected → Lance → waiting (the 500 ms timer runs) → connected (the
// configuration program said it is ready: SignalEtatConnexion(true)) →
// Termine (the user, the configuration program quitting, a refusal, or about
// 300 s after Lance) → disconnected (SignalEtatConnexion(false)).
// SignalIgnorerModifications tells the settings panels that their pending
// locked changes are dropped.
//
// The configuration program is started through a replaceable launcher (tests
// count the starts) and its waits go through the proxy's pause. GUI thread
// only.

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include "Quorvel/application-core/ConfigurateurSystemeProxy.h"

class Reglage;

class ConfigurationSysteme : public QObject {
    Q_OBJECT

public:
    static constexpr int kIntervalleMs = 500;
    static constexpr int kTicksMax = 600;
    static constexpr int kAttenteResultatMs = 60000;

    // The object of a user identifier (empty: the current user); the held
    // object of another identifier is deleted (its exchange ended) first.
    static ConfigurationSysteme *Instance(QString const &utilisateur = QString());
    static ConfigurationSysteme *InstanceSiExiste();
    static void LibereInstance();

    explicit ConfigurationSysteme(QString const &utilisateur);
    ~ConfigurationSysteme() override;

    // Appends the entry, or puts it first when enTete is true (its kind is
    // then 1).
    void AjouteParametre(bool enTete, QVariant const &nom, QVariant const &valeur);

    // Starts the exchange (0 no verb, 2 parental control).
    void Lance(int mode);
    // Starts the exchange on the user's object and waits (user input
    // ignored) for the next connection state; whether it is connected.
    static bool Connecte(int mode, QString const &utilisateur);
    bool EstConnecte() const;
    bool EstSucces() const;
    bool EstEchec() const;
    // Asks the configuration program to apply the changes and waits for its
    // answer (at most 60 s); whether it succeeded.
    bool AttendsResultat();
    // Asks it to apply the changes without waiting; 2.
    int AppliqueSansAttendre();
    // Writes a setting's value for this user through the configuration
    // program. Integer, boolean, text and list-of-texts settings only; a list
    // item holding ";" is refused (logged), since ";" separates the items.
    bool EcrisReglage(Reglage const &reglage);
    bool EcrisValeur(QString const &nom, QVariant const &valeur, bool parUtilisateur);
    // The value the machine imposes on this user for the name: false without a
    // user identifier; invalid when none is imposed or the name would leave
    // the user's group.
    QVariant DonneValeurImposee(QString const &nom) const;
    static QString DonneSeparateurListe() { return QStringLiteral(";"); }
    // Restarts the main program through the configuration program.
    void Redemarre(bool fermetureSilencieuse, bool lancementSilencieux);
    void Termine();

    QString const &DonneUtilisateur() const { return utilisateur; }
    ConfigurateurSysteme_Proxy *DonneProxy() const { return proxy.get(); }
    std::vector<ParametreConfigurateur> const &DonneParametres() const { return parametres; }
    QTimer *DonneMinuterie() const { return minuterie; }
    int DonneNombreTicks() const { return nbTicks; }
    bool EstConnecteInterne() const { return connecte; }
    void MetsAfficheErreurPrivileges(bool affiche) { afficheErreurPrivileges = affiche; }

    // The start of the configuration program: arguments, elevated; the
    // answer is LanceConfigurateurSysteme's. An empty function puts the real
    // one back.
    using Lanceur = std::function<int(QStringList const &arguments, bool eleve)>;
    static void MetsLanceur(Lanceur lanceur);

signals:
    void SignalIgnorerModifications();
    void SignalEtatConnexion(bool connecte);

public slots:
    void PriseTimer();
    // The configuration program's messages, by their full names.
    void PriseMessageConfigurateur(QString const &nom);

private:
    void Reinitialise();
    void ConnecteMessages();

    std::unique_ptr<ConfigurateurSysteme_Proxy> proxy;
    bool connecte = false;
    QTimer *minuterie = nullptr;
    int nbTicks = 0;
    QString utilisateur;
    bool afficheErreurPrivileges = true;
    std::vector<ParametreConfigurateur> parametres;
};
