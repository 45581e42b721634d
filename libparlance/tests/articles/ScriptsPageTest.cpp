// The article pages' script, run in QJSEngine on pages our sheets render: a
// numbered usage mark asks for its description through a related-content link,
// the engine answers it, and the bubble shows the answer; answers that do not
// fit the request are dropped; the alphabet switch offers the other alphabet and
// tells the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/RenduArticle.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

using ::testing::NiceMock;
using G = XMLGenerateurGenerique;

// Full path of the script in the staged display folder. The tests load it into the script engine
// themselves, after the page is ready.
std::string ScriptStage()
{
    return fixture::EnUTF8Rendu(fixture::DossierAffichageStage()) + "/dicos_quorvel.js";
}

// A French module that describes mark 3 and serves the lexical interface the
// related-content page needs.
class ModuleMarquesScripts : public NiceMock<fixture::ModuleFake> {
public:
    ModuleMarquesScripts()
    {
        ON_CALL(*this, DonneLangue()).WillByDefault(::testing::Return(eLangue::Francais));
        // Each call creates a new interface from the context it is given; the second argument is
        // ignored.
        ON_CALL(*this, CreeInterfaceRovavo(::testing::_, ::testing::_))
            .WillByDefault([](ContextePerso const &contexte, InterfaceRovavoML *) -> InterfaceRovavoImpl * {
                return new InterfaceRovavoSansLangue(contexte);
            });
    }
    // Overridden directly instead of through a mock default. For a code other than 3 the mark is
    // returned to the caller just as it came in.
    void RemplisMarque(ContextePerso const &, XMLGenerateurOuvrageImpl::Marque &marque, uint16_t code) override
    {
        if (code != 3)
            return;
        marque.cachee = false;
        // The ampersand and the quotes have to survive the XML, the sheet's HTML and the JSON
        // string. The round-trip test compares the final text with this one.
        marque.explication = UniChaine(u"Mot de la langue parlée & \"familière\".");
        // This article number comes back in the bubble as the guide link's idArticle=505.
        marque.article = UniChaine(u"505");
        marque.chaineLongue = UniChaine(u"familier");
    }
};

class GenerateurScripts : public XMLGenerateurOuvrageImpl {
public:
    explicit GenerateurScripts(ContextePerso &contexte) : XMLGenerateurOuvrageImpl(contexte) {}
    UniChaine IdentifiantOuvrage() const override { return UniChaine(u"essai"); }
};

// Builds a fixed headword, "chat", a masculine noun; just the language varies with the caller.
XMLGenerateurOuvrageImpl::MotHomographePourLien VedetteScripts(eLangue langue)
{
    return XMLGenerateurOuvrageImpl::MotHomographePourLien(
        langue, nbk::ChaineN(u"dico"), 12, 3, UniChaine(), UniChaine(u"chat"), UniChaine(u"chat"), UniChaine(u"chat"),
        UniChaine(), UniChaine(), UniChaine(u"n. m."), UniChaine(u"nom masculin"), false, 0,
        nbk::ListeC<unsigned char>(), false, UniChaine(u"m12"), UniChaine(u"f12"), false);
}

// A page with two marks (number 3, and one without a number) rendered by the
// staged sheet of the notes.
std::string PageAvecMarques(ContextePerso &contexte)
{
    // The order of calls matters: the headword is set first, the container is opened, the marks
    // are written inside it, and it is closed before the XML is read. Otherwise the sheet would
    // receive incomplete XML.
    GenerateurScripts g(contexte);
    g.MetsVedette(VedetteScripts(eLangue::Francais), false);
    g.GenereXMLDebutContenant(G::tcNote);
    XMLGenerateurOuvrageImpl::Marque numerotee;
    numerotee.type = XMLGenerateurOuvrageImpl::Marque::kUsage;
    // The number must be the one ModuleMarquesScripts describes, or the engine's answer would have
    // no description to show.
    numerotee.noMarque = 3;
    numerotee.texte = UniChaine(u"fam.");
    g.GenereXMLMarque(numerotee, eLangue::Francais);
    // This mark is given nothing but its text. It must render as an abbr without data-no-marque,
    // which the tests use as a place to click that opens no description.
    XMLGenerateurOuvrageImpl::Marque textuelle;
    textuelle.texte = UniChaine(u"vieilli");
    g.GenereXMLMarque(textuelle, eLangue::Francais);
    g.GenereXMLFinContenant();
    UniChaine xml = g.PreteXML();
    G::AjouteOptionsXSL(xml, G::tcNote, OptionsXSL());
    return fixture::EnUTF8Rendu(fixture::RendsHTML(G::tcNote, xml));
}

class ScriptsPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        DonneRegistreModulesDeLangue()->modules.push_back(&module);
        // Installs the engine's services for related content and keeps the ones they replace, so
        // that TearDown can put them back for later tests.
        precedents = libparlance::MetsServicesContenuConnexe(&libparlance::DonneServicesContenuConnexeMoteur());
    }
    void TearDown() override
    {
        libparlance::MetsServicesContenuConnexe(precedents);
        std::erase(DonneRegistreModulesDeLangue()->modules, &module);
    }

    // The engine's answer to a related-content link, as the program gives it to
    // the page: the HTML through the JSON writer.
    QString Reponse(std::string const &lien, QJsonValue idRequete)
    {
        // The parameters start after the '?'. In "qorvdico:?action=..." it is at index 9, so the
        // query is read from index 10. Without a '?', npos + 1 wraps to 0 and the whole text would
        // be parsed.
        std::string::size_type const q = lien.find('?');
        ParametresLien const parametres = InterpreterQueryString(lien.substr(q + 1), true);
        // A named local, so that the temporary display folder stays in place until the function
        // returns, past the rendering below.
        fixture::DossierAffichageTemporaire const dossier(fixture::DossierAffichageStage());
        UniChaine html = libparlance::DonneHTMLPourAffichage(contexte, parametres, false,
                                                             OptionsXSL::kPresentationDefautPhylactere, false);
        G::EchappeChaineHTLMPourJSON(html);
        QJsonObject reponse;
        // The caller chooses the id and its JSON type. The tests pass the integer 1, which is
        // written as a number; the script refuses the same id written as a string.
        reponse.insert(QStringLiteral("idRequete"), idRequete);
        reponse.insert(QStringLiteral("html"), QString::fromStdU16String(html.Texte()));
        return QString::fromUtf8(QJsonDocument(reponse).toJson(QJsonDocument::Compact));
    }

    static bool Recois(fixture::ScriptsPage &page, QString const &texte)
    {
        // The text is passed as a JavaScript argument and not pasted into source code, so quotes
        // or broken JSON in it reach the function unchanged. The result is true when the page
        // accepts the answer.
        return page.Evalue(QStringLiteral("QuorvelPage.recoisContenu")).call({QJSValue(texte)}).toBool();
    }

    ModuleMarquesScripts module;
    // Holds the replaced services between SetUp and TearDown.
    libparlance::ServicesContenuConnexe *precedents = nullptr;
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ScriptsPages, PageLoadsOurScriptOnly)
{
    std::string const html = PageAvecMarques(contexte);
    fixture::DocumentRendu const doc(html);
    ASSERT_TRUE(doc.EstBienForme()) << html;
    EXPECT_EQ(doc.Valeurs("//h:head/h:script/@src"),
              (std::vector<std::string>{"dicos_quorvel.js", "quorvel_afficheur.js", "quorvel_ouvrage.js"}));
    // Counts the nodes found by the shared query for foreign scripts; the page must have none.
    EXPECT_EQ(doc.Compte(fixture::kScriptsEtrangers), 0u);
    // Only the numbered mark opens a description.
    EXPECT_EQ(doc.Valeurs("//h:abbr/@data-no-marque"), std::vector<std::string>{"3"});
    EXPECT_EQ(doc.Valeur("//h:abbr[@data-no-marque]/@data-langue"), "fr");
    // The bubble is already in the page, empty and hidden. The script shows it by dropping the
    // class "cachee", as the next test checks.
    EXPECT_EQ(doc.Valeur("//h:div[@id='bulleMarque']/@class"), "bulle cachee");
}

