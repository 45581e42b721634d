/*
 * Tests the engine's general services: preloading, emptying the cache, identifying the language of
 * a text and finding the start of a sentence. Preloading is observed through a replaceable set of
 * callbacks which the tests fill with recorders, so the order of the steps can be compared as a
 * list of names. That set is shared by the whole process, hence the guard object that restores the
 * default one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libparlance/engine/FormesPresumees.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/entry/LiensPreChargement.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Installs preloading steps for the life of the object, then puts the
// engine's own back.
class LiensPreChargementTemporaires {
public:
    // Replaces the set that PreChargement will use from now on, for other callers as well. Two
    // such objects must not overlap: the first one destroyed puts the defaults back for both.
    explicit LiensPreChargementTemporaires(libparlance::LiensPreChargement liens)
    {
        libparlance::MetsLiensPreChargement(std::move(liens));
    }
    ~LiensPreChargementTemporaires()
    {
        // Restores the engine's defaults, not whatever was installed before. Done in the
        // destructor so that a test that returns early restores them too.
        libparlance::MetsLiensPreChargement(libparlance::LiensPreChargementParDefaut());
    }
};

TEST(ServicesLibparlance, PreloadingRunsItsStepsInOrderThenEachModule)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    std::vector<std::string> ordre;
    // Raw storage that provides two distinct, aligned addresses. No LibparlanceAbs is ever
    // constructed there, so the callbacks may compare the pointers but must not call anything
    // through them.
    alignas(std::max_align_t) unsigned char modules[2][16]{};
    auto *m1 = reinterpret_cast<LibparlanceAbs *>(modules[0]);
    auto *m2 = reinterpret_cast<LibparlanceAbs *>(modules[1]);
    libparlance::LiensPreChargement liens;
    // The recorder is captured by reference and the name by value: `nom` is a parameter of the
    // outer lambda and is gone by the time the step runs.
    auto etape = [&ordre](char const *nom) { return [&ordre, nom] { ordre.push_back(nom); }; };
    liens.verifieModules = [&](ContextePerso const &c) {
        EXPECT_EQ(&c, &contexte);
        ordre.push_back("modules checked");
    };
    liens.entitesHTML = etape("entities");
    liens.arborescencePrisme = etape("prisms");
    liens.tablesResAnalyse = etape("analysis results");
    liens.dateLocale = etape("local date");
    liens.huffmanCombinaisons = etape("combination codes");
    liens.huffmanDiacritiques = etape("diacritics codes");
    liens.formesPresumees = etape("presumed forms");
    liens.identificationLangue = etape("language model");
    liens.structuresDicosPerso = etape("personal dictionaries");
    // The null entry must be skipped. If it reached prechargeModule it would be recorded as an
    // extra "module 2", since its address is not that of m1.
    liens.modules = [&] { return std::vector<LibparlanceAbs *>{m1, nullptr, m2}; };
    liens.prechargeModule = [&](LibparlanceAbs &m, ContextePerso const &c) {
        EXPECT_EQ(&c, &contexte);
        ordre.push_back(&m == m1 ? "module 1" : "module 2");
    };
    // Declared after the context and the list that the callbacks refer to, so it is destroyed
    // first and no installed callback outlives them.
    LiensPreChargementTemporaires temporaires(liens);
    libparlance::PreChargement(contexte);
    EXPECT_EQ(ordre, (std::vector<std::string>{"modules checked", "entities", "prisms", "analysis results",
                                               "local date", "combination codes", "diacritics codes",
                                               "presumed forms", "language model", "personal dictionaries",
                                               "module 1", "module 2"}));

    // Steps the engine does not have yet are skipped.
    ordre.clear();
    libparlance::LiensPreChargement partiels;
    partiels.formesPresumees = etape("presumed forms");
    partiels.identificationLangue = etape("language model");
    // Replaces the whole set, so the steps recorded above do not remain beside these two. The
    // guard still restores the defaults at the end.
    libparlance::MetsLiensPreChargement(partiels);
    libparlance::PreChargement(contexte);
    EXPECT_EQ(ordre, (std::vector<std::string>{"presumed forms", "language model"}));
}

TEST(ServicesLibparlance, TheEngineFillsTheStepsItHas)
{
    libparlance::LiensPreChargement const liens = libparlance::LiensPreChargementParDefaut();
    // The table and Huffman steps are left out of this condition, so the test does not depend on
    // them.
    EXPECT_TRUE(liens.verifieModules && liens.entitesHTML && liens.arborescencePrisme && liens.dateLocale &&
                liens.formesPresumees &&
                liens.identificationLangue && liens.structuresDicosPerso && liens.modules && liens.prechargeModule);
    // Holds as long as nothing run earlier in the same process has loaded a language module.
    EXPECT_TRUE(liens.modules().empty()) << "no module loaded in this test";
}

TEST(ServicesLibparlance, FreeingTheCacheRestartsThePresumedForms)
{
    FormesPresumees *formes = FormesPresumees::Instance();
    formes->DonneIdentPourChaine(nbk::ChaineN(u"première"));
    formes->DonneIdentPourChaine(nbk::ChaineN(u"seconde"));
    libparlance::LibereMemoireCache();
    EXPECT_EQ(formes->Nombre(), 0u);
    // "seconde" was registered after "première", so its old identifier could not be the first one.
    // Getting the first now shows that both the entries and the numbering were reset.
    EXPECT_EQ(formes->DonneIdentPourChaine(nbk::ChaineN(u"seconde")), FormesPresumees::kDernierIdentInitial + 1);
}

TEST(ServicesLibparlance, LanguageOfAFreeText)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    // Makes every language active, so that the user's preferences do not influence the result.
    ON_CALL(contexte.prefs, LangueEstActive(::testing::_)).WillByDefault(Return(true));
    struct Cas {
        char const *nom;
        char16_t const *texte;
        eLangue attendu;
    };
    Cas const cas[] = {{"empty", u"", eLangue::Invalide},
                       {"Greek", u"Καλημέρα κόσμε", eLangue::Autre},
                       {"Cyrillic", u"Здравствуйте", eLangue::Autre}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        LangueIdentifiee const r = libparlance::DonneLangueIdentifiee(contexte, UniChaine(c.texte));
        EXPECT_EQ(r.langue, c.attendu);
        EXPECT_FALSE(r.ambigu);
        // The identified language must not be reported as a mismatch, even when it is Invalide for
        // the empty text. French is one for all three rows.
        EXPECT_FALSE(libparlance::LangueIdentifieeNeCorrespondPas(contexte, UniChaine(c.texte), c.attendu));
        EXPECT_TRUE(libparlance::LangueIdentifieeNeCorrespondPas(contexte, UniChaine(c.texte), eLangue::Francais));
    }
}

TEST(ServicesLibparlance, SentenceStartAroundAPosition)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ReglagesLingTest reglages;
    // Const picks the const overload of the method. The settings are returned by reference, so the
    // object must live as long as the calls below.
    ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(reglages));
    std::u16string const texte = u"Une phrase. Une autre phrase.";
    int const n = static_cast<int>(texte.size());
    EXPECT_LT(libparlance::TrouveDebutPhrase(contexte, -1, n, texte.data()), 0);
    // "Une phrase." fills indices 0 to 10 and the space is at 11, so the second sentence starts at
    // 12. Position 20 is the last letter of "autre".
    EXPECT_EQ(libparlance::TrouveDebutPhrase(contexte, 20, n, texte.data()), 12);
    EXPECT_LT(libparlance::TrouveDebutPhrase(contexte, 3, n, texte.data()), 1) << "the text's first sentence";
}

} // namespace
