// The quotations article (with the examples panel) and the lexical-field
// article from hand-made quotations and fields: highlighting, sources and their
// links, titles and censorship, the list of sources, the field's two content
// types and filters, and what hostile data (markup, control characters, lone
// surrogates, huge texts, bad intervals, hostile addresses, odd scores) makes of
// a page: always a well-formed, bounded document.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/markup/DocumentXml.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/OptionsAttendues.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace citationschamp {
namespace {

using ::testing::NiceMock;
using ::testing::Return;
using G = XMLGenerateurGenerique;

// Narrows a page to UTF-8 so that gtest can compare it with the char literals below and print it
// when a check fails.
std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

// The headword both kinds of page are built around. The same spelling goes into all four text
// slots, and the code "fr" stays whatever langue is, so an English headword differs from a French
// one by its eLangue alone. The tests rely on this when they ask for English titles and paths.
XMLGenerateurOuvrageImpl::MotHomographePourLien Vedette(eLangue langue = eLangue::Francais,
                                                         char16_t const *graphie = u"fichier")
{
    UniChaine const g(graphie);
    XMLGenerateurOuvrageImpl::MotHomographePourLien v(langue, nbk::ChaineN(u"fr"), 1, 1, g, g, g, g, UniChaine(),
                                                      UniChaine(), UniChaine(u"n."), UniChaine(u"nom"), false, 0, {},
                                                      false, UniChaine(), UniChaine(), false);
    // The encoded fragment is the same for any spelling, "paquet" included, so no expectation on a
    // page may tie this value to the headword.
    v.MetsFragmentEncoday(UniChaine(u"ZmljaGllcg"));
    return v;
}

// Builds one quotation with defaults a test can leave out. typeSource 1 is written as "litt" and 2
// as "web". The highlights are pairs of a start and an end past the last character, counted in
// UTF-16 units of texte.
std::unique_ptr<CitationAffichee> Citation(std::u16string const &texte,
                                           std::vector<std::pair<int32_t, int32_t>> surlignes = {},
                                           uint8_t typeSource = 1, char16_t const *url = u"",
                                           char16_t const *titre = u"", char16_t const *auteur = u"",
                                           char16_t const *source = u"coreutils")
{
    auto c = std::make_unique<CitationAffichee>();
    c->texte = nbk::ChaineN(std::u16string_view(texte));
    c->surlignes = std::move(surlignes);
    c->typeSource = typeSource;
    // The order here is source, address, author, title, which is not the order of the parameters
    // (url, titre, auteur, source). Swapping two of them still compiles, since all are strings,
    // but puts the author in the title's element.
    c->sources = {UniChaine(source), UniChaine(url), UniChaine(auteur), UniChaine(titre)};
    return c;
}

// gtest makes a new fixture for each test, so preferences set on contexte in one test do not reach
// the next. Inside one test they persist, and the loops below set them again for each case that
// depends on them.
class Citations : public ::testing::Test {
protected:
    std::unique_ptr<XMLGenerateurCitationsImpl> Page(bool censurable = false, eLangue langue = eLangue::Francais)
    {
        auto page = std::make_unique<XMLGenerateurCitationsImpl>(static_cast<ContextePerso const &>(contexte));
        // The censurable flag travels with the headword. It is one condition of censorship among
        // several: the filter level of the preferences and the presence of quotations count too,
        // as the table of titles shows.
        page->MetsVedette(Vedette(langue), censurable);
        return page;
    }
    NiceMock<fixture::ContextePersoFake> contexte;
};

// The citation's text as written, between "<citation>" and its source.
std::string TexteEcrit(std::string const &xml)
{
    // Works on the raw string, not on a parsed document, because the test wants the highlight tags
    // in place. The space in "<source " keeps a longer element name from matching. With several
    // quotations only the first would be read.
    std::size_t const debut = xml.find("<citation>");
    std::size_t const fin = xml.find("<source ");
    // The last condition keeps the length below from going under zero, which would wrap in size_t
    // and take the rest of the page. "?" equals none of the expected texts, so a missing tag shows
    // up as a failed comparison.
    if (debut == std::string::npos || fin == std::string::npos || fin < debut)
        return "?";
    // 10 is the length of "<citation>".
    return xml.substr(debut + 10, fin - debut - 10);
}

TEST_F(Citations, HighlightedIntervals)
{
    // An interval is kept whole or dropped whole, never trimmed. On the ten letters, {7, 10} ends
    // at the length and is kept, while {7, 11} goes one past it and is dropped. {5, 8} and {3, 6}
    // are first put in order; {3, 6} gives "def", then {5, 8} starts before 6 and is dropped, so
    // "gh" stays plain. Intervals that only touch, {0, 2} and {2, 4}, stay two separate
    // highlights.
    struct Cas {
        char const *nom;
        std::vector<std::pair<int32_t, int32_t>> intervalles;
        char const *attendu;
    } const kCas[] = {
        {"aucun", {}, "abcdefghij"},
        {"chevauchementApresTri", {{5, 8}, {3, 6}}, "abc<surlignay>def</surlignay>ghij"},
        {"adjacents", {{0, 2}, {2, 4}}, "<surlignay>ab</surlignay><surlignay>cd</surlignay>efghij"},
        {"finALaLongueur", {{7, 10}}, "abcdefg<surlignay>hij</surlignay>"},
        {"finAuDela", {{7, 11}}, "abcdefghij"},
        {"renverse", {{6, 3}}, "abcdefghij"},
        {"vide", {{3, 3}}, "abcdefghij"},
        {"debutNegatif", {{-2, 3}}, "abcdefghij"},
        {"horsTexte", {{40, 50}, {1, 2}}, "a<surlignay>b</surlignay>cdefghij"},
        {"immenses", {{0, std::numeric_limits<int32_t>::max()}, {std::numeric_limits<int32_t>::min(), 0}},
         "abcdefghij"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto page = Page();
        page->AjouteCitation(Citation(u"abcdefghij", c.intervalles));
        UniChaine const xml = page->DonneXMLPartiel(G::tcCitations);
        // Checked with ASSERT before the text is cut out by string search, since tags found in a
        // broken page would prove nothing.
        ASSERT_TRUE(fixture::AttendsBienForme(xml)) << U8(xml);
        EXPECT_EQ(TexteEcrit(U8(xml)), c.attendu);
    }
}

TEST_F(Citations, SourcesAndTheirLinks)
{
    // Addresses in http and https are written; "javascript:", "file:" and a bare word such as
    // "coreutils" leave the url attribute empty, with the source still named. A leading space or
    // capitals do not get a scheme through. A web source (type 2) has no title or author element
    // even when both are given, and for type 1 an empty title or author gives no element either.
    struct Cas {
        char const *nom;
        uint8_t type;
        char16_t const *url;
        char16_t const *titre;
        char16_t const *auteur;
        char const *typeEcrit;
        char const *urlEcrite;
        char const *titreEcrit; // null: no element
        char const *auteurEcrit;
    } const kCas[] = {
        {"litteraire", 1, u"https://ex.org/a?x=1&y=2", u"Les Misérables", u"Hugo", "litt", "https://ex.org/a?x=1&y=2",
         "Les Misérables", "Hugo"},
        {"web", 2, u"http://ex.org/", u"Page", u"Moi", "web", "http://ex.org/", nullptr, nullptr},
        {"javascript", 2, u"javascript:alert(1)", u"", u"", "web", "", nullptr, nullptr},
        {"javascriptMajuscules", 1, u" JavaScript:alert(1)", u"T", u"A", "litt", "", "T", "A"},
        {"fichier", 1, u"file:///etc/passwd", u"T", u"", "litt", "", "T", nullptr},
        {"paquet", 1, u"coreutils", u"ls", u"GNU", "litt", "", "ls", "GNU"},
        {"guillemets", 2, u"https://ex.org/\"onclick=\"x", u"", u"", "web", "https://ex.org/\"onclick=\"x", nullptr,
         nullptr},
        {"balisesDansTitre", 1, u"", u"<b>gras</b> & <script>x</script>", u"a\u0001b\xD800", "litt", "",
         "<b>gras</b> & <script>x</script>", "ab\xEF\xBF\xBD"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto page = Page();
        // The source's name carries "<doc>" and "&" in each case, so its escaping is tested with
        // every kind of address, title and author.
        page->AjouteCitation(Citation(u"Une phrase.", {}, c.type, c.url, c.titre, c.auteur, u"Le <doc> & lui"));
        UniChaine const xml = page->DonneXMLPartiel(G::tcCitations);
        // The values are read back through a parser, so the expectations hold plain text: "&" and
        // quotes appear as given, not as entities. In the last case U+0001 has vanished and the
        // lone surrogate has become U+FFFD, whose UTF-8 bytes are EF BF BD.
        fixture::DocumentRendu const doc(xml);
        ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
        EXPECT_EQ(doc.Valeur("//citation/source/@type"), c.typeEcrit);
        EXPECT_EQ(doc.Valeur("//citation/source/@url"), c.urlEcrite);
        // The counts come first because an absent element and an empty one could both read as an
        // empty value.
        EXPECT_EQ(doc.Compte("//citation/source/titre"), c.titreEcrit ? 1u : 0u);
        EXPECT_EQ(doc.Compte("//citation/source/auteur"), c.auteurEcrit ? 1u : 0u);
        if (c.titreEcrit) {
            EXPECT_EQ(doc.Valeur("//citation/source/titre"), c.titreEcrit);
        }
        if (c.auteurEcrit) {
            EXPECT_EQ(doc.Valeur("//citation/source/auteur"), c.auteurEcrit);
        }
        // The title and author elements stand before the source's name inside the source element,
        // so the name is the last text node. A line break may come with it, and one is removed
        // before the comparison.
        std::string texteSource = doc.Valeur("//citation/source/text()[last()]");
        if (!texteSource.empty() && texteSource.front() == '\n')
            texteSource.erase(0, 1);
        EXPECT_EQ(texteSource, "Le <doc> & lui");
        // Had the tags of a title or source been written as markup, they would show here as real
        // elements, even in a page that is well-formed.
        EXPECT_EQ(doc.Compte("//script | //b"), 0u);
    }
}

TEST_F(Citations, TitlesCensorshipAndTheListOfSources)
{
    // Censorship takes three things at once: a censurable headword, a filter level of 1 and at
    // least one quotation. "censuree" has all three; "censurableSansFiltre" lacks the level and
    // "filtreSansCitation" lacks the quotations, so both get the ordinary content.
    struct Cas {
        char const *nom;
        int nb;
        bool censurable;
        int niveau;
        char const *titre;
        bool contenu;
    } const kCas[] = {
        {"aucune", 0, false, 0, "Aucune citation répertoriée", true},
        {"une", 1, false, 0, "Citations avec {1}", true},
        {"deux", 2, false, 0, "Citations avec {1}", true},
        {"censuree", 2, true, 1, "Citations\u00A0: accès contrôlé", false},
        {"censurableSansFiltre", 2, true, 0, "Citations avec {1}", true},
        {"filtreSansCitation", 0, true, 1, "Aucune citation répertoriée", true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Set before the page is built, so the case holds whether the level is read by the
        // constructor or during writing. A later ON_CALL replaces the earlier one.
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage(c.niveau)));
        auto page = Page(c.censurable);
        for (int i = 0; i < c.nb; ++i)
            page->AjouteCitation(Citation(u"Le fichier est là.", {{3, 10}}));
        EXPECT_EQ(page->ContientCitations(), c.nb > 0);
        fixture::DocumentRendu const doc(page->DonneXMLPartiel(G::tcCitations));
        ASSERT_TRUE(doc.EstBienForme());
        // The title keeps "{1}" as it stands: the page carries the pattern and does not put the
        // headword in its place.
        EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), c.titre);
        // An ordinary page without any quotation still has its content element, empty of
        // quotations, and still names the list of sources. A censored page has the other element
        // instead and lets no quotation through.
        EXPECT_EQ(doc.Compte("//contenu_citations"), c.contenu ? 1u : 0u);
        EXPECT_EQ(doc.Compte("//citation"), c.contenu ? std::size_t(c.nb) : 0u);
        EXPECT_EQ(doc.Compte("//contenu_censuray"), c.contenu ? 0u : 1u);
        if (c.contenu) {
            EXPECT_EQ(doc.Valeur("//listedessources/@cheminRelatif"), "Combi/FR/Sources/index.html");
            EXPECT_EQ(doc.Valeur("//listedessources/@langue"), "fr");
        }
        // The examples panel is never censored.
        fixture::DocumentRendu const exemples(page->DonneXMLPartiel(G::tcCitationsExemples));
        ASSERT_TRUE(exemples.EstBienForme());
        EXPECT_EQ(exemples.Compte("//citation"), std::size_t(c.nb));
        EXPECT_EQ(exemples.Compte("//lien_recherche_externe"), 1u);
        // The headword takes the place the engine's address marks for it.
        std::string const requete = exemples.Valeur("//lien_recherche_externe/@requete");
        // (Without the engines file, the word alone.)
        EXPECT_TRUE(requete == "fichier" || requete.find("q=fichier") != std::string::npos) << requete;
        // Unlike the title, the address must have its placeholder filled in.
        EXPECT_EQ(requete.find("{1}"), std::string::npos) << requete;
    }
    // The filter level of the last case, 1, is still in force here. It has no effect, as this page
    // is not censurable and holds no quotation. The path follows the headword's language, from FR
    // to EN.
    auto anglaise = Page(false, eLangue::Anglais);
    fixture::DocumentRendu const doc(anglaise->DonneXMLPartiel(G::tcCitations));
    EXPECT_EQ(doc.Valeur("//listedessources/@cheminRelatif"), "Combi/EN/Sources/index.html");
    // A content type this generator does not handle gives an empty string, not an empty document.
    EXPECT_TRUE(anglaise->DonneXMLPartiel(G::tcSynonymes).EstVide());
}

