#include "libparlance/searchcriteria/MotRechercheAvancee.h"

MotRechercheAvancee::~MotRechercheAvancee() = default;
