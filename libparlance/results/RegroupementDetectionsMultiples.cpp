/*
 * Keeps running tallies of detections per key across the sentences of a text and turns each
 * arrival or departure into lists of group additions or suppressions. InserePhrase reads a
 * sentence's tables, files their current entries in the multimaps and writes the same entries into
 * entreesParPhrase; LiberePhrase replays that record to undo them. Groups appear and disappear as
 * the number of entries under a key crosses a threshold, so the multimaps, the group maps and the
 * per-sentence record must change together. While sending is off, revision and prism tables wait
 * in phrasesEnAttente, and switching it on runs them through the same insertion methods.
 */
#include "libparlance/results/RegroupementDetectionsMultiples.h"

#include <iterator>
#include <utility>

#include <boost/uuid/random_generator.hpp>

#include "libparlance/types/Phrase.h"
#include "libparlance/results/ResAnalyse.h"

using correcteur::analyse::DetectionMultiphrase;
using correcteur::incremental::IterateurPhrases;
using correcteur::incremental::kSansDetectionsMultiples;
using correcteur::incremental::kSansDetectionsMultiplesPrismes;

namespace {

// Switching sending on sends the waiting sentences' additions in batches: a batch
// is closed, between two sentences, once it holds more than this many.
constexpr std::size_t kTailleLotAjouts = 999;

// Calls f(key, indices) for each current entry of a sentence's table: for each
// token in ascending order, the entries of the current analysis number of its
// segment, in key order. Without an analysis nothing is current.
template <class Table, class Fonction>
void PourChaqueEntreeCourante(Table const &table, ResAnalyse const *resAnalyse, Fonction &&f)
{
    if (resAnalyse == nullptr)
        return;
    for (auto const &[jeton, parAnalyse] : table) {
        // Say a segment has entries for analysis numbers 2 and 3 and its current number is 3: the
        // entries of 3 are visited, those of 2 are passed over, and a segment with none for its
        // current number is skipped.
        auto courante = parAnalyse.find(resAnalyse->DonneNoAnalyseCourant(jeton));
        if (courante == parAnalyse.end())
            continue;
        for (auto const &[cle, indices] : courante->second)
            f(cle, indices);
    }
}

// A template because additions and suppressions are both built from a group and a detection.
// Indices {1, 4} give two elements; an element without a detection, which stands for the group
// itself, is pushed by the callers.
template <class Element>
void AjouteIndices(std::vector<Element> &elements, boost::uuids::uuid const &groupe, boost::uuids::uuid const &phrase,
                   std::set<int32_t> const &indices)
{
    for (int32_t indice : indices)
        elements.push_back({groupe, DetectionMultiphrase{phrase, indice}});
}

} // namespace

// Turns a three-way comparison into the strict order std::map requires. The call is qualified
// because the plain name would mean this struct. Waiting sentences are therefore walked in
// identifier order, not in text order.
bool RegroupementDetectionsMultiples::CompareUuid::operator()(Uuid const &a, Uuid const &b) const
{
    return correcteur::analyse::CompareUuid(a, b) < 0;
}

RegroupementDetectionsMultiples::RegroupementDetectionsMultiples(
    CallbackAjouts callbackAjouts, CallbackSuppressions callbackSuppressions, FonctionResultats fonctionResultats,
    correcteur::incremental::OptionsCalculsIncrementaux options)
    : callbackAjouts(std::move(callbackAjouts)), callbackSuppressions(std::move(callbackSuppressions)),
      fonctionResultats(std::move(fonctionResultats)), options(options)
{
}

