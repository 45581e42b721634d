#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/UniChemin.h"

namespace {

UniChemin P(std::u16string_view v)
{
    return UniChemin(v);
}

std::string U8(UniChaine const &s)
{
    return std::string(s.PreteUTF8());
}

std::vector<std::string> U8(std::vector<UniChemin> const &v)
{
    std::vector<std::string> r;
    for (UniChemin const &c : v)
        r.push_back(U8(c));
    return r;
}

// One operation of one argument (or none) on a path, with its expected result.
struct Cas {
    std::u16string_view chemin;
    std::u16string_view argument;
    std::u16string_view attendu;
};

void Verifie(char const *nom, std::function<UniChemin(UniChemin const &, UniChemin const &)> const &operation,
             std::vector<Cas> const &cas)
{
    for (Cas const &c : cas) {
        SCOPED_TRACE(std::string(nom) + " of \"" + U8(P(c.chemin)) + "\" and \"" + U8(P(c.argument)) + "\"");
        UniChemin const chemin = P(c.chemin);
        EXPECT_EQ(U8(operation(chemin, P(c.argument))), U8(P(c.attendu)));
        EXPECT_EQ(chemin, P(c.chemin)) << "the constant form changed its path";
    }
}

// The in-place form of an operation, run on a copy, which it must return.
template <typename Operation>
std::function<UniChemin(UniChemin const &, UniChemin const &)> EnPlace(Operation operation)
{
    return [operation](UniChemin const &c, UniChemin const &a) {
        UniChemin copie(c);
        UniChemin &r = operation(copie, a);
        EXPECT_EQ(&r, &copie);
        return copie;
    };
}

} // namespace

TEST(UniChemin, AddingAComponentPutsOneSeparatorBetween)
{
    std::vector<Cas> const cas = {
        {u"/dir", u"file", u"/dir/file"},
        {u"/dir/", u"/file", u"/dir/file"},
        {u"/dir", u"///file", u"/dir/file"},
        {u"", u"/file", u"file"},
        {u"/dir", u"a/b", u"/dir/a/b"},
        {u"/dir", u"", u"/dir/"},
        {u"/", u"etc", u"/etc"},
        {u"", u"", u""},
        // A backslash is an ordinary character of a name here.
        {u"a\\b", u"\\c", u"a\\b/\\c"},
    };
    Verifie("DonneChaineEnAjoutantComposantChemin",
            [](UniChemin const &c, UniChemin const &a) { return c.DonneChaineEnAjoutantComposantChemin(a); }, cas);
    Verifie("AjouteComposantChemin",
            EnPlace([](UniChemin &c, UniChemin const &a) -> UniChemin & { return c.AjouteComposantChemin(a); }), cas);

    UniChemin soi = P(u"/a");
    soi.AjouteComposantChemin(soi);
    EXPECT_EQ(U8(soi), "/a/a");
}

TEST(UniChemin, AddingAnExtension)
{
    std::vector<Cas> const cas = {
        {u"file", u"txt", u"file.txt"},
        {u"file.", u"txt", u"file.txt"},
        {u"file", u".txt", u"file..txt"},
        {u"file", u"", u"file"},
        {u"/a.b/file", u"gz", u"/a.b/file.gz"},
    };
    Verifie("AjouteExtension const",
            [](UniChemin const &c, UniChemin const &a) { return c.AjouteExtension(a); }, cas);
    Verifie("AjouteExtension",
            EnPlace([](UniChemin &c, UniChemin const &a) -> UniChemin & { return c.AjouteExtension(a); }), cas);

    Verifie("DonneChaineEnAjoutantExtension",
            [](UniChemin const &c, UniChemin const &a) { return c.DonneChaineEnAjoutantExtension(a); },
            {
                {u"file", u"txt", u"file.txt"},
                {u"file", u"", u"file."},
                {u"file.", u"txt", u"file..txt"},
            });

    UniChemin soi = P(u"x");
    soi.AjouteExtension(soi);
    EXPECT_EQ(U8(soi), "x.x");
}

TEST(UniChemin, ParentPath)
{
    Verifie("DonneChaineEnEnlevantDernierComposantChemin",
            [](UniChemin const &c, UniChemin const &) { return c.DonneChaineEnEnlevantDernierComposantChemin(); },
            {
                {u"/a/b", u"", u"/a"},
                {u"/a", u"", u"/"},
                {u"/", u"", u"/"},
                {u"/a/b/", u"", u"/a/b"},
                {u"a/b", u"", u"a"},
                {u"a", u"", u""},
                {u"", u"", u""},
                {u"//server", u"", u"/"},
                {u"a\\b", u"", u""},
                // No drive letters here: "c:" is a name like any other.
                {u"/x/c:", u"", u"/x"},
                {u"c:", u"", u""},
            });
}

TEST(UniChemin, ExtensionIsTakenFromTheLastComponentOnly)
{
    Verifie("DonneExtension", [](UniChemin const &c, UniChemin const &) { return c.DonneExtension(); },
            {
                {u"file.tar.gz", u"", u"gz"},
                {u"file", u"", u""},
                {u"file.", u"", u""},
                {u"/a/.profile", u"", u"profile"},
                {u"/home/u.v/notes.txt", u"", u"txt"},
                // A point in a folder name does not start an extension.
                {u"a.b/c", u"", u""},
                {u"/home/u/.config/Brenmar/prefs", u"", u""},
            });
    Verifie("DonneChaineEnEnlevantExtension",
            [](UniChemin const &c, UniChemin const &) { return c.DonneChaineEnEnlevantExtension(); },
            {
                {u"file.tar.gz", u"", u"file.tar"},
                {u"file", u"", u"file"},
                {u"file.", u"", u"file"},
                {u"/x/y.z", u"", u"/x/y"},
                {u"a.b/c", u"", u"a.b/c"},
                {u"/home/u/.config/Brenmar/prefs", u"", u"/home/u/.config/Brenmar/prefs"},
            });
}

