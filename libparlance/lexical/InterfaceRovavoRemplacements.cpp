// The contextual replacement of a word by its synonyms through the lexical
// interface, and the language's adjustment of the text around a replacement.

#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/types/InfoFormeDico.h"

// Gives the engine's neutral defaults for replacing a word by a synonym, and the multilingual
// routing. By default no synonym is judged inadequate and no text adjustment is made. The search
// itself is delegated to RemplacementContextuel, which receives the current interface; the
// multilingual override passes an adjustment to the interface of the replaced word's language.
bool InterfaceRovavo_MotResultat::SynonymeInadequatPourMot(std::shared_ptr<rdico::InfoFormeDico> const &, bool) const
{
    return false;
}

void InterfaceRovavoImpl::TrouveRemplacementsContextuels(
    UniChaine const &texte, InterfaceRovavo_MotResultat *mot, UniChaine::Plage const &position,
    nbk::ListeC<RemplacementContextuel::Remplacement> &remplacements, uint64_t maxRemplacements, bool epicenesDAbord,
    bool optionInadequation, bool plusCourtsSeulement)
{
    // Passing *this by reference keeps the dynamic type, so virtual calls made through it reach a
    // derived interface's overrides.
    RemplacementContextuel::TrouveRemplacements(*this, texte, mot, position, remplacements, maxRemplacements,
                                                epicenesDAbord, optionInadequation, plusCourtsSeulement);
}

bool InterfaceRovavoImpl::RemplaceDansTexte(UniChaine const &, std::shared_ptr<rdico::InfoFormeDico> const &,
                                            std::shared_ptr<rdico::InfoFormeDico> const &, UniChaine const &, uint16_t,
                                            UniChaine::Plage const &, UniChaine &, UniChaine::Plage &)
{
    // On false, the replacement and the range are left as the caller set them.
    return false;
}

bool InterfaceRovavoML::RemplaceDansTexte(UniChaine const &texte, std::shared_ptr<rdico::InfoFormeDico> const &formeMot,
                                          std::shared_ptr<rdico::InfoFormeDico> const &formeSynonyme,
                                          UniChaine const &synonyme, uint16_t flexion, UniChaine::Plage const &position,
                                          UniChaine &remplacement, UniChaine::Plage &plage)
{
    if (!formeMot)
        return false;
    // The replaced word's form decides, not formeSynonyme. The cast also gives null when no
    // interface was found.
    InterfaceRovavoImpl *interface = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourForme(formeMot));
    // Excluding this object prevents endless recursion through the virtual call below.
    if (interface == nullptr || interface == this)
        return false;
    return interface->RemplaceDansTexte(texte, formeMot, formeSynonyme, synonyme, flexion, position, remplacement,
                                        plage);
}
