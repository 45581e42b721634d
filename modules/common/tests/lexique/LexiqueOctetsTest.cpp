// The reader on a lexicon written byte by byte, whole, cut and damaged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/tests/lexique/OctetsLexique.h"

using lexique::Categorie;
using lexique::Lexique;
using lexique::Region;
using nbk::ChaineN;
using octetslexique::Octets;
namespace traits = lexique::traits;

namespace {

// Checks the lexicon reader against a hand-laid file of 161 bytes whose content is known field by
// field. Each test takes the bytes, wraps them with Flux and opens a Lexique on the result. The
// lookup tests compare readings with the values in the layout; the others cut the file short or
// change one byte. The changed files go through ResisteAuxDegats, which turns a refusal into false
// and lets other exceptions escape and fail the test. Bytes, buffer and reader are declared in
// that order, so the reader is destroyed first.
nbk::TamponMemoire Flux(Octets &o)
{
    return nbk::TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

ChaineN N(char16_t const *s) { return ChaineN(std::u16string_view(s)); }

// Opens the bytes and uses every operation of the reader; only TableNonValide
// may come out, and it is reported as false.
bool ResisteAuxDegats(Octets o)
{
    nbk::TamponMemoire flux = Flux(o);
    try {
        Lexique lex(&flux);
        std::vector<Lexique::Lecture> l;
        // Two stored forms, one that differs from a stored form by case alone, one absent word and
        // the empty word, so that both hits and misses are tried on damaged bytes.
        for (char16_t const *mot : {u"a", u"b", u"B", u"c", u""}) {
            lex.Lectures(N(mot), l);
            lex.Lectures(N(mot), l, ChaineN::kMalgrayCasse | ChaineN::kMalgrayAccent);
            lex.Existe(N(mot));
            lex.Formes(N(mot), 0, l);
        }
        // Verifie reports by throwing, so it stays inside the try: damage that none of the lookups
        // above meets can still end as false.
        lex.Verifie();
        return true;
    } catch (nbk::exceptions::TableNonValide const &) {
        return false;
    }
}

} // namespace

TEST(LexiqueOctets, LecturesDUneForme)
{
    Octets o = octetslexique::LexiqueMinuscule();
    nbk::TamponMemoire flux = Flux(o);
    Lexique lex(&flux);
    EXPECT_EQ(lex.Langue(), "fr");
    EXPECT_EQ(lex.NbFormes(), 2u);
    EXPECT_EQ(lex.NbLemmes(), 1u);

    std::vector<Lexique::Lecture> l;
    // The record of "a" starts with 0x85, five items: the class, then four numbers for one reading
    // (lemma, category, features, region). One-byte numbers are stored as 0x80 plus the value, so
    // 0x83 is class 3.
    lex.Lectures(N(u"a"), l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].forme, u"a");
    EXPECT_EQ(l[0].lemme, u"a");
    EXPECT_EQ(l[0].noLemme, 0u);
    EXPECT_EQ(l[0].categorie, Categorie::Verbe);
    EXPECT_EQ(l[0].traits, traits::kInfinitif);
    EXPECT_EQ(l[0].region, Region::Partout);
    EXPECT_EQ(l[0].classeFrequence, 3);

    l.clear();
    // Nine items here, 1 + 2 * 4, hence two readings, expected in the order of the record.
    lex.Lectures(N(u"b"), l);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].categorie, Categorie::Nom);
    EXPECT_EQ(l[0].traits, traits::kPluriel);
    EXPECT_EQ(l[0].region, Region::GB);
    EXPECT_EQ(l[1].categorie, Categorie::Verbe);
    EXPECT_EQ(l[1].traits, traits::kParticipePresent); // the two-byte number
    EXPECT_EQ(l[1].region, Region::US);
    EXPECT_EQ(l[1].classeFrequence, 0);
}

TEST(LexiqueOctets, CasseExistenceEtGeneration)
{
    Octets o = octetslexique::LexiqueMinuscule();
    nbk::TamponMemoire flux = Flux(o);
    Lexique lex(&flux);
    std::vector<Lexique::Lecture> l;
    lex.Lectures(N(u"B"), l);
    EXPECT_TRUE(l.empty());
    lex.Lectures(N(u"B"), l, ChaineN::kMalgrayCasse);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].forme, u"b"); // the stored spelling
    EXPECT_TRUE(lex.Existe(N(u"a")));
    EXPECT_FALSE(lex.Existe(N(u"c")));
    EXPECT_FALSE(lex.Existe(N(u"A")));
    EXPECT_TRUE(lex.Existe(N(u"A"), ChaineN::kMalgrayCasse));

    // Emptied before each query so that the size and the indices below count that query's readings
    // alone.
    l.clear();
    // Features 0 filter nothing: "a" infinitive, "b" plural noun and "b" present participle make
    // three. Asking for the plural leaves the noun, and asking for verbs leaves the other two.
    lex.Formes(N(u"a"), 0, l);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].forme, u"a");
    EXPECT_EQ(l[1].forme, u"b");
    l.clear();
    lex.Formes(N(u"a"), traits::kPluriel, l);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].forme, u"b");
    l.clear();
    lex.Formes(N(u"a"), 0, l, Categorie::Verbe);
    EXPECT_EQ(l.size(), 2u);
    l.clear();
    lex.Formes(N(u"b"), 0, l); // a form, not a lemma
    EXPECT_TRUE(l.empty());
    EXPECT_NO_THROW(lex.Verifie());
}

