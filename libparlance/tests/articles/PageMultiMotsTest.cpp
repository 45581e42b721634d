// The multi-word results page: its XML (results, elements, title, unknown word,
// translation view, precisions column), its filters with their faceted counts,
// the options its links carry and the page script's JSON answers.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/tests/articles/PageMultiMotsEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/OptionsAttendues.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;
using ::testing::NiceMock;

using pagemm::Page;
using pagemm::U8;

// Literals in this source reach the program as bytes, so the encoding is named here. Without it,
// accented text such as "dans l’intitulé" or "alphabétique" might not match the keys and labels it
// is compared with.
UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8);
}

// The single category argument fills both the long and the short category, which is why a word
// built with "n. m." is expected to write it twice, in categ and in categ_courte. The ids are
// fixed at m1, f1 and frag, and the work and the text to highlight are empty. Tests that need
// other ids, or text that must be escaped, call a constructor themselves.
G::ElementMultiMots Element(G::eTypeElementMultiMots type, char const *texte, char const *categ = "")
{
    return G::ElementMultiMots(eLangue::Francais, type, U(texte), U(categ), U(categ), UniChaine(u"m1"),
                               UniChaine(u"f1"), UniChaine(u"frag"), IdMot(), 0, false, false, UniChaine(),
                               UniChaine());
}

// The query string goes through the real link parser, so percent escapes are gone before the
// options are split. "a%5C%7Cb" reaches DeserialiseOptions as a\|b: the backslash and the bar it
// protects are already plain characters at that point.
ParametresLien Lien(std::string const &requete)
{
    return InterpreterQueryString(requete, true);
}

class PageMultiMots : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so a platform or font put in these
    // preferences by one test does not reach the next. NiceMock keeps calls that have no
    // expectation from printing warnings.
    NiceMock<fixture::ContextePersoFake> contexte;
};

// ---- Display options ----

// The whole options block of each of the three pages on each platform, the
// dictionaries font on the Mac included.
TEST_F(PageMultiMots, TheOptionsOfEachPageByPlatform)
{
    using O = OptionsXSL;
    G::eTypeContenu const resultats = G::tcResultatsMultimot, filtres = G::tcFiltresMultimot,
                          precisions = G::tcColonnePrecisions;
    O::eOptionPresentation const principale = O::kPresentationDefautPrincipal, native = O::kPresentationNative;
    // One row gives a platform code, the page asked for and the full set of options expected. The
    // last flag is true in just two rows, the results and the precisions on platform 0. The filter
    // column on that same platform has it false.
    struct Cas {
        int plateforme;
        G::eTypeContenu type;
        fixture::OptionsAttendues options;
    } const kCas[] = {
        {0, resultats, {O::kFormatLarge, O::kEnteteFixe, principale, 4, 5, 0, 0, {}, true}},
        {4, resultats, {O::kFormatLarge, O::kEnteteFixe, principale, 1, 5, 0, 0, {}, false}},
        {5, resultats, {O::kFormatLarge, O::kEnteteFixe, principale, 2, 5, 0, 0, {}, false}},
        {1, resultats,
         {O::kFormatMoyen, O::kSansEntete, native, 80, 2, 16, 1, {u"ajustementsContenu", u"pourDegrades"}, false}},
        {2, resultats,
         {O::kFormatEtroit, O::kSansEntete, native, 72, 2, 16, 1, {u"ajustementsContenu", u"pourDegrades"}, false}},
        {0, filtres, {O::kFormatCompact, O::kSansEntete, principale, 0, 0, 0, 0, {}, false}},
        {5, filtres, {O::kFormatCompact, O::kSansEntete, principale, 0, 0, 0, 0, {}, false}},
        {1, filtres, {O::kFormatCompact, O::kSansEntete, principale, 80, 2, 0, 0, {}, false}},
        {2, filtres, {O::kFormatCompact, O::kSansEntete, principale, 72, 2, 0, 0, {u"ajustementsContenu"}, false}},
        {0, precisions, {O::kFormatCompact, O::kEnteteDefile, principale, 4, 5, 0, 0, {}, true}},
        {4, precisions, {O::kFormatCompact, O::kEnteteDefile, principale, 1, 5, 0, 0, {}, false}},
        {5, precisions, {O::kFormatCompact, O::kEnteteDefile, principale, 2, 5, 0, 0, {}, false}},
        {1, precisions, {O::kFormatCompact, O::kEnteteDefile, principale, 16, 2, 0, 0, {}, false}},
        {2, precisions, {O::kFormatCompact, O::kEnteteDefile, principale, 0, 0, 0, 0, {}, false}},
    };
    // The font is set once, ahead of the loop, and stays in the shared context for all rows. The
    // size 12 given here is the "12px" handed to the expected text below.
    contexte.prefs.MetsPoliceDictionnaires(UniChaine(u"Noto Sans"), 12);
    for (Cas const &c : kCas) {
        SCOPED_TRACE(std::to_string(c.plateforme) + " " + std::to_string(int(c.type)));
        // The platform has to be set before the page of this round is built and written. The
        // context is shared by the rows, so each round overwrites the platform left by the one
        // before.
        contexte.prefs.PrefsLing::MetsPlateforme(static_cast<typPlateforme>(c.plateforme));
        Page page(contexte, UniChaine(u"tirer parti"));
        // The expected text starts from the partial XML of the same page, so a change in the body
        // shows on both sides and does not fail here. What the comparison pins is what the full
        // page adds around that body. It also needs two successive calls on one page to write the
        // same body.
        UniChaine const attendu = fixture::AvecOptionsAttendues(page.DonneXMLPartiel(c.type), c.type, c.options,
                                                                UniChaine(u"Noto Sans"), u"12px");
        // Each content type has its own method for the full page, and the choice must follow
        // c.type. The precisions column takes the last branch, so a new type added to the table
        // would land there until it gets a branch of its own.
        UniChaine const obtenu = c.type == G::tcResultatsMultimot ? page.DonneXML()
                                 : c.type == G::tcFiltresMultimot ? page.DonneXMLColonneFiltre()
                                                                  : page.DonneHTMLPrecisions();
        EXPECT_EQ(U8(obtenu), U8(attendu));
    }
}