// The examples of a translation take their title in the language of the page
// that shows them; our catalogues give the English.
TEST_F(Citations, ExamplesOfATranslation)
{
    // Loads the catalogues into the context's shared localisation. The English titles of the last
    // two cases depend on it.
    InitLocaleLibparlance(*contexte.localisationPartagee);
    struct Cas {
        char const *nom;
        bool traduction;
        eLangue etiquettes;
        int nb;
        char const *titre;
    } const kCas[] = {
        {"cooc", false, eLangue::Francais, 1, "Exemples de la cooccurrence {1}"},
        {"coocSansExemple", false, eLangue::Francais, 0, "Aucun exemple de la cooccurrence {1}"},
        {"traductionFrancais", true, eLangue::Francais, 2, "Exemples de {1}"},
        {"traductionAnglais", true, eLangue::Anglais, 2, "Examples of {1}"},
        {"traductionAnglaisSansExemple", true, eLangue::Anglais, 0, "No examples for {1}"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto page = Page();
        // Without this call the page speaks of a combination ("cooccurrence"). The first argument
        // is English in all three translation cases, and it is the second that settles the title:
        // "traductionFrancais" gives "Exemples de {1}" although its first language is English.
        if (c.traduction)
            page->MetsTraduction(eLangue::Anglais, c.etiquettes);
        for (int i = 0; i < c.nb; ++i)
            page->AjouteCitation(Citation(u"A file."));
        fixture::DocumentRendu const doc(page->DonneXMLPartiel(G::tcCitationsExemples));
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), c.titre);
        // The header keeps the type "exemplecooc" for translations too; the wording of the title
        // is what changes.
        EXPECT_EQ(doc.Compte("//entete[@type='exemplecooc']"), 1u);
    }
}

