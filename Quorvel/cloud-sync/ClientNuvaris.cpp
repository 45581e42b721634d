/*
 * Runs the cloud synchronisation: a background thread repeats a cycle that pulls the account's
 * changes, gives them to the managers, pushes the local changes and takes the records sent back.
 * Documents are read and changed in blocks posted to the main queue, which the thread awaits
 * within a time budget. The shared core, etat, holds the state, the stop flags and the condition
 * that wakes the waits; blocks keep it alive, and find out through soi whether the client still
 * exists. Publications of shared documents run on a worker under the same cycle lock, with a
 * time-out flag and an end flag of their own.
 */
#include "Quorvel/cloud-sync/ClientNuvaris.h"

#include <pthread.h>

#include <chrono>
#include <exception>
#include <set>
#include <system_error>

#include <QDir>
#include <QString>
#include <QUrl>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/DocumentNuvaris.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/RequetesNuvaris.h"
#include "Quorvel/cloud-sync/ServiceNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libcorekit/settings/LecteurServeurJson.h"
#include "libguikit/composites/DAlerte.h"

namespace synchro {

// Set when the main thread did not take a block in time, and cleared at the start of each cycle.
// While it is set, the later blocks of the cycle skip their work.
std::atomic<bool> DelaiFilPrincipalAtteint{false};

namespace {

// Not owned; the destructor clears it when it points to the client being destroyed.
ClientNuvaris *gClient = nullptr;

DJournalisation const kCategorieSynchro(u"Synchro");

// Called without a lock on the thread that writes the entry, so it has to be put in place or
// removed while no client is running.
std::function<void(QString const &)> gEcouteJournal;

void Journal(char const *texte, eNiveauJournal niveau = NiveauInfo)
{
    Journalisation::AjouteEntree(kCategorieSynchro, niveau, texte);
    if (gEcouteJournal)
        gEcouteJournal(QString::fromUtf8(texte));
}

void JournalErreur(QString const &texte) { Journal(texte.toUtf8().constData(), NiveauErreur); }

void Publie(char16_t const *sujet) { GestionnaireNotifications::Instance()->PublieNotification(UniChaine(sujet)); }

// The failures that recur at every cycle reach the service once per run.
enum eRapport : int { kPullDelai = 0, kPullIllisible = 1, kPushDelai = 2, kPushIllisible = 3 };
// Indexed by eRapport: kPushDelai, 2, gives the third text. A new value needs a text here and a
// flag in the array below.
char16_t const *const kTextesRapports[] = {
    u"(Pull) Timeout - Les données reçues n'ont pas toutes été traitées",
    u"(Pull) Erreur de désérialisation de la réponse",
    u"(Push) Timeout - Les données reçues n'ont pas toutes été traitées",
    u"(Push) Erreur de désérialisation de la réponse",
};
std::atomic<bool> gRapportsEnvoyes[4];

void RapporteUneFois(eRapport rapport)
{
    // exchange sets the flag and reads its old value in one step, so two threads that meet the
    // same failure send one report.
    if (!gRapportsEnvoyes[rapport].exchange(true))
        NotifieErreurNuvaris(UniChaine(kTextesRapports[rapport]));
}

// How a cycle ended, which decides what follows: wait a period, start again at once, or end the
// thread. ArretFavoris differs from Quitte in that the cycle itself set the state to stopped.
enum class eFin { AvecAttente, SansAttente, Normale, Quitte, ArretFavoris };

// Recognises HTTP status 413, the answer to a request body that is too large; the status arrives
// as text in the error's details.
bool EstRefusTaille(DErreur const &erreur)
{
    if (!erreur.EstDuDomaine(kDomaineServicesBrenmar) || !erreur.DonneDetails())
        return false;
    std::optional<UniChaine> const statut = erreur.DonneDetailTexte(eCleHttpStatusCode);
    bool ok = false;
    // " 413 " is accepted after trimming, while "413x" makes the conversion fail and is refused.
    return statut && QString(*statut).trimmed().toInt(&ok) == 413 && ok;
}

// Opens a dialogue, so it must run on the GUI thread; the callback is empty because OK is the only
// answer.
void MontreAvertissement(UniChaine const &message, UniChaine const &explication)
{
    DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kAvertissement, message, explication, UniChaine()), DDialogue::kBoutonOk,
            DDialogue::kBoutonOk, DDialogue::kBoutonOk, [](DDialogue::eBoutons const &) {});
}

UniChaine Traduis(char const *identifiant) { return UniChaine(TraduisPourApplication(identifiant)); }

// Whether the address is an https origin on this computer: a test service.
bool EstAdresseBouclage(QString const &adresse)
{
    QUrl const url(adresse);
    if (!url.isValid() || url.scheme() != QStringLiteral("https"))
        return false;
    // host() leaves out the port and the brackets of an IPv6 address. The name is compared whole,
    // so a longer one that merely begins with localhost is refused.
    QString const hote = url.host();
    return hote == QStringLiteral("127.0.0.1") || hote == QStringLiteral("localhost") || hote == QStringLiteral("::1");
}

} // namespace

namespace synchro_essais {
void EcouteJournal(std::function<void(QString const &)> ecoute) { gEcouteJournal = std::move(ecoute); }
// Lets a test see again a report already sent in the same run.
void OublieRapports()
{
    for (std::atomic<bool> &r : gRapportsEnvoyes)
        r = false;
}
} // namespace synchro_essais

// In seconds. The delay in the configuration file counts only when the service address of that
// same file is on this computer; a missing folder, another host or an absent delay gives 120.
int64_t DonneDelaiSynchro()
{
    QString const dossier = RoutinesQuorvelQt::DonneDossierConfiguration();
    if (dossier.isEmpty())
        return 120;
    UniChemin const chemin(dossier + QStringLiteral("/serveur.json"));
    UniChaine const adresse = serveur_json::LisValeurFichier(chemin, UniChaine(u"ServiceNuvaris"));
    if (!EstAdresseBouclage(QString(adresse)))
        return 120;
    std::optional<int32_t> const delai = serveur_json::LisDelaiSynchroFichier(chemin, {adresse});
    return delai ? *delai : 120;
}

ClientNuvaris *DonneClientNuvaris() { return gClient; }

void MetsClientNuvarisPourEssais(ClientNuvaris *client) { gClient = client; }

// ---------------------------------------------------------------------------
// Construction, registration, states

ClientNuvaris::ClientNuvaris(ReglagesClientNuvaris reglages_)
    : reglages(std::move(reglages_)), soi(std::make_shared<ClientNuvaris *>(this))
{
    // The result is not read here: Demarre tries again when the state says that the metadata are
    // not ready.
    InitialiseMetadonnees();
    // Gives Reprends a starting point before any cycle has run.
    debutDernierCycle = Maintenant();
}

// The order matters: the cycle thread is joined first, then the publications are awaited, and only
// then is the pointer in soi cleared, so that blocks still queued find null instead of a dead
// client.
ClientNuvaris::~ClientNuvaris()
{
    Arrete();
    // A publication's worker holds this client: it is told to end (its
    // request cancelled, its waits cut short) and awaited.
    {
        std::unique_lock<std::mutex> verrou(etat->verrou);
        etat->fin = true;
        etat->reveil.notify_all();
        // Each worker lowers the count as its last use of the client, so 0 means that none will
        // touch it again.
        etat->reveil.wait(verrou, [this] { return etat->publications == 0; });
    }
    *soi = nullptr;
    if (gClient == this)
        gClient = nullptr;
}

// Counted in units of 100 ns: one second is 10,000,000. A clock given in reglages must use the
// same unit.
int64_t ClientNuvaris::Maintenant() const
{
    if (reglages.horloge)
        return reglages.horloge();
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
}

// Asked again at each wait, so a changed period counts from the next one.
double ClientNuvaris::Periode() const
{
    return reglages.periode ? reglages.periode() : static_cast<double>(DonneDelaiSynchro());
}

void ClientNuvaris::AjouteGestionnaire(GestionnaireDocumentsSynchronisables *gestionnaire, int typeBit)
{
    if (gestionnaire == nullptr)
        return;
    std::lock_guard<std::mutex> garde(verrouGestionnaires);
    // emplace keeps the manager already registered under the bit. The pointer is not owned and
    // must stay valid as long as the client uses it.
    gestionnaires.emplace(typeBit, gestionnaire);
}

// Null for an unknown type, which callers treat as an element to skip.
GestionnaireDocumentsSynchronisables *ClientNuvaris::DonneGestionnaire(int typeBit) const
{
    std::lock_guard<std::mutex> garde(verrouGestionnaires);
    auto const i = gestionnaires.find(typeBit);
    return i == gestionnaires.end() ? nullptr : i->second;
}

// Returns a copy, so that callers walk the managers without holding the lock while they call into
// them.
std::map<int, GestionnaireDocumentsSynchronisables *> ClientNuvaris::Gestionnaires() const
{
    std::lock_guard<std::mutex> garde(verrouGestionnaires);
    return gestionnaires;
}

