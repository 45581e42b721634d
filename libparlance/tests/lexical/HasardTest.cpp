// Random words: the weighted choice of a category, the packing of categories for
// the modules, the word-of-the-day weights, the picks of the multilingual
// interface and of the fixture modules, and the proverb suggestions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/forms/DonneesThemesProverbes.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/lexical/TirageCategorie.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/lexical/MotsReglables.h"
#include "tools/proverbes/EcrivainProverbes.h"

namespace {

using Options = InterfaceRovavo::OptionsMotTouteCategorie;
using OptionsUne = InterfaceRovavo::OptionsMotUneCategorie;
using locutionsfactices::MotReglable;

// An interface whose module picks are recorded: each pick gives a word spelled
// after the categories asked ("c3", "c3+5", "frequent").
class InterfacePiges : public InterfaceRovavoSansLangue {
public:
    using InterfaceRovavoSansLangue::InterfaceRovavoSansLangue;
    using InterfaceRovavoImpl::DonnePropositionsSousMotsProverbesImpl;
    using InterfaceRovavoImpl::DonnePropositionsThemesProverbesImpl;

    // Writes a heap-allocated word through the out pointer, which the calling test must delete.
    // The pick is recorded as a one-element category list, so a test can check frequent words and
    // ordinary categories with the same code.
    void DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige, OptionsUne const &options,
                                  unsigned masque) override
    {
        appels.push_back({{kPigeMotFrequent}, options, masque});
        *motPige = new MotReglable(u"frequent", 1);
    }
    void DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                            InterfaceRovavo_MotResultat **motPige, OptionsUne const &options,
                                            unsigned masque) override
    {
        appels.push_back({categories, options, masque});
        std::u16string texte = u"c";
        // The text starts with the single letter "c", so a size above 1 means a category has
        // already been written. For categories 3 and 5, size 1 adds "3" without a plus, then size
        // 2 adds "+5", giving "c3+5". The list order is kept, which lets tests see the order in
        // which categories were passed.
        for (eTypeCategoriePigeAleatoire c : categories)
            texte += (texte.size() > 1 ? u"+" : u"") + std::u16string(UniChaine(std::to_string(c), UniChaine::kCodageUTF8).Texte());
        *motPige = new MotReglable(texte, 2);
    }

    // One recorded pick. The categories and options are stored by value because the arguments
    // arrive by reference and may be gone when a test reads the record.
    struct Appel {
        std::list<eTypeCategoriePigeAleatoire> categories;
        OptionsUne options;
        unsigned masque;
    };
    // Picks in call order. A reference taken with back() holds only until the next pick, since
    // push_back may move the elements.
    std::vector<Appel> appels;
};

// The category the draw falls on, -1 for none.
int Categorie(double u, Options const &o)
{
    // Folds the optional result into an int so it can serve as a map key or be compared directly.
    // This works because kPigeMotFrequent is itself different from -1.
    auto const c = tirage::ChoisisCategorie(u, o);
    return c ? static_cast<int>(*c) : -1;
}

} // namespace

// Draws are taken 0.0001 on either side of a boundary, not on it, because the weights are single
// precision and their running sums may miss the decimal value slightly. For example, category 3
// covers 0.375 to 0.4, so 0.3999 must still fall in it.
TEST(TirageCategorie, WordOfTheDayStretches)
{
    Options const jour = Options::OptionsMotDuJour();
    struct Cas {
        double u;
        int attendu;
    };
    // Frequent words up to 0.3, categories 0 to 7 0.025 wide each, 8 up to 0.8,
    // 11 up to 1.
    Cas const cas[] = {{0.0, kPigeMotFrequent}, {0.2999, kPigeMotFrequent}, {0.3001, 0}, {0.3249, 0},
                       {0.3251, 1},             {0.3999, 3},                {0.4751, 7}, {0.4999, 7},
                       {0.5001, 8},             {0.7999, 8},                {0.8001, 11}, {0.9999999, 11}};
    for (Cas const &c : cas)
        EXPECT_EQ(Categorie(c.u, jour), c.attendu) << c.u;
}

