#include "libappcore/connector/DException.h"

#include <utility>

DException::DException(int32_t code, int32_t detail) : code(code), detail(detail) {}

DException::DException(UniChaine message, int32_t code, int32_t detail)
    : message(std::move(message)), code(code), detail(detail)
{
}

DException::~DException() = default;