// Answers the previous state and sets the state to stopped on success. It must therefore not be
// called while the thread runs, which would end its cycles.
int ClientNuvaris::InitialiseMetadonnees()
{
    if (!GestionnaireMetadonnees::Instance().ChargeSiNecessaire()) {
        TraceSynchro(QStringLiteral("[Synchro] Les métadonnées ne sont pas correctement initialisées"));
        return kMetadonneesNonPretes;
    }
    return etat->valeur.exchange(kArrete);
}

// Needed because assigning a new thread to fil while it is still joinable would terminate the
// program.
void ClientNuvaris::JoinsFilTermine()
{
    // The favourites check ends the thread by itself, after setting the state
    // to stopped: it is joined before anything else starts.
    if (fil.joinable() && etat->valeur.load() == kArrete)
        fil.join();
}

void ClientNuvaris::Demarre()
{
    JoinsFilTermine();
    if (etat->valeur.load() == kMetadonneesNonPretes)
        InitialiseMetadonnees();
    int const courant = etat->valeur.load();
    // A suspended client stays suspended: only Reprends sets it going again.
    if (courant == kEnMarche || courant == kSuspendu) {
        TraceSynchro(QStringLiteral("[Synchro] ClientNuvaris est déjà en marche"));
        return;
    }
    VerifieOuCreeDossierNuvarisCompte(true);
    // Arrete leaves this flag at true, and it is handed to the requests: kept, it would cancel the
    // first ones of the new thread.
    etat->arret = false;
    // Set before the thread exists, because ExecuteCycles ends at once when it finds the client
    // stopped.
    etat->valeur = kEnMarche;
    try {
        fil = std::thread([this] { ExecuteCycles(); });
    } catch (std::system_error const &) {
        // The system refused the thread: the state goes back to stopped so that a later call can
        // try again, and the exception goes on to the caller.
        etat->valeur = kArrete;
        throw;
    }
}

// Returns once the thread has ended, so it must not be called from that thread, which would join
// itself. Waits on the main queue give way to the stop, which lets the main thread call this
// without a deadlock.
void ClientNuvaris::Arrete()
{
    int precedent = 0;
    {
        // The state changes under the lock of the waits; otherwise a thread that had tested the
        // state but not yet begun to wait would miss the wake-up.
        std::lock_guard<std::mutex> garde(etat->verrou);
        precedent = etat->valeur.exchange(kArrete);
        etat->arret = true;
    }
    etat->reveil.notify_all();
    if (fil.joinable())
        fil.join();
    // Published only when the client was not already stopped, so a repeated call announces
    // nothing.
    if (precedent != kArrete)
        Publie(u"ArretNuvarisNotification");
    TraceSynchro(QStringLiteral("[Synchro] ClientNuvaris est arrêté"));
}

// Drops the wish to resume as well: a resumption already planned then finds it false when its time
// comes, and leaves the client suspended.
void ClientNuvaris::Suspends()
{
    repriseDemandee = false;
    SuspendsEtat();
}

void ClientNuvaris::SuspendsDepuisFil()
{
    // The resumption flags belong to the main thread.
    if (nbk::FileOperations *file = nbk::FileOperations::Principale())
        file->LanceBlocOperation([garde = soi] {
            if (ClientNuvaris *client = *garde)
                client->repriseDemandee = false;
        });
    SuspendsEtat();
}

void ClientNuvaris::SuspendsEtat()
{
    if (etat->valeur.load() != kEnMarche)
        return;
    Journal("ESC-120");
    std::lock_guard<std::mutex> garde(etat->verrou);
    int attendu = kEnMarche;
    // Moves only from running to suspended, so a stop that came after the first test stands. A
    // cycle under way is not cut short; the thread sees the suspension when it comes back to the
    // top of its loop.
    etat->valeur.compare_exchange_strong(attendu, kSuspendu);
}

// Keeps the rhythm of the cycles across a suspension by planning the resumption for the end of the
// current period. With a period of 120 s and a last cycle begun 30 s ago, the delay is 90 s; one
// begun 119 s ago leaves 1 s, raised to minimumReprise when that is larger.
void ClientNuvaris::Reprends()
{
    // Noted even when no block is planned below, because one already waiting reads it when it
    // runs.
    repriseDemandee = true;
    if (etat->valeur.load() != kSuspendu || reprisePrevue)
        return;
    // A clock set back counts as no time passed.
    int64_t const ecoule = std::max<int64_t>(0, (Maintenant() - debutDernierCycle.load()) / 10'000'000);
    double const reste = Periode() - static_cast<double>(ecoule);
    double delai = reglages.minimumReprise;
    if (reste >= reglages.minimumReprise) {
        Journal("ESC-131");
        delai = reste;
    } else {
        Journal("ESC-141");
    }
    reprisePrevue = true;
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr)
        return;
    file->LanceBlocOperationApresTemps(delai, [garde = soi] {
        ClientNuvaris *client = *garde;
        if (client == nullptr)
            return;
        client->reprisePrevue = false;
        // A suspension since the request cancelled it; the state is left alone.
        if (!client->repriseDemandee) {
            Journal("ESC-160");
            return;
        }
        Journal("ESC-150");
        {
            std::lock_guard<std::mutex> verrou(client->etat->verrou);
            int attendu = kSuspendu;
            // Only a suspended client is set going: a stop that came in the meantime is not
            // undone.
            client->etat->valeur.compare_exchange_strong(attendu, kEnMarche);
        }
        client->etat->reveil.notify_all();
    });
}

// The managers are switched before the thread starts, so that the first cycle finds them prepared.
void ClientNuvaris::ActiveGestionnairesEtDemarre()
{
    for (auto const &[bit, gestionnaire] : Gestionnaires())
        gestionnaire->ActiveSynchronisation();
    Demarre();
}

// Brings the managers and the thread in line with the settings: each manager is switched on or
// off, and the thread runs only if at least one is active. For a suspended client Demarre changes
// nothing, so the suspension stays.
void ClientNuvaris::MetsAJourSelonReglages()
{
    bool unActif = false;
    for (auto const &[bit, gestionnaire] : Gestionnaires()) {
        bool const active = gestionnaire->EstSynchroActive();
        if (active)
            gestionnaire->ActiveSynchronisation();
        else
            gestionnaire->DesactiveSynchronisation();
        unActif = unActif || active;
    }
    if (!unActif)
        Arrete();
    else if (etat->valeur.load() != kEnMarche)
        Demarre();
}

// The thread is stopped first, so that no cycle works with the managers while they are being
// switched off.
void ClientNuvaris::ArreteEtDesactiveGestionnaires()
{
    Journal("FSC-204");
    Arrete();
    for (auto const &[bit, gestionnaire] : Gestionnaires())
        gestionnaire->DesactiveSynchronisation();
}

void ClientNuvaris::DesactiveGestionnaires(int masque)
{
    // One common bit is enough: the mask 6 reaches the managers 2 and 4 and leaves 1, 8 and 16 at
    // work.
    for (auto const &[bit, gestionnaire] : Gestionnaires())
        if ((bit & masque) != 0)
            gestionnaire->DesactiveSynchronisation();
}

std::vector<std::shared_ptr<Metadonnees>> ClientNuvaris::RassembleMetadonneesLocales(int masque) const
{
    std::vector<std::shared_ptr<Metadonnees>> liste;
    for (auto const &[bit, gestionnaire] : Gestionnaires()) {
        // Here a manager must lie wholly inside the mask: with 6, the bit 2 passes and the bit 8
        // does not. The records listed are the live ones, so the callers run this in a main-thread
        // block and copy them.
        if ((bit & ~masque) != 0 || !gestionnaire->EstSynchroActive())
            continue;
        for (std::shared_ptr<Metadonnees> const &m : gestionnaire->DonneMetadonneesLocales())
            if (m)
                liste.push_back(m);
    }
    return liste;
}

// Joins the active kinds in one mask: 2 and 16 together give 18. The pull sends it to the service.
int ClientNuvaris::DonneTypesActifs() const
{
    int types = 0;
    for (auto const &[bit, gestionnaire] : Gestionnaires())
        if (gestionnaire->EstSynchroActive())
            types |= gestionnaire->DonneTypeNuvaris();
    return types;
}

void ClientNuvaris::OuvreSessionNuvaris(std::function<void(bool, std::optional<DErreur> const &)> rappel)
{
    std::optional<UniChaine> const jeton = CreeGestionnaireJetonAuthentification()->DonneJetonCompte();
    // Without a token no request is made and the callback runs at once, on the caller's thread,
    // with false and no error. After a request it comes later, through the main queue.
    if (!jeton || jeton->EstVide()) {
        if (rappel)
            rappel(false, std::nullopt);
        return;
    }
    ServiceNuvaris::AuthentifieToi(
        *jeton, [rappel = std::move(rappel)](std::optional<UniChaine> const &session, std::optional<DErreur> const &e) {
            bool const ouverte = session.has_value() && !e.has_value();
            nbk::FileOperations *file = nbk::FileOperations::Principale();
            if (file != nullptr && rappel)
                file->LanceBlocOperation([rappel, ouverte, e] { rappel(ouverte, e); });
        });
}

