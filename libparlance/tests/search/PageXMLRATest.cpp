// The advanced-search result page as XML: the slicing of the lines into pages
// (both orders, the compact list's groups), the pagination, the header and its
// count, the criteria block, the content kinds.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"
#include "libparlance/tests/fixture/RequeteMotRA.h"

using namespace essais_ra;

namespace {

using Ligne = ResultatsRechercheAvanceePriveeGenerique::Ligne;
using OptionsRecherche = nbk::TableTriee<UniChaine, uint64_t>;
using OptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;

// Returns an owning copy, so the text can come from a temporary UniChaine and still be searched or
// compared after that temporary is gone.
std::string U8(UniChaine const &t)
{
    return std::string(t.PreteUTF8());
}

// Builds the three-digit form that Positions reads back. For 249 the digits are 249/100 = 2,
// 249/10%10 = 4 and 249%10 = 9, giving m249. The argument must stay within 0 to 999: at 1000 the
// first digit would run past '9' and the pattern in Positions would no longer match.
std::u16string Nom(int i)
{
    std::u16string n = u"m000";
    n[1] = static_cast<char16_t>(u'0' + i / 100);
    n[2] = static_cast<char16_t>(u'0' + i / 10 % 10);
    n[3] = static_cast<char16_t>(u'0' + i % 10);
    return n;
}

// The positions of the lines a text writes, in order (the forms are m000...).
std::vector<int> Positions(UniChaine const &xml)
{
    std::vector<int> r;
    // Kept in a named local because the regex iterators point into this string for as long as the
    // loop runs.
    std::string const t = U8(xml);
    std::regex const motif("<mot forme=\"m([0-9]{3})\"");
    // The captured digits are read in base ten, so m010 gives 10. A word whose form has another
    // shape is passed over without an error, which makes a wrong form show up as a missing
    // position.
    for (auto it = std::sregex_iterator(t.begin(), t.end(), motif); it != std::sregex_iterator(); ++it)
        r.push_back(std::stoi((*it)[1].str()));
    return r;
}

// Both ends are included and the direction follows the arguments: DeA(0, 99) gives 100 rising
// values, DeA(249, 150) gives 100 falling ones, DeA(0, 0) gives one. An empty list can't be
// expressed, so the tests check emptiness on the text itself.
std::vector<int> DeA(int premier, int dernier)
{
    std::vector<int> r;
    for (int i = premier; premier <= dernier ? i <= dernier : i >= dernier; i += premier <= dernier ? 1 : -1)
        r.push_back(i);
    return r;
}

// A result set with a chosen number of lines, named by their position. The context and the two
// option tables are declared before resultats, which is built on the first and given the addresses
// of the others; being destroyed in reverse order, they outlive it.
struct Page {
    Contexte c;
    OptionsRecherche options;
    OptionsAffichage affichage;
    ResultatsRechercheAvancee resultats{c.contexte};

    explicit Page(int nbLignes)
    {
        auto const requete = fixture::RequeteMotRA(u"m*");
        ResultatsRechercheAvanceePriveeGenerique::ListeFormes formes;
        // Installed before Init, with a constant answer of 0, so nothing that depends on the draw
        // can vary from run to run.
        resultats.MetsTirage([] { return 0u; });
        resultats.Init(&c.ctrl, requete, formes, &options, &affichage, nullptr, nullptr);
        ResultatsRechercheAvanceePriveeGenerique &p = P();
        // Replaces whatever Init left in the list, so that index i of motsValides is exactly the
        // word Nom(i).
        p.motsValides = ResultatsRechercheAvanceePriveeGenerique::ListeLignes();
        for (int i = 0; i < nbLignes; ++i) {
            std::u16string const forme = Nom(i);
            MotRAPtr const mot = FaisMot(forme.c_str(), static_cast<unsigned int>(i + 1));
            // The second member, the words grouped under the line, is empty: each line stands for
            // one word and the position tests need no grouping step.
            p.motsValides.Ajoute(Ligne(mot, nbk::ListeT<MotRAPtr>()));
        }
        // The lines are put in by hand, so the totals have to be set by hand too. With 100 words a
        // page, 250 lines make three pages of 100, 100 and 50.
        p.nbTotalAffiche = nbLignes;
        p.nbTotalResultat = nbLignes;
        p.nbMotsParPage = 100;
        p.nbPagesMax = 10;
        p.pageCourante = 1;
        p.ordreTri = kOptionAffichageRAOrdreTriCroissant;
    }
    // Opens the private state to the tests, which change fields between two calls and read back
    // what a call has corrected.
    ResultatsRechercheAvanceePriveeGenerique &P() { return *resultats.Privee(); }
};

} // namespace

