// Searches in both string classes: forwards and backwards, at a position, at the
// ends, sets of units, whole words, and the window of nbk::ChaineN.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

constexpr std::size_t kDepuisLaFin = static_cast<std::size_t>(-1);

// A forward search of a motif under options from a start; pos and lon give the
// range found.
struct CasContient {
    std::u16string texte;
    std::u16string motif;
    unsigned debut;
    uint32_t options;
    bool trouve;
    unsigned pos;
    unsigned lon;
};

std::vector<CasContient> const kCasContient = {
    {u"l'été", u"Ete", 0, kAcc | kCas, true, 2, 3},
    {u"l'été", u"Ete", 0, kCas, false, 0, 0},
    {u"c\u0153ur", u"oe", 0, kLig, true, 1, 1},
    {u"coeur", u"\u0153", 0, kLig, true, 1, 2},
    {u"C\u0152UR", u"coe", 0, kLig | kCas, true, 0, 2},
    {u"abcabc", u"bc", 0, 0, true, 1, 2},
    {u"abcabc", u"bc", 2, 0, true, 4, 2},
    {u"abcabc", u"bc", 5, 0, false, 0, 0},
    {u"abc", u"bc", 9, 0, false, 0, 0},
    {u"abc", u"z", 0, 0, false, 0, 0},
    {u"ABC", u"bc", 0, kCas, true, 1, 2},
    {u"ABC", u"bc", 0, 0, false, 0, 0},
    {u"abc", u"", 1, 0, true, 1, 0},
    {u"ab", u"abc", 0, kCas, false, 0, 0},
    {u"a\u00A0b", u"a b", 0, kBla, true, 0, 3},
    {u"x l\u2019homme", u"l'homme", 0, kBEP, true, 2, 7},
    {u"x l\u2019homme", u"l'homme", 0, kBla, false, 0, 0},
    {u"\u00C9T\u00C9", u"ete", 1, kAcc | kCas, false, 0, 0},
    {u"\u00C9T\u00C9 \u00E9t\u00E9", u"ete", 1, kAcc | kCas, true, 4, 3},
};

TEST(Recherche, ForwardSearchOfAMotifUnderOptions)
{
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : kCasContient) {
            S const s(c.texte);
            typename S::Plage plage{7, 7};
            bool const trouve = s.Contient(S(c.motif), &plage, c.debut, Options<S>(c.options));
            std::string const cas = Nom(type) + " '" + Montre(c.texte) + "' / '" + Montre(c.motif) + "' from " +
                                    std::to_string(c.debut) + " options " + std::to_string(c.options);
            EXPECT_EQ(trouve, c.trouve) << cas;
            if (c.trouve) {
                EXPECT_EQ(plage.position, c.pos) << cas;
                EXPECT_EQ(plage.longueur, c.lon) << cas;
            }
            // The position form agrees and writes nothing when nothing is found.
            decltype(plage.position) position = 7;
            EXPECT_EQ(s.Contient(S(c.motif), &position, c.debut, Options<S>(c.options)), c.trouve) << cas;
            EXPECT_EQ(position, c.trouve ? c.pos : 7u) << cas;
            if (c.debut == 0) {
                EXPECT_EQ(s.Contient(S(c.motif), Options<S>(c.options)), c.trouve) << cas;
            }
        }
    });
}

TEST(Recherche, FailedSearchesReportAsEachClassDoes)
{
    // The exact range form of UniChaine always writes: -1 and the motif's length.
    UniChaine::Plage plage{7, 7};
    EXPECT_FALSE(U(u"abc").Contient(U(u"z"), &plage, 0));
    EXPECT_EQ(plage.position, 0xFFFFFFFFu);
    EXPECT_EQ(plage.longueur, 1u);
    // Under options it leaves the range alone.
    plage = {7, 7};
    EXPECT_FALSE(U(u"abc").Contient(U(u"z"), &plage, 0, OU(kCas)));
    EXPECT_EQ(plage.position, 7u);
    // The exact position form writes only when found.
    unsigned int position = 7;
    EXPECT_FALSE(U(u"abc").Contient(U(u"z"), &position, 0));
    EXPECT_EQ(position, 7u);

    // A character: UniChaine writes -1, nbk::ChaineN leaves the position untouched.
    position = 7;
    EXPECT_FALSE(U(u"abc").Contient(u'z', &position, 0));
    EXPECT_EQ(position, 0xFFFFFFFFu);
    EXPECT_TRUE(U(u"abcb").Contient(u'b', &position, 2));
    EXPECT_EQ(position, 3u);
    std::size_t p = 7;
    EXPECT_FALSE(ChaineN(u"abc").Contient(u'z', &p, 0, ON(0)));
    EXPECT_EQ(p, 7u);
    EXPECT_FALSE(ChaineN().Contient(u'z', &p, 0, ON(0)));
    EXPECT_TRUE(ChaineN(u"abCb").Contient(u'c', &p, 0, ON(kCas)));
    EXPECT_EQ(p, 2u);
    EXPECT_FALSE(ChaineN(u"abc").Contient(u'a', &p, 5, ON(0)));
}

