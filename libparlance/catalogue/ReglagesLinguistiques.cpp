#include "libparlance/catalogue/ReglagesLinguistiques.h"

ReglagesLinguistiques::~ReglagesLinguistiques() = default;
