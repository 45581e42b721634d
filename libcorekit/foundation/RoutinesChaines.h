#pragma once

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// The Levenshtein distance between two strings, by UTF-16 code units (case and
// accents count); insertion, deletion and substitution each cost 1. Memory is two
// rows of the shorter string's length, whatever the lengths.
int DistanceL(UniChaine const &a, UniChaine const &b);

// The number in Roman numerals; one "M" per thousand from 4000 on; empty for 0
// and negative numbers.
UniChaine ChaineChiffreRomain(int nombre);

// Makes a string fit for display: every thin space (U+2009) becomes a no-break
// space (U+00A0), in place.
void AjusteChainePourInterface(ChaineN &chaine);
void AjusteChainePourInterface(UniChaine &chaine);

} // namespace nbk
