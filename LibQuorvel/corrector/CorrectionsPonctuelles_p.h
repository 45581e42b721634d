#pragma once

// Private to LibQuorvel and its tests: the margin-marker map of the one-shot
// correction, over global token numbers.

#include <cstdint>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"

namespace correcteur::ponctuel {

// One change of the markers: kinds set (ajout) or cleared over the closed
// interval of tokens [premier, dernier].
struct OperationMarqueurs {
    uint64_t premier = 0;
    uint64_t dernier = 0;
    uint32_t types = 0;
    bool ajout = true;
};

// One stretch of the map: its first and last token and its kinds.
struct TronconMarqueurs {
    uint64_t premier = 0;
    uint64_t dernier = 0;
    uint32_t types = 0;
    bool operator==(TronconMarqueurs const &) const = default;
};

// The stretches, in token order, after the changes in order.
LIBQUORVEL_TEST_EXPORT std::vector<TronconMarqueurs> AppliqueOperationsMarqueurs(
    std::vector<OperationMarqueurs> const &operations);

} // namespace correcteur::ponctuel
