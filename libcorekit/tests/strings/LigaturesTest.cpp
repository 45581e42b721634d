// Joining and splitting the ligatures œ, Œ, æ, Æ, and the lists of every joined
// or split form of a word, with their cap on the number of sites expanded.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "libcorekit/tests/strings/DeuxClasses.h"
#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"

using namespace deux_classes;
using nbk::ChaineN;

namespace {

std::vector<std::u16string> Textes(nbk::ListeC<ChaineN> const &liste)
{
    std::vector<std::u16string> r;
    for (ChaineN const &c : liste)
        r.emplace_back(c.Prete());
    return r;
}

std::u16string Lettres(ChaineN::EnsembleCars const &ensemble)
{
    std::u16string r;
    for (char16_t c : ensemble)
        r += c;
    return r;
}

// A text and what an operation must make of it.
struct Cas {
    std::u16string entree;
    std::u16string attendu;
};

// A word and the list of its forms, in order.
struct CasFormes {
    std::u16string entree;
    std::vector<std::u16string> attendu;
};

TEST(Ligatures, JoiningTwoLettersExactly)
{
    std::vector<Cas> const cas = {
        {u"oeoe", u"\u0153\u0153"},
        {u"coeur", u"c\u0153ur"},
        {u"OEIL", u"\u0152IL"},
        {u"Oeil", u"Oeil"},
        {u"oE", u"oE"},
        {u"ex aequo", u"ex \u00E6quo"},
        {u"AEAE", u"\u00C6\u00C6"},
        {u"o", u"o"},
        {u"", u""},
        {u"oooee", u"oo\u0153e"},
        // Long enough to live in a shared block.
        {u"le coeur et la soeur et l'oeuvre", u"le c\u0153ur et la s\u0153ur et l'\u0153uvre"},
    };
    for (auto const &c : cas) {
        ChaineN const original(c.entree);
        ChaineN const joint = original.Ligature();
        EXPECT_EQ(Texte(joint), c.attendu) << Montre(c.entree);
        EXPECT_EQ(Texte(original), c.entree) << "the const form changed its string";
        ChaineN s(c.entree);
        ChaineN const partage(s);
        s.Ligature();
        EXPECT_EQ(Texte(s), c.attendu) << Montre(c.entree);
        EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0);
        EXPECT_EQ(Texte(partage), c.entree) << "a copy sharing the storage changed";
    }
}

TEST(Ligatures, SplittingInBothClasses)
{
    std::vector<Cas> const cas = {
        {u"\u0152uvre", u"OEuvre"},
        {u"c\u0153ur", u"coeur"},
        {u"abc", u"abc"},
        {u"", u""},
        {u"\u00E6\u00C6\u0153\u0152", u"aeAEoeOE"},
        {u"\u0153\u0153\u0153", u"oeoeoe"},
        {u"un \u0153uf, des \u0153ufs, un n\u0153ud", u"un oeuf, des oeufs, un noeud"},
    };
    PourLesDeux([&](auto *type) {
        using S = std::remove_pointer_t<decltype(type)>;
        for (auto const &c : cas) {
            S s(c.entree);
            s.Deligature();
            EXPECT_EQ(Texte(s), c.attendu) << Nom(type) << " " << Montre(c.entree);
            if constexpr (kEstMoteur<S>) {
                EXPECT_EQ(s.PreteUniCString()[s.Longueur()], 0);
                S const original(c.entree);
                EXPECT_EQ(Texte(original.Deligature()), c.attendu);
                EXPECT_EQ(Texte(original), c.entree);
            }
        }
    });
}

TEST(Ligatures, OneSplitForm)
{
    ChaineN::EnsembleCars ensemble;
    EXPECT_EQ(Textes(ChaineN(u"abc").FormeDeligaturee(&ensemble)), (std::vector<std::u16string>{u"abc"}));
    EXPECT_EQ(Lettres(ensemble), u"");
    EXPECT_EQ(Textes(ChaineN(u"\u0152il").FormeDeligaturee(&ensemble)),
              (std::vector<std::u16string>{u"\u0152il", u"OEil"}));
    EXPECT_EQ(Lettres(ensemble), u"\u0153");
    EXPECT_EQ(Textes(ChaineN(u"\u0152il").FormeDeligaturee(nullptr)),
              (std::vector<std::u16string>{u"\u0152il", u"OEil"}));
    // The set is added to, never cleared; each small form once.
    EXPECT_EQ(Textes(ChaineN(u"\u00C6 \u00E6 \u0153").FormeDeligaturee(&ensemble)),
              (std::vector<std::u16string>{u"\u00C6 \u00E6 \u0153", u"AE ae oe"}));
    EXPECT_EQ(Lettres(ensemble), u"\u00E6\u0153");
    EXPECT_EQ(Textes(ChaineN().FormeDeligaturee()), (std::vector<std::u16string>{u""}));
}

