// The advanced search's result page through our staged sheet and its script:
// the page of kind 39 (header and count, criteria, sorts, filters with their
// counts and option boxes, words with their category, values and definitions,
// compact groups, pagination) as well-formed XHTML that copies nothing of the
// data into markup; the filters column alone (kind 40); the fragments the
// engine converts for the script; then, in QJSEngine, each action the script
// sends and each answer it applies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>

#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using G = XMLGenerateurGenerique;

// Path of the script in the staged display folder, the file that ScriptsPage::Charge runs over a
// rendered page.
std::string Script()
{
    return fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/recherche_avancee.js";
}

// Start of every full page in these tests. %TYPE% has to go through Remplace before use, and the
// contenant element stays open, so whoever builds on it must append the closing tag or the input
// is not well formed.
constexpr char16_t kDebut[] =
    u"<contenant xml:lang=\"fr\" xml:lang-interface=\"fr-CA\" region=\"inconnu\" ouvrage=\"recherche_avancee\" "
    u"type_contenu=\"%TYPE%\" balise_titre=\"Recherche avancée\" taille_texte=\"100\">"
    u"<apercu affiche_apercu=\"1\"/>";

// The filters column as the engine writes it: criteria, sorts, a gender filter
// with its counts, an option box, the proper-noun and preview links.
constexpr char16_t kColonne[] =
    u"<colonne_filtres><criteres operateur=\"ET\" parametresContenu=\"typeContenu=11&amp;criteres=mot%3Dtion\">"
    u"<critere>Mot <su>se terminant par</su> <fragment_mot idMot=\"m1\" idMotFlexion=\"f1\" fragment=\"a+b=\">"
    u"tion</fragment_mot></critere><critere>Catégorie : <su>nom</su></critere></criteres>\n"
    u"<tris courant=\"par pertinence\" ordre=\"croissant\">"
    u"<tri valeur=\"par pertinence\" chaine_affichage=\"par pertinence\" ordre_defaut=\"\" />"
    u"<tri valeur=\"alphabétique\" chaine_affichage=\"alphabétique\" ordre_defaut=\"croissant\" /></tris>\n"
    u"<filtres><filtre type=\"13\" etiquette=\"genres\" texte_plus=\"plus...\" texte_moins=\"moins...\">"
    u"<filtre_critere ident=\"tous\" etiquette=\"tous\" valeur=\"1,204\" selection_courante=\"vrai\" />"
    u"<filtre_critere ident=\"Feminin\" etiquette=\"féminin\" valeur=\"1,100\" selection_courante=\"faux\" />"
    u"<filtre_critere ident=\"Masculin\" etiquette=\"masculin\" valeur=\"104\" selection_courante=\"faux\" />"
    u"</filtre><formes><forme valeur=\"AccepteNonAlpha\" etiquette=\"avec espaces\" selectionnee=\"vrai\" />"
    u"<forme valeur=\"SlmtFormeCanonique\" etiquette=\"flexions\" /></formes>\n</filtres>\n"
    u"<masquer_anagrammes_np valeur_courant=\"faux\" texte_courant=\"Masquer les noms propres\" "
    u"autre_valeur=\"vrai\" autre_texte=\"Afficher les noms propres\" />"
    u"<masquer_apercu texte_afficher=\"Afficher l’aperçu\" texte_masquer=\"Masquer l’aperçu\" />"
    u"</colonne_filtres>";

// Builds one result element. The arguments are pasted in as raw XML, not escaped: this lets a
// caller pass markup or entities on purpose, but each value must keep the whole well formed. forme
// goes into both an attribute and the element's text, so it must be valid in both places.
// Relevance has no element of its own: it travels as the criterion of type 9999, next to an
// ordinary one of type 4.
std::u16string Resultat(char16_t const *forme, char16_t const *categ, char16_t const *pertinence,
                        char16_t const *definition = u"Une définition.")
{
    return std::u16string(u"<resultat><mot forme=\"") + forme + u"\" categ=\"" + categ +
           u"\" idMot=\"k1\" idMotFlexion=\"k3\" fragment=\"FR+1=\" estDicoPerso=\"0\" langueISO=\"fr\">" + forme +
           u"</mot><detail type=\"définition\">" + definition +
           u"</detail><criteres_resultat><critere_resultat type=\"4\" etiq=\"Domaine\" valeur=\"politique\" />"
           u"<critere_resultat type=\"9999\" etiq=\"\" valeur=\"" +
           pertinence + u"\" /></criteres_resultat></resultat>\n";
}

