// The shared prism tree with no language module, with one and with both: the
// children and their order, indexes, the unique identifiers both ways, the
// groupings found by language, and what a module loaded after the tree misses.

#include "libparlance/prisms/ArborescencePrisme.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/PrismesFixture.h"

namespace {

using fixture::IdPrismeFixture;

// The cast checks nothing, so the caller must pass the number of a common prism.
IdPrisme Commun(int n)
{
    return IdPrisme(static_cast<ePrisme>(n));
}

IdPrisme Fr(fixture::eNoPrismeFixture n)
{
    return IdPrismeFixture(eLangue::Francais, n);
}

IdPrisme En(fixture::eNoPrismeFixture n)
{
    return IdPrismeFixture(eLangue::Anglais, n);
}

// The tree gives a pair of iterators over (parent, child) entries, and the order of the entries is
// the order of the children. The check inside the loop makes sure that the range does not run into
// another parent's entries. An unknown or childless parent gives an empty vector.
std::vector<IdPrisme> Enfants(IdPrisme parent)
{
    std::vector<IdPrisme> v;
    auto [it, fin] = ArborescencePrisme::Commun().DonneEnfants(parent);
    for (; it != fin; ++it) {
        EXPECT_EQ(it->first, parent);
        v.push_back(it->second);
    }
    return v;
}

// Names the encoding explicitly because the expected texts contain accents and the "›" separator.
nbk::ChaineN N(char const *utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

// Which fixture modules are loaded when the tree is built.
struct Modules {
    // Becomes the suffix of the test name, where GoogleTest accepts only letters, digits and
    // underscores, hence "les_deux".
    char const *nom;
    bool francais;
    bool anglais;
};

// Registers the modules, in French-then-English load order, and builds the tree
// anew with them; takes them out and drops the tree afterwards.
class ArbreAvecModules : public ::testing::TestWithParam<Modules> {
protected:
    void SetUp() override
    {
        // Registration has to come before the reset, since a tree takes in only the modules
        // present when it is built. French goes first because the expected lists put its prisms
        // ahead of the English ones.
        if (GetParam().francais)
            libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureFR());
        if (GetParam().anglais)
            libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureEN());
        ArborescencePrisme::ReinitialisePourTests();
    }
    void TearDown() override
    {
        // The modules leave before the tree is dropped, so the tree that the next test gets cannot
        // contain their prisms.
        fixture::RetireModulesFixture();
        ArborescencePrisme::ReinitialisePourTests();
    }

    // Inside the fixture these two hide the free functions of the same name, which is why the
    // tests below write ::Fr(...) and ::En(...) when they want an identifier.
    bool Fr() const { return GetParam().francais; }
    bool En() const { return GetParam().anglais; }
};

constexpr Modules kModules[] = {
    {"aucun", false, false},
    {"francais", true, false},
    {"anglais", false, true},
    {"les_deux", true, true},
};

