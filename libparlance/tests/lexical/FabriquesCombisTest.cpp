// The article factories of the combinations over the two fixture modules: the
// definitions in which a combination is used, the quotations of a combination,
// a word and a translation, what the co-occurrences work shows for a
// translation, and the multi-word pages of translations; then the lexical
// field, conjugation, history and guide factories.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/combinations/TraductionCombiAfficheeImpl.h"
#include "libparlance/articles/CacheGenerateursMultiMots.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/lexical/CtrlCombiFaux.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/lexical/MultiMotsFactices.h"
#include "libparlance/types/OptionsXSL.h"

namespace {

using fixture::ArticleFixture;
using fixture::ArticlesFixture;
using fixture::GenerateurDefinitionsFixture;
using lexicalfactice::CitationFausse;
using lexicalfactice::CtrlCombiFaux;
using lexicalfactice::DefinitionCombi;
using Contenu = InterfaceRovavo::ContenuCoocDefinitionTraduction;

// Exercises the article factories by planting data and reading back the page that each request
// returns. Articles are planted by language and headword, combinations and quotations by word
// identity or number; the factories reach the latter through the two controllers that set-up
// attaches to the language modules. Pages come back as raw pointers, which the tests take into
// ownership and cast to their implementation to inspect. Two small interface subclasses fix the
// most relevant word or record what is asked of the module. Controllers, articles and page
// conversions are installed outside the fixture object, so they have to be removed again.
class FabriquesCombis : public fixture::InterfaceModulesFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the base tear-down last, so the controllers are attached
        // and detached while the base fixture is up.
        fixture::InterfaceModulesFixture::SetUp();
        fixture::ModuleFixtureFR().MetsCtrlCombi(&ctrlFR);
        fixture::ModuleFixtureEN().MetsCtrlCombi(&ctrlEN);
    }
    void TearDown() override
    {
        // The controllers are members of this fixture and die with it; a module left with their
        // address would point at destroyed objects.
        fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
        fixture::ModuleFixtureEN().MetsCtrlCombi(nullptr);
        // Articles are filed statically by language and headword, so a later test asking for the
        // same word would otherwise find those of this one.
        ArticlesFixture::Vide();
        fixture::InterfaceModulesFixture::TearDown();
    }

    // Goes from the text to its number in the fixture lexicon, then has the interface build the
    // word. The caller owns the result, and the tests assert that it is not null before using it.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue)
    {
        return std::unique_ptr<InterfaceRovavo_MotResultat>(
            interface->DonneMotResultatPourNoMot(static_cast<int>(No(texte, langue)), langue, false, true));
    }
    // Files combination no of the word in its language's controller.
    void MetsCombi(InterfaceRovavo_MotResultat const &mot, int no, DefinitionCombi definition)
    {
        // French goes to one controller and every other language to the other, so the word's own
        // language decides where a factory will find the combination.
        CtrlCombiFaux &ctrl = mot.DonneLangue() == eLangue::Francais ? ctrlFR : ctrlEN;
        // Filing under a word and number already in use replaces the former definition; the tests
        // that loop over cases with one fixed number rely on this.
        ctrl.combisDuMot[{mot.DonneIdMot(), no}] = std::move(definition);
    }
    // A stored translation naming a word (or a combination) of a language.
    TraductionCombi Traduction(char16_t const *texte, eLangue langue, int32_t numero, bool estMot = true)
    {
        // The number is a word number when estMot is true and a combination number otherwise; 0
        // names no target. The language of the combination is set to the opposite one: an English
        // translation belongs to a French combination.
        TraductionCombi t;
        t.texte = nbk::ChaineN(texte);
        t.numero = numero;
        t.estMot = estMot;
        t.langue = langue;
        t.langueCombi = langue == eLangue::Francais ? eLangue::Anglais : eLangue::Francais;
        return t;
    }
    void Filtrage(bool actif)
    {
        // A later ON_CALL takes precedence over an earlier one, so a test can change the level
        // from one case to the next.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(testing::Return(typNiveauFiltrage{actif}));
    }
    // Gives the quotation numbers in page order, and an empty list for a null page or one of
    // another class. The static cast holds because the quotations in these tests are made by the
    // controller above as CitationFausse.
    static std::vector<int> Numeros(XMLGenerateurCitations const *page)
    {
        std::vector<int> nos;
        if (auto const *impl = dynamic_cast<XMLGenerateurCitationsImpl const *>(page))
            for (CitationAffichee const *c : impl->PreteCitations())
                nos.push_back(static_cast<CitationFausse const *>(c)->no);
        return nos;
    }

    CtrlCombiFaux ctrlFR;
    CtrlCombiFaux ctrlEN;
};

// Takes ownership of the page a factory returned, whichever pointer type the overload declares. A
// null page stays null; the expectation fails when a page exists but is not of the expected class,
// which would otherwise look like a missing page.
template <typename T>
std::unique_ptr<XMLGenerateurCitationsImpl> Citations(T *page)
{
    auto *impl = dynamic_cast<XMLGenerateurCitationsImpl *>(page);
    EXPECT_EQ(impl == nullptr, page == nullptr);
    return std::unique_ptr<XMLGenerateurCitationsImpl>(impl);
}

// ---- Definitions of a collocation ----

