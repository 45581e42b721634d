/*
 * Checks the small records of the guide search one by one: how occurrences compare, how they and
 * the article records are read from bytes, and what copying and moving leave behind. The byte
 * strings are written by hand, so reading is tested against the format itself and not against the
 * writer's output. Reading an article must either succeed entirely or leave the record unchanged.
 */
#include "libparlance/results/RechercheGuidesPropositions.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/tests/types/FluxOctets.h"

namespace {

using InfoPourForme = RechercheGuidesPropositions::InfoPourForme;
using InfoArticle = RechercheGuidesPropositions::InfoArticle;

// Only position decides: a and b differ in text, flag and article number and are still equal. The
// block is compared first, so c in block 1 comes before a in block 2 despite its start of 99; with
// the same block and start, the end decides, 8 before 9.
TEST(InfoPourForme, EqualityAndOrder)
{
    InfoPourForme a, b;
    a.debut = b.debut = 3;
    a.fin = b.fin = 8;
    a.bloc = b.bloc = 2;
    a.forme = u"x";
    b.drapeau2 = true;
    b.noArticle = 9;
    EXPECT_EQ(a, b);
    InfoPourForme c = a;
    c.bloc = 1;
    c.debut = 99;
    EXPECT_LT(c, a);
    InfoPourForme d = a;
    d.fin = 9;
    EXPECT_LT(a, d);
    EXPECT_FALSE(a < b || b < a);
}

TEST(InfoPourForme, StreamFormAgainstHandMadeBytes)
{
    InfoPourForme f;
    f.forme = u"non écrit";
    f.debut = 1;
    f.fin = 200;
    f.bloc = 3;
    f.noArticle = 0;
    f.typeForme = 2;
    f.drapeau1 = true;
    f.drapeau2 = true;
    nbk::TamponMemoire t;
    f.Ecris(t);
    // 200 = 128 + 72: two bytes, 0x40 | 0, 72.
    std::vector<unsigned char> const attendu{0x81, 0x40, 0x48, 0x83, 0x80, 7};
    EXPECT_EQ(test::Octets(t), attendu);

    test::FluxLecture lecture(attendu);
    InfoPourForme lue;
    lue.Lis(*lecture);
    EXPECT_EQ(lue.typeForme, 2);
    EXPECT_TRUE(lue.drapeau1 && lue.drapeau2);
    EXPECT_TRUE(lue.forme.EstVide());
    EXPECT_EQ(lue.fin, 200u);

    // Reads into the object used before, so the flag and the kind set by the first reading must be
    // overwritten and not merely added to.
    test::FluxLecture sansTitre({0x81, 0x82, 0x83, 0x84, 2});
    lue.Lis(*sansTitre);
    EXPECT_EQ(lue.typeForme, 1);
    EXPECT_TRUE(lue.drapeau1);
    EXPECT_FALSE(lue.drapeau2);
}

// Lengths count bytes, so "é" has length 2. The count and the pair bytes are passed in as they are
// and need not agree, which lets the damage test announce more pairs than follow.
std::vector<unsigned char> Article(unsigned char nbPaires, std::vector<unsigned char> plagesExclues)
{
    // "ab", "", "é" (UTF-8 C3 A9), number 5, "z", the pairs.
    std::vector<unsigned char> o{0x82, 'a', 'b', 0x80, 0x82, 0xC3, 0xA9, 0x85, 0x81, 'z', nbPaires};
    o.insert(o.end(), plagesExclues.begin(), plagesExclues.end());
    return o;
}

TEST(InfoArticle, ReadFromHandMadeBytes)
{
    test::FluxLecture lecture(Article(0x82, {0x81, 0x82, 0x83, 0x84}));
    InfoArticle a;
    a.Lis(*lecture);
    EXPECT_EQ(a.nomFichier.Texte(), u"ab");
    EXPECT_TRUE(a.titreLong.EstVide());
    EXPECT_EQ(a.apercu.Texte(), u"é");
    EXPECT_EQ(a.debutCorps, 5u);
    EXPECT_EQ(a.nomArticle.Texte(), u"z");
    ASSERT_EQ(a.plagesExclues.Taille(), 2u);
    EXPECT_EQ(a.plagesExclues[1], (std::pair<uint32_t, uint32_t>{3, 4}));

    // The same object is read again: a count of 0 must clear the two pairs left from the first
    // reading.
    test::FluxLecture zero(Article(0x80, {}));
    a.Lis(*zero);
    EXPECT_TRUE(a.plagesExclues.EstVide());
}

TEST(InfoArticle, DamagedBytesThrowAndLeaveTheArticle)
{
    // The damage lies at different depths, from no bytes at all to a pair cut in half. The huge
    // count must be refused with the deserialisation error and not end in a failed allocation.
    struct Cas {
        char const *nom;
        std::vector<unsigned char> octets;
    } const kCas[] = {
        {"vide", {}},
        {"texteTronque", {0x85, 'a'}},
        {"compteTropGrand", Article(0x85, {0x81, 0x82})},
        {"compteEnorme", Article(0x01, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"paireTronquee", Article(0x81, {0x81})},
        {"sansCompte", {0x82, 'a', 'b', 0x80, 0x82, 0xC3, 0xA9, 0x85, 0x81, 'z'}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        test::FluxLecture lecture(c.octets);
        InfoArticle a;
        a.debutCorps = 42;
        EXPECT_THROW(a.Lis(*lecture), nbk::exceptions::ErreurDeserialisation);
        // In several cases the name "ab" and the number 5 are readable before the damage, yet
        // neither may reach the article: 42 and the empty name must remain.
        EXPECT_EQ(a.debutCorps, 42u);
        EXPECT_TRUE(a.nomFichier.EstVide());
    }
}

TEST(InfoArticle, CopyDeepMoveTakes)
{
    InfoArticle a;
    EXPECT_EQ(a.plagesExclues.Capacite(), 16u);
    a.plagesExclues.Ajoute({1, 2});
    a.nomFichier = u"t";
    InfoArticle copie = a;
    copie.plagesExclues[0].first = 9;
    EXPECT_EQ(a.plagesExclues[0].first, 1u);
    InfoArticle const deplace = std::move(a);
    // Reading a after the move is intended: its list is required to be empty, which is more than a
    // moved-from object promises in general.
    EXPECT_TRUE(a.plagesExclues.EstVide());
    EXPECT_EQ(deplace.plagesExclues.Taille(), 1u);

    RechercheGuidesPropositions::Resultat r;
    InfoPourForme f;
    f.bloc = 1;
    r.formesRetenues.Insere(f);
    RechercheGuidesPropositions::Resultat const rd = std::move(r);
    EXPECT_TRUE(r.formesRetenues.Taille() == 0);
    EXPECT_EQ(rd.formesRetenues.Taille(), 1u);
    EXPECT_EQ(rd.score, 0);
}

} // namespace
