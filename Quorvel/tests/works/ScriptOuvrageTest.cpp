// The work view's page script in QJSEngine, over a small page that holds what
// the article sheets give it: synonyms, expanders, the "+" button. Each function
// as a table; then every function given values of the wrong kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/tests/fixture/ScriptsPage.h"

namespace {

// The scripts are read from the staging folder named by the environment. When the variable is not
// set the path starts at "/Ling", and a load that fails is reported by the assertions around
// Charge.
std::string CheminScriptOuvrage()
{
    return qEnvironmentVariable("QUORVEL_STAGE_DIR").toStdString() + "/Ling/AffichageDictionnaires/quorvel_ouvrage.js";
}

std::string CheminScriptAfficheur()
{
    return qEnvironmentVariable("QUORVEL_STAGE_DIR").toStdString() + "/Ling/AffichageDictionnaires/quorvel_afficheur.js";
}

// Most odd entries here serve a test: a synonym in a hidden block, one without an id, a link whose
// class merely begins with "syn", an expander with neither state class, which counts as open, and
// a pronunciation without the button role. The document is XHTML, hence the "h:" prefix in the
// path to its body, and "&amp;" stands for a plain "&" once the attributes are read.
constexpr char kPage[] =
    "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body class=\"dicos syn_ant\">"
    "<a id=\"plus\" class=\"bouton_plus\" href=\"#\"><span id=\"signe\">+</span></a>"
    "<div class=\"liste_syn\">"
    "<a class=\"syn\" id=\"syn_ident_1\" href=\"qorvdico:?action=synonyme&amp;id=syn_ident_1\">"
    "<span id=\"dans1\">chat</span></a>"
    "<a class=\"syn\" id=\"syn_ident_2\" href=\"qorvdico:?action=synonyme&amp;id=syn_ident_2\">félin</a>"
    "<div class=\"cachee\"><a class=\"syn\" id=\"syn_ident_3\" href=\"#\">matou</a></div>"
    "<a class=\"syn\" href=\"#\">sans id</a>"
    "<a class=\"synonyme\" id=\"pas_un_syn\" href=\"#\">autre</a>"
    "<a class=\"syn mis_en_avant\" id=\"syn_ident_4\" href=\"#\">minet</a>"
    "</div>"
    "<div class=\"deplieur ouvert\" id=\"d1\"><span class=\"fleche\" id=\"f1\">▸</span><div class=\"depliable\">a</div></div>"
    "<div class=\"deplieur ferme\" id=\"d2\"><span class=\"fleche\" id=\"f2\">▸</span><div class=\"depliable\">b</div></div>"
    "<div class=\"deplieur\" id=\"d3\"><span class=\"fleche\" id=\"f3\">▸</span>"
    "<div class=\"depliable\" id=\"corps3\">c</div></div>"
    "<span class=\"prononciation\" role=\"button\" id=\"p1\" data-audio=\"fr/maison1.mp3\" data-mot=\"maison\" "
    "data-langue=\"fr\"><span id=\"api1\">mɛzɔ̃</span></span>"
    "<span class=\"prononciation\" role=\"button\" id=\"p2\" data-mot=\"a&amp;b=c d\" data-langue=\"en\">x</span>"
    "<span class=\"prononciation\" id=\"p3\" data-mot=\"pas un bouton\">y</span>"
    "</body></html>";

// Gives each test its own page with the work's script already loaded, so classes, selection and
// recorded navigations start afresh. The accessors go back to the page each time instead of
// keeping a copy.
class ScriptOuvrage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.EstPret()) << page.Erreur();
        ASSERT_TRUE(page.Charge(CheminScriptOuvrage())) << page.Erreur();
    }

    // Evaluates code that must not throw. An error is recorded as a failure without stopping the
    // test, and the error value is returned, so the caller's own comparison usually fails as well.
    QJSValue Appelle(QString const &code)
    {
        QJSValue const r = page.Evalue(code);
        EXPECT_FALSE(r.isError()) << code.toStdString() << ": " << r.toString().toStdString();
        return r;
    }

    std::string Corps() const { return page.Classes("//h:body"); }
    // The id is pasted between single quotes in the path, so it must not contain one.
    std::string Classes(char const *id) const
    {
        return page.Classes((std::string("//*[@id='") + id + "']").c_str());
    }
    // Asks the script itself and not the classes; the answer is an empty text while nothing is
    // chosen.
    std::string Selection() { return Appelle(QStringLiteral("donne_id_selectionne()")).toString().toStdString(); }

    // Declared before the page because members are initialised in order, and the page's script
    // engine needs the application to exist.
    bool application = fixture::AssureApplicationScriptsPage();
    fixture::ScriptsPage page{kPage};
};

