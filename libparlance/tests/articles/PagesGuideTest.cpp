// Guide article pages: the article XML, title pages, see-also links, the display
// options of each platform, and every default guide article of both languages
// rendered end to end from the staged archives through our guides sheet.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/results/PagesGuide.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/tests/entry/LiensFactices.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/OptionsAttendues.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "modules/guides/TableGuides.h"

namespace {

using G = XMLGenerateurGenerique;
using ::testing::NiceMock;

// Turns the engine's strings into UTF-8, so that they can be compared with narrow literals and
// read in a failure message.
std::string U8Guide(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// A small well-formed XHTML article. Its single link, "autre.xml", lets a test tell the article's
// own links from the see-also links added after it.
UniChaine const kContenuGuide(u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h1>Titre</h1>"
                              u"<p>Un <i>mot</i> et <a href=\"autre.xml\">un lien</a>.</p></body></html>");

TEST(PagesGuide, TitlePagesEmptyContentAndOtherTypes)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    // A title page is recognised by its file name, and the case of the prefix counts:
    // "Titre_orthographe" and "Title_spelling" give one page_titre element, "titre_x" gives none.
    struct Cas {
        char16_t const *fichier;
        bool pageTitre;
    } const kCas[] = {{u"Titre_orthographe", true}, {u"Title_spelling", true}, {u"titre_x", false}, {u"article", false}};
    for (Cas const &c : kCas) {
        XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 101, UniChaine(c.fichier), kContenuGuide);
        fixture::DocumentRendu const doc(g.DonneXMLPartiel(G::tcArticleGuide));
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Compte("/contenant/page_titre"), c.pageTitre ? 1u : 0u) << U8Guide(UniChaine(c.fichier));
        EXPECT_EQ(doc.Valeur("/contenant/@type_contenu"), "articleGuide");
        EXPECT_EQ(doc.Valeur("/contenant/@ouvrage"), "guide");
        // The generator answers for guide articles; asked for another content type, it gives an
        // empty string, not an envelope with nothing in it.
        EXPECT_TRUE(g.DonneXMLPartiel(G::tcNote).EstVide());
    }
    // Without content both calls come back empty, so the options block is not written around a
    // missing article.
    XMLGenerateurGuideImpl vide(contexte, eLangue::Francais, 101, UniChaine(u"a"), UniChaine());
    EXPECT_TRUE(vide.DonneXMLPartiel(G::tcArticleGuide).EstVide());
    EXPECT_TRUE(vide.DonneXML().EstVide());
}

TEST(PagesGuide, SeeAlsoByLanguageTitleAndNumberEscaped)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    // The links go in out of order on purpose. Language comes first, so "Apostrophes" of language
    // 2 ends last although its title precedes "Majuscules". Within language 1 the title decides,
    // so "Accents" (5) precedes "Majuscules" (3). Equal titles fall back on the number, so 3 comes
    // before 9.
    XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 101, UniChaine(u"a"), kContenuGuide);
    g.AjouteLien({2, 7, UniChaine(u"Apostrophes"), UniChaine(u"apostrophes")});
    g.AjouteLien({1, 9, UniChaine(u"Majuscules"), UniChaine(u"majuscules")});
    g.AjouteLien({1, 3, UniChaine(u"Majuscules"), UniChaine(u"javascript:alert(\"<x>\")")});
    g.AjouteLien({1, 5, UniChaine(u"Accents"), UniChaine(u"accents")});
    g.TrieLiens();
    fixture::DocumentRendu const doc(g.DonneXMLPartiel(G::tcArticleGuide));
    ASSERT_TRUE(doc.EstBienForme()) << U8Guide(g.PreteXML());
    std::vector<std::string> const refs = doc.Valeurs("/contenant/voir_aussi/lien_article/@r");
    // The odd reference is still present in the XML: its quotes and angle brackets are escaped on
    // writing and read back unchanged. It is the conversion to HTML below that drops it, leaving
    // three links of the four.
    EXPECT_EQ(refs, (std::vector<std::string>{"accents", "javascript:alert(\"<x>\")", "majuscules", "apostrophes"}));

    fixture::DocumentRendu const html(fixture::RendsHTML(G::tcArticleGuide, g.DonneXML()));
    ASSERT_TRUE(html.EstBienForme());
    // A reference that is no file name of the guides is no link.
    EXPECT_EQ(html.Compte("//h:nav[@class='voir_aussi']//h:a"), 3u);
    // The see-also references are bare file names and gain their ".xml" on the way to HTML, while
    // the link written in the article keeps the address it had.
    EXPECT_EQ(html.Valeur("//h:nav[@class='voir_aussi']//h:a[1]/@href"), "accents.xml");
    EXPECT_EQ(html.Valeur("//h:article//h:a/@href"), "autre.xml");
}

