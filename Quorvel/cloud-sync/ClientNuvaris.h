#pragma once

// The synchronisation client: the one object that keeps the synchronised
// kinds' managers and runs their pull and push cycle on a thread of its own
// ("Nuvaris"), one cycle per period, pausing while the program is not active.
//
// The thread only builds request bodies, calls the cloud service's blocking
// pull and push, reads the answers and waits. Everything that touches
// documents, managers, preferences or windows runs as blocks on the main
// queue, each awaited at most the main-thread wait (15 s) to begin; a block
// that began is awaited to its end (a large document's merge must not end
// the cycle before its push, pass after pass). Every wait of the
// thread also ends as soon as the client is stopped, and stopping cancels the
// request in flight: Arrete, which joins on the GUI thread, never waits for a
// block the GUI thread would have to run, nor for a slow server.
//
// A block that runs after its wait ran out writes into a result slot shared
// with the waiter (so its storage lives), and does nothing when the waiter
// gave up (DelaiFilPrincipalAtteint).
//
// The application owns the one client (DonneClientNuvaris) from its second
// start-up stage to its end; the managers are owned elsewhere and must outlive
// it. Every operation but the thread's own is for the main thread.
//
// States: 0 metadata not ready, 1 stopped, 2 running, 3 suspended.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QString>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/DonneesNuvaris.h"
#include "Quorvel/cloud-sync/GestionnaireDocumentsSynchronisables.h"

namespace synchro {

class Metadonnees;

// The values a test may shorten; the product uses the defaults.
struct ReglagesClientNuvaris {
    // The longest wait for one main-thread block, in milliseconds.
    int64_t attenteFilPrincipalMs = 15000;
    // The period between cycles in seconds; DonneDelaiSynchro when empty.
    std::function<double()> periode;
    // The shortest delay of a resumption, in seconds.
    double minimumReprise = 2.0;
    // Wall clock in 100-ns units; the system's when empty.
    std::function<int64_t()> horloge;
};

// Whether a wait for a main-thread block ran out during this cycle: the late
// blocks then do nothing.
extern std::atomic<bool> DelaiFilPrincipalAtteint;

class ClientNuvaris {
public:
    // Kind bits: 1 favourites, 2 personal dictionaries, 4 alert-rule lists,
    // 8 settings sets, 16 hidden alerts.
    static constexpr int kTousLesTypes = 31;

    enum eEtat : int { kMetadonneesNonPretes = 0, kArrete = 1, kEnMarche = 2, kSuspendu = 3 };

    explicit ClientNuvaris(ReglagesClientNuvaris reglages = {});
    ClientNuvaris(ClientNuvaris const &) = delete;
    ClientNuvaris &operator=(ClientNuvaris const &) = delete;
    // Arrete first; the managers are not deleted.
    ~ClientNuvaris();

    // The first registration of a kind stays; a null manager is ignored.
    void AjouteGestionnaire(GestionnaireDocumentsSynchronisables *gestionnaire, int typeBit);
    GestionnaireDocumentsSynchronisables *DonneGestionnaire(int typeBit) const;

    // The previous state when the metadata file is loaded (the state becomes
    // 1), else 0.
    int InitialiseMetadonnees();
    void Demarre();
    void Arrete();
    void Suspends();
    void Reprends();
    int DonneEtat() const { return etat->valeur.load(); }
    bool EstActif() const { return DonneEtat() == kEnMarche || DonneEtat() == kSuspendu; }
    // The thread waits, suspended, for a resumption or the stop.
    bool AttendReprise() const { return attendReprise.load(); }

    void ActiveGestionnairesEtDemarre();
    // Each manager switched on or off by its settings; the client stopped
    // when no kind is on, else started unless it runs already.
    void MetsAJourSelonReglages();
    void ArreteEtDesactiveGestionnaires();
    void DesactiveGestionnaires(int masque);
    // Main thread (in the gathering block).
    std::vector<std::shared_ptr<Metadonnees>> RassembleMetadonneesLocales(int masque) const;
    // Any thread.
    int DonneTypesActifs() const;

    // Asks the service for a session with the stored account token; the
    // callback (open, error) runs on the main queue, at once on the caller's
    // thread when there is no token.
    void OuvreSessionNuvaris(std::function<void(bool, std::optional<DErreur> const &)> rappel);

