#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "libcorekit/strings/CollationLocale.h"
#include "libcorekit/strings/LanguesEtLocales.h"

// The system's language and the application locale are fixed once per process,
// so each scenario runs in a child process of its own with the system language
// it needs. This process never asks for them itself.

namespace {

void MetsLangueSysteme(char const *nom)
{
    for (char const *v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(v);
    if (nom != nullptr)
        setenv("LANG", nom, 1);
}

template <typename F>
void DansUnProcessus(char const *langueSysteme, F scenario)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MetsLangueSysteme(langueSysteme);
            scenario();
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

std::string S(UniChaine const &u)
{
    return std::string(u.PreteUTF8());
}

DLocale const kFrCA(DLocale::kFrancaisCanada);
DLocale const kEnCA(DLocale::kAnglaisCanada);
DLocale const kEnUS(DLocale::kAnglaisEtatsUnis);

} // namespace

TEST(LanguesEtLocales, SystemName)
{
    DansUnProcessus("fr_CA.UTF-8", [] { EXPECT_EQ(S(DLocale::NomLocaleInterfaceSysteme()), "fr_CA"); });
    DansUnProcessus("C.UTF-8", [] { EXPECT_EQ(S(DLocale::NomLocaleInterfaceSysteme()), ""); });
    DansUnProcessus(nullptr, [] {
        setenv("LANGUAGE", "en_US:fr", 1);
        setenv("LANG", "de_DE.UTF-8", 1);
        EXPECT_EQ(S(DLocale::NomLocaleInterfaceSysteme()), "en_US");
        EXPECT_EQ(S(DLocale::CodePaysSysteme()), "US");
        EXPECT_EQ(DLocale(DLocale::kPrefSelonSysteme), kEnUS);
        EXPECT_EQ(DLocale::LocalePreferencesSelonPaysSysteme(eLangue::Anglais), DLocale::kPrefAnglaisEtatsUnis);
    });
    DansUnProcessus("de_DE@euro", [] {
        EXPECT_EQ(S(DLocale::NomLocaleInterfaceSysteme()), "de_DE");
        EXPECT_EQ(DLocale::LocaleInterfaceSelonLocaleSysteme(), kFrCA);
    });
}

TEST(LanguesEtLocales, ValidLanguageOnAGermanSystem)
{
    DansUnProcessus("de_DE.UTF-8", [] {
        EXPECT_EQ(DonneELangueValide(eLangue::Anglais), eLangue::Anglais);
        EXPECT_EQ(DonneELangueValide(eLangue::Francais), eLangue::Francais);
        EXPECT_EQ(DonneELangueValide(static_cast<eLangue>(7)), eLangue::Francais);
        EXPECT_EQ(DonneELangueValide(eLangue::Autre), eLangue::Francais);
        EXPECT_EQ(DonneELangueValide(eLangue::Invalide), eLangue::Francais);
        EXPECT_EQ(S(DonneLangueEnFormatISO(eLangue::Invalide)), "fr");
        // Every invalid locale falls back to French (Canada).
        EXPECT_EQ(DonneLocaleValide(DLocale()), kFrCA);
        EXPECT_EQ(DonneLocaleValide(DLocale(UniChaine(u"en_GB"))), kFrCA);
    });
}

TEST(LanguesEtLocales, ValidLanguageOnAnEnglishSystem)
{
    DansUnProcessus("en_GB.UTF-8", [] {
        EXPECT_EQ(DonneELangueValide(static_cast<eLangue>(7)), eLangue::Anglais);
        EXPECT_EQ(DonneELangueValide(eLangue::Francais), eLangue::Francais);
        // Before the application locale is fixed, 0 is an unrecognised language.
        EXPECT_EQ(DonneELangueValide(eLangue::Invalide), eLangue::Anglais);
        EXPECT_EQ(S(DonneLangueEnFormatISO(eLangue::Invalide)), "en");
        // en-GB suggests English (Canada).
        EXPECT_EQ(DonneLocaleValide(DLocale(UniChaine(u"en_GB"))), kEnCA);
        EXPECT_EQ(DonneLocaleValide(kFrCA), kFrCA);
        EXPECT_EQ(DonneLocaleValide(kEnUS), kEnUS);
        // (2, 3, 0) is none of the three: the system's.
        EXPECT_EQ(DonneLocaleValide(DLocale(UniChaine(u"en_XX"))), kEnCA);
    });
    DansUnProcessus("en_US.UTF-8", [] { EXPECT_EQ(DonneLocaleValide(DLocale()), kEnUS); });
}

TEST(LanguesEtLocales, ApplicationLocaleIsFixedOnce)
{
    DansUnProcessus("de_DE.UTF-8", [] {
        EXPECT_EQ(DonneELangueValide(eLangue::Invalide), eLangue::Francais);
        Traductions::InitLocalePourApplicationCourante(kEnUS);
        Traductions::InitLocalePourApplicationCourante(kFrCA);
        EXPECT_EQ(Traductions::DonneLocalePourApplicationCourante(), kEnUS);
        EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Anglais);
        // 0 now means the application's language.
        EXPECT_EQ(DonneELangueValide(eLangue::Invalide), eLangue::Anglais);
        // The collation of UniChaine now follows English order.
        EXPECT_LT(UniChaineCompareLocale(UniChaine(u"cot\u00e9"), UniChaine(u"c\u00f4te")), 0);
    });
    DansUnProcessus("de_DE.UTF-8", [] {
        // An invalid locale is made valid before it is kept.
        Traductions::InitLocalePourApplicationCourante(DLocale(UniChaine(u"en_GB")));
        EXPECT_EQ(Traductions::DonneLocalePourApplicationCourante(), kFrCA);
        EXPECT_GT(UniChaineCompareLocale(UniChaine(u"cot\u00e9"), UniChaine(u"c\u00f4te")), 0);
    });
    DansUnProcessus("en_CA.UTF-8", [] {
        // Asking first fixes the locale from the system; a later init changes nothing.
        EXPECT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Anglais);
        Traductions::InitLocalePourApplicationCourante(kFrCA);
        EXPECT_EQ(Traductions::DonneLocalePourApplicationCourante(), kEnCA);
    });
}

