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
        {"deja_qt_minuscules", "<qt>x<y", {"b"}, "<qt>x<y"},
        {"deja_html", "<HtMl>&", {}, "<HtMl>&"},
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

TEST(RoutinesHTML, LinksAreRestoredOnePerLineGreedily)
{
    // Two lines: each link is one span.
    QString deuxLignes = QStringLiteral("&lt;a href=&quot;u1&quot;&gt;un&lt;/a&gt;\n"
                                        "&lt;a href=&quot;u2&quot;&gt;deux&lt;/a&gt;");
    GarderBaliseHTML(deuxLignes, {QStringLiteral("a")});
    EXPECT_EQ(deuxLignes, QStringLiteral("<a href=\"u1\">un</a>\n<a href=\"u2\">deux</a>"));

    // One line: one greedy span from the first opening to the last closing, whose
    // escapes are all undone.
    QString uneLigne = QStringLiteral("&lt;a href=&quot;u1&quot;&gt;un &lt;i&gt; &lt;a href=&quot;u2&quot;&gt;fin");
    GarderBaliseHTML(uneLigne, {QStringLiteral("a")});
    EXPECT_EQ(uneLigne, QStringLiteral("<a href=\"u1\">un <i> <a href=\"u2\">fin"));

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