// ---- Link options ----

TEST(OptionsLienMultiMots, ReadsThePairsOfAWellFormedValueAndIgnoresTheRest)
{
    // The pairs come from optionsAffichage and the two flags from optionsRecherche. A row that
    // fills one of them expects the other to stay empty or false, so each row also checks that the
    // two values do not mix.
    struct Cas {
        std::string requete;
        std::vector<std::pair<std::string, std::string>> attendues;
        bool eclair;
        bool tous;
    };
    // An odd number of pieces discards the whole value, not just the last key: three pieces give
    // no pair, and "rechercheEclair|1|tousLesResultats" leaves rechercheEclair off. An empty value
    // holds no pair, but a lone "|" separates two empty pieces and gives one pair of empty
    // strings. A flag goes on for "1" and stays off for "0" or "oui". An unknown key is passed
    // over and the pairs around it still count.
    std::vector<Cas> const cas = {
        {"optionsAffichage=MotsTrouves|DansLentree|TypeDeResultats|locution",
         {{"MotsTrouves", "DansLentree"}, {"TypeDeResultats", "locution"}}, false, false},
        // Three pieces: a key, its value, a key without one.
        {"optionsAffichage=MotsTrouves|DansLentree|TypeDeResultats", {}, false, false},
        // A backslash keeps the separator in the piece and is dropped.
        {"optionsAffichage=a%5C%7Cb|c%5C%7C", {{"a|b", "c|"}}, false, false},
        // A backslash that escapes nothing stays.
        {"optionsAffichage=cle|valeur%5C", {{"cle", "valeur\\"}}, false, false},
        {"optionsAffichage=", {}, false, false},
        {"optionsAffichage=|", {{"", ""}}, false, false},
        {"optionsRecherche=rechercheEclair|1|tousLesResultats|0", {}, true, false},
        {"optionsRecherche=tousLesResultats|1|inconnue|1|rechercheEclair|oui", {}, false, true},
        {"optionsRecherche=rechercheEclair|1|tousLesResultats", {}, false, false},
        {"optionsRecherche=", {}, false, false},
        {"autre=MotsTrouves|DansLentree", {}, false, false},
    };
    for (Cas const &c : cas) {
        // Both results are new in each round. A pair or a flag left from the previous link would
        // otherwise hide a value that this one failed to set or clear.
        XMLGenerateurMultiMots::TableOptionsPage options;
        InterfaceRovavo_OptionRecherche recherche;
        XMLGenerateurMultiMots::DeserialiseOptions(Lien(c.requete), options, recherche);
        std::vector<std::pair<std::string, std::string>> lues;
        for (auto const &e : options)
            lues.emplace_back(U8(e.first), U8(e.second));
        // The test does not depend on the order in which the table gives its entries, so both
        // lists are sorted before they are compared. The comparison still covers the whole table,
        // and an extra pair fails it.
        std::sort(lues.begin(), lues.end());
        std::vector<std::pair<std::string, std::string>> attendues = c.attendues;
        std::sort(attendues.begin(), attendues.end());
        EXPECT_EQ(lues, attendues) << c.requete;
        EXPECT_EQ(recherche.RechercheEclair, c.eclair) << c.requete;
        EXPECT_EQ(recherche.TousLesResultats, c.tous) << c.requete;
    }
}

