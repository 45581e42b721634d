#include "libparlance/results/ResAnalyseSegment.h"

#include "libparlance/corrector/CorrectionImpl.h"
#include "libparlance/types/ResultatsAnalyse.h"

using namespace correcteur::analyse;

void ResAnalyseImpl::RemplisAnalysePhrase(ResultatsAnalyseComplets &, IndexApostilles &, IndexCorrections &,
                                          IndexDetectionsPrismes &, int, EmpanJetons const &) const
{
}

void ResAnalyseImpl::RemplisAnalysePhrasePourJeton(ResultatsAnalyseComplets &, int, int, int, IndexApostilles &,
                                                   IndexCorrections &) const
{
}

int ResAnalyseImpl::RemplisAnalysePhraseAvecCorrection(ResultatsAnalyseComplets &, IndexCorrections &,
                                                       Intervalle<char> const &, CorrectionImpl const *) const
{
    return 0;
}

int ResAnalyseImpl::TrouveOuInsereApostille(std::vector<Apostille> &, IndexApostilles &, nbk::ChaineN const &)
{
    return 0;
}