// Replaces every occurrence of quoi. quoi must not be empty, since an empty string is found at
// every position and the loop would not end.
std::u16string Remplace(std::u16string texte, std::u16string const &quoi, std::u16string const &par)
{
    // The search resumes after the inserted text, so a replacement that itself contains quoi is
    // not replaced again.
    for (std::size_t p = texte.find(quoi); p != std::u16string::npos; p = texte.find(quoi, p + par.size()))
        texte.replace(p, quoi.size(), par);
    return texte;
}

// "French nouns ending in tion": the page of kind 39 with its XSL options.
UniChaine PageTion(std::u16string const &resultats = {})
{
    std::u16string mots = resultats;
    // An empty argument stands for the three default words, with relevance 100, 87 and 42 in that
    // order. Tests that check the first word's values depend on this order.
    if (mots.empty())
        mots = Resultat(u"nation", u"nom féminin", u"100", u"Ensemble <i>d’êtres</i> humains.") +
               Resultat(u"notion", u"nom féminin", u"87") + Resultat(u"bastion", u"nom masculin", u"42");
    // The element order follows the page: header, column, results, pagination. The header has both
    // nb (3) and nb_chaine (1 204 résultats); the tests expect the second, ready-made string on
    // the page, so it need not agree with the number of words.
    std::u16string const xml = Remplace(kDebut, u"%TYPE%", u"resultatsRA") +
                               u"<entete nb=\"3\" nb_chaine=\"1 204 résultats\">\n"
                               u"<chaine_entete>Mots <su>se terminant par</su> tion</chaine_entete></entete>" +
                               kColonne + u"<rechercheavancee><resultats>" + mots +
                               u"</resultats>\n<pagination courante=\"1\" maximum=\"3\"><page valeur=\"1\"/>"
                               u"<page valeur=\"2\"/><page valeur=\"3\"/></pagination>\n</rechercheavancee>\n"
                               u"</contenant>";
    UniChaine page{std::u16string_view(xml)};
    // The options are added for a given kind, which must be the kind later passed to Rendu and the
    // one written in place of %TYPE%.
    G::AjouteOptionsXSL(page, G::tcResultatsRA, OptionsXSL());
    return page;
}

// Runs the XML through the conversion for the given kind and returns UTF-8, so that results
// compare directly with the plain string literals of the tests.
std::string Rendu(G::eTypeContenu type, UniChaine const &xml)
{
    return fixture::EnUTF8Rendu(fixture::RendsHTML(type, xml));
}

