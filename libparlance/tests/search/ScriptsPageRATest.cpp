// The page's script actions on a result set: one answer per action, what each
// records in the caller's option tables, the HTML fragments through a sheet
// that writes a DOCTYPE and the XHTML namespace, and the parameters a page
// must not be able to pass.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"
#include "libparlance/tests/fixture/RequeteMotRA.h"

using namespace essais_ra;

namespace {

using OptionsRecherche = nbk::TableTriee<UniChaine, uint64_t>;
using OptionsAffichage = nbk::TableTriee<UniChaine, UniChaine>;

// Writes a DOCTYPE and declares the XHTML namespace, as a real sheet does, and
// lists what the fragments carry.
constexpr char kFeuille[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform" xmlns="http://www.w3.org/1999/xhtml">
<xsl:output method="xml" encoding="UTF-8" omit-xml-declaration="yes"
  doctype-public="-//W3C//DTD XHTML 1.0 Strict//EN" doctype-system="http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"/>
<xsl:template match="/">
<div class="fragment"><xsl:for-each select="//resultat/mot"><p class="mot"><xsl:value-of select="."/></p></xsl:for-each><xsl:for-each select="//pagination"><span class="courante"><xsl:value-of select="@courante"/>/<xsl:value-of select="@maximum"/></span></xsl:for-each><xsl:for-each select="//filtre"><span class="filtre"><xsl:value-of select="@type"/></span></xsl:for-each><xsl:for-each select="//tri"><span class="tri"><xsl:value-of select="@valeur"/></span></xsl:for-each></div>
</xsl:template>
</xsl:stylesheet>
)";

// Holds the stylesheet in a folder of its own and points the process-wide display directory at it
// for as long as the object lives. The folder name depends only on the process id, so two
// instances alive at once in one process would share the folder, and the first one destroyed would
// take it from the other. Each test therefore builds a single Page.
class DossierFeuille {
public:
    DossierFeuille()
        : chemin(std::filesystem::temp_directory_path() / ("quorvel_ra_scripts_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(chemin);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the folder is registered on the next line.
        std::ofstream(chemin / "recherche_avancee_adaptatif.xsl") << kFeuille;
        EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin(UniChaine(chemin.string(), UniChaine::kCodageUTF8)));
    }
    ~DossierFeuille()
    {
        // The setting is global and would outlive the test, so it goes back to an empty path
        // before the folder it names is deleted.
        EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin());
        // With an error code, remove_all reports a failed deletion without throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code e;
        std::filesystem::remove_all(chemin, e);
    }

private:
    std::filesystem::path chemin;
};

std::string U8(UniChaine const &t)
{
    return std::string(t.PreteUTF8());
}

// 250 words: nouns (category 1) and verbs (4) in turn, one in ten with a hyphen.
std::vector<MotPtr> Mots(int nb)
{
    std::vector<MotPtr> mots;
    for (int i = 0; i < nb; ++i) {
        std::u16string forme = u"a000";
        // Three fixed digits make alphabetical order match creation order: i = 7 gives a007 and i
        // = 249 gives a249, which then takes the hyphen suffix. This holds for nb up to 1000;
        // beyond that i / 100 is no longer a single digit.
        forme[1] = static_cast<char16_t>(u'0' + i / 100);
        forme[2] = static_cast<char16_t>(u'0' + i / 10 % 10);
        forme[3] = static_cast<char16_t>(u'0' + i % 10);
        if (i % 10 == 9)
            forme += u"-x";
        // The second argument, 1000 + i, differs for each word, and the lambda fills in the fields
        // that the filters and sorts are tested on.
        mots.push_back(FaisMot(forme.c_str(), static_cast<unsigned int>(1000 + i), [&](Mot &m) {
            m.pertinence = 1 + i % 90;
            m.langue = static_cast<eLangue>(1);
            // Odd i gives a verb, so 250 words split into 125 and 125. Hyphenated words have i
            // ending in 9, which is odd, so they are all verbs.
            m.categGrammaticale = i % 2 ? MotRechercheAvancee::PaireCateg{4, C(u"verbe")}
                                        : MotRechercheAvancee::PaireCateg{1, C(u"nom")};
            m.categ = m.categGrammaticale;
            // Must agree with the suffix added above. It marks 25 words out of 250, the number
            // that the check box test expects to lose.
            m.contientNonAlpha = i % 10 == 9;
        }));
    }
    return mots;
}

