/*
 * Keeps one constant row per online service and finds it by a linear search; the reference
 * returned stays valid for the whole run.
 */
#include "Quorvel/constants/AdressesServices.h"

#include "Quorvel/constants/AdressesServicesConstruction.h"

namespace adresses_services {

namespace {
// A service added to the enumeration needs its row here, or the search falls back to the account
// site's row.
AdresseService const kAdresses[] = {
    {eServiceEnLigne::Compte, u"SiteWebCompteBrenmar", QUORVEL_URL_COMPTE_CONSTRUCTION},
    {eServiceEnLigne::Prononciation, u"ServicePrononciation", QUORVEL_URL_PRONONCIATION_CONSTRUCTION},
    {eServiceEnLigne::Reformulation, u"ServiceReformulation", QUORVEL_URL_REFORMULATION_CONSTRUCTION},
    {eServiceEnLigne::Nuvaris, u"ServiceNuvaris", QUORVEL_URL_NUVARIS_CONSTRUCTION},
};
} // namespace

AdresseService const &DonneAdresseService(eServiceEnLigne service)
{
    for (AdresseService const &a : kAdresses)
        if (a.service == service)
            return a;
    // Every value of the enumeration has its row.
    return kAdresses[0];
}

} // namespace adresses_services