TEST(OptionsLienMultiMots, AHugeValueGivesItsFirstPairsOnly)
{
    // The first key goes in without a leading bar, so the pieces alternate key, value from the
    // start: k0, a hundred v, k1 and so on. That makes 5000 pairs in more than 500,000 characters,
    // an even number of pieces, so the value is not refused for a key without a value.
    std::string valeur;
    for (int i = 0; i < 5000; ++i)
        valeur += (i ? "|k" : "k") + std::to_string(i) + "|" + std::string(100, 'v');
    ParametresLien parametres{{"optionsAffichage", valeur}, {"optionsRecherche", valeur}};
    XMLGenerateurMultiMots::TableOptionsPage options;
    InterfaceRovavo_OptionRecherche recherche;
    XMLGenerateurMultiMots::DeserialiseOptions(parametres, options, recherche);
    // The limit counts pairs, and they are kept from the front: k0 is there and k4999 is not. The
    // size must equal the limit exactly, so a long value is shortened and not thrown away whole.
    // The same text under optionsRecherche holds no known flag and must simply be got through.
    EXPECT_EQ(options.Taille(), static_cast<std::size_t>(XMLGenerateurMultiMots::kMaxOptionsLien));
    EXPECT_TRUE(options.Contient(UniChaine(u"k0")));
    EXPECT_FALSE(options.Contient(UniChaine(u"k4999")));
}

TEST(OptionsLienMultiMots, InvalidUTF8AndControlBytesNeverThrow)
{
    // The lengths are given because a string built from a plain literal stops at its first zero
    // byte. "rechercheEclair|" is 16 characters, so 17 keeps the zero that follows as the value of
    // the flag.
    ParametresLien parametres{{"optionsAffichage", std::string("\xff\xfe|\x01\x80|\xc3|\xa9", 8)},
                              {"optionsRecherche", std::string("rechercheEclair|\x00", 17)}};
    XMLGenerateurMultiMots::TableOptionsPage options;
    InterfaceRovavo_OptionRecherche recherche;
    EXPECT_NO_THROW(XMLGenerateurMultiMots::DeserialiseOptions(parametres, options, recherche));
    // The flag's value is here a single zero byte. It is not "1", so the flag stays off, as it
    // does for "oui".
    EXPECT_FALSE(recherche.RechercheEclair);
}

TEST(OptionsLienMultiMots, ActionOptionsCopyOnlyTheTwoSortParameters)
{
    // Three parameters go in and one option comes out. The sort name is copied, "autre" is not a
    // sort parameter, and the order "x" is left out although its key is one of the two. Being
    // under the right key is therefore not enough for an order.
    XMLGenerateurMultiMots::TableOptionsPage const options = XMLGenerateurMultiMots::DonneOptionsAvecParametresAction(
        {{"kOptionMultiMotsTri", "alphabétique"}, {"kOptionMultiMotsOrdre", "x"}, {"autre", "y"}});
    ASSERT_EQ(options.Taille(), 1u);
    EXPECT_EQ(U8(options.ValeurPour(UniChaine(u"kOptionMultiMotsTri"))), "alphabétique");
    EXPECT_EQ(XMLGenerateurMultiMots::DonneOptionsAvecParametresAction({}).Taille(), 0u);
}

// ---- Elements ----

TEST_F(PageMultiMots, ElementsWriteTheirKindsFlagsAndCitation)
{
    Page page(contexte, UniChaine(u"fichier configuration"));
    // This constructor ends with a number, written as noCombi="42". An element of this sub-type
    // has its own short list of attributes: sousType in place of sous_type, none of the est flags
    // and no surligner, so the "conf" passed here does not appear in the output.
    G::ElementMultiMots combi(eLangue::Francais, G::ktemTraduction, G::kstemTraductionCombi,
                              UniChaine(u"configuration file"), UniChaine(u"m\"2"), UniChaine(u"f2"),
                              UniChaine(u"fr<a>"), UniChaine(u"defs"), UniChaine(u"conf"), 42);
    // The comparison is on the exact text, so the two spaces before ouvrage and the line ends
    // after chaine and the closing tag count. A quote in an attribute is written &#34; and a "<"
    // is written &lt;.
    EXPECT_EQ(page.Seul([&] { page.GenereElementMultiMots(combi); }),
              "<element_multimots type=\"traduction\" sousType=\"traductionCombi\" idMot=\"m&#34;2\" "
              "idMotFlexion=\"f2\" fragment=\"fr&lt;a&gt;\"  ouvrage=\"defs\" noCombi=\"42\">"
              "<chaine>configuration file</chaine>\n</element_multimots>\n");

    // The three setters each add one visible thing: estExact="1", the url inside source_citation
    // and the graphie_rectifiee element that comes before chaine. The space in the address is
    // written %20, while the "&" of the text becomes &amp;.
    G::ElementMultiMots mot = Element(G::ktemMot, "fichier & co", "n. m.");
    mot.MetsExact(true);
    mot.MetsURL(UniChaine(u"https://exemple.org/a b"));
    mot.MetsTypeEtatRectification(G::kterGraphieRectifiee);
    EXPECT_EQ(page.Seul([&] { page.GenereElementMultiMots(mot); }),
              "<element_multimots type=\"mot\" idMot=\"m1\" idMotFlexion=\"f1\" fragment=\"frag\" estDicoPerso=\"0\" "
              "estFautif=\"0\" estExact=\"1\" estCensuray=\"0\" ouvrage=\"\" surligner=\"\">"
              "<graphie_rectifiee/>\n<chaine>fichier &amp; co</chaine>\n<categ>n. m.</categ>\n"
              "<categ_courte>n. m.</categ_courte>\n<source_citation><url lien=\"https://exemple.org/a%20b\"/>\n"
              "</source_citation>\n</element_multimots>\n");
}

