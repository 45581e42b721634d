/*
 * Checks the value behaviour of small correction records: ordering, validity, defaults, equality,
 * copying, moving and accessor results. Each test builds its own values and shares no state with
 * the others. The ordering cases make the lower-ranked fields contradict the expected result, so a
 * comparison that reads the fields in another sequence fails.
 */
#include "libparlance/types/Correction.h"

#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/types/MotAnalyse.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using correcteur::analyse::Vigimel;

// Keys rank by first number, then first text, second text and second number. In the first case 1
// against 2 decides, although both texts and the last numbers, 9 against 0, point the other way.
TEST(CleRepetition, Order)
{
    struct Cas {
        char const *nom;
        CleRepetition a, b;
    } const kCas[] = {
        {"premierNombre", {u"z", 1, u"z", 9}, {u"a", 2, u"a", 0}},
        {"premierTexte", {u"a", 1, u"z", 9}, {u"b", 1, u"a", 0}},
        {"secondTexte", {u"a", 1, u"a", 9}, {u"a", 1, u"b", 0}},
        {"secondNombre", {u"a", 1, u"b", 1}, {u"a", 1, u"b", 2}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(c.a < c.b);
        EXPECT_FALSE(c.b < c.a);
        EXPECT_TRUE(c.b > c.a);
        EXPECT_NE(c.a, c.b);
    }
    EXPECT_EQ(CleRepetition(u"a", 1, u"b", 2), CleRepetition(u"a", 1, u"b", 2));
}

// A non-zero first number or a non-empty second text is enough for validity. The first text and
// the second number do not count: "forme" with 0, an empty text and 5 is still invalid.
TEST(CleRepetition, Validity)
{
    EXPECT_FALSE(CleRepetition(u"forme", 0, nbk::ChaineN(), 5).EstValide());
    EXPECT_TRUE(CleRepetition(nbk::ChaineN(), 1, nbk::ChaineN(), 0).EstValide());
    EXPECT_TRUE(CleRepetition(nbk::ChaineN(), 0, u"x", 0).EstValide());
    EXPECT_FALSE(CleRepetition().EstValide());
}

TEST(Vigimel, FourFlagsInOneByte)
{
    // Checked at compile time, because giving each flag a whole bool of its own would take four
    // bytes.
    static_assert(sizeof(Vigimel) == 1);
    Vigimel a, b;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.erreurs || a.pieceJointe || a.troisieme || a.emotions);
    b.emotions = true;
    EXPECT_NE(a, b);
    a = b;
    EXPECT_EQ(a, b);
}

TEST(ModifCorr, DefaultInvalidFullValid)
{
    ModifCorr const d;
    EXPECT_FALSE(d.valide);
    EXPECT_FALSE(d.texteurConforme);
    EXPECT_TRUE(d.remplacement.EstVide());
    EXPECT_TRUE(d.graphie.EstVide());
    EXPECT_EQ(d.insertion, ModifCorr::Aucune);
    ModifCorr const m(true, 2, 3, UniChaine(u"été"), UniChaine(u"l'été"), 10, 13, 4, 4, ModifCorr::ALaFin, true);
    EXPECT_TRUE(m.valide);
    EXPECT_TRUE(m.texteurConforme);
    EXPECT_EQ(m.remplacement.Texte(), u"été");
    EXPECT_EQ(m.graphie.Texte(), u"l'été");
    EXPECT_EQ(m.finTexteur, 13);
    EXPECT_EQ(m.debutAffiche, 4);
    EXPECT_TRUE(m.suppression);
    ModifCorr copie = m;
    EXPECT_EQ(copie, m);
    // Changing one display bound from 4 to 5 must break equality, which shows that the comparison
    // covers this field.
    copie.finAffiche = 5;
    EXPECT_NE(copie, m);
}

TEST(DiffReformulation, Interval)
{
    DiffReformulation::Intervalle const i{5, 3};
    // The length is end minus start, signed and not clamped: 3 - 5 gives -2 for a reversed
    // interval.
    EXPECT_EQ(i.Longueur(), -2);
    EXPECT_LT((DiffReformulation::Intervalle{1, 9}), (DiffReformulation::Intervalle{2, 0}));
    EXPECT_LT((DiffReformulation::Intervalle{1, 2}), (DiffReformulation::Intervalle{1, 3}));
    EXPECT_EQ(DiffReformulation::Intervalle(), (DiffReformulation::Intervalle{0, 0}));
}

TEST(Correction, DefaultsAndDeepCopy)
{
    correcteur::analyse::Correction c;
    EXPECT_EQ(c.id, 0);
    EXPECT_EQ(c.nbBlancsSuiv, 0);
    EXPECT_EQ(c.attributs, 0u);
    c.correction = u"été";
    correcteur::analyse::MotPerso p;
    p.arbres = {3, 1};
    correcteur::analyse::MotPerso const copie = p;
    // Inserting after the copy shows that the two sets are independent: the copy keeps 1 and 3.
    p.arbres.insert(7);
    EXPECT_EQ(copie.arbres, (std::set<int32_t>{1, 3}));
    correcteur::analyse::Correction const deplacee = std::move(c);
    EXPECT_EQ(deplacee.correction, nbk::ChaineN(u"été"));
}

TEST(MotAnalyseImpl, AccessorsReturnTheFields)
{
    // The numbers are all distinct and the booleans alternate, so swapping two neighbouring
    // constructor arguments changes at least one result below.
    MotAnalyseImpl const m(1, 5, 6, UniChaine(u"Chats"), UniChaine(u"chat"), 7, 8, 9, true, false, true, false,
                           true, false, true);
    MotAnalyse const &i = m;
    EXPECT_EQ(i.PosDeb(), 1);
    EXPECT_EQ(i.PosFin(), 5);
    EXPECT_EQ(i.PosFinInclBlancs(), 6);
    EXPECT_EQ(i.GraphieOrig().Texte(), u"Chats");
    EXPECT_EQ(i.ChLexie().Texte(), u"chat");
    EXPECT_EQ(i.NoCateg(), 7);
    EXPECT_EQ(i.NoMot(), 8);
    EXPECT_EQ(i.NoMotRepr(), 9);
    EXPECT_TRUE(i.AnalyseSlmt());
    EXPECT_FALSE(i.ADesErreurs());
    EXPECT_TRUE(i.EstInferay());
    EXPECT_FALSE(m.EstDoublon());
    EXPECT_TRUE(i.EstAutreLangue());
    EXPECT_FALSE(i.ARupture());
    EXPECT_TRUE(m.EstDansContexteNegatif());
}

} // namespace