TEST_F(FabriquesCombis, CollocationDefinitionsFromTheMostPreciseTryToTheLastResort)
{
    // The last three fields are what the returned page must show: the word whose article it is,
    // the locution to highlight and the string to highlight.
    struct Cas {
        char const *nom;
        char16_t const *texteCombi;
        char16_t const *collocatif;
        bool trouve;
        char16_t const *motArticle;
        char16_t const *locution;
        char16_t const *chaine;
    };
    // In turn: chien's own article holds "chien de garde", so the collocate niche is not needed;
    // "niche du chien" is only in niche's article; "train" is in no locution, but the collocate
    // "chemin de fer" is itself one and is highlighted in its place; "chien fou" is nowhere, which
    // leaves niche's article with nothing highlighted.
    Cas const cas[] = {
        {"parmi les locutions du mot", u"chien de garde", u"niche", true, u"chien", u"chien de garde",
         u"chien de garde"},
        {"parmi celles du collocatif", u"niche du chien", u"niche", true, u"niche", u"niche du chien",
         u"niche du chien"},
        {"collocatif de plusieurs mots", u"train", u"chemin de fer", true, u"chemin de fer", u"chemin de fer",
         u"train"},
        {"nulle part", u"chien fou", u"niche", false, u"niche", u"", u""},
    };
    ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"chien"),
                          ArticleFixture().AjouteLocution(UniChaine(u"chien de garde"), UniChaine(u"qui garde")));
    // The planted locution is longer than the combination: "la niche du chien" contains "niche du
    // chien", and that is enough for a match.
    ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"niche"),
                          ArticleFixture().AjouteLocution(UniChaine(u"la niche du chien"), UniChaine(u"abri")));
    ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"chemin de fer"),
                          ArticleFixture().AjouteLocution(UniChaine(u"par chemin de fer"), UniChaine(u"en train")));
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Number 7 is filed anew on each pass, replacing the combination of the previous case.
        MetsCombi(*chien, 7,
                  {UniChaine(c.texteCombi), eLangue::Francais, static_cast<int32_t>(No(c.collocatif, eLangue::Francais))});
        // Starts at the opposite of the expected answer, so the check passes only if the factory
        // writes the flag.
        bool trouve = !c.trouve;
        std::unique_ptr<XMLGenerateurDefinitions> g(interface->DonneGenerateurDefCollocatif(chien.get(), 7, trouve));
        auto const *article = dynamic_cast<GenerateurDefinitionsFixture const *>(g.get());
        // A page is required even in the case where nothing is found: the flag, not a null
        // pointer, reports that the combination was missed.
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(trouve, c.trouve);
        EXPECT_EQ(article->PreteMot(), UniChaine(c.motArticle));
        EXPECT_EQ(article->PreteLocutionASurligner(), UniChaine(c.locution));
        EXPECT_EQ(article->PreteChaineASurligner(), UniChaine(c.chaine));
        EXPECT_TRUE(article->EstComplete());
    }
}

TEST_F(FabriquesCombis, NoCollocationDefinitionsWithoutWordCombinationOrCollocate)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    // Set to true before the call so that the false expected afterwards must come from the
    // factory.
    bool trouve = true;
    EXPECT_EQ(interface->DonneGenerateurDefCollocatif(nullptr, 1, trouve), nullptr);
    EXPECT_FALSE(trouve);
    trouve = true;
    // Nothing is filed under number 1 yet, so the controller has no combination to give.
    EXPECT_EQ(interface->DonneGenerateurDefCollocatif(chien.get(), 1, trouve), nullptr);
    EXPECT_FALSE(trouve);
    // A combination that the word's article does not hold and that pairs the
    // word with nothing.
    MetsCombi(*chien, 1, {UniChaine(u"chien fou")});
    EXPECT_EQ(interface->DonneGenerateurDefCollocatif(chien.get(), 1, trouve), nullptr);
    EXPECT_FALSE(trouve);
    // Without the combinations controller of the language.
    fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
    EXPECT_EQ(interface->DonneGenerateurDefCollocatif(chien.get(), 1, trouve), nullptr);
}

// The French interface whose most relevant word of any locution is a word of
// the fixture lexicon the test names.
class InterfacePertinente : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    // The locution is ignored. With noPertinent at 0, its initial value, the answer is null, as
    // for a locution without a relevant word.
    InterfaceRovavo_MotResultat *DonneMotLePlusPertinentPourLocution(UniChaine const &, eLangue langue) override
    {
        return noPertinent ? DonneMotResultatPourNoMot(noPertinent, langue, false, true) : nullptr;
    }
    int noPertinent = 0;
};