TEST_F(Citations, HostileQuotationsGiveWellFormedBoundedPages)
{
    // Far longer than the length a quotation may have in a page. The intervals of its case lie
    // before the cut, across it and wholly beyond it, so each kind meets the shortened text.
    std::u16string longue(100000, u'a');
    longue[3999] = u'\xD83D'; // the cut falls inside a pair
    longue[4000] = u'\xDE00';
    // Offsets count UTF-16 units of the raw text, before escaping: {0, 8} covers the eight
    // characters of "<script>", which are then written as entities. In "paireCoupeeParIntervalle"
    // the emoji takes units 1 and 2, and {1, 2} takes its first half alone; a tag now stands
    // between the halves, so each becomes its own U+FFFD. Control characters and U+FFFE, which XML
    // 1.0 forbids, are dropped without a replacement.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::pair<int32_t, int32_t>> intervalles;
        char const *contient;
    } const kCas[] = {
        {"balises", u"<script>alert(1)</script> &lt; &amp; <b>", {{0, 8}}, "&lt;script&gt;"},
        {"controles", u"a\u0001b\u0007c\u001Fd\uFFFEe", {}, "abcde"},
        {"surrogatesSeuls", u"x\xDC00y\xD800", {{1, 2}}, "x<surlignay>\xEF\xBF\xBD</surlignay>y\xEF\xBF\xBD"},
        {"paireCoupeeParIntervalle", u"a\U0001F600b", {{1, 2}}, "a<surlignay>\xEF\xBF\xBD</surlignay>\xEF\xBF\xBD"},
        {"longue", longue, {{10, 20}, {3990, 4500}, {99990, 100000}}, "…"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto page = Page();
        // The source is awkward in each case as well: an address that must not be written, and a
        // name with a control character and a tag.
        page->AjouteCitation(Citation(c.texte, c.intervalles, 2, u"javascript:x", u"", u"", u"\u0002<i>"));
        // Both complete documents are made from the same page, so the quotations pass through the
        // full page and through the examples panel.
        for (UniChaine const &xml : {page->DonneXMLCitations(), page->DonneXMLExemplesCooc()}) {
            fixture::DocumentRendu const doc(xml);
            // The message is cut to 600 bytes, since the page of "longue" would otherwise flood
            // the log.
            ASSERT_TRUE(doc.EstBienForme()) << U8(xml).substr(0, 600);
            std::string const u8 = U8(xml);
            EXPECT_NE(u8.find(c.contient), std::string::npos) << u8.substr(0, 600);
            // The bound is the limit for a quotation plus a fixed allowance for the rest: options,
            // header, tags and escapes. The 100000 characters of "longue" written in full would go
            // well past it.
            EXPECT_LT(xml.Texte().size(), std::size_t(XMLGenerateurCitationsImpl::kLongueurMaxCitation) + 20000);
            EXPECT_EQ(doc.Compte("//script | //i"), 0u);
        }
    }
    // A null quotation is not taken.
    auto page = Page();
    // The page must both accept the call and remain without quotations, because ContientCitations
    // decides between the two kinds of title.
    page->AjouteCitation(nullptr);
    EXPECT_FALSE(page->ContientCitations());
}

// DonneXMLPartiel gives the body alone; these two methods give the complete document with its
// stylesheet and display options. The options differ by page: the quotations use the large format,
// the examples the compact one with a scrolling header.
TEST_F(Citations, CompleteDocumentsCarryTheirOptions)
{
    auto page = Page();
    page->AjouteCitation(Citation(u"Un fichier."));
    std::string const citations = U8(page->DonneXMLCitations());
    std::string const exemples = U8(page->DonneXMLExemplesCooc());
    EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(citations, UniChaine::kCodageUTF8)));
    EXPECT_NE(citations.find("dicos_quorvel_citations_adaptatif.xsl"), std::string::npos);
    // These are searches in the raw text, so they also depend on how attributes are written: the
    // double quotes and the order, with valeur straight after the element's name.
    EXPECT_NE(citations.find("<format_affichage valeur=\"formatLarge\""), std::string::npos) << citations;
    EXPECT_NE(exemples.find("<format_affichage valeur=\"formatCompact\""), std::string::npos) << exemples;
    EXPECT_NE(exemples.find("<etat_entete_principal valeur=\"entete_defile\""), std::string::npos) << exemples;
    EXPECT_NE(citations.find("<ajustements_linux/>"), std::string::npos) << citations;
}