TEST(TirageCategorie, WordOfTheDayOptions)
{
    Options const jour = Options::OptionsMotDuJour();
    double total = 0;
    for (auto const &r : jour.repartition) {
        total += r.poids;
        EXPECT_EQ(r.options, OptionsUne(-1, -1, true, false));
    }
    // 0.3 for frequent words, 8 times 0.025, 0.3 for category 8 and 0.2 for category 11 make 1.
    // The tolerance absorbs the rounding of the float weights.
    EXPECT_NEAR(total, 1.0, 1e-6);
    // The literal must be 0.3f: the weight is a float, and comparing it with the double 0.3 would
    // fail.
    EXPECT_EQ(jour.repartition[0].poids, 0.3f);
    EXPECT_EQ(jour.repartition[kPigeProverbes + 1].poids, 0.0f);
    EXPECT_EQ(jour.repartition[kPigeLocutions + 1].poids, 0.0f);
}

// With every weight 1/15, the proverbs and the locutions used to keep their
// share of the draw and give no word: two draws in fifteen were lost.
TEST(TirageCategorie, ProverbsAndLocutionsLeaveNoHoleInTheDraw)
{
    Options const defaut;
    std::map<int, int> compte;
    // A multiple of 13, so that thirteen equal stretches get 1000 draws each. The draws sit at
    // half steps, (i + 0.5) / n, and so never land on a boundary k/13. The tolerance of 2 below
    // leaves room for rounding in the weights.
    int const n = 13000;
    for (int i = 0; i < n; ++i)
        ++compte[Categorie((i + 0.5) / n, defaut)];
    EXPECT_EQ(compte.count(-1), 0u) << "every draw gives a category";
    // These checks use count rather than the index operator, which would insert the missing key
    // and spoil the size check that follows.
    EXPECT_EQ(compte.count(kPigeProverbes), 0u);
    EXPECT_EQ(compte.count(kPigeLocutions), 0u);
    ASSERT_EQ(compte.size(), 13u);
    for (auto const &[categorie, nb] : compte)
        EXPECT_NEAR(nb, n / 13, 2) << "category " << categorie << " gets a thirteenth";
    EXPECT_EQ(Categorie(0.0, defaut), kPigeMotFrequent);
    // Scaled to thirteen equal stretches, this draw is about 12.999999, so it falls in the
    // thirteenth and last.
    EXPECT_EQ(Categorie(0.9999999, defaut), 12) << "the last drawable category ends the draw";
}

TEST(TirageCategorie, WeightsThatGiveNothingOrOnlyOneCategory)
{
    Options rien;
    for (auto &r : rien.repartition)
        r.poids = 0;
    // Entry 0 holds the frequent words and category c sits at entry c + 1, hence the shift. These
    // two weights add up to 1, yet the draw must still find nothing.
    rien.repartition[kPigeProverbes + 1].poids = 0.5f;
    rien.repartition[kPigeLocutions + 1].poids = 0.5f;
    EXPECT_EQ(Categorie(0.1, rien), -1) << "only undrawable weights";

    Options negatif = rien;
    negatif.repartition[2].poids = -1.0f;
    negatif.repartition[5].poids = std::numeric_limits<float>::quiet_NaN();
    // Entry 9 is category 8. Its 0.25 is the sole weight that counts, so it must take the whole
    // range from 0 to 1: weights are relative to the drawable total and need not add up to 1. A
    // NaN or a negative value let into that total would upset the scaling.
    negatif.repartition[9].poids = 0.25f;
    for (double u : {0.0, 0.5, 0.9999999})
        EXPECT_EQ(Categorie(u, negatif), 8) << "negative and undefined weights take no stretch";
}