TEST(FeuilleRechercheAvancee, PageDeResultats)
{
    std::string const html = Rendu(G::tcResultatsRA, PageTion());
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << html;
    // The head may hold several scripts; the page's own one has to come last.
    EXPECT_EQ(doc.Valeurs("//h:head/h:script/@src").back(), "recherche_avancee.js");
    EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u) << html;
    // Header and count.
    EXPECT_EQ(doc.Valeur("//h:span[@id='ra_cardinalitay']"), "1 204 résultats");
    EXPECT_EQ(doc.Valeur("//h:h1[@class='chaine_entete']/h:strong[@class='su']"), "se terminant par");
    // Criteria, a word of a criterion as a link of the program's scheme.
    EXPECT_EQ(doc.Compte("//h:div[@id='ra_criteres']//h:li[@class='critere']"), 2u);
    // The fragment a+b= must reach the link as a%2Bb%3D. Left as it is, the plus could be read as
    // a space and the equals sign as part of the query's syntax.
    EXPECT_EQ(doc.Valeur("//h:a[@class='fragment_mot']/@href"),
              "qorvdico:?action=mot&fragment=a%2Bb%3D&idMot=m1&idMotFlexion=f1");
    // The words with their category, relevance, values and definition.
    EXPECT_EQ(doc.Valeurs("//h:div[@id='ra_mots']//h:a[starts-with(@class, 'mot')]"),
              (std::vector<std::string>{"nation", "notion", "bastion"}));
    EXPECT_EQ(doc.Valeurs("//h:div[@class='resultat']//h:span[@class='categorie']"),
              (std::vector<std::string>{"nom féminin", "nom féminin", "nom masculin"}));
    // The value 100 comes from the criterion of type 9999 of the first word, nation; the page adds
    // the percent sign.
    EXPECT_EQ(doc.Valeur("//h:span[@class='pertinence']"), "100 %");
    EXPECT_EQ(doc.Valeur("//h:li[@class='critere_resultat'][@data-type='4']"), "politique");
    // The i element inside the definition is kept as an element, so harmless inline formatting
    // survives. The hostile definition in the next test shows what does not.
    EXPECT_EQ(doc.Valeur("//h:div[contains(@class, 'definition_ra')]/h:i"), "d’êtres");
    // The filters column: every value with its count, the chosen one marked.
    EXPECT_EQ(doc.Valeurs("//h:div[@class='filtre'][@data-type='13']//h:a/@data-valeur"),
              (std::vector<std::string>{"tous", "Feminin", "Masculin"}));
    // Counts are display strings: 1,204 keeps its separator and is never turned into a number.
    EXPECT_EQ(doc.Valeurs("//h:div[@class='filtre']//h:span[@class='decompte']"),
              (std::vector<std::string>{"1,204", "1,100", "104"}));
    // The current value is the one marked vrai in selection_courante, here tous.
    EXPECT_EQ(doc.Valeur("//h:li[@class='filtre_critere courant']//h:span[@class='etiquette']"), "tous");
    // Option boxes ask for the other state.
    EXPECT_EQ(doc.Valeurs("//h:a[@data-action='caseACocher']/@data-valeur"),
              (std::vector<std::string>{"faux", "vrai"}));
    // Sorts: the current one reverses its order, the other takes its default.
    EXPECT_EQ(doc.Valeurs("//h:a[@data-action='changementTri']/@data-ordre"),
              (std::vector<std::string>{"decroissant", "croissant"}));
    // The proper-noun link is sent as a filter change of type 9991. It carries valeur_courant,
    // faux, and not autre_valeur.
    EXPECT_EQ(doc.Valeur("//h:a[@data-action='changementFiltre'][@data-type='9991']/@data-valeur"), "faux");
    // Pagination.
    EXPECT_EQ(doc.Valeurs("//h:div[@id='ra_pagination']//h:a/@data-pages"),
              (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(doc.Valeur("//h:a[contains(@class, 'courante')]"), "1");
}

// Nothing of the data becomes markup, a script, a style or an attribute.
TEST(FeuilleRechercheAvancee, DonneesHostiles)
{
    // Each field tries a different way in. Once parsed, the word holds a quote followed by an
    // onclick, and the category holds a script tag as plain text. The relevance closes its own
    // attribute early, which adds a real style attribute to the input element. The definition has
    // real script, a and iframe elements, so there the stylesheet must choose what it lets
    // through.
    std::u16string const mots =
        Resultat(u"a&#34; onclick=&#34;x()", u"&lt;script&gt;x()&lt;/script&gt;", u"1\" style=\"x",
                 u"<script>vole()</script><a href=\"javascript:x()\" onclick=\"x()\">lien</a><iframe src=\"x\"/>");
    std::string const html = Rendu(G::tcResultatsRA, PageTion(mots));
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << html;
    EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u) << html;
    EXPECT_EQ(doc.Compte("//@onclick | //h:iframe | //@style | //h:a[starts-with(@href, 'javascript')]"), 0u)
        << html;
    // The hostile text is not removed but shown as it is: the parsed page gives back the literal
    // characters, which proves they were escaped on output.
    EXPECT_EQ(doc.Valeur("//h:span[@class='categorie']"), "<script>x()</script>");
}

