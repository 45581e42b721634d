#pragma once

// The program's table of tooltip texts, by number: the French message
// translated with the program's catalogues. Numbers without a text give an
// empty text.

#include "libcorekit/strings/UniChaine.h"

UniChaine DonneTexteInfobulle(int numero);