INSTANTIATE_TEST_SUITE_P(Modules, ArbreAvecModules, ::testing::ValuesIn(kModules),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST_P(ArbreAvecModules, LesEnfantsEtLeurOrdre)
{
    // The common prisms are the same whatever the modules.
    EXPECT_EQ(Enfants(IdPrisme()), std::vector<IdPrisme>{Commun(1)}) << "the root is the child of nothing";
    EXPECT_EQ(Enfants(Commun(1)), (std::vector<IdPrisme>{Commun(2), Commun(8), Commun(12), Commun(22), Commun(299)}));
    EXPECT_EQ(Enfants(Commun(4)), (std::vector<IdPrisme>{Commun(34), Commun(35), Commun(36), Commun(37)}));
    EXPECT_EQ(Enfants(Commun(71)), std::vector<IdPrisme>{}) << "invisible sub-filters are not in the tree";

    // The modules' prisms, in load order; the French module moved its agreement
    // prism first.
    std::vector<IdPrisme> erreurs;
    // The expected lists grow module by module, French first. With no module loaded they stay
    // empty, and the same comparisons then check that the parents have no children.
    std::vector<IdPrisme> regroupements;
    if (Fr()) {
        erreurs.insert(erreurs.end(), {::Fr(fixture::kPrismeFixtureAccord), ::Fr(fixture::kPrismeFixtureConfusion)});
        regroupements.insert(regroupements.end(),
                             {::Fr(fixture::kPrismeFixtureAlertes), ::Fr(fixture::kPrismeFixtureErreurs)});
    }
    if (En()) {
        // The English module leaves confusion before agreement, the reverse of the French list, so
        // the move made by one module must not affect the other.
        erreurs.insert(erreurs.end(), {::En(fixture::kPrismeFixtureConfusion), ::En(fixture::kPrismeFixtureAccord)});
        regroupements.insert(regroupements.end(),
                             {::En(fixture::kPrismeFixtureAlertes), ::En(fixture::kPrismeFixtureErreurs)});
    }
    EXPECT_EQ(Enfants(Commun(ePrismeLingErreurs)), erreurs);
    EXPECT_EQ(Enfants(Commun(ePrismeRegroupements)), regroupements);

    // A module's own prism as a parent: the inspection prisms' second level,
    // the errors grouping's classes and the first class's sub-class.
    std::vector<IdPrisme> groupes;
    std::vector<IdPrisme> classes;
    std::vector<IdPrisme> sousClasses;
    // Pairs each module's presence with the function that makes its identifiers, so one body
    // checks both languages. Both functions have the same signature, which lets the two pairs
    // share one type in the braced list.
    for (auto [present, id] : {std::pair{Fr(), &::Fr}, std::pair{En(), &::En}}) {
        if (!present)
            continue;
        groupes.insert(groupes.end(), {id(fixture::kPrismeFixtureGroupesNominaux), id(fixture::kPrismeFixtureGroupesVerbaux)});
        EXPECT_EQ(Enfants(id(fixture::kPrismeFixtureErreurs)),
                  (std::vector<IdPrisme>{id(fixture::kPrismeFixtureOrthographe), id(fixture::kPrismeFixtureSyntaxe)}));
        EXPECT_EQ(Enfants(id(fixture::kPrismeFixtureOrthographe)),
                  std::vector<IdPrisme>{id(fixture::kPrismeFixtureAccordsGroupe)});
        Filtre const *sousClasse = FiltrePourId(id(fixture::kPrismeFixtureAccordsGroupe));
        // Stops the test here, because the lines below dereference the pointer.
        ASSERT_NE(sousClasse, nullptr);
        EXPECT_TRUE(sousClasse->EstRegroupement());
        EXPECT_TRUE(sousClasse->EstRegroupementErreurs()) << "the option holds on the grouping's branch";
        EXPECT_FALSE(sousClasse->EstRegroupementAlertes());
        EXPECT_EQ(Enfants(id(fixture::kPrismeFixtureTempsSimples)), std::vector<IdPrisme>{id(fixture::kPrismeFixturePresent)});
    }
    EXPECT_EQ(Enfants(Commun(ePrismeGroupes)), groupes);
    EXPECT_EQ(Enfants(Commun(ePrismeInspection)).size(), 5u) << "the modules add no second-level inspection prism";

    Filtre const &lingErreurs = *Prisme::FiltreLingErreurs();
    EXPECT_EQ(lingErreurs.NbEnfants(), erreurs.size());
    // Being a container depends on the children actually present: without a module this prism has
    // none and answers false.
    EXPECT_EQ(lingErreurs.EstConteneur(), !erreurs.empty());
    // Goes both ways, from position to child and from child to position, so that the two lookups
    // cannot drift apart.
    for (unsigned int n = 0; n < erreurs.size(); ++n) {
        ASSERT_NE(lingErreurs.EnfantALIndex(n), nullptr) << n;
        EXPECT_EQ(lingErreurs.EnfantALIndex(n)->DonneId(), erreurs[n]);
        EXPECT_EQ(lingErreurs.EnfantALIndex(n)->DonneIndex(), n);
    }
    EXPECT_EQ(lingErreurs.EnfantALIndex(static_cast<unsigned int>(erreurs.size())), nullptr);
    // ~0u is also what DonneIndex returns for a prism without a position, so passing that result
    // straight back finds no child.
    EXPECT_EQ(lingErreurs.EnfantALIndex(~0u), nullptr);

    // The engine's computations see the same children.
    std::vector<IdPrisme> filles;
    for (Filtre const *f : libparlance::DonneFillesPrisme(&lingErreurs))
        filles.push_back(IdPrisme(f));
    EXPECT_EQ(filles, erreurs);
}

// Every visible common prism sits at the position of its number among its
// visible siblings, but the "Typographie" under "Typographie", which no pane
// shows as a row.
TEST_P(ArbreAvecModules, IndexDesPrismesCommuns)
{
    // Starts at 2 because prism 1 is the root and has no siblings.
    for (int n = 2; n < kNbFiltresCommuns; ++n) {
        Filtre const &f = donneesFiltres[n];
        SCOPED_TRACE(n);
        if (f.EstInvisible()) {
            EXPECT_EQ(f.DonneIndex(), ~0u);
            continue;
        }
        // Recomputes the position without using the tree, by counting the visible prisms with a
        // lower number and the same parent. This works because the common prisms keep their
        // numeric order under each parent.
        unsigned int attendu = 0;
        for (int m = 2; m < n; ++m)
            if (!donneesFiltres[m].EstInvisible() && donneesFiltres[m].DonneIdParent() == f.DonneIdParent())
                ++attendu;
        // Replaces only this prism's own expectation. It is still counted in the loop above as a
        // sibling of higher-numbered prisms, so their positions do not move up to fill the gap.
        if (n == ePrismeTypoTypographie)
            attendu = ~0u;
        EXPECT_EQ(f.DonneIndex(), attendu);
        if (attendu != ~0u) {
            EXPECT_EQ(f.DonneParent()->EnfantALIndex(attendu), &f);
        }
    }
    EXPECT_EQ(donneesFiltres[ePrismeTypoGeneral].DonneIndex(), 1u);
    EXPECT_FALSE(donneesFiltres[ePrismeFaible].EstConteneur());
    EXPECT_EQ(donneesFiltres[ePrismeFaible].NbEnfants(), 0u);
    EXPECT_EQ(donneesFiltres[ePrismeFaible].EnfantALIndex(0), nullptr);
    EXPECT_TRUE(donneesFiltres[ePrismeCorrection].EstConteneur());
}

// The unique identifier of every prism of the tree leads back to it, and the
// modules' prisms are found only when their module was there at building.
TEST_P(ArbreAvecModules, IdentifiantsUniquesAllerRetour)
{
    int vus = 0;
    // Walks the tree with a stack, starting from the root. The root is only used as a parent, so
    // it is not counted in vus. The visiting order does not matter, since only the total and the
    // round trips are checked.
    std::vector<IdPrisme> aVoir = {Commun(1)};
    while (!aVoir.empty()) {
        IdPrisme const id = aVoir.back();
        aVoir.pop_back();
        for (IdPrisme enfant : Enfants(id)) {
            aVoir.push_back(enfant);
            Filtre const *f = FiltrePourId(enfant);
            ASSERT_NE(f, nullptr) << enfant.DonneMot();
            nbk::ChaineN const unique = f->DonneIdUnique();
            SCOPED_TRACE(::testing::Message() << unique);
            // Holds only while no two prisms share a unique identifier; with a duplicate, one of
            // them would lead to the other and fail here.
            EXPECT_EQ(Prisme::FiltreAvecIdUnique(unique), f);
            EXPECT_EQ(Prisme::FiltreAvecIdUnique(T(unique)), f);
            EXPECT_EQ(ArborescencePrisme::Commun().DonnePrismeSelonIdUnique(unique), enfant);
            ++vus;
        }
    }
    // Visible common prisms below the root plus 14 for each loaded module: 105 with none, 119 with
    // one, 133 with both. Adding a prism to the tree means changing these numbers.
    EXPECT_EQ(vus, 105 + (Fr() ? 14 : 0) + (En() ? 14 : 0));

    // Stored with documents: byte-exact names.
    struct Cas {
        // Reads as a path of names joined by underscores, starting below the root; a first-level
        // prism such as "Révision" has just its name. The match is on the full text, so a missing
        // accent or a path that stops at "Correction_" finds nothing.
        char const *id;
        IdPrisme prisme; // 0: not found
    } const cas[] = {
        {"Correction_Langue_Erreurs_Homophones", Fr() ? ::Fr(fixture::kPrismeFixtureConfusion) : IdPrisme()},
        {"Correction_Langue_Erreurs_Accords du participe", Fr() ? ::Fr(fixture::kPrismeFixtureAccord) : IdPrisme()},
        {"Statistiques_Regroupements_Alertes du français", Fr() ? ::Fr(fixture::kPrismeFixtureAlertes) : IdPrisme()},
        {"Correction_Langue_Erreurs_Subject-verb agreement", En() ? ::En(fixture::kPrismeFixtureAccord) : IdPrisme()},
        {"Statistiques_Regroupements_English errors", En() ? ::En(fixture::kPrismeFixtureErreurs) : IdPrisme()},
        {"Correction_Style_Répétitions_Répétitions", Commun(ePrismeMotsRepetes)},
        {"Correction_Style_Tournures_Phrases non verbales", Commun(ePrismeAverbales)},
        {"Correction_Style_Répétitions_Mots répétés", Commun(ePrismeMotsRepetes)},
        {"Révision", Commun(ePrismeRevision)},
        {"Correction_Vigimel!", Commun(ePrismeVigimel)},
        {"Révision_Pragmatique_Qui_Sigles", IdPrisme()}, // invisible
        {"Revision", IdPrisme()},                        // one accent away
        {"Correction_", IdPrisme()},
        {"", IdPrisme()},
    };
    // Two different texts lead to ePrismeMotsRepetes, so the lookup accepts more than the one
    // identifier a prism gives for itself. Module prisms are expected only in runs where their
    // module is loaded.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ArborescencePrisme::Commun().DonnePrismeSelonIdUnique(N(c.id)), c.prisme);
        // The same search with a pointer as its result: not found is a null pointer here and an
        // invalid identifier in the line above.
        EXPECT_EQ(Prisme::FiltreAvecIdUnique(N(c.id)), c.prisme.EstValide() ? FiltrePourId(c.prisme) : nullptr);
    }
}

