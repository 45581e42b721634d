// Tooltips of a session: the complete tooltip of a sentence through the
// host's rephrasing service, and the tooltips' style sheets.
//
// A rephrasing request has three stages: posted on the strand, waiting for
// the service in an independent task, post-production on the strand. The
// request carries its own copies from stage to stage. The service runs in a
// coroutine of its own, so that its wait ends when the session stops, even
// when the service never answers.

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include <boost/asio/async_result.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "libcorekit/markup/RapidJSONConfig.h"
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "LibQuorvel/corrector/CorrecteurAsync.h"
#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/corrector/InfobulleReformulation.h"
#include "LibQuorvel/corrector/ResultatsSimplifies.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/types/EntitesHTML.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/results/ResAnalyse.h"

namespace correcteur::async {

namespace asio = boost::asio;

// Registers a request so that Arrete can wake it. False means the session has stopped:
// RequeteReformulation then ends at once, without calling the service. The flag is read under the
// lock Arrete sets it under, so a request is either in the list Arrete walks or refused here.
bool AttentesReformulation::Ajoute(std::shared_ptr<AttenteReformulation> const &attente)
{
    std::lock_guard l(verrou);
    if (arrete)
        return false;
    // The list holds weak pointers, so ended requests leave expired entries; dropping them at each
    // addition keeps the list from growing through a long session.
    std::erase_if(attentes, [](std::weak_ptr<AttenteReformulation> const &a) { return a.expired(); });
    attentes.push_back(attente);
    return true;
}

// Wakes the waiting requests in two steps. The live ones are first turned into shared pointers
// under the list's lock, which keeps them alive here; each is then marked stopped and resumed with
// no lock held, so a continuation cannot block on either mutex.
void AttentesReformulation::Arrete()
{
    std::vector<std::shared_ptr<AttenteReformulation>> vivantes;
    {
        std::lock_guard l(verrou);
        arrete = true;
        for (std::weak_ptr<AttenteReformulation> const &a : attentes)
            if (std::shared_ptr<AttenteReformulation> p = a.lock())
                vivantes.push_back(std::move(p));
        attentes.clear();
    }
    for (std::shared_ptr<AttenteReformulation> const &a : vivantes) {
        std::function<void()> reprise;
        {
            std::lock_guard l(a->verrou);
            a->arretee = true;
            // Marked and taken under the request's lock: a coroutine that has not yet stored its
            // continuation will find arretee set in AttendsReponse and resume by itself.
            reprise = a->PrendsReprise();
        }
        if (reprise)
            reprise();
    }
}

namespace {

// Candidates the comparison is not given: empty ones, and those too long to
// be a rephrasing of one sentence.
constexpr std::size_t kLongueurMaxReformulation = std::size_t{1} << 20;

nbk::ChaineN Echappe(std::u16string_view texte)
{
    return EntitesXML::instance()->TransformeAvecEntites(nbk::ChaineN(texte));
}

// Accepts empty intervals, even at the very end: with longueur 3, {3, 3} passes and {2, 4} does
// not. The sign and order tests come first, so fin is known not to be negative when it is cast.
bool DansBornes(DiffReformulation::Intervalle const &i, std::size_t longueur)
{
    return i.debut >= 0 && i.debut <= i.fin && static_cast<std::size_t>(i.fin) <= longueur;
}

// Resumes once, with the service's answer or at the session's stop. The
// caller keeps the request alive while it waits (a plain pointer: GCC 12 may
// move an lvalue argument into a coroutine's by-value parameter).
Attente AttendsReponse(AttenteReformulation *attente)
{
    co_await asio::async_initiate<decltype(asio::use_awaitable), void()>(
        [attente](auto gestionnaire) {
            // std::function needs a copyable target and the use_awaitable handler can only be
            // moved, hence the shared pointer. The first call moves the handler out, so the
            // continuation must be called at most once.
            auto partage = std::make_shared<decltype(gestionnaire)>(std::move(gestionnaire));
            std::function<void()> reprise = [partage] {
                // The executor is read before the handler is moved away. Posting there resumes the
                // coroutine on its own executor, not inside the call that delivered the answer or
                // the stop.
                auto executeur = asio::get_associated_executor(*partage);
                asio::post(executeur, std::move(*partage));
            };
            bool deja = false;
            {
                std::lock_guard l(attente->verrou);
                // These flags are set under the same lock. Otherwise an answer arriving between
                // the test and the storage would find no continuation to call, and the coroutine
                // would wait for ever. The continuation is either stored or called below, not
                // both.
                deja = attente->arretee || attente->terminee;
                if (!deja)
                    attente->reprise = reprise;
            }
            if (deja)
                reprise();
        },
        asio::use_awaitable);
}

} // namespace

std::string DonneRequeteReformulation(nbk::ChaineN const &texte)
{
    rapidjson::StringBuffer tampon;
    rapidjson::Writer<rapidjson::StringBuffer> ecrivain(tampon);
    ecrivain.StartObject();
    ecrivain.Key("type");
    ecrivain.Int(0);
    ecrivain.Key("texte");
    // The writer escapes quotes and control characters, so the sentence goes in as it is.
    ecrivain.String(to_string(texte));
    ecrivain.EndObject();
    return std::string(tampon.GetString(), tampon.GetSize());
}

// Copies the text outside the differences and puts the new words, marked, in place of the old. For
// "Il mange bien." with a block of 0 to 14, a difference from 3 to 8 and "dort" at 3 to 7 of the
// rephrasing, it writes "Il ", the marked "dort", then " bien.". One interval out of bounds or out
// of order gives up the whole tooltip.
std::optional<nbk::ChaineN> DonneInfobulleReformulation(nbk::ChaineN const &texte,
                                                        DiffReformulation::Intervalle const &bloc,
                                                        DiffReformulation::ReformulationEtDiff const &reformulation)
{
    std::u16string_view const t = texte.Prete();
    std::u16string_view const r = reformulation.reformulation.Prete();
    if (!DansBornes(bloc, t.size()))
        return std::nullopt;
    nbk::ChaineN xml(u"<infobulle reformulation-bloc=\"vrai\"><ligne icone=\"oui\">");
    std::size_t p = 0;
    for (DiffReformulation::DifferenceRelative const &d : reformulation.differences) {
        // d.orig counts from the start of the block: with bloc.debut 5, a difference from 3 to 8
        // becomes 8 to 13 in the text. d.reformulation counts within the rephrasing and needs no
        // shift.
        DiffReformulation::Intervalle const orig{bloc.debut + d.orig.debut, bloc.debut + d.orig.fin};
        // Blocks in order, inside the sentence's block and the rephrasing.
        if (!DansBornes(orig, static_cast<std::size_t>(bloc.fin)) || orig.debut < bloc.debut ||
            static_cast<std::size_t>(orig.debut) < p || !DansBornes(d.reformulation, r.size()))
            return std::nullopt;
        if (p < static_cast<std::size_t>(orig.debut))
            xml.AjouteFin(Echappe(t.substr(p, static_cast<std::size_t>(orig.debut) - p)));
        xml.AjouteFin(u"<texte_reformulation ajout=\"vrai\">");
        xml.AjouteFin(Echappe(r.substr(static_cast<std::size_t>(d.reformulation.debut),
                                       static_cast<std::size_t>(d.reformulation.Longueur()))));
        xml.AjouteFin(u"</texte_reformulation>");
        // Jumps over the replaced words. The next difference has to start here or later, otherwise
        // the test above refuses it.
        p = static_cast<std::size_t>(orig.fin);
    }
    if (p < t.size())
        xml.AjouteFin(Echappe(t.substr(p)));
    xml.AjouteFin(u"<br /></ligne></infobulle>");
    return xml;
}

// Gives the sentence's replacement text, then the tooltip's XML. An empty pair stands for every
// failure: no usable candidate, no block, intervals that do not fit, or an exception. The caller
// tells them apart from success by the empty first string.
std::pair<nbk::ChaineN, nbk::ChaineN> DonneReformulationEtInfobulle(ContextePerso &perso, nbk::ChaineN const &texte,
                                                                    Reformulations const &candidats)
{
    try {
        Reformulations retenus;
        for (auto const &c : candidats)
            if (!c.first.EstVide() && c.first.Longueur() <= kLongueurMaxReformulation)
                retenus.push_back(c);
        if (retenus.empty())
            return {};
        // The controller lives as long as the comparison.
        CtrlCorrReformulation const controleur(perso);
        std::vector<DiffReformulation::ReformulationsParBloc> const blocs = DiffReformulation::DonneReformulationsParBloc(
            perso, texte, eTypeReformulationAutre1, retenus, {});
        if (blocs.empty() || blocs.front().reformulations.empty() || !blocs.front().reformulations.front())
            return {};
        DiffReformulation::Intervalle const &bloc = blocs.front().intervalle;
        DiffReformulation::ReformulationEtDiff const &r = *blocs.front().reformulations.front();
        // Has to come before the two cuts below: it checks the block against the text, and substr
        // throws when its start lies past the end.
        std::optional<nbk::ChaineN> xml = DonneInfobulleReformulation(texte, bloc, r);
        if (!xml)
            return {};
        // The rephrasing replaces the whole sentence: the block's new text
        // between the parts of the sentence around the block.
        std::u16string_view const t = texte.Prete();
        // With the text "A b c", a block from 2 to 3 and the new text "xyz", the result is "A xyz
        // c".
        nbk::ChaineN chaine(t.substr(0, static_cast<std::size_t>(bloc.debut)));
        chaine.AjouteFin(r.reformulation);
        chaine.AjouteFin(nbk::ChaineN(t.substr(static_cast<std::size_t>(bloc.fin))));
        return {std::move(chaine), std::move(*xml)};
    } catch (...) {
        return {};
    }
}

void CorrecteurAsync::DonnerInfobulleComplete(actions::DonnerInfobulleComplete const &action)
{
    Poste([this, action] { DonnerInfobulleCompleteSync(action); });
}

void CorrecteurAsync::DonnerStylesInfobulles(actions::DonnerStylesInfobulles const &action)
{
    Poste([this, action] { DonnerStylesInfobullesSync(action); });
}

void CorrecteurAsync::DonnerStylesInfobulles()
{
    DonnerStylesInfobulles(actions::DonnerStylesInfobulles{});
}

void CorrecteurAsync::DonnerStylesInfobullesSync(actions::DonnerStylesInfobulles const &)
{
    e->Compte(15);
    evenements::StylesInfobulles styles;
    styles.css = XMLGenerateurOuvrage::DonneContenuFichiersCSSInfobulle();
    ModifierJournalEvenements([&styles](std::vector<Evenement> &j) { j.push_back(std::move(styles)); });
}

// Runs on the strand. It takes from the session what the request needs, then leaves the wait to an
// independent task, so that a slow service does not hold up the strand.
void CorrecteurAsync::DonnerInfobulleCompleteSync(actions::DonnerInfobulleComplete const &action)
{
    e->Compte(12);
    if (!e->reformulation) {
        ErreurSync("Ce correcteur ne supporte pas les requetes de reformulation.");
        return;
    }
    Phrase const *phrase =
        e->ctrlCorr ? e->ctrlCorr->DonneConteneurTexte().TrouvePhraseAvecUUID(action.idPhrase) : nullptr;
    // Zone 0 is a mere placeholder when there is no sentence; the null test on the next line
    // rejects that case before the zone is used.
    std::size_t const zone = phrase != nullptr ? static_cast<std::size_t>(phrase->IndexZone()) : 0;
    if (phrase == nullptr || zone >= e->texteFiltray.Zones.size()) {
        // The sentence went (the text changed since): the client still gets
        // an answer, with nothing to show, rather than waiting for ever.
        evenements::InfobulleComplete vide;
        vide.idPhrase = action.idPhrase;
        vide.idDetections = action.idDetections;
        ModifierJournalEvenements([&vide](std::vector<Evenement> &j) { j.push_back(std::move(vide)); });
        return;
    }
    std::u16string_view const zoneTexte = e->texteFiltray.Zones[zone].Texte.Chaine().Prete();
    // Both values are held within the zone, the start first, so that the subtraction below cannot
    // wrap: in a zone of 10 characters, a start of 8 and a length of 5 give 8 and 2.
    std::size_t const debut = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, phrase->DonneDebutPhDsTexteur())),
                                                    zoneTexte.size());
    std::size_t const longueur = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(0, phrase->DonneLgDansTexteurExclBlancs())), zoneTexte.size() - debut);
    // A copy, since zoneTexte is only a view into the filtered text, which may change while the
    // service works.
    nbk::ChaineN texte(zoneTexte.substr(debut, longueur));
    CorrecteurAsync *c = this;
    FonctionReformulation service = e->reformulation;
    std::shared_ptr<AttentesReformulation> attentes = e->attentesReformulation;
    // A plain lambda that calls the coroutine, not a coroutine itself: RequeteReformulation takes
    // its parameters by value, so they live in its own frame and not in this closure.
    ExecuteTacheIndependante([c, action, texte, longueur, service, attentes]() -> Attente {
        return CorrecteurAsyncHelper::RequeteReformulation(c, action, texte, static_cast<int32_t>(longueur), service,
                                                           attentes);
    });
}

