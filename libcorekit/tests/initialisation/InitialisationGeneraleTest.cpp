// Runs in a process of its own, once per interface language (the test's
// environment sets LANGUAGE and QUORVEL_TEST_LANGUE): the hook makes the
// process's one application object.
#include "libcorekit/settings/InitialisationGenerale.h"

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

std::string LangueAttendue()
{
    QByteArray const langue = qgetenv("QUORVEL_TEST_LANGUE");
    return langue.isEmpty() ? std::string("fr") : langue.toStdString();
}

TEST(InitialisationGenerale, RunsTheRegisteredCallsOnceInOrderAndInstallsQtCataloguesInFrench)
{
    InitialisationGenerale::InitLePlusTotPossible(DLocale(), true);
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    std::vector<int> appels;
    InitialisationGenerale::AjouterAuxAppelsApresQApp([&] { appels.push_back(1); });
    InitialisationGenerale::AjouterAuxAppelsApresQApp([&] {
        appels.push_back(2);
        // Registered while the calls run: waits for the next round.
        InitialisationGenerale::AjouterAuxAppelsApresQApp([&] { appels.push_back(3); });
    });
    InitialisationGenerale::InitApresQApp();
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(appels, (std::vector<int>{1, 2}));
    EXPECT_EQ(QCoreApplication::arguments().size(), 1);

    QString const annuler = QCoreApplication::translate("QPlatformTheme", "Cancel");
    int const traducteurs = QCoreApplication::instance()->findChildren<QTranslator *>().size();
    if (LangueAttendue() == "fr") {
        EXPECT_EQ(annuler, QStringLiteral("Annuler"));
        EXPECT_GT(traducteurs, 0);
    } else {
        EXPECT_EQ(annuler, QStringLiteral("Cancel"));
        EXPECT_EQ(traducteurs, 0);
    }

    appels.clear();
    InitialisationGenerale::InitApresQApp();
    EXPECT_EQ(appels, (std::vector<int>{3}));
    appels.clear();
    InitialisationGenerale::InitApresQApp();
    EXPECT_TRUE(appels.empty()) << "each call runs once";
}

} // namespace
