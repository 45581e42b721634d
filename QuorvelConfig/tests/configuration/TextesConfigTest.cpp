// The program's texts come from its own catalogues, in the application's
// language (this program runs twice: in French, and in English with
// QUORVEL_TEST_LANGUE=en).
#include <gtest/gtest.h>

#include <QString>

#include "QuorvelConfig/configuration/LocalisationConfig.h"

TEST(TextesConfig, LesMessagesSontTraduitsDansLaLangueDeLApplication)
{
    // An exact match with "en" selects the English column; an unset variable or another value
    // gives French. The main of these tests picks the application's locale by the same comparison,
    // so the two must change together.
    bool const anglais = qgetenv("QUORVEL_TEST_LANGUE") == "en";
    struct Cas {
        char const *francais;
        char const *anglais;
    } const cas[] = {
        {"Impossible de configurer Quorvel.", "Quorvel could not be configured."},
        {"Il est impossible d’effectuer cette opération, car elle requiert les privilèges d’administrateur.",
         "This operation cannot be done, as it requires administrator privileges."},
        {"Code = {1}", "Code = {1}"},
        {"Vous pouvez maintenant relancer Quorvel à partir du menu «\u00a0Démarrer\u00a0».",
         "You can now start Quorvel again from the application menu."},
        {"Le gestionnaire Quorvel doit maintenant quitter Quorvel.", "The Quorvel manager must now quit Quorvel."},
        {"Éditer avec Quorvel 12", "Edit with Quorvel 12"},
    };
    // In a French run the source text is itself the expected result, so an altered string fails
    // there too. EXPECT_EQ lets the loop go on after a mismatch, and the French source printed
    // with it tells which entry failed.
    for (Cas const &c : cas)
        EXPECT_EQ(QString(TraduisTexteConfig(c.francais)), QString::fromUtf8(anglais ? c.anglais : c.francais))
            << c.francais;
}
