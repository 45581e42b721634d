// The definitions article as lists: the index of the senses with the search
// values of data lines, of the locutions and proverbs, of the faulty
// locutions; the familiar locutions, labels, marks, pictures, anchors and the
// two forms of the headword.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using outils_definitions::ErreurXML;
using outils_definitions::S;
using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;
using Formulation = Impl::FormulationPourIndex;

// The type defaults to a domain mark, so a test passes a third argument only when the kind of mark
// matters.
Impl::Marque Marque(int32_t no, char16_t const *texte, int32_t type = Impl::InfoMarque::kDomaine)
{
    Impl::Marque m;
    m.noMarque = no;
    m.type = type;
    m.texte = UniChaine(texte);
    return m;
}

class Index : public testing::Test {
protected:
    Index()
    {
        g.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            eLangue::Francais, UniChaine(u"France"), UniChaine(u"France"), UniChaine(u"France"),
            UniChaine(u"France"), UniChaine(u"n. pr."), UniChaine(u"nom propre"), false, false);
    }
    // Runs before each test body, once the members exist, because it takes its texts from the
    // context's shared localisation.
    void SetUp() override { InitLocaleLibparlance(*contexte.localisationPartagee); }
    std::list<Impl::DefinitionPourIndex> Definitions()
    {
        std::list<Impl::DefinitionPourIndex> index;
        // The qualified name calls the version in Impl itself and bypasses virtual dispatch, so an
        // override further down could not answer in its place.
        g.Impl::DonneListeDefinitions(index);
        return index;
    }
    std::list<Impl::LocutionPourIndex> Locutions()
    {
        std::list<Impl::LocutionPourIndex> index;
        g.Impl::DonneListeLocutionsEtProverbes(index);
        return index;
    }
    // Adds a locution to the given section, or to the article itself when the pointer is null. The
    // wording goes into a variant and not into the level's title, and the meaning becomes a
    // sub-level, so a null meaning leaves the locution without one. Tests keep the returned
    // reference while adding more locutions, which relies on a container that does not move its
    // elements.
    Impl::Locution &Locution(Impl::Section *section, char16_t const *libelle, char16_t const *sens, uint32_t noMot = 0)
    {
        Impl::Locution &l = section ? section->AjouteLocution() : g.AjouteLocution();
        l.noMot = noMot;
        l.groupesVarSyn.emplace_back();
        l.groupesVarSyn.back().variantes.push_back({UniChaine(libelle), 0, 0, false, {}, {}, {}});
        if (sens)
            l.niveau->AjouteSousNiveau().texte = UniChaine(sens);
        return l;
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::GenerateurDefinitionsFixture g{contexte, UniChaine(u"France"), fixture::ArticleFixture()};
};

