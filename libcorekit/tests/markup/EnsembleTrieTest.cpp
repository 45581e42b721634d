/*
 * Builds prefix-tree sets of UTF-16 strings and checks them through add, lookup, iteration, copy
 * and storage. Much of the checking goes through a few helpers: one turns hex text into bytes, one
 * writes a set to bytes, one reads bytes into a set, and one walks an iterator to its end and
 * collects the members. Expected bytes are written by hand, so reader and writer are tested apart
 * as well as in a round trip. Failed reads are also checked for what they leave in the target set.
 * The last test exercises the node allocator directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/EnsembleTrie.h"
#include "libcorekit/strings/UniChaine.h"

using namespace nbk;
using Octets = std::vector<unsigned char>;

namespace {

// "64 00 08" -> the three bytes.
Octets Hex(std::string const &texte)
{
    // Tokens are split on blanks alone, so text joined from several pieces needs a blank at each
    // seam: "93" directly followed by "81" would be read as 0x9381 and cut to the single byte 81.
    Octets octets;
    std::istringstream in(texte);
    unsigned valeur;
    while (in >> std::hex >> valeur)
        octets.push_back(static_cast<unsigned char>(valeur));
    return octets;
}

UniChaine U(char const *utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8, -1);
}

Octets Ecris(EnsembleTrie const &ensemble)
{
    // The pointer obtained below is borrowed from this local buffer, so the bytes are copied into
    // the result before the buffer goes away.
    TamponMemoire tampon;
    EXPECT_EQ(Serialiseur<EnsembleTrie>::Ecris(tampon, ensemble), 0u);
    unsigned char const *debut = tampon.PreteDonneesBrutes();
    return Octets(debut, debut + tampon.Taille());
}

void Lis(Octets const &octets, EnsembleTrie *ensemble)
{
    // The added one keeps the size argument above zero for an empty input, which the truncation
    // test passes on its first turn. After the bytes are put in, the buffer is set back to its
    // start so that reading begins at the first of them.
    TamponMemoire tampon(octets.size() + 1, true);
    tampon.Mets(octets.data(), octets.size());
    tampon.PositionneAuDebut();
    Serialiseur<EnsembleTrie>::Lis(tampon, ensemble);
}

// Collects the members in iteration order. It also checks the end state: once Prochain has
// answered false it must do so again, and the current key must then be empty. The parameter is not
// const, so a const set has to be copied before it can be listed.
std::vector<std::u16string> Membres(EnsembleTrie &ensemble)
{
    std::vector<std::u16string> membres;
    auto it = ensemble.Iter();
    while (it.Prochain())
        membres.push_back(it.PreteClef().Texte());
    EXPECT_FALSE(it.Prochain());
    EXPECT_TRUE(it.PreteClef().EstVide());
    return membres;
}

// The protected pieces, reached through a subclass.
struct EnsembleOuvert : EnsembleTrie {
    using EnsembleTrie::EstAvant;
    using EnsembleTrie::EstVersionValide;
    using EnsembleTrie::LanceValeurIndefinieExceptionSiFaux;
};

// The members b, abc, ab, abd, added in that order, and their stored form.
Octets const kExemple = Hex("64 00 08 00 01 00  04 00 00 00 00 00 00 00  90 93"
                            "  81 64 02  81 63 0A 80  81 62 02  82 61 62 0E 83 87  80 04 8A");

} // namespace

// Adding "ab" after "abc" cuts an existing fragment in two, and "abd" then joins "c" as a sibling.
// In the stored bytes, 90 and 93 are root offset 16 and record length 19, small numbers being 0x80
// plus the value. A record is fragment length, UTF-8 bytes, flags, then the offsets the flags
// announce: 02 marks a member, 04 a child, 08 a next sibling. So 82 61 62 0E 83 87 is the member
// "ab" with its child at 3 ("c") and its next sibling at 7 ("b").
TEST(EnsembleTrie, WorkedExampleShapeOrderAndBytes)
{
    EnsembleTrie ensemble;
    for (char const *m : {"b", "abc", "ab", "abd"})
        EXPECT_TRUE(ensemble.Ajoute(U(m))) << m;
    EXPECT_EQ(ensemble.Taille(), 4u);
    EXPECT_EQ(Membres(ensemble), (std::vector<std::u16string>{u"ab", u"abc", u"abd", u"b"}));
    EXPECT_EQ(Ecris(ensemble), kExemple);

    // Read back from hand-written bytes, not from what the writer produced.
    EnsembleTrie lu;
    Lis(kExemple, &lu);
    EXPECT_EQ(lu.Taille(), 4u);
    EXPECT_EQ(Membres(lu), (std::vector<std::u16string>{u"ab", u"abc", u"abd", u"b"}));
    for (char const *m : {"ab", "abc", "abd", "b"})
        EXPECT_TRUE(lu.Possede(U(m))) << m;
    // The lookups fail in different ways: "a" stops inside the fragment "ab", "abe" finds no
    // matching child, "abcd" and "ba" run past a leaf, and "c" matches no first-level node.
    for (char const *m : {"a", "abe", "abcd", "c", "ba"})
        EXPECT_FALSE(lu.Possede(U(m))) << m;
}

TEST(EnsembleTrie, MembershipEdgeCases)
{
    struct Cas {
        std::vector<char const *> ajouts;
        char const *cherche;
        bool attendu;
    };
    // The split cases guard the member mark. When "ab" cuts "abc", the mark of "abc" has to move
    // to the lower node "c" while the upper node gets its own. With "xyz" then "xa", the shared
    // "x" becomes an inner node and "a" has to go before the remainder "yz".
    std::vector<Cas> const cas = {
        {{"abc", "abd"}, "ab", false}, // inner node, not a member
        {{"ab"}, "a", false},
        {{"abc"}, "abcd", false},
        {{"abc"}, "abc", true},
        {{"abc", "ab"}, "abc", true}, // split of a member keeps it
        {{"abc", "ab"}, "ab", true},
        {{"xyz", "xa"}, "xyz", true}, // split when the new string sorts first
        {{"xa", "xyz"}, "xa", true},
        {{"", "a"}, "", true}, // the empty string is always reported present
        {{}, "", true},
    };
    for (auto const &c : cas) {
        EnsembleTrie ensemble;
        // The answer is ignored here because one case adds the empty string, for which Ajoute
        // returns false.
        for (char const *a : c.ajouts)
            ensemble.Ajoute(U(a));
        EXPECT_EQ(ensemble.Possede(U(c.cherche)), c.attendu) << c.cherche;
    }
}

TEST(EnsembleTrie, AddingAnswersWhetherTheStringIsNew)
{
    EnsembleTrie ensemble;
    EXPECT_TRUE(ensemble.Ajoute(U("mot")));
    EXPECT_FALSE(ensemble.Ajoute(U("mot")));
    EXPECT_EQ(ensemble.Taille(), 1u);

    EXPECT_TRUE(ensemble.Ajoute(U("abc")));
    EXPECT_TRUE(ensemble.Ajoute(U("abd")));
    EXPECT_FALSE(ensemble.Possede(U("ab")));
    // No node is created for this string: "abc" and "abd" already share an "ab" node, so adding it
    // sets the member mark and raises the count from 3 to 4.
    EXPECT_TRUE(ensemble.Ajoute(U("ab"))); // marks the inner node
    EXPECT_EQ(ensemble.Taille(), 4u);
    EXPECT_FALSE(ensemble.Ajoute(U("ab")));

    // The empty string is refused as not new, and neither the count nor the iteration shows it,
    // although Possede reports it present.
    EXPECT_FALSE(ensemble.Ajoute(UniChaine()));
    EXPECT_EQ(ensemble.Taille(), 4u);
    EXPECT_EQ(Membres(ensemble), (std::vector<std::u16string>{u"ab", u"abc", u"abd", u"mot"}));
}

TEST(EnsembleTrie, EmptySetIteratesAtOnceAndWritesEighteenBytes)
{
    EnsembleTrie ensemble;
    auto it = ensemble.Iter();
    EXPECT_TRUE(it.PreteClef().EstVide());
    EXPECT_FALSE(it.Prochain());
    EXPECT_FALSE(it.Prochain());
    // Even without members a root record is written: offset 0, length 2, then an empty fragment
    // with no flags. With 6 header bytes and 8 count bytes this makes 18.
    EXPECT_EQ(Ecris(ensemble), Hex("64 00 08 00 01 00 00 00 00 00 00 00 00 00 80 82 80 00"));

    EnsembleTrie lu;
    // The target starts with a member to show that reading replaces the contents and does not
    // merge into them.
    lu.Ajoute(U("remplacé"));
    Lis(Hex("64 00 08 00 01 00 00 00 00 00 00 00 00 00 80 82 80 00"), &lu);
    EXPECT_EQ(lu.Taille(), 0u);
    EXPECT_TRUE(Membres(lu).empty());
}

TEST(EnsembleTrie, ProtectedRules)
{
    struct Cas {
        std::u16string a;
        std::u16string b;
        bool avant;
    };
    // EstAvant decides at the first differing code unit; without one, a is before b when a is the
    // longer. The last pair shows why units and not characters matter: U+1F600 is above U+FFFD as
    // a character, but its first unit D83D is below FFFD.
    for (auto const &c : std::vector<Cas>{{u"", u"a", false},
                                          {u"", u"", false},
                                          {u"ab", u"abc", false}, // a prefix of b
                                          {u"ab", u"ab", false},
                                          {u"abc", u"ab", true}, // b a proper prefix of a
                                          {u"abc", u"abd", true},
                                          {u"b", u"abc", false},
                                          {u"\u00E9", u"z", false}, // by code unit, not by letter
                                          {u"\xD83D\xDE00", u"\xFFFD", true}})
        EXPECT_EQ(EnsembleOuvert::EstAvant(UniChaine(c.a), UniChaine(c.b)), c.avant)
            << std::string(UniChaine(c.a).PreteUTF8()) << " / " << UniChaine(c.b).PreteUTF8();

    EXPECT_TRUE(EnsembleOuvert::EstVersionValide(100));
    EXPECT_FALSE(EnsembleOuvert::EstVersionValide(101));
    EXPECT_NO_THROW(EnsembleOuvert::LanceValeurIndefinieExceptionSiFaux(true));
    // The thrown object is a plain int, and its value is checked along with its type, hence the
    // try block in place of EXPECT_THROW.
    try {
        EnsembleOuvert::LanceValeurIndefinieExceptionSiFaux(false);
        FAIL() << "nothing thrown";
    } catch (int valeur) {
        EXPECT_EQ(valeur, 1);
    }
}

// Random strings over a small alphabet, so that they share prefixes, with accented
// letters and characters outside the basic plane whose surrogate pairs share
// their first half (and so get cut between the halves).
TEST(EnsembleTrie, RandomSetsMatchAnOrderedSetThroughCopiesAndStorage)
{
    std::u16string const alphabet = u"abc\u00E9\u0153";
    std::vector<std::u16string> const astral = {u"\xD83D\xDE00", u"\xD83D\xDE01", u"\xD83C\xDF89"};
    // The seed is fixed and the draws use plain remainders, so a failing round comes back with the
    // same strings on the next run.
    std::mt19937 alea(20240607);
    for (int tour = 0; tour < 20; ++tour) {
        // Rounds alternate between a small and a large constructor argument, which must not change
        // the contents. The std::set serves as the model because it also orders char16_t strings
        // by code unit, with a prefix before its extensions.
        EnsembleTrie ensemble(tour % 2 ? 3 : 1024);
        std::set<std::u16string> attendu;
        int const nb = 1 + static_cast<int>(alea() % 300);
        for (int i = 0; i < nb; ++i) {
            std::u16string s;
            // The length is at least one, so the empty string never occurs: the std::set would
            // count it and the trie would not. A length of 7 can give up to 14 code units, since
            // an astral character adds two.
            int const longueur = 1 + static_cast<int>(alea() % 7);
            for (int k = 0; k < longueur; ++k) {
                if (alea() % 6 == 0)
                    s += astral[alea() % astral.size()];
                else
                    s += alphabet[alea() % alphabet.size()];
            }
            // Both answers tell whether the string was new, so duplicates among the random strings
            // are checked here too.
            EXPECT_EQ(ensemble.Ajoute(UniChaine(s)), attendu.insert(s).second);
        }
        std::vector<std::u16string> const ordre(attendu.begin(), attendu.end());
        ASSERT_EQ(ensemble.Taille(), attendu.size());
        ASSERT_EQ(Membres(ensemble), ordre);

        EnsembleTrie copie(ensemble, 16);
        EXPECT_EQ(Membres(copie), ordre);
        EnsembleTrie affecte(5);
        // The target of the assignment already holds a string, which must be gone afterwards.
        affecte.Ajoute(U("ancien"));
        affecte = ensemble;
        EXPECT_EQ(Membres(affecte), ordre);
        EXPECT_EQ(affecte.Taille(), ensemble.Taille());

        EnsembleTrie lu;
        Lis(Ecris(ensemble), &lu);
        EXPECT_EQ(lu.Taille(), attendu.size());
        EXPECT_EQ(Membres(lu), ordre);
        for (auto const &s : attendu)
            EXPECT_TRUE(lu.Possede(UniChaine(s)));
        // Stored, read, added to and stored again.
        lu.Ajoute(U("zzz"));
        EnsembleTrie relu;
        Lis(Ecris(lu), &relu);
        // "zzz" is new in both sets because the alphabet has no z. It shows that a tree built by
        // the reader can still be extended and written.
        attendu.insert(u"zzz");
        EXPECT_EQ(Membres(relu), std::vector<std::u16string>(attendu.begin(), attendu.end()));
    }
}

TEST(EnsembleTrie, FragmentCutInsideASurrogatePairIsStoredExactly)
{
    EnsembleTrie ensemble;
    ensemble.Ajoute(UniChaine(std::u16string(u"\xD83D\xDE00")));
    ensemble.Ajoute(UniChaine(std::u16string(u"\xD83D\xDE01")));
    // The parent holds the lone first half, each child a lone second half, each as
    // the three-byte form of its code.
    Octets const octets = Ecris(ensemble);
    // The records start at 0 (DE01), 5 (DE00, next sibling 0), 11 (D83D, child 5) and 17 (the
    // root, child 11), 20 bytes in all. Children and later siblings come first, so the offsets
    // point backwards. A strict UTF-8 conversion would reject or replace these halves, and the two
    // strings could not be rebuilt.
    Octets const attendu = Hex("64 00 08 00 01 00 02 00 00 00 00 00 00 00 91 94"
                               "  83 ED B8 81 02  83 ED B8 80 0A 80  83 ED A0 BD 04 85  80 04 8B");
    EXPECT_EQ(octets, attendu);
    EnsembleTrie lu;
    Lis(attendu, &lu);
    EXPECT_EQ(Membres(lu), (std::vector<std::u16string>{u"\xD83D\xDE00", u"\xD83D\xDE01"}));
}

TEST(EnsembleTrie, CopyKeepsMembersAndIteratorsAreIndependent)
{
    EnsembleTrie ensemble;
    for (char const *m : {"pomme", "poire", "pêche", "prune", "po"})
        ensemble.Ajoute(U(m));
    // This copy is const and so cannot be passed to Membres; its contents are checked through the
    // second copy made from it.
    EnsembleTrie const copie(ensemble, 16);
    EnsembleTrie copie2(copie);
    EXPECT_EQ(Membres(copie2), Membres(ensemble));
    EXPECT_TRUE(copie2.Ajoute(U("pruneau")));
    EXPECT_FALSE(ensemble.Possede(U("pruneau"))); // deep copy
    // Self-assignment must keep the members; an assignment that emptied its target before copying
    // would lose all five.
    ensemble = ensemble;
    EXPECT_EQ(ensemble.Taille(), 5u);

    auto it = ensemble.Iter();
    ASSERT_TRUE(it.Prochain());
    ASSERT_TRUE(it.Prochain());
    // The copy is taken while standing on the second member, "poire". Advancing the original must
    // not move it, and it has to continue from that same place.
    auto suite = it;
    EXPECT_EQ(it.PreteClef().Texte(), u"poire");
    ASSERT_TRUE(it.Prochain());
    EXPECT_EQ(it.PreteClef().Texte(), u"pomme");
    EXPECT_EQ(suite.PreteClef().Texte(), u"poire");
    ASSERT_TRUE(suite.Prochain());
    EXPECT_EQ(suite.PreteClef().Texte(), u"pomme");
    // A moved iterator keeps its place as well. After "pomme" comes "prune" and not "pêche",
    // because ê is a higher code unit than r.
    auto deplace = std::move(suite);
    ASSERT_TRUE(deplace.Prochain());
    EXPECT_EQ(deplace.PreteClef().Texte(), u"prune");
}

TEST(EnsembleTrie, HeaderChecksNameTheFaultAndLeaveTheSetAlone)
{
    struct Cas {
        char const *octets;
        char const *explication;
    };
    // The header is three two-byte numbers, low byte first: 100, 8 and 1. Each case alters one of
    // them, to 101, 4 or 2. The streams stop right after the header, so these errors have to be
    // raised before the member count is read.
    std::vector<Cas> const cas = {
        {"65 00 08 00 01 00", "Version non gérée"},
        {"64 00 04 00 01 00", "Le nombre d'octets pour la taille de la table est incorrect"},
        {"64 00 08 00 02 00", "Le nombre d'octets pour les infos est incorrect"},
    };
    for (auto const &c : cas) {
        EnsembleTrie ensemble;
        ensemble.Ajoute(U("gardé"));
        try {
            Lis(Hex(c.octets), &ensemble);
            ADD_FAILURE() << c.octets;
        } catch (exceptions::TableNonValide const &e) {
            EXPECT_EQ(e.Explication(), U(c.explication));
        }
        EXPECT_EQ(Membres(ensemble), std::vector<std::u16string>{u"gardé"});
    }
}

TEST(EnsembleTrie, DamagedRecordsAreRefused)
{
    char const *const entete = "64 00 08 00 01 00 01 00 00 00 00 00 00 00 ";
    struct Cas {
        std::string corps; // root offset, length, records
        char const *pourquoi;
    };
    // Valid records refer to lower offsets, which rules out cycles. In the shared-record case, "b"
    // at 3 names the record at 0 both as child and as next sibling, so pointing backwards is not
    // enough: a record may be referred to once.
    std::vector<Cas> const cas = {
        // A root that names itself as its child, then as its next sibling.
        {"80 84  81 61 06 80", "self child"},
        {"80 84  81 61 0A 80", "self next"},
        // A child named above its parent.
        {"83 87  81 61 02  81 62 06 83", "child not below"},
        {"80 84  81 61 06 85", "child outside the data"},
        // Two records sharing the same child: with enough of them the tree would
        // grow exponentially.
        {"88 8B  81 61 02  81 62 0E 80 80  80 04 83", "shared record"},
        // Root offset at or past the end of the records.
        {"82 82  80 00", "root past the data"},
        {"80 80", "no records"},
    };
    for (auto const &c : cas) {
        EnsembleTrie ensemble;
        ensemble.Ajoute(U("gardé"));
        // The set must still hold its old member after the throw, so a reader has to finish
        // checking the records before it replaces the contents.
        EXPECT_THROW(Lis(Hex(entete + c.corps), &ensemble), exceptions::TableNonValide) << c.pourquoi;
        EXPECT_EQ(ensemble.Taille(), 1u) << c.pourquoi;
        EXPECT_EQ(Membres(ensemble), std::vector<std::u16string>{u"gardé"}) << c.pourquoi;
    }
}

TEST(EnsembleTrie, TruncatedStreamsThrowAtEveryLength)
{
    // The cuts fall in the header, the count, the two lengths and the records, so either exception
    // type is accepted. The length stops one short of the full example, which would read
    // successfully.
    for (std::size_t n = 0; n < kExemple.size(); ++n) {
        EnsembleTrie ensemble;
        Octets const coupe(kExemple.begin(), kExemple.begin() + static_cast<std::ptrdiff_t>(n));
        try {
            Lis(coupe, &ensemble);
            ADD_FAILURE() << "read " << n << " bytes";
        } catch (exceptions::TableNonValide const &) {
        } catch (exceptions::ErreurDeserialisation const &) {
        }
        EXPECT_EQ(ensemble.Taille(), 0u);
    }
    // A stated length far beyond the stream is refused before anything is allocated.
    EnsembleTrie ensemble;
    EXPECT_THROW(Lis(Hex("64 00 08 00 01 00 00 00 00 00 00 00 00 00 80 01 FF FF FF FF FF FF FF 80 00"), &ensemble),
                 exceptions::ErreurDeserialisation);
}

// Every single-byte change of a stored set either reads or throws one of the two
// exceptions of the reader; none hangs, crashes or reads out of bounds.
TEST(EnsembleTrie, EveryByteChangeIsReadOrRefusedCleanly)
{
    EnsembleTrie source;
    for (char const *m : {"chat", "chaton", "chien", "cheval", "zèbre", "ours"})
        source.Ajoute(U(m));
    Octets const octets = Ecris(source);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        // Besides seven fixed values, the original byte is tried with bits 04 and 08 flipped. On a
        // flags byte these announce a child and a next sibling: 02 becomes 0E, so the reader takes
        // the following bytes as offsets.
        for (unsigned char valeur : Octets{0x00, 0x01, 0x7F, 0x80, 0x81, 0xC3, 0xFF,
                                           static_cast<unsigned char>(octets[i] ^ 0x0C)}) {
            Octets abime = octets;
            abime[i] = valeur;
            EnsembleTrie ensemble;
            try {
                Lis(abime, &ensemble);
                // A damaged stream may still be accepted, so the resulting tree is walked as well;
                // a bad link could otherwise stay unnoticed until later use.
                Membres(ensemble);
            } catch (exceptions::TableNonValide const &) {
            } catch (exceptions::ErreurDeserialisation const &) {
            }
        }
    }
}

TEST(EnsembleTrie, DeepStoredTreesNeedNoDeepRecursion)
{
    // A chain of nested records "a" > "a" > ... written record by record: reading,
    // copying, writing and freeing it must not recurse once per level.
    constexpr uint64_t kProfondeur = 100000;
    // The records get their own buffer because the root offset and total length precede them in
    // the stream but are known only once they are written.
    TamponMemoire noeuds;
    uint64_t precedent = 0;
    for (uint64_t i = 0; i < kProfondeur; ++i) {
        uint64_t const offset = noeuds.DonnePosition();
        noeuds.Mets(static_cast<unsigned char>(0x81));
        noeuds.Mets(static_cast<unsigned char>('a'));
        // The deepest record comes first and has no child; the later ones name the record written
        // just before. The first starts at 0, the second at 3 with child 0, the third at 7 with
        // child 3. Each is flagged as a member, so the count equals the depth.
        noeuds.Mets(static_cast<unsigned char>(i == 0 ? 0x02 : 0x06));
        if (i > 0)
            SerialiseurVarElias::Ecris(noeuds, precedent);
        precedent = offset;
    }
    uint64_t const racine = noeuds.DonnePosition();
    // The root has an empty fragment and is not a member; its one child is the last record
    // written, the outermost "a".
    noeuds.Mets(static_cast<unsigned char>(0x80));
    noeuds.Mets(static_cast<unsigned char>(0x04));
    SerialiseurVarElias::Ecris(noeuds, precedent);

    TamponMemoire flux;
    for (unsigned char o : Hex("64 00 08 00 01 00"))
        flux.Mets(o);
    Serialiseur<uint64_t>::Ecris(flux, kProfondeur);
    SerialiseurVarElias::Ecris(flux, racine);
    SerialiseurVarElias::Ecris(flux, noeuds.Taille());
    noeuds.EcrisDonneesBrutes(flux);
    flux.PositionneAuDebut();

    EnsembleTrie ensemble;
    Serialiseur<EnsembleTrie>::Lis(flux, &ensemble);
    EXPECT_EQ(ensemble.Taille(), kProfondeur);
    EXPECT_TRUE(ensemble.Possede(UniChaine(std::u16string(kProfondeur, u'a'))));
    EXPECT_FALSE(ensemble.Possede(UniChaine(std::u16string(kProfondeur + 1, u'a'))));
    auto it = ensemble.Iter();
    ASSERT_TRUE(it.Prochain());
    EXPECT_EQ(it.PreteClef().Texte(), u"a");

    EnsembleTrie copie(ensemble, 64);
    EXPECT_TRUE(copie.Possede(UniChaine(std::u16string(kProfondeur, u'a'))));
    EnsembleTrie relu;
    Lis(Ecris(copie), &relu);
    EXPECT_EQ(relu.Taille(), kProfondeur);
}

TEST(BlocDeMemoire, ReusesGivenBackNodesAndAddsBlocksWhenFull)
{
    // With blocks of two nodes, a and b fill the first block side by side, and the third request
    // has to open a second one.
    BlocDeMemoire<EnsembleTrie::Noeud> bloc(2);
    auto *a = bloc.Donne();
    auto *b = bloc.Donne();
    EXPECT_EQ(bloc.NbBlocs(), 1u);
    EXPECT_EQ(b, a + 1);
    a->monFragment = U("x");
    a->mesDrapeaux = 6;
    a->monSuivant = b;
    auto *c = bloc.Donne();
    EXPECT_EQ(bloc.NbBlocs(), 2u);
    bloc.Rends(a);
    bloc.Rends(c);
    EXPECT_EQ(bloc.Donne(), c); // last given back, first reused
    auto *encore = bloc.Donne();
    EXPECT_EQ(encore, a);
    EXPECT_TRUE(encore->monFragment.EstVide()); // reset on the way out
    EXPECT_EQ(encore->mesDrapeaux, 0);
    EXPECT_EQ(encore->monSuivant, nullptr);
    // Five nodes were handed out and two given back, so the count is of nodes now in use, not of
    // requests.
    EXPECT_EQ(bloc.NbNoeudsDonnes(), 3u);

    BlocDeMemoire<EnsembleTrie::Noeud> nul(0); // taken as blocks of one
    EXPECT_NE(nul.Donne(), nul.Donne());
}
