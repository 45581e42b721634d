// A front end's searches in the dictionaries through the library it started
// itself, on the staged French and English modules: the advanced-search page
// of a headword search and of the query its page carries, the multi-word page
// of an expression, and the answers to a shown page's actions applied to the
// page by our own page scripts. No engine object is touched here; every loan
// of a lexical interface must come back.

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/LibQuorvel.h"
#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurGenerique.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using namespace dictionnaires;
using soutienquorvel::JournalGlog;
using G = XMLGenerateurGenerique;

// DonneUTF8 hands over a buffer that the unique_ptr frees. A null result becomes an empty string,
// and a text holding a zero is cut there, because the copy is made from a C string.
std::string U8(UniChaine const &u)
{
    std::unique_ptr<char[]> const t = u.DonneUTF8();
    return t ? std::string(t.get()) : std::string();
}

// The way back from U8. Parameter names and texts go through here, so that accented literals are
// read as UTF-8.
UniChaine U(std::string const &utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

// Counts the lines of exactly this severity that contain the text, since the log was last emptied.
// SetUp empties it, and tests that check several calls empty it again between them.
std::size_t NbLignes(google::LogSeverity gravite, std::string const &contenu)
{
    std::size_t n = 0;
    for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
        n += l.gravite == gravite && l.texte.find(contenu) != std::string::npos;
    return n;
}

std::string Dossier()
{
    return fixture::EnUTF8Rendu(fixture::DossierAffichageStage());
}

// The size is compared first, because the subtraction is unsigned and would wrap for a word
// shorter than the ending. For "nation" and "tion" the comparison starts at 6 - 4 = 2.
bool FinitPar(std::string const &mot, std::string const &fin)
{
    return mot.size() >= fin.size() && mot.compare(mot.size() - fin.size(), fin.size(), fin) == 0;
}

// What the user sees of an advanced-search page: the count line and the words.
struct PageVue {
    std::string cardinalitay;
    std::vector<std::string> mots;
    std::string criteres; // the query the page carries for its links
};

// The library is started once for the suite, and the tests share its context, its trace and the
// result of the start. Each test then goes through SetUp and TearDown, which frame it with a
// reading of the loan counters. A test added here must give back what it borrows and must not call
// Finalisation, since the following tests use the same engine.
class RechercheDictionnaires : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        racine = std::make_unique<StTrace>("recherche", StTraceRacine());
        // The raw pointer takes over the ownership from the unique_ptr, and TearDownTestSuite
        // deletes it.
        perso = libparlance::AlloueContextePerso().release();
        // The result is only stored here. SetUp asserts it, so that a failed start stops each test
        // before it calls an engine that is not there.
        code = libquorvel::Initialisation(*perso, {});
        fixture::AssureApplicationScriptsPage();
    }
    static void TearDownTestSuite()
    {
        // The trace goes first and the context last. Initialisation received the context by
        // reference, so it has to live until Finalisation has returned.
        racine.reset();
        libquorvel::Finalisation();
        delete perso;
        perso = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(code, libparlance::kChargementReussi);
        avant = DonneCompteursBassinInterfacesRovavo();
        JournalGlog::Instance().Vide();
    }
    void TearDown() override
    {
        CompteursBassinInterfacesRovavo const apres = DonneCompteursBassinInterfacesRovavo();
        // The counters run for the whole process, so only the differences since SetUp are
        // compared. If a test borrowed four interfaces, the returns must have grown by four as
        // well, whatever the totals.
        EXPECT_EQ(apres.emprunts - avant.emprunts, apres.retours - avant.retours) << "every loan is given back";
    }

    static StTrace const &Trace() { return *racine; }

    // nombre is written only when the search gives a page. On a refusal it keeps the caller's
    // value, which is why the tests start it at an odd number such as -7 or -3.
    static ContenuXML Recherche(eTypeContenu type, ParametresContenu const &parametres, int &nombre)
    {
        return DonneContenuResultatsRecherche(Trace(), *perso, type, DLocale(DLocale::kFrancaisCanada), 0, parametres,
                                              nombre);
    }
    // liens describes the page that is shown, and action the link clicked on it. Both come from
    // query strings, so all their values are texts, unlike the typed values of ParametresContenu.
    static UniChaine Script(eTypeContenu type, ParametresLien const &liens, ParametresLien const &action)
    {
        // The folder of the installed sheets, as a front end names it (the
        // rendering of the test's pages points the engine elsewhere between).
        libquorvel::MetsRepAffichageDictionnaires(fixture::DossierAffichageStage());
        return DonneJavaScriptMiseAJourDynamique(Trace(), *perso, type, DLocale(DLocale::kFrancaisCanada), liens,
                                                 action);
    }

    // French words ending in "tion", as the headword field asks for them.
    static ParametresContenu Tion()
    {
        // The type of each value matters as much as its name: the language is an eLangue and the
        // other two are texts. A value of another type is refused, as
        // RequetesRefuseesSansExceptionNiFuite shows.
        return {{U("langue"), eLangue::Francais}, {U("vedette"), U("tion")}, {U("mode"), U("TerminePar")}};
    }

    // Renders the XML with the sheet of the advanced search and reads from the HTML what the tests
    // compare. The checks are EXPECT and not ASSERT, because a fatal check cannot be used in a
    // function that returns a value.
    static PageVue Vois(UniChaine const &xml)
    {
        PageVue vue;
        UniChaine const html = fixture::RendsHTML(G::tcResultatsRA, xml);
        fixture::DocumentRendu const page(html);
        EXPECT_TRUE(page.EstBienForme()) << U8(html).substr(0, 2000);
        EXPECT_EQ(page.Compte(fixture::kScriptsEtrangers), 0u);
        vue.cardinalitay = page.Valeur("//h:*[@id='ra_cardinalitay']");
        // The class list is padded with spaces on both sides so that " mot " matches a whole class
        // name. A link of class "mots" alone is not taken.
        vue.mots = page.Valeurs("//h:div[@id='ra_mots']//h:a[contains(concat(' ', @class, ' '), ' mot ')]");
        vue.criteres = page.Valeur("//h:div[@class='criteres']/@data-criteres");
        return vue;
    }

    static inline ContextePerso *perso = nullptr;
    static inline libparlance::ErreurChargement code = libparlance::kChargementReussi;
    static inline std::unique_ptr<StTrace> racine;
    // A member of each test object and not static: every test starts from its own reading.
    CompteursBassinInterfacesRovavo avant;
};