// ---------------------------------------------------------------------------
// Waits

void ClientNuvaris::AttendsSurEtat(std::function<bool()> condition, int64_t delaiMs)
{
    // The condition is tested with the lock held and must not take it again; a stop ends the wait
    // even if it is not met.
    std::unique_lock<std::mutex> verrou(etat->verrou);
    etat->reveil.wait_for(verrou, std::chrono::milliseconds(delaiMs),
                          [&] { return etat->valeur.load() == kArrete || condition(); });
}

void ClientNuvaris::AttendsProchainCycle(double secondes)
{
    // Written as a negation so that a period that is not a number is refused along with 0 and
    // negative ones.
    if (etat->valeur.load() == kArrete || !(secondes > 0))
        return;
    std::unique_lock<std::mutex> verrou(etat->verrou);
    // Tested again under the lock: a stop between the first test and the lock has already sent its
    // wake-up, and the wait would last the whole period.
    if (etat->valeur.load() == kArrete)
        return;
    // Woken by Arrete and by a resumption only: no test after waking.
    etat->reveil.wait_for(verrou, std::chrono::duration<double>(secondes));
}

// Runs a block on the main thread and waits for it, so it must be called from another thread. True
// means that the block came to its end, even by an exception or with its work skipped; what it
// obtained has to be read from what it shares. False means a time-out or a stop.
bool ClientNuvaris::LanceEtAttends(std::function<void()> bloc)
{
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr || etat->valeur.load() == kArrete) {
        DelaiFilPrincipalAtteint = true;
        return false;
    }
    // Shared by the block and this wait: the block may run after the wait
    // gave up, and then touches nothing of the cycle.
    struct RendezVous {
        // The three marks are read and written under the core's lock; commence separates a main
        // thread at work from one that never came.
        bool commence = false;
        bool fini = false;
        bool abandonne = false;
    };
    auto rdv = std::make_shared<RendezVous>();
    // Keeps the lock and the condition alive for a block that runs after the client has gone.
    std::shared_ptr<Noyau> noyau = etat;
    file->LanceBlocOperation([rdv, noyau, bloc = std::move(bloc)] {
        {
            std::lock_guard<std::mutex> verrou(noyau->verrou);
            // The caller has given up and may no longer exist, so what the block captured must not
            // be used.
            if (rdv->abandonne)
                return;
            rdv->commence = true;
        }
        // After one time-out the remaining blocks of the cycle do nothing: they would work on a
        // cycle already being given up.
        if (!DelaiFilPrincipalAtteint.load()) {
            try {
                // An exception must not reach the event loop, and fini must still be set: the
                // thread waits without limit once the block has begun.
                bloc();
            } catch (std::exception const &e) {
                TraceSynchro(QStringLiteral("[Synchro] Exception: ") + QString::fromUtf8(e.what()));
                JournalErreur(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
            } catch (...) {
                TraceSynchro(QStringLiteral("[Synchro] Exception"));
                JournalErreur(QStringLiteral("Exception"));
            }
        }
        {
            std::lock_guard<std::mutex> verrou(noyau->verrou);
            rdv->fini = true;
        }
        noyau->reveil.notify_all();
    });
    std::unique_lock<std::mutex> verrou(noyau->verrou);
    noyau->reveil.wait_for(verrou, std::chrono::milliseconds(reglages.attenteFilPrincipalMs),
                           [&] { return rdv->fini || noyau->valeur.load() == kArrete; });
    // A block already running is the main thread working for this cycle (a
    // large document's merge): giving up on it would end the cycle before
    // its push, pass after pass while the document keeps changing. Its end
    // is awaited, the stop still ending the wait; the budget is for a main
    // thread that never came to the block.
    if (rdv->commence)
        noyau->reveil.wait(verrou, [&] { return rdv->fini || noyau->valeur.load() == kArrete; });
    if (rdv->fini)
        return true;
    // Still under the lock, so the block cannot begin between the decision to give up and this
    // mark.
    rdv->abandonne = true;
    DelaiFilPrincipalAtteint = true;
    return false;
}

// ---------------------------------------------------------------------------
// The cycle

void ClientNuvaris::ExecuteCycles()
{
    Journal("ESC-100");
    pthread_setname_np(pthread_self(), "Nuvaris");
    // Counts the cycles in a row that asked for an immediate retry; ExecuteUnCycle resets it after
    // the other ends that go on.
    int enchaines = 0;
    for (;;) {
        int const courant = etat->valeur.load();
        if (courant != kEnMarche && courant != kSuspendu) {
            Journal("ESC-180");
            return;
        }
        if (courant == kSuspendu) {
            std::unique_lock<std::mutex> verrou(etat->verrou);
            attendReprise = true;
            // Any change of state ends the wait, a stop included, so the loop goes back to read
            // the state again rather than start a cycle.
            etat->reveil.wait(verrou, [&] { return etat->valeur.load() != kSuspendu; });
            attendReprise = false;
            continue;
        }
        // A time-out of the previous cycle must not empty the blocks of this one.
        DelaiFilPrincipalAtteint = false;
        // Keeps publications out during the cycle. ExecuteUnCycle releases it itself, since the
        // moment depends on how the cycle ended.
        std::unique_lock<std::mutex> cycle(verrouCycle);
        if (!ExecuteUnCycle(cycle, enchaines))
            return;
    }
}

