// Stand-ins for members of the segment result that the tree, word and error
// queries define in their own files. Each goes when its real definition lands;
// until then they give the answers of a result with one plain tree, so that
// finalisation and its tests link and run.

#include "libparlance/results/ResAnalyseSegment.h"


bool ResAnalyseImpl::GraphieTresDifferenteListeDetec(int, int, int) const
{
    return false;
}

bool ResAnalyseImpl::GraphieTresDifferenteListeDetecPourArbre(int, int, int,
                                                              correcteur::analyse::InclureMotsIgnores) const
{
    return false;
}