TEST(TirageCategorie, LargestDrawsStayBelowOne)
{
    // The largest value left by the modulo is 2^31 - 2, which gives 1 - 2^-30. A float has a
    // spacing of 2^-24 just below 1 and cannot hold that, so the division has to be done in
    // double. A point of 1 would lie past the last stretch.
    EXPECT_LT(tirage::PointDuTirage(2147483646), 1.0) << "single precision rounded this draw to 1";
    EXPECT_EQ(tirage::PointDuTirage(2147483647), 0.0) << "the draw is taken modulo 2^31 - 1";
    // 2^30 is below the modulus and passes unchanged. The exact 0.5 shows that the divisor is
    // 2^31; dividing by 2^31 - 1 would give slightly more.
    EXPECT_EQ(tirage::PointDuTirage(1 << 30), 0.5);
    Options jour = Options::OptionsMotDuJour();
    EXPECT_EQ(Categorie(tirage::PointDuTirage(2147483646), jour), 11);
}

TEST(InterfaceRovavoHasard, DrawAnyCategoryAsksTheModuleWithThatCategorysOptions)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterfacePiges interface(contexte);
    Options o = Options::OptionsMotDuJour();
    // Two entries get options unlike the rest, so that handing the module another entry's options
    // would show in the comparison below.
    o.repartition[0].options = OptionsUne(1, 2, false, true);
    o.repartition[8 + 1].options = OptionsUne(8, 8, true, true);
    // The generator is one shared instance, so a test that counts random results seeds it first;
    // otherwise its counts would depend on the tests run before it.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(20261218);
    std::map<int, int> compte;
    for (int i = 0; i < 400; ++i) {
        InterfaceRovavo_MotResultat *mot = nullptr;
        // Starts at a value that is no category, so a draw that forgot to write it would not match
        // the recorded pick.
        auto categorie = static_cast<eTypeCategoriePigeAleatoire>(-1);
        interface.DonneMotTouteCategorieAuHasard(&mot, &categorie, o, 6);
        ASSERT_NE(mot, nullptr);
        ++compte[categorie];
        InterfacePiges::Appel const &appel = interface.appels.back();
        EXPECT_EQ(appel.masque, 6u);
        ASSERT_EQ(appel.categories.size(), 1u);
        EXPECT_EQ(appel.categories.front(), categorie);
        // Category 8 reads entry 9, while frequent words read entry 0. They need their own case
        // because their enum value does not follow the shift by one.
        EXPECT_EQ(appel.options, o.repartition[categorie == kPigeMotFrequent ? 0 : categorie + 1].options);
        if (categorie == kPigeMotFrequent) {
            EXPECT_EQ(mot->ChaineMot(), UniChaine(u"frequent"));
        }
        delete mot;
    }
    EXPECT_EQ(interface.appels.size(), 400u);
    // These categories have weight 0 in the word-of-the-day options. They are checked with count,
    // before the index operator is used on the map.
    for (int c : {9, 10, 12, 13})
        EXPECT_EQ(compte.count(c), 0u) << c;
    // About 120 frequent words, 120 of category 8, 80 of 11, 10 of each of 0 to 7.
    EXPECT_GT(compte[kPigeMotFrequent], 80);
    // The bounds stand well below the expected counts, since the draws are random around them; the
    // fixed seed keeps the result the same from run to run.
    EXPECT_GT(compte[8], 80);
    EXPECT_GT(compte[11], 50);

    // The same seed replays the same draws.
    std::vector<int> premiers, rejoues;
    // Both passes reseed before drawing. Without the second seeding, the generator would simply
    // carry on from the first twenty draws and the two lists would differ.
    for (auto *suite : {&premiers, &rejoues}) {
        GenerateurNombresAleatoires::DonneInstance()->Amorce(7);
        for (int i = 0; i < 20; ++i) {
            InterfaceRovavo_MotResultat *mot = nullptr;
            eTypeCategoriePigeAleatoire categorie{};
            interface.DonneMotTouteCategorieAuHasard(&mot, &categorie, o, 2);
            delete mot;
            suite->push_back(categorie);
        }
    }
    EXPECT_EQ(premiers, rejoues);
}

