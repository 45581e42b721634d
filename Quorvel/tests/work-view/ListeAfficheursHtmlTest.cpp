// The display options broadcast to a work's viewers: one script per option,
// the same text in every viewer, the main viewer first.

#include <functional>

#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/tests/correction-zone/FauxAfficheurInfobulle.h"
#include "Quorvel/works/ListeAfficheursHtml.h"

namespace {

using essais_zone::FauxAfficheur;

// Checks each display option by pairing a call on the viewer list with the exact script text it
// must produce. Every pair runs through one parameterised test, which registers two recording
// viewers, makes the call and compares what each of them received. A separate test makes calls on
// a list with no viewers. A new option needs only a new entry in the table of cases, not a new
// test body.
struct CasDiffusion {
    // Becomes the last part of the test's name, as in
    // Options/ListeAfficheurs.MemeScriptDansChaqueAfficheur/Syllabes, so it must be unique in the
    // table and hold only letters, digits or underscores, as GoogleTest requires.
    char const *nom;
    std::function<void(ListeAfficheursHtml &)> appel;
    // Compared character for character, final semicolon included; a boolean option is written as 1
    // or 0.
    QString script;
};

class ListeAfficheurs : public ::testing::TestWithParam<CasDiffusion> {};

TEST_P(ListeAfficheurs, MemeScriptDansChaqueAfficheur)
{
    // The list is handed the addresses of these two, so they are declared before it and destroyed
    // after it.
    FauxAfficheur principal(nullptr, {});
    FauxAfficheur secondaire(nullptr, {});
    QStringList ordre;
    ListeAfficheursHtml liste;
    liste.AjouteAfficheur(&principal);
    // A null viewer between two real ones must leave no entry: three additions, but a size of 2
    // below.
    liste.AjouteAfficheur(nullptr);
    liste.AjouteAfficheur(&secondaire);
    // Stops the test here on a wrong count, since front() on an empty container is undefined.
    ASSERT_EQ(liste.DonneAfficheurs().size(), 2u);
    EXPECT_EQ(liste.DonneAfficheurs().front(), &principal);
    GetParam().appel(liste);
    // Comparing the whole recorded list, not just its last entry, also fails on a script sent
    // twice or on one sent while the viewers were being added.
    EXPECT_EQ(principal.scripts, QStringList{GetParam().script});
    EXPECT_EQ(secondaire.scripts, QStringList{GetParam().script});
}

// AccentEchappe passes a");x(" and expects each quote to come out as \", so the text stays a
// single string argument instead of closing the call and starting x(. The Alias cases take a
// ListeAfficheursOuvrage &, which compiles only while a ListeAfficheursHtml & converts to it.
INSTANTIATE_TEST_SUITE_P(
    Options, ListeAfficheurs,
    ::testing::Values(
        CasDiffusion{"TranscriptionsConj", [](ListeAfficheursHtml &l) { l.MasqueTranscriptionsPhonetiquesConj(true); },
                     QStringLiteral("masquerTranscriptionsPhonetiquesConj(1);")},
        CasDiffusion{"Transcriptions", [](ListeAfficheursHtml &l) { l.MasqueTranscriptionsPhonetiques(false); },
                     QStringLiteral("masquerTranscriptionsPhonetiques(0);")},
        CasDiffusion{"AccentQC", [](ListeAfficheursHtml &l) { l.MetsAccentPrononciation(UniChaine(QStringLiteral("QC"))); },
                     QStringLiteral("metsAccentPrononciation(\"QC\");")},
        CasDiffusion{"AccentEchappe",
                     [](ListeAfficheursHtml &l) { l.MetsAccentPrononciation(UniChaine(QStringLiteral("a\");x(\""))); },
                     QStringLiteral("metsAccentPrononciation(\"a\\\");x(\\\"\");")},
        CasDiffusion{"Syllabes", [](ListeAfficheursHtml &l) { l.AfficheDecoupageSyll(true); },
                     QStringLiteral("afficherDecoupageSyll(1);")},
        CasDiffusion{"Exemples", [](ListeAfficheursHtml &l) { l.AfficheExemplesSupplementaires(false); },
                     QStringLiteral("afficherExemplesSupplementaires(0);")},
        CasDiffusion{"Alphabet", [](ListeAfficheursHtml &l) { l.ChoisisAlphabetPhonetique(true); },
                     QStringLiteral("choisirAlphabetPhonetique(1);")},
        CasDiffusion{"LocDef", [](ListeAfficheursHtml &l) { l.BasculeLocDef(false); },
                     QStringLiteral("bascule_loc_def(0);")},
        CasDiffusion{"Traductions", [](ListeAfficheursHtml &l) { l.MasqueTraductions(true); },
                     QStringLiteral("masquerTraductions(1);")},
        CasDiffusion{"Prepositions", [](ListeAfficheursHtml &l) { l.SurlignePreposition(true); },
                     QStringLiteral("surlignePreposition(1);")},
        // The other names of the same broadcasts.
        CasDiffusion{"AliasTraductions", [](ListeAfficheursOuvrage &l) { l.MasquerTraductions(false); },
                     QStringLiteral("masquerTraductions(0);")},
        CasDiffusion{"AliasTranscriptions", [](ListeAfficheursOuvrage &l) { l.MasquerTranscriptionsPhonetiques(true); },
                     QStringLiteral("masquerTranscriptionsPhonetiques(1);")},
        CasDiffusion{"AliasSyllabes", [](ListeAfficheursOuvrage &l) { l.AfficherDecoupageSyll(false); },
                     QStringLiteral("afficherDecoupageSyll(0);")},
        CasDiffusion{"AliasExemples", [](ListeAfficheursOuvrage &l) { l.AfficherExemplesSupplementaires(true); },
                     QStringLiteral("afficherExemplesSupplementaires(1);")},
        CasDiffusion{"AliasAlphabet", [](ListeAfficheursOuvrage &l) { l.ChoisirAlphabetPhonetique(false); },
                     QStringLiteral("choisirAlphabetPhonetique(0);")}),
    [](::testing::TestParamInfo<CasDiffusion> const &info) { return std::string(info.param.nom); });

// An empty list sends nothing and does not fail.
TEST(ListeAfficheursVide, RienAEnvoyer)
{
    ListeAfficheursHtml liste;
    // One option with a boolean and one with a text, so both forms of argument meet the empty
    // list.
    liste.MasqueTraductions(true);
    liste.MetsAccentPrononciation(UniChaine(QStringLiteral("FR")));
    EXPECT_TRUE(liste.DonneAfficheurs().empty());
}

} // namespace
