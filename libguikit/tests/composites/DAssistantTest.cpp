#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "libguikit/composites/DAssistant.h"
#include "libguikit/core/DLabelClickable.h"

namespace {

// A step that counts its activations and refuses what it is told to.
class EtapeEssai : public DAssistantEtape {
public:
    explicit EtapeEssai(QString nom) : nomEtape(std::move(nom)) { titre = QStringLiteral("Titre ") + nomEtape; }
    UniChaine DonneTitreEtape() override { return UniChaine(nomEtape); }
    void EtapeActivay() override { ++activations; }
    void EtapeAnnulay() override { ++annulations; }
    bool PeutAvancer() override { return avancer; }
    bool PeutReculer() override { return reculer; }
    bool PeutTerminer() override { return terminer; }
    bool PeutFermer() override { return fermer; }
    bool GereSuivant() override { return gereSuivant; }

    QString nomEtape;
    int activations = 0;
    int annulations = 0;
    bool avancer = true, reculer = true, terminer = true, fermer = true, gereSuivant = false;
};

struct AssistantEssai {
    DAssistant assistant;
    std::vector<EtapeEssai *> etapes;

    explicit AssistantEssai(int nombre)
    {
        for (int i = 0; i < nombre; ++i) {
            etapes.push_back(new EtapeEssai(QStringLiteral("E%1").arg(i)));
            assistant.AjouteEtape(etapes.back());
        }
        assistant.show();
        QApplication::processEvents();
    }
    int Courante() const
    {
        for (size_t i = 0; i < etapes.size(); ++i)
            if (assistant.PreteEtapeCourante() == etapes[i])
                return static_cast<int>(i);
        return -1;
    }
    int LigneSelectionnee() const
    {
        auto const lignes = assistant.PreteListeEtapes()->selectedItems();
        return lignes.isEmpty() ? -1 : assistant.PreteListeEtapes()->row(lignes.first());
    }
    void Clique(int ligne)
    {
        // What a click does: select that row only.
        QListWidget *liste = assistant.PreteListeEtapes();
        liste->setCurrentRow(ligne, QItemSelectionModel::ClearAndSelect);
    }
};

TEST(Assistant, ConstructionLignesEtOptions)
{
    AssistantEssai e(3);
    QListWidget *liste = e.assistant.PreteListeEtapes();
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(1)->text(), QStringLiteral("2. E1"));
    EXPECT_TRUE(liste->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(liste->item(1)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(e.Courante(), 0);
    EXPECT_EQ(e.etapes[0]->activations, 1);
    EXPECT_EQ(e.assistant.windowTitle(), QStringLiteral("Titre E0"));
    EXPECT_FALSE(e.assistant.PreteBoutonPrecedent()->isEnabled());
    // Adding a step again changes nothing.
    e.assistant.AjouteEtape(e.etapes[1]);
    e.assistant.AjouteEtape(nullptr);
    EXPECT_EQ(liste->count(), 3);

    e.assistant.RenommeBoutonSuivant(QStringLiteral("Lancer"));
    EXPECT_EQ(e.assistant.PreteBoutonSuivant()->text(), QStringLiteral("Lancer"));
    EXPECT_FALSE(e.assistant.DonneOption(QStringLiteral("k")).isValid());
    e.assistant.PrendsOption(QStringLiteral("k"), 3);
    e.assistant.PrendsOption(QStringLiteral("k"), 4);
    EXPECT_EQ(e.assistant.DonneOption(QStringLiteral("k")).toInt(), 4);
    e.assistant.EnleveOption(QStringLiteral("k"));
    EXPECT_FALSE(e.assistant.DonneOption(QStringLiteral("k")).isValid());

    e.assistant.PriseBoutonSuivant();
    if (qgetenv("QUORVEL_TEST_LANGUE") != "en") {
        EXPECT_EQ(static_cast<QString>(e.assistant.DonneTitreGenerique(nullptr)), QStringLiteral("Étape 2 de 3"));
    }
}

TEST(Assistant, SuivantPrecedentEtDernier)
{
    AssistantEssai e(3);
    EXPECT_TRUE(e.assistant.PriseBoutonSuivant());
    EXPECT_TRUE(e.assistant.PriseBoutonSuivant());
    EXPECT_EQ(e.Courante(), 2);
    EXPECT_EQ(e.assistant.DonneMaxEtapeParcouru(), 2);
    EXPECT_EQ(e.LigneSelectionnee(), 2);
    // On the last step: buttons disabled, no move.
    e.assistant.ActiveBoutonSuivant(true);
    EXPECT_FALSE(e.assistant.PriseBoutonSuivant());
    EXPECT_FALSE(e.assistant.PreteBoutonSuivant()->isEnabled());
    EXPECT_FALSE(e.assistant.PreteBoutonTermine()->isEnabled());
    EXPECT_EQ(e.Courante(), 2);

    e.assistant.PriseBoutonPrecedent();
    e.assistant.PriseBoutonPrecedent();
    EXPECT_EQ(e.Courante(), 0);
    EXPECT_FALSE(e.assistant.PreteBoutonPrecedent()->isEnabled());
    int const activations = e.etapes[0]->activations;
    e.assistant.PriseBoutonPrecedent(); // empty path: nothing
    EXPECT_EQ(e.Courante(), 0);
    EXPECT_EQ(e.etapes[0]->activations, activations);
    // Reached rows stay reachable.
    EXPECT_TRUE(e.assistant.PreteListeEtapes()->item(2)->flags() & Qt::ItemIsEnabled);

    // Refusals.
    e.etapes[0]->avancer = false;
    EXPECT_FALSE(e.assistant.PriseBoutonSuivant());
    e.etapes[0]->avancer = true;
    e.etapes[0]->gereSuivant = true;
    EXPECT_FALSE(e.assistant.PriseBoutonSuivant());
    EXPECT_EQ(e.Courante(), 0);

    e.assistant.Reinitialise();
    EXPECT_EQ(e.assistant.PreteEtapeCourante(), nullptr);
    EXPECT_EQ(e.assistant.DonneMaxEtapeParcouru(), 2);
    EXPECT_FALSE(e.assistant.PreteListeEtapes()->item(0)->flags() & Qt::ItemIsEnabled);
    // Without a current step, the commands do nothing.
    EXPECT_FALSE(e.assistant.PriseBoutonSuivant());
    e.assistant.PriseBoutonPrecedent();
    e.assistant.PriseBoutonTermine();
    EXPECT_EQ(e.assistant.result(), 0);
}

TEST(Assistant, SautsDansLaListe)
{
    AssistantEssai e(5);
    for (int i = 0; i < 4; ++i)
        e.assistant.PriseBoutonSuivant();
    EXPECT_EQ(e.Courante(), 4);
    e.Clique(1); // three steps back
    EXPECT_EQ(e.Courante(), 1);
    EXPECT_EQ(e.assistant.PreteChemin().size(), 1);

    // Two ahead, the second refused: the row of the step reached is selected again.
    e.etapes[2]->avancer = false;
    e.Clique(3);
    EXPECT_EQ(e.Courante(), 2);
    EXPECT_EQ(e.LigneSelectionnee(), 2);

    // An unreachable step cannot be clicked into; DebarreToutesLesEtapes opens them.
    AssistantEssai f(3);
    EXPECT_FALSE(f.assistant.PreteListeEtapes()->item(2)->flags() & Qt::ItemIsEnabled);
    f.assistant.DebarreToutesLesEtapes();
    EXPECT_TRUE(f.assistant.PreteListeEtapes()->item(2)->flags() & Qt::ItemIsEnabled);
    f.Clique(2);
    EXPECT_EQ(f.Courante(), 2);
}

TEST(Assistant, TerminerAnnulerFermer)
{
    {
        AssistantEssai e(2);
        e.etapes[0]->terminer = false;
        e.assistant.PriseBoutonTermine();
        EXPECT_TRUE(e.assistant.isVisible());
        e.etapes[0]->terminer = true;
        e.assistant.PriseBoutonTermine();
        EXPECT_EQ(e.assistant.result(), QDialog::Accepted);
    }
    {
        AssistantEssai e(2);
        e.assistant.PriseBoutonAnnuler();
        EXPECT_EQ(e.etapes[0]->annulations, 1);
        EXPECT_EQ(e.assistant.result(), QDialog::Rejected);
    }
    {
        AssistantEssai e(2);
        e.etapes[0]->fermer = false;
        e.assistant.close();
        EXPECT_TRUE(e.assistant.isVisible());
        e.etapes[0]->fermer = true;
        e.assistant.close();
        EXPECT_FALSE(e.assistant.isVisible());
    }
    // No steps at all.
    DAssistant vide;
    vide.show();
    EXPECT_FALSE(vide.PriseBoutonSuivant());
    vide.PriseBoutonAnnuler();
}

} // namespace
