// The choice of written variants and inflections of a word rule: checking and
// unchecking keep the compact "everything" form whenever everything is chosen,
// and the matching of a form met in a text against the choice.

#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/personal/AlertePerso.h"

namespace {

using Variantes = AlertePerso::Variantes;
using Flexions = AlertePerso::Flexions;

std::vector<nbk::ChaineN> const kFormes = {u"clé", u"clef"};
// Inflection 1 (singular) and 2 (plural) of a noun with two spellings.
AlertePerso::FlexionsPossibles const kPossibles = {{1, {u"clé", u"clef"}}, {2, {u"clés", u"clefs"}}};

// Two shapes matter in the tables: V(true) is everything with an empty set, V(false) is nothing
// chosen. Naming forms beside false gives an explicit choice.
Variantes V(bool tout, std::set<nbk::ChaineN> formes = {})
{
    Variantes v;
    v.tout = tout;
    v.formes = std::move(formes);
    return v;
}

// The operation changes the choice in place through its reference, so the same loop can run
// checking and unchecking calls.
struct CasVariantes {
    char const *nom;
    Variantes depart;
    std::function<void(Variantes &)> operation;
    Variantes attendu;
};

// With kFormes = {clé, clef}, unchecking clef under "everything" must write out the list and leave
// {clé}; checking clef again completes the list and folds it back to V(true). Unchecking a form
// outside the list still drops "everything", leaving both forms written out. With an empty list of
// possible forms, nothing is missing, so checking any form gives V(true).
TEST(AlertePersoVariantes, CocherEtDecocher)
{
    std::vector<CasVariantes> const cas = {
        {"decocher sous tout ecrit le reste", V(true), [](Variantes &v) { v.DecocheVariante(u"clef", kFormes); },
         V(false, {u"clé"})},
        {"decocher une forme absente efface tout", V(true),
         [](Variantes &v) { v.DecocheVariante(u"inconnue", kFormes); }, V(false, {u"clé", u"clef"})},
        {"cocher la derniere forme revient a tout", V(false, {u"clé"}),
         [](Variantes &v) { v.CocheVariante(u"clef", kFormes); }, V(true)},
        {"cocher sans formes possibles revient a tout", V(false), [](Variantes &v) { v.CocheVariante(u"x", {}); },
         V(true)},
        {"cocher une forme qui manque encore", V(false),
         [](Variantes &v) { v.CocheVariante(u"clé", kFormes); }, V(false, {u"clé"})},
        {"cocher sous tout ne change rien", V(true), [](Variantes &v) { v.CocheVariante(u"clé", kFormes); },
         V(true)},
        {"decocher la derniere forme ne laisse rien", V(false, {u"clé"}),
         [](Variantes &v) { v.DecocheVariante(u"clé", kFormes); }, V(false)},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The row is const and the operation needs a choice it can change, hence the copy.
        Variantes v = c.depart;
        c.operation(v);
        EXPECT_EQ(v, c.attendu);
    }
    // No selection means that "everything" is off and the set is empty too; one form is enough to
    // make it false.
    EXPECT_TRUE(V(false).AucuneSelection());
    EXPECT_FALSE(V(true).AucuneSelection());
    EXPECT_FALSE(V(false, {u"a"}).AucuneSelection());
    // Under "everything" the form is not looked up, so even one that no list holds counts as
    // checked.
    EXPECT_TRUE(V(true).VarianteEstCochee(u"nimporte"));
    EXPECT_FALSE(V(false, {u"clé"}).VarianteEstCochee(u"Clé")) << "an exact comparison";
}

// The map goes from an inflection number to its own choice. An inflection without an entry differs
// from a refused one in comparisons, which the unknown inflection 9 relies on.
Flexions F(bool tout, std::map<uint16_t, AlertePerso::InfoFlexion> types = {})
{
    Flexions f;
    f.tout = tout;
    f.typesFlexion = std::move(types);
    return f;
}

// Left out, v is a default Variantes, which stands for every spelling. So I(false) refuses an
// inflection but keeps its spellings, while I(false, V(false)) refuses it with none left.
AlertePerso::InfoFlexion I(bool choisie, Variantes v = Variantes())
{
    AlertePerso::InfoFlexion info;
    info.flexionChoisie = choisie;
    info.variantes = std::move(v);
    return info;
}

struct CasFlexions {
    char const *nom;
    Flexions depart;
    std::function<void(Flexions &)> operation;
    Flexions attendu;
};

// The two levels are not symmetrical: unchecking the last spelling of inflection 1 also refuses
// the inflection, but checking that spelling again leaves it refused until CocheFlexion is called.
// The compact form needs each possible inflection present, chosen and with all its spellings: {1
// chosen} alone stays explicit because 2 has no entry, whereas an empty list of possible
// inflections gives F(true).
TEST(AlertePersoFlexions, CocherEtDecocher)
{
    std::vector<CasFlexions> const cas = {
        {"decocher sous tout ecrit chaque flexion", F(true),
         [](Flexions &f) { f.DecocheFlexion(2, kPossibles); }, F(false, {{1, I(true)}, {2, I(false)}})},
        {"recocher revient a tout", F(false, {{1, I(true)}, {2, I(false)}}),
         [](Flexions &f) { f.CocheFlexion(2, kPossibles); }, F(true)},
        {"cocher sous tout ne change rien", F(true), [](Flexions &f) { f.CocheFlexion(1, kPossibles); }, F(true)},
        {"decocher la seule forme refuse la flexion", F(false, {{1, I(true, V(false, {u"clé"}))}, {2, I(true)}}),
         [](Flexions &f) { f.DecocheVariantePourFlexion(u"clé", 1, kPossibles); },
         F(false, {{1, I(false, V(false))}, {2, I(true)}})},
        {"recocher une forme laisse la flexion refusee", F(false, {{1, I(false, V(false))}, {2, I(true)}}),
         [](Flexions &f) { f.CocheVariantePourFlexion(u"clé", 1, kPossibles); },
         F(false, {{1, I(false, V(false, {u"clé"}))}, {2, I(true)}})},
        {"puis cocher la flexion et l'autre forme revient a tout",
         F(false, {{1, I(false, V(false, {u"clé"}))}, {2, I(true)}}),
         [](Flexions &f) {
             // Inflection 1 starts without its own choice and without the spelling clef. Each call
             // supplies one of the two, and the result is compared after both.
             f.CocheFlexion(1, kPossibles);
             f.CocheVariantePourFlexion(u"clef", 1, kPossibles);
         },
         F(true)},
        {"decocher une forme sous tout", F(true),
         [](Flexions &f) { f.DecocheVariantePourFlexion(u"clefs", 2, kPossibles); },
         F(false, {{1, I(true)}, {2, I(true, V(false, {u"clés"}))}})},
        {"decocher une flexion inconnue cree son entree", F(false, {{1, I(true)}, {2, I(true)}}),
         [](Flexions &f) { f.DecocheFlexion(9, kPossibles); },
         F(false, {{1, I(true)}, {2, I(true)}, {9, I(false)}})},
        {"recalcul sans flexion possible", F(false, {{1, I(false)}}),
         [](Flexions &f) { f.RecalculeAccepterTout({}); }, F(true)},
        {"recalcul avec une flexion absente", F(false, {{1, I(true)}}),
         [](Flexions &f) { f.RecalculeAccepterTout(kPossibles); }, F(false, {{1, I(true)}})},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Flexions f = c.depart;
        c.operation(f);
        EXPECT_EQ(f, c.attendu);
    }
}

TEST(AlertePersoFlexions, Questions)
{
    EXPECT_FALSE(F(true).AucuneSelection());
    EXPECT_TRUE(F(false).AucuneSelection());
    // Entries that are all refused count as no selection, just like an empty map.
    EXPECT_TRUE(F(false, {{1, I(false)}, {2, I(false)}}).AucuneSelection());
    EXPECT_FALSE(F(false, {{1, I(false)}, {2, I(true)}}).AucuneSelection());

    // A refused inflection that still has a checked spelling shows that the two questions are
    // answered separately. Inflection 3 has no entry and so answers no to both.
    Flexions const f = F(false, {{1, I(false, V(false, {u"clé"}))}, {2, I(true)}});
    EXPECT_FALSE(f.FlexionEstCochee(1));
    EXPECT_TRUE(f.FlexionEstCochee(2));
    EXPECT_FALSE(f.FlexionEstCochee(3));
    EXPECT_TRUE(f.VarianteEstCocheePourFlexion(u"clé", 1)) << "whatever the inflection's own choice";
    EXPECT_FALSE(f.VarianteEstCocheePourFlexion(u"clef", 1));
    EXPECT_FALSE(f.VarianteEstCocheePourFlexion(u"clé", 3));
    EXPECT_TRUE(F(true).VarianteEstCocheePourFlexion(u"x", 7));

    // Works on a copy because f is const; Init must bring an explicit choice back to everything.
    Flexions g = f;
    g.Init();
    EXPECT_EQ(g, F(true));
}

struct CasCorrespondance {
    char const *nom;
    Variantes variantes;
    char16_t const *forme;
    bool respecteCasse;
    bool attendu;
};

// The chosen forms use a plain apostrophe and a plain space, while the text may hold U+2019 or
// U+202F in their place and must still match, even when case is respected. Accents are a separate
// matter: "Cle" does not match "Clé" although case is ignored.
TEST(AlertePersoCorrespondance, FormeEtVariantes)
{
    Variantes const choix = V(false, {u"aujourd'hui", u"peut être", u"Clé"});
    std::vector<CasCorrespondance> const cas = {
        {"tout accepte", V(true), u"n'importe", true, true},
        {"apostrophe typographique", choix, u"aujourd\u2019hui", true, true},
        {"espace fine insecable", choix, u"peut\u202Fêtre", true, true},
        {"casse ignoree", choix, u"clé", false, true},
        {"casse respectee", choix, u"clé", true, false},
        {"accent jamais ignore", choix, u"Cle", false, false},
        {"autre forme", choix, u"demain", false, false},
        {"rien de choisi", V(false), u"Clé", false, false},
    };
    // This overload receives the choice as an argument, so one default rule serves all the rows.
    AlertePerso const a;
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(a.CorrespondAVariante(c.forme, c.variantes, c.respecteCasse), c.attendu);
    }
    // The shorter overload uses the choice stored in the rule, which therefore has to be set
    // first.
    AlertePerso b;
    b.MetsVariantes(choix);
    EXPECT_TRUE(b.CorrespondAVariante(u"AUJOURD'HUI", false));
    EXPECT_FALSE(b.CorrespondAVariante(u"AUJOURD'HUI", true));
}

