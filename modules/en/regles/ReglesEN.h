#pragma once

// The English rules beyond spelling (ReglesLangue.h), registered for English
// when this folder's code is loaded.

#include "modules/common/regles/ReglesLangue.h"

namespace regles::en {

// The articles of the English guide (modules/guides/manifeste_en.tsv) a rule
// chooses itself, where its code and words do not tell.
inline constexpr int32_t kArticleFormesDuPasse = 307;

ReglesLangue const &DonneReglesEN();

} // namespace regles::en
