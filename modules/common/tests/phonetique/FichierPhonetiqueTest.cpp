// The module's phonetic file: what the writer stores is what the reader finds,
// the limits the writer refuses, and damaged or truncated files refused whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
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

// The walks against the library's own prefix search over the same reversed
// keys: the keys ending with an ending come the shortest first and, at one
// length, in the automaton's order; the walk for several sounds before an
// ending gives, sound after sound, what each sound's own walk gives. Keys of
// many lengths that share and branch at every point, with a maximum that cuts
// inside a length and between two.
TEST(FichierPhonetique, WalksGiveTheKeysInTheOrderOfThePrefixSearch)
{
    std::map<std::u16string, std::vector<EntreePhonetique>> attendues;
    EcrivainFichierPhonetique e;
    uint32_t no = 1;
    for (std::u16string const debut : {u"", u"a", u"ba", u"ab", u"bba", u"aab", u"cab", u"ê", u"bê", u"aê"}) {
        for (std::u16string const fin : {u"r", u"ar", u"br", u"êr", u"abr", u"bar", u"rr", u"ô"}) {
            std::u16string const cle = debut + fin;
            EntreePhonetique const entree{no++, static_cast<uint8_t>(no % 3), static_cast<uint8_t>(no % 7)};
            e.Ajoute(cle, entree);
            attendues[cle].push_back(entree);
        }
    }
    nbk::ListeT<nbk::ChaineN> inverses;
    for (auto &[cle, liste] : attendues) {
        std::sort(liste.begin(), liste.end());
        inverses.Ajoute(nbk::ChaineN(std::u16string_view(std::u16string(cle.rbegin(), cle.rend()))));
    }
    uint64_t const nbCles = attendues.size();
    nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(inverses), 0, nbCles);
    nbk::TamponMemoire tampon;
    compilateur.FormeCompactay(tampon);
    nbk::AutomateAcycliqueMin const reference(&tampon, 0);
    std::vector<unsigned char> const octets = e.Ecris(2);
    FichierPhonetique const f(octets.data(), octets.size());

    using Vues = std::vector<std::pair<std::u16string, std::vector<EntreePhonetique>>>;
    auto const parcours = [&](auto &&marche) {
        Vues vues;
        marche([&](std::u16string const &cle, std::vector<EntreePhonetique> const &entrees) {
            vues.emplace_back(cle, entrees);
            return true;
        });
        return vues;
    };
    auto const attendu = [&](std::u16string const &fin, uint64_t maximum) {
        nbk::AutomateAcycliqueMin::ListeFormes formes;
        reference.FormesCommencant(nbk::ChaineN(std::u16string_view(std::u16string(fin.rbegin(), fin.rend()))),
                                   formes, {}, maximum);
        Vues vues;
        for (auto const &forme : formes) {
            if (maximum != 0 && vues.size() == maximum) {
                break;
            }
            std::u16string_view const inverse = forme.forme.Prete();
            std::u16string const cle(inverse.rbegin(), inverse.rend());
            vues.emplace_back(cle, attendues.at(cle));
        }
        return vues;
    };
    std::size_t finissantParR = 0;
    for (auto const &[cle, liste] : attendues) {
        finissantParR += cle.back() == u'r' ? 1 : 0;
    }
    ASSERT_EQ(attendu(u"r", 0).size(), finissantParR);
    // The walk says whether its bound left keys out; a bound equal to the
    // number of keys leaves none out.
    auto const coupe = [&](std::u16string const &fin, uint64_t maximum) {
        return maximum != 0 && attendu(fin, 0).size() > maximum;
    };
    for (std::u16string const fin : {u"r", u"ar", u"br", u"abr", u"rr", u"ô", u"bô", u"x", u"aaaab"}) {
        std::vector<uint64_t> maximums{0, 1, 2, 3, 7, 50};
        maximums.push_back(attendu(fin, 0).size());
        maximums.push_back(attendu(fin, 0).size() + 1);
        for (uint64_t maximum : maximums) {
            bool coupee = false;
            EXPECT_EQ(parcours([&](auto &&r) { coupee = f.ClesFinissantPar(fin, maximum, r); }), attendu(fin, maximum))
                << std::string(fin.begin(), fin.end()) << ' ' << maximum;
            EXPECT_EQ(coupee, coupe(fin, maximum)) << std::string(fin.begin(), fin.end()) << ' ' << maximum;
        }
    }
    for (std::u16string const fin : {u"", u"r", u"ar", u"ô", u"x"}) {
        for (std::u16string const avants : {u"a", u"ba", u"êxab", u"rrb"}) {
            for (uint64_t maximum : {0, 1, 4}) {
                Vues chacun;
                bool uneCoupee = false;
                for (char16_t avant : avants) {
                    Vues const une = attendu(std::u16string(1, avant) + fin, maximum);
                    chacun.insert(chacun.end(), une.begin(), une.end());
                    uneCoupee = uneCoupee || coupe(std::u16string(1, avant) + fin, maximum);
                }
                bool coupee = false;
                EXPECT_EQ(parcours([&](auto &&r) { coupee = f.ClesFinissantParChacun(fin, avants, maximum, r); }),
                          chacun)
                    << std::string(avants.begin(), avants.end()) << ' ' << maximum;
                EXPECT_EQ(coupee, uneCoupee) << std::string(avants.begin(), avants.end()) << ' ' << maximum;
            }
        }
    }
    // A false from the callback ends every walk, the other sounds' too.
    int appels = 0;
    f.ClesFinissantParChacun(u"r", u"ab", 0, [&](std::u16string const &, std::vector<EntreePhonetique> const &) {
        return ++appels < 3;
    });
    EXPECT_EQ(appels, 3);
    appels = 0;
    f.ClesFinissantParChacun(u"r", u"", 0, [&](std::u16string const &, std::vector<EntreePhonetique> const &) {
        return ++appels > 0;
    });
    f.ClesFinissantParChacun(std::u16string(400, u'a'), u"a", 0,
                             [&](std::u16string const &, std::vector<EntreePhonetique> const &) {
                                 return ++appels > 0;
                             });
    EXPECT_EQ(appels, 0);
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
        f.ClesFinissantParChacun(u"", u"rô", 0,
                                 [](std::u16string const &, std::vector<EntreePhonetique> const &) { return true; });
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
