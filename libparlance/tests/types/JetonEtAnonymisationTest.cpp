#include "libparlance/models/Interpreteurs.h"
#include "libparlance/types/Anonymisation.h"
#include "libparlance/types/JetonNeuronal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AnalyseNeuronale::ClasseEtScore;
using AnalyseNeuronale::Jeton;

TEST(Jeton, DefaultsAndOrderByStartOnly)
{
    Jeton const d;
    EXPECT_EQ(d.Score(), 0.0f);
    EXPECT_EQ(d.DistanceErreur(), 0.0f);
    EXPECT_TRUE(d.ClassesCorrection().EstVide());
    EXPECT_EQ(d.Rang(), 0);
    Jeton const a(3, 5, 0, u"a"), b(3, 9, 1, u"b"), c(4, 4, 0, u"c");
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_LT(a, c);
    EXPECT_LT(Jeton(-1, 0, 0, u""), a);
}

TEST(Jeton, CopyDeepMoveTakesTheClasses)
{
    Jeton j(1, 4, 2, u"mot");
    j.MetsClassesCorrection(Jeton::Classes{ClasseEtScore{7, 0.5f}, ClasseEtScore{8, 0.25f}});
    j.MetsScore(0.9f);
    j.MetsClasseCorrectionHomophone(AnalyseNeuronale::TypeHomophone(2), 3, 0.75f);
    Jeton copie = j;
    copie.MetsClassesCorrection(Jeton::Classes{});
    EXPECT_EQ(j.ClassesCorrection().Taille(), 2u);
    Jeton &alias = j;
    j = alias;
    EXPECT_EQ(j.ClassesCorrection().Taille(), 2u);

    Jeton const deplace = std::move(j);
    EXPECT_TRUE(j.ClassesCorrection().EstVide());
    EXPECT_EQ(j.ClassesCorrection().Capacite(), 0u);
    EXPECT_EQ(j.Score(), 0.9f);
    EXPECT_EQ(j.Fin(), 4);
    EXPECT_EQ(j.ClasseCorrectionHomophone().classe, 3);
    EXPECT_EQ(deplace.ClassesCorrection().Taille(), 2u);
    EXPECT_EQ(AnalyseNeuronale::InterpreteurREST().TailleBatch(), 1);
    EXPECT_EQ(ValNgram(), (ValNgram{0, 0}));
}

std::vector<std::tuple<int, int, std::u16string>> Contenu(Anonymisation const &a)
{
    std::vector<std::tuple<int, int, std::u16string>> v;
    for (Anonymisation::Remplacement const &r : a.PreteRemplacements())
        v.emplace_back(r.debut, r.second, std::u16string(r.substitut.Prete()));
    return v;
}

TEST(Anonymisation, ReplacementsOrderedFirstWins)
{
    using V = std::vector<std::tuple<int, int, std::u16string>>;
    Anonymisation a;
    EXPECT_FALSE(a.AEteAnonymise());
    a.AjouteRemplacement({10, 12, u"A", 0});
    a.AjouteRemplacement({2, 5, u"B", 0});
    a.AjouteRemplacement({2, 3, u"C", 0});
    a.AjouteRemplacement({-1, 0, u"D", 0});
    EXPECT_EQ(Contenu(a), (V{{-1, 0, u"D"}, {2, 3, u"C"}, {2, 5, u"B"}, {10, 12, u"A"}}));
    Anonymisation b;
    b.AjouteRemplacement({4, 9, u"Y", 0});
    b.AjouteRemplacement({4, 9, u"X", 1});
    EXPECT_EQ(Contenu(b), (V{{4, 9, u"Y"}}));
}

TEST(Anonymisation, CopyAndMove)
{
    Anonymisation a;
    a.AjouteRemplacement({1, 2, u"Z", 0});
    a.MetsAEteAnonymise();
    Anonymisation copie = a;
    copie.AjouteRemplacement({5, 6, u"W", 0});
    EXPECT_EQ(a.PreteRemplacements().size(), 1u);
    Anonymisation const deplace = std::move(a);
    EXPECT_TRUE(a.PreteRemplacements().empty());
    EXPECT_TRUE(a.AEteAnonymise());
    EXPECT_TRUE(deplace.AEteAnonymise());
    Anonymisation cible;
    cible = std::move(copie);
    EXPECT_TRUE(copie.PreteRemplacements().empty());
    EXPECT_EQ(cible.PreteRemplacements().size(), 2u);
    Anonymisation &alias = cible;
    cible = alias;
    EXPECT_EQ(cible.PreteRemplacements().size(), 2u);
}

} // namespace
