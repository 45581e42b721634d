#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

#include "libcorekit/foundation/FonctionDeHache.h"
#include "libcorekit/foundation/FonctionPlusPetit.h"
#include "libcorekit/foundation/Paire.h"

namespace nbk {

// Sizing and probing shared by every hash table.
struct TableHacheNoyau {
    // The first number at or above n with no odd divisor from 3 up to its
    // square root, starting from n + 1 when n is even (so 1 and 3 qualify).
    static uint64_t PremierApres(uint64_t n);
    // The probe step of a hash: the (h mod 16)-th of the primes 3 to 59, or the
    // next one in that list when it equals the table size.
    static uint64_t Pas(uint64_t hache, uint64_t taille);
};

// The hash table: open addressing with double hashing. A key is looked for
// from slot (hash mod size) on, by a step that depends on the hash; each slot
// is empty, removed or used. The slots are made on first insertion, at the
// first prime at or above the nominal size. Before a new key goes in, when the
// used and removed slots together exceed size times the maximal load, the table
// is rebuilt without its removed slots: at the first prime at or above twice
// the size when the used slots alone exceed that bound, else at the same size.
// Iteration visits the used slots in slot order.
template <typename K, typename V, typename Hache = FonctionDeHache<K>, typename Egal = FonctionEgalite<K>>
class TableHache {
public:
    using Element = Paire<K, V>;
    static constexpr uint64_t kTailleDefaut = 113;
    static constexpr float kChargeDefaut = 0.8f;
    static constexpr float kChargeMinimale = 0.05f;
    static constexpr uint64_t kIntrouvable = static_cast<uint64_t>(-1);

    enum : uint8_t { kCaseVide = 0, kCaseEnlevee = 1, kCaseOccupee = 2 };
    struct Case {
        Element element;
        uint8_t etat = kCaseVide;
    };

    template <bool kConst>
    class Iterateur {
        using CaseP = std::conditional_t<kConst, Case const *, Case *>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, Element const *, Element *>;
        using reference = std::conditional_t<kConst, Element const &, Element &>;

        Iterateur() = default;
        Iterateur(CaseP c, CaseP f) : courante(c), fin(f) { Avance(); }
        operator Iterateur<true>() const
            requires(!kConst)
        {
            return Iterateur<true>(courante, fin);
        }
        reference operator*() const { return courante->element; }
        pointer operator->() const { return &courante->element; }
        Iterateur &operator++()
        {
            ++courante;
            Avance();
            return *this;
        }
        Iterateur operator++(int)
        {
            Iterateur t = *this;
            ++*this;
            return t;
        }
        friend bool operator==(Iterateur const &a, Iterateur const &b) { return a.courante == b.courante; }

    private:
        void Avance()
        {
            while (courante != fin && courante->etat != kCaseOccupee)
                ++courante;
        }
        CaseP courante = nullptr;
        CaseP fin = nullptr;
    };
    using iterator = Iterateur<false>;
    using const_iterator = Iterateur<true>;

    // A maximal load that is not above 0 (or NaN) would rebuild the table on every
    // insertion; it falls back to the default. A tiny one would size the table by
    // billions of slots (or overflow the size): it is raised to a floor.
    explicit TableHache(uint64_t taille_ = kTailleDefaut, float charge_ = kChargeDefaut, V defaut_ = V())
        : taille(taille_), charge(ChargeValide(charge_)), defaut(std::move(defaut_))
    {
    }
    static float ChargeValide(float c)
    {
        if (!(c > 0))
            return kChargeDefaut;
        return c < kChargeMinimale ? kChargeMinimale : c;
    }
    TableHache(TableHache const &autre)
        : taille(autre.taille), nombre(autre.nombre), enleves(autre.enleves), charge(autre.charge),
          defaut(autre.defaut)
    {
        if (autre.cases) {
            cases = std::make_unique<Case[]>(taille);
            for (uint64_t i = 0; i < taille; ++i)
                cases[i] = autre.cases[i];
        }
    }
    TableHache(TableHache &&autre) noexcept
        : cases(std::move(autre.cases)), taille(autre.taille), nombre(std::exchange(autre.nombre, 0)),
          enleves(std::exchange(autre.enleves, 0)), charge(autre.charge), defaut(std::move(autre.defaut))
    {
    }
    TableHache &operator=(TableHache const &autre)
    {
        if (this != &autre) {
            TableHache copie(autre);
            *this = std::move(copie);
        }
        return *this;
    }
    TableHache &operator=(TableHache &&autre) noexcept
    {
        if (this != &autre) {
            cases = std::move(autre.cases);
            taille = autre.taille;
            nombre = std::exchange(autre.nombre, 0);
            enleves = std::exchange(autre.enleves, 0);
            charge = autre.charge;
            defaut = std::move(autre.defaut);
        }
        return *this;
    }
    virtual ~TableHache() = default;

