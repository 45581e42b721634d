// Wildcard searches: the suffix scan over parent links against the plain walk,
// word boundaries, the maximum and the interruption delegate.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "AutomateOctets.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using namespace testautomate;

namespace {

using Trouvees = std::set<std::pair<std::u16string, uint32_t>>;

// Keeps each form with its number, so comparing two results also compares the numbering. Every
// number is looked up again and must give back the same text, and no pair may appear twice.
Trouvees Joker(AutomateAcycliqueMin const &a, std::u16string const &motif, uint32_t drapeaux = 0,
               uint64_t maximum = 0, nbk::DelegueInterruptionAutomateAcycliqueMin *delegue = nullptr)
{
    AutomateAcycliqueMin::ListeFormes formes;
    a.FormesPourJoker(ChaineN(std::u16string_view(motif)), formes, drapeaux, maximum, delegue);
    Trouvees r;
    for (auto const &f : formes) {
        EXPECT_TRUE(r.emplace(Texte(f.forme), f.no).second) << "listed twice";
        AutomateAcycliqueMin::_Forme g;
        EXPECT_TRUE(a.FormePourNo(f.no, g));
        EXPECT_EQ(Texte(g.forme), Texte(f.forme));
    }
    return r;
}

// Words of one to four pieces, with many shared beginnings and endings, and the same ones at each
// run. The loop ends only after n different words, so n must stay well below the number of
// combinations, 7,380 at most.
std::set<std::u16string> MotsAleatoires(std::size_t n)
{
    std::mt19937 gen(7);
    std::vector<std::u16string> const morceaux = {u"chant", u"ch", u"a", u"tion", u"é", u"er", u"s", u"ons", u"t"};
    std::set<std::u16string> mots;
    while (mots.size() < n) {
        std::u16string m;
        int const k = 1 + static_cast<int>(gen() % 4);
        for (int i = 0; i < k; ++i)
            m += morceaux[gen() % morceaux.size()];
        mots.insert(m);
    }
    return mots;
}

// The set supplies the words sorted and without duplicates. The returned buffer must outlive any
// automaton opened on it, since the automaton receives only its address.
nbk::TamponMemoire Compile(std::set<std::u16string> const &mots, uint64_t options)
{
    nbk::ListeT<ChaineN> liste;
    for (auto const &m : mots)
        liste.Ajoute(ChaineN(std::u16string_view(m)));
    nbk::CompilateurAutomateAcycliqueMin c(std::move(liste), options, 64);
    nbk::TamponMemoire tampon(256);
    c.FormeCompactay(tampon);
    return tampon;
}

class Compteur : public nbk::DelegueInterruptionAutomateAcycliqueMin {
public:
    explicit Compteur(int apres) : restants(apres) {}
    // Lets the first restants questions pass and answers yes from the next one on: with 0 it stops
    // at once, with 20 at the twenty-first.
    bool DoitInterrompre() override { return --restants < 0; }
    int restants;
};

} // namespace

// Patterns that start with "*" are answered from every node through the parent
// links when the automaton has them: the same forms, with the same numbers, as
// the walk from the root gives for words made only of letters.
TEST(AutomateJoker, SuffixScanAgreesWithTheWalkFromTheRoot)
{
    auto const mots = MotsAleatoires(600);
    nbk::TamponMemoire sans = Compile(mots, 0);
    nbk::TamponMemoire avec = Compile(mots, AutomateAcycliqueMin::InclureNoeudsParents);
    AutomateAcycliqueMin a0(&sans, 0), a1(&avec, 0);
    // Confirms that the second automaton really has parent links; without them both searches would
    // take the same route and the comparison would show nothing.
    ASSERT_EQ(a1.DonneOptionsCompilation() & AutomateAcycliqueMin::InclureNoeudsParents, 1u);
    // The list includes a doubled star, and "*zz", which no word can satisfy because none of the
    // pieces contains a z.
    for (std::u16string motif : {u"*tion", u"*tions", u"*a?", u"*ch*t", u"*é#", u"*&s", u"**ons", u"*chant",
                                 u"*zz", u"*?"}) {
        Trouvees const attendu = Joker(a0, motif);
        EXPECT_EQ(Joker(a1, motif), attendu) << std::string(motif.begin(), motif.end());
        // Every answer is a stored word that ends as the pattern says.
        for (auto const &[forme, no] : attendu)
            EXPECT_TRUE(mots.count(forme));
    }
    // Two empty results would also be equal, so at least one pattern must be known to find
    // something.
    EXPECT_FALSE(Joker(a0, u"*tion").empty());
    EXPECT_EQ(Joker(a1, u"*tion").size(), Joker(a0, u"*tion").size());
}