TEST(LanguesEtLocales, DisplayLanguage)
{
    EXPECT_EQ(eLangueSelonELangueAffichage(eLangueAffichage::Francais), eLangue::Francais);
    EXPECT_EQ(eLangueSelonELangueAffichage(eLangueAffichage::Anglais), eLangue::Anglais);
    EXPECT_EQ(eLangueSelonELangueAffichage(eLangueAffichage::SelonSysteme), eLangue::Invalide);
    EXPECT_EQ(eLangueSelonELangueAffichage(eLangueAffichage::Aucune), eLangue::Invalide);
    EXPECT_EQ(eLangueSelonELangueAffichage(static_cast<eLangueAffichage>(9)), eLangue::Invalide);
}

TEST(LanguesEtLocales, TraceTable)
{
    EXPECT_EQ(S(DonneTitreTrace(0)), "LNG");
    EXPECT_EQ(DonneTitreTrace(2), UniChaine(u"Hypoth\u00e8ses"));
    EXPECT_EQ(DonneTitreTrace(13), UniChaine(u"R\u00e8gles test\u00e9es"));
    EXPECT_EQ(DonneTitreTrace(31), UniChaine(u"D\u00e9veloppeurs Linux"));
    EXPECT_EQ(S(DonneTitreTrace(33)), "Dico perso");
    EXPECT_TRUE(DonneTitreTrace(34).EstVide());
    EXPECT_TRUE(DonneTitreTrace(35).EstVide());
    EXPECT_TRUE(DonneTitreTrace(-1).EstVide());
    EXPECT_FALSE(EstTraceAnalyse(4));
    EXPECT_FALSE(EstTraceAnalyse(35));

    int analyses = 0;
    for (int i = 0; i < kNbTraces; ++i)
        analyses += EstTraceAnalyse(i) ? 1 : 0;
    // LNG, Phrase, Hypothèses, Analyse lexicale, Numéro de mots, Arbres partiels,
    // Arbres complets, Numéros, Règles testées, Diminue poids.
    EXPECT_EQ(analyses, 10);
    for (int i : {0, 1, 2, 3, 5, 8, 9, 11, 13, 14})
        EXPECT_TRUE(EstTraceAnalyse(i)) << i;
}
