// The host of the simple correctors of connector clients.

#include "Quorvel/simple-corrector/GestionnaireMessageCorrecteurSimple.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/protocol/ActionsSimples.h"
#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/simple-corrector/ConversionNlohmann.h"
#include "Quorvel/simple-corrector/EncodagesJSON.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "Quorvel/simple-corrector/MonCorrecteurSimple.h"
#include "libappcore/connector/CommunicationAgentVorlinkWin.h"
#include "Quorvel/simple-corrector/ClientServiceReformulation.h"
#include "libcorekit/platform/Journalisation.h"

namespace correcteur::simple {

namespace {

DJournalisation const kCategoriePont(u"Connecteur");

void JournalisePont(eNiveauJournal niveau, std::string const &texte)
{
    Journalisation::AjouteEntree(kCategoriePont, niveau, texte.c_str());
}

// An identifier as it may appear in the journal: outside text, so bounded and
// without control characters.
std::string PourJournal(std::string_view identifiant)
{
    std::string r;
    for (char c : identifiant.substr(0, 64))
        r.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return r;
}

// The product's link: an agent link of the sender thread, made at its first
// message, which the base turns into the routed request.
class LienAgentProduit final : public LienAgentCorrecteurSimple {
public:
    void Envoie(nlohmann::json &message) override
    {
        if (!lien)
            lien = std::make_unique<CommunicationAgentVorlinkWin>();
        lien->ExecuteRequeteServeurCS(message);
    }

private:
    std::unique_ptr<CommunicationAgentVorlinkWin> lien;
};

correcteur::async::FonctionReformulation SansReformulation(boost::asio::io_context &)
{
    return [](std::string) -> boost::asio::awaitable<correcteur::async::Reformulations, boost::asio::any_io_executor> {
        co_return correcteur::async::Reformulations{};
    };
}

// The online service's client when one is configured; otherwise no proposal,
// and the journal says why once per process.
FabriqueReformulationPont FabriqueReformulationProduit()
{
    if (reformulation::ClientServiceReformulation::EstConfigure())
        return [](boost::asio::io_context &contexte) {
            return reformulation::ClientServiceReformulation::DonneFonctionRequeteReformulation(contexte);
        };
    static std::once_flag dit;
    std::call_once(dit, [] {
        Journalisation::AjouteEntree(DJournalisation(u"Reformulation"), NiveauInfo,
                                     "(CSR) aucun service de reformulation configuré");
    });
    return FabriqueReformulationPont(SansReformulation);
}

unsigned AuMoinsUn(unsigned n)
{
    return std::max(1u, n);
}

// The sender thread: one FIFO queue of messages, each tagged with the corrector
// it comes from (0 for the host's own notices), sent one at a time.
class Expediteur {
public:
    // surEchecs: called on the sender thread when a client's sends failed the
    // limit's number of times in a row (identifier, corrector tag).
    Expediteur(std::unique_ptr<LienAgentCorrecteurSimple> lienAgent, unsigned nbEchecsMax,
               std::function<void(std::string const &, uint64_t)> surEchecs)
        : lien(std::move(lienAgent)), nbEchecsMax(nbEchecsMax), surEchecs(std::move(surEchecs))
    {
        fil = std::thread([this] { Boucle(); });
    }
    Expediteur(Expediteur const &) = delete;
    Expediteur &operator=(Expediteur const &) = delete;

    // What is still queued is dropped; the message being sent is finished.
    ~Expediteur()
    {
        {
            std::lock_guard verrou(mutex);
            arret = true;
            file.clear();
        }
        reveil.notify_all();
        fil.join();
    }

    void Ajoute(uint64_t correcteur, std::string identifiant, nlohmann::json message)
    {
        {
            std::lock_guard verrou(mutex);
            if (arret)
                return;
            file.push_back(Envoi{correcteur, std::move(identifiant), std::move(message)});
        }
        reveil.notify_one();
    }

    // Drops the corrector's queued messages and waits for the one being sent.
    void Oublie(uint64_t correcteur)
    {
        std::unique_lock verrou(mutex);
        std::erase_if(file, [correcteur](Envoi const &e) { return e.correcteur == correcteur; });
        fin.wait(verrou, [&] { return enCours != correcteur; });
    }