TEST_F(PageMultiMots, AnAttributeCannotBeClosedByTheData)
{
    Page page(contexte, UniChaine(u"x"));
    // The id tries to close its attribute and open an onclick one. Checking that the XML is well
    // formed would not be enough, because a writer that dropped the quote would pass it, so the
    // values are also read back and must be the same characters.
    G::ElementMultiMots e(eLangue::Francais, G::ktemSynonyme, G::kstemHyperonyme, UniChaine(u"t"),
                          UniChaine(u"\" onclick=\"x"), UniChaine(), UniChaine(), UniChaine(u"o\"u"),
                          UniChaine(u"<s>"), 0);
    std::string const xml = page.Seul([&] { page.GenereElementMultiMots(e); });
    EXPECT_TRUE(fixture::AttendsBienForme(U(xml.c_str()))) << xml;
    fixture::DocumentRendu const doc(xml);
    EXPECT_EQ(doc.Valeur("/element_multimots/@idMot"), "\" onclick=\"x");
    EXPECT_EQ(doc.Valeur("/element_multimots/@surligner"), "<s>");
    EXPECT_EQ(doc.Valeur("/element_multimots/@sous_type"), "hyperonyme");
}

// ---- Contents ----

TEST_F(PageMultiMots, NoResultFromAnUnknownWordIsTheUnknownWordBlockOnly)
{
    Page page(contexte, UniChaine(u"<b>zorg</b> & \"co\""));
    // This flag is what separates the two pages without results. With it, an empty list gives the
    // unknown word block and the work id "def". Without it, as in the next test, the same empty
    // list gives the usual page with zero counts and the id "multimot".
    page.ProvientDeMotInconnu(true);
    UniChaine const xml = page.DonneXMLPartiel(G::tcResultatsMultimot);
    fixture::DocumentRendu const doc(xml);
    ASSERT_TRUE(doc.EstBienForme()) << U8(xml);
    EXPECT_EQ(doc.Valeur("//mot_inconnu/@graphie"), "<b>zorg</b> & \"co\"");
    EXPECT_EQ(doc.Compte("//mot_inconnu/ajoutmot"), 1u);
    EXPECT_EQ(doc.Compte("//b"), 0u) << "the user's markup stays text";
    EXPECT_EQ(doc.Compte("//apercu | //entete | //colonne_filtres | //multimots"), 0u);
    EXPECT_EQ(U8(page.IdentifiantOuvrage()), "def");
}

TEST_F(PageMultiMots, NoResultOtherwiseShowsAnEmptyPage)
{
    Page page(contexte, UniChaine(u"deux mots"));
    fixture::DocumentRendu const doc(page.DonneXMLPartiel(G::tcResultatsMultimot));
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeur("//apercu/@affiche_apercu"), "1");
    EXPECT_EQ(doc.Valeur("//entete/@nb"), "0");
    EXPECT_EQ(doc.Compte("//colonne_filtres"), 1u);
    EXPECT_EQ(doc.Valeur("//multimots/@nb_resultats"), "0");
    EXPECT_EQ(doc.Compte("//resultat_multimots"), 0u);
    EXPECT_EQ(U8(page.IdentifiantOuvrage()), "multimot");
}

TEST_F(PageMultiMots, TheColumnOptionRemovesTheFilterColumn)
{
    // The option hides the column for the exact text "1". "0", an empty value and "oui" all leave
    // it in place, so a damaged option errs on the side of showing the filters.
    for (auto const &[valeur, colonnes] : std::vector<std::pair<char16_t const *, std::size_t>>{
             {u"1", 0}, {u"0", 1}, {u"", 1}, {u"oui", 1}}) {
        Page page(contexte, UniChaine(u"a b"));
        page.Ajoute(Element(G::ktemLocution, "a b c"));
        page.PreteOptionsAffichage()[kOptionAffichageRAMasquerColonne] = UniChaine(valeur);
        fixture::DocumentRendu const doc(page.DonneXMLPartiel(G::tcResultatsMultimot));
        EXPECT_EQ(doc.Compte("//colonne_filtres"), colonnes) << U8(UniChaine(valeur));
    }
}

