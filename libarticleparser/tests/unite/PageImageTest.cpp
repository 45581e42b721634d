// Image pages built from file pages written here, read back as XML.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QXmlStreamReader>

#include "EssaisArticleParser.h"
#include "libcorekit/markup/DocumentXml.h"

namespace {

using namespace essais_articleparser;

std::string Rangee(std::string const &image, std::string const &date, std::string const &largeur,
                   std::string const &auteur)
{
    return "<table class=\"wikitable filehistory\"><tr class=\"filehistory-selected\"><td>actuel</td>"
           "<td><a href=\"" + image + "\">" + date + "</a></td><td><a><img/></a></td><td>" + largeur +
           "\xC3\x97" "600 (12 Kio)</td><td>" + auteur + "</td><td>commentaire</td></tr></table>";
}

std::string PageFichier(std::string const &rangee)
{
    return "<html><head></head><body><h1 id=\"firstHeading\">Fichier</h1>" + rangee + "</body></html>";
}

// What the user sees of the page, read from the tree.
struct Lue {
    bool xml = false;
    bool image = false;
    std::string src;
    std::string alt;
    std::string titre;  // the h1's whole text
    std::string gras;   // the title in the heading
    std::string lang;
    std::string href;
    std::string lien;
    int scripts = 0;
};

Lue Lis(std::string const &page)
{
    Lue l;
    nbk::DocumentXml doc;
    l.xml = doc.SetDoc(QByteArray::fromStdString(page));
    if (!l.xml)
        return l;
    std::function<void(int)> parcours = [&](int e) {
        for (; e != 0; e = doc.Suivant(e)) {
            QString const nom = doc.Nom(e);
            if (nom == QLatin1String("img") && doc.Attribut(e, QStringLiteral("id")) == QLatin1String("imageWiki")) {
                l.image = doc.AAttribut(e, QStringLiteral("src"));
                l.src = doc.Attribut(e, QStringLiteral("src")).toStdString();
                l.alt = doc.Attribut(e, QStringLiteral("alt")).toStdString();
            } else if (nom == QLatin1String("h1")) {
                l.lang = doc.Attribut(e, QStringLiteral("lang")).toStdString();
            } else if (nom == QLatin1String("b")) {
                l.gras = doc.Texte(e).toStdString();
            } else if (nom == QLatin1String("a")) {
                l.href = doc.Attribut(e, QStringLiteral("href")).toStdString();
                l.lien = doc.Texte(e).toStdString();
            } else if (nom == QLatin1String("script")) {
                ++l.scripts;
            }
            parcours(doc.PremierEnfant(e));
        }
    };
    parcours(doc.PremierElementRacine());
    QXmlStreamReader lecteur(QByteArray::fromStdString(page));
    int dansTitre = 0;
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        if (lecteur.isStartElement() && lecteur.name() == QLatin1String("h1"))
            dansTitre = 1;
        else if (lecteur.isEndElement() && lecteur.name() == QLatin1String("h1"))
            dansTitre = 0;
        else if (dansTitre && lecteur.isCharacters())
            l.titre += lecteur.text().toString().toStdString();
    }
    return l;
}

std::string Transforme(std::string const &page, std::string const &adresse, std::string const &prefixe,
                       std::string const &titre = "Chat")
{
    return Prends(articleparser::TransformePageImage(nullptr, page.c_str(), adresse.c_str(), prefixe.c_str(),
                                                     titre.c_str()));
}

std::string const kFr = "https://fr.wikipedia.org/wiki/Fichier:";
std::string const kEn = "https://en.wikipedia.org/wiki/File:";
std::string const kMedia = "https://upload.wikimedia.org/wikipedia/commons/a/ab/";

