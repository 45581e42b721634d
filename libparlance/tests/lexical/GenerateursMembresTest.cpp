// The members of the article generators that the lexical interface sets and
// reads: the headword and its link homographs, the page kind, the counters and
// sections of the definitions article, and the work identifier of each
// generator.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "libparlance/articles/XMLGenerateurEtymologie.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/lexical/MotFaux.h"
#include "libparlance/tests/lexical/MultiMotsFactices.h"
#include "libparlance/tests/fixture/GenerateurSansPage.h"

namespace {

using MotHomographePourLien = XMLGenerateurOuvrageImpl::MotHomographePourLien;
using fixture::GenerateurDefinitionsFixture;
using lexicalfactice::PageMultiMotsFactice;

// Wraps an abstract or page-bound generator class so that a test can build it as a plain local
// object, with the arguments of its own constructor.
template <typename Base>
using Concret = fixture::GenerateurSansPage<Base>;

// Holds the context that each test hands to its generators. As a fixture member it is built before
// the test body and destroyed after it, so it outlives the generators declared there.
class GenerateursMembres : public testing::Test {
protected:
    // NiceMock stays quiet about calls for which no expectation is set, so the generators may read
    // the context without filling the test log.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
};

TEST_F(GenerateursMembres, WorkIdentifiers)
{
    GenerateurDefinitionsFixture definitions(contexte, UniChaine(u"table"), fixture::ArticleFixture());
    Concret<XMLGenerateurSynonymesImpl> synonymes(contexte, "fr", nbk::TableTriee<UniChaine, UniChaine>(), false,
                                                  false);
    Concret<XMLGenerateurCitationsImpl> citations(contexte);
    Concret<XMLGenerateurEtymologieImpl> etymologie(contexte, nullptr, nullptr,
                                                    diacro::ListeInfoEtymologieUtilisateur());
    Concret<XMLGenerateurGuideImpl> guide(contexte, eLangue::Francais, 12, UniChaine(u"a.html"), UniChaine());
    PageMultiMotsFactice multi(contexte, UniChaine(u"table"));
    Concret<XMLGenerateurGuideImpl> const &guideConst = guide;

    // The cases hold pointers to the common base class, so one loop can question generators of six
    // different types.
    struct Cas {
        char const *nom;
        XMLGenerateurOuvrageImpl const *generateur;
        char16_t const *identifiant;
    };
    Cas const cas[] = {
        {"definitions", &definitions, u"def"}, {"synonymes", &synonymes, u"syn"},
        {"citations", &citations, u"citation"}, {"etymologie", &etymologie, u"etymologie"},
        {"guide", &guideConst, u"guide"},       {"multimot sans resultat", &multi, u"multimot"},
    };
    // This loop has to run before the MetsTypePage calls below: it checks that a newly built
    // generator starts as kPageArticle, and the definitions generator changes kind afterwards.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.generateur->IdentifiantOuvrage(), UniChaine(c.identifiant));
        EXPECT_EQ(c.generateur->TypePage(), XMLGenerateurOuvrageImpl::kPageArticle);
    }
    // Both values are the ones given to the constructor above, 12 and a.html.
    EXPECT_EQ(guide.NoArticle(), 12);
    EXPECT_EQ(guide.NomFichier(), UniChaine(u"a.html"));

    // A definitions page without work identifier.
    definitions.MetsTypePage(XMLGenerateurOuvrageImpl::kPageSansIdentifiant);
    EXPECT_EQ(definitions.IdentifiantOuvrage(), UniChaine());
    // Leaving kPageSansIdentifiant brings "def" back, so the identifier follows the current page
    // kind and is not lost once it has been empty.
    definitions.MetsTypePage(XMLGenerateurOuvrageImpl::kPageMultiMotsTraductions);
    EXPECT_EQ(definitions.IdentifiantOuvrage(), UniChaine(u"def"));