TEST_F(RechercheDictionnaires, PageDesMotsEnTionDUneVedetteEtDeSaRequete)
{
    // Starts below zero, so that a count the call never wrote cannot pass the check for a positive
    // number.
    int nombre = -1;
    ContenuXML const vedette = Recherche(RechercheAvancee, Tion(), nombre);
    ASSERT_FALSE(vedette.xml.EstVide());
    ASSERT_GT(nombre, 0);
    EXPECT_EQ(vedette.informations.at(U("cardinalitay")), InformationsContenu::mapped_type(nombre));
    PageVue const vue = Vois(vedette.xml);
    // Without this check an empty list would let the loop below succeed without having looked at
    // any word.
    ASSERT_FALSE(vue.mots.empty());
    for (std::string const &mot : vue.mots)
        EXPECT_TRUE(FinitPar(mot, "tion")) << mot;
    EXPECT_NE(vue.cardinalitay.find("résultat"), std::string::npos) << vue.cardinalitay;

    // The page carries its query for its links; the front end runs it again
    // from there as a saved query.
    ParametresLien const lien = InterpreterQueryString(vue.criteres, true);
    ASSERT_EQ(lien.count("criteres"), 1u) << vue.criteres;
    int deNouveau = 0;
    // Only the saved criteria are passed, without language, headword or mode. The same count,
    // words and count line therefore show that the criteria alone carry the whole query.
    ContenuXML const sauvee = Recherche(RechercheAvancee, {{U("criteres"), U(lien.at("criteres"))}}, deNouveau);
    ASSERT_FALSE(sauvee.xml.EstVide());
    EXPECT_EQ(deNouveau, nombre);
    PageVue const vueSauvee = Vois(sauvee.xml);
    EXPECT_EQ(vueSauvee.mots, vue.mots);
    EXPECT_EQ(vueSauvee.cardinalitay, vue.cardinalitay);
}

TEST_F(RechercheDictionnaires, PageMultiMotsDUneExpression)
{
    ParametresContenu const parametres{{U("langue"), eLangue::Anglais}, {U("vedette"), U("financial institution")}};
    int eclair = -1;
    int complete = -1;
    ContenuXML const page13 = Recherche(RechercheMultiMotsOption, parametres, eclair);
    ContenuXML const page14 = Recherche(RechercheMultiMots, parametres, complete);
    std::vector<std::string> corps;
    // The order of this loop fixes the indexes used below: corps[0] is the quick search and
    // corps[1] the whole one.
    for (ContenuXML const *page : {&page13, &page14}) {
        ASSERT_FALSE(page->xml.EstVide());
        UniChaine const html = fixture::RendsHTML(G::tcResultatsMultimot, page->xml);
        fixture::DocumentRendu const rendu(html);
        ASSERT_TRUE(rendu.EstBienForme()) << U8(html).substr(0, 2000);
        EXPECT_EQ(rendu.Compte(fixture::kScriptsEtrangers), 0u);
        corps.push_back(rendu.Valeur("//h:body"));
    }
    // The whole search finds the senses of "bank" that hold both words; the
    // quick one stops at the entries written with them.
    EXPECT_NE(corps[1].find("bank"), std::string::npos) << corps[1].substr(0, 3000);
    EXPECT_NE(corps[0].find("financial institution"), std::string::npos) << corps[0].substr(0, 3000);
    // Strictly greater: equal counts would mean that the whole search added nothing to the quick
    // one, and the test could no longer tell them apart.
    EXPECT_GT(complete, eclair);
    EXPECT_GT(eclair, 0);
    EXPECT_EQ(page14.informations.at(U("cardinalitay")), InformationsContenu::mapped_type(complete));
}

