/*
 * Checks the path of rich text from typing, pasting or setting HTML, through a QTextDocument, to
 * the limited HTML that comes out. The conversion is tested first on documents built run by run
 * and on hostile or huge HTML, then the link editor on its own, then the two editors through real
 * key and mouse events. Expected values are mostly exact HTML strings, so the order of nested tags
 * matters. The clipboard and the installed Ouvreur are shared by the whole process, so the tests
 * that need them set them before use.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "libcorekit/platform/Ouvreur.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/composites/EditeurDeLien.h"
#include "libguikit/composites/HtmlLimite.h"
#include "libguikit/views/DLineEdit.h"

namespace {

// One run of a test document: its text and format; `paragraphe` starts a new
// paragraph before it.
struct Run {
    // With its constructors, Run is not an aggregate. The two implicit ones let a case write a
    // plain run as a braced string, while Lien, Para and Gras set the other fields by name.
    Run() = default;
    Run(char const *t) : texte(QString::fromUtf8(t)) {}
    Run(QString t) : texte(std::move(t)) {}
    QString texte;
    bool gras = false;
    bool italique = false;
    QString lien;
    bool paragraphe = false;
};

// Expects an empty document, since the cursor starts at position 0. A run that starts a paragraph
// inserts its block before its text, so an empty Para still adds an empty paragraph.
void Remplis(QTextDocument &document, std::vector<Run> const &runs)
{
    QTextCursor curseur(&document);
    for (Run const &r : runs) {
        if (r.paragraphe)
            curseur.insertBlock();
        // A fresh format for each run, with weight and italics set outright, keeps a run from
        // inheriting the bold or the link of the one before it.
        QTextCharFormat format;
        format.setFontWeight(r.gras ? QFont::Bold : QFont::Normal);
        format.setFontItalic(r.italique);
        if (!r.lien.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(r.lien);
        }
        curseur.insertText(r.texte, format);
    }
}

struct CasConversion {
    char const *nom;
    std::vector<Run> runs;
    // Limit in characters of visible text, passed to ConvertisEnHtmlLimite; tags do not count and
    // a paragraph break counts as one.
    int maximum;
    QString attendu;
};

// The largest value of a 32-bit int, so no document here reaches it.
constexpr int kSansLimite = 2147483647;

Run Lien(QString texte, QString adresse, bool gras = false)
{
    Run r;
    r.texte = std::move(texte);
    r.lien = std::move(adresse);
    r.gras = gras;
    return r;
}

Run Para(QString texte)
{
    Run r;
    r.texte = std::move(texte);
    r.paragraphe = true;
    return r;
}

Run Gras(QString texte, bool italique = false)
{
    Run r;
    r.texte = std::move(texte);
    r.gras = true;
    r.italique = italique;
    return r;
}

// Each case pairs runs with the exact HTML expected, and its name appears in the trace when it
// fails. The helpers are needed because a braced string can give the text but no format.
std::vector<CasConversion> CasDeConversion()
{
    // Opening tags as the converter writes them, class first and then address; shared by the cases
    // so that they differ just in what follows the tag.
    QString const a = QStringLiteral("<a class=\"lien_externe\" href=\"https://a.fr/\">");
    QString const b = QStringLiteral("<a class=\"lien_externe\" href=\"https://b.fr/\">");
    // Neighbouring runs with the same address share one anchor, with bold nested inside it; a
    // different address or a new paragraph closes it. For the limit, "ab" then "cd" cut at 4 gives
    // two letters, one break and "c". Cut at 2, the break after "ab" is still written, but further
    // empty paragraphs are not. A cut inside a link still closes its tag.
    return {
        {"gras", {{"a"}, Gras("b")}, kSansLimite, "a<b>b</b>"},
        {"italique_enferme_gras", {Gras("texte", true)}, kSansLimite, "<i><b>texte</b></i>"},
        {"paragraphes", {{"a"}, Para("b")}, kSansLimite, "a<br/>b"},
        {"saut_de_ligne", {{QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b")}}, kSansLimite, "a<br/>b"},
        {"lien_puis_texte", {Lien("x", "https://a.fr/"), {"y"}}, kSansLimite, a + "x</a>y"},
        {"lien_sur_deux_runs", {Lien("x", "https://a.fr/", true), Lien("y", "https://a.fr/")}, kSansLimite,
         a + "<b>x</b>y</a>"},
        {"deux_liens_adjacents", {Lien("x", "https://a.fr/"), Lien("y", "https://b.fr/")}, kSansLimite,
         a + "x</a>" + b + "y</a>"},
        {"lien_en_fin_de_paragraphe", {Lien("x", "https://a.fr/"), Para("z")}, kSansLimite, a + "x</a><br/>z"},
        {"coupe_a_3", {{"abcdef"}}, 3, "abc"},
        {"coupe_apres_saut", {{"ab"}, Para("cd")}, 4, "ab<br/>c"},
        {"coupe_au_saut", {{"ab"}, Para("cd")}, 2, "ab<br/>"},
        {"coupe_dans_lien", {Lien("abcdef", "https://a.fr/")}, 2, a + "ab</a>"},
        {"maximum_nul", {{"abc"}}, 0, ""},
        {"document_vide", {}, kSansLimite, ""},
        {"echappement", {{"<b>&\"'x"}}, kSansLimite, "&lt;b&gt;&amp;&quot;&apos;x"},
        {"texte_commencant_par_html", {{"<html><script>x</script>"}}, kSansLimite,
         "&lt;html&gt;&lt;script&gt;x&lt;/script&gt;"},
        {"paragraphes_vides_au_dela", {{"ab"}, Para(""), Para(""), Para("cd")}, 2, "ab<br/>"},
        // Links the notes may not keep: their text stays.
        {"lien_javascript", {Lien("x", "javascript:alert(1)")}, kSansLimite, "x"},
        {"lien_fichier", {Lien("x", "file:///etc/passwd")}, kSansLimite, "x"},
        {"lien_echappe", {Lien("x", "https://a.fr/?a=1&b=\"2\"")}, kSansLimite,
         "<a class=\"lien_externe\" href=\"https://a.fr/?a=1&amp;b=&quot;2&quot;\">x</a>"},
    };
}

} // namespace

TEST(HtmlLimite, ConversionDeDocumentsConstruits)
{
    for (CasConversion const &c : CasDeConversion()) {
        SCOPED_TRACE(c.nom);
        QTextDocument document;
        Remplis(document, c.runs);
        EXPECT_EQ(ConvertisEnHtmlLimite(document, c.maximum), c.attendu);
    }
}

TEST(HtmlLimite, BalisesGardees)
{
    QTextDocument document;
    Remplis(document, {{"<u>x</u> <s>y</s>"}});
    // The document holds the tags as literal text, not as formatting. The third argument names the
    // tags to let through: "u" is kept as markup while "s" is escaped like ordinary text.
    EXPECT_EQ(ConvertisEnHtmlLimite(document, kSansLimite, {QStringLiteral("u")}), "<u>x</u> &lt;s&gt;y&lt;/s&gt;");
}

TEST(HtmlLimite, AdressesWebPermises)
{
    // The scheme has to be http or https, in either case, and be followed by a host. A scheme with
    // nothing after it, a bare host name and an empty string are refused.
    struct {
        char const *adresse;
        bool permise;
    } const cas[] = {
        {"https://a.fr/x", true},  {"http://a.fr", true},      {"HTTPS://A.FR", true},
        {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"ftp://a.fr", false},
        {"https://", false},       {"", false},                {"a.fr", false},
        {"data:text/html,<b>", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.adresse);
        EXPECT_EQ(EstAdresseWebPermise(QString::fromUtf8(c.adresse)), c.permise);
    }
}

// Set or pasted HTML of every kind comes back as the limited HTML, without loading
// anything it names.
TEST(HtmlLimite, HtmlHostileReduit)
{
    // The image really exists on disk, so a failure to get it below cannot be put down to a
    // missing file. The directory is deleted with this object at the end of the test.
    QTemporaryDir dossier;
    QString const image = dossier.filePath(QStringLiteral("i.png"));
    QImage(4, 4, QImage::Format_RGB32).save(image);
    // A thousand nested tables around one word check that deep nesting is survived and that the
    // text at the bottom is kept.
    QString profond;
    for (int i = 0; i < 1000; ++i)
        profond += QStringLiteral("<table><tr><td>");
    profond += QStringLiteral("fond");
    for (int i = 0; i < 1000; ++i)
        profond += QStringLiteral("</td></tr></table>");
    struct {
        char const *nom;
        QString html;
        QString attendu;
    } const cas[] = {
        {"script", "a<script>alert(1)</script>b", "ab"},
        {"style", "<style>p{color:red}</style><p>t</p>", "t"},
        {"image_locale", "a<img src=\"" + QUrl::fromLocalFile(image).toString() + "\">b", "ab"},
        {"formulaire", "<form action=\"https://x.fr\"><input value=\"v\">f</form>", "f"},
        {"lien_javascript", "<a href=\"javascript:alert(1)\">j</a>", "j"},
        {"lien_fichier", "<a href=\"file:///etc/passwd\">f</a>", "f"},
        {"attribut_guillemets", "<a href='https://a.fr/\"onclick=\"x'>q</a>",
         "<a class=\"lien_externe\" href=\"https://a.fr/%22onclick=%22x\">q</a>"},
        {"tables_imbriquees", profond, "fond"},
        {"souligne_perdu", "<u>u</u><strong>s</strong><em>e</em>", "u<b>s</b><i>e</i>"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Used in place of a plain QTextDocument, which could load a local image named by the
        // HTML.
        DocumentSansRessources document;
        document.setHtml(c.html);
        QString const sortie = ConvertisEnHtmlLimite(document, kSansLimite);
        // A quote in an address is encoded by Qt or escaped by us; never raw.
        if (QString(c.nom) == QLatin1String("attribut_guillemets")) {
            EXPECT_FALSE(sortie.contains(QStringLiteral("\"onclick"))) << sortie.toStdString();
        } else if (QString(c.nom) == QLatin1String("tables_imbriquees")) {
            // Each cell is a paragraph.
            EXPECT_EQ(QString(sortie).remove(QStringLiteral("<br/>")), c.attendu);
        } else {
            EXPECT_EQ(sortie, c.attendu);
        }
        // QTextDocument::resource() tries to load what it does not hold yet, so an invalid result
        // shows that the document refuses the file even when asked for it directly.
        EXPECT_FALSE(document.resource(QTextDocument::ImageResource, QUrl::fromLocalFile(image)).isValid());
    }
}

TEST(HtmlLimite, DocumentDeCinqMegaOctets)
{
    QString html;
    html.reserve(5 * 1024 * 1024);
    // QString counts UTF-16 units of two bytes, so 5 * 512 * 1024 = 2,621,440 units make the five
    // megabytes of the test's name.
    while (html.size() < 5 * 512 * 1024)
        html += QStringLiteral("<p>mot <b>gras</b> <a href=\"https://a.fr/\">l</a> <img src=\"x.png\"></p>");
    DocumentSansRessources document;
    document.setHtml(html);
    QString const sortie = ConvertisEnHtmlLimite(document, 1000);
    EXPECT_FALSE(sortie.contains(QStringLiteral("<img")));
    // The cut at 1000 characters may fall inside a link. The output passes if it ends with a
    // closing anchor tag, has no link at all, or has as many closing tags as opening ones.
    EXPECT_TRUE(sortie.endsWith(QStringLiteral("</a>")) || !sortie.contains(QStringLiteral("<a ")) ||
                sortie.count(QStringLiteral("<a ")) == sortie.count(QStringLiteral("</a>")));
    // Reads the output back so that tags and entities drop out of the count: the limit applies to
    // the text, not to the length of the HTML.
    QTextDocument relu;
    relu.setHtml(sortie);
    EXPECT_LE(relu.toPlainText().size(), 1000);
}

namespace {

// The editor's document as limited HTML, whatever its maximum.
QString Html(QTextEdit *edit)
{
    return ConvertisEnHtmlLimite(*edit->document(), kSansLimite);
}

void MetsClipboardHtml(QString const &html, QString const &texte)
{
    // The clipboard takes ownership of the object, so it is not deleted here. HTML and plain text
    // are both offered, and the rich form is the one whose formats the tests expect to keep.
    auto *donnees = new QMimeData;
    donnees->setHtml(html);
    donnees->setText(texte);
    QApplication::clipboard()->setMimeData(donnees);
}

void Colle(QTextEdit *edit)
{
    // Goes through the editor's key handling, unlike a direct call to paste(); the two routes
    // treat a text that is too long differently.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Stands in for the system opener: a launch adds one entry, its arguments joined by spaces, and
// nothing is opened. The list is borrowed and has to outlive this object.
struct EnregistreurLiens : Ouvreur {
    QStringList *ouverts;
    explicit EnregistreurLiens(QStringList *o) : ouverts(o) {}
    bool Lance(QString const &, QStringList const &arguments) override
    {
        *ouverts << arguments.join(u' ');
        return true;
    }
};

} // namespace

TEST(EditeurDeLien, ValidationDesAdresses)
{
    struct {
        char const *adresse;
        EditeurDeLien::ErreurLien attendu;
        char const *normalisee;
    } const cas[] = {
        {"https://mon-site.fr", EditeurDeLien::LienValide, "https://mon-site.fr"},
        {"http://www.exemple.com/a?b=1", EditeurDeLien::LienValide, "http://www.exemple.com/a?b=1"},
        {"www.exemple.com", EditeurDeLien::LienValide, "www.exemple.com"},
        {"https://localhost", EditeurDeLien::ErreurFormatInvalide, "https://localhost"},
        {"https://exemple.a", EditeurDeLien::ErreurFormatInvalide, "https://exemple.a"},
        {"voir https://a-b.fr/x ici", EditeurDeLien::LienValide, "https://a-b.fr/x"},
        {"https://a-b.fr/\"x", EditeurDeLien::ErreurCaracteresInvalides, "https://a-b.fr/\"x"},
        {"https://", EditeurDeLien::ErreurFormatInvalide, "https://"},
        {"javascript:alert(1)", EditeurDeLien::ErreurFormatInvalide, "javascript:alert(1)"},
        {"https://caf\xC3\xA9.fr", EditeurDeLien::ErreurFormatInvalide, "https://caf\xC3\xA9.fr"},
        {"a b.fr", EditeurDeLien::ErreurFormatInvalide, "a b.fr"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.adresse);
        QString adresse = QString::fromUtf8(c.adresse);
        EXPECT_EQ(EditeurDeLien::EstLienValide(adresse), c.attendu);
        EXPECT_EQ(adresse, QString::fromUtf8(c.normalisee));
    }
    // The result is the length of the address afterwards: 8 characters plus the 8 of the added
    // scheme give 16. The second address already has a scheme, so it stays as it is, with its
    // length of 11.
    QString sans = QStringLiteral("www.a.fr");
    EXPECT_EQ(EditeurDeLien::AjouteHttpsSurLien(sans), 16);
    EXPECT_EQ(sans, "https://www.a.fr");
    QString avec = QStringLiteral("http://a.fr");
    EXPECT_EQ(EditeurDeLien::AjouteHttpsSurLien(avec), 11);
    EXPECT_EQ(avec, "http://a.fr");
}

TEST(EditeurDeLien, GenereLienEchappeTitreEtAdresse)
{
    QTextEdit edit;
    EditeurDeLien lien(&edit, nullptr, 100, 256, 256);
    // Title and address are both escaped, so markup typed as a title shows as text and an
    // ampersand in the address becomes an entity.
    EXPECT_EQ(QString(lien.GenereLien(UniChaine(u"https://a.fr/?a=1&b=<2>"), UniChaine(u"<img src=x>"))),
              "<a class=\"lien_externe\" href=\"https://a.fr/?a=1&amp;b=&lt;2&gt;\">&lt;img src=x&gt;</a>");
}

TEST(EditeurDeLien, Insertion)
{
    struct {
        char const *nom;
        char const *titre;
        char const *adresse;
        int restants;
        EditeurDeLien::ErreurLien attendu;
        QString html;
    } const cas[] = {
        {"www_complete", "t", "www.exemple.com", 100, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"https://www.exemple.com\">t</a>"},
        {"http_garde", "t", "http://a-b.fr", 100, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"http://a-b.fr\">t</a>"},
        {"titre_vide", "", "https://a-b.fr", 100, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"https://a-b.fr\">https://a-b.fr</a>"},
        {"titre_balise", "<img src=x>", "https://a-b.fr", 100, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"https://a-b.fr\">&lt;img src=x&gt;</a>"},
        {"chevrons", "t", "https://a-b.fr/<b>", 100, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"https://a-b.fr/&lt;b&gt;\">t</a>"},
        {"mots_autour", "t", "voir https://a-b.fr/x ici", 100, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"https://a-b.fr/x\">t</a>"},
        {"adresse_vide", "t", "", 100, EditeurDeLien::ErreurAdresseVide, ""},
        {"sans_point", "t", "https://localhost", 100, EditeurDeLien::ErreurCaracteresInvalides, ""},
        {"guillemet", "t", "https://a-b.fr/\"", 100, EditeurDeLien::ErreurCaracteresInvalides, ""},
        {"titre_trop_long", "abcd", "https://a-b.fr", 3, EditeurDeLien::ErreurTitreTropLong, ""},
        {"titre_juste", "abc", "https://a-b.fr", 3, EditeurDeLien::LienValide,
         "<a class=\"lien_externe\" href=\"https://a-b.fr\">abc</a>"},
        {"adresse_trop_longue", "t", "https://a-b.fr/xxxxxxxxxxxxxxxxxxxxxxxx", 100, EditeurDeLien::ErreurLienTropLong, ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QTextEdit edit;
        // The third argument is the room left for the title: with 3, "abc" fits and "abcd" is
        // refused. The fourth, 30, is the longest address accepted, which the row of x's exceeds.
        EditeurDeLien lien(&edit, nullptr, c.restants, 30, 256);
        QString titre = QString::fromUtf8(c.titre);
        QString adresse = QString::fromUtf8(c.adresse);
        EXPECT_EQ(lien.InsererLien(titre, adresse), c.attendu);
        EXPECT_EQ(Html(&edit), c.html);
    }
}

TEST(EditeurDeLien, InsertionEnGrasNePrologePasLeLien)
{
    QTextEdit edit;
    EditeurDeLien lien(&edit, nullptr, 100, 256, 256);
    QTextCharFormat gras;
    gras.setFontWeight(QFont::Bold);
    // The title is expected to take the bold in force at the caret, nested inside the anchor.
    edit.setCurrentCharFormat(gras);
    QString titre = QStringLiteral("t");
    QString adresse = QStringLiteral("https://a-b.fr");
    ASSERT_EQ(lien.InsererLien(titre, adresse), EditeurDeLien::LienValide);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QString const html = Html(&edit);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<a class=\"lien_externe\" href=\"https://a-b.fr\"><b>t</b></a>")))
        << html.toStdString();
    // What matters is that the "x" typed next falls outside the link; it may be bold or not.
    EXPECT_TRUE(html.endsWith(QStringLiteral("</a>x")) || html.endsWith(QStringLiteral("</a><b>x</b>")))
        << html.toStdString();
}

TEST(EditeurDeLien, CurseurAuxBordsDesLiens)
{
    QTextEdit edit;
    // Gives "abcdefgh", with one link over positions 2 to 4 and another over 4 to 6, so position 4
    // is an edge of both.
    Remplis(*edit.document(), {{"ab"}, Lien("cd", "https://a.fr/"), Lien("ef", "https://b.fr/"), {"gh"}});
    EditeurDeLien lien(&edit, nullptr, 100, 256, 256);
    struct {
        int position;
        char const *titre;
        char const *adresse;
    } const cas[] = {
        {1, "", ""}, {2, "cd", "https://a.fr/"}, {3, "cd", "https://a.fr/"},
        {4, "ef", "https://b.fr/"}, {6, "ef", "https://b.fr/"}, {7, "", ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.position);
        QTextCursor curseur = edit.textCursor();
        curseur.setPosition(c.position);
        edit.setTextCursor(curseur);
        EXPECT_EQ(lien.PreteMonTitreLien(), c.titre);
        EXPECT_EQ(lien.PreteMonLienSource(), c.adresse);
    }
}

TEST(EditeurDeLien, ModificationGardeLesFormatsDesFragments)
{
    QString const href = QStringLiteral("https://a-b.fr");
    struct {
        char const *nom;
        char const *titre;
        QString html;
    } const cas[] = {
        {"meme_longueur", "wxyz",
         "<a class=\"lien_externe\" href=\"https://c-d.fr\"><b>wx</b>yz</a>"},
        {"autre_longueur", "w", "<a class=\"lien_externe\" href=\"https://c-d.fr\">w</a>"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QTextEdit edit;
        // One address over two runs makes a single link of two fragments. The caret goes into the
        // first, so the test also shows that the second is modified with it.
        Remplis(*edit.document(), {Lien("ab", href, true), Lien("cd", href)});
        EditeurDeLien lien(&edit, nullptr, 100, 256, 256);
        QTextCursor curseur = edit.textCursor();
        curseur.setPosition(1);
        edit.setTextCursor(curseur);
        QString titre = QString::fromUtf8(c.titre);
        QString adresse = QStringLiteral("https://c-d.fr");
        EXPECT_EQ(lien.ModifieLien(titre, adresse), EditeurDeLien::LienValide);
        EXPECT_EQ(Html(&edit), c.html);
    }
}

TEST(EditeurFormattage, LimiteALaFrappe)
{
    DEditeurAvecFormattage editeur;
    editeur.MetsNombreMaxCaracteres(3);
    QTextEdit *edit = editeur.PreteQTextEdit();
    QTest::keyClicks(edit, QStringLiteral("abcd"));
    EXPECT_EQ(edit->toPlainText(), "abc");
    // Once the text is full, Return and a letter are refused, the letter whatever the caret
    // position.
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Home, Qt::Key_Z}) {
        QTest::keyClick(edit, touche);
        EXPECT_EQ(edit->toPlainText(), "abc") << touche;
    }
    QTest::keyClick(edit, Qt::Key_Left);
    // The caret is at 2, so it was still at 3 before the left arrow: Home did not move it while
    // the text was full. The arrow, Backspace and Delete do get through, otherwise a full text
    // could not be shortened.
    EXPECT_EQ(editeur.DonnePositionDuCurseur(), 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->toPlainText(), "ac");
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->toPlainText(), "a");
    // Two deletions have left "a" and room for two letters, so both are accepted at the caret.
    QTest::keyClicks(edit, QStringLiteral("xy"));
    EXPECT_EQ(edit->toPlainText(), "axy");
    // A letter replaces a selection.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("q"));
    EXPECT_EQ(edit->toPlainText(), "q");
}

TEST(EditeurFormattage, CollageCoupeAvecSesFormats)
{
    DEditeurAvecFormattage editeur;
    editeur.MetsNombreMaxCaracteres(6);
    QTextEdit *edit = editeur.PreteQTextEdit();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    // After "ab" there is room for 4 of the 10 pasted characters: x, y and the two of the link.
    // The rest is dropped, and what is kept keeps its formats.
    MetsClipboardHtml(QStringLiteral("<b>x</b><i>y</i><a href=\"https://a.fr/\">zw</a>uvwxyz"),
                      QStringLiteral("xyzwuvwxyz"));
    int signaux = 0;
    QObject::connect(&editeur, &DEditeurAvecFormattage::SignalTexteAChangay, [&] { ++signaux; });
    Colle(edit);
    EXPECT_EQ(Html(edit), "ab<b>x</b><i>y</i><a class=\"lien_externe\" href=\"https://a.fr/\">zw</a>");
    EXPECT_EQ(editeur.DonnePositionDuCurseur(), 6);
    // A lower bound, because one paste may change the document in several steps.
    EXPECT_GE(signaux, 1);
    // Full, no selection: nothing.
    Colle(edit);
    EXPECT_EQ(edit->toPlainText(), "abxyzw");
    // Over a selection, the room includes it.
    QTextCursor c = edit->textCursor();
    // The text is full at 6, but replacing the two selected characters frees 2, so "12" goes in
    // and "345" is dropped.
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    MetsClipboardHtml(QStringLiteral("12345"), QStringLiteral("12345"));
    Colle(edit);
    EXPECT_EQ(edit->toPlainText(), "12xyzw");
    EXPECT_EQ(editeur.DonnePositionDuCurseur(), 2);
}

// A pasted link to a local file, or a script, keeps only its text.
TEST(EditeurFormattage, CollageHostileGardeLeTexte)
{
    DEditeurAvecFormattage editeur;
    QTextEdit *edit = editeur.PreteQTextEdit();
    MetsClipboardHtml(QStringLiteral("<a href=\"file:///etc/passwd\">f</a><a href=\"javascript:x()\">j</a>"
                                     "<script>s()</script><img src=\"file:///etc/hosts\">"),
                      QStringLiteral("fj"));
    Colle(edit);
    // The script goes with its content and the image leaves nothing, so just the two link texts
    // remain.
    EXPECT_EQ(QString(editeur.DonneTexteRiche()), "fj");
}

TEST(EditeurFormattage, CollageParAilleursAnnuleSiTropLong)
{
    DEditeurAvecFormattage editeur;
    editeur.MetsNombreMaxCaracteres(4);
    QTextEdit *edit = editeur.PreteQTextEdit();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    MetsClipboardHtml(QStringLiteral("cdefgh"), QStringLiteral("cdefgh"));
    // Called directly, paste() does not cut: six characters for two free places are taken back as
    // a whole, leaving "ab". The next two fit exactly and stay.
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), "ab");
    MetsClipboardHtml(QStringLiteral("cd"), QStringLiteral("cd"));
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), "abcd");
}

TEST(EditeurFormattage, TexteRicheEtPlaceholder)
{
    DEditeurAvecFormattage editeur;
    editeur.MetsTexteRiche(UniChaine(u"a<b>b</b>"));
    EXPECT_EQ(QString(editeur.DonneTexteRiche()), "a<b>b</b>");
    // An enclosing html element is dropped on the way in, and the line break survives the round
    // trip.
    editeur.MetsTexteRiche(UniChaine(u"<html>x<br/>y</html>"));
    EXPECT_EQ(QString(editeur.DonneTexteRiche()), "x<br/>y");
    editeur.MetsPlaceholder(UniChaine(u"<b>Note</b> &amp; plus"));
    // The placeholder is plain text, so its tags are removed and its entity decoded.
    EXPECT_EQ(editeur.PreteQTextEdit()->placeholderText(), "Note & plus");
    editeur.MetsNombreMaxCaracteres(0);
    // With a maximum of 0, the text set earlier no longer comes out.
    EXPECT_EQ(QString(editeur.DonneTexteRiche()), "");
}

TEST(EditeurWysiwyg, RaccourcisEtBoutons)
{
    DEditeurAvecFormattageWYSIWYG editeur;
    QTextEdit *edit = editeur.PreteQTextEdit();
    int signaux = 0;
    QObject::connect(&editeur, &DEditeurAvecFormattage::SignalTexteAChangay, [&] { ++signaux; });
    // The steps set up one letter for each state: "a" plain, "b" bold, "c" bold and italic, "d"
    // italic, "e" plain. The last switch uses the mouse, so that shortcuts and buttons are seen to
    // act on the same state.
    QTest::keyClicks(edit, QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonGras)->isChecked());
    QTest::keyClicks(edit, QStringLiteral("b"));
    QTest::keyClick(edit, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("c"));
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonGras)->isChecked());
    EXPECT_TRUE(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonItalique)->isChecked());
    QTest::keyClicks(edit, QStringLiteral("d"));
    QTest::mouseClick(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonItalique), Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("e"));
    EXPECT_EQ(QString(editeur.DonneTexteRiche()), "a<b>b</b><i><b>c</b></i><i>d</i>e");
    // Five letters and four format switches were made; the bound does not tie the test to an exact
    // number of signals.
    EXPECT_GE(signaux, 8);
    // No button has this value, and the lookup has to answer with null.
    EXPECT_EQ(editeur.PreteBouton(static_cast<DEditeurAvecFormattageWYSIWYG::mesIdentificateurBouton>(7)), nullptr);
    // The bold state read from a backward selection is that of its last character.
    QTextCursor c = edit->textCursor();
    // The anchor is at 2 and the caret at 0, which selects the plain "a" and the bold "b". The
    // format next to the caret would be that of "a", but the button has to follow "b".
    c.setPosition(2);
    c.setPosition(0, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    EXPECT_TRUE(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonGras)->isChecked());
}

TEST(EditeurWysiwyg, CaracteresRestants)
{
    DEditeurAvecFormattageWYSIWYG editeur;
    editeur.MetsNombreMaxCaracteres(3);
    QTextEdit *edit = editeur.PreteQTextEdit();
    // The variable chooses the language of the expected label. Both counts are checked, since 2
    // takes the plural and 1 the singular.
    bool const anglais = qgetenv("QUORVEL_TEST_LANGUE") == "en";
    QTest::keyClicks(edit, QStringLiteral("a"));
    EXPECT_EQ(editeur.PreteLabelCarsRestants()->text(),
              anglais ? QStringLiteral("2 characters remaining") : QStringLiteral("2 caractères restants"));
    QTest::keyClicks(edit, QStringLiteral("b"));
    EXPECT_EQ(editeur.PreteLabelCarsRestants()->text(),
              anglais ? QStringLiteral("1 character remaining") : QStringLiteral("1 caractère restant"));
    // The link editor has to follow the same count, because it uses it to refuse titles that are
    // too long.
    EXPECT_EQ(editeur.PreteEditeurDeLien()->DonneNbCarsRestant(), 1);
}

TEST(EditeurWysiwyg, RetourArriereSelectionneLeLienPuisLEfface)
{
    DEditeurAvecFormattageWYSIWYG editeur;
    QTextEdit *edit = editeur.PreteQTextEdit();
    editeur.MetsTexteRiche(UniChaine(u"a<a class=\"lien_externe\" href=\"https://a.fr/\">lien</a>"));
    edit->moveCursor(QTextCursor::End);
    // The first Backspace after a link just selects it, and the text stays "alien"; the second
    // deletes the selection. With the link gone, the third removes one letter as usual.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->textCursor().selectedText(), "lien");
    EXPECT_EQ(edit->toPlainText(), "alien");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->toPlainText(), "a");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->toPlainText(), "");
}

TEST(EditeurWysiwyg, DialogueAjouteEtRefuse)
{
    DEditeurAvecFormattageWYSIWYG editeur;
    editeur.show();
    QTextEdit *edit = editeur.PreteQTextEdit();
    QTest::keyClicks(edit, QStringLiteral("x "));
    // The same dialog object serves both openings below, so its mode and fields have to be set
    // again each time.
    DDialogueAjoutLien *dialogue = editeur.PreteDialogueAjoutLien();
    QTest::mouseClick(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonLien), Qt::LeftButton);
    ASSERT_TRUE(dialogue->isVisible());
    EXPECT_FALSE(dialogue->EstModeModification());
    QPushButton *ok = dialogue->PreteBoutons()->button(QDialogButtonBox::Ok);
    bool const anglais = qgetenv("QUORVEL_TEST_LANGUE") == "en";
    // Refused: the dialog stays, the address field is marked.
    dialogue->PreteChampTitre()->setText(QStringLiteral("t"));
    dialogue->PreteChampAdresse()->setText(QStringLiteral("pas une adresse"));
    ok->click();
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_TRUE(dialogue->PreteLabelErreur()->isVisible());
    EXPECT_TRUE(dialogue->PreteChampAdresse()->EstEnErreur());
    EXPECT_FALSE(dialogue->PreteChampTitre()->EstEnErreur());
    if (!anglais) {
        EXPECT_EQ(dialogue->PreteLabelErreur()->text(), "Le lien contient des caractères invalides");
    }
    // Corrects the address in the dialog that stayed open; the title typed before the refusal is
    // still there and is used.
    dialogue->PreteChampAdresse()->setText(QStringLiteral("www.exemple.fr"));
    ok->click();
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_EQ(QString(editeur.DonneTexteRiche()),
              "x <a class=\"lien_externe\" href=\"https://www.exemple.fr\">t</a>");
    // In the link: the dialog opens to modify it, with its fields filled.
    QTextCursor c = edit->textCursor();
    // The text is "x t", so position 3 is the right edge of the link, which still counts as inside
    // it.
    c.setPosition(3);
    edit->setTextCursor(c);
    QTest::mouseClick(editeur.PreteBouton(DEditeurAvecFormattageWYSIWYG::eBoutonLien), Qt::LeftButton);
    ASSERT_TRUE(dialogue->isVisible());
    EXPECT_TRUE(dialogue->EstModeModification());
    EXPECT_EQ(dialogue->PreteChampTitre()->text(), "t");
    EXPECT_EQ(dialogue->PreteChampAdresse()->text(), "https://www.exemple.fr");
    if (!anglais) {
        EXPECT_EQ(ok->text(), "Modifier");
    }
    dialogue->PreteChampAdresse()->setText(QStringLiteral("https://autre-site.fr"));
    ok->click();
    // The title was not touched, so the link keeps its text and just its address changes.
    EXPECT_EQ(QString(editeur.DonneTexteRiche()),
              "x <a class=\"lien_externe\" href=\"https://autre-site.fr\">t</a>");
}

// The link menu: "Suivre le lien" opens web links only.
TEST(EditeurWysiwyg, MenuDuLien)
{
    // Declared before the recorder is installed, because the recorder writes to it through a
    // pointer.
    QStringList ouverts;
    Ouvreur::Remplace(std::make_unique<EnregistreurLiens>(&ouverts));
    struct {
        char const *nom;
        char16_t const *html;
        int ouvertures;
    } const cas[] = {
        {"web", u"<a href=\"https://a-b.fr/x\">lien</a>", 1},
        {"javascript", u"<a href=\"javascript:alert(1)\">lien</a>", 0},
        {"fichier", u"<a href=\"file:///etc/passwd\">lien</a>", 0},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ouverts.clear();
        DEditeurAvecFormattageWYSIWYG editeur;
        editeur.show();
        QTextEdit *edit = editeur.PreteQTextEdit();
        editeur.MetsTexteRiche(UniChaine(c.html));
        QTextCursor curseur = edit->textCursor();
        curseur.setPosition(2);
        edit->setTextCursor(curseur);
        QStringList vus;
        // Queued before the press because it has to run while the popup is open: the names it
        // collects are checked as soon as mousePress returns. If no popup is active, the list
        // stays empty and the size check below fails.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (menu == nullptr)
                return;
            // Object names are recorded rather than labels, so the check does not depend on the
            // language.
            for (QAction *a : menu->actions())
                vus << a->objectName();
            if (QAction *suivre = menu->findChild<QAction *>(QStringLiteral("suivreLien")))
                suivre->trigger();
            // Closed by hand, so that the popup does not stay open if the action was not found.
            menu->close();
        });
        QTest::mousePress(edit, Qt::RightButton, {}, QPoint(2, 2));
        EXPECT_GE(vus.size(), 3);
        // The size check above does not stop the test, so the list is measured again before it is
        // indexed.
        if (vus.size() >= 2) {
            EXPECT_EQ(vus[0], "modifierLien");
            EXPECT_EQ(vus[1], "suivreLien");
        }
        EXPECT_EQ(ouverts.size(), c.ouvertures) << ouverts.join(u',').toStdString();
        if (c.ouvertures == 1) {
            // value() gives an empty string when the list is empty, where indexing would be out of
            // range.
            EXPECT_EQ(ouverts.value(0), "https://a-b.fr/x");
        }
    }
    // The recorder points to the local list, so it is taken out before that list is destroyed and
    // later tests do not write to it.
    Ouvreur::Remplace(nullptr);
}
