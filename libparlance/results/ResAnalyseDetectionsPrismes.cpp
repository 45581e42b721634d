#include "libparlance/results/ResAnalyseSegment.h"

#include "libparlance/types/ResultatsAnalyse.h"

using namespace correcteur::analyse;

void ResAnalyseImpl::InsereDetectionPrismeSiEstUnique(int, int, ResultatsAnalyseInterface &,
                                                      ResultatsAnalyseLibparlance &, DetectPrisme const *,
                                                      IndexDetectionsPrismes &) const
{
}

void ResAnalyseImpl::InsereDetectionsPrismesPourFiltres(int, int, ResultatsAnalyseInterface &,
                                                        ResultatsAnalyseLibparlance &, std::vector<IdPrisme> const &,
                                                        std::vector<IdPrisme> const &, Intervalle<int> const &) const
{
}

void ResAnalyseImpl::InsereOuCompleteMotPerso(Intervalle<int> const &, int, ResultatsAnalyseInterface &) const
{
}