// Looks for a whole class name by putting a space around both texts. A plain search would find
// "decoupage_syll" inside "sans_decoupage_syll"; with the spaces, " decoupage_syll " is not in "
// sans_decoupage_syll ".
bool AClasse(std::string const &classes, std::string const &nom)
{
    return (" " + classes + " ").find(" " + nom + " ") != std::string::npos;
}

TEST_F(ScriptOuvrage, OptionsDAffichageSurLesClassesDuCorps)
{
    // In order on one page: each call leaves the class named on or off, and the
    // sheet's own classes stay.
    struct Cas {
        // The rows build on one another, so moving one can change the outcome of those after it.
        // Note the sense of the argument: 1 adds the class for the functions that hide or
        // highlight, while for bascule_loc_def and afficherExemplesSupplementaires 1 means "show"
        // and removes the hiding class. The syllable and alphabet options swap two opposite
        // classes instead of setting one.
        char const *appel;
        char const *classe;
        bool presente;
    } const cas[] = {
        {"masquerTraductions(1)", "masquer_traductions", true},
        {"masquerTraductions(1)", "masquer_traductions", true},
        {"masquerTraductions(0)", "masquer_traductions", false},
        {"masquerTraductions(true)", "masquer_traductions", true},
        {"bascule_loc_def(0)", "masquer_defs_locutions", true},
        {"bascule_loc_def(1)", "masquer_defs_locutions", false},
        {"surlignePreposition(1)", "surligner_prepositions", true},
        {"surlignePreposition(0)", "surligner_prepositions", false},
        {"afficherExemplesSupplementaires(0)", "masquer_exemples_supplementaires", true},
        {"afficherExemplesSupplementaires(1)", "masquer_exemples_supplementaires", false},
        {"afficherDecoupageSyll(1)", "decoupage_syll", true},
        {"afficherDecoupageSyll(1)", "sans_decoupage_syll", false},
        {"afficherDecoupageSyll(0)", "sans_decoupage_syll", true},
        {"afficherDecoupageSyll(0)", "decoupage_syll", false},
        {"choisirAlphabetPhonetique(1)", "alphabet_api", true},
        {"choisirAlphabetPhonetique(1)", "alphabet_maison", false},
        {"choisirAlphabetPhonetique(0)", "alphabet_maison", true},
        {"choisirAlphabetPhonetique(0)", "alphabet_api", false},
        {"masquerTranscriptionsPhonetiques(1)", "masquer_phonetique", true},
        {"masquerTranscriptionsPhonetiques(0)", "masquer_phonetique", false},
        {"metsAccentPrononciation(\"QC\")", "accent_QC", true},
        {"metsAccentPrononciation(\"UK\")", "accent_UK", true},
        {"metsAccentPrononciation(\"UK\")", "accent_QC", false},
        {"metsAccentPrononciation(\"FR\")", "accent_FR", true},
        {"metsAccentPrononciation(\"FR\")", "accent_UK", false},
    };
    for (Cas const &c : cas) {
        EXPECT_TRUE(Appelle(QString::fromUtf8(c.appel)).toBool()) << c.appel;
        std::string const corps = Corps();
        EXPECT_EQ(AClasse(corps, c.classe), c.presente) << c.appel << " → " << corps;
        EXPECT_TRUE(AClasse(corps, "dicos") && AClasse(corps, "syn_ant")) << c.appel << " → " << corps;
        // A double space would mean that taking a class out left its separator behind, which would
        // pile up as options are switched.
        EXPECT_EQ(corps.find("  "), std::string::npos) << corps;
    }
    // One accent at a time, and no class twice.
    std::string const corps = Corps();
    // The first and last positions are equal when the text occurs once. At this point the accent
    // is "FR" and the translations are still hidden, so both names are present and the check is
    // not met by their absence.
    EXPECT_EQ(corps.find("accent_"), corps.rfind("accent_")) << corps;
    EXPECT_EQ(corps.find("masquer_traductions"), corps.rfind("masquer_traductions")) << corps;
    EXPECT_TRUE(page.Navigations().empty()) << "the options send nothing";
}

