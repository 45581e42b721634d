#include "libparlance/persodicts/CtrlDicoPerso.h"

CtrlDicoPerso::~CtrlDicoPerso() = default;
