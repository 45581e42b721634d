// The native-window host on a real X server (run under xvfb-run, xcb platform):
// a helper process shows a window, the test hosts it by its id, and a dialog
// given the host as parent gets that window as its transient parent and is
// centred over it.

#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "libguikit/desktop/HoteFenetreNative.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

QRect const kGeometrieAide(300, 200, 400, 300);

// The helper: shows its window, says its id, and ends when its input closes.
int Aide(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre d'un autre programme"));
    fenetre.setGeometry(kGeometrieAide);
    fenetre.show();
    if (!QTest::qWaitForWindowExposed(&fenetre))
        return 1;
    std::printf("%llu\n", static_cast<unsigned long long>(fenetre.winId()));
    std::fflush(stdout);
    QSocketNotifier entree(0, QSocketNotifier::Read);
    QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        char ligne[64];
        if (std::fgets(ligne, sizeof ligne, stdin) == nullptr)
            app.quit();
    });
    return app.exec();
}

TEST(HoteFenetreNative, ADialogOnAnotherProgramsWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QProcess aide;
    aide.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--aide-fenetre")});
    ASSERT_TRUE(aide.waitForStarted(10000));
    ASSERT_TRUE(aide.waitForReadyRead(20000)) << aide.readAllStandardError().toStdString();
    WId const id = aide.readLine().trimmed().toULongLong();
    ASSERT_NE(id, 0u);

    DHoteFenetreNative hote(id);
    ASSERT_NE(hote.FenetreNative(), nullptr);
    EXPECT_TRUE(hote.FenetreNativeExiste());
    QRect const r = hote.RectangleFenetreNative();
    EXPECT_EQ(r.size(), kGeometrieAide.size());

    QDialog dialogue(&hote);
    dialogue.resize(200, 120);
    RoutinesFenetre::CentrageWidgetDansParentOuEcran(&dialogue, false);
    dialogue.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
    ASSERT_NE(dialogue.windowHandle(), nullptr);
    EXPECT_EQ(dialogue.windowHandle()->transientParent(), hote.FenetreNative());
    QPoint const ecart = dialogue.frameGeometry().center() - r.center();
    EXPECT_LE(ecart.manhattanLength(), 4) << "dialog at " << dialogue.x() << "," << dialogue.y() << ", window at "
                                          << r.x() << "," << r.y();

    // The other program goes: its window no longer exists, and the screen's
    // rule applies.
    aide.closeWriteChannel();
    EXPECT_TRUE(aide.waitForFinished(10000));
    EXPECT_FALSE(hote.FenetreNativeExiste());
    QDialog autre(&hote);
    autre.resize(200, 120);
    RoutinesFenetre::CentrageWidgetDansParentOuEcran(&autre, false);
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(ecran.contains(QRect(autre.pos(), autre.size())));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--aide-fenetre") == 0)
        return Aide(argc, argv);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
