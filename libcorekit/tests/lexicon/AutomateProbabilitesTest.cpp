// Probabilistic look-ups: stored forms reached through scored transformations
// of the searched word, ranked by the sum of the scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AutomateOctets.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ProbabiliteTransformation.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using nbk::ProbabiliteTransformation;
using namespace testautomate;
using TR = ProbabiliteTransformation::TR;

namespace {

// Transformations from a table: rules (a text of the searched word, what the
// stored form has instead, a score) applied wherever their text occurs, plus,
// when asked, the free identity of every character; or lists given outright
// for some positions.
class TableTransformations : public ProbabiliteTransformation {
public:
    struct Regle {
        std::u16string source;
        std::u16string remplacement;
        double score;
    };

    explicit TableTransformations(std::vector<Regle> regles_ = {}, bool identite_ = true)
        : regles(std::move(regles_)), identite(identite_)
    {
    }

    void FixeListe(uint64_t position, std::vector<TR> trs) { parPosition[position] = std::move(trs); }

    void DonneTransformations(char16_t const *mot, uint64_t position, uint64_t longueur,
                              ListeTR const *&liste) const override
    {
        std::u16string const texte(mot, longueur);
        auto cle = std::make_pair(texte, position);
        auto it = cache.find(cle);
        if (it == cache.end()) {
            std::vector<TR> trs;
            auto donnee = parPosition.find(position);
            if (donnee != parPosition.end()) {
                trs = donnee->second;
            } else if (position < longueur) {
                if (identite)
                    trs.emplace_back(1, ChaineN(std::u16string_view(texte).substr(position, 1)), 0.0);
                for (Regle const &r : regles)
                    if (texte.compare(position, r.source.size(), r.source) == 0)
                        trs.emplace_back(uint8_t(r.source.size()), ChaineN(std::u16string_view(r.remplacement)),
                                         r.score);
            }
            std::stable_sort(trs.begin(), trs.end());
            ListeTR l;
            for (TR const &tr : trs)
                l.Ajoute(tr);
            it = cache.emplace(cle, std::move(l)).first;
        }
        if (!it->second.EstVide())
            liste = &it->second;
    }

private:
    std::vector<Regle> regles;
    bool identite;
    std::map<uint64_t, std::vector<TR>> parPosition;
    mutable std::map<std::pair<std::u16string, uint64_t>, ListeTR> cache;
};

struct Resultat {
    std::u16string forme;
    double score;
    bool operator==(Resultat const &) const = default;
};

class AutomateProbabilites : public ::testing::Test {
protected:
    void Charge(std::vector<std::u16string> const &mots, int largeur = 3)
    {
        octets = Construis(Trie(mots), largeur, false);
        flux = std::make_unique<nbk::TamponMemoire>(testautomate::Flux(octets));
        automate = std::make_unique<AutomateAcycliqueMin>(flux.get(), 0);
    }

    // Both walks on random words of the letters and random scored edits.
    void CompareMarches(std::u16string const &lettres, int tours);

    AutomateAcycliqueMin::ListeFormesProbabilistes Cherche(std::u16string const &mot,
                                                           ProbabiliteTransformation const &p, uint64_t maximum = 10,
                                                           uint64_t maxErreurs = 3, uint32_t drapeaux = 0)
    {
        AutomateAcycliqueMin::OptionRecherche o;
        o.drapeaux = drapeaux;
        AutomateAcycliqueMin::ListeFormesProbabilistes formes;
        automate->FormesProbabilistes(ChaineN(std::u16string_view(mot)), o, maximum, maxErreurs, p, formes);
        // Every result is a stored word with its own number.
        for (auto const &f : formes) {
            AutomateAcycliqueMin::_Forme g;
            EXPECT_TRUE(automate->FormePourNo(f.no, g));
            EXPECT_EQ(Texte(g.forme), Texte(f.forme));
        }
        // The best-first walk finds the same forms, best first.
        AutomateAcycliqueMin::ListeFormesProbabilistes parCout;
        automate->FormesProbabilistesParCout(ChaineN(std::u16string_view(mot)), o, maximum, maxErreurs, p, parCout);
        CompareParCout(formes, parCout);
        return formes;
    }