// The whole options block of both pages on each platform, the dictionaries
// font on the Mac included.
TEST_F(Citations, TheOptionsOfBothPagesByPlatform)
{
    using O = OptionsXSL;
    // The same five platform values come twice, first for the quotations and then for the
    // examples. Platforms 1 and 2 have the native presentation and named adjustments; 0, 4 and 5
    // have the default presentation and an empty list. The last flag is true for platform 0 alone.
    // The fields are filled by position, so a value added in the middle of OptionsAttendues shifts
    // the rest of each row.
    struct Cas {
        int plateforme;
        bool exemples;
        fixture::OptionsAttendues options;
    } const kCas[] = {
        {0, false, {O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 4, 5, 0, 0, {}, true}},
        {4, false, {O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 1, 5, 0, 0, {}, false}},
        {5, false, {O::kFormatLarge, O::kEnteteFixe, O::kPresentationDefautPrincipal, 2, 5, 0, 0, {}, false}},
        {1, false, {O::kFormatLarge, O::kSansEntete, O::kPresentationNative, 80, 2, 0, 3,
                    {u"ajustementsRegulier", u"ajustementsContenu", u"pourDegrades"}, false}},
        {2, false, {O::kFormatCompact, O::kSansEntete, O::kPresentationNative, 72, 2, 0, 3,
                    {u"ajustementsContenu", u"pourDegrades"}, false}},
        {0, true, {O::kFormatCompact, O::kEnteteDefile, O::kPresentationDefautSecondaire, 4, 5, 0, 2, {}, true}},
        {4, true, {O::kFormatCompact, O::kEnteteDefile, O::kPresentationDefautSecondaire, 1, 5, 0, 0, {}, false}},
        {5, true, {O::kFormatCompact, O::kEnteteDefile, O::kPresentationDefautSecondaire, 2, 5, 0, 0, {}, false}},
        {1, true, {O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, 80, 2, 32, 3,
                   {u"ajustementsPanneauxSecondaires", u"ajustementsContenu"}, false}},
        {2, true, {O::kFormatCompact, O::kEnteteDefile, O::kPresentationNative, 72, 2, 0, 0,
                   {u"ajustementsPhylactere", u"ajustementsiPhone", u"ajustementsContenu"}, false}},
    };
    // Set once for all the cases. The size 12 comes back as "12px" in the expected options.
    contexte.prefs.MetsPoliceDictionnaires(UniChaine(u"Noto Sans"), 12);
    for (Cas const &c : kCas) {
        SCOPED_TRACE(std::to_string(c.plateforme) + (c.exemples ? " exemples" : " citations"));
        // The qualified name calls the PrefsLing version directly, past anything the fake may
        // declare over it. It comes before Page so that the new page sees the platform from its
        // construction on.
        contexte.prefs.PrefsLing::MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        auto page = Page();
        page->AjouteCitation(Citation(u"Un fichier."));
        G::eTypeContenu const type = c.exemples ? G::tcCitationsExemples : G::tcCitations;
        // The expected document is the page's own body with the options of the table added. A
        // mistake in the body would be in both strings, so this test speaks for the options and
        // the wrapping; the other tests cover the body.
        UniChaine const attendu = fixture::AvecOptionsAttendues(page->DonneXMLPartiel(type), type, c.options,
                                                                UniChaine(u"Noto Sans"), u"12px");
        EXPECT_EQ(U8(c.exemples ? page->DonneXMLExemplesCooc() : page->DonneXMLCitations()), U8(attendu));
    }
}

// Through our sheet: the quotations as block quotes with their highlights, a
// link only to a web source, the list of sources through the program's scheme,
// and nothing of the corpus's markup.
TEST_F(Citations, RenderedThroughOurSheet)
{
    // Three sources, three outcomes: an https address that becomes a link, a refused one that
    // leaves only a name, and a literary source with title and author. {3, 10} covers "fichier" in
    // both of the first two texts, and the third has no highlight, hence two marks for three
    // quotations.
    auto page = Page();
    page->AjouteCitation(Citation(u"Le fichier <b>est</b> ici.", {{3, 10}}, 2, u"https://ex.org/doc?a=1&b=2", u"",
                                  u"", u"Le guide"));
    page->AjouteCitation(Citation(u"Un fichier.", {{3, 10}}, 2, u"javascript:alert(1)", u"", u"", u"Piège"));
    page->AjouteCitation(Citation(u"Trois fichiers.", {}, 1, u"coreutils", u"Manuel de ls", u"GNU", u"ls(1)"));
    // Each content type is paired with its own complete document, as the transformation is asked
    // for by type.
    for (auto const &[type, xml] : {std::pair{G::tcCitations, page->DonneXMLCitations()},
                                    std::pair{G::tcCitationsExemples, page->DonneXMLExemplesCooc()}}) {
        SCOPED_TRACE(int(type));
        fixture::DocumentRendu const html(fixture::RendsHTML(type, xml));
        ASSERT_TRUE(html.EstBienForme());
        EXPECT_EQ(html.Compte("//h:blockquote[@class='texte_citation']"), 3u);
        EXPECT_EQ(html.Valeurs("//h:blockquote/h:mark[@class='surlignay']"),
                  (std::vector<std::string>{"fichier", "fichier"}));
        // The value joins the text inside and around the mark, so the quotation must read as it
        // was given, with "<b>" as visible characters.
        EXPECT_EQ(html.Valeur("//h:blockquote[1]"), "Le fichier <b>est</b> ici.");
        // The spaces added around @class make "source" match as a whole word, so a paragraph of
        // class "sources" is not taken. A single address is expected: neither "javascript:" nor
        // "coreutils" may become a link.
        EXPECT_EQ(html.Valeurs("//h:p[contains(concat(' ', @class, ' '), ' source ')]/h:a/@href"),
                  (std::vector<std::string>{"https://ex.org/doc?a=1&b=2"}));
        EXPECT_EQ(html.Valeur("//h:p[contains(concat(' ', @class, ' '), ' source ')]/h:a"), "Le guide");
        // The first plain name in the page is that of the second quotation, because the first has
        // its name in the link.
        EXPECT_EQ(html.Valeur("(//h:cite[@class='nom_source'])[1]"), "Piège");
        EXPECT_EQ(html.Valeur("//h:span[@class='titre']"), "Manuel de ls");
        EXPECT_EQ(html.Valeur("//h:span[@class='auteur']"), "GNU");
        // XPath 1.0 has no function for lower case, so translate maps the capitals that occur in
        // the word. This finds the scheme in any mix of cases.
        EXPECT_EQ(html.Compte("//*[starts-with(translate(@href, 'JAVSCRIPT', 'javscript'), 'javascript')]"), 0u);
        // Scripts of the sheet itself sit directly in the head and are allowed; anywhere else one
        // could only have come through with the data.
        EXPECT_EQ(html.Compte("//h:b | //h:script[not(parent::h:head)]"), 0u);
        EXPECT_EQ(html.Valeur("//h:a[@class='sources']/@data-chemin"), "Combi/FR/Sources/index.html");
    }
}

// ---- The lexical field ----

