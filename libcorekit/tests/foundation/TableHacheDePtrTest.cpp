/*
 * Exercises a hash table whose keys and values are pointers: identity of keys, growth through
 * prime sizes, and who deletes the objects. Ordinary removal and destruction leave the objects to
 * the caller, and only VideEtTueObjets deletes them. The counting object makes that visible by
 * raising counters held outside it.
 */
#include "libcorekit/foundation/TableHacheDePtr.h"

#include <gtest/gtest.h>

#include <vector>

#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

using nbk::Objet;
using nbk::ObjetNumerique;
using nbk::TableHacheDePtr;

// An object that counts its deletions and the calls asking it to release its own.
struct Compteur : Objet {
    // The counters are held by reference and must outlive the object, since its destructor still
    // writes to one.
    explicit Compteur(int &morts_, int &videsAppeles_, uint64_t h_ = 0)
        : morts(morts_), videsAppeles(videsAppeles_), h(h_)
    {
    }
    ~Compteur() override { ++morts; }
    void VideEtTueObjets() override { ++videsAppeles; }
    uint64_t hash() const override { return h; }
    int &morts;
    int &videsAppeles;
    uint64_t h;
};

TEST(TableHacheDePtr, KeysAreFoundByIdentityNotByValue)
{
    TableHacheDePtr t;
    ObjetNumerique a(5), b(5), v1(1), v2(2);
    EXPECT_FALSE(t.Insere(&a, &v1));
    EXPECT_FALSE(t.Insere(&b, &v2)) << "an equal value in another object is another key";
    EXPECT_EQ(t.Taille(), 2u);
    EXPECT_EQ(*t.DonneValeur(&a), &v1);
    EXPECT_EQ(*t.DonneValeur(&b), &v2);
    EXPECT_TRUE(t.Insere(&a, &v2)) << "the same pointer again replaces the value";
    EXPECT_EQ(*t.DonneValeur(&a), &v2);
    ObjetNumerique c(5);
    EXPECT_EQ(t.DonneValeur(&c), nullptr);
}

TEST(TableHacheDePtr, GrowsToTheNextPrimeAboveTwiceTheSize)
{
    TableHacheDePtr t;
    EXPECT_EQ(t.NombreCases(), 113u);
    // The vector gets its full size at once, because the addresses of its elements are the keys
    // and must not move.
    std::vector<ObjetNumerique> cles(92);
    for (int i = 0; i < 92; ++i)
        cles[i].MetsVal(i);
    for (int i = 0; i < 91; ++i)
        t.Insere(&cles[i], &cles[i]);
    EXPECT_EQ(t.NombreCases(), 113u) << "91 entries fit; only the next key sees them over 113 x 0.8";
    // This insertion finds 91 entries, above 90.4, and takes the first prime from 2 x 113 = 226,
    // which is 227.
    t.Insere(&cles[91], &cles[91]);
    EXPECT_EQ(t.NombreCases(), 227u);
    for (int i = 0; i < 92; ++i)
        ASSERT_EQ(*t.DonneValeur(&cles[i]), &cles[i]) << i;
}

TEST(TableHacheDePtr, PrimeSizing)
{
    // The result may be n itself, as for 113, and 1 is accepted as a size.
    struct Cas {
        uint64_t n, premier;
    } const cas[] = {{1, 1}, {2, 3}, {3, 3}, {9, 11}, {113, 113}, {114, 127}, {226, 227}, {454, 457}};
    for (auto const &c : cas)
        EXPECT_EQ(nbk::TableHacheNoyau::PremierApres(c.n), c.premier) << c.n;
}

TEST(TableHacheDePtr, VideEtTueObjetsDeletesKeysAndValuesOnce)
{
    int morts = 0, vides = 0;
    {
        TableHacheDePtr t;
        for (uint64_t i = 0; i < 10; ++i)
            t.Insere(new Compteur(morts, vides, i), new Compteur(morts, vides, 0));
        // A removed entry is no object.
        Compteur *enleve = new Compteur(morts, vides, 99);
        t.Insere(enleve, nullptr);
        // Enleve does not delete the object, so the caller still has to.
        ASSERT_TRUE(t.Enleve(enleve));
        delete enleve;
        EXPECT_EQ(morts, 1);
        t.VideEtTueObjets();
        // One deleted by hand, plus ten keys and ten values, makes 21.
        EXPECT_EQ(morts, 21);
        // Each key and value is asked once to release its own objects; the removed entry is not.
        EXPECT_EQ(vides, 20);
        EXPECT_EQ(t.Taille(), 0u);
        EXPECT_EQ(t.NombreEnleves(), 0u);
        EXPECT_EQ(t.begin(), t.end());
    }
    EXPECT_EQ(morts, 21) << "the destructor frees the slots only";
}

TEST(TableHacheDePtr, NestedContainersAreReleasedThroughTheirOwnVideEtTueObjets)
{
    int morts = 0, vides = 0;
    TableHacheDePtr t;
    // Both counted objects belong to the list, so two deletions show that the table called the
    // list's own VideEtTueObjets.
    auto *liste = new nbk::ListeTDePtr();
    liste->Ajoute(new Compteur(morts, vides));
    liste->Ajoute(new Compteur(morts, vides));
    t.Insere(new UniChaine(u"clé"), liste);
    t.VideEtTueObjets();
    EXPECT_EQ(morts, 2);
}

} // namespace