    // The number of keys held.
    uint64_t Taille() const { return nombre; }
    uint64_t size() const { return nombre; }
    bool EstVide() const { return nombre == 0; }
    // The number of slots (the nominal size until the slots are made).
    uint64_t NombreCases() const { return taille; }
    uint64_t NombreEnleves() const { return enleves; }
    float ChargeMaximale() const { return charge; }
    V const &ValeurParDefaut() const { return defaut; }

    // The slot of the key, or kIntrouvable; changes nothing.
    uint64_t TrouveCase(K const &cle) const
    {
        if (!cases)
            return kIntrouvable;
        uint64_t place;
        return Sonde(cle, place);
    }
    iterator Trouve(K const &cle)
    {
        uint64_t i = TrouveCase(cle);
        return i == kIntrouvable ? end() : iterator(cases.get() + i, cases.get() + taille);
    }
    const_iterator Trouve(K const &cle) const { return const_cast<TableHache *>(this)->Trouve(cle); }
    bool Contient(K const &cle) const { return TrouveCase(cle) != kIntrouvable; }

    // The value of the key, or null.
    V *DonneValeur(K const &cle)
    {
        uint64_t i = TrouveCase(cle);
        return i == kIntrouvable ? nullptr : &cases[i].element.second;
    }
    V const *DonneValeur(K const &cle) const { return const_cast<TableHache *>(this)->DonneValeur(cle); }

    // The value of the key, or the table's default value; changes nothing.
    V const &ValeurPour(K const &cle) const
    {
        V const *v = DonneValeur(cle);
        return v ? *v : defaut;
    }

    // The value of the key, added with the default value when absent.
    V &TrouveOuInsere(K const &cle, bool *existait = nullptr)
    {
        uint64_t i = Place(cle, existait);
        return cases[i].element.second;
    }
    V &operator[](K const &cle) { return TrouveOuInsere(cle); }

    // Stores the value under the key, added or replaced; true when the key was there.
    bool Insere(K const &cle, V const &valeur)
    {
        bool la;
        uint64_t i = Place(cle, &la);
        cases[i].element.second = valeur;
        return la;
    }

    // True when the key was there. Its slot becomes a removed slot.
    bool Enleve(K const &cle)
    {
        uint64_t i = TrouveCase(cle);
        if (i == kIntrouvable)
            return false;
        cases[i].element = Element();
        cases[i].etat = kCaseEnlevee;
        --nombre;
        ++enleves;
        return true;
    }

    // Every slot empty, both counts 0; the slots stay allocated.
    void Vide()
    {
        if (cases)
            for (uint64_t i = 0; i < taille; ++i)
                cases[i] = Case();
        nombre = 0;
        enleves = 0;
    }

    // The slots as they stand, null until the first insertion: writers of stored
    // tables keep each key in its slot, so that a reader need not rebuild them.
    Case const *PreteCases() const { return cases.get(); }

