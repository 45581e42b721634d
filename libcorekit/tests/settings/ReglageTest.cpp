/*
 * Checks single setting nodes: their identifiers, keys, tree links, visibility, equality, typed
 * access, random values, cloning and child rules. Small factories build nodes held by unique_ptr,
 * while the links between parent and child are raw pointers, so a test must keep both ends alive
 * while it follows them. Tests that need a ready-made tree take the shared catalogue, whose
 * ChangeTout moves the settings off their initial values. The last test sets a writer thread
 * against a reader on nodes that both share.
 */
#include "libcorekit/settings/Reglage.h"

#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "libcorekit/tests/settings/CatalogueReglagesTest.h"

using catalogue_test::Titre;

namespace {

// Default mode of the factories: a node built without another mode takes its synchronisation
// answer from its parent, and answers false when it has none.
constexpr auto kComme = Reglage::kSynchroCommeParent;

// A structural node of the given kind, key and parent.
std::unique_ptr<Reglage> Noeud(TypeReglage type, char const *cle = nullptr, Reglage *parent = nullptr,
                               unsigned int options = 0, Reglage::eSynchro synchro = kComme)
{
    // Nodes from these factories share one identifier, so tests must tell them apart by pointer,
    // key or value.
    return std::make_unique<Reglage>(IdReglage(1, 0, 0), type, Titre("n"), parent, Titre(""), 0, cle, options,
                                     synchro);
}

// The options come before the parent here, the reverse of Entier, so a call copied from one
// factory to the other needs its last two arguments swapped.
std::unique_ptr<ReglageDeTypeBooleen> Booleen(char const *cle, bool valeur, unsigned int options = 0,
                                              Reglage *parent = nullptr, TypeReglage type = kReglageBooleen)
{
    return std::make_unique<ReglageDeTypeBooleen>(IdReglage(1, 0, 0), type, Titre("b"), parent, Titre(""), 0, cle,
                                                  valeur, options, kComme);
}

// The kind comes first and has no default because it decides how the integer behaves: a scale
// compares with its levels, a list choice with its values, and a bounded integer draws between its
// bounds.
std::unique_ptr<ReglageDeTypeEntier> Entier(TypeReglage type, char const *cle, int valeur, Reglage *parent = nullptr,
                                            unsigned int options = 0)
{
    return std::make_unique<ReglageDeTypeEntier>(IdReglage(1, 0, 0), type, Titre("e"), parent, Titre(""), 0, cle,
                                                 valeur, options, kComme);
}

std::vector<Reglage *> Enfants(Reglage const &r)
{
    // Returned by value, so the caller holds a snapshot that later insertions or removals in the
    // node cannot change, and EXPECT_EQ can compare the whole order at once.
    return r.DonneEnfants();
}

// An identifier packs a kind, a table number and an index, and a value too large for its field is
// cut without an error. For instance 300 is 0x12c, whose low eight bits 0x2c give table 44, and
// kind 9 is binary 1001, whose low three bits give 1. Callers must therefore stay in range, or two
// different settings end up with the same identifier.
TEST(IdReglage, FieldsAreCutToTheirBitsAndOrderedKindFirst)
{
    IdReglage id(1, 300, 5);
    EXPECT_EQ(id.DonneTypeIdentificateur(), 1u);
    EXPECT_EQ(id.DonneIndexDuTableau(), 44u) << "300 & 0xff";
    EXPECT_EQ(id.DonneIndexDansLeTableau(), 5u);
    EXPECT_EQ(IdReglage(9, 0, 0).DonneTypeIdentificateur(), 1u) << "only the low 3 bits of the kind";
    EXPECT_EQ(IdReglage(1, 0, (1u << 21) + 3).DonneIndexDansLeTableau(), 3u) << "the index loses its high bits";
    EXPECT_FALSE(IdReglage().EstValide());
    // Kind 0 alone makes an identifier invalid, even when the table and the index are filled in.
    EXPECT_FALSE(IdReglage(0, 3, 4).EstValide());
    EXPECT_TRUE(id.EstValide());

    EXPECT_LT(IdReglage(1, 255, 100000), IdReglage(2, 0, 0)) << "kinds first, whatever the tables";
    // Within one kind the table number outweighs the index: index 100000 of table 1 still sorts
    // before index 0 of table 2.
    EXPECT_LT(IdReglage(1, 1, 100000), IdReglage(1, 2, 0));
    EXPECT_LT(IdReglage(1, 1, 3), IdReglage(1, 1, 4));
    EXPECT_EQ(IdReglage(1, 1, 4) <=> IdReglage(1, 1, 4), std::strong_ordering::equal);
    IdReglage copie = id;
    EXPECT_EQ(copie, id);
}

// A key may be written with dots, slashes or backslashes, and DonneCle turns each of them into the
// separator asked for. The last part is looked for differently: only a dot cuts it, so "a/b" is a
// single part while "a/b.c" ends in "c". A null key behaves like an empty one.
TEST(Reglage, KeysAndTheirLastPart)
{
    struct {
        char const *nom;
        char const *cle;
        char16_t const *avecBarres;
        char16_t const *dernier;
    } const cas[] = {
        {"points", "preferences.proxy.port", u"preferences/proxy/port", u"port"},
        {"barreEtPoint", "a/b.c", u"a/b/c", u"c"},
        {"barreSeule", "a/b", u"a/b", u"a/b"},
        {"barreInverse", "a\\b.c", u"a/b/c", u"c"},
        {"pointFinal", "a.b.", u"a/b/", u""},
        {"vide", "", u"", u""},
        {"nulle", nullptr, u"", u""},
        {"accents", "réglages.été", u"réglages/été", u"été"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto r = Noeud(kReglageGroupe, c.cle);
        EXPECT_EQ(r->DonneCle(u'/'), UniChaine(c.avecBarres));
        EXPECT_EQ(r->DonneDernierJetonCle(), UniChaine(c.dernier));
    }
    auto r = Noeud(kReglageGroupe, "x");
    // An old key gets the same conversion of separators as the current key. The second argument
    // decides whether the inverse option is set, so the first call leaves it clear and the second
    // one sets it.
    r->MetsAncienneCle("vieux/cle\\ici.la", false);
    EXPECT_EQ(r->DonneAncienneCle(u'.'), UniChaine(u"vieux.cle.ici.la"));
    EXPECT_FALSE(r->PossedeOption(Reglage::kOptionAncienneCleInverse));
    r->MetsAncienneCle("vieux", true);
    EXPECT_TRUE(r->PossedeOption(Reglage::kOptionAncienneCleInverse));
}

// Follows the two links a node has upwards. The parent changes with each insertion, while the
// logical parent is filled in only when there is none yet. Insertion under a locked parent also
// locks the whole subtree.
TEST(Reglage, InsertionLinksLocksAndKeepsALogicalParent)
{
    auto verrouille = Noeud(kReglagePanneau, nullptr, nullptr, Reglage::kOptionVerrouille);
    auto libre = Noeud(kReglagePanneau);
    auto groupe = Noeud(kReglageGroupe, nullptr, nullptr, 0x100);
    auto feuille = Booleen("f", true, 0, groupe.get());
    EXPECT_EQ(feuille->DonneParent(), groupe.get());
    EXPECT_EQ(feuille->DonneParentLogique(), groupe.get()) << "the constructor's parent is the logical parent";

    libre->AjouteEnfant(groupe.get());
    EXPECT_EQ(groupe->DonneOptions().DonneValeur(), 0x100u) << "an unlocked parent leaves the options";
    EXPECT_FALSE(feuille->EstVerrouille());

    auto autre = Noeud(kReglageGroupe);
    // Adding the leaf to a second parent redirects its parent pointer but does not take it out of
    // the first parent's list. It is still child 0 of groupe, and the check further down that the
    // lock reached groupe's first child relies on that.
    autre->AjouteEnfant(feuille.get());
    EXPECT_EQ(feuille->DonneParent(), autre.get());
    EXPECT_EQ(feuille->DonneParentLogique(), groupe.get()) << "an existing logical parent is kept";

    verrouille->AjouteEnfant(groupe.get());
    EXPECT_TRUE(groupe->EstVerrouille());
    // The lock is added to the options and does not replace them: the mask includes the 0x100 that
    // the group was built with.
    EXPECT_TRUE(groupe->PossedeOption(0x101));
    EXPECT_TRUE(groupe->EnfantALIndex(0)->EstVerrouille()) << "the lock reaches every descendant";

    auto a = Noeud(kReglageGroupe, "a");
    auto b = Noeud(kReglageGroupe, "b");
    auto c = Noeud(kReglageGroupe, "c");
    auto d = Noeud(kReglageGroupe, "d");
    auto parent = Noeud(kReglagePanneau);
    parent->AjouteEnfant(a.get());
    parent->AjouteEnfant(c.get());
    // The list grows from a, c to a, b, c here, then to d, a, b, c with the insertion at the
    // front. The null insertion that follows is ignored and leaves the four children as they are.
    parent->AjouteEnfantApres(b.get(), a.get());
    parent->InsereEnfantAuDebut(d.get());
    parent->InsereEnfant(nullptr, 0);
    EXPECT_EQ(Enfants(*parent), (std::vector<Reglage *>{d.get(), a.get(), b.get(), c.get()}));
    auto e = Noeud(kReglageGroupe, "e");
    parent->AjouteEnfantApres(e.get(), feuille.get());
    EXPECT_EQ(parent->EnfantALIndex(4), e.get()) << "after a node that is not a child: at the end";
    EXPECT_EQ(parent->EnfantALIndex(5), nullptr);
    EXPECT_EQ(parent->EnfantALIndex(-1), nullptr);
    // The count leaves out the node itself: with d, a, b, c and e under one parent, a has four
    // siblings. A node without a parent has none.
    EXPECT_EQ(a->NbFreres(), 4);
    EXPECT_EQ(parent->NbFreres(), 0);
    EXPECT_TRUE(a->DescendantDe(parent.get()));
    EXPECT_FALSE(parent->DescendantDe(a.get()));
}

// The same node may stand twice in one list of children, and detaching it does not clear both
// entries.
TEST(Reglage, DetachingRemovesTheFirstOccurrenceOnly)
{
    auto parent = Noeud(kReglageConteneur);
    auto a = Noeud(kReglageGroupe, "a");
    auto b = Noeud(kReglageGroupe, "b");
    parent->AjouteEnfant(a.get());
    parent->AjouteEnfant(b.get());
    parent->AjouteEnfant(a.get());
    // The list a, b, a loses its first entry and becomes b, a. The node now has no parent although
    // the list still names it, so a second call has no parent to work through and the remaining
    // entry stays.
    a->Supprime();
    EXPECT_EQ(Enfants(*parent), (std::vector<Reglage *>{b.get(), a.get()}));
    EXPECT_EQ(a->DonneParent(), nullptr);
    EXPECT_EQ(a->DonneParentLogique(), nullptr);
    a->Supprime(); // without a parent: nothing
    EXPECT_EQ(parent->NbEnfants(), 2);

    // Cuts the links from the children's side only: both the parent and the logical parent become
    // null, yet the parent can still walk its list. Code that follows such a list must not assume
    // that each child points back.
    parent->SupprimeParentAuxEnfants();
    EXPECT_EQ(b->DonneParent(), nullptr);
    EXPECT_EQ(b->DonneParentLogique(), nullptr);
    EXPECT_EQ(parent->NbEnfants(), 2) << "the list of children stays";
}

// Moving a child keeps the relative order of the others: index 2 of 0, 1, 2 gives 2, 0, 1. An
// index that is negative or past the end changes nothing, which INT_MIN checks at the extreme.
TEST(Reglage, MovingAChildToTheFront)
{
    struct {
        char const *nom;
        int index;
        std::vector<int> ordre;
    } const cas[] = {
        {"dernier", 2, {2, 0, 1}}, {"milieu", 1, {1, 0, 2}},   {"premier", 0, {0, 1, 2}},
        {"auDela", 3, {0, 1, 2}},  {"negatif", -1, {0, 1, 2}}, {"minimum", INT_MIN, {0, 1, 2}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto parent = Noeud(kReglageConteneur);
        std::vector<std::unique_ptr<Reglage>> enfants;
        // Giving the parent to the constructor is enough to append the node to its children, so
        // the starting order is 0, 1, 2 without a call to AjouteEnfant.
        for (int i = 0; i < 3; ++i)
            enfants.push_back(Noeud(kReglageGroupe, "x", parent.get()));
        parent->DeplaceEnfantAuDebut(c.index);
        std::vector<Reglage *> attendu;
        for (int i : c.ordre)
            attendu.push_back(enfants[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(Enfants(*parent), attendu);
    }
}

// Visibility comes from two questions: what the node itself says, and, when the argument is true,
// what its logical parent lets its dependants show. Each block changes one of the two so that the
// answer can be traced to it.
TEST(Reglage, WhetherDetectionsAreShown)
{
    // Booleans: shown when the value differs from the 0x4000 bit.
    EXPECT_TRUE(Booleen("b", false, Reglage::kOptionAfficheSiFaux)->OnAfficheDetection(false));
    EXPECT_FALSE(Booleen("b", true, Reglage::kOptionAfficheSiFaux)->OnAfficheDetection(false));
    EXPECT_TRUE(Booleen("b", true)->OnAfficheDetection(false));
    EXPECT_FALSE(Booleen("b", false)->OnAfficheDetection(false));
    EXPECT_TRUE(Booleen("b", false, Reglage::kOptionAfficheSiFaux)->OnAfficheDetectionLieeAUnEnfant() == false)
        << "what a boolean lets its dependants show is its value, whatever 0x4000";

    // A dependant asks its logical parent when told to.
    auto maitre = Booleen("m", false, 0, nullptr, kReglageBooleenDependants);
    // The dependant's own value is true, so the false answer obtained with the argument true can
    // come only from its master, which starts off. Switching the master on later turns that answer
    // to true without touching the dependant.
    auto dependant = Booleen("d", true, 0, maitre.get());
    auto texte = Noeud(kReglageChaine, "t", maitre.get());
    EXPECT_TRUE(dependant->OnAfficheDetection(false));
    EXPECT_FALSE(dependant->OnAfficheDetection(true));
    EXPECT_TRUE(texte->OnAfficheDetection(false));
    EXPECT_FALSE(texte->OnAfficheDetection(true));
    maitre->MetsValeur(true);
    EXPECT_TRUE(dependant->OnAfficheDetection(true));
    EXPECT_TRUE(texte->OnAfficheDetection(true));

    // Levels of a scale and values of a drop-down list.
    auto echelle = Entier(kReglageEntierEchelle, "e", 3);
    // A level and a list value keep their own number and compare it with their parent's value.
    // Level 3 is shown for scale values 3 and 5 but not for 2, so the test is "at least". List
    // value 1 is shown for 1 and not for 2, so there the test is equality.
    auto niveau = Entier(kReglageNiveau, nullptr, 3, echelle.get());
    auto liste = Entier(kReglageChoixListe, "l", 1);
    auto valeur = Entier(kReglageValeurListe, nullptr, 1, liste.get());
    EXPECT_TRUE(niveau->OnAfficheDetection(false));
    EXPECT_TRUE(valeur->OnAfficheDetection(false));
    echelle->MetsValeur(2);
    liste->MetsValeur(2);
    EXPECT_FALSE(niveau->OnAfficheDetection(false)) << "below the level";
    EXPECT_FALSE(valeur->OnAfficheDetection(false)) << "another value of the list";
    echelle->MetsValeur(5);
    EXPECT_TRUE(niveau->OnAfficheDetection(false)) << "above the level";
    // A level or a list value has no display of its own: the setting to show for it is the scale
    // or the list above it.
    EXPECT_EQ(niveau->DonneReglageAffiche(), echelle.get());
    EXPECT_EQ(valeur->DonneReglageAffiche(), liste.get());

    // The parent's logical parent decides too when asked.
    auto interrupteur = Booleen("i", false, 0, nullptr, kReglageBooleenDependants);
    // The scale stands at 5, high enough for level 3, so the level alone answers true. With the
    // argument true the question goes one step further, to the scale's logical parent, and the
    // switch that is off hides the level.
    echelle->MetsParentLogique(interrupteur.get());
    EXPECT_TRUE(niveau->OnAfficheDetection(false));
    EXPECT_FALSE(niveau->OnAfficheDetection(true));
    interrupteur->MetsValeur(true);
    EXPECT_TRUE(niveau->OnAfficheDetection(true));

    // Combinations.
    auto vrai = Booleen("v", true);
    auto faux = Booleen("f", false);
    // Without settings to combine, AND gives true and OR gives false, the neutral value of each
    // operation. Even the argument true does not change this.
    EXPECT_TRUE(ReglageCombineET({}).OnAfficheDetection(true));
    EXPECT_FALSE(ReglageCombineOU({}).OnAfficheDetection(true));
    EXPECT_FALSE(ReglageCombineET({vrai.get(), faux.get()}).OnAfficheDetection(false));
    EXPECT_TRUE(ReglageCombineOU({vrai.get(), faux.get()}).OnAfficheDetection(false));
    EXPECT_TRUE(ReglageCombineET({vrai.get(), vrai.get()}).OnAfficheDetection(false));
    EXPECT_FALSE(ReglageCombineOU({faux.get()}).OnAfficheDetection(false));
}

// A node in mode zero passes the question up until an ancestor has a mode of its own: petitEnfant
// asks sousSynchronise, which asks synchronise. A mode set on the node itself wins over the
// parent, as imposeSous shows, and a mode outside the named ones, such as 7, counts as not
// synchronised.
TEST(Reglage, SynchronisationFollowsTheParentInModeZero)
{
    auto synchronise = Noeud(kReglagePanneau, nullptr, nullptr, 0, Reglage::kSynchronise);
    auto nonSynchronise = Noeud(kReglagePanneau, nullptr, nullptr, 0, Reglage::kNonSynchronise);
    auto autreMode = Noeud(kReglagePanneau, nullptr, nullptr, 0, static_cast<Reglage::eSynchro>(7));
    auto sousSynchronise = Noeud(kReglageGroupe, "a", synchronise.get());
    auto petitEnfant = Noeud(kReglageGroupe, "b", sousSynchronise.get());
    auto sousNon = Noeud(kReglageGroupe, "c", nonSynchronise.get());
    auto seul = Noeud(kReglageGroupe, "d");
    auto imposeSous = Noeud(kReglageGroupe, "e", nonSynchronise.get(), 0, Reglage::kSynchronise);
    EXPECT_TRUE(synchronise->PeutSynchroniser());
    EXPECT_TRUE(sousSynchronise->PeutSynchroniser());
    EXPECT_TRUE(petitEnfant->PeutSynchroniser());
    EXPECT_FALSE(sousNon->PeutSynchroniser());
    EXPECT_FALSE(seul->PeutSynchroniser()) << "mode 0 without parent";
    EXPECT_FALSE(autreMode->PeutSynchroniser());
    EXPECT_TRUE(imposeSous->PeutSynchroniser());
}

// Equality depends on the class of the node on the left, then on the key and, for nodes that hold
// one, on the value.
TEST(Reglage, EqualityByClassKeyAndValue)
{
    catalogue_test::Catalogue a;
    catalogue_test::Catalogue b;
    EXPECT_FALSE(Booleen("k", true)->Egal(*Entier(kReglageEntierBornes, "k", 1))) << "a boolean is no integer";
    // Both nodes have the key "k", and a true boolean reads as the integer 1, so only the
    // difference of class can make them unequal.
    EXPECT_FALSE(Entier(kReglageEntierBornes, "k", 1)->Egal(*Booleen("k", true)));
    EXPECT_TRUE(Noeud(kReglageGroupe, "k")->Egal(*Noeud(kReglagePanneau, "k"))) << "structural nodes: keys only";
    // The structural node is on the left and looks at keys alone, so it equals even a boolean.
    // Swapping the two sides asks the boolean's own comparison instead, so the order of the
    // operands matters here.
    EXPECT_TRUE(Noeud(kReglageGroupe, "k")->Egal(*Booleen("k", true)));
    EXPECT_FALSE(Noeud(kReglageGroupe, "k")->Egal(*Noeud(kReglageGroupe, "l")));
    EXPECT_FALSE(Booleen("k", true)->Egal(*Booleen("l", true)));

    // Each value kind: equal initially, different after a change of one side.
    std::vector<std::pair<Reglage *, Reglage *>> paires = {
        {a.finDePhrase, b.finDePhrase}, {a.port, b.port},           {a.signature, b.signature},
        {a.exclusions, b.exclusions},   {a.motsActifs, b.motsActifs}, {a.couleur, b.couleur},
    };
    for (auto [x, y] : paires) {
        SCOPED_TRACE(to_string(x->DonneCle(u'.')));
        EXPECT_TRUE(x->Egal(*y));
    }
    // Only b changes, so each pair must now differ, and both directions are asked because each
    // side runs its own comparison. Applying the same change to a then makes the pairs equal
    // again, which needs ChangeTout to give the same values on each catalogue.
    b.ChangeTout();
    for (auto [x, y] : paires) {
        SCOPED_TRACE(to_string(x->DonneCle(u'.')));
        EXPECT_FALSE(x->Egal(*y));
        EXPECT_FALSE(y->Egal(*x));
    }
    a.ChangeTout();
    for (auto [x, y] : paires)
        EXPECT_TRUE(x->Egal(*y));
    // Lists are compared element by element, in order.
    a.exclusions->ValeurListeDeChaines().Echange(0, 1);
    EXPECT_FALSE(a.exclusions->Egal(*b.exclusions));
    // Only the flag of the first pair changes and its text stays, so the comparison has to look at
    // both halves. The accessor gives access to the stored list, not to a copy, otherwise this
    // write would have no effect.
    a.motsActifs->ValeurListeDeChainesEtBool()[0].second = false;
    EXPECT_FALSE(a.motsActifs->Egal(*b.motsActifs));
}

// Reading or writing a node through the form of another kind must throw instead of converting. The
// table covers reads, writes, a structural node, an action and a combination.
TEST(Reglage, WrongKindAccessorsThrowAnExceptionClass)
{
    catalogue_test::Catalogue c;
    struct {
        char const *nom;
        std::function<void()> appel;
    } const cas[] = {
        {"entierDUnTexte", [&] { c.signature->ValeurEntier(); }},
        {"booleenDUnEntier", [&] { c.port->ValeurBooleen(); }},
        {"chaineDUnBooleen", [&] { c.finDePhrase->ValeurChaine(); }},
        {"chaineNDUneListe", [&] { c.exclusions->ValeurChaineN(); }},
        {"blobDUnTexte", [&] { c.signature->ValeurBlob(); }},
        {"listeDUnBlob", [&] { c.couleur->ValeurListeDeChaines(); }},
        {"entierDUneStructure", [&] { c.panneau->ValeurEntier(); }},
        {"entierDUneAction", [&] { c.action->ValeurEntier(); }},
        {"texteDansUnEntier", [&] { c.port->MetsValeur(UniChaine(u"80")); }},
        {"booleenDansUnEntier", [&] { c.port->MetsValeur(true); }},
        {"entierDansUnTexte", [&] { c.signature->MetsValeur(3); }},
        {"listeDansUnTexte", [&] { c.signature->MetsValeur(std::vector<UniChaine>{u"a"}); }},
        {"tamponDansUneListe", [&] { c.exclusions->MetsValeur(catalogue_test::Octets("a")); }},
        {"entierDansUneCombinaison", [&] { c.combinaison->MetsValeur(1); }},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        // The call is made twice on purpose: first to check the exact class of the exception, then
        // to catch it through the base class and see that it carries a message.
        EXPECT_THROW(l.appel(), nbk::exceptions::ValeurReglageIncompatible);
        try {
            l.appel();
        } catch (nbk::exceptions::Exception const &e) {
            EXPECT_FALSE(e.Message().EstVide());
        }
    }
    // Booleans answer the integer forms; a text literal goes to a text.
    EXPECT_EQ(c.finDePhrase->ValeurEntier(), 1);
    c.finDePhrase->MetsValeur(0);
    EXPECT_FALSE(c.finDePhrase->ValeurBooleen());
    // Any integer other than zero becomes true, negative ones included. The value before it was
    // false, so the change comes from this call.
    c.finDePhrase->MetsValeur(-5);
    EXPECT_TRUE(c.finDePhrase->ValeurBooleen());
    // C++ converts a pointer to bool in preference to a user-defined conversion to UniChaine.
    // Without a form that takes the literal itself, this call would choose the boolean one and
    // throw on a text node.
    c.signature->MetsValeur(u"texte");
    EXPECT_EQ(c.signature->ValeurChaine(), UniChaine(u"texte"));
    EXPECT_EQ(c.signature->ValeurChaineN(), nbk::ChaineN(u"texte"));
    EXPECT_THROW(c.finDePhrase->MetsValeur(u"texte"), nbk::exceptions::ValeurReglageIncompatible)
        << "a literal never turns into a boolean";
}

// Checks that a random draw respects the node's children and key. Values that must not move are
// asserted on each turn, while the others are gathered in sets and examined after the loop.
TEST(Reglage, RandomValuesStayWithinWhatTheNodeAllows)
{
    catalogue_test::Catalogue c;
    auto sansEnfants = Entier(kReglageEntierEchelle, "e", 17);
    auto inverse = Entier(kReglageEntierEchelle, "i", 23, nullptr, Reglage::kOptionEntreBornes);
    // The two levels are released from their unique_ptr so that they outlive this statement as
    // children of inverse. They are created in the order 50, 5, which puts the larger bound first
    // and leaves no range to draw from.
    Entier(kReglageNiveau, nullptr, 50, inverse.get()).release();
    Entier(kReglageNiveau, nullptr, 5, inverse.get()).release();
    auto sansCle = Booleen(nullptr, true);
    // An empty key counts as no key, so this node is held still just like the one built with a
    // null key.
    auto entierSansCle = Entier(kReglageEntierBornes, "", 4);
    std::set<int> variantes, niveaux, seuils;
    std::set<bool> booleens;
    for (int i = 0; i < 400; ++i) {
        // The casts give the braced list a single element type, which the range loop needs in
        // order to deduce it.
        for (Reglage *r : {static_cast<Reglage *>(c.variante), static_cast<Reglage *>(c.niveau),
                           static_cast<Reglage *>(c.seuil), static_cast<Reglage *>(c.finDePhrase),
                           static_cast<Reglage *>(c.signature), static_cast<Reglage *>(c.panneau)})
            r->PrendsValeurAleatoire();
        variantes.insert(c.variante->ValeurEntier());
        niveaux.insert(c.niveau->ValeurEntier());
        seuils.insert(c.seuil->ValeurEntier());
        booleens.insert(c.finDePhrase->ValeurBooleen());
        sansEnfants->PrendsValeurAleatoire();
        inverse->PrendsValeurAleatoire();
        sansCle->PrendsValeurAleatoire();
        entierSansCle->PrendsValeurAleatoire();
        ASSERT_EQ(sansEnfants->ValeurEntier(), 17) << "a scale without levels keeps its value";
        ASSERT_EQ(inverse->ValeurEntier(), 23) << "bounds the wrong way round keep the value";
        ASSERT_TRUE(sansCle->ValeurBooleen()) << "a node without key keeps its value";
        ASSERT_EQ(entierSansCle->ValeurEntier(), 4);
    }
    // After 400 draws it is practically certain that each of the three choices has come up, so the
    // whole set can be compared. For the wide range 5 to 50 only the limits and a minimum spread
    // are checked.
    EXPECT_EQ(variantes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(niveaux, (std::set<int>{1, 2, 3}));
    EXPECT_GE(*seuils.begin(), 5);
    EXPECT_LE(*seuils.rbegin(), 50);
    EXPECT_GT(seuils.size(), 10u);
    EXPECT_EQ(booleens.size(), 2u);
    EXPECT_TRUE(c.signature->ValeurChaine().EstVide()) << "texts keep their value";
    // No unique_ptr holds the two levels any more, so they are freed here by hand.
    for (Reglage *r : inverse->DonneEnfants())
        delete r;

    // Any other integer takes the random number itself.
    c.port->PrendsValeurAleatoire();
    EXPECT_GE(c.port->ValeurEntier(), 0);
}

// A clone carries over the fields and the value of a node but none of its links, so it can be
// placed in another tree without touching the first.
TEST(Reglage, ClonesAreUnlinkedCopies)
{
    catalogue_test::Catalogue c;
    // The values are changed before cloning, so a clone that came back with initial values would
    // fail the comparison.
    c.ChangeTout();
    c.majuscules->MetsForceSelectionAffichageInitial(true);
    // Clone returns a raw pointer that the caller must free, hence the unique_ptr around each
    // result.
    std::unique_ptr<Reglage> clone(c.majuscules->Clone());
    EXPECT_TRUE(clone->Egal(*c.majuscules));
    EXPECT_EQ(clone->DonneParent(), nullptr);
    EXPECT_EQ(clone->DonneParentLogique(), nullptr);
    EXPECT_EQ(clone->NbEnfants(), 0);
    EXPECT_EQ(clone->DonneId(), c.majuscules->DonneId());
    EXPECT_EQ(clone->DonneType(), kReglageBooleenDependants);
    EXPECT_EQ(clone->DonneImpact(), 0x4u);
    EXPECT_EQ(clone->DonneTitre(), c.majuscules->DonneTitre());
    EXPECT_EQ(clone->DonneAncienneCle(u'.'), UniChaine(u"anciens.minuscules"));
    EXPECT_TRUE(clone->PossedeOption(Reglage::kOptionAncienneCleInverse));
    EXPECT_TRUE(clone->ForceSelectionAffichageInitial());

    for (Reglage *r : std::vector<Reglage *>{c.port, c.signature, c.exclusions, c.motsActifs, c.couleur}) {
        std::unique_ptr<Reglage> copie(r->Clone());
        EXPECT_TRUE(copie->Egal(*r));
        // Applied to the objects, typeid gives their dynamic class. Equality alone would not show
        // that a clone had come back as a plain node, since a structural node compares keys only.
        EXPECT_EQ(typeid(*copie), typeid(*r));
    }
    std::unique_ptr<Reglage> action(c.action->Clone());
    auto *a = dynamic_cast<ReglageAction *>(action.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->DonneNomAction(), UniChaine(u"reinitialiser"));
    EXPECT_EQ(a->DonneNomIcone(), UniChaine(u"icone"));
    EXPECT_EQ(a->DonneTag(), 7);

    std::unique_ptr<Reglage> combinaison(c.combinaison->Clone());
    EXPECT_EQ(dynamic_cast<ReglageCombineET *>(combinaison.get()), nullptr) << "a plain node with the base fields";
    // A node that is not a combination answers with itself as its only combined setting, and that
    // is what the clone has become. Moving the combination, as done next, does keep its two
    // settings.
    EXPECT_EQ(combinaison->DonneReglagesCombines(), (std::vector<Reglage *>{combinaison.get()}));
    ReglageCombineET deplace(std::move(*c.combinaison));
    EXPECT_EQ(deplace.DonneReglagesCombines().size(), 2u);
}

// Covers the upward search for the panel that shows a setting, the impacts gathered from a
// subtree, and which kinds of child a kind of parent accepts.
TEST(Reglage, PanelsImpactsAndChildRules)
{
    catalogue_test::Catalogue c;
    EXPECT_EQ(c.finDePhrase->DonnePanneau(), c.panneau);
    EXPECT_EQ(c.enfantsEntiers[2]->DonnePanneau(), c.panneau) << "a list value is shown by its list";
    EXPECT_EQ(c.combinaison->DonneReglageAffiche(), c.finDePhrase);
    EXPECT_EQ(c.combinaison->DonnePanneau(), c.panneau);
    EXPECT_EQ(c.section->DonnePanneau(), nullptr);
    // Even an empty combination returns a setting and not null, so the result can be dereferenced
    // directly. Its kind is the root kind.
    EXPECT_EQ(ReglageCombineOU({}).DonneReglageAffiche()->DonneType(), kReglageRacine);

    // The group has no impact of its own, so the mask comes wholly from its descendants: 0x1, 0x4,
    // 0x8 and 0x10 combined by OR give 0x1d, the value that the root reports as well.
    EXPECT_EQ(c.groupe->DonneImpactHierarchique(), 0x1u | 0x4u | 0x8u | 0x10u);
    EXPECT_EQ(c.racine->DonneImpactHierarchique(), 0x1du);
    EXPECT_EQ(c.groupe->DonneImpact(), 0u);

    // Kinds that look alike follow different rules: a scale takes levels but refuses bounds, and a
    // choice by buttons takes button values while a drop-down list refuses them. The last row uses
    // a kind number past the named ones and expects the section to be accepted.
    struct {
        char const *nom;
        TypeReglage parent, enfant;
        bool accepte;
    } const cas[] = {
        {"racineSection", kReglageRacine, kReglageSection, true},
        {"racinePanneau", kReglageRacine, kReglagePanneau, false},
        {"sectionPanneau", kReglageSection, kReglagePanneau, true},
        {"sectionGroupe", kReglageSection, kReglageGroupe, false},
        {"panneauBooleen", kReglagePanneau, kReglageBooleen, true},
        {"panneauNiveau", kReglagePanneau, kReglageNiveau, false},
        {"groupeValeurListe", kReglageGroupe, kReglageValeurListe, false},
        {"booleenDependant", kReglageBooleenDependants, kReglageChaine, true},
        {"caseACocherChaine", kReglageBooleen, kReglageChaine, true},
        {"caseACocherCase", kReglageBooleen, kReglageBooleen, true},
        {"caseACocherSection", kReglageBooleen, kReglageSection, false},
        {"caseACocherNiveau", kReglageBooleen, kReglageNiveau, false},
        {"chaine", kReglageChaine, kReglageBooleen, false},
        {"echelleNiveau", kReglageEntierEchelle, kReglageNiveau, true},
        {"echelleBorne", kReglageEntierEchelle, kReglageBorne, false},
        {"choixBoutons", kReglageChoixBoutons, kReglageValeurBouton, true},
        {"choixListeBouton", kReglageChoixListe, kReglageValeurBouton, false},
        {"valeurBoutonGroupe", kReglageValeurBouton, kReglageGroupe, true},
        {"valeurBoutonSection", kReglageValeurBouton, kReglageSection, false},
        {"bornes", kReglageEntierBornes, kReglageBorne, true},
        {"conteneurSection", kReglageConteneur, kReglageSection, true},
        {"action", kReglageAction, kReglageNote, false},
        {"echelle29", kReglageEchelle, kReglageNiveau, true},
        {"au-dela", static_cast<TypeReglage>(31), kReglageSection, true},
    };
    for (auto const &l : cas) {
        SCOPED_TRACE(l.nom);
        auto parent = Noeud(l.parent);
        auto enfant = Noeud(l.enfant);
        // The two nodes are not linked to each other, so the answer rests on their kinds alone and
        // asking does not insert the child.
        EXPECT_EQ(parent->VerifieTypeEnfant(enfant.get()), l.accepte);
    }
}

} // namespace

// One session writes a setting while another session's analysis reads it: every
// read gives one of the values written, whole, for each kind of value. A text
// or a list read while it is replaced would be read from freed memory.
TEST(ReglageValeursPartagees, AReadWhileAnotherThreadWritesGivesAWholeValue)
{
    // The nodes are built before the thread starts, and the thread is joined before they go out of
    // scope. The lambda captures by reference, so both are needed.
    ReglageDeTypeChaine texte(IdReglage(1, 0, 0), kReglageChaine, Titre("t"), nullptr, Titre(""), 0, "t", 0);
    ReglageDeTypeListeDeChaines liste(IdReglage(1, 0, 1), kReglageListeChaines, Titre("l"), nullptr, Titre(""), 0,
                                      "l");
    auto booleen = Booleen("b", false);
    auto entier = Entier(kReglageEntierBornes, "e", 0);
    UniChaine const court(u"a");
    UniChaine const long_(std::u16string(400, u'\u00e9'));
    std::vector<UniChaine> const listeCourte{court};
    std::vector<UniChaine> const listeLongue(60, long_);
    std::atomic<bool> fini{false};
    std::thread ecrivain([&] {
        // The last turn has i = 2999, which is odd, so the writer ends on the short text, 7 and
        // false. The checks after the join expect exactly these, and changing the count to an odd
        // number would reverse them.
        for (int i = 0; i < 3000; ++i) {
            bool const pair = i % 2 == 0;
            texte.MetsValeur(pair ? long_ : court);
            liste.MetsValeur(pair ? listeLongue : listeCourte);
            booleen->MetsValeur(pair);
            entier->MetsValeur(pair ? 100000 : 7);
        }
        fini = true;
    });
    // Only the reading thread touches this counter, so it needs no atomic. The end flag, in
    // contrast, is shared by both threads.
    int fautes = 0;
    while (!fini.load()) {
        UniChaine const t = texte.ValeurChaine();
        // The empty text is accepted too, because the reader may arrive before the first write.
        if (t != court && t != long_ && !t.EstVide())
            ++fautes;
        // The const view selects the reading form of the accessor, and the result is held in a
        // local list. The size check and the loop below then work on one and the same list while
        // the writer goes on replacing the node's.
        nbk::ListeT<UniChaine> const l = static_cast<ReglageDeTypeListeDeChaines const &>(liste).ValeurListeDeChaines();
        // The possible sizes are 0 before the first write, 1 for the short list and 60 for the
        // long one. Any other size would be a mixture of two writes.
        if (l.Taille() != 0 && l.Taille() != 1 && l.Taille() != 60)
            ++fautes;
        for (UniChaine const &element : l)
            if (element != court && element != long_)
                ++fautes;
        int const e = entier->ValeurEntier();
        if (e != 0 && e != 7 && e != 100000)
            ++fautes;
        (void)booleen->ValeurBooleen();
    }
    // The join must come before the final reads, which expect the writer's last values.
    ecrivain.join();
    EXPECT_EQ(fautes, 0);
    EXPECT_EQ(texte.ValeurChaine(), court);
    EXPECT_EQ(entier->ValeurEntier(), 7);
    EXPECT_FALSE(booleen->ValeurBooleen());
}