// One sense is given untrimmed texts, blank entries and six data lines of the form "label :
// value". All of it must end in a single record: the lines feed the sense's formulations and
// criteria and do not become senses themselves.
TEST_F(Index, DataLinesGiveSearchValuesAndTexts)
{
    Niveau &d = g.AjouteDefinition();
    d.texte = u"  Pays d’Europe.  ";
    d.formulations.push_back({{Marque(3, u"Géographie")}, UniChaine(u" la France "), 0});
    // Texts made only of spaces vanish after trimming, here and in the examples, and leave no
    // empty entry.
    d.formulations.push_back({{}, UniChaine(u"   "), 0});
    d.exemples.push_back({{}, UniChaine(u" La douce France. "), 0});
    d.exemples.push_back({{}, UniChaine(u" "), 0});
    // Accounts for the first expected criterion, code 14, which belongs to none of the six lines.
    d.indicateurIndex = 1;
    // Numbers may be grouped with ordinary or no-break spaces and followed by a unit: "1 000 km"
    // reads as 1000. Lists are cut at commas and semicolons, and what stands in parentheses and a
    // final full stop are dropped, so "euro (EUR); franc." gives "euro" and "franc".
    for (char16_t const *ligne : {u"Population : 8\u00A0500\u00A0000", u"Capitale : Paris",
                                  u"Langue officielle : français, anglais (off.)", u"Superficie : 1 000 km",
                                  u"Monnaie : euro (EUR); franc.", u"Pays origine : Gaule"}) {
        Niveau &s = d.AjouteSousNiveau();
        s.estLigneTextuelle = true;
        s.texte = UniChaine(ligne);
    }
    auto const index = Definitions();
    ASSERT_EQ(index.size(), 1u);
    Impl::DefinitionPourIndex const &r = index.front();
    std::vector<std::pair<int32_t, std::u16string>> items;
    for (Formulation const &f : r.formulations)
        items.emplace_back(f.type, f.texte.Texte());
    // Type 1 is a formulation and type 2 a text: the definition first, then the values of the
    // capital, language and currency lines, uncut. Population, area and country of origin appear
    // only among the criteria.
    std::vector<std::pair<int32_t, std::u16string>> const attendus = {
        {1, u"la France"}, {2, u"Pays d’Europe."}, {2, u"Paris"}, {2, u"français, anglais (off.)"},
        {2, u"euro (EUR); franc."}};
    EXPECT_EQ(items, attendus);
    EXPECT_EQ(r.formulations.front().textesMarques, std::list<UniChaine>{UniChaine(u"Géographie")});
    EXPECT_EQ(r.formulations.front().nosMarques, std::list<uint32_t>{3});
    // The short text holds the value alone, and texteComplet keeps the line with its label.
    EXPECT_EQ(std::next(r.formulations.begin(), 2)->texteComplet.Texte(), u"Capitale : Paris");
    EXPECT_EQ(r.exemples, std::list<UniChaine>{UniChaine(u"La douce France.")});
    std::vector<std::tuple<int32_t, std::u16string, int64_t, bool>> criteres;
    for (Impl::CriterePourIndex const &c : r.criteres)
        criteres.emplace_back(c.code, c.texte.Texte(), c.nombre, c.numerique);
    // A numeric criterion carries its value in the number and leaves the text empty, and a textual
    // one does the reverse with the number at 0. The capital gives no criterion here, although its
    // label has a code.
    std::vector<std::tuple<int32_t, std::u16string, int64_t, bool>> const attendusCriteres = {
        {14, u"", 0, false},       {1, u"", 8500000, true},    {12, u"français", 0, false},
        {12, u"anglais", 0, false}, {4, u"", 1000, true},       {13, u"euro", 0, false},
        {13, u"franc", 0, false},   {255, u"Gaule", 0, false}};
    EXPECT_EQ(criteres, attendusCriteres);
}

// Being left out concerns a level alone and is not passed down. The hidden sense and the
// super-sense give no record, but the levels below them do. A sense whose only formulation is
// empty still gets a record, with an empty text.
TEST_F(Index, HiddenSensesAreLeftOutButNotTheirSubSenses)
{
    Niveau &cache = g.AjouteDefinition();
    cache.texte = u"caché";
    cache.infoCensure = Impl::kCache;
    Niveau &sous = cache.AjouteSousNiveau();
    sous.texte = u"visible";
    Niveau &super = g.AjouteDefinition();
    super.estSuperSens = true;
    super.titre = u"Groupe";
    super.AjouteSousNiveau().texte = u"dessous";
    Niveau &vide = g.AjouteDefinition();
    vide.formulations.push_back({{}, UniChaine(u""), 0});
    auto const index = Definitions();
    std::vector<std::u16string> textes;
    for (auto const &d : index)
        textes.push_back(d.TexteDefinition()->Texte());
    EXPECT_EQ(textes, (std::vector<std::u16string>{u"visible", u"dessous", u""}));
    // A chain of sub-senses as deep as a file allows.
    Niveau *n = &g.AjouteDefinition();
    for (int i = 0; i < 1000; ++i) {
        n = &n->AjouteSousNiveau();
        n->texte = u"bas";
    }
    // The three records from above, the head of the chain and its 1000 sub-senses make 1004.
    EXPECT_EQ(Definitions().size(), 1004u); // the chain's empty head has its record too
}

