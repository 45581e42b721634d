#pragma once

// The phonetic notations of the advanced-search page: a rhyme or a rhyme
// variant shown as two "phon" elements, the house notation (phon_maison 1)
// then the international alphabet (phon_maison 0), each written by the
// converter of the language's module.

#include <memory>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
enum class eLangue : int32_t;

namespace dicophono {
class ConvertisseurPhonetique;
} // namespace dicophono

namespace resultats_ra {

// The converter of the module of that language for the context; null without a
// module, without phonetic services or when the services make none.
std::unique_ptr<dicophono::ConvertisseurPhonetique> CreeConvertisseurRA(eLangue langue, ContextePerso const &contexte);

// The two "phon" elements of a phonetic text; without a converter, the text
// unchanged in both.
UniChaine DonneXMLDeuxNotations(nbk::ChaineN const &phonetique, dicophono::ConvertisseurPhonetique *convertisseur);

} // namespace resultats_ra