// A copy has group maps of its own, holding the same identifiers, but shares the waiting
// sentences' analyses and tables with the original through their shared pointers.
RegroupementDetectionsMultiples::RegroupementDetectionsMultiples(RegroupementDetectionsMultiples const &) = default;
RegroupementDetectionsMultiples::RegroupementDetectionsMultiples(RegroupementDetectionsMultiples &&) noexcept = default;
RegroupementDetectionsMultiples &
RegroupementDetectionsMultiples::operator=(RegroupementDetectionsMultiples const &) = default;
RegroupementDetectionsMultiples &
RegroupementDetectionsMultiples::operator=(RegroupementDetectionsMultiples &&) noexcept = default;
RegroupementDetectionsMultiples::~RegroupementDetectionsMultiples() = default;

void RegroupementDetectionsMultiples::MetsSourceUuid(SourceUuid source)
{
    // Groups that already exist keep their identifiers; the new source serves those created from
    // here on.
    sourceUuid = std::move(source);
}

// The replacement source wins when there is one. Otherwise each thread builds its own generator on
// first use and keeps it, so objects on different threads do not share generator state.
RegroupementDetectionsMultiples::Uuid RegroupementDetectionsMultiples::NouvelUuid()
{
    if (sourceUuid)
        return sourceUuid();
    // Version 4 from the system's cryptographic source.
    thread_local boost::uuids::random_generator generateur;
    return generateur();
}

// The option bits switch computations off, so options equal to 0 leave both kinds on.
bool RegroupementDetectionsMultiples::CalculDetectionsMultiplesActif() const
{
    return (options & kSansDetectionsMultiples) == 0;
}

bool RegroupementDetectionsMultiples::CalculDetectionsPrismesMultiplesActif() const
{
    return (options & kSansDetectionsMultiplesPrismes) == 0;
}

std::optional<RegroupementDetectionsMultiples::Uuid>
RegroupementDetectionsMultiples::DonneGroupe(CleType const &cle) const
{
    // Looks in the multiple kind alone: a key grouped just among the revision detections gives an
    // empty result here.
    auto trouve = fusionsMultiples.groupes.find(cle);
    return trouve == fusionsMultiples.groupes.end() ? std::nullopt : std::optional<Uuid>(trouve->second);
}

std::optional<RegroupementDetectionsMultiples::Uuid>
RegroupementDetectionsMultiples::DonneGroupePrisme(ClePrisme const &cle) const
{
    auto trouve = groupesPrismes.find(cle);
    return trouve == groupesPrismes.end() ? std::nullopt : std::optional<Uuid>(trouve->second);
}

// The entry that triggers the creation must already be in fusions.entrees: the loop lists it along
// with the earlier ones, and the caller must not add it again. With sentence A holding {1, 4} and
// B holding {2}, the additions are the group, A1, A4, B2.
void RegroupementDetectionsMultiples::CreeGroupe(Fusions &fusions, CleType const &cle, std::vector<Ajout> &ajouts)
{
    Uuid const groupe = NouvelUuid();
    fusions.groupes.emplace(cle, groupe);
    ajouts.push_back({groupe, std::nullopt});
    auto [debut, fin] = fusions.entrees.equal_range(cle);
    for (auto it = debut; it != fin; ++it)
        AjouteIndices(ajouts, groupe, it->second.idPhrase, it->second.idDetections);
}

void RegroupementDetectionsMultiples::CreeGroupePrisme(ClePrisme const &cle, std::vector<Ajout> &ajouts)
{
    Uuid const groupe = NouvelUuid();
    groupesPrismes.emplace(cle, groupe);
    ajouts.push_back({groupe, std::nullopt});
    auto [debut, fin] = detectionsPrismes.equal_range(cle);
    for (auto it = debut; it != fin; ++it)
        ajouts.push_back({groupe, it->second});
}

