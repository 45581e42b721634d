#include "libcorekit/tables/ConstantesGlobales.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace nbk::constantes;

TEST(ConstantesGlobales, LanguageCodes)
{
    EXPECT_EQ(kCodeISOFr.Texte(), u"fr");
    EXPECT_EQ(kCodeISOEn.Texte(), u"en");
    EXPECT_EQ(kCodeISOInconnu.Texte(), u"?");
    EXPECT_EQ(kCodeISOMajFR.Texte(), u"FR");
    EXPECT_EQ(kCodeISOMajEN.Texte(), u"EN");
    EXPECT_STREQ(kCodeISOFr.PreteUTF8(), "fr");
    EXPECT_TRUE(kUniChaineVide.EstVide());
}

TEST(ConstantesGlobales, SettingsTextsAndBase64)
{
    EXPECT_EQ(kEtiquetteOperateur, "\toperateur: ");
    EXPECT_EQ(kEtiquetteValeur, "\tvaleur: ");
    EXPECT_EQ(kEtiquetteReglage, "\treglage: ");
    EXPECT_EQ(kOperateurEstEgal, "\"EstEgal\",");
    EXPECT_EQ(kOperateurEtBinaire, "\"EtBinaire\",");
    ASSERT_EQ(kAlphabetBase64.size(), 64u);
    EXPECT_EQ(std::set<char>(kAlphabetBase64.begin(), kAlphabetBase64.end()).size(), 64u);
    EXPECT_EQ(kAlphabetBase64.substr(60), "89+/");
}

TEST(ConstantesGlobales, EngineStrings)
{
    auto texte = [](nbk::ChaineN const &s) { return std::u16string(s.Prete()); };
    EXPECT_EQ(texte(kPrefixeHexadecimal), u"0x");
    EXPECT_EQ(texte(kGuillemet), u"\"");
    EXPECT_EQ(texte(kGuillemetEchappe), u"\\\"");
    EXPECT_EQ(texte(kSautLigne), u"\n");
    EXPECT_EQ(texte(kSautLigneEchappe), u"\\n");
    EXPECT_EQ(texte(kRetourChariot), u"\r");
    EXPECT_EQ(texte(kRetourChariotEchappe), u"\\r");
    std::u16string const pourcent = texte(kCarsNonEchappesPourcent);
    EXPECT_EQ(pourcent.size(), 83u);
    EXPECT_EQ(std::set<char16_t>(pourcent.begin(), pourcent.end()).size(), 83u);
    for (char16_t c : {u'%', u' ', u'"', u'#', u'<'})
        EXPECT_EQ(pourcent.find(c), std::u16string::npos) << char(c);
    EXPECT_EQ(kChaineNVide.Longueur(), 0u);
}

TEST(ConstantesGlobales, ProfilingStackStartsEmpty)
{
    EXPECT_TRUE(gPileTemps.empty());
    gPileTemps[7] = 123;
    EXPECT_EQ(gPileTemps.at(7), 123);
    gPileTemps.erase(7);
}

} // namespace
