#include "Quorvel/dictionaries/MotResultatDictionnaire.h"

namespace Dictionnaire {

MotResultat::MotResultat() = default;

MotResultat::~MotResultat() = default;

} // namespace Dictionnaire
