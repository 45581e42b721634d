// Inflection lists carried by dictionary forms, and the small free functions of
// dictionary searches.

#include "libparlance/prisms/FlexionsDico.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/constants/OptionsRechercheDico.h"

namespace {

using rdico::ListeNosFlexions;
using rdico::typFlexionRegion;

// A list of (inflection, regions) entries, group = inflection + 100 so that moves
// show; the places after the end mark hold 0xEE, which no function may read as an entry.
void Remplis(ListeNosFlexions &l, std::initializer_list<std::pair<int, int>> entrees)
{
    for (auto &e : l)
        e = typFlexionRegion{{0xEE, 0xEE, 0xEE, 0xEE}};
    // Nine entries are the most a test may give: the end mark then takes the place at index 9.
    std::size_t i = 0;
    // An entry {5, 2} becomes the bytes 5, 2, 7 and 105.
    for (auto const &[no, regions] : entrees)
        l[i++] = typFlexionRegion{{uint8_t(no), uint8_t(regions), 7, uint8_t(no + 100)}};
    l[i].octets[rdico::kOctetNoFlexion] = rdico::kFinListeNosFlexions;
}

// "no/regions" of each entry up to the end mark, or "(pas de fin)" after nine.
std::string Ecris(ListeNosFlexions const &l)
{
    std::string r;
    // The bound keeps the walk inside the nine entries even when the end mark is gone. An empty
    // list gives an empty string.
    for (std::size_t i = 0; i < rdico::kTailleListeNosFlexions; ++i) {
        if (l[i].octets[rdico::kOctetNoFlexion] == rdico::kFinListeNosFlexions)
            return r;
        // An exclamation mark shows an entry whose group no longer matches its number, which would
        // mean that a shift moved only some of its bytes.
        if (l[i].octets[rdico::kOctetNoFlexion] != l[i].octets[rdico::kOctetGroupe] - 100)
            r += "!";
        r += std::to_string(l[i].octets[rdico::kOctetNoFlexion]) + "/" +
             std::to_string(l[i].octets[rdico::kOctetRegions]) + " ";
    }
    return r + "(pas de fin)";
}

TEST(FlexionsDico, InsertionKeepsTheListSortedAndUnique)
{
    // Exactly as many entries as a list holds, so a new number has no room, while a number already
    // present can still gain regions.
    std::initializer_list<std::pair<int, int>> const neuf = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                                                              {6, 1}, {7, 1}, {8, 1}, {9, 1}};
    struct Cas {
        char const *nom;
        std::initializer_list<std::pair<int, int>> liste;
        int no, regions;
        // Regions are joined bit by bit: 2 and 1 give 3 for inflection 5. Plain addition would
        // also give 3 here, but the merge of a list into itself further down leaves 6/3 unchanged
        // and so excludes it.
        char const *attendu;
    } const kCas[] = {
        {"mêmes régions ajoutées", {{3, 1}, {5, 2}}, 5, 1, "3/1 5/3 "},
        {"au milieu", {{3, 1}, {5, 2}}, 4, 1, "3/1 4/1 5/2 "},
        {"en tête", {{3, 1}, {5, 2}}, 1, 4, "1/4 3/1 5/2 "},
        {"en fin", {{3, 1}, {5, 2}}, 8, 4, "3/1 5/2 8/4 "},
        {"liste vide", {}, 8, 4, "8/4 "},
        {"liste pleine : inchangée", neuf, 10, 1, "1/1 2/1 3/1 4/1 5/1 6/1 7/1 8/1 9/1 "},
        {"liste pleine, flexion présente", neuf, 4, 2, "1/1 2/1 3/1 4/3 5/1 6/1 7/1 8/1 9/1 "},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ListeNosFlexions l;
        Remplis(l, c.liste);
        rdico::AjouteUniqueEtTrieListeNosFlexions(
            l, typFlexionRegion{{uint8_t(c.no), uint8_t(c.regions), 7, uint8_t(c.no + 100)}});
        EXPECT_EQ(Ecris(l), c.attendu);
    }

