// The French language module.
#include "modules/common/module/PointsEntree.h"
