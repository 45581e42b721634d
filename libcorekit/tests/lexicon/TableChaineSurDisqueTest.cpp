// The stored form of the string tables: bytes against hand-made ones in both
// versions, round trips, look-ups on the stored bytes, and damaged, truncated
// and looping data.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "TableChaineTexte.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/TableChaineSurDisque.h"

using namespace testtable;
using nbk::Serialiseur;
using nbk::TableChaineSurDisqueNoyau;
using nbk::TamponMemoire;
using Octets = std::vector<unsigned char>;

namespace {

// Returns a copy because the buffer dies with the call. A return value other than 0 from the
// writer is recorded as a failure, but the bytes still come back to be compared.
Octets Ecris(TableChaineNoyau const &t)
{
    TamponMemoire tampon;
    EXPECT_EQ(Serialiseur<TableChaineNoyau>::Ecris(tampon, t), 0u);
    auto const *p = tampon.PreteDonneesBrutes();
    return Octets(p, p + tampon.Taille());
}

// Takes a non-const reference so that a temporary cannot be passed: the stream is built on the
// vector's own memory, and the vector has to outlive it.
TamponMemoire Flux(Octets &o)
{
    return TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

TableTexte Lis(Octets o)
{
    TamponMemoire flux = Flux(o);
    TableTexte t;
    Serialiseur<TableChaineNoyau>::Lis(flux, &t);
    return t;
}

// The key's text as the table on disk finds it, or "<absente>".
std::u16string DonneeSurDisque(TableChaineSurDisqueNoyau const &d, std::u16string const &clef)
{
    TamponMemoire tampon;
    if (!d.PlacePourChaine(N(clef), tampon))
        return u"<absente>";
    ChaineN donnee;
    donnee.Lis(tampon);
    return U(donnee);
}

std::u16string Message(nbk::exceptions::Exception const &e)
{
    return std::u16string(e.Explication().Texte());
}

// Keys a -> "1", ab -> "2", b -> "3". Records, children first: the "b" under
// a (offset 0), the "b" of the root level (5), a (10), the root (17).
Octets TroisClefsVersion110()
{
    // A small number n is stored as the single byte 0x80 | n, so 17 is 0x91 and 20 is 0x94. A
    // record is its run, a zero byte, the flags (0x02 key, 0x04 child, 0x08 sibling), the child
    // offset, the sibling offset, then the key's text; 0x0E announces all three. Offsets count
    // from the start of the area and name a record written earlier.
    return {
        0x6E, 0x00,             // version 110
        0x03, 0x00, 0x00, 0x00, // 3 keys
        0x91,                   // root at 17
        0x94,                   // area of 20 bytes
        'b', 0, 0x02, '2', 0,   // 0: "b", a key, its text
        'b', 0, 0x02, '3', 0,   // 5: "b", a key
        'a', 0, 0x0E, 0x80, 0x85, '1', 0, // 10: "a", key + child 0 + sibling 5
        0, 0x04, 0x8A,          // 17: the root, child 10
    };
}

// The same table with 8-byte offsets.
Octets TroisClefsVersion100()
{
    // The child and sibling offsets widen to 8 bytes, low byte first, while the two numbers of the
    // header keep the one-byte form. The record of "a" grows from 7 to 21 bytes, which moves the
    // root from 17 to 31 and takes the area from 20 to 41 bytes.
    return {
        0x64, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x9F,                 // root at 31
        0xA9,                 // area of 41 bytes
        'b', 0, 0x02, '2', 0, // 0
        'b', 0, 0x02, '3', 0, // 5
        'a', 0, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, '1', 0, // 10
        0, 0x04, 10, 0, 0, 0, 0, 0, 0, 0, // 31
    };
}

TableTexte TroisClefs()
{
    TableTexte t;
    t.AjouteNumerotees({u"a", u"ab", u"b"});
    return t;
}

void VerifieTroisClefs(TableTexte const &t)
{
    EXPECT_EQ(t.Taille(), 3u);
    EXPECT_EQ(t.Clefs(), (std::vector<std::u16string>{u"a", u"ab", u"b"}));
    EXPECT_EQ(t.Donnee(u"a"), u"1");
    EXPECT_EQ(t.Donnee(u"ab"), u"2");
    EXPECT_EQ(t.Donnee(u"b"), u"3");
    EXPECT_EQ(t.Dump(), TroisClefs().Dump());
}

} // namespace

// An empty table still stores its root: at offset 0, in an area of 2 bytes, one ending the empty
// run and one holding no flags.
TEST(TableChaineSurDisque, TableVideOctetParOctet)
{
    TableTexte t;
    EXPECT_EQ(Ecris(t), (Octets{0x6E, 0x00, 0, 0, 0, 0, 0x80, 0x82, 0x00, 0x00}));
    TableTexte lue = Lis(Ecris(t));
    EXPECT_EQ(lue.Taille(), 0u);
    EXPECT_TRUE(lue.Clefs().empty());
}

TEST(TableChaineSurDisque, TroisClefsOctetParOctetEtLesDeuxVersions)
{
    EXPECT_EQ(Ecris(TroisClefs()), TroisClefsVersion110());
    VerifieTroisClefs(Lis(TroisClefsVersion110()));
    VerifieTroisClefs(Lis(TroisClefsVersion100()));
    // Written again, a table read from either version gives the same bytes.
    EXPECT_EQ(Ecris(Lis(TroisClefsVersion100())), TroisClefsVersion110());

    for (Octets o : {TroisClefsVersion110(), TroisClefsVersion100()}) {
        SCOPED_TRACE(o[0]);
        TamponMemoire flux = Flux(o);
        TableChaineSurDisqueNoyau d(&flux, 0);
        EXPECT_EQ(d.Taille(), 3u);
        EXPECT_EQ(d.DonneTailleTotal(), o.size());
        EXPECT_EQ(DonneeSurDisque(d, u"a"), u"1");
        EXPECT_EQ(DonneeSurDisque(d, u"ab"), u"2");
        EXPECT_EQ(DonneeSurDisque(d, u"b"), u"3");
        // These keys fail at different places: the root is no key, "c" lies past the last sibling,
        // "aa" sorts before the child "b", "abc" and "ba" go on after a leaf. The lone surrogate
        // has no stored form and must be answered as absent, not with an exception.
        for (std::u16string const &absente : {std::u16string(), std::u16string(u"c"), std::u16string(u"aa"),
                                             std::u16string(u"abc"), std::u16string(u"ba"), std::u16string(1, 0xD800)})
            EXPECT_EQ(DonneeSurDisque(d, absente), u"<absente>");
    }
}

// Runs and texts are stored in UTF-8: "é" takes two bytes, the emoji four although it is two units
// in memory. With the flags and two zero bytes the key's record is 9 bytes long, so the root sits
// at 9.
TEST(TableChaineSurDisque, TexteNonAsciiOctetParOctet)
{
    TableTexte t;
    t.Ajoute(u"é", u"\U0001F600");
    EXPECT_EQ(Ecris(t), (Octets{0x6E, 0x00, 1, 0, 0, 0, 0x89, 0x8C,
                                0xC3, 0xA9, 0x00, 0x02, 0xF0, 0x9F, 0x98, 0x80, 0x00, // 0: "é"
                                0x00, 0x04, 0x80}));                                    // 9: root
}

TEST(TableChaineSurDisque, AllerRetourEtRechercheSurDisque)
{
    std::mt19937 gen(3);
    std::u16string const lettres = u"abcdeéœ-' ";
    TableTexte t;
    std::set<std::u16string> clefs;
    while (clefs.size() < 3000) {
        std::u16string k;
        int const l = int(gen() % 9);
        for (int i = 0; i < l; ++i)
            k += gen() % 10 == 0 ? std::u16string(u"\U0001F600") : std::u16string(1, lettres[gen() % lettres.size()]);
        if (clefs.insert(k).second)
            t.Ajoute(k, k + u"!");
    }
    Octets o = Ecris(t);
    TableTexte lue = Lis(o);
    EXPECT_EQ(lue.Taille(), t.Taille());
    EXPECT_EQ(lue.Clefs(), t.Clefs());
    EXPECT_EQ(lue.Dump(), t.Dump());
    EXPECT_EQ(Ecris(lue), o);

    // The table stored after other bytes of the stream.
    Octets avec = {1, 2, 3};
    // Offsets in the records count from the table's own area, so moving the table by 3 bytes
    // changes none of them; what differs is the start position given to the reader.
    avec.insert(avec.end(), o.begin(), o.end());
    TamponMemoire flux = Flux(avec);
    TableChaineSurDisqueNoyau d(&flux, 3);
    EXPECT_EQ(d.Taille(), 3000u);
    for (auto const &k : clefs)
        ASSERT_EQ(DonneeSurDisque(d, k), k + u"!") << nbk::to_string(N(k));
    for (int i = 0; i < 2000; ++i) {
        std::u16string k;
        for (int j = int(gen() % 10); j > 0; --j)
            k += lettres[gen() % lettres.size()];
        EXPECT_EQ(d.Possede(N(k)), clefs.count(k) == 1);
    }
}

// The empty key is the root itself. The root is stored even when it is no key, so its presence
// must not count as a match: its key flag decides.
TEST(TableChaineSurDisque, LaClefVideSurDisqueSeulementSiLaRacineEnEstUne)
{
    TableTexte t;
    t.Ajoute(u"a");
    Octets o = Ecris(t);
    TamponMemoire flux = Flux(o);
    EXPECT_FALSE(TableChaineSurDisqueNoyau(&flux, 0).Possede(N(u"")));
    t.Ajoute(u"", u"vide");
    Octets o2 = Ecris(t);
    TamponMemoire flux2 = Flux(o2);
    TableChaineSurDisqueNoyau d(&flux2, 0);
    EXPECT_EQ(DonneeSurDisque(d, u""), u"vide");
    EXPECT_EQ(Lis(o2).Donnee(u""), u"vide");
}

// A run ends at a zero byte and is stored in UTF-8, so a key with a zero unit or an unpaired
// surrogate cannot be represented. The explicit length 3 keeps "a\0b" whole; the literal alone
// would stop at the zero.
TEST(TableChaineSurDisque, ClefsQueLaFormeNePeutPorterSontRefusees)
{
    for (std::u16string const &k :
         {std::u16string(u"a\0b", 3), std::u16string{0xD800, u'x'}, std::u16string{u'x', 0xDC00}}) {
        TableTexte t;
        t.Ajoute(u"bon");
        t.Ajoute(k);
        TamponMemoire tampon;
        // With one byte already in the stream, the final size of 1 shows that the refusal neither
        // appended nor erased anything, even though "bon" is a valid key.
        tampon.Mets(static_cast<unsigned char>(7));
        EXPECT_THROW(Serialiseur<TableChaineNoyau>::Ecris(tampon, t), nbk::exceptions::TableNonValide);
        // Nothing reached the stream.
        EXPECT_EQ(tampon.Taille(), 1u);
    }
}

// Cuts the 28-byte table at each length from 0 to 27. The reader on disk has to notice in its
// constructor, before a key is looked up.
TEST(TableChaineSurDisque, DonneesTronquees)
{
    Octets const entier = TroisClefsVersion110();
    for (std::size_t n = 0; n < entier.size(); ++n) {
        SCOPED_TRACE(n);
        Octets o(entier.begin(), entier.begin() + long(n));
        TableTexte t;
        // The key already in the table shows that a failed read leaves the destination as it was.
        t.Ajoute(u"avant");
        TamponMemoire flux = Flux(o);
        EXPECT_THROW(Serialiseur<TableChaineNoyau>::Lis(flux, &t), nbk::exceptions::ErreurDeserialisation);
        EXPECT_EQ(t.Clefs(), (std::vector<std::u16string>{u"avant"}));
        TamponMemoire flux2 = Flux(o);
        EXPECT_THROW(TableChaineSurDisqueNoyau(&flux2, 0), nbk::exceptions::ErreurDeserialisation);
    }
}

struct CasAbime {
    char const *nom;
    Octets octets;
    std::u16string message;
};

TEST(TableChaineSurDisque, DonneesAbimeesOuEnBoucle)
{
    // Puts a version 110 header before the given records. The root offset and the area size must
    // stay below 128 to fit the one-byte form.
    auto table = [](std::size_t racine, Octets zone, unsigned char nombre = 1) {
        Octets o = {0x6E, 0x00, nombre, 0, 0, 0, static_cast<unsigned char>(0x80 | racine),
                    static_cast<unsigned char>(0x80 | zone.size())};
        o.insert(o.end(), zone.begin(), zone.end());
        return o;
    };
    // An offset must be lower than that of the record holding it, which rules out endless walks.
    // So 0x83 in a record at 0 counts as a loop even though a record stands at 3, and so does
    // 0xC0, which names 64 in an area of 4 bytes. A lower offset can still be named twice: there
    // "b" has "c" both as child and as sibling.
    CasAbime const cas[] = {
        {"enfant_sur_son_propre_noeud", table(0, {0, 0x04, 0x80}), u"Boucle dans la structure de chaines"},
        {"frere_sur_son_propre_noeud", table(4, {'a', 0, 0x0A, 0x80, 0, 0x04, 0x80}),
         u"Boucle dans la structure de chaines"},
        {"offset_vers_l_avant", table(0, {0, 0x04, 0x83, 'a', 0, 0x02}), u"Boucle dans la structure de chaines"},
        {"offset_hors_de_la_zone", table(0, {0, 0x04, 0xC0, 0x00}), u"Boucle dans la structure de chaines"},
        {"noeud_nomme_deux_fois", table(8, {'c', 0, 0x02, 'b', 0, 0x0E, 0x80, 0x80, 0, 0x04, 0x83}),
         u"Nœud nommé deux fois dans la structure de chaines"},
        {"version_inconnue", {0x6F, 0x00, 0, 0, 0, 0, 0x80, 0x82, 0, 0}, u"Version non gérée"},
        {"racine_hors_de_la_zone", table(2, {0, 0}), u"Position de la racine hors des données"},
        {"drapeau_inconnu", table(0, {0, 0x10}), u"Drapeaux de nœud non valides"},
        {"caracteres_sans_fin", table(0, {'a', 'b'}), u"Nœud tronqué dans la structure de chaines"},
        {"offset_coupe", table(0, {0, 0x04}), u"Nœud tronqué dans la structure de chaines"},
        {"noeud_vide_sous_la_racine", table(2, {0, 0x02, 0, 0x04, 0x80}), u"Nœud vide hors de la racine"},
        {"racine_non_vide", table(0, {'a', 0, 0x02}), u"Racine non vide"},
        {"freres_dans_le_desordre", table(7, {'a', 0, 0x02, 'b', 0, 0x0A, 0x80, 0, 0x04, 0x83}, 2),
         u"Nœuds frères dans le désordre"},
        {"nombre_de_clefs_faux", table(3, {'a', 0, 0x02, 0, 0x04, 0x80}, 2), u"Nombre de clés différent de celui annoncé"},
    };
    for (CasAbime const &c : cas) {
        SCOPED_TRACE(c.nom);
        Octets o = c.octets;
        TableTexte t;
        t.Ajoute(u"avant", u"1");
        TamponMemoire flux = Flux(o);
        try {
            Serialiseur<TableChaineNoyau>::Lis(flux, &t);
            ADD_FAILURE() << "lu sans erreur";
        } catch (nbk::exceptions::TableNonValide const &e) {
            EXPECT_EQ(nbk::to_string(N(Message(e))), nbk::to_string(N(c.message)));
        }
        EXPECT_EQ(t.Clefs(), (std::vector<std::u16string>{u"avant"}));
    }
    // On disk the walk meets the damage only on the way to a key.
    for (char const *nom : {"enfant_sur_son_propre_noeud", "frere_sur_son_propre_noeud", "offset_vers_l_avant",
                            "offset_hors_de_la_zone", "caracteres_sans_fin", "offset_coupe"}) {
        SCOPED_TRACE(nom);
        auto const &c = *std::find_if(std::begin(cas), std::end(cas),
                                      [&](CasAbime const &x) { return std::string(x.nom) == nom; });
        Octets o = c.octets;
        TamponMemoire flux = Flux(o);
        // The constructor stands outside EXPECT_THROW: it must accept these tables, and the search
        // must raise. "z" sorts after "a", so the walk goes on to the sibling offset that points
        // back to its own record.
        TableChaineSurDisqueNoyau d(&flux, 0);
        EXPECT_THROW(d.Possede(N(u"z")), nbk::exceptions::TableNonValide);
    }
}

TEST(TableChaineSurDisque, OctetsAlterés)
{
    // Every byte changed to a few values: each reader either reads something
    // or raises a library exception, never reads out of bounds or loops.
    TableTexte source;
    source.AjouteNumerotees({u"chat", u"chaton", u"chien", u"cheval", u"é", u""});
    Octets const base = Ecris(source);
    for (std::size_t i = 0; i < base.size(); ++i) {
        for (unsigned char v : {0x00, 0x01, 0x02, 0x04, 0x08, 0x0E, 0x7F, 0x80, 0x81, 0xBF, 0xC3, 0xFF}) {
            Octets o = base;
            o[i] = v;
            TamponMemoire flux = Flux(o);
            TableTexte t;
            // A damaged table may still be readable, so neither outcome is checked; an exception
            // outside the library's own type escapes and fails the test.
            try {
                Serialiseur<TableChaineNoyau>::Lis(flux, &t);
                t.Clefs();
            } catch (nbk::exceptions::Exception const &) {
            }
            try {
                TamponMemoire flux2 = Flux(o);
                TableChaineSurDisqueNoyau d(&flux2, 0);
                for (char16_t const *k : {u"chat", u"chaton", u"chien", u"cheval", u"é", u"", u"x"})
                    d.Possede(N(k));
            } catch (nbk::exceptions::Exception const &) {
            }
        }
    }
}

TEST(TableChaineSurDisque, LongueChaineDeFreres)
{
    // Reading is iterative: a chain of 60,000 siblings does not exhaust the stack.
    TableTexte t;
    // The condition decrements c before the body runs, so the body sees 0xEB5F down to 0x100. The
    // 2,048 surrogates are left out because the writer refuses them alone, which leaves 57,952
    // keys. Going downwards puts each new key in front of its siblings.
    for (char16_t c = 0x100 + 60000; c-- > 0x100;)
        if (c < 0xD800 || c > 0xDFFF)
            t.Ajoute(std::u16string(1, c));
    Octets o = Ecris(t);
    TableTexte lue = Lis(o);
    EXPECT_EQ(lue.Taille(), t.Taille());
    TamponMemoire flux = Flux(o);
    TableChaineSurDisqueNoyau d(&flux, 0);
    EXPECT_TRUE(d.Possede(N(u"\u0100")));
    EXPECT_FALSE(d.Possede(N(u"\u00FF")));
}