TEST(InterfaceRovavoHasard, NoDrawableWeightWritesNothing)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterfacePiges interface(contexte);
    Options o;
    for (auto &r : o.repartition)
        r.poids = 0;
    InterfaceRovavo_MotResultat *mot = nullptr;
    auto categorie = static_cast<eTypeCategoriePigeAleatoire>(-1);
    interface.DonneMotTouteCategorieAuHasard(&mot, &categorie, o, 2);
    EXPECT_EQ(mot, nullptr);
    EXPECT_EQ(categorie, -1) << "the category out is left as it was";
    // With no category drawn, the module must not be asked at all.
    EXPECT_TRUE(interface.appels.empty());

    // Without a category out the word still comes.
    o.repartition[3].poids = 1;
    // Entry 3 is category 2, and it holds the only weight, so the result is "c2" whatever the
    // generator gives. No seed is needed here.
    interface.DonneMotTouteCategorieAuHasard(&mot, nullptr, o, 2);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->ChaineMot(), UniChaine(u"c2"));
    delete mot;
}

TEST(InterfaceRovavoHasard, OneOrTwoCategoriesInTheOrderGiven)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterfacePiges interface(contexte);
    OptionsUne const options(3, 4, true, false);
    InterfaceRovavo_MotResultat *mot = nullptr;
    interface.DonneMotPourCategorieAuHasard(static_cast<eTypeCategoriePigeAleatoire>(5), &mot, options, 4);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->ChaineMot(), UniChaine(u"c5"));
    delete mot;
    // The categories are given in descending order on purpose: sorting them anywhere on the way
    // would give "c2+9".
    interface.DonneMotPour2CategorieAuHasard(static_cast<eTypeCategoriePigeAleatoire>(9),
                                             static_cast<eTypeCategoriePigeAleatoire>(2), &mot, options, 6);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->ChaineMot(), UniChaine(u"c9+2")) << "the first category before the second";
    delete mot;
    ASSERT_EQ(interface.appels.size(), 2u);
    EXPECT_EQ(interface.appels[1].options, options);
    EXPECT_EQ(interface.appels[1].masque, 6u);
}

// Without a language, the calls must leave the word pointer null rather than fail, both for a
// weighted draw and for categories named directly.
TEST(InterfaceRovavoHasard, WithoutLanguageNothingIsDrawn)
{
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterfaceRovavoSansLangue interface(contexte);
    InterfaceRovavo_MotResultat *mot = nullptr;
    eTypeCategoriePigeAleatoire categorie{};
    interface.DonneMotTouteCategorieAuHasard(&mot, &categorie, Options(), 6);
    EXPECT_EQ(mot, nullptr);
    interface.DonneMotPour2CategorieAuHasard(kPigeProverbes, kPigeLocutions, &mot, OptionsUne(), 6);
    EXPECT_EQ(mot, nullptr);
}

// ---- Through the fixture modules ----

class HasardModulesFixture : public fixture::InterfaceModulesFixture {};

// Default options give thirteen drawable categories equal shares, so 260 draws bring about twenty
// of each. A category for which the modules had no word would very likely show up as a null word.
TEST_F(HasardModulesFixture, EveryDrawOverAllCategoriesGivesAWord)
{
    GenerateurNombresAleatoires::DonneInstance()->Amorce(1812);
    std::map<int, int> compte;
    std::map<eLangue, int> langues;
    for (int i = 0; i < 260; ++i) {
        InterfaceRovavo_MotResultat *mot = nullptr;
        // The count is taken before the null check, and the message names the category, so a
        // failure tells which one gave no word.
        auto categorie = static_cast<eTypeCategoriePigeAleatoire>(-1);
        interface->DonneMotTouteCategorieAuHasard(&mot, &categorie, Options(), 6);
        ++compte[categorie];
        ASSERT_NE(mot, nullptr) << "category " << categorie;
        ++langues[mot->DonneLangue()];
        EXPECT_NE(mot->ChaineMot(), UniChaine(u"niche")) << "the module keeps it out of random picks";
        delete mot;
    }
    EXPECT_EQ(compte.count(-1), 0u);
    EXPECT_EQ(compte.count(kPigeProverbes), 0u);
    EXPECT_EQ(compte.count(kPigeLocutions), 0u);
    // An even split would be about 130 each. The low bound only rules out one language being
    // neglected.
    EXPECT_GT(langues[eLangue::Francais], 60);
    EXPECT_GT(langues[eLangue::Anglais], 60);
}

