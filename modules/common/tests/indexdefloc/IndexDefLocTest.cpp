// The index of definitions and locutions: the bytes its writer makes of
// hand-made lists, the reader on those bytes and on truncated and damaged
// copies, and what goes in from small definitions and synonyms sources over a
// small lexicon.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/indexdefloc/IndexDefLoc.h"
#include "modules/common/indexdefloc/SourcesIndexDefLoc.h"
#include "modules/common/lexique/EcrivainLexique.h"
#include "modules/common/lexique/Lexique.h"

using defloc::IndexDefLoc;
using defloc::Occurrence;

namespace {

// The arguments run position, then indice, while a stored record holds indice first and position
// after it. The locution fields are left as Occurrence initialises them, so a caller that needs
// them sets them afterwards, as Petit does.
Occurrence O(uint32_t numero, defloc::Genre genre, uint8_t position, uint16_t indice, uint8_t indicateurs = 0)
{
    Occurrence o;
    o.numero = numero;
    o.genre = genre;
    o.position = position;
    o.indice = indice;
    o.indicateurs = indicateurs;
    return o;
}

// Three entries: entry 1 without occurrences, entry 2 in a definition of 1 and
// a synonym group of 3 (a world heritage place), entry 3 in a locution of 1.
std::vector<unsigned char> Petit()
{
    // Entry numbers start at 1 and index the vector directly, so three entries take four slots and
    // slot 0 stays empty.
    std::vector<std::vector<Occurrence>> listes(4);
    // Article 3 is put before article 1 on purpose: the writer has to sort the list, since the
    // bytes store each article as an increase over the one before.
    listes[2] = {O(3, defloc::kSynonyme, 1, 300, 0x8), O(1, defloc::kDefinition, 4, 2)};
    Occurrence loc = O(1, defloc::kLocution, 0, 0);
    loc.locution = 5;
    loc.indiceLocution = 2;
    loc.indicateursLocution = 1;
    listes[3] = {loc};
    return defloc::EcrisIndexDefLoc(2, 3, listes);
}

// Numbers are written seven bits at a time, low bits first, with the high bit set while more
// follow: 300 is 2 * 128 + 44, hence 0xAC 0x02. Articles are stored as differences, so +1 then +2
// gives articles 1 and 3. In the kind byte 0x23, the low bits hold 3 for the synonym and 0x8 << 2
// adds 0x20. The ends count from the start of the lists, so entry 2 covers bytes 0 to 8 and entry
// 3 bytes 9 to 16.
std::vector<unsigned char> const kOctetsPetit = {
    'Q', 'I', 'D', 'L', 1, 0, 2, 0, //
    3, 0, 0, 0,                     // entries
    3, 0, 0, 0,                     // occurrences
    17, 0, 0, 0,                    // bytes of the lists
    0, 0, 0, 0,                     //
    0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 17, 0, 0, 0, // ends of the lists of entries 0 to 3
    // entry 2: (+1, definition, place 2, rank 4), (+2, synonym | 0x8 << 2, place 300, rank 1)
    0x01, 0x01, 0x02, 0x04, 0x02, 0x23, 0xAC, 0x02, 0x01,
    // entry 3: (+1, locution with details, place 0, rank 0), details 5, 0, 2, 1
    0x01, 0x0A, 0x00, 0x00, 0x05, 0x00, 0x02, 0x01};

} // namespace

// Comparing with written-out bytes pins the layout itself. A round trip alone would still pass if
// writer and reader changed together.
TEST(IndexDefLoc, OctetsDuPetitIndex)
{
    EXPECT_EQ(Petit(), kOctetsPetit);
}

TEST(IndexDefLoc, RelitLesListes)
{
    std::vector<unsigned char> const octets = Petit();
    IndexDefLoc const index(octets.data(), octets.size(), 3);
    EXPECT_EQ(index.Langue(), 2);
    EXPECT_EQ(index.NbEntrees(), 3u);
    EXPECT_EQ(index.NbOccurrences(), 3u);
    std::vector<Occurrence> o;
    // An entry without occurrences, number 0 and a number past the last entry all add nothing and
    // do not throw.
    index.Occurrences(1, o);
    index.Occurrences(0, o);
    index.Occurrences(4, o);
    EXPECT_TRUE(o.empty());
    index.Occurrences(2, o);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0], O(1, defloc::kDefinition, 4, 2));
    EXPECT_EQ(o[1], O(3, defloc::kSynonyme, 1, 300, 0x8));
    // Occurrences appends to the vector it is given, so it is emptied before the next list is
    // read.
    o.clear();
    index.Occurrences(3, o);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].locution, 5u);
    EXPECT_EQ(o[0].indiceLocution, 2u);
    EXPECT_EQ(o[0].indicateursLocution, 1u);
    std::vector<uint32_t> locutions;
    index.Locutions(3, locutions);
    // Entry 2 has only a definition and a synonym record, so this call adds nothing and the result
    // stays at article 1 from entry 3.
    index.Locutions(2, locutions);
    EXPECT_EQ(locutions, std::vector<uint32_t>{1});
}