void RegroupementDetectionsMultiples::AjouteFusions(Fusions &fusions, TableParType const &table, Uuid const &idPhrase,
                                                    ResAnalyse const *resAnalyse, EntreesParType &inserees,
                                                    std::vector<Ajout> &ajouts)
{
    PourChaqueEntreeCourante(table, resAnalyse, [&](CleType const &cle, std::set<int32_t> const &indices) {
        // After the entries of equivalent keys already there.
        fusions.entrees.emplace_hint(fusions.entrees.upper_bound(cle), cle,
                                     DetectionFusionneeMultiphrase{idPhrase, indices});
        // Records what has just been filed, with the same key and indices, since RetireFusions
        // finds the entry again by comparing them.
        inserees.emplace_back(cle, indices);
        // Counted after the insertion, so the new entry is included and the number is at least 1.
        std::size_t const nombre = fusions.entrees.count(cle);
        bool const rangZero = cle.second.DonneRang() == 0;
        // Equality, not "at least": the group is created at the exact crossing and later entries
        // join it below. A first entry of rank 0 takes neither branch; it is filed silently and
        // reported when the second one creates the group.
        if ((nombre == 1 && !rangZero) || (nombre == 2 && rangZero)) {
            CreeGroupe(fusions, cle, ajouts);
        } else if (nombre >= 2) {
            auto groupe = fusions.groupes.find(cle);
            if (groupe != fusions.groupes.end())
                AjouteIndices(ajouts, groupe->second, idPhrase, indices);
        }
    });
}

void RegroupementDetectionsMultiples::AjouteDetectionsRevisionMultiplesPourPhrase(TableParType const &table,
                                                                                  Uuid const &idPhrase,
                                                                                  ResAnalyse const *resAnalyse,
                                                                                  std::vector<Ajout> &ajouts)
{
    // Indexing creates the sentence's record if it has none yet, which is the case when a waiting
    // sentence had no multiple detections filed.
    AjouteFusions(fusionsRevision, table, idPhrase, resAnalyse, entreesParPhrase[idPhrase].revision, ajouts);
}

void RegroupementDetectionsMultiples::AjouteDetectionsPrismesMultiplesPourPhrase(TablePrisme const &table,
                                                                                 Uuid const &idPhrase,
                                                                                 ResAnalyse const *resAnalyse,
                                                                                 std::vector<Ajout> &ajouts)
{
    EntreesPrisme &inserees = entreesParPhrase[idPhrase].prismes;
    PourChaqueEntreeCourante(table, resAnalyse, [&](ClePrisme const &cle, std::set<int32_t> const &indices) {
        // Each index is an entry of its own here, unlike the typed kinds, which file a whole set
        // as one. Indices {3, 5, 7} of a lone sentence give nothing for 3, a group listing 3 and 5
        // at the second, then 7 joining alone.
        for (int32_t indice : indices) {
            DetectionMultiphrase const detection{idPhrase, indice};
            detectionsPrismes.emplace_hint(detectionsPrismes.upper_bound(cle), cle, detection);
            inserees.emplace_back(cle, indice);
            std::size_t const nombre = detectionsPrismes.count(cle);
            if (nombre == 2) {
                CreeGroupePrisme(cle, ajouts);
            } else if (nombre > 2) {
                auto groupe = groupesPrismes.find(cle);
                if (groupe != groupesPrismes.end())
                    ajouts.push_back({groupe->second, detection});
            }
        }
    });
}