TEST(Recherche, WindowOfTheEngineString)
{
    ChaineN const s(u"abcabc");
    ChaineN::Plage plage{9, 9};
    EXPECT_TRUE(s.Contient(ChaineN(u"bc"), &plage, 1, ON(0), 2));
    EXPECT_EQ(plage.position, 1u);
    EXPECT_EQ(plage.longueur, 2u);
    plage = {9, 9};
    EXPECT_FALSE(s.Contient(ChaineN(u"bc"), &plage, 1, ON(0), 1));
    EXPECT_EQ(plage.position, 9u);
    EXPECT_TRUE(s.Contient(ChaineN(u"bc"), &plage, 2, ON(0), -1));
    EXPECT_EQ(plage.position, 4u);
    // A window reaching past the end is cut to the end.
    EXPECT_TRUE(s.Contient(ChaineN(u"bc"), &plage, 3, ON(0), 1000));
    EXPECT_EQ(plage.position, 4u);
    // An empty motif is found at the start while the start is inside the string,
    // exactly or under options.
    EXPECT_TRUE(s.Contient(ChaineN(), &plage, 5, ON(0)));
    EXPECT_FALSE(s.Contient(ChaineN(), static_cast<ChaineN::Plage *>(nullptr), 5, ON(0), 0)) << "an empty window";
    EXPECT_EQ(plage.position, 5u);
    EXPECT_EQ(plage.longueur, 0u);
    EXPECT_FALSE(s.Contient(ChaineN(), &plage, 6, ON(0)));
    EXPECT_FALSE(s.Contient(ChaineN(), &plage, 6, ON(kCas)));
    EXPECT_FALSE(ChaineN().Contient(ChaineN(), ON(0)));
    // A match must lie wholly inside the window, also through a ligature.
    EXPECT_FALSE(ChaineN(u"coeur").Contient(ChaineN(u"\u0153"), &plage, 0, ON(kLig), 2));
    EXPECT_TRUE(ChaineN(u"coeur").Contient(ChaineN(u"\u0153"), &plage, 0, ON(kLig), 3));

    std::size_t p = 9;
    EXPECT_FALSE(s.Contient(u'c', &p, 0, ON(0), 2));
    EXPECT_TRUE(s.Contient(u'c', &p, 0, ON(0), 3));
    EXPECT_EQ(p, 2u);
    p = 9;
    EXPECT_FALSE(ChaineN(u"a,b;c").ContientUnCarDe(ChaineN(u";"), &p, 0, ON(0), 3));
    EXPECT_TRUE(ChaineN(u"a,b;c").ContientUnCarDe(ChaineN(u";"), &p, 0, ON(0), 4));
    EXPECT_EQ(p, 3u);
    std::size_t nb = 9;
    EXPECT_FALSE(s.ContientALaPos(ChaineN(u"abc"), 0, ON(0), &nb, 2));
    EXPECT_TRUE(s.ContientALaPos(ChaineN(u"abc"), 0, ON(0), &nb, 3));
    EXPECT_EQ(nb, 3u);
}

TEST(Recherche, OptionsOnlyTheEngineStringReads)
{
    // A hyphen of the text searched in equals a space of the motif, not the reverse.
    EXPECT_TRUE(ChaineN(u"a-b").Contient(ChaineN(u" "), ON(kTDU)));
    EXPECT_FALSE(ChaineN(u"a b").Contient(ChaineN(u"-"), ON(kTDU)));
    EXPECT_TRUE(ChaineN(u"porte-monnaie").Contient(ChaineN(u"porte monnaie"), ON(kTDU)));
    // Runs of blanks of other lengths, in either string.
    ChaineN::Plage plage{};
    EXPECT_TRUE(ChaineN(u"x a   b").Contient(ChaineN(u"a b"), &plage, 0, ON(kMul)));
    EXPECT_EQ(plage.position, 2u);
    EXPECT_EQ(plage.longueur, 5u);
    EXPECT_TRUE(ChaineN(u"a b").Contient(ChaineN(u"a  b"), &plage, 0, ON(kMul)));
    EXPECT_EQ(plage.longueur, 3u);
    EXPECT_FALSE(ChaineN(u"x a   b").Contient(ChaineN(u"a b"), ON(0)));
    // UniChaine accepts those bits and ignores them.
    EXPECT_FALSE(U(u"a-b").Contient(U(u" "), OU(kTDU)));
}

