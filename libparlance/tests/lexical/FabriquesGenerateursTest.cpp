// The lexical interface as the factory of the article generators, over the two
// fixture modules: the definitions generator with its homographs in one or both
// languages, the preferences and options taken from a link, and the multi-word
// search with its cache, its suggestions and its progress context.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/articles/CacheGenerateursMultiMots.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/lexical/MotFaux.h"
#include "libparlance/tests/lexical/MultiMotsFactices.h"

namespace {

using lexicalfactice::ConversionFactice;
using lexicalfactice::PageMultiMotsFactice;
using MotHomographePourLien = XMLGenerateurOuvrageImpl::MotHomographePourLien;

// Fixture of the factory tests. The helpers hide the interface's positional arguments: Mot finds a
// word by its text and language, Definitions and Recherche ask the factories for a generator. The
// multi-word cache is one instance shared by the whole process, so it is emptied on both sides of
// a test; otherwise "table", searched by several tests, could be answered by a page that an
// earlier test left.
class FabriquesGenerateurs : public fixture::InterfaceModulesFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the cleanup of this class runs
        // while the base is still standing.
        fixture::InterfaceModulesFixture::SetUp();
        // A page left here for "table" would bring the conversion count below the 1 and 3 that the
        // cache test expects.
        CacheGenerateursMultiMots::Instance().Vide();
    }
    void TearDown() override
    {
        CacheGenerateursMultiMots::Instance().Vide();
        fixture::ArticlesFixture::Vide();
        fixture::InterfaceModulesFixture::TearDown();
    }

    // The text and language give a word number, and the interface gives the word of that number.
    // The raw pointer it returns passes to the unique_ptr. The answer may be null, so the tests
    // assert it before they dereference the word.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue)
    {
        return std::unique_ptr<InterfaceRovavo_MotResultat>(
            interface->DonneMotResultatPourNoMot(static_cast<int>(No(texte, langue)), langue, false, true));
    }

    // The definition preferences stay at their defaults, so a difference between two generators
    // comes from the word or from prefs. The homograph lists are read from the implementation
    // class, hence the cast. With no generator or one of another class, the expectation fails and
    // the caller receives null, which it must check.
    std::unique_ptr<XMLGenerateurDefinitionsImpl> Definitions(InterfaceRovavo_MotResultat const &mot,
                                                              PreferencesOuvrage prefs)
    {
        XMLGenerateurDefinitions *g = interface->DonneGenerateurDef(&mot, false, false, prefs, PreferencesDefinition());
        auto *impl = dynamic_cast<XMLGenerateurDefinitionsImpl *>(g);
        EXPECT_NE(impl, nullptr);
        return std::unique_ptr<XMLGenerateurDefinitionsImpl>(impl);
    }

    // Returned as a raw pointer because one test expects null here. The other tests pass it
    // straight to Page, which takes ownership. The pointer progression is borrowed and must
    // outlive the call.
    XMLGenerateurMultiMots *Recherche(UniChaine const &vedette, InterfaceRovavo_OptionRecherche option = {},
                                      InterfaceRovavoImpl::OptionsAffichage const &optionsRecherche = {},
                                      InterfaceRovavo_ContexteProgressionRechercheMultiMots *progression = nullptr)
    {
        return interface->DonneGenerateurMultiMots(vedette, option, optionsRecherche, 6u, {}, progression);
    }
};

// ---- Definitions ----

