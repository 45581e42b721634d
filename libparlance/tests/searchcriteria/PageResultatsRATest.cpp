/*
 * Builds result pages in memory, has them written as XML and looks for exact fragments in the
 * text. Page and UnResultat supply the data with known values, the options and locale vary per
 * test, and VerifieBienForme parses the text again where well-formedness matters. The expected
 * fragments spell out attribute order and spacing, so a change in the writer's layout shows up
 * here even when the XML stays equivalent. The last tests do the same for the timing report and
 * for a line of JavaScript built from two strings.
 */
#include "libparlance/searchcriteria/PageResultatsRA.h"

#include <gtest/gtest.h>

#include <string>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"

namespace {

// Counts the places where motif begins. The search resumes one character after the last hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
std::size_t Compte(std::u16string const &texte, std::u16string const &motif)
{
    std::size_t n = 0;
    for (std::size_t p = texte.find(motif); p != std::u16string::npos; p = texte.find(motif, p + 1))
        ++n;
    return n;
}

// One result whose two word ids are both i in decimal, the first being 0. The other fields are the
// same for each result, so tests can look for them literally.
PageResultatsRA::Resultat UnResultat(int i)
{
    PageResultatsRA::Resultat r;
    r.forme = UniChaine(u"chat");
    r.categ = UniChaine(u"n. m.");
    r.idMot = UniChaine::DonneNombreFormatay(DLocale(), i);
    r.idMotFlexion = r.idMot;
    r.fragment = UniChaine(u"FR|12");
    r.langueISO = UniChaine(u"fr");
    // Holds markup of its own, which has to reach the page as tags. The plain fields, such as
    // forme, are escaped instead.
    r.texteXML = UniChaine(u"cha<no-b>t</no-b>");
    r.nosMotsSurlignes = {1, 3};
    r.formesFlechies = {UniChaine(u"chats")};
    r.definitionXML = UniChaine(u"<i>zool.</i>\u00A0: petit félin");
    // Two kinds of criterion: the letter count is written with an extra est_nb_lettre attribute,
    // the grammatical category without it.
    r.criteres = {{6, kCritereNombreDeLettres, UniChaine(u"4")}, {2, kCritereCategorieGrammaticale, UniChaine(u"nom")}};
    return r;
}

// A page of nb results under the given options; at most 3 results are written.
PageResultatsRA Page(int64_t nb, TableOptionsAffichageRA const &options = {})
{
    PageResultatsRA page;
    page.langueXML = UniChaine(u"fr");
    page.langueInterface = UniChaine(u"fr");
    page.typeContenu = UniChaine(u"resultats");
    page.baliseTitre = UniChaine(u"h1");
    page.options = LisOptionsAffichageRA(options);
    // The total is set apart from the list below: with 250 the page announces 250 results but
    // holds 3. With 0 or -1 the loop adds nothing and the list stays empty.
    page.nbResultats = nb;
    page.operateurLogique = UniChaine(u"ET");
    page.criteres = {UniChaine(u"Mot contient « ch »")};
    page.formes = {{UniChaine(u"SlmtFormeCanonique"), UniChaine(u"flexions"), true},
                   {UniChaine(u"MalgrayAccent"), UniChaine(u"accents exacts"), false}};
    // The three values cover a selected one with the full total, one with a count of 2 and one
    // with 0, which the writer has to drop.
    page.filtres = {{4, UniChaine(u"Domaine"), {{UniChaine(u"tous"), UniChaine(u"tous"), nb, true},
                                                 {UniChaine(u"Zoologie"), UniChaine(u"zool."), 2, false},
                                                 {UniChaine(u"Marine"), UniChaine(u"mar."), 0, false}}}};
    for (int64_t i = 0; i < nb && i < 3; ++i)
        page.resultats.push_back(UnResultat(static_cast<int>(i)));
    return page;
}

// Parses the text with DocumentXml and prints the parser's message with the XML on failure. The
// check does not stop the test, so the assertions after it still run.
void VerifieBienForme(UniChaine const &xml)
{
    nbk::DocumentXml document;
    EXPECT_TRUE(document.SetDoc(QString(xml))) << document.GetError().toStdString() << "\n" << xml;
}

TEST(PageResultatsRA, ResultCountsAndPagination)
{
    // No catalogue is added here, and the texts come out in French.
    ContexteLocalisation const contexte;
    struct Cas {
        char const *nom;
        int64_t nb;
        bool compact;
        char16_t const *entete;
        char16_t const *pagination; // null: no results element
        // Full pages hold 100 results, rounded up: 250 gives 3 pages and 1000 gives 10. In compact
        // mode 1000 results give a single page.
        std::size_t nbPages;
    } const kCas[] = {
        {"aucun", 0, false, u"<entete nb=\"0\" nb_chaine=\"0 résultats\">", nullptr, 0},
        {"un", 1, false, u"<entete nb=\"1\" nb_chaine=\"1 résultat\">", u"<pagination courante=\"1\" maximum=\"1\">", 1},
        {"deuxCentCinquante", 250, false, u"<entete nb=\"250\" nb_chaine=\"250 résultats\">",
         u"<pagination courante=\"1\" maximum=\"3\">", 3},
        {"mille", 1000, false, u"<entete nb=\"1000\"", u"<pagination courante=\"1\" maximum=\"10\">", 10},
        {"compact", 1000, true, u"<entete nb=\"1000\"", u"<pagination courante=\"1\" maximum=\"1\">", 1},
        {"nonCompte", -1, false, u"<entete nb=\"-1\" nb_chaine=\"-1\">", nullptr, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        TableOptionsAffichageRA options;
        if (c.compact)
            options.Insere(kOptionAffichageRAMobileCompact, UniChaine(u"1"));
        UniChaine const xml = DonneXMLResultatsRA(Page(c.nb, options), contexte, DLocale(DLocale::kFrancaisCanada));
        VerifieBienForme(xml);
        std::u16string const &t = xml.Texte();
        EXPECT_NE(t.find(c.entete), std::u16string::npos) << xml;
        // The criteria column is expected in all the rows, including those without results.
        EXPECT_NE(t.find(u"<colonne_filtres><criteres operateur=\"ET\""), std::u16string::npos);
        // With 0 results, or with -1 as the total, the results element and the preview switch must
        // both be absent. The checks further down need a results element, hence the early
        // continue.
        if (!c.pagination) {
            EXPECT_EQ(t.find(u"<rechercheavancee>"), std::u16string::npos);
            EXPECT_EQ(t.find(u"<masquer_apercu"), std::u16string::npos);
            continue;
        }
        EXPECT_NE(t.find(c.pagination), std::u16string::npos) << xml;
        EXPECT_EQ(Compte(t, u"<page valeur="), c.nbPages);
        // Page writes at most 3 results, so 250 expects 3 and 1 expects 1. The cast to an unsigned
        // type is harmless for -1 because that row has already left the loop.
        EXPECT_EQ(Compte(t, u"<resultat>"), std::min<std::size_t>(3, static_cast<std::size_t>(c.nb)));
        // Sorts only with more than one result.
        EXPECT_EQ(t.find(u"<tris courant=") != std::u16string::npos, c.nb > 1);
        // Compares two truth values, so the element must appear in compact mode and must be absent
        // outside it.
        EXPECT_EQ(t.find(u"<affichage_mobile") != std::u16string::npos, c.compact);
    }
}

TEST(PageResultatsRA, OneResultAndItsFilters)
{
    TableOptionsAffichageRA options;
    // 250 results make 3 pages, so page 9 lies past the end.
    options.Insere(kOptionAffichageRAPageCourante, UniChaine(u"9"));
    UniChaine const xml = DonneXMLResultatsRA(Page(250, options), ContexteLocalisation(), DLocale());
    std::u16string const &t = xml.Texte();
    // The page asked for is kept within the last page.
    EXPECT_NE(t.find(u"<pagination courante=\"3\" maximum=\"3\">"), std::u16string::npos);
    // The forme attribute is plain text while the element's content keeps its no-b tags. Both ids
    // are 0 because this is the first result.
    EXPECT_NE(t.find(u"<mot forme=\"chat\" categ=\"n. m.\" idMot=\"0\" idMotFlexion=\"0\" fragment=\"FR|12\" "
                     u"estDicoPerso=\"0\" langueISO=\"fr\">cha<no-b>t</no-b></mot>"),
              std::u16string::npos);
    // The word numbers 1 and 3 are written side by side, without a separator, as 13. The list of
    // definitions was left empty and still gets its element.
    EXPECT_NE(t.find(u"<no_mots_surlignes>13</no_mots_surlignes><no_defs_surlignes></no_defs_surlignes>"),
              std::u16string::npos);
    EXPECT_NE(t.find(u"<critere_resultat type=\"6\" etiq=\"NombreDeLettres\" valeur=\"4\" est_nb_lettre=\"1\" />"),
              std::u16string::npos);
    EXPECT_NE(t.find(u"<critere_resultat type=\"2\" etiq=\"CategorieGrammaticale\" valeur=\"nom\" />"),
              std::u16string::npos);
    EXPECT_NE(t.find(u"<detail type=\"définition\"><i>zool.</i>"), std::u16string::npos);
    // A value no result has is left out.
    EXPECT_NE(t.find(u"ident=\"Zoologie\""), std::u16string::npos);
    EXPECT_EQ(t.find(u"ident=\"Marine\""), std::u16string::npos);
    EXPECT_NE(t.find(u"<forme valeur=\"SlmtFormeCanonique\" etiquette=\"flexions\" selectionnee=\"vrai\" />"),
              std::u16string::npos);
    // Sorting by relevance has an empty default order, whereas the alphabetical sort below starts
    // ascending.
    EXPECT_NE(t.find(u"<tri valeur=\"par pertinence\" chaine_affichage=\"par pertinence\" ordre_defaut=\"\" />"),
              std::u16string::npos);
    EXPECT_NE(t.find(u"<tri valeur=\"alphabétique\" chaine_affichage=\"alphabétique\" ordre_defaut=\"croissant\" />"),
              std::u16string::npos);
    // The options set nothing about the preview, so this is its default state: shown.
    EXPECT_NE(t.find(u"<apercu affiche_apercu=\"1\"/>"), std::u16string::npos);
    EXPECT_NE(t.find(u"region=\"inconnu\" ouvrage=\"recherche_avancee\""), std::u16string::npos);
}

// Criteria, header text and word form are plain text, so their special characters must be escaped
// both in elements and in attributes.
TEST(PageResultatsRA, TextsFromTheQueryAreEscaped)
{
    PageResultatsRA page = Page(2);
    // The input already contains an entity. It is taken as literal text, so its ampersand is
    // escaped again and &amp; comes out as &amp;amp;.
    page.criteres = {UniChaine(u"Mot contient <b>&amp; \"x\"")};
    page.chaineEntete = UniChaine(u"a<b");
    page.resultats[0].forme = UniChaine(u"R&D");
    UniChaine const xml = DonneXMLResultatsRA(page, ContexteLocalisation(), DLocale());
    VerifieBienForme(xml);
    std::u16string const &t = xml.Texte();
    EXPECT_NE(t.find(u"<critere>Mot contient &lt;b&gt;&amp;amp; &quot;x&quot;</critere>"), std::u16string::npos) << xml;
    EXPECT_NE(t.find(u"<chaine_entete>a&lt;b</chaine_entete>"), std::u16string::npos);
    EXPECT_NE(t.find(u"forme=\"R&amp;D\""), std::u16string::npos);
}

TEST(PageResultatsRA, EnglishTextsFromTheEngineCatalogues)
{
    ContexteLocalisation contexte;
    // The English texts come from this domain, so it has to be added before the page is written.
    contexte.AjouteDomaine("Ling", ":/fichiers/Libparlance_");
    PageResultatsRA page = Page(250);
    // Set before writing, since the proper-noun label is looked for below.
    page.peutMasquerNomsPropres = true;
    UniChaine const xml = DonneXMLResultatsRA(page, contexte, DLocale(DLocale::kAnglaisEtatsUnis));
    VerifieBienForme(xml);
    std::u16string const &t = xml.Texte();
    EXPECT_NE(t.find(u"nb_chaine=\"250 results\""), std::u16string::npos) << xml;
    EXPECT_NE(t.find(u"chaine_affichage=\"by relevance\""), std::u16string::npos);
    EXPECT_NE(t.find(u"texte_plus=\"more...\" texte_moins=\"less...\""), std::u16string::npos);
    EXPECT_NE(t.find(u"texte_afficher=\"Show preview\" texte_masquer=\"Hide preview\""), std::u16string::npos);
    EXPECT_NE(t.find(u"valeur_courant=\"faux\" texte_courant=\"Show proper nouns\""), std::u16string::npos);
    // One result takes the singular, here under a second English locale with the same catalogue.
    EXPECT_NE(DonneXMLResultatsRA(Page(1), contexte, DLocale(DLocale::kAnglaisCanada)).Texte().find(u"\"1 result\""),
              std::u16string::npos);
}

// Takes labels straight from the criterion and operator tables, without a page. Both lookups are
// dereferenced at once, so the idents must exist in those tables.
TEST(PageResultatsRA, LabelsOfCriteriaAndValuesLocalised)
{
    ContexteLocalisation contexte;
    contexte.AjouteDomaine("Ling", ":/fichiers/Libparlance_");
    DLocale const anglais(DLocale::kAnglaisEtatsUnis);
    InfoCritere const &genre = *InfoCriterePourIdent(kCritereGenre);
    EXPECT_EQ(UniChaine(Localiser(genre.etiquette, contexte, anglais)).Texte(), u"Gender");
    // The operator's label is asked for together with its criterion, then translated like any
    // other label.
    EXPECT_EQ(UniChaine(Localiser(EtiquetteOperateur(genre, *InfoOperateurPourIdent(kOperateurNEstPas)), contexte,
                                  anglais))
                  .Texte(),
              u"is not");
    EXPECT_EQ(UniChaine(Localiser(genre.etiquette, contexte, DLocale(DLocale::kFrancaisCanada))).Texte(), u"Genre");
}

} // namespace

namespace {

// An empty third field leaves the ident attribute out, a filled one is escaped and written first.
// An empty list still gives the enclosing element.
TEST(PageResultatsRATemps, TimingReportIsWellFormed)
{
    UniChaine const xml = DonneXMLPourTempsCalcul({{kTempsTotal, UniChaine(u"12 ms"), UniChaine()},
                                                   {kTempsCalculMotsParDicos, UniChaine(u"3"), UniChaine(u"FR&<")}});
    EXPECT_EQ(xml.Texte(), u"<temps_calcul><temps type=\"Total\" duree=\"12 ms\"/><temps ident=\"FR&amp;&lt;\" "
                           u"type=\"Calcul des mots par dicos\" duree=\"3\"/></temps_calcul>");
    VerifieBienForme(xml);
    EXPECT_EQ(DonneXMLPourTempsCalcul({}).Texte(), u"<temps_calcul></temps_calcul>");
}

// The two values end up between single quotes in a script, so characters that could close the
// string or the script are escaped. A value ending in a backslash shows why the backslash needs
// doubling: left single, it would swallow the closing quote. In the last row the opening angle
// bracket becomes \x3C, so an HTML parser sees no end tag, and the line break becomes \n, since a
// raw one is not allowed in a quoted string.
TEST(PageResultatsRAScript, LinkValuesCannotLeaveTheirStrings)
{
    struct Cas {
        char const *nom;
        char16_t const *initial;
        char16_t const *chargement;
        char16_t const *script;
    } const kCas[] = {
        {"nombres", u"100", u"250", u"ajoute_overlay_chargement('100', '250');"},
        {"vides", u"", u"", u"ajoute_overlay_chargement('', '');"},
        {"guillemet", u"1'); alert(1);//", u"2",
         u"ajoute_overlay_chargement('1\\'); alert(1);//', '2');"},
        {"barreOblique", u"1\\", u"');x('", u"ajoute_overlay_chargement('1\\\\', '\\');x(\\'');"},
        {"finDeScript", u"</script>", u"a\nb", u"ajoute_overlay_chargement('\\x3C/script>', 'a\\nb');"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneJavaScriptAjouteOverlay(UniChaine(c.initial), UniChaine(c.chargement)).Texte(), c.script);
    }
}

} // namespace
