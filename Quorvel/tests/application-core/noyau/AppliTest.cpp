// The application logic object: its module windows and their factory table,
// the fallback to the modules window, activation, the application-error alerts,
// the search-as-you-type queue, and one start of the real engine on the staged
// modules.

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "Quorvel/application/ServicesExternesQuorvel.h"
#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/tests/application-core/noyau/SoutienNoyau.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

using namespace soutien_noyau;

namespace {

// The real object, with the modules-window fallback recorded.
class AppliEssai : public Appli {
public:
    // Holds the modules whose request ended in the fallback, in call order. The override below
    // only records them, so no real window opens during a test.
    std::vector<QorvDefs::eTypeModule> fenModulesAuLieuDe;

protected:
    void MontreFenModulesAuLieuDe(QorvDefs::eTypeModule module) override { fenModulesAuLieuDe.push_back(module); }
};

class AppliEssaiFixture : public NoyauEssai {
protected:
    void TearDown() override
    {
        // The factory table is static and outlives each application object. The factories of these
        // three types are removed so that a lambda holding references to a finished test's locals
        // is not called by the next one.
        for (auto type : {QorvDefs::kModuleDictionnaires, QorvDefs::kModuleGuides, QorvDefs::kModulePreferences})
            Appli::RetireFabriqueFenModule(type);
        NoyauEssai::TearDown();
    }
};

TEST_F(AppliEssaiFixture, OutilSansFenetreMontreLaFenetreDesModules)
{
    AppliEssai appli;
    // The launch returns true even though no tool window exists: showing the modules window counts
    // as having handled the request.
    EXPECT_TRUE(appli.LanceOutil(nullptr, QorvDefs::kModuleGuides, 0, 0, 0, UniChaine(u"mot"), eLangue::Francais));
    appli.OuvreDictionnaires(2, UniChaine(u"maison"), nullptr, UniChaine(), -1, UniChaine(), eLangue::Francais);
    appli.OuvrePreferencesSurPage(1, 0);
    EXPECT_EQ(appli.fenModulesAuLieuDe, (std::vector<QorvDefs::eTypeModule>{QorvDefs::kModuleGuides,
                                                                             QorvDefs::kModuleDictionnaires,
                                                                             QorvDefs::kModulePreferences}));
    // The fallback window is not a module window of the application, so the list stays empty.
    EXPECT_TRUE(appli.DonneFenetresModules().empty());
}

TEST_F(AppliEssaiFixture, FabriqueCreeUneFoisEtInscrit)
{
    // The application object registers the program's windows as it is made:
    // the case's own factory comes after it.
    CAppEssai app;
    // Installed before the application object is built, because that constructor is what registers
    // the program's own windows. The pointer is reset at the end of the test, since app is a
    // local.
    ICApp::MetsInstance(&app);
    AppliEssai appli;
    std::vector<std::unique_ptr<FenModuleEssai>> creees;
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleDictionnaires, [&creees](Appli &) -> FenModule * {
        // The vector owns the windows and the application receives a plain pointer. The size of
        // the vector therefore tells how many times the factory ran.
        creees.push_back(std::make_unique<FenModuleEssai>(QorvDefs::kModuleDictionnaires, true));
        return creees.back().get();
    });
    EXPECT_TRUE(Appli::ExisteFabriqueFenModule(QorvDefs::kModuleDictionnaires));
    // The guides window is the program's own, registered by the application.
    EXPECT_TRUE(Appli::ExisteFabriqueFenModule(QorvDefs::kModuleGuides));
    appli.OuvreDictionnaires(0, UniChaine(), nullptr, UniChaine(), -1, UniChaine(), eLangue::Invalide);
    appli.OuvreDictionnaires(2, UniChaine(u"mot"), nullptr, UniChaine(), -1, UniChaine(), eLangue::Francais);
    // Two requests give one window, shown twice: the second finds it in the list and does not call
    // the factory again.
    ASSERT_EQ(creees.size(), 1u);
    EXPECT_EQ(creees[0]->montrees, 2);
    EXPECT_TRUE(appli.fenModulesAuLieuDe.empty());
    // With false the call only looks for an existing window and builds none, which is why it
    // returns null after the closing below.
    EXPECT_EQ(appli.DonneFenModule(QorvDefs::kModuleDictionnaires, false), creees[0].get());
    // A window that closes leaves the list; the next request builds a new one.
    appli.TraiteFermetureFenModule(creees[0].get());
    EXPECT_EQ(appli.DonneFenModule(QorvDefs::kModuleDictionnaires, false), nullptr);
    appli.OuvreDictionnaires(0, UniChaine(), nullptr, UniChaine(), -1, UniChaine(), eLangue::Invalide);
    EXPECT_EQ(creees.size(), 2u);
    ICApp::MetsInstance(nullptr);
}