TEST_F(PageMultiMots, TheNearWordsTitleHoldsTheHeadwordOnceWhateverItsBraces)
{
    // The headword itself contains "{1}", the mark that the title pattern uses for the headword. A
    // title formatted twice, or a headword taken as part of the pattern, would put "a{1}b}" inside
    // itself.
    Page page(contexte, UniChaine(u"a{1}b}"));
    page.MetsMotsProches(true);
    page.Ajoute(Element(G::ktemMot, "ab"));
    fixture::DocumentRendu const doc(page.DonneXMLPartiel(G::tcResultatsMultimot));
    ASSERT_TRUE(doc.EstBienForme());
    EXPECT_EQ(doc.Valeur("//entete/@type"), "motproche");
    // The attribute keeps the pattern as it is, with its "{1}" unfilled, and the headword travels
    // next to it in formecanonique. The filled title, in bold, is the one given by
    // DonneTitreXMLEntete. That text is checked by its start, since more may follow the headword.
    EXPECT_EQ(doc.Valeur("//entete/@titre_entete"), "Mots proches de {1}");
    EXPECT_EQ(doc.Valeur("//entete/formecanonique"), "a{1}b}");
    std::string const titre = U8(page.DonneTitreXMLEntete());
    EXPECT_EQ(titre.rfind("Mots proches de <b>a{1}b}</b>", 0), 0u) << titre;
    // A single result: no preview switch.
    EXPECT_EQ(doc.Compte("//masquer_apercu"), 0u);
}

TEST_F(PageMultiMots, TheTranslationViewWithoutResult)
{
    Page page(contexte, UniChaine(u"x y"));
    std::string const xml = U8(page.DonneXMLTraductionMM());
    // The search is for one fragment, because the test does not fix what surrounds it. The second
    // check covers the whole text, which must still be well formed.
    EXPECT_NE(xml.find("<traduction_MM><def_indisponible/></traduction_MM>"), std::string::npos) << xml;
    EXPECT_TRUE(fixture::AttendsBienForme(U(xml.c_str())));
}

TEST_F(PageMultiMots, RelatedContentIsTheFilterColumnOnly)
{
    Page page(contexte, UniChaine(u"x y"));
    // The page holds a result, so the two empty answers below come from the type asked for,
    // "resultatsMultimot" or none at all, and not from a lack of content. These calls also show
    // that this page answers without an interface object.
    page.Ajoute(Element(G::ktemLocution, "x y z"));
    EXPECT_TRUE(page.GenereXMLContenuConnexe(nullptr, {{"typeContenu", "resultatsMultimot"}}, false).EstVide());
    EXPECT_TRUE(page.GenereXMLContenuConnexe(nullptr, {}, false).EstVide());
    fixture::DocumentRendu const doc(page.GenereXMLContenuConnexe(nullptr, {{"typeContenu", "filtresMultimot"}}, false));
    EXPECT_EQ(doc.Compte("/contenant/colonne_filtres"), 1u);
    EXPECT_EQ(doc.Valeur("/contenant/@type_contenu"), "filtresMultimot");
}

TEST_F(PageMultiMots, TheGeneratorItselfIsAPageAndItsCloneWritesTheSame)
{
    // The generator is used here directly, without the test's own Page class, so it must be
    // complete enough to be created on its own. The result is therefore pushed into its list by
    // hand.
    G page(contexte, UniChaine(u"tirer parti"));
    G::ResultatMultiMots r;
    r.MetsElement(Element(G::ktemLocution, "tirer parti de"));
    page.PreteResultats().push_back(r);
    page.MetsRechercheEclair(true);
    // The copy is made after the result and the flag are set and before the original writes
    // anything, so it has to carry both by itself. Clone returns a plain pointer that the caller
    // owns, hence the unique_ptr.
    std::unique_ptr<G> copie(page.Clone());
    UniChaine const original = page.DonneXMLPartiel(G::tcResultatsMultimot);
    EXPECT_EQ(U8(copie->DonneXMLPartiel(G::tcResultatsMultimot)), U8(original));
    // The equality above would also hold if neither page wrote the flag. This line makes sure that
    // it does show in the text being compared.
    EXPECT_NE(U8(original).find("<recherche_eclair/>"), std::string::npos);
}

// ---- Filters and counts ----