// Mirror of AjouteFusions: the count is taken before the entry is removed, so the same two
// conditions now mean that the group is about to fall below its threshold. For rank 0, going from
// two entries to one ends the group; for other ranks, going from one to none.
void RegroupementDetectionsMultiples::RetireFusions(Fusions &fusions, EntreesParType const &inserees,
                                                    Uuid const &idPhrase, std::vector<Suppression> &suppressions)
{
    for (auto const &[cle, indices] : inserees) {
        DetectionFusionneeMultiphrase const entree{idPhrase, indices};
        auto [debut, fin] = fusions.entrees.equal_range(cle);
        std::size_t const nombre = static_cast<std::size_t>(std::distance(debut, fin));
        bool const rangZero = cle.second.DonneRang() == 0;
        auto groupe = fusions.groupes.find(cle);
        if ((nombre == 1 && !rangZero) || (nombre == 2 && rangZero)) {
            // The group goes: all its detections, then itself.
            if (groupe != fusions.groupes.end()) {
                // Must run while the leaving entry is still in the multimap, so that its
                // detections are listed with those of the entry that stays.
                for (auto it = debut; it != fin; ++it)
                    AjouteIndices(suppressions, groupe->second, it->second.idPhrase, it->second.idDetections);
                suppressions.push_back({groupe->second, std::nullopt});
                fusions.groupes.erase(groupe);
            }
        } else if (nombre >= 2 && groupe != fusions.groupes.end()) {
            // The group survives, so just this sentence's detections leave it.
            AjouteIndices(suppressions, groupe->second, idPhrase, indices);
        }
        // Entries under one key are told apart by sentence and indices. A single one is removed
        // per recorded entry, and the loop must stop there because erasing invalidates the
        // iterator.
        for (auto it = debut; it != fin; ++it) {
            if (it->second == entree) {
                fusions.entrees.erase(it);
                break;
            }
        }
    }
}

// Works one detection at a time, recounting each time. With A3, A5 and B1 in a group, releasing A
// first withdraws A3; then two remain, so A5, B1 and the group itself are withdrawn. B1 stays
// filed, and a later partner makes a new group with a new identifier.
void RegroupementDetectionsMultiples::RetirePrismes(EntreesPrisme const &inserees, Uuid const &idPhrase,
                                                    std::vector<Suppression> &suppressions)
{
    for (auto const &[cle, indice] : inserees) {
        DetectionMultiphrase const detection{idPhrase, indice};
        auto [debut, fin] = detectionsPrismes.equal_range(cle);
        std::size_t const nombre = static_cast<std::size_t>(std::distance(debut, fin));
        auto groupe = groupesPrismes.find(cle);
        if (nombre == 2) {
            if (groupe != groupesPrismes.end()) {
                for (auto it = debut; it != fin; ++it)
                    suppressions.push_back({groupe->second, it->second});
                suppressions.push_back({groupe->second, std::nullopt});
                groupesPrismes.erase(groupe);
            }
        } else if (nombre > 2 && groupe != groupesPrismes.end()) {
            suppressions.push_back({groupe->second, detection});
        }
        for (auto it = debut; it != fin; ++it) {
            if (it->second == detection) {
                detectionsPrismes.erase(it);
                break;
            }
        }
    }
}

void RegroupementDetectionsMultiples::InserePhrase(IterateurPhrases phrase)
{
    if (!CalculDetectionsMultiplesActif() && !CalculDetectionsPrismesMultiplesActif())
        return;
    Uuid const idPhrase = phrase.DonnePhrase()->DonneUUID();
    // Held by reference, so the results must stay alive and unchanged until the tables have been
    // read.
    correcteur::analyse::ResultatsAnalyseLibparlance const &resultats = fonctionResultats(idPhrase);
    ResAnalyse const *resAnalyse = resultats.analyse.get();
    std::vector<Ajout> ajouts;
    if (CalculDetectionsMultiplesActif() && resultats.detectionsMultiples) {
        AjouteFusions(fusionsMultiples, *resultats.detectionsMultiples, idPhrase, resAnalyse,
                      entreesParPhrase[idPhrase].multiples, ajouts);
    }
    if (CalculDetectionsPrismesMultiplesActif()) {
        if (envoiPrismesActif) {
            if (resultats.detectionsRevisionMultiples)
                AjouteDetectionsRevisionMultiplesPourPhrase(*resultats.detectionsRevisionMultiples, idPhrase,
                                                            resAnalyse, ajouts);
            if (resultats.detectionsPrismesMultiples)
                AjouteDetectionsPrismesMultiplesPourPhrase(*resultats.detectionsPrismesMultiples, idPhrase, resAnalyse,
                                                           ajouts);
        } else {
            // The shared pointers keep the analysis and tables alive while the sentence waits. The
            // current analysis numbers are read when sending resumes, not now. emplace leaves an
            // entry already waiting under this identifier as it is.
            phrasesEnAttente.emplace(idPhrase, PhraseEnAttente{resultats.analyse, resultats.detectionsRevisionMultiples,
                                                               resultats.detectionsPrismesMultiples});
        }
    }
    // Called once, after all the tallies are up to date, so a callback that asks for a group sees
    // the new state. Nothing is sent when no group was touched.
    if (!ajouts.empty())
        callbackAjouts(std::move(ajouts));
}

