#pragma once

// What the rephrasing controller's three sources share and what its tests reach:
// the record attached to each sentence during a run, the set of replaced
// intervals, and the engine controller of one text, cut into sentences.

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/icl/interval_set.hpp>

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/results/ResAnalyseSegment.h"

class ResAnalyseML;

// The record of one sentence for the duration of a run: its result, once the
// analysis gave one, and its place in the text.
struct DonneesPhraseReformulation {
    std::shared_ptr<ResAnalyse> resultat;
    int32_t debut = 0;
    int32_t fin = 0;
};

// Right-open character intervals of one sentence already replaced by a proposal.
struct CtrlCorrReformulation::IntervallesRemplaces {
    boost::icl::interval_set<int> intervalles;
};

namespace reformulation {

// An engine controller over one text, with this rephrasing controller as client,
// its sentences each carrying a record. Records and controller go together;
// the records are detached before the controller goes, so that no sentence
// keeps a pointer to them.
class LIBPARLANCE_TEST_EXPORT TexteAnalyse {
public:
    // Throws EchecCorrectionReformulation when no language module can correct.
    TexteAnalyse(ContextePerso const &perso, ClientCorr *client, nbk::ChaineN const &texte,
                 bool modeReformulation);
    TexteAnalyse(TexteAnalyse const &) = delete;
    TexteAnalyse &operator=(TexteAnalyse const &) = delete;
    ~TexteAnalyse();

    // Runs the analysis to its end (nothing without sentences).
    void Analyse();
    // The sentence's result, when its analysis gave a sentence result.
    ResAnalyseML *Resultat(std::size_t i) const;

    CtrlCorr &Ctrl() { return *ctrl; }
    CtrlCorr::Phrases const &Phrases() const { return phrases; }
    std::vector<DonneesPhraseReformulation> const &Donnees() const { return donnees; }

private:
    std::unique_ptr<CtrlCorr> ctrl;
    CtrlCorr::Phrases phrases;
    std::vector<DonneesPhraseReformulation> donnees;
};

// The segment results of a sentence, in token order, each once.
std::vector<ResAnalyseImpl *> SegmentsDe(ResAnalyseML const &resultat);

// The first tokens of the words of a segment, in increasing order.
template <typename F>
void PourChaquePremierJeton(ResAnalyseImpl const &segment, F &&f)
{
    for (auto const &intervalle : segment.DonneIntervallesInclus())
        for (int jeton = boost::icl::first(intervalle); jeton <= boost::icl::last(intervalle); ++jeton)
            if (segment.EstPremierJeton(jeton))
                f(jeton);
}

int NbRuptures(ResAnalyseImpl const &segment);

} // namespace reformulation
