/*
 * Gives the text and the two categories shown for a word result. The three flags count only for
 * the interface's own long label; the short category ignores both them and the interface.
 */
#include "libparlance/lexical/InfosAffichageMot.h"

#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace libparlance {

void DonneInfosAffichageMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const *mot, UniChaine &texte,
                            UniChaine &categorieLongue, UniChaine &categorieCourte)
{
    // All three outputs are emptied, so a caller that reuses its strings does not show the
    // previous word's values.
    if (mot == nullptr) {
        texte = UniChaine();
        categorieLongue = UniChaine();
        categorieCourte = UniChaine();
        return;
    }
    texte = mot->ChaineMot();
    categorieLongue = DonneCategorieLongueMot(interface, mot, true, true, true);
    categorieCourte = DonneCategorieMot(interface, mot, true, true, true);
}

UniChaine DonneCategorieMot(InterfaceRovavo &, InterfaceRovavo_MotResultat const *mot, bool, bool, bool)
{
    return mot ? mot->ChaineCateg() : UniChaine();
}

UniChaine DonneCategorieLongueMot(InterfaceRovavo &interface, InterfaceRovavo_MotResultat const *mot, bool drapeau1,
                                  bool drapeau2, bool drapeau3)
{
    if (mot == nullptr)
        return UniChaine();
    // An empty label means that the interface has none, which is what the base InterfaceRovavo
    // answers; the result's own categories then serve.
    UniChaine longue = interface.DonneCategLongueMot(mot, drapeau1, drapeau2, drapeau3);
    if (!longue.EstVide())
        return longue;
    if (auto const *impl = dynamic_cast<MotResultatImpl const *>(mot))
        return impl->ChaineCategAuLong();
    return mot->ChaineCateg();
}

} // namespace libparlance
