// Highlighting the headword in the definitions article: the rules for the
// definition texts, the title wordings and the other texts, with and without
// positions; the locution to highlight; the senses to show; links whose
// numbers are negative or beyond the article.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

using outils_definitions::ErreurXML;
using outils_definitions::S;
using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;
using Position = XMLGenerateurDefinitions::_typPositionSurlignement;

// Opens parts of the generator to the tests: a using declaration in a public section gives an
// inherited name public access. Tests can then run one writer on its own, question the matching
// methods directly, and set the numbering counters before calling an inner writer.
class GenerateurSurligne : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::ContientMaLocASurligner;
    using Impl::DoitAfficherSeulementSensSurlignes;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLCorpsLoc;
    using Impl::GenereXMLLstNiveauLocFautives;
    using Impl::DonneListeLocutionsFautivesTriee;
    using Impl::LocsSuperSensContiennentMaLocASurligner;
    using Impl::TitreContientMaLocASurligner;
    using Impl::compteurDefinitions;
    using Impl::compteurLocutions;
    using Impl::dansLocution;
    using Impl::indexLocutionCourante;
};

// How many times the text holds the part.
int Occurrences(UniChaine const &texte, std::u16string const &partie)
{
    int n = 0;
    std::u16string const &t = texte.Texte();
    // The search resumes one character after the last match, so overlapping matches count too:
    // "aa" is found twice in "aaa".
    for (size_t p = t.find(partie); p != std::u16string::npos; p = t.find(partie, p + 1))
        ++n;
    return n;
}

