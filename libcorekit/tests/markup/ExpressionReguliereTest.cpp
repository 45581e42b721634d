/*
 * Runs a regular-expression class over UTF-16 texts and checks where it finds things. The usual
 * order is to construct with a pattern, call Execute with a text, then call Trouve until it
 * answers false, reading the positions of the current occurrence in between. That search state
 * lives in the object, so the tests also check what restarts it, what leaves it alone and how
 * copies carry it. Positions are code-unit offsets, and the end is one past the last unit.
 */
#include "libcorekit/markup/ExpressionReguliere.h"

#include <string>
#include <utility>
#include <vector>

#include <boost/regex/pattern_except.hpp>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"

namespace {

using nbk::ChaineN;
using nbk::ExpressionReguliere;

ChaineN N(std::u16string_view v)
{
    return ChaineN(v);
}

// A half-open range of code units. The comparison operator lets whole vectors of expected ranges
// be compared at once.
struct Occurrence {
    uint64_t debut, fin;
    bool operator==(Occurrence const &) const = default;
};

// Collects what is left from the current state, so after an earlier Trouve the occurrence already
// reached is not included. It stops on a false answer, and the next Trouve would start over from
// the first occurrence.
std::vector<Occurrence> Toutes(ExpressionReguliere &e)
{
    std::vector<Occurrence> resultat;
    while (e.Trouve())
        resultat.push_back({e.DebutOccurrence(), e.FinOccurrence()});
    return resultat;
}

TEST(ExpressionReguliere, OccurrencesAndGroups)
{
    ExpressionReguliere e(N(u"a(b)?c"));
    e.Execute(N(u"xacyabc"));
    ASSERT_TRUE(e.Trouve());
    EXPECT_EQ(e.DebutOccurrence(), 1u);
    EXPECT_EQ(e.FinOccurrence(), 3u);
    EXPECT_EQ(e.NombreGroupes(), 2u);
    // The group took no part in "ac". It then reports an empty range at the end of the text, here
    // 7, which differs from the all-ones value given for a group that does not exist.
    EXPECT_EQ(e.DebutOccurrenceGroupe(1), 7u);
    EXPECT_EQ(e.FinOccurrenceGroupe(1), 7u);
    ASSERT_TRUE(e.Trouve());
    EXPECT_EQ(e.DebutOccurrence(), 4u);
    EXPECT_EQ(e.FinOccurrence(), 7u);
    EXPECT_EQ(e.DebutOccurrenceGroupe(0), 4u);
    EXPECT_EQ(e.DebutOccurrenceGroupe(1), 5u);
    EXPECT_EQ(e.FinOccurrenceGroupe(1), 6u);
    // Beyond the groups, and after the last occurrence: all ones.
    EXPECT_EQ(e.DebutOccurrenceGroupe(2), ExpressionReguliere::kAucune);
    EXPECT_FALSE(e.Trouve());
    EXPECT_EQ(e.NombreGroupes(), 0u);
    EXPECT_EQ(e.DebutOccurrence(), ExpressionReguliere::kAucune);
    // One more call starts again.
    ASSERT_TRUE(e.Trouve());
    EXPECT_EQ(e.DebutOccurrence(), 1u);

    e.Execute(N(u"xacyabc"), 2);
    // Positions count from the start index given to Execute: "abc" lies at 4 to 7 in the full text
    // and is reported as 2 to 5. A start equal to the length is allowed and finds nothing; one
    // beyond it throws.
    EXPECT_EQ(Toutes(e), (std::vector<Occurrence>{{2, 5}}));
    e.Execute(N(u"xacyabc"), 7);
    EXPECT_TRUE(Toutes(e).empty());
    EXPECT_THROW(e.Execute(N(u"abc"), 4), nbk::exceptions::IndexHorsBorne);
}

TEST(ExpressionReguliere, EmptyOccurrencesAdvance)
{
    struct Cas {
        char16_t const *motif;
        char16_t const *texte;
        std::vector<Occurrence> attendues;
    } const cas[] = {
        {u"x*", u"ab", {{0, 0}, {1, 1}, {2, 2}}},
        {u"x*", u"", {{0, 0}}},
        {u"a*", u"baa", {{0, 0}, {1, 3}, {3, 3}}},
        {u"^", u"ab", {{0, 0}}},
        {u"\\b", u"ab cd", {{0, 0}, {2, 2}, {3, 3}, {5, 5}}},
        {u"z", u"", {}},
    };
    for (auto const &c : cas) {
        ExpressionReguliere e(N(c.motif));
        e.Execute(N(c.texte));
        EXPECT_EQ(Toutes(e), c.attendues) << std::string(nbk::to_string(N(c.motif)));
    }
}

TEST(ExpressionReguliere, PositionsCountUtf16Units)
{
    // The emoji is two units and one character: "." takes it whole.
    ExpressionReguliere e(N(u"."));
    e.Execute(N(u"\U0001F600a"));
    EXPECT_EQ(Toutes(e), (std::vector<Occurrence>{{0, 2}, {2, 3}}));

    ExpressionReguliere mot(N(u"\\w+"));
    mot.Execute(N(u"l'été \U0001F600 çà"));
    // The emoji takes units 6 and 7, so the last word starts at 9. Accented letters count as word
    // characters, which keeps "été" whole.
    EXPECT_EQ(Toutes(mot), (std::vector<Occurrence>{{0, 1}, {2, 5}, {9, 11}}));

    ExpressionReguliere casse(N(u"(?i)ÉTÉ"));
    casse.Execute(N(u"un été"));
    EXPECT_EQ(Toutes(casse), (std::vector<Occurrence>{{3, 6}}));

    // Unpaired surrogates in the text or the pattern are searched, not thrown.
    char16_t const seuls[] = {u'a', 0xD800, u'b', 0xDC00, 0xDC00, u'c', 0xD83D};
    ExpressionReguliere lettres(N(u"[abc]"));
    lettres.Execute(ChaineN(seuls, 7));
    EXPECT_EQ(Toutes(lettres), (std::vector<Occurrence>{{0, 1}, {2, 3}, {5, 6}}));
    ExpressionReguliere point(N(u"."));
    point.Execute(ChaineN(seuls, 7));
    EXPECT_EQ(Toutes(point).size(), 7u);
    char16_t const motifSeul[] = {0xD800, u'b'};
    // An unpaired surrogate in a pattern is searched as U+FFFD, which is why this pattern matches
    // the replacement character followed by b at 1 to 3.
    ExpressionReguliere remplace(ChaineN(motifSeul, 2));
    remplace.Execute(N(u"a\uFFFDb"));
    EXPECT_EQ(Toutes(remplace), (std::vector<Occurrence>{{1, 3}}));
}

TEST(ExpressionReguliere, BadPatternsThrow)
{
    // The error comes from the constructor, before any text is supplied. The static Contient takes
    // its pattern as an argument and lets the same Boost exception through.
    for (char16_t const *motif : {u"a(", u"[", u"*", u"a{2,1}", u"(?<", u"\\", u"a)", u"[z-a]", u"(?P<", u"\\p{Pas}"})
        EXPECT_THROW(ExpressionReguliere{N(motif)}, boost::regex_error) << nbk::to_string(N(motif));
    EXPECT_THROW(ExpressionReguliere::Contient(N(u"abc"), N(u"a(")), boost::regex_error);
}

TEST(ExpressionReguliere, WithoutExpressionOrSubject)
{
    ExpressionReguliere vide;
    EXPECT_FALSE(vide.Trouve());
    vide.Execute(N(u"abc"));
    EXPECT_FALSE(vide.Trouve());
    // The start value shows that the output position is left untouched when nothing is found.
    uint64_t position = 42;
    EXPECT_FALSE(vide.IndexDebutPremiereOccurence(N(u"abc"), position));
    EXPECT_EQ(position, 42u);

    ExpressionReguliere sansSujet(N(u"a"));
    EXPECT_FALSE(sansSujet.Trouve());
    EXPECT_EQ(sansSujet.NombreGroupes(), 0u);
    EXPECT_EQ(sansSujet.FinOccurrenceGroupe(0), ExpressionReguliere::kAucune);
}

TEST(ExpressionReguliere, FirstOccurrenceLeavesTheLoopAlone)
{
    ExpressionReguliere e(N(u"b+"));
    e.Execute(N(u"abba bab"));
    ASSERT_TRUE(e.Trouve());
    // The one-off search runs on another text between two steps of the loop. The first loop
    // occurrence, at 1, must still be current afterwards, and the remaining ones must still come
    // from "abba bab". On failure the position keeps its previous value, 2.
    uint64_t position = 99;
    EXPECT_TRUE(e.IndexDebutPremiereOccurence(N(u"xxb"), position));
    EXPECT_EQ(position, 2u);
    EXPECT_FALSE(e.IndexDebutPremiereOccurence(N(u"aaa"), position));
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(e.DebutOccurrence(), 1u);
    EXPECT_EQ(Toutes(e), (std::vector<Occurrence>{{5, 6}, {7, 8}}));
}

TEST(ExpressionReguliere, CopiesStandOnTheSameOccurrence)
{
    ExpressionReguliere e(N(u"a(b)?"));
    e.Execute(N(u"a ab a"));
    ASSERT_TRUE(e.Trouve());
    ASSERT_TRUE(e.Trouve());
    // The copy is made on the second of three occurrences, 2 to 4. It must carry the current
    // groups and the place to continue from, so that it yields just the third while the original
    // stays where it was.
    ExpressionReguliere copie(e);
    EXPECT_EQ(copie.DebutOccurrence(), 2u);
    EXPECT_EQ(copie.FinOccurrenceGroupe(1), 4u);
    // Each goes on its own way.
    EXPECT_EQ(Toutes(copie), (std::vector<Occurrence>{{5, 6}}));
    EXPECT_EQ(e.DebutOccurrence(), 2u);

    ExpressionReguliere affectay;
    affectay = e;
    // Giving the source a new text must not disturb the assigned object, whose occurrence still
    // refers to the old one.
    e.Execute(N(u"zzz"));
    EXPECT_FALSE(e.Trouve());
    EXPECT_EQ(affectay.DebutOccurrence(), 2u);
    affectay = affectay;
    EXPECT_EQ(affectay.DebutOccurrence(), 2u);

    ExpressionReguliere avant(N(u"x"));
    avant.Execute(N(u"axbx"));
    // Copying between Execute and the first Trouve must keep the text as well, with the search
    // still at its beginning.
    ExpressionReguliere sansOccurrence(avant);
    EXPECT_EQ(Toutes(sansOccurrence), (std::vector<Occurrence>{{1, 2}, {3, 4}}));

    ExpressionReguliere deplace(std::move(affectay));
    EXPECT_EQ(deplace.DebutOccurrence(), 2u);
    // The moved-from object is assigned a new value before it is used again.
    affectay = ExpressionReguliere(N(u"q"));
    affectay.Execute(N(u"aq"));
    EXPECT_EQ(Toutes(affectay), (std::vector<Occurrence>{{1, 2}}));
}

TEST(ExpressionReguliere, Contient)
{
    nbk::ListeC<nbk::Paire<uint64_t, uint64_t>> liste;
    EXPECT_FALSE(ExpressionReguliere::Contient(N(u"abc"), N(u"x+"), &liste));
    EXPECT_EQ(liste.Taille(), 0u);
    EXPECT_TRUE(ExpressionReguliere::Contient(N(u"xx a xxx"), N(u"x+"), &liste));
    ASSERT_EQ(liste.Taille(), 2u);
    // The pairs hold position and length, not start and end: the second run of x covers 5 to 8 and
    // is listed as (5, 3).
    EXPECT_EQ(liste[0], (nbk::Paire<uint64_t, uint64_t>(0, 2)));
    EXPECT_EQ(liste[1], (nbk::Paire<uint64_t, uint64_t>(5, 3)));
    EXPECT_TRUE(ExpressionReguliere::Contient(N(u"xx a xxx"), N(u"a")));
    // The list is optional and the last argument is the start index; the lone "a" stands at 3, so
    // a search from 4 misses it. As with Execute, listed positions count from that start.
    EXPECT_FALSE(ExpressionReguliere::Contient(N(u"xx a xxx"), N(u"a"), nullptr, 4));

    nbk::ListeC<nbk::Paire<uint64_t, uint64_t>> depuis;
    EXPECT_TRUE(ExpressionReguliere::Contient(N(u"xx a xxx"), N(u"x+"), &depuis, 1));
    ASSERT_EQ(depuis.Taille(), 2u);
    EXPECT_EQ(depuis[0], (nbk::Paire<uint64_t, uint64_t>(0, 1)));
    EXPECT_EQ(depuis[1], (nbk::Paire<uint64_t, uint64_t>(4, 3)));
}

TEST(ExpressionReguliere, LinkParameterPattern)
{
    // The pattern the link-parameter parser runs, with its groups 2 and 3.
    struct Cas {
        char16_t const *texte;
        std::vector<std::pair<std::u16string, std::u16string>> attendus;
    } const cas[] = {
        {u"a=1&b=2", {{u"a", u"1"}, {u"b", u"2"}}},
        {u"a&b=2", {{u"a", u""}, {u"b", u"2"}}},
        {u"a=1=2", {}},
        {u"", {{u"", u""}}},
    };
    for (auto const &c : cas) {
        // The closing "&" is matched by a lookahead and not consumed, so it can open the next
        // parameter: "a=1" ends at 3 and the next occurrence starts with the "&" there. In "a=1=2"
        // the second "=" is neither "&" nor the end, so nothing matches. Counting the whole
        // occurrence, the four groups make NombreGroupes 5.
        ExpressionReguliere e(N(u"(^|&)([^=&]*)=?([^=&]*)(?=(&|$))"));
        ChaineN const texte = N(c.texte);
        e.Execute(texte);
        std::vector<std::pair<std::u16string, std::u16string>> trouves;
        while (e.Trouve()) {
            ASSERT_EQ(e.NombreGroupes(), 5u);
            std::u16string_view const v = texte.Prete();
            // Groups 2 and 3 may be empty but take part in every occurrence, so their offsets can
            // be subtracted directly. The views point into the text and are copied into strings of
            // their own here.
            trouves.emplace_back(v.substr(e.DebutOccurrenceGroupe(2), e.FinOccurrenceGroupe(2) - e.DebutOccurrenceGroupe(2)),
                                 v.substr(e.DebutOccurrenceGroupe(3), e.FinOccurrenceGroupe(3) - e.DebutOccurrenceGroupe(3)));
        }
        EXPECT_EQ(trouves, c.attendus) << nbk::to_string(texte);
    }
}

} // namespace
