#include "libparlance/personal/AlertePerso.h"

AlertePerso::~AlertePerso() = default;
