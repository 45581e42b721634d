/*
 * Checks the option tables that InterfaceRovavo prepares for its kinds of search. A parameterized
 * test covers search while typing, where the operator and the text's length change the limits, and
 * plain tests cover the other presets. Most checks read a table through one helper that also
 * reports a missing key.
 */
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using OptionProposition = InterfaceRovavo::OptionProposition;
using Op = CritereRechercheAvancee::eOperateurCritereMot;

// The value of a key, or -1 when the table lacks it.
int64_t Valeur(OptionProposition const &o, UniChaine const &cle)
{
    // A stored 0 stays distinct from a missing key, which matters for LimiteTemps. The signed type
    // makes room for -1, though a stored maximum uint64_t would read as -1 too.
    uint64_t const *v = o.options.DonneValeur(cle);
    return v ? static_cast<int64_t>(*v) : -1;
}

// The three numbers are compared with what Valeur returns, so -1 in a row demands that the key be
// absent, not that it hold some value.
struct CasALaFrappe {
    char const *nom;
    Op operateur;
    char16_t const *texte;
    int64_t maxMots;
    int64_t limiteTemps;
    int64_t sansNomsPropres;
};

class OptionsPropositionALaFrappe : public testing::TestWithParam<CasALaFrappe> {};

TEST_P(OptionsPropositionALaFrappe, LimitsFollowTheOperatorAndTheText)
{
    CasALaFrappe const &c = GetParam();
    OptionProposition const o =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(c.operateur, eLangue::Anglais, UniChaine(c.texte));
    EXPECT_EQ(o.operateur, c.operateur);
    EXPECT_TRUE(o.ChangementLangueAutoPermis);
    EXPECT_EQ(Valeur(o, rdico::MaxMotsATrouver), c.maxMots);
    EXPECT_EQ(Valeur(o, rdico::LimiteTemps), c.limiteTemps);
    EXPECT_EQ(Valeur(o, rdico::NePasInclureNomsPropres), c.sansNomsPropres);
    // Every row is run with eLangue::Anglais, hence the constant 4. The text of a row plays no
    // part in the language bits.
    EXPECT_EQ(Valeur(o, rdico::BitsLanguesActives), 4);
    EXPECT_EQ(Valeur(o, rdico::RechercheALaFrappe), 1);
    EXPECT_EQ(Valeur(o, rdico::RegrouperMotsParRepresentant), 1);
}

// The two kContient rows differ only in length: one character gives a time limit of 1, two give 0.
// Length alone does not decide, since kCorrespond with one character has 0. The anagram row is the
// one that expects proper nouns to be excluded.
CasALaFrappe const kCasALaFrappe[] = {
    {"ContientUnCaractere", CritereRechercheAvancee::kContient, u"a", 15, 1, -1},
    {"ContientDeuxCaracteres", CritereRechercheAvancee::kContient, u"ab", 15, 0, -1},
    {"CousinsUnCaractere", CritereRechercheAvancee::kCousins, u"z", 15, 1, -1},
    {"Correspond", CritereRechercheAvancee::kCorrespond, u"a", 10, 0, -1},
    {"Anagramme", CritereRechercheAvancee::kAnagramme, u"a", 10, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Cas, OptionsPropositionALaFrappe, testing::ValuesIn(kCasALaFrappe),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(OptionsPropositionPresets, ChangeOfHeadwordSearchesTheLanguageOrBoth)
{
    OptionProposition const deux = InterfaceRovavo::DonneOptionsPropositionChangeVedetteEtOuvrage(eLangue::Invalide);
    // An invalid language selects both: 6 is the French bit 2 plus the English bit 4.
    EXPECT_EQ(Valeur(deux, rdico::BitsLanguesActives), 6);
    EXPECT_FALSE(deux.ChangementLangueAutoPermis);
    EXPECT_EQ(Valeur(deux, rdico::LimiteTemps), 0);
    EXPECT_EQ(Valeur(deux, rdico::MaxMotsATrouver), 10);
    EXPECT_EQ(Valeur(deux, rdico::RechercheALaFrappe), 1);
    OptionProposition const fr = InterfaceRovavo::DonneOptionsPropositionChangeVedetteEtOuvrage(eLangue::Francais);
    EXPECT_EQ(Valeur(fr, rdico::BitsLanguesActives), 2);
}

TEST(OptionsPropositionPresets, OtherLanguageCountAndAnalysis)
{
    OptionProposition const autre =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappeNbResultatsAutreLangue(eLangue::Anglais);
    EXPECT_EQ(Valeur(autre, rdico::MaxMotsATrouver), 1);
    EXPECT_EQ(Valeur(autre, rdico::LimiteTemps), 0);
    EXPECT_EQ(Valeur(autre, rdico::BitsLanguesActives), 4);
    EXPECT_FALSE(autre.ChangementLangueAutoPermis);

    OptionProposition const analyse = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue::Francais);
    EXPECT_TRUE(analyse.ChangementLangueAutoPermis);
    EXPECT_EQ(analyse.operateur, CritereRechercheAvancee::kCorrespond);
    // The keys are listed by address, which avoids copying the strings, and a failure prints the
    // key concerned.
    for (UniChaine const *cle : {&rdico::RechercheCorrecteur, &rdico::AvecAdjPPDicoDefSlmt, &rdico::NePasInclureMotsInconnus,
                                 &rdico::NePasInclureFormesSpeciales, &rdico::NePasInclureFautifsAnalyseSlmt,
                                 &rdico::RegrouperMotsParRepresentant})
        EXPECT_EQ(Valeur(analyse, *cle), 1) << to_string(*cle);
    EXPECT_EQ(Valeur(analyse, rdico::MaxMotsATrouver), 10);
    EXPECT_EQ(Valeur(analyse, rdico::LimiteTemps), 0);
}

TEST(OptionsPropositionPresets, LanguageChangeFromTheHomographBar)
{
    InterfaceRovavo_OptionRecherche const o =
        InterfaceRovavo::DonneOptionsRechercheChangementLangueBarreHomographes(eLangue::Anglais);
    EXPECT_TRUE(o.ChangementLangue);
    EXPECT_EQ(o.Langue, eLangue::Anglais);
    // One check covers the five flags, so a failure says that one of them is set but not which.
    EXPECT_FALSE(o.RechercheEclair || o.InterjectionEnTete || o.OptionConvertisseur1 || o.OptionConvertisseur2 ||
                 o.TousLesResultats);
}

} // namespace
