#pragma once

#include <cstdint>

namespace nbk {

// Root of the foundation's object classes. It carries no data but its virtual
// table; copying an Objet copies nothing.
class Objet {
public:
    Objet() = default;
    Objet(Objet const &) {}
    Objet &operator=(Objet const &) { return *this; }
    virtual ~Objet() = default;

    // Releases owned children in container subclasses; nothing here.
    virtual void VideEtTueObjets() {}

    // Identity hash: the object's address. Value classes give their own.
    virtual uint64_t hash() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }
};

} // namespace nbk
