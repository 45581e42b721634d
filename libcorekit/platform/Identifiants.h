#pragma once

#include <map>
#include <memory>

#include <QByteArray>
#include <QString>

#include "libcorekit/platform/ExecuteurCommande.h"
#include "libcorekit/strings/UniChaine.h"

// Accounts (a user name and a secret) kept for the user under a target name, for
// example the account of an authenticating proxy, and the queries of installed
// store applications. The accounts live in a secret store: the desktop's secret
// service by default, replaceable (an in-memory store for tests). No secret is
// ever logged, shown or kept in the clear by these routines.

// A secret store: one account per target name.
class MagasinIdentifiants {
public:
    virtual ~MagasinIdentifiants() = default;
    // True when the store answered: trouve tells whether the target holds an
    // account, whose bytes are then in donnees.
    virtual bool Lis(QString const &cible, QByteArray &donnees, bool &trouve) = 0;
    // Creates or replaces the account; false with a reason (never holding the
    // secret) when the store refused it.
    virtual bool Ecris(QString const &cible, QByteArray const &donnees, QString &raison) = 0;
    virtual bool Efface(QString const &cible) = 0;

    // An account's stored bytes: the UTF-8 user name, a zero byte, the UTF-8
    // secret. Decoding refuses bytes without the zero byte or not UTF-8.
    static QByteArray Code(QString const &utilisateur, QString const &secret);
    static bool Decode(QByteArray const &donnees, QString &utilisateur, QString &secret);
};

// The store of the tests: a map in memory; writes can be made to fail.
class MagasinIdentifiantsMemoire : public MagasinIdentifiants {
public:
    bool Lis(QString const &cible, QByteArray &donnees, bool &trouve) override;
    bool Ecris(QString const &cible, QByteArray const &donnees, QString &raison) override;
    bool Efface(QString const &cible) override;
    void MetsEchecEcriture(bool echec) { echecEcriture = echec; }
    std::map<QString, QByteArray> const &Contenu() const { return contenu; }

private:
    std::map<QString, QByteArray> contenu;
    bool echecEcriture = false;
};

// The desktop's secret service (through QtKeychain), the accounts filed under the
// service name. Each call waits for the service's answer on a local event loop,
// so the calling thread needs no running loop of its own; it needs a
// QCoreApplication in the process.
class MagasinIdentifiantsTrousseau : public MagasinIdentifiants {
public:
    explicit MagasinIdentifiantsTrousseau(QString service = QStringLiteral("Quorvel"));
    bool Lis(QString const &cible, QByteArray &donnees, bool &trouve) override;
    bool Ecris(QString const &cible, QByteArray const &donnees, QString &raison) override;
    bool Efface(QString const &cible) override;

private:
    QString service;
};

// The store of the credential routines (the desktop's secret service until a
// store is given; null gives that default back).
void MetsMagasinIdentifiants(std::shared_ptr<MagasinIdentifiants> magasin);
std::shared_ptr<MagasinIdentifiants> DonneMagasinIdentifiants();

// The runner of the package queries. This platform has no store packages: the
// default runs nothing and the queries answer the empty text.
void MetsExecuteurPaquets(ExecuteurCommande executeur);

namespace RoutinesGeneralesWin {

struct IdentifiantsCredentialManager {
    UniChaine motDePasse;
    UniChaine utilisateur;
    bool trouvay = false; // set by the read; ignored by the write
};

// The account of the target; both texts empty and trouvay false when there is
// none or the store cannot be read (a failed read or undecodable bytes are logged
// with the target, never with a secret).
IdentifiantsCredentialManager DonneInfosCredentialManager(UniChaine cible);
// Creates or replaces the account of the target. False when the store refused it
// (the failure is logged with the target and the store's reason, never the
// secret) or when the user name holds a zero character.
bool EnregistreInfosCredentialManager(IdentifiantsCredentialManager const &compte, UniChaine cible);

// What the package query prints for one package ("Get-AppxPackage -name <name>")
// or for all of them, unparsed; empty when the shell cannot run (its probe
// "Get-Host" prints nothing) or prints nothing. Each command may take up to 30 s.
UniChaine DonneInfosDeAppInstalleesProvenantDuMSStore(UniChaine nom);
UniChaine DonneInfosSurLogicielsInstalleesProvenantDuMSStore();

} // namespace RoutinesGeneralesWin