TEST_F(FabriquesCombis, AMultiWordCollocateIsLookedUpThroughItsMostRelevantWord)
{
    // The combination is in no article; the most relevant word of the
    // collocate has a locution that holds the word itself.
    ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"niche"),
                          ArticleFixture().AjouteLocution(UniChaine(u"la niche du chien"), UniChaine(u"abri")));
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    MetsCombi(*chien, 8, {UniChaine(u"train"), eLangue::Francais, static_cast<int32_t>(No(u"chemin de fer", eLangue::Francais))});
    // The controller is attached to the module and not to an interface, so this second interface
    // finds combination 8 as well.
    InterfacePertinente pertinente(contexte, nullptr);
    pertinente.noPertinent = static_cast<int>(No(u"niche", eLangue::Francais));
    bool trouve = false;
    std::unique_ptr<XMLGenerateurDefinitions> g(pertinente.DonneGenerateurDefCollocatif(chien.get(), 8, trouve));
    auto const *article = dynamic_cast<GenerateurDefinitionsFixture const *>(g.get());
    ASSERT_NE(article, nullptr);
    EXPECT_TRUE(trouve);
    EXPECT_EQ(article->PreteMot(), UniChaine(u"niche"));
    // What is highlighted is the relevant word itself, niche, and not the locution "la niche du
    // chien" through which the article was chosen.
    EXPECT_EQ(article->PreteLocutionASurligner(), UniChaine(u"niche"));
    EXPECT_TRUE(article->PreteChaineASurligner().EstVide());
}

// ---- Quotations ----

TEST_F(FabriquesCombis, QuotationsOfACombinationUnderTheFilteringLevel)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    // Each quotation is a number with its censored mark; the collocate number 0 pairs the word
    // with nothing, which quotations do not need.
    MetsCombi(*chien, 3, {UniChaine(u"<v>chien</v> de garde"), eLangue::Francais, 0, {{1, false}, {2, true}, {3, false}}});
    struct Cas {
        bool filtrage;
        std::vector<int> citations;
    };
    // Without filtering the page keeps 1, 2 and 3; with it, 2 is dropped because it is marked
    // censored, and the order of the others is unchanged.
    for (Cas const &c : {Cas{false, {1, 2, 3}}, Cas{true, {1, 3}}}) {
        SCOPED_TRACE(c.filtrage);
        Filtrage(c.filtrage);
        std::unique_ptr<XMLGenerateurCitationsImpl> page = Citations(interface->DonneGenerateurCitations(chien.get(), 3));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Numeros(page.get()), c.citations);
        // Headed by the combination's text as stored, with the word's keys.
        EXPECT_EQ(page->PreteMotHomographe().Graphie(), UniChaine(u"<v>chien</v> de garde"));
        EXPECT_EQ(page->PreteClePrimaireVedette(), chien->DonneClePrimaire(kClePrimaireMot));
        EXPECT_FALSE(page->EstTraduction());
        EXPECT_EQ(page->IdentifiantOuvrage(), UniChaine(u"citation"));
    }
    // An unknown number or a null word gives no page at all, unlike the overload for a displayed
    // combination, which answers with an empty page.
    EXPECT_EQ(interface->DonneGenerateurCitations(chien.get(), 4), nullptr);
    EXPECT_EQ(interface->DonneGenerateurCitations(nullptr, 3), nullptr);
}

TEST_F(FabriquesCombis, QuotationsOfADisplayedCombinationLoseTheWordTags)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    DefinitionCombi definition{UniChaine(u"un <v>chien</v> fou"), eLangue::Francais, 0, {{5, false}, {6, true}}};
    // The displayed combination below only borrows this object, so it is declared first and
    // destroyed last.
    auto const combi = std::make_unique<lexicalfactice::CombiFaux>(definition, *interface);
    CombiAfficheeImpl affichee(combi.get());
    Filtrage(true);

    std::unique_ptr<XMLGenerateurCitationsImpl> page = Citations(interface->DonneGenerateurCitations(chien.get(), &affichee));
    ASSERT_NE(page, nullptr);
    // The level filters here, so quotation 6, marked censored, is left out.
    EXPECT_EQ(Numeros(page.get()), std::vector<int>{5});
    // The v tags of "un <v>chien</v> fou" are removed for this overload, whereas a request by
    // combination number keeps the stored text.
    EXPECT_EQ(page->PreteMotHomographe().Graphie(), UniChaine(u"un chien fou"));

    // Without a word, the page has the quotations and no headword; without a
    // combination, it is empty.
    page = Citations(interface->DonneGenerateurCitations(nullptr, &affichee));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Numeros(page.get()), std::vector<int>{5});
    EXPECT_TRUE(page->PreteMotHomographe().Graphie().EstVide());
    // The cast selects the overload taking a displayed combination; a bare null pointer would not
    // state which one is meant.
    page = Citations(interface->DonneGenerateurCitations(chien.get(), static_cast<CombiAffichee *>(nullptr)));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->PreteCitations().empty());
}

TEST_F(FabriquesCombis, QuotationsOfAWordFilteredAsAskedOrByTheLevel)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    ctrlFR.citationsDuMot[chien->DonneIdMot()] = {{1, true}, {2, false}};
    // filtrage is what the caller asks, niveau what the preferences say; an empty optional leaves
    // the decision to the level.
    struct Cas {
        char const *nom;
        std::optional<bool> filtrage;
        bool niveau;
        std::vector<int> citations;
    };
    // Quotation 1 is censored. With nothing asked, the level decides: off gives 1 and 2, on gives
    // 2. An explicit request wins over the level both ways: true filters although the level is
    // off, and false keeps both although it is on.
    Cas const cas[] = {
        {"niveau sans filtrage", std::nullopt, false, {1, 2}},
        {"niveau avec filtrage", std::nullopt, true, {2}},
        {"filtrage demande", std::optional<bool>(true), false, {2}},
        {"filtrage refuse", std::optional<bool>(false), true, {1, 2}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Filtrage(c.niveau);
        std::unique_ptr<XMLGenerateurCitationsImpl> page =
            Citations(interface->DonneGenerateurCitations(chien.get(), c.filtrage));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Numeros(page.get()), c.citations);
        EXPECT_EQ(page->PreteMotHomographe().GraphieSansAffixe(), UniChaine(u"chien"));
        EXPECT_EQ(page->PreteClePrimaireVedette(), chien->DonneClePrimaire(kClePrimaireMot));
    }
    // A null word still yields a page, only without quotations, so this caller need not expect
    // null as with a combination number.
    std::unique_ptr<XMLGenerateurCitationsImpl> vide =
        Citations(interface->DonneGenerateurCitations(nullptr, std::optional<bool>()));
    ASSERT_NE(vide, nullptr);
    EXPECT_TRUE(vide->PreteCitations().empty());
}

