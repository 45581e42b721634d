// The prism identifiers, the filter records and the common table with its links.

#include <map>
#include <new>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/prisms/Filtre.h"
#include "libparlance/types/IdPrisme.h"

namespace {

// Gives the record's address and not a copy, because the parent, displayed and linked filters are
// compared by pointer in these tests.
Filtre const *F(int n)
{
    return &donneesFiltres[n];
}

// Builds the identifier from the number without reading the table, so it can serve as an expected
// value and can also name a number beyond the table, such as 400.
IdPrisme Commun(int n)
{
    return IdPrisme(static_cast<ePrisme>(n));
}

// The expected words are the number times 4 plus a table code in the two low bits: common 72 gives
// 288, French 0 gives 1 and English 5 gives 5 * 4 + 2 = 22. Word 0 is the invalid one, so number 0
// is invalid in the common table and valid in the French one.
TEST(IdPrismeValeurs, TableNumeroLanguesEtValidite)
{
    struct Cas {
        char const *nom;
        IdPrisme id;
        uint16_t mot;
        bool valide;
        // A mask of languages: 2 for French, 4 for English, and 6, both, for common identifiers
        // and for the null filter.
        unsigned int langues;
    } const cas[] = {
        {"commun 0", Commun(0), 0, false, 6},
        {"racine", Commun(1), 4, true, 6},
        {"commun 72", Commun(72), 288, true, 6},
        {"français 0", IdPrisme(ePrismeFR{0}), 1, true, 2},
        {"anglais 5", IdPrisme(ePrismeEN{5}), 22, true, 4},
        {"source racine", IdPrisme::DepuisMot(3), 3, true, 6},
        {"filtre nul", IdPrisme(static_cast<Filtre const *>(nullptr)), 0, false, 6},
        {"filtre 28", IdPrisme(F(28)), 112, true, 6},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.id.DonneMot(), c.mot);
        EXPECT_EQ(c.id.EstValide(), c.valide);
        EXPECT_EQ(c.id.DonneLangues(), c.langues);
    }
}

// The order is not that of the packed words: common 300 has the word 1200 and French 0 the word 1,
// yet the common one comes first.
TEST(IdPrismeValeurs, OrdreParTablePuisParNumero)
{
    IdPrisme commun3 = Commun(3);
    IdPrisme francais3 = IdPrisme(ePrismeFR{3});
    EXPECT_NE(commun3, francais3);
    EXPECT_LT(commun3, francais3);
    // The table decides before the number.
    EXPECT_LT(Commun(300), IdPrisme(ePrismeFR{0}));
    EXPECT_LT(IdPrisme(ePrismeFR{300}), IdPrisme(ePrismeEN{1}));
    EXPECT_LT(Commun(2), Commun(3));
    // A filter compared with an identifier answers for its own identifier, table included, so
    // French 3 is not equal to common filter 3.
    EXPECT_TRUE(F(3) == commun3);
    EXPECT_FALSE(F(3) == francais3);
    EXPECT_TRUE(*F(3) != *F(4));
    EXPECT_FALSE(*F(3) != *F(3));
}

