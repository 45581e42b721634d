#pragma once

// The exception that every failure of a model run raises: the runtime's message
// and its error code. The codes are the runtime's own status codes.

#include <exception>
#include <string>

#include "libparlance/ExportParlance.h"

namespace Ort {

enum OrtErrorCode : int {
    ORT_OK = 0,
    ORT_FAIL = 1,
    ORT_INVALID_ARGUMENT = 2,
    ORT_NO_SUCHFILE = 3,
    ORT_NO_MODEL = 4,
    ORT_ENGINE_ERROR = 5,
    ORT_RUNTIME_EXCEPTION = 6,
    ORT_INVALID_PROTOBUF = 7,
    ORT_MODEL_LOADED = 8,
    ORT_NOT_IMPLEMENTED = 9,
    ORT_INVALID_GRAPH = 10,
    ORT_EP_FAIL = 11,
};

class LIBPARLANCE_EXPORT Exception : public std::exception {
public:
    Exception(std::string message, OrtErrorCode code);
    Exception(Exception const &) = default;
    Exception(Exception &&) noexcept = default;
    Exception &operator=(Exception const &) = default;
    Exception &operator=(Exception &&) noexcept = default;
    ~Exception() override;

    char const *what() const noexcept override { return message.c_str(); }
    OrtErrorCode GetOrtErrorCode() const { return code; }

private:
    std::string message;
    OrtErrorCode code;
};

} // namespace Ort