    // The plain walk's forms (weakest first) and the best-first walk's (best
    // first): the same scores, the same forms above the last score kept (a
    // tie at the cut may keep another form of that score), each with the
    // transformations that give its score.
    void CompareParCout(AutomateAcycliqueMin::ListeFormesProbabilistes const &simple,
                        AutomateAcycliqueMin::ListeFormesProbabilistes const &parCout)
    {
        ASSERT_EQ(simple.Taille(), parCout.Taille());
        std::vector<std::pair<double, std::u16string>> a, b;
        for (auto const &f : simple)
            a.emplace_back(f.score, Texte(f.forme));
        for (auto const &f : parCout) {
            b.emplace_back(f.score, Texte(f.forme));
            double somme = 0;
            for (auto const &t : f.transformations)
                somme += t.score;
            EXPECT_EQ(somme, f.score) << to_string(f.forme);
            AutomateAcycliqueMin::_Forme g;
            EXPECT_TRUE(automate->FormePourNo(f.no, g));
            EXPECT_EQ(Texte(g.forme), Texte(f.forme));
        }
        for (std::size_t i = 1; i < b.size(); ++i)
            EXPECT_GE(b[i - 1].first, b[i].first);
        if (a.empty())
            return;
        std::sort(a.begin(), a.end(), std::greater<>());
        std::sort(b.begin(), b.end(), std::greater<>());
        double const coupure = a.back().first;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].first, b[i].first);
            if (a[i].first > coupure) {
                EXPECT_EQ(a[i].second, b[i].second);
            }
        }
    }

    std::vector<Resultat> Resume(AutomateAcycliqueMin::ListeFormesProbabilistes const &formes)
    {
        std::vector<Resultat> r;
        for (auto const &f : formes)
            r.push_back({Texte(f.forme), f.score});
        return r;
    }

    Octets octets;
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::unique_ptr<AutomateAcycliqueMin> automate;
};

std::vector<TableTransformations::Regle> const kFautes = {
    {u"ph", u"f", -1.0},
    {u"o", u"au", -0.5},
    {u"s", u"", -2.0},
    {u"c", u"s", -1.5},
};

} // namespace

TEST_F(AutomateProbabilites, FreeIdentityFindsExactlyTheStoredWord)
{
    Charge({u"chat", u"chats", u"cat", u"fote"});
    TableTransformations identite;
    auto formes = Cherche(u"chat", identite);
    ASSERT_EQ(formes.Taille(), 1u);
    EXPECT_EQ(Texte(formes[0].forme), u"chat");
    EXPECT_EQ(formes[0].score, 0.0);
    EXPECT_TRUE(formes[0].transformations.EstVide());
    EXPECT_TRUE(Cherche(u"cha", identite).EstVide());
    EXPECT_TRUE(Cherche(u"chien", identite).EstVide());
}

