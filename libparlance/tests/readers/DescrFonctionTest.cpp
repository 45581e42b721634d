/*
 * Checks descriptions whose text has a \b wherever an argument goes, and the stream they are
 * written to. A description is created in a Tas, perhaps after a parent's text, and is expanded by
 * writing it to an oSTstream, which removes the \v tags and keeps them as marks with positions.
 * Argument texts are held by pointer, so they must outlive the descriptions and their clones. The
 * stream tests cover link state, mark positions and copies.
 */
#include "libparlance/readers/DescrFonction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/models/oSTstream.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

nbk::ChaineN Developpe(DescrFonction const &d)
{
    oSTstream flux;
    d.ConstruisChaine(flux);
    return flux.DonneChaine();
}

} // namespace

// Expansion goes through the template once: a \b brought in by an argument is plain text and takes
// no argument itself. A placeholder without an argument becomes empty, and surplus arguments stay
// counted but are not shown.
TEST(DescrFonctionExpansion, PlaceholdersTakeTheArgumentsInOrder)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        std::vector<char const *> arguments;
        char16_t const *attendu;
    } const cas[] = {
        {"one argument", u"sujet \b", {"chante"}, u"sujet chante"},
        {"empty argument removes the placeholder", u"sujet \b", {""}, u"sujet "},
        {"two in order", u"\b de \b", {"a", "b"}, u"a de b"},
        {"placeholder inside an argument stays", u"x\by", {"\b"}, u"x\by"},
        {"fewer arguments than placeholders", u"\b et \b", {"un"}, u"un et "},
        {"more arguments than placeholders", u"\b", {"un", "deux"}, u"un"},
        {"UTF-8 arguments", u"« \b »", {"été"}, u"« été »"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Tas tas(4096, 4096);
        Liste liste(&tas);
        for (char const *a : c.arguments)
            liste.Ajoute(const_cast<char *>(a));
        DescrFonction const *d = DescrFonction::Cree(eLangue::Francais, liste, nbk::ChaineN(c.texte), tas, nullptr);
        EXPECT_EQ(d->NbArguments(), c.arguments.size());
        EXPECT_EQ(Developpe(*d), nbk::ChaineN(c.attendu));
    }
}

// The parent's text comes first, joined by "; ", and so do its arguments. This order matters
// because placeholders are filled from left to right: X goes to the parent's and Y to the new one.
TEST(DescrFonctionExpansion, ParentTextAndArgumentsComeFirst)
{
    Tas tas(4096, 4096);
    char const x[] = "X";
    char const y[] = "Y";
    Liste la(&tas);
    la.Ajoute(const_cast<char *>(x));
    DescrFonction const *parent = DescrFonction::Cree(eLangue::Anglais, la, nbk::ChaineN(u"A\b"), tas, nullptr);
    Liste lb(&tas);
    lb.Ajoute(const_cast<char *>(y));
    DescrFonction const *d = DescrFonction::Cree(eLangue::Anglais, lb, nbk::ChaineN(u"B\b"), tas, parent);
    EXPECT_STREQ(d->Texte(), "A\b; B\b");
    ASSERT_EQ(d->NbArguments(), 2u);
    // Both sides are char pointers, so this compares addresses: the list's own pointer is kept and
    // no copy of the text is made.
    EXPECT_EQ(d->Argument(0), x);
    EXPECT_EQ(d->Argument(1), y);
    EXPECT_EQ(d->CompteChaines(), 2);
    EXPECT_EQ(Developpe(*d), nbk::ChaineN(u"AX; BY"));
}

TEST(DescrFonctionCopie, CloneSizeAndEquality)
{
    Tas tas(4096, 4096);
    DescrFonction const *sans = DescrFonction::Cree(eLangue::Francais, nbk::ChaineN(u"complément"), tas);
    EXPECT_EQ(sans->CompteChaines(), 0);
    // "complément" is 11 bytes of UTF-8: 12 with its NUL, 16 rounded, plus 16.
    EXPECT_EQ(sans->MemRequise(), 16u + 16u);

    char const a1[] = "mot";
    char const a2[] = "mot"; // equal text, another object
    Liste l1(&tas), l2(&tas);
    l1.Ajoute(const_cast<char *>(a1));
    l2.Ajoute(const_cast<char *>(a2));
    DescrFonction const *d1 = DescrFonction::Cree(eLangue::Francais, l1, nbk::ChaineN(u"de \b"), tas, nullptr);
    DescrFonction const *d2 = DescrFonction::Cree(eLangue::Francais, l2, nbk::ChaineN(u"de \b"), tas, nullptr);
    // Equality looks at the argument pointers and not at their characters, so two descriptions
    // that read the same can differ.
    EXPECT_FALSE(*d1 == *d2) << "equal but distinct argument texts";
    DescrFonction const *d3 = DescrFonction::Cree(eLangue::Anglais, l1, nbk::ChaineN(u"de \b"), tas, nullptr);
    EXPECT_TRUE(*d1 == *d3) << "the language is not compared";
    EXPECT_FALSE(*d1 == *sans);

    Tas autre(4096, 4096);
    // The free space before and after shows that the clone takes exactly the size announced by
    // MemRequise, which a caller can use to size a Tas.
    std::size_t const avant = autre.DonneEspaceLibre();
    DescrFonction const *copie = d1->Clone(autre);
    EXPECT_EQ(avant - autre.DonneEspaceLibre(), d1->MemRequise());
    EXPECT_TRUE(*copie == *d1);
    EXPECT_NE(copie->Texte(), d1->Texte()) << "the text is copied";
    EXPECT_EQ(copie->Argument(0), a1) << "the arguments are shared";
    EXPECT_EQ(copie->Langue(), eLangue::Francais);
}

