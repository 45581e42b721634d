#include <cstdio>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QWidget>
#include <QWindow>

#include "libcorekit/foundation/FileOperations.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

void Ecris(QByteArray const &ligne)
{
    std::fputs(ligne.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The program as the other process of the singleton tests:
//   --aide-singleton <class> <name>: publishes the singleton window, says
//     "pret <id>", shows a window that is not active and says "actif" when a
//     request brings it to the front; on the line "retire" from its standard
//     input it withdraws the window and says "retire"; it ends when its input
//     closes.
//   --aide-muet <class>: publishes the window, says "pret", then stops serving
//     it (an endpoint that never answers) until it is killed.
int Aide(int argc, char **argv)
{
    QApplication app(argc, argv);
    QString const mode = QString::fromLocal8Bit(argv[1]);
    QString const classe = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QString const nom = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    IdFenetre const id = RoutinesFenetre::SingletonApplicationCreeFenetre(classe, nom);
    if (id == 0) {
        Ecris("echec");
        return 1;
    }
    if (mode == QLatin1String("--aide-muet")) {
        Ecris("pret");
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }
    QWidget fenetre;
    fenetre.setAttribute(Qt::WA_ShowWithoutActivating);
    fenetre.resize(100, 80);
    fenetre.show();
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, [&](QWindow *w) {
        if (w != nullptr && w == fenetre.windowHandle())
            Ecris("actif");
    });
    QSocketNotifier entree(0, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        char ligne[256] = {};
        if (std::fgets(ligne, sizeof ligne, stdin) == nullptr) {
            app.quit();
            return;
        }
        if (std::strncmp(ligne, "retire", 6) == 0) {
            RoutinesFenetre::SingletonApplicationDetruitFenetre(classe);
            Ecris("retire");
        }
    });
    Ecris("pret " + QByteArray::number(static_cast<qulonglong>(id)));
    return app.exec();
}

} // namespace

// One application for every test, offscreen, with a fixed font in pixels.
int main(int argc, char **argv)
{
    if (argc > 1 && std::strncmp(argv[1], "--aide-", 7) == 0)
        return Aide(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication app(argc, argv);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(13);
    QApplication::setFont(police);
    ::testing::InitGoogleTest(&argc, argv);
    int const r = RUN_ALL_TESTS();
    RoutinesGeneralesQt::ModulateurFont::LibereInstance();
    ThemesQt::DetruisToi();
    nbk::FileOperations::LibereTout();
    return r;
}