TEST_F(FabriquesCombis, QuotationsOfATranslationAreMarkedWithItsLanguages)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> dog = Mot(u"dog", eLangue::Anglais);
    ASSERT_NE(dog, nullptr);
    ctrlEN.citationsDuMot[dog->DonneIdMot()] = {{11, false}};
    // Filed by number alone, because a translation names its combination without giving a
    // headword.
    ctrlEN.combisParNumero[40] = {UniChaine(u"guard dog"), eLangue::Anglais, 0, {{12, false}, {13, true}}};
    Filtrage(true);
    int32_t const noDog = static_cast<int32_t>(No(u"dog", eLangue::Anglais));
    struct Cas {
        char const *nom;
        TraductionCombiAfficheeImpl traduction;
        bool page;
        std::vector<int> citations;
        char16_t const *vedette;
    };
    // The word resolves to dog's entry and quotation 11. The combination 40 gives 12, since 13 is
    // censored and the level filters. Number 0, word 99999 and combination 41 lead to no target,
    // hence no page.
    Cas const cas[] = {
        {"un mot", TraductionCombiAfficheeImpl(Traduction(u"dog", eLangue::Anglais, noDog)), true, {11}, u"dog"},
        {"une combinaison", TraductionCombiAfficheeImpl(Traduction(u"guard dog", eLangue::Anglais, 40, false)), true,
         {12}, u"guard dog"},
        {"sans cible", TraductionCombiAfficheeImpl(Traduction(u"dog", eLangue::Anglais, 0)), false, {}, u""},
        {"mot inconnu", TraductionCombiAfficheeImpl(Traduction(u"dog", eLangue::Anglais, 99999)), false, {}, u""},
        {"combinaison inconnue", TraductionCombiAfficheeImpl(Traduction(u"x", eLangue::Anglais, 41, false)), false,
         {}, u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<XMLGenerateurCitationsImpl> page = Citations(interface->DonneGenerateurCitations(&c.traduction));
        // Compares the presence of the page with the expectation; the cases without a page stop
        // here, since the checks below read it.
        ASSERT_EQ(page != nullptr, c.page);
        if (!page)
            continue;
        EXPECT_EQ(Numeros(page.get()), c.citations);
        EXPECT_EQ(page->PreteMotHomographe().GraphieSansHTML(), UniChaine(c.vedette));
        EXPECT_TRUE(page->EstTraduction());
        // The page carries two languages: that of the translation, English, and that of its
        // labels, French, which is the language the helper gave to the combination.
        EXPECT_EQ(page->DonneLangueTraduction(), static_cast<int32_t>(eLangue::Anglais));
        EXPECT_EQ(page->DonneLangueEtiquettes(), static_cast<int32_t>(eLangue::Francais));
    }
    EXPECT_EQ(interface->DonneGenerateurCitations(static_cast<TraductionCombiAffichee const *>(nullptr)), nullptr);
}

TEST_F(FabriquesCombis, ExampleOfATranslationIsTheFirstTranslationWithAPage)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    std::unique_ptr<InterfaceRovavo_MotResultat> dog = Mot(u"dog", eLangue::Anglais);
    ASSERT_NE(chien, nullptr);
    ASSERT_NE(dog, nullptr);
    ctrlEN.citationsDuMot[dog->DonneIdMot()] = {{21, false}};
    // The order matters: hound comes first but has number 0 and so no page, and the search goes on
    // to dog, whose quotation is 21.
    MetsCombi(*chien, 2,
              {UniChaine(u"chien"), eLangue::Francais, 0, {},
               {Traduction(u"hound", eLangue::Anglais, 0),
                Traduction(u"dog", eLangue::Anglais, static_cast<int32_t>(No(u"dog", eLangue::Anglais)))}});
    std::unique_ptr<XMLGenerateurCitationsImpl> page =
        Citations(interface->DonneGenerateurCoocExempleTraduction(chien.get(), 2));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Numeros(page.get()), std::vector<int>{21});
    EXPECT_TRUE(page->EstTraduction());

    MetsCombi(*chien, 3, {UniChaine(u"chien"), eLangue::Francais, 0, {}, {Traduction(u"hound", eLangue::Anglais, 0)}});
    // Null has two causes here: combination 3 exists but its only translation has no target, and
    // combination 9 was never filed.
    EXPECT_EQ(interface->DonneGenerateurCoocExempleTraduction(chien.get(), 3), nullptr);
    EXPECT_EQ(interface->DonneGenerateurCoocExempleTraduction(chien.get(), 9), nullptr);
}