TEST_F(FabriquesGenerateurs, DefinitionsCarryTheHomographsOfTheOtherLanguageOnlyWhenAsked)
{
    // langueHomographe is the expected language of the answer, not an input, and it is read only
    // in the cases where autreLangue is true.
    struct Cas {
        char const *nom;
        char16_t const *mot;
        eLangue langue;
        bool autreLangue;
        eLangue langueHomographe;
    };
    // Both directions are covered: "table" asked in French must find the English entry, and "rose"
    // asked in English the French one. The first case repeats "table" without the bit, so the
    // preference alone makes the difference.
    Cas const cas[] = {
        {"francais sans le bit", u"table", eLangue::Francais, false, eLangue::Anglais},
        {"francais avec le bit", u"table", eLangue::Francais, true, eLangue::Anglais},
        {"anglais avec le bit", u"rose", eLangue::Anglais, true, eLangue::Francais},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot = Mot(c.mot, c.langue);
        ASSERT_NE(mot, nullptr);
        // Built anew for each case, so the bit added for one case does not carry over to the next.
        PreferencesOuvrage prefs;
        if (c.autreLangue)
            prefs.Ajoute(PreferencesOuvrage::kHomographesAutreLangue);
        std::unique_ptr<XMLGenerateurDefinitionsImpl> g = Definitions(*mot, prefs);
        ASSERT_NE(g, nullptr);
        // The homographs of the word's own language never hold the other language.
        for (MotHomographePourLien const &h : g->PreteHomographes())
            EXPECT_EQ(h.DonneLangue(), c.langue);
        // With an empty list there is no homograph to look at, and front() on an empty container
        // is undefined, so the case ends here.
        if (!c.autreLangue) {
            EXPECT_TRUE(g->PreteHomographesAutreLangue().empty());
            continue;
        }
        // A fatal assertion, because the next line takes the first element. The exact count also
        // rejects an entry listed twice.
        ASSERT_EQ(g->PreteHomographesAutreLangue().size(), 1u);
        MotHomographePourLien const &h = g->PreteHomographesAutreLangue().front();
        EXPECT_EQ(h.DonneLangue(), c.langueHomographe);
        EXPECT_EQ(h.GraphieSansAffixe(), UniChaine(c.mot));
        // The number expected is that of the same spelling in the other language: for "rose" asked
        // in English, the number of the French "rose".
        EXPECT_EQ(h.NoMot(), static_cast<int32_t>(No(c.mot, c.langueHomographe)));
        EXPECT_EQ(h.NoMotParent(), 0);
        EXPECT_FALSE(h.EstMotInconnu());
    }
}

// The French module's interface whose homograph search answers one word per
// language asked, and records the masks asked.
class InterfaceHomographes : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    using InterfaceRovavoImpl::DonneListeHomographes;
    // The mask is read bit by bit: 2 adds the French word 501, 4 adds the English word 502, and 6
    // would add both in one call. Both take the text that was asked, so the numbers tell the
    // answers apart. The words are allocated with new and handed over through the caller's list.
    void DonneListeHomographes(InterfaceRovavo_MotResultat const &, UniChaine const &texte,
                               std::list<InterfaceRovavo_MotResultat *> &liste, bool, uint32_t masque) override
    {
        // Recorded before the bits are tested, so a call whose mask matches neither language is
        // seen too.
        masques.push_back(masque);
        if (masque & 2u)
            liste.push_back(new lexicalfactice::MotFaux(std::u16string(texte.Texte()).c_str(), 501, eLangue::Francais));
        if (masque & 4u)
            liste.push_back(new lexicalfactice::MotFaux(std::u16string(texte.Texte()).c_str(), 502, eLangue::Anglais, u"EN"));
    }
    // Kept in call order, because the test compares the sequence and not just the set of masks.
    std::vector<uint32_t> masques;
};

