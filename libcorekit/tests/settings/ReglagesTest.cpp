/*
 * Checks whole sets of settings: comparing, copying, finding a node by key or identifier, placing
 * nodes under a root and drawing random values. A set keeps its nodes in tables, and the table
 * number and index in an identifier lead straight to the node. Comparing two sets gives a mask
 * that combines the impacts of the changed settings, with 0x20 for a change without impact and
 * 0x40 for a difference in shape. Lookup by key uses a separate map, which must be made after the
 * tables are filled.
 */
#include "libcorekit/settings/Reglages.h"

#include <cstdlib>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/tests/settings/CatalogueReglagesTest.h"

using catalogue_test::Catalogue;
using catalogue_test::Titre;

namespace {

// A set whose tables the test fills by hand.
class JeuALaMain : public Reglages {
public:
    JeuALaMain() = default;
    // Takes the base class, so a Catalogue can be copied into this class and then be examined
    // through its helpers.
    JeuALaMain(Reglages const &autre) : Reglages(autre) {}
    // The map is filled during the copy and leads from each node of the source to its copy.
    JeuALaMain(Reglages const &autre, std::map<Reglage *, Reglage *> &correspondance)
        : Reglages(autre, correspondance)
    {
    }
    std::vector<Tableau> &Tableaux() { return tableaux; }
    // Must be called once the nodes are in place: until then ReglagePourCle finds nothing in a set
    // filled by hand.
    void CreeMap() { CreeMapReglagesParCle(); }
    std::size_t TailleMap() const { return mapReglagesParCle.size(); }