// Answers false when the thread must end. The work is in a lambda whose early returns name the
// kind of end; the waits and the release of the lock are gathered in the switch after it.
bool ClientNuvaris::ExecuteUnCycle(std::unique_lock<std::mutex> &cycle, int &enchaines)
{
    // The start is recorded before it is announced: a resumption that follows
    // the announcement counts from this cycle.
    debutDernierCycle = Maintenant();
    Journal("ESC-110");
    eFin fin = eFin::AvecAttente;
    // An exception must never reach the thread's top: the cycle ends as
    // after an error nobody handled.
    try {
        fin = [this] {
            auto const arrete = [this] { return etat->valeur.load() == kArrete; };
            TraceSynchro(QStringLiteral("[Synchro] Pull"));

            // An absent value tells that the block timed out, threw or was skipped, and the cycle
            // stops there; an empty list is a valid answer, and the pull then asks without any
            // known record.
            auto connus = std::make_shared<std::optional<std::vector<std::shared_ptr<Metadonnees>>>>();
            LanceEtAttends([this, connus] {
                // Copies: the thread reads them while the main thread goes on.
                std::vector<std::shared_ptr<Metadonnees>> copies;
                for (std::shared_ptr<Metadonnees> const &m : RassembleMetadonneesLocales(kTousLesTypes))
                    copies.push_back(std::make_shared<Metadonnees>(*m));
                *connus = std::move(copies);
            });
            if (arrete())
                return eFin::Quitte;
            if (!connus->has_value())
                return eFin::AvecAttente;

            UniChaine const corps = EcrisJsonCompact(CreeCorpsTireDonnees(**connus));
            // Deleted and shared documents are asked for as well. The stop flag goes along so that
            // the request can be cut short.
            ServiceNuvaris::Resultat pull = ServiceNuvaris::TireDonneesUtilisateur(
                corps, eOptionsPullInclusSupprimay | eOptionsPullInclusPartageay, DonneTypesActifs(), &etat->arret);
            if (arrete())
                return eFin::Quitte;
            if (pull.second) {
                DErreur const &erreur = *pull.second;
                // A handled error that leaves the token invalid suspends the client, and
                // SansAttente then brings the thread to the suspended wait at once. With a token
                // still valid, the code goes on to read the answer below.
                if (TraiteErreur(erreur)) {
                    if (!DonneInfosCompte().JetonNuvarisEstValide()) {
                        SuspendsDepuisFil();
                        return eFin::SansAttente;
                    }
                } else if (TraiteErreurGuid(erreur)) {
                    // The faulty identifiers have been reset, so a new pull straight away can
                    // succeed.
                    return eFin::SansAttente;
                } else {
                    TraceSynchro(QStringLiteral("[Synchro] Erreur! - ") + QString(erreur.DonneTexte()));
                    JournalErreur(erreur.DonneTexte());
                    return eFin::AvecAttente;
                }
            }
            if (arrete())
                return eFin::Quitte;

            std::optional<std::vector<StructDonneesEtMetadonnees>> recus;
            if (pull.first)
                recus = LisReponsePull(*pull.first);
            // Covers an absent body as well as one that cannot be read.
            if (!recus) {
                TraceSynchro(QStringLiteral(
                    "[Synchro] Erreur: la réponse reçue ne peut être désérialisée au format Json"));
                Journal("pull - réponse ne peut être désérialisée", NiveauErreur);
                RapporteUneFois(kPullIllisible);
                // The pull is announced as complete on this end too, unlike the ends on a service
                // error or a time-out.
                Publie(u"PullCompletay");
                return eFin::AvecAttente;
            }

            // Moved into shared storage, since the block may outlive this wait.
            auto elements = std::make_shared<std::vector<StructDonneesEtMetadonnees>>(std::move(*recus));
            auto changements = std::make_shared<bool>(false);
            bool const recuATemps = LanceEtAttends([this, elements, changements] {
                for (StructDonneesEtMetadonnees const &e : *elements) {
                    GestionnaireDocumentsSynchronisables *g = DonneGestionnaire(e.metadonnees.DonneType());
                    // Elements of a kind that is unknown or switched off meanwhile are dropped
                    // without an error.
                    if (g == nullptr || !g->EstSynchroActive())
                        continue;
                    // True asks for the general refresh below; the additional information is
                    // merged after the document itself has been taken.
                    if (g->PrendsDocumentRecu(e))
                        *changements = true;
                    if (e.informations)
                        g->FusionneInfosDocument(e.metadonnees, *e.informations);
                }
            });
            // Tested before the result, because a stop also makes the wait answer false and must
            // not be reported as a time-out.
            if (arrete())
                return eFin::Quitte;
            if (!recuATemps) {
                RapporteUneFois(kPullDelai);
                return eFin::AvecAttente;
            }
            if (*changements) {
                // The windows are refreshed before the push; if the main thread does not come, the
                // cycle ends without one.
                if (!LanceEtAttends([] {
                        if (Appli *appli = Appli::Instance())
                            appli->RafraichisApresSynchro();
                    }))
                    return arrete() ? eFin::Quitte : eFin::AvecAttente;
            }
            Publie(u"PullCompletay");

            for (auto const &[bit, g] : Gestionnaires()) {
                // Only the kind 1, the favourites, can end the client in this way; a blocking
                // error of another manager is left aside here.
                if (g->DonneTypeNuvaris() != 1 || !g->AErreurBloquante())
                    continue;
                std::optional<DErreur> const erreur = g->DonneErreur();
                if (nbk::FileOperations *file = nbk::FileOperations::Principale())
                    file->LanceBlocOperation([erreur] {
                        // The block works on a copy of the error; one that has been cleared since
                        // the test is replaced by a general one of the favourites' domain.
                        if (Appli *appli = Appli::Instance())
                            appli->TraiteFavorisIncompatibles(erreur.value_or(DErreur(kDomaineFavoris, 2)));
                    });
                TraceSynchro(QStringLiteral("[Synchro] Arrêt du ClientNuvaris"));
                {
                    std::lock_guard<std::mutex> verrou(etat->verrou);
                    // Set directly because Arrete would join the thread it was called from.
                    // JoinsFilTermine joins it at the next start.
                    etat->valeur = kArrete;
                }
                etat->reveil.notify_all();
                return eFin::ArretFavoris;
            }
            if (arrete())
                return eFin::Quitte;

            TraceSynchro(QStringLiteral("[Synchro] Push"));
            std::optional<std::vector<StructDonneesEtMetadonnees>> envois = DonneDonneesEtMetadonneesLocales();
            if (arrete()) {
                // The documents were prepared for this push: leaving without the service's answer
                // has to undo that.
                AnnulePush();
                return eFin::Quitte;
            }
            if (!envois)
                return eFin::AvecAttente;
            nlohmann::json const corpsPush = CreeCorpsPousseDonnees(*envois);
            auto const documents = corpsPush.find("documents");
            // The usual end when nothing changed locally: the service is not called a second time.
            if (documents == corpsPush.end() || documents->empty())
                return eFin::Normale;

            ServiceNuvaris::Resultat push = ServiceNuvaris::PousseDonneesUtilisateur(EcrisJsonCompact(corpsPush), &etat->arret);
            if (arrete()) {
                AnnulePush();
                return eFin::Quitte;
            }
            if (push.second) {
                DErreur const &erreur = *push.second;
                // Undone before the error is looked at, so that each way out below leaves the
                // documents ready for another push.
                AnnulePush();
                if (TraiteErreur(erreur)) {
                    if (!DonneInfosCompte().JetonNuvarisEstValide()) {
                        SuspendsDepuisFil();
                        return eFin::SansAttente;
                    }
                } else {
                    if (EstRefusTaille(erreur)) {
                        // The longest content in characters; the first of equal ones.
                        StructDonneesEtMetadonnees const *plusGrand = nullptr;
                        // Starts below 0 so that an element without contents, counted as 0, can
                        // still be chosen. Sizes of 40, 90 and 90 give the second element, whose
                        // kind is the one to be switched off.
                        qsizetype taille = -1;
                        for (StructDonneesEtMetadonnees const &e : *envois) {
                            qsizetype const t = e.donnees ? QString(*e.donnees).size() : 0;
                            if (t > taille) {
                                taille = t;
                                plusGrand = &e;
                            }
                        }
                        if (plusGrand != nullptr)
                            TraiteErreurRequeteTropLongue(erreur, plusGrand->metadonnees);
                    }
                    TraceSynchro(QStringLiteral("[Synchro] Erreur! -- ") + QString(erreur.DonneTexte()));
                    JournalErreur(erreur.DonneTexte());
                    return eFin::AvecAttente;
                }
            }
            if (arrete())
                return eFin::Quitte;
            std::optional<std::vector<Metadonnees>> retour;
            if (push.first)
                retour = LisReponsePush(*push.first);
            if (!retour) {
                TraceSynchro(QStringLiteral(
                    "[Synchro] Erreur: la réponse reçu ne peut être désérialisée au format Json"));
                Journal("push - réponse ne peut être désérialisée", NiveauErreur);
                RapporteUneFois(kPushIllisible);
                // The service may have stored the documents, but without its records the push
                // cannot be completed here, so the changes stay pending.
                AnnulePush();
                return eFin::AvecAttente;
            }
            auto metas = std::make_shared<std::vector<Metadonnees>>(std::move(*retour));
            // The records sent back are taken first; only then do the active managers complete
            // their push, with the new values in place.
            bool const prisATemps = LanceEtAttends([this, metas] {
                for (Metadonnees const &m : *metas) {
                    GestionnaireDocumentsSynchronisables *g = DonneGestionnaire(m.DonneType());
                    if (g != nullptr && g->EstSynchroActive())
                        g->PrendsMetadonneesDocument(m);
                }
                for (auto const &[bit, g] : Gestionnaires())
                    if (g->EstSynchroActive())
                        g->AppliqueMisesAJour();
            });
            if (!prisATemps) {
                // A stop also ends the wait with false and is no time-out, hence no report.
                if (!arrete())
                    RapporteUneFois(kPushDelai);
                AnnulePush();
                return arrete() ? eFin::Quitte : eFin::AvecAttente;
            }
            return eFin::Normale;
        }();
    } catch (std::exception const &e) {
        TraceSynchro(QStringLiteral("[Synchro] Exception: ") + QString::fromUtf8(e.what()));
        JournalErreur(QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
        fin = eFin::AvecAttente;
    } catch (...) {
        TraceSynchro(QStringLiteral("[Synchro] Exception"));
        JournalErreur(QStringLiteral("Exception"));
        fin = eFin::AvecAttente;
    }

    switch (fin) {
    case eFin::AvecAttente:
        enchaines = 0;
        AttendsProchainCycle(Periode());
        cycle.unlock();
        return true;
    // The ends 1, 2 and 3 in a row start again at once; the fourth waits for one period and sets
    // the count back to 0.
    case eFin::SansAttente:
        // A service that keeps asking for an immediate retry gets the period
        // after three.
        if (++enchaines > 3) {
            enchaines = 0;
            AttendsProchainCycle(Periode());
        }
        cycle.unlock();
        return true;
    case eFin::Normale:
        enchaines = 0;
        // Released before the wait, so that a publication can run between two cycles.
        cycle.unlock();
        Journal("ESC-170");
        AttendsProchainCycle(Periode());
        return true;
    case eFin::Quitte:
        cycle.unlock();
        Journal("ESC-180");
        return false;
    case eFin::ArretFavoris:
        cycle.unlock();
        return false;
    }
    return false;
}

// Collects, on the main thread, what each active manager has to send; no value means that the
// thread did not come in time or that the client stopped, while an empty list means nothing to
// send.
std::optional<std::vector<StructDonneesEtMetadonnees>> ClientNuvaris::DonneDonneesEtMetadonneesLocales()
{
    TraceSynchro(QStringLiteral("[Synchro] DonneDonneesEtMetadonneesLocales: début"));
    auto resultat = std::make_shared<std::vector<StructDonneesEtMetadonnees>>();
    bool const fini = LanceEtAttends([this, resultat] {
        static QString const prefixe = QStringLiteral("[Synchro] DonneDonneesEtMetadonneesLocales: ");
        Appli *appli = Appli::Instance();
        for (auto const &[bit, g] : Gestionnaires()) {
            if (!g->EstSynchroActive())
                continue;
            TraceSynchro(prefixe + QStringLiteral("DebutePush"));
            for (std::shared_ptr<Metadonnees> const &m : g->DonneMetadonneesLocales()) {
                if (!m)
                    continue;
                // The decisions below rest on one state of the record, even if the calls in
                // between change the live one.
                Metadonnees const copie(*m);
                TraceSynchro(prefixe + QString(copie.DonneTexte()));
                DocumentNuvaris *document = g->TrouveOuCreeDocumentNuvaris(copie);
                // Shared documents are left out of the cycle's push; ExecutePublication is what
                // sends them.
                if (document == nullptr || (appli != nullptr && !appli->PeutMettreAJourDocumentSynchronise(document)) ||
                    copie.EstPartageay())
                    continue;
                TraceSynchro(prefixe + QStringLiteral("PeutSynchroniserDocument"));
                if (copie.EstModifiay()) {
                    QByteArray const contenu = document->DonneDonnees();
                    // A modified document without contents is not sent, so that nothing empty
                    // replaces the service's copy.
                    if (!contenu.isEmpty()) {
                        TraceSynchro(prefixe + QStringLiteral("EstModifiay() ET Taille()"));
                        StructDonneesEtMetadonnees element;
                        element.metadonnees = copie;
                        element.donnees = EncodeContenu(contenu);
                        element.informations = g->DonneDonneesEtMetadonneesDocument(m);
                        resultat->push_back(std::move(element));
                    }
                } else if (copie.EstSupprimay()) {
                    TraceSynchro(prefixe + QStringLiteral("EstSupprimay() ???"));
                    StructDonneesEtMetadonnees element;
                    element.metadonnees = copie;
                    resultat->push_back(std::move(element));
                }
                // Prepared even when it had nothing to send, so every document that passed the
                // tests above goes through this step.
                document->PreparePush();
            }
        }
    });
    if (!fini) {
        TraceSynchro(QStringLiteral("[Synchro] DonneDonneesEtMetadonneesLocales: Fin (délai atteint)"));
        return std::nullopt;
    }
    TraceSynchro(QStringLiteral("[Synchro] DonneDonneesEtMetadonneesLocales: Fin"));
    return std::move(*resultat);
}

// Tells every manager that its changes are pending again, after a push that was refused,
// unreadable, late or stopped.
void ClientNuvaris::AnnulePush()
{
    // Runs even when the wait runs out or the client stops: a snapshot left
    // pending would keep its document from the next pushes.
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr)
        return;
    struct Fait {
        bool fini = false;
    };
    auto fait = std::make_shared<Fait>();
    std::shared_ptr<Noyau> noyau = etat;
    // Unlike the block of LanceEtAttends, this one is not given up after the wait: it runs
    // whenever the main thread comes, provided that soi still leads to a client.
    file->LanceBlocOperation([garde = soi, fait, noyau] {
        if (ClientNuvaris *client = *garde)
            for (auto const &[bit, g] : client->Gestionnaires())
                g->NoteModificationsEnAttente();
        {
            std::lock_guard<std::mutex> verrou(noyau->verrou);
            fait->fini = true;
        }
        noyau->reveil.notify_all();
    });
    std::unique_lock<std::mutex> verrou(noyau->verrou);
    // Bounded, and its result is not read: the cycle only gives the main thread a chance to finish
    // before it goes on.
    noyau->reveil.wait_for(verrou, std::chrono::milliseconds(reglages.attenteFilPrincipalMs),
                           [&] { return fait->fini || noyau->valeur.load() == kArrete; });
}