// Follows the two answers of InterfaceHomographes into the generator: 501 must end in the list of
// the word's own language and 502 in the list of the other one.
TEST_F(FabriquesGenerateurs, HomographsOfTheOwnLanguageAreLinkedWithTheirKeys)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> mot = Mot(u"table", eLangue::Francais);
    ASSERT_NE(mot, nullptr);
    InterfaceHomographes homographes(contexte, nullptr);
    PreferencesOuvrage prefs;
    prefs.Ajoute(PreferencesOuvrage::kHomographesAutreLangue);
    std::unique_ptr<XMLGenerateurDefinitions> g(
        homographes.DonneGenerateurDef(mot.get(), false, false, prefs, PreferencesDefinition()));
    // The cast gives a borrowed view while g keeps ownership. It yields null for a null g as well,
    // so one assertion covers both failures.
    auto const *impl = dynamic_cast<XMLGenerateurDefinitionsImpl const *>(g.get());
    ASSERT_NE(impl, nullptr);
    // One search per language is expected, the word's own first. A single search with mask 6 would
    // find the same two words but fail this comparison.
    EXPECT_EQ(homographes.masques, (std::vector<uint32_t>{2u, 4u}));
    ASSERT_EQ(impl->PreteHomographes().size(), 1u);
    ASSERT_EQ(impl->PreteHomographesAutreLangue().size(), 1u);
    // A second fake word with the same text and number serves as reference: its keys are what the
    // link must carry, so the test need not spell out how a key is composed.
    lexicalfactice::MotFaux const attendu(u"table", 501);
    MotHomographePourLien const &h = impl->PreteHomographes().front();
    EXPECT_EQ(h.NoMot(), 501);
    EXPECT_EQ(h.DonneLangue(), eLangue::Francais);
    EXPECT_EQ(h.ClePrimaireMot(), attendu.DonneClePrimaire(kClePrimaireMot));
    EXPECT_EQ(h.ClePrimaireMotFlexion(), attendu.DonneClePrimaire(kClePrimaireFormeFlechie));
    EXPECT_EQ(impl->PreteHomographesAutreLangue().front().NoMot(), 502);
    EXPECT_EQ(impl->PreteHomographesAutreLangue().front().DonneLangue(), eLangue::Anglais);
}

TEST_F(FabriquesGenerateurs, NoGeneratorWithoutAWordOrWithoutTheModulesArticle)
{
    EXPECT_EQ(interface->DonneGenerateurDef(nullptr, false, false, PreferencesOuvrage(), PreferencesDefinition()),
              nullptr);
    // A pseudo entry (no word number): the fixture module has no article.
    std::list<InterfaceRovavo_MotResultat *> proches;
    int premier = 0;
    interface->DonneListeMotsProches(UniChaine(u"zzzq"), proches, &premier, nullptr, false, false, false, false,
                                     true, false, 6u, {});
    // The list may also hold words that have a number, so the factory is asked only about those
    // numbered 0. The test owns all the words it received and deletes them whether they were
    // checked or not.
    for (InterfaceRovavo_MotResultat *m : proches) {
        if (m->NoMot() == 0) {
            EXPECT_EQ(interface->DonneGenerateurDef(m, false, false, PreferencesOuvrage(), PreferencesDefinition()),
                      nullptr);
        }
        delete m;
    }
}

// The French module's interface that records what the factories ask of it.
class InterfaceEspion : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    using InterfaceRovavoImpl::DonneGenerateurDefImpl;
    using InterfaceRovavoImpl::DonneGenerateurSynAntImpl;

    // Stands in for the step that would build the generator: it keeps what it was given and
    // returns null. The using declaration above keeps the overload that takes link parameters
    // visible, which this override would otherwise hide; the test enters through that overload and
    // observes what arrives here.
    XMLGenerateurDefinitionsImpl *DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *, bool d1, bool d2,
                                                        PreferencesOuvrage const &po,
                                                        PreferencesDefinition const &pd) override
    {
        drapeaux = {d1, d2};
        prefsOuvrage = po.DonneValeur();
        prefsDefinition = pd.DonneValeur();
        return nullptr;
    }
    // A null output pointer means that this kind was not asked for, so the pointers themselves are
    // recorded as two booleans. The non-null ones are set to null, which lets the test see that
    // the caller's variable was really written.
    void DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *, bool drapeau,
                                   XMLGenerateurSynonymesImpl **synonymes, XMLGenerateurSynonymesImpl **antonymes,
                                   PreferencesOuvrage const &po, OptionsAffichage const &table) override
    {
        drapeauSyn = drapeau;
        prefsOuvrage = po.DonneValeur();
        options = table;
        demandeSynonymes = synonymes != nullptr;
        demandeAntonymes = antonymes != nullptr;
        if (synonymes)
            *synonymes = nullptr;
        if (antonymes)
            *antonymes = nullptr;
    }

    // These start values differ from what the definition test expects for a link without
    // parameters: false and false for the flags, 0 for both preference values. A factory that
    // never reached the override would therefore fail the comparison.
    std::pair<bool, bool> drapeaux{true, true};
    uint32_t prefsOuvrage = 0xFF;
    uint32_t prefsDefinition = 0xFFFF;
    // Starts at false where the first synonym call must bring true, for the same reason.
    bool drapeauSyn = false;
    bool demandeSynonymes = false;
    bool demandeAntonymes = false;
    OptionsAffichage options;
};

