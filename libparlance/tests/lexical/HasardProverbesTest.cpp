// Random locutions and proverbs, the enough-definition test and the definition
// of a proverb: what the lexical interface reads of the definitions article of
// the drawn entry, with articles given by the test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/constants/VocabulaireOuvrage.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/lexical/MotsReglables.h"

namespace {

using OptionsUne = InterfaceRovavo::OptionsMotUneCategorie;
using fixture::ArticleFixture;
using locutionsfactices::MotReglable;

// Element type that the tests give to a written form, as opposed to kDefinition, which marks the
// text of a definition.
constexpr int32_t kForme = 1;
constexpr int32_t kDefinition = XMLGenerateurDefinitionsImpl::FormulationPourIndex::kDefinition;

// A dictionary form linked to another word.
class FormeLiee : public fixture::FormeDicoNeutre {
public:
    // The parameter hides the member of the same name; in the initialiser the outer lie is the
    // member and the inner one the parameter.
    explicit FormeLiee(unsigned int lie) : lie(lie) {}
    unsigned int DonneNoMotLie() const override { return lie; }
    unsigned int lie;
};

// An entry that may stand for a word of the combinations, through its form.
class EntreeProverbe : public MotReglable {
public:
    // The entry's own number is 500, far from the linked number 42 used by the cases, so a lookup
    // of the wrong number would be visible in demandesNoMot.
    EntreeProverbe(std::u16string const &texte, bool disponible, unsigned int lie)
        : MotReglable(texte, 500), disponible(disponible)
    {
        infoForme = std::make_shared<FormeLiee>(lie);
    }
    bool EstLocutionDisponiblePourPourLesCombis() const override { return disponible; }
    // Copies as EntreeProverbe, so that a clone still answers with this entry's disponible. The
    // caller owns the copy.
    InterfaceRovavo_MotResultat *Clone() const override { return new EntreeProverbe(*this); }
    bool disponible;
};

class InterfaceArticles;

// The fixture's generator, with the masked headword count the test gives, and
// what the interface did with it reported when it is deleted.
class GenerateurSuivi : public fixture::GenerateurDefinitionsFixture {
public:
    // What a generator leaves behind for the test. It lives in the interface double, because the
    // generator itself is already deleted when the expectations run. The -1 values mean that
    // nothing was reported.
    struct Rapport {
        int typeContenu = -1;
        bool compteMotsALaGeneration = false;
        int nbVedettesACacher = -1;
    };
    // Both references must outlive the generator, since its destructor still writes through them;
    // InterfaceArticles passes its own members.
    GenerateurSuivi(ContextePerso const &contexte, UniChaine mot, ArticleFixture article, int etoiles, Rapport &rapport,
                    int &vivants)
        : GenerateurDefinitionsFixture(contexte, std::move(mot), std::move(article)), rapport(rapport),
          vivants(vivants)
    {
        nbMotEtoile = etoiles;
        ++vivants;
    }
    ~GenerateurSuivi() override
    {
        // Read at the last moment, so it includes whatever the interface masked during the
        // generator's life. The base part is still intact here, because a derived destructor body
        // runs before the base destructor.
        rapport.nbVedettesACacher = NbVedettesACacher();
        --vivants;
    }
    UniChaine DonneXMLPartiel(eTypeContenu type) override
    {
        // The content type and CompteMots are noted before the base class does the work. That
        // proves the flag was already set when generation started; setting it afterwards would be
        // reported as false.
        rapport.typeContenu = type;
        rapport.compteMotsALaGeneration = CompteMots;
        return GenerateurDefinitionsFixture::DonneXMLPartiel(type);
    }
    Rapport &rapport;
    int &vivants;
};

// An interface whose module draws the entries the test gives per category and
// has the articles the test gives per spelling.
class InterfaceArticles : public InterfaceRovavoSansLangue {
public:
    explicit InterfaceArticles(ContextePerso const &contexte) : InterfaceRovavoSansLangue(contexte) {}
    // The destructor body runs before the members are destroyed, so vivants can still be read. It
    // goes up with each GenerateurSuivi built and down with each one deleted, and anything but 0
    // means a leak or a double delete.
    ~InterfaceArticles() override { EXPECT_EQ(vivants, 0) << "every generator is deleted"; }

