// The trie of the string tables: splits on insertion, merges on removal,
// iteration order, copies and the text dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TableChaineTexte.h"

using namespace testtable;

namespace {

std::string Utf8(std::u16string const &s)
{
    return nbk::to_string(N(s));
}

// Checks the shape rules of the tree: only the root has an empty run; a node
// that ends no key (the root aside) has at least two children; siblings come
// in ascending order and share no unit but a high surrogate.
void VerifieArbre(TableChaineNoyau const &t)
{
    // An explicit stack replaces recursion, so depth and sibling count do not matter. A failed
    // ASSERT leaves this function alone; the calling test goes on.
    std::vector<TableChaineNoyau::Noeud const *> pile{t.DonneRacine()};
    ASSERT_NE(t.DonneRacine(), nullptr);
    EXPECT_TRUE(t.DonneRacine()->Cars().EstVide());
    EXPECT_EQ(t.DonneRacine()->Suivant(), nullptr);
    while (!pile.empty()) {
        auto const *n = pile.back();
        pile.pop_back();
        int nbEnfants = 0;
        std::u16string precedent;
        for (auto const *e = n->PremierEnfant(); e != nullptr; e = e->Suivant(), ++nbEnfants) {
            std::u16string const c = U(e->Cars());
            ASSERT_FALSE(c.empty());
            if (nbEnfants > 0) {
                EXPECT_LT(precedent, c);
                // Two siblings may begin with the same unit when it is a high surrogate, because a
                // pair is never cut: U+1F600 and U+1F601 share 0xD83D and differ in the second
                // unit.
                if (precedent[0] == c[0]) {
                    EXPECT_TRUE(c[0] >= 0xD800 && c[0] <= 0xDBFF && precedent[1] != c[1]) << Utf8(c);
                }
            }
            precedent = c;
            pile.push_back(e);
        }
        // A node that ends no key and has a single child should have been merged with that child,
        // and one without children should have been removed.
        if (n != t.DonneRacine() && !n->EstClef()) {
            EXPECT_GE(nbEnfants, 2) << Utf8(U(n->Cars()));
        }
    }
}

} // namespace

// In a dump a node reads (run[text],first child,next sibling), with the brackets present on keys
// alone. The text is the position of the key in clefs, so the dump also shows that each text
// stayed with its key.
struct CasInsertion {
    char const *nom;
    std::vector<std::u16string> clefs;
    std::u16string dump;
};

TEST(TableChaineTrie, InsertionsEtCoupures)
{
    // For "chat", "chaton", "chien", the second key hangs "on" under "chat"; the third shares just
    // "ch", so the run is cut there and "at" keeps both its text 1 and its child "on", with "ien"
    // as its sibling. When the difference falls on the second half of a surrogate pair, the cut
    // moves back before the pair, as with "x" followed by two emoji.
    CasInsertion const cas[] = {
        {"chat_puis_chien", {u"chat", u"chien"}, u"(,(ch,(at[1],,(ien[2],,)),),)"},
        {"chien_puis_chat_coupe_le_noeud_d_arret", {u"chien", u"chat"}, u"(,(ch,(at[2],,(ien[1],,)),),)"},
        {"le_prefixe_ch_devient_clef_sans_nouveau_noeud", {u"chat", u"chien", u"ch"}, u"(,(ch[3],(at[1],,(ien[2],,)),),)"},
        {"prefixe_puis_plus_long", {u"ch", u"chat"}, u"(,(ch[1],(at[2],,),),)"},
        {"plus_long_puis_prefixe", {u"chat", u"ch"}, u"(,(ch[2],(at[1],,),),)"},
        {"entre_deux_freres", {u"a", u"c", u"b"}, u"(,(a[1],,(b[3],,(c[2],,))),)"},
        {"avant_le_premier_frere", {u"b", u"a"}, u"(,(a[2],,(b[1],,)),)"},
        {"coupure_garde_enfants_et_donnee", {u"chat", u"chaton", u"chien"},
         u"(,(ch,(at[1],(on[2],,),(ien[3],,)),),)"},
        {"clef_vide_sur_la_racine", {u"", u"a"}, u"([1],(a[2],,),)"},
        {"paire_de_substitution_jamais_coupee", {u"x\U0001F600", u"x\U0001F601"},
         u"(,(x,(\U0001F600[1],,(\U0001F601[2],,)),),)"},
        {"paire_de_substitution_a_la_racine", {u"\U0001F601", u"\U0001F600a", u"\U0001F600b"},
         u"(,(\U0001F600,(a[2],,(b[3],,)),(\U0001F601[1],,)),)"},
    };
    for (CasInsertion const &c : cas) {
        SCOPED_TRACE(c.nom);
        TableTexte t;
        t.AjouteNumerotees(c.clefs);
        EXPECT_EQ(Utf8(t.Dump()), Utf8(c.dump));
        EXPECT_EQ(t.Taille(), c.clefs.size());
        for (auto const &k : c.clefs)
            EXPECT_TRUE(t.Possede(N(k))) << Utf8(k);
        VerifieArbre(t);
    }
}