// ---- Content of a co-occurrence definition ----

TEST_F(FabriquesCombis, CoOccurrenceContentOfOneTranslationOrOfAll)
{
    // Two of the cases below end in a multi-word page, which needs a conversion to be installed;
    // without one the content would be of type kAucun.
    lexicalfactice::ConversionFactice conversion;
    std::unique_ptr<InterfaceRovavo_MotResultat> table = Mot(u"table", eLangue::Anglais);
    ASSERT_NE(table, nullptr);
    // The headword is English, so its translations are French and their numbers come from the
    // French lexicon.
    int32_t const noChien = static_cast<int32_t>(No(u"chien", eLangue::Francais));
    int32_t const noNiche = static_cast<int32_t>(No(u"niche", eLangue::Francais));
    ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"chien"),
                          ArticleFixture().AjouteDefinition(UniChaine(u"animal domestique")));
    ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"niche"),
                          ArticleFixture().AjouteLocution(UniChaine(u"niche fiscale"), UniChaine(u"avantage")));
    // pertinent is the word number the interface gives as most relevant, 0 for none; contenu is a
    // text that the html must contain.
    struct Cas {
        char const *nom;
        std::vector<TraductionCombi> traductions;
        int pertinent;
        int32_t type;
        char16_t const *contenu;
    };
    // One translation with a word number gives that word's definitions. Without a number, the
    // relevant word niche is tried: its article holds "niche fiscale", so the locution is shown,
    // but not "niche de chien", so the multi-word page takes over. Two translations go to that
    // page even though both have a number, with their texts joined as "chien, niche".
    Cas const cas[] = {
        {"le mot traduit", {Traduction(u"chien", eLangue::Francais, noChien)}, 0, Contenu::kDefinitionsMot,
         u"chien|animal domestique"},
        {"une locution qui la contient", {Traduction(u"niche fiscale", eLangue::Francais, 0)}, noNiche,
         Contenu::kDefinitionsLocution, u"niche fiscale"},
        {"une locution qui ne la contient pas", {Traduction(u"niche de chien", eLangue::Francais, 0)}, noNiche,
         Contenu::kPageMultiMots, u"niche de chien"},
        {"plusieurs traductions",
         {Traduction(u"chien", eLangue::Francais, noChien), Traduction(u"niche", eLangue::Francais, noNiche)}, noNiche,
         Contenu::kPageMultiMots, u"chien, niche|chien|niche"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new interface for each case, so that no relevant word is carried over from the
        // previous one.
        InterfacePertinente pertinente(contexte, nullptr);
        pertinente.noPertinent = c.pertinent;
        ctrlEN.combisDuMot[{table->DonneIdMot(), 5}] = {UniChaine(u"table"), eLangue::Anglais, 0, {}, c.traductions};
        Contenu const contenu = pertinente.DonneContenuCoocDefinitionTraduction(table.get(), 5, OptionsXSL());
        EXPECT_EQ(contenu.type, c.type);
        unsigned int position = 0;
        // The html may carry more than the expected text, so containment is checked and not
        // equality; position merely receives the place found.
        EXPECT_TRUE(contenu.html.Contient(UniChaine(c.contenu), &position, 0u));
    }
}

TEST_F(FabriquesCombis, NoCoOccurrenceContentWithoutTranslationsOrPage)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> table = Mot(u"table", eLangue::Anglais);
    ASSERT_NE(table, nullptr);
    // No combination 5 has been filed for table yet, so there is nothing to translate: the type is
    // kAucun and the html empty.
    Contenu contenu = interface->DonneContenuCoocDefinitionTraduction(table.get(), 5, OptionsXSL());
    EXPECT_EQ(contenu.type, Contenu::kAucun);
    EXPECT_TRUE(contenu.html.EstVide());
    // Two translations and no page generation installed: nothing.
    ctrlEN.combisDuMot[{table->DonneIdMot(), 5}] = {
        UniChaine(u"table"), eLangue::Anglais, 0, {},
        {Traduction(u"table", eLangue::Francais, 0), Traduction(u"tablée", eLangue::Francais, 0)}};
    contenu = interface->DonneContenuCoocDefinitionTraduction(table.get(), 5, OptionsXSL());
    EXPECT_EQ(contenu.type, Contenu::kAucun);
    EXPECT_TRUE(contenu.html.EstVide());
}

// ---- Multi-word pages of translations ----