    void DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                            InterfaceRovavo_MotResultat **motPige, OptionsUne const &,
                                            unsigned) override
    {
        // Only the first category of the list is looked at, so the list must not be empty. A
        // category without a registered draw yields a null word.
        auto const it = tirages.find(categories.front());
        *motPige = it == tirages.end() ? nullptr : it->second();
    }
    using InterfaceRovavoImpl::DonneGenerateurDefImpl;
    // Stands in for the module's article lookup. The using declaration above keeps the base
    // overloads visible, which this override would otherwise hide.
    XMLGenerateurDefinitionsImpl *DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot, bool, bool,
                                                        PreferencesOuvrage const &prefsOuvrage,
                                                        PreferencesDefinition const &) override
    {
        // Recorded before the lookup, so the test can see the preferences even when no article is
        // found.
        prefsOuvrageRecues = prefsOuvrage.DonneValeur();
        // A null word goes straight to end(), so it gives a null generator just like a spelling
        // without an article.
        auto const it = mot ? articles.find(mot->ChaineMot().Texte()) : articles.end();
        if (it == articles.end())
            return nullptr;
        // The caller receives ownership. The report and the live count are shared by all
        // generators of this interface, so the report describes the last one that wrote to it.
        return new GenerateurSuivi(DonneContextePerso(), mot->ChaineMot(), it->second, etoiles, rapport, vivants);
    }
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue langue, bool drapeau1,
                                                           bool drapeau2) override
    {
        // Each request is kept with its flags in call order, before it is known whether the number
        // exists, so failed lookups count too.
        demandesNoMot.push_back({noMot, drapeau1, drapeau2});
        EXPECT_EQ(langue, eLangue::Francais) << "the language of the entry";
        auto const it = motsParNo.find(noMot);
        // Each call makes a new word that the caller must delete, or returns null for an
        // unregistered number.
        return it == motsParNo.end() ? nullptr : new MotReglable(it->second, noMot);
    }
    // Gives every word the same two families of two members: numbers 700 and 710, then 701 and
    // 711. That makes the four masked headwords expected by the AssezDeDefinition cases. The
    // counters passed by pointer are left untouched.
    void DonneFamillesMot(InterfaceRovavo_MotResultat const *, bool, std::list<InterfaceRovavo_ListeMotsFamille> *familles,
                          int32_t *, int32_t *, int32_t) override
    {
        for (int f = 0; f < 2; ++f) {
            InterfaceRovavo_ListeMotsFamille famille;
            famille.mots.push_back(new MotReglable(u"membre", 700 + f));
            famille.mots.push_back(new MotReglable(u"autre", 710 + f));
            familles->push_back(std::move(famille));
        }
    }

    // Holds functions and not words, because each draw gives its word away and the next draw needs
    // a new one.
    std::map<int, std::function<InterfaceRovavo_MotResultat *()>> tirages;
    // The key is the exact text of ChaineMot(), accents and case included.
    std::map<std::u16string, ArticleFixture> articles;
    std::map<int, std::u16string> motsParNo;
    struct DemandeNoMot {
        int no;
        bool drapeau1;
        bool drapeau2;
        // Needed by the ElementsAre matcher, which compares whole requests.
        bool operator==(DemandeNoMot const &) const = default;
    };
    std::vector<DemandeNoMot> demandesNoMot;
    // Copied into each generator when it is built, so a test must set it before calling the
    // interface.
    int etoiles = 0;
    // Starts at -1 so that empty preferences, which are 0, can be told from never having been
    // asked.
    int prefsOuvrageRecues = -1;
    GenerateurSuivi::Rapport rapport;
    int vivants = 0;
};

// Builds one definition from pairs of element type and text, in the order given. The order matters
// to tests that expect the first kDefinition element to win.
ArticleFixture::Definition DefinitionDe(std::initializer_list<std::pair<int32_t, char16_t const *>> elements)
{
    ArticleFixture::Definition d;
    for (auto const &[type, texte] : elements)
        d.formulations.push_back({type, {}, {}, UniChaine(texte), UniChaine(u"premier")});
    return d;
}