TEST_F(ScriptsPages, MarkClickRoundTripShowsTheDescription)
{
    fixture::ScriptsPage page(PageAvecMarques(contexte));
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    // The script is loaded once the page is ready, since it works on that page's elements.
    ASSERT_TRUE(page.Charge(ScriptStage())) << page.Erreur();

    ASSERT_TRUE(page.Clique("//h:abbr[@data-no-marque]")) << page.Erreur();
    EXPECT_TRUE(page.DefautEmpeche());
    std::vector<std::string> const liens = page.Navigations();
    ASSERT_EQ(liens.size(), 1u);
    // Two parameters are themselves query strings, encoded a second time so that their separators
    // do not split the outer link: "noMarque%3D3" is "noMarque=3" once decoded. The request id is
    // 1, as this is the page's first request.
    EXPECT_EQ(liens[0], "qorvdico:?action=contenuConnexe&idRequete=1&parametresGenerateur="
                        "langue%3Dfr%26typeGen%3DgenOuvrage%26leFragment%3D&parametresContenu="
                        "typeContenu%3DdescriptionMarque%26langueMarque%3Dfr%26noMarque%3D3");

    // Replays the link just captured through the real engine, with the same request id. A
    // different id would be refused.
    ASSERT_TRUE(Recois(page, Reponse(liens[0], 1)));
    std::string const bulle = page.InnerHTML("//h:div[@id='bulleMarque']");
    // The description as the engine rendered it: its text escaped, its guide link.
    fixture::DocumentRendu const rendu(bulle);
    ASSERT_TRUE(rendu.EstBienForme()) << bulle;
    // The parser has decoded the entities, so this is the module's text with '&' and quotes
    // restored. The space at the end is part of the expected rendering.
    EXPECT_EQ(rendu.Valeur("//h:p[@class='description']"), "Mot de la langue parlée & \"familière\". ");
    EXPECT_EQ(rendu.Valeur("//h:p[@class='chevron']/h:a/@href"), "qorvdico:?action=guide&langueGuide=fr&idArticle=505");
    EXPECT_EQ(page.Classes("//h:div[@id='bulleMarque']"), "bulle");

    // The same answer again is late: dropped. A click elsewhere closes the bubble.
    EXPECT_FALSE(Recois(page, Reponse(liens[0], 1)));
    ASSERT_TRUE(page.Clique("//h:abbr[not(@data-no-marque)]"));
    // A mark without a number has nothing to open, so the script leaves the click's default action
    // alone.
    EXPECT_FALSE(page.DefautEmpeche());
    EXPECT_EQ(page.Classes("//h:div[@id='bulleMarque']"), "bulle cachee");
    EXPECT_EQ(page.Navigations().size(), 1u) << "a mark without number sends nothing";
}