TEST(PageXMLRA, TranchesDesPages)
{
    // pageGardee is the page number expected in the state after the call, which differs from page
    // when the one asked for doesn't exist.
    struct Cas {
        bool croissant;
        int page;
        std::vector<int> attendues;
        int pageGardee;
    };
    // In falling order page 1 starts at the last line: with 250 lines it runs from 249 to 150, and
    // page 3 holds the remaining 49 to 0. The short page is thus the last one in both orders.
    std::vector<Cas> const cas = {
        {true, 1, DeA(0, 99), 1},
        {true, 3, DeA(200, 249), 3},
        {false, 1, DeA(249, 150), 1},
        {false, 2, DeA(149, 50), 2},
        {false, 3, DeA(49, 0), 3},
        // Beyond the last page: the last; before the first: the first.
        {true, 9, DeA(200, 249), 3},
        {false, 0, DeA(249, 150), 1},
        {true, -4, DeA(0, 99), 1},
    };
    // The same object serves all the cases. Since a call may correct pageCourante, each turn sets
    // both the order and the page again before asking for the text.
    Page page(250);
    for (Cas const &k : cas) {
        page.P().ordreTri = k.croissant ? kOptionAffichageRAOrdreTriCroissant : kOptionAffichageRAOrdreTriDecroissant;
        page.P().pageCourante = k.page;
        UniChaine const xml = page.resultats.DonneXMLMotsSelonPage();
        EXPECT_EQ(Positions(xml), k.attendues) << k.croissant << " page " << k.page;
        // Read after the text is made, because the correction is written back to the state: page 9
        // becomes 3, pages 0 and -4 become 1.
        EXPECT_EQ(page.P().pageCourante, k.pageGardee);
        EXPECT_TRUE(U8(xml).starts_with("<resultats><resultat><mot "));
        EXPECT_TRUE(U8(xml).ends_with("</resultat>\n</resultats>\n"));
    }
    // An abrupt stop asked while the lines are written gives no lines at all.
    page.resultats.Delegue().interrompreBrusquement = true;
    // Nothing here clears the flag again, so these two checks have to stay behind the loop.
    EXPECT_TRUE(page.resultats.DonneXMLMotsSelonPage().EstVide());
    EXPECT_TRUE(page.resultats.DonneXMLMotsSelonIdx(0, 5).EstVide());
}

TEST(PageXMLRA, Pagination)
{
    Page page(250);
    page.P().pageCourante = 2;
    // The number of pages is rounded up, 250 lines by 100 giving 3, and then held to nbPagesMax,
    // which is 10 here and doesn't cut anything.
    EXPECT_EQ(U8(page.resultats.DonneXMLPagination()),
              "<pagination courante=\"2\" maximum=\"3\"><page valeur=\"1\"/><page valeur=\"2\"/>"
              "<page valeur=\"3\"/></pagination>\n");
    // Now the cap is below the 3 pages needed, so the third disappears from both the maximum and
    // the list.
    page.P().nbPagesMax = 2;
    EXPECT_EQ(U8(page.resultats.DonneXMLPagination()),
              "<pagination courante=\"2\" maximum=\"2\"><page valeur=\"1\"/><page valeur=\"2\"/></pagination>\n");
    // The compact list's page size is the largest integer: one page.
    page.P().nbMotsParPage = INT_MAX;
    page.P().nbPagesMax = 1;
    // Writing the pagination doesn't correct the current page: it still says 2 beside a maximum of
    // 1. The correction is a separate step, made by the next call.
    EXPECT_EQ(U8(page.resultats.DonneXMLPagination()),
              "<pagination courante=\"2\" maximum=\"1\"><page valeur=\"1\"/></pagination>\n");
    page.P().AssureLimitePageCourante();
    EXPECT_EQ(page.P().pageCourante, 1);

    Page vide(0);
    vide.P().pageCourante = 4;
    // With no lines there are no pages, and the current page falls to 0 rather than to 1. Page 0
    // is the state in which the count is written as -1.
    vide.P().AssureLimitePageCourante();
    EXPECT_EQ(vide.P().pageCourante, 0);
}

