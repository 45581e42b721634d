/*
 * Checks what FluxEntree and FluxSortie build on top of the basic reads and writes: copies between
 * streams, the count of remaining bytes, converted strings and lines. FluxDeTest stands in for a
 * file and keeps its bytes in a vector, so a test can look at the content, the position and the
 * number of block writes directly. The line cases live in one table, run for both string classes
 * through VerifieLignes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "libcorekit/foundation/Flux.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/tests/foundation/FluxDeTest.h"

using namespace nbk;
using Octets = std::vector<unsigned char>;

namespace {

Octets Texte(std::string const &s)
{
    return Octets(s.begin(), s.end());
}

// Each byte equals its own index, so a copied value tells which position it came from.
Octets DixOctets()
{
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
}

} // namespace

TEST(Flux, CopiesGoUpToTheCountOrTheEndOfTheInput)
{
    // ~0ull asks for everything up to the end. Starting at 8 with a count of 5 gives the two bytes
    // left; starting at 12, past the end, gives none and leaves the position at 12.
    struct Cas {
        uint64_t depart;
        uint64_t nb;
        Octets attendu;
    } cas[] = {
        {3, ~0ull, {3, 4, 5, 6, 7, 8, 9}},
        {3, 4, {3, 4, 5, 6}},
        {3, 0, {}},
        {8, 5, {8, 9}},
        {10, ~0ull, {}},
        {12, ~0ull, {}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(testing::Message() << "from " << c.depart << ", count " << c.nb);
        {
            FluxDeTest entree(DixOctets());
            FluxDeTest sortie;
            entree.Positionne(c.depart);
            entree.DonneFluxSortie(sortie, c.nb);
            EXPECT_EQ(sortie.octets, c.attendu);
            // The input moves by what was copied, not by what was asked: from 8 with a count of 5,
            // it stops at 10.
            EXPECT_EQ(entree.DonnePosition(), c.depart + c.attendu.size());
        }
        {
            // The same copy asked from the output side, with new streams because the first copy
            // moved both positions.
            FluxDeTest entree(DixOctets());
            FluxDeTest sortie;
            entree.Positionne(c.depart);
            sortie.MetsFluxEntree(entree, c.nb);
            EXPECT_EQ(sortie.octets, c.attendu);
        }
    }
}

TEST(Flux, CopyWritesAtTheOutputPosition)
{
    FluxDeTest entree{7, 8};
    FluxDeTest sortie{1, 2, 3};
    sortie.Positionne(1);
    entree.DonneFluxSortie(sortie, ~0ull);
    // Writing from position 1 replaces the 2 and the 3 instead of inserting before them.
    EXPECT_EQ(sortie.octets, (Octets{1, 7, 8}));
    EXPECT_EQ(sortie.DonnePosition(), 3u);
}

TEST(Flux, RemainingBytesAreNeverNegative)
{
    FluxDeTest flux(DixOctets());
    flux.Positionne(4);
    EXPECT_EQ(flux.DonneNbOctetsRestants(), 6u);
    // The position may lie past the end. An unsigned 10 - 25 would give a huge count, so the
    // result must be held at 0.
    flux.Positionne(25);
    EXPECT_EQ(flux.DonneNbOctetsRestants(), 0u);
}

TEST(Flux, StringsAreWrittenConvertedWithoutLengthOrTerminator)
{
    {
        FluxDeTest flux;
        FluxSortie &retour = flux.MetsUniChaine(UniChaine(std::u16string_view(u"à")), UniChaine::kCodageUTF8);
        // The stream itself is returned, so calls can be chained.
        EXPECT_EQ(&retour, static_cast<FluxSortie *>(&flux));
        EXPECT_EQ(flux.octets, (Octets{0xC3, 0xA0}));
        // The converted text goes out in one block write; single-byte writes do not raise this
        // counter.
        EXPECT_EQ(flux.blocsEcrits, 1);
    }
    {
        FluxDeTest flux;
        flux.MetsUniChaine(UniChaine(std::u16string_view(u"à€")), UniChaine::kCodageWinLatin1);
        EXPECT_EQ(flux.octets, (Octets{0xE0, 0x80}));
    }
    {
        FluxDeTest flux;
        flux.MetsUniChaine(UniChaine(), UniChaine::kCodageUTF8);
        EXPECT_TRUE(flux.octets.empty());
    }
    struct Cas {
        ChaineN::Codage codage;
        Octets attendu;
    } cas[] = {
        {ChaineN::kCodageUTF8, {0xC3, 0xA0, 0xE2, 0x82, 0xAC}},
        {ChaineN::kCodageUTF16LE, {0xE0, 0x00, 0xAC, 0x20}},
        {ChaineN::kCodageUTF16BE, {0x00, 0xE0, 0x20, 0xAC}},
        {ChaineN::kCodageWinLatin1, {0xE0, 0x80}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(static_cast<int>(c.codage));
        // The byte already there must survive, which shows that the text is added at the position
        // and nothing before it is touched.
        FluxDeTest flux{0xEE};
        flux.PositionneALaFin();
        FluxSortie &retour = flux.MetsChaineN(ChaineN(u"à€"), c.codage);
        EXPECT_EQ(&retour, static_cast<FluxSortie *>(&flux));
        Octets attendu{0xEE};
        attendu.insert(attendu.end(), c.attendu.begin(), c.attendu.end());
        EXPECT_EQ(flux.octets, attendu);
        EXPECT_EQ(flux.blocsEcrits, 1);
    }
}

namespace {

struct CasLignes {
    char const *nom;
    Octets octets;
    int codage;
    std::vector<std::u16string> lignes;
};

// Some cases need care. In CR CR LF the first CR ends "a" and the CR LF then ends an empty line.
// U+010D has 0D as its low byte, so UTF-16 line ends must be sought by unit, not by byte. A
// damaged byte becomes U+FFFD without losing the rest of its line: FF FE gives two of them, the
// cut sequence E2 82 gives one.
std::vector<CasLignes> const &Lignes()
{
    static std::vector<CasLignes> const cas = {
        {"CR LF, CR and LF", Texte("ab\r\ncd\ref\n"), ChaineN::kCodageUTF8, {u"ab", u"cd", u"ef"}},
        {"last line without an end", Texte("ab\ncd"), ChaineN::kCodageUTF8, {u"ab", u"cd"}},
        {"empty line between two ends", Texte("a\n\nb"), ChaineN::kCodageUTF8, {u"a", u"", u"b"}},
        {"CR CR LF is two ends", Texte("a\r\r\nb"), ChaineN::kCodageUTF8, {u"a", u"", u"b"}},
        {"lone CR at the end", Texte("\r"), ChaineN::kCodageUTF8, {u""}},
        {"multi-byte characters", Texte("\xC3\xA9t\xC3\xA9\nx"), ChaineN::kCodageUTF8, {u"été", u"x"}},
        {"UTF-16 LE", {0x61, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0x62, 0x00}, ChaineN::kCodageUTF16LE, {u"a", u"b"}},
        {"UTF-16 BE", {0x00, 0x61, 0x00, 0x0D, 0x00, 0x62}, ChaineN::kCodageUTF16BE, {u"a", u"b"}},
        {"UTF-16 LE, CR byte not a line end", {0x0D, 0x01, 0x0A, 0x00}, ChaineN::kCodageUTF16LE, {u"\u010D"}},
        {"Windows-1252", Texte("\x80\xE9\r\n"), ChaineN::kCodageWinLatin1, {u"€é"}},
        {"empty stream", {}, ChaineN::kCodageUTF8, {}},
        // Damaged and truncated input.
        {"ill-formed byte inside a line", Texte("ca\xE9\nx"), ChaineN::kCodageUTF8, {u"ca\uFFFD", u"x"}},
        {"ill-formed bytes keep the rest of the line", Texte("a\xFF\xFE" "b\nc"), ChaineN::kCodageUTF8,
         {u"a\uFFFD\uFFFDb", u"c"}},
        {"sequence cut by the end of the data", Texte("ab\xE2\x82"), ChaineN::kCodageUTF8, {u"ab\uFFFD"}},
        {"UTF-16 with an odd last byte", {0x61, 0x00, 0x62}, ChaineN::kCodageUTF16LE, {u"a\uFFFD"}},
    };
    return cas;
}

// Has no general body: the two specialisations below bring both string classes to one comparable
// type, and another class would need its own.
template <typename Chaine>
std::u16string Unites(Chaine const &c);

template <>
std::u16string Unites(ChaineN const &c)
{
    return std::u16string(c.Prete());
}

template <>
std::u16string Unites(UniChaine const &c)
{
    return c.Texte();
}

template <typename Chaine>
void VerifieLignes()
{
    for (auto const &c : Lignes()) {
        SCOPED_TRACE(c.nom);
        FluxDeTest flux(c.octets);
        // One string serves for all the lines of a case, so a call that added to it instead of
        // replacing it would be caught.
        Chaine ligne;
        for (auto const &attendue : c.lignes) {
            ASSERT_TRUE(flux.DonneLigne(ligne, c.codage));
            EXPECT_EQ(Unites(ligne), attendue);
        }
        EXPECT_FALSE(flux.DonneLigne(ligne, c.codage));
        // The string is emptied when no line is left, so a caller cannot take the last line for a
        // new one. The repeated call checks that the end stays the end.
        EXPECT_TRUE(Unites(ligne).empty());
        EXPECT_FALSE(flux.DonneLigne(ligne, c.codage));
    }
}

} // namespace

TEST(FluxLignes, LinesOfChaineN)
{
    VerifieLignes<ChaineN>();
}

TEST(FluxLignes, LinesOfUniChaine)
{
    VerifieLignes<UniChaine>();
}

TEST(FluxLignes, AStreamThatFailedGivesNoLine)
{
    FluxDeTest flux(Texte("ab\ncd\n"));
    // The data is intact and the position is 0, so the flag alone must stop the read.
    flux.bonEtat = false;
    ChaineN ligne(u"old");
    EXPECT_FALSE(flux.DonneLigne(ligne, ChaineN::kCodageUTF8));
    EXPECT_TRUE(ligne.EstVide());
    // Nothing was consumed by the refused call.
    EXPECT_EQ(flux.DonnePosition(), 0u);
    UniChaine uligne(std::u16string_view(u"old"));
    EXPECT_FALSE(flux.DonneLigne(uligne, ChaineN::kCodageUTF8));
    EXPECT_TRUE(uligne.EstVide());
}

TEST(FluxLignes, ALoneCarriageReturnLeavesTheNextCharacterUnread)
{
    FluxDeTest flux(Texte("ab\rcd"));
    ChaineN ligne;
    ASSERT_TRUE(flux.DonneLigne(ligne, ChaineN::kCodageUTF8));
    // Three bytes read: 'a', 'b' and CR. The reader has to look at the next character in case it
    // is LF, and must give back the 'c' or the second line would be "d".
    EXPECT_EQ(flux.DonnePosition(), 3u);
    ASSERT_TRUE(flux.DonneLigne(ligne, ChaineN::kCodageUTF8));
    EXPECT_EQ(std::u16string(ligne.Prete()), u"cd");
}