class FiltresMultiMots : public PageMultiMots {
protected:
    // Two locutions found in the content, a faulty construction found in the
    // title, a translation found in the content.
    void Remplis(Page &page)
    {
        page.Ajoute(Element(G::ktemLocution, "tirer au clair"));
        page.Ajoute(Element(G::ktemLocution, "tirer parti"));
        // The second argument says whether the words were found in the content, which is what the
        // other calls get by leaving it out. This is the one result that counts under "dans
        // l’intitulé".
        page.Ajoute(Element(G::ktemLocutionFautive, "tirer profit"), false);
        page.Ajoute(G::ElementMultiMots(eLangue::Anglais, G::ktemTraduction, UniChaine(u"to take advantage")));
    }
    // The answer -1 means that the page has no such filter, and 0 that the filter exists without
    // this label. A filter that has disappeared therefore cannot pass for a zero count. The value
    // expected is the displayed label, such as "dans le contenu", and not an identifier such as
    // DansLentree.
    static int Compte(Page &page, char const *cle, char const *valeur)
    {
        G::DecompteFiltreMultiMots const *d = page.PreteDecomptes().DonneValeur(U(cle));
        if (!d)
            return -1;
        int32_t const *n = d->nbParValeur.DonneValeur(U(valeur));
        return n ? *n : 0;
    }
};

TEST_F(FiltresMultiMots, WithoutFilterEveryResultPassesAndIsCounted)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    // Adding results does not sort them into filters, so this call has to come before the filtered
    // list and the counts are read. The tests that add or remove a filter read them straight
    // afterwards, because those methods refresh them.
    page.MettreAJourResultatsValides();
    EXPECT_EQ(page.PreteResultatsFiltres().size(), 4u);
    EXPECT_EQ(page.PreteDecomptes().ValeurPour(UniChaine(u"TypeDeResultats")).total, 4);
    EXPECT_EQ(page.PreteDecomptes().ValeurPour(UniChaine(u"MotsTrouves")).total, 4);
    EXPECT_EQ(Compte(page, "TypeDeResultats", "locution"), 2);
    EXPECT_EQ(Compte(page, "TypeDeResultats", "construction fautive"), 1);
    // The three are the two locutions and the translation. With the faulty construction found in
    // the title, the two labels add up to the four results.
    EXPECT_EQ(Compte(page, "MotsTrouves", "dans le contenu"), 3);
    EXPECT_EQ(Compte(page, "MotsTrouves", "dans l’intitulé"), 1);

    fixture::DocumentRendu const doc(page.Seul([&] { page.GenereFiltres(); }));
    ASSERT_TRUE(doc.EstBienForme());
    // Each of the two filters has its own "tous" choice, and both are the current one while no
    // filter is set. The count below reads the title label through its identifier, DansLentree.
    EXPECT_EQ(doc.Valeurs("//filtre_critere[@ident='tous']/@selection_courante"),
              (std::vector<std::string>{"vrai", "vrai"}));
    EXPECT_EQ(doc.Valeur("//filtre[@type='MotsTrouves']/filtre_critere[@ident='DansLentree']/@valeur"), "1");
}

TEST_F(FiltresMultiMots, CountsAreFacetedOverTheOtherFilters)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    page.AjouteFiltreDynamique(UniChaine(u"TypeDeResultats"), UniChaine(u"aucune étiquette"));
    EXPECT_TRUE(page.PreteResultatsFiltres().empty());
    // The other filter sees no result; this one still shows every label.
    EXPECT_EQ(page.PreteDecomptes().ValeurPour(UniChaine(u"MotsTrouves")).total, 0);
    EXPECT_EQ(Compte(page, "TypeDeResultats", "locution"), 2);

    // A second value for the same key replaces the first. Both locutions were found in the
    // content, so asking for locutions found in the title leaves nothing. Each filter is still
    // counted with the other one alone: the title filter lets through the faulty construction,
    // hence 1, and the locution filter lets through two results found in the content.
    page.AjouteFiltreDynamique(UniChaine(u"TypeDeResultats"), UniChaine(u"locution"));
    page.AjouteFiltreDynamique(UniChaine(u"MotsTrouves"), UniChaine(u"DansLentree"));
    EXPECT_TRUE(page.PreteResultatsFiltres().empty());
    EXPECT_EQ(Compte(page, "TypeDeResultats", "construction fautive"), 1);
    EXPECT_EQ(Compte(page, "MotsTrouves", "dans le contenu"), 2);

    page.EnleveFiltreDynamique(UniChaine(u"MotsTrouves"));
    EXPECT_EQ(page.PreteResultatsFiltres().size(), 2u);
    // The key stays, empty, in what the page sends back.
    EXPECT_NE(U8(page.DonneCriteresPourParametresContenu(true)).find("MotsTrouves%7C%7C"), std::string::npos);
}