TEST(LexiqueOctets, ChaqueCoupureEstRefusee)
{
    Octets const entier = octetslexique::LexiqueMinuscule();
    // The full length is left out, since that file is valid. The lemmas section ends at 116 + 45 =
    // 161, the file's size, so losing even the last byte leaves it running past the end. The
    // constructor alone must refuse; no lookup is made.
    for (std::size_t n = 0; n < entier.size(); ++n) {
        SCOPED_TRACE(n);
        Octets o(entier.begin(), entier.begin() + static_cast<std::ptrdiff_t>(n));
        nbk::TamponMemoire flux = Flux(o);
        EXPECT_THROW(Lexique{&flux}, nbk::exceptions::TableNonValide);
    }
}

TEST(LexiqueOctets, OctetsRetournesNeLisentJamaisHorsDuFichier)
{
    Octets const entier = octetslexique::LexiqueMinuscule();
    for (std::size_t i = 0; i < entier.size(); ++i)
        for (unsigned char masque : {0x01, 0x02, 0x10, 0x40, 0x80, 0xFF}) {
            // A fresh copy each time, so that only one byte is ever wrong.
            Octets o = entier;
            o[i] ^= masque;
            SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(masque));
            // The result is ignored because some flips still give a readable lexicon; either
            // answer is accepted.
            EXPECT_NO_FATAL_FAILURE(ResisteAuxDegats(o));
        }
}

// Damage that a reader must see, one field at a time.
struct Degat {
    char const *nom;
    std::size_t position;
    unsigned char valeur;
};

class LexiqueDegats : public ::testing::TestWithParam<Degat> {};

TEST_P(LexiqueDegats, TableNonValide)
{
    Octets o = octetslexique::LexiqueMinuscule();
    o[GetParam().position] = GetParam().valeur;
    EXPECT_FALSE(ResisteAuxDegats(o));
}

using namespace octetslexique;
// Each row overwrites one byte of the valid file. For instance 0x84 announces four items, which
// leaves three after the class, not a multiple of four; 0x90 is class 16; and offset 17 starts a
// record at the very end of the 17 data bytes. If the layout in LexiqueMinuscule moves, the
// literal positions must follow it.
const Degat kDegats[] = {
    {"MagiqueFaux", 0, 'X'},
    {"VersionMajeureSuivante", 4, 2},
    {"LangueAvecChiffre", 9, '1'},
    {"LangueVide", 8, 0},
    {"NombreDeLecturesFaux", 12, 4},
    {"SectionFormesAuDelaDuFichier", 24, 200},
    {"SectionLemmesDansLEntete", 32, 10},
    {"SectionsQuiSeChevauchent", 32, 100},
    {"NombreDeMotsDifferentDuBloc", kPosBlocFormes + 5, 3},
    {"NombreDElementsPasUnMultiple", kPosDonneesFormes, 0x84},
    {"NombreDElementsSansLecture", kPosDonneesFormes, 0x81},
    {"NombreDElementsEnorme", kPosDonneesFormes, 0x01},
    {"ClasseAuDelaDe15", kPosDonneesFormes + 1, 0x90},
    {"LemmeHorsDuLexique", kPosDonneesFormes + 2, 0x81},
    {"CategorieInconnue", kPosDonneesFormes + 3, 0x80 + 14},
    {"RegionInconnue", kPosDonneesFormes + 5, 0x83},
    {"DecalageHorsDesDonnees", kPosBlocFormes + 14, 17},
    {"LemmeSansForme", kPosDonneesLemmes, 0x80},
    {"FormesDuLemmeNonCroissantes", kPosDonneesLemmes + 2, 0x80},
    {"FormeDuLemmeHorsDuLexique", kPosDonneesLemmes + 2, 0x82},
    {"LemmeQuiOublieUneForme", kPosDonneesLemmes, 0x81},
    {"AutomateDeVersionFuture", kPosFormes, 9},
};
// The row's name becomes part of the test's name, so it must be unique and made of ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lexique, LexiqueDegats, ::testing::ValuesIn(kDegats),
                         [](auto const &i) { return std::string(i.param.nom); });
