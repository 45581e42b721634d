#pragma once

// The text source of the inflections and variants file, read into the writer.
// UTF-8, one record a line, fields separated by tabs; empty lines and lines
// starting with "#" are skipped:
//
//   mot        noMot  noForme  noFlexion  noMotRacine  formeCanonique
//   flexion    noForme  noFlexion  rangVariante  regions  groupes  graphie  [marques]
//   variante   noForme  noFlexion  noVarRacine  graphie  [marques]
//   paires     noMot  noFlexion  noForme:regions[,noForme:regions...]
//   pairesvar  noMot  noVar  noFlexion  noForme:regions[,...]
//
// A "flexion" line belongs to the last "variante" of the current word, or to the
// word itself before its first variant. Marks are decimal numbers separated by
// commas. A malformed line throws std::runtime_error naming its number; numbers
// that would collide in the packed keys are refused by the writer
// (std::invalid_argument).

#include <istream>

#include "modules/common/multilingue/FlexionsVariantesCommun.h"

namespace multilingue {

void LisSourceFlexions(std::istream &source, EcrivainFlexionsVariantes &ecrivain);

} // namespace multilingue
