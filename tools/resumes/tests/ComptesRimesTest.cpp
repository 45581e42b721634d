// The rhymes a summary counts, over hand-made phonetic files and a small
// lexicon: the words of a perfect rhyme, one per spelling, cut into sounds
// the way the rhymes cut them.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/common/phonetique/FichierPhonetique.h"
#include "modules/en/RimesEN.h"
#include "modules/fr/RimesFR.h"
#include "tools/resumes/ComptesRimes.h"

namespace {

// One form of the hand-made lexicon, with its key and region in the
// phonetic file.
struct Forme {
    uint32_t noMot;
    uint8_t indice;
    char16_t const *ecrit;
    char16_t const *cle;
    uint8_t region;
};

struct Lexique {
    std::vector<Forme> formes;
    // Entries never met in the corpora; every other one is of class 5.
    std::vector<uint32_t> jamaisVus;
};

std::map<uint32_t, std::size_t> Compte(Lexique const &lex, modules::LanguePhonetique::ClassesRimes const &classes,
                                       uint8_t region = 1)
{
    phonetique::EcrivainFichierPhonetique ecrivain;
    for (Forme const &f : lex.formes)
        ecrivain.Ajoute(f.cle, {f.noMot, f.region, f.indice});
    std::vector<unsigned char> const octets = ecrivain.Ecris(1);
    phonetique::FichierPhonetique const fichier(octets.data(), octets.size());
    resumesrimes::SourcesComptes sources;
    sources.ecrit = [&](uint32_t no, uint8_t indice) -> std::optional<std::u16string> {
        for (Forme const &f : lex.formes)
            if (f.noMot == no && f.indice == indice)
                return std::u16string(f.ecrit);
        return std::nullopt;
    };
    // The lemma is the form of index 0.
    sources.lemme = [&](uint32_t no) { return sources.ecrit(no, 0); };
    sources.classe = [&](uint32_t no) -> uint8_t {
        for (uint32_t j : lex.jamaisVus)
            if (j == no)
                return 0;
        return 5;
    };
    sources.regionParDefaut = region;
    sources.frequenceMinimale = 30;
    return resumesrimes::CompteRimes(fichier, classes, sources);
}

// French keys in the house notation: "vèr" is "vert".
Lexique const kFrancais{
    {
        {1, 0, u"vert", u"vèr", 1},    {1, 1, u"verte", u"vèrt", 1}, {1, 2, u"verts", u"vèr", 1},
        {2, 0, u"verre", u"vèr", 1},   {2, 1, u"verres", u"vèr", 1}, {3, 0, u"vers", u"vèr", 1},
        {4, 0, u"hiver", u"ivèr", 1},  {5, 0, u"mer", u"mèr", 0},    {6, 0, u"vers", u"vèr", 1},
        {7, 0, u"serrer", u"sèré", 1}, {7, 1, u"serre", u"sèr", 1},  {8, 0, u"serre", u"sèr", 1},
        {9, 0, u"aver", u"avèr", 1},   {10, 0, u"fer", u"fèr", 2},   {11, 0, u"ver", u"vèr", 1},
        {12, 0, u"chat", u"Sa", 1},    {13, 0, u"bateau", u"bato", 1}, {14, 0, u"gâteau", u"gato", 1},
        // A key without a vowel has no rhyme.
        {15, 0, u"pst", u"pst", 1},
    },
    {9},
};

TEST(ComptesRimes, LesMotsDUneRimeParfaiteUneFoisParOrthographe)
{
    std::map<uint32_t, std::size_t> const comptes = Compte(kFrancais, modules::ClassesRimesFR());
    struct Cas {
        uint32_t noMot;
        std::size_t attendu; // 0: no summary
        char const *pourquoi;
    } const cas[] = {
        // verre, vers (two entries, one word), ver, hiver, mer (heard
        // everywhere), serre (a verb's form and a noun, one word); not its own
        // "verts", nor "aver" (never met), nor "fer" (another region's).
        {1, 6, "several rhymes"},
        {2, 6, "vert counts for verre"},
        {3, 6, "two entries of one spelling count once, never for each other"},
        {8, 6, "a noun spelt as a verb's form"},
        {7, 0, "serrer's lemma ends in é, which nothing else does"},
        {13, 1, "one rhyme"},
        {14, 1, "one rhyme"},
        {12, 0, "no rhyme"},
        {15, 0, "no vowel"},
        // A word's own frequency or region leaves its rhymes as they are.
        {9, 7, "a word never met"},
        {10, 7, "a word of another region"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.pourquoi);
        auto const it = comptes.find(c.noMot);
        EXPECT_EQ(it == comptes.end() ? 0 : it->second, c.attendu) << "entry " << c.noMot;
    }
}

TEST(ComptesRimes, LesMotsDUneAutreRegionComptentPourSesUtilisateurs)
{
    // A user of region 2 hears "fer" and "mer" but not the words of region 1.
    std::map<uint32_t, std::size_t> const comptes = Compte(kFrancais, modules::ClassesRimesFR(), 2);
    ASSERT_EQ(comptes.count(10), 1u);
    EXPECT_EQ(comptes.at(10), 1u); // mer
}

TEST(ComptesRimes, UneDiphtongueEstUnSeulNoyau)
{
    // "great" ends with the letters of "sit"'s rhyme, but its nucleus is eɪ:
    // it rhymes with "bait", not with "sit".
    Lexique const anglais{{
                              {1, 0, u"sit", u"sɪt", 0},
                              {2, 0, u"bit", u"bɪt", 0},
                              {3, 0, u"great", u"ɡɹeɪt", 0},
                              {4, 0, u"bait", u"beɪt", 1},
                              {5, 0, u"bought", u"bɔːt", 0},
                              {6, 0, u"caught", u"kɔːt", 2},
                          },
                          {}};
    std::map<uint32_t, std::size_t> const comptes = Compte(anglais, modules::ClassesRimesEN());
    EXPECT_EQ(comptes.at(1), 1u);
    EXPECT_EQ(comptes.at(3), 1u);
    // The length mark belongs to its vowel; "caught" is heard in the UK only.
    EXPECT_EQ(comptes.count(5), 0u);
    EXPECT_EQ(Compte(anglais, modules::ClassesRimesEN(), 2).at(5), 1u);
}

} // namespace