// A compact group of seven words: its header, five words, and the link that
// loads the others under it.
TEST(FeuilleRechercheAvancee, GroupeCompact)
{
    std::u16string mots = u"<titre_entete>Nom</titre_entete>";
    for (int i = 0; i < 5; ++i)
        mots += Resultat(u"mot", u"nom", u"50");
    // The separator describes the whole group: nb_max words in all, nb_min already shown. Here 7 -
    // 5 = 2 remain, so the link takes the plural text with {0} replaced by 2. idx, 5, gives the
    // suffix of both ids, ra_groupe_5 and ra_suite_5.
    mots += u"<separateur_entete est_ordre_decroissant=\"0\" critere_ident=\"9993\" nb_max=\"7\" nb_min=\"5\" "
            u"increment=\"50\" idx=\"5\" texte_masquay_sing=\"et {0} autre…\" texte_masquay_plur=\"et {0} autres…\" "
            u"texte_affichay=\"Réduire à {0} résultats\"/>";
    std::string const html = Rendu(G::tcResultatsRA, PageTion(mots));
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << html;
    EXPECT_EQ(doc.Valeur("//h:h2[@class='titre_entete']"), "Nom");
    EXPECT_EQ(doc.Compte("//h:div[@class='resultat']"), 5u);
    EXPECT_EQ(doc.Valeur("//h:div[@id='ra_groupe_5']/h:a[@class='plus_resultats']"), "et 2 autres…");
    // The container for further words must lie inside the group, beside the link, because the
    // script fills it by its id.
    EXPECT_EQ(doc.Compte("//h:div[@id='ra_groupe_5']/h:div[@id='ra_suite_5']"), 1u);
}

// The column alone (kind 40) and a page without words keep the regions the
// script fills.
TEST(FeuilleRechercheAvancee, ColonneSeuleEtPageSansMot)
{
    // The same opening and column as the full page, with filtresRA as the type and no header or
    // results.
    UniChaine colonne{std::u16string_view(Remplace(kDebut, u"%TYPE%", u"filtresRA") + kColonne +
                                          u"</contenant>")};
    G::AjouteOptionsXSL(colonne, G::tcFiltresRA, OptionsXSL());
    std::string const html = Rendu(G::tcFiltresRA, colonne);
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << html;
    // Only the filtre element becomes a div of class filtre; the option boxes in formes do not
    // count as one.
    EXPECT_EQ(doc.Compte("//h:div[@id='ra_filtres']//h:div[@class='filtre']"), 1u);
    EXPECT_EQ(doc.Compte("//h:div[@id='ra_mots']"), 0u);

    // An empty search: nb and nb_chaine are both -1, the criteria are blank, and there are no
    // sorts, results or pagination elements.
    UniChaine vide{std::u16string_view(Remplace(kDebut, u"%TYPE%", u"resultatsRA") +
                                       u"<entete nb=\"-1\" nb_chaine=\"-1\">\n</entete><colonne_filtres>"
                                       u"<criteres operateur=\"\" parametresContenu=\"\"></criteres>\n"
                                       u"</colonne_filtres></contenant>")};
    G::AjouteOptionsXSL(vide, G::tcResultatsRA, OptionsXSL());
    fixture::DocumentRendu const page(Rendu(G::tcResultatsRA, vide));
    ASSERT_TRUE(page.EstBienForme());
    // The -1 means no count and must not be printed.
    EXPECT_EQ(page.Valeur("//h:span[@id='ra_cardinalitay']"), "");
    // All three regions must be there even though the input has nothing for them, since the script
    // puts its later answers into these elements by id.
    EXPECT_EQ(page.Compte("//h:div[@id='ra_mots'] | //h:div[@id='ra_pagination'] | //h:div[@id='ra_tris']"), 3u);
}

// What the engine converts for the script: one div, no page around it.
TEST(FeuilleRechercheAvancee, FragmentsPourLeScript)
{
    // The root is chargement_ajax in place of contenant, under the same kind as the full page. The
    // root element, not the kind, therefore decides between a fragment and a whole page. No XSL
    // options are added here.
    UniChaine const fragment(u"<chargement_ajax xml:lang=\"fr\" xml:lang-interface=\"fr-CA\" region=\"inconnu\" "
                             u"ouvrage=\"recherche_avancee\" type_contenu=\"resultatsRA\">\n"
                             u"<pagination courante=\"2\" maximum=\"2\"><page valeur=\"1\"/><page valeur=\"2\"/>"
                             u"</pagination>\n</chargement_ajax>");
    std::string const html = Rendu(G::tcResultatsRA, fragment);
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << html;
    EXPECT_EQ(html.find("<html"), std::string::npos) << html;
    // The absolute path checks that the div is the document's root, so the result can be put into
    // an existing element as it is.
    EXPECT_EQ(doc.Valeur("/h:div/@class"), "fragment_ra");
    EXPECT_EQ(doc.Valeur("//h:a[contains(@class, 'courante')]/@data-pages"), "2");
}