    // A multi-word page without result shows as definitions only when it comes
    // from an unknown word.
    multi.ProvientDeMotInconnu(true);
    EXPECT_EQ(multi.IdentifiantOuvrage(), UniChaine(u"def"));
    // One default-built result is enough to turn the page back to "multimot", although the
    // unknown-word flag set above is still true. EstSlmtMotInconnu therefore needs both the flag
    // and an empty result list.
    multi.PreteResultats().emplace_back();
    EXPECT_EQ(multi.IdentifiantOuvrage(), UniChaine(u"multimot"));
    EXPECT_FALSE(multi.EstSlmtMotInconnu());
}

TEST_F(GenerateursMembres, DefinitionCountersAndSections)
{
    GenerateurDefinitionsFixture g(contexte, UniChaine(u"table"), fixture::ArticleFixture());
    using G = XMLGenerateurDefinitionsImpl;
    // Pairs a slot of the counter array with the getter that must read it. std::function accepts
    // the member function pointers directly and calls them on the generator passed in.
    struct Cas {
        char const *nom;
        G::Compteur compteur;
        std::function<int32_t(G const &)> lecture;
    };
    Cas const cas[] = {
        {"locutions", G::kNbLocutions, &G::DonneNbLoc},
        {"locutions fautives", G::kNbLocutionsFautives, &G::DonneNbLocsFautives},
        {"illustrations defs", G::kNbIllustrationsDansDefs, &G::DonneNbDeIllustrationsDansDefs},
        {"liens illustrations defs", G::kNbLiensIllustrationsDansDefs, &G::DonneNbDeLiensVersIllustrationsDansDefs},
        {"illustrations locs", G::kNbIllustrationsDansLocs, &G::DonneNbDeIllustrationsDansLocs},
        {"liens illustrations locs", G::kNbLiensIllustrationsDansLocs, &G::DonneNbDeLiensVersIllustrationsDansLocs},
        {"cartes", G::kNbCartes, &G::DonneNbDeCartes},
        {"vedettes defs", G::kNbVedettesDansDef, &G::DonneNbVedettesDansDef},
        {"vedettes locs", G::kNbVedettesDansLoc, &G::DonneNbVedettesDansLoc},
        {"mots", G::kNbMots, &G::DonneNbMots},
        {"notes", G::kNbNotes, &G::DonneNbNotes},
    };
    // Every counter is filled before the first one is read, each with its own value: slot 5 holds
    // 105, slot 6 holds 106. A getter that reads a neighbouring slot then returns a wrong number
    // instead of passing by luck.
    for (Cas const &c : cas)
        g.compteurs[c.compteur] = 100 + c.compteur;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.lecture(g), 100 + c.compteur);
    }

    // The key uses the upper 32 bits on purpose. If it were cut to 32 bits it would become 1, and
    // the lookup of section 1 below would give 42 instead of 0.
    g.PreteSection(0xFFFFFFFF00000001ull).nbDansSection = 42;
    EXPECT_EQ(g.DonneNbDansSection(0xFFFFFFFF00000001ull), 42);
    // A section that was never written counts as 0; reading it is not an error.
    EXPECT_EQ(g.DonneNbDansSection(1), 0);
    EXPECT_EQ(g.DonneNbDansSection(0), 0);
}