// Follows the selection through the list of synonyms: which entries can be walked, which ids are
// accepted, what a click does and where the page scrolls.
TEST_F(ScriptOuvrage, MarcheDesSynonymes)
{
    // Shown, in page order: not the hidden one, nor an entry without id, nor an
    // element of another class.
    EXPECT_EQ(Appelle(QStringLiteral("donne_liste_syns_visibles().join('|')")).toString(),
              QStringLiteral("syn_ident_1|syn_ident_2|syn_ident_4"));
    EXPECT_TRUE(Appelle(QStringLiteral("Array.isArray(donne_liste_syns_visibles())")).toBool());
    EXPECT_EQ(Selection(), "");

    // A refused call must leave the previous choice in place, which is why the expected selection
    // remains "syn_ident_4" through the five refusals. An existing element that is not a synonym,
    // such as "pas_un_syn", is refused like an unknown id, and so is a number.
    struct Cas {
        char const *appel;
        bool accepte;
        char const *selection;
    } const cas[] = {
        {"selectionne_id('syn_ident_2')", true, "syn_ident_2"},
        {"selectionne_id('syn_ident_4')", true, "syn_ident_4"},
        {"selectionne_id('pas_un_syn')", false, "syn_ident_4"},
        {"selectionne_id('syn_ident_99')", false, "syn_ident_4"},
        {"selectionne_id('')", false, "syn_ident_4"},
        {"selectionne_id(\"syn_ident_1')+alert(1);//\")", false, "syn_ident_4"},
        {"selectionne_id(1)", false, "syn_ident_4"},
        {"selectionne_id('syn_ident_1')", true, "syn_ident_1"},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(Appelle(QString::fromUtf8(c.appel)).toBool(), c.accepte) << c.appel;
        EXPECT_EQ(Selection(), c.selection) << c.appel;
    }
    // One chosen at a time; the entry's own classes stay.
    ASSERT_TRUE(Appelle(QStringLiteral("selectionne_id('syn_ident_4')")).toBool());
    EXPECT_FALSE(AClasse(Classes("syn_ident_1"), "selectionne"));
    // "mis_en_avant" comes from the page itself, so choosing an entry has to add its class to the
    // list and not replace the list.
    EXPECT_TRUE(AClasse(Classes("syn_ident_4"), "selectionne") && AClasse(Classes("syn_ident_4"), "mis_en_avant"))
        << Classes("syn_ident_4");

    // A click inside a synonym's link chooses it and lets the link go on.
    ASSERT_TRUE(page.Clique("//*[@id='dans1']")) << page.Erreur();
    EXPECT_FALSE(page.DefautEmpeche());
    EXPECT_EQ(Selection(), "syn_ident_1");

    // The stub lays nothing out: centring answers false and changes nothing;
    // with a layout it scrolls the chosen one to the middle.
    EXPECT_FALSE(Appelle(QStringLiteral("centre_selection_verticalement()")).toBool());
    // Supplies the layout that the stub lacks: a window 400 high scrolled to (5, 1000), and the
    // chosen entry 300 below the top of the window and 20 high. The replaced scrollTo records its
    // arguments instead of moving anything.
    Appelle(QStringLiteral("var defile = null; window.innerHeight = 400; window.scrollY = 1000; window.scrollX = 5;"
                           "window.scrollTo = function (x, y) { defile = [x, y]; };"
                           "document.getElementById('syn_ident_1').getBoundingClientRect = function () {"
                           "  return {left: 0, top: 300, width: 50, height: 20}; };"));
    EXPECT_TRUE(Appelle(QStringLiteral("centre_selection_verticalement()")).toBool());
    // The middle of the entry is at 1000 + 300 + 10 = 1310 in the page, and half a window less
    // gives 1110. The horizontal position stays at 5.
    EXPECT_EQ(Appelle(QStringLiteral("defile.join(',')")).toString(), QStringLiteral("5,1110"));
}

// What the view keeps of an expanders' state link: the last piece after "=" of
// its decoded "parametresPresentation".
std::string PositionsDuLien(std::string const &lien)
{
    // Keeps what follows the "?". For a link without one, find gives npos, and adding 1 wraps to
    // 0, so the whole text is interpreted.
    ParametresLien parametres = InterpreterQueryString(lien.substr(lien.find('?') + 1), true);
    // Another action is returned as a marker that no list of positions can equal, so the failed
    // comparison shows which action came instead.
    if (parametres["action"] != "changementEtatAfficheur")
        return "<action " + parametres["action"] + ">";
    std::string const &p = parametres["parametresPresentation"];
    // "fleches=foo" gives "foo", and a value without "=" is returned whole.
    return p.substr(p.rfind('=') == std::string::npos ? 0 : p.rfind('=') + 1);
}

