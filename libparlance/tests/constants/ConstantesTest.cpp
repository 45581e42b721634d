#include "libparlance/constants/ConstantesEnTete.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/EntitesHTML.h"

namespace {

// Read by this program's own load-time initialiser, which runs once libparlance is
// loaded but before main: every constant must already hold its value then.
struct LuAuChargement {
    std::u16string synonymes;
    std::u16string limiteTemps;
    std::u16string critere;
    int indexHistorique = -2;
    char16_t eacute = 0;

    LuAuChargement()
        : synonymes(kGenSynonymes.Texte()), limiteTemps(rdico::LimiteTemps.Texte()), critere(kCritereMot.Texte()),
          indexHistorique(DonneIndexGenerateur(UniChaine(u"genHistorique"))),
          eacute(EntitesHTML().DonneUnicodePourEntite(UniChaine(u"eacute")))
    {
    }
};
LuAuChargement const gLu;

// This program's globals are destroyed before libparlance is unloaded: the constants
// and tables must still be whole when they are. A failure here aborts the program.
struct LuALaFin {
    ~LuALaFin()
    {
        if (kGenSynonymes.Texte() != u"genSynonymes" || rdico::MaxMotsATrouver.Texte() != u"MaxMotsATrouver" ||
            EntitesHTML().DonneUnicodePourEntite(UniChaine(u"euro")) != 0x20AC)
            std::abort();
    }
};
LuALaFin const gFin;

TEST(ConstantesChargement, BuiltBeforeAnotherUnitReadsThemAtLoad)
{
    EXPECT_EQ(gLu.synonymes, u"genSynonymes");
    EXPECT_EQ(gLu.limiteTemps, u"LimiteTemps");
    EXPECT_EQ(gLu.critere, u"Mot");
    EXPECT_EQ(gLu.indexHistorique, 2);
    EXPECT_EQ(gLu.eacute, u'\u00E9');
}

TEST(ConstantesEnTete, GeneratorNamesMatchExactly)
{
    struct Cas {
        char const *nom;
        char16_t const *typeGen;
        int index;
    } const kCas[] = {
        {"conjugaisons", u"genConjugaisons", 0},
        {"synonymes", u"genSynonymes", 6},
        {"rechercheAvancee", u"genRechercheAvancee", 5},
        {"minuscules", u"gensynonymes", -1},
        {"inconnu", u"genInconnu", -1},
        {"vide", u"", -1},
        {"espaceFinale", u"genOuvrage ", -1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneIndexGenerateur(UniChaine(c.typeGen)), c.index);
    }
    UniChaine const *const *noms = DonneNomsGenerateurs();
    for (int i = 0; i < kNbGenerateurs; ++i)
        EXPECT_EQ(DonneIndexGenerateur(*noms[i]), i);
}

TEST(ConstantesEnTete, Texts)
{
    EXPECT_EQ(kBasculeApiApf.Texte(), u"<bascule_api_apf est_api=\"%d\" />");
    EXPECT_EQ(kDebutTraductions.Texte(), u"<traductions type=\"%s\" affichage=\"%s\">");
    EXPECT_EQ(kTypeEssentiel.Texte(), u"essentiel");
    EXPECT_EQ(kTypeComplementaire.Texte(), u"complementaire");
    ASSERT_EQ(kSeparateurClePrimaire.Longueur(), 1);
    EXPECT_EQ(kSeparateurClePrimaire[0], u'\uF1F7');
    // The UTF-8 form of a text constant exists from its construction.
    EXPECT_STREQ(kFinMarqueChaine.PreteUTF8(), "</marque_chaine>");
    EXPECT_EQ(rdico::MaxMotsATrouver.Texte(), u"MaxMotsATrouver");
}

} // namespace
