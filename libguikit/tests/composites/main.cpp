#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <QTemporaryDir>

#include "SoutienAlertes.h"

#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/composites/IServiceNotification.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DStyleProxy.h"

// One application for every test, offscreen, over the toolkit's style, with a
// fixed font in pixels. The registry hives and the menu entries live in a
// temporary folder, so that nothing the tests remember or read is the user's.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    qputenv(nbk::registre::kVariableDossierUtilisateur, (racine.path() + QStringLiteral("/hkcu")).toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, (racine.path() + QStringLiteral("/hklm")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine.path() + QStringLiteral("/donnees")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/config")).toLocal8Bit());
    if (qgetenv("QUORVEL_TEST_DBUS").isEmpty()) {
        // No session bus for the tests that do not ask for one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    QApplication app(argc, argv);
    QApplication::setStyle(new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion"))));
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    // QUORVEL_TEST_LANGUE=en runs the texts' checks in English.
    bool const anglais = qgetenv("QUORVEL_TEST_LANGUE") == "en";
    Traductions::InitLocalePourApplicationCourante(
        DLocale(anglais ? DLocale::kAnglaisEtatsUnis : DLocale::kFrancaisCanada));
    // Where the answers, the silenced dialogs' journal and the black box go.
    soutien_alertes::Dossier() = racine.path();
    StockageReponse::Initialise(DDialogue::StockeurParDefaut, UniChaine(soutien_alertes::FichierReponses()),
                                QSettings::IniFormat);
    StockageReponse::Initialise(DDialogue::StockeurNePlusMAviser, UniChaine(soutien_alertes::FichierReponses()),
                                QSettings::IniFormat);
    ExecutionSilencieuse::Instance(UniChaine(u"Software\\Brenmar\\QuorvelTests\\Silence"),
                                   UniChaine(soutien_alertes::DossierJournaux()));
    // The black box on one file of its own, without numbered rotation.
    InitBoiteNoireAvecChemin(UniChaine(soutien_alertes::Dossier()), UniChaine(u"boite_noire.txt"), true, false);
    if (JournalAbs *boiteNoire = PreteBoiteNoire())
        boiteNoire->MetsCopierContenuDesDialogues(true);
    if (qgetenv("QUORVEL_TEST_DBUS").isEmpty()) {
        auto absent = std::make_unique<soutien_alertes::FauxServiceNotification>();
        absent->disponible = false;
        DDialogueNotification::MetsService(std::move(absent));
    }
    ::testing::InitGoogleTest(&argc, argv);
    int const r = RUN_ALL_TESTS();
    DDialogueNotification::MetsService(nullptr);
    StockageReponse::LibereSingletons();
    ExecutionSilencieuse::LibereSingleton();
    DetruitBoiteNoire();
    RoutinesGeneralesQt::ModulateurFont::LibereInstance();
    ThemesQt::DetruisToi();
    nbk::FileOperations::LibereTout();
    return r;
}