TEST_F(AutomateProbabilites, ErrorTransformationsAreRankedAndRecorded)
{
    Charge({u"chat", u"shat", u"faute", u"fote", u"fotes"});
    TableTransformations fautes(kFautes);

    // Two errors allowed: "fote" by one, "faute" by two; "fotes" is not the
    // searched word transformed.
    EXPECT_EQ(Resume(Cherche(u"phote", fautes, 10, 2)),
              (std::vector<Resultat>{{u"faute", -1.5}, {u"fote", -1.0}}));
    // One error allowed: the form that needs two is not found.
    EXPECT_EQ(Resume(Cherche(u"phote", fautes, 10, 1)), (std::vector<Resultat>{{u"fote", -1.0}}));
    // One result: the best.
    EXPECT_EQ(Resume(Cherche(u"phote", fautes, 1, 2)), (std::vector<Resultat>{{u"fote", -1.0}}));
    // Dropping a character, and the word itself at no cost, weakest first.
    EXPECT_EQ(Resume(Cherche(u"fotess", fautes, 10, 2)), (std::vector<Resultat>{{u"fote", -4.0}, {u"fotes", -2.0}}));

    auto formes = Cherche(u"phote", fautes, 10, 2);
    ASSERT_EQ(formes.Taille(), 2u);
    auto const &t = formes[0].transformations;
    ASSERT_EQ(t.Taille(), 2u);
    EXPECT_EQ(t[0].consomme, 2);
    EXPECT_EQ(Texte(t[0].remplacement), u"f");
    EXPECT_EQ(t[0].score, -1.0);
    EXPECT_EQ(t[0].position, 0u);
    EXPECT_EQ(Texte(t[0].texteRemplace), u"ph");
    EXPECT_EQ(t[1].position, 2u);
    EXPECT_EQ(Texte(t[1].texteRemplace), u"o");
    EXPECT_EQ(Texte(t[1].remplacement), u"au");

    std::ostringstream os;
    os << formes[0];
    EXPECT_EQ(os.str(), "faute,((2,f,-1), (1,au,-0.5))," + std::to_string(formes[0].no) + ",-1.5");
}

TEST_F(AutomateProbabilites, KeepsTheBestResultsWeakestFirst)
{
    Charge({u"bat", u"cat", u"hat", u"mat", u"rat"});
    TableTransformations t({{u"c", u"b", -1}, {u"c", u"h", -2}, {u"c", u"m", -3}, {u"c", u"r", -4}});
    EXPECT_EQ(Resume(Cherche(u"cat", t, 3, 1)),
              (std::vector<Resultat>{{u"hat", -2}, {u"bat", -1}, {u"cat", 0}}));
    EXPECT_EQ(Cherche(u"cat", t, 10, 1).Taille(), 5u);
    EXPECT_TRUE(Cherche(u"cat", t, 0, 1).EstVide());
}

TEST_F(AutomateProbabilites, AWeakerResultFoundFirstGivesWay)
{
    // "yb" is found first (score -6), then "xa" (-2) takes its place.
    Charge({u"xa", u"yb"});
    TableTransformations t({}, false);
    t.FixeListe(0, {TR(1, ChaineN(u"y"), -1), TR(1, ChaineN(u"x"), -2)});
    t.FixeListe(1, {TR(1, ChaineN(u"a"), 0), TR(1, ChaineN(u"b"), -5)});
    EXPECT_EQ(Resume(Cherche(u"za", t, 2, 2)), (std::vector<Resultat>{{u"yb", -6}, {u"xa", -2}}));
    EXPECT_EQ(Resume(Cherche(u"za", t, 1, 2)), (std::vector<Resultat>{{u"xa", -2}}));
}

TEST_F(AutomateProbabilites, AFormFoundTwiceKeepsItsBetterScore)
{
    // Found first character by character (-3), then as a whole (-1).
    Charge({u"ab"});
    TableTransformations t({}, false);
    t.FixeListe(0, {TR(1, ChaineN(u"a"), 0), TR(2, ChaineN(u"ab"), -1)});
    t.FixeListe(1, {TR(1, ChaineN(u"b"), -3)});
    auto formes = Cherche(u"ab", t, 5, 2);
    ASSERT_EQ(formes.Taille(), 1u);
    EXPECT_EQ(formes[0].score, -1);
    ASSERT_EQ(formes[0].transformations.Taille(), 1u);
    EXPECT_EQ(formes[0].transformations[0].consomme, 2);
}

TEST_F(AutomateProbabilites, UnusableTransformationsArePassedOver)
{
    Charge({u"chat"});
    TableTransformations t;
    // Past the end of the word, and a transformation that consumes and adds
    // nothing (it would loop on one node).
    t.FixeListe(3, {TR(5, ChaineN(u"t"), 2.0), TR(0, ChaineN(), 1.0), TR(1, ChaineN(u"t"), 0)});
    EXPECT_EQ(Resume(Cherche(u"chat", t)), (std::vector<Resultat>{{u"chat", 0}}));
}

