#include <gtest/gtest.h>

#include <boost/locale/conversion.hpp>
#include <boost/locale/encoding_utf.hpp>
#include <boost/locale/generator.hpp>
#include <boost/locale/localization_backend.hpp>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/tables/TablesNormalisation.h"

using nbk::ChaineN;
using nbk::MapPos;
using I = MapPos::Intervalle;

namespace {

std::u16string NFC(std::u16string_view texte)
{
    return std::u16string(nbk::DonneChaineNormaliseeNFC(ChaineN(texte)).Prete());
}

std::string Hex(std::u16string_view s)
{
    std::string r;
    char tampon[8];
    for (char16_t c : s) {
        snprintf(tampon, sizeof tampon, "%04X ", unsigned(c));
        r += tampon;
    }
    return r;
}

// ICU's normaliser, through Boost.Locale's ICU back end: an implementation of
// Unicode normalisation independent of ours.
std::locale const &LocaleICU()
{
    static std::locale const locale = [] {
        auto gestionnaire = boost::locale::localization_backend_manager::global();
        gestionnaire.select("icu");
        boost::locale::generator generateur(gestionnaire);
        return generateur("en_US.UTF-8");
    }();
    return locale;
}

std::u16string ICU(std::u16string const &texte, boost::locale::norm_type forme)
{
    std::string const u8 = boost::locale::conv::utf_to_utf<char>(texte);
    return boost::locale::conv::utf_to_utf<char16_t>(boost::locale::normalize(u8, forme, LocaleICU()));
}

struct Rapport {
    I intervalle;
    std::u16string texte;
    MapPos::Attributs attributs;
};

std::vector<Rapport> Rapports(std::u16string_view texte)
{
    std::vector<Rapport> r;
    nbk::ConvertisseurUnicode<ChaineN> convertisseur;
    convertisseur.ConvertisExterneAInterne(
        ChaineN(texte),
        [&r](I i, ChaineN const &t, MapPos::Attributs a) { r.push_back({i, std::u16string(t.Prete()), a}); },
        [](I, uint32_t) { ADD_FAILURE() << "style callback called"; });
    return r;
}

TEST(ConvertisseurUnicode, CanonicalCases)
{
    struct Cas {
        std::u16string entree, sortie;
    } const cas[] = {
        {u"", u""},
        {u"Le cœur a ses raisons.", u"Le cœur a ses raisons."},
        {u"déjà été", u"déjà été"},
        {u"e\u0301", u"\u00E9"},
        {u"A\u030A\u0301", u"\u01FA"},
        {u"\u212B", u"\u00C5"},
        {u"\u2126", u"\u03A9"},
        // Reordering, then two compositions.
        {u"C\u0301\u0327", u"\u1E08"},
        {u"C\u0327\u0301", u"\u1E08"},
        {u"e\u0301\u0323", u"\u1EB9\u0301"},
        {u"\u00E9\u0323", u"\u1EB9\u0301"},
        {u"\u1E0B\u0323", u"\u1E0D\u0307"},
        {u"\u03B1\u0345\u0313\u0300", u"\u1F82"},
        {u"\u1F82", u"\u1F82"},
        // Exclusions and non-starter decompositions.
        {u"\u0958", u"\u0915\u093C"},
        {u"\u0915\u093C", u"\u0915\u093C"},
        {u"\u0344", u"\u0308\u0301"},
        {u"a\u0344", u"\u00E4\u0301"},
        {u"a\u0F75", u"a\u0F71\u0F74"},
        // A starter without decomposition composes with the mark after it.
        {u"\u00C6\u0301", u"\u01FC"},
        // Two-part vowels: joined when they come from one character only.
        {u"\u0CCB", u"\u0CCB"},
        {u"\u0CC6\u0CC2", u"\u0CC6\u0CC2"},
        {u"\u0DD9\u0DCF", u"\u0DD9\u0DCF"},
        // Outside the tables.
        {u"\u1100\u1161", u"\u1100\u1161"},
        {u"\uAC00", u"\uAC00"},
        {u"\uFA6C", u"\uFA6C"},
        {u"e\u0897\u0327", u"e\u0897\u0327"},
        // Surrogates pass through, paired or not; a mark after a pair stays.
        {u"\U0001D400\u0301", u"\U0001D400\u0301"},
        {u"\xD800"
         u"e\u0301\xDC00",
         u"\xD800\u00E9\xDC00"},
        // A mark at the very start has no starter to reach.
        {u"\u0301a", u"\u0301a"},
        {u"\u0301\u0327a", u"\u0327\u0301a"},
        // A run reaching back into the run just replaced is one run with it.
        {u"\uF9C4\u0F75", u"\u9F8D\u0F71\u0F74"},
        {u"\u00E9\u0F73", u"\u00E9\u0F71\u0F72"},
        // Several runs in one text.
        {u"Cafe\u0301 \u212B, A\u030A\u0301!", u"Café Å, \u01FA!"},
    };
    for (auto const &k : cas)
        EXPECT_EQ(Hex(NFC(k.entree)), Hex(k.sortie)) << Hex(k.entree);
}

// Text cut anywhere, in the middle of a run or of a surrogate pair, is composed as
// far as it goes and never read past its end.
TEST(ConvertisseurUnicode, CutTexts)
{
    std::u16string const texte = u"A\u030A\u0301 \U0001D400\u0301 \u03B1\u0345\u0313\u0300 \uF9C4\u0F75 C\u0327\u0301";
    for (std::size_t n = 0; n <= texte.size(); ++n) {
        std::u16string const coupe = texte.substr(0, n);
        std::u16string const compose = NFC(coupe);
        bool const pairesEntieres = n == 0 || !(coupe.back() >= 0xD800 && coupe.back() <= 0xDBFF);
        if (pairesEntieres) {
            EXPECT_EQ(Hex(compose), Hex(ICU(coupe, boost::locale::norm_nfc))) << n;
        }
        EXPECT_EQ(NFC(compose), compose) << n;
    }
}

TEST(ConvertisseurUnicode, ManyMarksKeepTheirOrder)
{
    std::u16string marques;
    for (int k = 0; k < 40; ++k)
        marques.push_back(k % 2 ? u'\u0301' : u'\u0308');
    // Marks of one class stay in order; a lower class moves in front of them all.
    EXPECT_EQ(NFC(u"q" + marques), u"q" + marques);
    std::u16string const attendu = u"q\u0323" + marques;
    EXPECT_EQ(NFC(u"q" + marques + u"\u0323"), attendu);
    // Only the first mark can reach the starter.
    EXPECT_EQ(NFC(u"e" + marques), u"\u00EB" + marques.substr(1));
    // A long run of marks alone at the start of the text.
    std::u16string longue(5000, u'\u0301');
    longue += u'\u0327';
    std::u16string triee = u"\u0327" + std::u16string(5000, u'\u0301');
    EXPECT_EQ(NFC(longue), triee);
}

TEST(ConvertisseurUnicode, ReportsChangedRunsOnly)
{
    auto r = Rapports(u"e\u0301t\u00E9 A\u030A\u0300\u0958");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].intervalle, (I{0, 2}));
    EXPECT_EQ(r[0].texte, u"\u00E9");
    EXPECT_EQ(r[1].intervalle, (I{5, 8}));
    EXPECT_EQ(r[1].texte, u"\u00C5\u0300");
    EXPECT_EQ(r[2].intervalle, (I{8, 9}));
    EXPECT_EQ(r[2].texte, u"\u0915\u093C");
    for (auto const &k : r)
        EXPECT_EQ(k.attributs, (MapPos::Attributs{false, true}));
    EXPECT_TRUE(Rapports(u"été, naïve, Ærø").empty());
}

