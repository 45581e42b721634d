#pragma once

// A single-threaded owner's synchronous view of an asynchronous corrector: every
// action goes both to an event consumer's corrector and to a client mirror of
// the document, and events go from the consumer's journal to the mirror, all at
// once or one by one against an expectation (CompteurEvenements). The owner
// sends an action, waits for the events it expects, then reads the mirror.
//
// The consumer is not owned and must outlive the client. Waits that time out
// are false results, never exceptions.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Actions.h"
#include "LibQuorvel/protocol/ClientCorrecteurAsync.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "LibQuorvel/protocol/Valeurs.h"

namespace correcteur::async {

class ConsommateurEvenements;

// An expectation of events: how many of each alternative are still awaited.
class LIBQUORVEL_EXPORT CompteurEvenements {
public:
    using Filtre = std::function<bool(Evenement const &)>;
    // (an event naming its alternative, how many are expected)
    using Attente = std::pair<Evenement, int32_t>;

    CompteurEvenements();
    // The first count of an alternative given twice stays; total sums them all.
    CompteurEvenements(std::initializer_list<Attente> attentes);
    CompteurEvenements(std::initializer_list<Attente> attentes, Filtre filtre);
    CompteurEvenements(CompteurEvenements const &);
    CompteurEvenements(CompteurEvenements &&) noexcept;
    CompteurEvenements &operator=(CompteurEvenements const &);
    CompteurEvenements &operator=(CompteurEvenements &&) noexcept;
    ~CompteurEvenements();

    // Counts the event when its alternative is expected and the filter takes
    // it; false once that alternative came more often than expected.
    bool operator()(Evenement const &evenement);

    int32_t DonneTotal() const { return total; }
    std::map<std::size_t, int32_t> const &DonneAttendus() const { return attendus; }

private:
    std::map<std::size_t, int32_t> attendus;
    int32_t total = 0;
    Filtre filtre;
};

class LIBQUORVEL_EXPORT ClientConsommateurEvenements {
public:
    // Waits for the consumer's pending work, then starts the mirror at the
    // corrector's document version.
    explicit ClientConsommateurEvenements(ConsommateurEvenements &consommateur);
    ClientConsommateurEvenements(ClientConsommateurEvenements const &);
    ClientConsommateurEvenements(ClientConsommateurEvenements &&) noexcept;
    ~ClientConsommateurEvenements();

    // A correction goes to the mirror only (the corrector must already hold
    // it); every other action to the mirror, then to the corrector.
    void Appliquer(Action action);
    // The consumer builds and posts the correction; the mirror follows when
    // one was built.
    void AppliqueCorrection(Uuid const &idPhrase, int32_t idDetection);
    void AppliqueCorrection(Uuid const &idPhrase, std::vector<int32_t> idDetections);
    void RetablisCorrection(Uuid const &idPhrase, int32_t idDetection);
    // The first correction the mirror's analysed sentences suggest, in the
    // cut's order up to the first sentence not analysed yet: applied, and
    // (sentence, detection) returned; none when there is none.
    std::optional<std::pair<Uuid, int32_t>> AppliquePremiereCorrectionSuggeree();
    void RemplacerTexte(Diff const &diff);
    void Synchro(actions::Synchro action);
    void InterrompreAnalyse(std::optional<Uuid> const &idPhrase);

    // After the corrector's pending work, every event of the journal to the
    // mirror.
    void ConsommeTout();
    bool AucuneErreur();
    // Exactly one Erreur came.
    bool UneErreur();
    // Events one by one to the mirror (counted or not) until the expectation
    // is met: true when no wait timed out and exactly the expected number came.
    bool Consomme(CompteurEvenements compteur);
    // Events to the mirror up to the first cut, then one AnalyseLocale per new
    // sentence of it.
    bool ConsommeDecoupageEtAnalyses();

    ClientCorrecteurAsync &DonneClient() { return client; }
    ClientCorrecteurAsync const &DonneClient() const { return client; }
    ConsommateurEvenements &DonneConsommateur() const { return *consommateur; }

private:
    ClientCorrecteurAsync client;
    ConsommateurEvenements *consommateur;
};

} // namespace correcteur::async