// Positions are written as one letter for each expander in page order, "o" for open and "f" for
// closed. The page starts as "ofo", the third expander being open for want of a state class.
TEST_F(ScriptOuvrage, DeplieursEtLienDEtat)
{
    // A click on an arrow switches its expander and tells the view every
    // position; a click elsewhere in the expander does nothing.
    struct Clic {
        char const *cible;
        char const *positions;
    } const clics[] = {{"f1", "ffo"}, {"f2", "foo"}, {"f3", "fof"}, {"f1", "oof"}};
    // Each click builds on the one before: from "ofo", the first arrow gives "ffo", the second
    // "foo", the third "fof", and the first again "oof". Every click sends exactly one link, and
    // that link carries all the positions, not just the one that changed.
    for (Clic const &c : clics) {
        size_t const avant = page.Navigations().size();
        // The arrow's default action is prevented, and the count taken before the click shows that
        // the link read below belongs to it.
        ASSERT_TRUE(page.Clique((std::string("//*[@id='") + c.cible + "']").c_str())) << page.Erreur();
        EXPECT_TRUE(page.DefautEmpeche());
        ASSERT_EQ(page.Navigations().size(), avant + 1) << c.cible;
        EXPECT_EQ(PositionsDuLien(page.Navigations().back()), c.positions) << page.Navigations().back();
    }
    ASSERT_TRUE(page.Clique("//*[@id='corps3']"));
    // Still the four links of the arrows: a click in the body of the third expander sent none.
    EXPECT_EQ(page.Navigations().size(), 4u);
    EXPECT_EQ(Appelle(QStringLiteral("donne_positions_fleches()")).toString(), QStringLiteral("oof"));

    // Positions given back from the history; texts that are not positions change
    // nothing.
    struct Cas {
        char const *appel;
        bool accepte;
        char const *apres;
    } const cas[] = {
        {"mets_positions_fleches('fof')", true, "fof"},
        {"mets_positions_fleches('o')", true, "oof"},
        {"mets_positions_fleches('fffffff')", true, "fff"},
        {"mets_positions_fleches('')", false, "fff"},
        {"mets_positions_fleches('fleches=ooo')", false, "fff"},
        {"mets_positions_fleches(\"o'); alert(1); ('\")", false, "fff"},
        {"mets_positions_fleches(101)", false, "fff"},
        {"mets_positions_fleches('ofo')", true, "ofo"},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(Appelle(QString::fromUtf8(c.appel)).toBool(), c.accepte) << c.appel;
        EXPECT_EQ(Appelle(QStringLiteral("donne_positions_fleches()")).toString().toStdString(), c.apres) << c.appel;
    }
    EXPECT_EQ(page.Navigations().size(), 4u) << "restoring the positions sends nothing";
    // The state class is swapped: an expander that kept both "ouvert" and "ferme" would match the
    // style of either.
    EXPECT_TRUE(AClasse(Classes("d2"), "ferme") && !AClasse(Classes("d2"), "ouvert")) << Classes("d2");

    // All at once: opened or closed, and the view is told.
    EXPECT_TRUE(Appelle(QStringLiteral("mets_positions_toutes_fleches('o')")).toBool());
    EXPECT_EQ(PositionsDuLien(page.Navigations().back()), "ooo");
    EXPECT_TRUE(Appelle(QStringLiteral("mets_positions_toutes_fleches('f')")).toBool());
    EXPECT_EQ(PositionsDuLien(page.Navigations().back()), "fff");
    EXPECT_FALSE(Appelle(QStringLiteral("mets_positions_toutes_fleches('x')")).toBool());
    EXPECT_FALSE(Appelle(QStringLiteral("mets_positions_toutes_fleches('of')")).toBool());
    EXPECT_EQ(page.Navigations().size(), 6u);
}

// The link of the "+" button carries where the button is and how large it is. Three layouts are
// tried in turn: none, a real one under a zoom, and one made of unusable values.
TEST_F(ScriptOuvrage, BoutonPlusDonneSaPlaceEtSaTaille)
{
    // The maps are compared whole, so a missing, misspelt or additional parameter fails the test
    // as surely as a wrong number.
    ParametresLien attendu{{"action", "BoutonPlus"}, {"coordonnayX", "0"}, {"coordonnayY", "0"},
                           {"largeur", "0"}, {"hauteur", "0"}};
    // Without a layout: at 0, sized 0 (the view clamps what it gets).
    ASSERT_TRUE(page.Clique("//*[@id='signe']")) << page.Erreur();
    EXPECT_TRUE(page.DefautEmpeche());
    ASSERT_EQ(page.Navigations().size(), 1u);
    std::string lien = page.Navigations().back();
    // Searching backwards from position 0 can match at the start alone, so this checks the link's
    // prefix.
    EXPECT_EQ(lien.rfind("qorvdico:?", 0), 0u) << lien;
    EXPECT_EQ(InterpreterQueryString(lien.substr(lien.find('?') + 1), true), attendu) << lien;

    // With one, in the view's pixels: the page's times the zoom, rounded.
    Appelle(QStringLiteral("window.qorvFacteurZoom = 1.5; document.getElementById('plus').getBoundingClientRect ="
                           " function () { return {left: 10.2, top: 20, width: 16, height: 15.5}; };"));
    ASSERT_TRUE(page.Clique("//*[@id='plus']"));
    lien = page.Navigations().back();
    attendu = {{"action", "BoutonPlus"}, {"coordonnayX", "15"}, {"coordonnayY", "30"},
               {"largeur", "24"}, {"hauteur", "23"}};
    EXPECT_EQ(InterpreterQueryString(lien.substr(lien.find('?') + 1), true), attendu) << lien;
    // A layout of garbage gives numbers still.
    Appelle(QStringLiteral("window.qorvFacteurZoom = 'x'; document.getElementById('plus').getBoundingClientRect ="
                           " function () { return {left: NaN, top: 'a', width: Infinity, height: -3}; };"));
    ASSERT_TRUE(page.Clique("//*[@id='plus']"));
    lien = page.Navigations().back();
    attendu = {{"action", "BoutonPlus"}, {"coordonnayX", "0"}, {"coordonnayY", "0"},
               {"largeur", "0"}, {"hauteur", "-3"}};
    EXPECT_EQ(InterpreterQueryString(lien.substr(lien.find('?') + 1), true), attendu) << lien;
}

