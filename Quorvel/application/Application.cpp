// The automation object on the local channel and its deferred requests.

#include "Quorvel/application/Application.h"

#include <exception>
#include <string>
#include <utility>

#include <QJsonArray>
#include <QJsonValue>
#include <QMetaObject>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "Quorvel/application/ApplicationPourRequetes.h"
#include "Quorvel/application/GestionnaireConnectionTexteursQuorvel.h"
#include "libappcore/connector/CommandesJson.h"
#include "libappgui/gui/DOleMessageFilter.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Journalisation.h"

namespace {

constexpr int kDispidExecuteRequete = 1;
constexpr int kDelaiReessaiFileMs = 100;
DJournalisation const kCategorieAutomatisation(u"Lancement");

Application *gApplicationEnregistree = nullptr;

void JournaliseAutomatisation(eNiveauJournal niveau, QString const &texte)
{
    Journalisation::AjouteEntree(kCategorieAutomatisation, niveau, texte.toUtf8().constData());
}

[[noreturn]] void LeveRequeteIllisible(std::exception const &e)
{
    throw canal::ErreurAutomatisation(canal::codes::kArgumentInvalide, QString::fromUtf8(e.what()));
}

// The request text read as a JSON object, or ErreurRequete.
nlohmann::json LisRequeteAutomatisation(QString const &texte)
{
    nlohmann::json requete;
    try {
        requete = ConvertisChaineEnJSON(texte.toStdString());
    } catch (nlohmann::json::exception const &e) {
        throw ErreurRequete(std::string("Requête invalide : ") + e.what());
    }
    lecture_requete::VerifieObjet(requete);
    return requete;
}

} // namespace

ServeurCOM::InfoPourTimerServeurCOM::~InfoPourTimerServeurCOM() = default;

StDecompteRefAppelEntrant::StDecompteRefAppelEntrant(Application &application) : monApplication(application)
{
    ++monApplication.monNombreAppelsEntrants;
}

StDecompteRefAppelEntrant::~StDecompteRefAppelEntrant()
{
    if (monApplication.monNombreAppelsEntrants > 0)
        --monApplication.monNombreAppelsEntrants;
}

Application::Application() : monHote(ApplicationPourRequetes::Courante())
{
    Initialise(true);
}

Application::Application(ApplicationPourRequetes &application, bool enregistre) : monHote(application)
{
    Initialise(enregistre);
}

void Application::Initialise(bool enregistre)
{
    maMinuterie.setSingleShot(true);
    maMinuterie.setInterval(kDelaiReessaiFileMs);
    connect(&maMinuterie, &QTimer::timeout, this, &Application::PriseTraiteFileAppels, Qt::UniqueConnection);
    if (!enregistre)
        return;

    // Calls reach the GUI thread through its call filter, in the program's mode.
    if (canal::DonneFiltreAppels() == nullptr) {
        IDOleMessageFilter *const filtre = IDOleMessageFilter::Instance();
        filtre->MetsMode(IDOleMessageFilter::kModeQuorvel);
        monFiltrePoseIci = filtre->EnregistreFiltre();
    }

    auto serveur = std::make_unique<canal::ObjetAutomatisation>(ProgIdApplicationQuorvel());
    QPointer<Application> const moi(this);
    serveur->MetsGestionnaire(kDispidExecuteRequete, [moi](QJsonArray const &args) -> QJsonValue {
        if (!moi)
            throw canal::ErreurAutomatisation(canal::codes::kServeurMort, QStringLiteral("L’objet Application est détruit"));
        if (args.size() != 1 || !args.at(0).isString())
            throw canal::ErreurAutomatisation(canal::codes::kArgumentInvalide,
                                              QStringLiteral("ExecuteRequete attend un seul argument, le texte de la requête"));
        return moi->ExecuteRequete(args.at(0).toString());
    });
    QString erreur;
    if (serveur->Ecoute(&erreur)) {
        monServeur = std::move(serveur);
        gApplicationEnregistree = this;
    } else {
        // Another copy serves the name (a second full copy started on purpose):
        // it keeps it.
        JournaliseAutomatisation(NiveauErreur,
                                 QStringLiteral("Objet %1 non enregistré : %2").arg(ProgIdApplicationQuorvel(), erreur));
    }
}

Application::~Application()
{
    if (gApplicationEnregistree == this)
        gApplicationEnregistree = nullptr;
    monServeur.reset();
    if (monFiltrePoseIci)
        IDOleMessageFilter::LibereSingleton();
}

