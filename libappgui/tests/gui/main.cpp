#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>

#include "SoutienAppgui.h"

#include "libappgui/gui/DOleMessageFilter.h"
#include "libappgui/gui/PatienceSynchro.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerteNotification.h"
#include "libguikit/composites/JumpList.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"

namespace soutien_appgui {

QString &Dossier()
{
    static QString dossier;
    return dossier;
}

ContournementTemporaire::ContournementTemporaire(std::vector<std::pair<QString, QString>> const &cles)
{
    OublieContournementAppgui();
    QString const chemin = Dossier() + QStringLiteral("/Config.xml");
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream flux(&f);
        flux << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><Choix>";
        for (auto const &[cle, valeur] : cles)
            flux << '<' << cle << '>' << valeur << "</" << cle << '>';
        flux << "</Choix></Config>\n";
    }
    f.close();
    Contournement::CreeContournement(UniChaine(chemin));
}

ContournementTemporaire::~ContournementTemporaire()
{
    OublieContournementAppgui();
}

HorlogeManuelle::HorlogeManuelle()
{
    PatienceSynchro::MetsHorloge([this] { return static_cast<qint64>(maintenant); });
}

HorlogeManuelle::~HorlogeManuelle()
{
    PatienceSynchro::MetsHorloge({});
}

} // namespace soutien_appgui

// One application for every test, offscreen, with a fixed font in pixels. The
// registry hives, the data folders and the black box live in a temporary folder.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_appgui::Dossier() = racine.path();
    qputenv(nbk::registre::kVariableDossierUtilisateur, (racine.path() + QStringLiteral("/hkcu")).toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, (racine.path() + QStringLiteral("/hklm")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine.path() + QStringLiteral("/donnees")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qunsetenv("GTK_THEME");
    QDir().mkpath(racine.path() + QStringLiteral("/run"));
    QFile::setPermissions(racine.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (racine.path() + QStringLiteral("/run")).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    // QUORVEL_TEST_LANGUE=en or en_CA runs the texts' checks in English.
    QByteArray const langue = qgetenv("QUORVEL_TEST_LANGUE");
    Traductions::InitLocalePourApplicationCourante(DLocale(langue == "en"      ? DLocale::kAnglaisEtatsUnis
                                                           : langue == "en_CA" ? DLocale::kAnglaisCanada
                                                                               : DLocale::kFrancaisCanada));
    // The black box on one file of its own, without numbered rotation.
    InitBoiteNoireAvecChemin(UniChaine(racine.path()), UniChaine(u"boite_noire.txt"), true, false);
    ::testing::InitGoogleTest(&argc, argv);
    int const r = RUN_ALL_TESTS();
    IDOleMessageFilter::LibereSingleton();
    PatienceSynchro::LibereSingleton();
    StockageReponse::LibereSingletons();
    JumpList::LibereInstance();
    DetruitBoiteNoire();
    RoutinesGeneralesQt::ModulateurFont::LibereInstance();
    ThemesQt::DetruisToi();
    nbk::FileOperations::LibereTout();
    return r;
}