// The other tests index the table by filter number, which holds only while each record sits at the
// place of its own number.
TEST(FiltresCommuns, ChaqueRecordPorteSonNumeroEtSonParent)
{
    // Record 0 is invalid and record 1 is the root. Neither has a parent, so the loop, which
    // requires one, starts at 2.
    EXPECT_FALSE(F(0)->EstValide());
    EXPECT_EQ(F(0)->DonneParent(), nullptr);
    EXPECT_EQ(F(1)->DonneId(), Commun(1));
    EXPECT_EQ(F(1)->DonneParent(), nullptr);
    EXPECT_FALSE(F(1)->DonneIdParent().EstValide());
    for (int n = 2; n < kNbFiltresCommuns; ++n) {
        SCOPED_TRACE(n);
        Filtre const *f = F(n);
        EXPECT_EQ(f->DonneId(), Commun(n));
        // An ASSERT, because the next line follows the pointer.
        ASSERT_NE(f->DonneParent(), nullptr);
        EXPECT_EQ(f->DonneParent()->DonneId(), f->DonneIdParent());
        EXPECT_EQ(f->DonneFiltreLie(), nullptr);
        EXPECT_FALSE(f->DonneArticle().EstValide());
        // Untitled records are invisible sub-categories.
        if (f->DonneChaine().Chaine().empty()) {
            EXPECT_TRUE(f->EstInvisible());
        }
        // The displayed filter is the nearest visible of the record and its ancestors.
        Filtre const *affiche = f->DonneFiltreAffiche();
        // The checks below together mean the nearest visible record: it is visible, it lies on the
        // way from f to the root, and everything met before it is invisible. For 61 the walk
        // passes 61 and 60 and stops at 59.
        ASSERT_NE(affiche, nullptr);
        EXPECT_FALSE(affiche->EstInvisible());
        EXPECT_TRUE(f->DescendantDeOuEgal(affiche));
        for (Filtre const *g = f; g != affiche; g = g->DonneParent())
            EXPECT_TRUE(g->EstInvisible());
    }
}