TEST_F(RechercheDictionnaires, MotInconnuDonneLaPageMultiMots)
{
    // The word is made up, so the proposals should include the one for an unknown word. Its
    // fragment leads to a page like that of any other word.
    auto const [langue, propositions] =
        DonnePropositions(Trace(), *perso, eLangue::Francais, U("maisonnettissime"), DLocale(), 0);
    auto const inconnu = std::find_if(propositions.begin(), propositions.end(), [](Proposition const &p) {
        return p.type == kPropositionMotInconnu;
    });
    ASSERT_NE(inconnu, propositions.end()) << propositions.size();
    // Definitions are asked for, but the XML that comes back is for the multi-word sheet. The flag
    // "estMotInconnu" tells the front end so, and it is the one to test before choosing the sheet.
    ContenuXML const contenu = DonneContenuXML(Trace(), *perso, Definitions, inconnu->mot.fragmentEncoday,
                                               DLocale(), 0, {});
    ASSERT_FALSE(contenu.xml.EstVide());
    ASSERT_EQ(contenu.informations.count(U("estMotInconnu")), 1u);
    EXPECT_TRUE(std::get<bool>(contenu.informations.at(U("estMotInconnu"))));
    fixture::DocumentRendu const rendu(fixture::RendsHTML(G::tcResultatsMultimot, contenu.xml));
    ASSERT_TRUE(rendu.EstBienForme());
    EXPECT_EQ(rendu.Compte(fixture::kScriptsEtrangers), 0u);
    EXPECT_NE(rendu.Valeur("//h:body").find("maisonnettissime"), std::string::npos);
}

// ---- A shown page's actions, answered and applied by our page scripts ----

TEST_F(RechercheDictionnaires, CaseMalgrayAccentDeLaRechercheAvancee)
{
    int nombre = 0;
    ContenuXML const contenu = Recherche(RechercheAvancee, Tion(), nombre);
    UniChaine const html = fixture::RendsHTML(G::tcResultatsRA, contenu.xml);
    fixture::ScriptsPage page(U8(html));
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    ASSERT_TRUE(page.Charge(Dossier() + "/recherche_avancee.js")) << page.Erreur();
    // Hands the answer to the page's own function as a string argument, the way a front end would,
    // and returns whether the page accepted it.
    auto const recois = [&](UniChaine const &texte) {
        return page.Evalue(QStringLiteral("QuorvelRechercheAvancee.recoisReponse"))
            .call({QJSValue(QString::fromStdString(U8(texte)))})
            .toBool();
    };
    // A click does not reach the library by itself. The page records the link it wants to follow,
    // and ParametresDernierLien reads it back for the test to send.
    ASSERT_TRUE(page.Clique("//h:a[@data-action='caseACocher'][@data-cle='MalgrayAccent']"));
    // The overlay goes first; its answer lets the action go.
    ParametresLien const liens = InterpreterQueryString(Vois(contenu.xml).criteres, true);
    UniChaine const overlay = Script(RechercheAvancee, liens, page.ParametresDernierLien());
    ASSERT_FALSE(overlay.EstVide());
    ASSERT_TRUE(recois(overlay)) << U8(overlay);
    // Read again after the overlay was applied: accepting the first answer makes the page issue
    // the real action, which replaces the link of the click. Sending the earlier parameters a
    // second time would only ask for the overlay again.
    ParametresLien const action = page.ParametresDernierLien();
    ASSERT_EQ(action.count("actionJavaScript"), 1u);
    EXPECT_EQ(action.at("actionJavaScript"), "caseACocher");
    EXPECT_EQ(action.at("cle"), "MalgrayAccent");
    UniChaine const reponse = Script(RechercheAvancee, liens, action);
    ASSERT_FALSE(reponse.EstVide()) << ::testing::PrintToString(action) << ::testing::PrintToString(liens);
    EXPECT_NE(U8(reponse).find("rafraichirRecherche"), std::string::npos) << U8(reponse).substr(0, 500);
    EXPECT_TRUE(recois(reponse)) << U8(reponse).substr(0, 500);
    // The words now in the page come from the answer, applied in place without rendering the page
    // anew.
    EXPECT_NE(page.InnerHTML("//h:div[@id='ra_mots']").find("tion"), std::string::npos);
}

