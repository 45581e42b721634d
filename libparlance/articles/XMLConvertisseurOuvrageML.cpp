#include "libparlance/articles/XMLConvertisseurOuvrageML.h"

XMLConvertisseurOuvrageML::~XMLConvertisseurOuvrageML() = default;
