#pragma once

// The favourites' harnesses build the items without the dictionaries' and
// guides' controllers that open them: each harness program takes these
// openings that do nothing instead of the program's, which live apart from
// the items for that reason. Included by one file of each harness.

#include "Quorvel/favourites-model/Favori.h"

void MotFavori::Ouvre(void *) const {}
void ResultatFavori::Ouvre(void *) const {}
void ResultatMulticritereFavori::Ouvre(void *) const {}
void ArticleFavori::Ouvre(void *) const {}