TEST_P(ArbreAvecModules, PrismesDeModuleAbsents)
{
    struct Cas {
        IdPrisme id;
        // Two of the identifiers carry numbers that name no prism of the fixture modules, so they
        // are absent even when the module of their language is loaded.
        bool present;
    } const cas[] = {
        {::Fr(fixture::kPrismeFixtureConfusion), Fr()},
        {::Fr(fixture::kPrismeFixtureErreurs), Fr()},
        {IdPrisme(ePrismeFR{fixture::kNbPrismesFixture}), false},
        {::En(fixture::kPrismeFixtureAccord), En()},
        {IdPrisme(ePrismeEN{0x3FFF}), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.id.DonneMot());
        Filtre const *f = FiltrePourId(c.id);
        EXPECT_EQ(f != nullptr, c.present);
        if (f != nullptr) {
            EXPECT_EQ(f->DonneId(), c.id);
            EXPECT_EQ(f->DonneLangues(), c.id.DonneLangues());
            // The parent found as an object and the parent identifier kept in the record must name
            // the same prism.
            EXPECT_EQ(f->DonneParent()->DonneId(), f->DonneIdParent());
        }
    }
}

TEST_P(ArbreAvecModules, RegroupementsParLangue)
{
    // Gives a null pointer when the module is not loaded, so the tests call it only after checking
    // for the module.
    auto const fr = [](fixture::eNoPrismeFixture n) { return FiltrePourId(::Fr(n)); };
    auto const en = [](fixture::eNoPrismeFixture n) { return FiltrePourId(::En(n)); };
    EXPECT_EQ(Prisme::FiltreRegroupementsAlertes(eLangue::Francais), Fr() ? fr(fixture::kPrismeFixtureAlertes) : nullptr);
    EXPECT_EQ(Prisme::FiltreRegroupementsErreurs(eLangue::Francais), Fr() ? fr(fixture::kPrismeFixtureErreurs) : nullptr);
    EXPECT_EQ(Prisme::FiltreRegroupementsAlertes(eLangue::Anglais), En() ? en(fixture::kPrismeFixtureAlertes) : nullptr);
    EXPECT_EQ(Prisme::FiltreRegroupementsErreurs(eLangue::Anglais), En() ? en(fixture::kPrismeFixtureErreurs) : nullptr);

    // A language mask keeps the common prisms and those of its language.
    auto toujours = [](Filtre const *) { return true; };
    // The second argument is a mask of language bits: 2 for French, 4 for English, 6 for both. As
    // the predicate accepts everything, the result is the first child that passes the mask. With
    // both modules loaded, mask 4 has to step over the French groupings that come first.
    EXPECT_EQ(Prisme::TrouveEnfant(Commun(ePrismeRegroupements), 2, toujours),
              Fr() ? fr(fixture::kPrismeFixtureAlertes) : nullptr);
    EXPECT_EQ(Prisme::TrouveEnfant(Commun(ePrismeRegroupements), 4, toujours),
              En() ? en(fixture::kPrismeFixtureAlertes) : nullptr);
    EXPECT_EQ(Prisme::TrouveEnfant(Commun(ePrismeRacine), 2, toujours), Prisme::FiltreCorrection());
    EXPECT_EQ(Prisme::TrouveEnfant(Commun(ePrismeRacine), 8, toujours), nullptr) << "no common prism for language 3";
    // Here the predicate makes the choice: children that pass the mask are refused until the one
    // with the wanted identifier is reached.
    EXPECT_EQ(Prisme::TrouveEnfant(Commun(ePrismeRacine), 6,
                                   [](Filtre const *f) { return f->DonneId() == Commun(ePrismeReformulation); }),
              Prisme::FiltreReformulation());

    if (Fr()) {
        EXPECT_TRUE(fr(fixture::kPrismeFixtureAlertes)->EstRegroupement());
        EXPECT_TRUE(fr(fixture::kPrismeFixtureAccord)->PermetIgnorer());
        EXPECT_EQ(fr(fixture::kPrismeFixtureAccord)->ModeCorr(), 0) << "its parent is Erreurs, below Langue";
        // The path begins below the main filter, so "Langue" and "Correction" are left out,
        // although both appear in the prism's unique identifier.
        EXPECT_EQ(fr(fixture::kPrismeFixtureAccord)->CheminSousFiltrePrincipal(), N("Erreurs › Accords du participe"));
        EXPECT_EQ(fr(fixture::kPrismeFixtureAccord)->DonneFiltrePrincipal(), Prisme::FiltreCorrLing());
    }
}