    // Takes slots read from storage as they stand (no key is hashed into another
    // size), after checking them: at least one slot, the used and removed counts
    // those of the slots, and every used key found in its own slot by this
    // table's probing (a misplaced or repeated key is not). False, changing
    // nothing, when a check fails.
    bool AdopteCases(std::unique_ptr<Case[]> lues, uint64_t nbCases, float chargeLue)
    {
        if (!lues || nbCases == 0)
            return false;
        TableHache essai(nbCases, chargeLue, defaut);
        essai.cases = std::move(lues);
        for (uint64_t i = 0; i < nbCases; ++i) {
            uint8_t const etat = essai.cases[i].etat;
            if (etat == kCaseOccupee)
                ++essai.nombre;
            else if (etat == kCaseEnlevee)
                ++essai.enleves;
            else if (etat != kCaseVide)
                return false;
        }
        for (uint64_t i = 0; i < nbCases; ++i)
            if (essai.cases[i].etat == kCaseOccupee && essai.TrouveCase(essai.cases[i].element.first) != i)
                return false;
        *this = std::move(essai);
        return true;
    }

    iterator begin() { return iterator(cases.get(), cases.get() + (cases ? taille : 0)); }
    iterator end() { return iterator(cases.get() + (cases ? taille : 0), cases.get() + (cases ? taille : 0)); }
    const_iterator begin() const { return const_cast<TableHache *>(this)->begin(); }
    const_iterator end() const { return const_cast<TableHache *>(this)->end(); }

private:
    // The slot of the key, or kIntrouvable; place receives the slot a missing
    // key would take (the last removed slot met, else the empty slot where the
    // probe stopped), or kIntrouvable when every slot was visited.
    uint64_t Sonde(K const &cle, uint64_t &place) const
    {
        uint64_t h = Hache()(cle);
        uint64_t debut = h % taille;
        uint64_t pas = TableHacheNoyau::Pas(h, taille);
        place = kIntrouvable;
        Egal egal;
        uint64_t i = debut;
        do {
            Case const &c = cases[i];
            if (c.etat == kCaseVide) {
                if (place == kIntrouvable)
                    place = i;
                return kIntrouvable;
            }
            if (c.etat == kCaseEnlevee)
                place = i;
            else if (egal(c.element.first, cle))
                return i;
            i = (i + pas % taille) % taille;
        } while (i != debut);
        return kIntrouvable;
    }

    // The slot of the key, made when absent.
    uint64_t Place(K const &cle, bool *existait)
    {
        if (!cases) {
            taille = TableHacheNoyau::PremierApres(taille);
            cases = std::make_unique<Case[]>(taille);
        }
        uint64_t place;
        uint64_t i = Sonde(cle, place);
        if (existait)
            *existait = i != kIntrouvable;
        if (i != kIntrouvable)
            return i;
        double limite = static_cast<double>(taille) * charge;
        if (static_cast<double>(nombre + enleves) > limite) {
            Reconstruis(static_cast<double>(nombre) > limite ? TableHacheNoyau::PremierApres(2 * taille) : taille);
            Sonde(cle, place);
        }
        // With a maximal load of 1 or more the slots can all be in use.
        if (place == kIntrouvable) {
            Reconstruis(TableHacheNoyau::PremierApres(2 * taille));
            Sonde(cle, place);
        }
        Case &c = cases[place];
        if (c.etat == kCaseEnlevee)
            --enleves;
        c.element = Element(cle, defaut);
        c.etat = kCaseOccupee;
        ++nombre;
        return place;
    }

    void Reconstruis(uint64_t nouvelleTaille)
    {
        if (static_cast<double>(nombre) > static_cast<double>(nouvelleTaille) * charge)
            nouvelleTaille = TableHacheNoyau::PremierApres(static_cast<uint64_t>(nombre / charge) + 1);
        std::unique_ptr<Case[]> anciennes = std::make_unique<Case[]>(nouvelleTaille);
        cases.swap(anciennes);
        uint64_t ancienneTaille = taille;
        taille = nouvelleTaille;
        enleves = 0;
        for (uint64_t j = 0; j < ancienneTaille; ++j) {
            Case &a = anciennes[j];
            if (a.etat != kCaseOccupee)
                continue;
            uint64_t place;
            Sonde(a.element.first, place);
            cases[place].element = std::move(a.element);
            cases[place].etat = kCaseOccupee;
        }
    }

    std::unique_ptr<Case[]> cases;
    uint64_t taille;
    uint64_t nombre = 0;
    uint64_t enleves = 0;
    float charge;
    V defaut;
};

} // namespace nbk
