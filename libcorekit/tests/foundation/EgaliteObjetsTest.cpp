// Which classes the sorted and hashed containers may compare with ==: an Objet
// subclass must give its own, or every two of its objects would be one key.

#include <gtest/gtest.h>

#include "libcorekit/foundation/FonctionPlusPetit.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

using nbk::kEgaliteDeSaClasse;

struct SansEgalite : nbk::Objet {
    int v = 0;
};
struct SousSansEgalite : SansEgalite {};
struct AvecEgalite : nbk::Objet {
    int v = 0;
    bool operator==(AvecEgalite const &autre) const { return v == autre.v; }
};
struct EgaliteParDefaut : nbk::Objet {
    int v = 0;
    bool operator==(EgaliteParDefaut const &) const = default;
};
struct EgaliteAmie : nbk::Objet {
    int v = 0;
    friend bool operator==(EgaliteAmie const &a, EgaliteAmie const &b) { return a.v == b.v; }
};
struct EgaliteLibre : nbk::Objet {
    int v = 0;
};
bool operator==(EgaliteLibre const &a, EgaliteLibre const &b)
{
    return a.v == b.v;
}
struct SousObjetNumerique : nbk::ObjetNumerique {};
struct PasUnObjet {
    int v = 0;
};

// Refused: nothing but Objet's "all alike".
static_assert(!kEgaliteDeSaClasse<nbk::Objet>);
static_assert(!kEgaliteDeSaClasse<SansEgalite>);
static_assert(!kEgaliteDeSaClasse<SousSansEgalite>);
// Accepted: an == of the class, of a class between it and Objet, or outside it;
// and everything that is not an Objet.
static_assert(kEgaliteDeSaClasse<AvecEgalite>);
static_assert(kEgaliteDeSaClasse<EgaliteParDefaut>);
static_assert(kEgaliteDeSaClasse<EgaliteAmie>);
static_assert(kEgaliteDeSaClasse<EgaliteLibre>);
static_assert(kEgaliteDeSaClasse<nbk::ObjetNumerique>);
static_assert(kEgaliteDeSaClasse<SousObjetNumerique>);
static_assert(kEgaliteDeSaClasse<UniChaine>);
static_assert(kEgaliteDeSaClasse<nbk::Objet *>);
static_assert(kEgaliteDeSaClasse<PasUnObjet>);
static_assert(kEgaliteDeSaClasse<int>);

} // namespace

// The accepted classes compare by their values, so a container keeps two
// different objects apart.
TEST(EgaliteObjets, ObjectsWithTheirOwnEqualityStayApart)
{
    nbk::FonctionEgalite<AvecEgalite> egal;
    AvecEgalite a, b;
    b.v = 1;
    EXPECT_FALSE(egal(a, b));
    EXPECT_TRUE(egal(a, a));
    nbk::FonctionEgalite<EgaliteParDefaut> parDefaut;
    EgaliteParDefaut c, d;
    d.v = 2;
    EXPECT_FALSE(parDefaut(c, d));
    nbk::FonctionEgalite<EgaliteAmie> amie;
    EgaliteAmie e, f;
    f.v = 3;
    EXPECT_FALSE(amie(e, f));
    nbk::FonctionEgalite<nbk::ObjetNumerique> numerique;
    EXPECT_FALSE(numerique(nbk::ObjetNumerique(1), nbk::ObjetNumerique(2)));
    EXPECT_TRUE(numerique(nbk::ObjetNumerique(2), nbk::ObjetNumerique(2)));
}
