// The test zone's signal, generated from its header.
#include "Quorvel/tests/corrector-window/HoteZonePrismes.h"