// Each new value of listes[1] drops the previous bad record, so the first four calls each meet a
// single one: article 3 of 2 entries, article 0, kind 8, then a flag that a definition can't
// carry. Shifted left by two like the others, flag 0x1 would fall on bit 2, below the 0x08 that
// marks a locution's details.
TEST(IndexDefLoc, EcrivainRefuse)
{
    std::vector<std::vector<Occurrence>> listes(3);
    listes[1] = {O(3, defloc::kDefinition, 0, 0)};
    EXPECT_THROW(defloc::EcrisIndexDefLoc(1, 2, listes), std::invalid_argument);
    listes[1] = {O(0, defloc::kDefinition, 0, 0)};
    EXPECT_THROW(defloc::EcrisIndexDefLoc(1, 2, listes), std::invalid_argument);
    listes[1] = {O(2, static_cast<defloc::Genre>(8), 0, 0)};
    EXPECT_THROW(defloc::EcrisIndexDefLoc(1, 2, listes), std::invalid_argument);
    listes[1] = {O(2, defloc::kDefinition, 0, 0, 0x1)};
    EXPECT_THROW(defloc::EcrisIndexDefLoc(1, 2, listes), std::invalid_argument);
    EXPECT_THROW(defloc::EcrisIndexDefLoc(1, 1, listes), std::invalid_argument);
}

TEST(IndexDefLoc, ToutFichierTronqueEstRefuse)
{
    std::vector<unsigned char> const octets = Petit();
    // The lengths run from 0 to 56, one short of the whole file. From 40 bytes on, the header and
    // the ends are complete and only the lists are short, so the size has to be checked against
    // the header when the index is opened, not at a look-up.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_THROW(IndexDefLoc(octets.data(), n), nbk::exceptions::TableNonValide);
    }
    EXPECT_THROW(IndexDefLoc(nullptr, 0), nbk::exceptions::TableNonValide);
}