TEST(Recherche, StaticCharacterSearchesOfATextPointer)
{
    char16_t const texte[] = u"abCd";
    std::size_t p = 9;
    EXPECT_TRUE(ChaineN::Contient(texte, 4, u'c', &p, 0, ON(kCas)));
    EXPECT_EQ(p, 2u);
    p = 9;
    EXPECT_FALSE(ChaineN::Contient(texte, 2, u'C', &p, 0, ON(0)));
    EXPECT_EQ(p, 9u);
    EXPECT_TRUE(ChaineN::Contient(texte, u'd', &p, 0, ON(0)));
    EXPECT_EQ(p, 3u);
    // The NUL-terminated form stops at the first zero unit.
    char16_t const coupe[] = {u'a', 0, u'b', 0};
    EXPECT_FALSE(ChaineN::Contient(coupe, u'b', &p, 0, ON(0)));
    EXPECT_TRUE(ChaineN::Contient(coupe, 3, u'b', &p, 0, ON(0)));
    EXPECT_EQ(p, 2u);
}

// A motif at a position: whether it matches, the units matched.
struct CasALaPos {
    std::u16string texte;
    std::u16string motif;
    unsigned position;
    uint32_t options;
    bool trouve;
    unsigned nb;
};

std::vector<CasALaPos> const kCasALaPos = {
    {u"ab", u"", 2, 0, true, 0},
    {u"ab", u"b", 1, 0, true, 1},
    {u"ab", u"b", 2, 0, false, 0},
    {u"ab", u"bc", 1, 0, false, 0},
    {u"aB", u"b", 1, kCas, true, 1},
    {u"s\u0153ur", u"oeu", 1, kLig, true, 2},
    {u"soeur", u"\u0153", 1, kLig, true, 2},
    {u"soeur", u"\u0153", 2, kLig, false, 0},
};

TEST(Recherche, MotifAtAPosition)
{
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : kCasALaPos) {
            S const s(c.texte);
            std::string const cas = Nom(type) + " '" + Montre(c.texte) + "' / '" + Montre(c.motif) + "' at " +
                                    std::to_string(c.position);
            if constexpr (kEstMoteur<S>) {
                std::size_t nb = 99;
                EXPECT_EQ(s.ContientALaPos(S(c.motif), c.position, Options<S>(c.options), &nb), c.trouve) << cas;
                EXPECT_EQ(nb, c.trouve ? c.nb : 99u) << cas;
            } else {
                unsigned int nb = 99;
                EXPECT_EQ(s.ContientALaPos(S(c.motif), c.position, Options<S>(c.options), &nb), c.trouve) << cas;
                EXPECT_EQ(nb, c.trouve ? c.nb : 99u) << cas;
            }
        }
    });
}

TEST(Recherche, PositionsOutsideTheEngineStringAreRefused)
{
    ChaineN const ab(u"ab");
    EXPECT_EQ(ExplicationDe([&] { ab.ContientALaPos(ChaineN(u"a"), 3, ON(0)); }), "index=3 min=0 max=2");
    // A part of the motif outside the motif.
    EXPECT_EQ(ExplicationDe([&] { ab.ContientALaPos(0, ChaineN(u"ab"), 3, 0, ON(0)); }), "index=3 min=0 max=2");
    EXPECT_EQ(ExplicationDe([&] { ab.ContientALaPos(0, ChaineN(u"ab"), 1, 2, ON(0)); }), "index=3 min=0 max=2");
    EXPECT_EQ(ExplicationDe([&] { ab.TermineALaPos(ChaineN(u"a"), 3, ON(0)); }), "index=3 min=0 max=2");
    // A part of the motif that lies inside it.
    std::size_t nb = 0;
    EXPECT_TRUE(ab.ContientALaPos(1, ChaineN(u"xbz"), 1, 1, ON(0), &nb));
    EXPECT_EQ(nb, 1u);
    // UniChaine answers false.
    unsigned int n = 0;
    EXPECT_FALSE(U(u"ab").ContientALaPos(U(u""), 3, OU(0), &n));
}