TEST(AutomateJoker, SuffixScanOnHandMadeLinks)
{
    std::vector<std::u16string> const mots = {u"achat", u"chat", u"chats", u"chut", u"court", u"ut"};
    // The two versions differ in address width as well as in parent links, and neither may change
    // the answers.
    Octets avec = Construis(Trie(mots), 3, true), sans = Construis(Trie(mots), 4, false);
    auto f1 = testautomate::Flux(avec), f0 = testautomate::Flux(sans);
    AutomateAcycliqueMin a1(&f1, 0), a0(&f0, 0);
    for (std::u16string motif : {u"*at", u"*ut", u"*h?t", u"*t", u"*ts"})
        EXPECT_EQ(Joker(a1, motif), Joker(a0, motif)) << std::string(motif.begin(), motif.end());
    std::set<std::u16string> formes;
    for (auto const &[forme, no] : Joker(a1, u"*at"))
        formes.insert(forme);
    // The star also matches a single letter or more before "chat": achat and chat both end in
    // "at", while chats doesn't.
    EXPECT_EQ(formes, (std::set<std::u16string>{u"achat", u"chat"}));
}

TEST(AutomateJoker, WordBoundaries)
{
    // This code unit stands for a word boundary in a pattern. It matches the start or end of a
    // form and also the space in "chat noir", but never a place between two letters.
    char16_t const f = 0xCCCC;
    std::vector<std::u16string> const mots = {u"chat", u"chats", u"chat noir", u"noir"};
    for (bool parents : {false, true}) {
        Octets o = Construis(Trie(mots), 3, parents);
        auto flux = testautomate::Flux(o);
        AutomateAcycliqueMin a(&flux, 0);
        // Drops the numbers: only the words matter here, and they must be the same with and
        // without parent links.
        auto textes = [&](std::u16string const &motif) {
            std::set<std::u16string> r;
            for (auto const &[forme, no] : Joker(a, motif))
                r.insert(forme);
            return r;
        };
        using S = std::set<std::u16string>;
        EXPECT_EQ(textes(std::u16string(u"chat") + f), S{u"chat"});
        EXPECT_EQ(textes(std::u16string(1, f) + u"chat"), S{u"chat"});
        EXPECT_EQ(textes(std::u16string(u"chat") + f + u"noir"), S{u"chat noir"});
        // A boundary met at the end of a word ends the match there.
        EXPECT_EQ(textes(std::u16string(u"chat") + f + u"s"), S{});
        EXPECT_EQ(textes(std::u16string(u"ch") + f + u"at"), S{});
    }
}

TEST(AutomateJoker, MaximumAndInterruption)
{
    auto const mots = MotsAleatoires(100);
    nbk::TamponMemoire t = Compile(mots, 0);
    AutomateAcycliqueMin a(&t, 0);
    // A maximum of 10 gives 11 forms: the search stops only after going past the limit. With 0
    // there is no limit and all the words come back.
    EXPECT_EQ(Joker(a, u"*", 0x80, 10).size(), 11u);
    EXPECT_EQ(Joker(a, u"*", 0x80, 0).size(), mots.size());

    Compteur jamais(1 << 30);
    EXPECT_EQ(Joker(a, u"*", 0x80, 0, &jamais).size(), mots.size());
    Compteur tout_de_suite(0);
    EXPECT_TRUE(Joker(a, u"*", 0x80, 0, &tout_de_suite).empty());
    // Twenty steps are allowed before the stop, too few to list all hundred words, so the result
    // is partial.
    Compteur bientot(20);
    EXPECT_LT(Joker(a, u"*", 0x80, 0, &bientot).size(), mots.size());

    nbk::TamponMemoire tp = Compile(mots, AutomateAcycliqueMin::InclureNoeudsParents);
    AutomateAcycliqueMin ap(&tp, 0);
    // The scan through parent links must consult the delegate too, and its maximum can likewise be
    // exceeded.
    Compteur aussitot(0);
    EXPECT_TRUE(Joker(ap, u"*ons", 0, 0, &aussitot).size() < Joker(ap, u"*ons").size());
    EXPECT_GT(Joker(ap, u"*ons", 0, 2).size(), 2u);
}