TEST(ConvertisseurUnicode, ConstantAndInPlaceForms)
{
    // Long enough to live in a shared block.
    ChaineN const source(std::u16string_view(u"Le cafe\u0301 de la gare, pre\u0300s du quai"));
    ChaineN const copieSource = source;
    ChaineN resultat = nbk::DonneChaineNormaliseeNFC(source);
    EXPECT_EQ(source, copieSource);
    EXPECT_EQ(resultat, ChaineN(std::u16string_view(u"Le café de la gare, près du quai")));
    ChaineN enPlace = source;
    EXPECT_EQ(&nbk::NormaliseChaineNFC(enPlace), &enPlace);
    EXPECT_EQ(enPlace, resultat);

    ChaineN const compose(std::u16string_view(u"Un texte déjà composé, assez long"));
    ChaineN inchange = nbk::DonneChaineNormaliseeNFC(compose);
    EXPECT_EQ(inchange.Prete().data(), compose.Prete().data()) << "nothing to change: the storage is shared";
}

TEST(ConvertisseurUnicode, PositionMapBackToTheReceivedText)
{
    nbk::ConvertisseurUnicode<ChaineN> convertisseur;
    nbk::MapChaines<ChaineN> map(&convertisseur, nbk::MapChaines<ChaineN>::ModeNormal);
    // C a f e ◌́ ␠ A ◌̊ ◌́ ! → C a f é ␠ Ǻ !
    ChaineN const interne = map.ConvertisExterneAInterne(ChaineN(std::u16string_view(u"Cafe\u0301 A\u030A\u0301!")));
    EXPECT_EQ(interne, ChaineN(std::u16string_view(u"Café \u01FA!")));
    constexpr MapPos::Attributs un{true, true}, remp{false, true};
    EXPECT_EQ(map.DonneMapPos().PreteBlocs(), (std::vector<MapPos::Bloc>{{0, 3, 0, 3, un},
                                                                         {3, 5, 3, 4, remp},
                                                                         {5, 6, 4, 5, un},
                                                                         {6, 9, 5, 6, remp},
                                                                         {9, 10, 6, 7, un}}));
    EXPECT_EQ(map.PosInterneAExterne(4, MapPos::PosDebut), 5);
    EXPECT_EQ(map.PosInterneAExterne(6, MapPos::PosDebut), 9);
    EXPECT_EQ(map.IntervalleInterneAExterne({5, 6}), (I{6, 9}));
    EXPECT_EQ(map.IntervalleInterneAExterne({3, 7}), (I{3, 10}));
    EXPECT_FALSE(map.PosExterneValide(4));
    EXPECT_FALSE(map.IntervalleExterneValide({4, 6}));
    EXPECT_TRUE(map.IntervalleExterneRemplacable({3, 5}));

    // An expansion: one external character became two internal ones.
    ChaineN const etendu = map.ConvertisExterneAInterne(ChaineN(std::u16string_view(u"\u0958x")));
    EXPECT_EQ(etendu, ChaineN(std::u16string_view(u"\u0915\u093Cx")));
    EXPECT_EQ(map.DonneMapPos().PreteBlocs(), (std::vector<MapPos::Bloc>{{0, 1, 0, 2, remp}, {1, 2, 2, 3, un}}));
    EXPECT_EQ(map.IntervalleInterneAExterne({2, 3}), (I{1, 2}));
    EXPECT_FALSE(map.PosInterneValide(1));
    bool inexact = false;
    EXPECT_EQ(map.IntervalleInterneAExterne({1, 2}, MapPos::InsertionParDefaut, &inexact), (I{0, 1}));
    EXPECT_TRUE(inexact);

    // A text that needs nothing leaves the identity map.
    map.ConvertisExterneAInterne(ChaineN(std::u16string_view(u"rien")));
    EXPECT_TRUE(map.DonneMapPos().PreteBlocs().empty());
    EXPECT_EQ(map.LongueurInterne(), 4);
}

