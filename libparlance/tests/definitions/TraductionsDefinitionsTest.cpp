// Translations of the senses: the two groups, merging quasi-equivalent
// translations and their marks, equivalents left out, marks and formulations
// not repeated, the separators, the no-translation marker, the examples
// document (its request text is the page's) and the counts.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/lexical/StructureTraduction.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using outils_definitions::ErreurXML;
using outils_definitions::S;
using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;

// A concrete translation for the tests, with the inherited constructors. The target language is an
// open field so that a test can change it after Cree has built the object; the source language is
// fixed to French.
class Traduction : public StructureTraduction {
public:
    using StructureTraduction::StructureTraduction;
    eLangue LangueCible() const override { return cible; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    // There is no Huffman code to return a reference to, so a path that asks for one ends its test
    // with an exception instead of reading a made-up value.
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
    eLangue cible = eLangue::Anglais;
};

// The using declarations make these members callable from the tests, which drive the generation
// steps one by one and set the content type directly.
class GenerateurTraduit : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLLstTraductions;
    using Impl::GenereXMLTraductionNonApplicable;
    using Impl::SepareLstTraductions;
    using Impl::typeContenuCourant;
};

// Sets the number and the text; the other fields keep the defaults of Marque. The censorship flag
// is set apart, in Cree.
Impl::Marque Marque(int32_t no, char16_t const *texte)
{
    Impl::Marque m;
    m.noMarque = no;
    m.texte = UniChaine(texte);
    return m;
}

// The tests fill this by position, as in {u"dog", 3, 1, {}, {}, false, u"", true}, so a field
// added or moved in the middle changes the meaning of the existing rows. Trailing fields left out
// take the defaults below.
struct Def {
    char16_t const *forme;
    uint32_t sens = 0;
    uint32_t noMot = 1;
    std::vector<uint16_t> codes = {};
    std::vector<Impl::Marque> marques = {};
    bool complementaire = false;
    char16_t const *formulation = u"";
    bool censuree = false;
};

// Turns a row into an object owned by the caller. Codes, texts and numbers go through the
// constructor, but the display marks can be added only once the object exists, through its lent
// list.
std::unique_ptr<StructureTraduction> Cree(Def const &d)
{
    StructureTraduction::Chaines c;
    c.forme = nbk::ChaineN(d.forme);
    c.formulation = nbk::ChaineN(d.formulation);
    nbk::ListeC<uint16_t> codes;
    for (uint16_t const x : d.codes)
        codes.Ajoute(x);
    auto t = std::make_unique<Traduction>(codes, c, d.sens, d.noMot, 255,
                                          d.complementaire ? StructureTraduction::kComplementaire : 0, 0);
    for (Impl::Marque const &m : d.marques)
        t->PreteMarquesAffichage().push_back(m);
    // The censored mark goes after the row's own marks. The flag is set through back(), so it must
    // follow the push_back at once, or it would land on another mark.
    if (d.censuree) {
        t->PreteMarquesAffichage().push_back(Marque(99, u"vulg."));
        t->PreteMarquesAffichage().back().censure = true;
    }
    return t;
}