// The generator is set to highlight the form "chien" in an article of that headword. A test adds
// content with Sens and Locution, sets positions or a locution, then usually writes one section
// with Ecris and counts the surlignay elements.
class Surlignage : public testing::Test {
protected:
    Surlignage()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chien");
        g.MetsChaineASurligner(UniChaine(u"chien"));
    }
    Niveau &Sens(char16_t const *texte, uint32_t id)
    {
        Niveau &d = g.AjouteDefinition();
        d.texte = UniChaine(texte);
        d.idSens = id;
        return d;
    }
    // Appends a locution or, with entete, a heading to the same list. A heading gets no wording
    // group and covers the locutions that follow it, up to the next heading. A null sens leaves
    // the entry without a definition.
    Impl::Locution &Locution(char16_t const *libelle, char16_t const *sens, int32_t numero = 0, bool entete = false)
    {
        Impl::Locution &l = g.AjouteLocution();
        l.niveau->estSuperSens = entete;
        l.niveau->titre = UniChaine(libelle);
        if (!entete) {
            l.groupesVarSyn.emplace_back();
            l.groupesVarSyn.back().variantes.push_back({UniChaine(libelle), numero, 0, false, {}, {}, {}});
        }
        if (sens)
            l.niveau->AjouteSousNiveau().texte = UniChaine(sens);
        return l;
    }
    // Runs one writer over the current content, checks that the XML is well formed, and returns it
    // by value, so that a result already held survives the next call.
    UniChaine Ecris(void (GenerateurSurligne::*ecrivain)())
    {
        // Content may have been added since the last call, and the highlighting rules depend on
        // how many definitions there are, so structure and cardinalities are brought up to date
        // before writing.
        g.ConsolideStruct();
        g.CalculeCardinalites();
        // Without this, a second call in the same test would also count the highlights written by
        // the first.
        g.PreteXML().Vide();
        (g.*ecrivain)();
        EXPECT_EQ(ErreurXML(g.PreteXML()), "");
        return g.PreteXML();
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurSurligne g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

TEST_F(Surlignage, WithoutPositionsOnlyAnEntryOfSeveralDefinitionsHighlightsItsDefinitions)
{
    struct Cas {
        int nbSens;
        int surlignesAttendus; // in the definitions and the example
    };
    // With one sense, only the example is highlighted, which gives 1. With two, both definitions
    // are highlighted as well: 2 + 1 = 3.
    for (Cas const c : {Cas{1, 1}, Cas{2, 3}}) {
        SCOPED_TRACE(c.nbSens);
        // A fresh generator for each case, since AjouteDefinition adds to the article and the
        // number of definitions is what the case varies.
        GenerateurSurligne h{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
        h.PreteMotHomographe() = g.PreteMotHomographe();
        h.MetsChaineASurligner(UniChaine(u"chien"));
        for (int i = 0; i < c.nbSens; ++i) {
            Niveau &d = h.AjouteDefinition();
            d.texte = u"Un chien.";
            d.idSens = static_cast<uint32_t>(i + 1);
            if (i == 0)
                d.exemples.push_back({{}, UniChaine(u"Mon chien."), 0});
        }
        h.ConsolideStruct();
        h.CalculeCardinalites();
        h.GenereXMLCorpsDef();
        // The example (a text outside definitions) is highlighted either way.
        EXPECT_EQ(Occurrences(h.PreteXML(), u"<surlignay>"), c.surlignesAttendus)
            << QString::fromStdU16String(h.PreteXML().Texte()).toStdString();
    }
}

TEST_F(Surlignage, APositionHighlightsOnlyTheDefinitionItNamesAndNothingElse)
{
    Niveau &premier = Sens(u"Le chien aboie.", 1);
    premier.exemples.push_back({{}, UniChaine(u"Un chien."), 0});
    Sens(u"Un autre chien.", 2);
    // Kind 1 names a definition: here -1 stands for outside any locution, 0 for the first
    // definition, and false for not a construction to avoid. Once a position is set, the example
    // and the second definition lose the highlight they would have without one.
    g.MetsPositionsASurligner({{1, -1, 0, false}});
    UniChaine const corps = Ecris(&GenerateurSurligne::GenereXMLCorpsDef);
    EXPECT_EQ(Occurrences(corps, u"<surlignay>"), 1);
    // The empty premiersurlignement element comes just before the first highlight, which wraps the
    // word and not the sentence.
    EXPECT_NE(corps.Texte().find(u"<atome>Le <premiersurlignement/><surlignay>chien</surlignay> aboie."),
              std::u16string::npos)
        << QString::fromStdU16String(corps.Texte()).toStdString();
}

TEST_F(Surlignage, ANamedDefinitionIsHighlightedWholeWhenNoFormIsKnown)
{
    // Clears the form set by the fixture. With no word to look for, the definition named by its
    // number, 1 for the second, is marked from end to end.
    g.MetsChaineASurligner(UniChaine());
    Sens(u"Animal domestique.", 1);
    Sens(u"Homme vil.", 2);
    g.MetsPositionsASurligner({{1, -1, 1, false}});
    UniChaine const corps = Ecris(&GenerateurSurligne::GenereXMLCorpsDef);
    EXPECT_EQ(Occurrences(corps, u"<surlignay>"), 1);
    EXPECT_NE(corps.Texte().find(u"<surlignay>Homme vil.</surlignay>"), std::u16string::npos)
        << QString::fromStdU16String(corps.Texte()).toStdString();
}

TEST_F(Surlignage, ASingleDefinitionIsNeverHighlightedEvenWhenNamed)
{
    Sens(u"Le chien.", 1);
    // The position does match the definition, but the rule for an article with a single definition
    // wins over it.
    g.MetsPositionsASurligner({{1, -1, 0, false}});
    EXPECT_EQ(Occurrences(Ecris(&GenerateurSurligne::GenereXMLCorpsDef), u"<surlignay>"), 0);
}

TEST_F(Surlignage, NumbersFromALinkThatNameNothingHighlightNothing)
{
    // In order: a definition number below zero, one past the end, a locution number below -1, one
    // past the end, right numbers with the flag for constructions to avoid, and a negative sense.
    // A position is still set in each case, so the rule without positions must not come back; it
    // would highlight both definitions.
    for (Position const p : {Position{1, -1, -1, false}, Position{1, -1, 99, false}, Position{1, -5, 0, false},
                             Position{1, 7, 0, false}, Position{1, -1, 0, true}, Position{3, -1, -4, false}}) {
        SCOPED_TRACE(p.second);
        GenerateurSurligne h{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
        h.PreteMotHomographe() = g.PreteMotHomographe();
        h.MetsChaineASurligner(UniChaine(u"chien"));
        h.AjouteDefinition().texte = u"Le chien.";
        h.AjouteDefinition().texte = u"Un chien.";
        h.MetsPositionASurligner(p);
        h.ConsolideStruct();
        h.CalculeCardinalites();
        h.GenereXMLCorpsDef();
        EXPECT_EQ(ErreurXML(h.PreteXML()), "");
        EXPECT_EQ(Occurrences(h.PreteXML(), u"<surlignay>"), 0);
    }
}

TEST_F(Surlignage, OnePositionReplacesTheSetAndTheSetCanBeGivenBack)
{
    g.MetsPositionsASurligner({{1, -1, 0, false}, {2, 0, 0, false}, {3, -1, 4, false}});
    EXPECT_EQ(g.PretePositionsASurligner().size(), 3u);
    // One kind 3 position among the three is enough to restrict the document to the named senses.
    EXPECT_TRUE(g.DoitAfficherSeulementSensSurlignes());
    g.MetsPositionASurligner({1, -1, 2, false});
    // The kind 3 position went with the rest of the old set, and the restriction must go with it.
    EXPECT_EQ(g.PretePositionsASurligner(), (std::set<Position>{{1, -1, 2, false}}));
    EXPECT_FALSE(g.DoitAfficherSeulementSensSurlignes());
    // Given its own set, the generator keeps it.
    g.MetsPositionsASurligner(g.PretePositionsASurligner());
    // If the argument refers to the generator's own set, clearing that set before reading the
    // argument would leave nothing; the size of 1 guards against this.
    EXPECT_EQ(g.PretePositionsASurligner().size(), 1u);
    // Ordered by kind, then flag, then the numbers.
    EXPECT_LT((Position{1, 5, 5, false}), (Position{1, 0, 0, true}));
    EXPECT_LT((Position{1, 9, 9, true}), (Position{2, 0, 0, false}));
}

TEST_F(Surlignage, ALocutionTitleIsHighlightedOnlyWhenAKind2PositionNamesIt)
{
    g.AjouteDefinition().texte = u"Animal.";
    g.AjouteDefinition().texte = u"Homme.";
    // Wordings are numbered from 0 across the locutions: "chien de garde" 0, "chien de berger" 1,
    // "temps de chien" 2, its variant "temps de chiens" 3, "chienne de vie" 4. The positions below
    // count on this order.
    Locution(u"chien de garde", u"gardien");
    Locution(u"chien de berger", u"qui garde les moutons");
    // The sense holds "chien" too, which brings the count without positions to 4: three titles and
    // this definition.
    Impl::Locution &double_ = Locution(u"temps de chien", u"un sale temps de chien");
    double_.groupesVarSyn.back().variantes.push_back({UniChaine(u"temps de chiens"), 0, 0, false, {}, {}, {}});
    Locution(u"chienne de vie", u"vie dure");
    // Without positions every wording is highlighted.
    UniChaine corps = Ecris(&GenerateurSurligne::GenereXMLCorpsLoc);
    // Whole words only: "chiens" and "chienne" are other words.
    EXPECT_EQ(Occurrences(corps, u"<surlignay>chien</surlignay>"), 4);
    // The second wording, looked up with the numbers as they stand before it
    // is counted: after wording 0 and its one definition.
    g.MetsPositionASurligner({2, 0, 1, false});
    corps = Ecris(&GenerateurSurligne::GenereXMLCorpsLoc);
    // Kind 2 addresses titles, so the sense texts lose their highlight as well and one is left in
    // the whole section.
    EXPECT_EQ(Occurrences(corps, u"<surlignay>"), 1);
    EXPECT_NE(corps.Texte().find(u">chien de garde</varsyn_texte>"), std::u16string::npos);
    EXPECT_NE(corps.Texte().find(u"<surlignay>chien</surlignay> de berger"),
              std::u16string::npos)
        << QString::fromStdU16String(corps.Texte()).toStdString();
    // The first definition after the fourth wording (the third locution has
    // two wordings, numbered 2 and 3).
    g.MetsPositionASurligner({1, 3, 0, false});
    corps = Ecris(&GenerateurSurligne::GenereXMLCorpsLoc);
    EXPECT_EQ(Occurrences(corps, u"<surlignay>"), 1);
    EXPECT_NE(corps.Texte().find(u"<atome>un sale temps de <surlignay>chien"),
              std::u16string::npos)
        << QString::fromStdU16String(corps.Texte()).toStdString();
    // Wording 2 belongs to the same locution, but the definition is counted after both wordings,
    // so it answers to 3 and not to 2.
    g.MetsPositionASurligner({1, 2, 0, false});
    EXPECT_EQ(Occurrences(Ecris(&GenerateurSurligne::GenereXMLCorpsLoc), u"<surlignay>"), 0);
}

TEST_F(Surlignage, TheLocutionToHighlightIsFoundByTextNumberOrLanguage)
{
    // Sets one wording (libelle, numero) against one request (aSurligner, noVarSyn); a match by
    // either text or number is enough. On length, "chiens de garde" has 15 characters for the 14
    // asked and passes, while "chien de garde!!" has 16 for 14 and fails.
    struct Cas {
        char16_t const *libelle;
        int32_t numero;
        char16_t const *aSurligner;
        int32_t noVarSyn;
        bool attendu;
    };
    Cas const cas[] = {
        {u"Chien de garde", 0, u"chien de garde", 0, true},   // case aside
        {u"chien de gardé", 0, u"chien de garde", 0, false},  // accents count
        {u"chiens de garde", 0, u"chiens de gard", 0, true},  // one more character
        {u"chien de garde!!", 0, u"chien de garde", 0, false}, // two more
        {u"chien de garde", 12, u"", 12, true},              // by number
        {u"chien de garde", 0, u"", 0, false},               // number 0 names none
        {u"chien", 0, u"chien de garde", 0, false},          // shorter
        {u"", 0, u"", 0, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(QString::fromStdU16String(c.libelle).toStdString());
        GenerateurSurligne h{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
        Impl::Locution &l = h.AjouteLocution();
        l.groupesVarSyn.emplace_back();
        l.groupesVarSyn.back().variantes.push_back({UniChaine(c.libelle), c.numero, 0, false, {}, {}, {}});
        h.MetsLocutionASurligner(UniChaine(c.aSurligner));
        h.noVarSynASurligner = c.noVarSyn;
        // The list holds just this locution, so the test on one locution and the test on the whole
        // list must give the same answer.
        EXPECT_EQ(h.TitreContientMaLocASurligner(&l), c.attendu);
        EXPECT_EQ(h.ContientMaLocASurligner(h.locutions), c.attendu);
    }
    // The language's own rule.
    Impl::Locution &l = g.AjouteLocution();
    l.groupesVarSyn.emplace_back();
    l.groupesVarSyn.back().variantes.push_back({UniChaine(u"se faire chien"), 0, 0, false, {}, {}, {}});
    EXPECT_FALSE(g.TitreContientMaLocASurligner(&l));
    // The rule is a replaceable function that receives the wording. The same locution failed just
    // before, as nothing was asked for in g; with the rule in place it matches without any
    // request.
    g.locutionASurlignerSelonLangue = [](UniChaine const &t) { return t == UniChaine(u"se faire chien"); };
    EXPECT_TRUE(g.TitreContientMaLocASurligner(&l));
    // Null is an accepted argument and matches nothing, even while the language's rule is set.
    EXPECT_FALSE(g.TitreContientMaLocASurligner(nullptr));
}

TEST_F(Surlignage, AFragmentSetsTheVariantOnlyForALocution)
{
    // Encodes a real identifier instead of using a literal, so the test follows the encoding if it
    // changes. Type 3 makes it a locution, whose noMot becomes the variant number; type 0 makes it
    // a word.
    auto fragment = [](unsigned int type, unsigned int noMot) {
        return IdentificateurMotUniversel(eLangue::Francais, nbk::ChaineN("dico"), noMot, 1, UniChaine(),
                                          UniChaine(u"chien de garde"), UniChaine(), UniChaine(), UniChaine(), type,
                                          0, {})
            .FragmentEncoday();
    };
    g.MetsLocutionASurlignerAvecFragmentEncoday(fragment(3, 77));
    EXPECT_EQ(g.DonneNoVarSynASurligner(), 77);
    // A word, or a fragment that does not decode, keeps the earlier choice.
    g.MetsLocutionASurlignerAvecFragmentEncoday(fragment(0, 5));
    g.MetsLocutionASurlignerAvecFragmentEncoday(UniChaine(u"n'importe quoi"));
    g.MetsLocutionASurlignerAvecFragmentEncoday(UniChaine());
    // Had the word's fragment been taken, the number would be 5; had a failed decoding reset it,
    // 77 would be lost.
    EXPECT_EQ(g.DonneNoVarSynASurligner(), 77);
}

TEST_F(Surlignage, TheOneLocutionDocumentShowsOnlyThatLocutionAndItsHeading)
{
    g.AjouteDefinition().texte = u"Animal.";
    // By index, the list will hold a locution at 0, a heading at 1, the locution asked for at 2,
    // another heading at 3 and a last locution at 4. The output must keep 1 and 2 and drop the
    // others.
    Locution(u"chien de garde", u"gardien");
    Locution(u"Au figuré", nullptr, 0, true);
    Locution(u"temps de chien", u"mauvais temps");
    Locution(u"Familier", nullptr, 0, true);
    Locution(u"chienne de vie", u"vie dure");
    g.MetsLocutionASurligner(UniChaine(u"temps de chien"));
    g.seulementLocutionASurligner = true;
    UniChaine const corps = Ecris(&GenerateurSurligne::GenereXMLCorpsLoc);
    std::u16string const &t = corps.Texte();
    EXPECT_NE(t.find(u"Au figuré"), std::u16string::npos);
    // The wording asked for is wrapped whole, not just the headword inside it.
    EXPECT_NE(t.find(u"<premiersurlignement/><surlignay>temps de chien</surlignay>"), std::u16string::npos)
        << QString::fromStdU16String(t).toStdString();
    for (char16_t const *absent : {u"chien de garde", u"Familier", u"chienne de vie"})
        EXPECT_EQ(t.find(absent), std::u16string::npos) << QString::fromStdU16String(absent).toStdString();
    // The heading's test looks only up to the next heading.
    auto it = g.locutions.cbegin();
    // Index 3 is the heading "Familier". The locution asked for stands before it, at 2, so the
    // answer is false; starting from the heading at 1, the search meets it before the next
    // heading.
    std::advance(it, 3);
    EXPECT_FALSE(g.LocsSuperSensContiennentMaLocASurligner(it, g.locutions.cend()));
    auto const avant = it;
    it = std::next(g.locutions.cbegin());
    EXPECT_TRUE(g.LocsSuperSensContiennentMaLocASurligner(it, g.locutions.cend()));
    // The look-ahead must leave the iterator on the heading; a caller walking the list with it
    // would otherwise skip locutions.
    EXPECT_EQ(it, std::next(g.locutions.cbegin()));
    (void)avant;
}

TEST_F(Surlignage, SensesToShowAreFoundThroughSubLevelsAndNotesButNeverBySuperSenseIds)
{
    Niveau &super = g.AjouteDefinition();
    super.estSuperSens = true;
    super.idSens = 5;
    super.titre = u"Zoologie";
    Niveau &d = super.AjouteSousNiveau();
    d.idSens = 6;
    d.texte = u"Canidé.";
    // The note has the same sense, 6, as its sibling but annotates sense 9, so 9 can be reached
    // only through idSensAnnote.
    Niveau &note = super.AjouteSousNiveau();
    note.estAnnotation = true;
    note.idSensAnnote = 9;
    note.idSens = 6;
    note.texte = u"Note.";
    Sens(u"Homme vil.", 7);

    struct Cas {
        int32_t sens;
        bool superAttendu;
    };
    // 5 is the super-sense's own number and must not match; 6 and 9 are found beneath it; 7
    // belongs to a separate definition; -1 names no sense.
    for (Cas const c : {Cas{5, false}, Cas{6, true}, Cas{9, true}, Cas{7, false}, Cas{-1, false}}) {
        SCOPED_TRACE(c.sens);
        EXPECT_EQ(super.ContientSensASurligner({{3, -1, c.sens, false}}), c.superAttendu);
    }
    // Kind-3 positions restrict the document to their senses.
    g.MetsPositionsASurligner({{3, -1, 7, false}});
    UniChaine const corps = Ecris(&GenerateurSurligne::GenereXMLCorpsDef);
    // None of the senses under the super-sense is 7, so its whole branch is left out.
    EXPECT_EQ(corps.Texte().find(u"Canidé"), std::u16string::npos);
    EXPECT_NE(corps.Texte().find(u"Homme vil."), std::u16string::npos);
    // A deep chain is walked without the thread's stack.
    Niveau *n = &g.AjouteDefinition();
    // Each turn goes one level deeper, so the number looked for sits 1000 levels below the
    // definition and is found only if the whole chain is walked.
    for (int i = 0; i < 1000; ++i)
        n = &n->AjouteSousNiveau();
    n->idSens = 4242;
    EXPECT_TRUE(g.definitions.back()->ContientSensASurligner({{3, -1, 4242, false}}));
}

TEST_F(Surlignage, ConstructionsToAvoidNeedTheFlagInTheirPositions)
{
    g.AjouteDefinition().texte = u"Animal.";
    g.AjouteDefinition().texte = u"Homme.";
    g.locutionsFautives.emplace_back();
    Impl::LocutionFautivePourMarque &groupe = g.locutionsFautives.back();
    groupe.sontLocutions = true;
    groupe.locutionsFautives.push_back({{UniChaine(u"chien de faïence")}, UniChaine(u"Un chien figé."), false});
    // The writer below takes the sorted list as an argument, which does not fit the pointer type
    // that Ecris accepts, so the steps of Ecris are done by hand.
    g.ConsolideStruct();
    g.CalculeCardinalites();
    for (bool drapeau : {false, true}) {
        SCOPED_TRACE(drapeau);
        // The numbers are the same in both passes and only the flag differs. The wording and its
        // text both contain "chien", but kind 1 addresses the definition text, so the flagged pass
        // gives one highlight and not two.
        g.MetsPositionASurligner({1, 0, 0, drapeau});
        g.PreteXML().Vide();
        // Both passes must start from the same numbering, or the second would count on from the
        // first. With the locution numbers at -1 and the definitions at 0, the first construction
        // answers to the position's 0, 0.
        g.indexLocutionCourante = -1;
        g.compteurLocutions = -1;
        g.compteurDefinitions = 0;
        g.dansLocution = true;
        g.GenereXMLLstNiveauLocFautives(g.DonneListeLocutionsFautivesTriee());
        EXPECT_EQ(ErreurXML(g.PreteXML()), "");
        EXPECT_EQ(Occurrences(g.PreteXML(), u"<surlignay>"), drapeau ? 1 : 0)
            << QString::fromStdU16String(g.PreteXML().Texte()).toStdString();
    }
    // The faulty wording asked for is highlighted whole.
    g.MetsPositionsASurligner({});
    // Matching by text does not depend on the numbering, so the counters are left as the loop
    // ended.
    g.MetsLocutionASurligner(UniChaine(u"chien de faïence"));
    g.PreteXML().Vide();
    g.GenereXMLLstNiveauLocFautives(g.DonneListeLocutionsFautivesTriee());
    EXPECT_NE(g.PreteXML().Texte().find(u"<surlignay>chien de faïence</surlignay>"), std::u16string::npos);
}

TEST_F(Surlignage, ASynonymicVariantOfASenseIsHighlightedByTextOrNumber)
{
    Niveau &d = Sens(u"Animal.", 1);
    d.variantesSynonymiques.push_back({UniChaine(u"toutou"), {}, 31, 0, {}, {}, {}});
    d.variantesSynonymiques.push_back({UniChaine(u"clébard"), {}, 32, 0, {}, {}, {}});
    d.variantesSynonymiques.push_back({UniChaine(u"cabot"), {}, 0, 0, {}, {}, {}});
    // The number and the text requested hold side by side: "toutou" matches by text although its
    // number is 31, "clébard" matches by 32, and "cabot", with number 0 and another text, matches
    // neither way.
    g.noVarSynASurligner = 32;
    g.MetsLocutionASurligner(UniChaine(u"toutou"));
    UniChaine const corps = Ecris(&GenerateurSurligne::GenereXMLCorpsDef);
    EXPECT_NE(corps.Texte().find(u"<surlignay>toutou</surlignay>"), std::u16string::npos);
    EXPECT_NE(corps.Texte().find(u"<surlignay>clébard</surlignay>"), std::u16string::npos);
    EXPECT_EQ(corps.Texte().find(u"<surlignay>cabot"), std::u16string::npos);
    // Two highlights but one marker: it belongs to the first alone, so a jump to it has a single
    // target.
    EXPECT_EQ(Occurrences(corps, u"<premiersurlignement/>"), 1);
}

TEST(SurlignageNom, TheAnchorName)
{
    // Pinned letter for letter, capitals included, because an anchor is found by its exact name.
    EXPECT_EQ(XMLGenerateurDefinitions::NomAncrePremierSurlignement().Texte(), u"PremierSurlignement");
}

} // namespace