TEST_F(FabriquesCombis, PageOfTranslationsJoinsTheirTextsAndLanguages)
{
    // Records the language mask and the merging flag of each request, to be compared in order at
    // the end.
    std::vector<std::pair<unsigned, bool>> demandes;
    // The conversion stays installed beyond this call and refers to the local list, so it must be
    // removed before the test returns.
    XMLConvertisseurMultiMots::MetsConversion([&](XMLConvertisseurMultiMots::Demande const &d) {
        demandes.emplace_back(d.masqueLangues, d.fusionnerFlexions);
        auto page = std::make_unique<lexicalfactice::PageMultiMotsFactice>(d.contexte, d.texte);
        // Each word of the request becomes one result with a single element, which lets the page's
        // text show which words reached the conversion and in what order.
        for (InterfaceRovavo_MotResultat const *mot : d.mots) {
            XMLGenerateurMultiMotsImpl::ResultatMultiMots r;
            r.MetsElement(XMLGenerateurMultiMotsImpl::ElementMultiMots(mot->DonneLangue(),
                                                                        XMLGenerateurMultiMotsImpl::ktemMot,
                                                                        mot->ChaineMot()));
            page->PreteResultats().push_back(r);
        }
        // The conversion hands over a raw pointer, so the page must be released here or it would
        // be destroyed on return.
        return page.release();
    });
    TraductionCombiAfficheeImpl const chien(
        Traduction(u"chien", eLangue::Francais, static_cast<int32_t>(No(u"chien", eLangue::Francais))));
    TraductionCombiAfficheeImpl const dog(
        Traduction(u"dog", eLangue::Anglais, static_cast<int32_t>(No(u"dog", eLangue::Anglais))));
    InterfaceRovavoImpl::OptionsAffichage fusion;
    fusion[kOptionMultiMotsFusionnerFlexions] = UniChaine(u"1");
    InterfaceRovavoImpl::OptionsAffichage sansFusion;
    // Only "1" is shown to turn merging on; with "oui" the request is recorded with the flag at
    // false.
    sansFusion[kOptionMultiMotsFusionnerFlexions] = UniChaine(u"oui");

    // The null between the two translations must be skipped without leaving a trace in the joined
    // text. The casts are there because the list takes pointers to non-const objects while the
    // translations are const.
    std::unique_ptr<XMLGenerateurMultiMots> page(interface->DonneGenerateurMultiMots(
        std::vector<TraductionCombiAffichee *>{const_cast<TraductionCombiAfficheeImpl *>(&chien), nullptr,
                                               const_cast<TraductionCombiAfficheeImpl *>(&dog)},
        {}, fusion, {}));
    auto *impl = dynamic_cast<lexicalfactice::PageMultiMotsFactice *>(page.get());
    ASSERT_NE(impl, nullptr);
    // The text before the first bar is the joined request, "chien, dog"; the words of the results
    // follow, one after each bar.
    EXPECT_EQ(impl->DonneXMLPartiel(XMLGenerateurGenerique::tcResultatsMultimot), UniChaine(u"chien, dog|chien|dog"));
    EXPECT_EQ(impl->TypePage(), XMLGenerateurOuvrageImpl::kPageMultiMotsTraductions);

    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> mots;
    mots.push_back(Mot(u"table", eLangue::Anglais));
    // With words instead of translations the text is given by the caller and not joined from them.
    // The reset destroys the former page, so impl has to be cast again before use.
    page.reset(interface->DonneGenerateurMultiMots(mots, UniChaine(u"a table"), eLangue::Anglais, {}, sansFusion, {}));
    impl = dynamic_cast<lexicalfactice::PageMultiMotsFactice *>(page.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->DonneXMLPartiel(XMLGenerateurGenerique::tcResultatsMultimot), UniChaine(u"a table|table"));
    ASSERT_NE(mots.front(), nullptr); // the caller's words stay the caller's
    // Translation pages are never kept in the cache of searches.
    EXPECT_EQ(CacheGenerateursMultiMots::Instance().Taille(), 0);
    // French and English together give the mask 6 and English alone gives 4, so French contributes
    // 2. The flags follow the two option tables: merging on, then off.
    EXPECT_EQ(demandes, (std::vector<std::pair<unsigned, bool>>{{6u, true}, {4u, false}}));
    // An empty conversion uninstalls the one above while the list it refers to still exists.
    XMLConvertisseurMultiMots::MetsConversion({});
}

// ---- Lexical field, conjugation, history, guides ----

TEST_F(FabriquesCombis, LexicalFieldPageCarriesItsValuesAndHeadword)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    // The two flags differ, and so do the two numbers, so arguments passed on in the wrong order
    // would show; the negative group must arrive unchanged.
    std::unique_ptr<XMLGenerateurChampLexical> page(
        interface->DonneGenerateurChampLexical(chien.get(), nullptr, true, false, 3, -4));
    auto const *impl = dynamic_cast<XMLGenerateurChampLexicalImpl const *>(page.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_TRUE(impl->DonnePleinEcran());
    EXPECT_FALSE(impl->DonneAfficheFiltres());
    EXPECT_EQ(impl->DonneSensInitial(), 3);
    EXPECT_EQ(impl->DonneGroupeInitial(), -4);
    EXPECT_EQ(impl->PreteMotHomographe().GraphieSansAffixe(), UniChaine(u"chien"));
    EXPECT_EQ(impl->PreteClePrimaireVedette(), chien->DonneClePrimaire(kClePrimaireMot));

    // A null word still yields a page, with an empty headword key.
    page.reset(interface->DonneGenerateurChampLexical(nullptr, nullptr, false, false, 0, 0));
    impl = dynamic_cast<XMLGenerateurChampLexicalImpl const *>(page.get());
    ASSERT_NE(impl, nullptr);
    EXPECT_TRUE(impl->PreteClePrimaireVedette().EstVide());
}