    // ---- Sharing of personal dictionaries and rule lists ----
    // Each asks the service, then changes the document's record through the
    // manager (kinds 2 then 4) that holds it, on the main queue, and calls
    // the callback there with the service's error (none on success). On an
    // error no record changes. Main thread.
    using RappelPartage = std::function<void(std::optional<DErreur> const &)>;
    // The client's own sharing errors (domain kDomaineClientNuvaris): 304 a
    // push refused for duplicates (detail eCleDoublons: each duplicated
    // identifier to the new one its local document took), 1001 a main-thread
    // block not begun in time, 1002 nothing to publish among the documents
    // given, 1003 an editor identifier of 0 or below.
    static constexpr int kErreurDoublons = 304;
    static constexpr int kErreurDelaiFilPrincipal = 1001;
    static constexpr int kErreurRienAPublier = 1002;
    static constexpr int kErreurEditeurInconnu = 1003;
    using RappelPublication = std::function<void(bool, std::optional<DErreur> const &)>;
    using RappelGroupes =
        std::function<void(std::optional<std::vector<InfosGroupe>> const &, std::optional<DErreur> const &)>;
    void ModifieOptionsPublication(UniChaine const &idDocument, std::vector<OptionsPublication> const &options,
                                   bool abonnementPublic, RappelPartage rappel);
    // Publishes the changes of shared documents between two cycles: on a
    // worker, under the cycle lock, a pull of the switched-on kinds (what it
    // brings is taken), then a push of exactly these documents, each with its
    // content whether it changed or not. The callback runs once on that
    // worker after the lock is released (so it may publish again): (true, no
    // error) once the service's records are taken; (false, error) otherwise,
    // the documents' changes then kept for the next push. A time-out of one
    // publication is its own: it never empties another's blocks.
    void PublieModificationsDocumentsPartages(std::vector<std::shared_ptr<DocumentNuvaris>> documents,
                                              RappelPublication rappel);
    // A document shared for the first time: published (marked modified, so
    // that it gets its identifier), then its options pushed; the flags follow
    // the rule. The callback on the main queue.
    void PartageNouveauDocument(std::shared_ptr<DocumentNuvaris> document, std::vector<OptionsPublication> const &options,
                                bool abonnementPublic, RappelPartage rappel);
    // Each pair: a public document's identifier, and true to end its
    // subscription. On success the ended ones are removed here (document,
    // record, information entry, the table saved) and the received ones go to
    // the manager of their kind while it is synchronised. On an error nothing
    // changes. The callback on the main queue.
    void AbonnerDocumentsAbonnementPublic(int types, std::vector<std::pair<UniChaine, bool>> const &abonnements,
                                          RappelPartage rappel);
    // No option and no public subscription: the four flags false.
    void ArretePartageDocument(UniChaine const &idDocument, RappelPartage rappel);
    // The publication handed to an editor: the record is no longer owned
    // (imposed as the answer says), or goes when the answer gives no new
    // state. A recipient identifier of 0 or below is refused here (the
    // client's error 1003) without asking the service.
    void AttribuePublication(UniChaine const &idDocument, int idDestinataire, UniChaine const &nomUtilisateur,
                             RappelPartage rappel);
    // The orphan documents asked for, fetched again: each that comes with
    // its content goes to the manager of its kind (2 or 4) while that kind is
    // synchronised, as a received document; then the callback, with no error.
    void RecupereDocumentsOrphelins(std::vector<UniChaine> const &identifiants, RappelPartage rappel);
    void RecupereGroupes(RappelGroupes rappel);
    // The groups, those the document is published to marked 1 (2 when
    // imposed); an empty identifier skips the options' request.
    void RecupereGroupesEtOptionsPublicationPourDocument(UniChaine const &idDocument, RappelGroupes rappel);
    // The flags after a change of publication options: shared and owned when
    // there is an option or a public subscription, imposed when the first
    // option is, subscribed publicly as asked.
    static void AppliqueRegleDrapeaux(Metadonnees &metadonnees, std::vector<OptionsPublication> const &options,
                                      bool abonnementPublic);