// The context is declared before the interface because the interface is built from it; members are
// destroyed in reverse order, so the interface also goes first.
class HasardArticles : public testing::Test {
protected:
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    InterfaceArticles interface{contexte};
};

} // namespace

TEST_F(HasardArticles, LocutionGetsTheFirstDefinitionOfItsArticle)
{
    interface.tirages[kPigeLocutions] = [] { return new MotReglable(u"au fur et à mesure", 40); };
    ArticleFixture article;
    // The first definition holds only a written form, so the search has to move on to the second.
    // There the first of two kDefinition elements is taken: "Progressivement." and not "Peu à
    // peu."
    article.definitions.push_back(DefinitionDe({{kForme, u"au fur et à mesure"}}));
    article.definitions.push_back(DefinitionDe({{kForme, u"à mesure"}, {kDefinition, u"Progressivement."},
                                                {kDefinition, u"Peu à peu."}}));
    interface.articles[u"au fur et à mesure"] = article;

    InterfaceRovavo_MotResultat *mot = nullptr;
    // Starts with a text so that the test shows it being replaced.
    UniChaine texte(u"ancien");
    interface.DonneLocutionAuHasard(&mot, texte, OptionsUne(), 2);
    // The drawn word belongs to the caller. Taking it over before the assertions frees it even if
    // ASSERT_NE leaves the test early.
    std::unique_ptr<InterfaceRovavo_MotResultat> const garde(mot);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->ChaineMot(), UniChaine(u"au fur et à mesure"));
    EXPECT_EQ(texte, UniChaine(u"Progressivement."));
    EXPECT_EQ(interface.prefsOuvrageRecues, 0) << "empty work preferences";
}

TEST_F(HasardArticles, LocutionWithoutDefinitionOrArticleOrDraw)
{
    interface.tirages[kPigeLocutions] = [] { return new MotReglable(u"a priori", 41); };
    // A non-null value that is never dereferenced. It shows that the call writes the word pointer
    // itself and does not rely on the caller having cleared it.
    auto *sentinelle = reinterpret_cast<InterfaceRovavo_MotResultat *>(0x1);
    // The first round has an article without any kDefinition element, the second has no article at
    // all. Both must give the word with an empty text, never the old "ancien".
    for (bool avecArticle : {true, false}) {
        interface.articles.clear();
        if (avecArticle) {
            ArticleFixture article;
            article.definitions.push_back(DefinitionDe({{kForme, u"a priori"}, {3, u"autre"}}));
            interface.articles[u"a priori"] = article;
        }
        InterfaceRovavo_MotResultat *mot = sentinelle;
        UniChaine texte(u"ancien");
        interface.DonneLocutionAuHasard(&mot, texte, OptionsUne(), 2);
        std::unique_ptr<InterfaceRovavo_MotResultat> const garde(mot);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->ChaineMot(), UniChaine(u"a priori")) << "the word stays for the caller";
        EXPECT_TRUE(texte.EstVide()) << avecArticle;
    }
    // With no draw registered, both outputs must be reset: a null word and an empty text.
    interface.tirages.clear();
    InterfaceRovavo_MotResultat *mot = sentinelle;
    UniChaine texte(u"ancien");
    interface.DonneLocutionAuHasard(&mot, texte, OptionsUne(), 2);
    EXPECT_EQ(mot, nullptr) << "cleared first";
    EXPECT_TRUE(texte.EstVide());
}

struct CasProverbe {
    char const *nom;
    char16_t const *proverbe;
    // Explanation the caller passes in. When it is not empty it is kept and the article's
    // definition is not used.
    char16_t const *explicationAvant;
    bool disponible;    // the entry stands for a word of the combinations
    unsigned int lie;   // its form's linked word number
    bool veutLeMot;     // the caller asks for the word
    // The proverb with the linked word marked, where there is one to mark, and a final point added
    // unless the text already ends with an exclamation or question mark.
    char16_t const *marqueAttendu;
    char16_t const *explicationAttendue;
    char16_t const *motAttendu; // null: none
};

