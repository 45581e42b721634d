// The defaults of what the rhyming words read from a dictionary form: a form of
// no category, no verb, outside every lexical field.

#include "libparlance/types/InfoFormeDico.h"

#include "libcorekit/strings/ChaineN.h"

namespace rdico {

nbk::ChaineN InfoFormeDico::DonneChaineCategCourte(ContextePerso const &, bool) const
{
    return nbk::ChaineN();
}

nbk::ChaineN InfoFormeDico::DonneChaineCategLongue(ContextePerso const &, bool) const
{
    return nbk::ChaineN();
}

bool InfoFormeDico::EstVerbe() const
{
    return false;
}

nbk::ChaineN InfoFormeDico::DonneCleChampLexical() const
{
    return nbk::ChaineN();
}

int32_t InfoFormeDico::DonneNoChampLexical() const
{
    return 0;
}

} // namespace rdico
