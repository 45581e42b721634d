// The head block put into articles, from the installed files or from the
// complements, and the list of complements.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EssaisArticleParser.h"

namespace {

using namespace essais_articleparser;

// The expected block is kFixe1, the styles, kFixe2, the scripts, then kFixe3, compared byte for
// byte, so tabs, blanks and line ends count. kFixe1 opens the style element, kFixe2 closes it and
// opens the script, and kFixe3 closes the script.
std::string const kFixe1 = "  <style>\n";
std::string const kFixe2 = "\t</style>\n\t<script type=\"text/javascript\">\n//<![CDATA[\n";
// This part carries its own </head> because the block takes the place of the one in the page.
std::string const kFixe3 = "\t//]]>\n</script>\n\t<meta content=\"initial-scale=1.0\" name=\"viewport\"/>\n  </head>\n";

// The application folder of a temporary installation for one test; the
// library's texts read again from it, then from the staged tree afterwards.
class InstallationTemporaire {
public:
    // Only folders are made here. A test then writes its files with Ecris and calls
    // ChargeStylesEtScripts, since nothing here makes the library read them.
    InstallationTemporaire()
    {
        // Read before the folder is changed below, otherwise the destructor would put back the
        // temporary folder.
        avant = RoutinesGeneralesQt::DonneDossierApplicationCourant();
        QDir(dossier.path()).mkpath(QStringLiteral("App/bin"));
        QDir(dossier.path()).mkpath(QStringLiteral("Ling/AffichageDictionnaires"));
        // The application folder is App/bin, so the installed texts under Ling are found two
        // levels up from it.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(dossier.path() + QStringLiteral("/App/bin")));
    }
    // The body runs before the members are destroyed, so the library has left the temporary folder
    // before QTemporaryDir removes it.
    ~InstallationTemporaire()
    {
        // The folder goes back first, because the reload reads from whatever application folder is
        // current.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(avant);
        articleparser::ChargeStylesEtScripts();
    }
    // The path is relative to the root of the installation and its folder must exist, as opening a
    // file does not create one. A failed ASSERT_TRUE leaves this method only, and the test goes
    // on. The file is closed on return, so a later load sees all its bytes.
    void Ecris(QString const &chemin, QByteArray const &contenu)
    {
        QFile f(dossier.path() + u'/' + chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    QTemporaryDir dossier;
    UniChaine avant;
};

// The page passes as a C string, so a NUL byte would end it early. A refused page comes back from
// Prends as the text "<null>".
std::string Insere(std::string const &page)
{
    return Prends(articleparser::InsereBlocEnTete(nullptr, page.c_str(), "https://fr.wikipedia.org/wiki/Chat"));
}

// Each file holds a distinct word, so the result shows where each one landed.
TEST(BlocEnTete, PartiesDansLOrdre)
{
    InstallationTemporaire inst;
    inst.Ecris(QStringLiteral("Ling/brenmarWiki.css"), "STYLE1;");
    inst.Ecris(QStringLiteral("Ling/brenmarWiki_windows.css"), "STYLE2;");
    inst.Ecris(QStringLiteral("Ling/brenmarWiki.js"), "PAGE1;");
    inst.Ecris(QStringLiteral("Ling/AffichageDictionnaires/quorvel_ouvrage.js"), "OUVRAGE;");
    inst.Ecris(QStringLiteral("Ling/AffichageDictionnaires/coordonnees.js"), "SEL1;");
    inst.Ecris(QStringLiteral("Ling/AffichageDictionnaires/dicosquorvel_miseAJourSelection.js"), "SEL2;");
    inst.Ecris(QStringLiteral("Ling/AffichageDictionnaires/dicosquorvel_selectionneSurClic.js"), "SEL3;");
    articleparser::ChargeStylesEtScripts();
    // The page script and the work script were written before the selection scripts but are
    // expected after them: the order belongs to the library, not to the files.
    std::string const bloc = kFixe1 + "STYLE1;STYLE2;" + kFixe2 + "SEL1;SEL2;SEL3;PAGE1;OUVRAGE;" + kFixe3;
    EXPECT_EQ(Insere("<html><head><title>x</title></head><body>a</head></body></html>"),
              "<html><head><title>x</title>" + bloc + "<body>a</head></body></html>")
        << "the first </head> only";
    // What follows the page's </head> comes after the line end that closes kFixe3; here nothing
    // follows.
    EXPECT_EQ(Insere("<head></head>"), "<head>" + bloc);
    EXPECT_EQ(Insere("</head><head></head>"), "</head><head>" + bloc) << "the </head> after <head>";
}

// A missing file counts as an empty text: the block is still inserted, with an empty style and an
// empty script between its fixed parts.
TEST(BlocEnTete, SansFichierInstalle)
{
    InstallationTemporaire inst;
    articleparser::ChargeStylesEtScripts();
    EXPECT_EQ(Insere("<head></head>x"), "<head>" + kFixe1 + kFixe2 + kFixe3 + "x");
    // The list still has its four elements, without local contents.
    auto const liste = articleparser::DonneComplementsEnLigne(nullptr);
    // An ASSERT, because the indexes 0 and 3 used below need the four elements.
    ASSERT_EQ(liste.size(), 4u);
    for (auto const &c : liste) {
        EXPECT_TRUE(c.contenu.EstVide());
        EXPECT_TRUE(c.contenuLocal.EstVide());
        EXPECT_TRUE(c.adresse.EstVide()) << "no complements server configured";
    }
    // Type 1 is a style sheet and type 2 a script; the type decides which part of the block the
    // contents go to.
    EXPECT_EQ(liste[0].type, 1);
    EXPECT_EQ(liste[3].type, 2);
}

// The page needs a lower-case <head> without attributes and a </head> after it. Failing that, the
// result is null, not the page unchanged.
TEST(BlocEnTete, PagesRefusees)
{
    for (char const *page : {"", "<head>", "<HEAD></HEAD>", "<head lang=\"fr\"></head>", "<html></head>"})
        EXPECT_EQ(Insere(page), "<null>") << page;
    EXPECT_EQ(Prends(articleparser::InsereBlocEnTete(nullptr, nullptr, nullptr)), "<null>");
}

// The bad bytes touch the tags on purpose: a lone C3 announces a second byte, yet the "<" after it
// must still be seen as the start of <head>. The page is accepted and what comes out is valid
// UTF-8.
TEST(BlocEnTete, OctetsMalFormes)
{
    for (std::string const page : {std::string("\xC3<head></head>\xED\xA0\x80"), std::string("<head>\xFF</head>\xE2\x82")}) {
        std::string const r = Insere(page);
        ASSERT_NE(r, "<null>");
        EXPECT_TRUE(articleparser::EstUtf8Valide(r.data(), r.size()));
        EXPECT_NE(r.find("name=\"viewport\""), std::string::npos);
    }
    // A page of 16 MiB. The 13 characters replaced are as many as the two tags have, 6 and 7, so
    // its size stays the same.
    std::string grande(16 << 20, 'a');
    grande.replace(10, 13, "<head></head>");
    std::string const r = Insere(grande);
    // The 7 bytes of </head> go and the block comes in. Its size is read from the library's state
    // because this test installs no files of its own and cannot know which texts are loaded.
    EXPECT_EQ(r.size(), grande.size() - 7 + articleparser::Etat().blocEnTeteUtf8.size());
}

TEST(BlocEnTete, Utf8Valide)
{
    // The refused rows are a sequence cut short (C3), an overlong form of "/" (C0 AF), the
    // surrogate U+D800 (ED A0 80), U+110000, one past the last code point (F4 90 80 80), and a
    // continuation byte alone (80).
    struct {
        char const *octets;
        bool valide;
    } const lignes[] = {{"abc", true},        {"\xC3\xA9", true},         {"\xC3", false},
                        {"\xC0\xAF", false},  {"\xED\xA0\x80", false},    {"\xF4\x90\x80\x80", false},
                        {"\xF0\x9F\x98\x80", true}, {"\xE2\x82\xAC", true}, {"\x80", false}};
    for (auto const &l : lignes)
        EXPECT_EQ(articleparser::EstUtf8Valide(l.octets, std::strlen(l.octets)), l.valide) << l.octets;
}

// With no complements server, every element is refused: the block keeps the
// fixed parts and the selection scripts only.
TEST(BlocEnTete, ComplementsSansServeur)
{
    InstallationTemporaire inst;
    inst.Ecris(QStringLiteral("Ling/AffichageDictionnaires/coordonnees.js"), "SEL1;");
    // The image sheet goes to styleImage and not into the block, which is why IMAGE; is in neither
    // expected text.
    inst.Ecris(QStringLiteral("Ling/brenmarImageWiki.css"), "IMAGE;");
    articleparser::ChargeStylesEtScripts();
    // The values are the type, the contents and the address. The third element has empty contents:
    // if accepted, it would empty styleImage, so IMAGE; still being there shows the refusal.
    std::vector<ComplementEnLigne> liste(3);
    liste[0] = {1, UniChaine(u"X"), UniChaine(u"https://ailleurs/brenmarWiki.css"), {}};
    liste[1] = {2, UniChaine(u"Y"), UniChaine(u"https://ailleurs/brenmarWiki.js"), {}};
    liste[2] = {1, UniChaine(), UniChaine(u"https://ailleurs/brenmarImageWiki.css"), {}};
    articleparser::MetsComplementsEnLigne(nullptr, liste);
    EXPECT_EQ(Insere("<head></head>"), "<head>" + kFixe1 + kFixe2 + "SEL1;" + kFixe3);
    EXPECT_EQ(U8(articleparser::Etat().styleImage), "IMAGE;") << "an untrusted image sheet changes nothing";
    // An empty list gives the same block, so the refused elements left nothing behind.
    articleparser::MetsComplementsEnLigne(nullptr, {});
    EXPECT_EQ(Insere("<head></head>"), "<head>" + kFixe1 + kFixe2 + "SEL1;" + kFixe3);
}

// Elements are accepted or dropped one by one: the four good ones take effect although four bad
// ones follow them in the same list.
TEST(BlocEnTete, ComplementsDuServeur)
{
    InstallationTemporaire inst;
    inst.Ecris(QStringLiteral("Ling/AffichageDictionnaires/coordonnees.js"), "SEL1;");
    inst.Ecris(QStringLiteral("Ling/brenmarWiki.js"), "PAGE1;");
    inst.Ecris(QStringLiteral("Ling/brenmarImageWiki.css"), "IMAGE;");
    articleparser::ChargeStylesEtScripts();
    HotesEncyclopedie hotes;
    hotes.complements = UniChaine(u"complements.exemple");
    // The hosts are passed as a pointer to a local, so the call with null at the end comes before
    // hotes goes out of scope.
    articleparser::MetsHotesPourEssais(&hotes);
    auto liste = articleparser::DonneComplementsEnLigne(nullptr);
    ASSERT_EQ(liste.size(), 4u);
    UniChaine const base = articleparser::DonneAdresseBaseComplements();
    EXPECT_TRUE(base.CommencePar(UniChaine(u"https://complements.exemple/Q11/Wikipedia/")));
    EXPECT_EQ(U8(liste[1].adresse), U8(base) + "brenmarImageWiki.css");
    EXPECT_EQ(U8(liste[3].adresse), U8(base) + "brenmarWiki.js");
    EXPECT_EQ(U8(liste[3].contenuLocal), "PAGE1;");
    // Elements 0 and 2 are the page's styles and enter the block in that order, 1 is the image
    // sheet and 3 the page script.
    liste[0].contenu = UniChaine(u"S1;");
    liste[1].contenu = UniChaine(); // an empty image sheet empties the image style
    liste[2].contenu = UniChaine(u"S2;");
    liste[3].contenu = UniChaine(u"J;");
    // This host begins with the configured one and goes on, so comparing the start of the host
    // name alone would let it through.
    ComplementEnLigne ailleurs{2, UniChaine(u"MAL;"), UniChaine(u"https://complements.exemple.autre/x.js"), {}};
    // The address is good but type 7 is neither a style nor a script.
    ComplementEnLigne inconnu{7, UniChaine(u"INCONNU;"), base + UniChaine(u"x"), {}};
    // One character over the limit, from a good address and with a good type, so that the size
    // alone is the reason to drop it.
    ComplementEnLigne tropGrand{2, UniChaine(std::u16string(articleparser::kTailleMaxComplement + 1, u'a')),
                                base + UniChaine(u"gros.js"), {}};
    // A surrogate without its pair has no valid UTF-8 form, and the block is kept as UTF-8.
    ComplementEnLigne surrogat{2, UniChaine(u"\xD800"), base + UniChaine(u"s.js"), {}};
    liste.push_back(ailleurs);
    liste.push_back(inconnu);
    liste.push_back(tropGrand);
    liste.push_back(surrogat);
    articleparser::MetsComplementsEnLigne(nullptr, liste);
    EXPECT_EQ(Insere("<head></head>"), "<head>" + kFixe1 + "S1;S2;" + kFixe2 + "SEL1;J;" + kFixe3)
        << "the installed page script is no longer in the block";
    EXPECT_TRUE(articleparser::Etat().styleImage.EstVide());
    EXPECT_EQ(U8(articleparser::Etat().scriptPage), "PAGE1;") << "the image page keeps the installed scripts";

    // Ten thousand elements of an unknown type come before the one usable script, which is empty.
    // The new list replaces the former one: S1;, S2; and J; are gone, and PAGE1; does not come
    // back.
    std::vector<ComplementEnLigne> beaucoup(10000, ComplementEnLigne{3, UniChaine(u"z"), base, {}});
    beaucoup.push_back(ComplementEnLigne{2, UniChaine(), base + UniChaine(u"vide.js"), {}});
    articleparser::MetsComplementsEnLigne(nullptr, beaucoup);
    EXPECT_EQ(Insere("<head></head>"), "<head>" + kFixe1 + kFixe2 + "SEL1;" + kFixe3);
    // Removes the test's hosts, so that later tests do not find a complements server.
    articleparser::MetsHotesPourEssais(nullptr);
}

} // namespace