TEST(PagesGuide, OptionsByPlatform)
{
    // One row per platform number. The classes are compared exactly, so the space that ends
    // "pourDegrades " is part of the expected value; an empty list gives an empty attribute.
    struct Cas {
        int plateforme;
        char const *format;
        char const *presentation;
        char const *ajustement;
        char const *classes;
        char const *degrades;
    } const kCas[] = {
        {5, "formatLarge", "presentationDefautPrincipal", "ajustements_linux", "", "0"},
        {4, "formatLarge", "presentationDefautPrincipal", "ajustements_windows", "", "0"},
        {0, "formatLarge", "presentationDefautPrincipal", "ajustements_mac", "", "0"},
        {1, "formatMoyen", "presentationNative", "ajustements_ipad", "pourDegrades ", "1"},
        {2, "formatEtroit", "presentationDefautPrincipal", "ajustements_iphone", "pourDegrades ", "1"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.plateforme);
        NiceMock<fixture::ContextePersoFake> contexte;
        // The platform is set before the page is generated, because the options are drawn from the
        // preferences of this context. The qualified name calls the setter of PrefsLing itself,
        // whatever a derived class declares under that name.
        contexte.prefs.PrefsLing::MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 101, UniChaine(u"a"), kContenuGuide);
        fixture::DocumentRendu const doc(g.DonneXML());
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/format_affichage/@valeur"), c.format);
        EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/option_presentation/@valeur"), c.presentation);
        EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/etat_entete_principal/@valeur"), "entete_fixe");
        // The platform adjustment is told by the name of an element, not by a value, so the path
        // is built for each row and the element counted.
        EXPECT_EQ(doc.Compte((std::string("/dicos/optionsXSL/") + c.ajustement).c_str()), 1u);
        EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/liste_classes_CSS/@classes"), c.classes);
        EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/etat_degrades/@haut"), c.degrades);
    }
}

// The whole options block of each platform, the flags and the guides' own font
// on the Mac included.
TEST(PagesGuide, WholeOptionsBlockByPlatform)
{
    using O = OptionsXSL;
    // Unlike the test before it, which reads chosen attributes, this one compares the page as a
    // whole, so an extra or missing option also fails it.
    struct Cas {
        int plateforme;
        fixture::OptionsAttendues options;
    } const kCas[] = {
        {0, {O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 4, 5, 128, 0, {}, true}},
        {4, {O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 1, 5, 0, 0, {}, false}},
        {5, {O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 2, 5, 0, 0, {}, false}},
        {1, {O::kFormatMoyen, O::kEnteteFixe, O::kPresentationNative, 80, 2, 0, 3, {u"pourDegrades"}, false}},
        {2, {O::kFormatEtroit, O::kEnteteFixe, O::kPresentationDefautPrincipal, 8, 2, 0, 3, {u"pourDegrades"}, false}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.plateforme);
        NiceMock<fixture::ContextePersoFake> contexte;
        // The two fonts differ in both name and size. A page that took the dictionary font would
        // show "Noto Sans" or 12 where the expected text has "Noto Serif" and 15px.
        contexte.prefs.MetsPoliceGuides(UniChaine(u"Noto Serif"), 15);
        contexte.prefs.MetsPoliceDictionnaires(UniChaine(u"Noto Sans"), 12);
        contexte.prefs.PrefsLing::MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 101, UniChaine(u"a"), kContenuGuide);
        // The article part of the expected page comes from the generator itself, so a difference
        // found here lies in what is wrapped around it: the envelope and its options.
        UniChaine const attendu = fixture::AvecOptionsAttendues(g.DonneXMLPartiel(G::tcArticleGuide), G::tcArticleGuide,
                                                                c.options, UniChaine(u"Noto Serif"), u"15px");
        EXPECT_EQ(U8Guide(g.DonneXML()), U8Guide(attendu));
    }
}

TEST(PagesGuide, DamagedArticleGivesAnEmptyPage)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    // Three ways of not being XML: a paragraph left open, an entity that plain XML does not define
    // together with an unclosed element, and bare text with a loose ampersand and angle bracket.
    // Each must give an empty page, not half of one.
    for (char16_t const *contenu : {u"<html><body><p>ouvert</body>", u"<p>&nbsp;<b></p>", u"texte & <"}) {
        XMLGenerateurGuideImpl g(contexte, eLangue::Francais, 101, UniChaine(u"a"), UniChaine(contenu));
        EXPECT_TRUE(fixture::RendsHTML(G::tcArticleGuide, g.DonneXML()).EstVide()) << U8Guide(UniChaine(contenu));
    }
}

