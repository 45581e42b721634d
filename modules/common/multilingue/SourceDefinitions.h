#pragma once

// The text source of the definitions file, read into the writer. UTF-8, one
// record a line, fields separated by tabs; empty lines and lines starting with
// "#" are skipped:
//
//   mot          noMot                       a word; the lines below are its own
//   motdef       cle                         a direct definition of the word
//   section      titre  cle[,cle...]         a section of the word
//   supersens    titre  cle[,cle...]         a super-sense of the word
//   def          cle  noSens  texte          a definition; the lines below are its own
//   exemple      texte
//   note         texte
//   sousdef      cle                         a sub-definition key
//   formulation  affichage  texte
//   carte        lieu  coordonnées               a map of the definition: the place's
//                                            name and its latitude and longitude
//                                            in degrees, minutes and seconds
//
// A malformed line throws std::runtime_error naming its number.

#include <istream>

#include "modules/common/multilingue/DefinitionsCommun.h"

namespace multilingue {

void LisSourceDefinitions(std::istream &source, EcrivainDefinitions &ecrivain);

} // namespace multilingue