    // The error handling of a service's answer (synchronisation thread).
    bool TraiteErreur(DErreur const &erreur);
    bool TraiteErreurDoublons(DErreur::Details const &details, std::map<UniChaine, UniChaine> *resultat);
    bool TraiteErreurGuid(DErreur const &erreur);

    // Synchronisation thread: the period's wait (ends early when stopped or
    // woken), the push's collection, the push's cancellation.
    void AttendsProchainCycle(double secondes);
    std::optional<std::vector<StructDonneesEtMetadonnees>> DonneDonneesEtMetadonneesLocales();
    void AnnulePush();

private:
    // The state, its lock and its condition, shared with every block posted
    // to the main queue so that a block running after the client is gone
    // still finds them.
    struct Noyau {
        std::mutex verrou;
        std::condition_variable reveil;
        std::atomic<int> valeur{kMetadonneesNonPretes};
        // Set by Arrete: cancels the request in flight.
        std::atomic<bool> arret{false};
        // Set when the client goes: cancels a publication's requests and
        // waits; the publications still running are counted, and awaited.
        std::atomic<bool> fin{false};
        int publications = 0;
    };
    void ExecuteCycles();
    // The suspension the thread itself asks for when the sign-in is no longer
    // valid; the state change of both.
    void SuspendsDepuisFil();
    void SuspendsEtat();
    bool ExecuteUnCycle(std::unique_lock<std::mutex> &cycle, int &enchaines);
    // Runs the block on the main queue and waits at most the main-thread
    // wait for it to begin, then for its end, or until the client stops;
    // false when it did not begin in time or the client stopped (the flag
    // is then set).
    bool LanceEtAttends(std::function<void()> bloc);
    // A publication's own wait: its blocks test its own time-out flag, and the
    // wait ends early only when the client goes (a stopped client still
    // publishes).
    bool LanceEtAttendsPublication(std::function<void()> bloc, std::shared_ptr<std::atomic<bool>> const &delai);
    // A publication's renumbering runs its blocks under its own time-out.
    bool TraiteErreurDoublons(DErreur::Details const &details, std::map<UniChaine, UniChaine> *resultat,
                              std::shared_ptr<std::atomic<bool>> const &delaiPublication);
    // The publication block, on its worker.
    std::pair<bool, std::optional<DErreur>> ExecutePublication(std::vector<std::shared_ptr<DocumentNuvaris>> const &documents);
    void AttendsSurEtat(std::function<bool()> condition, int64_t delaiMs);
    double Periode() const;
    int64_t Maintenant() const;
    void JoinsFilTermine();
    std::map<int, GestionnaireDocumentsSynchronisables *> Gestionnaires() const;
    void TraiteErreurRequeteTropLongue(DErreur const &erreur, Metadonnees const &metadonnees);

    ReglagesClientNuvaris reglages;
    mutable std::mutex verrouGestionnaires;
    std::map<int, GestionnaireDocumentsSynchronisables *> gestionnaires;
    std::thread fil;
    std::mutex verrouCycle;
    std::shared_ptr<Noyau> etat = std::make_shared<Noyau>();
    std::atomic<int64_t> debutDernierCycle{0};
    std::atomic<bool> attendReprise{false};
    bool repriseDemandee = false;
    bool reprisePrevue = false;
    // The resumption block's guard against a client deleted first.
    std::shared_ptr<ClientNuvaris *> soi;
};

// The period between cycles in seconds: "DelaiSynchroNuvaris" of the
// server-selection file while its cloud address is a loopback one (a test
// service), else 120.
int64_t DonneDelaiSynchro();

// The application's client, or null while there is none.
ClientNuvaris *DonneClientNuvaris();

// Installed by its owner (the application, or a test), null to remove it.
void MetsClientNuvarisPourEssais(ClientNuvaris *client);

namespace synchro_essais {
// Every "[Synchro]" trace line, and every line of the "Synchro" journal, is
// also handed to the listener (any thread). Set before the client starts,
// cleared after it stopped.
void EcouteTraces(std::function<void(QString const &)> ecoute);
void EcouteJournal(std::function<void(QString const &)> ecoute);
// The four once-only reports may be sent again.
void OublieRapports();
} // namespace synchro_essais

} // namespace synchro
