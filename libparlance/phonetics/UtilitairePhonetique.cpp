/*
 * Builds two operations on the virtual ones that a language module supplies: the search for a
 * region by number, and the alphabet switch, made from the house alphabet kind with labels
 * localised through the caller's context.
 */
#include "libparlance/phonetics/UtilitairePhonetique.h"

#include "libcorekit/settings/Localisation.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/phonetics/Syllabation.h"

namespace dicophono {

UtilitairePhonetique::~UtilitairePhonetique() = default;

bool UtilitairePhonetique::DonneRegionPourNo(uint8_t no, RegionPhonetique &region) const
{
    uint64_t const n = DonneNbRegions();
    for (uint64_t i = 0; i < n; ++i) {
        RegionPhonetique const &r = DonneRegion(i);
        if (r.PreteBitDeRegion() == no) {
            region = r;
            return true;
        }
    }
    // Tried last, so a listed region with the same number wins. On failure the caller's region
    // keeps its previous value.
    RegionPhonetique const &neutre = DonneRegionNeutre();
    if (neutre.PreteBitDeRegion() == no) {
        region = neutre;
        return true;
    }
    return false;
}

UniChaine UtilitairePhonetique::DonneXMLAfficherAlphabetPhonetique(ContextePerso const &contexte) const
{
    return DonneXMLBasculeAlphabet(DonneTypeAlphabetMaison(), [&](ChaineLocalisable const &texte) {
        return static_cast<UniChaine>(Localiser(contexte, texte));
    });
}

} // namespace dicophono