// Start and end tests.
struct CasBouts {
    std::u16string texte;
    std::u16string motif;
    uint32_t options;
    bool commence;
    bool termine;
};

std::vector<CasBouts> const kCasBouts = {
    {u"abc", u"", 0, true, true},
    {u"", u"", 0, true, true},
    {u"", u"a", 0, false, false},
    {u"ab", u"abc", 0, false, false},
    {u"abc", u"abc", 0, true, true},
    {u"porte monnaie", u"MONNAIE", kCas, false, true},
    {u"porte monnaie", u"MONNAIE", 0, false, false},
    {u"\u00C9t\u00E9", u"e", kAcc | kCas, true, true},
    {u"\u00C9t\u00E9", u"e", kCas, false, false},
    {u"c\u0153ur", u"coe", kLig, true, false},
    {u"ab\u0153", u"oe", kLig, false, true},
    {u"abo", u"\u0153", kLig, false, false},
    {u"aboe", u"b\u0153", kLig, false, true},
    {u"l\u2019eau", u"l'", kBEP, true, false},
};

TEST(Recherche, StartsAndEndsWith)
{
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : kCasBouts) {
            S const s(c.texte);
            std::string const cas = Nom(type) + " '" + Montre(c.texte) + "' / '" + Montre(c.motif) + "'";
            EXPECT_EQ(s.CommencePar(S(c.motif), Options<S>(c.options)), c.commence) << cas;
            EXPECT_EQ(s.TerminePar(S(c.motif), Options<S>(c.options)), c.termine) << cas;
            if (c.options == 0) {
                EXPECT_EQ(s.CommencePar(S(c.motif)), c.commence) << cas;
                EXPECT_EQ(s.TerminePar(S(c.motif)), c.termine) << cas;
            }
        }
    });
}

TEST(Recherche, EndAtAPositionCountsTheUnitsMatched)
{
    ChaineN const s(u"porte monnaie");
    std::size_t nb = 0;
    EXPECT_TRUE(s.TermineALaPos(ChaineN(u"porte"), 5, ON(0), &nb));
    EXPECT_EQ(nb, 5u);
    EXPECT_FALSE(s.TermineALaPos(ChaineN(u"porte"), 4, ON(0), &nb));
    EXPECT_FALSE(s.TermineALaPos(ChaineN(u"xporte"), 5, ON(0), &nb));
    EXPECT_TRUE(ChaineN(u"s\u0153ur").TermineALaPos(ChaineN(u"soe"), 2, ON(kLig), &nb));
    EXPECT_EQ(nb, 2u);
    std::size_t commence = 0;
    EXPECT_TRUE(ChaineN(u"c\u0153ur").CommencePar(ChaineN(u"coe"), ON(kLig), &commence));
    EXPECT_EQ(commence, 2u);
}