// A word comes back only when three things hold together: the entry is disponible, its linked
// number is not 0 and the caller wants a word. The cases motSansLien, lienMaisPasPourLesCombis and
// appelantSansMot each break one of them. A proverb with a slash gets its final point but no
// explanation.
CasProverbe const kCasProverbes[] = {
    {"pointAjoute", u"Qui dort dîne", u"", false, 0, true, u"Qui dort dîne.", u"Le sommeil fait oublier la faim.",
     nullptr},
    {"exclamation", u"Qui dort dîne !", u"", false, 0, true, u"Qui dort dîne !", u"Le sommeil fait oublier la faim.",
     nullptr},
    {"question", u"Qui dort dîne ?", u"", false, 0, true, u"Qui dort dîne ?", u"Le sommeil fait oublier la faim.",
     nullptr},
    {"barreSansExplication", u"Qui dort dîne / qui dîne dort", u"", false, 0, true, u"Qui dort dîne / qui dîne dort.",
     u"", nullptr},
    {"explicationDeLAppelantGardee", u"Qui dort dîne", u"déjà là", false, 0, true, u"Qui dort dîne.", u"déjà là",
     nullptr},
    {"motMarque", u"Pierre qui roule n'amasse pas mousse", u"", true, 42, true,
     u"<surlignay>Pierre</surlignay> qui roule n'amasse pas mousse.", u"Le sommeil fait oublier la faim.",
     u"pierre"},
    {"motSansLien", u"Pierre qui roule n'amasse pas mousse", u"", true, 0, true,
     u"Pierre qui roule n'amasse pas mousse.", u"Le sommeil fait oublier la faim.", nullptr},
    {"lienMaisPasPourLesCombis", u"Pierre qui roule n'amasse pas mousse", u"", false, 42, true,
     u"Pierre qui roule n'amasse pas mousse.", u"Le sommeil fait oublier la faim.", nullptr},
    {"appelantSansMot", u"Pierre qui roule n'amasse pas mousse", u"", true, 42, false,
     u"Pierre qui roule n'amasse pas mousse.", u"Le sommeil fait oublier la faim.", nullptr},
    {"motDansUnMotPlusLong", u"Les pierreries brillent", u"", true, 42, true, u"Les pierreries brillent.",
     u"Le sommeil fait oublier la faim.", u"pierre"},
};

class ProverbeAuHasard : public HasardArticles, public testing::WithParamInterface<CasProverbe> {};

TEST_P(ProverbeAuHasard, MarksAndExplains)
{
    CasProverbe const &c = GetParam();
    // The lambda may keep a reference to the case, since GetParam() refers to an object that lives
    // as long as the test.
    interface.tirages[kPigeProverbes] = [&c] { return new EntreeProverbe(c.proverbe, c.disponible, c.lie); };
    // Only 42 is registered. "pierre" is found as "Pierre" whatever its capital, and the marked
    // text keeps the capital; inside "pierreries" it is not marked, yet the word is still
    // returned.
    interface.motsParNo[42] = u"pierre";
    ArticleFixture article;
    // The form and the explanation sit in separate definitions, so the explanation has to be
    // searched for beyond the first one.
    article.definitions.push_back(DefinitionDe({{kForme, c.proverbe}}));
    article.definitions.push_back(DefinitionDe({{kDefinition, u"Le sommeil fait oublier la faim."}}));
    interface.articles[c.proverbe] = article;

    InterfaceRovavo_MotResultat *mot = nullptr;
    UniChaine marque(u"m"), texte(u"t"), explication(c.explicationAvant);
    // The marked and plain texts start with dummy values that must be overwritten. A null first
    // argument is how the caller says it wants no word.
    interface.DonneMotAvecUnProverbeAuHasard(c.veutLeMot ? &mot : nullptr, marque, texte, explication, OptionsUne(), 2);
    std::unique_ptr<InterfaceRovavo_MotResultat> const garde(mot);
    EXPECT_EQ(texte, UniChaine(c.proverbe)) << "the plain proverb as written";
    EXPECT_EQ(marque, UniChaine(c.marqueAttendu));
    EXPECT_EQ(explication, UniChaine(c.explicationAttendue));
    if (c.motAttendu) {
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->ChaineMot(), UniChaine(c.motAttendu));
        // Exactly one lookup is expected, for the linked number and not the entry's 500, with the
        // flags false and true.
        EXPECT_THAT(interface.demandesNoMot, testing::ElementsAre(InterfaceArticles::DemandeNoMot{42, false, true}));
    } else {
        EXPECT_EQ(mot, nullptr);
    }
    if (!c.veutLeMot) {
        EXPECT_TRUE(interface.demandesNoMot.empty()) << "no word wanted, none looked up";
    }
}