struct Page {
    Contexte c;
    OptionsRecherche options;
    OptionsAffichage affichage;
    ResultatsRechercheAvancee resultats{c.contexte};
    DossierFeuille feuille;

    explicit Page(int nb = 250)
    {
        // The interface language has to be set before Init; the "en" in the wrapper checked by
        // ConversionEnHTML agrees with it.
        c.contexte.locale = DLocale(DLocale::kAnglaisEtatsUnis);
        // Inserted before Init so that the hyphenated words are accepted from the start and all
        // 250 count as valid. CaseACocher also relies on this entry being present when it
        // dereferences the lookup.
        options.Insere(rdico::AccepteNonAlpha, 1);
        auto const requete = fixture::RequeteMotRA(u"a*");
        ResultatsRechercheAvanceePriveeGenerique::ListeFormes formes;
        for (MotPtr const &m : Mots(nb))
            formes.Ajoute(std::make_shared<FormeAvecMot>(m));
        // A constant draw makes whatever depends on it repeat identically from one run to the
        // next.
        resultats.MetsTirage([] { return 0u; });
        // Init receives the same two tables that Action later passes to DonneJavaScript, so the
        // tests can read in them what each action recorded.
        resultats.Init(&c.ctrl, requete, formes, &options, &affichage, nullptr, nullptr);
    }
    ResultatsRechercheAvanceePriveeGenerique &P() { return *resultats.Privee(); }
    UniChaine Action(ParametresLien const &lien) { return resultats.DonneJavaScript(lien, affichage, options); }
    // A missing key gives a marker instead of an empty string, so a failed comparison tells "never
    // stored" apart from "stored empty".
    std::string Affichage(UniChaine const &cle)
    {
        auto it = affichage.Trouve(cle);
        return it == affichage.end() ? std::string("<absent>") : U8(it->second);
    }
};

// Exceptions are turned off in the parser: invalid or empty text gives a discarded value whose
// is_object() is false. The caller's ASSERT_TRUE then fails with a message instead of the test
// being cut short by a throw.
nlohmann::json Json(UniChaine const &texte)
{
    return nlohmann::json::parse(U8(texte), nullptr, false);
}

// The default nlohmann object stores its members sorted, so this list proves which members exist
// but not the order they had in the text. That order has to be checked on the raw reply.
std::vector<std::string> Cles(nlohmann::json const &objet)
{
    std::vector<std::string> cles;
    for (auto it = objet.begin(); it != objet.end(); ++it)
        cles.push_back(it.key());
    return cles;
}

int NbMots(std::string const &html)
{
    int n = 0;
    // Moving on by one character after a match is enough to avoid finding the same tag again. Only
    // the exact tag written by the sheet is counted.
    for (std::size_t p = 0; (p = html.find("<p class=\"mot\">", p)) != std::string::npos; ++p)
        ++n;
    return n;
}

} // namespace

