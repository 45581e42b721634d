/*
 * Applies the general Merlace check to the engine's own file table, looked up in the common data
 * folder.
 */
#include "libparlance/entry/VerificationMerlacesCM.h"

#include <iterator>

#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/entry/TableMerlacesCM.h"

VerificationMerlacesCM::VerificationMerlacesCM()
{
    AjouteTable(kTableMerlacesCM, std::size(kTableMerlacesCM));
}

VerificationMerlacesCM::~VerificationMerlacesCM() = default;

UniChemin VerificationMerlacesCM::DonneDossierBase() const
{
    return EmplacementFichiers::DonneCheminDeBaseDonneesCommunes();
}

bool VerificationMerlacesCM::EffectueVerifications() const
{
    // The folder test comes first, so an empty path skips the base check.
    return !DonneDossierBase().EstVide() && VerificationMerlaces::EffectueVerifications();
}
