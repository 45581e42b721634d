// The filters column of the advanced-search page: the dynamic filters with
// their values and counts, the search-option boxes and the column's links.

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/search/EchappementRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"

UniChaine EchappeAttributRA(UniChaine const &texte)
{
    return texte;
}

UniChaine EchappeAttributRA(nbk::ChaineN const &texte)
{
    return EchappeAttributRA(T(texte));
}

bool ResultatsRechercheAvanceePriveeGenerique::CaseDoitEtreAffichay(UniChaine const &) const
{
    return true;
}

bool ResultatsRechercheAvanceePriveeGenerique::CocheLaCasePourPrefsOptionsRecherche(UniChaine const &,
                                                                                    bool valeur) const
{
    return valeur;
}

ChaineLocalisable ResultatsRechercheAvanceePriveeGenerique::DonneEtiquettePourPrefsOptionsRecherche(
    UniChaine const &) const
{
    return ChaineLocalisable();
}

UniChaine ResultatsRechercheAvancee::DonneXMLFiltreDynamique() const
{
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::DonneXMLBasculePhonetique() const
{
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::DonneXMLLienChangerPhonetique() const
{
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::DonneXMLMasquerAnagrammesNP() const
{
    return UniChaine();
}

UniChaine ResultatsRechercheAvancee::DonneXMLMasquerApercu() const
{
    return UniChaine();
}