    ListeNosFlexions l, autre;
    Remplis(l, {{2, 1}, {6, 1}});
    // Given out of order on purpose. Inflection 6 joins the 6 already there, its regions 1 and 2
    // making 3, 1 goes to the front and 4 between 2 and 6.
    Remplis(autre, {{6, 2}, {1, 8}, {4, 1}});
    rdico::AjouteUniqueEtTrieListeNosFlexions(l, autre);
    EXPECT_EQ(Ecris(l), "1/8 2/1 4/1 6/3 ");
    // A list merged into itself only gains nothing.
    rdico::AjouteUniqueEtTrieListeNosFlexions(l, l);
    EXPECT_EQ(Ecris(l), "1/8 2/1 4/1 6/3 ");
}

TEST(FlexionsDico, Queries)
{
    ListeNosFlexions vide, une, plein;
    Remplis(vide, {});
    Remplis(une, {{4, 1}});
    Remplis(plein, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}});
    EXPECT_TRUE(rdico::ListeNosFlexionsEstVide(vide));
    // 0xEE fills the places after the end mark, so finding it would mean that the search had read
    // past the end.
    EXPECT_FALSE(rdico::ListeNosFlexionsContient(vide, 0xEE));
    EXPECT_EQ(rdico::ListeNosFlexionsTaille(vide), 0u);
    EXPECT_TRUE(rdico::ListeNosFlexionsAUneFlexion(une));
    EXPECT_FALSE(rdico::ListeNosFlexionsAUneFlexion(plein));
    EXPECT_TRUE(rdico::ListeNosFlexionsContient(une, 4));
    EXPECT_FALSE(rdico::ListeNosFlexionsContient(une, 5));
    EXPECT_EQ(rdico::ListeNosFlexionsTaille(plein), 9u);
    EXPECT_TRUE(rdico::ListeNosFlexionsContient(plein, 9));
    // A list whose end mark was overwritten stops after nine entries all the same.
    plein[9].octets[rdico::kOctetNoFlexion] = 10;
    EXPECT_EQ(rdico::ListeNosFlexionsTaille(plein), 9u);
    // The number 10 stands in the tenth place, where the end mark was, and must stay out of reach.
    EXPECT_FALSE(rdico::ListeNosFlexionsContient(plein, 10));

    // The raw entries of a form: null is empty.
    EXPECT_FALSE(rdico::ListeNosFlexionsContient(static_cast<unsigned char const *>(nullptr), 1));
    // Groups of four bytes with the inflection number first, closed by 255 in that place. The
    // zeros are second to fourth bytes and do not count as numbers, hence the false answer for 0.
    unsigned char const brut[] = {3, 0, 0, 0, 19, 0, 0, 0, 255, 19, 19, 19};
    EXPECT_TRUE(rdico::ListeNosFlexionsContient(brut, 19));
    EXPECT_FALSE(rdico::ListeNosFlexionsContient(brut, 0));
}

TEST(FlexionsDico, CopiesConversionsAndComparison)
{
    ListeNosFlexions source, destination;
    Remplis(source, {{3, 1}, {5, 2}});
    // Longer than the source, so an end mark left uncopied would let old entries show.
    Remplis(destination, {{1, 1}, {2, 1}, {4, 1}, {6, 1}});
    rdico::CopieListeNosFlexions(destination, source);
    EXPECT_EQ(Ecris(destination), "3/1 5/2 ");
    EXPECT_FALSE(rdico::CompareNosFlexions(destination, source)); // the places after the end differ
    ListeNosFlexions copie;
    // Copies every place, the ones after the end mark included, because the comparison reads those
    // too.
    std::copy(std::begin(source), std::end(source), std::begin(copie));
    EXPECT_TRUE(rdico::CompareNosFlexions(copie, source));
    // A byte that Ecris does not print. Remplis set it to 7, and changing it alone has to make the
    // lists differ.
    copie[1].octets[2] = 8;
    EXPECT_FALSE(rdico::CompareNosFlexions(copie, source));

    EXPECT_EQ(rdico::TrListeNosFlexionsEnListeC(source).Taille(), 2u);
    EXPECT_EQ(rdico::TrListeNosFlexionsEnListeC(source)[1], 5u);

    // Eleven values for nine places: the last two are dropped. The conversion neither sorts nor
    // removes duplicates, so 7 stays first and the repeated 1s count towards the nine.
    nbk::ListeC<uint8_t> valeurs;
    for (uint8_t v : {7, 2, 9, 1, 1, 1, 1, 1, 1, 1, 1})
        valeurs.Ajoute(v);
    ListeNosFlexions l;
    Remplis(l, {{3, 1}});
    rdico::TrListeCEnListeNosFlexions(&valeurs, l);
    EXPECT_EQ(rdico::ListeNosFlexionsTaille(l), 9u);
    EXPECT_EQ(l[0].octets[rdico::kOctetNoFlexion], 7);
    EXPECT_EQ(l[0].octets[rdico::kOctetRegions], 1); // the other bytes stay
    EXPECT_EQ(l[9].octets[rdico::kOctetNoFlexion], rdico::kFinListeNosFlexions);
    // A null source empties the list.
    rdico::TrListeCEnListeNosFlexions(nullptr, l);
    EXPECT_TRUE(rdico::ListeNosFlexionsEstVide(l));
    Remplis(l, {{3, 1}});
    rdico::VideListeNosFlexions(l);
    EXPECT_TRUE(rdico::ListeNosFlexionsEstVide(l));
}