// ---- The default guides, end to end ----

class ArbreGuidesPage : public ArborescenceGuideImpl {
public:
    // The base class works from the node table and its length. The overrides below answer with
    // constants, so that no article is refused or put at a disadvantage in a search.
    ArbreGuidesPage(NoeudGuideImpl *table, unsigned nombre) : ArborescenceGuideImpl(table, nombre) {}
    int NoArticleInexistant(eLangue) const override { return 0; }
    bool ArticleAdmisPourRecherche(int, UniChaine const &, int) const override { return true; }
    bool ArticleDefavorise(int) const override { return false; }
};

// A language module that holds the staged guides of its language.
class ModuleGuidesPage : public NiceMock<fixture::ModuleFake> {
public:
    // The tree is built at once from the table, but the search index stays null until ChargeIndex
    // is called, since it needs a tree that can already be reached through the links.
    ModuleGuidesPage(eLangue langue, guides::TableGuides const &table, std::string const &dossier)
        : langue(langue), dossier(dossier), arbre(table.noeuds, table.nombre)
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(langue));
        UniChemin const chemin(UniChaine(dossier, UniChaine::kCodageUTF8));
        // Return keeps its own copy of the path, so the local variable may go away when the
        // constructor ends.
        ON_CALL(*this, DonneCheminGuides()).WillByDefault(::testing::Return(chemin));
    }
    // The tree is a member, so the pointer is good for as long as the module lives and must not be
    // deleted by the caller.
    ArborescenceGuide *DonneArborescenceGuide() override { return &arbre; }
    RechercheGuidesPropositions *DonneRechercheGuidesPropositions() override { return recherche.get(); }
    // The index finds its articles' numbers in the tree: loaded once the tree is linked.
    void ChargeIndex()
    {
        recherche = std::make_unique<RechercheGuidesPropositions>(
            langue, nullptr, UniChemin(UniChaine(dossier + "/IndexPermute.plist", UniChaine::kCodageUTF8)));
    }

    eLangue langue;
    std::string dossier;
    // Declared before the index, hence destroyed after it: the index refers to articles by the
    // numbers of this tree.
    ArbreGuidesPage arbre;
    std::unique_ptr<RechercheGuidesPropositions> recherche;
};

