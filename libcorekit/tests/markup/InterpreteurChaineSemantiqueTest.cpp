/*
 * Runs the tag interpreter over both string classes and compares the complete rewritten text with
 * a literal. The first fixture fills the table held by an interpreter object and calls Interprete
 * on it. The second hands a table to static entry points: DonneChaineFormatee throws on malformed
 * markup, while DonneChaineFormateeAssert returns the text without its tags and raises a flag.
 * Most tests loop over rows of a small struct and put the row's name in the failure trace.
 * Captured log lines live in a static list, emptied whenever a JournalBalisage is built.
 */
#include "libcorekit/markup/InterpreteurChaineSemantique.h"

#include <string>
#include <string_view>
#include <vector>

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The two overloads bring both string classes to std::u16string, so a templated test can compare
// either result with the same literal.
std::u16string Texte(UniChaine const &s)
{
    return s.Texte();
}

std::u16string Texte(nbk::ChaineN const &s)
{
    return std::u16string(s.Prete());
}

// Every case runs through both string classes.
template <typename Chaine>
class InterpreteurTest : public testing::Test {
protected:
    using Interpreteur = InterpreteurChaineSemantiqueT<Chaine>;

    // The about window's colours, a line break, and a tag whose tags go.
    static Interpreteur Fenetre()
    {
        // A key is what stands between the angle brackets of the opening tag, without the
        // brackets. The function stored under it receives the pair once its closing tag is known.
        Interpreteur i;
        auto &table = i.DonneTable();
        table[Chaine(u"r")] =
            Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<font color = \"red\">"), Chaine(u"</font>"));
        table[Chaine(u"gris")] =
            Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<font color = \"gray\">"), Chaine(u"</font>"));
        // The slash belongs to the key of a self-closing tag. Such a tag has no closing half, so
        // the second replacement is empty and "a<br/>b" gives "a<br>b".
        table[Chaine(u"br/")] = Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<br>"), Chaine());
        // The attributes are part of the key, yet the closing tag repeats the name alone: "<font
        // color=x>z</font>" gives "[z]".
        table[Chaine(u"font color=x")] =
            Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"["), Chaine(u"]"));
        table[Chaine(u"superbref")] = Interpreteur::CreeFonctionSupprimerBalises();
        table[Chaine(u"moins/")] = Interpreteur::CreeFonctionSupprimerBalises();
        return i;
    }

    static std::u16string Interprete(std::u16string_view source)
    {
        // A new interpreter is built for each call, so no case can see a table changed by another.
        return Texte(Fenetre().Interprete(Chaine(source)));
    }
};

using Classes = testing::Types<UniChaine, nbk::ChaineN>;
TYPED_TEST_SUITE(InterpreteurTest, Classes);

// The views point at string literals, which live as long as the program, so static arrays of rows
// can hold them without owning any text.
struct Cas {
    char const *nom;
    std::u16string_view source;
    std::u16string_view attendu;
};