void RegroupementDetectionsMultiples::LiberePhrase(IterateurPhrases phrase)
{
    if (!CalculDetectionsMultiplesActif() && !CalculDetectionsPrismesMultiplesActif())
        return;
    Uuid const idPhrase = phrase.DonnePhrase()->DonneUUID();
    // A waiting sentence was never grouped: nothing to withdraw for its revision
    // and prism detections.
    phrasesEnAttente.erase(idPhrase);
    // A sentence that was waiting may still have a record here, for its multiple detections, so
    // the withdrawal goes on after the waiting entry is dropped.
    auto entrees = entreesParPhrase.find(idPhrase);
    if (entrees == entreesParPhrase.end())
        return;
    // Taken out of the map before the withdrawals, so the sentence has no record left by the time
    // the callback runs.
    EntreesPhrase const inserees = std::move(entrees->second);
    entreesParPhrase.erase(entrees);
    std::vector<Suppression> suppressions;
    RetireFusions(fusionsMultiples, inserees.multiples, idPhrase, suppressions);
    RetireFusions(fusionsRevision, inserees.revision, idPhrase, suppressions);
    RetirePrismes(inserees.prismes, idPhrase, suppressions);
    if (!suppressions.empty())
        callbackSuppressions(std::move(suppressions));
}

void RegroupementDetectionsMultiples::ChangeActivationEnvoiDetectionsPrismesMultiples(bool actif)
{
    if (actif == envoiPrismesActif)
        return;
    envoiPrismesActif = actif;
    // Switching off withdraws nothing: groups already sent stay, and sentences released meanwhile
    // are still taken out of them.
    if (!actif || !CalculDetectionsPrismesMultiplesActif())
        return;
    // Taken out first: a callback that re-enters sees no sentence still waiting.
    std::map<Uuid, PhraseEnAttente, CompareUuid> const enAttente = std::move(phrasesEnAttente);
    // A moved-from map is valid but its content is unspecified; clearing it guarantees that it is
    // empty.
    phrasesEnAttente.clear();
    std::vector<Ajout> lot;
    for (auto const &[idPhrase, phrase] : enAttente) {
        // Tested before each sentence, so one sentence's additions are not split between batches
        // and a batch may exceed the limit. With 600 additions from the first sentence and 500
        // from the second, all 1100 go out before the third is handled.
        if (lot.size() > kTailleLotAjouts)
            callbackAjouts(std::exchange(lot, {}));
        if (phrase.resAnalyse && phrase.prismes)
            AjouteDetectionsPrismesMultiplesPourPhrase(*phrase.prismes, idPhrase, phrase.resAnalyse.get(), lot);
        if (phrase.resAnalyse && phrase.revision)
            AjouteDetectionsRevisionMultiplesPourPhrase(*phrase.revision, idPhrase, phrase.resAnalyse.get(), lot);
    }
    // Sends what the loop left, including a last batch that went over the limit with no sentence
    // after it.
    if (!lot.empty())
        callbackAjouts(std::move(lot));
}

// The options, the callbacks, the identifier source and the sending switch are kept. Releasing a
// sentence inserted before the reset then finds no record and sends nothing.
void RegroupementDetectionsMultiples::Raz()
{
    fusionsMultiples = {};
    fusionsRevision = {};
    detectionsPrismes.clear();
    groupesPrismes.clear();
    entreesParPhrase.clear();
    phrasesEnAttente.clear();
}