TEST_F(Index, LocutionsProverbsAndFaultyLocutions)
{
    // The same wording is given as the title and as the variant, and both are kept: the list of
    // forms is not reduced to distinct ones.
    Locution(nullptr, u"chien de garde", u"gardien", 17).niveau->titre = u"chien de garde";
    // With no wording in a title or a variant there is nothing to list, so this locution is left
    // out despite its meaning. The header added next is left out because it is a super-sense.
    Impl::Locution &vide = g.AjouteLocution();
    vide.niveau->AjouteSousNiveau().texte = u"sans titre";
    Impl::Locution &entete = g.AjouteLocution();
    entete.niveau->estSuperSens = true;
    entete.niveau->titre = u"Au figuré";
    // Section 3 is filled before section 1, yet the result has the article's own locution first
    // and then section 1 before section 3. The word numbers 99 and 98 come out as 0, so inside a
    // section the number is not passed on.
    Locution(&g.PreteSection(3), u"Chien qui aboie ne mord pas.", u"proverbe", 99);
    Locution(&g.PreteSection(1), u"avoir du chien", u"du charme", 98);
    auto const index = Locutions();
    ASSERT_EQ(index.size(), 3u);
    auto it = index.begin();
    EXPECT_EQ(it->formes, (std::list<UniChaine>{UniChaine(u"chien de garde"), UniChaine(u"chien de garde")}));
    EXPECT_EQ(it->noMot, 17u);
    EXPECT_FALSE(it->proverbe);
    ASSERT_EQ(it->definitions.size(), 1u);
    EXPECT_EQ(it->definitions.front().TexteDefinition()->Texte(), u"gardien");
    ++it;
    EXPECT_EQ(it->formes.front().Texte(), u"avoir du chien");
    EXPECT_FALSE(it->proverbe);
    EXPECT_EQ(it->noMot, 0u);
    ++it;
    EXPECT_TRUE(it->proverbe);
    EXPECT_EQ(it->noMot, 0u);

    g.locutionsFautives.emplace_back();
    g.locutionsFautives.back().sontLocutions = true;
    g.locutionsFautives.back().locutionsFautives.push_back({{UniChaine(u"a"), UniChaine(u"b")}, UniChaine(u"ab"), false});
    g.locutionsFautives.back().locutionsFautives.push_back({{UniChaine(u"a")}, UniChaine(u"seul"), false});
    // This group leaves sontLocutions unset, and its entry must not show up among the locutions.
    g.locutionsFautives.emplace_back();
    g.locutionsFautives.back().locutionsFautives.push_back({{UniChaine(u"0")}, UniChaine(u"pas une locution"), false});
    std::list<Impl::LocutionPourIndex> fautives;
    g.DonneListeLocutionsFautives(fautives);
    ASSERT_EQ(fautives.size(), 2u);
    EXPECT_EQ(fautives.front().formes, std::list<UniChaine>{UniChaine(u"a")});
    EXPECT_EQ(fautives.back().definitions.front().TexteDefinition()->Texte(), u"ab");
}

