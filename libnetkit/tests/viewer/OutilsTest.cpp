/*
 * Runs table-driven checks on the static helpers that the viewer uses to read content names, URLs,
 * style sheet instructions, XHTML pages and file paths, and on the mapping of its enumerations to
 * Qt's. Each table row pairs an input with the exact answer expected, and a failure prints the
 * input or its name. No web engine page is opened here; the helpers get plain strings and URLs.
 * Only the last test touches the disk, in a temporary folder that it fills itself before asking
 * which paths may be served.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"


// A content name is decimal digits, one dot and the exact suffix, case included. The number must
// fit an int: 2147483647 is read, 2147483648 is refused and does not wrap. Signs, an empty number
// and a doubled suffix are refused too.
TEST(OutilsAfficheur, NumerosDeContenu)
{
    struct Cas {
        QString nom;
        // nullopt means that the name is refused; 0 is a valid number, so the two must stay
        // distinct.
        std::optional<int> attendu;
    } const cas[] = {
        {QStringLiteral("7.BrenmarId"), 7},
        {QStringLiteral("0.BrenmarId"), 0},
        {QStringLiteral("2147483647.BrenmarId"), 2147483647},
        {QStringLiteral("2147483648.BrenmarId"), std::nullopt},
        {QStringLiteral("99999999999999.BrenmarId"), std::nullopt},
        {QStringLiteral("abc.BrenmarId"), std::nullopt},
        {QStringLiteral(".BrenmarId"), std::nullopt},
        {QStringLiteral("-1.BrenmarId"), std::nullopt},
        {QStringLiteral("+1.BrenmarId"), std::nullopt},
        {QStringLiteral("1.BrenmarId.BrenmarId"), std::nullopt},
        {QStringLiteral("1.brenmarid"), std::nullopt},
        {QStringLiteral("12"), std::nullopt},
    };
    for (auto const &c : cas)
        EXPECT_EQ(OutilsAfficheurHtml::LisNumeroContenu(c.nom), c.attendu) << c.nom.toStdString();
}

// Schemes are matched whole and without regard to case: the https and http variants begin with the
// same letters as the file scheme, yet do not count as files.
TEST(OutilsAfficheur, SchemesEtTransformations)
{
    EXPECT_TRUE(OutilsAfficheurHtml::EstSchemeFichier(QUrl(QStringLiteral("brenmarapp:/a/b.css"))));
    EXPECT_TRUE(OutilsAfficheurHtml::EstSchemeFichier(QUrl(QStringLiteral("BRENMARAPP:/a/b.css"))));
    EXPECT_TRUE(OutilsAfficheurHtml::EstSchemeFichier(QUrl::fromLocalFile(QStringLiteral("/tmp/x.html"))));
    for (char const *u : {"http://a/b", "https://a/b", "brenmarapphttps:/a", "BrenmarAppHttp:/a", "about:blank"})
        EXPECT_FALSE(OutilsAfficheurHtml::EstSchemeFichier(QUrl(QString::fromLatin1(u)))) << u;

    // Only the scheme is replaced. In the https row the single slash stays, so site.test remains
    // the first segment of the path and does not become a host. A URL with an ordinary scheme
    // comes back unchanged, query and fragment included.
    struct Cas {
        char const *avant;
        char const *apres;
    } const cas[] = {
        {"brenmarapp:/C:/Articles/7.BrenmarId", "file:/C:/Articles/7.BrenmarId"},
        {"brenmarapphttps:/site.test/page/3.BrenmarId", "https:/site.test/page/3.BrenmarId"},
        {"BrenmarAppHttp:/x/y", "http:/x/y"},
        {"https://exemple.test/a?b#c", "https://exemple.test/a?b#c"},
    };
    for (auto const &c : cas) {
        QUrl u(QString::fromLatin1(c.avant));
        // The URL is changed in place, so each row works on a fresh one.
        OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(u);
        EXPECT_EQ(u, QUrl(QString::fromLatin1(c.apres))) << c.avant;
    }
    // Of the two about: addresses only about:blank counts as a local document. A wrapped https URL
    // counts as remote before it has been transformed.
    EXPECT_TRUE(OutilsAfficheurHtml::EstDocumentLocal(QUrl(QStringLiteral("about:blank"))));
    EXPECT_FALSE(OutilsAfficheurHtml::EstDocumentLocal(QUrl(QStringLiteral("about:srcdoc"))));
    EXPECT_TRUE(OutilsAfficheurHtml::EstUrlDistante(QUrl(QStringLiteral("brenmarapphttps:/a"))));
}

// Values outside the enumerations must still give a usable Qt value: orientation 7 falls back to
// horizontal and policy 3 to a bar shown as needed.
TEST(OutilsAfficheur, CorrespondancesDesEnumerations)
{
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonneOrientationQt(eOrientationVerticale), Qt::Vertical);
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonneOrientationQt(eOrientationHorizontale), Qt::Horizontal);
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonneOrientationQt(static_cast<eOrientation>(7)), Qt::Horizontal);
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonnePolitiqueBarreDefilementQt(ePolitiqueSelonBesoin), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonnePolitiqueBarreDefilementQt(ePolitiqueToujours), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonnePolitiqueBarreDefilementQt(ePolitiqueJamais), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(DAfficheurHtmlQtAbs::DonnePolitiqueBarreDefilementQt(static_cast<ePolitiqueBarreDefilement>(3)),
              Qt::ScrollBarAsNeeded);
}

// The sheet is the href of the first xml-stylesheet instruction before the root element, in single
// or double quotes. An instruction after the root, a cut one, an unquoted value, a value with a
// scheme and one holding a quote give the empty string, which the caller reads as no sheet. A tag
// inside a comment does not count as the root.
TEST(OutilsAfficheur, FeuilleDeStyle)
{
    struct Cas {
        char const *xml;
        char const *attendu;
    } const cas[] = {
        {"<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?><r/>", "a.xsl"},
        {"<?xml-stylesheet href='../../xsl/guides_quorvel.xsl' type='text/xsl'?><r/>", "../../xsl/guides_quorvel.xsl"},
        {"<?xml-stylesheet href=\"un.xsl\"?><?xml-stylesheet href=\"deux.xsl\"?><r/>", "un.xsl"},
        {"<r/><?xml-stylesheet href=\"apres.xsl\"?>", ""},
        {"<?xml-stylesheet href=\"a.xsl\"", ""},
        {"<?xml-stylesheet href=\"\"?><r/>", ""},
        {"<?xml-stylesheet href=\"http://x/a.xsl\"?><r/>", ""},
        {"<?xml-stylesheet href=\"file:///etc/a.xsl\"?><r/>", ""},
        {"<?xml-stylesheet href=\"a'b.xsl\"?><r/>", ""},
        {"<?xml-stylesheet href=a.xsl?><r/>", ""},
        {"<?xml-stylesheetx href=\"a.xsl\"?><r/>", ""},
        {"<!-- <r> --><?xml-stylesheet href=\"c.xsl\"?><r/>", "c.xsl"},
        {"", ""},
    };
    for (auto const &c : cas)
        EXPECT_EQ(OutilsAfficheurHtml::ExtraisFeuilleStyle(QString::fromUtf8(c.xml)), QString::fromUtf8(c.attendu)) << c.xml;
}

// The HTML form of a transformed page: the empty elements HTML does not know
// as void opened and closed, a doctype before the root; nothing wherever the
// HTML parser would build another tree or read another text.
TEST(OutilsAfficheur, XhtmlPourLAnalyseurHtml)
{
    struct Cas {
        char const *nom;
        char const *xhtml;
        char const *attendu; // nullptr: kept as XHTML
    } const cas[] = {
        {"page_des_ouvrages",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"fr\" xml:lang=\"fr\"><head><meta charset=\"UTF-8\"/>"
         "<link rel=\"stylesheet\" href=\"a.css\"/><script type=\"text/javascript\" src=\"a.js\"/></head>"
         "<body><div class=\"x\"/><p>a<br/>b</p></body></html>",
         "<!DOCTYPE html><html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"fr\" xml:lang=\"fr\"><head>"
         "<meta charset=\"UTF-8\"/><link rel=\"stylesheet\" href=\"a.css\"/><script type=\"text/javascript\" "
         "src=\"a.js\"></script></head><body><div class=\"x\"></div><p>a<br/>b</p></body></html>"},
        {"doctype_garde", "<!DOCTYPE html><html><body><span/></body></html>",
         "<!DOCTYPE html><html><body><span></span></body></html>"},
        {"chevron_dans_un_attribut", "<html><body><a title=\"a/>b\" href='x>y'/></body></html>",
         "<!DOCTYPE html><html><body><a title=\"a/>b\" href='x>y'></a></body></html>"},
        {"commentaire_et_texte", "<html><!-- <p/> --><body>a &amp; b &lt;c&gt;</body></html>",
         "<!DOCTYPE html><html><!-- <p/> --><body>a &amp; b &lt;c&gt;</body></html>"},
        {"script_sans_entite", "<html><head><script>var a = 1;</script></head></html>",
         "<!DOCTYPE html><html><head><script>var a = 1;</script></head></html>"},
        {"script_avec_entite", "<html><head><script>if (a &amp;&amp; b) f();</script></head></html>", nullptr},
        {"style_avec_chevron", "<html><head><style>a &gt; b {}</style></head></html>", nullptr},
        {"cdata", "<html><body><![CDATA[x]]></body></html>", nullptr},
        {"instruction", "<?xml version=\"1.0\"?><html/>", nullptr},
        {"racine_autre", "<article><p/></article>", nullptr},
        {"nom_prefixe", "<html><body><svg:svg/></body></html>", nullptr},
        {"bloc_dans_un_paragraphe", "<html><body><p><div>x</div></p></body></html>", nullptr},
        {"table_dans_un_paragraphe", "<html><body><p><table/></p></body></html>", nullptr},
        {"span_dans_un_paragraphe", "<html><body><p><span>x</span></p></body></html>",
         "<!DOCTYPE html><html><body><p><span>x</span></p></body></html>"},
        {"titre_dans_un_titre", "<html><body><h1><h2>x</h2></h1></body></html>", nullptr},
        {"lien_dans_un_lien", "<html><body><a href=\"a\"><b><a href=\"b\">x</a></b></a></body></html>", nullptr},
        {"rangee_sous_sa_table", "<html><body><table><tr><td/></tr></table></body></html>", nullptr},
        {"rangee_dans_son_corps", "<html><body><table><tbody><tr><td/></tr></tbody></table></body></html>",
         "<!DOCTYPE html><html><body><table><tbody><tr><td></td></tr></tbody></table></body></html>"},
        {"vide_ferme_a_part", "<html><body>a<br></br>b</body></html>", nullptr},
        {"fermeture_sans_ouverture", "<html><body></div></body></html>", nullptr},
        {"fermeture_croisee", "<html><body><b><i>x</b></i></body></html>", nullptr},
        {"balise_tronquee", "<html><body><div class=\"a", nullptr},
        {"commentaire_tronque", "<html><body><!-- a", nullptr},
        {"element_non_ferme", "<html><body><div>", nullptr},
        {"script_non_ferme", "<html><head><script>var a;", nullptr},
        {"chevron_nu", "<html><body>< div/></body></html>", nullptr},
        {"vide", "", nullptr},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<QString> const html = OutilsAfficheurHtml::XhtmlPourAnalyseurHtml(QString::fromUtf8(c.xhtml));
        // When a form is expected but none comes, the text (rien) stands in for it; no expected
        // page equals it, so the comparison fails with a readable message.
        if (c.attendu == nullptr)
            EXPECT_FALSE(html.has_value()) << html.value_or(QString()).toStdString();
        else
            EXPECT_EQ(html.value_or(QStringLiteral("(rien)")), QString::fromUtf8(c.attendu));
    }
    // Every cut of a page gives its HTML form or nothing, and never reads past it.
    QString const page = QString::fromUtf8(cas[0].xhtml);
    // The last character of the page closes its root, so each shorter prefix, the empty one
    // included, is incomplete and must give nothing. This relies on the first row of the table
    // being a page that converts.
    for (qsizetype n = 0; n < page.size(); ++n)
        EXPECT_FALSE(OutilsAfficheurHtml::XhtmlPourAnalyseurHtml(QStringView(page).left(n)).has_value()) << n;
}

// The measure must equal the length of the percent-encoded UTF-8 text. A character of two bytes
// such as é counts 6, the euro sign counts 9, and the one outside the basic plane, two UTF-16
// units but four bytes, counts 12.
TEST(OutilsAfficheur, MesureSansCopie)
{
    QString const texte = QStringLiteral("<p class=\"a\">Élève : 1/2 ~ é") + QChar(0x20AC) +
                          QString::fromUcs4(U"\U0001F600") + QStringLiteral("</p>");
    // Builds the encoded text for real and takes its size, as the yardstick for the measure.
    auto reference = [](QString const &t, QByteArray const &garder) {
        return t.toUtf8().toPercentEncoding(garder).size();
    };
    EXPECT_EQ(OutilsAfficheurHtml::MesureEchappement(texte, true), reference(texte, QByteArray()));
    // With false the colon and the slash count as one character and not three. The text holds one
    // colon and two slashes, so this measure is 6 less than the one above.
    EXPECT_EQ(OutilsAfficheurHtml::MesureEchappement(texte, false), reference(texte, QByteArrayLiteral(":/")));
    QString seul;
    seul.append(QChar(0xD800));
    // A lone surrogate has no UTF-8 form and is written as the replacement character, three bytes,
    // hence 9.
    EXPECT_EQ(OutilsAfficheurHtml::MesureEchappement(seul, true), 9);
    EXPECT_EQ(OutilsAfficheurHtml::MesureEchappement(QString(), true), 0);
}

// A path is served when it names an existing regular file inside one of the given folders. A
// parent segment is refused, plain or percent-encoded, even where it would lead back to a file
// inside, as in /sous/../a.css.
TEST(OutilsAfficheur, FichiersDansLesDossiers)
{
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    QDir d(racine.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("contenu/sous")));
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this lambda only, not
    // the test around it.
    auto ecris = [](QString const &chemin) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    ecris(d.filePath(QStringLiteral("contenu/a.css")));
    ecris(d.filePath(QStringLiteral("contenu/sous/b.png")));
    ecris(d.filePath(QStringLiteral("secret.txt")));
    // The link lies inside the served folder but its target lies outside, so its row is expected
    // to be refused: the place of the target counts, not that of the link.
    ASSERT_TRUE(QFile::link(d.filePath(QStringLiteral("secret.txt")), d.filePath(QStringLiteral("contenu/lien.txt"))));
    QStringList const dossiers{d.filePath(QStringLiteral("contenu"))};
    // The folder is written as a file URL first and its scheme swapped afterwards, so that the
    // characters of the temporary path are already in URL form.
    QString const base = QUrl::fromLocalFile(d.filePath(QStringLiteral("contenu"))).toString().replace(
        QStringLiteral("file:"), QStringLiteral("brenmarapp:"));
    struct Cas {
        QString suffixe;
        bool servi;
    } const cas[] = {
        {QStringLiteral("/a.css"), true},
        {QStringLiteral("/sous/b.png"), true},
        {QStringLiteral("/sous/../a.css"), false},
        {QStringLiteral("/%2e%2e/secret.txt"), false},
        {QStringLiteral("/%2E%2E/secret.txt"), false},
        {QStringLiteral("/../secret.txt"), false},
        {QStringLiteral("/lien.txt"), false},
        {QStringLiteral("/sous"), false},
        {QStringLiteral("/absent.css"), false},
        {QStringLiteral("/a.css%00.png"), false},
    };
    for (auto const &c : cas)
        EXPECT_EQ(OutilsAfficheurHtml::CheminFichierAutorise(base + c.suffixe, dossiers).has_value(), c.servi) << c.suffixe.toStdString();
    // The device is inside an allowed folder but is not a regular file. The two checks after it
    // cover an empty folder list, which allows nothing, and a scheme that does not name files.
    EXPECT_FALSE(OutilsAfficheurHtml::CheminFichierAutorise(QStringLiteral("brenmarapp:/dev/null"), {QStringLiteral("/dev")}).has_value());
    EXPECT_FALSE(OutilsAfficheurHtml::CheminFichierAutorise(base + QStringLiteral("/a.css"), {}).has_value());
    EXPECT_FALSE(OutilsAfficheurHtml::CheminFichierAutorise(QStringLiteral("https://x/a.css"), dossiers).has_value());
}