TEST_P(ArbreAvecModules, PrismeDAccord)
{
    // Only the French module names one.
    IdPrisme const accord = Fr() ? ::Fr(fixture::kPrismeFixtureAccord) : IdPrisme();
    // With only the English module loaded the answer is still the invalid identifier, even though
    // that module has a prism with the same fixture number.
    EXPECT_EQ(ArborescencePrisme::Commun().DonnePrismeDAccord(), accord);
    for (int n = 1; n < kNbFiltresCommuns; ++n)
        ASSERT_FALSE(donneesFiltres[n].EstFiltreDAccord()) << n;
    if (Fr()) {
        EXPECT_TRUE(FiltrePourId(accord)->EstFiltreDAccord());
        EXPECT_FALSE(FiltrePourId(::Fr(fixture::kPrismeFixtureConfusion))->EstFiltreDAccord());
    }
}

// The tree is built once: a module registered after it is not in it, although
// its records answer by identifier.
TEST(ArborescencePrismeConstruction, UnModuleChargeApresLArbreNEstPasAjoute)
{
    ArborescencePrisme::ReinitialisePourTests();
    // Forces the tree to be built now, while no module is registered, so that the registration on
    // the next line comes too late for it.
    ArborescencePrisme::PreChargement();
    libparlance::EnregistreModuleEnProcessus(&fixture::ModuleFixtureFR());
    Filtre const *homophones = FiltrePourId(Fr(fixture::kPrismeFixtureConfusion));
    ASSERT_NE(homophones, nullptr);
    EXPECT_EQ(Prisme::FiltreLingErreurs()->NbEnfants(), 0u);
    // A search by unique identifier goes through the tree and misses the prism, while FiltrePourId
    // above already reached the module's own record.
    EXPECT_EQ(Prisme::FiltreAvecIdUnique(homophones->DonneIdUnique()), nullptr);
    EXPECT_EQ(homophones->DonneIndex(), ~0u);
    // Rebuilt, it takes the module in.
    ArborescencePrisme::ReinitialisePourTests();
    // The pointer obtained before the rebuild is still the one found, so the record did not change
    // when the tree was rebuilt around it.
    EXPECT_EQ(Prisme::FiltreAvecIdUnique(homophones->DonneIdUnique()), homophones);
    fixture::RetireModulesFixture();
    ArborescencePrisme::ReinitialisePourTests();
}