TEST(Recherche, LastOccurrence)
{
    // Exact: UniChaine and nbk::ChaineN without options agree.
    struct Cas {
        std::u16string texte;
        std::u16string motif;
        int debut;
        int attendu;
    };
    std::vector<Cas> const cas = {
        {u"abab", u"ab", -1, 2}, {u"abab", u"ab", 1, 0}, {u"abab", u"ab", 2, 2}, {u"abab", u"ba", -1, 1},
        {u"abab", u"ba", 0, -1}, {u"abab", u"x", -1, -1}, {u"", u"a", -1, -1},  {u"a", u"a", -1, 0},
    };
    for (auto const &c : cas) {
        std::string const nom = Montre(c.texte) + " / " + Montre(c.motif) + " from " + std::to_string(c.debut);
        int position = 99;
        EXPECT_EQ(UniChaine(c.texte).TrouveDernier(UniChaine(c.motif), &position, c.debut), c.attendu >= 0) << nom;
        EXPECT_EQ(position, c.attendu) << nom;
        std::size_t p = 99;
        std::size_t const debut = c.debut < 0 ? kDepuisLaFin : static_cast<std::size_t>(c.debut);
        EXPECT_EQ(ChaineN(c.texte).TrouveDernier(ChaineN(c.motif), &p, debut, ON(0)), c.attendu >= 0) << nom;
        EXPECT_EQ(p, c.attendu >= 0 ? static_cast<std::size_t>(c.attendu) : 99u) << nom;
        if (c.motif.size() == 1) {
            position = 99;
            EXPECT_EQ(UniChaine(c.texte).TrouveDernier(c.motif[0], &position, c.debut), c.attendu >= 0) << nom;
            EXPECT_EQ(position, c.attendu) << nom;
            p = 99;
            EXPECT_EQ(ChaineN(c.texte).TrouveDernier(c.motif[0], &p, debut, ON(0)), c.attendu >= 0) << nom;
            EXPECT_EQ(p, c.attendu >= 0 ? static_cast<std::size_t>(c.attendu) : 99u) << nom;
        }
    }
    // An empty motif is found at the start given, cut to the length.
    int position = 0;
    EXPECT_TRUE(U(u"abc").TrouveDernier(UniChaine(), &position, 7));
    EXPECT_EQ(position, 3);
    // A character start past the end reads as the last unit.
    EXPECT_TRUE(U(u"abc").TrouveDernier(u'c', &position, 50));
    EXPECT_EQ(position, 2);

    // Under options, and the start checks of the engine string.
    std::size_t p = 0;
    EXPECT_TRUE(ChaineN(u"\u0153il oeil").TrouveDernier(ChaineN(u"\u0153"), &p, kDepuisLaFin, ON(kLig)));
    EXPECT_EQ(p, 4u);
    EXPECT_TRUE(ChaineN(u"aBab").TrouveDernier(u'b', &p, 2, ON(kCas)));
    EXPECT_EQ(p, 1u);
    EXPECT_FALSE(ChaineN().TrouveDernier(ChaineN(u"a"), &p, kDepuisLaFin, ON(0)));
    EXPECT_EQ(ExplicationDe([] {
                  std::size_t q = 0;
                  ChaineN(u"ab").TrouveDernier(ChaineN(u"a"), &q, 5, ON(0));
              }),
              "index=5 min=0 max=2");
}

TEST(Recherche, SetsOfCharacters)
{
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        S const s(u"a,b;c");
        decltype(S::Plage::position) p = 99;
        auto cherche = [&](std::u16string_view ensemble, unsigned debut) {
            if constexpr (kEstMoteur<S>)
                return s.ContientUnCarDe(S(ensemble), &p, debut, ON(0));
            else
                return s.ContientUnCarDe(S(ensemble), &p, debut);
        };
        EXPECT_TRUE(cherche(u";,", 0)) << Nom(type);
        EXPECT_EQ(p, 1u) << Nom(type);
        EXPECT_TRUE(cherche(u";,", 2)) << Nom(type);
        EXPECT_EQ(p, 3u) << Nom(type);
        EXPECT_FALSE(cherche(u";,", 4)) << Nom(type);
        EXPECT_FALSE(cherche(u"", 0)) << Nom(type);
        EXPECT_FALSE(cherche(u";", 9)) << Nom(type);
        EXPECT_EQ(p, 3u) << Nom(type);
    });
    std::size_t p = 99;
    ChaineN const s(u"a,b;c");
    EXPECT_TRUE(s.TrouveUnCarDeVersLArriere(ChaineN(u",;"), &p, kDepuisLaFin, ON(0)));
    EXPECT_EQ(p, 3u);
    EXPECT_TRUE(s.TrouveUnCarDeVersLArriere(ChaineN(u",;"), &p, 2, ON(0)));
    EXPECT_EQ(p, 1u);
    p = 99;
    EXPECT_FALSE(s.TrouveUnCarDeVersLArriere(ChaineN(u",;"), &p, 0, ON(0)));
    EXPECT_EQ(p, 99u);
    EXPECT_TRUE(ChaineN(u"xAy").TrouveUnCarDeVersLArriere(ChaineN(u"a"), &p, kDepuisLaFin, ON(kCas)));
    EXPECT_EQ(p, 1u);
    EXPECT_TRUE(ChaineN(u"xAy").ContientUnCarDe(ChaineN(u"ba"), &p, 0, ON(kCas)));
    EXPECT_EQ(p, 1u);
}

enum Bords { kLesDeux, kDebutSeul, kFinSeule };

struct CasMot {
    std::u16string texte;
    std::u16string motif;
    unsigned debut;
    uint32_t options;
    Bords bords;
    bool trouve;
    unsigned pos;
    unsigned lon;
};