TEST(TableChaineTrie, ClefDejaPresenteEtAbsentes)
{
    TableTexte t;
    EXPECT_TRUE(t.Ajoute(u"chat", u"a"));
    EXPECT_FALSE(t.Ajoute(u"chat", u"b"));
    EXPECT_EQ(t.Taille(), 1u);
    EXPECT_EQ(t.Donnee(u"chat"), u"b");
    EXPECT_TRUE(t.Possede(N(u"chat")));
    // The root is no key here, "c" and "cha" stop inside the run "chat", "chats" goes on after the
    // leaf, "chau" differs at the last unit and "b" at the first.
    for (char16_t const *absente : {u"", u"c", u"cha", u"chats", u"chau", u"b"})
        EXPECT_FALSE(t.Possede(N(absente))) << Utf8(absente);
}

// The numbers in dump are still the positions at insertion, so they tell which node survived a
// merge.
struct CasSuppression {
    char const *nom;
    std::vector<std::u16string> clefs;
    std::u16string supprimee;
    bool resultat;
    std::u16string dump;
};

TEST(TableChaineTrie, SuppressionsEtFusions)
{
    // Removing "chat" leaves "ch" with the single child "ien"; as "ch" ends no key, the two become
    // "chien" with the text 2. If "ch" is itself a key, it stays apart. In the deep case "ab"
    // joins "d" into "abd", which keeps its child "e". The root is never merged, even with one
    // child left.
    CasSuppression const cas[] = {
        {"chat_fusionne_ch_et_ien", {u"chat", u"chien"}, u"chat", true, u"(,(chien[2],,),)"},
        {"noeud_a_deux_enfants_garde_sa_place", {u"ch", u"chat", u"chien"}, u"ch", true, u"(,(ch,(at[2],,(ien[3],,)),),)"},
        {"noeud_a_un_enfant_rappatrie", {u"ch", u"chat"}, u"ch", true, u"(,(chat[2],,),)"},
        {"parent_clef_sans_fusion", {u"ch", u"chat", u"chien"}, u"chat", true, u"(,(ch[1],(ien[3],,),),)"},
        {"feuille_sous_la_racine", {u"a", u"b"}, u"a", true, u"(,(b[2],,),)"},
        {"fusion_en_profondeur", {u"abc", u"abd", u"abde"}, u"abc", true, u"(,(abd[2],(e[3],,),),)"},
        {"racine", {u"", u"a"}, u"", true, u"(,(a[2],,),)"},
        {"absente", {u"chat", u"chien"}, u"chi", false, u"(,(ch,(at[1],,(ien[2],,)),),)"},
        {"prefixe_non_clef", {u"chat", u"chien"}, u"ch", false, u"(,(ch,(at[1],,(ien[2],,)),),)"},
        {"paire_de_substitution", {u"\U0001F600", u"\U0001F601", u"\U0001F602"}, u"\U0001F601", true,
         u"(,(\U0001F600[1],,(\U0001F602[3],,)),)"},
    };
    for (CasSuppression const &c : cas) {
        SCOPED_TRACE(c.nom);
        TableTexte t;
        t.AjouteNumerotees(c.clefs);
        EXPECT_EQ(t.Supprime(N(c.supprimee)), c.resultat);
        EXPECT_EQ(Utf8(t.Dump()), Utf8(c.dump));
        EXPECT_EQ(t.Taille(), c.clefs.size() - (c.resultat ? 1 : 0));
        EXPECT_EQ(t.Possede(N(c.supprimee)), false);
        VerifieArbre(t);
    }
}