// With 100 words to a page, 250 words make three pages of 100, 100 and 50. Page 2 is thus full and
// has a neighbour on each side.
TEST(ScriptsPageRA, ChangementDePage)
{
    Page page;
    ASSERT_EQ(page.P().motsValides.Taille(), 250u);
    UniChaine const reponse = page.Action({{"actionJavaScript", "changementPage"}, {"pages", "2"}});
    nlohmann::json const j = Json(reponse);
    ASSERT_TRUE(j.is_object()) << U8(reponse);
    EXPECT_EQ(Cles(j), (std::vector<std::string>{"mots", "nomAction", "pagination"}));
    EXPECT_EQ(j["nomAction"], "changementPageRecherche");
    std::string const mots = j["mots"];
    EXPECT_EQ(NbMots(mots), 100);
    // The fragment is inserted as it stands: no DOCTYPE, no namespace, no line break.
    EXPECT_TRUE(mots.starts_with("<div class=\"fragment\"><p class=\"mot\">")) << mots.substr(0, 200);
    EXPECT_EQ(mots.find("DOCTYPE"), std::string::npos);
    EXPECT_EQ(mots.find("xmlns"), std::string::npos);
    EXPECT_EQ(mots.find('\n'), std::string::npos);
    // The same sheet renders both fragments: its loops write nothing for elements that are absent,
    // so the pagination fragment contains no word and the word fragment no page number.
    EXPECT_EQ(std::string(j["pagination"]), "<div class=\"fragment\"><span class=\"courante\">2/3</span></div>");
    EXPECT_EQ(page.Affichage(kOptionAffichageRAPageCourante), "2");
    // Compact JSON, members in byte order.
    EXPECT_TRUE(U8(reponse).starts_with("{\"mots\":\"<div class=\\\"fragment\\\"><p class=\\\"mot\\\">"));

    // Beyond the last page, before the first, huge or negative: brought within
    // the pages, and the caller keeps the page shown.
    struct Cas {
        char const *pages;
        char const *courante;
    } const cas[] = {{"9", "3/3"}, {"0", "1/3"}, {"-7", "1/3"}, {"99999999999999999999", "3/3"}, {"+2", "2/3"}};
    for (Cas const &k : cas) {
        nlohmann::json const r = Json(page.Action({{"actionJavaScript", "changementPage"}, {"pages", k.pages}}));
        ASSERT_TRUE(r.is_object()) << k.pages;
        EXPECT_NE(std::string(r["pagination"]).find(k.courante), std::string::npos) << k.pages;
        // The recorded page is the corrected one, not the one requested: "9" leaves "3". Taking
        // one character works because page numbers here have a single digit.
        EXPECT_EQ(page.Affichage(kOptionAffichageRAPageCourante), std::string(k.courante).substr(0, 1));
    }
    // Not a number: nothing answered, nothing changed.
    page.P().pageCourante = 2;
    // The whole text has to be a number: trailing letters, a decimal part, a lone sign and a
    // leading space are each refused, whereas "+2" was accepted above.
    for (char const *mauvais : {"", "2x", "deux", "1.5", " 3", "-"}) {
        EXPECT_TRUE(page.Action({{"actionJavaScript", "changementPage"}, {"pages", mauvais}}).EstVide()) << mauvais;
        EXPECT_EQ(page.P().pageCourante, 2);
    }
    EXPECT_TRUE(page.Action({{"actionJavaScript", "changementPage"}}).EstVide());
    // Checked after refused actions as well as successful ones, so an early exit must not leave
    // the result set marked as busy.
    EXPECT_FALSE(page.resultats.EstEnExecutionDeRequete());
}

TEST(ScriptsPageRA, ChangementDeTri)
{
    Page page;
    // Starts from ascending order so that the descending order found later can only come from the
    // action.
    page.P().ordreTri = kOptionAffichageRAOrdreTriCroissant;
    UniChaine const reponse =
        page.Action({{"actionJavaScript", "changementTri"}, {"type", "alphabétique"}, {"ordre", "decroissant"}});
    nlohmann::json const j = Json(reponse);
    ASSERT_TRUE(j.is_object()) << U8(reponse);
    // A new sort can affect the whole page, so the reply carries every block, against three
    // members for a change of page.
    EXPECT_EQ(Cles(j), (std::vector<std::string>{"cardinalitay", "criteres", "filtres", "mots", "nomAction",
                                                 "pagination", "tris"}));
    EXPECT_EQ(j["nomAction"], "rafraichirRecherche");
    EXPECT_EQ(j["cardinalitay"], "250 résultats");
    EXPECT_TRUE(std::string(j["criteres"]).starts_with("typeContenu=11&criteres="));
    // Descending alphabetical: the last word first.
    EXPECT_TRUE(std::string(j["mots"]).starts_with("<div class=\"fragment\"><p class=\"mot\">a249-x</p>"))
        << std::string(j["mots"]).substr(0, 200);
    EXPECT_NE(std::string(j["tris"]).find("<span class=\"tri\">alphabétique</span>"), std::string::npos);
    EXPECT_EQ(page.Affichage(kOptionAffichageRATriAppliquay), "alphabétique");
    EXPECT_EQ(page.Affichage(kOptionAffichageRAOrdreTri), "decroissant");
    EXPECT_EQ(U8(page.P().triAppliquay), "alphabétique");

    // A sort the page does not offer, or an order that is none: nothing changes.
    for (auto const &[type, ordre] : std::vector<std::pair<std::string, std::string>>{
             {"par magie", "croissant"}, {"alphabétique", "de travers"}, {"", ""}}) {
        EXPECT_TRUE(page.Action({{"actionJavaScript", "changementTri"}, {"type", type}, {"ordre", ordre}}).EstVide());
        // The invalid requests come after a successful one, so the values to be preserved are
        // those it set. A valid type with a bad order must not be half applied.
        EXPECT_EQ(U8(page.P().triAppliquay), "alphabétique");
        EXPECT_EQ(U8(page.P().ordreTri), "decroissant");
    }
    // A missing order is refused just like an unknown one; no default is assumed.
    EXPECT_TRUE(page.Action({{"actionJavaScript", "changementTri"}, {"type", "alphabétique"}}).EstVide());
}