// The case name becomes part of the test name, so names must be unique and made of letters and
// digits only, without spaces or accents.
INSTANTIATE_TEST_SUITE_P(Proverbes, ProverbeAuHasard, testing::ValuesIn(kCasProverbes),
                         [](auto const &info) { return std::string(info.param.nom); });

// Unlike DonneLocutionAuHasard, which empties its text, the proverb call leaves the three texts
// alone when nothing is drawn. Only the word pointer is cleared.
TEST_F(HasardArticles, ProverbNotDrawnOrWithoutArticle)
{
    InterfaceRovavo_MotResultat *mot = reinterpret_cast<InterfaceRovavo_MotResultat *>(0x1);
    UniChaine marque(u"m"), texte(u"t"), explication(u"e");
    interface.DonneMotAvecUnProverbeAuHasard(&mot, marque, texte, explication, OptionsUne(), 2);
    EXPECT_EQ(mot, nullptr);
    EXPECT_EQ(marque, UniChaine(u"m")) << "nothing drawn: the texts are left as they were";
    EXPECT_EQ(texte, UniChaine(u"t"));
    EXPECT_EQ(explication, UniChaine(u"e"));

    interface.tirages[kPigeProverbes] = [] { return new EntreeProverbe(u"À chacun son métier", false, 0); };
    // Emptied first, because a non-empty explanation would be kept anyway and the check below
    // would then say nothing about the lack of an article.
    explication = UniChaine();
    interface.DonneMotAvecUnProverbeAuHasard(&mot, marque, texte, explication, OptionsUne(), 2);
    EXPECT_EQ(texte, UniChaine(u"À chacun son métier"));
    EXPECT_EQ(marque, UniChaine(u"À chacun son métier."));
    EXPECT_TRUE(explication.EstVide()) << "no article: the explanation stays as it was";
}

// ---- Enough definition for a random pick ----

struct CasAssez {
    char const *nom;
    bool coquille;
    // Passed as the fourth argument of OptionsUne. When it is false, a word flagged as coquille is
    // refused at once.
    bool coquillesPermises;
    bool censure;
    // Word count of the article, from which the masked headwords in etoiles are subtracted before
    // the comparison with the threshold.
    int nbMots;
    int etoiles;
    bool rapide;
    // The exclusion counts in the normal test only: the cases rapideHuitMots and coquillePermise
    // have it set and are still accepted.
    bool exclu;
    bool assezDefs;
    bool attendu;
};

// The threshold is eight words once the masked ones are removed: 10 - 2 = 8 passes, 10 - 3 = 7
// does not. The quick test looks at the count alone, so 8 passes even for an excluded article with
// too few definitions. A permitted coquille ignores the exclusion but still needs enough
// definitions.
CasAssez const kCasAssez[] = {
    {"assez", false, true, false, 20, 2, false, false, true, true},
    {"huitMotsHorsMasques", false, true, false, 10, 2, false, false, true, true},
    {"septMotsHorsMasques", false, true, false, 10, 3, false, false, true, false},
    {"censure", false, true, true, 50, 0, false, false, true, false},
    {"excluParLeModule", false, true, false, 50, 0, false, true, true, false},
    {"pasAssezDeDefinitions", false, true, false, 50, 0, false, false, false, false},
    {"rapideHuitMots", false, true, false, 8, 0, true, true, false, true},
    {"rapideSeptMots", false, true, false, 7, 0, true, false, true, false},
    {"coquilleRefusee", true, false, false, 50, 0, false, false, true, false},
    {"coquillePermise", true, true, false, 50, 0, false, true, true, true},
    {"coquilleSansAssezDeDefs", true, true, false, 50, 0, false, false, false, false},
};

