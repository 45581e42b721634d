// The synonyms and antonyms articles written from trees built by hand: titles,
// visibility, the filter indication, separators and final points, see-also
// entries, hostile texts in attributes, the page through our sheet, the summary,
// the word list and the see-also answer with every bad request.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <QStringList>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ConvertisseurSynonymesNeutre.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using Impl = XMLGenerateurSynonymesImpl;
using Elem = XMLGenerateurSynonymes::ElementAffichable;
using NivSyn = Impl::NivSyn;
using Syn = Impl::Syn;

std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// Each field is derived from the text, so tests can predict the attributes: "demeure" gets the
// fragment "FRUdemeure" and the key "cle_demeure". Separator, alternatives and see-also entries
// stay at their defaults until a test sets them.
Syn S(char16_t const *texte, int32_t noSens = 0)
{
    Syn syn;
    syn.mot = nbk::ChaineN(texte);
    syn.fragmentEncoday = UniChaine(u"FRU") + UniChaine(texte);
    syn.clePrimaire = UniChaine(u"cle_") + UniChaine(texte);
    syn.noSens = noSens;
    return syn;
}

// Builds one level and separates its synonyms as a list: each but the last gets ", ", so two
// synonyms carry ", " and "". A separator set beforehand is replaced when another synonym follows.
std::shared_ptr<NivSyn> N(Elem type, std::vector<Syn> syns, char16_t const *titre = u"")
{
    auto niveau = std::make_shared<NivSyn>();
    niveau->type = type;
    niveau->titre = UniChaine(titre);
    for (Syn &s : syns)
        niveau->syns.push_back(std::move(s));
    // A second pass, once the container has stopped growing, since a pointer taken while adding
    // elements could be left dangling. The pointer trails one element behind, which leaves the
    // last synonym without a separator.
    XMLConvertisseurSynonymesML::Syn *precedent = nullptr;
    for (Syn &s : niveau->syns) {
        if (precedent)
            precedent->separateur = UniChaine(u", ");
        precedent = &s;
    }
    return niveau;
}

// Keys and values are both texts, as the generator's constructor expects them.
nbk::TableTriee<UniChaine, UniChaine> Options(std::vector<std::pair<UniChaine, UniChaine>> paires)
{
    nbk::TableTriee<UniChaine, UniChaine> options;
    for (auto const &[cle, valeur] : paires)
        options.Insere(cle, valeur);
    return options;
}

class GenerateurSynonymes : public testing::Test {
protected:
    // The first argument chooses synonyms or antonyms. The headword's language is set here because
    // the titles depend on it; tests on English articles override it afterwards.
    std::unique_ptr<Impl> Generateur(bool synonymes, nbk::TableTriee<UniChaine, UniChaine> const &options = {})
    {
        auto g = std::make_unique<Impl>(contexte, nbk::TriChaineNLocale::kfr_CA, options, synonymes, false);
        g->PreteMotHomographe().MetsLangue(eLangue::Francais);
        return g;
    }
    // One super-sense holding the levels, each counted.
    static void Remplis(Impl &g, std::vector<std::shared_ptr<NivSyn>> niveaux, char16_t const *titre = u"")
    {
        // Levels are shared, not copied: a test that keeps its pointer can still change a level
        // after this call, as the censorship check does with its hyponyms.
        auto superSens = std::make_shared<Impl::SynSuperSens>();
        superSens->titre = UniChaine(titre);
        for (auto &n : niveaux) {
            // Each level and its direct sub-levels are counted explicitly before the super-sense
            // is attached. The loop goes one step down, so a sub-level nested deeper would not be
            // counted, and sub-levels must be attached before this function is called.
            g.CompteNiveau(*n, false);
            for (auto const &sous : n->sousNiveaux)
                g.CompteNiveau(*sous, false);
            superSens->niveaux.push_back(n);
        }
        g.PreteSuperSens().push_back(superSens);
    }
    // The generators are built on this context and are local to the tests, so they are gone before
    // it is destroyed.
    testing::NiceMock<fixture::ContextePersoFake> contexte;
};

} // namespace

