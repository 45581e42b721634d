#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "libcorekit/foundation/FonctionDeHache.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/foundation/Objet.h"
#include "libcorekit/foundation/TableHache.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

using nbk::FonctionDeHache;
using nbk::Objet;
using nbk::ObjetNumerique;

TEST(MembresFondation, ObjectsAreAllEqualAndHashByAddress)
{
    Objet a, b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hash(), reinterpret_cast<uintptr_t>(&a));
    EXPECT_EQ(FonctionDeHache<Objet *>()(&b), reinterpret_cast<uintptr_t>(&b));
    Objet &c = (a = b);
    EXPECT_EQ(&c, &a);

    // Lists of pointers still compare by their content.
    nbk::ListeTDePtr l1, l2;
    l1.Ajoute(&a);
    EXPECT_FALSE(l1 == l2);
    l2.Ajoute(&a);
    EXPECT_TRUE(l1 == l2);
}

TEST(MembresFondation, BoxedIntegersCompareAndHashByValue)
{
    ObjetNumerique a(-1), b(-1), c(7);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.hash(), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(FonctionDeHache<ObjetNumerique>()(c), 7u);
    // Through a pointer to the root, the value's own hash.
    Objet *p = &c;
    EXPECT_EQ(FonctionDeHache<Objet *>()(p), 7u);
    ObjetNumerique d(c);
    d.MetsVal(9);
    EXPECT_EQ(c.DonneVal(), 7);
    EXPECT_EQ(d.DonneVal(), 9);
    ObjetNumerique e = std::move(d);
    EXPECT_EQ(e.DonneVal(), 9);

    nbk::TableHache<ObjetNumerique, int> table;
    table.Insere(ObjetNumerique(42), 1);
    EXPECT_TRUE(table.Contient(ObjetNumerique(42)));
    EXPECT_FALSE(table.Contient(ObjetNumerique(43)));
}

TEST(MembresFondation, HashFunctorsOfTheBasicTypes)
{
    EXPECT_EQ(FonctionDeHache<float>()(1.0f), 0x3F800000u);
    EXPECT_EQ(FonctionDeHache<double>()(1.0), 0x3FF0000000000000ull);
    EXPECT_EQ(FonctionDeHache<char>()(static_cast<char>(0xFF)), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(FonctionDeHache<unsigned char>()(0xFF), 0xFFu);
    EXPECT_EQ(FonctionDeHache<short>()(-2), 0xFFFFFFFFFFFFFFFEull);
    EXPECT_EQ(FonctionDeHache<unsigned short>()(0xFFFF), 0xFFFFu);
    EXPECT_EQ(FonctionDeHache<char16_t>()(u'\xFFFF'), 0xFFFFu);
    EXPECT_EQ(FonctionDeHache<int>()(-1), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(FonctionDeHache<unsigned int>()(0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(FonctionDeHache<int64_t>()(-5), static_cast<uint64_t>(-5));
    EXPECT_EQ(FonctionDeHache<uint64_t>()(~0ull), ~0ull);

    char const *abc = "abc";
    EXPECT_EQ(FonctionDeHache<char const *>()(abc), FonctionDeHache<std::string>()(std::string("abc")));
    std::string const avecZero("a\0b", 3);
    EXPECT_NE(FonctionDeHache<std::string>()(avecZero), FonctionDeHache<std::string>()(std::string("a")));
    EXPECT_EQ(FonctionDeHache<char const *>()(avecZero.c_str()), FonctionDeHache<std::string>()(std::string("a")));

    FonctionDeHache<int> f, g;
    f = g;
    EXPECT_EQ(f(3), 3u);
}

TEST(MembresFondation, EveryFileMayBeRun)
{
    EXPECT_TRUE(RoutinesFichier::PeutExecuter(UniChaine(std::u16string_view(u"/bin/sh"))));
    EXPECT_TRUE(RoutinesFichier::PeutExecuter(UniChaine()));
}
