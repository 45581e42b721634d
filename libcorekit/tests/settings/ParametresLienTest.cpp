/*
 * Runs two text parsers through tables of cases: InterpreterQueryString, which splits a query
 * string into pairs, and the serial form of InfoDicoReseau. Query rows are compared as whole
 * results, so a lost or extra pair fails. Path rows go through Serialise and back through
 * DeSerialise into an object that already holds another path, which separates a field left alone
 * from one that was set. Plain tests then pin lookup by key and entries that are partial, unknown
 * or out of order.
 */
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libcorekit/settings/ParametresLien.h"

#include <gtest/gtest.h>

namespace {

struct CasRequete {
    // Becomes the end of the test's name, so GoogleTest needs it unique in the table and made of
    // letters, digits and underscores.
    char const *nom;
    std::string texte;
    bool decoder;
    ParametresLien attendu;
};

std::vector<CasRequete> CasRequetes()
{
    // A piece with two equal signs is dropped whole: "a=1=2&b=3" leaves just b. A plus sign stays
    // a plus even when decoding is on.
    return {
        {"deuxParametres", "a=1&b=2", false, {{"a", "1"}, {"b", "2"}}},
        {"sansValeur", "a&b=2", false, {{"a", ""}, {"b", "2"}}},
        {"deuxSignesEgal", "a=1=2&b=3", false, {{"b", "3"}}},
        {"premierGagne", "k=1&k=2", false, {{"k", "1"}}},
        {"vide", "", false, {}},
        {"cleVide", "=5&x=1", false, {{"x", "1"}}},
        {"decode", "x=%41%42&y", true, {{"x", "AB"}, {"y", ""}}},
        {"nonDecode", "x=%41%42&y", false, {{"x", "%41%42"}, {"y", ""}}},
        {"plusReste", "q=a+b", true, {{"q", "a+b"}}},
        {"utf8Decode", "mot=%C3%A9t%C3%A9", true, {{"mot", "été"}}},
        {"utf8Brut", "mot=été&n=1", false, {{"mot", "été"}, {"n", "1"}}},
        {"esperluettesDoublees", "a=1&&b=2", false, {{"a", "1"}, {"b", "2"}}},
    };
}

class Requete : public ::testing::TestWithParam<CasRequete> {};

TEST_P(Requete, GivesTheParameters)
{
    EXPECT_EQ(InterpreterQueryString(GetParam().texte, GetParam().decoder), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, Requete, ::testing::ValuesIn(CasRequetes()),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(ParametresLien, AbsentKeyAndEmptyValueDiffer)
{
    ParametresLien const p = InterpreterQueryString("vide=&mot=%C3%A9", true);
    // An absent key gives an empty optional, while "vide=" gives a present value with an empty
    // text.
    EXPECT_FALSE(TrouveValeurParametreDeLien(p, std::string("absent")).has_value());
    auto const vide = TrouveValeurParametreDeLien(p, std::string("vide"));
    ASSERT_TRUE(vide.has_value());
    EXPECT_TRUE(vide->EstVide());
    auto const mot = TrouveValeurParametreDeLien(p, UniChaine(u"mot"));
    ASSERT_TRUE(mot.has_value());
    EXPECT_EQ(*mot, UniChaine(u"é"));
}

// ---- Network dictionary entries ----

struct CasChemin {
    char const *nom;
    char16_t const *chemin;
};

// Paths used to be cut at every "/", so every path of this system was lost.
CasChemin const kCasChemins[] = {
    {"absolu", u"/home/anne/Dictionnaires/perso.dic"},
    {"avecEgal", u"/srv/partage/a=b/regles.txt"},
    {"separateursDoubles", u"/srv//partage/x.dic"},
    {"finitParBarre", u"/srv/dossier/"},
    {"cleDansLeNom", u"/srv/LECTURESEULE/ACTIF.dic"},
    {"antislash", u"C:\\D\\x"},
    {"vide", u""},
};

class SerialInfoDico : public ::testing::TestWithParam<CasChemin> {};

TEST_P(SerialInfoDico, AnyPathSurvivesARoundTrip)
{
    InfoDicoReseau info;
    info.chemin = UniChemin(UniChaine(GetParam().chemin));
    info.lectureSeule = true;
    info.etat = 2;
    // Set to something other than 0, so that the 0 read back shows it was not carried over.
    info.type = 1;
    InfoDicoReseau relu;
    relu.chemin = UniChemin(UniChaine(u"/ancien"));
    relu.DeSerialise(info.Serialise());
    EXPECT_EQ(relu.chemin, GetParam().chemin[0] ? info.chemin : UniChemin(UniChaine(u"/ancien")))
        << "an empty path is an entry without a value, which is ignored";
    EXPECT_TRUE(relu.lectureSeule);
    EXPECT_EQ(relu.etat, 2);
    EXPECT_EQ(relu.type, 0) << "the kind is not part of the serial form";
}

INSTANTIATE_TEST_SUITE_P(Cas, SerialInfoDico, ::testing::ValuesIn(kCasChemins),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(InfoDicoReseau, SerialFormAndPartialEntries)
{
    InfoDicoReseau info;
    info.chemin = UniChemin(UniChaine(u"C:\\D\\x"));
    info.lectureSeule = true;
    info.etat = 2;
    EXPECT_EQ(info.Serialise(), UniChaine(u"CHEMIN=C:\\D\\x/LECTURESEULE=1/ACTIF=2"));

    InfoDicoReseau partiel;
    partiel.chemin = UniChemin(UniChaine(u"/garde"));
    partiel.DeSerialise(u"ACTIF=1");
    EXPECT_EQ(partiel.etat, 1);
    EXPECT_EQ(partiel.chemin, UniChemin(UniChaine(u"/garde")));
    EXPECT_FALSE(partiel.lectureSeule);
    // No equal sign, wrong case, unknown key: each of the three entries is ignored and etat stays
    // 1.
    partiel.DeSerialise(u"ACTIF");
    partiel.DeSerialise(u"actif=2");
    partiel.DeSerialise(u"INCONNU=3");
    EXPECT_EQ(partiel.etat, 1);
    // The doubled separator makes an empty entry, which is skipped. The slashes after CHEMIN=
    // belong to the path although the slash also separates entries.
    partiel.DeSerialise(u"ACTIF=2//LECTURESEULE=1/CHEMIN=/a/b");
    EXPECT_EQ(partiel.etat, 2);
    EXPECT_TRUE(partiel.lectureSeule);
    EXPECT_EQ(partiel.chemin, UniChemin(UniChaine(u"/a/b"))) << "any order of the entries";

    // The move empties the copy, so partiel keeps the path to compare with.
    InfoDicoReseau copie(partiel);
    InfoDicoReseau deplace(std::move(copie));
    EXPECT_EQ(deplace.chemin, partiel.chemin);
    EXPECT_EQ(InfoDicoReseau::kSeparateur, u'/');
    EXPECT_EQ(InfoDicoReseau::kAffactateur, u'=');
}

} // namespace
