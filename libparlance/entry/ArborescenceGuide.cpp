/*
 * Gives the guide's two base classes their out-of-line virtual destructors, which anchors their
 * vtables here.
 */
#include "libparlance/entry/ArborescenceGuide.h"

NoeudGuide::~NoeudGuide() = default;
ArborescenceGuide::~ArborescenceGuide() = default;