// ---------------------------------------------------------------------------
// Error handling

bool ClientNuvaris::TraiteErreur(DErreur const &erreur)
{
    // True means that the error was dealt with here: duplicates renumbered, or the user signed
    // out. Errors of another domain, without details or of another kind are left to the caller.
    TraceSynchro(QStringLiteral("[Synchro] TraiteErreur() -- ") + QString(erreur.DonneTexte()));
    if (!erreur.EstDuDomaine(kDomaineServicesBrenmar) || !erreur.DonneDetails())
        return false;
    // This code brings a list of identifiers and is settled by renumbering; no table of the new
    // ones is needed in a cycle.
    if (erreur.DonneCode() == 304)
        return TraiteErreurDoublons(*erreur.DonneDetails(), nullptr);
    DErreur::Details const &details = *erreur.DonneDetails();
    auto const detail = details.find(eCleErreurSousJacente);
    if (detail == details.end())
        return false;
    // A detail of another kind is the reading side's fault: not handled.
    UniChaine const *texte = std::get_if<UniChaine>(&detail->second);
    if (texte == nullptr)
        return false;
    bool ok = false;
    // " 121 " is read as 121, while "12x" fails the conversion and leaves the error unhandled.
    int const n = QString(*texte).trimmed().toInt(&ok);
    if (!ok || (n != 120 && n != 121))
        return false;

    // Done on the calling thread before the alert is queued, because the cycle checks the token as
    // soon as this answers true.
    CreeGestionnaireJetonAuthentification()->SupprimeJetonCompte();
    OublieSessionNuvaris();
    if (nbk::FileOperations *file = nbk::FileOperations::Principale())
        file->LanceBlocOperation([garde = soi, n] {
            // Shown before the client stops: the user signs in again in the
            // account panel, which starts it again.
            MontreAvertissement(Traduis("La synchronisation a été désactivée."),
                                FormateTexteQuorvel("Veuillez vous reconnecter à votre compte dans le panneau de "
                                                    "réglages « Synchronisation ».\n\n Code d’erreur\u00a0: {1}",
                                                    UniChaine(QString::number(n))));
            // Read after the alert, since the client may have been destroyed while the dialogue
            // was open.
            ClientNuvaris *client = *garde;
            if (client == nullptr)
                return;
            client->ArreteEtDesactiveGestionnaires();
        });
    return true;
}

// The cycle's form: its waits give way to a stop of the client, whereas a publication passes its
// own time-out flag.
bool ClientNuvaris::TraiteErreurDoublons(DErreur::Details const &details, std::map<UniChaine, UniChaine> *resultat)
{
    return TraiteErreurDoublons(details, resultat, nullptr);
}

bool ClientNuvaris::TraiteErreurDoublons(DErreur::Details const &details, std::map<UniChaine, UniChaine> *resultat,
                                         std::shared_ptr<std::atomic<bool>> const &delaiPublication)
{
    auto const detail = details.find(eCleDoublons);
    if (detail == details.end())
        return false;
    auto const *liste = std::get_if<std::vector<UniChaine>>(&detail->second);
    if (liste == nullptr)
        return false;
    // Each identifier has its own block, so a long list does not hold the main thread in one go. A
    // stop ends the loop early, and the answer is still true.
    for (UniChaine const &brut : *liste) {
        QString identifiant(brut);
        // The service may send 32 digits without hyphens, while the records use the form
        // 8-4-4-4-12. Each position counts the hyphens already inserted:
        // 0123456789abcdef0123456789abcdef becomes 01234567-89ab-cdef-0123-456789abcdef. The size
        // test keeps a shorter text from being extended.
        if (!identifiant.contains(u'-'))
            for (int position : {8, 13, 18, 23})
                if (position <= identifiant.size())
                    identifiant.insert(position, u'-');
        auto nouveau = std::make_shared<UniChaine>();
        UniChaine const id(identifiant);
        // The identifier does not tell which of the two managers has the document, so both are
        // asked; an empty answer means that it was not renumbered there.
        auto renumerote = [this, id, nouveau] {
            for (int bit : {2, 4})
                if (GestionnaireDocumentsSynchronisables *g = DonneGestionnaire(bit)) {
                    UniChaine const n = g->RenumeroteDocument(id);
                    if (!n.EstVide())
                        *nouveau = n;
                }
        };
        if (delaiPublication)
            LanceEtAttendsPublication(renumerote, delaiPublication);
        else
            LanceEtAttends(renumerote);
        // Links the old identifier to the new one, or to an empty text when nothing was
        // renumbered; the first entry stands if the list repeats itself.
        if (resultat != nullptr && resultat->find(id) == resultat->end())
            resultat->emplace(id, *nouveau);
        if (delaiPublication ? etat->fin.load() : etat->valeur.load() == kArrete)
            break;
    }
    return true;
}

