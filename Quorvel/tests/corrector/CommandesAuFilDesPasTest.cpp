// The commands refreshed at every step through the text, on the staged French
// modules with the recording window and the test agent: the word under a
// token found by the walk that stops at it is the one the whole walk finds
// first, and the word commands and the typography commands follow each step
// rather than a step before.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Misspelled words, a doubled space, an agreement error, a compound word and
// punctuation, so that steps land on words and on blanks in turn.
std::u16string const kTexte = u"Les arbers du jardin sont grands, et l’arc-en-ciel brille. Il fait beau  "
                              u"aujourd’hui. Les enfant joue dans la cour : « vite ! » Le chein dort.";

bool A(eCommandesCorrecteur ensemble, eCommandesCorrecteur bit) { return (ensemble & bit) != cmdAucune; }

// The first word of the whole walk whose tokens cover the token.
InfoMot const *PremierMotParLeParcoursComplet(Affichage const &affichage, int jeton)
{
    InfoMot const *trouve = nullptr;
    affichage.PourChaqueMot([&](InfoMot const &mot, bool, int premier, int dernier, int) {
        if (trouve == nullptr && premier <= jeton && jeton <= dernier)
            trouve = &mot;
    });
    return trouve;
}

class CommandesAuFilDesPas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        fenetre = std::make_unique<FenCorrecteurEnregistreuse>();
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), *fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_GE(ctrl->affichagesAffiches.Taille(), 3u);
    }

    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    std::unique_ptr<FenCorrecteurEnregistreuse> fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// The look-up that starts at the token's display unit against the whole walk,
// at every token of every sentence (and the rows either side of each).
void VerifieMotsCouvrants(CtrlCorrecteur const &ctrl, int &avecMot, int &sansMot)
{
    for (Affichage *a : ctrl.affichagesAffiches) {
        ASSERT_TRUE(a->EstAnalysee());
        for (int jeton = -1; jeton <= a->DonneNbJetons(); ++jeton) {
            InfoMot const *attendu = PremierMotParLeParcoursComplet(*a, jeton);
            EXPECT_EQ(a->DonneMotCouvrant(jeton), attendu) << "token " << jeton;
            ++(attendu != nullptr ? avecMot : sansMot);
        }
    }
}

TEST_F(CommandesAuFilDesPas, LeMotCouvrantEstLePremierDuParcoursComplet)
{
    int avecMot = 0, sansMot = 0;
    VerifieMotsCouvrants(*ctrl, avecMot, sansMot);
    EXPECT_GT(avecMot, 10) << "the text's words";
    EXPECT_GT(sansMot, 3) << "blanks, punctuation and the rows outside the sentences";
}

// Units of several tokens and words: locutions, compounds, elisions, numbers,
// abbreviations and a misspelled compound.
TEST(CommandesAuFilDesPasUnites, LeMotCouvrantDesUnitesDePlusieursJetons)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    std::u16string const texte =
        u"Parce qu’il avait faim, c’est-à-dire très faim, il a mangé une pomme de terre au fur et à mesure. "
        u"Le porte-monnaie de Jean-Pierre est là-bas, au-dessus du vide-ordures, à 12 h 30 ou vers 1 200 m. "
        u"Quelqu’un a dit : « Aujourd’hui, M. Dupont etc. s’en va tout à fait à l’improviste » ; "
        u"peut être qu’il reviendra, quoi qu’il en soit, l’arc en ciel.";
    FenCorrecteurEnregistreuse fenetre;
    AgentTexteurEssai agent(std::vector<std::u16string>{texte});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    ctrl->AttacheTexteur(&agent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    int avecMot = 0, sansMot = 0;
    VerifieMotsCouvrants(*ctrl, avecMot, sansMot);
    EXPECT_GT(avecMot, 40);
    soutien_quorvel::DetruisCorrecteur(ctrl);
    StockageReponse::LibereSingletons();
}

TEST_F(CommandesAuFilDesPas, ChaquePasDonneLesCommandesDeSaDetection)
{
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    int pas = 0, surUnMot = 0, horsMot = 0;
    while (ctrl->VaADetectionSuivante()) {
        ++pas;
        eCommandesCorrecteur const apresLePas = ctrl->commandesPermises;
        Affichage *courant = ctrl->DonneAffichageCourant();
        ASSERT_NE(courant, nullptr);
        bool const mot = PremierMotParLeParcoursComplet(*courant, ctrl->indiceDetectionCourante) != nullptr;
        ++(mot ? surUnMot : horsMot);
        EXPECT_EQ(A(apresLePas, cmdSynonymes), mot) << "step " << pas << ", token " << ctrl->indiceDetectionCourante;
        // A refresh with nothing changed in between gives the same set.
        ctrl->MetsAJourCommandesPermises();
        EXPECT_EQ(ctrl->commandesPermises, apresLePas) << "step " << pas;
    }
    EXPECT_GE(pas, 3) << "the misspelled word, the doubled space and the agreement";
    EXPECT_GT(surUnMot, 0) << "the misspelled words";
    EXPECT_GT(horsMot, 0) << "the doubled space";
}

TEST_F(CommandesAuFilDesPas, LaTypographieSuitLesCorrectionsEnLot)
{
    ctrl->MetsAJourCommandesPermises();
    ASSERT_TRUE(A(ctrl->commandesPermises, cmdToutCorrigerTypographie)) << "the doubled space";
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdToutRetablirTypographie));
    std::size_t const nb = ctrl->DonneDetectionsTypographie(cmdCorriger).size();
    ASSERT_GE(nb, 1u);
    ctrl->CorrigeToutTypographie();
    ctrl->MetsAJourCommandesPermises();
    EXPECT_TRUE(ctrl->DonneDetectionsTypographie(cmdCorriger).empty());
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdToutCorrigerTypographie));
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdToutRetablirTypographie));
    EXPECT_EQ(ctrl->DonneDetectionsTypographie(cmdRetablir).size(), nb) << "each one it corrected";
    ctrl->RetablisToutTypographie();
    ctrl->MetsAJourCommandesPermises();
    EXPECT_TRUE(A(ctrl->commandesPermises, cmdToutCorrigerTypographie));
    EXPECT_FALSE(A(ctrl->commandesPermises, cmdToutRetablirTypographie));
}

} // namespace