// The definition preferences come from the link's text, the work preferences from the filtering
// level of the context, so the two are varied separately.
TEST_F(FabriquesGenerateurs, LinkParametersGiveTheDefinitionPreferences)
{
    struct Cas {
        char const *nom;
        ParametresLien lien;
        bool filtrage;
        uint32_t prefsOuvrage;
        uint32_t prefsDefinition;
    };
    // The parameter is decimal text: "144" is 128 + 16, that is 0x90, and "16" is 0x10. The key
    // must match as a whole, so "preferencesDefX" leaves the value at 0. In the last case the
    // filtering bit appears in the work preferences without any parameter asking for it.
    Cas const cas[] = {
        {"sans parametre", {}, false, 0, 0},
        {"bits ajoutes", {{"preferencesDef", "144"}}, false, 0, 0x90},
        {"autres parametres ignores", {{"preferencesDefX", "1"}, {"typeContenu", "3"}}, false, 0, 0},
        {"filtrage recommande", {{"preferencesDef", "16"}}, true, PreferencesOuvrage::kContenuFiltre, 0x10},
    };
    std::unique_ptr<InterfaceRovavo_MotResultat> mot = Mot(u"table", eLangue::Francais);
    ASSERT_NE(mot, nullptr);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The most recent default action wins in gMock, so each pass replaces the level of the
        // previous one. It is set before the spy exists and so holds whenever the level is read.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(testing::Return(typNiveauFiltrage{c.filtrage}));
        // A new spy for each case puts the start values back, so what one case recorded cannot
        // satisfy the next.
        InterfaceEspion espion(contexte, nullptr);
        EXPECT_EQ(espion.DonneGenerateurDefImpl(mot.get(), c.lien), nullptr);
        EXPECT_EQ(espion.drapeaux, std::make_pair(false, false));
        EXPECT_EQ(espion.prefsOuvrage, c.prefsOuvrage);
        EXPECT_EQ(espion.prefsDefinition, c.prefsDefinition);
    }
}

TEST_F(FabriquesGenerateurs, SynonymOptionsComeFromTheLinkOrTheirDefaults)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> mot = Mot(u"table", eLangue::Francais);
    ASSERT_NE(mot, nullptr);
    InterfaceEspion espion(contexte, nullptr);
    // Captures by reference and reads the table when called, so the same helper shows the second
    // call's options after the spy has been asked again.
    auto const valeur = [&](UniChaine const &cle) { return espion.options.ValeurPour(cle); };

    // A marker that is not null and must not be dereferenced or deleted. Had the variable started
    // at null, a factory that forgot to write its answer would look the same as one that answered
    // null.
    XMLGenerateurSynonymes *syn = reinterpret_cast<XMLGenerateurSynonymes *>(0x1);
    espion.DonneGenerateurSynAnt(mot.get(), &syn, nullptr, ParametresLien{});
    EXPECT_EQ(syn, nullptr);
    EXPECT_TRUE(espion.drapeauSyn);
    EXPECT_TRUE(espion.demandeSynonymes);
    EXPECT_FALSE(espion.demandeAntonymes);
    // An empty link still gives the complete table, each of the three options holding its default.
    EXPECT_EQ(espion.options.Taille(), 3u);
    EXPECT_EQ(valeur(kOptionAffichageSynsTri), UniChaine(u"Pertinence"));
    EXPECT_EQ(valeur(kOptionAffichageSynsIntensite), UniChaine(u"Toute"));
    EXPECT_EQ(valeur(kOptionAffichageSynsMarque), UniChaine(u"Toute"));

    XMLGenerateurSynonymes *ant = reinterpret_cast<XMLGenerateurSynonymes *>(0x1);
    // The link sets the order and the mark but not the intensity, which must fall back to "Toute".
    // The parameter "autre" must not enter the table, hence a size of 3 again.
    espion.DonneGenerateurSynAnt(mot.get(), nullptr, &ant,
                                 ParametresLien{{"kOptionAffichageSynsTri", "Longueur"},
                                                {"kOptionAffichageSynsMarque", "NeutreSeulement"},
                                                {"autre", "x"}});
    EXPECT_EQ(ant, nullptr);
    // The spy assigns its flags on every call instead of accumulating them, so the request for
    // synonyms made above is gone.
    EXPECT_FALSE(espion.demandeSynonymes);
    EXPECT_TRUE(espion.demandeAntonymes);
    EXPECT_EQ(espion.options.Taille(), 3u);
    EXPECT_EQ(valeur(kOptionAffichageSynsTri), UniChaine(u"Longueur"));
    EXPECT_EQ(valeur(kOptionAffichageSynsIntensite), UniChaine(u"Toute"));
    EXPECT_EQ(valeur(kOptionAffichageSynsMarque), UniChaine(u"NeutreSeulement"));
}