struct CasFlexionsMot {
    char const *nom;
    std::set<uint16_t> flexionsDuMot;
    char16_t const *forme;
    bool attendu;
};

// One accepted inflection is enough: for {1, 2} and "clés", 1 is refused but 2 is chosen and lists
// that spelling. "clefs" fails although 2 is chosen, because the spelling is checked as well.
TEST(AlertePersoCorrespondance, FormeEtFlexions)
{
    AlertePerso a;
    // A new rule accepts everything, so even an empty set of inflections matches.
    EXPECT_TRUE(a.CorrespondAFlexions({}, u"quoi que ce soit")) << "every inflection";
    a.MetsFlexions(F(false, {{1, I(false)}, {2, I(true, V(false, {u"clés"}))}}));
    std::vector<CasFlexionsMot> const cas = {
        {"flexion refusee seulement", {1}, u"clé", false},
        {"flexion choisie, forme choisie", {2}, u"clés", true},
        {"casse toujours ignoree", {2}, u"CLÉS", true},
        {"flexion choisie, forme refusee", {2}, u"clefs", false},
        {"plusieurs flexions dont une choisie", {1, 2}, u"clés", true},
        {"flexion inconnue", {7}, u"clés", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(a.CorrespondAFlexions(c.flexionsDuMot, c.forme), c.attendu);
    }
}

} // namespace
