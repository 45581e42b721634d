#include "LibQuorvel/lexical/ValeursLexicales.h"

#include "LibQuorvel/protocol/MembresValeur_p.h"
#include "libcorekit/settings/DLocale.h"

namespace {

bool MemesFlexionsLexicales(std::vector<dicoperso::Flexion> const &a, std::vector<dicoperso::Flexion> const &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || !(a[i].graphie == b[i].graphie))
            return false;
    return true;
}

} // namespace

namespace dictionnaires {

QUORVEL_MEMBRES_VALEUR(Mot)
QUORVEL_MEMBRES_VALEUR(Proposition)

bool Mot::operator==(Mot const &) const = default;
bool Proposition::operator==(Proposition const &) const = default;

} // namespace dictionnaires

namespace dicoperso {

QUORVEL_MEMBRES_VALEUR(TraductionMot)
QUORVEL_MEMBRES_VALEUR(DetailMotFR)
QUORVEL_MEMBRES_VALEUR(DetailMotEN)
QUORVEL_MEMBRES_VALEUR(DetailMotML)

bool TraductionMot::operator==(TraductionMot const &) const = default;

bool DetailMotFR::operator==(DetailMotFR const &o) const
{
    return Categorie == o.Categorie && Forme == o.Forme && MemesFlexionsLexicales(Flexions, o.Flexions)
        && Attributs == o.Attributs && Definition == o.Definition && Traductions == o.Traductions;
}

bool DetailMotEN::operator==(DetailMotEN const &o) const
{
    return Categorie == o.Categorie && Forme == o.Forme && MemesFlexionsLexicales(Flexions, o.Flexions)
        && Attributs == o.Attributs && Definition == o.Definition && Traductions == o.Traductions;
}

bool DetailMotML::operator==(DetailMotML const &o) const
{
    return Categorie == o.Categorie && Forme == o.Forme && MemesFlexionsLexicales(Flexions, o.Flexions)
        && Attributs == o.Attributs && DefinitionFR == o.DefinitionFR && DefinitionEN == o.DefinitionEN;
}

} // namespace dicoperso