TEST_F(FiltresMultiMots, UnknownValuesLetNothingThroughExceptForTranslations)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    page.AjouteFiltreDynamique(UniChaine(u"MotsTrouves"), UniChaine(u"Ailleurs"));
    EXPECT_TRUE(page.PreteResultatsFiltres().empty());
    page.EnleveFiltreDynamique(UniChaine(u"MotsTrouves"));
    // The AfficherTrad entry is put in the counts by hand before it serves as a filter. With
    // "faux" the translation goes and three of the four results stay. An unknown value such as
    // "peut-être" lets all four through, whereas the unknown "Ailleurs" above let none through.
    page.PreteDecomptes()[UniChaine(u"AfficherTrad")].etiquette = UniChaine(u"typeOption");
    page.AjouteFiltreDynamique(UniChaine(u"AfficherTrad"), UniChaine(u"faux"));
    EXPECT_EQ(page.PreteResultatsFiltres().size(), 3u);
    page.AjouteFiltreDynamique(UniChaine(u"AfficherTrad"), UniChaine(u"peut-être"));
    EXPECT_EQ(page.PreteResultatsFiltres().size(), 4u);
}

TEST_F(FiltresMultiMots, SortChoicesNeedTwoResults)
{
    Page page(contexte, UniChaine(u"tirer"));
    // Three sort keys are available from the start, so the empty output for one result comes from
    // the number of results and not from a lack of keys. After the second result, the update must
    // run again before the choices are written.
    page.PreteClesTri() = {UniChaine(u"par pertinence"), UniChaine(u"alphabétique"), UniChaine(u"par catégorie")};
    page.Ajoute(Element(G::ktemLocution, "tirer parti"));
    page.MettreAJourResultatsValides();
    EXPECT_EQ(page.Seul([&] { page.GenereTris(); }), "");
    page.Ajoute(Element(G::ktemLocution, "tirer au clair"));
    page.MettreAJourResultatsValides();
    std::string const tris = page.Seul([&] { page.GenereTris(); });
    EXPECT_EQ(tris.rfind("<tris courant=\"\" ordre=\"\"><tri valeur=\"par pertinence\" chaine_affichage=\"par "
                         "pertinence\"  ordre_defaut=\"decroissant\" />",
                         0),
              0u)
        << tris;
}

TEST_F(FiltresMultiMots, ContentParametersComeBackThroughTheLinkReaders)
{
    Page page(contexte, UniChaine(u"tirer & parti"));
    page.MetsRechercheEclair(true);
    // The value contains both the separator and the escape character. It has to be escaped for the
    // option list, then percent encoded for the link, and undone in the reverse order on reading.
    // A missing step would cut it at the bar or lose the backslash.
    page.PreteOptionsAffichage()[UniChaine(u"TypeDeResultats")] = UniChaine(u"a|b\\c");
    page.PreteOptionsAffichage()[UniChaine(u"MotsTrouves")] = UniChaine(u"DansLentree");
    // With true the parameters are joined by a plain "&", ready for use as a link, and not by the
    // &amp; of XML. The "&" of the headword becomes %26, otherwise "parti" would be read as a
    // parameter of its own.
    std::string const simples = U8(page.DonneCriteresPourParametresContenu(true));
    EXPECT_EQ(simples.find("&amp;"), std::string::npos);
    EXPECT_EQ(simples.rfind("typeContenu=14&langue=fr&vedette=tirer%20%26%20parti&optionsAffichage=", 0), 0u)
        << simples;

    XMLGenerateurMultiMots::TableOptionsPage options;
    InterfaceRovavo_OptionRecherche recherche;
    XMLGenerateurMultiMots::DeserialiseOptions(Lien(simples), options, recherche);
    EXPECT_EQ(U8(options.ValeurPour(UniChaine(u"TypeDeResultats"))), "a|b\\c");
    EXPECT_EQ(U8(options.ValeurPour(UniChaine(u"MotsTrouves"))), "DansLentree");
    EXPECT_TRUE(recherche.RechercheEclair);
    EXPECT_FALSE(recherche.TousLesResultats);
}

// ---- The page script ----

TEST_F(FiltresMultiMots, ScriptRequestsWithoutTheirParametersGiveNothing)
{
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    // Each request lacks one thing: everything, a known action, the value, the sort, the name of
    // the box. The last one is complete but writes actionjavascript in lower case, so parameter
    // names are compared with their case.
    for (ParametresLien const &p : std::vector<ParametresLien>{
             {},
             {{"actionJavaScript", "inconnue"}},
             {{"actionJavaScript", "changementFiltre"}, {"type", "MotsTrouves"}},
             {{"actionJavaScript", "changementTri"}, {"ordre", "croissant"}},
             {{"actionJavaScript", "caseACocher"}, {"valeur", "faux"}},
             {{"actionjavascript", "changementTri"}, {"type", "alphabétique"}, {"ordre", "croissant"}}})
        EXPECT_TRUE(page.DonneJavaScript(p).EstVide());
    // The third request names MotsTrouves without a value. It must be refused before anything is
    // stored, or the page would keep half of a request that it did not answer.
    EXPECT_FALSE(page.PreteOptionsAffichage().Contient(UniChaine(u"MotsTrouves")));
}