// Lists are compared number by number, regions left out, and a proper prefix comes first. A list
// that starts with inflection 0 goes before the other even when that one starts with 0 too and is
// shorter, as the first row shows.
TEST(FlexionsDico, OrderOfLists)
{
    struct Cas {
        char const *nom;
        std::initializer_list<std::pair<int, int>> a, b;
        bool precede;
    } const kCas[] = {
        {"première flexion 0 de a", {{0, 1}, {5, 1}}, {{0, 1}}, true},
        {"première flexion 0 de b", {{1, 1}}, {{0, 1}}, false},
        {"plus petite", {{1, 1}, {3, 1}}, {{1, 1}, {4, 1}}, true},
        {"plus grande", {{1, 1}, {4, 1}}, {{1, 1}, {3, 1}}, false},
        {"préfixe propre", {{1, 1}}, {{1, 1}, {2, 1}}, true},
        {"plus longue", {{1, 1}, {2, 1}}, {{1, 1}}, false},
        {"égales, régions différentes", {{1, 1}, {2, 1}}, {{1, 4}, {2, 8}}, false},
        {"vide avant non vide", {}, {{1, 1}}, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ListeNosFlexions a, b;
        Remplis(a, c.a);
        Remplis(b, c.b);
        EXPECT_EQ(rdico::ListeNosFlexionsPrecede(a, b), c.precede);
    }
}

TEST(FlexionsDico, RelevanceErrorBudgetAndLanguageOfAnIdentifier)
{
    // The sense number is the high byte and the translation index the low one: 2 * 256 + 3 = 515.
    EXPECT_EQ(rdico::PaireNoSensIndexTradAPertinence({2, 3}), 515);
    EXPECT_EQ(rdico::PertinenceAPaireNoSensIndexTrad(515), std::make_pair(uint8_t(2), uint8_t(3)));
    EXPECT_EQ(rdico::PertinenceAPaireNoSensIndexTrad(0xFFFF), std::make_pair(uint8_t(255), uint8_t(255)));

    // The last row takes the largest error count over a thousand words and must give 8, the same
    // as 2 errors over 3 words, so the result may not wrap round in its single byte.
    struct Cas {
        uint8_t erreurs;
        std::size_t mots;
        uint8_t attendu;
    } const kCas[] = {{0, 2, 4}, {0, 5, 6}, {1, 3, 6}, {2, 3, 8}, {0, 0, 0}, {255, 1000, 8}};
    // The count is cast to int in the message because a uint8_t would be streamed as a character.
    for (Cas const &c : kCas)
        EXPECT_EQ(rdico::AjusteNbErreursPourLocutions(c.erreurs, c.mots), c.attendu)
            << int(c.erreurs) << " erreurs, " << c.mots << " mots";

    EXPECT_EQ(rdico::LanguePourIdentDico(nbk::ChaineN(u"FR")), eLangue::Francais);
    EXPECT_EQ(rdico::LanguePourIdentDico(nbk::ChaineN(u"EN")), eLangue::Anglais);
    // The match is case-sensitive: a lower-case identifier gives the value 0 and no language.
    EXPECT_EQ(static_cast<int>(rdico::LanguePourIdentDico(nbk::ChaineN(u"fr"))), 0);
}

} // namespace
