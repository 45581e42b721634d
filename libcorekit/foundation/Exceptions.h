#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

namespace nbk::exceptions {

// Root of the system's exceptions. Thrown by value, caught by reference; it does
// not derive from std::exception on purpose: callers read Message/Explication.
class Exception {
public:
    Exception(UniChaine const &message, UniChaine const &explication);
    Exception(Exception const &) = default;
    Exception &operator=(Exception const &) = default;
    // A moved-from exception keeps its texts: moving copies.
    Exception(Exception &&autre) : message(autre.message), explication(autre.explication) {}
    Exception &operator=(Exception &&autre)
    {
        message = autre.message;
        explication = autre.explication;
        return *this;
    }
    virtual ~Exception();

    UniChaine Message() const { return message; }
    UniChaine Explication() const { return explication; }
    // "message : explication", the separator present even with no explanation.
    UniChaine MessageComplet() const;

private:
    UniChaine message;
    UniChaine explication;
};

class IndexHorsBorne : public Exception {
public:
    IndexHorsBorne(uint64_t index, uint64_t minimum, uint64_t maximum);
};

class ErreurDeserialisation : public Exception {
public:
    explicit ErreurDeserialisation(UniChaine const &explication);
};

class MemoireInsuffisante : public Exception {
public:
    explicit MemoireInsuffisante(UniChaine const &explication = UniChaine());
};

class OuvertureEchouee : public Exception {
public:
    explicit OuvertureEchouee(UniChaine const &explication = UniChaine());
};

class TableNonValide : public Exception {
public:
    explicit TableNonValide(UniChaine const &explication);
};

class OperationInvalide : public Exception {
public:
    OperationInvalide();
};

class PointeurInvalide : public Exception {
public:
    PointeurInvalide();
};

class LiberationObjetImpossible : public Exception {
public:
    LiberationObjetImpossible();
};

class ValeurIndefinieIterateur : public Exception {
public:
    ValeurIndefinieIterateur();
};

class ExceptionModuleQuorvel : public Exception {
public:
    ExceptionModuleQuorvel(UniChaine const &message, UniChaine const &explication);
};

// Throws IndexHorsBorne(index, minimum, maximum). For an index into n elements
// callers pass (index, 0, n - 1), so an empty sequence reports a maximum of all ones.
[[noreturn]] void LanceIndexHorsBorne(uint64_t index, uint64_t minimum, uint64_t maximum);

} // namespace nbk::exceptions