TEST_F(AutomateProbabilites, ErrorMaximumAboveTenCountsAsTen)
{
    std::u16string const dix(10, u'b');
    Charge({dix + u"a", dix + u"b"});
    TableTransformations t({{u"a", u"b", -1}});
    auto formes = Cherche(std::u16string(11, u'a'), t, 10, 1000);
    ASSERT_EQ(formes.Taille(), 1u);
    EXPECT_EQ(Texte(formes[0].forme), dix + u"a");
    EXPECT_EQ(formes[0].transformations.Taille(), 10u);
}

TEST_F(AutomateProbabilites, WordsLongerThanAnyFormAreRefused)
{
    Charge({u"a"});
    TableTransformations t({{u"a", u"", -0.1}});
    EXPECT_TRUE(Cherche(std::u16string(3000, u'a'), t, 10, 10).EstVide());
}

TEST_F(AutomateProbabilites, OptionsApplyToReplacements)
{
    Charge({u"coeur", u"chat"});
    TableTransformations identite;
    EXPECT_TRUE(Cherche(u"CHAT", identite).EstVide());
    EXPECT_EQ(Resume(Cherche(u"CHAT", identite, 10, 3, 4)), (std::vector<Resultat>{{u"chat", 0}}));
    EXPECT_TRUE(Cherche(u"cœur", identite).EstVide());
    EXPECT_EQ(Resume(Cherche(u"cœur", identite, 10, 3, 1)), (std::vector<Resultat>{{u"coeur", 0}}));
}