TEST_F(GenerateurSynonymes, TitlesCountsAndOtherContentTypes)
{
    // With no super-sense at all the article is not empty: it carries the "none found" title. A
    // content type other than synonyms or antonyms gives nothing.
    auto vide = Generateur(true);
    std::string const xmlVide = U8(vide->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
    EXPECT_NE(xmlVide.find("Aucun synonyme répertorié"), std::string::npos) << xmlVide;
    EXPECT_TRUE(vide->DonneXMLPartiel(XMLGenerateurGenerique::tcNote).EstVide());

    // Both options are set to their widest value because either one narrowed would add the filter
    // element, which must be absent below.
    auto g = Generateur(true, Options({{kOptionAffichageSynsIntensite, kOptionAffichageSynsIntensiteToute},
                                       {kOptionAffichageSynsMarque, kOptionAffichageSynsMarqueToute}}));
    Remplis(*g, {N(Elem(0), {S(u"demeure"), S(u"logis")}, u"habitation")});
    fixture::DocumentRendu const doc(g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeurs("//syn").size(), 2u);
    // Identifiers start at 1 and follow the order of the synonyms.
    EXPECT_EQ(doc.Valeurs("//syn/@id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(doc.Valeurs("//syn/@fragment"), (std::vector<std::string>{"FRUdemeure", "FRUlogis"}));
    EXPECT_EQ(doc.Valeurs("//syn/@sep"), (std::vector<std::string>{", ", ""}));
    EXPECT_EQ(doc.Valeurs("//ligne/@ajoute_point"), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(doc.Valeurs("//filtre_active").empty()) << "no filter with both options at Toute";

    // Elem(4) is the kind these tests use for the levels of an antonyms article.
    auto a = Generateur(false);
    Remplis(*a, {N(Elem(4), {S(u"petit")})});
    std::string const ant = U8(a->DonneXMLPartiel(XMLGenerateurGenerique::tcAntonymes));
    EXPECT_NE(ant.find("Antonyme"), std::string::npos);
    // An antonyms generator asked for the synonyms type still answers with content.
    EXPECT_TRUE(a->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes).EstVide() == false);
}

// The page's fixed texts are kept once looked up (here the screen reader's
// title): an article in the other language, or under other catalogues, must
// still get its own.
TEST_F(GenerateurSynonymes, KeptTextsFollowLanguageAndCatalogues)
{
    // Each call builds a new generator on the same context, so a text left over from an earlier
    // call can only come from something that outlives one generator. "(none)" tells a missing
    // attribute apart from an empty one.
    auto balise = [&](eLangue langue, bool synonymes) {
        auto g = Generateur(synonymes);
        g->PreteMotHomographe().MetsLangue(langue);
        Remplis(*g, {N(Elem(synonymes ? 0 : 4), {S(u"a")})});
        fixture::DocumentRendu const doc(
            g->DonneXMLPartiel(synonymes ? XMLGenerateurGenerique::tcSynonymes : XMLGenerateurGenerique::tcAntonymes));
        std::vector<std::string> const valeurs = doc.Valeurs("//contenant/@balise_titre");
        return valeurs.empty() ? std::string("(none)") : valeurs.front();
    };
    // No catalogue: the texts as the code gives them.
    EXPECT_EQ(balise(eLangue::Anglais, true), "Synonymes");
    // Loaded after a first lookup on purpose: the French text kept for the English article without
    // catalogues must give way to "Synonyms" now.
    InitLocaleLibparlance(*contexte.localisationPartagee);
    // The languages alternate and the last row repeats the first, so English is asked for again
    // after French texts have been looked up. A text kept without its language, or without its
    // kind, would come out wrong in one of the rows.
    struct Cas {
        eLangue langue;
        bool synonymes;
        char const *attendu;
    } const kCas[] = {
        {eLangue::Anglais, true, "Synonyms"},  {eLangue::Francais, true, "Synonymes"},
        {eLangue::Anglais, false, "Antonyms"}, {eLangue::Francais, false, "Antonymes"},
        {eLangue::Anglais, true, "Synonyms"},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(balise(c.langue, c.synonymes), c.attendu) << static_cast<int>(c.langue) << c.synonymes;
    // Other catalogues (none): nothing of the former ones is handed out.
    contexte.localisationPartagee = std::make_shared<ContexteLocalisation>();
    // Back to the text written in the code. "Synonyms" here would mean that a text of the replaced
    // catalogues had been kept.
    EXPECT_EQ(balise(eLangue::Anglais, true), "Synonymes");
}

// The headings come from the catalogues in the article's language: "Synonyms
// of", "No synonyms found" on an English article, the French on a French one.
TEST_F(GenerateurSynonymes, HeadingsInTheArticlesLanguage)
{
    InitLocaleLibparlance(*contexte.localisationPartagee);
    // With vide set, no super-sense is added, and that alone leads to the "none found" heading.
    // The type requested follows the kind of generator.
    auto titre = [&](eLangue langue, bool synonymes, bool vide) {
        auto g = Generateur(synonymes);
        g->PreteMotHomographe().MetsLangue(langue);
        if (!vide)
            Remplis(*g, {N(Elem(synonymes ? 0 : 4), {S(u"a"), S(u"b")})});
        return U8(g->DonneXMLPartiel(synonymes ? XMLGenerateurGenerique::tcSynonymes : XMLGenerateurGenerique::tcAntonymes));
    };
    struct Cas {
        eLangue langue;
        bool synonymes, vide;
        // The second text is the same heading in the other language. Its absence shows that the
        // article does not mix the two.
        char const *attendu, *absent;
    } const kCas[] = {
        {eLangue::Anglais, true, false, "Synonyms of", "Synonymes de"},
        {eLangue::Anglais, false, false, "Antonyms of", "Antonymes de"},
        {eLangue::Anglais, true, true, "No synonyms", "Aucun synonyme"},
        {eLangue::Francais, true, false, "Synonymes de", "Synonyms of"},
        {eLangue::Francais, true, true, "Aucun synonyme", "No synonyms"},
    };
    for (Cas const &c : kCas) {
        std::string const xml = titre(c.langue, c.synonymes, c.vide);
        // The message is cut to 600 characters so that a failure shows the start of the article
        // and not the whole of it.
        EXPECT_NE(xml.find(c.attendu), std::string::npos) << c.attendu << "\n" << xml.substr(0, 600);
        EXPECT_EQ(xml.find(c.absent), std::string::npos) << c.absent;
    }
}

// The element appears in a synonyms article as soon as one option is narrowed. est_multiple then
// tells whether one or both are: "Faible" with "Toute" gives 0, "Faible" with "NeutreSeulement"
// gives 1. With both at "Toute" there is no element.
TEST_F(GenerateurSynonymes, FilterIndication)
{
    struct Cas {
        char16_t const *intensite;
        char16_t const *marque;
        char const *multiple; // null: no element
    } const kCas[] = {
        {u"Toute", u"Toute", nullptr},
        {u"Faible", u"Toute", "0"},
        {u"Toute", u"NeutreSeulement", "0"},
        {u"Faible", u"NeutreSeulement", "1"},
    };
    for (Cas const &c : kCas) {
        auto const options = Options({{kOptionAffichageSynsIntensite, UniChaine(c.intensite)},
                                      {kOptionAffichageSynsMarque, UniChaine(c.marque)}});
        for (bool synonymes : {true, false}) {
            auto g = Generateur(synonymes, options);
            Remplis(*g, {N(Elem(synonymes ? 0 : 4), {S(u"a")})});
            fixture::DocumentRendu const doc(
                g->DonneXMLPartiel(synonymes ? XMLGenerateurGenerique::tcSynonymes : XMLGenerateurGenerique::tcAntonymes));
            ASSERT_TRUE(doc.EstBienForme());
            std::vector<std::string> const valeurs = doc.Valeurs("//filtre_active/@est_multiple");
            // The pointer is tested first because a std::string cannot be built from null.
            if (c.multiple && synonymes)
                EXPECT_EQ(valeurs, std::vector<std::string>{c.multiple});
            else
                EXPECT_TRUE(valeurs.empty()) << "antonyms never, and no filter none";
        }
    }
}

TEST_F(GenerateurSynonymes, VisibilityPointsAndAlternatives)
{
    auto g = Generateur(true);
    auto niveau = N(Elem(1), {S(u"chat")}, u"félin");
    // Ends with "ouf !" so that the line of this sub-level already has its final punctuation,
    // unlike the two other lines written.
    auto hypo = N(Elem(1), {S(u"siamois"), S(u"ouf !")}, u"races");
    niveau->sousNiveaux.push_back(hypo);
    // A title with no synonym under it. It must add neither a title nor a line, which is why three
    // lines are expected from four levels.
    auto vide = N(Elem(0), {}, u"titre seul");
    Syn alternatives = S(u"clé");
    // This value does not reach the output: N is called afterwards and, as "serrure" follows,
    // replaces it with ", ".
    alternatives.separateur = UniChaine(u"; ");
    alternatives.sousSyns.push_back(S(u"clef"));
    alternatives.sousSyns.push_back(S(u"cleff"));
    auto avecAlternatives = N(Elem(0), {alternatives, S(u"serrure")}, u"outil");
    Remplis(*g, {niveau, vide, avecAlternatives});
    {
        fixture::DocumentRendu const doc(g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Valeurs("//niveau[@type='hypo_deuxieme_niveau']//syn").size(), 2u);
        // In document order: the line of "chat" gets a point, the hyponyms ending with "ouf !" get
        // none, and the line of "clé" and "serrure" gets one.
        EXPECT_EQ(doc.Valeurs("//ligne/@ajoute_point"), (std::vector<std::string>{"1", "0", "1"}))
            << "a line ending with '!' gets no point";
        EXPECT_TRUE(doc.Valeurs("//sens[. = 'titre seul']").empty()) << "a title without content writes nothing";
        // "clé" writes "/", its last alternative takes the separator of "clé".
        EXPECT_EQ(doc.Valeurs("//syn[starts-with(., 'cl')]/@sep"), (std::vector<std::string>{"/", "", ", "}));
    }
    // Changes the same generator between two renderings, so the visible kinds must be read each
    // time the article is written and not fixed when the tree is filled.
    g->AffichePasElement(Elem(1));
    {
        fixture::DocumentRendu const doc(g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
        EXPECT_TRUE(doc.Valeurs("//niveau[@type='hypo_deuxieme_niveau']").empty());
        EXPECT_TRUE(doc.Valeurs("//syn[. = 'siamois']").empty());
    }
    // A censored level is hidden only when censorship is on.
    hypo->censure = true;
    // The kind is shown again first, so that if "siamois" is still missing, censorship is the
    // reason and not the hidden kind. The flag above reached the generator's tree because the
    // level is shared.
    g->AfficheElement(Elem(1));
    g->MetsOptionsPage(1);
    fixture::DocumentRendu const doc(g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
    EXPECT_TRUE(doc.Valeurs("//syn[. = 'siamois']").empty());
}

TEST_F(GenerateurSynonymes, WithheldArticleOfACensoredHeadword)
{
    auto g = Generateur(true);
    Remplis(*g, {N(Elem(0), {S(u"a")})});
    // The censored headword and the page option are set together. The article then has a notice in
    // place of its synonyms, and the summary is withheld as well.
    g->MetsVedetteCensuree(true);
    g->MetsOptionsPage(1);
    std::string const xml = U8(g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes));
    EXPECT_NE(xml.find("accès contrôlé"), std::string::npos);
    EXPECT_NE(xml.find("<contenu_censuray"), std::string::npos);
    // The space after the name restricts the search to syn elements carrying attributes, and
    // leaves out longer names that begin the same way.
    EXPECT_EQ(xml.find("<syn "), std::string::npos);
    // Starts at 9 so that the 0 expected below proves the count is written even when the summary
    // is empty.
    uint8_t nb = 9;
    EXPECT_TRUE(g->DonneResume(100, &nb).EstVide());
    EXPECT_EQ(nb, 0);
}

TEST_F(GenerateurSynonymes, HostileTextsStayText)
{
    auto g = Generateur(true);
    // Each hostile text aims at a different place: this one at element content, the fragment at an
    // attribute it tries to close with a quote, the level title at an added onload attribute, and
    // the see-also key at both kinds of quotes.
    Syn hostile = S(u"<script>alert(1)</script>");
    hostile.fragmentEncoday = UniChaine(u"\"><img src=x onerror=alert(1)>");
    hostile.contexte = UniChaine(u"a & b <b>");
    auto niveau = N(Elem(0), {hostile}, u"\" onload=\"x");
    niveau->voirAussi.push_back({});
    niveau->voirAussi.back().texte = nbk::ChaineN(u"<i>voir</i>");
    niveau->voirAussi.back().clePrimaire = UniChaine(u"\"'<>");
    // A see-also entry is given a count here so that it is written and its idMot attribute can be
    // checked.
    niveau->voirAussi.back().compte = 3;
    Remplis(*g, {niveau, N(Elem(1), {S(u"b")})});
    UniChaine const xml = g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    // The parsed attribute gives back the original text character for character: escaping must
    // neither lose nor alter it.
    EXPECT_EQ(doc.Valeurs("//syn/@fragment").front(), "\"><img src=x onerror=alert(1)>");
    EXPECT_EQ(doc.Valeurs("//voir_aussi/@idMot"), std::vector<std::string>{"\"'<>"});
    EXPECT_TRUE(doc.Valeurs("//script").empty());
    // Checked again after the sheet, because a text correctly escaped in the XML becomes plain
    // characters once parsed and has to be escaped anew in the HTML.
    fixture::DocumentRendu const html(fixture::RendsHTML(XMLGenerateurGenerique::tcSynonymes,
                                                         g->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {})));
    ASSERT_TRUE(html.EstBienForme());
    EXPECT_TRUE(html.Valeurs(fixture::kScriptsEtrangers).empty());
    // Makes the check above meaningful: an empty page would have no foreign script either, so the
    // synonym links must be there.
    EXPECT_FALSE(html.Valeurs("//h:a[@class='syn']/@href").empty());
}

TEST_F(GenerateurSynonymes, TheHeadwordsFormsAreHighlightedInTheSynonyms)
{
    // Whatever their case, apostrophes and spaces, at word starts only; a
    // synonym with a text to escape is highlighted too.
    auto g = Generateur(true);
    // The forms use a straight apostrophe and a no-break space, while the synonyms below use a
    // curly apostrophe and a plain space. Both sides must be brought to a common shape before they
    // are compared.
    g->MetsChainesASurligner({UniChaine(u"maison"), UniChaine(u"l'eau"), UniChaine(u"grand\u00A0ensemble")});
    Remplis(*g, {N(Elem(0), {S(u"Maison close"), S(u"l\u2019eau de vie"), S(u"maisonnette"), S(u"demeure"),
                             S(u"a & maison"), S(u"grand ensemble"), S(u"m")})});
    UniChaine const xml = g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    // The highlighted part keeps the synonym's own case and apostrophe, not those of the form:
    // "maison" marks "Maison" in "Maison close". "maisonnette" begins with the same letters and
    // stays unmarked, so the form must also end where the word does.
    EXPECT_EQ(doc.Valeurs("//syn/surlignay"),
              (std::vector<std::string>{"Maison", "l\u2019eau", "maison", "grand ensemble"}))
        << U8(xml);
    EXPECT_EQ(doc.Valeurs("//syn[not(surlignay)]"), (std::vector<std::string>{"maisonnette", "demeure", "m"}));

    // The test that lets a text be written without a search: false only when
    // no form can start in it.
    using Liste = XMLGenerateurOuvrageImpl::ListeTextesASurligner;
    // The first form starts with a curly apostrophe and a capital, so the cases also check that
    // this quick test ignores case and kinds of apostrophes.
    Liste const liste{{XMLGenerateurOuvrageImpl::kSurlignementMarque, UniChaine(u"\u2019Eau")},
                      {XMLGenerateurOuvrageImpl::kSurlignementMarque, UniChaine(u"xyz")}};
    // The answer may be true without a highlight following: "axyz" passes although "xyz" is not at
    // a word start, and the full search decides. "lea" has the letters of the first form but no
    // apostrophe, and "'e" and "XY" stop before a form is complete, so each gives false.
    struct Cas {
        char16_t const *texte;
        bool peut;
    } const kCas[] = {
        {u"l'eau", true}, {u"L\u02BCEAU", true}, {u"lea", false}, {u"'e", false},
        {u"", false},     {u"axyz", true},        {u"XY", false},  {u"zzz x", false},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(XMLGenerateurOuvrageImpl::PeutContenirTexteASurligner(c.texte, liste), c.peut)
            << to_string(UniChaine(c.texte));
    // With no form to look for, no text needs a search.
    EXPECT_FALSE(XMLGenerateurOuvrageImpl::PeutContenirTexteASurligner(u"tout", Liste{}));
}

TEST_F(GenerateurSynonymes, PersonalDictionaryWordsAreEscapedWhole)
{
    // The thesaurus's own texts keep their entities; a personal dictionary's
    // word is the user's text, every character of it kept as typed.
    auto g = Generateur(true);
    // The same entity is used in both kinds of words. Here &amp; is already markup and reads back
    // as "&". In the personal word its ampersand is escaped once more, so the reader sees the five
    // characters "&amp;" as they were typed.
    Syn donnees = S(u"a&amp;b");
    Syn perso = S(u"c&amp;d<i>'\"");
    perso.dicoPerso = true;
    auto niveau = N(Elem(0), {donnees, perso});
    niveau->voirAussi.push_back({});
    niveau->voirAussi.back().texte = nbk::ChaineN(u"e&amp;f");
    // See-also entries carry the same flag and follow the same rule, separately from the synonyms
    // of the level.
    niveau->voirAussi.back().dicoPerso = true;
    niveau->voirAussi.back().compte = 1;
    Remplis(*g, {niveau});
    UniChaine const xml = g->DonneXMLPartiel(XMLGenerateurGenerique::tcSynonymes);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    EXPECT_EQ(doc.Valeurs("//syn"), (std::vector<std::string>{"a&b", "c&amp;d<i>'\""})) << U8(xml);
    EXPECT_EQ(doc.Valeur("//voir_aussi"), "e&amp;f");
}

TEST_F(GenerateurSynonymes, SummaryBudget)
{
    auto g = Generateur(true);
    // Two kinds of levels: one plain synonym first, then two hyponyms that can serve to complete a
    // summary with room left.
    Remplis(*g, {N(Elem(0), {S(u"logis")}), N(Elem(1), {S(u"chaumière"), S(u"villa")})});
    uint8_t nb = 0;
    // The synonyms proper do not fill the length: the hyponyms join.
    UniChaine const long_ = g->DonneResume(200, &nb);
    EXPECT_EQ(U8(long_), "logis, chaumière, villa.");
    EXPECT_EQ(nb, 3);
    // Three characters cannot hold "logis", which has five, so the result must end with the
    // ellipsis that marks a cut instead of the final point of a full summary.
    UniChaine const court = g->DonneResume(3, &nb);
    EXPECT_TRUE(court.TerminePar(UniChaine(u"…"))) << U8(court);
}

TEST_F(GenerateurSynonymes, WordList)
{
    auto g = Generateur(true);
    // The super-sense title begins with "se", which makes it pronominal. Every entry drawn from it
    // must carry the flag, the one of type -1 at the head of the list included.
    Remplis(*g, {N(Elem(0), {S(u"chat"), S(u"chat sauvage")}, u"félin")}, u"se rappeler");
    std::list<Impl::SynonymePourIndex> liste;
    g->DonneListeSynonyme(liste, false);
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste.front().type, -1);
    for (auto const &e : liste)
        EXPECT_TRUE(e.drapeau) << "a pronominal super-sense";
    liste.clear();
    // The same tree gives a shorter list with this argument: "chat" is gone while "félin" and
    // "chat sauvage" remain in their order. The list was emptied before so that entries of the
    // first call cannot mix in.
    g->DonneListeSynonyme(liste, true);
    std::vector<std::string> textes;
    for (auto const &e : liste)
        textes.push_back(U8(e.synonyme));
    EXPECT_EQ(textes, (std::vector<std::string>{"félin", "chat sauvage"}));
}

namespace {

// A converter whose see-also article of a sense holds one synonym per sense
// number.
class ConvertisseurVoirAussi : public fixture::ConvertisseurSynonymesNeutre {
public:
    // Holds references to the context and to the test's counter, so both must outlive the
    // converter. Each construction adds one to the counter.
    ConvertisseurVoirAussi(ContextePerso const &contexte, int &crees) : contexte(contexte), crees(crees) { ++crees; }
    // The group is ignored. The sense number travels in the first synonym, and each answer has
    // exactly two synonyms, which makes the identifiers in the rendered contents predictable.
    std::unique_ptr<XMLGenerateurSynonymesImpl> Conv(uint32_t noSens, DonneesSynonymes::Groupe) override
    {
        auto g = std::make_unique<Impl>(contexte, nbk::TriChaineNLocale::kfr_CA,
                                        nbk::TableTriee<UniChaine, UniChaine>(), true, false);
        // A level of kind 1, the one the requests name in elemAffichable.
        auto racine = N(Elem(1), {S(u"un", static_cast<int32_t>(noSens)), S(u"deux")});
        auto superSens = std::make_shared<Impl::SynSuperSens>();
        superSens->niveaux.push_back(racine);
        g->PreteSuperSens().push_back(superSens);
        return g;
    }

private:
    ContextePerso const &contexte;
    int &crees;
};

} // namespace

TEST_F(GenerateurSynonymes, SeeAlsoAnswer)
{
    // Must be a named object: the display folder it sets up is in force for its lifetime, and the
    // answer is rendered with the files found there.
    fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
    fixture::MotResultatNeutre mot;
    int crees = 0;
    // Returns a new converter on each call and hands its ownership to the caller.
    Impl::FabriqueConvertisseur const fabrique = [&](uint8_t, nbk::TableTriee<UniChaine, UniChaine> const &) {
        return std::make_unique<ConvertisseurVoirAussi>(contexte, crees);
    };
    // What a page sends: the last identifier it uses, the kind of level to load, and a JSON list
    // that pairs a sense number with the placeholder waiting for its content.
    ParametresLien parametres{{"nomAction", "actionVoirAussiSousSyns"},
                              {"dernierIdSyn", "syn_ident_42"},
                              {"elemAffichable", "1"},
                              {"json", R"([{"idSensSyn":5,"idSyn":"a"},{"idSensSyn":6,"idSyn":"b"}])"}};
    std::string const reponse = U8(Impl::DonneJSAsyncVoirAussiSousSyn(parametres, &mot, 0, {}, fabrique));
    nlohmann::json const j = nlohmann::json::parse(reponse);
    EXPECT_EQ(reponse.find(' ', reponse.find("listeContenus")), reponse.find(' ', reponse.find("listeContenus")));
    EXPECT_EQ(j["nomAction"], "chargeSousNiveauSyn");
    ASSERT_EQ(j["listeContenus"].size(), 2u);
    EXPECT_EQ(j["listeContenus"][0]["idSyn"], "a");
    // The whole answer is compared from its first byte, so no space may follow the colon and
    // "listeContenus" must come before "nomAction".
    EXPECT_EQ(reponse.rfind("{\"listeContenus\":", 0), 0u) << "compact, keys in byte order";
    std::string const premier = j["listeContenus"][0]["contenu"];
    std::string const second = j["listeContenus"][1]["contenu"];
    // Numbering resumes from the page's last identifier, here 42. The first content gives its two
    // synonyms 44 and 45, and the second starts two after that, at 47. Restarting from 42 for each
    // content would create duplicate identifiers in the page.
    EXPECT_NE(premier.find("data-id=\"44\""), std::string::npos) << reponse;
    EXPECT_NE(premier.find("data-id=\"45\""), std::string::npos);
    EXPECT_NE(second.find("data-id=\"47\""), std::string::npos) << "the second continues after the first";
    // The content is on one line even after the JSON has been decoded.
    EXPECT_EQ(premier.find('\n'), std::string::npos);

    auto g = std::make_unique<Impl>(contexte, nbk::TriChaineNLocale::kfr_CA, nbk::TableTriee<UniChaine, UniChaine>(),
                                    true, false);
    // The generator needs its factory before the call that follows, which goes through the general
    // entry point and not the static function used above.
    g->MetsFabriqueConvertisseur(fabrique);
    EXPECT_FALSE(g->GenereJavaScriptMiseAJourDynamique(&mot, nullptr, parametres).EstVide());
    ParametresLien autreAction = parametres;
    // The action name alone is changed, so it alone accounts for the empty answer.
    autreAction["nomAction"] = "autre";
    EXPECT_TRUE(g->GenereJavaScriptMiseAJourDynamique(&mot, nullptr, autreAction).EstVide());
}

// Two outcomes are told apart. A request that cannot be used as a whole gets an empty text, while
// a readable list with bad entries keeps its good ones. None may throw.
TEST_F(GenerateurSynonymes, BadSeeAlsoRequests)
{
    fixture::MotResultatNeutre mot;
    int crees = 0;
    Impl::FabriqueConvertisseur const fabrique = [&](uint8_t, nbk::TableTriee<UniChaine, UniChaine> const &) {
        return std::make_unique<ConvertisseurVoirAussi>(contexte, crees);
    };
    // Five thousand nested arrays: well-formed JSON, but a parser that recurses without a limit
    // could exhaust the stack on it.
    std::string const profond = std::string(5000, '[') + std::string(5000, ']');
    std::string enorme = "[";
    // The shift binds tighter than the comparison, so the loop runs until the text reaches 10
    // times 2^20 bytes, or 10,485,760.
    while (enorme.size() < 10u << 20)
        enorme += R"({"idSensSyn":1,"idSyn":"x"},)";
    // The last entry has no trailing comma and closes the array. The text is valid JSON, so a
    // syntax error cannot be what gets it refused.
    enorme += R"({"idSensSyn":1,"idSyn":"x"}])";
    // In "wrong member types", a sense given as text or null, a numeric identifier, a bare 3, a
    // bare "x", sense 0 and an empty identifier are each dropped, leaving the entry "ok". Booleans
    // and fractions such as 2.7 do count as senses. In "huge sense" the count says that one entry
    // of the two remains, without saying which.
    struct Cas {
        char const *nom;
        char const *dernier; // null: absent
        char const *element;
        std::string json;
        int contenus; // -1: the empty answer
    } const kCas[] = {
        {"no last identifier", nullptr, "1", R"([{"idSensSyn":5,"idSyn":"a"}])", -1},
        {"no kind", "syn_ident_4", nullptr, R"([{"idSensSyn":5,"idSyn":"a"}])", -1},
        {"nothing after _", "syn_ident_", "1", R"([{"idSensSyn":5,"idSyn":"a"}])", -1},
        {"negative", "syn_ident_-3", "1", R"([{"idSensSyn":5,"idSyn":"a"}])", -1},
        {"huge", "syn_ident_99999999999999", "1", R"([{"idSensSyn":5,"idSyn":"a"}])", -1},
        {"kind 3", "syn_ident_4", "3", R"([{"idSensSyn":5,"idSyn":"a"}])", -1},
        {"not JSON", "syn_ident_4", "1", R"([{"idSensSyn":5,)", -1},
        {"an object", "syn_ident_4", "1", R"({"idSensSyn":5,"idSyn":"a"})", -1},
        {"deep", "syn_ident_4", "1", profond, -1},
        {"ten megabytes", "syn_ident_4", "1", enorme, -1},
        {"wrong member types", "syn_ident_4", "1",
         R"([{"idSensSyn":"5","idSyn":"a"},{"idSensSyn":5,"idSyn":7},{"idSensSyn":null,"idSyn":"a"},3,"x",
             {"idSensSyn":0,"idSyn":"a"},{"idSensSyn":5,"idSyn":""},{"idSensSyn":5,"idSyn":"ok"}])",
         1},
        {"boolean and float senses", "syn_ident_4", "1", R"([{"idSensSyn":true,"idSyn":"a"},{"idSensSyn":2.7,"idSyn":"b"}])",
         2},
        {"huge sense", "syn_ident_4", "2", R"([{"idSensSyn":1e300,"idSyn":"a"},{"idSensSyn":-5,"idSyn":"b"}])", 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ParametresLien parametres{{"json", c.json}};
        // A null pointer leaves the key out of the parameters altogether, which is a different
        // case from a key with an empty value.
        if (c.dernier)
            parametres["dernierIdSyn"] = c.dernier;
        if (c.element)
            parametres["elemAffichable"] = c.element;
        UniChaine reponse;
        // A JSON parser may report bad text by throwing. The function must turn that into an empty
        // answer, since its caller gets a text and nothing else.
        ASSERT_NO_THROW(reponse = Impl::DonneJSAsyncVoirAussiSousSyn(parametres, &mot, 0, {}, fabrique));
        if (c.contenus < 0) {
            EXPECT_TRUE(reponse.EstVide()) << U8(reponse).substr(0, 200);
            // An empty text is not JSON, so the parsing below would fail on it.
            continue;
        }
        nlohmann::json const j = nlohmann::json::parse(U8(reponse));
        EXPECT_EQ(j["listeContenus"].size(), static_cast<size_t>(c.contenus));
    }
    ParametresLien sansJson{{"dernierIdSyn", "syn_ident_4"}, {"elemAffichable", "1"}};
    EXPECT_TRUE(Impl::DonneJSAsyncVoirAussiSousSyn(sansJson, &mot, 0, {}, fabrique).EstVide());
    // Every parameter is valid here, so the missing word, and then the missing converter factory,
    // are the only possible reasons for an empty answer.
    ParametresLien complet{{"dernierIdSyn", "syn_ident_4"}, {"elemAffichable", "1"},
                           {"json", R"([{"idSensSyn":5,"idSyn":"a"}])"}};
    EXPECT_TRUE(Impl::DonneJSAsyncVoirAussiSousSyn(complet, nullptr, 0, {}, fabrique).EstVide()) << "no word";
    EXPECT_TRUE(Impl::DonneJSAsyncVoirAussiSousSyn(complet, &mot, 0, {}, {}).EstVide()) << "no converter";
    // A factory that exists but yields no converter is not treated like an absent one: the answer
    // is well-formed JSON with an empty list, which the page can read.
    Impl::FabriqueConvertisseur const nulle = [](uint8_t, nbk::TableTriee<UniChaine, UniChaine> const &) {
        return std::unique_ptr<XMLConvertisseurSynonymesML>();
    };
    EXPECT_EQ(U8(Impl::DonneJSAsyncVoirAussiSousSyn(complet, &mot, 0, {}, nulle)),
              R"({"listeContenus":[],"nomAction":"chargeSousNiveauSyn"})");
}

// Follows a see-also request all the way: the page script builds a link, its parameters go to the
// generator, and the answer returns to the script, which fills the placeholder.
TEST_F(GenerateurSynonymes, PageScriptLoadsTheSeeAlsoLevels)
{
    // Comes first because the Qt objects behind the page's scripts need an application.
    fixture::AssureApplicationScriptsPage();
    // "chat" has hyponyms to load under it (its see-also count), "félin" none.
    auto g = Generateur(true);
    // The sense numbers 5 and 6 differ so that the request shows which synonym it was made for.
    Syn chat = S(u"chat", 5);
    chat.voirAussi.push_back(N(Elem(1), {S(u"siamois")}));
    Remplis(*g, {N(Elem(0), {chat, S(u"félin", 6)}, u"animal")});
    UniChaine const page = fixture::RendsHTML(XMLGenerateurGenerique::tcSynonymes,
                                              g->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {}));
    fixture::DocumentRendu const doc(page);
    ASSERT_TRUE(doc.EstBienForme()) << U8(page);
    // The list is compared with its order, since a script that uses functions of another needs
    // that one loaded before it.
    EXPECT_EQ(doc.Valeurs("//h:head/h:script/@src"),
              (std::vector<std::string>{"dicos_quorvel.js", "quorvel_afficheur.js", "quorvel_ouvrage.js", "syn_ant.js"}));
    EXPECT_EQ(doc.Valeurs("//h:a[@class='syn']/@href").size(), 3u) << "each synonym links to its article";

    fixture::ScriptsPage script(U8(page));
    ASSERT_TRUE(script.EstPret()) << script.Erreur();
    ASSERT_TRUE(script.Charge(fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/syn_ant.js")) << script.Erreur();
    // An answer with no action name fills nothing and gives 0.
    EXPECT_FALSE(script.Evalue(QStringLiteral("QuorvelSynonymes.recoisSousSyns('{}')")).toInt());
    // True means that a request was sent. It shows as one navigation, which the program would
    // intercept as a link.
    ASSERT_TRUE(script.Evalue(QStringLiteral("QuorvelSynonymes.demandeSousSyns(1)")).toBool());
    std::vector<std::string> const liens = script.Navigations();
    ASSERT_EQ(liens.size(), 1u);

    // The program hands the link's parameters to the generator and the answer back.
    std::string const &lien = liens.front();
    ParametresLien parametres = InterpreterQueryString(lien.substr(lien.find('?') + 1), true);
    // The page shows three synonyms, numbered 1 to 3, so the script must send the third as the
    // last one in use. Sense 5 is that of "chat", and the placeholder's identifier comes back with
    // the answer to say where the content goes.
    EXPECT_EQ(parametres["dernierIdSyn"], "syn_ident_3");
    EXPECT_EQ(parametres["json"], R"([{"idSensSyn":5,"idSyn":"sous_syn_1"}])");
    fixture::MotResultatNeutre mot;
    int crees = 0;
    // The factory holds references to the counter and the context, both of which live until the
    // end of the test and so outlast the calls made through it.
    g->MetsFabriqueConvertisseur([&](uint8_t, nbk::TableTriee<UniChaine, UniChaine> const &) {
        return std::make_unique<ConvertisseurVoirAussi>(contexte, crees);
    });
    // (RendsHTML let go of the staged folder when it returned.)
    fixture::DossierAffichageTemporaire const affichage(fixture::DossierAffichageStage());
    UniChaine const reponse = g->GenereJavaScriptMiseAJourDynamique(&mot, nullptr, parametres);
    ASSERT_FALSE(reponse.EstVide());
    QString const texte = QString::fromStdU16String(reponse.Texte());
    // The function is fetched as a value and called with the answer as an argument. Pasting the
    // answer into script source would require escaping its quotes and backslashes.
    QJSValue const recois = script.Evalue(QStringLiteral("QuorvelSynonymes.recoisSousSyns"));
    EXPECT_EQ(recois.call({QJSValue(texte)}).toInt(), 1);
    std::string const charge = script.InnerHTML("//h:span[@id='sous_syn_1']");
    // The last identifier was 3 and the first loaded synonym comes two after it, hence 5, as in
    // the numbering of the direct answer.
    EXPECT_NE(charge.find("syn_ident_5"), std::string::npos) << "numbered after the page's last: " << charge;
    // The same answer a second time must change nothing, or the sub-synonyms would appear twice
    // under the same identifiers.
    EXPECT_EQ(recois.call({QJSValue(texte)}).toInt(), 0) << "a placeholder is filled once";

    // Answers the page did not ask for, or not made by the program, fill nothing.
    for (char const *faux : {"", "null", "[1]", R"({"nomAction":"autre","listeContenus":[]})",
                             R"({"nomAction":"chargeSousNiveauSyn","listeContenus":[{"idSyn":"autre","contenu":"x"}]})",
                             R"({"nomAction":"chargeSousNiveauSyn","listeContenus":[{"idSyn":"sous_syn_1","contenu":7}]})"})
        EXPECT_EQ(recois.call({QJSValue(QString::fromUtf8(faux))}).toInt(), 0) << faux;
}

TEST_F(GenerateurSynonymes, EachSynonymNamesItsEntryForTheArrowKeys)
{
    // Every synonym is an element of class "syn" whose link shows it beside the
    // page and names the element's id; the work view's script walks them by it.
    fixture::AssureApplicationScriptsPage();
    auto g = Generateur(true);
    Syn chat = S(u"chat", 5);
    // The characters "=", "+" and "/" have a meaning in links: an unescaped "+" would be read back
    // as a space and "=" could be taken for the end of a key. The link has to encode them for the
    // fragment to return whole.
    chat.fragmentEncoday = UniChaine(u"Y2hhdA==+/");
    // Spread over two levels of different kinds, so that the walk through the synonyms has to
    // cross from one to the next.
    Remplis(*g, {N(Elem(0), {chat, S(u"félin", 6)}, u"animal"), N(Elem(1), {S(u"matou")})});
    UniChaine const page = fixture::RendsHTML(XMLGenerateurGenerique::tcSynonymes,
                                              g->DonneXMLComplet(XMLGenerateurGenerique::tcSynonymes, {}));
    fixture::DocumentRendu const doc(page);
    ASSERT_TRUE(doc.EstBienForme()) << U8(page);
    // Both queries return the same elements in document order, so the entries at one index belong
    // to the same link. The size checks guard that pairing before the loop uses it.
    std::vector<std::string> const ids = doc.Valeurs("//h:a[@class='syn']/@id");
    std::vector<std::string> const liens = doc.Valeurs("//h:a[@class='syn']/@href");
    ASSERT_EQ(ids.size(), 3u) << U8(page);
    ASSERT_EQ(liens.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Checked before cutting at "?", so that the part read as parameters is known to follow
        // the program's own scheme.
        ASSERT_EQ(liens[i].rfind("qorvdico:?", 0), 0u) << liens[i];
        ParametresLien p = InterpreterQueryString(liens[i].substr(liens[i].find('?') + 1), true);
        EXPECT_EQ(p["action"], "synonyme") << liens[i];
        EXPECT_EQ(p["id"], ids[i]) << liens[i];
        EXPECT_FALSE(p["fragment"].empty()) << liens[i];
    }
    EXPECT_EQ(InterpreterQueryString(liens[0].substr(liens[0].find('?') + 1), true)["fragment"], "Y2hhdA==+/")
        << "the fragment is read whole beside the id: " << liens[0];
    // The other links of the page keep their action.
    EXPECT_TRUE(doc.Valeurs("//h:a[not(@class='syn') and contains(@href, 'action=synonyme')]").empty());

    fixture::ScriptsPage script(U8(page));
    ASSERT_TRUE(script.EstPret()) << script.Erreur();
    // The script is loaded explicitly from the staged display folder, so the functions called
    // below are those shipped with the page.
    ASSERT_TRUE(script.Charge(fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/quorvel_ouvrage.js"))
        << script.Erreur();
    QStringList attendus;
    for (std::string const &id : ids)
        attendus << QString::fromStdString(id);
    // The script's list is joined into one text so that a single comparison checks the
    // identifiers, their number and their order. The arrow keys depend on that order matching the
    // page.
    EXPECT_EQ(script.Evalue(QStringLiteral("donne_liste_syns_visibles().join('|')")).toString(),
              attendus.join(QLatin1Char('|')));
    // The last identifier is used, in the second level, so a selection limited to the first level
    // would fail. The result must also show on the element as its "selectionne" class.
    EXPECT_TRUE(script.Evalue(QStringLiteral("selectionne_id('%1')").arg(attendus.back())).toBool());
    EXPECT_TRUE(script.Classes(("//h:a[@id='" + ids.back() + "']").c_str()).find("selectionne") != std::string::npos);
}