class MotChamp : public fixture::MotResultatImplNeutre {
public:
    // A word of the field. The same number fills both of the base's first two parameters.
    MotChamp(int32_t no, char16_t const *texte, char16_t const *fragment)
        : MotResultatImplNeutre(no, no, UniChaine(texte), 0, UniChaine(), UniChaine(), kMotResNormal,
                                nbk::ChaineN(u"FR"), nullptr),
          fragment(fragment)
    {
    }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotChamp(*this); }
    UniChaine DonneFragmentEncoday(bool) const override { return fragment; }
    // The keys hold a quote, angle brackets and an ampersand on purpose, so each word that writes
    // its keys also tests their escaping. Any type other than kClePrimaireMot gets the second key.
    UniChaine DonneClePrimaire(eTypClePrimaireMotResultat type) const override
    {
        return UniChaine(type == kClePrimaireMot ? u"cle\"<1>" : u"flex&2");
    }
    UniChaine fragment;
};

// An entry of the field. The three comparisons answer 0, so entries count as equal and give no
// order of their own; the tests expect the order of the lists they fill. mot may be null, for a
// label without an article, and is not owned here.
class EntreeEssai : public ChLex {
public:
    EntreeEssai(char16_t const *texte, float score, MotChamp *mot = nullptr) : texte(texte), score(score), mot(mot) {}
    int CompareCateg(ChLex const &) const override { return 0; }
    int CompareScore(ChLex const &) const override { return 0; }
    int CompareTexte(ChLex const &) const override { return 0; }
    UniChaine DonneCateg() const override { return UniChaine(); }
    UniChaine DonneTexte() const override { return texte; }
    float DonneScore() const override { return score; }
    InterfaceRovavo_MotResultat *DonneMotResultat() const override { return mot; }
    UniChaine texte;
    float score;
    MotChamp *mot;
};

// A named group that points to entries it does not own. Nothing ties it to the list of its sense:
// the test fills both.
class GroupeEssai : public GroupeChLex {
public:
    int DonneNbMots() const override { return int(mots.size()); }
    UniChaine DonneTitre() const override { return titre; }
    std::vector<ChLex *> const &DonneMots() const override { return mots; }
    UniChaine titre;
    std::vector<ChLex *> mots;
};

// mots is the whole list of the sense, and groupes divides it by category. DonneNbMots gives the
// raw size, duplicates and empty labels included, so it may exceed the number of words a page
// writes.
class SensEssai : public SensChLex {
public:
    bool AfficheEnteteSens() const override { return true; }
    int DonneNbMots() const override { return int(mots.size()); }
    UniChaineFormatee DonneLibelle() const override { return libelle; }
    std::vector<ChLex *> const &DonneMots() const override { return mots; }
    std::vector<GroupeChLex *> const &DonneGroupes() const override { return groupes; }
    UniChaineFormatee libelle;
    std::vector<ChLex *> mots;
    std::vector<GroupeChLex *> groupes;
};

// A field the test builds: every object is owned here.
class ChampEssai : public ResultatsChLex {
public:
    // The interface wants a vector of base pointers, which a vector of unique_ptr cannot stand in
    // for, so vue repeats the contents of sens. Any code that adds a sense must add it to both.
    std::vector<SensChLex *> const &DonneSens() const override { return vue; }
    SensChLex *TrouveSensDuMot(InterfaceRovavo_MotResultat const *) const override { return nullptr; }

    // Without a fragment the entry has no word behind it. With one, a word is made first and
    // numbered from 1. The pointers given out stay good as the vectors grow, because only the
    // unique_ptr move, not the objects. They last as long as the field, which must therefore
    // outlive the pages that use it.
    EntreeEssai *Entree(char16_t const *texte, float score, char16_t const *fragment = nullptr)
    {
        MotChamp *mot = nullptr;
        if (fragment) {
            mots.push_back(std::make_unique<MotChamp>(int32_t(mots.size() + 1), texte, fragment));
            mot = mots.back().get();
        }
        entrees.push_back(std::make_unique<EntreeEssai>(texte, score, mot));
        return entrees.back().get();
    }
    SensEssai &Sens(char16_t const *libelle)
    {
        sens.push_back(std::make_unique<SensEssai>());
        sens.back()->libelle = UniChaineFormatee(UniChaine(libelle), UniChaineFormatee::Attributs());
        vue.push_back(sens.back().get());
        return *sens.back();
    }
    // Adds an empty group to the sense and hands it back for the caller to fill. Its place in the
    // sense gives its number in the page, counted from 1, as 0 stands for the whole list.
    GroupeEssai &Groupe(SensEssai &s, char16_t const *titre)
    {
        groupes.push_back(std::make_unique<GroupeEssai>());
        groupes.back()->titre = UniChaine(titre);
        s.groupes.push_back(groupes.back().get());
        return *groupes.back();
    }

    std::vector<std::unique_ptr<MotChamp>> mots;
    std::vector<std::unique_ptr<EntreeEssai>> entrees;
    std::vector<std::unique_ptr<SensEssai>> sens;
    std::vector<std::unique_ptr<GroupeEssai>> groupes;
    std::vector<SensChLex *> vue;
};

// "paquet": a sense with nouns and verbs, and a second sense.
void RemplisPaquet(ChampEssai &champ)
{
    // The label holds markup so that the pages can be checked for its removal: they are expected
    // to say "logiciel".
    SensEssai &logiciel = champ.Sens(u"<b>logiciel</b>");
    EntreeEssai *installer = champ.Entree(u"installer", 1.0f, u"aW5zdGFsbGVy");
    EntreeEssai *depot = champ.Entree(u"dépôt", 0.5f, u"ZMOpcMO0dA");
    // The same label as depot with another score and fragment, then an entry with no label at all.
    // Both stay in the lists on purpose, to show that the page leaves them out: four entries in
    // this sense, two words written.
    EntreeEssai *doublon = champ.Entree(u"dépôt", 0.4f, u"autre");
    EntreeEssai *vide = champ.Entree(u"", 0.9f, u"vide");
    logiciel.mots = {installer, depot, doublon, vide};
    champ.Groupe(logiciel, u"Noms").mots = {depot, doublon};
    champ.Groupe(logiciel, u"Verbes").mots = {installer, vide};
    SensEssai &colis = champ.Sens(u"colis");
    EntreeEssai *poste = champ.Entree(u"poste", 0.25f, u"cG9zdGU");
    colis.mots = {poste};
    champ.Groupe(colis, u"Noms").mots = {poste};
}

