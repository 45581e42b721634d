/*
 * Checks the wording of the exception raised when a correction would shift characters, and how it
 * is caught. The first test asks the catalogues for each text in fixed locales, in the singular
 * and the plural. The second builds the exception both ways and compares its texts with the same
 * catalogue entries in the application's current locale, so it depends on the first for the
 * wording itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "Quorvel/application-core/ExceptionDecalage.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

// Holds the singular, then the plural; the count given to DonneChaine picks between them. The
// French expectations below repeat these texts word for word, so a change here must be made there
// too.
constexpr ChaineLocalisablePluriel kMessage(
    "Quorvel ne peut effectuer la correction, car un décalage de caractères en résulterait.",
    "Quorvel ne peut poursuivre les corrections, car un décalage de caractères en résulterait.",
    "Version avec la traduction singulier/pluriel", "Quorvel");
constexpr ChaineLocalisablePluriel kExplication("Veuillez effectuer la correction manuellement.",
                                                "Veuillez effectuer les corrections manuellement.",
                                                "Version avec le pluriel", "Quorvel");

// The catalogues, each locale pinned: French as written, our English.
TEST(ExceptionDecalage, TextesDesCataloguesParLocale)
{
    ContexteLocalisation const &contexte = *ContexteLocalisationQuorvel();
    DLocale const francais(DLocale::kFrancaisCanada);
    DLocale const anglais(DLocale::kAnglaisCanada);
    DLocale const americain(DLocale::kAnglaisEtatsUnis);
    EXPECT_EQ(contexte.DonneChaine(kMessage, 2, francais),
              "Quorvel ne peut poursuivre les corrections, car un décalage de caractères en résulterait.");
    EXPECT_EQ(contexte.DonneChaine(kExplication, 1, francais), "Veuillez effectuer la correction manuellement.");
    // Both English locales must give the same wording, so one set of expectations serves the two.
    for (DLocale const &locale : {anglais, americain}) {
        EXPECT_EQ(contexte.DonneChaine(kMessage, 1, locale),
                  "Quorvel cannot make the correction, because characters would be shifted.");
        EXPECT_EQ(contexte.DonneChaine(kMessage, 2, locale),
                  "Quorvel cannot go on with the corrections, because characters would be shifted.");
        EXPECT_EQ(contexte.DonneChaine(kExplication, 2, locale), "Please make the corrections by hand.");
    }
    // This message has no plural form, so it is looked up without a count.
    ChaineLocalisable const incompatible("Le connecteur Quorvel dans ce logiciel est incompatible avec l’application "
                                         "Quorvel installée sur le disque dur.",
                                         std::string_view(), "Quorvel");
    EXPECT_EQ(contexte.DonneChaine(incompatible, anglais),
              "The Quorvel connector in this software is not compatible with the Quorvel application installed on "
              "the hard disk.");
}

TEST(ExceptionDecalage, UneOuPlusieursCorrections)
{
    ContexteLocalisation const &contexte = *ContexteLocalisationQuorvel();
    // Taken from the application rather than pinned, so the comparison holds whatever language the
    // tests run in.
    DLocale const locale = Traductions::DonneLocalePourApplicationCourante();
    for (bool const plusieurs : {false, true}) {
        ExceptionDecalage const e(plusieurs);
        // The flag stands for a count: false is compared with the text for 1, true with the text
        // for 2.
        EXPECT_EQ(to_string(e.Message()), contexte.DonneChaine(kMessage, plusieurs ? 2 : 1, locale));
        EXPECT_EQ(to_string(e.Explication()), contexte.DonneChaine(kExplication, plusieurs ? 2 : 1, locale));
        EXPECT_EQ(e.DonneType(), 3);
        // Caught as the detection exception the corrector handles.
        try {
            // Thrown for real because the handler names the base type: without public derivation
            // from ExceptionTraiteDetection, the exception would pass this handler and fail the
            // test. Catching by reference keeps the whole object, so DonneType answers as it did
            // above.
            throw ExceptionDecalage(plusieurs);
        } catch (ExceptionTraiteDetection const &attrapee) {
            EXPECT_EQ(attrapee.DonneType(), 3);
        }
    }
}

} // namespace
