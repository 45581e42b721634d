#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>

#include "libparlance/tests/text/IdentificationLangueFactices.h"
#include "libparlance/text/LecteurModeleLangues.h"

// The hash index of the n-gram table must find exactly the entries the
// bisection of the whole table finds: the identification's scores may not
// change with it.

namespace {

using identessais::ChaineN;
using identessais::OctetsModele;
using IL = IdentificateurLangue;

std::u16string Texte(identlangue::EntreeNgramme const &e)
{
    std::u16string s(e.longueur, u'\0');
    std::memcpy(s.data(), e.texte, 2 * e.longueur);
    return s;
}

// Many n-grams over a few letters, so that texts share prefixes and hash
// slots collide; each in one to three languages, in the table's order.
std::vector<OctetsModele::Entree> Entrees()
{
    std::mt19937 alea(52);
    std::u16string const lettres = u"_abcdeé'";
    std::set<std::u16string> textes = {u"_", u"a", u"_a", u"_ab", u"_abc", u"abc_"};
    while (textes.size() < 3000) {
        std::u16string t;
        std::size_t const n = 1 + alea() % 4;
        for (std::size_t i = 0; i < n; ++i)
            t.push_back(lettres[alea() % lettres.size()]);
        textes.insert(t);
    }
    std::vector<OctetsModele::Entree> entrees;
    for (std::u16string const &t : textes) {
        uint16_t langue = static_cast<uint16_t>(alea() % 5);
        for (std::size_t k = 0, n = 1 + alea() % 3; k < n && langue < 20; ++k, langue += 1 + alea() % 6)
            entrees.push_back({t, langue, -0.25f * static_cast<float>(1 + alea() % 40)});
    }
    return entrees;
}

// The entries of that text, found one by one.
std::pair<std::size_t, std::size_t> Attendue(std::vector<identlangue::EntreeNgramme> const &table,
                                             std::u16string const &texte)
{
    std::size_t debut = 0;
    while (debut < table.size() && Texte(table[debut]) != texte)
        ++debut;
    std::size_t fin = debut;
    while (fin < table.size() && Texte(table[fin]) == texte)
        ++fin;
    return debut == table.size() ? std::pair<std::size_t, std::size_t>{0, 0} : std::pair{debut, fin};
}

bool Vide(std::pair<std::size_t, std::size_t> p)
{
    return p.first == p.second;
}

TEST(IndexNgrammes, FindsTheEntriesOfEveryTextAndNoneOfOthers)
{
    identessais::ModeleEnMemoire m{OctetsModele::Ecris(Entrees())};
    std::vector<identlangue::EntreeNgramme> const &table = m.modele.tableNgrammes;
    ASSERT_GT(table.size(), 3000u);
    identlangue::IndexeNgrammes(m.modele);
    ASSERT_FALSE(m.modele.indexNgrammes.empty());

    std::set<std::u16string> presents;
    for (identlangue::EntreeNgramme const &e : table)
        presents.insert(Texte(e));
    for (std::u16string const &t : presents) {
        SCOPED_TRACE(to_string(ChaineN(std::u16string_view(t))));
        EXPECT_EQ(identlangue::PlageNgramme(m.modele, t), Attendue(table, t));
    }
    // Absent texts: empty, a prefix of none, longer than any, another script.
    for (std::u16string const t : {u"", u"z", u"_z", u"abcde", u"_abcd_", u"ж", u"\uFFFF\uFFFF"}) {
        SCOPED_TRACE(to_string(ChaineN(std::u16string_view(t))));
        EXPECT_TRUE(Vide(identlangue::PlageNgramme(m.modele, t)));
    }
}

// Texts of one to four units are held in the slots themselves; a table with a
// longer text (or with one text in too many entries for a slot to count) gets
// the slots that point into the table. Both find what the bisection finds.
TEST(IndexNgrammes, ShortAndLongSlotsFindTheSameEntries)
{
    std::vector<OctetsModele::Entree> longs = Entrees();
    longs.push_back({u"_____", 3, -1.0f});
    std::stable_sort(longs.begin(), longs.end(),
                     [](OctetsModele::Entree const &a, OctetsModele::Entree const &b) { return a.texte < b.texte; });
    std::vector<OctetsModele::Entree> nombreux;
    for (uint32_t k = 0; k < 0x10001; ++k)
        nombreux.push_back({u"aa", static_cast<uint16_t>(k % 20), -1.0f});
    nombreux.push_back({u"ab", 2, -2.0f});
    struct Cas {
        char const *nom;
        std::vector<OctetsModele::Entree> entrees;
        bool court;
    } const cas[] = {
        {"short texts", Entrees(), true},
        {"a text of five units", longs, false},
        {"a text in 65,537 entries", nombreux, false},
        // Units at both ends of the range, and texts that are prefixes of others.
        {"extreme units", {{u"\u0001", 1, -1.0f}, {u"\u0001\u0001", 2, -2.0f}, {u"a\uFFFF", 3, -3.0f},
                           {u"\uFFFF", 4, -4.0f}, {u"\uFFFF\uFFFF\uFFFF\uFFFF", 5, -5.0f}}, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        identessais::ModeleEnMemoire m{OctetsModele::Ecris(c.entrees)};
        std::vector<identlangue::EntreeNgramme> const &table = m.modele.tableNgrammes;
        ASSERT_EQ(table.size(), c.entrees.size());
        identlangue::IndexeNgrammes(m.modele);
        ASSERT_FALSE(m.modele.indexNgrammes.empty());
        EXPECT_EQ(m.modele.indexCourt, c.court);
        std::set<std::u16string> presents;
        for (identlangue::EntreeNgramme const &e : table)
            presents.insert(Texte(e));
        // Also from the place the prefetch worked out, as the scorer asks.
        auto const depuisPlace = [&m](std::u16string_view t) {
            return identlangue::PlageNgramme(m.modele, t, identlangue::PrechargeNgramme(m.modele, t));
        };
        // And, for the short index, read in place from the packed key, as the
        // scorer reads it.
        EXPECT_EQ(identlangue::IndexCourtSert(m.modele), c.court);
        auto const enPlace = [&m](std::u16string_view t) {
            uint64_t cle = 0;
            for (std::size_t i = 0; i < t.size(); ++i)
                cle |= uint64_t(t[i]) << (16 * i);
            return identlangue::PlageCourte(m.modele, cle, t.size(), identlangue::PrechargeCourt(m.modele, cle, t.size()));
        };
        for (std::u16string const &t : presents) {
            EXPECT_EQ(identlangue::PlageNgramme(m.modele, t), Attendue(table, t));
            EXPECT_EQ(depuisPlace(t), Attendue(table, t));
            if (c.court)
                EXPECT_EQ(enPlace(t), Attendue(table, t));
        }
        // Absent: a text of each length the short index holds (one a prefix of
        // present ones), units at the range's ends, and longer texts.
        for (std::u16string const t : {u"", u"z", u"\uFFFF\uFFFF", u"_____a", u"______", u"\u0001\u0001\u0001", u"zzzz",
                                       u"\u0001\u0001\u0001\u0001", u"\uFFFF\uFFFF\uFFFF", u"\uFFFFa"})
            if (presents.count(t) == 0) {
                EXPECT_TRUE(Vide(identlangue::PlageNgramme(m.modele, t)));
                EXPECT_TRUE(Vide(depuisPlace(t)));
                if (c.court && !t.empty() && t.size() <= identlangue::kLongueurCourteMax)
                    EXPECT_TRUE(Vide(enPlace(t)));
            }
    }
}

TEST(IndexNgrammes, ServesOnlyTheTableItWasBuiltFor)
{
    identessais::ModeleEnMemoire m{OctetsModele::Ecris(Entrees())};
    identlangue::IndexeNgrammes(m.modele);
    // Another table, set after the index: bisected whole, still right.
    std::vector<identlangue::EntreeNgramme> const avant = m.modele.tableNgrammes;
    m.modele.tableNgrammes.assign(avant.begin() + 10, avant.end());
    EXPECT_FALSE(identlangue::IndexCourtSert(m.modele));
    std::u16string const premier = Texte(m.modele.tableNgrammes.front());
    EXPECT_EQ(identlangue::PlageNgramme(m.modele, premier), Attendue(m.modele.tableNgrammes, premier));
    EXPECT_TRUE(Vide(identlangue::PlageNgramme(m.modele, Texte(avant.front()))) ||
                Texte(avant.front()) == premier);

    // A table out of order gets no index; an empty one neither.
    std::swap(m.modele.tableNgrammes.front(), m.modele.tableNgrammes.back());
    identlangue::IndexeNgrammes(m.modele);
    EXPECT_TRUE(m.modele.indexNgrammes.empty());
    m.modele.tableNgrammes.clear();
    identlangue::IndexeNgrammes(m.modele);
    EXPECT_TRUE(m.modele.indexNgrammes.empty());
    EXPECT_TRUE(Vide(identlangue::PlageNgramme(m.modele, u"_a")));
}

// The scorer reads the short index in place, from the key its window keeps;
// a table the short index does not serve goes through PlageNgramme. Both give
// the bisection's scores, to the bit: n-grams at the text's start and end,
// one-letter words, windows cut by non-letters, capitals, non-ASCII letters,
// and words long enough to slide the window far.
TEST(IndexNgrammes, ScoresAreTheSameWithAndWithoutTheIndex)
{
    std::vector<OctetsModele::Entree> longs = Entrees();
    longs.push_back({u"_____", 3, -1.0f});
    std::stable_sort(longs.begin(), longs.end(),
                     [](OctetsModele::Entree const &a, OctetsModele::Entree const &b) { return a.texte < b.texte; });
    identessais::ModeleEnMemoire sans{OctetsModele::Ecris(Entrees())};
    identessais::ModeleEnMemoire avec{OctetsModele::Ecris(Entrees())};
    identessais::ModeleEnMemoire longSans{OctetsModele::Ecris(longs)};
    identessais::ModeleEnMemoire longAvec{OctetsModele::Ecris(longs)};
    identlangue::IndexeNgrammes(avec.modele);
    identlangue::IndexeNgrammes(longAvec.modele);
    ASSERT_TRUE(identlangue::IndexCourtSert(avec.modele));
    ASSERT_TRUE(identlangue::AjoutsCourtsServent(avec.modele));
    ASSERT_FALSE(longAvec.modele.indexNgrammes.empty());
    ASSERT_FALSE(identlangue::IndexCourtSert(longAvec.modele));
    identessais::ContexteIdentification ctx;
    struct Paire {
        char const *nom;
        IL sans;
        IL avec;
    } const paires[] = {
        {"short index", IL{ctx.contexte, sans.modele}, IL{ctx.contexte, avec.modele}},
        {"long index", IL{ctx.contexte, longSans.modele}, IL{ctx.contexte, longAvec.modele}},
    };
    for (Paire const &p : paires)
        for (char16_t const *texte :
             {u"abc ab'cd, Bade et éa", u"a", u"é", u"", u"1. Cab dé", u"zz Ab_c acé'ab", u"a b c d e", u"ab-cd ab1cd ab.cd",
              u"ÉCADE Éa éé'é", u"abcdeabcdeéabcdeaébcdeabcde", u"ж a", u"a ж", u"__ab__", u"a’b 'a' b'"}) {
            SCOPED_TRACE(p.nom);
            SCOPED_TRACE(to_string(ChaineN(texte)));
            UnSegmentAIdentifier u1(ctx.contexte, ChaineN(texte), false, 0);
            UnSegmentAIdentifier u2(ctx.contexte, ChaineN(texte), false, 0);
            ScoresLangues s1 = NouveauxScoresLangues();
            ScoresLangues s2 = NouveauxScoresLangues();
            p.sans.ScoreNgrammes(u1, s1);
            p.avec.ScoreNgrammes(u2, s2);
            EXPECT_EQ(u1.poidsNgrammes, u2.poidsNgrammes);
            ASSERT_EQ(s1.Taille(), s2.Taille());
            for (std::size_t k = 0; k < s1.Taille(); ++k)
                EXPECT_EQ(s1[k].score, s2[k].score) << k;
        }
}

// The n-gram sums by SSE2 alone while it lives (or by the processor's choice).
struct SommesParSSE2 {
    explicit SommesParSSE2(bool oui) { identlangue::SommesSSE2Seules(oui); }
    ~SommesParSSE2() { identlangue::SommesSSE2Seules(false); }
    SommesParSSE2(SommesParSSE2 const &) = delete;
    SommesParSSE2 &operator=(SommesParSSE2 const &) = delete;
};

// The same float, to the bit (0 and -0 differ, a NaN equals itself).
bool MemesBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// With the short index, the scorer adds one row of the model's per-text
// additions per n-gram. Each row must give every score the bits that the
// scoring of the text's entries gives: on tables with a text lacking from the
// index's rows (two entries of one language), entries at 0 and -0, a text in
// all 20 languages, on score lists of other lengths than 20 (scored the
// general way), and on lists that already hold scores (a context scored text
// after text).
TEST(IndexNgrammes, RowsOfAdditionsGiveTheEntriesScoresToTheBit)
{
    // The sums by AVX where the processor has it, then by SSE2 alone.
    for (bool const sse2 : {false, true}) {
        SCOPED_TRACE(sse2 ? "SSE2 sums" : "the processor's sums");
        SommesParSSE2 const garde(sse2);
        auto const trie = [](std::vector<OctetsModele::Entree> entrees) {
            std::stable_sort(entrees.begin(), entrees.end(),
                             [](OctetsModele::Entree const &a, OctetsModele::Entree const &b) { return a.texte < b.texte; });
            return entrees;
        };
        std::vector<OctetsModele::Entree> tous = Entrees();
        for (uint16_t l = 0; l < 20; ++l)
            tous.push_back({u"_z", l, -0.5f * static_cast<float>(l)});
        tous.push_back({u"z_", 4, -0.0f});
        tous.push_back({u"z_", 7, 0.0f});
        tous.push_back({u"_zz", 19, -3.0f});
        std::vector<OctetsModele::Entree> doubles = Entrees();
        doubles.push_back({u"_z", 3, -1.0f});
        doubles.push_back({u"_z", 3, -2.0f});
        doubles.push_back({u"_z", 5, -4.0f});
        struct Cas {
            char const *nom;
            std::vector<OctetsModele::Entree> entrees;
            bool lignes;
        } const cas[] = {
            {"every language, entries at 0", trie(tous), true},
            {"two entries of one language", trie(doubles), false},
        };
        identessais::ContexteIdentification ctx;
        for (Cas const &c : cas) {
            SCOPED_TRACE(c.nom);
            identessais::ModeleEnMemoire sans{OctetsModele::Ecris(c.entrees)};
            identessais::ModeleEnMemoire avec{OctetsModele::Ecris(c.entrees)};
            identlangue::IndexeNgrammes(avec.modele);
            ASSERT_TRUE(identlangue::IndexCourtSert(avec.modele));
            EXPECT_EQ(identlangue::AjoutsCourtsServent(avec.modele), c.lignes);
            IL const general{ctx.contexte, sans.modele};
            IL const parLignes{ctx.contexte, avec.modele};
            for (std::size_t taille : {20u, 19u, 21u, 1u})
                for (char16_t const *texte :
                     {u"a", u"ab", u"abc", u"abcd", u"abcde", u"z zz Zz zaz", u"Abc Éa dé", u"ab cd' é'a",
                      u"1. Abc", u"abcdeabcdeéabcdeaébcdeabcde", u"ж ab", u"søs"}) {
                    SCOPED_TRACE(taille);
                    SCOPED_TRACE(to_string(ChaineN(texte)));
                    ScoresLangues s1, s2;
                    for (std::size_t k = 0; k < taille; ++k) {
                        s1.Ajoute(ScoreLangue{0.0f, 0.0f, static_cast<int32_t>(k)});
                        s2.Ajoute(ScoreLangue{0.0f, 0.0f, static_cast<int32_t>(k)});
                    }
                    // Twice into the same lists, as a context's texts are.
                    for (int fois = 0; fois < 2; ++fois) {
                        UnSegmentAIdentifier u1(ctx.contexte, ChaineN(texte), false, 0);
                        UnSegmentAIdentifier u2(ctx.contexte, ChaineN(texte), false, 0);
                        general.ScoreNgrammes(u1, s1);
                        parLignes.ScoreNgrammes(u2, s2);
                        EXPECT_EQ(u1.poidsNgrammes, u2.poidsNgrammes);
                    }
                    ASSERT_EQ(s1.Taille(), s2.Taille());
                    for (std::size_t k = 0; k < s1.Taille(); ++k)
                        EXPECT_TRUE(MemesBits(s1[k].score, s2[k].score)) << k << ": " << s1[k].score << " " << s2[k].score;
                }
        }
    }
}

// The scoring by rows keeps, on each worker, the rows of each word's n-grams
// from one text to the next. What it keeps must give the bits the entries
// give: for words met again in one text and in later ones, the same word
// capitalised or not, the two apostrophes, words at the kept length and one
// beyond it, once more words have been met than it keeps (it starts again),
// and for models built one after the other in the same place, each with
// other entries, and a model indexed again.
TEST(IndexNgrammes, RowsKeptForEachWordGiveTheEntriesScoresOfTheirOwnModel)
{
    identessais::ContexteIdentification ctx;
    auto const compare = [&ctx](IL const &general, IL const &parLignes, std::u16string const &texte) {
        UnSegmentAIdentifier u1(ctx.contexte, ChaineN(texte), false, 0);
        UnSegmentAIdentifier u2(ctx.contexte, ChaineN(texte), false, 0);
        ScoresLangues s1 = NouveauxScoresLangues();
        ScoresLangues s2 = NouveauxScoresLangues();
        general.ScoreNgrammes(u1, s1);
        parLignes.ScoreNgrammes(u2, s2);
        bool memes = u1.poidsNgrammes == u2.poidsNgrammes && s1.Taille() == s2.Taille();
        for (std::size_t k = 0; memes && k < s1.Taille(); ++k)
            memes = MemesBits(s1[k].score, s2[k].score);
        return memes;
    };
    std::u16string const vingtQuatre = u"abcdeabcdeabcdeabcdeabcd";
    std::u16string const textes[] = {
        u"abc abc Abc abc ABC", u"l'abc l’abc dé'a", u"Abc", u"abc", vingtQuatre + u" " + vingtQuatre,
        vingtQuatre + u"e " + vingtQuatre + u"e " + vingtQuatre, u"1. Abc abc", u"__ab__ ab_ _ab", u"ab-cd ab cd",
    };
    // Six letters, six places: more words than the rows kept.
    auto const mot = [](std::size_t n) {
        std::u16string m;
        for (int k = 0; k < 6; ++k, n /= 6)
            m.push_back(u"abcdez"[n % 6]);
        return m;
    };
    for (int graine = 0; graine < 3; ++graine) {
        SCOPED_TRACE(graine);
        // Other texts before those the words read: other rows.
        std::vector<OctetsModele::Entree> entrees = Entrees();
        entrees.erase(entrees.begin(), entrees.begin() + 150 * graine);
        for (OctetsModele::Entree &e : entrees)
            e.logProbabilite -= 0.125f * static_cast<float>(graine);
        identessais::ModeleEnMemoire sans{OctetsModele::Ecris(entrees)};
        identessais::ModeleEnMemoire avec{OctetsModele::Ecris(entrees)};
        identlangue::IndexeNgrammes(avec.modele);
        ASSERT_TRUE(identlangue::AjoutsCourtsServent(avec.modele));
        IL const general{ctx.contexte, sans.modele};
        IL const parLignes{ctx.contexte, avec.modele};
        for (std::u16string const &t : textes)
            EXPECT_TRUE(compare(general, parLignes, t)) << to_string(ChaineN(t));
        if (graine == 1) {
            identlangue::IndexeNgrammes(avec.modele);
            for (std::u16string const &t : textes)
                EXPECT_TRUE(compare(general, parLignes, t)) << "indexed again: " << to_string(ChaineN(t));
        }
        if (graine != 0)
            continue;
        std::size_t const nbMots = 6 * 6 * 6 * 6 * 6 * 6;
        for (std::size_t debut = 0; debut < nbMots; debut += 64) {
            std::u16string t;
            for (std::size_t n = debut; n < debut + 64 && n < nbMots; ++n)
                t += mot(n) + (n % 7 == 0 ? u" A" + mot(n) : u"") + u" ";
            ASSERT_TRUE(compare(general, parLignes, t)) << debut;
        }
        for (std::u16string const &t : textes)
            EXPECT_TRUE(compare(general, parLignes, t)) << "after many words: " << to_string(ChaineN(t));
    }
}

// Two words of one length and one key (FNV-1a collides on these pairs) must
// keep rows of their own in the worker's table: each text gives the entries'
// scores whichever of the two was met first, alone, together or again.
TEST(IndexNgrammes, WordsOfOneKeyKeepRowsOfTheirOwn)
{
    // The sums by AVX where the processor has it, then by SSE2 alone.
    for (bool const sse2 : {false, true}) {
        SCOPED_TRACE(sse2 ? "SSE2 sums" : "the processor's sums");
        SommesParSSE2 const garde(sse2);
        std::pair<std::u16string, std::u16string> const paires[] = {{u"gckxr", u"ydtrd"}, {u"gvlpp", u"yomzf"}};
        std::vector<OctetsModele::Entree> entrees = Entrees();
        uint16_t langue = 3;
        for (auto const &[a, b] : paires) {
            std::vector<identlangue::MotModele> const mots = identlangue::MotsModele(ChaineN(a + u" " + b), true);
            ASSERT_EQ(mots.size(), 2u);
            ASSERT_EQ(mots[0].cle, mots[1].cle) << to_string(ChaineN(a));
            // Each word's n-grams in a language of its own, so that rows taken
            // for the other word show in the scores.
            for (std::u16string const &mot : {a, b}) {
                for (identlangue::Ngramme const &g : IL::ExtraisNgrammes(ChaineN(mot), 4))
                    entrees.push_back({std::u16string(g.texte.Prete()), langue, -1.0f});
                ++langue;
            }
        }
        std::stable_sort(entrees.begin(), entrees.end(),
                         [](OctetsModele::Entree const &x, OctetsModele::Entree const &y) { return x.texte < y.texte; });
        entrees.erase(std::unique(entrees.begin(), entrees.end(),
                                  [](OctetsModele::Entree const &x, OctetsModele::Entree const &y) {
                                      return x.texte == y.texte && x.langue == y.langue;
                                  }),
                      entrees.end());
        identessais::ContexteIdentification ctx;
        identessais::ModeleEnMemoire sans{OctetsModele::Ecris(entrees)};
        identessais::ModeleEnMemoire avec{OctetsModele::Ecris(entrees)};
        identlangue::IndexeNgrammes(avec.modele);
        ASSERT_TRUE(identlangue::AjoutsCourtsServent(avec.modele));
        IL const general{ctx.contexte, sans.modele};
        IL const parLignes{ctx.contexte, avec.modele};
        for (auto const &[a, b] : paires)
            for (std::u16string const &t : {a, b, a, b + u" " + a, a + u" " + b, b}) {
                SCOPED_TRACE(to_string(ChaineN(t)));
                UnSegmentAIdentifier u1(ctx.contexte, ChaineN(t), false, 0);
                UnSegmentAIdentifier u2(ctx.contexte, ChaineN(t), false, 0);
                ScoresLangues s1 = NouveauxScoresLangues();
                ScoresLangues s2 = NouveauxScoresLangues();
                general.ScoreNgrammes(u1, s1);
                parLignes.ScoreNgrammes(u2, s2);
                EXPECT_EQ(u1.poidsNgrammes, u2.poidsNgrammes);
                ASSERT_EQ(s1.Taille(), s2.Taille());
                for (std::size_t k = 0; k < s1.Taille(); ++k)
                    EXPECT_TRUE(MemesBits(s1[k].score, s2[k].score)) << k << ": " << s1[k].score << " " << s2[k].score;
            }
    }
}

// "ø" is no letter to the n-gram extraction: it ends a word and starts none.
// The model's scores rest on that; this pins it.
TEST(IndexNgrammes, OSlashSeparatesTheNgramsOfAWord)
{
    std::vector<std::u16string> lus;
    for (identlangue::Ngramme const &g : IL::ExtraisNgrammes(ChaineN(u"søs"), 4))
        lus.emplace_back(g.texte.Prete());
    EXPECT_EQ(lus, (std::vector<std::u16string>{u"_s", u"_s_", u"_s", u"_s_"}));
}

} // namespace
