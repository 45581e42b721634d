// The lexical interface's door to the combinations: the controller of each
// language, the empty results, the counts under content filtering and the
// recommended preferences (the results themselves are tested on written data
// with the combinations);
// the counting rule also on the fake controller itself. Then the rhyme results
// and their marking by lexical fields.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include <boost/container/flat_map.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/lexical/Rimes.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/InterfaceRovavoFixture.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/lexical/CtrlCombiFaux.h"
#include "libparlance/tests/lexical/MotFaux.h"

namespace {

using lexicalfactice::CtrlCombiFaux;
using lexicalfactice::MotFaux;
using testing::NiceMock;
using testing::Return;

// The French fixture interface, counting the preparation hook's calls.
class InterfaceCompteuse : public fixture::InterfaceRovavoFixtureFR {
public:
    using fixture::InterfaceRovavoFixtureFR::InterfaceRovavoFixtureFR;
    // The two expectations run inside the hook, so any test that reaches it also checks that it
    // gets a real word and a false flag. The counter lets tests see whether the hook ran at all.
    void PrepareMotPourCombis(InterfaceRovavo_MotResultat *mot, bool drapeau) override
    {
        ++preparations;
        EXPECT_NE(mot, nullptr);
        EXPECT_FALSE(drapeau);
    }
    int preparations = 0;
};

// Test identities are in the dictionary "FR". The dictionary is part of the identity, so an
// English word 10 is not this word 10.
IdMot Id(int32_t no) { return IdMot(nbk::ChaineN(u"FR"), no); }

ElementChampLexical Champ(int32_t no, float score) { return ElementChampLexical{Id(no), UniChaine(), score}; }

ElementCombi Combi(int32_t no, int32_t collocatif) { return ElementCombi{no, UniChaine(u"<v>x</v>"), Id(collocatif), false}; }

// Gives the French fixture module a fake controller that lives in the fixture, with entries chosen
// so that filtered and unfiltered answers differ. Tests pick a level with Filtrage, ask the
// interface, and can look at ctrl.lectures to see whether the controller was read.
class Combinaisons : public testing::Test {
protected:
    void SetUp() override
    {
        libparlance::DechargeLib();
        fixture::EnregistreModulesFixture();
        fixture::ModuleFixtureFR().MetsCtrlCombi(&ctrl);
        // Word 10 has a field of three words, one censored; two citations, one
        // censored; three combinations, the last censored. Word 11 is censored
        // itself. Word 12 shares a combination with word 10.
        CtrlCombiFaux::Entree e10;
        // The second value of each pair marks the element as censored. Filtering takes 21 away and
        // leaves 20 and 22, hence the counts 2 of 3 expected below.
        e10.champ = {{Champ(20, 0.9f), false}, {Champ(21, 0.5f), true}, {Champ(22, 0.25f), false}};
        e10.citations = {false, true};
        e10.combis = {{Combi(1, 30), false}, {Combi(2, 31), false}, {Combi(3, 32), true}};
        ctrl.entrees[Id(10)] = e10;
        CtrlCombiFaux::Entree e11;
        e11.champ = {{Champ(20, 0.3f), false}, {Champ(23, 0.2f), false}};
        e11.citations = {false};
        e11.combis = {{Combi(1, 31), false}};
        ctrl.entrees[Id(11)] = e11;
        // Censorship of word 11 is recorded twice, here by identity for the controller and below
        // on the word object itself. Both are needed, as some tests go through the interface and
        // others call the controller directly.
        ctrl.motsCensures = {Id(11)};
        CtrlCombiFaux::Entree e12;
        e12.combis = {{Combi(1, 31), false}, {Combi(2, 32), false}};
        ctrl.entrees[Id(12)] = e12;
        censure.censure = true;
    }
    void TearDown() override
    {
        // The module must let go of the controller before the fixture destroys it, since it was
        // given only its address.
        fixture::ModuleFixtureFR().MetsCtrlCombi(nullptr);
        fixture::RetireModulesFixture();
        libparlance::DechargeLib();
    }
    void Filtrage(int niveau)
    {
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage{niveau}));
    }

    CtrlCombiFaux ctrl;
    NiceMock<fixture::ContextePersoLexique> contexte;
    InterfaceCompteuse interface{contexte, nullptr};
    MotFaux mot{u"table", 10};
    MotFaux censure{u"zut", 11};
    MotFaux autre{u"chaise", 12};
    // Same spelling and number as mot but in English, whose module has no controller: its answers
    // show what happens when the language has no data, although word 10 exists in French.
    MotFaux anglais{u"table", 10, eLangue::Anglais, u"EN"};
};

