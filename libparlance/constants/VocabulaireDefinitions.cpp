/*
 * Builds the article's texts: the shared list is included with macros that define what the header
 * only declares, then three arrays follow whose order counts for the code that walks them.
 */
#include "libparlance/constants/VocabulaireDefinitions.h"

#include "libcorekit/strings/UniChaine.h"

namespace xmldef {

#define GABARIT(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{});
#include "libparlance/constants/VocabulaireDefinitions.inc"
#undef GABARIT
#undef TEXTE

// What follows each determiner keeps "Le" from matching "Les", so a text can start with at most
// one of these entries.
UniChaine const kDeterminantsItaliques[kNbDeterminantsItaliques] = {
    UniChaine(u"Le <i>", -1, TagStatique{}),
    UniChaine(u"L\u2019<i>", -1, TagStatique{}),
    UniChaine(u"Les <i>", -1, TagStatique{}),
    UniChaine(u"La <i>", -1, TagStatique{}),
};

// "de la " contains "de ", so a label that holds the last entry also matches the first.
UniChaine const kPrepositionsCarte[kNbPrepositionsCarte] = {
    UniChaine(u"de ", -1, TagStatique{}),  UniChaine(u"d\u2019", -1, TagStatique{}),
    UniChaine(u"des ", -1, TagStatique{}), UniChaine(u"du ", -1, TagStatique{}),
    UniChaine(u"de la ", -1, TagStatique{}),
};

UniChaine const kEtiquettesSens[kNbEtiquettesSens] = {
    UniChaine("Courant", UniChaine::kCodageUTF8, -1),      UniChaine("Moderne", UniChaine::kCodageUTF8, -1),
    UniChaine("Absolument", UniChaine::kCodageUTF8, -1),   UniChaine("Figuré", UniChaine::kCodageUTF8, -1),
    UniChaine("Par analogie", UniChaine::kCodageUTF8, -1), UniChaine("Par extension", UniChaine::kCodageUTF8, -1),
    UniChaine("Spécialement", UniChaine::kCodageUTF8, -1),
};

} // namespace xmldef