TEST_F(AppliEssaiFixture, FabriqueSansFenetreRevientALaFenetreDesModules)
{
    // A factory that returns null must lead to the same fallback as no factory at all, and only
    // once for the request.
    Appli::InscrisFabriqueFenModule(QorvDefs::kModuleGuides, [](Appli &) -> FenModule * { return nullptr; });
    AppliEssai appli;
    appli.OuvreGuides(3, UniChaine(), eLangue::Anglais, -1, nullptr);
    EXPECT_EQ(appli.fenModulesAuLieuDe, std::vector<QorvDefs::eTypeModule>{QorvDefs::kModuleGuides});
}

TEST_F(AppliEssaiFixture, ListeDesFenetresSansDoublon)
{
    AppliEssai appli;
    FenModuleEssai a(QorvDefs::kModuleGuides, true);
    FenModuleEssai b(QorvDefs::kModuleDicoPerso, true);
    appli.InscrisFenModule(&a);
    appli.InscrisFenModule(&b);
    // The second registration of a window, the null pointer and the second removal all leave the
    // list as it is. The order is that of the first registration.
    appli.InscrisFenModule(&a);
    appli.InscrisFenModule(nullptr);
    EXPECT_EQ(appli.DonneFenetresModules(), (std::vector<FenModule *>{&a, &b}));
    appli.RetireFenModule(&b);
    appli.RetireFenModule(&b);
    EXPECT_EQ(appli.DonneFenetresModules(), std::vector<FenModule *>{&a});
}

TEST_F(AppliEssaiFixture, Activation)
{
    AppliEssai appli;
    // The state is read from EtatApplication and not from the object, so it is shared by the
    // process. The test ends with the application active again.
    appli.TraiteApplicationDesactivee();
    EXPECT_TRUE(EtatApplication::ApplicationDesactivee());
    appli.TraiteApplicationActivee();
    EXPECT_FALSE(EtatApplication::ApplicationDesactivee());
}

TEST_F(AppliEssaiFixture, PointeurDuProcessus)
{
    EXPECT_EQ(Appli::Instance(), nullptr);
    {
        // The constructor publishes the object as the process instance and the destructor
        // withdraws it, so the inner scope sets exactly how long the pointer is valid.
        AppliEnregistreuse enregistreuse;
        EXPECT_EQ(Appli::Instance(), &enregistreuse);
        Appli::Instance()->LanceOutil(nullptr, QorvDefs::kModuleGuides, 4, 0, 0, UniChaine(u"é"), eLangue::Francais);
        // The journal writes the module and the language as numbers, here 3 and 1, around the
        // other arguments. The null window passed first leaves no trace in it.
        EXPECT_EQ(enregistreuse.Journal(), QStringList{QStringLiteral("LanceOutil 3 4 0 0 \"é\" 1")});
    }
    EXPECT_EQ(Appli::Instance(), nullptr);
}