TEST(ScriptsPageRA, ChangementDeFiltre)
{
    Page page;
    // Page 3 no longer exists once the filter leaves 125 words on two pages, so the action has to
    // return to page 1.
    page.P().pageCourante = 3;
    // Type 2 filters on the grammatical category and 4 is the verb category given by Mots, hence
    // 125 words out of 250.
    UniChaine const reponse = page.Action({{"actionJavaScript", "changementFiltre"}, {"type", "2"}, {"valeur", "4"}});
    nlohmann::json const j = Json(reponse);
    ASSERT_TRUE(j.is_object()) << U8(reponse);
    EXPECT_EQ(j["nomAction"], "rafraichirRecherche");
    EXPECT_EQ(page.P().pageCourante, 1);
    EXPECT_EQ(page.P().motsValides.Taille(), 125u);
    EXPECT_EQ(NbMots(j["mots"]), 100);
    EXPECT_NE(std::string(j["pagination"]).find("1/2"), std::string::npos);
    // The filter's number, as text, is the key in the display table, and the chosen value is
    // stored under it.
    EXPECT_EQ(page.Affichage(UniChaine(u"2")), "4");
    EXPECT_EQ(page.Affichage(kOptionAffichageRAPageCourante), "1");

    // "tous" removes the filter and is what the caller keeps.
    nlohmann::json const tous = Json(page.Action({{"actionJavaScript", "changementFiltre"}, {"type", "2"}, {"valeur", "tous"}}));
    ASSERT_TRUE(tous.is_object());
    EXPECT_EQ(page.P().motsValides.Taille(), 250u);
    EXPECT_EQ(page.Affichage(UniChaine(u"2")), "tous");

    // Only an existing filter's number reaches the caller's table.
    std::size_t const taille = page.affichage.Taille();
    // "02" and "2 " matter because a lenient conversion would read both as 2 yet store the choice
    // under a second key. The option name checks that a request cannot overwrite another entry of
    // the same table.
    for (char const *type : {"kOptionAffichageRAPageCourante", "13", "02", "2 ", "-2", "99999999", "", "9999"}) {
        EXPECT_TRUE(page.Action({{"actionJavaScript", "changementFiltre"}, {"type", type}, {"valeur", "1"}}).EstVide())
            << type;
        EXPECT_EQ(page.affichage.Taille(), taille) << type;
    }
    EXPECT_EQ(page.Affichage(kOptionAffichageRAPageCourante), "1");

    // A value no word has: the page releases it rather than showing nothing.
    nlohmann::json const aucun =
        Json(page.Action({{"actionJavaScript", "changementFiltre"}, {"type", "2"}, {"valeur", "77"}}));
    ASSERT_TRUE(aucun.is_object());
    // A full page of words shows that the value 77 did not stay in force, since it would have left
    // none.
    EXPECT_EQ(NbMots(aucun["mots"]), 100);
}

