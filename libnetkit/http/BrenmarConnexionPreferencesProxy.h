#pragma once

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"

class QNetworkProxy;

// A stored proxy choice (server, port, whether it is active, whether the user gave
// the server himself) and the Qt proxy it stands for. Abstract: the kinds of choice
// that derive from it say what a valid server name is.
class LIBNETKIT_EXPORT BrenmarConnexionPreferencesProxy {
public:
    BrenmarConnexionPreferencesProxy();
    BrenmarConnexionPreferencesProxy(BrenmarConnexionPreferencesProxy const &autre);
    // Copies the four members of the other; a null pointer gives the defaults.
    explicit BrenmarConnexionPreferencesProxy(BrenmarConnexionPreferencesProxy const *autre);
    BrenmarConnexionPreferencesProxy &operator=(BrenmarConnexionPreferencesProxy const &autre);
    virtual ~BrenmarConnexionPreferencesProxy();

    UniChaine DonneServeur() const;
    void MetsServeur(UniChaine const &serveur);
    bool DonneEstActif() const;
    void MetsEstActif(bool actif);
    bool DonneEstMaison() const;
    void MetsEstMaison(bool maison);
    int DonnePort() const;
    void MetsPort(int port);

    bool EstEgal(BrenmarConnexionPreferencesProxy const &autre) const;

    // Custom: an HTTP proxy on the server and port (the active flag is not looked
    // at); else active: the system's proxy for a default query; else no proxy.
    QNetworkProxy DonneProxyQt() const;

    virtual bool EstValide() const;
    // Back to the defaults: no server, port 80, neither active nor custom.
    virtual void Vider();
    // Whether the choice can be used as it stands (a derived kind may ask for a
    // user name, a reachable server...).
    virtual bool EstUtilisable() const = 0;
    // The choice as a short text for the user.
    virtual UniChaine DonneDescription() const = 0;

protected:
    virtual bool nomServeurProxyEstValide(UniChaine const &nom) const;

private:
    UniChaine monServeur;
    bool monActif = false;
    bool monMaison = false;
    int monPort = 80;
};
