// The French table of aspirated h that the French text step reads, compiled into
// this test program: its own file belongs to another test program's unity batch,
// where it is not compiled alone.
#include "modules/fr/HAspireFR.cpp"