TEST(TableChaineTrie, IterateurDansLOrdreDesUnites)
{
    TableTexte t;
    t.AjouteNumerotees({u"b", u"a", u"ab"});
    EXPECT_EQ(t.Clefs(), (std::vector<std::u16string>{u"a", u"ab", u"b"}));

    TableTexte::Iterateur it = t.Iter();
    // Outside a walk, before the first Prochain and after the last, the key is empty.
    EXPECT_EQ(U(it.Clef()), u"");
    int n = 0;
    while (it.Prochain())
        ++n;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(U(it.Clef()), u"");
    // Starts again from the first key.
    ASSERT_TRUE(it.Prochain());
    EXPECT_EQ(U(it.Clef()), u"a");

    TableTexte vide;
    TableTexte::Iterateur rien = vide.Iter();
    EXPECT_FALSE(rien.Prochain());

    TableTexte avecVide;
    // The empty key comes first, and Clef() is then empty on a valid position too: what marks the
    // end is the result of Prochain, not an empty key.
    avecVide.AjouteNumerotees({u"z", u""});
    EXPECT_EQ(avecVide.Clefs(), (std::vector<std::u16string>{u"", u"z"}));
}

TEST(TableChaineTrie, DifferentielAvecUnEnsemble)
{
    std::mt19937 gen(7);
    // Four single units stand at 0 to 3, then two pairs at 4 and 6. Draw 4 takes a whole pair with
    // substr, so a key never holds half of one.
    std::u16string const lettres = u"abcé\U0001F600\U0001F601";
    TableTexte t;
    std::set<std::u16string> reference;
    for (int tour = 0; tour < 4000; ++tour) {
        std::u16string k;
        int const l = int(gen() % 5);
        for (int i = 0; i < l; ++i) {
            std::size_t p = gen() % 5;
            if (p == 4)
                k += lettres.substr(4 + 2 * (gen() % 2), 2); // a whole pair
            else
                k += lettres[p];
        }
        if (gen() % 3 == 0) {
            EXPECT_EQ(t.Supprime(N(k)), reference.erase(k) == 1);
        } else {
            EXPECT_EQ(t.Ajoute(k, k), reference.insert(k).second);
        }
        if (tour % 200 == 0)
            VerifieArbre(t);
    }
    VerifieArbre(t);
    EXPECT_EQ(t.Taille(), reference.size());
    // std::set compares strings unit by unit, the order in which the iterator must give the keys.
    // As each text equals its key, the check that follows finds a text moved by a cut or a merge.
    EXPECT_EQ(t.Clefs(), std::vector<std::u16string>(reference.begin(), reference.end()));
    for (auto const &k : reference)
        EXPECT_EQ(t.Donnee(k), k);
}

