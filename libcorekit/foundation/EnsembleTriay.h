#pragma once

#include "libcorekit/foundation/ArbreTrie.h"
#include "libcorekit/foundation/FonctionPlusPetit.h"

namespace nbk {

template <typename T>
struct CleIdentite {
    T const &operator()(T const &v) const { return v; }
};

// The sorted set: values without duplicates in ascending order, held in a
// red-black tree (see ArbreTrie for the look-up rule). Iteration gives the
// values read-only, since changing one in place could break the order.
template <typename T, typename PlusPetit = FonctionPlusPetit<T>, typename Egal = FonctionEgalite<T>>
class EnsembleTriay : public ArbreTrie<T, T, CleIdentite<T>, PlusPetit, Egal> {
    using Base = ArbreTrie<T, T, CleIdentite<T>, PlusPetit, Egal>;
    using typename Base::NoeudBase;

public:
    using iterator = typename Base::const_iterator;
    using const_iterator = typename Base::const_iterator;

    constexpr EnsembleTriay() = default;

    const_iterator begin() const { return Base::begin(); }
    const_iterator end() const { return Base::end(); }

    // Adds the value unless an equal one is there. Returns true when the value
    // was ALREADY PRESENT (nothing changed), false when it was added.
    bool Insere(T const &valeur)
    {
        bool la;
        this->TrouveOuCree(valeur, la, valeur);
        return la;
    }

    // True when the value was there.
    bool Enleve(T const &valeur)
    {
        NoeudBase *n = this->Cherche(valeur);
        if (!n)
            return false;
        this->Detruis(n);
        return true;
    }

    bool Contient(T const &valeur) const { return this->Cherche(valeur) != nullptr; }
    const_iterator Trouve(T const &valeur) const { return const_iterator(this, this->Cherche(valeur)); }
};

} // namespace nbk