// A pronunciation button clicked anywhere inside asks the window to play it:
// its recording when it names one, the form and the page's language, each
// value whole whatever it holds.
TEST_F(ScriptOuvrage, BoutonsDePrononciation)
{
    // The first target is the span within the button that names a recording. The second button
    // names none, and its link must still hold "fichiersAudios", with an empty value; its word
    // contains "&", "=" and a space.
    struct Cas {
        char const *cible;
        ParametresLien attendu;
    } const cas[] = {
        {"api1", {{"action", "LireFichiersAudios"}, {"typeAudio", "prononciation"}, {"fichiersAudios", "fr/maison1.mp3"},
                  {"mot", "maison"}, {"langue", "fr"}}},
        {"p2", {{"action", "LireFichiersAudios"}, {"typeAudio", "prononciation"}, {"fichiersAudios", ""},
                {"mot", "a&b=c d"}, {"langue", "en"}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.cible);
        size_t const avant = page.Navigations().size();
        ASSERT_TRUE(page.Clique((std::string("//*[@id='") + c.cible + "']").c_str())) << page.Erreur();
        EXPECT_TRUE(page.DefautEmpeche());
        ASSERT_EQ(page.Navigations().size(), avant + 1);
        std::string const lien = page.Navigations().back();
        EXPECT_EQ(lien.rfind("qorvdico:?", 0), 0u) << lien;
        // The pairs are separated first and the values percent-decoded afterwards. In the other
        // order, the word "a&b=c d" would be cut at its "&" and yield a false parameter "b".
        ParametresLien decode;
        for (auto const &[cle, valeur] : InterpreterQueryString(lien.substr(lien.find('?') + 1), true))
            decode[cle] = QUrl::fromPercentEncoding(QByteArray::fromStdString(valeur)).toStdString();
        EXPECT_EQ(decode, c.attendu) << lien;
    }
    // Not a button: nothing sent. The page function takes only buttons.
    size_t const avant = page.Navigations().size();
    // This element has the pronunciation class and a word but not the button role, and it is the
    // role that decides. The same element is then refused when passed straight to the function, as
    // are null and a number.
    ASSERT_TRUE(page.Clique("//*[@id='p3']"));
    EXPECT_EQ(page.Navigations().size(), avant);
    EXPECT_FALSE(Appelle(QStringLiteral("qorvPrononce(document.getElementById('p3'))")).toBool());
    EXPECT_FALSE(Appelle(QStringLiteral("qorvPrononce(null)")).toBool());
    EXPECT_FALSE(Appelle(QStringLiteral("qorvPrononce(12)")).toBool());
    EXPECT_EQ(page.Navigations().size(), avant);
    // The positive case of the direct call, without which the refusals above would also pass with
    // a function that always refuses.
    EXPECT_TRUE(Appelle(QStringLiteral("qorvPrononce(document.getElementById('p1'))")).toBool());
    EXPECT_EQ(page.Navigations().size(), avant + 1);
}

// Checks which way the link leaves: through the viewer's bridge object when the page has one, and
// not as a navigation as well.
TEST_F(ScriptOuvrage, LeLienPasseParLePontDeLAfficheur)
{
    // With the viewer's script, the links go through its bridge when the page has
    // one.
    ASSERT_TRUE(page.Charge(CheminScriptAfficheur())) << page.Erreur();
    // Stands for the web channel with the one object and method the link needs, and keeps each
    // link it receives in "recus".
    Appelle(QStringLiteral("var recus = []; window.channel = {objects: {InterfaceWebChannelDAfficheurHtmlQWebKit: "
                           "{EnvoieSignalTraiteUrlQorvProtocole: function (l) { recus.push(l); }}}};"));
    ASSERT_TRUE(page.Clique("//*[@id='f2']"));
    EXPECT_TRUE(page.Navigations().empty());
    // The page starts as "ofo", so clicking the second arrow opens the closed one and gives "ooo".
    EXPECT_EQ(PositionsDuLien(Appelle(QStringLiteral("recus[0]")).toString().toStdString()), "ooo");
}

TEST(ScriptOuvrageAbime, ValeursDeTravers)
{
    // Every function with values of every wrong kind, on a full page and on one
    // without a body nor any entry: nothing throws, nothing changes, nothing is
    // sent.
    fixture::AssureApplicationScriptsPage();
    // The functions that take a value and change the page. The ones that merely read it are called
    // separately after the loop.
    char const *const fonctions[] = {
        "masquerTraductions", "bascule_loc_def", "surlignePreposition", "afficherExemplesSupplementaires",
        "afficherDecoupageSyll", "choisirAlphabetPhonetique", "masquerTranscriptionsPhonetiques",
        "metsAccentPrononciation", "mets_positions_fleches", "mets_positions_toutes_fleches", "selectionne_id",
    };
    // The first, empty entry is a call without argument. Others come close to an accepted value,
    // such as '1' as a text where a number is expected, "qc" in small letters or "QC" with a space
    // after it. Some throw when converted, as do the Symbol and the objects with their own
    // toString or valueOf, so a function must check the type before converting.
    char const *const valeurs[] = {
        "", "undefined", "null", "''", "'1'", "'0'", "2", "-1", "0.5", "NaN", "Infinity", "{}", "[]", "[1]",
        "'qc'", "'QC '", "'o f'", "'inconnu'", "{toString: function () { throw new Error('piège'); }}",
        "{valueOf: function () { throw 1; }}", "Symbol('s')", "function () {}", "'x'.repeat(1000000)",
    };
    // The second document has no body and no element to act on, so that looking one up finds
    // nothing.
    for (char const *xhtml : {kPage, "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head/></html>"}) {
        // One page serves for all pairs of function and value, and its state is compared after the
        // loop. A change made by any call and not undone by a later one is therefore seen.
        fixture::ScriptsPage page(xhtml);
        ASSERT_TRUE(page.EstPret()) << page.Erreur();
        ASSERT_TRUE(page.Charge(CheminScriptOuvrage())) << page.Erreur();
        std::string const corps = page.Classes("//h:body");
        std::string const d1 = page.Classes("//*[@id='d1']");
        for (char const *f : fonctions)
            for (char const *v : valeurs) {
                // Both places are filled in one call, so a percent sign in a value could not be
                // taken for a placeholder.
                QString const appel = QStringLiteral("%1(%2)").arg(QLatin1String(f), QString::fromUtf8(v));
                QJSValue const r = page.Evalue(appel);
                ASSERT_FALSE(r.isError()) << appel.toStdString() << ": " << r.toString().toStdString();
                // A refusal may be false or undefined, since both convert to false here.
                EXPECT_FALSE(r.toBool()) << appel.toStdString();
            }
        EXPECT_EQ(page.Classes("//h:body"), corps);
        EXPECT_EQ(page.Classes("//*[@id='d1']"), d1);
        EXPECT_EQ(page.Evalue(QStringLiteral("donne_id_selectionne()")).toString(), QString());
        EXPECT_TRUE(page.Navigations().empty());
        // The answers the view reads are of their kind whatever the page holds.
        QJSValue const liste = page.Evalue(QStringLiteral("donne_liste_syns_visibles()"));
        // The list must be an array even on the page without a body, because callers join it
        // without testing it first.
        EXPECT_TRUE(liste.isArray());
        // Arguments that the function does not expect must be ignored.
        EXPECT_FALSE(page.Evalue(QStringLiteral("centre_selection_verticalement(1, 2)")).isError());
    }
}

// Covers three documents: undefined, an empty object without any method, and one whose lookups
// throw or return elements with a class name that is not a text.
TEST(ScriptOuvrageAbime, DocumentAbsentOuDeTravers)
{
    // The script loaded where the document is missing or odd still loads, and
    // its functions answer without throwing.
    fixture::AssureApplicationScriptsPage();
    for (char const *prelude :
         {"document = undefined; window.document = undefined;", "document = {}; window.document = {};",
          "window.document = {body: {className: 5}, getElementsByClassName: function () { throw 1; },"
          "getElementById: function () { return {className: null}; }}; document = window.document;"}) {
        // A new page for each case, because the prelude replaces the document for good. It has to
        // run before the script loads, since loading itself is part of what is tested.
        fixture::ScriptsPage page(kPage);
        ASSERT_TRUE(page.EstPret()) << page.Erreur();
        ASSERT_FALSE(page.Evalue(QString::fromUtf8(prelude)).isError()) << prelude;
        ASSERT_TRUE(page.Charge(CheminScriptOuvrage())) << prelude << ": " << page.Erreur();
        for (char const *appel : {"masquerTraductions(1)", "metsAccentPrononciation('QC')", "selectionne_id('syn_ident_1')",
                                  "mets_positions_fleches('o')", "mets_positions_toutes_fleches('o')",
                                  "donne_liste_syns_visibles()", "centre_selection_verticalement()",
                                  "donne_id_selectionne()", "qorvBoutonPlus(null)"}) {
            QJSValue const r = page.Evalue(QString::fromUtf8(appel));
            // The answers are not compared, as they have no useful value on such a document; it is
            // enough that no exception comes out. The null passed to qorvBoutonPlus stands for a
            // missing button.
            EXPECT_FALSE(r.isError()) << prelude << " " << appel << ": " << r.toString().toStdString();
        }
    }
}

// ---------------------------------------------------------------- real engine

// The staged style and scripts on the web engine: each option changes what the
// page shows (its computed style), the walk sees what is laid out, and the "+"
// button's link reaches the viewer.
class ScriptOuvrageReel : public ::testing::Test {
protected:
    // Shows a real window, since sizes and visibility depend on a layout, then loads the page and
    // waits until it can be used. The waits go from the general to the particular: JavaScript
    // answers, then the work's script is loaded, then the web channel has its objects. A link sent
    // before that last step would have no bridge to go through.
    void SetUp() override
    {
        QString const dossier = qEnvironmentVariable("QUORVEL_STAGE_DIR") + QStringLiteral("/Ling/AffichageDictionnaires");
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(600, 400);
        auto *disposition = new QVBoxLayout(fenetre.get());
        // The factory returns a more general type, and the tests need the concrete viewer. The
        // assertion comes before the first use, so another kind of viewer fails here and not
        // through a null pointer.
        afficheur = dynamic_cast<DAfficheurHtmlQWebKit *>(CreeAfficheurHtml(fenetre.get(), nullptr));
        ASSERT_NE(afficheur, nullptr);
        disposition->addWidget(afficheur);
        fenetre->show();
        // Given before the page, which names its style sheet and scripts by bare file names and so
        // depends on this folder to find them.
        afficheur->PrendsCheminContenu(UniChaine(dossier));
        afficheur->PrendsHtml(
            UniChaine(QStringLiteral(
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"/>"
                "<link rel=\"stylesheet\" href=\"dicos_quorvel.css\"/>"
                "<script src=\"quorvel_afficheur.js\"></script><script src=\"quorvel_ouvrage.js\"></script>"
                "</head><body class=\"dicos\">"
                "<a id=\"plus\" class=\"bouton_plus\" href=\"#\">+</a>"
                "<div class=\"traductions\" id=\"trad\">door</div>"
                "<div class=\"locution\"><div class=\"definition\" id=\"defloc\">d</div></div>"
                "<div class=\"definition\" id=\"def\">d</div>"
                "<span class=\"prep\" id=\"prep\">de</span>"
                "<span class=\"liste_prononciations\" id=\"pron\"><span class=\"transcription api\" id=\"api\">"
                "<span class=\"avec_decoupage\" id=\"avec\">a</span><span class=\"sans_decoupage\" id=\"sans\">b</span>"
                "</span><span class=\"transcription maison\" id=\"maison\">c</span></span>"
                "<p><a class=\"syn\" id=\"syn_ident_1\" href=\"#\">chat</a> "
                "<span class=\"cachee\"><a class=\"syn\" id=\"syn_ident_2\" href=\"#\">matou</a></span> "
                "<a class=\"syn\" id=\"syn_ident_3\" href=\"#\">félin</a></p>"
                "<div class=\"deplieur ouvert\" id=\"d1\"><span class=\"fleche\" id=\"f1\">▸</span>"
                "<div class=\"depliable\" id=\"corps1\">x</div></div>"
                "</body></html>")),
            false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return afficheur->JavascriptEstAccessible(); }, 30000));
        // The condition is a text because Evalue returns one; typeof answers "undefined" without
        // throwing while the script is not there yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Evalue(QStringLiteral("typeof masquerTraductions")) == "function"; },
                                    10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Evalue(QStringLiteral("String(!!(window.channel && window.channel.objects))")) == "true"; },
            10000));
    }

    QString Evalue(QString const &script) { return essais_ouvrages::Evalue(afficheur, script); }

    // Reads the computed style, so it takes in the sheet and the classes together. It tells the
    // element's own display: one inside a hidden block does not become "none" for that. An unknown
    // id makes the script throw.
    QString Affichage(char const *id)
    {
        return Evalue(QStringLiteral("getComputedStyle(document.getElementById('%1')).display").arg(QLatin1String(id)));
    }

    std::unique_ptr<QWidget> fenetre;
    // Not owned here: the window is its parent and destroys it.
    DAfficheurHtmlQWebKit *afficheur = nullptr;
};