TYPED_TEST(InterpreteurTest, RewritesKnownTagsAndLeavesTheRest)
{
    // Two rows fix the order of the work. Entities are decoded even when no tag is rewritten, as
    // after a leading "</r>". They are decoded too late to make tags: "<r>&lt;r&gt;</r>" keeps a
    // literal "<r>" inside the red font instead of opening a second pair.
    static Cas const kCas[] = {
        {"vide", u"", u""},
        {"sans balise, entites decodees", u"a &lt; b &amp; c", u"a < b & c"},
        {"paire", u"un <r>mot</r> ici", u"un <font color = \"red\">mot</font> ici"},
        {"paires imbriquees", u"<gris>a <r>b</r> c</gris>!",
         u"<font color = \"gray\">a <font color = \"red\">b</font> c</font>!"},
        {"soeurs imbriquees", u"<gris><r>a</r>-<r>b</r><br/></gris>",
         u"<font color = \"gray\"><font color = \"red\">a</font>-<font color = \"red\">b</font><br></font>"},
        {"autofermante", u"a<br/>b", u"a<br>b"},
        {"autofermante supprimee", u"a<moins/>b<inconnue/>c", u"ab<inconnue/>c"},
        {"paire inconnue", u"<i>x</i> <r>y</r>", u"<i>x</i> <font color = \"red\">y</font>"},
        {"attributs, fermee par le nom", u"<font color=x>z</font>", u"[z]"},
        {"balises supprimees, contenu garde", u"<superbref>court <r>rouge</r></superbref> fin",
         u"court <font color = \"red\">rouge</font> fin"},
        {"fermante d'abord: rien n'est reecrit", u"</r><r>x</r> &gt;", u"</r><r>x</r> >"},
        {"entite d'un chevron dans une paire", u"<r>&lt;r&gt;</r>", u"<font color = \"red\"><r></font>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TestFixture::Interprete(c.source), std::u16string(c.attendu));
    }
}

// A literal "<" that opens no complete tag is text; the tags around it are
// still rewritten.
TYPED_TEST(InterpreteurTest, StrayAngleBracketStaysText)
{
    // The search for ">" has to give up at the next "<". In "<r>a < b</r>" the stray bracket would
    // otherwise swallow "< b</r>" as one tag and leave the pair without its end. In "3<<r>4</r>"
    // the tag starts at the second bracket.
    static Cas const kCas[] = {
        {"chevron sans fermeture", u"a <r>b</r> < c", u"a <font color = \"red\">b</font> < c"},
        {"chevron final", u"<r>b</r><", u"<font color = \"red\">b</font><"},
        {"chevron avant une balise", u"x < <r>y</r> z", u"x < <font color = \"red\">y</font> z"},
        {"chevron colle a une balise", u"3<<r>4</r>", u"3<<font color = \"red\">4</font>"},
        {"chevron dans le texte d'une paire", u"<r>a < b</r>", u"<font color = \"red\">a < b</font>"},
        {"chevron fermant seul", u"a > b <r>c</r>", u"a > b <font color = \"red\">c</font>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TestFixture::Interprete(c.source), std::u16string(c.attendu));
    }
}

// The debug lines of the markup category, while a test runs.
struct JournalBalisage {
    // Static because Qt takes a plain function pointer as message handler: the lambda below can
    // capture nothing and needs a place it can reach without an object.
    static inline std::vector<std::string> lignes;
    QtMessageHandler precedent;
    JournalBalisage()
    {
        lignes.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("quorvel.corekit.markup.debug=true"));
        // The handler is process-wide and does not pass messages on, so other categories and
        // levels are dropped while the object lives. The null test comes before the string_view,
        // which may not be built from a null pointer.
        precedent = qInstallMessageHandler([](QtMsgType type, QMessageLogContext const &contexte, QString const &m) {
            if (type == QtDebugMsg && contexte.category != nullptr &&
                std::string_view(contexte.category) == "quorvel.corekit.markup")
                lignes.push_back(m.toStdString());
        });
    }
    ~JournalBalisage()
    {
        // Done in the destructor so that the earlier handler comes back even when a failed ASSERT
        // leaves the test early.
        qInstallMessageHandler(precedent);
        QLoggingCategory::setFilterRules(QString());
    }
};

// Malformed markup throws; the log gives the offending tag's position and
// nothing of the text, and nothing reaches the standard output.
TYPED_TEST(InterpreteurTest, MalformedMarkupThrowsTheInterpreter)
{
    using Interpreteur = typename TestFixture::Interpreteur;
    // This local struct hides the Cas declared above for the rest of the test.
    struct Cas {
        std::u16string_view source;
        char const *position; // as the log line gives it
        char const *mot;      // a piece of the text the log must not show
    };
    // Positions count UTF-16 units from the start of the source. In "<r>secret</gris>" the tag
    // takes 3 units and the word 6, so the wrong closing tag is at 9, of 9 + 7 = 16. An opening
    // tag never closed is reported at its own place, hence 0 in the first row. The hidden words
    // include tag names and an attribute value, not just plain text.
    static Cas const kCas[] = {
        {u"<r>secret jamais fermé", "at unit 0 of 22", "secret"},
        {u"<r>secret</gris>", "at unit 9 of 16", "gris"},
        {u"<gris><r>secret</gris></r>", "at unit 15 of 26", "secret"},
        {u"a secret <r>b</r> <r>", "at unit 18 of 21", "secret"},
        {u"<r>secret</rouge>", "at unit 9 of 17", "rouge"},
        {u"<font color=secret>y</fon>", "at unit 20 of 26", "secret"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(nbk::to_string(nbk::ChaineN(c.source)));
        JournalBalisage journal;
        testing::internal::CaptureStdout();
        bool lancee = false;
        try {
            TestFixture::Fenetre().Interprete(TypeParam(c.source));
        } catch (Interpreteur const &e) {
            lancee = true;
            // The exception is itself an interpreter, but it carries none of the entries of the
            // one that failed.
            EXPECT_TRUE(e.DonneTable().empty());
        }
        // Fetched before the ASSERT below, which returns on failure: googletest allows one capture
        // of the standard output at a time, and one left open would break the next.
        std::string const sortie = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(lancee);
        EXPECT_EQ(sortie, "") << "the text never goes to the standard output";
        ASSERT_EQ(JournalBalisage::lignes.size(), 1u);
        std::string const &ligne = JournalBalisage::lignes[0];
        EXPECT_NE(ligne.find(c.position), std::string::npos) << ligne;
        EXPECT_EQ(ligne.find(c.mot), std::string::npos) << ligne;
    }
}

// A long text with few tags is one pass: a megabyte of words, stray "<" and
// entities comes back whole, its one pair rewritten and its entities decoded.
TYPED_TEST(InterpreteurTest, LongTextInOnePass)
{
    std::u16string source;
    // Each lap adds 22 units with a "<" and no literal ">", so the first ">" of the text is in the
    // final pair. Scanning from every stray bracket to that point would take quadratic time.
    while (source.size() < 1024 * 1024)
        source += u"mot < autre &lt;b&gt; ";
    source += u"<r>fin</r>";
    std::u16string const r = TestFixture::Interprete(source);
    EXPECT_TRUE(r.ends_with(u"<font color = \"red\">fin</font>"));
    EXPECT_TRUE(r.starts_with(u"mot < autre <b> mot"));
    EXPECT_EQ(r.find(u"&lt;"), std::u16string::npos);
}

// A function may be called with the spans a pair had in the rewritten text:
// record them to check that nested rewriting moved them right.
TYPED_TEST(InterpreteurTest, SpansFollowEarlierRewrites)
{
    using Interpreteur = typename TestFixture::Interpreteur;
    using Empan = typename Interpreteur::Empan;
    std::vector<std::pair<uint32_t, uint32_t>> vus;
    Interpreteur i;
    // The replacements are as long as the tags they replace, 3 and 4 units, and consist of angle
    // brackets. The expected text keeps them as they are: what a function wrote is not taken for
    // markup again.
    i.DonneTable()[TypeParam(u"b")] = Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(TypeParam(u"<<<"),
                                                                                         TypeParam(u">>>>"));
    // Leaves the text alone and returns the length of the whole pair, from the start of the
    // opening tag to the end of the closing one: 21 + 4 - 0 = 25 for the first, 29 + 4 - 25 = 8
    // for the second.
    i.DonneTable()[TypeParam(u"e")] = [&vus](TypeParam *, Empan &o, Empan &c) {
        vus.emplace_back(o.debut, c.debut);
        return static_cast<int>(c.debut + c.longueur - o.debut);
    };
    auto const r = i.Interprete(TypeParam(u"<e>0<b>1</b>2<b>3</b></e><e>4</e>"));
    EXPECT_EQ(Texte(r), u"<e>0<<<1>>>>2<<<3>>>></e><e>4</e>");
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0], std::make_pair(0u, 21u));
    EXPECT_EQ(vus[1], std::make_pair(25u, 29u));
}

