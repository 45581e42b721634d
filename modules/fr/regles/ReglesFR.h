#pragma once

// The French rules beyond spelling (ReglesLangue.h), registered for French
// when this folder's code is loaded.

#include "modules/common/regles/ReglesLangue.h"

namespace regles::fr {

// The articles of the French guide (modules/guides/manifeste_fr.tsv) a rule
// chooses itself, where its code and words do not tell.
inline constexpr int32_t kArticleParticipeEtre = 312;
inline constexpr int32_t kArticleParticipeAvoir = 313;
inline constexpr int32_t kArticleParticipePronominal = 302;

ReglesLangue const &DonneReglesFR();

} // namespace regles::fr
