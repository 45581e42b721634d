#pragma once

#include "libcorekit/foundation/ArbreTrie.h"
#include "libcorekit/foundation/FonctionPlusPetit.h"
#include "libcorekit/foundation/Paire.h"

namespace nbk {

template <typename K, typename V>
struct CleDePaire {
    K const &operator()(Paire<K, V> const &p) const { return p.first; }
};

// The sorted table: unique keys in ascending order, each with a value, held in
// a red-black tree (see ArbreTrie for the look-up rule). Its elements are
// Paire<K, V>; the key of an element must not be changed in place.
template <typename K, typename V, typename PlusPetit = FonctionPlusPetit<K>, typename Egal = FonctionEgalite<K>>
class TableTriee : public ArbreTrie<Paire<K, V>, K, CleDePaire<K, V>, PlusPetit, Egal> {
    using Base = ArbreTrie<Paire<K, V>, K, CleDePaire<K, V>, PlusPetit, Egal>;
    using typename Base::NoeudBase;

public:
    using Element = Paire<K, V>;
    using typename Base::iterator;
    using typename Base::const_iterator;

    constexpr TableTriee() = default;

    iterator Trouve(K const &cle) { return iterator(this, this->Cherche(cle)); }
    const_iterator Trouve(K const &cle) const { return const_iterator(this, this->Cherche(cle)); }
    bool Contient(K const &cle) const { return this->Cherche(cle) != nullptr; }

    // The value of the key, or null when the key is absent.
    V *DonneValeur(K const &cle)
    {
        NoeudBase *n = this->Cherche(cle);
        return n ? &Base::Element(n).second : nullptr;
    }
    V const *DonneValeur(K const &cle) const { return const_cast<TableTriee *>(this)->DonneValeur(cle); }

    // The value of the key, or a shared value-initialised V when the key is
    // absent; the table is not changed.
    V const &ValeurPour(K const &cle) const
    {
        static V const kDefaut{};
        V const *v = DonneValeur(cle);
        return v ? *v : kDefaut;
    }

    // The value of the key, inserted value-initialised (or as a copy of defaut)
    // when absent; existait tells which.
    V &TrouveOuInsere(K const &cle, bool *existait = nullptr)
    {
        bool la;
        NoeudBase *n = this->TrouveOuCree(cle, la, cle, V());
        if (existait)
            *existait = la;
        return Base::Element(n).second;
    }
    V &TrouveOuInsere(K const &cle, V const &defaut, bool *existait = nullptr)
    {
        bool la;
        NoeudBase *n = this->TrouveOuCree(cle, la, cle, defaut);
        if (existait)
            *existait = la;
        return Base::Element(n).second;
    }
    V &operator[](K const &cle) { return TrouveOuInsere(cle); }

    // Inserts the pair when the key is absent; an existing entry keeps its
    // value. Returns the entry of the key either way.
    iterator Insere(K const &cle, V const &valeur, bool *existait = nullptr)
    {
        bool la;
        NoeudBase *n = this->TrouveOuCree(cle, la, cle, valeur);
        if (existait)
            *existait = la;
        return iterator(this, n);
    }
    iterator Insere(Element const &e, bool *existait = nullptr) { return Insere(e.first, e.second, existait); }

    // Stores the value under the key, replacing any; true when the key was there.
    bool InsereOuRemplace(K const &cle, V const &valeur)
    {
        bool la;
        NoeudBase *n = this->TrouveOuCree(cle, la, cle, valeur);
        if (la)
            Base::Element(n).second = valeur;
        return la;
    }

    // True when the key was there.
    bool Enleve(K const &cle)
    {
        NoeudBase *n = this->Cherche(cle);
        if (!n)
            return false;
        this->Detruis(n);
        return true;
    }
    // Removes the element and returns the one after it.
    iterator Enleve(iterator it)
    {
        NoeudBase *n = Base::NoeudDe(it);
        iterator suivant(this, Base::Suivant(n));
        this->Detruis(n);
        return suivant;
    }
};

} // namespace nbk