TEST(ScriptsPageRA, CaseACocher)
{
    Page page;
    ASSERT_EQ(page.P().motsValides.Taille(), 250u);
    // The box acts in two places: the option in the caller's table becomes 0, and filter 9997
    // takes the value "faux".
    nlohmann::json const j =
        Json(page.Action({{"actionJavaScript", "caseACocher"}, {"cle", "AccepteNonAlpha"}, {"valeur", "faux"}}));
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["nomAction"], "rafraichirRecherche");
    EXPECT_EQ(page.options.Trouve(UniChaine(u"AccepteNonAlpha"))->second, 0u);
    EXPECT_EQ(page.P().Filtre(9997).valeurCourante, C(u"faux"));
    // 250 words less the 25 hyphenated ones.
    EXPECT_EQ(page.P().motsValides.Taille(), 225u);
    EXPECT_EQ(j["cardinalitay"], "225 résultats");
    EXPECT_EQ(page.Affichage(kOptionAffichageRAPageCourante), "1");

    // Only the known option keys, and only the box's values.
    std::size_t const taille = page.options.Taille();
    for (auto const &[cle, valeur] : std::vector<std::pair<std::string, std::string>>{
             {"BitsLanguesActives", "vrai"}, {"MalgrayAccent", "faux"}, {"", "vrai"}, {"AccepteNonAlpha", "peut-être"}}) {
        EXPECT_TRUE(page.Action({{"actionJavaScript", "caseACocher"}, {"cle", cle}, {"valeur", valeur}}).EstVide())
            << cle;
        // The size reveals a key that was added by mistake. It cannot reveal a changed value for
        // "AccepteNonAlpha", which the word count after the loop covers.
        EXPECT_EQ(page.options.Taille(), taille);
    }
    EXPECT_EQ(page.P().motsValides.Taille(), 225u);
    nlohmann::json const vrai =
        Json(page.Action({{"actionJavaScript", "caseACocher"}, {"cle", "AccepteNonAlpha"}, {"valeur", "vrai"}}));
    ASSERT_TRUE(vrai.is_object());
    EXPECT_EQ(page.options.Trouve(UniChaine(u"AccepteNonAlpha"))->second, 1u);
    EXPECT_EQ(page.P().motsValides.Taille(), 250u);
}

TEST(ScriptsPageRA, ResultatsAsync)
{
    Page page(60);
    // Asking for 51 words from index 5 returns 50: the range stops before aPartirDe + nb - 1, here
    // 55. The placeholder contains a quote and a closing tag, which would break the reply if it
    // were inserted unescaped.
    UniChaine const reponse = page.Action(
        {{"actionJavaScript", "resultatsAsync"}, {"aPartirDe", "5"}, {"nb", "51"}, {"idPlaceholder", "ph\"1</x>"}});
    nlohmann::json const j = Json(reponse);
    ASSERT_TRUE(j.is_object()) << U8(reponse);
    EXPECT_EQ(Cles(j), (std::vector<std::string>{"idPlaceholder", "mots", "nomAction"}));
    EXPECT_EQ(j["nomAction"], "resultatsRechercheAsync");
    // The placeholder comes back as a JSON string, whatever it holds.
    EXPECT_EQ(j["idPlaceholder"], "ph\"1</x>");
    EXPECT_EQ(NbMots(j["mots"]), 50);

    struct Cas {
        char const *aPartirDe;
        char const *nb;
        // The counts follow the same range, cut to the 60 words: from 55, indices 55 to 59 remain,
        // so 5; from -3 with 5, the end is 1 and only index 0 is left. Two values of 2147483647
        // would overflow a 32-bit sum, and must give an empty list.
        int mots; // -1: no answer
    } const cas[] = {{"55", "100", 5}, {"-3", "5", 1},  {"60", "5", 0},  {"0", "0", 0},
                     {"2147483647", "2147483647", 0},  {"x", "5", -1}, {"5", "", -1}, {"99999999999", "-99999999999", 0}};
    for (Cas const &k : cas) {
        UniChaine const r =
            page.Action({{"actionJavaScript", "resultatsAsync"}, {"aPartirDe", k.aPartirDe}, {"nb", k.nb},
                         {"idPlaceholder", "p"}});
        // A refusal is an empty reply, whereas an empty range still returns a JSON object with no
        // words in it.
        if (k.mots < 0) {
            EXPECT_TRUE(r.EstVide()) << k.aPartirDe << " " << k.nb;
            continue;
        }
        nlohmann::json const o = Json(r);
        ASSERT_TRUE(o.is_object()) << k.aPartirDe << " " << k.nb;
        EXPECT_EQ(NbMots(o["mots"]), k.mots) << k.aPartirDe << " " << k.nb;
    }
    // Without a placeholder the request is refused, even though its range is valid.
    EXPECT_TRUE(page.Action({{"actionJavaScript", "resultatsAsync"}, {"aPartirDe", "5"}, {"nb", "5"}}).EstVide());
}