bool Application::EstEnregistre() const
{
    return monServeur != nullptr && monServeur->EstEnEcoute();
}

Application *Application::Instance()
{
    return gApplicationEnregistree;
}

QString Application::ExecuteRequete(QString laRequete)
{
    if (monHote.EnFermeture())
        return QString();
    try {
        nlohmann::json requete = LisRequeteAutomatisation(laRequete);
        if (lecture_requete::Booleen(requete, "Synchrone", true)) {
            StDecompteRefAppelEntrant const garde(*this);
            return static_cast<QString>(GestionnaireConnectionTexteursQuorvel::DonneInstance()->RepondsARequete(requete));
        }
    } catch (ErreurRequete const &e) {
        LeveRequeteIllisible(e);
    }
    bool const etaitVide = maFileAppels.isEmpty();
    maFileAppels.append(ServeurCOM::InfoPourTimerServeurCOM(0, std::move(laRequete)));
    if (etaitVide)
        PosteVidage();
    return QString();
}

void Application::PosteVidage()
{
    // Runs once the call that queued the request has returned.
    QPointer<Application> const moi(this);
    auto vidage = [moi] {
        if (moi)
            moi->PriseTraiteFileAppels();
    };
    if (nbk::FileOperations *const principale = nbk::FileOperations::Principale())
        principale->LanceBlocOperation(vidage);
    else
        QMetaObject::invokeMethod(this, vidage, Qt::QueuedConnection);
}

void Application::PriseTraiteFileAppels()
{
    if (!monHote.EstPrete() || monNombreAppelsEntrants > 0) {
        if (!maMinuterie.isActive())
            maMinuterie.start();
        return;
    }
    StDecompteRefAppelEntrant const garde(*this);
    QList<ServeurCOM::InfoPourTimerServeurCOM> pris;
    pris.swap(maFileAppels);
    QPointer<Application> const moi(this);
    for (qsizetype i = 0; i < pris.size(); ++i) {
        if (!monHote.EstPrete()) {
            // What is left keeps its order, ahead of what arrived meanwhile.
            QList<ServeurCOM::InfoPourTimerServeurCOM> reste = pris.mid(i);
            reste.append(maFileAppels);
            maFileAppels = std::move(reste);
            if (!maMinuterie.isActive())
                maMinuterie.start();
            return;
        }
        if (pris.at(i).Genre() == 0)
            ExecuteDiffere(pris.at(i).Requete());
        if (!moi)
            return; // the request closed the program and its object with it
    }
}

void Application::ExecuteDiffere(QString const &texte)
{
    // No caller waits for this answer: a failure is logged, and the drain goes
    // on with the next request.
    try {
        nlohmann::json requete = LisRequeteAutomatisation(texte);
        GestionnaireConnectionTexteursQuorvel::DonneInstance()->RepondsARequete(requete);
    } catch (std::exception const &e) {
        JournaliseAutomatisation(NiveauErreur, QStringLiteral("Requête différée non traitée : %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        JournaliseAutomatisation(NiveauErreur, QStringLiteral("Requête différée non traitée : exception inconnue"));
    }
}

QString const &ProgIdApplicationQuorvel()
{
    static QString const progId = QStringLiteral("Quorvel.") + QStringLiteral("Application");
    return progId;
}

namespace RegistreServeurQuorvel {

bool EstCommandeEnregistrement(QStringList const &arguments)
{
    static QStringList const commandes{QStringLiteral("-regserver"),   QStringLiteral("/regserver"),
                                       QStringLiteral("-unregserver"), QStringLiteral("/unregserver"),
                                       QStringLiteral("-dumpidl"),     QStringLiteral("/dumpidl")};
    // The words after the program's path, as the system splits a command
    // line: at blanks.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        for (QString const &mot : arguments.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (commandes.contains(mot, Qt::CaseInsensitive))
                return true;
    }
    return false;
}

int ExecuteCommandeEnregistrement(QStringList const &)
{
    // The channel finds the running copy by its socket: there is nothing to
    // register or to remove, for the user or the machine.
    return 0;
}

bool CleServie(QString const &cle)
{
    return cle.endsWith(QLatin1String("Application"), Qt::CaseSensitive);
}

} // namespace RegistreServeurQuorvel

std::shared_ptr<canal::ConnexionCanal> DonneObjetCOMActif(QString const &progId)
{
    canal::ResultatConnexion r = canal::TrouveObjetActif(progId);
    if (r.etat != canal::ResultatConnexion::eEtat::Connectay)
        return nullptr;
    return r.connexion;
}
