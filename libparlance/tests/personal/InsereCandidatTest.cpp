/*
 * Exercises bounded insertion into a candidate list kept in ascending score order with one entry
 * per form, where the lowest score gives way once the limit is reached. Candidat builds each
 * input, InsereCandidat places it, and Contenu flattens the list into form and score pairs, so one
 * comparison covers order and content. A last test checks that a moved-from alert vector is left
 * empty.
 */
#include "libparlance/personal/AlertesPerso.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::u16string, double>> Contenu(ListeCandidats const &l)
{
    std::vector<std::pair<std::u16string, double>> v;
    for (CandidatAlerte const &c : l.candidats)
        v.emplace_back(std::u16string(c.forme.Prete()), c.score);
    return v;
}

CandidatAlerte Candidat(char16_t const *forme, double score, uint64_t donnee = 0)
{
    CandidatAlerte c;
    c.forme = forme;
    c.score = score;
    c.donnees = {donnee};
    return c;
}

TEST(InsereCandidat, KeepsTheBestDistinctFormsInAscendingOrder)
{
    using V = std::vector<std::pair<std::u16string, double>>;
    ListeCandidats l;
    InsereCandidat(l, Candidat(u"a", 0.5), 2);
    InsereCandidat(l, Candidat(u"b", 0.7), 2);
    InsereCandidat(l, Candidat(u"c", 0.6), 2);
    EXPECT_EQ(Contenu(l), (V{{u"c", 0.6}, {u"b", 0.7}}));
    // The form b is already held at 0.7, so a second b at 0.4 changes nothing.
    InsereCandidat(l, Candidat(u"b", 0.4), 2);
    EXPECT_EQ(Contenu(l), (V{{u"c", 0.6}, {u"b", 0.7}}));
    // A better score replaces the entry of the same form: c moves from 0.6 at the front to 0.9 at
    // the back, bringing its data 77.
    InsereCandidat(l, Candidat(u"c", 0.9, 77), 2);
    EXPECT_EQ(Contenu(l), (V{{u"b", 0.7}, {u"c", 0.9}}));
    EXPECT_EQ(l.candidats.begin()->forme, nbk::ChaineN(u"b"));
    EXPECT_EQ(std::next(l.candidats.begin())->donnees, (std::vector<uint64_t>{77}));
    EXPECT_EQ(l.nb, 2u);
    InsereCandidat(l, Candidat(u"d", 0.1), 2);
    EXPECT_EQ(Contenu(l), (V{{u"b", 0.7}, {u"c", 0.9}}));
}

TEST(InsereCandidat, EqualScoresKeepTheirOrder)
{
    using V = std::vector<std::pair<std::u16string, double>>;
    ListeCandidats l;
    for (char16_t const *f : {u"x", u"y", u"z"})
        InsereCandidat(l, Candidat(f, 0.5), 5);
    InsereCandidat(l, Candidat(u"w", 0.2), 5);
    EXPECT_EQ(Contenu(l), (V{{u"w", 0.2}, {u"x", 0.5}, {u"y", 0.5}, {u"z", 0.5}}));
    EXPECT_EQ(l.nb, 4u);
}

TEST(VectAlertesPersoPourDeclencheur, MoveLeavesSourceEmpty)
{
    AlertesPerso::VectAlertesPersoPourDeclencheur v;
    EXPECT_TRUE(v.entrees.empty());
    v.entrees.push_back({nullptr, 1, 2, nbk::ChaineN(u"x")});
    AlertesPerso::VectAlertesPersoPourDeclencheur const w = std::move(v);
    EXPECT_TRUE(v.entrees.empty());
    EXPECT_EQ(w.entrees.size(), 1u);
}

} // namespace
