#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QVariant>

#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {
class Objet;
}

// What the variable described by an adapter holds.
enum eTypeDeDonnees : int32_t {
    eTypeGroupe = 0,          // nothing of its own: with children, a group
    eTypeBooleen = 1,         // a one-byte bool
    eTypeEntier = 2,          // an integer of NbOctet bytes: 1 (unsigned), 2, 4 or 8 (signed)
    eTypeChaineC = 3,         // a char buffer of NbOctet bytes holding zero-terminated UTF-8
    eTypeUniChaine = 4,       // a UniChaine
    eTypeListe = 5,           // an nbk::ListeTDePtr; the first child converts the elements
    eTypeTableHache = 6,      // an nbk::TableHacheDePtr; first child the keys, last child the values
    eTypeObjetNumerique = 7,  // an nbk::ObjetNumerique
    eTypeEnsembleEntiers = 8, // a std::set<int32_t>
    eTypeVecteurEntiers = 9,  // a std::vector<int32_t>
};

// A tree describing where a program keeps a group of settings in memory and
// under which keys they are stored. A leaf names one variable (its address, its
// kind, its size) or, with a positive element count, a C array of them laid out
// NbOctet bytes apart (1 byte apart for booleans of size 0); a node of kind 0
// with children is a group whose key prefixes its children's keys, joined by "/".
// The children of list and table adapters are element adapters (no address):
// they convert the objects of the container, and only kinds 4 to 7 can be
// elements, since containers hold nbk::Objet pointers.
//
// The tree converts the variables into an in-memory PrefsGeneralesQt (cached
// mode, ready for PrefsGeneralesQt::Insere into a store) and back. Built on one
// instance of a record, it serves any other: when the adapter converted from
// carries an address and an instance address is given, every address of the
// tree is shifted by the difference.
//
// A node owns its children. Adapters are neither copied nor assigned: sharing
// children between two owners would delete them twice.
//
// Conversions never throw. A value that does not fit (a boolean that is no
// boolean, a text that is no string, a list of the wrong length for an array)
// makes the conversion answer false; what was converted before stays. Objects
// made for list and table elements belong to their container, whose
// VideEtTueObjets deletes them.
class Adaptateur1 {
public:
    // An empty node: no key, no address, kind 0.
    Adaptateur1();
    // A group.
    explicit Adaptateur1(UniChaine const &cle);
    // A list (kind 5) at the address, whose elements the given adapter converts.
    Adaptateur1(UniChaine const &cle, void *adresse, Adaptateur1 *element);
    // A leaf, or a group bound to an instance (kind 0 with an address).
    Adaptateur1(UniChaine const &cle, void *adresse, eTypeDeDonnees type, int32_t nbOctet, int32_t nbElements);
    Adaptateur1(Adaptateur1 const &) = delete;
    Adaptateur1 &operator=(Adaptateur1 const &) = delete;
    virtual ~Adaptateur1();

    // Takes ownership of the child and appends it; null is ignored.
    void AjouteElement(Adaptateur1 *enfant);
    Adaptateur1 *PremierElement() const;
    Adaptateur1 *DernierElement() const;
    int NbEnfants() const { return static_cast<int>(enfants.size()); }

    UniChaine const &Cle() const { return cle; }
    void *Adresse() const { return adresse; }
    int32_t NbOctet() const { return nbOctet; }
    int32_t NbElements() const { return nbElements; }
    eTypeDeDonnees TypeDeDonnees() const { return type; }

    // The first node, depth first from this one, whose key equals the given key.
    Adaptateur1 const *Trouve(UniChaine const &cle) const;

    // The variables of the instance (null: the recorded addresses) as values
    // under their keys.
    PrefsGeneralesQt InterneVersNatif(void const *instance) const;
    // The values of the store written into the variables of the instance; false
    // when a value did not fit (for a group: the answer of its last child).
    bool NatifVersInterne(PrefsGeneralesQt const &prefs, void *instance) const;

protected:
    PrefsGeneralesQt _InterneVersNatif(int64_t decalage) const;
    bool _NatifVersInterne(PrefsGeneralesQt &prefs, int64_t decalage, UniChaine prefixe) const;

private:
    bool EstGroupe() const { return type == eTypeGroupe && !enfants.empty(); }
    int64_t Decalage(void const *instance) const;
    void *AdresseDecalee(int64_t decalage) const;
    int32_t Pas() const;

    // One variable of this adapter's kind at a concrete address.
    QVariant ValeurDeVariable(void const *variable) const;
    bool EcrisVariable(QVariant const &valeur, void *variable) const;
    // One element of a container: the object of this adapter's kind.
    QVariant ValeurDObjet(nbk::Objet const *objet) const;
    // A new object of this adapter's kind holding the value (null on failure).
    nbk::Objet *CreeObjet(QVariant const &valeur) const;

    UniChaine cle;
    void *adresse = nullptr;
    int32_t nbOctet = 0;
    int32_t nbElements = 0;
    eTypeDeDonnees type = eTypeGroupe;
    std::vector<std::unique_ptr<Adaptateur1>> enfants;
};