// The set-up has a fixed order: modules, registry, links, indexes, then the article archives. The
// test bodies may then convert articles in either language.
class GuidesParDefaut : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The staging folder is fixed when the tests are built, and holds one subfolder for each
        // language.
        std::string const stage = QUORVEL_STAGE_GUIDES;
        fr = std::make_unique<ModuleGuidesPage>(eLangue::Francais, guides::TableGuidesFR(), stage + "/LingFR");
        en = std::make_unique<ModuleGuidesPage>(eLangue::Anglais, guides::TableGuidesEN(), stage + "/LingEN");
        // The registry is shared by the whole process and receives plain pointers, while the
        // fixture keeps ownership. They have to be taken out again before the modules are
        // destroyed.
        DonneRegistreModulesDeLangue()->modules.push_back(fr.get());
        DonneRegistreModulesDeLangue()->modules.push_back(en.get());
        libparlance::LiensEntree liens;
        liens.estMultilingue = [](ContextePerso const &) { return true; };
        // The function captures the fixture, so it must not outlive it. It knows two languages and
        // answers null for another one.
        liens.arborescenceDeLangue = [this](eLangue l) -> ArborescenceGuide * {
            return l == eLangue::Francais ? &fr->arbre : l == eLangue::Anglais ? &en->arbre : nullptr;
        };
        // Installed before ChargeIndex, because loading an index looks up article numbers in the
        // tree that these links hand out.
        temporaires = std::make_unique<essais::LiensTemporaires>(std::move(liens));
        fr->ChargeIndex();
        en->ChargeIndex();
        ArborescenceGuide::MonteRepertoireArticles(fr->DonneCheminGuides());
        ArborescenceGuide::MonteRepertoireArticles(en->DonneCheminGuides());
    }
    void TearDown() override
    {
        // The links go first, as they point into the modules; then the registry forgets both
        // modules, which are freed only when the fixture itself is destroyed.
        temporaires.reset();
        std::erase(DonneRegistreModulesDeLangue()->modules, fr.get());
        std::erase(DonneRegistreModulesDeLangue()->modules, en.get());
    }

    // Every article of the table, through the converter, to XHTML.
    void RendsTout(eLangue langue, guides::TableGuides const &table, ModuleGuidesPage &module)
    {
        NiceMock<fixture::ContextePersoFake> contexte;
        XMLConvertisseurGuide convertisseur(contexte, langue, module.recherche.get());
        int rendus = 0;
        for (unsigned i = 0; i < table.nombre; ++i) {
            NoeudGuideImpl const &noeud = table.noeuds[i];
            // A node without a file name has no page of its own, so it is passed over and not
            // counted.
            if (noeud.NomFichier().EstVide())
                continue;
            SCOPED_TRACE(U8Guide(noeud.NomFichier()));
            // A local copy goes to the converter. The see-also count further down asks the node
            // for its number again and so does not depend on this variable.
            int no = noeud.NoArticle();
            std::unique_ptr<XMLGenerateurGuide> page = convertisseur.Conv(no, UniChaine(), nullptr);
            // A fatal failure leaves this function at once, so the articles after the failing one
            // are not tried.
            ASSERT_NE(page, nullptr);
            UniChaine const xml = page->DonneXML();
            ASSERT_TRUE(fixture::AttendsBienForme(xml)) << U8Guide(xml);
            fixture::DocumentRendu const doc(fixture::RendsHTML(G::tcArticleGuide, xml));
            ASSERT_TRUE(doc.EstBienForme());
            EXPECT_EQ(doc.Valeur("//h:article[@class='article_guide']/h:h1"), U8Guide(noeud.Titre()));
            // The tree says how many links to expect. A see-also reference dropped by the sheet,
            // as happens to one that is no file name, would make the counts differ.
            std::size_t const voirAussi = module.arbre.DonneVoirAussi(contexte, noeud.NoArticle()).size();
            EXPECT_EQ(doc.Compte("//h:nav[@class='voir_aussi']//h:a"), voirAussi);
            EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);
            ++rendus;
        }
        // Guards against a loop that passes because it did nothing: an empty table, or one whose
        // nodes have no file names, would otherwise succeed.
        EXPECT_GT(rendus, 10);
    }

    std::unique_ptr<ModuleGuidesPage> fr;
    std::unique_ptr<ModuleGuidesPage> en;
    std::unique_ptr<essais::LiensTemporaires> temporaires;
};

TEST_F(GuidesParDefaut, EveryFrenchArticleRenders)
{
    RendsTout(eLangue::Francais, guides::TableGuidesFR(), *fr);
}

TEST_F(GuidesParDefaut, EveryEnglishArticleRenders)
{
    RendsTout(eLangue::Anglais, guides::TableGuidesEN(), *en);
}

TEST_F(GuidesParDefaut, QueryAndWithoutGuideSearch)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    XMLConvertisseurGuide convertisseur(contexte, eLangue::Francais, fr->recherche.get());
    guides::TableGuides const table = guides::TableGuidesFR();
    int no = 0;
    // Zero stands for "not found" and also ends the loop, which stops at the first node named
    // "guillemets".
    for (unsigned i = 0; i < table.nombre && no == 0; ++i)
        if (table.noeuds[i].NomFichier() == UniChaine(u"guillemets"))
            no = table.noeuds[i].NoArticle();
    ASSERT_NE(no, 0);
    // A query that highlights nothing gives the stored article.
    std::unique_ptr<XMLGenerateurGuide> page = convertisseur.Conv(no, UniChaine(u"zzzz"), nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NoArticle(), no);
    EXPECT_EQ(U8Guide(page->NomFichier()), "guillemets");
    fixture::DocumentRendu const doc(fixture::RendsHTML(G::tcArticleGuide, page->DonneXML()));
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeur("//h:article/h:h1"), "Les guillemets");

    // Opening a search result or a set of forms depends on the guide index, so without one both
    // calls give null instead of a page.
    XMLConvertisseurGuide sansRecherche(contexte, eLangue::Francais, nullptr);
    EXPECT_EQ(sansRecherche.Conv(std::make_shared<RechercheGuidesPropositions::Resultat>()), nullptr);
    int autre = no;
    EXPECT_EQ(sansRecherche.Conv(autre, RechercheGuidesPropositions::EnsembleFormes()), nullptr);
    // Without a guide search a query still opens the stored article.
    std::unique_ptr<XMLGenerateurGuide> stocke = sansRecherche.Conv(autre, UniChaine(u"guillemets"), nullptr);
    ASSERT_NE(stocke, nullptr);
    EXPECT_TRUE(fixture::AttendsBienForme(stocke->DonneXML()));
}

} // namespace