TEST_F(GenerateursMembres, TheHeadwordComesFromALinkHomograph)
{
    // The spelling arguments all differ, so two of them swapped on the way to the headword would
    // show in the expectations below.
    MotHomographePourLien const lien(eLangue::Francais, nbk::ChaineN(u"FR"), 17, 3, UniChaine(u"id"),
                                     UniChaine(u"clé"), UniChaine(u"cle"), UniChaine(u"porte-\u2060clé"),
                                     UniChaine(u"porte-"), UniChaine(), UniChaine(u"n."), UniChaine(u"nom masculin"),
                                     true, 9, nbk::ListeC<unsigned char>{1, 2}, false, UniChaine(u"CLE1"),
                                     UniChaine(u"CLE3"), true);
    GenerateurDefinitionsFixture g(contexte, UniChaine(u"porte-clé"), fixture::ArticleFixture());
    // A generator on which no headword has been set yet is not censored, which gives the check
    // after MetsVedette a known starting point.
    EXPECT_FALSE(g.EstVedetteCensuree());
    g.MetsVedette(lien, true);
    EXPECT_EQ(g.PreteClePrimaireVedette(), UniChaine(u"CLE1"));
    EXPECT_EQ(g.PreteClePrimaireFlexionVedette(), UniChaine(u"CLE3"));
    EXPECT_TRUE(g.EstVedetteCensuree());
    EXPECT_EQ(g.DonneCategorie(), UniChaine(u"nom masculin"));
    EXPECT_EQ(g.DonneCategorieAbreg(), UniChaine(u"n."));
    // The canonical form keeps the invisible word joiner U+2060 between the hyphen and the word.
    EXPECT_EQ(g.DonneFormeCanonique(), UniChaine(u"porte-\u2060clé"));
    XMLGenerateurOuvrageImpl::MotHomographe const &vedette = g.PreteMotHomographe();
    EXPECT_EQ(vedette.DonneLangue(), eLangue::Francais);
    EXPECT_EQ(vedette.GraphieSansAffixe(), UniChaine(u"clé"));
    EXPECT_EQ(vedette.GraphieSansHTML(), UniChaine(u"cle"));
    // No constructor argument holds this text: it is the prefix "porte-" followed by the form
    // without markup, "cle".
    EXPECT_EQ(vedette.FCanonSansHTML(), UniChaine(u"porte-cle"));
    EXPECT_TRUE(vedette.EstDicoPerso());
    EXPECT_FALSE(vedette.EstMotInconnu());
    // These three values are asked of the link homograph itself and not of the generator's
    // headword.
    EXPECT_EQ(lien.NoMotParent(), 9);
    EXPECT_EQ(lien.NosFlexions().Taille(), 2u);
    EXPECT_TRUE(lien.EstAfficheEnEntree());

    // A later headword replaces every part, the censored flag included.
    g.MetsVedette(MotHomographePourLien(nullptr, eLangue::Anglais, UniChaine(u"<v>x</v>"), UniChaine(u"x"),
                                        UniChaine(u"x")),
                  false);
    EXPECT_FALSE(g.EstVedetteCensuree());
    EXPECT_EQ(g.PreteClePrimaireVedette(), UniChaine());
    EXPECT_EQ(g.DonneCategorie(), UniChaine());
    // This homograph was built with a null word result, and that makes it an unknown word. The
    // last test shows the opposite with a word given.
    EXPECT_TRUE(g.PreteMotHomographe().EstMotInconnu());
    EXPECT_EQ(g.PreteMotHomographe().DonneLangue(), eLangue::Anglais);
}

TEST_F(GenerateursMembres, LinkHomographsFromWordResults)
{
    lexicalfactice::MotFaux mot(u"table", 31);
    MotHomographePourLien const depuisMot(nullptr, mot, 4);
    // The expected values are read from the word itself, so the test checks the copying and does
    // not depend on which keys or spelling MotFaux supplies.
    EXPECT_EQ(depuisMot.GraphieSansAffixe(), mot.ChaineMotSansAffixes());
    EXPECT_EQ(depuisMot.NoMot(), mot.NoMot());
    // The parent number comes from the third constructor argument, not from the word.
    EXPECT_EQ(depuisMot.NoMotParent(), 4);
    EXPECT_EQ(depuisMot.ClePrimaireMot(), mot.DonneClePrimaire(kClePrimaireMot));
    EXPECT_EQ(depuisMot.ClePrimaireMotFlexion(), mot.DonneClePrimaire(kClePrimaireFormeFlechie));
    EXPECT_EQ(depuisMot.CategLongue(), UniChaine()); // no interface, no long category

    MotHomographePourLien const texte(&mot, eLangue::Francais, UniChaine(u"mettre la <v>table</v>"),
                                      UniChaine(u"mettre la table"), UniChaine(u"mettre la table"));
    // With a word and explicit texts, the spelling is the given text with its markup, while the
    // primary key still comes from the word.
    EXPECT_EQ(texte.Graphie(), UniChaine(u"mettre la <v>table</v>"));
    EXPECT_EQ(texte.ClePrimaireMot(), mot.DonneClePrimaire(kClePrimaireMot));
    EXPECT_FALSE(texte.EstMotInconnu());
}

} // namespace