    // Queued or being sent: a message popped from the queue is still on its
    // way until the link has returned (a notice to a removed client has no
    // corrector, so enCours cannot tell).
    std::size_t NbEnAttente() const
    {
        std::lock_guard verrou(mutex);
        return file.size() + (envoiEnCours ? 1 : 0);
    }

private:
    struct Envoi {
        uint64_t correcteur;
        std::string identifiant;
        nlohmann::json message;
    };

    void Boucle()
    {
        for (;;) {
            Envoi envoi;
            {
                std::unique_lock verrou(mutex);
                reveil.wait(verrou, [&] { return arret || !file.empty(); });
                if (file.empty())
                    return;
                envoi = std::move(file.front());
                file.pop_front();
                enCours = envoi.correcteur;
                envoiEnCours = true;
            }
            bool reussi = false;
            try {
                lien->Envoie(envoi.message);
                reussi = true;
            } catch (std::exception const &e) {
                JournalisePont(NiveauErreur, "Correcteur simple " + PourJournal(envoi.identifiant) +
                                                 " : message non transmis à l'agent (" + e.what() + ")");
            } catch (...) {
                JournalisePont(NiveauErreur,
                               "Correcteur simple " + PourJournal(envoi.identifiant) + " : message non transmis à l'agent");
            }
            bool retire = false;
            {
                std::lock_guard verrou(mutex);
                enCours = 0;
                envoiEnCours = false;
                unsigned &n = echecs[envoi.identifiant];
                n = reussi ? 0 : n + 1;
                if (reussi)
                    echecs.erase(envoi.identifiant);
                else if (n >= nbEchecsMax && envoi.correcteur != 0) {
                    retire = true;
                    echecs.erase(envoi.identifiant);
                }
            }
            fin.notify_all();
            if (retire)
                surEchecs(envoi.identifiant, envoi.correcteur);
        }
    }

    std::unique_ptr<LienAgentCorrecteurSimple> lien;
    unsigned const nbEchecsMax;
    std::function<void(std::string const &, uint64_t)> surEchecs;

    mutable std::mutex mutex;
    std::condition_variable reveil;
    std::condition_variable fin;
    std::deque<Envoi> file;
    std::map<std::string, unsigned> echecs;
    uint64_t enCours = 0;
    bool envoiEnCours = false;
    bool arret = false;
    std::thread fil;
};

} // namespace

LienAgentCorrecteurSimple::~LienAgentCorrecteurSimple() = default;
CorrecteurDuPont::~CorrecteurDuPont() = default;

std::unique_ptr<LienAgentCorrecteurSimple> CreeLienAgentProduit()
{
    return std::make_unique<LienAgentProduit>();
}

nlohmann::json DonneEnveloppeEvenement(std::string const &identifiant, correcteur::async::Evenement const &evenement)
{
    json::Document document;
    json::Valeur const valeur = json::JSONEvenement(evenement, document.GetAllocator());
    nlohmann::json enveloppe = nlohmann::json::object();
    enveloppe["uuidDestinataire"] = identifiant;
    enveloppe["data"] = json::VersNlohmann(valeur);
    return enveloppe;
}

struct GestionnaireMessageCorrecteurSimple::Impl {
    struct Entree {
        std::shared_ptr<CorrecteurDuPont> correcteur;
        uint64_t numero = 0;
        std::chrono::steady_clock::time_point derniereRequete;
    };

    explicit Impl(ConfigurationPontCorrecteurSimple &configuration)
        : limites(configuration.limites),
          fabrique(configuration.fabrique ? std::move(configuration.fabrique) : FabriqueCorrecteursPont(CreeMonCorrecteurSimple)),
          fabriqueReformulation(configuration.reformulation ? std::move(configuration.reformulation)
                                                            : FabriqueReformulationProduit()),
          horloge(configuration.horloge ? std::move(configuration.horloge)
                                        : std::function<std::chrono::steady_clock::time_point()>(
                                              [] { return std::chrono::steady_clock::now(); })),
          nbFils(AuMoinsUn(configuration.processeursSignales.value_or(std::thread::hardware_concurrency()))),
          bassin(nbFils), travailES(boost::asio::make_work_guard(contexteES))
    {
        for (unsigned k = 0; k < nbFils; ++k)
            filsES.emplace_back([this] { contexteES.run(); });
        // A pool that another owner already made stays: its sessions hold it.
        try {
            DonneBassinAnalyseurs();
        } catch (std::logic_error const &) {
            AlloueBassinAnalyseurs();
            bassinAlloue = true;
        }
        expediteur = std::make_unique<Expediteur>(
            configuration.lien ? std::move(configuration.lien) : CreeLienAgentProduit(), limites.nbEchecsEnvoiMax,
            [this](std::string const &identifiant, uint64_t numero) { DemandeRetraitApresEchecs(identifiant, numero); });
    }