// ---- The script ----

std::string Json(std::initializer_list<std::pair<char const *, char const *>> membres)
{
    // Only string values can be built here. An answer with another type, such as a number for
    // mots, has to be written out by hand. The object keeps its keys sorted, whatever the order of
    // the list.
    QJsonObject o;
    for (auto const &[k, v] : membres)
        o.insert(QString::fromUtf8(k), QString::fromUtf8(v));
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

// Loads a rendered page and runs the real script on it. Ouvre must come first in each test: page
// is null until then. Helpers that use ASSERT macros return void, as those macros require, while
// Recois returns the script's verdict for the test to judge.
class ScriptRechercheAvancee : public ::testing::Test {
protected:
    void Ouvre(UniChaine const &xml = PageTion())
    {
        // The HTML is kept in the fixture because some tests parse it again or open further pages
        // from it.
        html = Rendu(G::tcResultatsRA, xml);
        page = std::make_unique<fixture::ScriptsPage>(html);
        ASSERT_TRUE(page->EstPret()) << page->Erreur() << html;
        ASSERT_TRUE(page->Charge(Script())) << page->Erreur();
    }
    // Hands an answer to the script and returns true if the script accepted it. The text is passed
    // as a call argument and not pasted into source code, so quotes and broken input arrive
    // unchanged.
    bool Recois(std::string const &texte)
    {
        return page->Evalue(QStringLiteral("QuorvelRechercheAvancee.recoisReponse"))
            .call({QJSValue(QString::fromStdString(texte))})
            .toBool();
    }
    // The overlay's answer, as the engine writes it, lets the action go.
    void OverlayRecu() { ASSERT_TRUE(Recois("ajoute_overlay_chargement('300', '100');")); }

    std::string html;
    std::unique_ptr<fixture::ScriptsPage> page;
};

// Every request of the script to the engine starts with this prefix, the overlay's included. The
// links of words use action=mot instead.
constexpr char kPrefixe[] = "qorvdico:?action=rechercheAvanceeScript&actionJavaScript=";
std::string Lien(std::string const &suite)
{
    return kPrefixe + suite;
}

TEST_F(ScriptRechercheAvancee, ChangementDeTri)
{
    Ouvre();
    ASSERT_TRUE(page->Clique("//h:a[@data-action='changementTri'][@data-type='alphabétique']"));
    // The script must stop the link's own navigation, or the click would also follow the href.
    EXPECT_TRUE(page->DefautEmpeche());
    // The overlay goes first; the action waits for its answer.
    EXPECT_EQ(page->Navigations(),
              (std::vector<std::string>{Lien("ajouterOverlay&delaiInitial=300&delaiChargement=100")}));
    OverlayRecu();
    // The held action leaves only now. The type is percent-encoded as UTF-8, so é becomes %C3%A9,
    // and the order is the one the link carried.
    EXPECT_EQ(page->Navigations().back(), Lien("changementTri&type=alphab%C3%A9tique&ordre=croissant"));
    // The overlay stays visible until the refresh arrives, and is hidden again at the end of this
    // test.
    EXPECT_EQ(page->Classes("//h:div[@id='ra_overlay']"), "overlay_chargement visible");
    // The engine's page refresh.
    ASSERT_TRUE(Recois(Json({{"cardinalitay", "1 204 résultats"}, {"criteres", "typeContenu=11&criteres=x"},
                             {"filtres", "<div>F</div>"}, {"mots", "<div>M</div>"}, {"nomAction", "rafraichirRecherche"},
                             {"pagination", "<nav>P</nav>"}, {"tris", "<div>T</div>"}})));
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_mots']"), "<div>M</div>");
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_filtres']"), "<div>F</div>");
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_tris']"), "<div>T</div>");
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_pagination']"), "<nav>P</nav>");
    EXPECT_EQ(page->Texte("//h:span[@id='ra_cardinalitay']"), "1 204 résultats");
    // The new criteria are stored on the body as data, with the ampersand intact, and not shown as
    // text.
    EXPECT_EQ(page->Attribut("//h:body", "data-criteres"), "typeContenu=11&criteres=x");
    EXPECT_EQ(page->Classes("//h:div[@id='ra_overlay']"), "overlay_chargement cache");
}

TEST_F(ScriptRechercheAvancee, PageFiltreEtCase)
{
    Ouvre();
    struct {
        char const *xpath;
        std::string lien;
    } const cas[] = {
        {"//h:a[@data-action='changementPage'][@data-pages='2']", "changementPage&pages=2"},
        {"//h:a[@data-action='changementFiltre'][@data-valeur='Feminin']//h:span[@class='decompte']",
         "changementFiltre&type=13&valeur=Feminin"},
        {"//h:a[@data-action='caseACocher'][@data-cle='AccepteNonAlpha']", "caseACocher&cle=AccepteNonAlpha&valeur=faux"},
        {"//h:a[@data-action='changementFiltre'][@data-type='9991']", "changementFiltre&type=9991&valeur=faux"},
    };
    // The four actions run on one page with no refresh between them, so a released action must
    // leave the script ready for the next click. The Feminin case clicks the count inside the
    // link: a click on a child element has to find the enclosing link and its data attributes.
    for (auto const &c : cas) {
        ASSERT_TRUE(page->Clique(c.xpath)) << c.xpath;
        OverlayRecu();
        EXPECT_EQ(page->Navigations().back(), Lien(c.lien)) << c.xpath;
    }
    // A page change refreshes the words and the pagination only.
    ASSERT_TRUE(Recois(Json({{"mots", "<div>page 2</div>"}, {"nomAction", "changementPageRecherche"},
                             {"pagination", "<nav>2</nav>"}})));
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_mots']"), "<div>page 2</div>");
    // The answer had no cardinalitay, so the count from the first rendering must remain.
    EXPECT_EQ(page->Texte("//h:span[@id='ra_cardinalitay']"), "1 204 résultats");
}

TEST_F(ScriptRechercheAvancee, PlusDeResultatsDUnGroupe)
{
    std::u16string mots;
    for (int i = 0; i < 5; ++i)
        mots += Resultat(u"mot", u"nom", u"50");
    mots += u"<separateur_entete est_ordre_decroissant=\"0\" critere_ident=\"9993\" nb_max=\"58\" nb_min=\"5\" "
            u"increment=\"50\" idx=\"12\" texte_masquay_sing=\"et {0} autre…\" texte_masquay_plur=\"et {0} autres…\" "
            u"texte_affichay=\"Réduire à {0} résultats\"/>";
    Ouvre(PageTion(mots));
    char const *const lien = "//h:div[@id='ra_groupe_12']/h:a[@class='plus_resultats']";
    // nb_max - nb_min = 58 - 5 = 53 words are still hidden.
    EXPECT_EQ(page->Texte(lien), "et 53 autres…");
    // 50 words wanted: the script asks for 51, the engine answers 50.
    ASSERT_TRUE(page->Clique(lien));
    // The request starts at idx, 12, and asks for one word more than the smaller of the increment
    // and what remains: min(50, 53) + 1 = 51. Unlike the other actions, it goes out at once,
    // without the overlay.
    EXPECT_EQ(page->Navigations().back(), Lien("resultatsAsync&aPartirDe=12&nb=51&idPlaceholder=ra_suite_12"));
    // An answer for a placeholder the page did not ask for is dropped.
    EXPECT_FALSE(Recois(Json({{"idPlaceholder", "ra_mots"}, {"mots", "x"}, {"nomAction", "resultatsRechercheAsync"}})));
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_mots']").find("x"), std::string::npos);
    ASSERT_TRUE(Recois(Json({{"idPlaceholder", "ra_suite_12"}, {"mots", "<div>50</div>"},
                             {"nomAction", "resultatsRechercheAsync"}})));
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_suite_12']"), "<div>50</div>");
    // 53 - 50 = 3 words remain, and the request stays possible from the same link.
    EXPECT_EQ(page->Texte(lien), "et 3 autres…");
    // The last three: 4 asked, then every word shows and the link reduces.
    ASSERT_TRUE(page->Clique(lien));
    // The start moves on by the words received, 12 + 50 = 62, and the number is min(50, 3) + 1 =
    // 4.
    EXPECT_EQ(page->Navigations().back(), Lien("resultatsAsync&aPartirDe=62&nb=4&idPlaceholder=ra_suite_12"));
    ASSERT_TRUE(Recois(Json({{"idPlaceholder", "ra_suite_12"}, {"mots", "<div>3</div>"},
                             {"nomAction", "resultatsRechercheAsync"}})));
    // Words are appended to those already loaded, not put in their place.
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_suite_12']"), "<div>50</div><div>3</div>");
    EXPECT_EQ(page->Texte(lien), "Réduire à 5 résultats");
    // The same answer again: already taken.
    EXPECT_FALSE(Recois(Json({{"idPlaceholder", "ra_suite_12"}, {"mots", "<div>3</div>"},
                              {"nomAction", "resultatsRechercheAsync"}})));
    std::size_t const envois = page->Navigations().size();
    ASSERT_TRUE(page->Clique(lien));
    EXPECT_EQ(page->Navigations().size(), envois) << "reducing asks the engine nothing";
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_suite_12']"), "");
    // Reducing also resets the counters: the container is empty and the link offers 53 words
    // again, as on the first display.
    EXPECT_EQ(page->Texte(lien), "et 53 autres…");
}

// What the page does alone: more or fewer values of a long filter, and the
// preview shown or hidden; nothing goes to the engine.
TEST_F(ScriptRechercheAvancee, PlusMoinsEtApercu)
{
    std::u16string valeurs;
    // Seven values, a to g, plus tous make eight, against three in the gender filter. This is long
    // enough for the page to offer the plus and moins links.
    for (char16_t c = u'a'; c <= u'g'; ++c)
        valeurs += std::u16string(u"<filtre_critere ident=\"") + c + u"\" etiquette=\"" + c +
                   u"\" valeur=\"1\" selection_courante=\"faux\" />";
    std::u16string const long_ = u"<filtre type=\"4\" etiquette=\"domaines\" texte_plus=\"plus...\" "
                                 u"texte_moins=\"moins...\"><filtre_critere ident=\"tous\" etiquette=\"tous\" "
                                 u"valeur=\"9\" selection_courante=\"vrai\" />" +
                                 valeurs + u"</filtre>";
    UniChaine xml = PageTion();
    std::u16string texte(xml.Texte());
    // Replacing zero characters inserts the long filter just before the option boxes, beside the
    // gender filter. The formes tag must be present in the text, since replace throws when given
    // the position of a failed find.
    texte.replace(texte.find(u"<formes>"), 0, long_);
    Ouvre(UniChaine(std::u16string_view(texte)));
    // Only the long filter has the links.
    fixture::DocumentRendu const doc(html);
    // Climbs two levels from each plus link to its filter and lists the types. Type 13 must be
    // absent.
    EXPECT_EQ(doc.Valeurs("//h:div[@class='filtre']//h:a[@class='plus']/../../@data-type"),
              (std::vector<std::string>{"4"}));
    char const *const filtre = "//h:div[@class='filtre'][@data-type='4']";
    ASSERT_TRUE(page->Clique("//h:div[@data-type='4']//h:a[@class='plus']"));
    EXPECT_EQ(page->Classes(filtre), "filtre deplie");
    ASSERT_TRUE(page->Clique("//h:div[@data-type='4']//h:a[@class='moins']"));
    EXPECT_EQ(page->Classes(filtre), "filtre");
    // The first click lands on the span inside the link and the second on the link itself: both
    // must toggle the preview.
    ASSERT_TRUE(page->Clique("//h:a[@class='bascule_apercu']/h:span[@class='masquer']"));
    EXPECT_EQ(page->Classes("//h:div[starts-with(@class, 'contenant')]"), "contenant recherche_avancee sans_apercu");
    ASSERT_TRUE(page->Clique("//h:a[@class='bascule_apercu']"));
    EXPECT_EQ(page->Classes("//h:div[starts-with(@class, 'contenant')]"), "contenant recherche_avancee");
    // Checked last, so that it covers all four clicks above.
    EXPECT_TRUE(page->Navigations().empty());
}

// Answers that are not the engine's, and controls whose values do not fit,
// change nothing and send nothing.
TEST_F(ScriptRechercheAvancee, ReponsesEtControlesAbimes)
{
    Ouvre();
    std::string const avant = page->InnerHTML("//h:div[@id='ra_mots']");
    // In turn: text that is not JSON, JSON that is not an object, a field of the wrong type, an
    // unknown action name, and a refresh that lacks most of its fields. The last two look like the
    // overlay's answer, but one has a second call after it and the other a delay that is not plain
    // digits. Such text must be matched as a whole and never evaluated.
    for (std::string const &r : {std::string("pas du JSON"), std::string("[1,2]"), std::string("null"),
                                 std::string("{\"nomAction\":\"rafraichirRecherche\",\"mots\":3}"),
                                 Json({{"mots", "<b>x</b>"}, {"nomAction", "inconnue"}}),
                                 Json({{"mots", "x"}, {"nomAction", "rafraichirRecherche"}}),
                                 std::string("ajoute_overlay_chargement('300', '100'); vole();"),
                                 std::string("ajoute_overlay_chargement('3e2', '100');")}) {
        EXPECT_FALSE(Recois(r)) << r;
    }
    EXPECT_EQ(page->InnerHTML("//h:div[@id='ra_mots']"), avant);
    EXPECT_TRUE(page->Navigations().empty());

    // Controls made hostile after the page was rendered (the values a page
    // script of another origin could have set): nothing leaves.
    struct {
        // cle and valeurCle pick the control among those with the given action; attribut and
        // valeur are then written onto it. The two attributes may differ: the third case finds a
        // box by data-cle and spoils its data-valeur.
        char const *action, *cle, *valeurCle; // the control
        char const *attribut, *valeur;        // its hostile value
        char const *xpath;
    } const abimes[] = {
        {"changementPage", "data-pages", "2", "data-pages", "2;vole()",
         "//h:a[@data-action='changementPage'][@data-pages='2']"},
        {"changementPage", "data-pages", "3", "data-pages", "0", "//h:a[@data-action='changementPage'][@data-pages='3']"},
        {"caseACocher", "data-cle", "AccepteNonAlpha", "data-cle", "Accepte&x=1",
         "//h:a[@data-action='caseACocher'][@data-cle='AccepteNonAlpha']"},
        {"caseACocher", "data-cle", "SlmtFormeCanonique", "data-valeur", "peut-être",
         "//h:a[@data-action='caseACocher'][@data-cle='SlmtFormeCanonique']"},
        {"changementFiltre", "data-valeur", "Masculin", "data-type", "13x",
         "//h:a[@data-action='changementFiltre'][@data-valeur='Masculin']"},
        {"changementTri", "data-type", "alphabétique", "data-ordre", "aleatoire",
         "//h:a[@data-action='changementTri'][@data-type='alphabétique']"},
        {"changementTri", "data-type", "alphabétique", "data-action", "vole",
         "//h:a[@data-action='changementTri'][@data-type='alphabétique']"},
    };
    // The cases cover a page number with code behind it, page 0 (pages start at 1), a key that
    // would add a parameter to the query, a box value that is neither vrai nor faux, a type that
    // is not a whole number, an unknown order and an unknown action.
    for (auto const &a : abimes) {
        // A new page for each case, so that one spoiled control cannot affect the next.
        fixture::ScriptsPage p(html);
        ASSERT_TRUE(p.Charge(Script())) << p.Erreur();
        // The values are placed inside single-quoted JavaScript strings, so a new case must not
        // contain a single quote or a backslash. A single arg call with all five values fills the
        // markers in one pass, so a percent sign in a value is not taken for another marker.
        p.Evalue(QStringLiteral("(function () { var d = document.getElementsByClassName('action_ra'); "
                                "for (var i = 0; i < d.length; ++i) if (d[i].getAttribute('data-action') === '%1' && "
                                "d[i].getAttribute('%2') === '%3') d[i].setAttribute('%4', '%5'); })()")
                     .arg(QString::fromUtf8(a.action), QString::fromUtf8(a.cle), QString::fromUtf8(a.valeurCle),
                          QString::fromUtf8(a.attribut), QString::fromUtf8(a.valeur)));
        // The xpath still names the values from the rendering, even when the attribute it tests
        // has just been changed. The test relies on Clique finding the control by the page as
        // rendered.
        ASSERT_TRUE(p.Clique(a.xpath)) << a.xpath;
        // A refused click is still stopped, so the browser does not follow the link in place of
        // the script.
        EXPECT_TRUE(p.DefautEmpeche()) << a.xpath;
        // Not even the overlay request may leave: the values must be checked before the action
        // begins.
        EXPECT_TRUE(p.Navigations().empty()) << a.attribut << "=" << a.valeur;
    }
}

} // namespace
