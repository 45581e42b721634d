/*
 * Checks the order that ranks word results, through its three uses: Compare with its sign, the
 * call operator as a "comes before" test, and Trie on two list types. The keys are, in turn,
 * dictionary, frequency, canonical form, category key and word number, with null results last.
 */
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/lexical/OrdreMotPertinent.h"
#include "libparlance/tests/lexical/MotsReglables.h"

namespace {

using locutionsfactices::MotReglable;
using locutionsfactices::StLibere;
using locutionsfactices::Textes;
using Liste = nbk::ListeC<InterfaceRovavo_MotResultat *>;

// Each row: two results, given from the one that must come first.
struct Cas {
    // The words are held by value, so the addresses given to Compare stay valid as long as the
    // table does.
    char const *nom;
    MotReglable premier;
    MotReglable second;
};

TEST(OrdreMotPertinent, EachKeyDecidesWhenTheFormerOnesAreEqual)
{
    // Later keys often pull the other way, to prove that the earlier one decides. In the second
    // row the first word has frequency 0 against 500 and number 9 against 1, yet FR places it
    // before EN. In the last row everything else is equal and number 3 comes before 4.
    Cas const cas[] = {
        {"later dictionary identifier first", MotReglable(u"a", 1, u"P1", 1), MotReglable(u"a", 1, u"FR", 900)},
        {"dictionary before frequency", MotReglable(u"z", 9, u"FR", 0), MotReglable(u"a", 1, u"EN", 500)},
        {"higher frequency first", MotReglable(u"zèbre", 9, u"FR", 41), MotReglable(u"abri", 1, u"FR", 40)},
        // The collation, not the code units: É sorts with e, before z.
        {"canonical form by collation", MotReglable(u"x", 9, u"FR", 5).Forme(u"Éclair"),
         MotReglable(u"x", 1, u"FR", 5).Forme(u"zèbre")},
        {"accents after the letters", MotReglable(u"x", 9, u"FR", 5).Forme(u"éclair"),
         MotReglable(u"x", 1, u"FR", 5).Forme(u"école")},
        {"category key by collation", MotReglable(u"x", 9, u"FR", 5).Categ(2, u"Adjectif"),
         MotReglable(u"x", 1, u"FR", 5).Categ(1, u"nom")},
        {"lower word number last", MotReglable(u"x", 3, u"FR", 5), MotReglable(u"x", 4, u"FR", 5)},
    };
    // Both directions are checked, because a comparison that ignored its argument order could pass
    // one of them.
    OrdreMotPertinent const ordre;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ordre.Compare(&c.premier, &c.second), -1);
        EXPECT_EQ(ordre.Compare(&c.second, &c.premier), 1);
        EXPECT_TRUE(ordre(&c.premier, &c.second));
        EXPECT_FALSE(ordre(&c.second, &c.premier));
    }
}

TEST(OrdreMotPertinent, EqualKeysAndNullResults)
{
    OrdreMotPertinent const ordre;
    MotReglable a(u"x", 3, u"FR", 5);
    MotReglable b(u"y", 3, u"FR", 5);
    // The spellings still differ, x and y, but the canonical forms now match, so the result must
    // be 0.
    b.Forme(u"x");
    EXPECT_EQ(ordre.Compare(&a, &b), 0);
    EXPECT_EQ(ordre.Compare(&a, nullptr), -1);
    EXPECT_EQ(ordre.Compare(nullptr, &a), 1);
    EXPECT_EQ(ordre.Compare(nullptr, nullptr), 0);
}

TEST(OrdreMotPertinent, SortsBothListKindsStably)
{
    // The generic lambda fills either list type with its own new results, so each guard deletes a
    // separate set.
    auto remplis = [](auto &liste) {
        liste.push_back(new MotReglable(u"rare", 5, u"FR", 1));
        liste.push_back(nullptr);
        liste.push_back(new MotReglable(u"anglais", 7, u"EN", 90));
        liste.push_back(new MotReglable(u"premier égal", 8, u"FR", 50));
        liste.push_back(new MotReglable(u"perso", 2, u"P1", 0));
        liste.push_back(new MotReglable(u"second égal", 8, u"FR", 50));
        // The two equal results differ only by their spelling, which the order
        // does not read: they keep their order.
        static_cast<MotReglable *>(*std::next(liste.begin(), 3))->Forme(u"égal");
        static_cast<MotReglable *>(*std::next(liste.begin(), 5))->Forme(u"égal");
    };
    // The dictionary ranks first: perso leads with frequency 0, and anglais follows rare despite
    // 90 against 1. Within FR, 50 comes before 1.
    std::vector<std::u16string> const attendu = {u"perso",   u"premier égal", u"second égal",
                                                 u"rare",    u"anglais",      u"<null>"};
    OrdreMotPertinent const ordre;

    Liste listeC;
    StLibere<Liste> liberationC{listeC};
    remplis(listeC);
    ordre.Trie(listeC);
    EXPECT_EQ(Textes(listeC), attendu);

    std::list<InterfaceRovavo_MotResultat *> liste;
    StLibere<std::list<InterfaceRovavo_MotResultat *>> liberation{liste};
    remplis(liste);
    ordre.Trie(liste);
    EXPECT_EQ(Textes(liste), attendu);
}

} // namespace
