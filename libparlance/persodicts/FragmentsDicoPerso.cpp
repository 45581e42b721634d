/*
 * Turns a word of a personal dictionary into a universal text fragment and finds the word again
 * from such a fragment. Both ways rest on the same type mark, dictionary identifier and entry
 * number: a fragment that lacks one of them, or names another language, is refused before the
 * search manager is asked.
 */
#include "libparlance/persodicts/FragmentsDicoPerso.h"

#include <optional>

#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/InfoFormeDico.h"

namespace rdico {

UniChaine FragmentMotDicoPerso(eLangue langue, nbk::ChaineN const &identDico, uint32_t noMot, int32_t noCateg,
                               UniChaine const &categ, UniChaine const &graphie)
{
    if (identDico.EstVide() || noMot == 0)
        return UniChaine();
    // A category number of zero or less is written as 0, since the identifier takes an unsigned
    // one.
    IdentificateurMotUniversel const id(langue, identDico, noMot,
                                        noCateg > 0 ? static_cast<unsigned int>(noCateg) : 0u, categ, graphie,
                                        UniChaine(), UniChaine(), UniChaine(), kTypeFragmentMotDicoPerso, noMot, {});
    return id.FragmentEncoday();
}

std::shared_ptr<InfoFormeDico> FormePourFragmentDicoPerso(GestionnaireRechercheDico const &gestionnaire,
                                                          UniChaine const &fragment, eLangue langue,
                                                          nbk::ChaineN const &lexique)
{
    if (!IdentificateurMotUniversel::EstFragmentUniversel(fragment))
        return nullptr;
    std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
    // id is tested first, as the other conditions read through it; a fragment that does not decode
    // stops there.
    if (!id || id->Type() != kTypeFragmentMotDicoPerso || id->Langue() != langue || id->IdentDico().EstVide() ||
        id->IdentDico() == lexique)
        return nullptr;
    if (id->NoMot() == 0)
        return nullptr;
    // The entry decides, whatever its spelling or category became since. The
    // search manager takes the identifier's 32 bits as a signed number.
    return gestionnaire.DonneInfoFormePourNoMotIdentDico(static_cast<int>(id->NoMot()), id->IdentDico(), UniChaine(),
                                                         -1, 0);
}

} // namespace rdico