TYPED_TEST(InterpreteurTest, EmptyEntriesDoNotRewrite)
{
    using Interpreteur = typename TestFixture::Interpreteur;
    Interpreteur i;
    // Indexing alone creates the entry, so the pair is found in the table but has no function to
    // call. Both tags must then stay in place.
    i.DonneTable()[TypeParam(u"r")]; // filled later by a window, still empty here
    EXPECT_EQ(Texte(i.Interprete(TypeParam(u"<r>x</r>"))), u"<r>x</r>");
}

} // namespace

namespace {

// An empty tag "<>" is text, and nesting is bounded: both through the window
// tables' entry point as well.
TYPED_TEST(InterpreteurTest, EmptyTagIsTextAndNestingIsBounded)
{
    using Interpreteur = typename TestFixture::Interpreteur;
    EXPECT_EQ(TestFixture::Interprete(u"<r>x<></r>"), u"<font color = \"red\">x<></font>");
    EXPECT_EQ(TestFixture::Interprete(u"<><r>y</r><>"), u"<><font color = \"red\">y</font><>");
    std::u16string profond;
    // The pairs are all properly closed, so depth is the one reason left for the interpreter to
    // throw.
    for (int i = 0; i < 300000; ++i)
        profond += u"<r>";
    profond += u"x";
    for (int i = 0; i < 300000; ++i)
        profond += u"</r>";
    EXPECT_THROW(TestFixture::Fenetre().Interprete(TypeParam(profond)), Interpreteur);
}

} // namespace

