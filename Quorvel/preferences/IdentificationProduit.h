#pragma once

// The product's identification lives with the program's constants, where the
// online clients below the settings reach it too.
#include "Quorvel/constants/IdentificationProduit.h"
