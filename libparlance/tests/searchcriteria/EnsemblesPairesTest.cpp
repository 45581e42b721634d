// Sets of (form, word, meaning) pairs: their combination by form, by word and
// mixed, the unique sorted insertion with its match chains, and the collector
// that unites the lists read from a dictionary.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>
#include <vector>

#include "libparlance/text/PaireNoFormeNoMot.h"

namespace {

constexpr uint64_t kSansForme = PaireNoFormeNoMot::kCleNonResolue;
constexpr int T = PaireNoFormeNoMot::kIndiceDefaut;

using Triplets = std::vector<std::tuple<uint64_t, uint32_t, int>>;

ConteneurPaireNoFormeNoMot Ensemble(Triplets const &paires, ConteneurPaireNoFormeNoMot const *parent = nullptr)
{
    ConteneurPaireNoFormeNoMot c = parent != nullptr ? parent->Apparente() : ConteneurPaireNoFormeNoMot();
    for (auto const &[forme, mot, sens] : paires)
        c.Ajoute(PaireNoFormeNoMot(forme, 0, static_cast<uint8_t>(sens), mot));
    return c;
}

Triplets Contenu(ConteneurPaireNoFormeNoMot const &c)
{
    Triplets v;
    for (uint64_t i = 0; i < c.Paires().Taille(); ++i)
        v.emplace_back(c.Paires()[i].Cle(), c.Paires()[i].noMot, c.Paires()[i].indice);
    return v;
}

TEST(CombinePaires, FormWordAndMixedSets)
{
    struct Cas {
        char const *nom;
        Triplets a, b;
        bool unis;
        Triplets attendu;
    } const kCas[] = {
        {"any meaning against two meanings of the word: one pair per meaning",
         {{kSansForme, 7, T}},
         {{kSansForme, 7, 2}, {kSansForme, 7, 5}},
         false,
         {{kSansForme, 7, 2}, {kSansForme, 7, 5}}},
        {"two meanings against any meaning", {{kSansForme, 7, 2}, {kSansForme, 7, 5}}, {{kSansForme, 7, T}}, false,
         {{kSansForme, 7, 2}, {kSansForme, 7, 5}}},
        {"different meanings of one word do not meet", {{kSansForme, 7, 2}}, {{kSansForme, 7, 3}}, false, {}},
        {"union of word sets in (word, meaning) order", {{kSansForme, 9, T}, {kSansForme, 7, 3}},
         {{kSansForme, 7, 3}, {kSansForme, 8, T}}, true, {{kSansForme, 7, 3}, {kSansForme, 8, T}, {kSansForme, 9, T}}},
        {"intersection with an empty set", {{1, 1, T}}, {}, false, {}},
        {"union with an empty set", {{1, 1, T}}, {}, true, {{1, 1, T}}},
        {"an empty accumulated set takes the other in a union", {}, {{2, 2, T}, {1, 1, T}}, true,
         {{2, 2, T}, {1, 1, T}}},
        {"an empty accumulated set stays empty in an intersection", {}, {{1, 1, T}}, false, {}},
        {"form sets, unsorted, meet on the form", {{30, 3, T}, {10, 1, T}, {20, 2, T}}, {{20, 9, T}, {30, 3, T}},
         false, {{20, 2, T}, {30, 3, T}}},
        {"form union keeps one pair per shared form", {{30, 3, T}, {10, 1, T}}, {{20, 2, T}, {30, 3, T}}, true,
         {{10, 1, T}, {20, 2, T}, {30, 3, T}}},
        {"a form set against a word set keeps its forms of those words, in word order",
         {{40, 4, T}, {41, 4, T}, {10, 1, T}, {50, 5, T}},
         {{kSansForme, 4, T}, {kSansForme, 1, T}},
         false,
         {{10, 1, T}, {40, 4, T}, {41, 4, T}}},
        {"a word set against a form set: the form side is kept", {{kSansForme, 4, 2}}, {{40, 4, T}, {50, 5, T}},
         false, {{40, 4, 2}}},
        {"mixed union keeps what either side alone has", {{40, 4, T}, {10, 1, T}}, {{kSansForme, 4, T}, {kSansForme, 6, T}},
         true, {{10, 1, T}, {40, 4, T}, {kSansForme, 6, T}}},
        {"the shape is judged by the first pair", {{kSansForme, 2, T}, {20, 2, T}}, {{kSansForme, 2, T}}, false,
         {{kSansForme, 2, T}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ConteneurPaireNoFormeNoMot a = Ensemble(c.a);
        ConteneurPaireNoFormeNoMot b = Ensemble(c.b, &a);
        CombinePaires(a, b, c.unis);
        EXPECT_EQ(Contenu(a), c.attendu);
    }
}

TEST(CombinePaires, MergedPairsTakeTheTagTheMeaningAndBothChains)
{
    ConteneurPaireNoFormeNoMot a;
    InsereUniqueTrie(a, PaireNoFormeNoMot(10, 0, T, 1), 1, 100);
    ConteneurPaireNoFormeNoMot b = a.Apparente();
    InsereUniqueTrie(b, PaireNoFormeNoMot(10, 7, 3, 1), 2, 200);
    CombinePaires(a, b, false);
    ASSERT_EQ(a.Paires().Taille(), 1u);
    PaireNoFormeNoMot const &p = a.Paires()[0];
    EXPECT_EQ(p.Rang(), 7);
    EXPECT_EQ(p.indice, 3);
    EXPECT_EQ(p.Cle(), 10u);
    auto const chaine = DonneChaine(a, p);
    ASSERT_EQ(chaine.Taille(), 2u);
    EXPECT_EQ(chaine[0].valeur, 100u);
    EXPECT_EQ(chaine[1].valeur, 200u);
    EXPECT_EQ(chaine[1].lien & CorrespondanceCritere::kBitPresent, CorrespondanceCritere::kBitPresent);

    // A zero tag and an unspecified meaning leave the kept pair's own.
    ConteneurPaireNoFormeNoMot c = Ensemble({{10, 1, 4}});
    c.Paires()[0].cleEtRang |= uint64_t(5) << 48;
    ConteneurPaireNoFormeNoMot d = Ensemble({{10, 1, T}}, &c);
    CombinePaires(c, d, true);
    EXPECT_EQ(c.Paires()[0].Rang(), 5);
    EXPECT_EQ(c.Paires()[0].indice, 4);
}

TEST(CombinePaires, ChainsThatShareRecordsNeverLoop)
{
    // x's chain is linked to y's; merging the other way round must not make the
    // shared records a loop, and a set met with itself adds nothing.
    ConteneurPaireNoFormeNoMot a;
    InsereUniqueTrie(a, PaireNoFormeNoMot(1, 0, T, 1), 1, 10);
    ConteneurPaireNoFormeNoMot b = a.Apparente();
    InsereUniqueTrie(b, PaireNoFormeNoMot(1, 0, T, 1), 2, 20);
    ConteneurPaireNoFormeNoMot avantFusion = b; // y alone: chain [2]
    CombinePaires(a, b, false);                  // x: chain [1, 2]
    CombinePaires(avantFusion, a, false);        // y takes x's chain, which reaches y's
    auto const chaine = DonneChaine(avantFusion, avantFusion.Paires()[0]);
    ASSERT_EQ(chaine.Taille(), 2u);
    EXPECT_EQ(chaine[0].valeur, 20u);
    EXPECT_EQ(chaine[1].valeur, 10u);
    EXPECT_EQ(DonneChaine(a, a.Paires()[0]).Taille(), 3u); // x sees y's new tail: [1, 2, copy of 1]

    ConteneurPaireNoFormeNoMot moi = a;
    uint64_t const records = a.Correspondances()->Taille();
    CombinePaires(a, moi, true);
    EXPECT_EQ(a.Correspondances()->Taille(), records);
    EXPECT_EQ(a.Paires().Taille(), 1u);
}

TEST(InsereUniqueTrie, OneEntryPerPairAndOneRecordPerMatch)
{
    ConteneurPaireNoFormeNoMot c;
    PaireNoFormeNoMot const p(20, 0, 3, 8);
    InsereUniqueTrie(c, p, 4, 50);
    InsereUniqueTrie(c, p, 4, 50);
    EXPECT_EQ(c.Paires().Taille(), 1u);
    EXPECT_EQ(c.Correspondances()->Taille(), 1u);
    InsereUniqueTrie(c, p, 4, 51); // another value: a second record, same chain
    InsereUniqueTrie(c, p, 5, 50); // another criterion
    ASSERT_EQ(c.Paires().Taille(), 1u);
    auto const chaine = DonneChaine(c, c.Paires()[0]);
    ASSERT_EQ(chaine.Taille(), 3u);
    EXPECT_EQ(chaine[1].Critere(), 4);
    EXPECT_EQ(chaine[1].valeur, 51u);
    EXPECT_EQ(chaine[2].Critere(), 5);

    // Sorted by form, then word, then meaning; equal only when all three are.
    for (auto const &[forme, mot, sens] : Triplets{{30, 1, T}, {20, 9, 3}, {20, 8, 2}, {kSansForme, 1, 1}, {20, 8, 3}})
        InsereUniqueTrie(c, PaireNoFormeNoMot(forme, 0, static_cast<uint8_t>(sens), mot), 1, 1);
    EXPECT_EQ(Contenu(c),
              (Triplets{{20, 8, 2}, {20, 8, 3}, {20, 9, 3}, {30, 1, T}, {kSansForme, 1, 1}}));
    EXPECT_EQ(DonneChaine(c, c.Paires()[1]).Taille(), 4u); // the first pair's chain, one more match
}

TEST(CollecteurNombre, UnitesListsAndTakesTheirStorage)
{
    ConteneurPaireNoFormeNoMot c;
    CollecteurNombre collecteur(&c);
    ConteneurPaireNoFormeNoMot::ListePaires liste(64);
    for (uint32_t m : {3u, 5u})
        liste.Ajoute(PaireNoFormeNoMot(kSansForme, 0, T, m));
    collecteur.Ajoute(liste);
    EXPECT_TRUE(liste.EstVide());
    EXPECT_EQ(liste.Capacite(), 16u);
    liste.Ajoute(PaireNoFormeNoMot(kSansForme, 0, T, 4));
    liste.Ajoute(PaireNoFormeNoMot(kSansForme, 0, T, 5));
    collecteur.Ajoute(liste);
    collecteur.Ajoute(liste); // an empty list adds nothing
    EXPECT_EQ(Contenu(c), (Triplets{{kSansForme, 3, T}, {kSansForme, 4, T}, {kSansForme, 5, T}}));
}

// The lists united into a set holding deja, one after the other (CombinePaires).
Triplets UnionUneApresLAutre(std::vector<Triplets> const &listes, Triplets const &deja)
{
    ConteneurPaireNoFormeNoMot attendu = Ensemble(deja);
    for (Triplets const &l : listes) {
        ConteneurPaireNoFormeNoMot b = Ensemble(l, &attendu);
        if (b.Paires().EstVide())
            continue;
        if (attendu.Paires().EstVide())
            attendu.Paires().Echange(b.Paires());
        else
            CombinePaires(attendu, b, true);
    }
    return Contenu(attendu);
}

// The same lists united at once (UnisListes), which leaves them empty.
Triplets UnionEnUneFois(std::vector<Triplets> const &listes, Triplets const &deja)
{
    ConteneurPaireNoFormeNoMot obtenu = Ensemble(deja);
    std::vector<ConteneurPaireNoFormeNoMot::ListePaires> pour;
    for (Triplets const &l : listes)
        pour.push_back(Ensemble(l).Paires());
    UnisListes(obtenu, pour);
    EXPECT_TRUE(pour.empty());
    return Contenu(obtenu);
}

// Many form lists united at once give what uniting them one after the other
// gives: the same pairs, one per form where lists share it (a form given twice
// by one list stays twice), the first list's pair kept, the later ones' rank
// and meaning taken; word lists, and lists met with a set that already holds
// pairs, too.
TEST(UnisListes, AsOneUnionAfterAnother)
{
    struct Cas {
        char const *nom;
        std::vector<Triplets> listes;
        Triplets deja; // the set's own pairs before
    } const kCas[] = {
        {"disjoint sorted lists", {{{1, 1, T}, {5, 5, T}}, {{2, 2, T}, {9, 9, T}}, {{3, 3, T}}}, {}},
        {"shared forms, one list unsorted", {{{7, 7, T}, {3, 3, T}}, {{3, 3, 2}, {8, 8, T}}, {{3, 4, 5}, {7, 7, T}}}, {}},
        {"a form twice in one list and once in another", {{{4, 1, T}, {4, 2, T}}, {{4, 3, 6}}, {{4, 5, T}, {4, 6, 1}}},
         {}},
        {"empty lists among them", {{}, {{2, 2, T}}, {}, {{1, 1, T}}}, {}},
        {"a single unsorted list is taken as it is", {{{9, 9, T}, {1, 1, T}}}, {}},
        {"word lists", {{{kSansForme, 3, T}, {kSansForme, 5, 2}}, {{kSansForme, 5, T}, {kSansForme, 4, T}}}, {}},
        {"into a set that holds pairs", {{{2, 2, T}}, {{6, 6, T}, {2, 2, 4}}}, {{1, 1, T}, {6, 6, 3}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(UnionEnUneFois(c.listes, c.deja), UnionUneApresLAutre(c.listes, c.deja));
    }
}

// Stays exact on large random lists with repeated forms, where the one-walk
// union and the pairwise one take different paths.
TEST(UnisListes, ManyRandomFormListsAsOneUnionAfterAnother)
{
    uint32_t graine = 12345;
    auto const hasard = [&graine](uint32_t n) {
        graine = graine * 1103515245u + 12345u;
        return (graine >> 8) % n;
    };
    for (int tour = 0; tour < 20; ++tour) {
        SCOPED_TRACE(tour);
        std::vector<Triplets> listes(1 + hasard(12));
        for (Triplets &l : listes) {
            for (uint32_t k = hasard(40); k-- > 0;)
                l.emplace_back(hasard(60), hasard(5), hasard(3) == 0 ? int(hasard(4)) : T);
            if (hasard(2) == 0)
                std::sort(l.begin(), l.end());
        }
        EXPECT_EQ(UnionEnUneFois(listes, {}), UnionUneApresLAutre(listes, {}));
    }
}

TEST(PaireNoFormeNoMot, StreamOutput)
{
    std::ostringstream s;
    s << PaireNoFormeNoMot(kSansForme, 0, T, 7) << PaireNoFormeNoMot((uint64_t(1) << 40) + 2, 9, 3, 0);
    EXPECT_EQ(s.str(), "(7,255,16777215)(0,3,1099511627778)");
}

} // namespace