TEST(ScriptsPageRA, UneBarreObliqueResteUne)
{
    Page page(3);
    // The C++ literal holds a single backslash. The form is changed after Init and still appears
    // in the reply, so the fragment is built when the action runs.
    page.P().motsValides[0].first->MetsForme(C(u"a\\b"));
    nlohmann::json const j = Json(page.Action({{"actionJavaScript", "changementPage"}, {"pages", "1"}}));
    ASSERT_TRUE(j.is_object());
    std::string const mots = j["mots"];
    EXPECT_NE(mots.find("<p class=\"mot\">a\\b</p>"), std::string::npos) << mots;
    // JSON writes the backslash doubled and parsing restores one. Two in a row here would mean
    // that it had been escaped twice.
    EXPECT_EQ(mots.find("\\\\"), std::string::npos) << mots;
}

TEST(ScriptsPageRA, AjouterOverlayEtActionsInconnues)
{
    Page page(3);
    // This reply is a script statement and not JSON, so it is compared as text.
    EXPECT_EQ(U8(page.Action({{"actionJavaScript", "ajouterOverlay"}, {"delaiInitial", "300"}, {"delaiChargement", "100"}})),
              "ajoute_overlay_chargement('300', '100');");
    // The delays go into a script statement: digits only.
    for (char const *mauvais : {"1'); alert(1); ('", "", "-1", "1e3", "12345678901", "3 00", "\\"}) {
        EXPECT_TRUE(
            page.Action({{"actionJavaScript", "ajouterOverlay"}, {"delaiInitial", mauvais}, {"delaiChargement", "1"}})
                .EstVide())
            << mauvais;
        EXPECT_TRUE(
            page.Action({{"actionJavaScript", "ajouterOverlay"}, {"delaiInitial", "1"}, {"delaiChargement", mauvais}})
                .EstVide())
            << mauvais;
    }
    EXPECT_TRUE(page.Action({{"actionJavaScript", "ajouterOverlay"}, {"delaiInitial", "1"}}).EstVide());
    EXPECT_TRUE(page.Action({{"actionJavaScript", "effaceTout"}}).EstVide());
    EXPECT_TRUE(page.Action({{"actionJavaScript", ""}}).EstVide());
    // No action name at all gives the same empty answer as an unknown or empty name.
    EXPECT_TRUE(page.Action({{"pages", "2"}}).EstVide());

    // The busy flag and a stop asked for an earlier page are cleared at both ends.
    page.resultats.Delegue().interrompreBrusquement = true;
    page.resultats.Delegue().interrompuParUtilisateur = true;
    nlohmann::json const j = Json(page.Action({{"actionJavaScript", "changementPage"}, {"pages", "1"}}));
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(NbMots(j["mots"]), 3);
    EXPECT_FALSE(page.resultats.Delegue().interrompreBrusquement);
    EXPECT_FALSE(page.resultats.Delegue().interrompuParUtilisateur);
    EXPECT_FALSE(page.resultats.EstEnExecutionDeRequete());
}

TEST(ScriptsPageRA, ConversionEnHTML)
{
    // Calls the conversion directly, without an action around it, to see its exact output and what
    // it does to its argument.
    Page page(2);
    // Not const, because the conversion rewrites it in place. The sheet selects with //resultat,
    // so the words are found at any depth, including under the added wrapper.
    UniChaine xml(u"<resultat><mot forme=\"x\">x</mot></resultat>");
    std::string const html = U8(page.resultats.ConvertirXMLVersHTML(xml, XMLGenerateurGenerique::tcResultatsRA));
    // The DOCTYPE goes; the line break the sheet wrote after it stays.
    EXPECT_EQ(html, "\n<div class=\"fragment\"><p class=\"mot\">x</p></div>\n");
    // The fragment is left wrapped as a partial page.
    EXPECT_TRUE(U8(xml).starts_with("<chargement_ajax xml:lang=\"fr\" xml:lang-interface=\"en\" region=\"inconnu\" "
                                    "ouvrage=\"recherche_avancee\" type_contenu=\"resultatsRA\">\n<resultat>"))
        << U8(xml);
    EXPECT_TRUE(U8(xml).ends_with("</resultat></chargement_ajax>"));
}