// True asks the cycle to start again at once. The records whose identifiers the service refused
// are reset, so that the next exchange treats them afresh.
bool ClientNuvaris::TraiteErreurGuid(DErreur const &erreur)
{
    if (!erreur.DonneDetails())
        return false;
    std::optional<UniChaine> const json = erreur.DonneDetailTexte(eCleJsonErreur);
    if (!json)
        return false;
    // A set: the records are walked once, whatever the body's length (the
    // block runs on the GUI thread).
    std::set<UniChaine> guids;
    // Empty identifiers are dropped: they would point to no record in particular.
    for (ErreurDocument const &e : LisErreursGuid(*json))
        if (!e.first.EstVide())
            guids.insert(e.first);
    if (guids.empty())
        return false;
    auto reinitialises = std::make_shared<int>(0);
    // On the main thread, as every change of a record, and saved after.
    LanceEtAttends([this, guids = std::move(guids), reinitialises] {
        GestionnaireMetadonnees &gm = GestionnaireMetadonnees::Instance();
        for (auto const &[bit, g] : Gestionnaires())
            for (std::shared_ptr<Metadonnees> const &m : g->DonneMetadonneesLocales())
                if (m && !m->DonneGuid().EstVide() && guids.count(m->DonneGuid()) > 0) {
                    m->Reinitialise(true);
                    gm.ValeursChangees(*m);
                    ++*reinitialises;
                }
        // Written once after the walk, and not at all when no record matched.
        if (*reinitialises > 0)
            gm.Sauvegarde();
    });
    // Only a reset sends the documents again: anything else would retry for
    // nothing.
    return *reinitialises > 0 && !DelaiFilPrincipalAtteint.load();
}

// Switches off the kind of the document given, as the same request would be refused again at every
// cycle.
void ClientNuvaris::TraiteErreurRequeteTropLongue(DErreur const &erreur, Metadonnees const &metadonnees)
{
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr)
        return;
    // Only these two values go into the block: the error and the record are references that may be
    // gone when it runs.
    int const type = metadonnees.DonneType();
    int64_t const code = erreur.DonneCode();
    file->LanceBlocOperation([garde = soi, type, code] {
        char const *message = nullptr;
        int masque = 0;
        switch (type) {
        case 1:
            message = "La synchronisation des favoris a été désactivée.";
            masque = 1;
            break;
        case 2:
        // The kinds 2 and 4 share one message and the mask 6, so they are switched off together
        // whichever one was too large. An unknown kind changes nothing and shows nothing.
        case 4:
            message = "La synchronisation des données personnelles a été désactivée.";
            masque = 6;
            break;
        case 8:
            message = "La synchronisation des jeux de réglages a été désactivée.";
            masque = 8;
            break;
        case 16:
            message = "La synchronisation des alertes masquées a été désactivée.";
            masque = 16;
            break;
        default:
            return;
        }
        UniChaine const texte = Traduis(message);
        // The setting goes off before the managers, which may read it to tell whether they are
        // active.
        if (Appli *appli = Appli::Instance())
            appli->DesactivePreferencesSynchro(masque);
        if (ClientNuvaris *client = *garde)
            client->DesactiveGestionnaires(masque);
        QString const explication =
            QString(Traduis("La taille totale des fichiers à transmettre dépasse la limite maximale permise.")) +
            QStringLiteral("\n\n") +
            QString(FormateTexteQuorvel("Code d’erreur\u00a0: {1}", UniChaine(QString::number(code))));
        // Shown last, so that the kind is already off while the dialogue is open.
        MontreAvertissement(texte, UniChaine(explication));
    });
}

// ---------------------------------------------------------------------------
// Sharing

namespace {

// Runs on the main queue, where the managers and windows live; at once when
// there is none (a program without an event loop).
void SurFilPrincipal(std::function<void()> bloc)
{
    if (nbk::FileOperations *file = nbk::FileOperations::Principale())
        file->LanceBlocOperation(std::move(bloc));
    else
        bloc();
}

} // namespace

// Derives the four marks from what was published. No option and no public subscription clears them
// all, which is how a sharing ends; a public subscription alone gives owner, shared and public,
// but not imposed. With several options, the first one decides the imposed mark.
void ClientNuvaris::AppliqueRegleDrapeaux(Metadonnees &metadonnees, std::vector<OptionsPublication> const &options,
                                          bool abonnementPublic)
{
    bool const partage = !options.empty() || abonnementPublic;
    metadonnees.MetsEstProprietaire(partage);
    metadonnees.MetsEstPartageay(partage);
    metadonnees.MetsEstImposay(!options.empty() && options.front().imposay);
    metadonnees.MetsEstAbonnementPublic(abonnementPublic);
}

void ClientNuvaris::ModifieOptionsPublication(UniChaine const &idDocument,
                                              std::vector<OptionsPublication> const &options, bool abonnementPublic,
                                              RappelPartage rappel)
{
    // The answer comes on the network kit's thread: the record is changed
    // on the main queue, beside the cycle's blocks, never from that thread.
    ServiceNuvaris::PousseOptionsPublicationPourDocument(
        idDocument, options, abonnementPublic,
        [garde = soi, idDocument, options, abonnementPublic, rappel](std::optional<DErreur> const &erreur) {
            SurFilPrincipal([garde, idDocument, options, abonnementPublic, rappel, erreur] {
                // The local record follows the service: a refusal changes nothing here, and the
                // callback still receives the error.
                if (!erreur && *garde != nullptr)
                    for (int const bit : {2, 4}) {
                        GestionnaireDocumentsSynchronisables *g = (*garde)->DonneGestionnaire(bit);
                        DocumentNuvaris *document = g != nullptr ? g->TrouveDocumentNuvaris(idDocument) : nullptr;
                        if (document == nullptr || !document->DonneMetadonnees())
                            continue;
                        // The marks are set on a copy and given back through the manager, by the
                        // same way as a record from the service. The loop stops at the first
                        // manager that knows the document.
                        Metadonnees copie = *document->DonneMetadonnees();
                        AppliqueRegleDrapeaux(copie, options, abonnementPublic);
                        g->PrendsMetadonneesDocument(copie);
                        break;
                    }
                if (rappel)
                    rappel(erreur);
            });
        });
}

void ClientNuvaris::ArretePartageDocument(UniChaine const &idDocument, RappelPartage rappel)
{
    // No option and no public subscription: the rule above then clears the marks.
    ModifieOptionsPublication(idDocument, {}, false, std::move(rappel));
}

void ClientNuvaris::AttribuePublication(UniChaine const &idDocument, int idDestinataire,
                                        UniChaine const &nomUtilisateur, RappelPartage rappel)
{
    // Refused without a request; the callback goes through the main queue here as well, so callers
    // get it on the same thread as after a request.
    if (idDestinataire <= 0) {
        SurFilPrincipal([rappel] {
            if (rappel)
                rappel(DErreur(kDomaineClientNuvaris, kErreurEditeurInconnu));
        });
        return;
    }
    ServiceNuvaris::AttribuePublicationAEditeur(
        idDocument, idDestinataire, nomUtilisateur,
        [idDocument, rappel](std::optional<OptionsPublication> const &options, std::optional<DErreur> const &erreur) {
            SurFilPrincipal([idDocument, rappel, options, erreur] {
                if (!erreur)
                    if (std::shared_ptr<Metadonnees> m = GestionnaireMetadonnees::Instance().TrouveParGuid(idDocument)) {
                        // Options in the answer mean that the user still receives the document,
                        // but from the new owner. Without any, the document is no longer shared
                        // with the user and its record is removed.
                        if (options) {
                            m->MetsEstProprietaire(false);
                            m->MetsEstImposay(options->imposay);
                        } else {
                            GestionnaireMetadonnees::Instance().RetireMetadonnees(m);
                        }
                    }
                if (rappel)
                    rappel(erreur);
            });
        });
}

// Brings back documents left without an owner by treating them as received ones, so the managers
// apply their usual rules for a pull.
void ClientNuvaris::RecupereDocumentsOrphelins(std::vector<UniChaine> const &identifiants, RappelPartage rappel)
{
    ServiceNuvaris::RecupereDocumentsOrphelins(
        identifiants, [garde = soi, rappel](std::optional<std::vector<DocumentOrphelin>> const &documents,
                                            std::optional<DErreur> const &erreur) {
            SurFilPrincipal([garde, rappel, documents, erreur] {
                if (!erreur && documents && *garde != nullptr)
                    for (DocumentOrphelin const &orphelin : *documents) {
                        int const type = orphelin.first.DonneType();
                        // Only the kinds 2 and 4 are taken, and only with contents: a record alone
                        // would leave nothing to restore.
                        if (!orphelin.second || (type != 2 && type != 4))
                            continue;
                        GestionnaireDocumentsSynchronisables *g = (*garde)->DonneGestionnaire(type);
                        if (g == nullptr || !g->EstSynchroActive())
                            continue;
                        StructDonneesEtMetadonnees recu;
                        recu.metadonnees = orphelin.first;
                        recu.donnees = orphelin.second;
                        g->PrendsDocumentRecu(recu);
                    }
                if (rappel)
                    rappel(erreur);
            });
        });
}

void ClientNuvaris::RecupereGroupes(RappelGroupes rappel)
{
    ServiceNuvaris::RecupereGroupesPourPublication(
        [rappel](std::optional<std::vector<InfosGroupe>> const &groupes, std::optional<DErreur> const &erreur) {
            SurFilPrincipal([rappel, groupes, erreur] {
                if (rappel)
                    rappel(groupes, erreur);
            });
        });
}

