/*
 * Tests an ordered table kept as a red-black tree, the set built in the same manner, and the pair
 * they use for elements. Random runs are compared step by step with the standard containers, while
 * a derived table checks the colours and links of the tree itself. Writing a tree as bytes lets
 * tests compare shape as well as contents, and feed damaged forms back to the reader. A value that
 * counts its live instances shows when nodes are built and destroyed across copies, swaps, moves
 * and failures.
 */
#include "libcorekit/foundation/TableTriee.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/Exceptions.h"

namespace {

// A table whose inner tree can be checked: the red-black rules hold and every
// parent link points back to the right node.
template <typename K, typename V>
struct TableVerifiee : nbk::TableTriee<K, V> {
    using nbk::TableTriee<K, V>::TableTriee;
    // The walk over the links also counts the nodes, so a Taille that has drifted from the real
    // tree fails as well. The balance check comes first and cuts the walk short when it fails.
    bool Valide() const
    {
        return this->EstEquilibre(this->racine) && Parents(this->racine, nullptr) == this->Taille();
    }
    // Returns the number of nodes under n, each expected to name the node it was reached from as
    // its parent. The root is expected to have a null parent.
    static uint64_t Parents(nbk::TableTrieeNoyau::NoeudBase const *n, nbk::TableTrieeNoyau::NoeudBase const *p)
    {
        if (!n)
            return 0;
        // One wrong link replaces the count of its subtree by a number near 2^63, which no table
        // here can hold.
        if (n->Parent() != p)
            return UINT64_MAX / 2;
        return 1 + Parents(n->gauche, n) + Parents(n->droite, n);
    }
};

// The stored form of a tree as bytes: flags then, after the subtrees, the key
// and the value as one byte each.
template <typename Table>
std::vector<uint8_t> Forme(Table const &t)
{
    std::vector<uint8_t> octets;
    t.EcrisForme([&](uint8_t d) { octets.push_back(d); },
                 [&](auto const &e) {
                     // Only the low 8 bits are kept: key 999 is written as 231. Tests with larger
                     // keys must also compare the tables themselves.
                     octets.push_back(static_cast<uint8_t>(e.first));
                     octets.push_back(static_cast<uint8_t>(e.second));
                 });
    return octets;
}

// Reads a table back from such bytes; running out of bytes throws, as a
// truncated stream would.
void LisForme(nbk::TableTriee<int, int> &t, uint64_t nb, std::vector<uint8_t> const &octets)
{
    // Both callbacks read through this one position, so flags and elements come from a single
    // stream in the order the tree asks for them.
    size_t pos = 0;
    auto octet = [&] {
        if (pos >= octets.size())
            throw std::out_of_range("fin du flux");
        return octets[pos++];
    };
    t.LisForme(
        nb, octet, [&] {
            // The key and the value are read in separate statements because C++ does not fix the
            // order in which function arguments are evaluated.
            int cle = octet();
            int valeur = octet();
            return nbk::Paire<int, int>(cle, valeur);
        });
}

// Keeps the iteration order, so comparing the result also checks that the keys ascend.
std::vector<std::pair<int, int>> Contenu(nbk::TableTriee<int, int> const &t)
{
    std::vector<std::pair<int, int>> v;
    for (auto const &e : t)
        v.emplace_back(e.first, e.second);
    return v;
}

// Runs the same operations on the table and on std::map. The final loop needs Enleve(it) to return
// the following entry, since an iterator to a removed node can no longer be advanced.
TEST(TableTriee, RandomOperationsAgreeWithStdMapAndKeepTheTreeBalanced)
{
    std::mt19937 alea(2024);
    TableVerifiee<int, int> t;
    std::map<int, int> reference;
    for (int pas = 0; pas < 20000; ++pas) {
        // With 500 possible keys over 20000 steps, insertions often meet existing keys and
        // removals often succeed.
        int cle = static_cast<int>(alea() % 500);
        switch (alea() % 4) {
        case 0:
        case 1: {
            bool existait;
            // The flag describes the table before this call, so it is compared with the reference
            // before the reference is updated.
            t.TrouveOuInsere(cle, &existait) = pas;
            EXPECT_EQ(existait, reference.count(cle) == 1);
            reference[cle] = pas;
            break;
        }
        case 2:
            EXPECT_EQ(t.Enleve(cle), reference.erase(cle) == 1);
            break;
        case 3: {
            auto it = t.Trouve(cle);
            auto r = reference.find(cle);
            // Must stop the test on a mismatch, because the iterators are dereferenced just below.
            ASSERT_EQ(it == t.end(), r == reference.end());
            if (r != reference.end()) {
                EXPECT_EQ(it->second, r->second);
            }
            break;
        }
        }
        // The check walks the whole tree, so it runs once in 500 steps.
        if (pas % 500 == 0) {
            ASSERT_TRUE(t.Valide()) << pas;
        }
    }
    EXPECT_TRUE(t.Valide());
    EXPECT_EQ(t.Taille(), reference.size());
    EXPECT_EQ(Contenu(t), (std::vector<std::pair<int, int>>(reference.begin(), reference.end())));

    // Walking backwards from the end gives the keys in descending order.
    std::vector<int> descendant;
    // The decrement is in the body: end() itself is never read, and the loop stops once the first
    // entry has been taken.
    for (auto it = t.end(); it != t.begin();)
        descendant.push_back((--it)->first);
    std::vector<int> attendu;
    for (auto r = reference.rbegin(); r != reference.rend(); ++r)
        attendu.push_back(r->first);
    EXPECT_EQ(descendant, attendu);

    // Removing everything through iterators leaves an empty, valid tree.
    for (auto it = t.begin(); it != t.end();)
        it = t.Enleve(it);
    EXPECT_TRUE(t.EstVide());
    EXPECT_TRUE(t.Valide());
}

TEST(TableTriee, LookUpsOfAbsentKeysAndInsertionRules)
{
    nbk::TableTriee<std::string, uint64_t> options;
    EXPECT_EQ(options.ValeurPour("MotEntier"), 0u);
    EXPECT_TRUE(options.EstVide()); // a read-only look-up inserts nothing
    EXPECT_EQ(options.DonneValeur("MotEntier"), nullptr);
    EXPECT_FALSE(options.Contient("MotEntier"));

    // The bare subscript is enough to add the key, with the value 0.
    options["MotEntier"];
    EXPECT_TRUE(options.Contient("MotEntier"));
    EXPECT_EQ(options.ValeurPour("MotEntier"), 0u);

    // Plain insertion keeps an existing value and hands back the entry.
    options.Insere("LimiteTemps", 1);
    bool existait = false;
    // The 5 is dropped: the entry returned still holds the 1 stored first.
    auto it = options.Insere("LimiteTemps", 5, &existait);
    EXPECT_TRUE(existait);
    EXPECT_EQ(it->second, 1u);
    // The result tells whether the key was already there, hence false and then true; the value is
    // stored both times.
    EXPECT_FALSE(options.InsereOuRemplace("MaxMotsATrouver", 10));
    EXPECT_TRUE(options.InsereOuRemplace("MaxMotsATrouver", 20));
    EXPECT_EQ(options.ValeurPour("MaxMotsATrouver"), 20u);

    nbk::TableTriee<std::string, std::string> textes;
    EXPECT_EQ(textes.ValeurPour("absent"), "");
    bool la = true;
    // The default is stored by the first call, so the second finds it and ignores its own.
    EXPECT_EQ(textes.TrouveOuInsere("k", "défaut", &la), "défaut");
    EXPECT_FALSE(la);
    EXPECT_EQ(textes.TrouveOuInsere("k", "autre", &la), "défaut");
    EXPECT_TRUE(la);

    std::vector<std::string> cles;
    for (auto const &e : options)
        cles.push_back(e.first);
    EXPECT_EQ(cles, (std::vector<std::string>{"LimiteTemps", "MaxMotsATrouver", "MotEntier"}));
    // The index is a rank in key order, not in insertion order: MotEntier was added first but
    // comes last.
    EXPECT_EQ(options.ElementA(1).first, "MaxMotsATrouver");
    try {
        options.ElementA(3);
        FAIL();
    } catch (nbk::exceptions::IndexHorsBorne const &e) {
        // The bounds in the message are inclusive, so three entries give max=2.
        EXPECT_STREQ(e.Explication().PreteUTF8(), "index=3 min=0 max=2");
    }
    auto liste = options.DonneListe();
    ASSERT_EQ(liste.Taille(), 3u);
    EXPECT_EQ(liste[2].first, "MotEntier");
}

TEST(TableTriee, CopiesAreDeepAndKeepTheShapeMovesEmptyTheSource)
{
    nbk::TableTriee<int, int> t;
    // As 101 is prime, the 100 products give 100 distinct keys in scattered order; only 64 is left
    // out. Key 5 is among them, with the value 52.
    for (int i = 0; i < 100; ++i)
        t[(i * 37) % 101] = i;
    nbk::TableTriee<int, int> copie(t);
    // Equal contents can sit in trees of different shapes; comparing the forms shows that the copy
    // kept the structure and colours too.
    EXPECT_EQ(Forme(copie), Forme(t));
    EXPECT_TRUE(copie == t);
    // Replaces the 52 at an existing key, so the size stays at 100 for the check after the move.
    copie[5] = -1;
    EXPECT_FALSE(copie == t);
    EXPECT_NE(t.ValeurPour(5), -1);

    nbk::TableTriee<int, int> affectee;
    // An entry that t lacks, to show that assignment replaces the contents instead of merging
    // them.
    affectee[1000] = 1;
    affectee = t;
    EXPECT_EQ(Forme(affectee), Forme(t));

    nbk::TableTriee<int, int> deplacee(std::move(copie));
    EXPECT_TRUE(copie.EstVide());
    EXPECT_EQ(copie.begin(), copie.end());
    EXPECT_EQ(deplacee.Taille(), 100u);
    copie[1] = 1; // a moved-from table is usable
    EXPECT_EQ(copie.Taille(), 1u);
    affectee = std::move(deplacee);
    // The -1 written in copie has passed through deplacee by two moves.
    EXPECT_EQ(affectee.ValeurPour(5), -1);
    EXPECT_TRUE(deplacee.EstVide());
}

TEST(TableTriee, AShapeCopiedFromAnotherKindOfTableIsTheOneItsInsertionsMake)
{
    // Keys in no order, and removals: the copy is the tree the same insertions
    // and removals make, colours and parents included, and works as any other.
    nbk::TableTriee<unsigned int, std::string> source;
    TableVerifiee<unsigned int, int> inseree;
    std::mt19937 alea(7);
    std::vector<unsigned int> cles;
    // A key drawn twice is only overwritten, and in both tables, so their sequences of insertions
    // stay the same.
    for (int i = 0; i < 300; ++i) {
        unsigned int const cle = alea() % 1000;
        source[cle] = std::to_string(cle);
        inseree[cle] = static_cast<int>(cle % 251);
        cles.push_back(cle);
    }
    // A repeated key may already be gone by its second turn; both tables then ignore the removal
    // alike.
    for (std::size_t i = 0; i < cles.size(); i += 3) {
        source.Enleve(cles[i]);
        inseree.Enleve(cles[i]);
    }
    TableVerifiee<unsigned int, int> copiee;
    copiee[5000] = 1; // replaced
    copiee.CopieFormeDe(source, [](auto const &p) {
        // Recovers the number from its text and reduces it as the insertions above did, so the
        // values must match; below 251 they also fit the single byte of Forme.
        return nbk::Paire<unsigned int, int>(p.first, static_cast<int>(std::stoul(p.second) % 251));
    });
    EXPECT_EQ(Forme(copiee), Forme(inseree));
    // Needed beside the forms, which cut keys of up to 999 to one byte.
    EXPECT_TRUE(copiee == inseree);
    EXPECT_TRUE(copiee.Valide());
    copiee[2000] = 3;
    // Insertion and removal follow the copied links and colours, so a wrong one would show in the
    // next check. The key comes from inseree, whose entries copiee shares.
    EXPECT_TRUE(copiee.Enleve(inseree.begin()->first));
    EXPECT_TRUE(copiee.Valide());

    // An element that cannot be made leaves the table as it was.
    TableVerifiee<unsigned int, int> gardee;
    gardee[1] = 1;
    // The lambda keeps its own count and throws at the 50th element, so source must hold at least
    // that many for the failure to happen part way.
    EXPECT_THROW(gardee.CopieFormeDe(source,
                                     [n = 0](auto const &p) mutable {
                                         if (++n == 50)
                                             throw std::runtime_error("plus de place");
                                         return nbk::Paire<unsigned int, int>(p.first, 0);
                                     }),
                 std::runtime_error);
    EXPECT_EQ(gardee.Taille(), 1u);
    EXPECT_EQ(gardee.ValeurPour(1), 1);

    nbk::TableTriee<unsigned int, std::string> vide;
    // An empty source empties the target; it does not leave it unchanged.
    copiee.CopieFormeDe(vide, [](auto const &p) { return nbk::Paire<unsigned int, int>(p.first, 0); });
    EXPECT_TRUE(copiee.EstVide());
}

// Tables with an empty state need no code: they can be constant-initialised.
constinit nbk::TableTriee<int, int> gTableStatique;
// With constinit, a constructor that had to run at start-up would be a compile error.
constinit nbk::EnsembleTriay<int> gEnsembleStatique;

TEST(TableTriee, StaticInstancesStartEmpty)
{
    EXPECT_TRUE(gTableStatique.EstVide());
    gTableStatique[3] = 4;
    EXPECT_EQ(gTableStatique.ValeurPour(3), 4);
    // Leaves the global empty again, as the first check requires if the test is repeated in one
    // process.
    gTableStatique.Vide();
    EXPECT_FALSE(gEnsembleStatique.Contient(1));
}

// An equality that does not follow the order: the look-up stops at the first
// node it meets whose key is equal.
struct ParDizaine {
    // Integer division groups the keys: 12, 15 and 19 all give 1.
    bool operator()(int a, int b) const { return a / 10 == b / 10; }
};

// The order still chooses the path, and the equality only decides where to stop. With such a pair
// of functions, the entry found depends on the nodes the path crosses.
TEST(TableTriee, SeparateEqualityStopsTheLookUpAtTheFirstEqualNode)
{
    nbk::TableTriee<int, std::string, nbk::FonctionPlusPetit<int>, ParDizaine> t;
    t.Insere(12, "douze");
    t.Insere(15, "quinze"); // equal to 12 by tens: finds 12's entry
    t.Insere(31, "trente et un");
    EXPECT_EQ(t.Taille(), 2u);
    EXPECT_EQ(t.ValeurPour(19), "douze");
    // From 12 the search goes right, as 30 is larger, and stops at 31 because both give 3.
    EXPECT_EQ(t.Trouve(30)->first, 31);
    // 25 goes right of 12 and then left of 31, where no node is left.
    EXPECT_FALSE(t.Contient(25));
}

TEST(TableTriee, StoredShapeReadsBackIdentically)
{
    nbk::TableTriee<int, int> t;
    // 41 is prime, so the 40 keys are distinct; 0 is one of them and is removed below.
    for (int i = 0; i < 40; ++i)
        t[(i * 7) % 41] = i;
    std::vector<uint8_t> forme = Forme(t);
    nbk::TableTriee<int, int> relue;
    relue[99] = 99;
    // The bytes do not contain the number of entries, so it is passed apart. The entry 99 must
    // vanish.
    LisForme(relue, t.Taille(), forme);
    EXPECT_EQ(Forme(relue), forme);
    EXPECT_TRUE(relue == t);
    // The rebuilt tree works as any other.
    relue[100] = 1;
    EXPECT_TRUE(relue.Enleve(0));
    // 40 read, one added and one removed.
    EXPECT_EQ(relue.Taille(), 40u);

    nbk::TableTriee<int, int> vide;
    vide[1] = 1;
    // A count of zero must read nothing at all: with no bytes, the first read would throw.
    LisForme(vide, 0, {});
    EXPECT_TRUE(vide.EstVide());
}

TEST(TableTriee, DamagedOrTruncatedShapesAreRefusedAndChangeNothing)
{
    nbk::TableTriee<int, int> t;
    for (int i = 0; i < 10; ++i)
        t[i] = i * 2;
    std::vector<uint8_t> bonne = Forme(t);

    // A form of three nodes, root 2 with children 1 and 3; colours as given.
    auto troisNoeuds = [](uint8_t racine, uint8_t g, uint8_t d, int cg, int cr, int cd) {
        // A node's flags come before its subtrees and its key and value after them, so the root
        // opens the sequence and also closes it. The zeros are the values.
        return std::vector<uint8_t>{racine, g, static_cast<uint8_t>(cg), 0, d, static_cast<uint8_t>(cd), 0,
                                    static_cast<uint8_t>(cr), 0};
    };
    constexpr uint8_t G = nbk::TableTrieeNoyau::kDrapeauGauche, D = nbk::TableTrieeNoyau::kDrapeauDroite,
                      R = nbk::TableTrieeNoyau::kDrapeauRouge;
    struct Cas {
        char const *nom;
        uint64_t nb;
        std::vector<uint8_t> octets;
        // A stream that ends early lets the reader's exception through; a stream that can be read
        // but does not describe a valid tree raises ErreurDeserialisation. With a count of 11, the
        // ten nodes end normally and only the comparison with the count finds the error. In the
        // case of unequal black heights, the left leaf is black and the right one red, so the left
        // path has one more black node.
        bool erreurDeForme; // else the reader's own error (truncation)
    } cas[] = {
        {"valide à trois", 3, troisNoeuds(G | D, R, R, 1, 2, 3), false},
        {"tronquée", 10, std::vector<uint8_t>(bonne.begin(), bonne.end() - 1), false},
        {"tronquée au début", 10, {}, false},
        {"nombre trop petit", 9, bonne, true},
        {"nombre trop grand", 11, bonne, true},
        {"drapeaux inconnus", 1, {8, 1, 1}, true},
        {"racine rouge", 1, {R, 1, 1}, true},
        {"rouge sous rouge", 3, {G, G | R, R, 1, 0, 2, 0, 3, 0}, true},
        {"hauteurs noires inégales", 3, troisNoeuds(G | D, 0, R, 1, 2, 3), true},
        {"désordre", 3, troisNoeuds(G | D, R, R, 3, 2, 1), true},
        {"clés égales", 3, troisNoeuds(G | D, R, R, 2, 2, 3), true},
    };
    for (auto const &c : cas) {
        // A filled target shows that a refused form changes nothing.
        nbk::TableTriee<int, int> cible(t);
        // The valid form proves that the helper lays its bytes out correctly, so the refusals come
        // from the damage alone.
        if (std::string(c.nom) == "valide à trois") {
            LisForme(cible, c.nb, c.octets);
            EXPECT_EQ(Contenu(cible), (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}}));
            continue;
        }
        if (c.erreurDeForme) {
            EXPECT_THROW(LisForme(cible, c.nb, c.octets), nbk::exceptions::ErreurDeserialisation) << c.nom;
        } else {
            EXPECT_THROW(LisForme(cible, c.nb, c.octets), std::out_of_range) << c.nom;
        }
        EXPECT_TRUE(cible == t) << c.nom;
    }

    // A chain of left children deeper than any balanced tree is refused before
    // it can exhaust the stack.
    std::vector<uint8_t> chaine(100000, G);
    nbk::TableTriee<int, int> cible;
    // A red-black tree of a million nodes has at most about 40 levels. The error expected is the
    // one for a bad form, not the end of the bytes, so the refusal must come before the 100000
    // flags run out.
    EXPECT_THROW(LisForme(cible, 1000000, chaine), nbk::exceptions::ErreurDeserialisation);
}