TEST_F(RechercheDictionnaires, VoirAussiDesSynonymesDeDog)
{
    // The English data's hypernyms carry the levels above them ("dog":
    // "canine", above it "carnivore"), which the page loads in place.
    std::optional<Proposition> const maison = DonnePropositionChangerLangue(Trace(), *perso, eLangue::Anglais, U("dog"));
    // Checked before any use of the proposal, since the engine may have none for a word and
    // dereferencing an empty optional is undefined.
    ASSERT_TRUE(maison.has_value());
    ContenuXML const synonymes = DonneContenuXML(Trace(), *perso, Synonymes, maison->mot.fragmentEncoday, DLocale(), 0, {});
    UniChaine const html = fixture::RendsHTML(G::tcSynonymes, synonymes.xml);
    fixture::ScriptsPage page(U8(html));
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    ASSERT_TRUE(page.Charge(Dossier() + "/syn_ant.js")) << page.Erreur();
    // The page asks for the sub-levels of its see-also placeholders.
    ASSERT_TRUE(page.Evalue(QStringLiteral("QuorvelSynonymes.demandeSousSyns(2)")).toBool()) << U8(html).substr(0, 3000);
    ParametresLien liens = page.ParametresDernierLien();
    ASSERT_EQ(liens.count("nomAction"), 1u);
    // The test adds the word's fragment itself. Script needs it to find the word, and without it
    // the call is refused with a warning, as ActionsRefuseesEtVedetteDuScript checks.
    liens["fragment"] = U8(maison->mot.fragmentEncoday);
    // The action stays empty: for the synonyms the request, with its "nomAction", travels among
    // the page's own parameters.
    UniChaine const reponse = Script(Synonymes, liens, {});
    ASSERT_FALSE(reponse.EstVide());
    EXPECT_NE(U8(reponse).find("chargeSousNiveauSyn"), std::string::npos);
    // The page's function returns a number, and zero would mean that it took nothing from the
    // answer.
    EXPECT_GT(page.Evalue(QStringLiteral("QuorvelSynonymes.recoisSousSyns"))
                  .call({QJSValue(QString::fromStdString(U8(reponse)))})
                  .toInt(),
              0)
        << U8(reponse).substr(0, 500);
}

TEST_F(RechercheDictionnaires, OptionDeConjugaisonDAller)
{
    std::optional<Proposition> const aller = DonnePropositionChangerLangue(Trace(), *perso, eLangue::Francais, U("aller"));
    ASSERT_TRUE(aller.has_value());
    ContenuXML const tables = DonneContenuXML(Trace(), *perso, Conjugaison, aller->mot.fragmentEncoday, DLocale(), 0, {});
    fixture::DocumentRendu const rendu(fixture::RendsHTML(G::tcConjugaisonTables, tables.xml));
    ASSERT_TRUE(rendu.EstBienForme());
    // The tables' options are links that ask for the tables again: the
    // engine has no in-place answer for them, and the page is drawn anew.
    std::string const href = rendu.Valeur("//h:a[@data-cle='kOptionConjugaisonEstFormePronominale']/@href");
    ASSERT_FALSE(href.empty());
    // Only what follows the question mark is a query string: "page?a=1" gives "a=1".
    ParametresLien liens = InterpreterQueryString(href.substr(href.find('?') + 1), true);
    liens["fragment"] = U8(aller->mot.fragmentEncoday);
    EXPECT_TRUE(Script(Conjugaison, liens, liens).EstVide());
    // Together with the empty answer above, this tells a deliberate "no script" from a refusal,
    // which would have left a warning.
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Dictionnaires"), 0u);
    ContenuXML const pronominal =
        DonneContenuXML(Trace(), *perso, Conjugaison, aller->mot.fragmentEncoday, DLocale(), 0,
                        {{U("kOptionConjugaisonEstFormePronominale"),
                          std::stoi(liens.at("kOptionConjugaisonEstFormePronominale"))}});
    // The option's value is read from the link and turned into an int, the type this parameter
    // takes. The tables must then change, and the pronoun "je me" shows that they changed to the
    // pronominal form.
    EXPECT_NE(U8(pronominal.xml), U8(tables.xml));
    EXPECT_NE(U8(pronominal.xml).find("<pronom>je me </pronom>"), std::string::npos);
}

