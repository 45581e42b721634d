/*
 * Gives the neutral answers of a dictionary form: zero, empty, invalid or false, except that a
 * form counts as retained. The entry number and the variant are not fixed but follow DonneNoMot
 * and DonneChaine.
 */
#include "libparlance/persodicts/InfoFormeDico.h"

#include "libcorekit/settings/DLocale.h"

namespace rdico {

InfoFormeDico::~InfoFormeDico() = default;

nbk::ChaineN InfoFormeDico::IdentDico() const
{
    return nbk::ChaineN();
}

unsigned int InfoFormeDico::NoForme() const
{
    return 0;
}

unsigned int InfoFormeDico::NoEntreeDico() const
{
    return DonneNoMot();
}

nbk::ChaineN InfoFormeDico::Variante() const
{
    // Returned by value, so the caller holds its own string rather than the reference DonneChaine
    // gives.
    return DonneChaine();
}

eLangue InfoFormeDico::DonneLangue() const
{
    return eLangue::Invalide;
}

bool InfoFormeDico::EstFormeRetenue() const
{
    return true;
}

bool InfoFormeDico::EstFormeApprochee() const
{
    return false;
}

bool InfoFormeDico::EstFormeMarquee() const
{
    return false;
}

bool InfoFormeDico::EstFormeMarqueeAutre() const
{
    return false;
}

bool InfoFormeDico::EstFormeDicoPerso() const
{
    return false;
}

bool InfoFormeDico::EstFormeDeRepli() const
{
    return false;
}

unsigned int InfoFormeDico::DonneNoMotLie() const
{
    return 0;
}

} // namespace rdico
