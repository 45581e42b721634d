/*
 * Checks that text is ordered by the rules of a language instead of by code units, first with
 * TriChaineNLocale as a comparator and then through UniChaine. Comparators take their std::locale
 * from a cache keyed by identifier, so the tests compare addresses to tell whether two of them use
 * the same entry. UniChaine instead follows a current locale set by a static call, so its
 * comparisons depend on the last call made before them.
 */
#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/locale/collator.hpp>

#include <gtest/gtest.h>

#include "libcorekit/strings/CollationLocale.h"

using nbk::ChaineN;
using nbk::TriChaineNLocale;

namespace {

// Sorts with tri as the less-than predicate and returns plain strings that can be compared with a
// literal list. std::sort is not stable, so the words given must all differ under tri for the
// result to be determined.
std::vector<std::u16string> Trie(std::vector<std::u16string> mots, TriChaineNLocale const &tri)
{
    std::vector<ChaineN> chaines;
    for (auto const &m : mots)
        chaines.emplace_back(m);
    std::sort(chaines.begin(), chaines.end(), tri);
    std::vector<std::u16string> resultat;
    for (auto const &c : chaines)
        resultat.emplace_back(c.Prete());
    return resultat;
}

// Only the sign of a comparison is checked. Reducing the 64-bit result here avoids a narrowing to
// int that could lose that sign.
int Signe(int64_t v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

} // namespace

TEST(CollationLocale, FrenchOfCanadaWeighsTheLastAccentFirst)
{
    TriChaineNLocale const fr(TriChaineNLocale::kfr_CA);
    TriChaineNLocale const en(TriChaineNLocale::ken_CA);
    std::vector<std::u16string> const mots = {u"c\u00f4t\u00e9", u"cot\u00e9", u"c\u00f4te", u"cote"};
    EXPECT_EQ(Trie(mots, fr), (std::vector<std::u16string>{u"cote", u"c\u00f4te", u"cot\u00e9", u"c\u00f4t\u00e9"}));
    EXPECT_EQ(Trie(mots, en), (std::vector<std::u16string>{u"cote", u"cot\u00e9", u"c\u00f4te", u"c\u00f4t\u00e9"}));
}

TEST(CollationLocale, CaseNeverDecidesAccentsAndLettersDo)
{
    TriChaineNLocale const fr(TriChaineNLocale::kfr_CA);
    // attendu is the sign of Compare(a, b); the loop derives the reversed comparison and the
    // less-than result from it.
    struct {
        char16_t const *a;
        char16_t const *b;
        int attendu;
    } const cas[] = {
        {u"C\u00d4TE", u"c\u00f4te", 0},           // case is removed before comparing
        {u"co\u0302te", u"c\u00f4te", 0},          // decomposed accent equals the composed one
        {u"Cote", u"c\u00f4te", -1},               // the accent still counts
        {u"\u00e9l\u00e8ve", u"elf", -1},          // accents come after the letters
        {u"apple", u"Banana", -1},                 // not the order of code units
        {u"\u00c9COLE", u"ecole", 1},
        {u"", u"a", -1},
        {u"", u"", 0},
        {u"abc", u"ab", 1},
    };
    for (auto const &c : cas) {
        ChaineN const a(c.a), b(c.b);
        EXPECT_EQ(Signe(fr.Compare(a, b)), c.attendu) << std::string(UniChaine(std::u16string_view(c.a)).PreteUTF8());
        EXPECT_EQ(Signe(fr.Compare(b, a)), -c.attendu);
        // The predicate must be false for equal texts, as std::sort requires a strict ordering.
        EXPECT_EQ(fr(a, b), c.attendu < 0);
        // Prepared once, the texts compare as they do directly.
        EXPECT_EQ(Signe(fr.ComparePrepares(TriChaineNLocale::PrepareTri(a), TriChaineNLocale::PrepareTri(b))),
                  c.attendu);
        // The operands are left as they were.
        EXPECT_EQ(a.Prete(), std::u16string_view(c.a));
        EXPECT_EQ(b.Prete(), std::u16string_view(c.b));
    }
}

TEST(CollationLocale, TheCachedLocalesCarryAllLevels)
{
    TriChaineNLocale const fr(TriChaineNLocale::kfr_CA);
    // use_facet throws std::bad_cast if the locale carries no such facet, so this line also proves
    // that the collator is installed.
    auto const &collateur = std::use_facet<boost::locale::collator<char>>(fr.Locale());
    using boost::locale::collate_level;
    // The collator works on char, so the accented letters are written as their UTF-8 bytes.
    std::string const cote = "cote", coteAccent = "c\xC3\xB4t\xC3\xA9", Cote = "Cote";
    EXPECT_EQ(collateur.compare(collate_level::primary, cote, coteAccent), 0);
    EXPECT_NE(collateur.compare(collate_level::secondary, cote, coteAccent), 0);
    // Case counts only from the tertiary level on. The locale can therefore tell "cote" from
    // "Cote", and it is Compare that leaves case out.
    EXPECT_EQ(collateur.compare(collate_level::secondary, cote, Cote), 0);
    EXPECT_NE(collateur.compare(collate_level::tertiary, cote, Cote), 0);
}

TEST(CollationLocale, IdentifiersAndTheCache)
{
    TriChaineNLocale const parLangue(TriChaineNLocale::IdentLocalePourLangue(eLangue::Francais));
    TriChaineNLocale const parNom(TriChaineNLocale::kfr_CA);
    // Equal addresses mean one shared cache entry, which equal ordering alone would not show.
    EXPECT_EQ(&parLangue.Locale(), &parNom.Locale());
    EXPECT_EQ(TriChaineNLocale::IdentLocalePourLangue(eLangue::Anglais), TriChaineNLocale::ken_CA);
    // A language without an identifier gives null, and null is also the cache key of the default
    // locale, as the next checks show.
    EXPECT_EQ(TriChaineNLocale::IdentLocalePourLangue(eLangue::Autre), nullptr);
    EXPECT_EQ(TriChaineNLocale::IdentLocalePourLangue(eLangue::Invalide), nullptr);

    TriChaineNLocale const defaut;
    EXPECT_EQ(&defaut.Locale(), nbk::CollatorDansCache(nullptr));
    EXPECT_NE(&defaut.Locale(), nbk::CollatorDansCache(TriChaineNLocale::ken_CA));

    // An identifier outside the cache selects the default locale and compares.
    EXPECT_EQ(nbk::CollatorDansCache("de_DE"), nullptr);
    TriChaineNLocale const inconnu("de_DE");
    EXPECT_EQ(&inconnu.Locale(), &defaut.Locale());
    EXPECT_LT(inconnu.Compare(ChaineN(u"a"), ChaineN(u"b")), 0);

    // The same text at another address names the same cached locale.
    std::string const autreCopie = "fr_CA";
    // The lookup goes by content: the std::string holds its characters in a buffer of its own, so
    // comparing pointers would miss the entry.
    EXPECT_EQ(nbk::CollatorDansCache(autreCopie.c_str()), &parNom.Locale());

    TriChaineNLocale copie = inconnu;
    EXPECT_EQ(&copie.Locale(), &defaut.Locale());
    // Assignment redirects the comparator to the other cached locale.
    copie = parNom;
    EXPECT_EQ(&copie.Locale(), &parNom.Locale());
}

TEST(CollationLocale, ThreadsBuildingOneEntryShareIt)
{
    std::vector<std::locale const *> vus(6, nullptr);
    std::vector<std::thread> fils;
    // Each thread writes only its own slot of a vector that is not resized, so no lock is needed.
    // The comparator is a temporary, and just the address of its locale is kept for comparison.
    for (std::size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&vus, i] { vus[i] = &TriChaineNLocale(TriChaineNLocale::ken_CA).Locale(); });
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(std::set<std::locale const *>(vus.begin(), vus.end()).size(), 1u);
}

