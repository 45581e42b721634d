#include "libcorekit/settings/RoutinesHTML.h"

#include <gtest/gtest.h>

namespace {

using namespace RoutinesGeneralesQt;

struct CasHTML {
    char const *nom;
    char const *texte;
    QList<QString> gardees;
    char const *attendu;
};

TEST(RoutinesHTML, HTMLiser)
{
    CasHTML const cas[] = {
        {"echappe", "x<y & z", {}, "<html>x&lt;y &amp; z</html>"},
        {"guillemets_apostrophes", "l'\"a\"", {}, "<html>l&apos;&quot;a&quot;</html>"},
        {"entite_deja_la", "&amp;", {}, "<html>&amp;amp;</html>"},
        {"gras_garde", "un <b>mot</b> & <i>x</i>", {"b"}, "<html>un <b>mot</b> &amp; &lt;i&gt;x&lt;/i&gt;</html>"},
        {"gras_avec_attribut", "<b class=x>m</b>", {"b"}, "<html>&lt;b class=x&gt;m</b></html>"},
        {"fins_de_ligne", "a\r\nb\nc\rd\n\re", {}, "<html>a<br>b<br>c<br>d<br><br>e</html>"},
        // A text that looks like rich text used to pass through raw: a word
        // or a document is text, whatever it begins with.
        {"deja_qt_minuscules", "<qt>x<y", {"b"}, "<html>&lt;qt&gt;x&lt;y</html>"},
        {"deja_html", "<HtMl>&", {}, "<html>&lt;HtMl&gt;&amp;</html>"},
        {"script_derriere_html", "<html><script>alert(1)</script>", {"a"},
         "<html>&lt;html&gt;&lt;script&gt;alert(1)&lt;/script&gt;</html>"},
        {"vide", "", {"b"}, ""},
        {"lien_garde", "voir <a href=\"http://x/?a=1&b=2\">ici</a>", {"a"},
         "<html>voir <a href=\"http://x/?a=1&amp;b=2\">ici</a></html>"},
        // A name that would be a pattern is matched as written.
        {"nom_non_motif", "<b>x</b>", {"."}, "<html>&lt;b&gt;x&lt;/b&gt;</html>"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString texte = QString::fromUtf8(c.texte);
        HTMLiser(texte, c.gardees);
        EXPECT_EQ(texte, QString::fromUtf8(c.attendu));
    }
}

// Links are restored one opening tag at a time, and only for web links and the
// program's own: a greedy span from one link to the next restored the markup
// between (a script), and a link of any scheme ("javascript:") was kept.
TEST(RoutinesHTML, OnlySafeLinksAreRestoredEachOnItsOwn)
{
    struct {
        char const *nom;
        char const *texte;
        char const *attendu;
    } const cas[] = {
        {"deux_lignes", "<a href=\"https://a.fr/1\">un</a>\n<a href=\"http://b.fr\">deux</a>",
         "<html><a href=\"https://a.fr/1\">un</a><br><a href=\"http://b.fr\">deux</a></html>"},
        {"programme", "<a href=\"qorvdico:?action=x&y=1\">m</a>", "<html><a href=\"qorvdico:?action=x&amp;y=1\">m</a></html>"},
        {"script_entre_deux", "<a href=\"https://a.fr\">un <script>alert(1)</script> <a href=\"https://b.fr\">fin",
         "<html><a href=\"https://a.fr\">un &lt;script&gt;alert(1)&lt;/script&gt; <a href=\"https://b.fr\">fin</html>"},
        {"javascript", "<a href=\"javascript:alert(1)\">x</a>",
         "<html>&lt;a href=&quot;javascript:alert(1)&quot;&gt;x</a></html>"},
        {"javascript_casse", "<a href=\"JaVaScRiPt:alert(1)\">x</a>",
         "<html>&lt;a href=&quot;JaVaScRiPt:alert(1)&quot;&gt;x</a></html>"},
        {"fichier", "<a href=\"file:///etc/passwd\">x</a>", "<html>&lt;a href=&quot;file:///etc/passwd&quot;&gt;x</a></html>"},
        {"sans_schema", "<a href=\"u1\">x</a>", "<html>&lt;a href=&quot;u1&quot;&gt;x</a></html>"},
        // A quote that would close the attribute and add one keeps the link escaped.
        {"guillemet", "<a href=\"https://a.fr\" onmouseover=\"alert(1)\">x</a>",
         "<html>&lt;a href=&quot;https://a.fr&quot; onmouseover=&quot;alert(1)&quot;&gt;x</a></html>"},
        {"apostrophe", "<a href=\"https://a.fr/'onclick='x\">x</a>",
         "<html>&lt;a href=&quot;https://a.fr/&apos;onclick=&apos;x&quot;&gt;x</a></html>"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString texte = QString::fromUtf8(c.texte);
        HTMLiser(texte, {QStringLiteral("a")});
        EXPECT_EQ(texte, QString::fromUtf8(c.attendu));
    }

    QString inchange = QStringLiteral("&lt;b&gt;");
    GarderBaliseHTML(inchange, {});
    EXPECT_EQ(inchange, QStringLiteral("&lt;b&gt;"));
}

TEST(RoutinesHTML, EnleveBalisesHTML)
{
    struct Cas {
        char const *nom;
        char const *texte;
        char const *attendu;
    } const cas[] = {
        {"simples", "<b>gras</b> <u>s</u> <i>it</i></i>", "gras s it"},
        {"police", "<font color=red>rouge</font>", "rouge"},
        {"autres_gardees", "<p>x</p><B>y</B><bold>", "<p>x</p><B>y</B><bold>"},
        {"lignes_espaces", "a<br>b&nbsp;c", "a\nb c"},
        {"police_sans_espace", "<fontx>", "<fontx>"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(EnleveBalisesHTML(QString::fromUtf8(c.texte)), QString::fromUtf8(c.attendu));
    }
}

} // namespace
