/*
 * Defines the interface's virtual destructor out of line, within this library.
 */
#include "libparlance/persodicts/DicoAvecInfoFormeDicoPerso.h"

namespace rdico {

DicoAvecInfoFormeDicoPerso::~DicoAvecInfoFormeDicoPerso() = default;

} // namespace rdico
