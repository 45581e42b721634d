// The synchronisation instructions: suspension and re-activation, the recorded
// modifications, the per-mask unloading, and the three-way merge of the
// suspended sets as a table.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libparlance/personal/ValeursDicoPerso.h"

namespace {

using namespace dicoperso;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

TEST(ConsignesSynchroDicos, ModificationsAreRecordedOnlyWhileSuspended)
{
    ConsignesSynchroDicos c;
    EXPECT_TRUE(c.EstVide());
    c.ReagisAModificationMot(N(u"d"), 1);
    c.ReagisAModificationAlerte(N(u"l"), N(u"a"));
    EXPECT_FALSE(c.EstMotModifiay(N(u"d"), 1));
    EXPECT_TRUE(c.motsModifiays.empty() && c.alertesModifiees.empty());

    c.SuspendsSynchroPourDico(TypeDicoMots, N(u"d"));
    c.SuspendsSynchroPourDico(TypeDicoAlertes, N(u"l"));
    EXPECT_FALSE(c.EstVide());
    EXPECT_TRUE(c.EstSynchroSuspenduePourDico(TypeDicoMots, N(u"d")));
    // The kinds are apart: the word dictionary "d" is not an alert list.
    EXPECT_FALSE(c.EstSynchroSuspenduePourDico(TypeDicoAlertes, N(u"d")));
    c.ReagisAModificationMot(N(u"d"), 1);
    c.ReagisAModificationMot(N(u"d"), 7);
    c.ReagisAModificationMot(N(u"l"), 2); // an alert list, not a word dictionary
    c.ReagisAModificationAlerte(N(u"l"), N(u"a"));
    EXPECT_TRUE(c.EstMotModifiay(N(u"d"), 7));
    EXPECT_FALSE(c.EstMotModifiay(N(u"d"), 2));
    EXPECT_FALSE(c.EstMotModifiay(N(u"l"), 2));
    EXPECT_TRUE(c.EstAlerteModifiee(N(u"l"), N(u"a")));
    EXPECT_EQ(c.DonneIdentsDicosSuspendusPourType(TypeDicoMots), std::set<nbk::ChaineN>{N(u"d")});
    EXPECT_TRUE(c.DonneIdentsDicosSuspendusPourType(eTypeDico{5}).empty());

    // Re-activating drops what was recorded; suspending again starts afresh.
    c.ActiveSynchroPourDico(TypeDicoMots, N(u"d"));
    EXPECT_FALSE(c.EstMotModifiay(N(u"d"), 7));
    EXPECT_EQ(c.motsModifiays.count(N(u"d")), 0u);
    c.SuspendsSynchroPourDico(TypeDicoMots, N(u"d"));
    EXPECT_FALSE(c.EstMotModifiay(N(u"d"), 7));

    // The aliases do the same; the emptied kind entry stays but counts as empty.
    c.ReagisASuppressionDico(TypeDicoMots, N(u"d"));
    c.ReagisARemplacementIdDico(TypeDicoAlertes, N(u"l"));
    EXPECT_TRUE(c.alertesModifiees.empty());
    EXPECT_EQ(c.dicosSuspendus.size(), 2u);
    EXPECT_TRUE(c.EstVide());
    EXPECT_FALSE(c.AConsignesPourTypes(MasqueTousLesDicos));
}

TEST(ConsignesSynchroDicos, ReactivationWithoutKindEntryStillDropsModifications)
{
    for (eTypeDico const type : {TypeDicoMots, TypeDicoAlertes}) {
        ConsignesSynchroDicos c;
        c.motsModifiays[N(u"x")] = {1};
        c.alertesModifiees[N(u"x")] = {N(u"a")};
        c.ActiveSynchroPourDico(type, N(u"x"));
        EXPECT_TRUE(c.dicosSuspendus.empty());
        EXPECT_EQ(c.motsModifiays.count(N(u"x")), type == TypeDicoMots ? 0u : 1u);
        EXPECT_EQ(c.alertesModifiees.count(N(u"x")), type == TypeDicoAlertes ? 0u : 1u);
    }
}

TEST(ConsignesSynchroDicos, ForgettingByMask)
{
    auto const rempli = [] {
        ConsignesSynchroDicos c;
        c.SuspendsSynchroPourDico(TypeDicoMots, N(u"d"));
        c.SuspendsSynchroPourDico(TypeDicoAlertes, N(u"l"));
        c.SuspendsSynchroPourDico(eTypeDico{4}, N(u"autre"));
        c.ReagisAModificationMot(N(u"d"), 3);
        c.ReagisAModificationAlerte(N(u"l"), N(u"a"));
        return c;
    };
    struct Cas {
        uint32_t masque;
        bool motsRestent;
        bool alertesRestent;
    };
    for (Cas const &cas : std::vector<Cas>{{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}}) {
        SCOPED_TRACE(cas.masque);
        ConsignesSynchroDicos c = rempli();
        EXPECT_TRUE(c.AConsignesPourTypes(cas.masque));
        c.OubliePourTypes(cas.masque);
        EXPECT_EQ(c.EstSynchroSuspenduePourDico(TypeDicoMots, N(u"d")), cas.motsRestent);
        EXPECT_EQ(c.EstMotModifiay(N(u"d"), 3), cas.motsRestent);
        EXPECT_EQ(c.EstSynchroSuspenduePourDico(TypeDicoAlertes, N(u"l")), cas.alertesRestent);
        EXPECT_EQ(c.EstAlerteModifiee(N(u"l"), N(u"a")), cas.alertesRestent);
        // A kind without a mask bit goes whatever the mask.
        EXPECT_FALSE(c.EstSynchroSuspenduePourDico(eTypeDico{4}, N(u"autre")));
        EXPECT_EQ(c.AConsignesPourTypes(MasqueDicoMots), cas.motsRestent);
        EXPECT_EQ(c.AConsignesPourTypes(MasqueDicoAlertes), cas.alertesRestent);
    }
    ConsignesSynchroDicos seul;
    seul.SuspendsSynchroPourDico(eTypeDico{4}, N(u"autre"));
    for (uint32_t masque : {0u, 1u, 2u, 3u})
        EXPECT_TRUE(seul.AConsignesPourTypes(masque)) << masque;
}

TEST(ConsignesSynchroDicos, CopyOntoItselfKeepsTheContent)
{
    ConsignesSynchroDicos c;
    c.SuspendsSynchroPourDico(TypeDicoMots, N(u"d"));
    c.ReagisAModificationMot(N(u"d"), 3);
    c.InitialiseParCopie(c);
    EXPECT_TRUE(c.EstMotModifiay(N(u"d"), 3));
    ConsignesSynchroDicos d;
    d.SuspendsSynchroPourDico(TypeDicoAlertes, N(u"l"));
    d.InitialiseParCopie(c);
    EXPECT_TRUE(d.EstMotModifiay(N(u"d"), 3));
    EXPECT_FALSE(d.EstSynchroSuspenduePourDico(TypeDicoAlertes, N(u"l")));
}

// One identifier's presence in the base, the first and the second version, and
// whether it is suspended after the merge.
TEST(ConsignesSynchroDicos, MergeOfSuspendedSets)
{
    struct Cas {
        bool base, premier, second, fusion;
    };
    std::vector<Cas> const table = {
        {false, false, false, false}, // in none
        {true, true, true, true},     // in all three
        {true, false, true, false},   // removed in the first
        {true, true, false, false},   // removed in the second
        {true, false, false, false},  // removed in both
        {false, true, false, true},   // added in the first
        {false, false, true, true},   // added in the second
        {false, true, true, true},    // added in both
    };
    for (eTypeDico const type : {TypeDicoMots, TypeDicoAlertes}) {
        for (Cas const &c : table) {
            SCOPED_TRACE(testing::Message() << "kind " << type << ": " << c.base << c.premier << c.second);
            ConsignesSynchroDicos base, premier, second;
            // A word or rule recorded in every version, for the dictionary under test
            // and for one that stays suspended everywhere.
            for (auto [version, present] : {std::pair{&base, c.base}, {&premier, c.premier}, {&second, c.second}}) {
                version->SuspendsSynchroPourDico(type, N(u"stable"));
                if (present)
                    version->SuspendsSynchroPourDico(type, N(u"x"));
                // Recorded even where not suspended: the merge must not keep it then.
                version->motsModifiays[N(u"x")].insert(1);
                version->alertesModifiees[N(u"x")].insert(N(u"a"));
                version->motsModifiays[N(u"stable")].insert(2);
                version->alertesModifiees[N(u"stable")].insert(N(u"b"));
            }
            ConsignesSynchroDicos const avant = premier;
            ConsignesSynchroDicos r;
            r.SuspendsSynchroPourDico(TypeDicoMots, N(u"ancien"));
            r.ReagisAModificationMot(N(u"ancien"), 9);
            r.InitialiseParFusion(base, premier, second);
            EXPECT_EQ(r.EstSynchroSuspenduePourDico(type, N(u"x")), c.fusion);
            EXPECT_TRUE(r.EstSynchroSuspenduePourDico(type, N(u"stable")));
            EXPECT_FALSE(r.EstSynchroSuspenduePourDico(TypeDicoMots, N(u"ancien")));
            EXPECT_TRUE(r.motsModifiays.count(N(u"ancien")) == 0);
            bool const mots = type == TypeDicoMots;
            EXPECT_EQ(r.motsModifiays.count(N(u"x")) != 0, mots && c.fusion);
            EXPECT_EQ(r.alertesModifiees.count(N(u"x")) != 0, !mots && c.fusion);
            EXPECT_EQ(r.EstMotModifiay(N(u"stable"), 2), mots);
            EXPECT_EQ(r.EstAlerteModifiee(N(u"stable"), N(u"b")), !mots);
            // The inputs are not changed.
            EXPECT_EQ(premier.dicosSuspendus, avant.dicosSuspendus);
            EXPECT_EQ(premier.motsModifiays, avant.motsModifiays);
        }
    }
}

TEST(ConsignesSynchroDicos, MergeOfRecordedWords)
{
    ConsignesSynchroDicos base, premier, second;
    for (ConsignesSynchroDicos *v : {&base, &premier, &second})
        v->SuspendsSynchroPourDico(TypeDicoMots, N(u"d"));
    base.motsModifiays[N(u"d")] = {1, 2};
    premier.motsModifiays[N(u"d")] = {1, 2, 3}; // adds 3
    second.motsModifiays[N(u"d")] = {2};        // removes 1
    ConsignesSynchroDicos r;
    r.InitialiseParFusion(base, premier, second);
    EXPECT_EQ(r.motsModifiays[N(u"d")], (std::set<uint32_t>{2, 3}));

    // Nothing suspended anywhere: no kind entry, nothing recorded.
    ConsignesSynchroDicos vide;
    ConsignesSynchroDicos avecMots;
    avecMots.motsModifiays[N(u"d")] = {1};
    r.InitialiseParFusion(vide, avecMots, avecMots);
    EXPECT_TRUE(r.dicosSuspendus.empty());
    EXPECT_TRUE(r.motsModifiays.empty());
}

} // namespace