Attente CorrecteurAsyncHelper::RequeteReformulation(CorrecteurAsync *c, actions::DonnerInfobulleComplete action,
                                                    nbk::ChaineN texte, int32_t longueur,
                                                    FonctionReformulation service,
                                                    std::shared_ptr<AttentesReformulation> attentes)
{
    auto attente = std::make_shared<AttenteReformulation>();
    if (!attentes->Ajoute(attente))
        co_return;
    auto executeur = co_await asio::this_coro::executor;
    std::string requete = DonneRequeteReformulation(texte);
    // The service's coroutine is not awaited directly. Its completion handler shares ownership of
    // the request, so an answer that comes after the stop still finds valid memory to write to.
    asio::co_spawn(
        executeur,
        [service, requete = std::move(requete)]() -> asio::awaitable<Reformulations> {
            co_return co_await service(requete);
        },
        [attente](std::exception_ptr echec, Reformulations reformulations) {
            std::function<void()> reprise;
            {
                std::lock_guard l(attente->verrou);
                // Set even when nobody waits yet: a service that answers before AttendsReponse has
                // stored its continuation is noticed there through this flag.
                attente->terminee = true;
                attente->echec = echec;
                attente->reformulations = std::move(reformulations);
                reprise = attente->PrendsReprise();
            }
            if (reprise)
                reprise();
        });
    co_await AttendsReponse(attente.get());
    std::optional<Reformulations> reponse;
    {
        std::lock_guard l(attente->verrou);
        // The stop wins over an answer that arrived as well: nothing is posted to the strand any
        // more.
        if (attente->arretee)
            co_return;
        // A service that failed is answered as a rephrasing the engine refuses.
        if (!attente->echec)
            reponse = std::move(attente->reformulations);
    }
    c->TraiterSurFilCorrecteur(
        [c, action = std::move(action), reponse = std::move(reponse), texte = std::move(texte), longueur] {
            c->PostProductionReformulationSync(action, reponse, texte, longueur);
        },
        MemeEnFermeture::Non, TacheAttente::Non);
}

