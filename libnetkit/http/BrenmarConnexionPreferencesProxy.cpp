/*
 * Holds a proxy choice as four plain values and turns it into a QNetworkProxy on request. The
 * setters store what they are given without checking it; the flags matter when DonneProxyQt picks
 * between the stored server, the system's proxy and none.
 */
#include "libnetkit/http/BrenmarConnexionPreferencesProxy.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

BrenmarConnexionPreferencesProxy::BrenmarConnexionPreferencesProxy() = default;
BrenmarConnexionPreferencesProxy::BrenmarConnexionPreferencesProxy(BrenmarConnexionPreferencesProxy const &autre) =
    default;
BrenmarConnexionPreferencesProxy &
BrenmarConnexionPreferencesProxy::operator=(BrenmarConnexionPreferencesProxy const &autre) = default;
BrenmarConnexionPreferencesProxy::~BrenmarConnexionPreferencesProxy() = default;

// With a null pointer the body does nothing, and the members keep the initial values given in the
// class.
BrenmarConnexionPreferencesProxy::BrenmarConnexionPreferencesProxy(BrenmarConnexionPreferencesProxy const *autre)
{
    if (autre != nullptr) {
        monServeur = autre->monServeur;
        monActif = autre->monActif;
        monMaison = autre->monMaison;
        monPort = autre->monPort;
    }
}

UniChaine BrenmarConnexionPreferencesProxy::DonneServeur() const { return monServeur; }
void BrenmarConnexionPreferencesProxy::MetsServeur(UniChaine const &serveur) { monServeur = serveur; }
bool BrenmarConnexionPreferencesProxy::DonneEstActif() const { return monActif; }
void BrenmarConnexionPreferencesProxy::MetsEstActif(bool actif) { monActif = actif; }
bool BrenmarConnexionPreferencesProxy::DonneEstMaison() const { return monMaison; }
void BrenmarConnexionPreferencesProxy::MetsEstMaison(bool maison) { monMaison = maison; }
int BrenmarConnexionPreferencesProxy::DonnePort() const { return monPort; }
void BrenmarConnexionPreferencesProxy::MetsPort(int port) { monPort = port; }

// Compares the stored values, not the resulting proxies: two choices with both flags off but
// different servers are unequal, though both give no proxy.
bool BrenmarConnexionPreferencesProxy::EstEgal(BrenmarConnexionPreferencesProxy const &autre) const
{
    return monServeur == autre.monServeur && monPort == autre.monPort && monActif == autre.monActif &&
           monMaison == autre.monMaison;
}

QNetworkProxy BrenmarConnexionPreferencesProxy::DonneProxyQt() const
{
    // The custom choice comes first and wins even when the active flag is off. The port is
    // narrowed to 16 bits, so it must lie between 0 and 65535 to come through unchanged.
    if (monMaison)
        return QNetworkProxy(QNetworkProxy::HttpProxy, QString(monServeur), static_cast<quint16>(monPort));
    if (monActif) {
        QList<QNetworkProxy> const liste = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery());
        // The system can offer several proxies in order of preference, and the first is taken. An
        // empty list falls through to no proxy.
        if (!liste.isEmpty())
            return liste.first();
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}

bool BrenmarConnexionPreferencesProxy::EstValide() const { return true; }

// Resets the members of this class; a derived kind with members of its own has to reset them in
// its override.
void BrenmarConnexionPreferencesProxy::Vider()
{
    monServeur = UniChaine();
    monPort = 80;
    monActif = false;
    monMaison = false;
}

// The base accepts no name at all, so a derived kind must override this for any server name to
// pass.
bool BrenmarConnexionPreferencesProxy::nomServeurProxyEstValide(UniChaine const &) const { return false; }