TEST_F(ScriptOuvrageReel, ChaqueOptionChangeCeQueLaPageMontre)
{
    // After each call, the elements hidden; every other element of the table is
    // shown.
    char const *const tous[] = {"trad", "defloc", "def", "pron", "api", "maison", "avec", "sans", "corps1"};
    // Options add up from row to row. Once afficherDecoupageSyll(0) has hidden "avec", it appears
    // in every later row, whatever that row calls. The first row evaluates a plain 1 to check that
    // nothing is hidden at the start.
    struct Cas {
        char const *appel;
        std::vector<char const *> caches;
    } const cas[] = {
        {"1", {}},
        {"masquerTraductions(1)", {"trad"}},
        {"masquerTraductions(0)", {}},
        {"bascule_loc_def(0)", {"defloc"}},
        {"bascule_loc_def(1)", {}},
        {"afficherDecoupageSyll(1)", {"sans"}},
        {"afficherDecoupageSyll(0)", {"avec"}},
        {"choisirAlphabetPhonetique(1)", {"avec", "maison"}},
        {"choisirAlphabetPhonetique(0)", {"avec", "api"}},
        // The page's own alphabet switch adds "alphabet_api" alone: one notation
        // is still shown.
        {"document.body.classList.add('alphabet_api')", {"avec", "maison"}},
        {"choisirAlphabetPhonetique(0)", {"avec", "api"}},
        // (Under a hidden block an element keeps its own display.)
        {"masquerTranscriptionsPhonetiques(1)", {"pron", "avec", "api"}},
        {"masquerTranscriptionsPhonetiques(0)", {"avec", "api"}},
        {"mets_positions_fleches('f')", {"avec", "api", "corps1"}},
        {"mets_positions_fleches('o')", {"avec", "api"}},
    };
    for (Cas const &c : cas) {
        Evalue(QString::fromUtf8(c.appel));
        for (char const *id : tous) {
            // Compares the texts and not the pointers, since equal literals need not share an
            // address.
            bool const cache = std::find_if(c.caches.begin(), c.caches.end(), [&](char const *x) {
                                   return std::string(x) == id;
                               }) != c.caches.end();
            EXPECT_EQ(Affichage(id) == QStringLiteral("none"), cache) << c.appel << ": " << id;
        }
    }
    // The highlighted prepositions take the highlight colour.
    QString const sans = Evalue(QStringLiteral("getComputedStyle(document.getElementById('prep')).backgroundColor"));
    Evalue(QStringLiteral("surlignePreposition(1)"));
    EXPECT_NE(Evalue(QStringLiteral("getComputedStyle(document.getElementById('prep')).backgroundColor")), sans);
    Evalue(QStringLiteral("surlignePreposition(0)"));
    EXPECT_EQ(Evalue(QStringLiteral("getComputedStyle(document.getElementById('prep')).backgroundColor")), sans);
}

