#include "Quorvel/dictionaries/CtrlDictionnaires.h"

CtrlDictionnaires::CtrlDictionnaires() = default;

CtrlDictionnaires::~CtrlDictionnaires() = default;

CtrlDefinitionsLocutions::CtrlDefinitionsLocutions() = default;

CtrlDefinitionsLocutions::~CtrlDefinitionsLocutions() = default;

bool CtrlDictionnaires::ExecuterActionQorvdico(TypeAction, ParametresLien const &)
{
    return false;
}
