/*
 * Checks how text is normalised on its way to the tokeniser: CR LF becomes LF, a word broken by a
 * hyphen and a line end is joined with its hyphen kept, soft hyphens go and Latin ligatures are
 * spelt out. A helper runs the converter bare and records the ranges it reports, which a table of
 * cases compares with the expected ones. The last test puts the converter inside a string map and
 * checks the text, its lengths and positions carried both ways.
 */
#include "libparlance/engine/ConvertisseurSignesParticuliers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texte = ConvertisseurCaracteresSpeciaux::Texte;
using Map = ConvertisseurCaracteresSpeciaux::Map;

struct Remplacement {
    int32_t debut;
    int32_t fin;
    std::u16string par;
    bool operator==(Remplacement const &) const = default;
};

// GoogleTest prints a failed comparison through this operator: {1, 3, u"\n"} shows as "[1, 3) par
// U+a".
std::ostream &operator<<(std::ostream &o, Remplacement const &r)
{
    o << "[" << r.debut << ", " << r.fin << ") par";
    // Back to std::dec after each unit, or the next record's bounds would print in hexadecimal.
    for (char16_t c : r.par)
        o << " U+" << std::hex << static_cast<int>(c) << std::dec;
    return o;
}

std::vector<Remplacement> Remplacements(std::u16string const &texte)
{
    ConvertisseurCaracteresSpeciaux convertisseur;
    std::vector<Remplacement> obtenus;
    convertisseur.ConvertisExterneAInterne(
        Texte(nbk::ChaineN(texte)),
        [&obtenus](nbk::MapPos::Intervalle i, nbk::ChaineN const &par, nbk::MapPos::Attributs a) {
            EXPECT_FALSE(a.unPourUn);
            EXPECT_TRUE(a.remplacable);
            obtenus.push_back({i.debut, i.fin, std::u16string(par.Prete())});
        },
        [](nbk::MapPos::Intervalle, uint32_t) { ADD_FAILURE() << "no style expected"; });
    return obtenus;
}

// A broken word is reported as one range: in "exem-\nple" it is [4, 6), hyphen and line end, and
// the hyphen alone replaces it. With a digit for either neighbouring letter, as in "3-\nple" or
// "exem-\n3", nothing is reported.
TEST(ConvertisseurCaracteresSpeciaux, Replacements)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        // Half-open ranges in the source text, not shifted by earlier replacements: in "melange"
        // the CR LF stays at [4, 6) although the ligature before it has grown by one.
        std::vector<Remplacement> attendus;
    } const kCas[] = {
        {"crlf", u"a\r\nb", {{1, 3, u"\n"}}},
        {"crSeul", u"a\rb", {}},
        {"crEnFin", u"ab\r", {}},
        {"lfSeul", u"a\nb", {}},
        {"coupure", u"exem-\nple", {{4, 6, u"-"}}},
        {"coupureEspace", u"exem- \nple", {{4, 7, u"-"}}},
        {"coupureCr", u"exem-\rple", {{4, 6, u"-"}}},
        {"coupureSeparateurLigne", u"exem-\u2028ple", {{4, 6, u"-"}}},
        {"coupureInsecable", u"exem-\u00A0\nple", {{4, 7, u"-"}}},
        // The CR LF is tested on the unconverted text: the hyphen's break is two
        // characters, so it stays, and only the line end is converted.
        {"coupureCrlf", u"exem-\r\nple", {{5, 7, u"\n"}}},
        {"tiretEnTete", u"-\nple", {}},
        {"tiretApresChiffre", u"3-\nple", {}},
        {"tiretApresEspace", u"a -\nple", {}},
        {"tiretSansLettreApres", u"exem-\n3", {}},
        {"tiretEnFin", u"exem-", {}},
        {"tiretSautEnFin", u"exem-\n", {}},
        {"tiretEspaceSautEnFin", u"exem- \n", {}},
        {"deuxEspaces", u"exem-  \nple", {}},
        {"tiretOrdinaire", u"porte-clé", {}},
        {"cesure", u"co\u00ADop\u00AD", {{2, 3, u""}, {5, 6, u""}}},
        {"ligatureFi", u"\uFB01n", {{0, 1, u"fi"}}},
        {"ligatures",
         u"\u0132\u0133\uFB00\uFB01\uFB02\uFB03\uFB04\uFB05\uFB06",
         {{0, 1, u"IJ"},
          {1, 2, u"ij"},
          {2, 3, u"ff"},
          {3, 4, u"fi"},
          {4, 5, u"fl"},
          {5, 6, u"ffi"},
          {6, 7, u"ffl"},
          {7, 8, u"st"},
          {8, 9, u"st"}}},
        {"pasUneLigature", u"\u00E6\u0153\uFB07", {}},
        // Around the first ligature, where the look-up starts, and past the last.
        {"avantLaPremiere", u"\u0131\u0132\u0131", {{1, 2, u"IJ"}}},
        {"autourDeLaDerniere", u"\uFAFF\uFB06\uFB07\uFFFF", {{1, 2, u"st"}}},
        {"vide", u"", {}},
        {"melange", u"ﬂeur\r\nsur-\nle", {{0, 1, u"fl"}, {4, 6, u"\n"}, {9, 11, u"-"}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Remplacements(c.texte), c.attendus);
    }
}

// Through a string map: the text the tokeniser sees, and positions carried back
// to the user's text.
TEST(ConvertisseurCaracteresSpeciaux, InAStringMap)
{
    ConvertisseurCaracteresSpeciaux convertisseur;
    Map map(&convertisseur, Map::ModeNormal);
    Texte const sortie = map.ConvertisExterneAInterne(Texte(nbk::ChaineN(u"\uFB01n d'exem-\r\npl\u00ADe\r\n")));
    EXPECT_EQ(sortie.Chaine().Prete(), std::u16string_view(u"fin d'exem-\nple\n"));
    // "n" is at 1 in the user's text, 2 once converted; the last "e" at 15 and 14.
    EXPECT_EQ(map.PosInterneAExterne(2, nbk::MapPos::PosDebut), 1);
    EXPECT_EQ(map.PosExterneAInterne(15, nbk::MapPos::PosDebut), 14);
    // The unit gained with the ligature and the one lost with the CR cancel out before this
    // letter, so it is at 12 on both sides.
    EXPECT_EQ(map.PosInterneAExterne(12, nbk::MapPos::PosDebut), 12); // "p"
    // Of 18 source units, the ligature adds one while the two CR LF and the soft hyphen lose one
    // each, which leaves 16.
    EXPECT_EQ(map.LongueurExterne(), 18);
    EXPECT_EQ(map.LongueurInterne(), 16);
}

} // namespace