// The reordering the modules may do while they register their prisms, tried on
// the shared tree, which is rebuilt afterwards.
TEST(ArborescencePrismeConstruction, DeplaceEnfantAvant)
{
    ArborescencePrisme::ReinitialisePourTests();
    ArborescencePrisme &arbre = ArborescencePrisme::Commun();
    struct Cas {
        char const *nom;
        int enfant;
        IdPrisme suivant;
        // The moves add up: each case starts from the order left by the one before, so the rows
        // cannot be reordered or removed on their own. From 34, 35, 36, 37, moving 37 before 35
        // gives 34, 37, 35, 36; moving 36 before 34 then gives 36, 34, 37, 35.
        std::vector<IdPrisme> attendu; // the children of "Typographie" after the move
    } const cas[] = {
        {"avant un frère", 37, Commun(35), {Commun(34), Commun(37), Commun(35), Commun(36)}},
        {"avant le premier", 36, Commun(34), {Commun(36), Commun(34), Commun(37), Commun(35)}},
        {"un étranger envoie à la fin", 34, Commun(ePrismeStyle), {Commun(36), Commun(37), Commun(35), Commun(34)}},
        {"le second absent envoie à la fin", 36, IdPrisme(), {Commun(37), Commun(35), Commun(34), Commun(36)}},
        {"un enfant absent ne change rien", 73, Commun(35), {Commun(37), Commun(35), Commun(34), Commun(36)}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A target that is not a sibling, or an invalid one, sends the child to the end. A child
        // that does not belong to this parent leaves the order alone.
        arbre.DeplaceEnfantAvant(Commun(c.enfant), c.suivant);
        EXPECT_EQ(Enfants(Commun(ePrismeTypographie)), c.attendu);
    }
    // The other parents are untouched.
    EXPECT_EQ(Enfants(Commun(1)), (std::vector<IdPrisme>{Commun(2), Commun(8), Commun(12), Commun(22), Commun(299)}));
    // The moves were made on the shared tree, so without this reset later tests would see the
    // changed order.
    ArborescencePrisme::ReinitialisePourTests();
}

// Threads that ask for the tree first all get the one tree.
TEST(ArborescencePrismeConstruction, PremiersAppelsConcurrents)
{
    // Drops any tree left by an earlier test; otherwise the threads would only fetch an existing
    // one and nothing would be built concurrently.
    ArborescencePrisme::ReinitialisePourTests();
    std::vector<ArborescencePrisme const *> vus(8, nullptr);
    std::vector<std::thread> fils;
    for (std::size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&vus, i] { vus[i] = &ArborescencePrisme::Commun(); });
    for (std::thread &f : fils)
        f.join();
    // Read only after the joins, which make the pointers written by the threads visible here.
    for (ArborescencePrisme const *a : vus)
        EXPECT_EQ(a, &ArborescencePrisme::Commun());
    // Equal addresses do not show whether the tree was filled more than once; the five children of
    // the root do.
    EXPECT_EQ(ArborescencePrisme::Commun().NbEnfants(donneesFiltres[ePrismeRacine]), 5u);
}