std::vector<CasMot> const kCasMots = {
    {u"l'homme", u"homme", 0, 0, kLesDeux, true, 2, 5},
    {u"xab ab", u"ab", 0, 0, kLesDeux, true, 4, 2},
    {u"xab ab", u"ab", 0, 0, kDebutSeul, true, 4, 2},
    {u"xab ab", u"ab", 0, 0, kFinSeule, true, 1, 2},
    {u"abx ab", u"ab", 0, 0, kFinSeule, true, 4, 2},
    {u"abx ab", u"ab", 0, 0, kDebutSeul, true, 0, 2},
    {u"abx ab", u"ab", 1, 0, kDebutSeul, true, 4, 2},
    {u"homme", u"hom", 0, 0, kLesDeux, false, 0, 0},
    // A rejected match is passed over as a whole: the overlapping one at 1 is never tried.
    {u"aaa", u"aa", 0, 0, kFinSeule, false, 0, 0},
    {u"aaa a", u"aa", 0, 0, kFinSeule, false, 0, 0},
    {u"xab", u"ab", 0, 0, kLesDeux, false, 0, 0},
    // A motif that starts or ends with a separator passes that test anywhere.
    {u"x ab", u" ab", 0, 0, kLesDeux, true, 1, 3},
    {u"xx-y", u"x-", 0, 0, kDebutSeul, false, 0, 0},
    {u"xx-y", u"x-", 0, 0, kFinSeule, true, 1, 2},
    {u"L'\u00C9T\u00C9 \u00E9t\u00E9s", u"\u00E9t\u00E9", 0, kCas, kLesDeux, true, 2, 3},
    {u"un c\u0153ur", u"coeur", 0, kLig, kLesDeux, true, 3, 4},
    {u"ab,ab.", u"ab", 1, 0, kLesDeux, true, 3, 2},
};

TEST(Recherche, WholeWords)
{
    PourLesDeux([](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : kCasMots) {
            S const s(c.texte);
            S const motif(c.motif);
            typename S::Plage plage{7, 7};
            auto const options = Options<S>(c.options);
            bool trouve = false;
            if (c.bords == kLesDeux)
                trouve = s.ContientMotEntier(motif, &plage, c.debut, options);
            else if (c.bords == kDebutSeul)
                trouve = s.CommenceMotEntier(motif, &plage, c.debut, options);
            else
                trouve = s.TermineMotEntier(motif, &plage, c.debut, options);
            std::string const cas = Nom(type) + " '" + Montre(c.texte) + "' / '" + Montre(c.motif) + "' mode " +
                                    std::to_string(c.bords);
            EXPECT_EQ(trouve, c.trouve) << cas;
            if (c.trouve) {
                EXPECT_EQ(plage.position, c.pos) << cas;
                EXPECT_EQ(plage.longueur, c.lon) << cas;
            }
            // A null range pointer gives the same answer.
            if (c.bords == kLesDeux) {
                EXPECT_EQ(s.ContientMotEntier(motif, nullptr, c.debut, options), c.trouve) << cas;
            }
        }
        // An empty motif is found at once and leaves the range alone.
        typename S::Plage plage{7, 7};
        EXPECT_TRUE(Fait<S>(u"abc").ContientMotEntier(S(), &plage, 0, Options<S>(0))) << Nom(type);
        EXPECT_EQ(plage.position, 7u) << Nom(type);
        EXPECT_EQ(plage.longueur, 7u) << Nom(type);
    });
}

TEST(Recherche, StartsWithAWholeWord)
{
    EXPECT_TRUE(ChaineN(u"ab cd").CommenceParMotEntier(ChaineN(u"ab"), ON(0)));
    EXPECT_TRUE(ChaineN(u"ab").CommenceParMotEntier(ChaineN(u"ab"), ON(0)));
    EXPECT_TRUE(ChaineN(u"AB-cd").CommenceParMotEntier(ChaineN(u"ab"), ON(kCas)));
    EXPECT_FALSE(ChaineN(u"abcd").CommenceParMotEntier(ChaineN(u"ab"), ON(0)));
    EXPECT_FALSE(ChaineN(u"xab cd").CommenceParMotEntier(ChaineN(u"ab"), ON(0)));
    // The motif's own last character is not considered.
    EXPECT_FALSE(ChaineN(u"ab-cd").CommenceParMotEntier(ChaineN(u"ab-c"), ON(0)));
    EXPECT_TRUE(ChaineN(u"c\u0153ur x").CommenceParMotEntier(ChaineN(u"coeur"), ON(kLig)));
}

} // namespace
