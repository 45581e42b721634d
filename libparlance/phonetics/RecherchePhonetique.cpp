/*
 * Defines both virtual destructors out of line, so each class has one home for its virtual table.
 */
#include "libparlance/phonetics/RecherchePhonetique.h"

ChercheurPhonetique::~ChercheurPhonetique() = default;

RecherchePhonetique::~RecherchePhonetique() = default;
