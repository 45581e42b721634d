// The conjugation tables of the module's lexical interface.

#include "modules/common/lexical/ConjugaisonsLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"

namespace modules {

// Makes the conjugation generator for a word, passing a word of another language on to that
// language's interface. A null word, or one whose language yields no other interface, still goes
// to this module's own generator.
XMLGenerateurConjugaisons *
InterfaceRovavoLexique::DonneGenerateurConjugaisons(InterfaceRovavo_MotResultat const *mot,
                                                    nbk::TableTriee<UniChaine, unsigned int> const &options)
{
    if (mot && mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        if (autre != nullptr && autre != this)
            return autre->DonneGenerateurConjugaisons(mot, options);
    }
    return CreeGenerateurConjugaisons(*this, module, mot, options);
}

} // namespace modules
