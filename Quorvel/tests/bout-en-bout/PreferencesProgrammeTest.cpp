// The staged program's preferences across two runs: the first leaves the
// catalogue's keys in the user hive's "Adaptateurs2" group and a current
// settings set "ReglagesCourants.aprf" in the application-data folder; a value
// changed in the hive and a linguistic value changed in the set file between
// the runs are read by the second run and written back.

#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include "Quorvel/application/CAppWin.h"
#include "Quorvel/tests/bout-en-bout/LancementQuitte.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

// One whole start and quit of the staged program: its exit code, or none.
std::optional<int> LancePuisQuittePreferences(QString &erreurs)
{
    std::optional<essais_bout_en_bout::FinProgramme> const fin = essais_bout_en_bout::LancePuisQuitte(erreurs);
    return fin ? std::optional<int>(fin->code) : std::nullopt;
}

QString GroupeAdaptateurs2Essai()
{
    QString chemin = QString(EnvironnementConnexion::DonneCleProduit(true));
    chemin.remove(0, chemin.indexOf(QLatin1Char('/')) + 1);
    return chemin + QStringLiteral("/Adaptateurs2/");
}

QJsonObject LisJsonEssai(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}

TEST(PreferencesProgramme, DeuxLancementsGardentLesPreferences)
{
    // No modal box may wait for a user.
    PrefsGeneralesQt silence(UniChaine(QStringLiteral("HKEY_CURRENT_USER/") +
                                       QString(CAppWin::DonneCleInstallationSilencieuse())),
                             eModeDirect, eAccesLectureEcriture);
    ASSERT_TRUE(silence.Mets(UniChaine(u"SilForcay"), QVariant(1)));
    QString const donnees = QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel());
    QString const jeu = donnees + QStringLiteral("/ReglagesCourants.aprf");
    QFile::remove(jeu);
    QString const ruche = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    QString const cleEdition = GroupeAdaptateurs2Essai() + QStringLiteral("preferences/numeroEditionQuorvel");

    QString erreurs;
    ASSERT_EQ(LancePuisQuittePreferences(erreurs), 0) << qPrintable(erreurs);
    {
        QSettings lecteur(ruche, QSettings::IniFormat);
        EXPECT_EQ(lecteur.value(GroupeAdaptateurs2Essai() + QStringLiteral("preferences/fenetres/demarrage")).toString(),
                  QStringLiteral("dw:1"));
        EXPECT_TRUE(lecteur.value(cleEdition).toString().startsWith(QStringLiteral("dw:")));
    }
    QJsonObject document = LisJsonEssai(jeu);
    QJsonObject const attributs = document.value(QStringLiteral("attributs")).toObject();
    EXPECT_TRUE(attributs.value(QStringLiteral("Courant")).toBool());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))
                    .match(attributs.value(QStringLiteral("Identifiant")).toString())
                    .hasMatch());

    // Between the runs: one value of the hive, one linguistic boolean of the set.
    {
        QSettings ecrivain(ruche, QSettings::IniFormat);
        ecrivain.setValue(cleEdition, QStringLiteral("dw:77"));
    }
    QJsonObject prefs = document.value(QStringLiteral("prefs")).toObject();
    QString groupe, cle;
    bool valeur = false;
    for (auto g = prefs.begin(); g != prefs.end() && cle.isEmpty(); ++g)
        for (auto v = g.value().toObject().begin(); v != g.value().toObject().end(); ++v)
            if (v.value().isBool()) {
                groupe = g.key();
                cle = v.key();
                valeur = v.value().toBool();
                break;
            }
    ASSERT_FALSE(cle.isEmpty()) << "the current set holds no linguistic boolean";
    QJsonObject sous = prefs.value(groupe).toObject();
    sous.insert(cle, !valeur);
    prefs.insert(groupe, sous);
    document.insert(QStringLiteral("prefs"), prefs);
    {
        QFile f(jeu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(document).toJson());
    }

    ASSERT_EQ(LancePuisQuittePreferences(erreurs), 0) << qPrintable(erreurs);
    {
        QSettings lecteur(ruche, QSettings::IniFormat);
        EXPECT_EQ(lecteur.value(cleEdition).toString(), QStringLiteral("dw:77"));
    }
    QJsonObject const relu = LisJsonEssai(jeu);
    EXPECT_EQ(relu.value(QStringLiteral("prefs")).toObject().value(groupe).toObject().value(cle), QJsonValue(!valeur));
    EXPECT_EQ(relu.value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Identifiant")),
              attributs.value(QStringLiteral("Identifiant")));
}

} // namespace
