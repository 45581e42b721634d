#pragma once

// The statistics of an incremental text: counts of sentences, words, characters
// and paragraphs, the silent and aloud reading times, the denominators of the
// category shares, the same counts per zone, and the readability totals, kept up
// to date as the text container inserts and releases its sentences. After every
// insertion and release the owner's callbacks receive fresh totals and the
// text's readability indices.
//
// Owned by the text container, called on the container's thread (the serial
// queue of the asynchronous corrector), synchronously and without a lock; the
// callbacks run on that thread too.
//
// Every sentence is counted once: the component remembers what it counted for
// each sentence it holds, inserting a sentence it already holds changes nothing,
// releasing a sentence it does not hold changes nothing, and a release takes away
// exactly what that sentence's insertion added. So the counts are always the sum
// over the sentences held, and never fall below 0.
//
// Options (the container's): zone mode is bit 0x01 set with 0x40 clear (counts
// are also kept per zone and the totals list each zone); bit 0x10 switches the
// paragraph count off (it stays 0).

#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/types/OptionsCalculsIncrementaux.h"
#include "libparlance/results/AccumulateurLisibilite.h"
#include "libparlance/types/Statistiques.h"
#include "libparlance/types/StatistiquesTexte.h"

class ContextePerso;
class Phrase;
class PhraseAnalysee;
class ResAnalyse;

namespace correcteur::incremental {
class IterateurPhrases;
}

// Reading-time coefficients, in seconds per word and per alphanumeric character,
// by language (French, English, other).
struct CoefficientsLecture {
    double motFR, motEN, motAutre;
    double carFR, carEN, carAutre;
};

class LIBPARLANCE_EXPORT AccumulateurStatistiquesTexte {
public:
    using CallbackTotaux = std::function<void(correcteur::analyse::StatistiquesTotaux &&)>;
    using CallbackLisibilite = std::function<void(std::vector<double> &&)>;

    static constexpr CoefficientsLecture kLectureEnSilence{0.20404, 0.20476, 0.2044, 0.044189, 0.047487, 0.045838};
    static constexpr CoefficientsLecture kLectureAHauteVoix{0.35089, 0.35613, 0.35351, 0.074458, 0.079795, 0.077127};

    // contexte must outlive the component.
    AccumulateurStatistiquesTexte(ContextePerso const &contexte,
                                  correcteur::incremental::OptionsCalculsIncrementaux options);
    virtual ~AccumulateurStatistiquesTexte() = default;

    // Counts the sentence in, then notifies. A sentence already held is not
    // counted again.
    virtual void InserePhrase(correcteur::incremental::IterateurPhrases const &phrase);
    // Counts the sentence out (what its insertion counted), then notifies. A
    // sentence not held changes no count.
    virtual void LiberePhrase(correcteur::incremental::IterateurPhrases const &phrase);
    // Forgets every sentence and count; keeps the callbacks and the options; no
    // notification.
    virtual void Raz();

    // The readability indices of the whole text, of one zone (the vector is left
    // as it was for a zone without statistics).
    void CalculeIndicesDeLisibilite(std::vector<double> &indices) const;
    void CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices, int32_t zone) const;

    // Store a copy of the function (an empty one stops the notification).
    void PrendsCallbackStatistiquesTotaux(CallbackTotaux const &callback) { callbackTotaux = callback; }
    void PrendsCallbackStatistiquesLisibilite(CallbackLisibilite const &callback) { callbackLisibilite = callback; }

    // The totals as the totals callback receives them.
    correcteur::analyse::StatistiquesTotaux CalculeTotaux() const;
    StatistiquesTexte const &DonneStatistiques() const { return stats; }
    AccumulateurLisibilite const &DonneAccumulateurLisibilite() const { return lisibilite; }
    std::size_t DonneNbParagraphes() const { return debutsParagraphe.size(); }

    // Seconds to read the counted text with the coefficients: two thirds on the
    // characters, one third on the words, rounded up.
    static uint64_t TempsDeLecture(CompteursTexte const &compteurs, CoefficientsLecture const &coefficients);
    // Counts one sentence into a fresh record: sentences, displayed characters,
    // category detections, then the words and characters of its analysis. With
    // avecZone, the counts also go to the entry of the sentence's zone.
    static StatistiquesTexte ComptePhrase(correcteur::incremental::IterateurPhrases const &phrase, bool avecZone);
    // Adds to r the analysis's detections of the categories prism that fall
    // under a main category and under a verb category. The engine's results
    // are counted without building their detections; with parDetections, and
    // for any other results, the detections are built and read.
    static void CompteCategories(ResAnalyse const &analyse, CompteursTexte &r, bool parDetections = false);

private:
    bool ModeZone() const;
    bool SuitParagraphes() const;
    void ReevalueDebutParagraphe(PhraseAnalysee const *phrase);
    void ReevalueSuivantes(PhraseAnalysee const *phrase);
    void Notifie() const;

    CallbackTotaux callbackTotaux;
    CallbackLisibilite callbackLisibilite;
    correcteur::incremental::OptionsCalculsIncrementaux options;
    ContextePerso const *contexte;
    AccumulateurLisibilite lisibilite;
    StatistiquesTexte stats;
    std::set<Phrase const *> debutsParagraphe;
    // The sentences held, with what each added.
    std::unordered_map<Phrase const *, StatistiquesTexte> connues;
};