class ChampLexical : public ::testing::Test {
protected:
    // sens and groupe are the page's starting choice, which the filtered content uses when a link
    // names none. The defaults mean the first sense, counted from 0, and its whole list.
    std::unique_ptr<XMLGenerateurChampLexicalImpl> Page(ResultatsChLex *resultats, bool afficheFiltres = true,
                                                        int sens = 0, int groupe = 0, bool censurable = false)
    {
        auto page = std::make_unique<XMLGenerateurChampLexicalImpl>(contexte, resultats, true, afficheFiltres, sens,
                                                                    groupe);
        page->MetsVedette(Vedette(eLangue::Francais, u"paquet"), censurable);
        return page;
    }
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ChampLexical, EverySenseWithEveryGroup)
{
    ChampEssai champ;
    RemplisPaquet(champ);
    auto page = Page(&champ);
    UniChaine const xml = page->DonneXMLPartiel(G::tcChampLexical);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    // The count is that of the senses' whole lists: 2 + 1.
    EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), "Champ lexical de {1}");
    EXPECT_EQ(doc.Valeur("//entete/@nb"), "3");
    EXPECT_EQ(doc.Compte("//canevas"), 1u);
    EXPECT_EQ(doc.Valeur("//activerPleinEcran/@etat"), "0");
    EXPECT_EQ(doc.Valeur("//listeResultats/@afficheFiltres"), "1");
    EXPECT_EQ(doc.Valeurs("//sensResultats/@value"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(doc.Valeurs("//sensResultats/@etiquette"), (std::vector<std::string>{"logiciel", "colis"}));
    // Three groups for two categories: 0 is the whole list of the sense, then "Noms" is 1 and
    // "Verbes" is 2.
    EXPECT_EQ(doc.Valeurs("//sensResultats[1]/groupeResultats/@valeur"), (std::vector<std::string>{"0", "1", "2"}));
    // The duplicate and the empty label are never written.
    EXPECT_EQ(doc.Valeurs("//sensResultats[1]/groupeResultats[@valeur='0']/resultat/@etiquette"),
              (std::vector<std::string>{"installer", "dépôt"}));
    EXPECT_EQ(doc.Valeurs("//sensResultats[1]/groupeResultats[@valeur='2']/resultat/@etiquette"),
              (std::vector<std::string>{"installer"}));
    EXPECT_EQ(doc.Valeur("//resultat[@etiquette='installer']/@fragment"), "aW5zdGFsbGVy");
    EXPECT_EQ(doc.Valeur("//resultat[@etiquette='installer']/@idMot"), "cle\"<1>");
    EXPECT_EQ(doc.Valeur("//resultat[@etiquette='installer']/@idMotFlexion"), "flex&2");
    // The score is that of the first "dépôt", 0.5, and not the 0.4 of its duplicate. Scores are
    // written with six decimals.
    EXPECT_EQ(doc.Valeur("//resultat[@etiquette='dépôt']/@score"), "0.500000");
    // The filters: "Toutes les catégories" is group 0, selected.
    EXPECT_EQ(doc.Valeurs("//sensResultats[1]/listeGroupe/groupe/@etiquette"),
              (std::vector<std::string>{"Toutes les catégories", "Noms", "Verbes"}));
    EXPECT_EQ(doc.Valeur("//sensResultats[1]/listeGroupe/groupe[@selectionnay='vrai']/@value"), "0");
    EXPECT_EQ(doc.Valeurs("//listeSens/sens/@etiquette"), (std::vector<std::string>{"logiciel", "colis"}));
    EXPECT_EQ(doc.Valeur("//listeSens/sens[@selectionnay='vrai']/@value"), "0");
    EXPECT_TRUE(page->DonneXMLPartiel(G::tcCitations).EstVide());
    EXPECT_EQ(U8(page->IdentifiantOuvrage()), "champ_lex");
}

// The filtered content writes one sense and one group of it. A group that does not exist, 9 or -3,
// falls back to the whole list of the sense, whereas a sense that does not exist gives the page
// without results.
TEST_F(ChampLexical, OneSenseAndOneGroup)
{
    ChampEssai champ;
    RemplisPaquet(champ);
    struct Cas {
        char const *nom;
        int sens;
        int groupe;
        bool filtres;
        char const *titre;
        std::vector<std::string> etiquettes;
    } const kCas[] = {
        {"sens0groupe1", 0, 1, true, "Champ lexical de {1}", {"dépôt"}},
        {"sens0tous", 0, 0, true, "Champ lexical de {1}", {"installer", "dépôt"}},
        {"sens1", 1, 1, true, "Champ lexical de {1}", {"poste"}},
        {"groupeAbsent", 0, 9, true, "Champ lexical de {1}", {"installer", "dépôt"}},
        {"groupeNegatif", 0, -3, true, "Champ lexical de {1}", {"installer", "dépôt"}},
        {"sensAbsent", 7, 0, true, "Aucun champ lexical pour {1}", {}},
        {"sensNegatif", -1, 0, true, "Aucun champ lexical pour {1}", {}},
        {"sansFiltres", 0, 2, false, "Champ lexical de {1}", {"installer"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto page = Page(&champ, c.filtres, c.sens, c.groupe);
        fixture::DocumentRendu const doc(page->DonneXMLPartiel(G::tcChampLexicalFiltray));
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), c.titre);
        EXPECT_EQ(doc.Valeurs("//resultat/@etiquette"), c.etiquettes);
        bool const aResultats = !c.etiquettes.empty();
        EXPECT_EQ(doc.Compte("//canevas"), aResultats ? 1u : 0u);
        EXPECT_EQ(doc.Compte("//listeResultats"), aResultats ? 1u : 0u);
        if (!aResultats)
            continue;
        // Reached only with results, as the page without any has no list to look into.
        EXPECT_EQ(doc.Compte("//sensResultats"), 1u);
        EXPECT_EQ(doc.Valeur("//sensResultats/@value"), std::to_string(c.sens));
        // The number asked for is written back unchanged even after the fallback: group 9 shows
        // the whole list, yet its element says "9".
        EXPECT_EQ(doc.Valeurs("//groupeResultats/@valeur"), (std::vector<std::string>{std::to_string(c.groupe)}));
        EXPECT_EQ(doc.Valeur("//listeResultats/@afficheFiltres"), c.filtres ? "1" : "0");
        EXPECT_EQ(doc.Compte("//listeSens"), c.filtres ? 1u : 0u);
        EXPECT_EQ(doc.Compte("//listeGroupe"), c.filtres ? 1u : 0u);
        if (c.filtres) {
            EXPECT_EQ(doc.Valeur("//listeSens/sens[@selectionnay='vrai']/@value"), std::to_string(c.sens));
        }
    }
}

// A null field and a field without senses give the same page. As with the quotations, censorship
// needs something to hide: "videEtFiltre" meets the other two conditions and still gets the
// ordinary message.
TEST_F(ChampLexical, EmptyFieldsAndCensorship)
{
    ChampEssai vide;
    ChampEssai paquet;
    RemplisPaquet(paquet);
    struct Cas {
        char const *nom;
        ResultatsChLex *resultats;
        bool censurable;
        int niveau;
        char const *titre;
        bool censure;
    } const kCas[] = {
        {"sansSens", &vide, false, 0, "Aucun champ lexical pour {1}", false},
        {"sansResultats", nullptr, false, 0, "Aucun champ lexical pour {1}", false},
        {"censure", &paquet, true, 1, "Champ lexical\u00A0: accès contrôlé", true},
        {"censurableSansFiltre", &paquet, true, 0, "Champ lexical de {1}", false},
        {"videEtFiltre", &vide, true, 1, "Aucun champ lexical pour {1}", false},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage(c.niveau)));
        auto page = Page(c.resultats, true, 0, 0, c.censurable);
        fixture::DocumentRendu const doc(page->DonneXMLPartiel(G::tcChampLexical));
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), c.titre);
        EXPECT_EQ(doc.Compte("//activerPleinEcran"), 1u);
        // The expected title tells whether words are listed, so the table needs no further column
        // for it.
        bool const liste = std::string(c.titre) == "Champ lexical de {1}";
        EXPECT_EQ(doc.Compte("//canevas"), liste ? 1u : 0u);
        EXPECT_EQ(doc.Compte("//listeResultats"), liste ? 1u : 0u);
        // The words are counted in each group where they appear: 2 + 1 + 1 for "logiciel" (whole
        // list, "Noms", "Verbes") and 1 + 1 for "colis", so 6 for three distinct words.
        EXPECT_EQ(doc.Compte("//resultat"), liste ? 6u : 0u);
        EXPECT_EQ(doc.Compte("//contenu_censuray"), c.censure ? 1u : 0u);
    }
}

