/*
 * Keeps a client-side mirror of the document in step with a corrector, and counts the events that
 * come back. Requests go two ways: edits are applied to the mirror first and then sent to the
 * corrector, while corrections are asked of the consumer first and mirrored only if it returns an
 * action. Events flow the other way, taken from the consumer one at a time or as a whole journal
 * and fed to the mirror. CompteurEvenements decides when enough of the expected events have
 * arrived.
 */
#include "LibQuorvel/protocol/ClientConsommateurEvenements.h"

#include "LibQuorvel/protocol/ConsommateurEvenements.h"

namespace correcteur::async {

// ---- CompteurEvenements ----

CompteurEvenements::CompteurEvenements() = default;

CompteurEvenements::CompteurEvenements(std::initializer_list<Attente> attentes)
    : CompteurEvenements(attentes, [](Evenement const &) { return true; })
{
}

CompteurEvenements::CompteurEvenements(std::initializer_list<Attente> attentes, Filtre f) : filtre(std::move(f))
{
    // Only the alternative's index is kept, so the contents of the sample event do not matter.
    // List each alternative once: emplace keeps the first count for an index, while total adds
    // them all.
    for (auto const &[evenement, nombre] : attentes) {
        attendus.emplace(evenement.index(), nombre);
        total += nombre;
    }
}

CompteurEvenements::CompteurEvenements(CompteurEvenements const &) = default;
CompteurEvenements::CompteurEvenements(CompteurEvenements &&) noexcept = default;
CompteurEvenements &CompteurEvenements::operator=(CompteurEvenements const &) = default;
CompteurEvenements &CompteurEvenements::operator=(CompteurEvenements &&) noexcept = default;
CompteurEvenements::~CompteurEvenements() = default;

// Returns true while the caller may go on. Events of an alternative that is not expected, or that
// the filter rejects, change no count.
bool CompteurEvenements::operator()(Evenement const &evenement)
{
    auto const it = attendus.find(evenement.index());
    if (it == attendus.end())
        return true;
    // A counter given an empty filter counts every event of its alternatives.
    if (filtre && !filtre(evenement))
        return true;
    --it->second;
    --total;
    // False from the first event beyond the number expected for its alternative.
    return it->second >= 0;
}

// ---- ClientConsommateurEvenements ----

ClientConsommateurEvenements::ClientConsommateurEvenements(ConsommateurEvenements &c) : consommateur(&c)
{
    // Only for its wait: the mirror starts where the corrector's pending work
    // left the document.
    (void)consommateur->AucuneErreur();
    client.versionDocument = static_cast<int32_t>(consommateur->DonneVersionDocument());
}

// Only the consumer's address is held, so copies refer to the same consumer, which must outlive
// them.
ClientConsommateurEvenements::ClientConsommateurEvenements(ClientConsommateurEvenements const &) = default;
ClientConsommateurEvenements::ClientConsommateurEvenements(ClientConsommateurEvenements &&) noexcept = default;
ClientConsommateurEvenements::~ClientConsommateurEvenements() = default;

void ClientConsommateurEvenements::Appliquer(Action action)
{
    // A correction goes to the mirror alone and is moved from, hence the return before action is
    // used again. AppliqueCorrection is the path that involves the consumer.
    if (auto *correction = std::get_if<actions::AppliquerCorrection>(&action)) {
        client.AppliquerCorrection(std::move(*correction));
        return;
    }
    client.Appliquer(action);
    // The qualified name calls the base class's version, even where ConsommateurEvenements
    // declares its own.
    consommateur->CorrecteurAsync::Appliquer(action);
}

void ClientConsommateurEvenements::AppliqueCorrection(Uuid const &idPhrase, int32_t idDetection)
{
    AppliqueCorrection(idPhrase, std::vector<int32_t>{idDetection});
}

void ClientConsommateurEvenements::AppliqueCorrection(Uuid const &idPhrase, std::vector<int32_t> idDetections)
{
    if (idDetections.empty())
        return;
    // The mirror applies the action that the consumer returned, not one built here; without one it
    // stays as it was.
    if (std::optional<actions::AppliquerCorrection> action = consommateur->AppliquerCorrection(idPhrase, idDetections))
        client.AppliquerCorrection(*action);
}

void ClientConsommateurEvenements::RetablisCorrection(Uuid const &idPhrase, int32_t idDetection)
{
    if (std::optional<actions::AppliquerCorrection> action =
            consommateur->RetablirCorrection(idPhrase, std::vector<int32_t>{idDetection}))
        client.AppliquerCorrection(*action);
}

std::optional<std::pair<Uuid, int32_t>> ClientConsommateurEvenements::AppliquePremiereCorrectionSuggeree()
{
    for (PhraseDecoupee const &phrase : client.decoupageSelonOrdre) {
        auto const analyse = client.analysesLocales.find(phrase.idPhrase);
        // A sentence with no analysis yet ends the search instead of being skipped, so a later
        // correction is never taken for the first.
        if (analyse == client.analysesLocales.end())
            return std::nullopt;
        for (correcteur::analyse::Detection const &d : analyse->second.detections) {
            auto const *volet = std::get_if<correcteur::analyse::DetectionVolet>(&d.genre);
            if (volet == nullptr || !volet->idCorrection)
                continue;
            // Copies the ids before the correction is applied, because phrase and d refer into the
            // mirror that it may change. The pair is returned even if the consumer gives no
            // action, so it tells what was tried, not that it succeeded.
            std::pair<Uuid, int32_t> const trouvee{phrase.idPhrase, d.id};
            AppliqueCorrection(trouvee.first, trouvee.second);
            return trouvee;
        }
    }
    return std::nullopt;
}

void ClientConsommateurEvenements::RemplacerTexte(Diff const &diff)
{
    client.RemplacerTexte(diff);
    actions::RemplacerTexte action;
    action.diff = diff;
    // Asked after the mirror has applied the diff, so the answer reflects the text after the edit.
    action.phrasesInvalidees = client.DonnePhrasesInvalidees(diff.intervalle);
    consommateur->CorrecteurAsync::RemplacerTexte(action);
}

void ClientConsommateurEvenements::Synchro(actions::Synchro action)
{
    client.Synchro(action);
    consommateur->CorrecteurAsync::Synchro(action);
}

void ClientConsommateurEvenements::InterrompreAnalyse(std::optional<Uuid> const &idPhrase)
{
    client.InterrompreAnalyse(idPhrase);
    consommateur->CorrecteurAsync::InterrompreAnalyse(actions::InterrompreAnalyse{idPhrase});
}

void ClientConsommateurEvenements::ConsommeTout()
{
    // Waiting first lets the journal include the events of the work still under way.
    consommateur->AttendsFinTraitements();
    for (Evenement &evenement : consommateur->ExtraireJournalEvenements())
        client.Consomme(std::move(evenement));
}

bool ClientConsommateurEvenements::AucuneErreur()
{
    ConsommeTout();
    return !client.erreur;
}

bool ClientConsommateurEvenements::UneErreur()
{
    ConsommeTout();
    // False without an error, and also when an earlier one is recorded.
    return client.erreur && !client.erreurPrecedente;
}

// Works on its own copy of the counter. A total of zero succeeds without waiting. With two events
// of one alternative expected, a matching event, an unrelated one and a second match bring the
// total from 2 to 1, 1 and 0, which ends the loop with true.
bool ClientConsommateurEvenements::Consomme(CompteurEvenements compteur)
{
    if (compteur.DonneTotal() <= 0)
        return compteur.DonneTotal() == 0;
    for (;;) {
        std::optional<Evenement> evenement = consommateur->AttendsProchainEvenement();
        if (!evenement)
            return false;
        // The mirror receives every event, counted or not, and before the counter can stop the
        // loop. It is passed without a move because the counter reads it next.
        client.Consomme(*evenement);
        bool const encore = compteur(*evenement);
        if (!encore || compteur.DonneTotal() <= 0)
            return compteur.DonneTotal() == 0;
    }
}

bool ClientConsommateurEvenements::ConsommeDecoupageEtAnalyses()
{
    for (;;) {
        std::optional<Evenement> evenement = consommateur->AttendsProchainEvenement();
        if (!evenement)
            return false;
        client.Consomme(*evenement);
        if (auto const *decoupage = std::get_if<evenements::NouveauDecoupage>(&*evenement)) {
            auto const n = static_cast<int32_t>(decoupage->nouvellesPhrases.size());
            // Three new sentences mean waiting for three local analyses; with none, the total is
            // zero and the call returns true at once.
            return Consomme(CompteurEvenements{{evenements::AnalyseLocale{}, n}});
        }
    }
}

} // namespace correcteur::async
