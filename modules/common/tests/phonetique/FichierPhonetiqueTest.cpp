// The module's phonetic file: what the writer stores is what the reader finds,
// the limits the writer refuses, and damaged or truncated files refused whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace {

using phonetique::EcrivainFichierPhonetique;
using phonetique::EntreePhonetique;
using phonetique::FichierPhonetique;

std::vector<unsigned char> FichierEssai()
{
    EcrivainFichierPhonetique e;
    e.Ajoute(u"vèr", {12, 0, 0});  // vert
    e.Ajoute(u"vèr", {7, 0, 0});   // verre
    e.Ajoute(u"vèr", {12, 0, 0});  // twice: kept once
    e.Ajoute(u"vèr", {30, 0, 2});  // vers
    e.Ajoute(u"fèr", {40, 1, 0});
    e.Ajoute(u"mèzô", {50, 0, 0});
    e.Ajoute(u"sèzô", {51, 0, 0});
    e.Ajoute(u"rèzô", {52, 0, 0});
    e.Ajoute(u"ô", {53, 3, 255});
    return e.Ecris(1);
}

TEST(FichierPhonetique, WhatIsWrittenIsFound)
{
    std::vector<unsigned char> const octets = FichierEssai();
    FichierPhonetique const f(octets.data(), octets.size());
    EXPECT_EQ(f.Langue(), 1);
    EXPECT_EQ(f.NbCles(), 6u);
    EXPECT_EQ(f.NbEntrees(), 8u);
    std::vector<EntreePhonetique> entrees;
    ASSERT_TRUE(f.Entrees(u"vèr", entrees));
    EXPECT_EQ(entrees, (std::vector<EntreePhonetique>{{7, 0, 0}, {12, 0, 0}, {30, 0, 2}}));
    entrees.clear();
    ASSERT_TRUE(f.Entrees(u"ô", entrees));
    EXPECT_EQ(entrees, (std::vector<EntreePhonetique>{{53, 3, 255}}));
    entrees.clear();
    EXPECT_FALSE(f.Entrees(u"vè", entrees));
    EXPECT_FALSE(f.Entrees(u"vèrr", entrees));
    EXPECT_FALSE(f.Entrees(u"", entrees));
    EXPECT_FALSE(f.Entrees(std::u16string(5000, u'a'), entrees));
    EXPECT_TRUE(entrees.empty());
}

TEST(FichierPhonetique, KeysEndingWithTheSounds)
{
    std::vector<unsigned char> const octets = FichierEssai();
    FichierPhonetique const f(octets.data(), octets.size());
    std::vector<std::u16string> cles;
    auto collecte = [&](std::u16string const &cle, std::vector<EntreePhonetique> const &entrees) {
        EXPECT_FALSE(entrees.empty());
        cles.push_back(cle);
        return true;
    };
    f.ClesFinissantPar(u"zô", 0, collecte);
    std::sort(cles.begin(), cles.end());
    EXPECT_EQ(cles, (std::vector<std::u16string>{u"mèzô", u"rèzô", u"sèzô"}));
    cles.clear();
    f.ClesFinissantPar(u"ô", 0, collecte);
    EXPECT_EQ(cles.size(), 4u); // ô itself and the three -zô
    cles.clear();
    f.ClesFinissantPar(u"èr", 1, collecte);
    EXPECT_EQ(cles.size(), 1u);
    cles.clear();
    int appels = 0;
    f.ClesFinissantPar(u"ô", 0, [&](std::u16string const &, std::vector<EntreePhonetique> const &) {
        ++appels;
        return false;
    });
    EXPECT_EQ(appels, 1);
    f.ClesFinissantPar(u"x", 0, collecte);
    f.ClesFinissantPar(u"", 0, collecte);
    EXPECT_TRUE(cles.empty());
}

