// Articles turned into XHTML by our staged sheets: titles of the content types,
// the entity pass, the options block with hostile values, hostile article texts,
// damaged documents, and the escaping of HTML for JSON.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurNote.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using G = XMLGenerateurGenerique;
using Impl = XMLGenerateurOuvrageImpl;
using ::testing::NiceMock;

// Rendered and expected texts are compared as UTF-8 std::string, so the tables can use narrow
// literals and gtest prints a mismatch in readable form.
std::string U8Rendu(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// A type without a title gives the empty string, not a placeholder. The two casts, -4 and 500,
// expect the same answer, so the lookup has to tolerate negative and large values.
TEST(BaliseTitre, TypesWithAndWithoutATitle)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    struct Cas {
        G::eTypeContenu type;
        char const *attendu;
    } const kCas[] = {
        {G::tcSynonymes, "Synonymes"},         {G::tcNote, "Attention"},
        {G::tcTraductionExemple, "Exemple d’utilisation"},
        {G::tcHistoriqueInfoEtymon, ""},       {G::tcDescriptionMarque, ""},
        {G::tcExplicationSansTraduction, ""},  {G::tcPhonetiqueNonTrouvee, ""},
        {G::tcArticleGuide, ""},               {G::tcAucun, ""},
        {static_cast<G::eTypeContenu>(-4), ""}, {static_cast<G::eTypeContenu>(500), ""},
    };
    // The type streamed at the end names the failing row, which the expected text could not do: it
    // is empty for eight of the eleven rows.
    for (Cas const &c : kCas)
        EXPECT_EQ(U8Rendu(G::DonneChaineBaliseTitre(contexte, c.type, eLangue::Francais)), c.attendu) << c.type;
}

// XML predefines five named entities (amp, lt, gt, quot, apos), so HTML names must become numbers
// before an XML parser reads the text: &eacute; turns into &#233; and &nbsp; into &#160;. The five
// keep their names, numeric references keep their decimal or hexadecimal form, and an unknown
// name, a bare ampersand or a name without its semicolon passes through unchanged.
TEST(EntitesNumeriques, NamedReferencesBecomeNumeric)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *attendu;
    } const kCas[] = {
        {"nommee", u"F&eacute;lin&nbsp;!", u"F&#233;lin&#160;!"},
        {"xmlGardees", u"&amp;&lt;&gt;&quot;&apos;", u"&amp;&lt;&gt;&quot;&apos;"},
        {"numeriquesGardees", u"&#233;&#xE9;", u"&#233;&#xE9;"},
        {"inconnue", u"&inconnue;", u"&inconnue;"},
        {"esperluetteSeule", u"a & b &", u"a & b &"},
        {"sansPointVirgule", u"&eacute", u"&eacute"},
        {"vide", u"", u""},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(G::ReecritEntitesHTMLNumeriques(UniChaine(c.texte)).Texte(), c.attendu) << c.nom;
}

// Tab, CR and LF are dropped with no space put in their place, so "un\r\ndeux" comes out as
// "undeux". Apostrophes become &#39;, while double quotes and the backslash are left as they are.
TEST(EchappeHTMLPourJSON, LineBreaksTabsAndApostrophes)
{
    UniChaine html(u"<p class='a'>\tun\r\ndeux \"x\" \\</p>\n");
    // The string is changed in place: from here on html holds the result, not the input.
    G::EchappeChaineHTLMPourJSON(html);
    EXPECT_EQ(html.Texte(), u"<p class=&#39;a&#39;>undeux \"x\" \\</p>");
}

