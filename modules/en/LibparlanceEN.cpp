// The English language module.
#include "modules/common/module/PointsEntree.h"
