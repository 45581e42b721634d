// The encoded fragment of a word of a language's lexicon, and the way back:
// what the profile keeps of a silenced word, and what links, personal alerts
// and pages store of a word, so that the same form is found again later, in
// this session or another.

#include <climits>
#include <memory>
#include <optional>

#include "libparlance/persodicts/FragmentsDicoPerso.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"

namespace modules {

UniChaine MotResultatLexique::DonneFragmentEncoday(bool) const
{
    if (EstVide())
        return UniChaine();
    // A personal dictionary's or a glossary's word is named by its dictionary
    // and its entry there (an identifier of 32 bits). Another language's
    // lexicon is no dictionary of this one: its word has no fragment here.
    if (identDico == InfoMotLexique::IdentDico(eLangue::Francais) ||
        identDico == InfoMotLexique::IdentDico(eLangue::Anglais)) {
        if (identDico != InfoMotLexique::IdentDico(langue))
            return UniChaine();
    } else {
        return rdico::FragmentMotDicoPerso(langue, identDico, static_cast<uint32_t>(noMot), noCateg, ChaineCateg(),
                                           ChaineMot());
    }
    if (noMot <= 0)
        return UniChaine();
    IdentificateurMotUniversel const id(langue, identDico, static_cast<unsigned int>(noMot),
                                        static_cast<unsigned int>(noCateg), ChaineCateg(), ChaineMot(), Prefixe(),
                                        Suffixe(), UniChaine(), 0, static_cast<unsigned int>(noMotRepresentant),
                                        NosFlexions());
    return id.FragmentEncoday();
}

InterfaceRovavo_MotResultat *InterfaceRovavoLexique::MotResultatAvecFragmentEncoday(UniChaine const &fragment,
                                                                                   UniChaine *texte, bool drapeau1,
                                                                                   bool drapeau2)
{
    if (IdentificateurMotUniversel::EstFragmentUniversel(fragment)) {
        std::optional<IdentificateurMotUniversel> const id = IdentificateurMotUniversel::DecodeFragment(fragment);
        if (!id)
            return nullptr;
        if (id->Langue() == langue && id->IdentDico() == InfoMotLexique::IdentDico(langue)) {
            // Numbers from outside: one that no entry can have finds nothing.
            if (id->NoMot() == 0 || id->NoMot() > static_cast<unsigned int>(INT_MAX) ||
                id->NoCateg() > static_cast<unsigned int>(INT_MAX))
                return nullptr;
            std::shared_ptr<rdico::InfoFormeDico> const forme =
                DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(
                    static_cast<int>(id->NoMot()), id->IdentDico(), id->Graphie(), static_cast<int>(id->NoCateg()), 0);
            return forme ? CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle) : nullptr;
        }
        if (id->Langue() == langue) {
            std::shared_ptr<rdico::InfoFormeDico> const forme = rdico::FormePourFragmentDicoPerso(
                DonneGestionnaireRechercheDico(), fragment, langue, InfoMotLexique::IdentDico(langue));
            return forme ? CreeMotResultatPourForme(forme, 0, nbk::kChaineNNulle) : nullptr;
        }
    }
    return InterfaceRovavoImpl::MotResultatAvecFragmentEncoday(fragment, texte, drapeau1, drapeau2);
}

} // namespace modules
