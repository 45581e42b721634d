// The nature text the detailed analysis shows beside a word, from its
// reading's category and features.

#include <string>

#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/lexical/InfoMotLexique.h"

namespace {

namespace t = lexique::traits;
using lexique::Categorie;

// Checks the text TexteNature gives for a language, a category and a set of trait bits. Each
// record holds these three inputs and the expected text. The test body runs once for each record
// in the list at the end, and the fixture adds no state of its own. Whole texts are compared, so
// the commas, the spaces and the order of the parts count as much as the words.
struct Cas {
    // Becomes the end of the test's name through the lambda below, so it must be unique in the
    // list and hold ASCII letters and digits, without spaces or accents.
    char const *nom;
    eLangue langue;
    Categorie categorie;
    // Trait bits joined by OR; 0 for none. Two bits of one kind can stand together: both genders
    // read "masculin et féminin", two tenses are joined by "ou".
    uint32_t traits;
    char const *attendu;
};

class NatureMots : public ::testing::TestWithParam<Cas> {};

TEST_P(NatureMots, DitLaCategorieEtLesTraits)
{
    Cas const &c = GetParam();
    EXPECT_EQ(modules::InfoMotLexique::TexteNature(c.langue, c.categorie, c.traits), c.attendu);
}

// The language changes the name of a tense, not the language of the text: kPasseSimple is "passé
// simple" for a French verb and "prétérit" for an English one.
INSTANTIATE_TEST_SUITE_P(
    Cas, NatureMots,
    ::testing::Values(
        Cas{"nomMasculinSingulier", eLangue::Francais, Categorie::Nom, t::kMasculin | t::kSingulier,
            "nom masculin singulier"},
        Cas{"adjectifFemininPluriel", eLangue::Francais, Categorie::Adjectif, t::kFeminin | t::kPluriel,
            "adjectif féminin pluriel"},
        Cas{"nomDesDeuxGenres", eLangue::Francais, Categorie::Nom, t::kMasculin | t::kFeminin | t::kInvariable,
            "nom masculin et féminin invariable"},
        Cas{"verbeConjugue", eLangue::Francais, Categorie::Verbe,
            t::kIndicatifPresent | t::kTroisiemePersonne | t::kSingulier,
            "verbe, indicatif présent, 3e personne du singulier"},
        // One written form for two tenses ("finit").
        Cas{"deuxTemps", eLangue::Francais, Categorie::Verbe,
            t::kIndicatifPresent | t::kPasseSimple | t::kTroisiemePersonne | t::kSingulier,
            "verbe, indicatif présent ou passé simple, 3e personne du singulier"},
        Cas{"participeAccorde", eLangue::Francais, Categorie::Verbe, t::kParticipePasse | t::kFeminin | t::kPluriel,
            "verbe, participe passé féminin pluriel"},
        Cas{"infinitif", eLangue::Francais, Categorie::Verbe, t::kInfinitif, "verbe, infinitif"},
        Cas{"preteritAnglais", eLangue::Anglais, Categorie::Verbe, t::kPasseSimple, "verbe, prétérit"},
        Cas{"presentAnglais", eLangue::Anglais, Categorie::Verbe,
            t::kIndicatifPresent | t::kTroisiemePersonne | t::kSingulier, "verbe, présent, 3e personne du singulier"},
        Cas{"comparatif", eLangue::Anglais, Categorie::Adjectif, t::kComparatif, "adjectif, comparatif"},
        Cas{"sansTraits", eLangue::Francais, Categorie::Preposition, 0, "préposition"},
        // A reading of unknown category says what it knows, and nothing when
        // it knows nothing.
        Cas{"categorieInconnue", eLangue::Francais, Categorie::Autre, t::kPluriel, "pluriel"},
        Cas{"rien", eLangue::Francais, Categorie::Autre, 0, ""}),
    [](auto const &info) { return std::string(info.param.nom); });

} // namespace