TEST(Ligatures, EverySplitForm)
{
    using V = std::vector<std::u16string>;
    std::vector<CasFormes> const cas = {
        {u"c\u0153", {u"c\u0153", u"coe"}},
        {u"s\u0153ur", {u"s\u0153ur", u"soeur"}},
        {u"abc", {u"abc"}},
        // The first ligature alternates fastest.
        {u"\u0153\u00E6", {u"\u0153\u00E6", u"oe\u00E6", u"\u0153ae", u"oeae"}},
    };
    for (auto const &c : cas)
        EXPECT_EQ(Textes(ChaineN(c.entree).FormesDeligatureesPossibles()), c.attendu) << Montre(c.entree);
    EXPECT_EQ(Textes(ChaineN().FormesDeligatureesPossibles()), (V{u""}));

    ChaineN::EnsembleCars ensemble;
    V const formes = Textes(ChaineN(u"\u0152x\u00E6y\u0153").FormesDeligatureesPossibles(&ensemble));
    ASSERT_EQ(formes.size(), 8u);
    EXPECT_EQ(std::set<std::u16string>(formes.begin(), formes.end()).size(), 8u) << "forms repeated";
    EXPECT_EQ(formes.front(), u"\u0152x\u00E6y\u0153");
    EXPECT_EQ(formes[1], u"OEx\u00E6y\u0153");
    EXPECT_EQ(formes.back(), u"OExaeyoe");
    EXPECT_EQ(Lettres(ensemble), u"\u00E6\u0153");
}

TEST(Ligatures, EveryJoinedForm)
{
    using V = std::vector<std::u16string>;
    EXPECT_EQ(Textes(ChaineN().FormesLigatureesPossibles()), (V{u""}));
    std::vector<CasFormes> const cas = {
        {u"o", {u"o"}},
        {u"oe", {u"oe", u"\u0153"}},
        {u"coeur", {u"coeur", u"c\u0153ur"}},
        {u"Oeil", {u"Oeil"}},
        {u"oeae", {u"oeae", u"\u0153ae", u"oe\u00E6", u"\u0153\u00E6"}},
    };
    for (auto const &c : cas)
        EXPECT_EQ(Textes(ChaineN(c.entree).FormesLigatureesPossibles()), c.attendu) << Montre(c.entree);

    ChaineN::EnsembleCars ensemble;
    V const formes = Textes(ChaineN(u"OE ae").FormesLigatureesPossibles(&ensemble));
    EXPECT_EQ(formes, (V{u"OE ae", u"\u0152 ae", u"OE \u00E6", u"\u0152 \u00E6"}));
    EXPECT_EQ(Lettres(ensemble), u"\u00E6\u0153");
}

// A word from a user's text may hold any number of sites: past the cap the lists
// keep only the unchanged and the fully converted forms.
TEST(Ligatures, ExpansionIsCappedOnCraftedWords)
{
    std::size_t const cap = ChaineN::kNbMaxSitesLigatureDeveloppes;
    ASSERT_GE(cap, 3u);
    ASSERT_LE(cap, 16u);

    std::u16string const auCap(cap, u'\u0153');
    EXPECT_EQ(ChaineN(auCap).FormesDeligatureesPossibles().Taille(), uint64_t(1) << cap);

    std::u16string pointe;
    for (std::size_t i = 0; i < cap + 1; ++i)
        pointe += u"\u0153x";
    ChaineN::EnsembleCars ensemble;
    std::vector<std::u16string> formes = Textes(ChaineN(pointe).FormesDeligatureesPossibles(&ensemble));
    std::u16string scinde;
    for (std::size_t i = 0; i < cap + 1; ++i)
        scinde += u"oex";
    EXPECT_EQ(formes, (std::vector<std::u16string>{pointe, scinde}));
    EXPECT_EQ(Lettres(ensemble), u"\u0153");

    // Thousands of sites answer at once, in both directions.
    std::u16string lettres;
    std::u16string joint;
    for (int i = 0; i < 5000; ++i) {
        lettres += i % 2 ? u"ae" : u"OE";
        joint += i % 2 ? u'\u00E6' : u'\u0152';
    }
    ChaineN::EnsembleCars vues;
    formes = Textes(ChaineN(lettres).FormesLigatureesPossibles(&vues));
    EXPECT_EQ(formes, (std::vector<std::u16string>{lettres, joint}));
    EXPECT_EQ(Lettres(vues), u"\u00E6\u0153");
    formes = Textes(ChaineN(joint).FormesDeligatureesPossibles());
    EXPECT_EQ(formes, (std::vector<std::u16string>{joint, lettres}));

    std::u16string const joignableAuCap = [&] {
        std::u16string r;
        for (std::size_t i = 0; i < cap; ++i)
            r += u"oe-";
        return r;
    }();
    EXPECT_EQ(ChaineN(joignableAuCap).FormesLigatureesPossibles().Taille(), uint64_t(1) << cap);
}

} // namespace
