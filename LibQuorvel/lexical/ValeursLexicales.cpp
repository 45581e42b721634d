/*
 * Defines, outside the header, the members of the two lexical values, with equality compared
 * member by member.
 */
#include "LibQuorvel/lexical/ValeursLexicales.h"

#include "LibQuorvel/protocol/MembresValeur_p.h"
#include "libcorekit/settings/DLocale.h"

namespace dictionnaires {

QUORVEL_MEMBRES_VALEUR(Mot)
QUORVEL_MEMBRES_VALEUR(Proposition)

bool Mot::operator==(Mot const &) const = default;
// Includes the nested word, through Mot's own comparison.
bool Proposition::operator==(Proposition const &) const = default;

} // namespace dictionnaires
