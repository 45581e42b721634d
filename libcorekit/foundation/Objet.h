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

    // Objects without data are all alike; value classes compare their own.
    bool operator==(Objet const &) const { return true; }

    // Releases owned children in container subclasses; nothing here.
    virtual void VideEtTueObjets() {}

    // Identity hash: the object's address. Value classes give their own.
    virtual uint64_t hash() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }
};

// A boxed signed 32-bit integer, for containers of objects; it hashes and
// compares by its value.
class ObjetNumerique : public Objet {
public:
    ObjetNumerique(int valeur_ = 0) : valeur(valeur_) {}
    ObjetNumerique(ObjetNumerique const &) = default;
    ObjetNumerique(ObjetNumerique &&) = default;
    ObjetNumerique &operator=(ObjetNumerique const &) = default;
    ObjetNumerique &operator=(ObjetNumerique &&) = default;
    ~ObjetNumerique() override = default;

    bool operator==(ObjetNumerique const &autre) const { return valeur == autre.valeur; }
    int DonneVal() const { return valeur; }
    void MetsVal(int v) { valeur = v; }

    // The value sign-extended.
    uint64_t hash() const override { return static_cast<uint64_t>(static_cast<int64_t>(valeur)); }

private:
    int32_t valeur;
};

} // namespace nbk