// The options are read by a static method from the link alone, so neither the lexicon nor the
// modules of the fixture are needed.
TEST(OptionsConjugaison, OnlyTheConjugationKeysWithAPlainNumber)
{
    struct Cas {
        char const *nom;
        ParametresLien lien;
        std::vector<std::pair<char16_t const *, unsigned>> options;
    };
    // Keys are matched whole: kOptionConjugaison is dropped although the valid keys begin with it.
    // A sign, a word or a number too large for 32 bits such as 99999999999 drops the entry, while
    // "2x" is kept as 2 from its leading digit. The expected entries are listed in key order, not
    // in the order of the link.
    Cas const cas[] = {
        {"aucun", {}, {}},
        {"nombres", {{"kOptionConjugaisonEstCondensay", "1"}, {"kOptionConjugaisonAuxiliaireCourant", "12"}},
         {{u"kOptionConjugaisonAuxiliaireCourant", 12}, {u"kOptionConjugaisonEstCondensay", 1}}},
        {"autres parametres", {{"typeContenu", "3"}, {"kOptionConjugaison", "1"}}, {}},
        {"valeurs abimees",
         {{"kOptionConjugaisonEstCondensay", "-1"},
          {"kOptionConjugaisonAfficherPhonetique", "oui"},
          {"kOptionConjugaisonVariantePhonetique", ""},
          {"kOptionConjugaisonAuxiliaireAvecFocus", "99999999999"},
          {"kOptionConjugaisonEstFormePronominale", "2x"}},
         {{u"kOptionConjugaisonEstFormePronominale", 2}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        XMLGenerateurConjugaisons::OptionsConjugaison const options =
            XMLGenerateurConjugaisons::DonneOptionsAvecParametres(c.lien);
        // Both sides are copied into vectors of standard types, so one comparison covers the
        // number of options, their order, keys and values.
        std::vector<std::pair<std::u16string, unsigned>> lues;
        for (auto const &[cle, valeur] : options)
            lues.emplace_back(std::u16string(cle.Texte()), valeur);
        std::vector<std::pair<std::u16string, unsigned>> attendues;
        for (auto const &[cle, valeur] : c.options)
            attendues.emplace_back(cle, valeur);
        EXPECT_EQ(lues, attendues);
    }
}

// The French interface that records what the conjugation and history
// factories ask of the module.
class InterfaceOuvrages : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    // Makes no page: it notes the word and the table received, then returns null, so the test
    // reads the recorded fields instead of a result.
    XMLGenerateurConjugaisons *DonneGenerateurConjugaisons(
        InterfaceRovavo_MotResultat const *mot, nbk::TableTriee<UniChaine, unsigned int> const &table) override
    {
        motDemande = mot;
        options = table;
        return nullptr;
    }
    XMLGenerateurHistorique *DonneHistorique(InterfaceRovavo_MotResultat const *mot, PreferencesOuvrage const &po,
                                             PreferencesDefinition const &pd) override
    {
        // The word is kept by address, for comparison only, while the preferences are stored as
        // plain numbers because the references need not outlast the call.
        motDemande = mot;
        prefsOuvrage = po.DonneValeur();
        prefsDefinition = pd.DonneValeur();
        return nullptr;
    }
    InterfaceRovavo_MotResultat const *motDemande = nullptr;
    nbk::TableTriee<UniChaine, unsigned int> options;
    uint32_t prefsOuvrage = 0xFF;
    // Starts away from 0, so the 0 expected later must have been written by the history request.
    uint32_t prefsDefinition = 0xFFFF;
};

TEST_F(FabriquesCombis, ConjugationAndHistoryGoToTheModuleWithTheirOptions)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> chien = Mot(u"chien", eLangue::Francais);
    ASSERT_NE(chien, nullptr);
    InterfaceOuvrages ouvrages(contexte, nullptr);
    // The text "1" of the link must reach the module as the number 1 in a table of one entry.
    EXPECT_EQ(ouvrages.DonneGenerateurConjugParams(chien.get(), {{"kOptionConjugaisonEstCondensay", "1"}}), nullptr);
    EXPECT_EQ(ouvrages.motDemande, chien.get());
    EXPECT_EQ(ouvrages.options.Taille(), 1u);
    EXPECT_EQ(ouvrages.options.ValeurPour(kOptionConjugaisonEstCondensay), 1u);

    Filtrage(true);
    // Cleared so that the next check shows the history request passing on the word, not the
    // conjugation request before it.
    ouvrages.motDemande = nullptr;
    EXPECT_EQ(ouvrages.DonneGenerateurHistorique(chien.get(), {{"preferencesDef", "255"}}), nullptr);
    EXPECT_EQ(ouvrages.motDemande, chien.get());
    EXPECT_EQ(ouvrages.prefsOuvrage, static_cast<uint32_t>(PreferencesOuvrage::kContenuFiltre));
    // The link is not read.
    EXPECT_EQ(ouvrages.prefsDefinition, 0u);

    // A noun has no conjugation: the module's tables say so. The fixture
    // modules have no history: the multilingual interface answers null.
    std::unique_ptr<XMLGenerateurConjugaisons> const tables(interface->DonneGenerateurConjugParams(chien.get(), {}));
    ASSERT_NE(tables, nullptr);
    // A word without conjugation gives a page that counts zero tables, not a null one, so callers
    // have to test the count.
    EXPECT_EQ(tables->DonneNbConjugaisons(), 0u);
    EXPECT_EQ(interface->DonneGenerateurHistorique(chien.get(), {}), nullptr);
    EXPECT_EQ(interface->DonneGenerateurHistorique(nullptr, {}), nullptr);
}

