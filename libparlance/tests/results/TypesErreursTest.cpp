// The tables that tie an error type to its prisms, its pane and its correction
// mode, read back against the filter table.

#include "libparlance/results/TypesErreurs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using namespace correcteur::analyse;

namespace {

// Lets the tables below write a prism as a plain number. The cast checks nothing, so the caller
// keeps n within the common filters, and 0 is what a row without a prism passes.
IdPrisme Commun(int n)
{
    return IdPrisme(static_cast<ePrisme>(n));
}

// The titles of the prism and of its titled ancestors, from the top.
std::string Chemin(int n)
{
    // The walk goes from the prism up to the root, so each title is put in front of those already
    // found and the path reads from the top down. Filters with an empty title are skipped, as they
    // would leave a doubled separator. An id without a filter gives an empty path.
    std::vector<std::string_view> titres;
    for (Filtre const *f = FiltrePourId(Commun(n)); f != nullptr; f = f->DonneParent())
        if (!f->DonneChaine().Chaine().empty())
            titres.insert(titres.begin(), f->DonneChaine().Chaine());
    std::string chemin;
    // The separator goes in only once something precedes it: prism 214 gives "Correction › Style ›
    // Tournures › Passives", with none at either end.
    for (std::string_view t : titres)
        chemin += (chemin.empty() ? "" : " › ") + std::string(t);
    return chemin;
}

// Every type some table names. tables: F forward, R reverse of the style prisms,
// V vocabulary, P revision, A Vigimel. avant: the forward prism; inverse: the
// prism of the reverse tables; chemin: the label path of the last prism named.
struct CasType {
    int type;
    std::string_view tables;
    // 0 when the type has no forward prism, which is the case for each row without F.
    int avant;
    // 0 when no reverse table names the type, as for types 0 to 8, whose rows carry F alone.
    int inverse;
    std::string_view chemin;
    // The numeric value of the Volet expected for the type, which is also the index into kPrismes
    // in the last table of this file.
    int volet;
    // The correction mode expected for the type. In these rows it follows the pane: 1 for pane 0,
    // 2 for pane 1 and 4 for panes 2 to 10.
    int mode;
};

// Type 66 maps forward to its own prism (233), the choice that makes the two
// tables agree.
constexpr CasType kCasTypes[] = {
    {0, "F", 28, 0, "Correction › Langue › Erreurs", 0, 1},
    {1, "F", 29, 0, "Correction › Langue › Incohérences", 0, 1},
    {2, "F", 30, 0, "Correction › Langue › Mots inconnus", 0, 1},
    {3, "F", 31, 0, "Correction › Langue › Ruptures", 0, 1},
    {4, "F", 32, 0, "Correction › Langue › Ambigüités", 0, 1},
    {5, "F", 33, 0, "Correction › Langue › Alertes", 0, 1},
    {6, "F", 35, 0, "Correction › Typographie › Général", 1, 2},
    {7, "F", 36, 0, "Correction › Typographie › Espaces", 1, 2},
    {8, "F", 37, 0, "Correction › Typographie › Conventions", 1, 2},
    {9, "FR", 42, 207, "Correction › Style › Répétitions › Mots répétés", 3, 4},
    {10, "FR", 214, 214, "Correction › Style › Tournures › Passives", 4, 4},
    {11, "FR", 218, 218, "Correction › Style › Tournures › Impersonnelles", 4, 4},
    {12, "FR", 222, 222, "Correction › Style › Tournures › Négatives", 4, 4},
    {13, "FR", 226, 226, "Correction › Style › Tournures › Participiales", 4, 4},
    {14, "FR", 227, 227, "Correction › Style › Tournures › Averbales", 4, 4},
    {15, "FR", 231, 231, "Correction › Style › Tournures › Infinitifs clivés", 4, 4},
    {16, "FR", 234, 234, "Correction › Style › Tournures › Lourdeurs", 4, 4},
    {17, "FRV", 237, 237, "Correction › Style › Vocabulaire › Pléonasmes", 5, 4},
    {18, "FRV", 238, 238, "Correction › Style › Vocabulaire › Niveau de langue", 5, 4},
    {19, "FRV", 239, 239, "Correction › Style › Vocabulaire › Inconvenant", 5, 4},
    {20, "FRV", 240, 240, "Correction › Style › Vocabulaire › Offensant", 5, 4},
    {21, "FRV", 241, 241, "Correction › Style › Vocabulaire › Régionalismes", 5, 4},
    {22, "FRV", 242, 242, "Correction › Style › Vocabulaire › Verbes ternes", 5, 4},
    {23, "FRV", 249, 249, "Correction › Style › Vocabulaire › Nominalisations", 5, 4},
    {24, "FRV", 250, 250, "Correction › Style › Vocabulaire › Formes non contractées", 5, 4},
    {25, "FR", 252, 252, "Correction › Style › Lisibilité › Phrases longues", 6, 4},
    {26, "FR", 253, 253, "Correction › Style › Lisibilité › Cascades de compléments", 6, 4},
    {27, "FR", 255, 255, "Correction › Style › Lisibilité › Mots longs", 6, 4},
    {28, "FR", 259, 259, "Correction › Style › Lisibilité › Mots rares", 6, 4},
    {29, "FR", 263, 263, "Correction › Style › Lisibilité › Expressions étrangères", 6, 4},
    {30, "FR", 264, 264, "Correction › Style › Lisibilité › Mots inconnus", 6, 4},
    {31, "FR", 265, 265, "Correction › Style › Lisibilité › Abréviations", 6, 4},
    {32, "FR", 268, 268, "Correction › Style › Inclusivité › Noms", 7, 4},
    {33, "FR", 275, 275, "Correction › Style › Inclusivité › Accords", 7, 4},
    {34, "FR", 282, 282, "Correction › Style › Inclusivité › Pronoms", 7, 4},
    {35, "FR", 289, 289, "Correction › Style › Inclusivité › Doublets", 7, 4},
    {36, "FR", 294, 294, "Correction › Style › Inclusivité › Doublets abrégés", 7, 4},
    {38, "FR", 209, 209, "Correction › Style › Répétitions › Tournures répétées", 3, 4},
    {39, "FR", 208, 208, "Correction › Style › Répétitions › Adverbes en -ment", 3, 4},
    {49, "P", 0, 47, "Révision › Pragmatique › Qui", 8, 4},
    {50, "P", 0, 50, "Révision › Pragmatique › Combien", 8, 4},
    {51, "P", 0, 55, "Révision › Pragmatique › Quand", 8, 4},
    {52, "P", 0, 59, "Révision › Pragmatique › Où", 8, 4},
    {53, "P", 0, 68, "Révision › Pragmatique › Locuteurs", 8, 4},
    {54, "P", 0, 70, "Révision › Pragmatique › Références internes", 8, 4},
    {55, "P", 0, 71, "Révision › Sémantique › Faible", 9, 4},
    {56, "P", 0, 97, "Révision › Sémantique › Fort", 9, 4},
    {57, "P", 0, 123, "Révision › Sémantique › Négatif", 9, 4},
    {58, "P", 0, 174, "Révision › Sémantique › Positif", 9, 4},
    {59, "P", 0, 200, "Révision › Logique › Charnières", 10, 4},
    {60, "P", 0, 203, "Révision › Logique › Incises", 10, 4},
    {61, "FR", 232, 232, "Correction › Style › Tournures › Prépositions détachées", 4, 4},
    {62, "A", 0, 38, "Correction › Vigimel! › Ton vexant", 2, 4},
    {63, "P", 0, 202, "Révision › Logique › Entre parenthèses", 10, 4},
    {64, "FR", 235, 235, "Correction › Style › Tournures › Temps complexes", 4, 4},
    {66, "FR", 233, 233, "Correction › Style › Tournures › Compléments en tête", 4, 4},
    {67, "FR", 266, 266, "Correction › Style › Lisibilité › Antécédents incertains", 6, 4},
    {69, "FR", 267, 267, "Correction › Style › Lisibilité › Négations de degré", 6, 4},
    {73, "A", 0, 41, "Correction › Vigimel! › Documents mentionnés", 2, 4},
    {74, "FR", 236, 236, "Correction › Style › Tournures › Futur proche", 4, 4},
    {75, "FR", 213, 213, "Correction › Style › Répétitions › Adverbes en -ly", 3, 4},
    {76, "R", 0, 212, "Correction › Style › Répétitions › Phrases répétées", 3, 4},
};

// The letters are independent flags: "FRV" holds for F, R and V, and fails for P and A.
bool Dans(std::string_view tables, char t)
{
    return tables.find(t) != std::string_view::npos;
}

// Checks each row in both directions, type to prism and prism to type, and also checks that a
// table whose letter is missing from the row does not answer.
TEST(TypesErreurs, ChaqueTypeNommeSesPrismesSonVoletEtSonMode)
{
    for (CasType const &c : kCasTypes) {
        SCOPED_TRACE(c.type);
        TypeErreur const type{c.type};
        std::optional<IdPrisme> const avant = PrismePourTypeErreur(type);
        if (Dans(c.tables, 'F')) {
            // An assertion rather than an expectation, because the next line dereferences the
            // optional. A failure here ends the whole test, so later rows are not checked.
            ASSERT_TRUE(avant.has_value());
            EXPECT_EQ(*avant, Commun(c.avant));
        } else {
            EXPECT_FALSE(avant.has_value());
        }
        // The reverse prism wins when there is one, as it can be the more precise: type 9 goes
        // forward to 42 but its label is that of 207, "Mots répétés". Type 0 has no reverse prism
        // and falls back to 28.
        int const dernier = c.inverse != 0 ? c.inverse : c.avant;
        EXPECT_EQ(Chemin(dernier), c.chemin);
        // For a row without a reverse prism this is common prism 0, for which the four lookups
        // below must all return the default TypeErreur.
        IdPrisme const inverse = Commun(c.inverse);
        // Each lookup is checked for presence and absence alike: 237 must give type 17 in the
        // style and vocabulary tables, and the default value in the revision and Vigimel ones.
        EXPECT_EQ(TypeErreurPourPrismeStyle(inverse), Dans(c.tables, 'R') ? type : TypeErreur{});
        EXPECT_EQ(TypeErreurPourPrismeVocabulaire(inverse), Dans(c.tables, 'V') ? type : TypeErreur{});
        EXPECT_EQ(TypeErreurPourPrismeRevision(inverse), Dans(c.tables, 'P') ? type : TypeErreur{});
        EXPECT_EQ(TypeErreurPourPrismeVigimel(inverse), Dans(c.tables, 'A') ? type : TypeErreur{});
        // The general lookup is checked for style prisms only. Comparing with an optional makes an
        // empty answer fail without being dereferenced.
        if (Dans(c.tables, 'R')) {
            EXPECT_EQ(TypeErreurPourPrisme(inverse), std::optional<TypeErreur>(type));
        }
        EXPECT_EQ(VoletPourTypeErreur(type), Volet{c.volet});
        EXPECT_EQ(ModeCorrPourTypeErreur(type), c.mode);
        // The type's prisms lie under the prism that groups its pane.
        Filtre const *const groupe = FiltrePourId(PrismePourVolet(Volet{c.volet}));
        // Tested on the same prism as the label: for type 9, 207 must lie under 42, the prism of
        // pane 3. Equality is accepted too.
        EXPECT_TRUE(FiltrePourId(Commun(dernier))->DescendantDeOuEgal(groupe));
    }
}

// Completes the row checks, which look only at the types and prisms listed: an entry added to a
// table without a row here changes a total.
TEST(TypesErreurs, LesTablesOntLeursTailles)
{
    int f = 0, r = 0, v = 0;
    // Runs two past each end, so an out-of-range type that got a prism would be counted too.
    for (int t = -2; t <= kTypeErreurMax + 2; ++t)
        f += PrismePourTypeErreur(TypeErreur{t}).has_value();
    for (int n = 0; n < kNbFiltresCommuns; ++n) {
        r += TypeErreurPourPrismeStyle(Commun(n)) != TypeErreur{};
        v += TypeErreurPourPrismeVocabulaire(Commun(n)) != TypeErreur{};
    }
    // These follow from the rows: 46 carry F, 38 carry R (37 with F, plus type 76) and 8 carry V,
    // types 17 to 24. A new row with one of these letters moves its total.
    EXPECT_EQ(f, 46);
    EXPECT_EQ(r, 38);
    EXPECT_EQ(v, 8);
}

// Covers the types that kCasTypes leaves out, together with values outside the valid range: all
// must get the same fallback of language pane, mode 1 and no prism.
TEST(TypesErreurs, LesTypesSansPrismeVontAuVoletLangueEnModeLangue)
{
    std::set<int> nommes;
    for (CasType const &c : kCasTypes)
        nommes.insert(c.type);
    std::set<int> sansPrisme;
    for (int t = -3; t <= kTypeErreurMax + 3; ++t) {
        if (nommes.count(t) != 0)
            continue;
        // Out-of-range values go through the fallback checks below but stay out of the set, which
        // lists valid types only.
        if (t >= 0 && t <= kTypeErreurMax)
            sansPrisme.insert(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(VoletPourTypeErreur(TypeErreur{t}), Volet::Langue);
        EXPECT_EQ(ModeCorrPourTypeErreur(TypeErreur{t}), 1);
        EXPECT_FALSE(PrismePourTypeErreur(TypeErreur{t}).has_value());
    }
    // Pins the unnamed types exactly. Since 77 is the highest, this holds only while
    // kTypeErreurMax is 77; giving one of them a row, or raising the maximum, means updating the
    // set.
    EXPECT_EQ(sansPrisme, (std::set<int>{37, 40, 41, 42, 43, 44, 45, 46, 47, 48, 65, 68, 70, 71, 72, 77}));
}

// Checks that the general reverse lookup answers for the filter a prism is displayed under, and
// returns nothing for groups, prisms outside style and ids without a filter.
TEST(TypesErreurs, LePrismeAfficheDecideDuTypeInverse)
{
    struct Cas {
        char const *nom;
        IdPrisme prisme;
        // Empty when the lookup must return no type at all.
        std::optional<int> attendu;
    };
    Cas const cas[] = {
        {"Compléments en tête", Commun(ePrismeComplementsEnTete), 66},
        {"Lourdeurs", Commun(ePrismeLourdeurs), 16},
        {"Mots répétés", Commun(ePrismeMotsRepetes), 9},
        {"Répétitions, un groupe de volet", Commun(ePrismeStyleRepetitions), std::nullopt},
        // Invisible sub-categories answer for the category they are shown under.
        {"sous-catégorie de Tournures répétées", Commun(210), 38},
        {"sous-catégorie de Passives", Commun(216), 10},
        {"sous-catégorie de Verbes ternes", Commun(245), 22},
        {"hors du style", Commun(ePrismeLingErreurs), std::nullopt},
        {"prisme vide", IdPrisme(), std::nullopt},
        {"au-delà de la table", IdPrisme::DepuisMot(static_cast<uint16_t>(kNbFiltresCommuns << 2)), std::nullopt},
        {"module sans table", IdPrisme(static_cast<ePrismeFR>(3)), std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<TypeErreur> const type = TypeErreurPourPrisme(c.prisme);
        // Both sides must agree on having a value before either is dereferenced. A mismatch ends
        // the test, including the checks after the loop.
        ASSERT_EQ(type.has_value(), c.attendu.has_value());
        if (c.attendu) {
            EXPECT_EQ(*type, TypeErreur{*c.attendu});
        }
    }
    // The lookup without the displayed filter does not walk up.
    EXPECT_EQ(TypeErreurPourPrismeStyle(Commun(210)), TypeErreur{});
    // The forward and reverse tables agree wherever both name a prism, except
    // for the repetitions' group, whose detections show in the pane itself.
    for (CasType const &c : kCasTypes)
        if (c.avant != 0 && c.inverse != 0 && c.type != 9) {
            // Rows with a 0 on either side have nothing to compare. Type 9 is left out because its
            // prisms differ, 42 forward and 207 in reverse.
            EXPECT_EQ(c.avant, c.inverse) << c.type;
        }
    // The round trip does not close for this type: 9 leads to the group, yet the group gives no
    // type in the cases above, and only "Mots répétés" leads back to 9.
    EXPECT_EQ(PrismePourTypeErreur(TypeErreur{9}), std::optional<IdPrisme>(Commun(ePrismeStyleRepetitions)));
}

TEST(TypesErreurs, VoletsEtLeurPrisme)
{
    // Indexed by pane number: pane 0 is grouped by prism 3, pane 3 by 42, pane 11 by 22. A new
    // pane needs an entry here, a higher loop bound and a new first invalid value below.
    constexpr int kPrismes[] = {3, 4, 7, 42, 43, 44, 45, 46, 9, 10, 11, 22};
    for (int v = 0; v < 12; ++v)
        EXPECT_EQ(PrismePourVolet(Volet{v}), Commun(kPrismes[v])) << v;
    // The first value past the last pane and the one before the first must both give the empty
    // prism.
    EXPECT_EQ(PrismePourVolet(Volet{12}), IdPrisme());
    EXPECT_EQ(PrismePourVolet(Volet{-1}), IdPrisme());
    // No type shows in the inspection pane.
    for (int t = 0; t <= kTypeErreurMax; ++t)
        EXPECT_NE(VoletPourTypeErreur(TypeErreur{t}), Volet::Inspection) << t;
}

// A second preload must be harmless: the lookup afterwards still has to find type 16. The other
// tests in this file do their lookups without calling it.
TEST(TypesErreurs, PrechargementRepete)
{
    PrechargeTablesTypesErreur();
    PrechargeTablesTypesErreur();
    EXPECT_EQ(TypeErreurPourPrisme(Commun(ePrismeLourdeurs)), std::optional<TypeErreur>(TypeErreur{16}));
}

} // namespace