// Chains two requests: the groups, then the document's options, which are marked on the groups.
// The second is not made without a document or without groups; the first answer is then passed on
// as it came.
void ClientNuvaris::RecupereGroupesEtOptionsPublicationPourDocument(UniChaine const &idDocument, RappelGroupes rappel)
{
    ServiceNuvaris::RecupereGroupesPourPublication(
        [idDocument, rappel](std::optional<std::vector<InfosGroupe>> const &groupes,
                             std::optional<DErreur> const &erreur) {
            if (idDocument.EstVide() || !groupes || groupes->empty()) {
                SurFilPrincipal([rappel, groupes, erreur] {
                    if (rappel)
                        rappel(groupes, erreur);
                });
                return;
            }
            ServiceNuvaris::RecupereOptionsPublicationPourDocument(
                idDocument, [rappel, groupes](std::optional<std::vector<OptionsPublication>> const &options,
                                              std::optional<DErreur> const &erreurOptions) {
                    std::vector<InfosGroupe> marques = *groupes;
                    // Groups named by an option get 2 when the publication is imposed and 1
                    // otherwise; the others keep their value. If this request failed, the groups
                    // are still given, unmarked, with its error.
                    if (options)
                        for (OptionsPublication const &option : *options)
                            for (InfosGroupe &groupe : marques)
                                if (groupe.idGroupe == option.idGroupe)
                                    groupe.etatPublication = option.imposay ? 2 : 1;
                    SurFilPrincipal([rappel, marques, erreurOptions] {
                        if (rappel)
                            rappel(marques, erreurOptions);
                    });
                });
        });
}

// ---------------------------------------------------------------------------
// Publication of shared documents

bool ClientNuvaris::LanceEtAttendsPublication(std::function<void()> bloc,
                                              std::shared_ptr<std::atomic<bool>> const &delai)
{
    // Works as LanceEtAttends does, but watches fin instead of the state: a stopped or suspended
    // cycle does not end a publication, only the destruction of the client does.
    nbk::FileOperations *file = nbk::FileOperations::Principale();
    if (file == nullptr || etat->fin.load()) {
        if (delai)
            *delai = true;
        return false;
    }
    struct RendezVous {
        bool commence = false;
        bool fini = false;
        bool abandonne = false;
    };
    auto rdv = std::make_shared<RendezVous>();
    std::shared_ptr<Noyau> noyau = etat;
    file->LanceBlocOperation([rdv, noyau, delai, bloc = std::move(bloc)] {
        {
            std::lock_guard<std::mutex> verrou(noyau->verrou);
            // The publication has given up, and what the block captured may no longer exist.
            if (rdv->abandonne)
                return;
            rdv->commence = true;
        }
        // Only this publication's own time-out empties its blocks: a stale
        // one of a cycle or of another publication says nothing of this one.
        if (!delai || !delai->load()) {
            try {
                bloc();
            } catch (std::exception const &e) {
                TraceSynchro(QStringLiteral("[Synchro] Exception: ") + QString::fromUtf8(e.what()));
            } catch (...) {
                TraceSynchro(QStringLiteral("[Synchro] Exception"));
            }
        }
        {
            std::lock_guard<std::mutex> verrou(noyau->verrou);
            // Set even after an exception, since the worker waits without limit once the block has
            // begun.
            rdv->fini = true;
        }
        noyau->reveil.notify_all();
    });
    std::unique_lock<std::mutex> verrou(noyau->verrou);
    noyau->reveil.wait_for(verrou, std::chrono::milliseconds(reglages.attenteFilPrincipalMs),
                           [&] { return rdv->fini || noyau->fin.load(); });
    // A block already begun is awaited beyond the budget, which is meant for a main thread that
    // never came.
    if (rdv->commence)
        noyau->reveil.wait(verrou, [&] { return rdv->fini || noyau->fin.load(); });
    if (rdv->fini)
        return true;
    rdv->abandonne = true;
    if (delai)
        *delai = true;
    return false;
}

// Pulls, collects the given documents, pushes them and takes their new identifiers and versions.
// It runs on a worker with the cycle lock held by the caller. True comes with no error, and false
// with the reason.
std::pair<bool, std::optional<DErreur>>
ClientNuvaris::ExecutePublication(std::vector<std::shared_ptr<DocumentNuvaris>> const &documents)
{
    DErreur const horsDelai(kDomaineClientNuvaris, kErreurDelaiFilPrincipal);
    // One flag for the whole publication: once a step has timed out, blocks of it that run late do
    // no work.
    auto const delai = std::make_shared<std::atomic<bool>>(false);

    auto connus = std::make_shared<std::optional<std::vector<std::shared_ptr<Metadonnees>>>>();
    if (!LanceEtAttendsPublication(
            [this, connus] {
                std::vector<std::shared_ptr<Metadonnees>> copies;
                for (std::shared_ptr<Metadonnees> const &m : RassembleMetadonneesLocales(kTousLesTypes))
                    copies.push_back(std::make_shared<Metadonnees>(*m));
                *connus = std::move(copies);
            },
            delai))
        return {false, horsDelai};

    // Without a value the block threw: the pull is skipped and the publication goes on to its
    // push.
    if (connus->has_value()) {
        int const types = DonneTypesActifs();
        ServiceNuvaris::Resultat const pull =
            ServiceNuvaris::TireDonneesUtilisateur(EcrisJsonCompact(CreeCorpsTireDonnees(**connus)),
                                                   eOptionsPullInclusSupprimay | eOptionsPullInclusPartageay, types,
                                                   &etat->fin);
        // A pull that failed or cannot be read is not this publication's
        // business: the push goes on.
        std::optional<std::vector<StructDonneesEtMetadonnees>> recus;
        if (!pull.second && pull.first)
            recus = LisReponsePull(*pull.first);
        if (recus) {
            auto elements = std::make_shared<std::vector<StructDonneesEtMetadonnees>>(std::move(*recus));
            if (!LanceEtAttendsPublication(
                    [this, elements] {
                        for (StructDonneesEtMetadonnees const &e : *elements) {
                            GestionnaireDocumentsSynchronisables *g = DonneGestionnaire(e.metadonnees.DonneType());
                            if (g == nullptr || !g->EstSynchroActive())
                                continue;
                            g->PrendsDocumentRecu(e);
                            if (e.informations)
                                g->FusionneInfosDocument(e.metadonnees, *e.informations);
                        }
                    },
                    delai))
                return {false, horsDelai};
            // Not awaited: the refresh of the windows has no bearing on the push.
            if (nbk::FileOperations *file = nbk::FileOperations::Principale())
                file->LanceBlocOperation([types] {
                    if (Appli *appli = Appli::Instance()) {
                        appli->MetsAJourFenDicoPersoSiOuverte(static_cast<unsigned int>(types));
                        appli->RafraichisApresSynchro();
                    }
                });
        }
    }

    auto elements = std::make_shared<std::vector<StructDonneesEtMetadonnees>>();
    if (!LanceEtAttendsPublication(
            [this, &documents, elements] {
                for (std::shared_ptr<DocumentNuvaris> const &document : documents) {
                    if (!document || !document->DonneMetadonnees())
                        continue;
                    std::shared_ptr<Metadonnees> const m = document->DonneMetadonnees();
                    GestionnaireDocumentsSynchronisables *g = DonneGestionnaire(m->DonneType());
                    if (g == nullptr)
                        continue;
                    // A document marked as deleted is revived before its record is copied,
                    // otherwise the push would announce a deletion together with the contents.
                    if (m->EstSupprimay()) {
                        m->MetsEstSupprimay(false);
                        g->OublieDocumentNuvaris(m->DonneGuid());
                    }
                    QByteArray const contenu = document->DonneDonnees();
                    // A document without contents is passed over; if that leaves nothing at all to
                    // send, the publication fails below.
                    if (contenu.isEmpty())
                        continue;
                    StructDonneesEtMetadonnees element;
                    // The forced mark goes on this copy only, so the document's own record keeps
                    // its state if the push fails.
                    element.metadonnees = *m;
                    // Sent whether it changed or not: the body carries only
                    // modified records.
                    element.metadonnees.MetsEstModifiay(true);
                    element.donnees = EncodeContenu(contenu);
                    element.informations = g->DonneDonneesEtMetadonneesDocument(m);
                    elements->push_back(std::move(element));
                    document->PreparePush();
                }
            },
            delai)) {
        // Some documents may have been prepared before the wait ended.
        AnnulePush();
        return {false, horsDelai};
    }
    // Documents were given but none had anything to send: saying "published"
    // would be false.
    if (!documents.empty() && elements->empty())
        return {false, DErreur(kDomaineClientNuvaris, kErreurRienAPublier)};

    ServiceNuvaris::Resultat const push =
        ServiceNuvaris::PousseDonneesUtilisateur(EcrisJsonCompact(CreeCorpsPousseDonnees(*elements)), &etat->fin);
    if (push.second) {
        DErreur const &erreur = *push.second;
        AnnulePush();
        if (erreur.EstDuDomaine(kDomaineServicesBrenmar) && erreur.DonneDetails()) {
            std::map<UniChaine, UniChaine> nouveaux;
            // The duplicates have received new identifiers by now. The error returned carries the
            // table from old to new in place of the service's list, so that the caller can follow
            // the documents.
            if (TraiteErreurDoublons(*erreur.DonneDetails(), &nouveaux, delai)) {
                DErreur::Details details = *erreur.DonneDetails();
                details[eCleDoublons] = nouveaux;
                return {false, DErreur(kDomaineClientNuvaris, kErreurDoublons, details)};
            }
        }
        return {false, erreur};
    }
    std::optional<std::vector<Metadonnees>> retour;
    if (push.first)
        retour = LisReponsePush(*push.first);
    if (!retour) {
        AnnulePush();
        return {false, DErreur(kDomaineServicesBrenmar, 303)};
    }
    auto metas = std::make_shared<std::vector<Metadonnees>>(std::move(*retour));
    // No flag is passed, so an earlier time-out cannot empty this block, and its own is told only
    // by the answer.
    if (!LanceEtAttendsPublication(
            [this, metas] {
                for (Metadonnees const &recue : *metas) {
                    GestionnaireDocumentsSynchronisables *g = DonneGestionnaire(recue.DonneType());
                    if (g == nullptr || !g->EstSynchroActive())
                        continue;
                    DocumentNuvaris *document = g->TrouveOuCreeDocumentNuvaris(recue);
                    if (document == nullptr || !document->DonneMetadonnees())
                        continue;
                    Metadonnees &m = *document->DonneMetadonnees();
                    // One notice, so the metadata file is written once.
                    m.SuspendsNotifications();
                    // Only the identifier and the version are taken from the service; the other
                    // marks of the local record stay as they are.
                    m.MetsGuid(recue.DonneGuid());
                    m.MetsVersion(recue.DonneVersion());
                    m.ReprendsNotifications();
                    // Comes after the new identifier and version, with which the push is
                    // completed.
                    document->TerminePush();
                }
            },
            nullptr)) {
        AnnulePush();
        return {false, horsDelai};
    }
    return {true, std::nullopt};
}