TEST_F(AutomateProbabilites, EmptyAndDamagedAutomata)
{
    octets = {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    flux = std::make_unique<nbk::TamponMemoire>(testautomate::Flux(octets));
    automate = std::make_unique<AutomateAcycliqueMin>(flux.get(), 0);
    TableTransformations identite;
    EXPECT_TRUE(Cherche(u"a", identite).EstVide());

    // A target address past the node data.
    octets = MotsEnL();
    octets[16 + 10 + 2 + 2 * 8 + 5] = 200;
    flux = std::make_unique<nbk::TamponMemoire>(testautomate::Flux(octets));
    // Refused when opened, since the whole graph is checked then.
    AutomateAcycliqueMin::ListeFormesProbabilistes formes;
    EXPECT_THROW(
        {
            AutomateAcycliqueMin abime(flux.get(), 0);
            abime.FormesProbabilistes(ChaineN(u"la"), {}, 10, 1, identite, formes);
        },
        nbk::exceptions::TableNonValide);
    EXPECT_THROW(
        {
            AutomateAcycliqueMin abime(flux.get(), 0);
            abime.FormesProbabilistesParCout(ChaineN(u"la"), {}, 10, 1, identite, formes);
        },
        nbk::exceptions::TableNonValide);

    // Bytes changed under an opened reader: the walks read the nodes and the
    // transitions their own way, and refuse what LisNoeud and LisTransition
    // refuse. With no error allowed every place has its errors spent (the
    // best-first walk's loop over the transitions for the typed character).
    struct Abimee {
        std::size_t octet;
        unsigned char valeur;
    };
    for (Abimee const a : {Abimee{16 + 10, 0xFF}, Abimee{16 + 10 + 1, 0x7F}, Abimee{16 + 2, 0}, Abimee{16 + 12, 0}}) {
        SCOPED_TRACE(a.octet);
        octets = MotsEnL();
        flux = std::make_unique<nbk::TamponMemoire>(testautomate::Flux(octets));
        AutomateAcycliqueMin lu(flux.get(), 0);
        lu.FormesProbabilistesParCout(ChaineN(u"lu"), {}, 10, 0, identite, formes);
        ASSERT_EQ(formes.Taille(), 1u);
        octets[a.octet] = a.valeur;
        for (uint64_t erreurs : {0u, 1u}) {
            EXPECT_THROW(lu.FormesProbabilistesParCout(ChaineN(u"lu"), {}, 10, erreurs, identite, formes),
                         nbk::exceptions::TableNonValide);
            EXPECT_THROW(lu.FormesProbabilistes(ChaineN(u"lu"), {}, 10, erreurs, identite, formes),
                         nbk::exceptions::TableNonValide);
        }
    }
}

// The best-first walk against the plain one on random word lists, words and
// error tables: the same best forms whatever the maximum.
TEST_F(AutomateProbabilites, BestFirstWalkFindsWhatThePlainWalkFinds)
{
    // Letters past the first 256 units meet the transformations through
    // another path than the others.
    for (std::u16string const &lettres : {std::u16string(u"abcde"), std::u16string(u"a\u0153b\u03b3\u0101")})
        CompareMarches(lettres, lettres[1] < 0x100 ? 12 : 4);
}

void AutomateProbabilites::CompareMarches(std::u16string const &lettres, int tours)
{
    SCOPED_TRACE(tours);
    std::mt19937 alea(20261219);
    auto mot = [&](std::size_t maxLongueur) {
        std::u16string m(1 + alea() % maxLongueur, u'a');
        for (char16_t &c : m)
            c = lettres[alea() % lettres.size()];
        return m;
    };
    for (int tour = 0; tour < tours; ++tour) {
        std::vector<std::u16string> mots;
        for (int i = 0; i < 150; ++i)
            mots.push_back(mot(7));
        std::sort(mots.begin(), mots.end());
        mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
        Charge(mots);
        // Substitutions, deletions, insertions and a swap, in half units so
        // that sums are exact.
        std::vector<TableTransformations::Regle> regles;
        for (char16_t x : lettres) {
            for (char16_t y : lettres)
                if (x != y)
                    regles.push_back({std::u16string(1, x), std::u16string(1, y), -0.5 * double(1 + alea() % 6)});
            regles.push_back({std::u16string(1, x), u"", -0.5 * double(2 + alea() % 5)});
            regles.push_back({u"", std::u16string(1, x), -0.5 * double(2 + alea() % 5)});
        }
        regles.push_back({u"ab", u"ba", -1.5});
        TableTransformations t(regles);
        for (int requete = 0; requete < 25; ++requete) {
            std::u16string const m = mot(8);
            SCOPED_TRACE(std::string(m.begin(), m.end()));
            for (uint64_t maximum : {1u, 3u, 10u, 40u})
                for (uint64_t erreurs : {1u, 2u})
                    Cherche(m, t, maximum, erreurs);
        }
    }
}

// Word numbers past 65535 and node addresses past 65535, in both address
// widths: every byte of a transition's count and target is read (the
// best-first walk reads them its own way, the plain walk and the number of a
// form another).
TEST_F(AutomateProbabilites, BestFirstWalkReadsCountsAndTargetsOfEveryWidth)
{
    std::u16string const lettres = u"abcdefghijklmnopq";
    std::vector<std::u16string> mots;
    for (char16_t a : lettres)
        for (char16_t b : lettres)
            for (char16_t c : lettres)
                for (char16_t d : lettres)
                    mots.push_back({a, b, c, d});
    ASSERT_GT(mots.size(), 0x10000u);
    std::vector<TableTransformations::Regle> regles;
    for (std::size_t i = 0; i + 1 < lettres.size(); ++i) {
        regles.push_back({lettres.substr(i, 1), lettres.substr(i + 1, 1), -0.5 * double(1 + i % 4)});
        regles.push_back({lettres.substr(i + 1, 1), lettres.substr(i, 1), -0.5 * double(2 + i % 3)});
    }
    regles.push_back({u"q", u"", -1.0});
    regles.push_back({u"", u"q", -1.5});
    TableTransformations t(regles);
    for (int largeur : {3, 4}) {
        SCOPED_TRACE(largeur);
        Charge(mots, largeur);
        for (std::u16string const &m : {u"abcd", u"qqqq", u"qpon", u"pqqqq", u"qqq", u"jqka"}) {
            SCOPED_TRACE(std::string(m.begin(), m.end()));
            for (uint64_t maximum : {1u, 5u})
                Cherche(m, t, maximum, 1);
        }
        // The last word, whose number takes the count's three bytes.
        AutomateAcycliqueMin::ListeFormesProbabilistes formes;
        automate->FormesProbabilistesParCout(ChaineN(u"qqqq"), {}, 1, 1, t, formes);
        ASSERT_EQ(formes.Taille(), 1u);
        EXPECT_EQ(formes[0].no, mots.size() - 1);
    }
}

// A walk cut short keeps forms that are the best of all, best first.
TEST_F(AutomateProbabilites, BestFirstWalkCutShortKeepsTheBest)
{
    Charge({u"bat", u"cat", u"hat", u"mat", u"rat", u"cart", u"chat", u"at"});
    TableTransformations t({{u"c", u"b", -1}, {u"c", u"h", -2}, {u"c", u"m", -3}, {u"c", u"r", -4}, {u"c", u"", -5},
                            {u"", u"r", -2.5}, {u"", u"h", -3.5}});
    AutomateAcycliqueMin::ListeFormesProbabilistes complet;
    automate->FormesProbabilistesParCout(ChaineN(u"cat"), {}, 20, 2, t, complet);
    ASSERT_EQ(Resume(complet), (std::vector<Resultat>{{u"cat", 0},
                                                      {u"bat", -1},
                                                      {u"hat", -2},
                                                      {u"cart", -2.5},
                                                      {u"mat", -3},
                                                      {u"chat", -3.5},
                                                      {u"rat", -4},
                                                      {u"at", -5}}));
    for (uint64_t pas = 1; pas < 200; ++pas) {
        AutomateAcycliqueMin::ListeFormesProbabilistes coupe;
        automate->FormesProbabilistesParCout(ChaineN(u"cat"), {}, 20, 2, t, coupe, pas);
        ASSERT_LE(coupe.Taille(), complet.Taille());
        for (std::size_t i = 0; i < coupe.Taille(); ++i) {
            EXPECT_EQ(Texte(coupe[i].forme), Texte(complet[i].forme)) << pas;
            EXPECT_EQ(coupe[i].score, complet[i].score) << pas;
        }
    }
    // Equal scores in the automaton's order, whatever order the lists give.
    TableTransformations egaux({{u"c", u"r", -1}, {u"c", u"m", -1}, {u"c", u"h", -1}, {u"c", u"b", -1}});
    AutomateAcycliqueMin::ListeFormesProbabilistes deux;
    automate->FormesProbabilistesParCout(ChaineN(u"cat"), {}, 3, 1, egaux, deux);
    EXPECT_EQ(Resume(deux), (std::vector<Resultat>{{u"cat", 0}, {u"bat", -1}, {u"hat", -1}}));
    // Asked to, the forms tied at the cut follow, as many again at most.
    automate->FormesProbabilistesParCout(ChaineN(u"cat"), {}, 2, 1, egaux, deux, 0, true);
    EXPECT_EQ(Resume(deux), (std::vector<Resultat>{{u"cat", 0}, {u"bat", -1}, {u"hat", -1}, {u"mat", -1}}));
    automate->FormesProbabilistesParCout(ChaineN(u"cat"), {}, 1, 1, egaux, deux, 0, true);
    EXPECT_EQ(Resume(deux), (std::vector<Resultat>{{u"cat", 0}}));
}

TEST(ProbabiliteTransformation, TRPrintsAndOrdersBestFirst)
{
    std::ostringstream os;
    os << TR(2, ChaineN(u"e"), -1.5);
    EXPECT_EQ(os.str(), "(2,e,-1.5)");
    EXPECT_TRUE(TR(1, ChaineN(), 0.5) < TR(1, ChaineN(), -0.5));
    EXPECT_FALSE(TR(1, ChaineN(), -0.5) < TR(1, ChaineN(), 0.5));
}