TEST(OptionsXSL, HostileClassesAndRulesStayValues)
{
    OptionsXSL::ListeClassesCSS classes;
    // Written unescaped, the quote in this name would end the class attribute and leave onload as
    // an attribute of its own.
    classes.Ajoute(UniChaine(u"a\" onload=\"alert(1)"));
    OptionsXSL::ListeReglesCSS regles;
    // This value goes one step further than the class: unescaped, it would close the attribute and
    // its element, then open a script element.
    regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-family"), UniChaine(u"x\"/><script>y</script>")));
    regles.Ajoute(nbk::Paire<UniChaine, UniChaine>(UniChaine(u"font-size"), UniChaine(u"12px")));
    OptionsXSL options(OptionsXSL::kPoliceReguliere, OptionsXSL::kFormatLarge, OptionsXSL::kModeClair,
                       OptionsXSL::kEnteteFixe, OptionsXSL::kPresentationDefautPrincipal, OptionsXSLAjustements(2),
                       OptionsXSLJavaScript(0), OptionsXSLSupplementaires(0), OptionsXSLDegrades(0), classes,
                       std::move(regles));
    UniChaine xml(u"<contenant><ouvrage/></contenant>");
    // The call rewrites xml in place. The result has dicos as its root with the optionsXSL block
    // under it, which is what the XPath queries below address.
    G::AjouteOptionsXSL(xml, G::tcNote, options);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8Rendu(xml);
    // The trailing space is part of the expected value, since the class name is followed by one in
    // the attribute. The quotes are back because the query reads the parsed value, not the escaped
    // source.
    EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/liste_classes_CSS/@classes"), "a\" onload=\"alert(1) ");
    // XPath counts from 1, so this is the first rule added: the block keeps the rules in the order
    // of the list.
    EXPECT_EQ(doc.Valeur("/dicos/optionsXSL/liste_regles_css/regle_css[1]/@valeur"), "x\"/><script>y</script>");
    EXPECT_EQ(doc.Compte("//script"), 0u);

    // The checks so far cover the XML. The same values must also stay values once the sheet has
    // copied them into the page, so the rendered XHTML is queried as well.
    fixture::DocumentRendu const html(fixture::RendsHTML(G::tcNote, xml));
    ASSERT_TRUE(html.EstBienForme());
    EXPECT_EQ(html.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_EQ(html.Compte("//@onload"), 0u);
    // A rule that could open another rule is left out; the others stay.
    EXPECT_EQ(html.Valeur("/h:html/h:body/@style"), "font-size: 12px;");
    EXPECT_NE(html.Valeur("/h:html/h:body/@class").find("ajustements_linux"), std::string::npos);
}