// Last stage, on the strand because it reads the session's state. A missing answer and an answer
// with no usable rephrasing both leave choix empty and end in the same error.
void CorrecteurAsync::PostProductionReformulationSync(actions::DonnerInfobulleComplete const &action,
                                                      std::optional<Reformulations> const &reformulations,
                                                      nbk::ChaineN const &texte, int32_t longueur)
{
    std::pair<nbk::ChaineN, nbk::ChaineN> choix;
    if (reformulations)
        choix = DonneReformulationEtInfobulle(*e->contextePerso, texte, *reformulations);
    if (choix.first.EstVide()) {
        ErreurSync("Un échec s'est produit lors de la postproduction d'une requete de reformulation.");
        return;
    }
    evenements::InfobulleComplete infobulle;
    infobulle.idPhrase = action.idPhrase;
    infobulle.idDetections = action.idDetections;
    infobulle.titre = nbk::ChaineN(Localiser(*e->contextePerso, ResAnalyse::DonneApostilleRupture()));
    infobulle.description = DoitTraiterXsl() ? TransformeInfobulle(choix.second) : std::move(choix.second);
    infobulle.actions = kActionToujours | kActionReformulation;
    // The interval counts from the start of the sentence and spans its whole length, because
    // chaine replaces the entire sentence and not just the changed block.
    infobulle.intervalle.borneDebut = 0;
    infobulle.intervalle.borneFin = static_cast<uint32_t>(std::max(0, longueur));
    infobulle.chaine = std::move(choix.first);
    ModifierJournalEvenements([&infobulle](std::vector<Evenement> &j) { j.push_back(std::move(infobulle)); });
}

} // namespace correcteur::async
