#include "libparlance/readers/DonneesSensML.h"

StructureSensML::~StructureSensML() = default;
DonneesSensML::~DonneesSensML() = default;