TEST(DescrFonctionExpansion, HtmlOfTheContext)
{
    ::testing::NiceMock<fixture::ContextePersoFake> perso;
    Tas tas(4096, 4096);
    Liste l(&tas);
    l.Ajoute(const_cast<char *>("a<b"));
    DescrFonction const *d =
        DescrFonction::Cree(eLangue::Francais, l, nbk::ChaineN(u"\vGsujet\vg de \b"), tas, nullptr);
    // The tags of the template become HTML while the argument is escaped: the < of "a<b" comes out
    // as &lt; and cannot open a tag.
    EXPECT_EQ(d->ConstruisChaine(perso), nbk::ChaineN(u"<b>sujet</b> de a&lt;b"));
}

TEST(oSTstreamLecture, TagsBecomeMarks)
{
    oSTstream flux;
    // -1 means that no link is open; the same value must come back once the link is closed.
    EXPECT_EQ(flux.Etat(), -1);
    // The lone \v at the end has no letter after it: it leaves neither text nor mark.
    flux << nbk::ChaineN(u"un \vIdeux\vi \vJtrois\v");
    EXPECT_EQ(flux.DonneChaine(), nbk::ChaineN(u"un deux trois"));
    EXPECT_EQ(flux.NbMarques(), 3u);
    EXPECT_EQ(flux.Etat(), 1) << "the link of 'J' is still open";
    std::vector<std::tuple<int, int, uint64_t>> marques;
    flux.PourChaqueMarque([&](oSTstream::MarqueBalise const &m) { marques.emplace_back(m.sorte, m.ouvrante, m.position); });
    // Each tuple holds the kind, 1 for an opening mark or 0 for a closing one, and a position in
    // the text without tags. "un " is 3 characters long, "deux" ends at 7, and the link opens at 8
    // after the blank.
    EXPECT_EQ(marques, (std::vector<std::tuple<int, int, uint64_t>>{{2, 1, 3}, {2, 0, 7}, {6, 1, 8}}));
    // The closing tag arrives in a separate write, so the open link has to be remembered between
    // writes.
    flux << nbk::ChaineN(u"\vj");
    EXPECT_EQ(flux.Etat(), -1);
}

TEST(oSTstreamCopie, CopiesAndSelfAssignmentKeepTheMarks)
{
    auto marquesDe = [](oSTstream const &f) {
        std::vector<std::pair<int, uint64_t>> v;
        f.PourChaqueMarque([&](oSTstream::MarqueBalise const &m) { v.emplace_back(m.sorte, m.position); });
        return v;
    };
    auto source = std::make_unique<oSTstream>();
    *source << nbk::ChaineN(u"\vGgras\vg \vEbas\ve");
    auto const attendues = marquesDe(*source);
    ASSERT_EQ(attendues.size(), 4u);

    oSTstream copie(*source);
    oSTstream affectee;
    // The target already has text and marks, which the assignment must replace and not extend.
    affectee << nbk::ChaineN(u"\vSvieux\vs");
    affectee = *source;
    // Destroying the source before the comparisons makes any storage shared with the copies show
    // up.
    source.reset(); // the copies own their marks
    EXPECT_EQ(marquesDe(copie), attendues);
    EXPECT_EQ(marquesDe(affectee), attendues);
    EXPECT_EQ(affectee.DonneChaine(), nbk::ChaineN(u"gras bas"));

    // The object is assigned to itself through a second name. An assignment that cleared the
    // target's marks before copying would lose them here.
    oSTstream &meme = affectee;
    affectee = meme;
    EXPECT_EQ(marquesDe(affectee), attendues);
    EXPECT_EQ(affectee.NbMarques(), 4u);
}