// ---- Multi-word search ----

std::unique_ptr<PageMultiMotsFactice> Page(XMLGenerateurMultiMots *g)
{
    // Takes over the raw pointer of a search. A null or a page of another class fails the
    // expectation and gives null, so a search that should find nothing is compared directly and
    // does not pass through here.
    auto *page = dynamic_cast<PageMultiMotsFactice *>(g);
    EXPECT_NE(page, nullptr);
    return std::unique_ptr<PageMultiMotsFactice>(page);
}

TEST_F(FabriquesGenerateurs, ARepeatedSearchIsACopyFromTheCache)
{
    // Must be alive while the searches run, because without it a search returns null, as a later
    // test checks. It counts the conversions of the whole test.
    ConversionFactice conversion;
    std::unique_ptr<PageMultiMotsFactice> premiere = Page(Recherche(UniChaine(u"table")));
    // The same headword once cleaned.
    std::unique_ptr<PageMultiMotsFactice> seconde = Page(Recherche(UniChaine(u"  table ")));
    ASSERT_NE(premiere, nullptr);
    ASSERT_NE(seconde, nullptr);
    EXPECT_EQ(conversion.conversions, 1);
    // Each unique_ptr deletes its own page, so two searches sharing one object would delete it
    // twice.
    EXPECT_NE(premiere.get(), seconde.get());
    EXPECT_EQ(premiere->DonneXMLPartiel(XMLGenerateurGenerique::tcResultatsMultimot),
              seconde->DonneXMLPartiel(XMLGenerateurGenerique::tcResultatsMultimot));
    EXPECT_GT(premiere->Cardinalitay(), 0);
    // The caller's copy is its own.
    premiere->PreteResultats().clear();
    // If the cache had handed out its own object, the clear() above would have emptied the stored
    // page and this search would come back with nothing.
    std::unique_ptr<PageMultiMotsFactice> troisieme = Page(Recherche(UniChaine(u"table")));
    EXPECT_EQ(troisieme->Cardinalitay(), seconde->Cardinalitay());

    // Without the cache, both are computed.
    InterfaceRovavoImpl::OptionsAffichage sansCache;
    sansCache[kOptionMultiMotsPasDeCacheIntegree] = UniChaine();
    // The pages are dropped at the end of each statement; these two searches matter for the count
    // alone.
    Page(Recherche(UniChaine(u"table"), {}, sansCache));
    Page(Recherche(UniChaine(u"table"), {}, sansCache));
    // One conversion for the first search, none for the next two, which the cache answered, and
    // one for each of the two searches without it: 1 + 2 = 3.
    EXPECT_EQ(conversion.conversions, 3);
}

TEST_F(FabriquesGenerateurs, FlagsOfTheSearchReachTheConversion)
{
    ConversionFactice conversion;
    struct Cas {
        char const *nom;
        char16_t const *vedette;
        bool nonTrouve;
        bool casseSeulement;
    };
    // The two flags are independent. An exact word sets the case flag although it was found,
    // "Table" is not found but differs by case alone, and "zzzqx" has nothing close in that sense.
    // Reading either flag alone would confuse two of the three cases.
    Cas const cas[] = {
        {"mot exact", u"table", false, true},
        {"casse seulement", u"Table", true, true},
        {"inconnu", u"zzzqx", true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        InterfaceRovavo_OptionRecherche option;
        option.RechercheEclair = true;
        std::unique_ptr<PageMultiMotsFactice> page = Page(Recherche(UniChaine(c.vedette), option));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->nonTrouve, c.nonTrouve);
        EXPECT_EQ(page->ASlmtDesErreursDeCasse(), c.casseSeulement);
        EXPECT_TRUE(page->EstRechercheEclair());
    }
}

