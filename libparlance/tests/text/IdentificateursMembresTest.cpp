// Defaults, copies and moves of the two word identifiers.

#include <gtest/gtest.h>

#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

namespace {

// No string, number or list is left at its default, so a member forgotten by a copy would be seen
// as empty or zero.
IdentificateurMotUniversel Complet()
{
    return IdentificateurMotUniversel(eLangue::Anglais, nbk::ChaineN(u"EN"), 13, 4, UniChaine(u"noun"),
                                      UniChaine(u"being"), UniChaine(u"well-"), UniChaine(u"s"), UniChaine(u"loc"), 2,
                                      9, nbk::ListeC<unsigned char>{1, 5});
}

// Version 3 external fragment: word 13, "well-being" between "pre" and "suf".
IdentificateurMotExterne Externe()
{
    // A failed decode would give a default object and not an error, which is why the test using
    // this asserts on the spelling and suffix before going further.
    return IdentificateurMotExterne::DecodeFragment(UniChaine(u"FREAwEAAABFTgANAAAAgIp3ZWxsLWJlaW5ng3ByZYNzdWY="));
}

// The numbers matter most here: without an initial value they would be indeterminate, and reading
// them would be undefined.
TEST(IdentificateurMotUniverselMembres, Defaults)
{
    IdentificateurMotUniversel const id;
    EXPECT_EQ(id.Langue(), eLangue::Invalide);
    EXPECT_TRUE(id.IdentDico().EstVide());
    EXPECT_EQ(id.NoMot(), 0u);
    EXPECT_EQ(id.NoCateg(), 0u);
    EXPECT_EQ(id.NoMotParent(), 0u);
    EXPECT_EQ(id.Type(), 0u);
    EXPECT_TRUE(id.CategExterne().EstVide());
    EXPECT_TRUE(id.Graphie().EstVide());
    EXPECT_TRUE(id.Prefixe().EstVide());
    EXPECT_TRUE(id.Suffixe().EstVide());
    EXPECT_TRUE(id.ChaineLocution().EstVide());
    EXPECT_TRUE(id.NosFlexions().EstVide());
}

TEST(IdentificateurMotUniverselMembres, CopiesAreDeepAndFieldByField)
{
    IdentificateurMotUniversel const source = Complet();
    IdentificateurMotUniversel copie(source);
    EXPECT_EQ(copie, source);
    // Compared apart because operator== ignores the identity and the inflections; the equality
    // above would hold even if the copy had lost them.
    EXPECT_EQ(copie.IdentDico(), source.IdentDico());
    EXPECT_EQ(copie.NosFlexions(), source.NosFlexions());
    EXPECT_EQ(copie.Suffixe(), UniChaine(u"s"));

    // Assigning another identifier over the copy leaves the source as it was.
    copie = IdentificateurMotUniversel(eLangue::Francais, nbk::ChaineN(u"FR"), UniChaine(u"x"), UniChaine());
    // The four-argument constructor sets no inflections, so the old list {1, 5} must be replaced
    // by an empty one and not merged with it.
    EXPECT_TRUE(copie.NosFlexions().EstVide());
    EXPECT_EQ(source.NosFlexions().Taille(), 2u);
    EXPECT_EQ(source.Graphie(), UniChaine(u"being"));

    // Assigning through a reference makes a self-assignment that compilers do not warn about. An
    // operator that released its own data before copying would lose "x" and "FR" here.
    IdentificateurMotUniversel &meme = copie;
    copie = meme;
    EXPECT_EQ(copie.Graphie(), UniChaine(u"x"));
    EXPECT_EQ(copie.IdentDico(), nbk::ChaineN(u"FR"));
}

TEST(IdentificateurMotExterneMembres, DefaultsCopiesAndMoves)
{
    IdentificateurMotExterne const vide;
    EXPECT_EQ(vide.Langue(), eLangue::Invalide);
    EXPECT_EQ(vide.NoMot(), 0u);
    EXPECT_EQ(vide.Type(), 0u);
    EXPECT_TRUE(vide.IdentDicoLu().EstVide());
    EXPECT_TRUE(vide.Graphie().EstVide());
    EXPECT_TRUE(vide.Suffixe().EstVide());

    IdentificateurMotExterne const source = Externe();
    // These checks prove that the fixture was decoded. With a default object, the later
    // comparisons between copies would pass on empty strings.
    ASSERT_EQ(source.Graphie(), UniChaine(u"well-being"));
    ASSERT_EQ(source.Suffixe(), UniChaine(u"suf"));

    IdentificateurMotExterne copie(source);
    EXPECT_EQ(copie.Graphie(), source.Graphie());
    EXPECT_EQ(copie.Prefixe(), source.Prefixe());
    EXPECT_EQ(copie.IdentDicoLu(), source.IdentDicoLu());
    EXPECT_EQ(copie.NoMot(), 13u);

    // A move takes the identity and the strings and copies the numbers.
    IdentificateurMotExterne deplace(std::move(copie));
    EXPECT_EQ(deplace.Graphie(), UniChaine(u"well-being"));
    EXPECT_EQ(deplace.Suffixe(), UniChaine(u"suf"));
    EXPECT_EQ(deplace.NoMot(), 13u);
    EXPECT_EQ(deplace.Langue(), eLangue::Francais);
    EXPECT_TRUE(copie.Graphie().EstVide()); // NOLINT(bugprone-use-after-move): moved-from state is the point
    EXPECT_TRUE(copie.Suffixe().EstVide());
    // The number stays behind after the move, unlike the strings, so a moved-from identifier is
    // not equal to a default one and should not be taken for it.
    EXPECT_EQ(copie.NoMot(), 13u);

    IdentificateurMotExterne cible;
    // Move assignment is a separate operation from the move constructor above, so it needs its own
    // check that the strings leave the object they came from.
    cible = std::move(deplace);
    EXPECT_EQ(cible.Prefixe(), source.Prefixe());
    EXPECT_TRUE(deplace.Prefixe().EstVide()); // NOLINT(bugprone-use-after-move)

    // Copying a default object over a filled one must clear its strings, not skip the empty ones.
    cible = vide;
    EXPECT_TRUE(cible.Graphie().EstVide());
    // The values went from source to copie, then deplace, then cible, and were cleared there; the
    // original must not have shared any of them.
    EXPECT_EQ(source.Graphie(), UniChaine(u"well-being"));
}

} // namespace
