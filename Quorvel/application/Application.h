#pragma once

// The program's automation object: everything other processes ask of the
// running copy (the connector agent, the add-ins, the sibling programs, a
// second copy forwarding its command line) arrives as one call of
// ExecuteRequete, a JSON text in and a JSON text out, on the local channel
// under the ProgID "Quorvel.Application" (dispid 1, the request text as the
// one argument, the answer text as the result).
//
// A request is carried out inside the call, or, when it says "Synchrone"
// false, queued, answered with an empty text at once and carried out once the
// application is ready (retried every 100 ms until then, in arrival order).
// The object counts the calls from outside in progress, so that the program
// can tell that it is serving one.
//
// Failures: a request that cannot be read (not JSON, not an object, a member
// of the wrong type) raises ErreurAutomatisation (kArgumentInvalide) before
// anything is queued or done, and the caller gets the channel's error answer;
// a failure of a deferred request is logged under "Lancement" and the drain
// goes on. The count is back to its value after every call.
//
// One instance while the program runs, built and destroyed on the GUI thread
// by the application window object; the channel's server lives with it.

#include <memory>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "libcorekit/strings/UniChaine.h"

class ApplicationPourRequetes;

namespace canal {
class ConnexionCanal;
class ObjetAutomatisation;
} // namespace canal

namespace ServeurCOM {

// One deferred request. Only a record of kind 0 is carried out; any other
// kind is taken out of the queue and dropped.
class InfoPourTimerServeurCOM {
public:
    InfoPourTimerServeurCOM() = default;
    InfoPourTimerServeurCOM(int genre, QString requete) : monGenre(genre), maRequete(std::move(requete)) {}
    InfoPourTimerServeurCOM(InfoPourTimerServeurCOM const &) = default;
    InfoPourTimerServeurCOM &operator=(InfoPourTimerServeurCOM const &) = default;
    virtual ~InfoPourTimerServeurCOM();

    int Genre() const { return monGenre; }
    QString const &Requete() const { return maRequete; }

private:
    int monGenre = 0;
    QString maRequete;
};

} // namespace ServeurCOM

class Application;

// Counts one call from outside for its scope.
class StDecompteRefAppelEntrant {
public:
    explicit StDecompteRefAppelEntrant(Application &application);
    StDecompteRefAppelEntrant(StDecompteRefAppelEntrant const &) = delete;
    StDecompteRefAppelEntrant &operator=(StDecompteRefAppelEntrant const &) = delete;
    virtual ~StDecompteRefAppelEntrant();

private:
    Application &monApplication;
};

class Application : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ClassID", "{6b0e3f52-8d1c-4f7a-9a55-2c41d7e0b913}")
    Q_CLASSINFO("InterfaceID", "{d3a9c4e1-57b2-4e08-b6f1-90a2c5e7d4f6}")
    Q_CLASSINFO("RegisterObject", "yes")

public:
    // Registered as the running object of "Quorvel.Application": its server
    // listens on the channel. Another live copy holding the name keeps it
    // (logged); the object then serves nobody.
    Application();
    // On a given application (tests); not registered when enregistre is false.
    explicit Application(ApplicationPourRequetes &application, bool enregistre = true);
    ~Application() override;

    // The number of calls from outside being carried out.
    int DonneNombreAppelsEntrants() const { return monNombreAppelsEntrants; }
    // Whether this object serves the ProgID on the channel.
    bool EstEnregistre() const;
    // The deferred requests still waiting, oldest first.
    QList<ServeurCOM::InfoPourTimerServeurCOM> const &DonneFileAppels() const { return maFileAppels; }
    bool MinuterieActive() const { return maMinuterie.isActive(); }

    // The running copy's object, when one exists.
    static Application *Instance();

public slots:
    // The automation method; see the class comment.
    QString ExecuteRequete(QString laRequete);

private slots:
    // Carries out the deferred requests when the application is ready and no
    // call is in progress; otherwise retries in 100 ms.
    void PriseTraiteFileAppels();

private:
    friend class StDecompteRefAppelEntrant;
    void Initialise(bool enregistre);
    void PosteVidage();
    void ExecuteDiffere(QString const &requete);

    ApplicationPourRequetes &monHote;
    QList<ServeurCOM::InfoPourTimerServeurCOM> maFileAppels;
    QTimer maMinuterie;
    int monNombreAppelsEntrants = 0;
    std::unique_ptr<canal::ObjetAutomatisation> monServeur;
    bool monFiltrePoseIci = false;
};

// The ProgID of the program's automation object, whatever the executable's
// name: the module name "Quorvel", a point, the class key.
QString const &ProgIdApplicationQuorvel();

// The rules of the server's registration, which the configuration program
// drives through the program's command line.
namespace RegistreServeurQuorvel {
// Whether a command line (program path first) holds, as a word of its own and
// in any letter case, one of "-regserver", "/regserver", "-unregserver",
// "/unregserver", "-dumpidl" or "/dumpidl": the program then ends at once with
// 0, having registered nothing (the channel needs no registration).
bool EstCommandeEnregistrement(QStringList const &arguments);
// The exit code of such a start.
int ExecuteCommandeEnregistrement(QStringList const &arguments);
// Whether a class key is served: only keys ending with "Application" (letter
// case kept).
bool CleServie(QString const &cle);
} // namespace RegistreServeurQuorvel

// The running object registered for a ProgID, as a held connection; null when
// none answers or the ProgID cannot name an object.
std::shared_ptr<canal::ConnexionCanal> DonneObjetCOMActif(QString const &progId);
