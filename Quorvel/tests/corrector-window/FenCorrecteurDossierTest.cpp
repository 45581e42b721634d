// A folder given to the application object opens one folder corrector window
// on the real engine: its documents listed, its "Encodage" menu, no tab bar;
// the same folder asked again brings that window to the front.

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/CApp.h"
#include "Quorvel/application-core/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector-window/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/views/DTabBar.h"
#include "libguikit/views/DTabWidget.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

bool AttendsQue(std::function<bool()> const &condition, int delaiMs = 20000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void VideSuppressions()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::vector<FenCorrecteur *> FenetresDeDossier()
{
    std::vector<FenCorrecteur *> dossiers;
    for (FenCorrecteur *f : FenCorrecteur::DonneFenetresOuvertes())
        if (f->EstMultiDocument())
            dossiers.push_back(f);
    return dossiers;
}

// One application object for these tests, kept for the program's life: its
// destruction stops the preferences and the settings the other tests of
// this program go on using.
CApp *Application()
{
    static CApp *const application = new CApp();
    return application;
}

class DossierParLApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ASSERT_TRUE(dossier.isValid());
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(MoteurCorrecteur::Contexte());
        TexteurMultiDocument::InscrisFabrique();
        application = Application();
        ICApp::MetsInstance(application);
        avantPlan = FenCorrecteur::AvantPlan();
        FenCorrecteur::AvantPlan() = [this](QWidget *fenetre) { avantPlans.push_back(fenetre); };
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("lettre.txt")), "Le chat mangent la sourit.");
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("note.txt")), "Une phrase tout à fait correcte.");
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("memo.txt")), "The cats eats the mouse.");
    }
    void TearDown() override
    {
        // The folder may hold unsaved documents: they are left unsaved.
        CrochetAlertes sansEnregistrer(DDialogue::kBoutonMaison2);
        for (FenCorrecteur *fenetre : FenCorrecteur::DonneFenetresOuvertes())
            fenetre->Ferme(true);
        VideSuppressions();
        FenCorrecteur::AvantPlan() = avantPlan;
        ICApp::MetsInstance(nullptr);
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(nullptr);
        StockageReponse::LibereSingletons();
    }

    QTemporaryDir dossier;
    AppliEnregistreuse appli;
    CApp *application = nullptr;
    std::vector<QWidget *> avantPlans;
    std::function<void(QWidget *)> avantPlan;
};

TEST_F(DossierParLApplicationTest, UnDossierOuvreUneFenetreDeDossierAvecSesDocuments)
{
    application->PriseOuvrirDossier(dossier.path());
    ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
    std::vector<FenCorrecteur *> const fenetres = FenetresDeDossier();
    ASSERT_EQ(fenetres.size(), 1u);
    FenCorrecteur *fenetre = fenetres.front();
    EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 1);
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    ASSERT_NE(zone, nullptr);
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(ctrl->estMultiDocument);
    auto *agent = dynamic_cast<TexteurMultiDocument *>(ctrl->texteur);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->DonneNbDocumentsConnus(), 3);

    // The bar's summary counts them; the documents list, once its models are
    // in place, lists them.
    ASSERT_NE(fenetre->DonneEtiquetteResume(), nullptr);
    EXPECT_TRUE(fenetre->DonneEtiquetteResume()->isVisibleTo(fenetre));
    EXPECT_EQ(fenetre->DonneEtiquetteResume()->text(),
              FenCorrecteur::ResumeDocuments(dossier.path(), 3));
    EXPECT_TRUE(fenetre->DonneEtiquetteResume()->text().contains(QStringLiteral("(3 documents)")));
    auto *vue = fenetre->findChild<VueMultiDocument *>();
    ASSERT_NE(vue, nullptr);
    if (vue->model() != nullptr) {
        ASSERT_TRUE(AttendsQue([vue] { return vue->model()->rowCount() == 3; })) << vue->model()->rowCount();
        QStringList noms;
        for (int i = 0; i < vue->model()->rowCount(); ++i)
            // The cards are painted; the name is in the tooltip.
            noms.append(vue->model()->index(i, 0).data(Qt::ToolTipRole).toString());
        for (char const *nom : {"lettre.txt", "note.txt", "memo.txt"})
            EXPECT_TRUE(noms.join(QLatin1Char('|')).contains(QLatin1String(nom))) << nom;
    }

    // A folder's window: its "Encodage" menu and no tab bar.
    DMenuBar *barre = fenetre->DonneBarreMenus();
    ASSERT_NE(barre, nullptr);
    EXPECT_NE(barre->DonneMenu(21), nullptr);
    for (int id = 1055; id <= 1063; ++id)
        EXPECT_NE(barre->DonneAction(id), nullptr) << id;
    EXPECT_FALSE(fenetre->DonneOnglets()->PreteBarre()->isVisibleTo(fenetre));
}

TEST_F(DossierParLApplicationTest, LeMemeDossierDemandeDeNouveauRevientAuPremierPlan)
{
    application->PriseOuvrirDossier(dossier.path());
    ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
    FenCorrecteur *fenetre = FenetresDeDossier().front();
    CtrlCorrecteur *ctrl = fenetre->DonneZoneCourante()->DonneCtrlCorrecteur();
    VideSuppressions();
    avantPlans.clear();

    // The same folder, written another way.
    struct Cas {
        char const *nom;
        QString chemin;
    };
    Cas const cas[] = {
        {"the same path", dossier.path()},
        {"with a trailing separator and a dot", dossier.path() + QStringLiteral("/./")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        avantPlans.clear();
        application->PriseOuvrirDossier(c.chemin);
        VideSuppressions();
        ASSERT_EQ(FenetresDeDossier().size(), 1u);
        EXPECT_EQ(FenetresDeDossier().front(), fenetre);
        EXPECT_EQ(fenetre->DonneZoneCourante()->DonneCtrlCorrecteur(), ctrl);
        EXPECT_EQ(avantPlans, std::vector<QWidget *>{fenetre});
    }
}

TEST_F(DossierParLApplicationTest, UnAutreDossierNeRamenePasLaFenetreOuverte)
{
    application->PriseOuvrirDossier(dossier.path());
    ASSERT_TRUE(AttendsQue([] { return !FenetresDeDossier().empty(); }));
    FenCorrecteur *premiere = FenetresDeDossier().front();
    QTemporaryDir autre;
    ASSERT_TRUE(autre.isValid());
    soutien_quorvel::EcrisFichier(autre.filePath(QStringLiteral("seul.txt")), "Une autre phrase.");
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(autre.path()));
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(QString()));
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(
        dossier.filePath(QStringLiteral("absent"))));
    // The folder's own file is not the folder.
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->MetsDossierOuvertAuPremierPlan(
        dossier.filePath(QStringLiteral("lettre.txt"))));
    EXPECT_EQ(FenetresDeDossier().front(), premiere);
}

} // namespace