// Repeats on the web engine what the stub page cannot show: visibility decided by the style sheet,
// true sizes, and links that travel through the channel to the viewer's signal.
TEST_F(ScriptOuvrageReel, MarcheEtBoutonPlusSurLeMoteur)
{
    // What is laid out only, as a list of texts the view reads.
    EXPECT_EQ(Evalue(QStringLiteral("donne_liste_syns_visibles().join('|')")), QStringLiteral("syn_ident_1|syn_ident_3"));
    Evalue(QStringLiteral("selectionne_id('syn_ident_3')"));
    EXPECT_EQ(Evalue(QStringLiteral("document.querySelector('a.syn.selectionne').id")), QStringLiteral("syn_ident_3"));
    // Where the stub without a layout answered false, a laid-out entry makes the function answer
    // true.
    EXPECT_EQ(Evalue(QStringLiteral("String(centre_selection_verticalement())")), QStringLiteral("true"));

    QSignalSpy url(afficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay);
    // The final 1 gives the evaluation a simple value to return. The signal arrives later through
    // the channel, hence the wait on the spy below.
    Evalue(QStringLiteral("document.getElementById('plus').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return url.count() == 1; }, 5000));
    QUrl const lien = url.last().first().toUrl();
    EXPECT_EQ(lien.scheme(), QStringLiteral("qorvdico"));
    // The query is taken fully encoded, so that separators inside a value stay escaped until the
    // pairs have been split.
    ParametresLien p = InterpreterQueryString(lien.query(QUrl::FullyEncoded).toStdString(), true);
    EXPECT_EQ(p["action"], "BoutonPlus") << lien.toString().toStdString();
    // The exact size depends on the fonts, so any positive one is accepted. std::stoi throws on a
    // text that is not a number, which fails the test too.
    EXPECT_GT(std::stoi(p["largeur"]), 0) << lien.toString().toStdString();
    EXPECT_GT(std::stoi(p["hauteur"]), 0) << lien.toString().toStdString();

    Evalue(QStringLiteral("document.getElementById('f1').click(); 1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return url.count() == 2; }, 5000));
    p = InterpreterQueryString(url.last().first().toUrl().query(QUrl::FullyEncoded).toStdString(), true);
    EXPECT_EQ(p["action"], "changementEtatAfficheur");
    // This page has a single expander, so closing it gives one letter. The value is checked with
    // its "fleches=" prefix, the part that PositionsDuLien drops in the other tests.
    EXPECT_EQ(p["parametresPresentation"], "fleches=f");
    EXPECT_EQ(Affichage("corps1"), QStringLiteral("none"));
}

} // namespace