TEST_F(FiltresMultiMots, AFilterChangeAnswersTheRefreshedFragments)
{
    // The object has a name so that it lasts until the end of the test. An unnamed one would be
    // destroyed at the end of this line, before the answer is produced.
    fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    UniChaine const reponse = page.DonneJavaScript(
        {{"actionJavaScript", "changementFiltre"}, {"type", "TypeDeResultats"}, {"valeur", "locution"}});
    // With false as the last argument, a text that is not JSON gives a discarded value in place of
    // an exception. The check that follows then fails and prints the answer received.
    nlohmann::json const json = nlohmann::json::parse(U8(reponse), nullptr, false);
    ASSERT_TRUE(json.is_object()) << U8(reponse);
    std::vector<std::string> cles;
    // The library keeps the keys of an object sorted, so the list expected below is in
    // alphabetical order and says nothing about the order in which they were written. Each value
    // must be a string, the count included.
    for (auto const &[cle, valeur] : json.items()) {
        cles.push_back(cle);
        EXPECT_TRUE(valeur.is_string()) << cle;
    }
    EXPECT_EQ(cles, (std::vector<std::string>{"cardinalitay", "criteres", "filtres", "mots", "nomAction",
                                              "pagination", "tris"}));
    // The count is that of all the results. The locution filter leaves just two of them, as the
    // checks on "mots" show.
    EXPECT_EQ(json["cardinalitay"], "4");
    EXPECT_EQ(json["nomAction"], "rafraichirRecherche");
    EXPECT_EQ(json["pagination"], " ");
    std::string const mots = json["mots"];
    EXPECT_NE(mots.find("tirer au clair"), std::string::npos) << mots;
    EXPECT_EQ(mots.find("tirer profit"), std::string::npos) << mots;
    // This looks at the decoded text, so a line end escaped in the JSON would be found here. The
    // check on the raw answer below could not see it, as it looks for real line ends between or
    // inside the values.
    EXPECT_EQ(mots.find('\n'), std::string::npos);
    // Compact, UTF-8 as it is.
    EXPECT_EQ(U8(reponse).find("\n"), std::string::npos);
    EXPECT_EQ(U8(reponse).find("\\u"), std::string::npos);

    // "tous" switches the filter off again.
    nlohmann::json const tous = nlohmann::json::parse(U8(page.DonneJavaScript(
        {{"actionJavaScript", "changementFiltre"}, {"type", "TypeDeResultats"}, {"valeur", "tous"}})));
    EXPECT_NE(tous["mots"].get<std::string>().find("tirer profit"), std::string::npos);
    // Choosing "tous" empties the option and does not store the word, which would otherwise be
    // taken for a label that no result has.
    EXPECT_EQ(U8(page.PreteOptionsAffichage().ValeurPour(UniChaine(u"TypeDeResultats"))), "");
}

TEST_F(FiltresMultiMots, ASortChangeFallsBackToTheDefaults)
{
    fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
    Page page(contexte, UniChaine(u"tirer"));
    Remplis(page);
    page.PreteOptionsAffichage()[UniChaine(u"kOptionAffichageRATriAppliquay")] = UniChaine(u"par pertinence");
    page.PreteOptionsAffichage()[UniChaine(u"kOptionAffichageRAOrdreTri")] = UniChaine(u"decroissant");
    // An order that is not recognised does not void the request: the answer is not empty, the new
    // sort is stored and the order reads "decroissant".
    EXPECT_FALSE(page.DonneJavaScript(
                         {{"actionJavaScript", "changementTri"}, {"type", "alphabétique"}, {"ordre", "bof"}})
                     .EstVide());
    EXPECT_EQ(U8(page.PreteOptionsAffichage().ValeurPour(UniChaine(u"kOptionAffichageRATriAppliquay"))),
              "alphabétique");
    EXPECT_EQ(U8(page.PreteOptionsAffichage().ValeurPour(UniChaine(u"kOptionAffichageRAOrdreTri"))), "decroissant");
    // The sort in force is "alphabétique" at this point, so finding "par pertinence" afterwards
    // shows that an unknown sort resets the choice and does not leave the previous one.
    page.DonneJavaScript({{"actionJavaScript", "changementTri"}, {"type", "n'importe"}, {"ordre", "croissant"}});
    EXPECT_EQ(U8(page.PreteOptionsAffichage().ValeurPour(UniChaine(u"kOptionAffichageRATriAppliquay"))),
              "par pertinence");
}

} // namespace
