// The staged program's first start after version 11: the settings of version
// 11 are carried over once, the first-run sequence runs (its pages skipped and
// logged while no personalisation window exists), and a second start migrates
// nothing again.

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include "Quorvel/application/CAppWin.h"
#include "Quorvel/tests/bout-en-bout/LancementQuitte.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

// One whole start and quit of the staged program: its pid when it ended with
// code 0, or none.
std::optional<qint64> LancePuisQuittePremierDemarrage(QString &erreurs)
{
    std::optional<essais_bout_en_bout::FinProgramme> const fin = essais_bout_en_bout::LancePuisQuitte(erreurs);
    if (!fin || fin->code != 0)
        return std::nullopt;
    return fin->pid;
}

QString BoiteNoirePremierDemarrage(qint64 pid)
{
    QDir const dossier(QString(RoutinesConnexionQuorvel::DonneDossierUtilisateurQuorvel()));
    QString lignes;
    for (QString const &nom : dossier.entryList({QStringLiteral("BoiteNoirePermanenteQ12*.log")}, QDir::Files)) {
        QFile f(dossier.filePath(nom));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (QString const &ligne : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (ligne.contains(QStringLiteral("[%1-").arg(pid)))
                lignes += ligne + u'\n';
    }
    return lignes;
}

QVariant ValeurPremierDemarrage(char16_t const *version, QString const &cle)
{
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(true, version), eModeDirect, eAccesLecture);
    return prefs.Donne(UniChaine(cle));
}

TEST(PremierDemarrage, ReglagesDeLaVersionOnzeReprisUneFois)
{
    ASSERT_TRUE(QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).isExecutable());
    // A user of version 11 who never ran version 12.
    QFile::remove(nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur));
    {
        PrefsGeneralesQt silence(UniChaine(QStringLiteral("HKEY_CURRENT_USER/") +
                                           QString(CAppWin::DonneCleInstallationSilencieuse())),
                                 eModeDirect, eAccesLectureEcriture);
        ASSERT_TRUE(silence.Mets(UniChaine(u"SilForcay"), QVariant(1)));
        PrefsGeneralesQt onze(EnvironnementConnexion::DonneCleProduit(true, u"11.0"), eModeDirect, eAccesLectureEcriture);
        ASSERT_TRUE(onze.Mets(UniChaine(u"Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("onze")));
        ASSERT_TRUE(onze.Mets(UniChaine(u"Adaptateurs2/dicoPerso/chaineDicoPerso"), QStringLiteral("perso.dic")));
        ASSERT_TRUE(onze.Mets(UniChaine(u"Adaptateurs2/preferences/synchronisation/personnalisationQ11"), true));
    }
    QString erreurs;
    std::optional<qint64> const premier = LancePuisQuittePremierDemarrage(erreurs);
    ASSERT_TRUE(premier) << qPrintable(erreurs);
    EXPECT_EQ(ValeurPremierDemarrage(u"12.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3")).toString(),
              QStringLiteral("onze"));
    EXPECT_EQ(ValeurPremierDemarrage(u"12.0", QStringLiteral("Installation/preferencesDejaImportayQ11")).toInt(), 1);
    EXPECT_EQ(ValeurPremierDemarrage(u"12.0", QStringLiteral("Installation/preferencesMigrationLingQ10")).toInt(), 1);
    QString const journal = BoiteNoirePremierDemarrage(*premier);
    EXPECT_TRUE(journal.contains(QStringLiteral("Migration 11 : début"))) << qPrintable(journal.right(3000));
    EXPECT_TRUE(journal.contains(QStringLiteral("Migration 11 : fin")));
    // The first-run sequence ran without its window.
    EXPECT_TRUE(journal.contains(QStringLiteral("aucune fenêtre"))) << qPrintable(journal.right(3000));
    // The staged program's folder is its installation, configuration program
    // beside it or not: its pages and documents are found there.
    EXPECT_TRUE(journal.contains(QStringLiteral("Dossier du programme : ") +
                                 QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).canonicalPath()))
        << qPrintable(journal.left(3000));

    // Changed in the older key after the first start: not carried over again.
    {
        PrefsGeneralesQt onze(EnvironnementConnexion::DonneCleProduit(true, u"11.0"), eModeDirect, eAccesLectureEcriture);
        ASSERT_TRUE(onze.Mets(UniChaine(u"Adaptateurs/favoris/filtresFavoris3"), QStringLiteral("plus tard")));
    }
    std::optional<qint64> const second = LancePuisQuittePremierDemarrage(erreurs);
    ASSERT_TRUE(second) << qPrintable(erreurs);
    EXPECT_EQ(ValeurPremierDemarrage(u"12.0", QStringLiteral("Adaptateurs/favoris/filtresFavoris3")).toString(),
              QStringLiteral("onze"));
    EXPECT_FALSE(BoiteNoirePremierDemarrage(*second).contains(QStringLiteral("Migration")));
}

} // namespace