TEST_F(Combinaisons, ControllerOfEachLanguage)
{
    EXPECT_EQ(interface.DonneCtrlCombi(eLangue::Francais), &ctrl);
    // The English module has no combinations data; no module is language 3.
    EXPECT_EQ(interface.DonneCtrlCombi(eLangue::Anglais), nullptr);
    EXPECT_EQ(interface.DonneCtrlCombi(static_cast<eLangue>(3)), nullptr);
}

// The preparation hook runs once even though the field is then withheld, so it comes before the
// censorship decision. The caller gets an empty object and not null, and the controller's read
// counter stays at 0.
TEST_F(Combinaisons, LexicalFieldOfACensoredWordUnderFilteringIsEmptyWithoutAskingTheController)
{
    Filtrage(1);
    std::unique_ptr<ResultatsChLex> const champ(interface.DonneChampLexical(&censure));
    ASSERT_NE(champ, nullptr);
    EXPECT_TRUE(champ->DonneSens().empty());
    EXPECT_EQ(ctrl.lectures, 0);
    EXPECT_EQ(interface.preparations, 1);
}

// A language without combinations data still yields result objects, so callers can go through them
// without testing for null. The no-language interface differs: it returns null for the same three
// questions.
TEST_F(Combinaisons, WithoutControllerResultsAreEmptyObjects)
{
    std::unique_ptr<ResultatsChLex> const champ(interface.DonneChampLexical(&anglais));
    std::unique_ptr<ResultatsCombis> const combis(interface.DonneCombis(&anglais));
    // This call returns its owner directly, while the two above hand over plain pointers that the
    // test must wrap to free them.
    std::unique_ptr<ResultatsChLexPourRecherche> const recherche = interface.DonneChampLexicalPourRecherche(&anglais);
    ASSERT_NE(champ, nullptr);
    ASSERT_NE(combis, nullptr);
    ASSERT_NE(recherche, nullptr);
    EXPECT_TRUE(champ->DonneSens().empty());
    EXPECT_TRUE(combis->DonneSens().empty());
    std::set<IdMot> ids;
    recherche->DonneIdMots(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(ctrl.lectures, 0);
}

// The counts on the interface and on the controller itself: the interface passes
// the filtering rule (level 1) to the controller, which writes the unfiltered
// number into the total and answers the filtered one.
TEST_F(Combinaisons, CountsWithAndWithoutFiltering)
{
    using Compte = int32_t (InterfaceRovavoImpl::*)(InterfaceRovavo_MotResultat *, int32_t *);
    using CompteCtrl = int32_t (CtrlCombi::*)(InterfaceRovavo_MotResultat const *, bool, int32_t *) const;
    // Pointers to members let one row drive the same count twice, through the interface and on the
    // controller. Take "citationsFiltered": word 10 has two citations, one censored, so level 1
    // answers 1 with total 2, while level 2 answers 2. The censored word 11 has one combination,
    // uncensored in itself: level 1 answers 0, level 2 answers 1, and the total is 1 in both.
    struct Cas {
        char const *nom;
        Compte compte;
        CompteCtrl compteCtrl;
        int niveau;
        bool motCensure;
        int32_t resultat;
        int32_t total;
    } const cas[] = {
        {"fieldUnfiltered", &InterfaceRovavoImpl::DonneNbChampLexical, &CtrlCombi::DonneNbChampLexical, 0, false, 3, 3},
        {"fieldFiltered", &InterfaceRovavoImpl::DonneNbChampLexical, &CtrlCombi::DonneNbChampLexical, 1, false, 2, 3},
        {"citationsFiltered", &InterfaceRovavoImpl::DonneNbCitations, &CtrlCombi::DonneNbCitations, 1, false, 1, 2},
        {"citationsLevel2", &InterfaceRovavoImpl::DonneNbCitations, &CtrlCombi::DonneNbCitations, 2, false, 2, 2},
        {"combisFiltered", &InterfaceRovavoImpl::DonneNbCombis, &CtrlCombi::DonneNbCombis, 1, false, 2, 3},
        {"censoredWordFiltered", &InterfaceRovavoImpl::DonneNbCombis, &CtrlCombi::DonneNbCombis, 1, true, 0, 1},
        {"censoredWordUnfiltered", &InterfaceRovavoImpl::DonneNbCombis, &CtrlCombi::DonneNbCombis, 2, true, 1, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Filtrage(c.niveau);
        MotFaux *m = c.motCensure ? &censure : &mot;
        // No count can be -1, so a total that was not written shows up at once.
        int32_t total = -1;
        EXPECT_EQ((interface.*c.compte)(m, &total), c.resultat);
        EXPECT_EQ(total, c.total);
        // The total is optional: with a null pointer the answer must be the same.
        EXPECT_EQ((interface.*c.compte)(m, nullptr), c.resultat);
        // Reset so that the next check sees what the controller wrote and not what the interface
        // call left behind.
        total = -1;
        // The controller knows no levels, just a yes or no; the comparison with 1 repeats the rule
        // that the interface applies.
        EXPECT_EQ((ctrl.*c.compteCtrl)(m, c.niveau == 1, &total), c.resultat);
        EXPECT_EQ(total, c.total);
    }
}

TEST_F(Combinaisons, CountsOfNoWordOrNoEntry)
{
    // An arbitrary start value tells "left alone" from "set to 0": a null word or a missing
    // controller leaves 77, an unknown word turns it into 0.
    int32_t total = 77;
    EXPECT_EQ(interface.DonneNbCitations(nullptr, &total), 0);
    EXPECT_EQ(total, 77);
    // The null word is turned away before the hook, which would otherwise fail its own expectation
    // on the pointer.
    EXPECT_EQ(interface.preparations, 0);
    // Without a controller the total is not written either.
    EXPECT_EQ(interface.DonneNbCombis(&anglais, &total), 0);
    EXPECT_EQ(total, 77);
    // The controller writes 0 for a word it has no entry for.
    MotFaux inconnu(u"inconnu", 99);
    EXPECT_EQ(interface.DonneNbChampLexical(&inconnu, &total), 0);
    EXPECT_EQ(total, 0);
    // The total is already 0 here, so what this line shows is that the controller itself accepts a
    // null word and answers 0.
    EXPECT_EQ(ctrl.DonneNbCitations(nullptr, false, &total), 0);
}

TEST_F(Combinaisons, RecommendedPreferencesComeFromTheLinguisticPreferencesOnly)
{
    PreferencesOuvrage ouvrage;
    // A flag is set beforehand to show that the recommendation replaces the value: at level 2 it
    // is gone, at level 1 the result is 0x01 and not a mix with the old flag. The first call also
    // shows that a null word is accepted.
    ouvrage.Ajoute(PreferencesOuvrage::kHomographesAutreLangue);
    Filtrage(2);
    interface.MetsPrefsOuvrageConseillees(nullptr, ouvrage);
    EXPECT_EQ(ouvrage.DonneValeur(), 0u);
    Filtrage(1);
    interface.MetsPrefsOuvrageConseillees(&mot, ouvrage);
    EXPECT_EQ(ouvrage.DonneValeur(), 0x01u);

    // All bits start set, so the 0 expected below proves that the old content is overwritten and
    // not merely added to.
    PreferencesDefinition definition(0xFFFFFFFFu);
    contexte.prefs.MetsAffichePatrimoinesMondiaux(false);
    contexte.prefs.MetsModeRechercheRapideMobile(false);
    interface.MetsPrefsDefinitionConseillees(&mot, definition);
    EXPECT_EQ(definition.DonneValeur(), 0u);
    contexte.prefs.MetsAffichePatrimoinesMondiaux(true);
    interface.MetsPrefsDefinitionConseillees(&mot, definition);
    EXPECT_EQ(definition.DonneValeur(), 0x10u);
    contexte.prefs.MetsModeRechercheRapideMobile(true);
    interface.MetsPrefsDefinitionConseillees(&mot, definition);
    // Both preferences are now on: 0x10 from the first and 0x80 from the second add up to 0x90.
    EXPECT_EQ(definition.DonneValeur(), 0x90u);
}

// The multilingual interface hands each operation to the interface of the
// word's language; the no-language interface answers nothing.
TEST_F(Combinaisons, MultilingualAndNoLanguageAnswers)
{
    // The two language modules receive the personal context before the multilingual interface is
    // asked, as its answers come from the interfaces of these languages.
    fixture::ModuleFixtureFR().PrendsContextePerso(contexte);
    fixture::ModuleFixtureEN().PrendsContextePerso(contexte);
    std::unique_ptr<InterfaceRovavoImpl> const ml(InterfaceRovavoImpl::CreeInstance(contexte));
    // The factory's return type is the general interface; the cast gives null unless it really
    // chose the multilingual one.
    ASSERT_NE(dynamic_cast<InterfaceRovavoML *>(ml.get()), nullptr);
    int32_t total = -1;
    // The French word reaches the fake controller and gets all three combinations of word 10. The
    // English word of the same number goes to the language without a controller and gets 0.
    EXPECT_EQ(ml->DonneNbCombis(&mot, &total), 3);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(ml->DonneNbCombis(&anglais, &total), 0);
    std::unique_ptr<ResultatsChLex> const champ(ml->DonneChampLexical(&mot));
    EXPECT_NE(champ, nullptr);

    // Here null means "no answer", in contrast to the empty objects above. The recommendation
    // leaves the preferences untouched: the flag added before the call, 0x10, is still there
    // afterwards.
    InterfaceRovavoSansLangue sans(contexte);
    EXPECT_EQ(sans.DonneChampLexical(&mot), nullptr);
    EXPECT_EQ(sans.DonneCombis(&mot), nullptr);
    EXPECT_EQ(sans.DonneChampLexicalPourRecherche(&mot), nullptr);
    EXPECT_EQ(sans.DonneNbChampLexical(&mot, &total), 0);
    PreferencesOuvrage ouvrage;
    ouvrage.Ajoute(PreferencesOuvrage::kHomographesAutreLangue);
    sans.MetsPrefsOuvrageConseillees(&mot, ouvrage);
    EXPECT_EQ(ouvrage.DonneValeur(), 0x10u);
}


// A rhyming word whose lexical-field identity the test sets.
class MotRimeEssai : public MotRimeImpl {
public:
    // Writes the inherited identity and characteristic bits directly, so a word can start with a
    // mark already on it. Marking by lexical field compares this pair of dictionary and number.
    MotRimeEssai(char16_t const *dico, int32_t no, uint16_t bits = 0)
    {
        idMotChLex = IdMot(nbk::ChaineN(dico), no);
        caracteristiques = bits;
    }
    // Order counts: the base of the first inflection added becomes the word's text.
    void AjouteFlexion(char16_t const *base) { flexions.Ajoute(std::make_shared<FlexionVarianteImpl>(UniChaine(base))); }

private:
    // Accepts all filter options, so language filters never remove a test word.
    bool EstValideSelonFiltresLangue(OptionsFiltreRimes const &) const override { return true; }
};

class StructureRimesEssai : public StructureRimesImpl {
public:
    explicit StructureRimesEssai(std::vector<GroupeRimes *> &&groupes)
        : StructureRimesImpl(std::move(groupes), false, nbk::ChaineN(u"al"), true)
    {
    }
};

// Adds a rhyme structure to the combinations fixture. The words stay reachable by number after the
// structure has taken the group, so a test can update the structure through the interface and then
// read the marks from the words themselves.
class RimesChampsLexicaux : public Combinaisons {
protected:
    void SetUp() override
    {
        // Comes first, as the lexical fields used for marking are read from the controller it sets
        // up.
        Combinaisons::SetUp();
        // Words 20 and 22 are in word 10's field, 20 and 23 in word 11's.
        auto *groupe = new GroupeRimesImpl(GroupeRimesImpl::ktrAssonance);
        // The map keeps a second pointer to each word, for changing and reading its marks; the
        // test does not delete through it.
        for (int32_t no : {20, 21, 22, 23})
            groupe->DonneMotsRimes().push_back(mots[no] = new MotRimeEssai(u"FR", no));
        // Same number as a word of the field, another dictionary.
        groupe->DonneMotsRimes().push_back(etranger = new MotRimeEssai(u"EN", 20, MotRime::kcmrChampLexical));
        structure = std::make_unique<StructureRimesEssai>(std::vector<GroupeRimes *>{groupe});
    }

    // The numbers come out in ascending order because the map is sorted by them, so expected lists
    // must be ascending too. The word of the other dictionary is not in the map and has to be
    // checked on its own.
    std::vector<int32_t> Marques() const
    {
        std::vector<int32_t> nos;
        for (auto const &[no, m] : mots)
            if (m->DonneCaracteristiques() & MotRime::kcmrChampLexical)
                nos.push_back(no);
        return nos;
    }

    std::map<int32_t, MotRimeEssai *> mots;
    MotRimeEssai *etranger = nullptr;
    std::unique_ptr<StructureRimesEssai> structure;
};

TEST_F(RimesChampsLexicaux, UnionOfTheFieldsReplacesTheMarking)
{
    // Two bits are set on a word outside the filtered field, to show that the update clears the
    // field mark alone and not the whole set of characteristics.
    mots[21]->AjouteCaracteristique(MotRime::kcmrChampLexical | MotRime::kcmrHomophone);
    // Under filtering word 10's field lacks its censored word 21, which loses its
    // old mark and keeps its other bit; the word of another dictionary with the
    // same number loses its mark too.
    Filtrage(1);
    interface.MetAJourSelonChampsLexicaux(structure.get(), {&mot});
    EXPECT_EQ(Marques(), (std::vector<int32_t>{20, 22}));
    EXPECT_TRUE(mots[21]->EstUnHomophone());
    EXPECT_FALSE(etranger->DonneCaracteristiques() & MotRime::kcmrChampLexical);

    // Word 20 is in both fields and counts once.
    Filtrage(0);
    // At level 0 the censored element and the censored word both count: {20, 21, 22} joined with
    // {20, 23} gives all four words.
    interface.MetAJourSelonChampsLexicaux(structure.get(), {&mot, &censure});
    EXPECT_EQ(Marques(), (std::vector<int32_t>{20, 21, 22, 23}));
    // Marks do not pile up from call to call: with word 11 alone, 21 and 22 lose the marks they
    // had just received.
    interface.MetAJourSelonChampsLexicaux(structure.get(), {&censure});
    EXPECT_EQ(Marques(), (std::vector<int32_t>{20, 23}));
}

// An update clears old marks only when the given words bring at least one field word. The mark on
// 21 belongs to none of these calls, so its survival shows that an empty union stops the update
// before anything is cleared.
TEST_F(RimesChampsLexicaux, NoWordsOrEmptyFieldsLeaveTheMarksAsTheyWere)
{
    mots[21]->AjouteCaracteristique(MotRime::kcmrChampLexical);
    interface.MetAJourSelonChampsLexicaux(structure.get(), {});
    EXPECT_EQ(Marques(), (std::vector<int32_t>{21}));
    MotFaux sansChamp(u"rien", 98);
    // Two ways to an empty field: a French word without an entry in the controller, and an English
    // word whose language has no controller.
    interface.MetAJourSelonChampsLexicaux(structure.get(), {&sansChamp, &anglais});
    EXPECT_EQ(Marques(), (std::vector<int32_t>{21}));
    // A censored word's field is withheld under filtering.
    Filtrage(1);
    interface.MetAJourSelonChampsLexicaux(structure.get(), {&censure});
    EXPECT_EQ(Marques(), (std::vector<int32_t>{21}));
    // A null structure is accepted; the check is simply that the call returns.
    interface.MetAJourSelonChampsLexicaux(nullptr, {&mot});
}

// Both interfaces answer null to a rhyme search, so callers must test the pointer. The
// multilingual one does so for a null word as well, which has no language to choose by.
TEST_F(RimesChampsLexicaux, EngineAndMultilingualInterfacesHaveNoRhymeSearch)
{
    OptionsTriRimes const tri;
    OptionsFiltreRimes const filtre;
    EXPECT_EQ(interface.DonneStructureRimes(&mot, tri, filtre, UniChaine(u"al"), false), nullptr);
    std::unique_ptr<InterfaceRovavoImpl> const ml(InterfaceRovavoImpl::CreeInstance(contexte));
    EXPECT_EQ(ml->DonneStructureRimes(&mot, tri, filtre, UniChaine(), false), nullptr);
    EXPECT_EQ(ml->DonneStructureRimes(nullptr, tri, filtre, UniChaine(), false), nullptr);
}

TEST(RimesObjets, EmptyGroupOfAKind)
{
    // The two properties exclude one another in these rows: types 2 and 4 are imperfect rhymes,
    // the two named types are quasi-rhymes, and the values 0 and 10 are neither.
    struct Cas {
        GroupeRimesImpl::eTypeRime type;
        bool imparfaite;
        bool quasi;
    } const cas[] = {
        {GroupeRimesImpl::eTypeRime(0), false, false},
        {GroupeRimesImpl::eTypeRime(2), true, false},
        {GroupeRimesImpl::eTypeRime(4), true, false},
        {GroupeRimesImpl::ktrQuasiHomophone, false, true},
        {GroupeRimesImpl::ktrContrassonance, false, true},
        {GroupeRimesImpl::eTypeRime(10), false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Built from the type alone and const, so the words are read with PreteMotsRimes; the
        // fixture above fills its group through DonneMotsRimes.
        GroupeRimesImpl const groupe(c.type);
        EXPECT_EQ(groupe.DonneTypeRimes(), c.type);
        EXPECT_EQ(groupe.EstGroupeRimesImparfaites(), c.imparfaite);
        EXPECT_EQ(groupe.EstGroupeQuasiRimes(), c.quasi);
        EXPECT_TRUE(groupe.PreteMotsRimes().empty());
        EXPECT_TRUE(groupe.DonneChaineRimeAPI().EstVide());
        EXPECT_TRUE(groupe.DonneChaineNRimeSansDiff().EstVide());
        EXPECT_TRUE(groupe.DonneTitreGroupe().EstVide());
        // One sum covers the three phoneme counts of a group without words.
        EXPECT_EQ(groupe.DonneNbPhonemes() + groupe.DonneNbPhonemesCommuns() + groupe.DonneNbPhonemesDifferents(), 0u);
    }
}

TEST(RimesObjets, WordTextIsItsFirstInflectionsBase)
{
    MotRimeEssai mot(u"FR", 1, MotRime::kcmrLocution);
    // The text is not stored apart but taken from the inflections, so asking before the first one
    // is added throws an index error instead of giving an empty text.
    EXPECT_THROW(mot.DonneChaineMot(), nbk::exceptions::IndexHorsBorne);
    mot.AjouteFlexion(u"cheval");
    mot.AjouteFlexion(u"chevaux");
    // The second inflection changes nothing: the text remains the base of the first.
    EXPECT_EQ(mot.DonneChaineMot(), UniChaine(u"cheval"));
    EXPECT_TRUE(mot.EstLocution());
    // Identities compare by content, so a newly built pair of dictionary and number equals the one
    // set in the constructor.
    EXPECT_EQ(mot.DonneIdMotChLex(), IdMot(nbk::ChaineN(u"FR"), 1));
}

} // namespace
