#pragma once

// Repetitions across the whole text, kept up to date one sentence at a time by
// the incremental text: repeated words (a grouping of word occurrences whose
// policies read the sentences' repetition triggers and the repetition settings)
// and repeated sentences (sentences whose texts are the same once blanks and
// punctuation are normalised).

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "libparlance/corrector/RegroupementsGeneriques.h"
#include <boost/uuid/uuid.hpp>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/Correction.h"

namespace correcteur::incremental {

// What the word policies compare of one occurrence: the word's repetition keys and
// the four marks of its trigger, in the trigger's order.
struct LIBPARLANCE_EXPORT DataOccurrenceRepetition {
    std::set<CleRepetition> cles;
    // An occurrence without it never joins a later occurrence that has it.
    bool marque = false;
    // Carried, not read by the grouping.
    bool indicateur = false;
    // The repetition may not cross a sentence (a paragraph) boundary.
    bool limiteePhrase = false;
    bool limiteeParagraphe = false;

    bool operator==(DataOccurrenceRepetition const &) const = default;
};

using OccurrenceRepetition = regroupements::Occurrence<0, IterateurInfoMotsTexte, DataOccurrenceRepetition>;
using RegroupementsRepetitions = regroupements::RegroupementsGeneriques<IterateurInfoMotsTexte, OccurrenceRepetition>;

} // namespace correcteur::incremental

extern template class LIBPARLANCE_EXPORT
    regroupements::RegroupementsGeneriques<correcteur::incremental::IterateurInfoMotsTexte,
                                           correcteur::incremental::OccurrenceRepetition>;

namespace regroupements {

// Whether the sentence ends a stretch for repetitions as a title does: its
// context asks for the smart repetition filter and the text marked it a title.
LIBPARLANCE_EXPORT bool EstFrontiereTitre(correcteur::incremental::IterateurPhrases const &phrase);

// Whether the second strings of a left key and of a right key match. A string
// that starts with U+0007 is a list of alternatives, each introduced by U+0007;
// against a list, a plain string must be the beginning of one alternative, and
// between two lists an alternative of the right one must begin one of the left.
LIBPARLANCE_EXPORT bool SecondsTextesCorrespondent(nbk::ChaineN const &gauche, nbk::ChaineN const &droite);

} // namespace regroupements

namespace correcteur::incremental {

// Repeated words: groups of occurrences of a word close enough to one another, a
// group reportable from the number of occurrences its founding key asks for.
class LIBPARLANCE_EXPORT AlgorithmeRepetitionIncremental : public RegroupementsRepetitions {
public:
    explicit AlgorithmeRepetitionIncremental(ConteneurTexte *texte);

    void InserePhrase(IterateurPhrases phrase) override;
    void LiberePhrase(IterateurPhrases phrase) override;
};

// One sentence among those sharing a text key.
struct LIBPARLANCE_EXPORT OccurenceRepetitionPhrase {
    boost::uuids::uuid uuid{};
    Phrase const *phrase = nullptr;
    // The text the key was computed from, as it was at insertion.
    nbk::ChaineN texte;
};

// Sentences whose texts are the same: grouped by a 64-bit key of the normalised
// text, then by the text itself, so that two different texts sharing a key are
// never taken for a repetition. Within a key the sentences of one text are
// contiguous, and the callbacks receive that run only. A sentence is released by
// the key it was inserted under, whatever its text has become since.
class LIBPARLANCE_EXPORT AlgorithmeRepetitionPhraseIncremental {
public:
    using TablePhrasesParCle = std::multimap<uint64_t, OccurenceRepetitionPhrase>;
    using IterateurTable = TablePhrasesParCle::const_iterator;
    // (key, first, last): the range of the sentences sharing the text.
    using Callback = std::function<void(uint64_t cle, IterateurTable premier, IterateurTable dernier)>;
    using FonctionCle = std::function<uint64_t(nbk::ChaineN const &texte)>;

    explicit AlgorithmeRepetitionPhraseIncremental(ConteneurTexte *texte);
    AlgorithmeRepetitionPhraseIncremental(AlgorithmeRepetitionPhraseIncremental const &) = default;
    AlgorithmeRepetitionPhraseIncremental &operator=(AlgorithmeRepetitionPhraseIncremental const &) = default;
    virtual ~AlgorithmeRepetitionPhraseIncremental();

    virtual void InserePhrase(IterateurPhrases phrase);
    virtual void LiberePhrase(IterateurPhrases phrase);
    // Forgets every sentence without any callback.
    virtual void Raz();

    // The default key: blanks trimmed at both ends, characters normalised, a
    // polynomial over their FNV-1a hashes; 0 for an empty or blank text.
    static uint64_t CleParDefaut(nbk::ChaineN const &texte);

    TablePhrasesParCle const &DonnePhrasesParCle() const { return phrasesParCle; }

    FonctionCle donneCle = &CleParDefaut;
    Callback callbackCreation = [](uint64_t, IterateurTable, IterateurTable) {};
    Callback callbackSuppression = [](uint64_t, IterateurTable, IterateurTable) {};
    Callback callbackModification = [](uint64_t, IterateurTable, IterateurTable) {};

private:
    // The run of the entry's text within its key.
    std::pair<IterateurTable, IterateurTable> PlageTexte(IterateurTable entree) const;

    ConteneurTexte *texte = nullptr;
    TablePhrasesParCle phrasesParCle;
    std::map<boost::uuids::uuid, uint64_t> clesParUUID;
};

} // namespace correcteur::incremental