// A value that counts the live ones and can be told to fail a later copy; its
// text is on the heap, so that a node freed twice or never shows under the
// sanitizers.
struct Vivant {
    static inline int vivants = 0;
    // Negative means no failure. A value of n lets n copies succeed and makes the next one throw.
    static inline int copiesAvantEchec = -1;
    std::string texte;
    Vivant() : Vivant(0) {}
    explicit Vivant(int n) : texte(40, static_cast<char>('a' + n % 26)) { ++vivants; }
    // Declaring this copy constructor suppresses the implicit move constructor, so moving a Vivant
    // also copies it and counts towards the failure.
    Vivant(Vivant const &autre) : texte(autre.texte)
    {
        // Throws before the count is raised, because no destructor runs for an object whose
        // constructor failed. The decrement then leaves -1, which disarms the counter.
        if (copiesAvantEchec >= 0 && copiesAvantEchec-- == 0)
            throw std::runtime_error("copie");
        ++vivants;
    }
    // Assignment creates no object, so the count stays as it is.
    Vivant &operator=(Vivant const &) = default;
    ~Vivant() { --vivants; }
};

TEST(TableTriee, NodesKeptInTheTreesBlocksLiveExactlyAsLongAsTheirElements)
{
    {
        TableVerifiee<int, Vivant> t;
        std::map<int, std::string> attendu;
        // A failed ASSERT leaves only this lambda, which must therefore return void. The sizes are
        // compared first so that the walk cannot run past the end of attendu.
        auto verifie = [&](TableVerifiee<int, Vivant> const &table) {
            ASSERT_TRUE(table.Valide());
            ASSERT_EQ(table.Taille(), attendu.size());
            auto a = attendu.begin();
            for (auto const &e : table) {
                EXPECT_EQ(e.first, a->first);
                EXPECT_EQ(e.second.texte, a->second);
                ++a;
            }
        };
        for (int i = 0; i < 1000; ++i) {
            // 1009 is prime, so the 1000 keys are distinct and arrive in scattered order.
            int const cle = (i * 379) % 1009;
            t.InsereOuRemplace(cle, Vivant(cle));
            attendu[cle] = Vivant(cle).texte;
        }
        verifie(t);
        // Removals leave places that later insertions take again.
        for (int cle = 0; cle < 1009; cle += 2)
            if (t.Enleve(cle))
                attendu.erase(cle);
        verifie(t);
        // At most 505 even keys were removed, so these 600 insertions outnumber the places left
        // free and need new ones too.
        for (int cle = 2000; cle < 2600; ++cle) {
            t[cle] = Vivant(cle);
            attendu[cle] = Vivant(cle).texte;
        }
        verifie(t);
        // The reference holds plain strings and the temporaries are gone, so each live Vivant
        // belongs to an entry of t.
        EXPECT_EQ(Vivant::vivants, static_cast<int>(t.Taille()));

        // A copy that fails part way frees what it made and leaves the source.
        Vivant::copiesAvantEchec = 300;
        // The outer parentheses keep the comma of the template arguments from splitting the
        // macro's arguments.
        EXPECT_THROW((TableVerifiee<int, Vivant>(t)), std::runtime_error);
        Vivant::copiesAvantEchec = -1;
        EXPECT_EQ(Vivant::vivants, static_cast<int>(t.Taille()));
        verifie(t);

        // Swapped and moved trees take their blocks with them: the other side
        // can be destroyed or emptied without touching them.
        TableVerifiee<int, Vivant> autre;
        {
            TableVerifiee<int, Vivant> copie(t);
            verifie(copie);
            // After the swap copie is empty. It gets an entry of its own and is destroyed at the
            // end of the block, which must not affect the nodes now in autre.
            autre.Echange(copie);
            copie[7] = Vivant(7);
        }
        verifie(autre);
        TableVerifiee<int, Vivant> deplacee(std::move(autre));
        // The moved-from tree must start new storage here; emptying it next must leave deplacee
        // whole.
        autre[1] = Vivant(1);
        autre.Vide();
        verifie(deplacee);
        t.Vide();
        EXPECT_TRUE(t.EstVide());
        EXPECT_EQ(Vivant::vivants, static_cast<int>(deplacee.Taille()));
        // An emptied tree is used again.
        t[3] = Vivant(3);
        for (auto const &[cle, texte] : attendu)
            EXPECT_TRUE(deplacee.Enleve(cle));
        EXPECT_TRUE(deplacee.EstVide());
        // Only the entry just added to t is left, so removing an entry destroys its value at once,
        // not when the tree is destroyed.
        EXPECT_EQ(Vivant::vivants, 1);
    }
    // Checked outside the block, once the destructors of the tables have run.
    EXPECT_EQ(Vivant::vivants, 0);
}