namespace {

// The engine texts' entry points: tables keyed by UniChaine whatever the output.
template <typename Chaine>
class DonneChaineFormateeTest : public testing::Test {
protected:
    using Interpreteur = InterpreteurChaineSemantiqueT<Chaine>;
    using Table = typename Interpreteur::TableBalises;

    // The analysis tags the corrector rewrites into spans.
    static Table Analyse()
    {
        // Keys are UniChaine even when the replacements are of the other class, because these
        // entry points take their input as UniChaine and produce the class under test.
        Table t;
        t[UniChaine(u"changement")] = Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(
            Chaine(u"<span class=\"changement\">"), Chaine(u"</span>"));
        t[UniChaine(u"etiquetteSecondaire")] = Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(
            Chaine(u"<span class=\"etiquetteSecondaire\">"), Chaine(u"</span>"));
        t[UniChaine(u"br/")] = Interpreteur::CreeFonctionRemplacerBalisesAvecTexte(Chaine(u"<br>"), Chaine());
        return t;
    }
};

TYPED_TEST_SUITE(DonneChaineFormateeTest, Classes);

TYPED_TEST(DonneChaineFormateeTest, FindsTheTagsOfAText)
{
    using I = typename TestFixture::Interpreteur;
    using L = typename I::ListeBalises;
    struct CasBalises {
        char const *nom;
        std::u16string_view texte;
        L attendu;
    };
    // Each expected item is a start and a length: in "a<b>c</b>" the tags are at 1 for 3 units and
    // at 5 for 4. Closing tags are listed like opening ones, and "<>" is listed too, although the
    // rewriting below leaves it as text.
    CasBalises const kCas[] = {
        {"deux balises", u"a<b>c</b>", {{1, 3}, {5, 4}}},
        {"sans fin: la recherche s'arrete", u"<b>x<y", {{0, 3}}},
        {"chevron egare", u"<a <b>c", {{3, 3}}},
        {"chevron final", u"x<", {}},
        {"vide", u"", {}},
        {"balise vide", u"<>", {{0, 2}}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(I::TrouveBalises(UniChaine(c.texte)), c.attendu);
    }
}

TYPED_TEST(DonneChaineFormateeTest, RewritesTheAnalysisTags)
{
    using I = typename TestFixture::Interpreteur;
    // The lookup uses everything inside the brackets, so "changement de=\"1\"" does not find the
    // entry "changement". The pair is still matched by name, which is why it passes through
    // unchanged instead of failing.
    static Cas const kCas[] = {
        {"changement", u"a <changement>x</changement> b", u"a <span class=\"changement\">x</span> b"},
        {"attributs: appariee sans fonction", u"<changement de=\"1\">x</changement>",
         u"<changement de=\"1\">x</changement>"},
        {"de l'interieur vers l'exterieur",
         u"<etiquetteSecondaire>a <changement>b</changement> c</etiquetteSecondaire>!",
         u"<span class=\"etiquetteSecondaire\">a <span class=\"changement\">b</span> c</span>!"},
        {"paire inconnue", u"<z>y</z> <changement>q</changement>", u"<z>y</z> <span class=\"changement\">q</span>"},
        {"sans chevron", u"texte &amp; fin", u"texte & fin"},
        {"autofermante", u"a<br/>b", u"a<br>b"},
        {"balise vide sautee", u"<changement>x<></changement>", u"<span class=\"changement\">x<></span>"},
        {"balise vide seule", u"a <> b", u"a <> b"},
        {"vide", u"", u""},
    };
    auto const table = TestFixture::Analyse();
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Texte(I::DonneChaineFormatee(UniChaine(c.source), table)), std::u16string(c.attendu));
        bool echec = false;
        // On well-formed input the two forms must agree and the flag must stay down.
        EXPECT_EQ(Texte(I::DonneChaineFormateeAssert(UniChaine(c.source), table, &echec)), std::u16string(c.attendu));
        EXPECT_FALSE(echec);
    }
}

