#include "libcorekit/foundation/ListePriorite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FluxChaineC.h"

namespace {

// A candidate: a score (higher is better) and the order of arrival, which the
// comparison ignores, so that ties can be told apart afterwards.
struct Candidat {
    int score = 0;
    int arrivee = 0;
};

struct MeilleurScore {
    bool operator()(Candidat const &a, Candidat const &b) const { return a.score > b.score; }
};

using Liste = nbk::ListePriorite<Candidat, MeilleurScore>;

// Every parent ranks after or ties with its children.
void VerifieTas(Liste const &l)
{
    auto const &e = l.DonneElements();
    MeilleurScore plusTot;
    for (uint64_t i = 1; i < e.Taille(); ++i)
        ASSERT_FALSE(plusTot(e[(i - 1) / 2], e[i])) << "index " << i;
}

std::vector<int> Scores(nbk::ListeT<Candidat> const &l)
{
    std::vector<int> s;
    for (auto const &c : l)
        s.push_back(c.score);
    return s;
}

TEST(ListePriorite, TopIsTheWorstAndEmptyingGivesBestFirst)
{
    std::mt19937 alea(12);
    for (int essai = 0; essai < 50; ++essai) {
        Liste l(MeilleurScore{}, 1);
        std::vector<int> attendu;
        int const n = 1 + essai * 3;
        for (int i = 0; i < n; ++i) {
            int s = static_cast<int>(alea() % 20);
            attendu.push_back(s);
            l.Ajoute({s, i});
            VerifieTas(l);
            EXPECT_EQ(l.Sommet().score, *std::min_element(attendu.begin(), attendu.end()));
        }
        std::sort(attendu.begin(), attendu.end(), std::greater<>());
        EXPECT_EQ(Scores(l.VideDuMeilleurAuPire()), attendu);
        EXPECT_TRUE(l.EstVide());
    }
}

TEST(ListePriorite, BoundedInsertionKeepsTheBestN)
{
    std::mt19937 alea(7);
    for (uint64_t limite : {1u, 2u, 5u, 16u, 40u}) {
        SCOPED_TRACE(limite);
        Liste l(MeilleurScore{});
        std::vector<int> tous;
        for (int i = 0; i < 200; ++i) {
            int s = static_cast<int>(alea() % 1000);
            tous.push_back(s);
            l.AjouteBorne({s, i}, limite);
            VerifieTas(l);
            ASSERT_LE(l.Taille(), limite);
        }
        std::sort(tous.begin(), tous.end(), std::greater<>());
        tous.resize(limite);
        EXPECT_EQ(Scores(l.VideDuMeilleurAuPire()), tous);
    }
}

// A candidate tied with the worst kept element replaces it; one that ranks
// after it is refused and the list is unchanged.
TEST(ListePriorite, BoundedInsertionTieRule)
{
    struct Cas {
        char const *nom;
        std::vector<Candidat> arrivees;
        uint64_t limite;
        std::vector<int> arriveesGardees; // best first, ties in heap-exit order
    } cas[] = {
        {"tie replaces the worst", {{5, 0}, {3, 1}, {3, 2}}, 2, {0, 2}},
        {"worse is refused", {{5, 0}, {3, 1}, {2, 2}}, 2, {0, 1}},
        {"better evicts the worst", {{5, 0}, {3, 1}, {4, 2}}, 2, {0, 2}},
        {"all tied keep the latest", {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, 1, {3}},
        {"below the limit everything is kept", {{1, 0}, {9, 1}}, 3, {1, 0}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Liste l(MeilleurScore{});
        for (auto const &a : c.arrivees)
            l.AjouteBorne(a, c.limite);
        std::vector<int> gardees;
        for (auto const &k : l.VideDuMeilleurAuPire())
            gardees.push_back(k.arrivee);
        EXPECT_EQ(gardees, c.arriveesGardees);
    }
}

TEST(ListePriorite, BoundedInsertionReportsRefusal)
{
    Liste l(MeilleurScore{});
    EXPECT_TRUE(l.AjouteBorne({5, 0}, 1));
    EXPECT_FALSE(l.AjouteBorne({4, 1}, 1));
    EXPECT_TRUE(l.AjouteBorne({5, 2}, 1));
    EXPECT_EQ(l.Sommet().arrivee, 2);
}

// A limit of 0 has no worst element to compare with: nothing is kept and
// nothing is thrown, even when the list was filled before.
TEST(ListePriorite, LimitZeroKeepsNothing)
{
    Liste l(MeilleurScore{});
    EXPECT_FALSE(l.AjouteBorne({1, 0}, 0));
    EXPECT_TRUE(l.EstVide());
    l.Ajoute({3, 1});
    l.Ajoute({4, 2});
    EXPECT_FALSE(l.AjouteBorne({9, 3}, 0));
    EXPECT_TRUE(l.EstVide());
}

// A smaller limit than the count already held trims the worst first.
TEST(ListePriorite, SmallerLimitTrimsTheWorst)
{
    Liste l(MeilleurScore{});
    for (int s : {1, 7, 3, 9, 5})
        l.Ajoute({s, s});
    l.AjouteBorne({6, 6}, 2);
    EXPECT_EQ(Scores(l.VideDuMeilleurAuPire()), (std::vector<int>{9, 7}));
}

TEST(ListePriorite, EmptyTopIsAnIndexError)
{
    Liste l(MeilleurScore{});
    EXPECT_THROW((void)l.Sommet(), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW((void)l.EnleveSommet(), nbk::exceptions::IndexHorsBorne);
    EXPECT_TRUE(l.VideDuMeilleurAuPire().EstVide());
}

TEST(ListePriorite, ReserveKeepsTheElements)
{
    Liste l(MeilleurScore{}, 2);
    for (int s : {4, 2, 8})
        l.Ajoute({s, s});
    l.Reserve(100);
    EXPECT_GE(l.Capacite(), 100u);
    VerifieTas(l);
    EXPECT_EQ(Scores(l.VideDuMeilleurAuPire()), (std::vector<int>{8, 4, 2}));
}

// The list orders with its own copy of the comparison object, which may carry
// state (the comparators of dictionary forms carry the searched word).
TEST(ListePriorite, UsesItsOwnCopyOfTheComparator)
{
    struct ProcheDe {
        int cible;
        bool operator()(int a, int b) const { return std::abs(a - cible) < std::abs(b - cible); }
    };
    ProcheDe proche{10};
    nbk::ListePriorite<int, ProcheDe> l(proche);
    proche.cible = 0;
    for (int v : {0, 9, 20, 11, 10})
        l.AjouteBorne(v, 3);
    EXPECT_EQ(l.DonneComparateur().cible, 10);
    auto gardes = l.VideDuMeilleurAuPire();
    ASSERT_EQ(gardes.Taille(), 3u);
    EXPECT_EQ(gardes[0], 10);
}

TEST(GenerateurNombresAleatoires, SeedReplaysTheSequenceOfThisThreadOnly)
{
    auto *ici = GenerateurNombresAleatoires::DonneInstance();
    ici->Amorce(2026);
    std::vector<int> premiere;
    for (int i = 0; i < 8; ++i)
        premiere.push_back(ici->DonneNombreAleatoire());

    std::mt19937 reference(2026);
    for (int v : premiere)
        EXPECT_EQ(v, static_cast<int>(reference() >> 1));

    ici->Amorce(2026);
    int const premierRejoue = ici->DonneNombreAleatoire();
    // Another thread's draws neither read nor disturb this thread's sequence.
    std::thread([] {
        auto *ailleurs = GenerateurNombresAleatoires::DonneInstance();
        ailleurs->Amorce(1);
        (void)ailleurs->DonneNombreAleatoire();
    }).join();
    EXPECT_EQ(premierRejoue, premiere[0]);
    EXPECT_EQ(ici->DonneNombreAleatoire(), premiere[1]);

    ici->Amorce(2027);
    EXPECT_NE(ici->DonneNombreAleatoire(), premiere[0]);
}

} // namespace