TEST_F(RechercheDictionnaires, TriDeLaPageMultiMots)
{
    ParametresContenu const parametres{{U("langue"), eLangue::Anglais}, {U("vedette"), U("financial institution")}};
    int nombre = 0;
    ContenuXML const contenu = Recherche(RechercheMultiMots, parametres, nombre);
    UniChaine const html = fixture::RendsHTML(G::tcResultatsMultimot, contenu.xml);
    fixture::ScriptsPage page(U8(html));
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    ASSERT_TRUE(page.Charge(Dossier() + "/recherche_multimot.js")) << page.Erreur();
    ASSERT_TRUE(page.Clique("//h:a[contains(concat(' ', @class, ' '), ' tri ')]")) << U8(html).substr(0, 3000);
    ParametresLien const action = page.ParametresDernierLien();
    ASSERT_EQ(action.count("actionJavaScript"), 1u);
    // This page keeps its parameters in an attribute of "criteres_multimot", where the advanced
    // search has its "criteres" block. The click gives the action and the attribute gives the
    // search it applies to.
    ParametresLien const liens = InterpreterQueryString(
        page.Attribut("//h:div[@id='criteres_multimot']", "data-parametres-contenu"), true);
    UniChaine const reponse = Script(RechercheMultiMots, liens, action);
    ASSERT_FALSE(reponse.EstVide()) << ::testing::PrintToString(liens);
    EXPECT_TRUE(page.Evalue(QStringLiteral("QuorvelMultiMots.recoisReponse"))
                    .call({QJSValue(QString::fromStdString(U8(reponse)))})
                    .toBool())
        << U8(reponse).substr(0, 500);
    // The result zone must still hold a result after the sort, so an answer that is accepted but
    // empties the zone fails here.
    EXPECT_NE(page.InnerHTML("//h:*[@id='zone_resultats']").find("bank"), std::string::npos)
        << ::testing::PrintToString(liens) << ::testing::PrintToString(action) << U8(reponse).substr(0, 1500);
}

TEST_F(RechercheDictionnaires, DeuxFilsSurLeMemeContexteDonnentLesMemesPages)
{
    // Two rounds of the two searches give eight strings: for each search the page, then its count.
    // Taking turns between French and English makes the two threads likely to ask for different
    // languages at the same moment. Each round has its own count, so only the context, the trace
    // and the engine are shared.
    auto const serie = [&] {
        std::vector<std::string> pages;
        for (int i = 0; i < 2; ++i) {
            int nombre = 0;
            pages.push_back(U8(Recherche(RechercheAvancee, Tion(), nombre).xml));
            pages.push_back(std::to_string(nombre));
            pages.push_back(U8(Recherche(RechercheMultiMots,
                                         {{U("langue"), eLangue::Anglais}, {U("vedette"), U("financial institution")}},
                                         nombre)
                                   .xml));
            pages.push_back(std::to_string(nombre));
        }
        return pages;
    };
    // The explicit policy forces a real thread. With the default one the work might be deferred to
    // get(), and the two series would run one after the other.
    std::future<std::vector<std::string>> a = std::async(std::launch::async, serie);
    std::future<std::vector<std::string>> b = std::async(std::launch::async, serie);
    std::vector<std::string> const deA = a.get();
    std::vector<std::string> const deB = b.get();
    // Run after both get() calls, with no other thread at work, to serve as the reference.
    std::vector<std::string> const seul = serie();
    // Guards the comparisons below: three series of empty pages would be equal as well.
    ASSERT_FALSE(seul.front().empty());
    EXPECT_EQ(deA, seul);
    EXPECT_EQ(deB, seul);
}

} // namespace

// ---- What a page link or a caller may send wrong ----

// The query a headword search's page carries, as a saved query.
UniChaine CriteresDeTion(ContenuXML const &page)
{
    fixture::DocumentRendu const rendu(fixture::RendsHTML(G::tcResultatsRA, page.xml));
    // A page without the parameter gives an empty text here, not an exception, because operator[]
    // inserts a missing key. The caller's check for "Mot" then fails with a clear message.
    return U(InterpreterQueryString(rendu.Valeur("//h:div[@class='criteres']/@data-criteres"), true)["criteres"]);
}