// A bulk build along sorted keys makes the tree, the data and the answers of
// single insertions, for keys in order, out of order, repeated, prefixes of
// each other, cut between runs, pairs sharing their high surrogate, the empty
// key, and into a table that already holds keys.
TEST(TableChaineTrie, InsertionEnOrdreCommeUneAUne)
{
    std::mt19937 gen(11);
    std::u16string const lettres = u"abcé\U0001F600\U0001F601";
    auto clefAuHasard = [&] {
        std::u16string k;
        int const l = int(gen() % 6);
        for (int i = 0; i < l; ++i) {
            std::size_t p = gen() % 5;
            if (p == 4)
                k += lettres.substr(4 + 2 * (gen() % 2), 2);
            else
                k += lettres[p];
        }
        return k;
    };
    struct Cas {
        char const *nom;
        std::vector<std::u16string> avant;
        std::vector<std::u16string> clefs;
    };
    std::vector<Cas> cas{
        {"prefixes and cuts", {}, {u"", u"a", u"ab", u"abc", u"abd", u"ac", u"b", u"ba", u"bab", u"bb"}},
        {"a run cut by a later key", {}, {u"abcd", u"abce", u"abd", u"ab", u"b"}},
        {"out of order", {}, {u"chien", u"chat", u"chaton", u"ch", u"chat", u"a", u"zèbre", u"z"}},
        {"surrogate pairs", {}, {u"x\U0001F600", u"x\U0001F600a", u"x\U0001F601", u"x\U0001F601", u"\U0001F600"}},
        {"into a full table", {u"chat", u"chien", u"b"}, {u"a", u"ch", u"chaton", u"chien", u"chiens", u"d"}},
    };
    // Rounds 0 and 1 start from tables filled with 300 random keys; the others put those 300 in
    // the list, making 900. Even rounds insert in sorted order, rounds 1 and 5 in random order,
    // and round 3 sorts the first 400 so that the order breaks off midway.
    for (int k = 0; k < 6; ++k) {
        Cas c{"random", {}, {}};
        for (int i = 0; i < 300; ++i)
            (k < 2 ? c.avant : c.clefs).push_back(clefAuHasard());
        for (int i = 0; i < 600; ++i)
            c.clefs.push_back(clefAuHasard());
        if (k % 2 == 0)
            std::sort(c.clefs.begin(), c.clefs.end());
        else if (k == 3)
            std::sort(c.clefs.begin(), c.clefs.begin() + 400); // in order, then not
        cas.push_back(c);
    }
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        TableTexte uneAUne, enOrdre;
        uneAUne.AjouteNumerotees(c.avant);
        enOrdre.AjouteNumerotees(c.avant);
        // Made once the first keys are in; from here on enOrdre changes through it alone. It is
        // still alive during the checks below, so the tree has to be complete after each key, with
        // no closing step.
        TableChaineNoyau::InsertionEnOrdre insertion(enOrdre);
        for (std::size_t i = 0; i < c.clefs.size(); ++i) {
            std::string const n = std::to_string(i + 1);
            std::u16string const donnee(n.begin(), n.end());
            ASSERT_EQ(enOrdre.Ajoute(insertion, c.clefs[i], donnee), uneAUne.Ajoute(c.clefs[i], donnee))
                << Utf8(c.clefs[i]);
        }
        VerifieArbre(enOrdre);
        EXPECT_EQ(enOrdre.Taille(), uneAUne.Taille());
        EXPECT_EQ(enOrdre.Dump(), uneAUne.Dump());
    }
}

TEST(TableChaineTrie, CopiesEtDeplacements)
{
    TableTexte t;
    t.AjouteNumerotees({u"chat", u"chien"});
    t.MetsRecupereExclamation(true);

    TableTexte copie(t);
    copie.Ajoute(u"cheval", u"3");
    EXPECT_EQ(t.Taille(), 2u);
    EXPECT_FALSE(t.Possede(N(u"cheval")));
    EXPECT_EQ(copie.Taille(), 3u);
    EXPECT_EQ(copie.Donnee(u"chat"), u"1");

    TableTexte affectee;
    affectee.Ajoute(u"x");
    affectee = copie;
    EXPECT_EQ(affectee.Clefs(), copie.Clefs());
    // Self-assignment must not clear the tree before copying from it.
    affectee = affectee;
    EXPECT_EQ(affectee.Taille(), 3u);

    // The move takes the whole tree and leaves the source without a root. Its methods must cope
    // with that: lookups find nothing, the iterator ends at once, and the dump is "" where an
    // empty table gives "(,,)".
    TableTexte deplacee(std::move(copie));
    EXPECT_EQ(deplacee.Taille(), 3u);
    EXPECT_EQ(copie.Taille(), 0u);
    EXPECT_EQ(copie.DonneRacine(), nullptr);
    EXPECT_FALSE(copie.Possede(N(u"chat")));
    EXPECT_TRUE(copie.Clefs().empty());
    EXPECT_EQ(U(copie.RepresentationLineaire()), u"");
    // A table without a tree takes keys again.
    EXPECT_TRUE(copie.Ajoute(u"neuf"));
    EXPECT_EQ(copie.Clefs(), (std::vector<std::u16string>{u"neuf"}));
}