class AssezDeDefinition : public HasardArticles, public testing::WithParamInterface<CasAssez> {};

TEST_P(AssezDeDefinition, Decides)
{
    CasAssez const &c = GetParam();
    ArticleFixture article;
    article.nbMots = c.nbMots;
    article.excluDuHasard = c.exclu;
    article.assezDefsPourDecouvertes = c.assezDefs;
    interface.articles[u"mot"] = article;
    interface.etoiles = c.etoiles;
    MotReglable mot(u"mot", 12);
    mot.Coquille(c.coquille);
    // Same spelling and number as mot, so it finds the same article; only the answer of
    // EstCensurable differs, and a refusal in the "censure" case can come from nothing else.
    struct Censurable : MotReglable {
        using MotReglable::MotReglable;
        bool EstCensurable() const override { return true; }
    } censurable(u"mot", 12);
    censurable.Coquille(c.coquille);
    InterfaceRovavo_MotResultat *candidat = c.censure ? static_cast<MotReglable *>(&censurable) : &mot;

    // Of the options only the fourth varies between cases.
    EXPECT_EQ(interface.MotAAssezDeDefinitionPourHasard(candidat, OptionsUne(-1, -1, false, c.coquillesPermises),
                                                        c.rapide),
              c.attendu);
    // No generator was built in this case, so the report still holds its initial values and the
    // expectations below cannot apply.
    if (c.coquille && !c.coquillesPermises) {
        EXPECT_EQ(interface.rapport.typeContenu, -1) << "refused before any article is made";
        return;
    }
    // From here on the article was made, also for the refused cases: even a censurable word is
    // turned down only after its article has been generated.
    EXPECT_EQ(interface.prefsOuvrageRecues, PreferencesOuvrage::kContenuFiltre) << "censored content withheld";
    // A coquille is judged on another kind of content than an ordinary word.
    EXPECT_EQ(interface.rapport.typeContenu, c.coquille ? XMLGenerateurGenerique::tcDefinitionsDecouverte
                                                        : XMLGenerateurGenerique::tcDefinitionsSecondaires);
    // The count compared with the threshold depends on this flag being on before the content is
    // generated.
    EXPECT_TRUE(interface.rapport.compteMotsALaGeneration);
    // Two families of two members give 4. The quick test masks nothing, hence 0.
    EXPECT_EQ(interface.rapport.nbVedettesACacher, c.rapide ? 0 : 4) << "every member of both families is masked";
}

INSTANTIATE_TEST_SUITE_P(Hasard, AssezDeDefinition, testing::ValuesIn(kCasAssez),
                         [](auto const &info) { return std::string(info.param.nom); });

// The quick test has the fewest conditions, and still refuses when there is no article to count. A
// null word is a valid argument and gives the same answer.
TEST_F(HasardArticles, NoArticleOrNoWordIsNotEnough)
{
    MotReglable sansArticle(u"inconnu", 3);
    EXPECT_FALSE(interface.MotAAssezDeDefinitionPourHasard(&sansArticle, OptionsUne(), true));
    EXPECT_FALSE(interface.MotAAssezDeDefinitionPourHasard(nullptr, OptionsUne(), true));
}

// ---- Definition of a proverb ----

