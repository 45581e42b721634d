#pragma once

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QString>

class CibleMessagesApplication;
class InterfaceSession;
class QSessionManager;

// The Qt application object of the application life, which is also the
// program's native event filter. Named messages that reach the private window
// "Prive_QuorvelQ" (its window endpoint hands them to the native filters, see
// RoutinesFenetre::kTypeMessageFenetreCanal) go to TraiteMessageNomme: the
// configuration program's four messages become signals, the three close
// messages of the connector side ask the application to close. It follows the
// activation of the application as a whole (applicationStateChanged), saves the
// work when the desktop session ends (CommiterLeData) and turns SIGTERM,
// SIGINT and SIGHUP into a silent close request that ends the program with 0.
//
// The constructor installs the object as the native event filter and holds the
// termination signals for the object's life. main connects commitDataRequest to
// CommiterLeData (direct, unique connection).
//
// What the handlers act upon is CibleMessagesApplicationCourante(); the static
// forms take the target so that tests drive them without a second application.
class DApplicationPourMessages : public QApplication, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    DApplicationPourMessages(int &argc, char **argv);
    ~DApplicationPourMessages() override;

    // Named messages only (the event type kTypeMessageFenetreCanal); true when
    // handled, the message then goes no further. The result is left as it is.
    bool nativeEventFilter(QByteArray const &typeEvenement, void *message, qintptr *resultat) override;

    // What a named message does; names compare as message numbers (without
    // regard to case).
    enum class eEffetMessageNomme {
        Aucun,
        ConfigurateurInitOk,
        ConfigurateurSeQuitte,
        ConfigurateurSucces,
        ConfigurateurEchec,
        Fermeture,             // close request, not silent
        FermetureSilencieuse,  // close request, silent
    };
    static eEffetMessageNomme EffetMessageNomme(QString const &nom);

    // One named message: emits the configuration program's signal, or makes
    // the close request; true when handled.
    bool TraiteMessageNomme(QString const &nom);
    // A close message: not handled (false) while a close request is under
    // way; otherwise marks one under way, asks the application to close
    // (silent as asked, internal editors first) and answers true.
    static bool TraiteMessageFermeture(CibleMessagesApplication &cible, bool silencieux);

    // The end of the desktop session: sets the quitting flag, closes the
    // module windows silently, closes the visible top-level windows when the
    // session allows interaction (a window that refuses cancels the end of
    // the session), writes the preferences, releases the session.
    static void TraiteFinSession(CibleMessagesApplication &cible, InterfaceSession &session);
    // The same on the target in use (what CommiterLeData runs).
    void TraiteFinSession(InterfaceSession &session);

    // The activation of the application as a whole (Windows' WM_ACTIVATEAPP):
    // only when the application accepts activation handling.
    static void TraiteActivationApplication(CibleMessagesApplication &cible, bool active);
    // Appli and the application object exist, the program is not quitting, no
    // modal dialog is open and no window is being brought forward.
    static bool AccepteTraitementActivation(CibleMessagesApplication &cible);

    // A termination signal: the end of the session without interaction, then
    // a silent close request; a close that is refused still ends the program
    // with 0.
    static void TraiteSignalTerminaison(CibleMessagesApplication &cible, int numeroSignal);

signals:
    void SignalConfigurateurSystemeInitOk();
    void SignalConfigurateurSystemeSeQuitte();
    void SignalConfigurateurSystemeSucces();
    void SignalConfigurateurSystemeEchec();

public slots:
    void CommiterLeData(QSessionManager &manager);

private slots:
    void PriseEtatApplication(Qt::ApplicationState etat);
    void PriseSignalTerminaison(int numeroSignal);
};
