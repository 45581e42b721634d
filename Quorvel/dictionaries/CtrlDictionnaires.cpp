#include "Quorvel/dictionaries/CtrlDictionnaires.h"

CtrlDictionnaires::CtrlDictionnaires() = default;

CtrlDictionnaires::~CtrlDictionnaires() = default;

CtrlDefinitionsLocutions::CtrlDefinitionsLocutions() = default;

CtrlDefinitionsLocutions::~CtrlDefinitionsLocutions() = default;