TEST_F(HasardArticles, DefinitionOfAProverbInItsWordsArticle)
{
    ArticleFixture article;
    // A locution whose first definition is empty is not found by its written form.
    ArticleFixture::Locution vide;
    vide.formes.push_back(UniChaine(u"Qui dort dîne"));
    vide.definitions.emplace_back();
    // This text must never come out: only the first definition of a locution matched by its form
    // counts, and here that one is empty.
    vide.definitions.push_back(DefinitionDe({{kDefinition, u"pas celle-ci"}}));
    article.locutions.push_back(vide);
    // Added after the empty locution with the same form, so it is found only if the search
    // continues past the first match.
    article.AjouteLocution(UniChaine(u"Qui dort dîne"), UniChaine(u"Le sommeil fait oublier la faim."));
    // Found by a written form held in an element of its definitions.
    ArticleFixture::Locution parElement;
    // The locution's own form does not match the proverb; only the kForme element inside its
    // definition does, and the definition text is taken from that same definition.
    parElement.formes.push_back(UniChaine(u"autre forme"));
    parElement.definitions.push_back(
        DefinitionDe({{kForme, u"Pierre qui roule n'amasse pas mousse"}, {kDefinition, u"Qui change sans cesse…"}}));
    article.locutions.push_back(parElement);
    // Matched, but with no definition text: the search goes on.
    ArticleFixture::Locution sansTexte;
    // Also placed before its usable twin, so that stopping at the first matching form would make
    // the case fail.
    sansTexte.formes.push_back(UniChaine(u"Tel père, tel fils"));
    sansTexte.definitions.push_back(DefinitionDe({{kForme, u"x"}}));
    article.locutions.push_back(sansTexte);
    article.AjouteLocution(UniChaine(u"Tel père, tel fils"), UniChaine(u"On ressemble à ses parents."));
    interface.articles[u"dormir"] = article;
    MotReglable entree(u"dormir", 8);

    struct Cas {
        char16_t const *proverbe;
        bool trouve;
        char16_t const *definition;
    };
    // One final point is ignored when comparing, so "Qui dort dîne." matches but "Qui dort dîne.."
    // does not. Case counts, and an empty proverb matches nothing.
    Cas const cas[] = {
        {u"Qui dort dîne", true, u"Le sommeil fait oublier la faim."},
        {u"Qui dort dîne.", true, u"Le sommeil fait oublier la faim."},
        {u"Pierre qui roule n'amasse pas mousse.", true, u"Qui change sans cesse…"},
        {u"Tel père, tel fils", true, u"On ressemble à ses parents."},
        {u"qui dort dîne", false, u"inchangée"},
        {u"Qui dort dîne..", false, u"inchangée"},
        {u"", false, u"inchangée"},
    };
    for (Cas const &c : cas) {
        // Set again for each case, so that a failed search can be seen to leave the caller's text
        // untouched.
        UniChaine definition(u"inchangée");
        EXPECT_EQ(interface.DonneDefinitionPourProverbe(&entree, UniChaine(c.proverbe), definition), c.trouve)
            << QString::fromStdU16String(c.proverbe).toStdString();
        EXPECT_EQ(definition, UniChaine(c.definition));
    }
    MotReglable sansArticle(u"rien", 9);
    UniChaine definition(u"inchangée");
    EXPECT_FALSE(interface.DonneDefinitionPourProverbe(&sansArticle, UniChaine(u"Qui dort dîne"), definition));
    EXPECT_EQ(definition, UniChaine(u"inchangée"));
}

// ---- Through the fixture modules ----

class HasardArticlesModules : public fixture::InterfaceModulesFixture {
protected:
    void TearDown() override
    {
        // The articles are held in a store shared by the whole test program. Emptying it here
        // keeps one test's articles from reaching the next.
        fixture::ArticlesFixture::Vide();
        InterfaceModulesFixture::TearDown();
    }
};

TEST_F(HasardArticlesModules, LocutionOfTheLanguageThatHasThem)
{
    fixture::ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"chemin de fer"),
                                   ArticleFixture().AjouteDefinition(UniChaine(u"Voie ferrée.")));
    fixture::ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"au fur et à mesure"),
                                   ArticleFixture().AjouteDefinition(UniChaine(u"Progressivement.")));
    // A fixed seed makes the draws repeatable. The twelve rounds must produce both locutions, so a
    // change in how many random numbers a draw uses may call for another seed or more rounds.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(3);
    std::set<std::u16string> vus;
    for (int i = 0; i < 12; ++i) {
        InterfaceRovavo_MotResultat *mot = nullptr;
        UniChaine texte;
        // The value 6 lets both French and English be tried, whereas 4 further down leaves English
        // alone. Only French has locutions, so every draw has to end there.
        interface->DonneLocutionAuHasard(&mot, texte, OptionsUne(), 6);
        std::unique_ptr<InterfaceRovavo_MotResultat> const garde(mot);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->DonneLangue(), eLangue::Francais);
        // A set drops repeats, so the final comparison proves that both texts came up and that no
        // round gave an empty or different one.
        vus.insert(texte.Texte());
    }
    EXPECT_EQ(vus, (std::set<std::u16string>{u"Voie ferrée.", u"Progressivement."}));

    InterfaceRovavo_MotResultat *mot = nullptr;
    UniChaine texte(u"ancien");
    interface->DonneLocutionAuHasard(&mot, texte, OptionsUne(), 4);
    EXPECT_EQ(mot, nullptr) << "English has no locution";
    EXPECT_TRUE(texte.EstVide());
}

