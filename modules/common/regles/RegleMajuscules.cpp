#include "modules/common/regles/ReglesSegment.h"

namespace regles {

// Temporary: the rule's owner replaces this body.
void DetecteMajuscules(ContexteRegles const &, std::vector<Detection> &) {}

} // namespace regles