TEST(TableChaineTrie, LongueChaineDeFreresEtCleProfonde)
{
    // A walk that recursed once per sibling or per level would exhaust the stack.
    // Inserted from the highest unit down, each key becomes the first child
    // at once, so building the chain takes linear time.
    TableTexte t;
    // Gives 60,000 keys of one unit, 0xEB5F down to 0x100. Surrogates stay in, since the tree in
    // memory accepts them alone; the stored form does not.
    for (char16_t c = 0x100 + 60000; c-- > 0x100;)
        t.Ajoute(std::u16string(1, c));
    std::u16string longue;
    // Each key extends the previous one by "ab", so the tree gains one level per key, 2,000 in
    // all. "a" lies below 0x100 and cannot meet the other keys, hence the total of 62,000.
    for (std::size_t l = 1; l <= 2000; ++l)
        t.Ajoute(longue += u"ab");
    EXPECT_EQ(t.Taille(), 62000u);
    TableTexte copie(t);
    EXPECT_EQ(copie.Clefs().size(), 62000u);
    EXPECT_EQ(copie.RepresentationLineaire().Longueur(), t.RepresentationLineaire().Longueur());
    EXPECT_GT(copie.RepresentationPlantUML().Longueur(), 60000u);
}

TEST(TableChaineTrie, RepresentationLineaireDUneSeuleClef)
{
    TableTexte t;
    EXPECT_EQ(t.Dump(), u"(,,)");
    t.Ajoute(u"a", u"x");
    EXPECT_EQ(t.Dump(), u"(,(a[x],,),)");
}

TEST(TableChaineTrie, RepresentationPlantUML)
{
    TableTexte t;
    t.AjouteNumerotees({u"ab", u"ac", u"d"});
    std::string texte = nbk::to_string(t.RepresentationPlantUML());
    // Addresses become N1, N2, ... in their order of appearance.
    std::regex const adresse("0x[0-9a-f]+");
    // Addresses change from run to run, so each distinct one is replaced by its rank in this list.
    // A node met again finds its earlier rank, which lets the arrows be compared as well as the
    // states.
    std::vector<std::string> vues;
    std::string sortie;
    // The iterator refers to the characters of texte, which must stay unchanged until the loop
    // ends; the result is therefore built in sortie, by copying the text between matches.
    auto debut = std::sregex_iterator(texte.begin(), texte.end(), adresse);
    std::size_t fin = 0;
    for (auto it = debut; it != std::sregex_iterator(); ++it) {
        sortie += texte.substr(fin, std::size_t(it->position()) - fin);
        auto p = std::find(vues.begin(), vues.end(), it->str());
        if (p == vues.end())
            p = vues.insert(vues.end(), it->str());
        sortie += "N" + std::to_string(p - vues.begin() + 1);
        fin = std::size_t(it->position() + it->length());
    }
    sortie += texte.substr(fin);
    // In this form [x] just marks a key: "d" has the text "3" and still shows [x], while "a",
    // which ends no key, shows none. Both siblings appear before the arrow that joins them, and a
    // node's children before the arrow down to them.
    EXPECT_EQ(sortie, "@startuml img/table_chaine.png\n"
                      "state \"RACINE\" as N1\n"
                      "state \"a\" as N2\n"
                      "state \"d[x]\" as N3\n"
                      "N2 -right-> N3\n"
                      "state \"b[x]\" as N4\n"
                      "state \"c[x]\" as N5\n"
                      "N4 -right-> N5\n"
                      "N2 -down-> N4\n"
                      "N1 -down-> N2\n"
                      "@enduml\n");
}

struct CasEstAvant {
    char const *nom;
    std::u16string x, y;
    std::size_t offset;
    bool avant;
};

TEST(TableChaineTrie, EstAvant)
{
    // At the first difference the lower unit comes first, but the end of a string ranks after any
    // unit: "abc" is before "ab", the reverse of the order of std::u16string. Equal strings give
    // false. With offset 1, "zab" and "aac" are compared as "ab" and "ac", so the leading "z" does
    // not count.
    CasEstAvant const cas[] = {
        {"unite_plus_basse", u"abc", u"abd", 0, true},
        {"unite_plus_haute", u"abd", u"abc", 0, false},
        {"y_finit_avant", u"abc", u"ab", 0, true},
        {"x_finit_avant", u"ab", u"abc", 0, false},
        {"egales", u"ab", u"ab", 0, false},
        {"x_vide", u"", u"a", 0, false},
        {"depuis_l_offset", u"zab", u"aac", 1, true},
    };
    for (CasEstAvant const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TableTexte::EstAvant(N(c.x), N(c.y), c.offset), c.avant);
    }
}
