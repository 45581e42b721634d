#pragma once

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"

// The abstract store of typed preference values by key, through which settings
// trees save and read themselves. Keys are paths whose components are joined by
// the store's separator (DonneSeparateur: a full stop unless a store says
// otherwise).
//
// Stores never throw for missing or mistyped values: a getter answers true and
// fills its out-parameter only when the key holds a value of its kind; otherwise
// it answers false and leaves the out-parameter untouched.
class ConteneurPrefs {
public:
    using ListeChaines = nbk::ListeT<UniChaine>;
    using ListeChainesEtBool = nbk::ListeT<nbk::Paire<UniChaine, bool>>;

    // The texts of the booleans of a list of (text, boolean) pairs.
    static constexpr char16_t kVrai[] = u"vrai";
    static constexpr char16_t kFaux[] = u"faux";

    ConteneurPrefs() = default;
    ConteneurPrefs(ConteneurPrefs const &) = default;
    ConteneurPrefs &operator=(ConteneurPrefs const &) = default;
    virtual ~ConteneurPrefs();

    virtual void MetsBooleen(UniChaine const &cle, bool valeur) = 0;
    virtual void MetsEntier(UniChaine const &cle, int valeur) = 0;
    virtual void MetsChaine(UniChaine const &cle, UniChaine const &valeur) = 0;
    virtual void MetsTampon(UniChaine const &cle, nbk::TamponMemoire const &valeur) = 0;
    virtual void MetsListeChaines(UniChaine const &cle, ListeChaines const &valeur) = 0;
    // The pairs as one list of strings: for each pair "vrai" or "faux", then its text.
    virtual void MetsListeDeChainesEtBool(UniChaine const &cle, ListeChainesEtBool const &valeur);

    virtual bool DonneEntier(UniChaine const &cle, int &valeur) = 0;
    virtual bool DonneChaine(UniChaine const &cle, UniChaine &valeur) = 0;
    virtual bool DonneBooleen(UniChaine const &cle, bool &valeur) = 0;
    virtual bool DonneTampon(UniChaine const &cle, nbk::TamponMemoire &valeur) = 0;
    virtual bool DonneListeChaines(UniChaine const &cle, ListeChaines &valeur) = 0;
    // Rebuilds the pairs from the list of strings taken two by two: the first of
    // each two is true exactly when it is "vrai", the second is the text; an odd
    // last element is ignored.
    virtual bool DonneListeDeChainesEtBool(UniChaine const &cle, ListeChainesEtBool &valeur);

    virtual bool Existe(UniChaine const &cle) const = 0;
    virtual char16_t DonneSeparateur() const;

    // The key with every ancienSeparateur replaced by this store's separator.
    UniChaine ConvertisCle(UniChaine const &cle, char16_t ancienSeparateur) const;
};
