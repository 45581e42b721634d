// Where the dictionaries window writes a chosen word back: over the
// selection of the corrector window that opened it (which takes it as a
// user's edit), into a connected application's text through its agent, or
// nowhere once that corrector window is gone; and the replace button's
// tooltip for each.

#include <memory>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/dictionaries/FenBibliothequeCommun.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"

namespace {

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;

class FenEssai final : public FenBibliothequeCommun {
public:
    void RafraichisBoutonRemplacement() override { ++rafraichissements; }
    int rafraichissements = 0;
};

} // namespace

TEST(RemplacementAppelant, DansLeCorrecteurPuisPlusNullePart)
{
    ContextePerso *const contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
    ASSERT_NE(contexte, nullptr);
    auto *const essai = new AgentTexteurEssai({u"Une maison blanche."});
    AgentTexteur agent{std::unique_ptr<InterfaceQuorvelAgentTexteur>(essai)};
    FenCorrecteurEnregistreuse fenetre(QStringLiteral("Une maison blanche."));
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*contexte, fenetre);
    ctrl->enveloppeTexteur = &agent;
    GestionnaireDeCorrecteurs *const gestionnaire = GestionnaireDeCorrecteurs::Instance();
    gestionnaire->AjouteFenCorrecteur(&fenetre, ctrl.get());
    fenetre.MetsSelection(4, 10);

    FenEssai dicos;
    EXPECT_TRUE(dicos.EstSansRemplacement(&agent));
    dicos.MetsCodeAppelant(4);
    EXPECT_FALSE(dicos.EstSansRemplacement(&agent));
    EXPECT_EQ(QString(dicos.DonneInfobulleRemplacement(UniChaine(u"demeure"))),
              QStringLiteral("Remplacer dans le correcteur par « demeure »"));
    // A code of the other tools leaves the target as it was.
    dicos.MetsCodeAppelant(-1);
    EXPECT_EQ(dicos.DonneCibleRemplacement(), FenBibliothequeCommun::kRemplacementCorrecteur);

    fenetre.ViderJournal();
    dicos.Remplace(&agent, UniChaine(u"demeure"));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("RemplaceIntervalle 4 10 \"demeure\" 1")))
        << fenetre.Journal().join(QLatin1Char('\n')).toStdString();
    // Another agent has no corrector: nothing goes anywhere.
    auto *const autreEssai = new AgentTexteurEssai({u"texte"});
    AgentTexteur autre{std::unique_ptr<InterfaceQuorvelAgentTexteur>(autreEssai)};
    FenEssai autresDicos;
    autresDicos.MetsCodeAppelant(4);
    EXPECT_TRUE(autresDicos.EstSansRemplacement(&autre));
    fenetre.ViderJournal();
    autresDicos.Remplace(&autre, UniChaine(u"x"));
    EXPECT_TRUE(fenetre.Journal().isEmpty());

    // The corrector window goes: the target falls to none, the button is told.
    gestionnaire->RetireFenCorrecteur(&fenetre);
    EXPECT_EQ(dicos.DonneCibleRemplacement(), FenBibliothequeCommun::kSansRemplacement);
    EXPECT_EQ(dicos.rafraichissements, 1);
    EXPECT_TRUE(dicos.EstSansRemplacement(&agent));
    EXPECT_EQ(QString(dicos.DonneInfobulleRemplacement(UniChaine(u"demeure"))),
              QStringLiteral("Remplacer dans le texte par « demeure »"));
    dicos.Remplace(&agent, UniChaine(u"logis"));
    EXPECT_TRUE(fenetre.Journal().isEmpty());
    EXPECT_TRUE(essai->remplacements.empty());

    ctrl->enveloppeTexteur = nullptr;
    soutien_quorvel::DetruisCorrecteur(ctrl);
}

TEST(RemplacementAppelant, DansLeTexteDeLApplicationConnectee)
{
    auto *const essai = new AgentTexteurEssai({u"Une maison."});
    AgentTexteur agent{std::unique_ptr<InterfaceQuorvelAgentTexteur>(essai)};
    FenEssai dicos;
    dicos.MetsCodeAppelant(0);
    EXPECT_FALSE(dicos.EstSansRemplacement(&agent));
    dicos.Remplace(&agent, UniChaine(u"demeure"));
    ASSERT_EQ(essai->remplacements.size(), 1u);
    EXPECT_EQ(essai->remplacements.front(), UniChaine(u"demeure"));
    // Without an agent nothing is written and nothing breaks.
    dicos.Remplace(nullptr, UniChaine(u"logis"));
    EXPECT_EQ(essai->remplacements.size(), 1u);
    dicos.AnnuleRemplacement();
    EXPECT_TRUE(dicos.EstSansRemplacement(&agent));
    EXPECT_EQ(dicos.rafraichissements, 1);
}