TEST_F(ScriptsPages, AnswersThatDoNotFitTheRequestAreDropped)
{
    fixture::ScriptsPage page(PageAvecMarques(contexte));
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    ASSERT_TRUE(page.Charge(ScriptStage())) << page.Erreur();
    // Before any request, even a well-made answer is dropped.
    EXPECT_FALSE(Recois(page, QStringLiteral(R"({"idRequete":1,"html":"x"})")));
    // Opens request 1. From here a refusal is due to the answer itself, and the last check of the
    // test needs this request to be still pending.
    ASSERT_TRUE(page.Clique("//h:abbr[@data-no-marque]"));
    // Each case has a name, shown by SCOPED_TRACE on failure, and the raw text given to the page.
    // Several differ from a good answer in a single point: "autreRequete" has id 2 instead of 1,
    // "idEnTexte" has "1" as a string, "htmlPasTexte" has an object as html.
    struct Cas {
        char const *nom;
        char const *texte;
    } const kCas[] = {
        {"vide", ""},
        {"pasDuJSON", "<b>x</b>"},
        {"tronque", R"({"idRequete":1,"html":"ab)"},
        {"script", "alert(1)"},
        {"nul", "null"},
        {"tableau", R"([1,"x"])"},
        {"autreRequete", R"({"idRequete":2,"html":"x"})"},
        {"idEnTexte", R"({"idRequete":"1","html":"x"})"},
        {"sansHtml", R"({"idRequete":1})"},
        {"htmlPasTexte", R"({"idRequete":1,"html":{"a":1}})"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(Recois(page, QString::fromUtf8(c.texte)));
        // Checked inside the loop, so that a text which changed the bubble is reported under its
        // own name.
        EXPECT_EQ(page.InnerHTML("//h:div[@id='bulleMarque']"), "");
        EXPECT_EQ(page.Classes("//h:div[@id='bulleMarque']"), "bulle cachee");
    }
    // Not even a string.
    EXPECT_FALSE(page.Evalue(QStringLiteral("QuorvelPage.recoisContenu(42)")).toBool());
    // The pending request still takes its own answer.
    EXPECT_TRUE(Recois(page, QStringLiteral(R"({"idRequete":1,"html":"<p>ok</p>"})")));
    // The ten refused texts and the number 42 did not use up the request: the right answer is
    // still accepted and its HTML put in the bubble.
    EXPECT_EQ(page.InnerHTML("//h:div[@id='bulleMarque']"), "<p>ok</p>");
}

TEST_F(ScriptsPages, HostileMarkAttributesSendNothing)
{
    fixture::ScriptsPage page(PageAvecMarques(contexte));
    ASSERT_TRUE(page.EstPret()) << page.Erreur();
    ASSERT_TRUE(page.Charge(ScriptStage())) << page.Erreur();
    // Each row spoils one attribute and keeps the other valid, "3" or "fr", so a refusal can be
    // traced to a single cause. 65536 is one more than a uint16_t can hold, the type of the mark
    // code, and "000001" is worth 1 but has six characters where 65535 needs five.
    struct Cas {
        char const *nom;
        char const *numero;
        char const *langue;
    } const kCas[] = {
        {"lienDansLeNumero", "3&action=x", "fr"},
        {"negatif", "-3", "fr"},
        {"tropGrand", "65536", "fr"},
        {"tropLong", "000001", "fr"},
        {"vide", "", "fr"},
        {"langueLongue", "3", "fra"},
        {"langueAvecLien", "3", "f&"},
        {"langueMajuscules", "3", "FR"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        QJSValue const ouvre = page.Evalue(QStringLiteral("QuorvelPage.ouvreMarque"));
        QJSValue const element = page.Evalue(QStringLiteral("(function (n, l) { return { getAttribute: function (a) "
                                                            "{ return a === 'data-no-marque' ? n : l; } }; })"))
                                     .call({QJSValue(QString::fromUtf8(c.numero)), QJSValue(QString::fromUtf8(c.langue))});
        EXPECT_FALSE(ouvre.call({element}).toBool());
    }
    // Looked at after the loop, so it covers all the cases together: a refused mark must not have
    // sent a link either.
    EXPECT_TRUE(page.Navigations().empty());
}

// The switch needs no mark description, so this fixture registers the shared French module alone
// and does not replace the related-content services.
class ScriptsBasculeAlphabet : public ::testing::Test {
protected:
    void SetUp() override { DonneRegistreModulesDeLangue()->modules.push_back(&fixture::ModuleFixtureFR()); }
    void TearDown() override { std::erase(DonneRegistreModulesDeLangue()->modules, &fixture::ModuleFixtureFR()); }
    NiceMock<fixture::ContextePersoFake> contexte;
};

TEST_F(ScriptsBasculeAlphabet, SwitchOffersTheOtherAlphabetAndTellsTheProgram)
{
    // The texts and the French locale are set up before the page is rendered, because the label of
    // the switch is expected in French.
    InitLocaleLibparlance(*contexte.localisationPartagee);
    contexte.locale = DLocale(DLocale::kFrancaisCanada);
    GenerateurScripts g(contexte);
    g.MetsVedette(VedetteScripts(eLangue::Francais), false);
    g.GenereXMLDebutContenant(G::tcNote);
    // The container is closed with nothing in it: the switch belongs to the frame of the page and
    // not to its content.
    g.GenereXMLFinContenant();
    UniChaine xml = g.PreteXML();
    G::AjouteOptionsXSL(xml, G::tcNote, OptionsXSL());
    std::string const html = fixture::EnUTF8Rendu(fixture::RendsHTML(G::tcNote, xml));

    fixture::ScriptsPage page(html);
    ASSERT_TRUE(page.EstPret()) << html;
    ASSERT_TRUE(page.Charge(ScriptStage())) << page.Erreur();
    char const *lien = "//h:a[@id='basculeAlphabet']";
    // The house alphabet is shown: the link offers the international one.
    EXPECT_EQ(page.Texte(lien), "Afficher en API");
    // What one click must produce: the link sent, the label the switch shows afterwards, and
    // whether the body has the class of the international alphabet.
    struct Etape {
        char const *lien;
        char const *texte;
        bool classeApi;
    } const kEtapes[] = {
        {"qorvdico:?action=basculeAlphabet&est_api=1", "Afficher en APF", true},
        {"qorvdico:?action=basculeAlphabet&est_api=0", "Afficher en API", false},
    };
    // The steps depend on their order, as the page keeps its state between clicks. The first goes
    // to the international alphabet with est_api=1 and the label then offers "APF"; the second
    // comes back with est_api=0.
    for (Etape const &e : kEtapes) {
        SCOPED_TRACE(e.lien);
        ASSERT_TRUE(page.Clique(lien)) << page.Erreur();
        EXPECT_TRUE(page.DefautEmpeche());
        // The list of links grows with each click, so the last one belongs to this step.
        EXPECT_EQ(page.Navigations().back(), e.lien);
        EXPECT_EQ(page.Texte(lien), e.texte);
        std::string const classes = page.Classes("//h:body");
        // Searched for inside the class list, so that other classes on the body do not disturb the
        // check.
        EXPECT_EQ(classes.find("alphabet_api") != std::string::npos, e.classeApi) << classes;
    }
}

} // namespace