TEST_F(HasardModulesFixture, PicksStayInsideTheLanguageSet)
{
    GenerateurNombresAleatoires::DonneInstance()->Amorce(5);
    // Repeated because the language is a random matter when the set holds two: a single round
    // could pick French by luck, whereas twenty would expose a pick that stops at English and
    // finds nothing.
    for (int i = 0; i < 20; ++i) {
        InterfaceRovavo_MotResultat *mot = nullptr;
        // Locutions get no share in a draw over all categories, but asking for them by name must
        // still work. The mask 6 joins French (2) and English (4).
        interface->DonneMotPourCategorieAuHasard(kPigeLocutions, &mot, OptionsUne(), 6);
        ASSERT_NE(mot, nullptr) << "French has locutions, English none: French answers";
        EXPECT_EQ(mot->DonneLangue(), eLangue::Francais);
        EXPECT_THAT(mot->ChaineMot().Texte(), testing::AnyOf(std::u16string(u"au fur et à mesure"),
                                                             std::u16string(u"chemin de fer")));
        delete mot;
        // The pointer still holds the address of the word just deleted, so the null check below
        // proves that a pick without result writes null. A caller may therefore reuse the same
        // variable.
        interface->DonneMotPourCategorieAuHasard(kPigeLocutions, &mot, OptionsUne(), 4);
        EXPECT_EQ(mot, nullptr) << "English alone has none";
        interface->DonneMotFrequentAuHasard(&mot, OptionsUne(), 4);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->DonneLangue(), eLangue::Anglais);
        delete mot;
    }
    InterfaceRovavo_MotResultat *mot = nullptr;
    interface->DonneMotFrequentAuHasard(&mot, OptionsUne(), 0);
    EXPECT_EQ(mot, nullptr) << "an empty language set";
}

// ---- Proverb suggestions ----

class PropositionsProverbes : public testing::Test {
protected:
    // Compiles a small set of themes and proverbs into a real file and opens it through the file
    // reader, so the tests cover the written format as well as the suggestions. The theme numbers
    // follow neither the source order nor the alphabet, so a mismatched name and number would be
    // noticed.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        std::vector<proverbes::ThemeSource> const themes = {
            {u"amour", 2}, {u"Ange", 9}, {u"âme", 5}, {u"amitié", 1}, {u"patience", 4}, {u"argent", 30},
        };
        std::vector<std::u16string> const mots = proverbes::SousMots({
            u"Petit à petit, l'oiseau fait son nid.",
            u"L'argent ne fait pas le bonheur.",
            u"Patience et longueur de temps font plus que force ni que rage.",
        });
        auto const octets = proverbes::Compile(themes, mots);
        chemin = dossier.filePath("Merlace.25.FR.psi");
        std::ofstream f(chemin.toStdString(), std::ios::binary);
        f.write(reinterpret_cast<char const *>(octets.data()), static_cast<std::streamsize>(octets.size()));
        // Closing flushes the buffered bytes; the reader opened next must find the complete file.
        f.close();
        donnees = std::make_unique<DonneesThemesProverbesFichier>(UniChemin(chemin));
    }

    // Runs one theme search and returns name and number pairs that are easy to compare. The list
    // starts with "ancien", which would itself match "a", so leftovers from the caller would
    // appear in the results.
    std::vector<std::pair<std::u16string, int>> Themes(char16_t const *texte, char const *locale)
    {
        std::list<InterfaceRovavo::ThemeProverbe> liste{InterfaceRovavo::ThemeProverbe(UniChaine(u"ancien"), 3)};
        interface.DonnePropositionsThemesProverbesImpl(UniChaine(texte), donnees.get(), liste,
                                                       nbk::TriChaineNLocale(locale));
        std::vector<std::pair<std::u16string, int>> r;
        for (auto const &t : liste)
            r.emplace_back(t.Chaine().Texte(), t.ID());
        return r;
    }

    QTemporaryDir dossier;
    QString chemin;
    // Declared after the temporary directory, so it is destroyed first and lets go of the file
    // before the directory is removed.
    std::unique_ptr<DonneesThemesProverbes> donnees;
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Built on the context above, which must be declared first so that it exists before the
    // interface and outlives it.
    InterfacePiges interface{contexte};
};