TEST_F(FabriquesGenerateurs, SuggestionsComeFirstAndLocutionWordsAreNotRepeated)
{
    ConversionFactice conversion;
    InterfaceRovavo_OptionRecherche tous;
    tous.TousLesResultats = true;
    std::unique_ptr<PageMultiMotsFactice> page = Page(Recherche(UniChaine(u"table"), tous));
    std::unique_ptr<PageMultiMotsFactice> seul = Page(Recherche(UniChaine(u"table")));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(seul, nullptr);
    // Asking for all the results may add words but must not lose any, so the wider page is at
    // least as large.
    EXPECT_GE(page->Cardinalitay(), seul->Cardinalitay());
    // Each word of the page once: the same number (the dictionary entry) and
    // text are one word.
    std::vector<std::pair<int32_t, std::u16string>> nos;
    // The number alone does not identify a result here: the same number with two texts counts as
    // two words.
    for (auto const &r : page->PreteResultats())
        nos.emplace_back(r.Cardinalitay(), std::u16string(r.PreteMonElement().PreteChaine()));
    std::vector<std::pair<int32_t, std::u16string>> uniques = nos;
    // std::unique removes neighbouring duplicates only, so the copy is sorted first. It shrinks
    // exactly when a pair occurred twice, and equal sizes then mean that nothing was repeated.
    std::sort(uniques.begin(), uniques.end());
    uniques.erase(std::unique(uniques.begin(), uniques.end()), uniques.end());
    EXPECT_EQ(uniques.size(), nos.size());
    // Guards the front() below, and keeps the comparison of sizes from passing on 0 == 0.
    ASSERT_FALSE(nos.empty());
    EXPECT_EQ(page->PreteResultats().front().PreteMonElement().PreteChaine(), UniChaine(u"table"));
}

// No ConversionFactice is created here, on purpose. The failed search must leave the cache empty,
// or a null answer could be served later once pages can be generated.
TEST_F(FabriquesGenerateurs, WithoutAPageGenerationTheSearchGivesNothingAndCachesNothing)
{
    EXPECT_EQ(Recherche(UniChaine(u"table")), nullptr);
    EXPECT_EQ(CacheGenerateursMultiMots::Instance().Taille(), 0);
}

// The order of events is forced by a handshake: the second thread waits until the conversion
// reports that it has begun, then interrupts. The interruption thus falls inside the conversion
// and not before the search.
TEST_F(FabriquesGenerateurs, AnotherThreadStopsTheSearch)
{
    ConversionFactice conversion(true);
    std::unique_ptr<InterfaceRovavo_ContexteProgressionRechercheMultiMots> progression(
        interface->CreeContexteProgressionRechercheMultiMots());
    ASSERT_NE(progression, nullptr);
    EXPECT_FALSE(progression->EstInterrompue());
    std::thread arret([&] {
        while (!conversion.commencee)
            std::this_thread::yield();
        progression->Interromps();
    });
    // A page served from the cache would run no conversion, and the thread above would go on
    // waiting for one to begin.
    InterfaceRovavoImpl::OptionsAffichage sansCache;
    sansCache[kOptionMultiMotsPasDeCacheIntegree] = UniChaine(u"1");
    std::unique_ptr<PageMultiMotsFactice> page = Page(Recherche(UniChaine(u"table"), {}, sansCache, progression.get()));
    // Joined before the fatal assertion below: that assertion leaves the function on failure, and
    // destroying a thread that is still joinable ends the program.
    arret.join();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(progression->EstInterrompue());
    EXPECT_TRUE(page->interrompue);
    // An interrupted search still returns a page, marked as interrupted and without results, so a
    // caller must look at the mark to tell it from a search that found nothing.
    EXPECT_EQ(page->Cardinalitay(), 0);
}

} // namespace