// The tree as the categories are described, parent by parent: the whole list of
// children of each (the semantic strengths' own sub-categories are left to the
// link tests).
TEST(FiltresCommuns, LArbreDesCategories)
{
    auto suite = [](int premier, int dernier) {
        std::vector<int> v;
        for (int n = premier; n <= dernier; ++n)
            v.push_back(n);
        return v;
    };
    // Keeps the parts in the order given, so they must be written in ascending order to match the
    // lists built below.
    auto joins = [](std::initializer_list<std::vector<int>> parties) {
        std::vector<int> v;
        for (auto const &p : parties)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // The lists are exact, so a child too many fails like a child missing. They are in ascending
    // order because the table is walked that way, which puts 299 last under the root.
    std::map<int, std::vector<int>> const attendus = {
        {1, {2, 8, 12, 22, 299}},
        {2, suite(3, 7)},
        {3, suite(28, 33)},
        {4, suite(34, 37)},
        {6, suite(42, 46)},
        {7, {38, 41}},
        {8, {9, 10, 11}},
        {9, {47, 50, 55, 59, 68, 70}},
        {10, {71, 97, 123, 174}},
        {11, suite(200, 203)},
        {12, suite(13, 21)},
        {20, suite(204, 206)},
        {22, suite(23, 27)},
        {42, {207, 208, 209, 212, 213}},
        {43, joins({{214, 218, 222, 226, 227}, suite(231, 236)})},
        {44, joins({suite(237, 242), {249, 250}})},
        {45, joins({{251, 252, 253, 255, 259}, suite(263, 267)})},
        {46, {268, 275, 282, 289, 294}},
        {299, suite(300, 304)},
        {47, {48, 49}},
        {50, suite(51, 54)},
        {55, suite(56, 58)},
        {59, {60, 65, 66, 67}},
        {60, suite(61, 64)},
        {68, {69}},
        {123, suite(124, 173)},
    };
    std::map<int, std::vector<int>> enfants;
    // The root has no parent and is passed over by the null test.
    for (int n = 1; n < kNbFiltresCommuns; ++n)
        if (F(n)->DonneParent() != nullptr)
            enfants[F(n)->DonneIdParent().DonneNumero()].push_back(n);
    for (auto const &[parent, liste] : attendus) {
        SCOPED_TRACE(parent);
        // The subscript creates an empty list for a parent that got no child, so such a parent
        // fails as a readable difference between two lists.
        EXPECT_EQ(enfants[parent], liste);
    }
}

TEST(FiltresCommuns, ValeursRemarquables)
{
    // These are the five children of the root.
    for (int n : {2, 8, 12, 22, 299})
        EXPECT_TRUE(F(n)->EstSeulementConteneur()) << n;
    EXPECT_FALSE(F(3)->EstSeulementConteneur());
    EXPECT_TRUE(F(3)->AfficheLigneTous());
    // The whole option word is compared, so a flag too many fails as well as a flag missing.
    EXPECT_EQ(F(299)->DonneOptionsCommeEntier(), Filtre::kSeulementConteneur | Filtre::kReformulation);
    for (int n = 300; n <= 304; ++n)
        EXPECT_EQ(F(n)->DonneOptionsCommeEntier(), Filtre::kSansPanneauSecondaire | Filtre::kReformulation) << n;
    struct Panneau {
        int no;
        int panneau;
    } const panneaux[] = {{4, 9}, {237, 5}, {238, 4}, {241, 1}, {264, 6}, {3, 0}, {207, 0}};
    for (Panneau const &p : panneaux)
        EXPECT_EQ(F(p.no)->DonnePanneauReglagesCommeEntier(), p.panneau) << p.no;
    // A title may come without a label: filters 3 and 49 expect an empty one. The titles share one
    // text domain and the label checked after the loop has another.
    struct Libelle {
        int no;
        std::string_view titre;
        std::string_view libelle;
    } const libelles[] = {
        {207, "Mots répétés", "Mot répété"}, {214, "Passives", "Passive"}, {252, "Phrases longues", "Phrase longue"},
        {38, "Ton vexant", "Vexant?"},       {41, "Documents mentionnés", "Pièce à joindre?"},
        {3, "Langue", ""},                   {49, "Sigles", ""},
    };
    for (Libelle const &l : libelles) {
        SCOPED_TRACE(l.no);
        EXPECT_EQ(F(l.no)->DonneChaine().Chaine(), l.titre);
        EXPECT_EQ(F(l.no)->DonneChaine().Domaine(), "Ling");
        EXPECT_EQ(F(l.no)->DonneLibelle().Chaine(), l.libelle);
    }
    EXPECT_EQ(F(207)->DonneLibelle().Domaine(), "LingL");
    // The negated semantic sub-categories.
    EXPECT_TRUE(F(150)->EstNie());
    // Filters 125 and 150 hold the same place in two neighbouring blocks, one plain and one
    // negated.
    EXPECT_FALSE(F(125)->EstNie());
}

// The main filter is the first second-level record met on the way up, the record itself included.
// Filter 42 counts as second level although its parent 6 does too, so 207 stops at 42 and not at
// 6, and 42 is its own main filter. The root and a first-level filter such as 2 have none.
TEST(FiltresCommuns, FiltresAffichesEtDeDeuxiemeNiveau)
{
    struct Cas {
        int no;
        int affiche;
        int principal; // 0: none
    } const cas[] = {
        {72, 71, 10},  {71, 71, 10}, {28, 28, 3},   {3, 3, 3},     {2, 2, 0},     {1, 1, 0},
        {207, 207, 42}, {42, 42, 42}, {6, 6, 6},    {61, 59, 9},   {49, 47, 9},  {215, 214, 43},
        {300, 300, 300}, {150, 123, 10},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(F(c.no)->DonneFiltreAffiche(), F(c.affiche));
        // 0 stands for no filter here and becomes a null pointer, as F(0) would be the address of
        // a real record.
        EXPECT_EQ(F(c.no)->DonneFiltrePrincipal(), c.principal == 0 ? nullptr : F(c.principal));
    }
}

TEST(FiltresCommuns, PredicatsDePosition)
{
    struct Cas {
        int no;
        // The values are positional, in the order of the EXPECT lines of the loop.
        bool premierNiveau, deuxiemeNiveau, panneauSecondaire, chiffres, correction, style, raccourcis;
    } const cas[] = {
        {1, false, false, false, false, false, false, false},   {2, true, false, false, false, false, false, false},
        {3, false, true, false, true, true, false, true},       {5, false, true, false, true, true, false, true},
        {6, false, true, false, true, true, false, false},      {9, false, true, false, false, false, false, false},
        {13, false, true, true, false, false, false, false},    {42, false, true, false, true, true, true, false},
        {207, false, false, false, false, false, false, false}, {300, false, true, false, true, false, false, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        Filtre const *f = F(c.no);
        EXPECT_EQ(f->EstPremierNiveau(), c.premierNiveau);
        EXPECT_EQ(f->EstDeuxiemeNiveau(), c.deuxiemeNiveau);
        EXPECT_EQ(f->APanneauSecondaire(), c.panneauSecondaire);
        EXPECT_EQ(f->AfficheChiffres(), c.chiffres);
        EXPECT_EQ(f->EstFiltreDeCorrection(), c.correction);
        EXPECT_EQ(f->EstFiltreDeStyle(), c.style);
        EXPECT_EQ(f->PeutSupprimerDesRaccourcis(), c.raccourcis);
    }
    EXPECT_TRUE(F(2)->EstToujoursOuvert());
    EXPECT_FALSE(F(3)->EstToujoursOuvert());
    EXPECT_TRUE(F(38)->EstFiltreDVigimel());
    EXPECT_TRUE(F(23)->EstFiltreDInspection());
    EXPECT_TRUE(F(301)->EstFiltreDeReformulation());
    EXPECT_TRUE(F(15)->ModeCorrectionOuRegroupements());
    EXPECT_TRUE(F(3)->ModeCorrectionOuRegroupements());
    // Filter 42 belongs to style, so it fails the test that pairs correction with groupings and
    // passes the next one, which pairs correction with style.
    EXPECT_FALSE(F(42)->ModeCorrectionOuRegroupements());
    EXPECT_TRUE(F(42)->ModeCorrectionOuStyle());
    EXPECT_TRUE(F(7)->ModeCorrectionOuStyle());
    EXPECT_FALSE(F(207)->ModeCorrectionOuStyle());
    // The argument is a language mask. A common record has mask 6, so 2 and 4 each share a bit
    // with it and 8 shares none.
    EXPECT_TRUE(F(28)->ActifPourLanguesTexte(2));
    EXPECT_TRUE(F(28)->ActifPourLanguesTexte(4));
    EXPECT_FALSE(F(28)->ActifPourLanguesTexte(8));
}

// DescendantDe leaves out the record itself and DescendantDeOuEgal lets it in, which is the
// difference between the two answers for 73 and 73. The relation runs one way: 73 is under 71,
// never the reverse, and a null ancestor gives false.
TEST(FiltresCommuns, DescendanceParAdresse)
{
    EXPECT_TRUE(F(73)->DescendantDe(F(71)));
    EXPECT_TRUE(F(73)->DescendantDe(F(1)));
    EXPECT_FALSE(F(73)->DescendantDe(F(73)));
    EXPECT_TRUE(F(73)->DescendantDeOuEgal(F(73)));
    EXPECT_FALSE(F(73)->DescendantDeOuEgal(F(97)));
    EXPECT_FALSE(F(71)->DescendantDeOuEgal(F(73)));
    EXPECT_FALSE(F(73)->DescendantDeOuEgal(nullptr));
}

TEST(FiltresCommuns, Couleurs)
{
    EXPECT_EQ(DonneCouleurFiltre(kCouleurFiltreAbricot), CouleurFiltre(0xFD, 0xDD, 0xA7));
    EXPECT_EQ(DonneCouleurFiltre(kCouleurFiltreSable), CouleurFiltre(0xF1, 0xDB, 0xA8));
    EXPECT_TRUE(DonneCouleurFiltre(kCouleurFiltreAucune).EstNulle());
    // A number cast to the enumeration must give the null colour too, as kCouleurFiltreAucune
    // does.
    EXPECT_TRUE(DonneCouleurFiltre(static_cast<eCouleurFiltre>(19)).EstNulle());
    EXPECT_FALSE(F(2)->EstColore());
    EXPECT_TRUE(F(38)->EstColore());
    // The same three components as the apricot colour at the top of the test.
    EXPECT_EQ(F(38)->DonneCouleurSurlignes(), CouleurFiltre(0xFD, 0xDD, 0xA7));
    // One component above 0 is enough for a colour not to be null.
    EXPECT_FALSE(CouleurFiltre(0, 0, 1).EstNulle());
}

// A language module's table: its records resolve their own identifiers in it and
// the common ones in the common table.
TEST(FiltresDeModule, LiensResolusDansLesDeuxTables)
{
    // Raw storage fixes the address of both records before either is built, since each constructor
    // receives the table and the second record refers to the first.
    alignas(Filtre) unsigned char memoire[2 * sizeof(Filtre)];
    Filtre *table = reinterpret_cast<Filtre *>(memoire);
    new (&table[0]) Filtre(IdPrisme(ePrismeFR{0}), ChaineLocalisable("Acronymes", "", "LingFR"), ChaineLocalisable(),
                           Commun(ePrismeSigles), IdArticle(), kExplicationAucune, kPrefsLingAucun,
                           kCouleurFiltreJaune, 0, IdPrisme(), table);
    // The parent and the linked filter are both French 0. They must resolve to the first record of
    // this table and not to common record 0, which has the same number.
    new (&table[1]) Filtre(IdPrisme(ePrismeFR{1}), ChaineLocalisable(), ChaineLocalisable(), IdPrisme(ePrismeFR{0}),
                           IdArticle(), kExplicationAucune, kPrefsLingAucun, kCouleurFiltreAucune, Filtre::kInvisible,
                           IdPrisme(ePrismeFR{0}), table);
    EXPECT_EQ(table[0].DonneParent(), F(49));
    EXPECT_EQ(table[0].DonneFiltreAffiche(), &table[0]);
    // The way up crosses from the module's table into the common one: French 0, then 49, 47 and 9,
    // the first second-level filter.
    EXPECT_EQ(table[0].DonneFiltrePrincipal(), F(9));
    EXPECT_EQ(table[1].DonneParent(), &table[0]);
    EXPECT_EQ(table[1].DonneFiltreAffiche(), &table[0]);
    EXPECT_EQ(table[1].DonneFiltrePrincipal(), F(9));
    EXPECT_EQ(table[1].DonneFiltreLie(), &table[0]);
    EXPECT_TRUE(table[1].DescendantDe(F(47)));
    EXPECT_FALSE(table[1].DescendantDe(F(50)));
    // The module's record is French alone, so a text with only the English bit, 4, leaves it
    // inactive, unlike the common filter 28.
    EXPECT_EQ(table[1].DonneId().DonneLangues(), 2u);
    EXPECT_FALSE(table[1].ActifPourLanguesTexte(4));
    // Without a table, a module identifier resolves to nothing; a common number
    // beyond the table too.
    Filtre orphelin(IdPrisme(ePrismeEN{2}), ChaineLocalisable(), ChaineLocalisable(), IdPrisme(ePrismeEN{0}),
                    IdArticle(), kExplicationAucune, kPrefsLingAucun, kCouleurFiltreAucune, Filtre::kInvisible,
                    Commun(400), nullptr);
    EXPECT_EQ(orphelin.DonneParent(), nullptr);
    // The record is invisible and has no parent to go up to, so there is nothing to display.
    EXPECT_EQ(orphelin.DonneFiltreAffiche(), nullptr);
    EXPECT_EQ(orphelin.DonneFiltreLie(), nullptr);
    // Records built by placement new have to be destroyed by hand, here in the reverse order of
    // their construction.
    table[1].~Filtre();
    table[0].~Filtre();
}

} // namespace
