#include "libparlance/models/CleNgram.h"

CleNgram::~CleNgram() = default;
