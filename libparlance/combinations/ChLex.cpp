#include "libparlance/combinations/ChLex.h"

ChLex::~ChLex() = default;
