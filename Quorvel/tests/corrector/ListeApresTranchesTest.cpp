// The refresh that follows the display work's slices: once the analysed
// sentences are shown, the window has rebuilt its detections list and holds
// the statistics texts of what they show, without anyone asking; a caller
// that holds the list's refresh back gets a single rebuild when it lets go.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// The last entry of the journal that starts with the text, -1 when none.
qsizetype Derniere(QStringList const &journal, QString const &debut)
{
    for (qsizetype i = journal.size() - 1; i >= 0; --i)
        if (journal[i].startsWith(debut))
            return i;
    return -1;
}

class ListeApresTranches : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre, false);
        ASSERT_NE(ctrl, nullptr);
        ASSERT_EQ(ctrl->prismeCourant, Prisme::FiltreCorrLing());
    }
    void TearDown() override { soutien_quorvel::DetruisCorrecteur(ctrl); }
    void Attache(std::u16string const &texte)
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl->AttacheTexteur(agent.get());
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

} // namespace

TEST_F(ListeApresTranches, LaFinDuTravailDAffichageLaisseLaListeEtLesComptesAJour)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        char const *principal;
    };
    std::vector<Cas> const cas{
        {"two faults", u"Les arbers du jardin sont grands. Nous avons reçu le le colis hier.", "2 détections"},
        {"one fault", u"Les arbers du jardin sont grands. Le colis est arrivé hier.", "1 détection"},
        {"no fault", u"Le jardin est très beau au printemps.", "0 détection"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (agent != nullptr) {
            ctrl->DetacheTexteur();
            agent.reset();
        }
        fenetre.ViderJournal();
        Attache(c.texte);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        QStringList const &journal = fenetre.Journal();
        // The last sentence shown came before the last rebuild of the list
        // and the last statistics texts.
        qsizetype const texte = Derniere(journal, QStringLiteral("RemplaceTexteAttribue"));
        ASSERT_GE(texte, 0) << journal.join(u'\n').toStdString();
        EXPECT_GT(Derniere(journal, QStringLiteral("ActualiseListeDetections")), texte)
            << journal.join(u'\n').toStdString();
        EXPECT_GT(Derniere(journal, QStringLiteral("MetsFiltreVueMultiDoc")), texte);
        ASSERT_EQ(fenetre.textesStatistiques.size(), 4);
        EXPECT_EQ(fenetre.textesStatistiques[0].toStdString(), c.principal);
        EXPECT_TRUE(fenetre.textesStatistiques[1].endsWith(QStringLiteral("phrases")) ||
                    fenetre.textesStatistiques[1].endsWith(QStringLiteral("phrase")))
            << fenetre.textesStatistiques[1].toStdString();
    }
}

TEST_F(ListeApresTranches, UnRafraichissementRetenuNeReconstruitLaListeQuUneFoisRelache)
{
    {
        CtrlCorrecteur::StSuiviListe garde(*ctrl);
        Attache(u"Les arbers du jardin sont grands. Nous avons reçu le le colis hier.");
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        EXPECT_FALSE(fenetre.ARecu(QStringLiteral("ActualiseListeDetections")))
            << fenetre.Journal().join(u'\n').toStdString();
        // The counts are not held back with the list.
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MetsFiltreVueMultiDoc")));
        fenetre.ViderJournal();
    }
    EXPECT_EQ(fenetre.Journal().count(QStringLiteral("ActualiseListeDetections")), 1)
        << fenetre.Journal().join(u'\n').toStdString();
}