void ClientNuvaris::PublieModificationsDocumentsPartages(std::vector<std::shared_ptr<DocumentNuvaris>> documents,
                                                         RappelPublication rappel)
{
    {
        std::lock_guard<std::mutex> verrou(etat->verrou);
        // Counted before the worker exists, so that a destruction of the client in between already
        // waits for it.
        ++etat->publications;
    }
    auto tache = [this, documents = std::move(documents), rappel = std::move(rappel)] {
        // The result that stands if an exception cuts the publication short.
        std::pair<bool, std::optional<DErreur>> resultat{false, DErreur(kDomaineClientNuvaris, kErreurDelaiFilPrincipal)};
        {
            // Never beside a cycle nor another publication; released before
            // the callback, which may publish again.
            std::unique_lock<std::mutex> cycle(verrouCycle);
            try {
                resultat = ExecutePublication(documents);
            } catch (std::exception const &e) {
                TraceSynchro(QStringLiteral("[Synchro] Exception: ") + QString::fromUtf8(e.what()));
            } catch (...) {
                TraceSynchro(QStringLiteral("[Synchro] Exception"));
            }
        }
        // Runs on the worker and while the publication is still counted, so the client is alive
        // during the callback; for the same reason the callback must not destroy the client, which
        // would wait for itself.
        if (rappel)
            rappel(resultat.first, resultat.second);
        // Copied first: as soon as the count reaches 0 the destructor may finish, and nothing
        // after that may go through this client.
        std::shared_ptr<Noyau> noyau = etat;
        {
            std::lock_guard<std::mutex> verrou(noyau->verrou);
            --noyau->publications;
        }
        noyau->reveil.notify_all();
    };
    // Without a global queue the publication gets a thread of its own. It can be detached because
    // the destructor waits for the count and not for the thread.
    if (nbk::FileOperations *file = nbk::FileOperations::GlobaleDeDefaut())
        file->LanceBlocOperation(std::move(tache));
    else
        std::thread(std::move(tache)).detach();
}

// Shares in two steps: the document is pushed, then its options are sent under the identifier that
// push gave. The callback is given once, on the main queue when there is one, with the error of
// the step that failed or with none.
void ClientNuvaris::PartageNouveauDocument(std::shared_ptr<DocumentNuvaris> document,
                                           std::vector<OptionsPublication> const &options, bool abonnementPublic,
                                           RappelPartage rappel)
{
    if (!document || !document->DonneMetadonnees()) {
        SurFilPrincipal([rappel] {
            if (rappel)
                rappel(DErreur(kDomaineClientNuvaris, kErreurRienAPublier));
        });
        return;
    }
    // Stays set if the publication fails, so the document is still known as changed.
    document->DonneMetadonnees()->MetsEstModifiay(true);
    PublieModificationsDocumentsPartages(
        {document}, [document, options, abonnementPublic, rappel](bool publie, std::optional<DErreur> const &erreur) {
            // Without a stored document there is nothing to attach options to, so the second
            // request is not made.
            if (!publie) {
                SurFilPrincipal([rappel, erreur] {
                    if (rappel)
                        rappel(erreur.value_or(DErreur(kDomaineClientNuvaris, kErreurRienAPublier)));
                });
                return;
            }
            // The identifier the push gave, read on the main thread where
            // the record changes.
            SurFilPrincipal([document, options, abonnementPublic, rappel] {
                UniChaine const guid = document->DonneMetadonnees() ? document->DonneMetadonnees()->DonneGuid()
                                                                     : UniChaine();
                ServiceNuvaris::PousseOptionsPublicationPourDocument(
                    guid, options, abonnementPublic,
                    [document, options, abonnementPublic, rappel](std::optional<DErreur> const &e) {
                        SurFilPrincipal([document, options, abonnementPublic, rappel, e] {
                            // The marks are set only after the service accepted the options; a
                            // refusal leaves a document that is stored but not marked as shared.
                            if (!e && document->DonneMetadonnees())
                                AppliqueRegleDrapeaux(*document->DonneMetadonnees(), options, abonnementPublic);
                            if (rappel)
                                rappel(e);
                        });
                    });
            });
        });
}

// Each pair gives an identifier and whether to unsubscribe from it. The removals are applied
// before the received documents are taken.
void ClientNuvaris::AbonnerDocumentsAbonnementPublic(int types,
                                                     std::vector<std::pair<UniChaine, bool>> const &abonnements,
                                                     RappelPartage rappel)
{
    ServiceNuvaris::AbonnerDocumentsAbonnementPublic(
        types, abonnements,
        [garde = soi, abonnements, rappel](std::optional<std::vector<StructDonneesEtMetadonnees>> const &recus,
                                           std::optional<DErreur> const &erreur) {
            // Documents, records and the information table belong to the
            // main thread.
            SurFilPrincipal([garde, abonnements, rappel, recus, erreur] {
                ClientNuvaris *client = *garde;
                if (!erreur && client != nullptr) {
                    bool retires = false;
                    for (auto const &[id, retire] : abonnements) {
                        // New subscriptions need nothing here: their documents come in the answer
                        // and are handled after this loop.
                        if (!retire)
                            continue;
                        for (int const bit : {2, 4}) {
                            GestionnaireDocumentsSynchronisables *g = client->DonneGestionnaire(bit);
                            if (g == nullptr || g->TrouveDocumentNuvaris(id) == nullptr)
                                continue;
                            // The document leaves the manager, the metadata and the information
                            // table together, so that none of the three still refers to it. The
                            // search ends with the manager that had it.
                            g->RetireDocumentNuvaris(id);
                            GestionnaireMetadonnees &gm = GestionnaireMetadonnees::Instance();
                            if (std::shared_ptr<Metadonnees> m = gm.TrouveParGuid(id))
                                gm.RetireMetadonnees(m);
                            DonneInformationsDocuments().RetirePourGuid(id);
                            retires = true;
                            break;
                        }
                    }
                    // The table is written once, after the last removal.
                    if (retires)
                        DonneInformationsDocuments().Sauvegarde();
                    if (recus)
                        for (StructDonneesEtMetadonnees const &e : *recus) {
                            // A record without contents gives no document to create.
                            if (!e.donnees)
                                continue;
                            GestionnaireDocumentsSynchronisables *g = client->DonneGestionnaire(e.metadonnees.DonneType());
                            if (g == nullptr || !g->EstSynchroActive())
                                continue;
                            g->PrendsDocumentRecu(e);
                            if (e.informations)
                                g->FusionneInfosDocument(e.metadonnees, *e.informations);
                        }
                }
                if (rappel)
                    rappel(erreur);
            });
        });
}

} // namespace synchro