TEST_F(HasardArticlesModules, ProverbOfTheLanguageThatHasOne)
{
    fixture::ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"a priori"),
                                   ArticleFixture().AjouteDefinition(UniChaine(u"Avant toute expérience.")));
    InterfaceRovavo_MotResultat *mot = nullptr;
    UniChaine marque(u"m"), texte(u"t"), explication(u"e");
    // English alone, so the draw fails and the dummy texts must survive.
    interface->DonneMotAvecUnProverbeAuHasard(&mot, marque, texte, explication, OptionsUne(), 4);
    EXPECT_EQ(mot, nullptr);
    EXPECT_EQ(marque, UniChaine(u"m")) << "English has none: the texts are left as they were";
    EXPECT_EQ(texte, UniChaine(u"t"));
    EXPECT_EQ(explication, UniChaine(u"e"));

    // Whichever language is tried first, the French proverb is found, even when
    // the caller wants no word (the pick is told by its text, not by a word).
    for (uint32_t graine = 1; graine <= 6; ++graine) {
        // Changing the seed varies the language tried first; six seeds are used so that the result
        // does not hang on one lucky order.
        GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
        marque = UniChaine(u"m");
        texte = UniChaine(u"t");
        // Must be emptied each round. A non-empty explanation is kept by the call, so the text of
        // the first round would otherwise satisfy all the later ones.
        explication = UniChaine();
        interface->DonneMotAvecUnProverbeAuHasard(nullptr, marque, texte, explication, OptionsUne(), 6);
        EXPECT_EQ(texte, UniChaine(u"a priori"));
        EXPECT_EQ(marque, UniChaine(u"a priori."));
        EXPECT_EQ(explication, UniChaine(u"Avant toute expérience."));
    }
}

TEST_F(HasardArticlesModules, EnoughDefinitionThroughTheWordsModule)
{
    std::list<InterfaceRovavo_MotResultat *> trouves;
    interface->DonneListeMotsSansRecuperation(UniChaine(u"cheval"), trouves, false, true, false, false, true, 2);
    ASSERT_FALSE(trouves.empty());
    // The caller owns every word in the list. The first is kept and taken off the list before the
    // rest are deleted, otherwise it would be deleted twice.
    std::unique_ptr<InterfaceRovavo_MotResultat> const cheval(trouves.front());
    trouves.pop_front();
    for (auto *m : trouves)
        delete m;
    ArticleFixture article;
    article.AjouteDefinition(UniChaine(u"Grand mammifère domestique."));
    // Twelve words are enough to pass the threshold, so the results below depend on the exclusion
    // flag only.
    article.nbMots = 12;
    fixture::ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"cheval"), article);
    EXPECT_TRUE(interface->MotAAssezDeDefinitionPourHasard(cheval.get(), OptionsUne(), false));
    // The article is stored again with this one change, so the refusal that follows can only come
    // from the exclusion. The quick test then accepts the same article, because it does not look
    // at the flag.
    article.excluDuHasard = true;
    fixture::ArticlesFixture::Mets(eLangue::Francais, UniChaine(u"cheval"), article);
    EXPECT_FALSE(interface->MotAAssezDeDefinitionPourHasard(cheval.get(), OptionsUne(), false));
    EXPECT_TRUE(interface->MotAAssezDeDefinitionPourHasard(cheval.get(), OptionsUne(), true)) << "quick test";
}