TEST_F(FabriquesCombis, GuidePagesComeFromTheInstalledConversion)
{
    // The result is valid but no conversion is installed yet, and that alone makes the answer
    // null.
    EXPECT_EQ(DonneGenerateurGuide(*interface, std::make_shared<RechercheGuidesPropositions::Resultat>()), nullptr);

    // Holds copies of what a request said, since the request is only a parameter of the conversion
    // and is gone by the time of the checks.
    struct Vue {
        XMLConvertisseurGuide::TypeConversion type;
        eLangue langue;
        UniChaine nom;
        bool interfaceDonnee;
    };
    std::vector<Vue> vues;
    XMLConvertisseurGuide::MetsConversion([&](XMLConvertisseurGuide::Demande const &d) {
        // The name is a pointer that may be null, so it is read only when present and recorded as
        // an empty text otherwise.
        vues.push_back({d.type, d.convertisseur.DonneLangue(), d.nom ? *d.nom : UniChaine(), d.interface != nullptr});
        // This is how the article number gets back to the caller: the two overloads given a
        // variable see it go from 0 to 77.
        if (d.noArticle)
            *d.noArticle = 77;
        return std::make_unique<fixture::GenerateurSansPage<XMLGenerateurGuideImpl>>(
            d.convertisseur.DonneContextePerso(), d.convertisseur.DonneLangue(), 77, UniChaine(u"art77"), UniChaine());
    });
    auto resultat = std::make_shared<RechercheGuidesPropositions::Resultat>();
    // This overload receives no language of its own; the English recorded for the first request
    // comes from the result.
    resultat->langue = eLangue::Anglais;
    std::unique_ptr<XMLGenerateurGuide> page = DonneGenerateurGuide(*interface, resultat);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NoArticle(), 77);
    int no = 0;
    page = DonneGenerateurGuide(*interface, eLangue::Francais, no, RechercheGuidesPropositions::EnsembleFormes());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(no, 77);
    no = 0;
    page = DonneGenerateurGuide(*interface, eLangue::Francais, no, UniChaine(u"accord"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NomFichier(), UniChaine(u"art77"));
    EXPECT_EQ(no, 77);
    // A missing result asks nothing.
    EXPECT_EQ(DonneGenerateurGuide(*interface, std::shared_ptr<RechercheGuidesPropositions::Resultat>()), nullptr);
    // The conversion refers to vues, so it is removed while the list still exists; the records
    // themselves remain for the checks below.
    XMLConvertisseurGuide::MetsConversion({});

    using T = XMLConvertisseurGuide::TypeConversion;
    // Three requests, not four: the missing result stopped before the conversion. The check is
    // fatal because the entries are then read by index.
    ASSERT_EQ(vues.size(), 3u);
    EXPECT_EQ(vues[0].type, T::Resultat);
    EXPECT_EQ(vues[0].langue, eLangue::Anglais);
    EXPECT_EQ(vues[1].type, T::Formes);
    EXPECT_EQ(vues[1].langue, eLangue::Francais);
    EXPECT_EQ(vues[2].type, T::Nom);
    EXPECT_EQ(vues[2].nom, UniChaine(u"accord"));
    EXPECT_TRUE(vues[2].interfaceDonnee);
    // The request by name passes the interface along, whereas the request made from a result
    // leaves it null.
    EXPECT_FALSE(vues[0].interfaceDonnee);
}

// ---- Map coordinates of a definitions article ----

TEST(CoordonneesDefinitions, TheListIsLentAndTheFirstIsACopy)
{
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurDefinitionsFixture g(contexte, UniChaine(u"Paris"), ArticleFixture());
    // With an article that has no coordinates, the list is empty and the first coordinate equals a
    // default-built one instead of being an error.
    EXPECT_TRUE(g.DonneLstCoordonnees().empty());
    EXPECT_EQ(g.DonnePremiereCoordonnee(), XMLGenerateurDefinitions::CoordonneesCarte());

    XMLGenerateurDefinitions::CoordonneesCarte c;
    c.longitude = 2.35;
    c.latitude = 48.85;
    c.nomLieu = UniChaine(u"Paris");
    // The current map and the list receive the same value, so the first coordinate must equal c
    // whichever of the two it is taken from.
    g.carteCourante = c;
    g.lstCoordonnees.push_back(c);
    XMLGenerateurDefinitions::CoordonneesCarte const premiere = g.DonnePremiereCoordonnee();
    EXPECT_EQ(premiere, c);
    // The addresses are compared because equal content would not be enough: the getter must lend
    // the generator's own list, not a copy.
    EXPECT_EQ(&g.DonneLstCoordonnees(), &g.lstCoordonnees);
    // The first coordinate obtained earlier is an object of its own, so it keeps 2.35 when the
    // generator's current map changes to 0.
    g.carteCourante.longitude = 0;
    EXPECT_EQ(premiere.longitude, 2.35);
    // Fatal on failure, since front() must not be called on an empty list.
    ASSERT_EQ(g.DonneLstCoordonnees().size(), 1u);
    EXPECT_EQ(g.DonneLstCoordonnees().front().nomLieu, UniChaine(u"Paris"));
}

} // namespace