TEST(FichierPhonetique, WriterRefusesWhatTheFormatCannotHold)
{
    EcrivainFichierPhonetique e;
    EXPECT_THROW(e.Ajoute(u"a", {FichierPhonetique::kNoMotMax + 1, 0, 0}), std::invalid_argument);
    EXPECT_THROW(e.Ajoute(u"a", {1, 4, 0}), std::invalid_argument);
    EXPECT_THROW(e.Ajoute(u"", {1, 0, 0}), std::invalid_argument);
    EXPECT_THROW(e.Ajoute(std::u16string(u"a\0b", 3), {1, 0, 0}), std::invalid_argument);
    EXPECT_THROW(e.Ecris(1), std::invalid_argument);
    e.Ajoute(u"a", {FichierPhonetique::kNoMotMax, 3, 0});
    std::vector<unsigned char> const octets = e.Ecris(2);
    FichierPhonetique const f(octets.data(), octets.size());
    std::vector<EntreePhonetique> entrees;
    ASSERT_TRUE(f.Entrees(u"a", entrees));
    EXPECT_EQ(entrees[0].noMot, FichierPhonetique::kNoMotMax);
    EXPECT_EQ(entrees[0].region, 3);
}

TEST(FichierPhonetique, SameBytesWhateverTheOrderOfAdding)
{
    EcrivainFichierPhonetique a, b;
    a.Ajoute(u"vèr", {1, 0, 0});
    a.Ajoute(u"fèr", {2, 0, 0});
    b.Ajoute(u"fèr", {2, 0, 0});
    b.Ajoute(u"vèr", {1, 0, 0});
    EXPECT_EQ(a.Ecris(1), b.Ecris(1));
}

// A damaged file is refused when opened, or answers look-ups within its bytes
// (the sanitizers watch every read).
void Essaie(std::vector<unsigned char> const &octets)
{
    try {
        FichierPhonetique const f(octets.data(), octets.size());
        std::vector<EntreePhonetique> entrees;
        f.Entrees(u"vèr", entrees);
        f.Entrees(u"mèzô", entrees);
        f.ClesFinissantPar(u"ô", 0, [](std::u16string const &, std::vector<EntreePhonetique> const &) { return true; });
        f.ClesFinissantPar(u"r", 0, [](std::u16string const &, std::vector<EntreePhonetique> const &) { return true; });
    } catch (nbk::exceptions::TableNonValide const &) {
        // The one refusal the module expects; any other exception fails the test
        // (an automaton's version byte flipped was once let through as such).
    }
}

TEST(FichierPhonetique, TruncatedAndFlippedFilesAreRefusedOrReadSafely)
{
    std::vector<unsigned char> const octets = FichierEssai();
    for (size_t n = 0; n < octets.size(); ++n) {
        std::vector<unsigned char> const tronque(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(FichierPhonetique(tronque.data(), tronque.size()), nbk::exceptions::TableNonValide) << n;
    }
    for (size_t i = 0; i < octets.size(); ++i) {
        for (unsigned char masque : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> abime = octets;
            abime[i] ^= masque;
            Essaie(abime);
        }
    }
    // A file one byte longer is refused too: the tables must end at its end.
    std::vector<unsigned char> plus = octets;
    plus.push_back(0);
    EXPECT_THROW(FichierPhonetique(plus.data(), plus.size()), nbk::exceptions::Exception);
}

} // namespace

namespace {

TEST(FichierPhonetique, KeyOfATranscription)
{
    struct Cas {
        std::u16string_view transcription, cle;
    } const cas[] = {
        {u"pòm de tèr", u"pòmdetèr"}, {u"bô_Zur", u"bôZur"}, {u"təˈmeɪ_ɾoʊ", u"təmeɪɾoʊ"},
        {u"ˈæb_səˌluːt", u"æbsəluːt"}, {u"pa[r]ti", u"pati"}, {u"a{b}c(d)e", u"ace"},
        {u"ab[cd", u"ab"}, {u"", u""}, {u"ˈ_ -", u""},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(phonetique::CleDeTranscription(c.transcription), c.cle);
    }
}

} // namespace
