/*
 * Checks the engine's alert texts, from the French table entries to the alerts built from them,
 * and the defaults and comparisons of a few dictionary values. Table entries are looked up by
 * number, and an alert takes one for its message and one for its explanation. Translation needs a
 * context where the "Ling" domain has been added, so the last test sets one up first.
 */
#include "libparlance/types/MessagesLing.h"
#include "libparlance/types/ValeursDictionnaire.h"

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"

namespace {

TEST(DonneAlerteChaineLing, Entries)
{
    ChaineLocalisable const m = DonneAlerteChaineLing(16);
    EXPECT_EQ(m.Chaine(), "La flexion est incomplète.");
    EXPECT_EQ(m.Domaine(), "Ling");
    EXPECT_EQ(m.Contexte(), "");
    EXPECT_EQ(DonneAlerteChaineLing(0).Chaine(), "Une erreur de type indéfini s’est produite (code\u00A00).");
    EXPECT_EQ(DonneAlerteChaineLing(18).Chaine(), "La graphie du préfixe ne doit pas se terminer par un trait d’union.");
    // The length counts UTF-8 bytes: 6 for the word, 4 for the digits, 1 for the colon and 2 for
    // each of the two no-break spaces, 15 in all.
    EXPECT_EQ(DonneAlerteChaineLing(5).Chaine().substr(0, 15), std::string_view("Erreur\u00A01000\u00A0:"));
    for (int i = 0; i < kNbAlertesChaineLing; ++i)
        EXPECT_EQ(DonneAlerteChaineLing(i).Domaine(), "Ling") << i;
}

TEST(DonneAlerteChaineLingDeathTest, IndexOutsideTheTableNeverReadsOutside)
{
    // One below the table, one past the last entry checked above (18), and a very large number.
    for (int32_t index : {-1, 19, 1 << 30}) {
        SCOPED_TRACE(index);
        // In a debug build the call must stop the program with this message. With NDEBUG the
        // statement simply runs, and the inner comparison requires a bad index to give entry 0.
        EXPECT_DEBUG_DEATH(EXPECT_EQ(DonneAlerteChaineLing(index), DonneAlerteChaineLing(0)), "out of range");
    }
}

TEST(CreeDAlerteInfoLing, CriticalAlertWithTwoEntries)
{
    ContexteLocalisation const contexte;
    DLocale const locale;
    DAlerteInfo const sansCode =
        CreeDAlerteInfoLing(contexte, locale, DAlerteInfo::kInformation, 2, 0, -1, -1, -1);
    // The alert is an error although kInformation was passed in.
    EXPECT_EQ(sansCode.DonneType(), DAlerteInfo::kErreur);
    EXPECT_EQ(sansCode.DonneMessage(), UniChaine(std::string(DonneAlerteChaineLing(2).Chaine()), UniChaine::kCodageUTF8));
    EXPECT_EQ(sansCode.DonneExplication(),
              UniChaine(std::string(DonneAlerteChaineLing(0).Chaine()), UniChaine::kCodageUTF8));
    EXPECT_TRUE(sansCode.DonneNote().EstVide());

    // Same entries, but with a code of 42 in place of -1: the explanation must now carry the
    // number.
    DAlerteInfo const avecCode = CreeDAlerteInfoLing(contexte, locale, DAlerteInfo::kErreur, 2, 0, 42, -1, -1);
    EXPECT_NE(avecCode.DonneExplication(), sansCode.DonneExplication());
    EXPECT_NE(avecCode.DonneExplication().Texte().find(u"42"), std::u16string::npos);
}

TEST(ValeursDictionnaire, DefaultsAndComparisons)
{
    EXPECT_EQ(rdico::typFlexionRegion({1, 2, 3, 4}), rdico::typFlexionRegion({1, 2, 3, 4}));
    EXPECT_NE(rdico::typFlexionRegion({1, 2, 3, 4}), rdico::typFlexionRegion({1, 2, 3, 5}));
    EXPECT_TRUE(StructureMotNoSens().sens.EstVide());
    EXPECT_TRUE(StructureMotNoSens().varSyn.EstVide());
    EXPECT_EQ(dicoperso::ErreurImportation().valeur, 0);
    OptionsTriRimes const a(OptionsTriRimes::eTypeTri(1), OptionsTriRimes::eSensTri(0));
    EXPECT_EQ(a, OptionsTriRimes(OptionsTriRimes::eTypeTri(1), OptionsTriRimes::eSensTri(0)));
    EXPECT_NE(a, OptionsTriRimes(OptionsTriRimes::eTypeTri(1), OptionsTriRimes::eSensTri(1)));
    rdico::InfoFormeFlechieDicoPerso const f(3, u"chevaux");
    EXPECT_EQ(f.Forme(), nbk::ChaineN(u"chevaux"));
}

} // namespace

namespace {

// Every message has its translations: the English alert of an engine error.
TEST(CreeDAlerteInfoLing, LocalisedThroughTheEngineCatalogues)
{
    ContexteLocalisation contexte;
    contexte.AjouteDomaine("Ling", ":/fichiers/Libparlance_");
    DAlerteInfo const en =
        CreeDAlerteInfoLing(contexte, DLocale(DLocale::kAnglaisEtatsUnis), DAlerteInfo::kErreur, 1, 16, -1, -1, -1);
    EXPECT_EQ(en.DonneMessage().Texte(), u"Not enough space. Operation canceled.");
    EXPECT_EQ(en.DonneExplication().Texte(), u"The inflection is incomplete.");
    // The Canadian text differs from the American one by a single letter, so a fallback from one
    // locale to the other would be seen.
    DAlerteInfo const ca =
        CreeDAlerteInfoLing(contexte, DLocale(DLocale::kAnglaisCanada), DAlerteInfo::kErreur, 1, 0, -1, -1, -1);
    EXPECT_EQ(ca.DonneMessage().Texte(), u"Not enough space. Operation cancelled.");
    for (DLocale const locale : {DLocale(DLocale::kAnglaisEtatsUnis), DLocale(DLocale::kAnglaisCanada)})
        for (int i = 0; i < kNbAlertesChaineLing; ++i) {
            std::string const traduit = contexte.DonneChaine(DonneAlerteChaineLing(i).Chaine(), "", "Ling", locale);
            // A text equal to its French source counts as untranslated, so a new table entry needs
            // a translation in both English locales.
            EXPECT_NE(traduit, DonneAlerteChaineLing(i).Chaine()) << i;
        }
    // In French the table's own text is expected back.
    DAlerteInfo const fr =
        CreeDAlerteInfoLing(contexte, DLocale(DLocale::kFrancaisCanada), DAlerteInfo::kErreur, 16, 0, -1, -1, -1);
    EXPECT_EQ(fr.DonneMessage().Texte(), u"La flexion est incomplète.");
}

} // namespace