// Insere returns true when the value was already present, the opposite of the flag given by
// std::set::insert, hence the negation in the random run.
TEST(EnsembleTriay, InsertionTellsWhetherTheValueWasAlreadyThere)
{
    nbk::EnsembleTriay<std::string> e;
    EXPECT_FALSE(e.Insere("chat"));
    EXPECT_FALSE(e.Insere("abeille"));
    EXPECT_TRUE(e.Insere("chat"));
    EXPECT_EQ(e.Taille(), 2u);
    EXPECT_TRUE(e.Contient("abeille"));
    EXPECT_EQ(*e.begin(), "abeille");
    EXPECT_EQ(*e.Trouve("chat"), "chat");
    EXPECT_EQ(e.Trouve("zèbre"), e.end());
    EXPECT_TRUE(e.Enleve("abeille"));
    EXPECT_FALSE(e.Enleve("abeille"));

    std::mt19937 alea(5);
    nbk::EnsembleTriay<unsigned> nombres;
    std::set<unsigned> reference;
    for (int i = 0; i < 3000; ++i) {
        unsigned v = alea() % 700;
        if (alea() % 3 == 0) {
            EXPECT_EQ(nombres.Enleve(v), reference.erase(v) == 1);
        } else {
            EXPECT_EQ(nombres.Insere(v), !reference.insert(v).second);
        }
    }
    EXPECT_EQ(std::vector<unsigned>(nombres.begin(), nombres.end()),
              std::vector<unsigned>(reference.begin(), reference.end()));
    auto liste = nombres.DonneListe();
    EXPECT_EQ(liste.Taille(), reference.size());

    nbk::EnsembleTriay<unsigned> copie(nombres);
    EXPECT_TRUE(copie == nombres);
    // The values drawn are below 700, so this one is certainly new.
    copie.Insere(100000);
    EXPECT_FALSE(copie == nombres);
}