class Traductions : public testing::Test {
protected:
    Traductions()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chien");
    }
    // Writes one list of translations and returns the XML of that call alone. Each result is also
    // checked to be well formed, including the empty one that some tests expect. The check does
    // not stop the test, so the caller's own expectations still run.
    UniChaine Ecris(std::vector<Def> const &defs, std::list<Impl::ChMarque> const &formulations = {})
    {
        std::vector<std::unique_ptr<StructureTraduction>> t;
        for (Def const &d : defs)
            t.push_back(Cree(d));
        // A test may call this twice on the same generator, so the buffer is emptied before
        // writing.
        g.PreteXML().Vide();
        g.GenereXMLLstTraductions(t, formulations);
        UniChaine x = g.PreteXML();
        EXPECT_EQ(ErreurXML(x), "") << S(x);
        return x;
    }
    // Restarts one unit after each match, so overlapping matches count too: "aa" is found twice in
    // "aaa".
    static int Occurrences(UniChaine const &texte, std::u16string const &partie)
    {
        int n = 0;
        for (size_t p = texte.Texte().find(partie); p != std::u16string::npos; p = texte.Texte().find(partie, p + 1))
            ++n;
        return n;
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    // Must stay declared after contexte: members are built in order of declaration, and the
    // generator is constructed from the context.
    GenerateurTraduit g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

TEST_F(Traductions, EssentialThenComplementaryAndNothingWithoutAnEssentialOne)
{
    EXPECT_TRUE(Ecris({{u"hound", 0, 1, {}, {}, true}}).EstVide());
    // The complementary translation is given first on purpose: the written order must come from
    // the groups, not from the order of the list.
    UniChaine const x = Ecris({{u"hound", 0, 2, {}, {}, true}, {u"dog", 0, 1}});
    std::u16string const &t = x.Texte();
    size_t const essentiel = t.find(u"<traductions type=\"essentiel\" affichage=\"definition\">");
    size_t const complementaire = t.find(u"<traductions type=\"complementaire\" affichage=\"definition\">");
    // These two stop the test. A failed find gives npos, the largest size_t, which would satisfy a
    // "less than" check made against it.
    ASSERT_NE(essentiel, std::u16string::npos) << S(x);
    ASSERT_NE(complementaire, std::u16string::npos);
    EXPECT_LT(essentiel, t.find(u"dog"));
    EXPECT_LT(t.find(u"dog"), complementaire);
    EXPECT_LT(complementaire, t.find(u"hound"));
}

// The censored dog of sense 3 and the plain dog of sense 4 share form and word number, so without
// the filter they would be candidates for merging. The filter has to act before the merge for
// sense 3 to stay out.
TEST_F(Traductions, FilteredContentHidesCensoredTranslationsFromMergingToo)
{
    g.prefsOuvrage.Ajoute(PreferencesOuvrage::kContenuFiltre);
    UniChaine const x = Ecris({{u"dog", 3, 1, {}, {}, false, u"", true}, {u"dog", 4, 1}, {u"pooch", 5, 2}});
    EXPECT_EQ(x.Texte().find(u"vulg."), std::u16string::npos) << S(x);
    // The censored one gave neither its element nor its target sense.
    EXPECT_EQ(x.Texte().find(u"3,"), std::u16string::npos);
    // The space after the name matters: it keeps the group element, traductions, out of the count.
    // The two are dog with sense 4 and pooch.
    EXPECT_EQ(Occurrences(x, u"<traduction "), 2);
    // All censored: nothing.
    EXPECT_TRUE(Ecris({{u"dog", 3, 1, {}, {}, false, u"", true}}).EstVide());
}

// The three dogs share form and word number. Codes 1 and 2 differ, so senses 11 and 12 merge; the
// third repeats the code and the mark of the first, so it is dropped.
TEST_F(Traductions, QuasiEquivalentsMergeTheirSensesAndEquivalentsAreLeftOut)
{
    UniChaine const x = Ecris({{u"dog", 11, 1, {1}, {Marque(1, u"fam.")}},
                               {u"dog", 12, 1, {2}, {Marque(2, u"vx")}},
                               {u"dog", 13, 1, {1}, {Marque(1, u"fam.")}},
                               {u"cur", 14, 2}});
    EXPECT_EQ(Occurrences(x, u"<traduction "), 2) << S(x);
    // The closing quote is part of the search: it shows that the list of senses ends at 12, with
    // nothing added by the dropped equivalent.
    EXPECT_NE(x.Texte().find(u"11,12\""), std::u16string::npos) << S(x);
    // The equivalent of the first is not written and adds no sense.
    EXPECT_EQ(x.Texte().find(u"13"), std::u16string::npos);
    // The merged marks: the first's, "or", the second's.
    size_t const fam = x.Texte().find(u"fam.");
    // The search starts at the first mark because the two letters may well occur earlier in the
    // output.
    size_t const ou = x.Texte().find(u"or", fam);
    size_t const vx = x.Texte().find(u"vx", fam);
    EXPECT_LT(fam, ou);
    EXPECT_LT(ou, vx);
}

TEST_F(Traductions, MergedMarksTable)
{
    // Each text in presents must appear in the output and each in absents must not. Writing the
    // joining word as >or< matches it as the whole content of an element, not as part of another
    // word.
    struct Cas {
        char const *nom;
        std::vector<Impl::Marque> premieres, secondes;
        eLangue langue;
        std::vector<std::u16string> presents, absents;
    };
    // In the third case fam. and Courant meet vx: Courant is dropped and the result reads fam.,
    // or, vx. In the second case nothing of either side is left, not even fam., because the second
    // list holds just a usage mark.
    std::vector<Cas> const cas = {
        {"first without marks: its own (none)", {}, {Marque(2, u"vx")}, eLangue::Anglais, {}, {u"vx", u">or<"}},
        {"second only usage marks: empty list",
         {Marque(1, u"fam.")},
         {Marque(3, u"Figuré")},
         eLangue::Anglais,
         {},
         {u"fam.", u"Figuré"}},
        {"usage marks dropped", {Marque(1, u"fam."), Marque(4, u"Courant")}, {Marque(2, u"vx")}, eLangue::Anglais,
         {u"fam.", u"vx", u">or<"}, {u"Courant"}},
        {"joining word of a French target", {Marque(1, u"fam.")}, {Marque(2, u"vx")}, eLangue::Francais,
         {u">ou<"}, {u">or<"}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::unique_ptr<StructureTraduction>> t;
        // Codes 1 and 2 make the pair quasi-equivalent, so that it merges. The list is built here
        // and not through Ecris because the target language has to change between creation and
        // writing.
        t.push_back(Cree({u"dog", 1, 1, {1}, c.premieres}));
        t.push_back(Cree({u"dog", 2, 1, {2}, c.secondes}));
        // The cast is valid because Cree builds nothing but Traduction objects.
        static_cast<Traduction &>(*t[0]).cible = c.langue;
        static_cast<Traduction &>(*t[1]).cible = c.langue;
        g.PreteXML().Vide();
        g.GenereXMLLstTraductions(t, {});
        UniChaine const x = g.PreteXML();
        EXPECT_EQ(ErreurXML(x), "");
        for (auto const &p : c.presents)
            EXPECT_NE(x.Texte().find(p), std::u16string::npos) << S(UniChaine(p)) << " in " << S(x);
        for (auto const &a : c.absents)
            EXPECT_EQ(x.Texte().find(a), std::u16string::npos) << S(UniChaine(a)) << " in " << S(x);
    }
}

TEST_F(Traductions, RepeatedMarksAndFormulationsAreNotWrittenAgain)
{
    // A formulation in this list counts as already written, so dog, which carries the same one,
    // must not show it.
    std::list<Impl::ChMarque> formulations = {{{}, UniChaine(u"au sens propre"), 0}};
    UniChaine const x = Ecris({{u"dog", 1, 1, {}, {Marque(1, u"fam.")}, false, u"au sens propre"},
                               {u"hound", 2, 2, {}, {Marque(1, u"fam.")}, false, u"de chasse"},
                               {u"cur", 3, 3, {}, {Marque(1, u"fam.")}, false, u"de chasse"}},
                              formulations);
    // Once, long and short.
    EXPECT_EQ(Occurrences(x, u"fam."), 2) << S(x);
    EXPECT_EQ(x.Texte().find(u"au sens propre"), std::u16string::npos);
    // Written with hound and left out for cur, which follows with the same text.
    EXPECT_EQ(Occurrences(x, u"de chasse"), 1);
}

TEST_F(Traductions, SeparatorsComeFromTheNextWrittenTranslation)
{
    UniChaine const x = Ecris({{u"dog", 1, 1, {}, {Marque(1, u"fam.")}},
                               {u"dog", 2, 1, {}, {Marque(1, u"fam.")}, false, u""},
                               {u"hound", 3, 2, {}, {Marque(2, u"vx")}, false, u""},
                               {u"cur", 4, 3, {}, {Marque(3, u"péj.")}, false, u"de chasse"}});
    // dog (1,2 merged) then hound: other marks, empty formulation: the square;
    // hound then cur: another formulation: the dot; none after the last.
    std::u16string const &t = x.Texte();
    EXPECT_NE(t.find(u"separateur=\" \u25AB \""), std::u16string::npos) << S(x);
    EXPECT_NE(t.find(u"separateur=\" \u00B7 \""), std::u16string::npos);
    // Three elements are written, and the last, cur, is the one with the empty separator.
    EXPECT_EQ(Occurrences(x, u"separateur=\"\""), 1);
    EXPECT_LT(t.find(u"\u25AB"), t.find(u"\u00B7"));
}

TEST_F(Traductions, SensesWithoutTranslationAndTheContentTypes)
{
    Niveau &d = g.AjouteDefinition();
    d.texte = u"Animal.";
    d.traductionNonApplicable = true;
    Niveau &e = g.AjouteDefinition();
    e.texte = u"Homme.";
    e.traductions.push_back(Cree({u"cur", 1, 1}));
    // The structure is consolidated and counted once, before the first body is written; the later
    // bodies reuse it under another content type.
    g.ConsolideStruct();
    g.CalculeCardinalites();
    g.GenereXMLCorpsDef();
    UniChaine const corps = g.PreteXML();
    EXPECT_EQ(ErreurXML(corps), "");
    EXPECT_NE(corps.Texte().find(u"<traduction_non_applicable type=\"essentiel\" affichage=\"definition\" >"),
              std::u16string::npos)
        << S(corps);
    EXPECT_NE(corps.Texte().find(u"cur"), std::u16string::npos);
    // The guess-the-word document writes no translation.
    g.PreteXML().Vide();
    g.typeContenuCourant = XMLGenerateurGenerique::tcDefinitionsDevinerMot;
    g.GenereXMLCorpsDef();
    EXPECT_EQ(g.PreteXML().Texte().find(u"traduction"), std::u16string::npos);
    // The one-sense document writes the translations of the sense asked for only.
    g.PreteXML().Vide();
    g.typeContenuCourant = XMLGenerateurGenerique::tcDefinitionSens;
    // The 8 matches the sense number in the position passed next, which selects this definition.
    // The other one, with its no-translation marker, is then left out.
    e.idSens = 8;
    g.MetsPositionsASurligner({{3, -1, 8, false}});
    g.GenereXMLCorpsDef();
    EXPECT_NE(g.PreteXML().Texte().find(u"cur"), std::u16string::npos) << S(g.PreteXML());
    EXPECT_EQ(g.PreteXML().Texte().find(u"traduction_non_applicable"), std::u16string::npos);
}

TEST_F(Traductions, TheExamplesDocumentWritesTheRequestAsText)
{
    struct Cas {
        char const *nom;
        char16_t const *requete;
        bool vide;
    };
    // The last request decodes to "un chien : a dog", so an encoded colon parts the two sides as
    // well. A piece without a colon, or with one side empty, gives no pair, and a request without
    // pairs gives an empty document.
    for (Cas const c : {Cas{"no colon", u"un%20chien;deux", true}, Cas{"empty side", u":dog;cat:", true},
                        Cas{"nothing", u"", true}, Cas{"one pair", u"un%20chien%20%3A%20a%20dog", false}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(g.DonneXMLTraductionExemple(UniChaine(c.requete)).EstVide(), c.vide);
    }
    // Two pairs parted by a semicolon. The first decodes to markup, which must come out escaped as
    // text; the second shows that the blanks around the colon are trimmed and that the pairs after
    // the first are still written.
    UniChaine const hostile = g.DonneXMLTraductionExemple(
        UniChaine(u"%3Cscript%3Ealert(1)%3C%2Fscript%3E:%3Cimg%20src%3Dx%20onerror%3Dalert(2)%3E;b : c"));
    EXPECT_EQ(hostile.Texte().find(u"<script"), std::u16string::npos) << S(hostile);
    EXPECT_EQ(hostile.Texte().find(u"<img"), std::u16string::npos);
    EXPECT_NE(hostile.Texte().find(u"<chaine_exemple>&lt;script&gt;alert(1)&lt;/script&gt;</chaine_exemple>"),
              std::u16string::npos);
    EXPECT_NE(hostile.Texte().find(u"<trad_exemple><chaine_exemple>b</chaine_exemple><chaine_trad_exemple>c"
                                   u"</chaine_trad_exemple></trad_exemple>"),
              std::u16string::npos);
}

// Senses give dog, hound and cur, three in all, sublevels included and the no-translation flag not
// counted. Locutions give two: one in a sublevel, one in a section. A null level counts zero.
TEST_F(Traductions, CountsOverSensesLocutionsAndSections)
{
    Niveau &d = g.AjouteDefinition();
    d.traductions.push_back(Cree({u"dog"}));
    Niveau &s = d.AjouteSousNiveau();
    s.traductions.push_back(Cree({u"hound"}));
    s.traductions.push_back(Cree({u"cur"}));
    s.traductionNonApplicable = true;
    Impl::Locution &l = g.AjouteLocution();
    l.niveau->AjouteSousNiveau().traductions.push_back(Cree({u"watchdog"}));
    Impl::Locution &p = g.PreteSection(3).AjouteLocution();
    p.niveau->traductions.push_back(Cree({u"let sleeping dogs lie"}));
    EXPECT_EQ(g.DonneNbTraductionsDansDefs(), 3);
    EXPECT_EQ(g.DonneNbTraductionsDansLocs(), 2);
    EXPECT_EQ(Impl::DonneNbTraductionsPourNiveau(nullptr), 0);
}

} // namespace