    // Asked on the sender thread; done on the GUI thread, if the host and the
    // corrector still exist then.
    void DemandeRetraitApresEchecs(std::string const &identifiant, uint64_t numero)
    {
        // Posting is safe from any thread; the lock keeps the target alive until
        // the event is posted (its destruction drops the events not yet run).
        std::lock_guard verrou(mutexGui);
        if (!contexteGui)
            return;
        QMetaObject::invokeMethod(
            contexteGui.get(),
            [this, identifiant, numero] {
                auto const it = correcteurs.find(identifiant);
                if (it == correcteurs.end() || it->second.numero != numero)
                    return;
                JournalisePont(NiveauErreur, "Correcteur simple " + PourJournal(identifiant) +
                                                 " : retiré, l'agent ne reçoit plus ses messages");
                std::shared_ptr<CorrecteurDuPont> const retenu = std::move(it->second.correcteur);
                correcteurs.erase(it);
            },
            Qt::QueuedConnection);
    }

    void EnvoieFermeture(std::string const &identifiant)
    {
        nlohmann::json message = nlohmann::json::object();
        message["uuidDestinataire"] = identifiant;
        message["message"] = "fermeConnexion";
        expediteur->Ajoute(0, identifiant, std::move(message));
    }

    std::shared_ptr<CorrecteurDuPont> Cree(ContextePerso &contexte, std::string const &identifiant, uint64_t numero)
    {
        Expediteur *const e = expediteur.get();
        ParametresCorrecteurPont parametres{
            [e, identifiant, numero](correcteur::async::Evenement evenement) {
                e->Ajoute(numero, identifiant, DonneEnveloppeEvenement(identifiant, evenement));
            },
            [e, numero] { e->Oublie(numero); },
            contexte,
            bassin,
            identifiant,
            fabriqueReformulation(contexteES)};
        return fabrique(std::move(parametres));
    }

    // Removes an entry and sends its client the closing notice once the
    // corrector is gone (so the notice comes after its last event).
    void RetireAvecFermeture(std::map<std::string, Entree>::iterator it)
    {
        std::string const identifiant = it->first;
        {
            std::shared_ptr<CorrecteurDuPont> const retenu = std::move(it->second.correcteur);
            correcteurs.erase(it);
        }
        EnvoieFermeture(identifiant);
    }

    void Requete(ContextePerso &contexte, nlohmann::json const &requete);
    void Action(ContextePerso &contexte, std::string const &identifiant, nlohmann::json const &requete);

    LimitesPontCorrecteurSimple const limites;
    FabriqueCorrecteursPont fabrique;
    FabriqueReformulationPont fabriqueReformulation;
    std::function<std::chrono::steady_clock::time_point()> horloge;
    unsigned const nbFils;