TEST_F(Index, FamiliarLocutionsLabelsMarksAndPictures)
{
    Locution(nullptr, u"chien de garde", u"gardien");
    Impl::Locution &fam = Locution(nullptr, u"bon chien.", u"brave");
    // The mark sits on the meaning, not on the locution, and still makes the whole locution
    // familiar. Its wording is then listed without the final full stop.
    fam.niveau->sousNiveaux.front()->marques.push_back(Marque(5, u"Familier", 0));
    Impl::Locution &entete = g.AjouteLocution();
    entete.niveau->estSuperSens = true;
    entete.niveau->titre = u"Au figuré";
    std::set<UniChaine> familieres;
    g.DonneListeLocutionsFamilieres(familieres);
    EXPECT_EQ(familieres, std::set<UniChaine>{UniChaine(u"bon chien")});
    // A familiar entry makes every locution familiar.
    g.marquesPremierNiveau.push_back(Marque(6, u"Argot"));
    // Emptied so that the count of 2 comes from the second call alone. The header has no wording
    // and is not counted.
    familieres.clear();
    g.DonneListeLocutionsFamilieres(familieres);
    EXPECT_EQ(familieres.size(), 2u);

    std::list<UniChaine> etiquettes;
    g.DonneListeEtiquetteSens(etiquettes);
    EXPECT_EQ(etiquettes, std::list<UniChaine>{UniChaine(u"Au figuré")});

    Niveau &d = g.AjouteDefinition();
    d.marques.push_back(Marque(7, u"vx"));
    d.exemples.push_back({{Marque(8, u"litt."), Marque(6, u"Argot")}, UniChaine(u"ex"), 0});
    d.AjouteSousNiveau().marques.push_back(Marque(7, u"vx"));
    std::list<uint32_t> codes;
    g.DonneListeMarques(codes);
    // Each number is listed once, although 6 and 7 both occur twice, on different levels. Number 5
    // is missing because it marks a locution and not a sense.
    EXPECT_EQ(codes, (std::list<uint32_t>{6, 8, 7}));
    std::list<UniChaine> premier;
    g.DonneListeMarquesPremierNiveau(premier);
    EXPECT_EQ(premier, std::list<UniChaine>{UniChaine(u"Argot")});

    Impl::Illustration i;
    i.noIllustration = 4;
    d.sousNiveaux.front()->seriesIllustrations.push_back({Impl::tsiIllustration, {i}});
    // The first series already holds its own copy of the picture, so the same variable can be
    // given another number.
    i.noIllustration = 5;
    fam.niveau->seriesIllustrations.push_back({Impl::tsiLien, {i}});
    std::list<int> numeros;
    g.DonneListeNoIllustration(numeros);
    // Senses come before locutions, and the picture of a sense is found although it hangs on a
    // sub-level.
    EXPECT_EQ(numeros, (std::list<int>{4, 5}));
    EXPECT_EQ(g.DonneLstSerieIllustrationsDef().size(), 1u);
    EXPECT_EQ(g.DonneLstSerieIllustrationsLoc().size(), 1u);
}

TEST_F(Index, AnchorsAndForms)
{
    // An article without content still has the anchor of the definitions. Those of the locutions
    // and of the sections appear once there is something to point to.
    auto ancres = g.DonneAncresOuvrages();
    ASSERT_EQ(ancres.size(), 1u);
    EXPECT_EQ(ancres.front().first.Texte(), u"Définitions");
    EXPECT_EQ(ancres.front().second.Texte(), u"def");
    Locution(nullptr, u"chien de garde", u"gardien");
    Impl::Section &proverbes = g.PreteSection(3);
    proverbes.codeSection = u"prov";
    proverbes.libellePluriel = u"Proverbes";
    Locution(&proverbes, u"Chien qui aboie", u"proverbe");
    g.ConsolideStruct();
    g.CalculeCardinalites();
    // Set by hand after the two calls above, so that this is the count DonneAncresOuvrages sees
    // for the section.
    proverbes.nbDansSection = 1;
    ancres = g.DonneAncresOuvrages();
    ASSERT_EQ(ancres.size(), 3u);
    EXPECT_EQ(ancres[1].second.Texte(), u"loc");
    // A section's anchor is made from its own plural label and code, whereas the first two have
    // fixed ones.
    EXPECT_EQ(ancres[2], std::make_pair(UniChaine(u"Proverbes"), UniChaine(u"prov")));

    // While formeWikipedia is empty the headword is used, and a value set there replaces it.
    EXPECT_EQ(g.DonneFormeWikipedia().Texte(), u"France");
    EXPECT_EQ(g.DonneChaineMotAvecPrefixe().Texte(), u"France");
    g.formeWikipedia = u"France (pays)";
    EXPECT_EQ(g.DonneFormeWikipedia().Texte(), u"France (pays)");

    struct Cas {
        char16_t const *etiquette;
        int32_t code;
    };
    // Labels are compared whole, in French or in English: "Population" gives 1, but "Populations"
    // gives 0. Zero stands for an unknown or empty label, so it cannot serve as the code of a real
    // criterion.
    for (Cas const c : {Cas{u"Population", 1}, Cas{u"Populations", 0}, Cas{u"Area", 4}, Cas{u"Languages", 12},
                        Cas{u"Currency", 13}, Cas{u"Gentilé", 5}, Cas{u"Capitale", 6}, Cas{u"MRC de", 10},
                        Cas{u"Pays origine", 255}, Cas{u"", 0}})
        EXPECT_EQ(Impl::CodeCriterePourEtiquette(UniChaine(c.etiquette)), c.code) << S(UniChaine(c.etiquette));
}

} // namespace