TEST_F(ChampLexical, HostileLabelsScoresAndLargeFields)
{
    ChampEssai champ;
    SensEssai &s = champ.Sens(u"<script>x</script>\"sens\" & 'co'");
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // Scores are brought into the range 0 to 1: -3 becomes 0, while 7.5 and infinity become 1.
    // NaN, which compares false with any bound, must come out as 0. The last entry has no fragment
    // and so no word behind it.
    s.mots = {champ.Entree(u"\"><script>a</script>", nan, u"\"frag'<>"), champ.Entree(u"neg", -3.0f, u"n"),
              champ.Entree(u"grand", 7.5f, u"g"), champ.Entree(u"infini", std::numeric_limits<float>::infinity())};
    GroupeEssai &g = champ.Groupe(s, u"<i>Noms</i> & co");
    for (int i = 0; i < 5000; ++i) {
        EntreeEssai *e = champ.Entree(u"x", float(i) / 5000.0f);
        // Each entry gets its own label, since the shared "x" would be taken for a duplicate and
        // leave one word out of 5000.
        e->texte = UniChaine("mot" + std::to_string(i), UniChaine::kCodageUTF8);
        g.mots.push_back(e);
    }
    // A sense with neither label nor words must not spoil the page.
    champ.Sens(u"");
    auto page = Page(&champ);
    for (UniChaine const &xml : {page->DonneXMLNonFiltray(), page->DonneXMLFiltray()}) {
        fixture::DocumentRendu const doc(xml);
        ASSERT_TRUE(doc.EstBienForme()) << U8(xml).substr(0, 800);
        EXPECT_EQ(doc.Compte("//script | //i"), 0u);
        EXPECT_EQ(doc.Valeur("//resultat[@etiquette='neg']/@score"), "0.000000");
        EXPECT_EQ(doc.Valeur("//resultat[@etiquette='grand']/@score"), "1.000000");
        EXPECT_EQ(doc.Valeur("//resultat[@etiquette='infini']/@score"), "1.000000");
        // The fragment holds both kinds of quote, and an XPath 1.0 literal cannot escape its own,
        // so concat joins two pieces. The entry is looked up by fragment because its label is full
        // of markup.
        EXPECT_EQ(doc.Valeur("//resultat[@fragment=concat('\"frag', \"'<>\")]/@score"), "0.000000");
        // The tags go and the text between them stays, hence the "x" at the start; quotes and the
        // ampersand come through as they were.
        EXPECT_EQ(doc.Valeur("//sensResultats[@value='0']/@etiquette"), "x\"sens\" & 'co'");
    }
    // The 5000 words are in group 1 and not in the sense's own list. The filtered page starts on
    // group 0, so the count is made on the unfiltered one.
    fixture::DocumentRendu const tous(page->DonneXMLNonFiltray());
    EXPECT_EQ(tous.Compte("//groupeResultats[@valeur='1']/resultat"), 5000u);
    EXPECT_NE(U8(page->DonneXMLNonFiltray()).find("dicos_quorvel_champ_lexical_adaptatif.xsl"), std::string::npos);
}

