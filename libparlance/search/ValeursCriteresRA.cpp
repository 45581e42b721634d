// The text a result word shows in the column of a criterion.

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"

UniChaine const ResultatsRechercheAvanceePriveeGenerique::DonneValeurPourCritere(MotRAPtr const &mot,
                                                                                unsigned int critere) const
{
    (void)mot;
    (void)critere;
    return UniChaine();
}
