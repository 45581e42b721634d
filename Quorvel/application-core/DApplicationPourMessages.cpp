#include "Quorvel/application-core/DApplicationPourMessages.h"

#include <csignal>
#include <cstdint>

#include <QList>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include "Quorvel/application-core/CibleMessagesApplication.h"
#include "Quorvel/application-core/InterfaceSession.h"
#include "Quorvel/application-core/SignauxTerminaison.h"
#include "libappcore/connector/ConnexionQuorvelWin.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/Journalisation.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

// The message numbers, obtained once per process on first use.
struct NumerosMessagesNommes {
    uint32_t initOk;
    uint32_t succes;
    uint32_t echec;
    uint32_t seQuitte;
    uint32_t fermer;
    uint32_t fermerSlmt;
    uint32_t fermerSilencieusement;
};

NumerosMessagesNommes const &NumerosMessagesApplication()
{
    static NumerosMessagesNommes const numeros{
        canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_ConfigurateurSystemeInitOK")),
        canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_ConfigurateurSystemeSucces")),
        canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_ConfigurateurSystemeEchec")),
        canal::EnregistreMessageFenetre(QStringLiteral("Quorvel_ConfigurateurSystemeSeQuitte")),
        ConnexionQuorvelWin::NePlusUtiliser_DonneMessageFermeQuorvelRetrocompatibilitay(),
        ConnexionQuorvelWin::DonneMessageFermeQuorvel(false),
        ConnexionQuorvelWin::DonneMessageFermeQuorvel(true),
    };
    return numeros;
}

DJournalisation const kCategorieLancementMessages(u"Lancement");

char const *NomSignalTerminaison(int numero)
{
    switch (numero) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "?";
    }
}

} // namespace

DApplicationPourMessages::DApplicationPourMessages(int &argc, char **argv) : QApplication(argc, argv)
{
    installNativeEventFilter(this);
    connect(this, &QGuiApplication::applicationStateChanged, this, &DApplicationPourMessages::PriseEtatApplication);
    auto *const signaux = new SignauxTerminaison(this);
    connect(signaux, &SignauxTerminaison::SignalTerminaisonDemandee, this,
            &DApplicationPourMessages::PriseSignalTerminaison);
}

DApplicationPourMessages::~DApplicationPourMessages()
{
    // The signals go back to their former actions while the event dispatcher
    // still exists.
    delete findChild<SignauxTerminaison *>(QString(), Qt::FindDirectChildrenOnly);
    removeNativeEventFilter(this);
}

bool DApplicationPourMessages::nativeEventFilter(QByteArray const &typeEvenement, void *message, qintptr *)
{
    if (message == nullptr || typeEvenement != RoutinesFenetre::kTypeMessageFenetreCanal)
        return false;
    return TraiteMessageNomme(static_cast<canal::MessageFenetreCanal const *>(message)->nom);
}

DApplicationPourMessages::eEffetMessageNomme DApplicationPourMessages::EffetMessageNomme(QString const &nom)
{
    uint32_t const numero = canal::EnregistreMessageFenetre(nom);
    if (numero == 0)
        return eEffetMessageNomme::Aucun;
    NumerosMessagesNommes const &n = NumerosMessagesApplication();
    if (numero == n.initOk)
        return eEffetMessageNomme::ConfigurateurInitOk;
    if (numero == n.seQuitte)
        return eEffetMessageNomme::ConfigurateurSeQuitte;
    if (numero == n.succes)
        return eEffetMessageNomme::ConfigurateurSucces;
    if (numero == n.echec)
        return eEffetMessageNomme::ConfigurateurEchec;
    if (numero == n.fermer || numero == n.fermerSlmt)
        return eEffetMessageNomme::Fermeture;
    if (numero == n.fermerSilencieusement)
        return eEffetMessageNomme::FermetureSilencieuse;
    return eEffetMessageNomme::Aucun;
}

bool DApplicationPourMessages::TraiteMessageNomme(QString const &nom)
{
    switch (EffetMessageNomme(nom)) {
    case eEffetMessageNomme::ConfigurateurInitOk:
        emit SignalConfigurateurSystemeInitOk();
        return true;
    case eEffetMessageNomme::ConfigurateurSeQuitte:
        emit SignalConfigurateurSystemeSeQuitte();
        return true;
    case eEffetMessageNomme::ConfigurateurSucces:
        emit SignalConfigurateurSystemeSucces();
        return true;
    case eEffetMessageNomme::ConfigurateurEchec:
        emit SignalConfigurateurSystemeEchec();
        return true;
    case eEffetMessageNomme::Fermeture:
        return TraiteMessageFermeture(CibleMessagesApplicationCourante(), false);
    case eEffetMessageNomme::FermetureSilencieuse:
        return TraiteMessageFermeture(CibleMessagesApplicationCourante(), true);
    case eEffetMessageNomme::Aucun:
        break;
    }
    return false;
}