TEST_F(RechercheDictionnaires, RequetesRefuseesSansExceptionNiFuite)
{
    int n = 0;
    UniChaine const sauvee = CriteresDeTion(Recherche(RechercheAvancee, Tion(), n));
    std::string const texte = U8(sauvee);
    // This must hold before the replacement below, since replace() throws when find() has returned
    // npos.
    ASSERT_NE(texte.find("Mot"), std::string::npos) << texte;
    std::string autreCritere = texte;
    // Only the first "Mot" is changed. The text keeps the form of a saved query but names another
    // criterion, which is refused all the same.
    autreCritere.replace(autreCritere.find("Mot"), 3, "Categorie");
    std::string profonde;
    // Each turn opens one more group in front of the valid query. The reader of criteria must
    // refuse this depth instead of recursing until the stack runs out.
    for (int i = 0; i < 10000; ++i)
        profonde += "Groupe\\|1\\|\\|Conjonction\\|1\\|";
    profonde += texte;

    struct Cas {
        char const *nom;
        ParametresContenu parametres;
        char const *ligne; // a WARNING the call writes, besides the last one
    };
    // A null line means that only the general warning is expected. The shift 10 << 20 gives
    // 10,485,760 characters.
    std::vector<Cas> const cas{
        {"nothing", {}, nullptr},
        {"empty criteria", {{U("criteres"), U("")}}, "Recherche avancée invalide : "},
        {"truncated criteria", {{U("criteres"), U(texte.substr(0, texte.size() / 2))}}, "Recherche avancée invalide"},
        {"10 MB of criteria", {{U("criteres"), U(std::string(10 << 20, 'x'))}}, "Recherche avancée invalide"},
        {"nested 10,000 deep", {{U("criteres"), U(profonde)}}, "Recherche avancée invalide"},
        {"neither quick nor simple", {{U("criteres"), U(autreCritere)}}, "Recherche avancée invalide"},
        {"criteria of another alternative", {{U("criteres"), 3}}, "n'est pas du type attendu"},
        {"a headword search without its mode",
         {{U("langue"), eLangue::Francais}, {U("vedette"), U("tion")}},
         nullptr},
        {"a language no dictionary has",
         {{U("langue"), static_cast<eLangue>(99)}, {U("vedette"), U("tion")}, {U("mode"), U("TerminePar")}},
         "n'est pas une langue des dictionnaires"},
        {"a headword of another alternative",
         {{U("langue"), eLangue::Francais}, {U("vedette"), 7}, {U("mode"), U("TerminePar")}},
         "n'est pas du type attendu"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        JournalGlog::Instance().Vide();
        int nombre = -7;
        ContenuXML contenu;
        // The same three signs of refusal hold for each case: no XML, a caller's count left at -7,
        // and a "cardinalitay" of 0 in the information.
        ASSERT_NO_THROW(contenu = Recherche(RechercheAvancee, c.parametres, nombre));
        EXPECT_TRUE(contenu.xml.EstVide());
        EXPECT_EQ(nombre, -7) << "the count stays the caller's";
        EXPECT_EQ(contenu.informations.at(U("cardinalitay")), InformationsContenu::mapped_type(0));
        EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Paramètres invalides pour la recherche avancée."), 1u);
        if (c.ligne)
            EXPECT_EQ(NbLignes(google::GLOG_WARNING, c.ligne), 1u);
        // The limit applies to each line, so even the criteria of 10 MB may appear only as a short
        // extract.
        for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes()) {
            EXPECT_LT(l.texte.size(), 400u) << "a page's text is quoted cut";
            EXPECT_EQ(l.texte.find('\x01'), std::string::npos);
        }
    }

    // A quoted text keeps no control character.
    JournalGlog::Instance().Vide();
    int nombre = 0;
    (void)Recherche(RechercheAvancee, {{U("criteres"), U("\x01\n\x1b[2J")}}, nombre);
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Recherche avancée invalide : \\u0001\\u000a\\u001b[2J"), 1u);

    // A malformed or huge state only leaves the options as they were.
    for (std::string const &etat : {std::string("%%%&&=&optionsRequete=%ZZ"), std::string(1 << 20, '&'),
                                    std::string("optionsRequete=") + std::string(100000, '%')}) {
        // The criteria are valid here and only "etat" is damaged: broken percent codes, 1,048,576
        // separators, then 100,000 percent signs. The page must still come, with the same count n
        // as without a state.
        int compte = -1;
        ContenuXML const page = Recherche(RechercheAvancee, {{U("criteres"), sauvee}, {U("etat"), U(etat)}}, compte);
        EXPECT_FALSE(page.xml.EstVide());
        EXPECT_EQ(compte, n);
    }

    // A mode the engine does not know is the exact spelling.
    int exact = -1;
    ContenuXML const correspond =
        Recherche(RechercheAvancee, {{U("langue"), eLangue::Francais}, {U("vedette"), U("nation")}, {U("mode"), U("?")}},
                  exact);
    EXPECT_FALSE(correspond.xml.EstVide());
    // The word itself must be found, yet fewer results than for the ending "tion". This shows that
    // the unknown mode did not fall back on a search by ending.
    EXPECT_GE(exact, 1);
    EXPECT_LT(exact, n);
}

TEST_F(RechercheDictionnaires, PagesMultiMotsRefuseesSansException)
{
    struct Cas {
        char const *nom;
        ParametresContenu parametres;
        bool page;
    };
    // The flag says whether the parameters are acceptable, not whether something is found. Where
    // it is true a page may still be empty, and then nothing more is checked; a page that does
    // come must have a count of at least zero and render properly.
    std::vector<Cas> const cas{
        {"no headword", {{U("langue"), eLangue::Anglais}}, false},
        {"no language", {{U("vedette"), U("financial institution")}}, false},
        {"a language of another alternative", {{U("langue"), U("en")}, {U("vedette"), U("bank")}}, false},
        {"options of an odd number of pieces",
         {{U("langue"), eLangue::Anglais}, {U("vedette"), U("bank")}, {U("optionsAffichage"), U("a|b|c")}},
         true},
        {"options with escaped separators",
         {{U("langue"), eLangue::Anglais}, {U("vedette"), U("bank")}, {U("optionsAffichage"), U("a\\|b|c\\\\|\\")}},
         true},
        {"an empty headword", {{U("langue"), eLangue::Anglais}, {U("vedette"), U("")}}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        for (eTypeContenu type : {RechercheMultiMotsOption, RechercheMultiMots}) {
            int nombre = -3;
            ContenuXML contenu;
            ASSERT_NO_THROW(contenu = Recherche(type, c.parametres, nombre));
            if (!c.page) {
                EXPECT_TRUE(contenu.xml.EstVide());
                // The refusal leaves the caller's count at -3, while the information says 0, as
                // for the advanced search.
                EXPECT_EQ(nombre, -3);
                EXPECT_EQ(contenu.informations.at(U("cardinalitay")), InformationsContenu::mapped_type(0));
            } else if (!contenu.xml.EstVide()) {
                EXPECT_GE(nombre, 0);
                EXPECT_TRUE(fixture::DocumentRendu(fixture::RendsHTML(G::tcResultatsMultimot, contenu.xml)).EstBienForme());
            }
        }
    }
}

// Every kind that is no search content, and the line that says where it was
// meant to go.
TEST_F(RechercheDictionnaires, TypesQuiNeSontPasDesRecherches)
{
    // The values run one step beyond each end of 0 to 30, to cover numbers that are no kind of
    // content. The three skipped values are the searches themselves.
    for (int32_t n = -1; n <= 31; ++n) {
        if (n == 11 || n == 13 || n == 14)
            continue;
        SCOPED_TRACE(n);
        JournalGlog::Instance().Vide();
        int nombre = 5;
        ContenuXML const contenu =
            Recherche(static_cast<eTypeContenu>(n), {{U("langue"), eLangue::Anglais}, {U("vedette"), U("bank")}}, nombre);
        EXPECT_TRUE(contenu.xml.EstVide());
        EXPECT_EQ(nombre, 5);
        // Here the information repeats the 5 the caller passed in. A search refused for its
        // parameters says 0 instead, so the two refusals can be told apart.
        EXPECT_EQ(contenu.informations.at(U("cardinalitay")), InformationsContenu::mapped_type(5));
        char const *attendu = nullptr;
        // The last branch takes every value from 0 to 29 that the earlier ones left, so their
        // order matters. Values -1 and 31 match none, and attendu stays null: the call must then
        // write nothing at all.
        if (n == 3 || n == 5 || n == 8 || n == 28 || n == 29)
            attendu = "DonneContenuResultatsRecherche appelé avec un type de contenu arborescent: ";
        else if ((n >= 16 && n <= 20) || n == 22 || n == 25)
            attendu = "DonneContenuResultatsRecherche appelé avec un type de contenu invalide: ";
        else if (n == 30)
            attendu = "DonneContenuResultatsRecherche appelé avec le type BorneSuperieure.";
        else if (n >= 0 && n < 30)
            attendu = "DonneContenuResultatsRecherche appelé avec un type de contenu XML: ";
        std::vector<JournalGlog::Ligne> const lignes = JournalGlog::Instance().Lignes();
        if (!attendu) {
            EXPECT_TRUE(lignes.empty());
            continue;
        }
        ASSERT_EQ(lignes.size(), 1u);
        EXPECT_EQ(lignes[0].gravite, google::GLOG_ERROR);
        EXPECT_NE(lignes[0].texte.find(std::string("Dictionnaires: ")), std::string::npos) << lignes[0].texte;
        EXPECT_NE(lignes[0].texte.find(attendu), std::string::npos) << lignes[0].texte;
        // The message for 30 names the kind in words and carries no number.
        if (n != 30)
            EXPECT_NE(lignes[0].texte.find(": " + std::to_string(n)), std::string::npos) << lignes[0].texte;
    }

    // The same sweep for the scripts. Two more values are skipped besides the searches, because
    // those kinds have dynamic content and would not give this error.
    for (int32_t n = -1; n <= 31; ++n) {
        if (n == 1 || n == 7 || n == 11 || n == 13 || n == 14)
            continue;
        SCOPED_TRACE(n);
        JournalGlog::Instance().Vide();
        EXPECT_TRUE(Script(static_cast<eTypeContenu>(n), {{"fragment", "x"}}, {}).EstVide());
        // Values outside 0 to 30 are refused in silence, the others with exactly one error. Both
        // the total and the matching lines are counted, so an extra line of another text would
        // fail too.
        std::size_t const attendues = n >= 0 && n <= 30 ? 1u : 0u;
        EXPECT_EQ(JournalGlog::Instance().Lignes().size(), attendues);
        EXPECT_EQ(NbLignes(google::GLOG_ERROR, "DonneJavaScriptMiseAJourDynamique appelé avec un type de contenu qui "
                                               "n'a pas de contenu dynamique: " +
                                                   std::to_string(n)),
                  attendues);
    }
}

TEST_F(RechercheDictionnaires, ActionsRefuseesEtVedetteDuScript)
{
    int n = 0;
    UniChaine const sauvee = CriteresDeTion(Recherche(RechercheAvancee, Tion(), n));
    ParametresLien const liens{{"typeContenu", "11"}, {"criteres", U8(sauvee)}};
    struct Cas {
        char const *nom;
        ParametresLien action;
    };
    // Each entry lacks one thing that a valid action needs, or gives a value that cannot be used.
    // All must end in an empty answer without an exception, since these texts come from a link in
    // the page.
    std::vector<Cas> const refusees{
        {"no action", {}},
        {"an unknown action", {{"actionJavaScript", "detruis"}}},
        {"a box without its key", {{"actionJavaScript", "caseACocher"}, {"valeur", "vrai"}}},
        {"a box without its value", {{"actionJavaScript", "caseACocher"}, {"cle", "MalgrayAccent"}}},
        {"a box the page has not", {{"actionJavaScript", "caseACocher"}, {"cle", "Bidon"}, {"valeur", "vrai"}}},
        {"a page that is no number", {{"actionJavaScript", "changementPage"}, {"pages", "deux"}}},
    };
    for (Cas const &c : refusees) {
        SCOPED_TRACE(c.nom);
        UniChaine reponse;
        ASSERT_NO_THROW(reponse = Script(RechercheAvancee, liens, c.action));
        EXPECT_TRUE(reponse.EstVide()) << U8(reponse).substr(0, 300);
    }
    // This action is complete, so the same page parameters now give an answer. It shows that the
    // refusals above were due to the actions and not to liens.
    ParametresLien const page2{{"actionJavaScript", "changementPage"}, {"pages", "2"}};
    UniChaine const deSauvee = Script(RechercheAvancee, liens, page2);
    EXPECT_NE(U8(deSauvee).find("\"mots\":\"<div"), std::string::npos) << U8(deSauvee).substr(0, 300);
    EXPECT_NE(U8(deSauvee).find("\"nomAction\""), std::string::npos);

    // A page's parameters are all texts: its headword search names its
    // language by its code, and is searched like the headword field's.
    JournalGlog::Instance().Vide();
    UniChaine const deVedette =
        Script(RechercheAvancee, {{"langue", "fr"}, {"vedette", "tion"}, {"mode", "TerminePar"}}, page2);
    // The two answers are compared whole: a search described by language, headword and mode must
    // give the same page 2 as the saved criteria of that search.
    EXPECT_EQ(U8(deVedette), U8(deSauvee));
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Dictionnaires"), 0u);
    // Without its language the same search is refused, and the page action does not make up for
    // it. The warning is the one that Recherche leaves for bad parameters.
    EXPECT_TRUE(Script(RechercheAvancee, {{"vedette", "tion"}, {"mode", "TerminePar"}}, page2).EstVide());
    EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Paramètres invalides pour la recherche avancée."), 1u);

    // The words' pages name their word by its fragment.
    for (eTypeContenu type : {Synonymes, Conjugaison}) {
        SCOPED_TRACE(static_cast<int>(type));
        JournalGlog::Instance().Vide();
        // A missing fragment and one that names no word have separate warnings, so the log tells
        // which of the two happened. The second check needs no emptied log, as its text differs
        // from the first.
        EXPECT_TRUE(Script(type, {{"nomAction", "actionVoirAussiSousSyns"}}, {}).EstVide());
        EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Le paramètre fragment est introuvable parmi les paramètres de contenu."),
                  1u);
        EXPECT_TRUE(Script(type, {{"fragment", "pas un fragment"}}, {}).EstVide());
        EXPECT_EQ(NbLignes(google::GLOG_WARNING, "Impossible de charger le MotResultat pour le fragment pas un fragment."),
                  1u);
    }
    // A multi-word page without its headword or language answers nothing, silently.
    JournalGlog::Instance().Vide();
    // Each call lacks either the headword or the language. The log is checked once after the loop,
    // so none of the four calls may have written a line.
    for (eTypeContenu type : {RechercheMultiMotsOption, RechercheMultiMots}) {
        EXPECT_TRUE(Script(type, {{"langue", "en"}}, {{"actionJavaScript", "changementTri"}}).EstVide());
        EXPECT_TRUE(Script(type, {{"vedette", "bank"}}, {{"actionJavaScript", "changementTri"}}).EstVide());
    }
    EXPECT_TRUE(JournalGlog::Instance().Lignes().empty());
}

// This entry point takes no kind of content as an argument, so the link's "typeContenu" is all
// that names one. A name it does not know must give an empty text and not an exception.
TEST_F(RechercheDictionnaires, ScriptGeneriqueDuMoteur)
{
    // A link that names no content of the engine has no script.
    EXPECT_TRUE(DonneJavaScriptMiseAJourDynamiqueGenerique(*perso, DLocale(), {{"typeContenu", "bidon"}}).EstVide());
}
