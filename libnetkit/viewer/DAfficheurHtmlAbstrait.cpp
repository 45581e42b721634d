/*
 * Keeps the class's vtable in one object file through its out-of-line destructor.
 */
#include "libnetkit/viewer/DAfficheurHtmlAbstrait.h"

DAfficheurHtmlAbstrait::~DAfficheurHtmlAbstrait() = default;
