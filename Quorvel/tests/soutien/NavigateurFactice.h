#pragma once

// The user's browser, in the test process: installed as the opener, it
// receives the very argument vector "xdg-open" would get and, on a thread of
// its own with a network manager that trusts the test authority, does what a
// browser does with a web sign-in: it asks the sign-in page of the account
// site, follows the redirection to the loopback server, records the server's
// redirection and asks the success page. Every hop is recorded.
//
// Variants: the user never comes back (nothing asked); a wrong etat; before
// the browser's own request, the icon request, another local client's GET
// with a made-up code and no etat, a connection that sends nothing.

#include <memory>
#include <mutex>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "libcorekit/platform/Ouvreur.h"

namespace soutien_quorvel {

struct EtapeNavigateur {
    QUrl url;
    int statut = 0;   // 0: no answer (closed, refused)
    QByteArray location;
};

struct ScenarioNavigateur {
    bool revient = true;         // false: the user closes the browser
    bool etatFaux = false;       // the loopback hop carries another etat
    bool iconeAvant = false;     // "/favicon.ico" asked first
    bool autreClient = false;    // a made-up code without etat, first
    bool connexionMuette = false; // a connection that sends nothing, held open
};

// Plays one web sign-in from its address, synchronously, on the calling
// thread (an event loop of its own): the hops, in order.
QList<EtapeNavigateur> JoueConnexionWeb(QUrl const &adresse, ScenarioNavigateur const &scenario);

class NavigateurFactice : public Ouvreur {
public:
    struct Etat {
        std::mutex verrou;
        QList<QStringList> lancements; // program then arguments
        QList<EtapeNavigateur> etapes;
        int parcours = 0;              // sign-ins played to their end
        ScenarioNavigateur scenario;
    };

    explicit NavigateurFactice(std::shared_ptr<Etat> etat) : etat(std::move(etat)) {}
    bool Lance(QString const &programme, QStringList const &arguments) override;

private:
    std::shared_ptr<Etat> etat;
};

// Installs a fake browser for the life of the object; the system opener after.
class InstallationNavigateurFactice {
public:
    InstallationNavigateurFactice();
    ~InstallationNavigateurFactice();
    std::shared_ptr<NavigateurFactice::Etat> const etat = std::make_shared<NavigateurFactice::Etat>();
};

} // namespace soutien_quorvel
