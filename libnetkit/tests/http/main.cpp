#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"
#include "libnetkit/tests/http/SoutienHttp.h"
#include "libnetkit/tests/serveurs/ServeurHttpTest.h"

// The HTTP client's tests run against servers they start on 127.0.0.1. The client
// trusts the tests' CA and logs into a black box of a temporary folder, at the
// Debug level, which the log tests read back.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir journal(QStringLiteral("/tmp/qnetkit-XXXXXX"));
    if (!journal.isValid())
        return 2;
    soutien_http::CheminJournal() = journal.filePath(QStringLiteral("BoiteNoire.txt"));
    RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(UniChemin(soutien_http::CheminJournal()));
    Journalisation::MetsNiveau(NiveauDebug);
    serveurs_test::Approuve();
    int const r = RUN_ALL_TESTS();
    RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
    return r;
}
