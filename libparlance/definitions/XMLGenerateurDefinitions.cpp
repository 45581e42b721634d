#include "libparlance/definitions/XMLGenerateurDefinitions.h"

XMLGenerateurDefinitions::~XMLGenerateurDefinitions() = default;