TEST(DonneAlerteErreurApplication, UnMessageParCode)
{
    QStringList messages;
    // Even 99, far from the others, must give a message of its own. With duplicates removed, four
    // have to remain, so no two of these codes share a text.
    for (int code : {1, 2, 3, 99}) {
        DAlerteInfo const alerte = DonneAlerteErreurApplication(code, DAlerteInfo::kErreur);
        EXPECT_EQ(alerte.DonneType(), DAlerteInfo::kErreur) << code;
        EXPECT_FALSE(QString(alerte.DonneMessage()).isEmpty()) << code;
        messages << QString(alerte.DonneMessage());
    }
    messages.removeDuplicates();
    EXPECT_EQ(messages.size(), 4);
}

TEST(FileRechercheALaFrappe, SerieEtNommee)
{
    EXPECT_TRUE(QString::fromLatin1(FilesOperationsQuorvel::kNomFileRechercheALaFrappe).endsWith("rechercheALaFrappe"));
    nbk::FileOperations &file = FilesOperationsQuorvel::DonneFileRechercheALaFrappe();
    EXPECT_EQ(&file, &FilesOperationsQuorvel::DonneFileRechercheALaFrappe());
    std::mutex verrou;
    std::vector<int> ordre;
    int enCours = 0;
    int maxEnCours = 0;
    // The index is captured by value, as it changes while the blocks wait; the rest is by
    // reference, which holds because the queue is emptied before the test returns.
    for (int i = 0; i < 40; ++i)
        file.LanceBlocOperation([&, i] {
            {
                std::lock_guard<std::mutex> g(verrou);
                maxEnCours = std::max(maxEnCours, ++enCours);
            }
            // The pause is taken outside the lock. If two blocks could overlap, the second would
            // raise the counter meanwhile and maxEnCours would reach 2.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::lock_guard<std::mutex> g(verrou);
            --enCours;
            ordre.push_back(i);
        });
    // Its release runs what is queued first.
    FilesOperationsQuorvel::LibereFileRechercheALaFrappe();
    ASSERT_EQ(ordre.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(ordre[static_cast<size_t>(i)], i);
    EXPECT_EQ(maxEnCours, 1);
}

// The engine on the staged French and English modules, once per process.
TEST_F(AppliEssaiFixture, MoteurSurLesModulesDuStage)
{
    QString const bin = QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath();
    ASSERT_TRUE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("../../LingFR/Bin64"))));
    // The engine finds its modules from the application folder, so it is pointed at the staged
    // program first. It is cleared at the end, as the setting is global.
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
    {
        AppliEssai appli;
        ASSERT_EQ(libparlance::DonneServicesExternes(), nullptr);
        EXPECT_EQ(appli.DemarreMoteur(false), Appli::kDemarrageReussi);
        // The engine runs with the program's services (a silenced word's
        // alert among them) until it is unloaded.
        EXPECT_NE(dynamic_cast<ServicesExternesQuorvel *>(libparlance::DonneServicesExternes()), nullptr);
        // A null value means that the table has no entry for absent modules, so none was missing
        // at the load.
        EXPECT_EQ(appli.DonneErreursChargement().DonneValeur(libparlance::kErreurModuleAbsent), nullptr);
        EXPECT_NE(DonneModuleDeLangue(eLangue::Francais), nullptr);
        EXPECT_NE(DonneModuleDeLangue(eLangue::Anglais), nullptr);
        // Once per process: the second call gives the first answer.
        EXPECT_EQ(appli.DemarreMoteur(true), Appli::kDemarrageReussi);
        // Starting the engine is not enough for the application to count as started;
        // CompleteDemarrage() sets that state, after the engine is up.
        EXPECT_FALSE(appli.EstDemarre());
        appli.CompleteDemarrage();
        EXPECT_TRUE(appli.EstDemarre());
        // Stopping twice must be harmless: the second call finds nothing left to stop. Past the
        // scope, the modules and the external services are both gone.
        appli.Arrete();
        appli.Arrete();
    }
    EXPECT_EQ(DonneModuleDeLangue(eLangue::Francais), nullptr);
    EXPECT_EQ(libparlance::DonneServicesExternes(), nullptr);
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
}

} // namespace
