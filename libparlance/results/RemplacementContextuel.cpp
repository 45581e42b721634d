#include "libparlance/types/ValeursLexicales.h"

#include "libparlance/types/IdMot.h"

// The synonyms of a word come from its language module's synonyms data, walked
// sense by sense with the module's exclusion tests. Until the modules hand that
// walk their data, no word has plain synonyms to add.
void RemplacementContextuel::AjouteSynonymes(InterfaceRovavo_MotResultat *, std::set<IdMot> &, ContextePerso const &)
{
}