    ReglageDeTypeBooleen *Booleen(unsigned int t, char const *cle, unsigned int impact, Reglage *parent = nullptr)
    {
        // Asking for a table past the end also creates the ones before it, which stay empty. An
        // existing table is never shortened.
        if (tableaux.size() <= t)
            tableaux.resize(t + 1);
        // The index is the table's size before the node is added, so the identifier matches the
        // node's place. Adding the node first, or inserting it elsewhere, would make DonneReglage
        // return another node or none.
        auto *r = new ReglageDeTypeBooleen(IdReglage(1, t, static_cast<unsigned int>(tableaux[t].size())),
                                           kReglageBooleen, Titre("b"), parent, Titre(""), impact, cle, false, 0,
                                           Reglage::kSynchroCommeParent);
        tableaux[t].push_back(r);
        return r;
    }
    Reglage *Noeud(unsigned int t, TypeReglage type, Reglage *parent = nullptr, unsigned int options = 0)
    {
        if (tableaux.size() <= t)
            tableaux.resize(t + 1);
        auto *r = new Reglage(IdReglage(1, t, static_cast<unsigned int>(tableaux[t].size())), type, Titre("n"),
                              parent, Titre(""), 0, nullptr, options, Reglage::kSynchroCommeParent);
        tableaux[t].push_back(r);
        return r;
    }
};

TEST(Reglages, ACopyIsEqualUntilOneSettingChanges)
{
    Catalogue source;
    source.ChangeTout();
    JeuALaMain copie(source);
    EXPECT_TRUE(copie.Egal(source));
    EXPECT_TRUE(source == copie);
    std::vector<Reglage *> changes;
    EXPECT_EQ(source.CalculeChgmtReglages(copie, &changes), 0u);
    EXPECT_TRUE(changes.empty());

    // A setting without impact: 0x20, and the node of the set that was asked.
    auto *verrouilleCopie = copie.DonneReglage(source.verrouille->DonneId());
    ASSERT_NE(verrouilleCopie, nullptr);
    verrouilleCopie->MetsValeur(true);
    EXPECT_FALSE(copie == source);
    // The result mask is the same whichever set is asked, but the list holds nodes of the set on
    // which the method is called. That is why the same comparison made from source, just below,
    // lists source's node.
    EXPECT_EQ(copie.CalculeChgmtReglages(source, &changes), 0x20u);
    EXPECT_EQ(changes, std::vector<Reglage *>{verrouilleCopie});
    changes.clear();
    EXPECT_EQ(source.CalculeChgmtReglages(copie, &changes), 0x20u);
    EXPECT_EQ(changes, std::vector<Reglage *>{source.verrouille});

    // Two settings with impacts 0x1 and 0x4 more.
    copie.DonneReglage(source.finDePhrase->DonneId())->MetsValeur(true);
    copie.DonneReglage(source.majuscules->DonneId())->MetsValeur(false);
    changes.clear();
    // The earlier change still counts: 0x1, 0x4 and 0x20 give 0x25. The list comes in the order of
    // the set and not in the order of the changes, since verrouille was changed first and stands
    // last.
    EXPECT_EQ(source.CalculeChgmtReglages(copie, &changes), 0x25u);
    EXPECT_EQ(changes, (std::vector<Reglage *>{source.finDePhrase, source.majuscules, source.verrouille}));
    EXPECT_EQ(source.CalculeChgmtReglages(copie, nullptr), 0x25u) << "the list is optional";
}

TEST(Reglages, ImpactsOfTwoSettingsAreCombined)
{
    JeuALaMain a, b;
    for (JeuALaMain *j : {&a, &b}) {
        j->Booleen(0, "x", 0x1);
        j->Booleen(0, "y", 0x2);
        j->Booleen(0, "z", 0x4);
    }
    // Only x and z change, so the mask is 0x1 | 0x4 = 0x5, and the 0x2 of the untouched y must not
    // appear.
    a.DonneReglage(IdReglage(1, 0, 0))->MetsValeur(true);
    a.DonneReglage(IdReglage(1, 0, 2))->MetsValeur(true);
    EXPECT_EQ(a.CalculeChgmtReglages(b, nullptr), 0x5u);
}

TEST(Reglages, SetsOfAnotherShapeDiffer)
{
    JeuALaMain trois, quatre;
    for (unsigned int t = 0; t < 3; ++t) {
        trois.Booleen(t, "a", 0x1);
        quatre.Booleen(t, "a", 0x1);
    }
    quatre.Booleen(3, "a", 0x1);
    // This setting differs and has impact 0x1, yet the mask expected below is 0x40 alone. When the
    // number of tables differs, the sets are not compared node by node.
    trois.DonneReglage(IdReglage(1, 0, 0))->MetsValeur(true);
    std::vector<Reglage *> changes;
    EXPECT_EQ(trois.CalculeChgmtReglages(quatre, &changes), 0x40u);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(trois.Egal(quatre));

    // The second tables differ in size; the others are compared all the same.
    JeuALaMain a, b;
    for (JeuALaMain *j : {&a, &b}) {
        j->Booleen(0, "p", 0x2);
        j->Booleen(1, "q", 0x1);
        j->Booleen(2, "r", 0x8);
    }
    b.Booleen(1, "s", 0x1);
    a.DonneReglage(IdReglage(1, 0, 0))->MetsValeur(true);
    a.DonneReglage(IdReglage(1, 2, 0))->MetsValeur(true);
    // This change lies in the table whose sizes differ, so its impact 0x1 is absent from the mask.
    // The two other tables give 0x2 and 0x8, which makes 0x4a with 0x40.
    a.DonneReglage(IdReglage(1, 1, 0))->MetsValeur(true);
    EXPECT_EQ(a.CalculeChgmtReglages(b, &changes), 0x40u | 0x2u | 0x8u);
    // The list was not cleared after the first comparison, so a count of two also relies on that
    // one having left it empty.
    EXPECT_EQ(changes.size(), 2u) << "nothing is listed from the table that differs in size";
    EXPECT_FALSE(a.Egal(b));
}

TEST(Reglages, ACopyLinksEachNodeUnderItsParentsCopy)
{
    Catalogue source;
    std::map<Reglage *, Reglage *> correspondance;
    JeuALaMain copie(source, correspondance);
    ASSERT_EQ(copie.DonneTableaux().size(), 3u);
    std::size_t noeuds = 0;
    for (auto const &tableau : source.DonneTableaux())
        noeuds += tableau.size();
    EXPECT_EQ(correspondance.size(), noeuds);

    for (auto const &tableau : source.DonneTableaux())
        for (Reglage *r : tableau) {
            // Using at makes the test fail with an exception if a node has no copy, instead of
            // quietly inserting a null entry.
            Reglage *c = correspondance.at(r);
            SCOPED_TRACE(to_string(r->DonneCle(u'.')));
            EXPECT_NE(c, r);
            if (r->DonneId().EstValide()) { // the combination has no identifier
                EXPECT_EQ(copie.DonneReglage(r->DonneId()), c) << "the copy stands at the same place";
            }
            // The parent is translated through the map, so a copy that still pointed into the
            // source tree would be caught.
            Reglage *parentCopie = r->DonneParent() ? correspondance.at(r->DonneParent()) : nullptr;
            EXPECT_EQ(c->DonneParent(), parentCopie);
            EXPECT_EQ(c->DonneParentLogique(), parentCopie);
            EXPECT_EQ(c->NbEnfants(), r->NbEnfants());
            EXPECT_EQ(c->EstVerrouille(), r->EstVerrouille());
        }
    EXPECT_TRUE(correspondance.at(source.verrouille)->EstVerrouille()) << "the locked parent's lock";
    EXPECT_EQ(copie.TailleMap(), 0u);
    EXPECT_EQ(copie.ReglagePourCle(u"preferences/proxy/port"), nullptr) << "no map until it is made";
    // The copy starts without a key map and needs one of its own, whose entries lead to the copied
    // nodes. The catalogue's map is already there, as the lookup in source shows.
    copie.CreeMap();
    EXPECT_EQ(copie.ReglagePourCle(u"preferences/proxy/port"), correspondance.at(source.port));
    EXPECT_EQ(source.ReglagePourCle(u"chemins/dossier/nom"), source.dossier);
    EXPECT_EQ(source.ReglagePourCle(u"chemins.dossier.nom"), nullptr) << "the map holds the '/' form only";
}

// A child can be linked only if its parent already has a copy. With the parent in table 1 and the
// child in table 0, the child is copied first and stays without a parent.
TEST(Reglages, AParentLaterInTheTablesIsNotLinkedInTheCopy)
{
    JeuALaMain source;
    Reglage *tardif = source.Noeud(1, kReglageGroupe);
    Reglage *enfant = source.Booleen(0, "e", 0, tardif);
    Reglage *verrou = source.Noeud(0, kReglagePanneau, nullptr, Reglage::kOptionVerrouille);
    Reglage *sousVerrou = source.Booleen(0, "v", 0, verrou);
    Reglage *logique = source.Noeud(0, kReglageGroupe);
    // Gives the node a logical parent different from its parent. In the copy both links lead to
    // the parent's copy, so this distinction is lost.
    sousVerrou->MetsParentLogique(logique);
    ASSERT_EQ(enfant->DonneParent(), tardif);
    std::map<Reglage *, Reglage *> correspondance;
    JeuALaMain copie(source, correspondance);
    EXPECT_EQ(correspondance.at(enfant)->DonneParent(), nullptr);
    EXPECT_EQ(correspondance.at(tardif)->NbEnfants(), 0);
    EXPECT_EQ(correspondance.at(sousVerrou)->DonneParentLogique(), correspondance.at(verrou))
        << "another logical parent is not carried over";
    EXPECT_TRUE(correspondance.at(sousVerrou)->EstVerrouille());
}

// The three keys use different separators but all become "a/b" in the map, so they compete for one
// entry. The node of table 1 comes last and replaces the two before it.
TEST(Reglages, TheLaterOfTwoNodesWithOneKeyIsFound)
{
    JeuALaMain j;
    j.Booleen(0, "a.b", 0);
    Reglage *second = j.Booleen(0, "a/b", 0);
    Reglage *troisieme = j.Booleen(1, "a\\b", 0);
    j.Booleen(1, "", 0);
    j.CreeMap();
    EXPECT_EQ(j.ReglagePourCle(u"a/b"), troisieme);
    EXPECT_EQ(j.TailleMap(), 1u) << "empty keys are not in the map";
    EXPECT_EQ(j.ReglagePourCle(u"absent"), nullptr);
    (void)second;
}

TEST(Reglages, ParentlessNodesGoUnderARoot)
{
    JeuALaMain j;
    Reglage *racine = j.Noeud(0, kReglageRacine);
    Reglage *ancien = j.Noeud(0, kReglageSection, racine);
    Reglage *a = j.Noeud(1, kReglageSection);
    Reglage *b = j.Noeud(1, kReglageSection);
    Reglage *autreParent = j.Noeud(1, kReglageConteneur);
    Reglage *lie = j.Noeud(1, kReglageSection, autreParent);
    Reglage *c = j.Noeud(1, kReglageSection);
    std::vector<Reglage *> liste{a, b, lie, c};
    // With true, each node goes to the front in turn: a, then b before a, then c before both,
    // which leaves c, b, a before the older child. The list order is thus reversed, whereas false
    // appends and keeps it.
    j.MetsSousRacine(racine, liste, true);
    EXPECT_EQ(racine->DonneEnfants(), (std::vector<Reglage *>{c, b, a, ancien}));
    EXPECT_EQ(lie->DonneParent(), autreParent) << "nodes with a parent stay where they are";

    JeuALaMain k;
    Reglage *r2 = k.Noeud(0, kReglageRacine);
    Reglage *x = k.Noeud(0, kReglageSection);
    Reglage *y = k.Noeud(0, kReglageSection);
    std::vector<Reglage *> l2{x, y};
    k.MetsSousRacine(r2, l2, false);
    EXPECT_EQ(r2->DonneEnfants(), (std::vector<Reglage *>{x, y}));
}

TEST(Reglages, IdentifiersOutsideTheTablesFindNothing)
{
    Catalogue c;
    Reglages const &constant = c;
    EXPECT_EQ(c.DonneReglage(c.port->DonneId()), c.port);
    EXPECT_EQ(constant.DonneReglage(c.port->DonneId()), c.port);
    EXPECT_EQ(c.DonneReglage(IdReglage(7, 1, c.port->DonneId().DonneIndexDansLeTableau())), c.port)
        << "the kind of identifier plays no part";
    // The catalogue has three tables, so table 3 is the first number past the end. An index past
    // the end of an existing table gives null as well, and the const form follows the same rules.
    EXPECT_EQ(c.DonneReglage(IdReglage(1, 3, 0)), nullptr);
    EXPECT_EQ(c.DonneReglage(IdReglage(1, 1, 1000)), nullptr);
    EXPECT_EQ(constant.DonneReglage(IdReglage(1, 255, 0)), nullptr);
}

TEST(Reglages, RandomValuesForTheWholeSet)
{
    Catalogue c;
    JeuALaMain reference(c);
    bool change = false;
    // One draw could by chance give back all the values already there, so up to twenty are allowed
    // before the test fails.
    for (int i = 0; i < 20 && !change; ++i) {
        c.PrendsValeurAleatoire();
        change = !c.Egal(reference);
    }
    EXPECT_TRUE(change);
    EXPECT_GE(c.variante->ValeurEntier(), 0);
    EXPECT_LE(c.variante->ValeurEntier(), 2);
    EXPECT_GE(c.seuil->ValeurEntier(), 5);
    EXPECT_LE(c.seuil->ValeurEntier(), 50);
}

// The set draws from the thread's generator alone: seeding it replays the same
// values, and the C library's sequence goes on untouched.
TEST(Reglages, RandomValuesReplayFromTheThreadsSeedAndLeaveTheCLibraryAlone)
{
    // Records the first two numbers of the C library for this seed. After reseeding and taking the
    // first one again, the next must be the second, unless the draw in between used or reseeded
    // that generator.
    std::srand(4242);
    int const premier = std::rand();
    int const second = std::rand();

    Catalogue c;
    std::srand(4242);
    EXPECT_EQ(std::rand(), premier);
    GenerateurNombresAleatoires::DonneInstance()->Amorce(17);
    c.PrendsValeurAleatoire();
    EXPECT_EQ(std::rand(), second) << "the C library's generator was reseeded";

    // Keeps the drawn values as a copy, to be compared with a second catalogue.
    JeuALaMain tire(c);
    Catalogue d;
    // The seed is set again right before the second draw, because the first one has moved the
    // generator on. Both catalogues begin with the same initial values, so settings that a draw
    // leaves alone are equal too.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(17);
    d.PrendsValeurAleatoire();
    EXPECT_TRUE(d.Egal(tire));
}

} // namespace