// Each request starts from a page on sense 0 and group 0. A sense that is not a number, or too big
// for an int, counts as absent and gives no words rather than those of sense 0. Group -1 falls
// back to the whole list of its sense, "poste". When the request names neither, the page's own
// choice applies.
TEST_F(ChampLexical, LinksNameTheSenseAndTheGroup)
{
    ChampEssai champ;
    RemplisPaquet(champ);
    struct Cas {
        char const *nom;
        char const *requete;
        std::vector<std::string> etiquettes;
    } const kCas[] = {
        {"filtre", "typeContenu=champLexicalFiltray&sensInitial=0&groupeInitial=1", {"dépôt"}},
        {"tout", "typeContenu=champLexical", {"installer", "dépôt", "dépôt", "installer", "poste", "poste"}},
        {"sensNonNumerique", "typeContenu=champLexicalFiltray&sensInitial=abc&groupeInitial=1", {}},
        {"groupeNonNumerique", "typeContenu=champLexicalFiltray&sensInitial=1&groupeInitial=-1", {"poste"}},
        {"sensEnorme", "typeContenu=champLexicalFiltray&sensInitial=99999999999&groupeInitial=0", {}},
        {"sansSensNiGroupe", "typeContenu=champLexicalFiltray", {"installer", "dépôt"}},
        {"autreType", "typeContenu=citations", {}},
        {"sansType", "sensInitial=0", {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto page = Page(&champ);
        UniChaine const xml = page->GenereXMLContenuConnexe(nullptr, InterpreterQueryString(c.requete, true), false);
        // These two differ from the other cases without words: a foreign or missing content type
        // gives an empty string, while an unknown sense still gives a well-formed page to parse.
        if (std::string(c.nom) == "autreType" || std::string(c.nom) == "sansType") {
            EXPECT_TRUE(xml.EstVide());
            continue;
        }
        fixture::DocumentRendu const doc(xml);
        ASSERT_TRUE(doc.EstBienForme());
        EXPECT_EQ(doc.Valeurs("//resultat/@etiquette"), c.etiquettes);
    }
}

// Through our sheet: the cloud's words link to their articles, sized by their
// score; the filters link to each sense and group.
TEST_F(ChampLexical, RenderedThroughOurSheet)
{
    ChampEssai champ;
    RemplisPaquet(champ);
    auto page = Page(&champ);
    fixture::DocumentRendu const html(fixture::RendsHTML(G::tcChampLexical, page->DonneXMLNonFiltray()));
    ASSERT_TRUE(html.EstBienForme());
    // Each word shows once in the cloud, although the XML lists it under group 0 and again under
    // its category.
    EXPECT_EQ(html.Valeurs("//h:section[@data-sens='0']//h:a[@class='mot_champ']"),
              (std::vector<std::string>{"installer", "dépôt"}));
    // The size grows with the score: 1.0 gives 200% and 0.25 gives 110%. Both agree with 80 + 120
    // times the score.
    EXPECT_EQ(html.Valeur("//h:a[@class='mot_champ'][.='installer']/@style"), "font-size: 200%");
    EXPECT_EQ(html.Valeur("//h:a[@class='mot_champ'][.='poste']/@style"), "font-size: 110%");
    // Read back through the parser, so the quote and brackets of the key are the characters
    // themselves. They are not percent-encoded in the link.
    std::string const lien = html.Valeur("//h:a[@class='mot_champ'][.='installer']/@href");
    EXPECT_NE(lien.find("fragment=aW5zdGFsbGVy"), std::string::npos) << lien;
    EXPECT_NE(lien.find("idMot=cle\"<1>"), std::string::npos) << lien;
    EXPECT_EQ(html.Valeurs("//h:nav[@class='listeSens']/h:a"), (std::vector<std::string>{"logiciel", "colis"}));
    // The links use the page's numbering: "Verbes" is group 2 because 0 is the whole list, while
    // "colis" is sense 1 because senses count from 0.
    EXPECT_EQ(html.Valeur("//h:section[@data-sens='0']//h:a[contains(@class, 'filtre_groupe')][.='Verbes']/@href"),
              "qorvdico:?action=changementgroupe&sens=0&groupe=2");
    EXPECT_EQ(html.Valeur("//h:nav[@class='listeSens']/h:a[.='colis']/@href"), "qorvdico:?action=changementsens&sens=1");

    // Starting on group 2, the filtered page lists the verbs alone and marks that filter as the
    // current one.
    auto filtre = Page(&champ, true, 0, 2);
    fixture::DocumentRendu const seul(fixture::RendsHTML(G::tcChampLexicalFiltray, filtre->DonneXMLFiltray()));
    ASSERT_TRUE(seul.EstBienForme());
    EXPECT_EQ(seul.Valeurs("//h:a[@class='mot_champ']"), (std::vector<std::string>{"installer"}));
    EXPECT_EQ(seul.Valeur("//h:a[contains(@class, 'filtre_groupe') and contains(@class, 'courant')]"), "Verbes");
}

// The titles come from the engine's catalogues in the headword's language: the
// American and Canadian ones translate each, the French one gives it back.
TEST(CitationsChampTitres, InTheHeadwordsLanguage)
{
    NiceMock<fixture::ContextePersoFake> contexte;
    InitLocaleLibparlance(*contexte.localisationPartagee);
    // The level stays at 1 for the whole test, so the flag given to MetsVedette alone decides
    // which filled page is censored.
    ON_CALL(contexte.prefs, DonneNiveauFiltrage()).WillByDefault(Return(typNiveauFiltrage(1)));
    ChampEssai champ;
    RemplisPaquet(champ);
    ChampEssai vide;
    // For the field, nb only chooses between the filled field and the empty one; for the other
    // pages it is the number of quotations. The French colon has a no-break space before it, the
    // English one has none.
    struct Cas {
        char const *nom;
        int page; // 0 quotations, 1 examples, 2 field
        int nb;
        bool censure;
        char const *francais;
        char const *anglais;
    } const kCas[] = {
        {"aucuneCitation", 0, 0, false, "Aucune citation répertoriée", "No quotations found"},
        {"citations", 0, 1, false, "Citations avec {1}", "Quotations with {1}"},
        {"citationsCensurees", 0, 1, true, "Citations\u00A0: accès contrôlé", "Quotations: restricted access"},
        {"exemples", 1, 1, false, "Exemples de la cooccurrence {1}", "Examples of the combination {1}"},
        {"aucunExemple", 1, 0, false, "Aucun exemple de la cooccurrence {1}", "No examples of the combination {1}"},
        {"aucunChamp", 2, 0, false, "Aucun champ lexical pour {1}", "No lexical field for {1}"},
        {"champ", 2, 1, false, "Champ lexical de {1}", "Lexical field of {1}"},
        {"champCensure", 2, 1, true, "Champ lexical\u00A0: accès contrôlé", "Lexical field: restricted access"},
    };
    // The headword's language and the context's locale change together. Both English locales must
    // give the same titles, so one column of expectations serves them.
    struct Langue {
        char const *nom;
        eLangue langue;
        DLocale::eLocalesDisponibles locale;
    } const kLangues[] = {{"francais", eLangue::Francais, DLocale::kFrancaisCanada},
                          {"americain", eLangue::Anglais, DLocale::kAnglaisEtatsUnis},
                          {"canadien", eLangue::Anglais, DLocale::kAnglaisCanada}};
    for (Langue const &l : kLangues) {
        SCOPED_TRACE(l.nom);
        contexte.locale = DLocale(l.locale);
        bool const francais = l.langue == eLangue::Francais;
        for (Cas const &c : kCas) {
            SCOPED_TRACE(c.nom);
            UniChaine xml;
            if (c.page < 2) {
                XMLGenerateurCitationsImpl page(static_cast<ContextePerso const &>(contexte));
                page.MetsVedette(Vedette(l.langue), c.censure);
                for (int i = 0; i < c.nb; ++i)
                    page.AjouteCitation(Citation(u"Un fichier."));
                xml = page.DonneXMLPartiel(c.page == 0 ? G::tcCitations : G::tcCitationsExemples);
            } else {
                XMLGenerateurChampLexicalImpl page(contexte, c.nb ? &champ : &vide, true, true, 0, 0);
                page.MetsVedette(Vedette(l.langue, u"paquet"), c.censure);
                xml = page.DonneXMLPartiel(G::tcChampLexical);
                // The filters exist only where words are listed, so the empty and censored pages
                // are left out. The label of group 0 is the generator's own text, not the field's,
                // and must be translated like the titles.
                if (c.nb && !c.censure) {
                    fixture::DocumentRendu const doc(xml);
                    EXPECT_EQ(doc.Valeur("//listeGroupe/groupe[@value='0']/@etiquette"),
                              francais ? "Toutes les catégories" : "All categories");
                }
            }
            fixture::DocumentRendu const doc(xml);
            ASSERT_TRUE(doc.EstBienForme());
            EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), francais ? c.francais : c.anglais);
        }
    }
}

} // namespace
} // namespace citationschamp