TEST(UniChemin, LastComponent)
{
    Verifie("DonneDernierComposantChemin",
            [](UniChemin const &c, UniChemin const &) { return c.DonneDernierComposantChemin(); },
            {
                {u"/a/b.txt", u"", u"b.txt"},
                {u"/a/", u"", u""},
                {u"b.txt", u"", u"b.txt"},
                {u"/", u"", u""},
                {u"", u"", u""},
            });
    Verifie("DonneDernierComposantCheminSaufExtension",
            [](UniChemin const &c, UniChemin const &) { return c.DonneDernierComposantCheminSaufExtension(); },
            {
                {u"/a/b.txt", u"", u"b"},
                {u"/a/b.tar.gz", u"", u"b.tar"},
                {u"/a/.profile", u"", u".profile"},
                {u"/a.b/c", u"", u"c"},
                {u"/a/", u"", u""},
                // A bare file name loses its extension too.
                {u"b.txt", u"", u"b"},
                {u".profile", u"", u".profile"},
                {u"b", u"", u"b"},
                {u"", u"", u""},
            });
}

TEST(UniChemin, ComponentsKeepEmptyParts)
{
    struct {
        std::u16string_view chemin;
        std::vector<std::string> attendu;
    } const cas[] = {
        {u"/a/b", {"", "a", "b"}},
        {u"//s/p", {"", "", "s", "p"}},
        {u"a/", {"a", ""}},
        {u"a", {"a"}},
        {u"", {""}},
        {u"a\\/b", {"a\\", "b"}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(U8(P(c.chemin)));
        EXPECT_EQ(U8(P(c.chemin).DonneLesComposantsChemin()), c.attendu);
    }
}

TEST(UniChemin, RemovingALeadingFolder)
{
    struct {
        std::u16string_view chemin;
        std::u16string_view debut;
        bool entoure;
        std::u16string_view attendu;
    } const cas[] = {
        {u"/a/b", u"/a", false, u"b"},
        {u"/a/b", u"/a", true, u"/b/"},
        {u"/a/b", u"/a/", false, u"b"},
        {u"/a/b/c/", u"/a", true, u"/b/c/"},
        {u"/a", u"/a", false, u""},
        {u"/a", u"/a", true, u""},
        {u"/a/", u"/a", false, u"/a/"},
        {u"/ab", u"/a", false, u"/ab"},
        {u"/A/b", u"/a", false, u"/A/b"},
        {u"/a/b", u"/a/b/c", false, u"/a/b"},
        {u"/a/b", u"", false, u"a/b"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(U8(P(c.chemin)) + " without " + U8(P(c.debut)) + (c.entoure ? " surrounded" : ""));
        EXPECT_EQ(U8(UniChemin::RetireCheminAuDebut(P(c.chemin), P(c.debut), c.entoure)), U8(P(c.attendu)));
    }
}

TEST(UniChemin, SeparatorsNativeFormAndConversions)
{
    EXPECT_EQ(U8(UniChemin::DonneUniChaineSeparationChemin()), "/");
    EXPECT_EQ(U8(UniChemin::DonneUniCheminSeparationExtension()), ".");
    // Copies: changing one does not change the next one handed out.
    UniChemin s = UniChemin::DonneUniChaineSeparationChemin();
    s.AjouteComposantChemin(P(u"x"));
    EXPECT_EQ(U8(UniChemin::DonneUniChaineSeparationChemin()), "/");

    EXPECT_EQ(QString(P(u"/x/y")), QStringLiteral("/x/y"));
    EXPECT_EQ(QString(P(u"a\\b")), QStringLiteral("a\\b"));
    EXPECT_EQ(U8(P(u"a\\b/c").NormaliseSeparateurs()), "a\\b/c");
    EXPECT_EQ(U8(P(u"/x/../y").DonneCheminLong()), "/x/../y");

    EXPECT_TRUE(kUniCheminNul.EstVide());
    EXPECT_EQ(U8(UniChemin(QStringLiteral("/dé/f"))), "/dé/f");
    EXPECT_EQ(U8(UniChemin(std::string("/dé"), UniChaine::kCodageUTF8)), "/dé");
    EXPECT_EQ(U8(UniChemin("/d\xe9", UniChaine::kCodageWinLatin1)), "/dé");
    EXPECT_EQ(U8(UniChemin(u"/abc", 2)), "/a");

    UniChaine texte(std::u16string_view(u"/t"));
    UniChemin depuisTexte(texte);
    EXPECT_EQ(depuisTexte, texte);
    UniChemin deplace(std::move(texte));
    EXPECT_EQ(U8(deplace), "/t");
    UniChemin copie = deplace;
    UniChemin autre;
    autre = std::move(deplace);
    EXPECT_EQ(U8(autre), "/t");
    EXPECT_EQ(copie, autre);
}