bool DApplicationPourMessages::TraiteMessageFermeture(CibleMessagesApplication &cible, bool silencieux)
{
    // A second close message while the first one's questions are open (a
    // nested event loop) goes on to the default processing.
    if (cible.FermetureEnCours())
        return false;
    cible.MetsFermetureEnCours(true);
    cible.DemandeFermeture(silencieux, true);
    // A refused close (a window kept its unsaved work) clears the quitting
    // flag: the next close message is handled again, whichever window refused.
    if (!cible.Quitte())
        cible.MetsFermetureEnCours(false);
    return true;
}

void DApplicationPourMessages::TraiteFinSession(CibleMessagesApplication &cible, InterfaceSession &session)
{
    cible.MetsQuitte();
    if (cible.AppliExiste())
        cible.FermeFenetresModules();
    if (session.PermetInteraction()) {
        // Each accepted close may change the list (a window deleted on close,
        // another shown): the walk starts again from the first window.
        QList<QPointer<QWidget>> fermees;
        auto const dejaFermee = [&fermees](QWidget const *w) {
            for (QPointer<QWidget> const &f : fermees)
                if (f.data() == w)
                    return true;
            return false;
        };
        bool recommence = true;
        while (recommence) {
            recommence = false;
            for (QWidget *const w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || dejaFermee(w))
                    continue;
                QPointer<QWidget> const garde(w);
                if (w->close()) {
                    if (garde)
                        fermees.push_back(garde);
                    recommence = true;
                } else {
                    session.Annule();
                }
                break;
            }
        }
    }
    if (cible.ApplicationExiste())
        cible.EcrisPreferencesSiAppli();
    session.Libere();
}

bool DApplicationPourMessages::AccepteTraitementActivation(CibleMessagesApplication &cible)
{
    return cible.AppliExiste() && !cible.Quitte() && cible.ApplicationExiste() &&
           QApplication::activeModalWidget() == nullptr && !cible.FenetreMiseEnAvantParProgramme();
}

void DApplicationPourMessages::TraiteActivationApplication(CibleMessagesApplication &cible, bool active)
{
    if (!AccepteTraitementActivation(cible))
        return;
    if (active && cible.ApplicationDesactivee())
        cible.TraiteApplicationActivee();
    else if (!active && !cible.ApplicationDesactivee())
        cible.TraiteApplicationDesactivee();
}

void DApplicationPourMessages::TraiteSignalTerminaison(CibleMessagesApplication &cible, int numeroSignal)
{
    // A signal that arrives while one is handled (a nested event loop of the
    // close) adds nothing.
    static bool enCours = false;
    if (enCours)
        return;
    enCours = true;
    QByteArray const texte = QByteArray("Signal ") + NomSignalTerminaison(numeroSignal) + " : fermeture silencieuse";
    Journalisation::AjouteEntree(kCategorieLancementMessages, NiveauInfo, texte.constData());
    SessionSansInteraction session;
    TraiteFinSession(cible, session);
    cible.DemandeFermeture(true, true);
    // Asked to end: a window that refused to close does not keep the program
    // running. Before the event loop runs, the quitting flag keeps main from
    // entering it (an exit asked outside any loop would end the next loops at
    // once).
    if (!cible.Quitte()) {
        cible.MetsQuitte();
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    }
    enCours = false;
}

void DApplicationPourMessages::TraiteFinSession(InterfaceSession &session)
{
    TraiteFinSession(CibleMessagesApplicationCourante(), session);
}

void DApplicationPourMessages::CommiterLeData(QSessionManager &manager)
{
    SessionQt session(manager);
    TraiteFinSession(session);
}

void DApplicationPourMessages::PriseEtatApplication(Qt::ApplicationState etat)
{
    TraiteActivationApplication(CibleMessagesApplicationCourante(), etat == Qt::ApplicationActive);
}

void DApplicationPourMessages::PriseSignalTerminaison(int numeroSignal)
{
    TraiteSignalTerminaison(CibleMessagesApplicationCourante(), numeroSignal);
}
