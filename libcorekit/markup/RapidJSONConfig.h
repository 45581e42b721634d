#pragma once

// RapidJSON as the whole system uses it: read before any RapidJSON header, in
// every file that includes one. Its preconditions (a member read as the wrong
// type, a missing member) surface as nbk::exceptions::OperationInvalide rather
// than abort the program or go on with a wrong value; std::string is accepted
// wherever a string is.

#if defined(RAPIDJSON_RAPIDJSON_H_)
#error "RapidJSONConfig.h must be included before any RapidJSON header"
#endif

#include "libcorekit/foundation/Exceptions.h"

#define RAPIDJSON_HAS_STDSTRING 1
#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : throw nbk::exceptions::OperationInvalide())