// The entry of the empty key sees the whole text first.
TYPED_TEST(DonneChaineFormateeTest, EmptyKeyEntrySeesTheWholeText)
{
    using I = typename TestFixture::Interpreteur;
    using Empan = typename I::Empan;
    auto table = TestFixture::Analyse();
    std::vector<std::pair<uint32_t, uint32_t>> vus;
    // For the empty key the spans frame the whole text: the opening one starts at 0 and the
    // closing one at its end, 3 for "abc". The function changes the text through the pointer and
    // returns the new length, 3 + 1 = 4.
    table[UniChaine()] = [&vus](TypeParam *texte, Empan &o, Empan &f) {
        vus.emplace_back(o.debut, f.debut);
        *texte = TypeParam(u"[") + *texte;
        return static_cast<int>(f.debut + 1);
    };
    // The prefix shifts the text: the tags found on the input are rewritten one
    // unit early, which is the empty entry's own business.
    auto const r = I::DonneChaineFormatee(UniChaine(u"abc"), table);
    EXPECT_EQ(Texte(r), u"[abc");
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0], std::make_pair(0u, 3u));
}

TYPED_TEST(DonneChaineFormateeTest, MalformedTextsFailAndTheAssertFormFallsBack)
{
    using I = typename TestFixture::Interpreteur;
    struct CasEchec {
        char const *nom;
        std::u16string source;
        std::u16string repli;
    };
    std::u16string profond;
    // The "<=" gives one level more than the bound, the smallest depth that must be refused.
    for (int i = 0; i <= I::kProfondeurMax; ++i)
        profond += u"<changement>";
    profond += u"x";
    for (int i = 0; i <= I::kProfondeurMax; ++i)
        profond += u"</changement>";
    std::u16string tresProfond;
    for (int i = 0; i < 200000; ++i)
        tresProfond += u"<a>";
    CasEchec const kCas[] = {
        {"ouvrante en dernier", u"a <changement>b", u"a b"},
        {"fermee par une autre", u"<changement>b</etiquetteSecondaire> &lt;", u"b <"},
        {"trop profond", profond, u"x"},
        {"tres profond", tresProfond, u""},
    };
    auto const table = TestFixture::Analyse();
    for (CasEchec const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_THROW(I::DonneChaineFormatee(UniChaine(c.source), table), I);
        bool echec = false;
        auto const r = I::DonneChaineFormateeAssert(UniChaine(c.source), table, &echec);
        EXPECT_TRUE(echec);
        // The fallback is compared with the source cleaned by NettoieHTML, so the test follows
        // that method's rules for tags and entities.
        UniChaine attendu(c.source);
        attendu.NettoieHTML();
        EXPECT_EQ(Texte(r), attendu.Texte());
        // The flag is optional: a null pointer must be accepted on the failing path too.
        EXPECT_NO_THROW(I::DonneChaineFormateeAssert(UniChaine(c.source), table, nullptr));
    }
    // Nesting up to the bound is rewritten.
    std::u16string limite;
    // Exactly kProfondeurMax levels, so the bound itself is still allowed.
    for (int i = 0; i < I::kProfondeurMax; ++i)
        limite += u"<changement>";
    for (int i = 0; i < I::kProfondeurMax; ++i)
        limite += u"</changement>";
    EXPECT_NO_THROW(I::DonneChaineFormatee(UniChaine(limite), table));
}

// A handler that throws: the assert form falls back.
TYPED_TEST(DonneChaineFormateeTest, ThrowingHandlerFallsBack)
{
    using I = typename TestFixture::Interpreteur;
    using Empan = typename I::Empan;
    typename I::TableBalises table;
    // Throws a standard exception rather than an interpreter, so the fallback must cover failures
    // of the handlers as well as malformed markup.
    table[UniChaine(u"b")] = [](TypeParam *, Empan &, Empan &) -> int { throw std::runtime_error("x"); };
    bool echec = false;
    EXPECT_EQ(Texte(I::DonneChaineFormateeAssert(UniChaine(u"<b>gras</b>"), table, &echec)), u"gras");
    EXPECT_TRUE(echec);
}

} // namespace