    // Built in this order, destroyed by the host's destructor in its own order.
    std::unique_ptr<Expediteur> expediteur;
    boost::asio::thread_pool bassin;
    std::map<std::string, Entree> correcteurs;
    std::vector<std::thread> filsES;
    boost::asio::io_context contexteES;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> travailES;
    std::mutex mutexGui;
    std::unique_ptr<QObject> contexteGui = std::make_unique<QObject>();
    QTimer *minuterie = nullptr;
    uint64_t prochainNumero = 1;
    // The process's pool of analysers was made by this host, which frees it
    // once its correctors are gone (its analysers must go before the engine).
    bool bassinAlloue = false;
};

GestionnaireMessageCorrecteurSimple::GestionnaireMessageCorrecteurSimple()
    : GestionnaireMessageCorrecteurSimple(ConfigurationPontCorrecteurSimple{})
{
}

GestionnaireMessageCorrecteurSimple::GestionnaireMessageCorrecteurSimple(ConfigurationPontCorrecteurSimple configuration)
    : d(std::make_unique<Impl>(configuration))
{
    if (configuration.periodeVerification.count() > 0 && QCoreApplication::instance() != nullptr) {
        d->minuterie = new QTimer(d->contexteGui.get());
        d->minuterie->setInterval(configuration.periodeVerification);
        QObject::connect(d->minuterie, &QTimer::timeout, d->contexteGui.get(), [this] { VerifieInactivite(); });
        d->minuterie->start();
    }
}

GestionnaireMessageCorrecteurSimple::~GestionnaireMessageCorrecteurSimple()
{
    // No queued removal nor timer runs past this point.
    {
        std::lock_guard verrou(d->mutexGui);
        d->contexteGui.reset();
    }
    d->travailES.reset();
    d->contexteES.stop();
    for (std::thread &fil : d->filsES)
        fil.join();
    // Each corrector waits for its work, which still has the pool's threads.
    while (!d->correcteurs.empty()) {
        std::shared_ptr<CorrecteurDuPont> const retenu = std::move(d->correcteurs.begin()->second.correcteur);
        d->correcteurs.erase(d->correcteurs.begin());
    }
    d->bassin.join();
    if (d->bassinAlloue)
        LibereBassinAnalyseurs();
    d->expediteur.reset();
}

UniChaine GestionnaireMessageCorrecteurSimple::ExecuteRequete(ContextePerso &contexte, nlohmann::json const &requete)
{
    try {
        d->Requete(contexte, requete);
    } catch (std::exception const &e) {
        // Nothing of the request is left half done here but what the steps
        // below already say; the client gets the empty answer.
        JournalisePont(NiveauErreur, std::string("Correcteur simple : requête refusée (") + e.what() + ")");
    } catch (...) {
        JournalisePont(NiveauErreur, "Correcteur simple : requête refusée");
    }
    return UniChaine();
}

void GestionnaireMessageCorrecteurSimple::Impl::Requete(ContextePerso &contexte, nlohmann::json const &requete)
{
    if (!requete.is_object())
        return;
    // "message" of another kind does nothing; "_dib81" of another kind, or too
    // long, refuses the request.
    auto const message = requete.find("message");
    if (message == requete.end() || !message->is_string())
        return;
    std::string const &mot = message->get_ref<std::string const &>();
    if (mot != "suppressionCS" && mot != "actionEncapsuleeCS")
        return;
    std::string identifiant;
    if (auto const id = requete.find("_dib81"); id != requete.end() && !id->is_null()) {
        if (!id->is_string())
            return;
        identifiant = id->get<std::string>();
    }
    if (identifiant.size() > limites.longueurIdentifiantMax) {
        JournalisePont(NiveauInfo, "Correcteur simple : identifiant de client trop long, requête refusée");
        return;
    }

    if (mot == "suppressionCS") {
        auto const it = correcteurs.find(identifiant);
        if (it == correcteurs.end())
            return;
        std::shared_ptr<CorrecteurDuPont> const retenu = std::move(it->second.correcteur);
        correcteurs.erase(it);
        return;
    }
    Action(contexte, identifiant, requete);
}

void GestionnaireMessageCorrecteurSimple::Impl::Action(ContextePerso &contexte, std::string const &identifiant,
                                                       nlohmann::json const &requete)
{
    // The former corrector lives until the end of the request, after its
    // replacement is stored and initialised.
    std::shared_ptr<CorrecteurDuPont> courant;
    if (auto const it = correcteurs.find(identifiant); it != correcteurs.end()) {
        courant = it->second.correcteur;
        it->second.derniereRequete = horloge();
    }

    try {
        std::string texte;
        if (auto const action = requete.find("action"); action != requete.end() && !action->is_null()) {
            if (!action->is_string())
                throw std::invalid_argument("\"action\" n'est pas un texte");
            texte = action->get<std::string>();
        }
        // Blanks at both ends and a byte-order mark in front are not part of
        // the message.
        UniChaine const nettoye = UniChaine(texte, UniChaine::kCodageUTF8).NettoieBlancs();
        std::string_view utf8(nettoye.PreteUTF8());
        if (utf8.starts_with("\xEF\xBB\xBF"))
            utf8.remove_prefix(3);

        json::Document document;
        if (!json::AnalyseJSON(utf8, document) || !document.IsObject())
            return;
        json::Valeur const *motAction = json::Membre(document, "message");
        if (motAction == nullptr)
            return;
        // A "message" that is not a text names no action.
        std::string_view const nom =
            motAction->IsString() ? std::string_view(motAction->GetString(), motAction->GetStringLength())
                                  : std::string_view();

        if (motAction->IsString() && nom == "initialiser") {
            if (courant) {
                correcteurs.erase(identifiant);
            } else if (correcteurs.size() >= limites.nbCorrecteursMax) {
                // Full: the least recently used client makes room.
                auto plusAncien = std::min_element(correcteurs.begin(), correcteurs.end(), [](auto const &a, auto const &b) {
                    return a.second.derniereRequete < b.second.derniereRequete;
                });
                if (plusAncien != correcteurs.end()) {
                    JournalisePont(NiveauInfo, "Correcteur simple " + PourJournal(plusAncien->first) +
                                                   " : retiré pour faire place à un nouveau client");
                    RetireAvecFermeture(plusAncien);
                }
            }
            uint64_t const numero = prochainNumero++;
            std::shared_ptr<CorrecteurDuPont> nouveau = Cree(contexte, identifiant, numero);
            if (!nouveau)
                throw std::runtime_error("aucun correcteur créé");
            correcteurs[identifiant] = Entree{nouveau, numero, horloge()};
            if (auto lue = json::LisActionInitialiser(document))
                nouveau->AppliqueAction(DonneActionCorrecteurAsync(std::move(*lue)));
            return;
        }
        if (!courant) {
            EnvoieFermeture(identifiant);
            return;
        }
        if (nom == "texte") {
            if (auto lue = json::LisActionRemplacerTexte(document))
                courant->AppliqueAction(DonneActionCorrecteurAsync(std::move(*lue)));
        } else if (nom == "appliquerCorrection") {
            if (auto lue = json::LisActionAppliquerCorrection(document))
                courant->AppliqueAction(DonneActionCorrecteurAsync(std::move(*lue)));
        } else if (nom == "donnerInfobulleComplete") {
            if (auto lue = json::LisActionDonnerInfobulleComplete(document))
                courant->AppliqueAction(correcteur::async::Action(std::move(*lue)));
        }
    } catch (std::exception const &e) {
        std::fputs(kLigneErreurActionCS, stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
        // The client, never the action's text, which may be the user's.
        JournalisePont(NiveauErreur, "Correcteur simple " + PourJournal(identifiant) + " : " + kLigneErreurActionCS +
                                         " (" + e.what() + ")");
    }
}

std::shared_ptr<CorrecteurDuPont> GestionnaireMessageCorrecteurSimple::DonneCorrecteur(std::string const &identifiant) const
{
    auto const it = d->correcteurs.find(identifiant);
    return it == d->correcteurs.end() ? nullptr : it->second.correcteur;
}

void GestionnaireMessageCorrecteurSimple::RetireCorrecteur(std::shared_ptr<CorrecteurDuPont> const &correcteur)
{
    if (!correcteur)
        return;
    std::shared_ptr<CorrecteurDuPont> const retenu = correcteur;
    for (auto it = d->correcteurs.begin(); it != d->correcteurs.end(); ++it) {
        if (it->second.correcteur == retenu) {
            d->correcteurs.erase(it);
            return;
        }
    }
}

void GestionnaireMessageCorrecteurSimple::VerifieInactivite()
{
    auto const maintenant = d->horloge();
    for (auto it = d->correcteurs.begin(); it != d->correcteurs.end();) {
        auto const suivant = std::next(it);
        if (maintenant - it->second.derniereRequete >= d->limites.delaiInactivite) {
            JournalisePont(NiveauInfo, "Correcteur simple " + PourJournal(it->first) + " : retiré après inactivité");
            d->RetireAvecFermeture(it);
        }
        it = suivant;
    }
}

std::size_t GestionnaireMessageCorrecteurSimple::NbCorrecteurs() const
{
    return d->correcteurs.size();
}

LimitesPontCorrecteurSimple const &GestionnaireMessageCorrecteurSimple::Limites() const
{
    return d->limites;
}

unsigned GestionnaireMessageCorrecteurSimple::NbFilsBassin() const
{
    return d->nbFils;
}

unsigned GestionnaireMessageCorrecteurSimple::NbFilsES() const
{
    return static_cast<unsigned>(d->filsES.size());
}

std::size_t GestionnaireMessageCorrecteurSimple::NbEnvoisEnAttente() const
{
    return d->expediteur->NbEnAttente();
}

} // namespace correcteur::simple