TEST(PageImage, VignettesEtImagesGardees)
{
    struct {
        char const *nom;
        std::string prefixe;
        std::string fichier;
        std::string page;
        std::string src;
    } const lignes[] = {
        {"jpeg garde", kFr, "Chat.jpg", PageFichier(Rangee(kMedia + "Chat.jpg", "1 mai 2020", "800", "Jean")),
         kMedia + "Chat.jpg"},
        {"png en capitales garde", kFr, "Chat.PNG", PageFichier(Rangee(kMedia + "Chat.PNG", "d", "800", "J")),
         kMedia + "Chat.PNG"},
        {"jpeg long garde", kEn, "Cat.jpeg", PageFichier(Rangee(kMedia + "Cat.jpeg", "d", "800", "J")),
         kMedia + "Cat.jpeg"},
        {"svg en vignette", kFr, "Carte.svg", PageFichier(Rangee(kMedia + "Carte.svg", "d", "1 200", "J")),
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/Carte.svg/1199px-Carte.svg.png"},
        {"tiff en vignette", kEn, "Scan.tiff", PageFichier(Rangee(kMedia + "Scan.tiff", "d", "2,048", "J")),
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/Scan.tiff/2047px-Scan.tiff.png"},
        {"espace fine: lu jusqu'a elle", kFr, "C.svg",
         PageFichier(Rangee(kMedia + "C.svg", "d", "1\xE2\x80\xAF" "200", "J")),
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/C.svg/0px-C.svg.png"},
        {"sans rangee: largeur 100, suffixe seul", kFr, "C.svg", PageFichier(""), "/99px-C.svg.png"},
        {"largeur sans chiffres", kFr, "C.svg", PageFichier(Rangee(kMedia + "C.svg", "d", "abc", "J")),
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/C.svg/99px-C.svg.png"},
        {"largeur de 40 chiffres", kFr, "C.svg",
         PageFichier(Rangee(kMedia + "C.svg", "d", std::string(40, '9'), "J")),
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/C.svg/2147483646px-C.svg.png"},
        {"autre hote: pas de thumb", kFr, "C.svg", PageFichier(Rangee("https://ailleurs/C.svg", "d", "10", "J")),
         "https://ailleurs/C.svg/9px-C.svg.png"},
        {"sans fois", kFr, "C.svg",
         PageFichier("<tr class=\"filehistory-selected\"><td>a</td><td><a href=\"" + kMedia +
                     "C.svg\">d</a></td><td>800 px</td><td>J</td></tr>"),
         "https://upload.wikimedia.org/wikipedia/commons/thumb/a/ab/C.svg/99px-C.svg.png"},
    };
    for (auto const &l : lignes) {
        Lue const lue = Lis(Transforme(l.page, l.prefixe + l.fichier, l.prefixe));
        ASSERT_TRUE(lue.xml) << l.nom;
        EXPECT_EQ(lue.src, l.src) << l.nom;
    }
}

TEST(PageImage, LegendesEtTitre)
{
    std::string const page = PageFichier(Rangee(kMedia + "Chat.jpg", "<span>1 mai</span> 2020", "800",
                                                "<a href=\"/wiki/User:Jean\">Jean &amp; Marie</a>"));
    Lue const fr = Lis(Transforme(page, kFr + "Chat.jpg", kFr, "Chat domestique"));
    ASSERT_TRUE(fr.xml);
    EXPECT_EQ(fr.titre, "Image de l\u2019article Chat domestique");
    EXPECT_EQ(fr.gras, "Chat domestique");
    EXPECT_EQ(fr.lang, "fr");
    EXPECT_EQ(fr.alt, "Envoy\u00E9 par Jean & Marie le 1 mai 2020");
    EXPECT_EQ(fr.href, kFr + "Chat.jpg");
    EXPECT_EQ(fr.lien, "Consulter les droits d\u2019auteur de cette image");
    EXPECT_EQ(fr.scripts, 1);

    Lue const en = Lis(Transforme(page, kEn + "Chat.jpg", kEn, "Cat"));
    ASSERT_TRUE(en.xml);
    EXPECT_EQ(en.titre, "Image from article Cat");
    EXPECT_EQ(en.lang, "fr") << "the heading's language stays fr";
    EXPECT_EQ(en.lien, "See copyright for this image");
}

// Text from the page or the addresses never becomes markup, and an address of
// another scheme shows no image.
TEST(PageImage, TexteExterieurEchappe)
{
    std::string const page = PageFichier(
        Rangee("javascript:alert(1)//x.jpg", "<b onclick=\"x\">d</b>", "10", "\"><script>alert(1)</script>"));
    Lue const l = Lis(Transforme(page, kFr + "x.jpg", kFr, "</b><script>alert(2)</script>"));
    ASSERT_TRUE(l.xml);
    EXPECT_FALSE(l.image);
    EXPECT_EQ(l.scripts, 1);
    EXPECT_EQ(l.gras, "</b><script>alert(2)</script>");

    for (std::string const image : {"JavaScript:alert(1)", "java\tscript:alert(1)", "javascript%3Aalert(1)",
                                    "data:text/html,x", "vbscript:x"}) {
        Lue const m = Lis(Transforme(PageFichier(Rangee(image, "d", "10", "J")), kFr + "x.jpg", kFr));
        ASSERT_TRUE(m.xml) << image;
        EXPECT_FALSE(m.image) << image;
    }
    Lue const protocole = Lis(Transforme(PageFichier(Rangee("//upload.wikimedia.org/x.jpg", "d", "1", "J")),
                                         kFr + "x.jpg", kFr));
    EXPECT_EQ(protocole.src, "//upload.wikimedia.org/x.jpg");
    Lue const encode = Lis(Transforme(PageFichier(Rangee(kMedia + "%3Cscript%3E.jpg", "d", "1", "J")),
                                      kFr + "x.jpg", kFr));
    EXPECT_EQ(encode.src, kMedia + "%3Cscript%3E.jpg");
    EXPECT_EQ(encode.scripts, 1);
    Lue const lien = Lis(Transforme(PageFichier(""), "javascript:x", kFr));
    EXPECT_EQ(lien.href, "") << "the page's own address follows the same rule";
    // An address with nothing before its first ":" has no scheme: a relative
    // address, kept (a case the fuzz harness found).
    Lue const relative = Lis(Transforme(PageFichier(""), ":pts//f\xC3\xA9", kFr));
    ASSERT_TRUE(relative.xml);
    EXPECT_EQ(relative.href, ":pts//f\u00E9");
}

TEST(PageImage, RangeeCoupeeEtEntreesDegenerees)
{
    std::string const complete = PageFichier(Rangee(kMedia + "C.svg", "d", "50", "Jean"));
    std::size_t const debut = complete.find("filehistory-selected");
    for (std::size_t n = 0; n <= complete.size(); n += 3) {
        std::string const page = complete.substr(0, n);
        std::string const r = Transforme(page, kFr + "C.svg", kFr);
        EXPECT_TRUE(articleparser::EstUtf8Valide(r.data(), r.size()));
        EXPECT_TRUE(Lis(r).xml) << n;
    }
    (void)debut;
    EXPECT_TRUE(Lis(Prends(articleparser::TransformePageImage(nullptr, nullptr, nullptr, nullptr, nullptr))).xml);
    std::string const grand(1 << 20, 'u');
    Lue const l = Lis(Transforme(PageFichier(Rangee(kMedia + "C.jpg", "<i><b>1</b> mai</i>", "5", grand)),
                                 kFr + "C.jpg", kFr));
    EXPECT_EQ(l.alt.size(), std::string("Envoy\u00E9 par  le 1 mai").size() + grand.size());
    Lue const m = Lis(Transforme("\xC3\xED\xA0\x80\0", "\xFF", "\xFE\xFE\xFE\xFE\xFE", "\xC3"));
    EXPECT_TRUE(m.xml);
    Lue const court = Lis(Transforme(PageFichier(""), "x", kFr));
    EXPECT_EQ(court.src, "/99px-.png") << "an address shorter than the prefix names no file";
}

} // namespace