TEST(ArborescencePrismeConstruction, NiveauxSelonLArbre)
{
    // Takes the shared tree as it stands, without a reset, and so relies on the other tests
    // restoring it.
    ArborescencePrisme const &arbre = ArborescencePrisme::Commun();
    struct Cas {
        int no;
        // The levels count from below the root, which is on neither. Prism 207 is deeper than the
        // second level but still under "Correction", while 300 is on the second level of another
        // branch.
        bool premier, deuxieme, descendantDeCorrection;
    } const cas[] = {
        {1, false, false, false}, {2, true, false, false}, {3, false, true, true},    {6, false, true, true},
        {42, false, true, true},  {207, false, false, true}, {73, false, false, false}, {300, false, true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(arbre.EstPremierNiveau(donneesFiltres[c.no]), c.premier);
        EXPECT_EQ(arbre.EstPremierNiveau(Commun(c.no)), c.premier);
        EXPECT_EQ(arbre.EstDeuxiemeNiveau(donneesFiltres[c.no]), c.deuxieme);
        // The tree and the prism itself answer the same question and must agree.
        EXPECT_EQ(arbre.EstDeuxiemeNiveau(donneesFiltres[c.no]), donneesFiltres[c.no].EstDeuxiemeNiveau());
        EXPECT_EQ(arbre.DescendantDe(donneesFiltres[c.no], *Prisme::FiltreCorrection()), c.descendantDeCorrection);
    }
    EXPECT_TRUE(arbre.EstFiltreDeStyle(Commun(ePrismeStyle)));
    // True for the style prism itself, not for the prisms below it.
    EXPECT_FALSE(arbre.EstFiltreDeStyle(Commun(ePrismeStyleRepetitions)));
    // A prism is not its own descendant. Prism 73, on neither of the first two levels and outside
    // "Correction", still descends from the root.
    EXPECT_FALSE(arbre.DescendantDe(donneesFiltres[2], donneesFiltres[2]));
    EXPECT_TRUE(arbre.DescendantDe(donneesFiltres[73], donneesFiltres[1]));
}

} // namespace