// ---- ICU as an independent oracle ----

// The code units where this normalisation differs from Unicode NFC on purpose, or
// where ICU's Unicode version lacks a character of the tables, are kept out of the
// generated texts.
bool EcarteDeLOracle(char16_t c)
{
    if (c >= 0xD800 && c <= 0xDFFF)
        return true;
    if (c == 0x0897)
        return true;
    // Second halves of pairs of starters: composed by NFC when written apart.
    for (auto const &[paire, composite] : gCompositionsCanoniques)
        if (paire.second == c && nbk::ClasseCombinaison(c) == 0)
            return true;
    return false;
}

std::vector<char16_t> Alphabet()
{
    std::set<char16_t> cars;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        cars.insert(c);
    for (char16_t c : std::u16string_view(u"AEIOUCNÆØßœı ,'"))
        cars.insert(c);
    for (auto const &[c, d] : gDecompositionsCanoniques)
        cars.insert(c);
    for (auto const &[c, k] : gClassesCombinaison)
        cars.insert(c);
    for (auto const &[paire, composite] : gCompositionsCanoniques)
        cars.insert(paire.first);
    std::vector<char16_t> r;
    for (char16_t c : cars)
        if (!EcarteDeLOracle(c))
            r.push_back(c);
    return r;
}

TEST(ConvertisseurUnicode, EveryTableCharacterAgreesWithICU)
{
    std::vector<std::string> ecarts;
    for (char16_t c : Alphabet()) {
        for (std::u16string const &texte : {std::u16string(1, c), u"a" + std::u16string(1, c),
                                            std::u16string(1, c) + u"\u0301\u0323"}) {
            std::u16string const attendu = ICU(texte, boost::locale::norm_nfc);
            if (NFC(texte) != attendu)
                ecarts.push_back(Hex(texte) + "→ " + Hex(NFC(texte)) + "ICU " + Hex(attendu));
        }
    }
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences, first: " << ecarts.front();
}

TEST(ConvertisseurUnicode, GeneratedTextsAgreeWithICU)
{
    std::vector<char16_t> const alphabet = Alphabet();
    std::vector<char16_t> marques;
    for (auto const &[c, k] : gClassesCombinaison)
        if (!EcarteDeLOracle(c))
            marques.push_back(c);
    std::mt19937 alea(1171);
    std::vector<std::string> ecarts;
    for (int essai = 0; essai < 20000; ++essai) {
        std::u16string texte;
        int const n = 1 + static_cast<int>(alea() % 10);
        for (int k = 0; k < n; ++k) {
            // Marks often, so that runs of several marks out of order are common.
            if (alea() % 2)
                texte.push_back(marques[alea() % marques.size()]);
            else
                texte.push_back(alphabet[alea() % alphabet.size()]);
        }
        std::u16string const compose = NFC(texte);
        std::u16string const attendu = ICU(texte, boost::locale::norm_nfc);
        if (compose != attendu && ecarts.size() < 20)
            ecarts.push_back(Hex(texte) + "→ " + Hex(compose) + "ICU " + Hex(attendu));
        // Composing is idempotent and keeps the text canonically equivalent.
        EXPECT_EQ(NFC(compose), compose) << Hex(texte);
        EXPECT_EQ(ICU(compose, boost::locale::norm_nfd), ICU(texte, boost::locale::norm_nfd)) << Hex(texte);
    }
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences, first: " << ecarts.front();
}

} // namespace