TEST(Paire, OrdersOnTheFirstThenTheSecond)
{
    using P = nbk::Paire<int, std::string>;
    struct Cas {
        P a, b;
        bool plusPetit;
    } cas[] = {
        {{1, "b"}, {2, "a"}, true},
        {{1, "b"}, {1, "c"}, true},
        {{1, "b"}, {1, "b"}, false},
        {{2, "a"}, {1, "z"}, false},
    };
    for (auto const &c : cas) {
        EXPECT_EQ(c.a < c.b, c.plusPetit);
        EXPECT_EQ(c.a > c.b, c.b < c.a);
        // Equality must agree with the order: two pairs are equal exactly when neither is smaller.
        EXPECT_EQ(c.a == c.b, !(c.a < c.b) && !(c.b < c.a));
    }
    // Pairs as keys: (language, category).
    nbk::TableTriee<nbk::Paire<unsigned, unsigned>, int> categories;
    categories[{2, 1}] = 21;
    categories[{1, 9}] = 19;
    categories[{1, 2}] = 12;
    std::vector<int> ordre;
    for (auto const &e : categories)
        ordre.push_back(e.second);
    // Each value spells its key, so 12, 19, 21 stands for (1,2), (1,9), (2,1): the second member
    // decides only between equal first ones.
    EXPECT_EQ(ordre, (std::vector<int>{12, 19, 21}));
}

} // namespace