TEST(IndexDefLoc, FichiersAbimes)
{
    struct Cas {
        char const *nom;
        // Offsets in the file with the byte to put there, applied to a new copy of Petit for each
        // case.
        std::vector<std::pair<std::size_t, unsigned char>> changes;
        bool aLOuverture; // refused when opened, else at the look-up of entry 2
    };
    // 24 bytes of header plus four ends of 4 bytes each. A change from here on touches only entry
    // 2's own bytes, whereas the end at offset 32 is also where entry 3 starts, so damage there
    // can spoil both lists.
    std::size_t const l2 = 40; // the list of entry 2
    // The ends at offsets 28 and 32 bound entry 2: putting 10 in the first makes it start after
    // its end at 9, and putting 40 in the second runs past the 17 bytes of lists. An end of 7
    // stops after 0xAC, in the middle of the number 300. The bytes FF FF 7F make 2097151, too
    // large for a 16-bit place. With FF FF FF the number is still open at the list's last byte,
    // and reading must not go on into entry 3.
    Cas const cas[] = {
        {"magic", {{0, 'X'}}, true},
        {"version", {{4, 2}}, true},
        {"language", {{6, 3}}, true},
        {"entry count", {{8, 4}}, true},
        {"list bytes", {{16, 18}}, true},
        {"first end not 0", {{24, 1}}, true},
        {"last end not the lists' size", {{36, 16}}, true},
        {"end beyond the lists", {{32, 40}}, false},
        {"end before the start", {{28, 10}}, false},
        {"article beyond the entries", {{l2, 0x04}}, false},
        {"article 0", {{l2, 0x00}}, false},
        {"kind 0", {{l2 + 1, 0x00}}, false},
        {"kind 8", {{l2 + 1, 0x08 | 0x00}}, false},
        {"free bits of the kind", {{l2 + 1, 0x41}}, false},
        {"place beyond 16 bits", {{l2 + 6, 0xFF}, {l2 + 7, 0xFF}, {l2 + 8, 0x7F}}, false},
        {"number of more than five bytes",
         {{l2, 0x80}, {l2 + 1, 0x80}, {l2 + 2, 0x80}, {l2 + 3, 0x80}, {l2 + 4, 0x80}, {l2 + 5, 0x80}},
         false},
        {"number that never ends", {{l2 + 6, 0xFF}, {l2 + 7, 0xFF}, {l2 + 8, 0xFF}}, false},
        {"list cut inside a record", {{32, 7}}, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<unsigned char> octets = Petit();
        for (auto const &[position, valeur] : c.changes)
            octets[position] = valeur;
        if (c.aLOuverture) {
            EXPECT_THROW(IndexDefLoc(octets.data(), octets.size(), 3), nbk::exceptions::TableNonValide);
            continue;
        }
        IndexDefLoc const index(octets.data(), octets.size(), 3);
        // The vector starts with one foreign element. When the damage is in the second record, the
        // first has already been decoded, so a size of 1 afterwards shows that it was taken back
        // and that the caller's element was left alone.
        std::vector<Occurrence> o{O(9, defloc::kHistorique, 0, 0)};
        EXPECT_THROW(index.Occurrences(2, o), nbk::exceptions::TableNonValide);
        // What the list gave before the damage is not kept.
        EXPECT_EQ(o.size(), 1u);
        std::vector<uint32_t> numeros;
        // Entry 2 has no locution, yet the call must throw: the records have to be decoded to
        // learn their kind, so damage shows here too.
        EXPECT_THROW(index.Locutions(2, numeros), nbk::exceptions::TableNonValide);
        // The other lists still read when only this one is damaged.
        if (c.changes.front().first >= l2)
            EXPECT_NO_THROW(index.Occurrences(3, o));
    }
    // A record cut at the end of the last list.
    std::vector<unsigned char> octets = Petit();
    // The byte removed is the last detail of entry 3's locution. The lists' size and the last end
    // are both lowered from 17 to 16 to agree with the shorter file; otherwise opening would
    // refuse it and the look-up would not be reached.
    octets.pop_back();
    octets[16] = 16;
    octets[36] = 16;
    IndexDefLoc const index(octets.data(), octets.size(), 3);
    std::vector<Occurrence> o;
    EXPECT_THROW(index.Occurrences(3, o), nbk::exceptions::TableNonValide);
    EXPECT_NO_THROW(index.Occurrences(2, o));
    EXPECT_EQ(o.size(), 2u);
}

namespace {

// Builds a small English lexicon in memory for each test. Some words have two categories, which
// lets the tests tell entries of the same form apart.
class ConstructionIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using lexique::Categorie;
        using E = lexique::EntreeLexique;
        lexique::EcrivainLexique ecrivain("en");
        ecrivain.Ajoute(E{u"bank", u"bank", Categorie::Nom, 0});
        ecrivain.Ajoute(E{u"bank", u"bank", Categorie::Verbe, 0});
        ecrivain.Ajoute(E{u"financial", u"financial", Categorie::Adjectif, 0});
        ecrivain.Ajoute(E{u"institution", u"institution", Categorie::Nom, 0});
        ecrivain.Ajoute(E{u"institutions", u"institution", Categorie::Nom, 0});
        ecrivain.Ajoute(E{u"money", u"money", Categorie::Nom, 0});
        ecrivain.Ajoute(E{u"a", u"a", Categorie::Determinant, 0});
        // This noun shares its form with the determiner above, which keeps it out of the index
        // when "a" is met in a text.
        ecrivain.Ajoute(E{u"a", u"a", Categorie::Nom, 0});
        ecrivain.Ajoute(E{u"of", u"of", Categorie::Preposition, 0});
        ecrivain.Ajoute(E{u"take", u"take", Categorie::Verbe, 0});
        ecrivain.Ajoute(E{u"off", u"off", Categorie::Preposition, 0});
        ecrivain.Ajoute(E{u"off", u"off", Categorie::Adverbe, 0});
        ecrivain.Ajoute(E{u"take off", u"take off", Categorie::Verbe, 0});
        tampon = ecrivain.Construis();
        // The lexicon is given a pointer to tampon, so the buffer must outlive it. Members are
        // destroyed in reverse order of declaration, so lex must stay declared after tampon.
        lex = std::make_unique<lexique::Lexique>(&tampon);
    }

    // Finds the entry whose lemma is the form itself in the given category, so an inflected form
    // such as "institutions" finds none. A failed search marks the test as failed but does not
    // stop it, and returns 0, which is not a valid entry number.
    uint32_t No(char16_t const *forme, lexique::Categorie categorie)
    {
        std::vector<lexique::Lexique::Lecture> l;
        lex->Lectures(nbk::ChaineN(std::u16string_view(forme)), l);
        for (auto const &lecture : l)
            if (lecture.categorie == categorie && lecture.lemme == forme)
                return lecture.noEntree;
        ADD_FAILURE() << "no entry";
        return 0;
    }

    nbk::TamponMemoire tampon;
    std::unique_ptr<lexique::Lexique> lex;
};