// The states a definitions page carries become the body classes the work
// view's script would set, so that the page opens with the user's saved
// options; values that are none of the written ones set nothing.
TEST(ClassesDuCorps, LesEtatsDeLaPageDonnentLesOptionsDeDepart)
{
    // The rows "api" and "maison" append this switch to their state. With est_api="0" its presence
    // decides the outcome: alphabet_maison with it, no alphabet class without it.
    char16_t const *const kBascule = u"<chaineAfficherAlpaPhon valeur_maison=\"APF\" valeur_api=\"API\"/>";
    // A class found in neither presentes nor absentes is not checked for that row, so a row states
    // just what its own state should change.
    struct Cas {
        char const *nom;
        std::u16string etats;
        std::vector<std::string> presentes;
        std::vector<std::string> absentes;
    } const kCas[] = {
        {"aucun_etat", u"", {}, {"surligner_prepositions", "masquer_traductions", "masquer_phonetique", "decoupage_syll",
                                "sans_decoupage_syll", "alphabet_api", "alphabet_maison", "masquer_defs_locutions",
                                "masquer_exemples_supplementaires"}},
        {"surligner", u"<etat_surligne_prep doit_afficher=\"1\"/>", {"surligner_prepositions"}, {}},
        {"ne_pas_surligner", u"<etat_surligne_prep doit_afficher=\"0\"/>", {}, {"surligner_prepositions"}},
        {"exemples_caches", u"<etat_exemples_supp doit_afficher=\"0\"/>", {"masquer_exemples_supplementaires"}, {}},
        {"exemples_montres", u"<etat_exemples_supp doit_afficher=\"1\"/>", {}, {"masquer_exemples_supplementaires"}},
        {"traductions_cachees", u"<afficher_trad_def est_affichay=\"0\"/>", {"masquer_traductions"}, {}},
        {"traductions_montrees", u"<afficher_trad_def est_affichay=\"1\"/>", {}, {"masquer_traductions"}},
        {"phonetique_cachee", u"<etat_transcriptions_phonetiques doit_afficher=\"0\"/>", {"masquer_phonetique"}, {}},
        {"syllabes", u"<etat_affiche_decoupage_syll doit_afficher=\"1\"/>", {"decoupage_syll"}, {"sans_decoupage_syll"}},
        {"sans_syllabes", u"<etat_affiche_decoupage_syll doit_afficher=\"0\"/>", {"sans_decoupage_syll"}, {"decoupage_syll"}},
        {"api", std::u16string(u"<bascule_api_apf est_api=\"1\" />") + kBascule, {"alphabet_api"}, {"alphabet_maison"}},
        {"maison", std::u16string(u"<bascule_api_apf est_api=\"0\" />") + kBascule, {"alphabet_maison"}, {"alphabet_api"}},
        // Without the switch the page has one notation: it stays shown.
        {"maison_sans_bascule", u"<bascule_api_apf est_api=\"0\" />", {}, {"alphabet_maison", "alphabet_api"}},
        {"locutions_cachees", u"<ouvrage><locution><entete type=\"loc\"><cacher_def_loc est_cachay=\"1\" /></entete></locution></ouvrage>",
         {"masquer_defs_locutions"}, {}},
        {"locutions_montrees", u"<ouvrage><locution><entete type=\"loc\"><cacher_def_loc est_cachay=\"0\" /></entete></locution></ouvrage>",
         {}, {"masquer_defs_locutions"}},
        {"valeurs_de_travers", u"<etat_surligne_prep doit_afficher=\"oui\"/><etat_affiche_decoupage_syll doit_afficher=\"2\"/>"
                               u"<etat_transcriptions_phonetiques doit_afficher=\"\"/><bascule_api_apf est_api=\"x\"/>",
         {}, {"surligner_prepositions", "decoupage_syll", "sans_decoupage_syll", "masquer_phonetique", "alphabet_api",
              "alphabet_maison"}},
        // A state deep in the article is not the page's.
        {"etat_hors_place", u"<ouvrage><etat_surligne_prep doit_afficher=\"1\"/></ouvrage>", {}, {"surligner_prepositions"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // The states go in as direct children of contenant. The row etat_hors_place wraps one in
        // ouvrage and expects no class, whereas cacher_def_loc is read from the heading of a
        // locution inside ouvrage.
        UniChaine xml(u"<contenant xml:lang=\"fr\" type_contenu=\"definitionsDico\">" + c.etats + u"</contenant>");
        // Default options are used for each row, so a difference between two rows can come from
        // their states alone.
        G::AjouteOptionsXSL(xml, G::tcDefinitionsDico, OptionsXSL());
        fixture::DocumentRendu const html(fixture::RendsHTML(G::tcDefinitionsDico, xml));
        ASSERT_TRUE(html.EstBienForme()) << U8Rendu(xml);
        // The added spaces allow a search for whole class names, the first and last included.
        // Without them "decoupage_syll" would be found inside "sans_decoupage_syll", and the row
        // sans_syllabes would fail on its absent class.
        std::string const classes = " " + html.Valeur("/h:html/h:body/@class") + " ";
        // Position 0 means that dicos and definitions come first, in that order, before the
        // classes set by the states.
        EXPECT_EQ(classes.find(" dicos definitions "), 0u) << classes;
        for (std::string const &p : c.presentes)
            EXPECT_NE(classes.find(" " + p + " "), std::string::npos) << p << " in" << classes;
        for (std::string const &a : c.absentes)
            EXPECT_EQ(classes.find(" " + a + " "), std::string::npos) << a << " in" << classes;
        // The states themselves show nothing.
        EXPECT_EQ(html.Compte("//*[contains(@class, 'etat_')]"), 0u);
    }
}

// A note page holding the text, rendered.
UniChaine PageAvecNote(UniChaine const &note)
{
    // The context is declared before the generator that is built on it, so it is destroyed after
    // it.
    NiceMock<fixture::ContextePersoFake> contexte;
    XMLGenerateurNoteImpl generateur(contexte);
    // The accessor gives access to the generator's own text, so assigning to it sets the note. The
    // count of 1 goes with it and both must be in place before DonneXML builds the page.
    generateur.PreteTexteZoneNote() = note;
    generateur.MetsNbNotesZoneNote(1);
    return generateur.DonneXML();
}

TEST(RenduHostile, ArticleTextsRenderAsText)
{
    // The backslashes of the script row are real characters placed before each angle bracket. The
    // control characters U+0001, U+0007 and U+001F are not allowed in XML 1.0, and in the
    // surrogate row the "y" keeps the two halves from forming a pair.
    struct Cas {
        char const *nom;
        std::u16string texte;
    } const kCas[] = {
        {"chevronsEtEsperluettes", u"a < b && c > d \"q\" 'r'"},
        {"script", u"\\<script\\>alert(1)\\</script\\>"},
        {"lienJavascript", u"&lt;a href=\"javascript:alert(1)\"&gt;x&lt;/a&gt;"},
        {"controles", std::u16string(u"a\u0001b\u0007c\u001Fd")},
        {"surrogatSeul", std::u16string(u"x") + char16_t(0xD800) + u"y" + char16_t(0xDC00)},
        {"entiteNommee", u"caf&eacute; &amp; th&eacute;"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const xml = PageAvecNote(UniChaine(std::u16string_view(c.texte)));
        UniChaine const html = fixture::RendsHTML(G::tcNote, xml);
        // What cannot be XML gives an empty page, never live markup.
        if (html.EstVide())
            continue;
        fixture::DocumentRendu const doc(html);
        ASSERT_TRUE(doc.EstBienForme()) << U8Rendu(html);
        EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);
        EXPECT_EQ(doc.Compte("//@*[contains(., 'javascript:')]"), 0u);
        // No element may appear inside the note's aside: the escaped link, for one, must show as
        // the text of a tag and not become an anchor.
        EXPECT_EQ(doc.Compte("//h:aside[@class='zonenote']/*"), 0u);
    }
    // The loop accepts an empty page, so it would also pass if nothing were rendered. This check
    // pins down that an ordinary named entity does come out as its character.
    fixture::DocumentRendu const cafe(fixture::RendsHTML(G::tcNote, PageAvecNote(UniChaine(u"caf&eacute;"))));
    EXPECT_EQ(cafe.Valeur("//h:aside[@class='zonenote']"), "café");
}

TEST(RenduHostile, AMegabyteOfTextRenders)
{
    // The repeated piece is 24 characters long. The loop stops at the first size of at least
    // 1,048,576, which is 43,691 pieces or 1,048,584 characters.
    std::u16string texte;
    while (texte.size() < (1u << 20))
        texte += u"mot <b>gras</b> & suite ";
    UniChaine const html = fixture::RendsHTML(G::tcNote, PageAvecNote(UniChaine(std::u16string_view(texte))));
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme());
    // The text of the note, its bold words included, is all there.
    EXPECT_EQ(doc.Compte("//h:aside[@class='zonenote']/h:b"), texte.size() / 24);
}

TEST(RenduHostile, DamagedDocumentsGiveNoHTML)
{
    // This valid page serves twice: cut in half as a damaged document, and whole at the end, where
    // an empty result can then be due to the type alone.
    UniChaine const bon = PageAvecNote(UniChaine(u"note"));
    struct Cas {
        char const *nom;
        UniChaine xml;
    } const kCas[] = {
        {"vide", UniChaine()},
        {"tronque", UniChaine(std::u16string_view(bon.Texte()).substr(0, bon.Texte().size() / 2))},
        {"pasDuXML", UniChaine(u"<<<&&&")},
        {"entiteExterne", UniChaine(u"<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                    u"<dicos><contenant>&x;</contenant></dicos>")},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        UniChaine const html = fixture::RendsHTML(G::tcNote, c.xml);
        // "root:" is how the first entry of /etc/passwd usually starts, so finding it would show
        // that the external entity had been read.
        EXPECT_EQ(html.Texte().find(u"root:"), std::u16string::npos);
        // For the external entity either outcome is accepted, an empty result or a page, as long
        // as the file's content is not in it. The other three rows must give nothing.
        if (std::string(c.nom) != "entiteExterne") {
            EXPECT_TRUE(html.EstVide()) << U8Rendu(html);
        }
    }
    // A type without a sheet gives nothing.
    EXPECT_TRUE(fixture::RendsHTML(G::tcAucun, bon).EstVide());
}

TEST(RenduHostile, TheDocumentNeverChoosesTheSheet)
{
    UniChaine xml = PageAvecNote(UniChaine(u"note"));
    UniChaine autre = xml;
    // The two documents differ in the sheet name alone. Rendering by type must still give the
    // note, which shows that RendsHTML goes by its argument and not by the name in the document.
    autre.Remplace(UniChaine(u"dicos_quorvel_adaptatif.xsl"), UniChaine(u"../../../../etc/hostile.xsl"));
    fixture::DocumentRendu const doc(fixture::RendsHTML(G::tcNote, autre));
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeur("//h:aside[@class='zonenote']"), "note");
    // Held in a named variable so that it lives until the end of the test, across both conversions
    // below.
    fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
    // This conversion takes no type, just the document. With the foreign sheet name it must give
    // nothing, while an unaltered note page gives text just after, so the empty result comes from
    // the name.
    EXPECT_TRUE(Impl::ConvertirXMLAvecStylesheet(autre).EstVide());
    // The output here is prepared for a quoted string: the line break is gone and the apostrophe
    // has a backslash before it, so "l'ami" reads l\'ami.
    UniChaine const ligne = Impl::ConvertirXMLAvecStylesheet(PageAvecNote(UniChaine(u"l'ami\nsuite")));
    EXPECT_EQ(ligne.Texte().find(u'\n'), std::u16string::npos);
    EXPECT_NE(ligne.Texte().find(u"l\\'ami"), std::u16string::npos);
}

TEST(RenduPages, RelatedContentPagesRender)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    Impl generateur(contexte);
    OptionsXSL const options;
    for (G::eTypeContenu type : {G::tcExplicationSansTraduction, G::tcPhonetiqueNonTrouvee}) {
        // Each type has its own generating method, and the same type must then go to the options
        // and to the rendering, or the document would meet the wrong sheet.
        UniChaine xml = type == G::tcPhonetiqueNonTrouvee ? generateur.DonneXMLPhonetiqueNonTrouvee()
                                                          : generateur.DonneXMLExplicationSansTraduction();
        G::AjouteOptionsXSL(xml, type, options);
        fixture::DocumentRendu const doc(fixture::RendsHTML(type, xml));
        ASSERT_TRUE(doc.EstBienForme()) << type;
        // Exactly one heading is expected on each page, although DonneChaineBaliseTitre gives an
        // empty French title for both types.
        EXPECT_EQ(doc.Compte("//h:div[@class='contenant']/h:div/h:h2"), 1u) << type;
    }
    // A fragment of a shown page: its container, without a DOCTYPE.
    UniChaine const fragment = generateur.ConvertirXMLVersHTML(UniChaine(u"<surlignay>x</surlignay>"), G::tcNote);
    EXPECT_EQ(fragment.Texte().find(u"DOCTYPE"), std::u16string::npos);
}

} // namespace