TEST(PageXMLRA, MotsSelonIdx)
{
    Page page(60);
    // One line fewer than asked: the page's script asks for one more than it shows.
    EXPECT_EQ(Positions(page.resultats.DonneXMLMotsSelonIdx(10, 5)), DeA(10, 13));
    // Asking for 51 gives 50 lines, 5 to 54, the same step as the increment of 50 carried by the
    // separator of the compact list.
    EXPECT_EQ(Positions(page.resultats.DonneXMLMotsSelonIdx(5, 51)), DeA(5, 54));
    // Positions outside the lines are skipped, never read.
    EXPECT_EQ(Positions(page.resultats.DonneXMLMotsSelonIdx(55, 100)), DeA(55, 59));
    // The request covers -3 to 0 after the one-line reduction, and of those positions just 0
    // exists.
    EXPECT_EQ(Positions(page.resultats.DonneXMLMotsSelonIdx(-3, 5)), DeA(0, 0));
    // Position 60 is the first one past the end, since 60 lines are numbered 0 to 59.
    EXPECT_TRUE(page.resultats.DonneXMLMotsSelonIdx(60, 5).EstVide());
    EXPECT_TRUE(page.resultats.DonneXMLMotsSelonIdx(3, 0).EstVide());
    // The start plus the count doesn't fit in an int here, nor does INT_MIN minus one in the next
    // check. Any change to the computation of the end has to keep such arguments from wrapping
    // round into a valid range.
    EXPECT_TRUE(page.resultats.DonneXMLMotsSelonIdx(INT_MAX, INT_MAX).EstVide());
    EXPECT_TRUE(page.resultats.DonneXMLMotsSelonIdx(-5, INT_MIN).EstVide());
}

