#include "libparlance/combinations/CitationAffichee.h"

CitationAffichee::~CitationAffichee() = default;
