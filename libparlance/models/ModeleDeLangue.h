#pragma once

// The engine's n-gram language model: scores word sequences with natural-log
// probabilities. A derived model estimates one n-gram (its last word after the
// others); this class keeps the scores in a cache that the caller owns and
// passes to every call, so that the candidate rewrites of one sentence share
// them, and can lower the score of an alternative whose estimate needed more
// back-off than a competing one with the same preceding words.
//
// The model holds no lock: a model used from several threads is given one cache
// per thread.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/models/CleNgram.h"
#include "libparlance/types/JetonNeuronal.h"

class LIBPARLANCE_EXPORT ModeleDeLangue {
public:
    using Mots = CleNgram::Mots;
    // The caller's score cache, ordered by CleNgram::Compare; views are looked up
    // without being copied.
    using Cache = std::map<CleNgram, ValNgram, std::less<>>;
    // Cached n-grams grouped by their preceding words (the context text).
    using Contextes = std::map<nbk::ChaineN, std::vector<Cache::iterator>>;

    // The estimate of an n-gram that needed no more back-off steps: leaves the
    // neighbours alone (the all-ones count).
    static constexpr uint64_t kRepliInconnu = ~uint64_t(0);
    // How much less probable an estimate with more back-off may be made.
    static constexpr double kFacteurAjustement = 1.2;

    ModeleDeLangue() = default;
    ModeleDeLangue(ModeleDeLangue const &) = default;
    ModeleDeLangue &operator=(ModeleDeLangue const &) = default;
    virtual ~ModeleDeLangue();

    virtual void Connecte() = 0;
    // Natural log of the probability of the key's last word after the others;
    // writes the number of back-off steps when nbRepli is given.
    virtual double DonneLogProb(CleNgram const &cle, uint64_t *nbRepli) = 0;
    virtual uint64_t DonneTailleCorpus() = 0;
    virtual bool FormeExisteDansML(nbk::ChaineN const &mot);

    // The whole list scored as one n-gram, through the cache, without adjustment.
    double DonneLogProb(Mots const &mots, Cache &cache);
    // The joint log-probability of the sequence with n-grams of at most ordre
    // words; 0.0 for no word, and the lowest finite double instead of minus
    // infinity. With ajuste, new entries are adjusted through contextes (when
    // given) and *modifie is set when an earlier entry was lowered.
    double DonneLogProbJointe(Mots const &mots, Cache &cache, int ordre, bool ajuste, Contextes *contextes,
                              bool *modifie);
    // Appends to sortie, for each order from ordreMin to ordreMax, the k texts of
    // the k-grams that hold the word at position (the one starting at it first),
    // the null string where an n-gram would leave the list.
    static void DonneNGramsAutourDe(Mots const &mots, Mots &sortie, unsigned position, unsigned ordreMin,
                                    unsigned ordreMax);

protected:
    // The cached score of the run, or its new score, stored (and adjusted when
    // asked). A cached key is never scored nor adjusted again.
    double TrouveOuAjouteNgram(CleNgramTemp const &cle, Cache &cache, bool ajuste, Contextes *contextes,
                               bool *modifie);
    // Keeps the alternatives with the same preceding words consistent: the one
    // estimated with more back-off scores at most 1.2 times the other's log.
    void AjusteLogProb(Cache::iterator entree, Contextes &contextes, bool *modifie);
};