// Covers the cut of a long group: 6 lines are written whole, while 7 are cut after 5 and followed
// by a separator that stands for the other 2.
TEST(PageXMLRA, ListeCompacte)
{
    // Without a value of the header criterion every line falls in one group.
    for (int nb : {6, 7}) {
        Page page(nb);
        page.P().noCritereEntete = 9996;
        page.P().nbMotsParPage = INT_MAX;
        std::string const xml = U8(page.resultats.DonneXMLMotsSelonPage());
        EXPECT_TRUE(xml.starts_with("<resultats><titre_entete></titre_entete><resultat>")) << xml;
        if (nb == 6) {
            EXPECT_EQ(Positions(UniChaine(xml.c_str(), UniChaine::kCodageUTF8)), DeA(0, 5));
            EXPECT_EQ(xml.find("separateur_entete"), std::string::npos);
        } else {
            EXPECT_EQ(Positions(UniChaine(xml.c_str(), UniChaine::kCodageUTF8)), DeA(0, 4));
            // nb_max is the size of the group, nb_min the number of lines left visible, and idx
            // the position of the first hidden line, from which the rest can be asked for.
            EXPECT_NE(xml.find("</resultat>\n<separateur_entete est_ordre_decroissant=\"0\" critere_ident=\"9996\" "
                               "nb_max=\"7\" nb_min=\"5\" increment=\"50\" idx=\"5\" texte_masquay_sing=\"et {0} "
                               "autre…\" texte_masquay_plur=\"et {0} autres…\" texte_affichay=\"Réduire à {0} "
                               "résultats\"/></resultats>\n"),
                      std::string::npos)
                << xml;
        }
        EXPECT_EQ(U8(page.resultats.DonneXMLBalisesDOption()), "<affichage_mobile critere_entete=\"9996\"/>\n");
    }
    // Groups by the header criterion's value: 7 lines of three letters, then 6 of five.
    Page groupes(13);
    groupes.P().noCritereEntete = 6;
    groupes.P().nbMotsParPage = INT_MAX;
    // Header criterion 6 takes its value from nombreDeLettres. Positions 0 to 6 get 3 and
    // positions 7 to 12 get 5, so one group passes the limit and the other, with exactly 6 lines,
    // doesn't.
    for (uint64_t i = 0; i < 13; ++i)
        static_cast<Mot &>(*groupes.P().motsValides[i].first).nombreDeLettres = i < 7 ? 3 : 5;
    std::string const xml = U8(groupes.resultats.DonneXMLMotsSelonPage());
    EXPECT_EQ(Positions(UniChaine(xml.c_str(), UniChaine::kCodageUTF8)), (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(xml.starts_with("<resultats><titre_entete>3</titre_entete><resultat>")) << xml;
    std::size_t const second = xml.find("<titre_entete>5</titre_entete>");
    ASSERT_NE(second, std::string::npos) << xml;
    // Searching backwards from the second title ties the separator to the first group, and the
    // forward search after it shows that the second group has none.
    EXPECT_NE(xml.rfind("nb_max=\"7\" nb_min=\"5\" increment=\"50\" idx=\"5\" ", second), std::string::npos);
    EXPECT_EQ(xml.find("separateur_entete", second), std::string::npos);

    Page vide(0);
    vide.P().noCritereEntete = 1;
    // Without lines the title element is still written, empty, but no result block follows it.
    EXPECT_EQ(U8(vide.resultats.DonneXMLMotsSelonPage()), "<resultats><titre_entete></titre_entete></resultats>\n");
    EXPECT_EQ(U8(vide.resultats.GenereBaliseSeparateurEntete(5, 3, false)), "");
    // Header criterion 0 turns the compact list off: separator, title and option tag all come out
    // empty.
    vide.P().noCritereEntete = 0;
    EXPECT_EQ(U8(vide.resultats.GenereBaliseSeparateurEntete(9, 3, false)), "");
    EXPECT_EQ(U8(vide.resultats.GenereTitreEntete(UniChaine(u"x"))), "");
    EXPECT_EQ(U8(vide.resultats.DonneXMLBalisesDOption()), "");
}

TEST(PageXMLRA, TexteDuNombre)
{
    Page page(3);
    // Set after the result set was built and still followed, so the locale is consulted when the
    // text is made. It changes the grouping of digits; the noun stays French.
    page.c.contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(U8(page.resultats.DonneChaineCardinalitay(1)), "1 résultat");
    // Zero takes the plural here, and 1 is the sole singular tried.
    EXPECT_EQ(U8(page.resultats.DonneChaineCardinalitay(0)), "0 résultats");
    EXPECT_EQ(U8(page.resultats.DonneChaineCardinalitay(1234567)), "1,234,567 résultats");
    // On page 0 the number passed in is ignored and the text is -1.
    page.P().pageCourante = 0;
    EXPECT_EQ(U8(page.resultats.DonneChaineCardinalitay(5)), "-1");
}

TEST(PageXMLRA, EnteteEtContenant)
{
    Page page(2);
    page.c.contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    std::string xml = U8(page.resultats.DonneXMLResultatsRA());
    EXPECT_TRUE(xml.starts_with("<contenant xml:lang=")) << xml;
    EXPECT_NE(xml.find(" region=\"inconnu\" ouvrage=\"recherche_avancee\" type_contenu=\"resultatsRA\" "),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find(" taille_texte=\"100\">"), std::string::npos);
    EXPECT_NE(xml.find("<apercu affiche_apercu=\"1\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<entete nb=\"2\" nb_chaine=\"2 résultats\">\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<rechercheavancee><resultats>"), std::string::npos);
    // Fixes the nesting at the end: the pagination closes the results block, which closes the
    // container. The outermost tag has no newline after it, unlike the inner ones.
    EXPECT_NE(xml.find("</pagination>\n</rechercheavancee>\n</contenant>"), std::string::npos);
    EXPECT_TRUE(xml.ends_with("</contenant>"));

    // A single criterion with one description heads the page; with two, nothing.
    page.P().noCritereUnique = 13;
    // The list is replaced before one text is added, so that exactly one description is present
    // whatever Init put there.
    page.P().Filtre(13).descriptions = nbk::ListeT<UniChaine>();
    page.P().Filtre(13).descriptions.Ajoute(UniChaine(u"Genre <su>féminin</su>"));
    xml = U8(page.resultats.DonneXMLResultatsRA());
    // The emphasis markup of the description reaches the header unescaped.
    EXPECT_NE(xml.find("<chaine_entete>Genre <su>féminin</su></chaine_entete></entete>"), std::string::npos);
    page.P().Filtre(13).descriptions.Ajoute(UniChaine(u"Genre <su>masculin</su>"));
    EXPECT_TRUE(page.resultats.DonneChaineEnteteRecherche().EstVide());

    // No line: no results block; before any page, nb and its text are -1.
    Page vide(0);
    vide.P().pageCourante = 0;
    xml = U8(vide.resultats.DonneXMLResultatsRA());
    EXPECT_NE(xml.find("<entete nb=\"-1\" nb_chaine=\"-1\">"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<rechercheavancee>"), std::string::npos);
    EXPECT_EQ(xml.find("<interruption_utilisateur/>"), std::string::npos);
    vide.P().estVide = true;
    // The page is valid this time, so the -1 comes from estVide: either condition is enough.
    vide.P().pageCourante = 1;
    EXPECT_NE(U8(vide.resultats.DonneXMLResultatsRA()).find("<entete nb=\"-1\""), std::string::npos);

    page.P().interrompuParUtilisateur = true;
    // The place counts as well as the presence: the interruption mark stands between the header
    // and the filter column.
    EXPECT_NE(U8(page.resultats.DonneXMLResultatsRA()).find("</entete><interruption_utilisateur/><colonne_filtres>"),
              std::string::npos);
}

TEST(PageXMLRA, BlocDesCriteres)
{
    Page page(2);
    ResultatsRechercheAvanceePriveeGenerique &p = page.P();
    // Clears the filters made by Init, so the block holds just the three set below. They are
    // entered as 3, 9990, 2 and expected with rang 0 first, then 1, and the one at -1 last.
    p.commun->filtres = decltype(p.commun->filtres)();
    // Escaped user text, emphasis and a word link: kept as they are, neither
    // escaped again nor unescaped; a stray "&" of a catalogue text is mended.
    p.Filtre(3).rang = 1;
    p.Filtre(3).descriptions.Ajoute(UniChaine(u"Définition contient <su>&lt;b&gt; &amp;amp; x\\y</su>"));
    p.Filtre(9990).rang = -1;
    p.Filtre(9990).descriptions.Ajoute(UniChaine(u"Contient <fragment_mot idMot=\"1\" idMotFlexion=\"2\" "
                                                 u"fragment=\"f\">chat</fragment_mot>"));
    p.Filtre(2).rang = 0;
    // The ampersand in R&D starts no entity and is escaped, while the named and the numeric
    // reference beside it keep theirs.
    p.Filtre(2).descriptions.Ajoute(UniChaine(u"Catégorie R&D &eacute; &#233;"));
    p.operateurRacine = 1;
    std::string const xml = U8(page.resultats.DonneXMLCriteres());
    std::string const attendu = "<critere>Catégorie R&amp;D &eacute; &#233;</critere>"
                                "<critere>Définition contient <su>&lt;b&gt; &amp;amp; x\\y</su></critere>"
                                "<critere>Contient <fragment_mot idMot=\"1\" idMotFlexion=\"2\" "
                                "fragment=\"f\">chat</fragment_mot></critere></criteres>\n";
    EXPECT_TRUE(xml.ends_with(attendu)) << xml;
    // The ampersand between the parameters is escaped because the query sits inside an attribute.
    EXPECT_TRUE(xml.starts_with("<criteres operateur=\"ET\" parametresContenu=\"typeContenu=11&amp;criteres="))
        << xml;
    p.operateurRacine = 7;
    // An operator number without a name leaves the attribute present but empty.
    EXPECT_TRUE(U8(page.resultats.DonneXMLCriteres()).starts_with("<criteres operateur=\"\" "));
    // With true the query comes with plain ampersands, for use outside XML; with false it comes
    // ready for the attribute.
    EXPECT_EQ(U8(page.resultats.DonneCriteresPourParametresContenu(true)).find("&amp;"), std::string::npos);
    EXPECT_TRUE(U8(page.resultats.DonneCriteresPourParametresContenu(true)).starts_with("typeContenu=11&criteres="));
    // The query is percent-encoded: nothing of it can end the attribute.
    std::string const attribut = U8(page.resultats.DonneCriteresPourParametresContenu(false));
    EXPECT_EQ(attribut.find_first_of("\"<> "), std::string::npos) << attribut;
}

TEST(PageXMLRA, TypesDeContenu)
{
    Page page(2);
    // A content kind this generator doesn't provide gives an empty text, not an empty container.
    EXPECT_TRUE(page.resultats.DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes).EstVide());
    UniChaine const colonne = page.resultats.DonneXMLPartiel(XMLGenerateurGenerique::tcFiltresRA);
    EXPECT_NE(U8(colonne).find(" type_contenu=\"filtresRA\" "), std::string::npos);
    EXPECT_NE(U8(colonne).find("<colonne_filtres><criteres "), std::string::npos);
    EXPECT_EQ(U8(colonne).find("<rechercheavancee>"), std::string::npos);
    ParametresLien lien{{"typeContenu", "filtresRA"}};
    // The link route must give the very same text as the direct call. It serves the filter column
    // alone: the results kind and a link without the parameter both come back empty.
    EXPECT_EQ(page.resultats.GenereXMLContenuConnexe(nullptr, lien, false), colonne);
    lien["typeContenu"] = "resultatsRA";
    EXPECT_TRUE(page.resultats.GenereXMLContenuConnexe(nullptr, lien, false).EstVide());
    EXPECT_TRUE(page.resultats.GenereXMLContenuConnexe(nullptr, ParametresLien{}, false).EstVide());
    ParametresLien rien;
    EXPECT_TRUE(page.resultats.GenereJavaScriptMiseAJourDynamique(nullptr, nullptr, rien).EstVide());
    // The complete documents carry the style-sheet options around the page.
    std::string const complet = U8(page.resultats.DonneXML());
    EXPECT_NE(complet.find("<optionsXSL>"), std::string::npos) << complet.substr(0, 400);
    EXPECT_NE(complet.find("type_contenu=\"resultatsRA\""), std::string::npos);
    EXPECT_NE(U8(page.resultats.DonneXMLColonneFiltre()).find("type_contenu=\"filtresRA\""), std::string::npos);
}

TEST(PageXMLRA, TempsDeCalcul)
{
    Page page(1);
    // These durations are exact binary fractions, so the four decimals expected below involve no
    // rounding.
    page.resultats.MetsTempsExecutionTotal(1.5);
    page.resultats.MetsTempsExecutionCalculMots(0.25);
    page.resultats.MetsTempsExecutionCalculResultats(0.125);
    nbk::ListeT<nbk::Paire<nbk::ChaineN, double>> dicos;
    // The angle brackets check that a dictionary's name is escaped when it becomes an attribute.
    dicos.Ajoute(nbk::Paire<nbk::ChaineN, double>(C(u"dico<1>"), 0.5));
    page.resultats.MetsTempsExecutionCalculMotsDicos(dicos);
    // The whole text is compared, which fixes the order too: the time per dictionary comes before
    // that of the results, though it was set after it.
    EXPECT_EQ(U8(page.resultats.DonneXMLPourTempsCalcul()),
              "<temps_calcul><temps type=\"Total\" duree=\"1.5000\"/><temps type=\"Calcul des mots\" "
              "duree=\"0.2500\"/><temps ident=\"dico&lt;1&gt;\" type=\"Calcul des mots par dicos\" "
              "duree=\"0.5000\"/><temps type=\"Calcul des résultats\" duree=\"0.1250\"/></temps_calcul>");
}