TEST(CollationLocale, UniChaineFollowsItsCollationLocale)
{
    UniChaine const coteAigu(u"cot\u00e9"), coteCirconflexe(u"c\u00f4te");
    // The locale belongs to no single string: it applies to strings built before the call as well,
    // such as the two above.
    UniChaine::InitialiseOuUtiliseLocale(UniChaine(u"fr_CA"));
    EXPECT_EQ(coteAigu.CompareLocale(coteCirconflexe), 1);
    EXPECT_EQ(UniChaineCompareLocale(UniChaine(u"C\u00d4TE"), coteCirconflexe), 0);
    EXPECT_EQ(UniChaineCompareLocale(UniChaine(u"co\u0302te"), coteCirconflexe), 0);

    std::vector<UniChaine> mots = {UniChaine(u"c\u00f4t\u00e9"), coteAigu, coteCirconflexe, UniChaine(u"Cote")};
    // The comparator receives no locale and follows the current one, so the French order set above
    // applies to the sort.
    std::sort(mots.begin(), mots.end(), ComparateurUniChainePlusPetitLocale());
    EXPECT_EQ(mots, (std::vector<UniChaine>{UniChaine(u"Cote"), coteCirconflexe, coteAigu, UniChaine(u"c\u00f4t\u00e9")}));

    // A second call replaces the locale.
    UniChaineInitialiseOuUtiliseLocale(UniChaine(u"en_CA"));
    EXPECT_EQ(UniChaineCompareLocale(coteAigu, coteCirconflexe), -1);
    UniChaine::InitialiseOuUtiliseLocale(UniChaine(u"fr_CA"));
    EXPECT_EQ(coteAigu.CompareLocale(coteCirconflexe), 1);
    // A name no locale knows still collates (by the root order of Unicode).
    UniChaineInitialiseOuUtiliseLocale(UniChaine(u"xx_YY"));
    // By code units 'B' would come before 'a', so this result shows that real collation is still
    // at work.
    EXPECT_EQ(UniChaineCompareLocale(UniChaine(u"a"), UniChaine(u"B")), -1);
    UniChaineInitialiseOuUtiliseLocale(UniChaine());
    EXPECT_EQ(UniChaineCompareLocale(UniChaine(u"a"), UniChaine(u"a")), 0);
}
