#pragma once

// The difference results through which an object describes itself, or its change
// from another version of itself, field by field, and through which a merge
// rebuilds objects from those descriptions. A result is immutable once made and is
// held by std::shared_ptr, so one list of results can be applied to several
// objects.

#include <memory>

namespace nbk::diff {

// How an object describes itself: as added, as removed, or compared with another
// version of itself.
enum action : int { ajout = 0, retrait = 1, comparaison = 2 };

// The resolution mode a merge passes when both sides changed the same field; the
// objects that apply a result do not consult it (the caller chose the side).
enum resous_doublon : int { garde_gauche = 0, garde_droite = 1 };

// The kinds of a field result.
enum genre : int { inchange = 0, ajoute = 1, retire = 2, modifie = 3 };

class resultat_generique {
public:
    resultat_generique() = default;
    resultat_generique(resultat_generique const &) = default;
    resultat_generique &operator=(resultat_generique const &) = default;
    virtual ~resultat_generique() = default;

    virtual bool predicat() const { return false; }
    virtual bool est_composite() const { return false; }
    virtual bool egal(resultat_generique const &) const { return false; }
};

// A field result: its kind, the key of the field, the old and the new value, and
// a composite flag (false for field results). Tag tells result types apart.
template <typename Tag, typename Cle, typename Valeur>
class resultat : public resultat_generique {
public:
    resultat(int genre, Cle cle, Valeur ancienne, Valeur nouvelle)
        : genre_(genre), cle_(cle), ancienne_(std::move(ancienne)), nouvelle_(std::move(nouvelle))
    {
    }

    int genre_resultat() const { return genre_; }
    Cle cle() const { return cle_; }
    Valeur const &ancienne() const { return ancienne_; }
    Valeur const &nouvelle() const { return nouvelle_; }
    // The old value for an unchanged field, the new one for an added or modified
    // field, the empty value for a removed one.
    Valeur courante() const
    {
        if (genre_ == inchange)
            return ancienne_;
        if (genre_ == ajoute || genre_ == modifie)
            return nouvelle_;
        return Valeur();
    }

    bool est_composite() const override { return composite_; }
    bool egal(resultat_generique const &autre) const override
    {
        auto const *r = dynamic_cast<resultat const *>(&autre);
        if (r == nullptr || composite_ || r->composite_)
            return false;
        return genre_ == r->genre_ && cle_ == r->cle_ && ancienne_ == r->ancienne_ && nouvelle_ == r->nouvelle_;
    }

private:
    int genre_;
    Cle cle_;
    Valeur ancienne_;
    Valeur nouvelle_;
    bool composite_ = false;
};

} // namespace nbk::diff