TEST_F(PropositionsProverbes, ThemesInTheCollationOrderOfTheLocale)
{
    using V = std::vector<std::pair<std::u16string, int>>;
    // Plain code unit order would put "Ange" first, for its capital, and "âme" last, for its
    // accent. The locale's collation places both among the unaccented lowercase words.
    EXPECT_EQ(Themes(u"a", nbk::TriChaineNLocale::kfr_CA),
              (V{{u"âme", 5}, {u"amitié", 1}, {u"amour", 2}, {u"Ange", 9}, {u"argent", 30}}));
    EXPECT_EQ(Themes(u"AM", nbk::TriChaineNLocale::kfr_CA), (V{{u"âme", 5}, {u"amitié", 1}, {u"amour", 2}}))
        << "the data folds case and accents";
    EXPECT_EQ(Themes(u"z", nbk::TriChaineNLocale::kfr_CA), V{}) << "the caller's list is emptied";
    std::list<InterfaceRovavo::ThemeProverbe> liste{InterfaceRovavo::ThemeProverbe(UniChaine(u"x"), 1)};
    // Null data is a valid argument. The list must still be cleared, not returned with its old
    // content.
    interface.DonnePropositionsThemesProverbesImpl(UniChaine(u"a"), nullptr, liste, nbk::TriChaineNLocale());
    EXPECT_TRUE(liste.empty()) << "no data: no theme";
}

TEST_F(PropositionsProverbes, WordsStartingWithTheTypedText)
{
    // The same list serves the three searches, so each one also checks that the previous results
    // are dropped.
    std::list<UniChaine> liste{UniChaine(u"ancien")};
    interface.DonnePropositionsSousMotsProverbesImpl(UniChaine(u"pa"), donnees.get(), liste);
    std::vector<std::u16string> mots;
    for (UniChaine const &m : liste)
        mots.push_back(m.Texte());
    // The data is queried directly for the same prefix, to check that the interface passes the
    // words on in the order received. The content is then checked separately without fixing that
    // order.
    nbk::ListeC<DonneesThemesProverbes::SousMotProverbe> const attendus =
        donnees->DonneSousMotsProverbesCommencant(nbk::ChaineN(u"pa"));
    std::vector<std::u16string> ordre;
    for (auto const &s : attendus)
        ordre.emplace_back(s.Chaine().Prete());
    EXPECT_EQ(mots, ordre) << "the data's order";
    EXPECT_THAT(mots, testing::UnorderedElementsAre(u"pas", u"patience"));
    interface.DonnePropositionsSousMotsProverbesImpl(UniChaine(u"qu"), donnees.get(), liste);
    // "que" occurs twice in the third proverb but must be suggested once.
    EXPECT_THAT(liste, testing::ElementsAre(UniChaine(u"que")));
    interface.DonnePropositionsSousMotsProverbesImpl(UniChaine(u"zz"), donnees.get(), liste);
    EXPECT_TRUE(liste.empty());
}