std::string N(uint32_t n)
{
    return std::to_string(n);
}

// The index gives its lists back sorted, so expected values can be written in a readable order and
// sorted here in the same way.
std::vector<Occurrence> Trie(std::vector<Occurrence> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST_F(ConstructionIndexTest, DefinitionsSynonymesEtLocutions)
{
    using lexique::Categorie;
    uint32_t const bank = No(u"bank", Categorie::Nom), financial = No(u"financial", Categorie::Adjectif),
                   institution = No(u"institution", Categorie::Nom), money = No(u"money", Categorie::Nom),
                   aNom = No(u"a", Categorie::Nom), take = No(u"take", Categorie::Verbe),
                   offAdv = No(u"off", Categorie::Adverbe), offPrep = No(u"off", Categorie::Preposition),
                   takeOff = No(u"take off", Categorie::Verbe);
    // Ranks count every word from 0, including those not indexed: in the first text financial is
    // 1, institution 2, bank 4 and money 6. In the last one "institutions" is indexed under its
    // lemma at rank 3, and "Money" is left out as the article's own word despite its capital.
    std::istringstream definitions("# glosses\nmot\t" + N(bank) + "\nmotdef\t100\nmotdef\t101\n" +
                                   "def\t100\t1\tA financial institution, a bank of money\n" +
                                   "def\t101\t2\tsloping land\nexemple\tthe bank\n" + "mot\t" + N(money) +
                                   "\nmotdef\t102\ndef\t102\t1\tthe Money of institutions\n");
    // The last field of GROUPE decides the kind, not its name: the final money record says
    // "synonyms" with 2 and comes out as kHyperonyme. Entry 999 is not in the lexicon, so
    // "financial institution" is indexed by its words at ranks 0 and 1, and money, the next
    // member, gets rank 2. The ANTONYMES record numbers its groups from 0 again and does not
    // replace bank's MOT record. The NUMERO group adds nothing to financial.
    std::istringstream synonymes(
        "MOT\t" + N(money) + "\t\t0\nSUPER\tnom\nGROUPE\tsynonyms\t\t0\t1\t1\nMARQUES\t\n"
        "SYN\t\tbank\t\t\t\t" + N(bank) + "\t0\t0\t0\n"
        "MOT\t" + N(bank) + "\t\t0\nSUPER\tnom\nGROUPE\tsynonyms\t\t0\t1\t1\nMARQUES\t\n"
        "SYN\t\tfinancial institution\t\t\t\t999\t0\t0\t0\n"
        "SYN\t\tmoney\t\t\t\t" + N(money) + "\t0\t0\t0\n"
        "GROUPE\thyponyms\t\t0\t1\t3\nMARQUES\t\nSYN\t\tinstitution\t\t\t\t" + N(institution) + "\t0\t0\t0\n"
        "ANTONYMES\t" + N(bank) + "\t\t0\nGROUPE\tantonyms\t\t0\t1\t4\nMARQUES\t\n"
        "SYN\t\tmoney\t\t\t\t" + N(money) + "\t0\t0\t0\n"
        "NUMERO\t7\tx\t\t0\t0\t3\nMARQUES\t\nSYN\t\tfinancial\t\t\t\t" + N(financial) + "\t0\t0\t0\n"
        "SENS\t1\tx:1\nCLE\t0\t5\t1\n"
        // The money record again: it replaces the first one.
        "MOT\t" + N(money) + "\t\t0\nSUPER\tnom\nGROUPE\tsynonyms\t\t0\t1\t2\nMARQUES\t\n"
        "SYN\t\tinstitution\t\t\t\t" + N(institution) + "\t0\t0\t0\n");
    defloc::ConstructionIndex construction(*lex);
    construction.AjouteDefinitions(definitions, "defs");
    construction.AjouteSynonymes(synonymes, "syns");
    // This step takes no source: the multi-word entries come from the lexicon given to the
    // constructor.
    construction.AjouteLocutions();
    uint32_t const nbEntrees = construction.NbEntrees();
    std::vector<unsigned char> const octets = defloc::EcrisIndexDefLoc(2, nbEntrees, construction.PrendsListes());
    // Passing the lexicon's own entry count makes the opening refuse an index built for a
    // different number of entries.
    IndexDefLoc const index(octets.data(), octets.size(), lex->NbEntrees());
    auto const de = [&index](uint32_t n) {
        std::vector<Occurrence> o;
        index.Occurrences(n, o);
        return o;
    };
    // The definition's words at their ranks (function words and the article's
    // own word left out), the synonym groups by number, the members' ranks.
    EXPECT_EQ(de(financial), Trie({O(bank, defloc::kDefinition, 1, 0),
                                   O(bank, defloc::kSynonyme, 0, 0)}));
    EXPECT_EQ(de(institution),
              Trie({O(bank, defloc::kDefinition, 2, 0), O(bank, defloc::kSynonyme, 1, 0),
                                       O(bank, defloc::kHyponyme, 0, 1), O(money, defloc::kDefinition, 3, 0),
                                       O(money, defloc::kHyperonyme, 0, 0)}));
    EXPECT_EQ(de(money), Trie({O(bank, defloc::kDefinition, 6, 0),
                                                  O(bank, defloc::kSynonyme, 2, 0),
                                                  O(bank, defloc::kAntonyme, 0, 0)}));
    // The first money record is gone; "a" is a determiner too, so never taken
    // from a text.
    EXPECT_TRUE(de(bank).empty());
    EXPECT_TRUE(de(aNom).empty());
    // The multi-word entry, through each of its words, function words included.
    EXPECT_EQ(de(take), (std::vector<Occurrence>{O(takeOff, defloc::kLocution, 0, 0)}));
    // Both entries of "off" lead to "take off", since nothing in the locution tells which category
    // is meant. The preposition is checked below through Locutions.
    EXPECT_EQ(de(offAdv), (std::vector<Occurrence>{O(takeOff, defloc::kLocution, 1, 0)}));
    std::vector<uint32_t> locutions;
    index.Locutions(offPrep, locutions);
    EXPECT_EQ(locutions, std::vector<uint32_t>{takeOff});
}

TEST_F(ConstructionIndexTest, SourcesMalFormees)
{
    struct Cas {
        bool definitions;
        char const *texte;
        // The start of the expected message. It gives the source's name and the line, with empty
        // lines counted, so the "x" after a blank line is reported at 3. A definition without its
        // "def" line is only known once the source has been read, so that message names the entry
        // instead of a line.
        char const *message;
    };
    Cas const cas[] = {
        {true, "motdef\t1\n", "src:1: a \"motdef\" line before any \"mot\""},
        {true, "mot\t1\n\nmot\tx\n", "src:3: \"x\" is not a number"},
        {true, "mot\t0\n", "src:1: entry number 0"},
        {true, "mot\t1\nmotdef\t5\n", "src: entry 1: definition 5 has no \"def\" line"},
        {true, "def\t5\t1\n", "src:1: \"def\" takes 3 fields"},
        {true, "glose\t5\n", "src:1: unknown record \"glose\""},
        {false, "GROUPE\ta\t\t0\t1\t1\n", "src:1: \"GROUPE\" has no record to go in"},
        {false, "MOT\t1\t\t0\nGROUPE\ta\t\t0\t1\n", "src:2: \"GROUPE\" takes 5 fields"},
        {false, "MOT\t1\t\t0\nSYN\t\tx\t\t\t\tmot\t0\t0\t0\n", "src:2: \"mot\" is not a number"},
        {false, "MOT\t1\t\t0\nMOTS\t1\n", "src:2: unknown record \"MOTS\""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.texte);
        // A new construction for each case, so that a "mot" or MOT record opened by one source
        // can't make a later one acceptable.
        defloc::ConstructionIndex construction(*lex);
        std::istringstream source(c.texte);
        try {
            if (c.definitions)
                construction.AjouteDefinitions(source, "src");
            else
                construction.AjouteSynonymes(source, "src");
            // Reached only when the source was read without an exception. An exception of another
            // type is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (std::invalid_argument const &e) {
            // rfind with position 0 can match only at the very start, so this is a prefix test and
            // the rest of the message may vary.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}
