#include "libparlance/combinations/CtrlCombi.h"

CtrlCombi::~CtrlCombi() = default;
