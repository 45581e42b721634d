// The program's folders: where settings, cloud data and the network
// configuration's locations come from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "Quorvel/application-core/DossiersQuorvel.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/ReseauIni.h"

namespace {

QString QDossier(UniChemin const &u)
{
    return QString(u);
}

// The user's copy of the network configuration, in the test process's
// roaming folder; removed (and the instance released) on the way out.
class ConfigurationReseauUtilisateur {
public:
    explicit ConfigurationReseauUtilisateur(QByteArray const &texte)
    {
        QString const dossier = QDossier(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel());
        QDir().mkpath(dossier);
        monChemin = QDir(dossier).filePath(QStringLiteral("ReseauQuorvel.ini"));
        QFile fichier(monChemin);
        if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fichier.write(texte);
        ReseauIni::LibereSingleton();
    }
    ~ConfigurationReseauUtilisateur()
    {
        QFile::remove(monChemin);
        ReseauIni::LibereSingleton();
    }

private:
    QString monChemin;
};

TEST(DossiersQuorvel, NuvarisDansLeDossierLocalAvecUnSeulSeparateur)
{
    QString const local = QDossier(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel());
    ASSERT_FALSE(local.isEmpty());
    QString const nuvaris = QDossier(DonneDossierNuvaris());
    EXPECT_TRUE(nuvaris.endsWith(QStringLiteral("/Nuvaris"))) << qPrintable(nuvaris);
    EXPECT_FALSE(nuvaris.contains(QStringLiteral("//"))) << qPrintable(nuvaris);
    EXPECT_EQ(QDir::cleanPath(nuvaris), QDir::cleanPath(local + QStringLiteral("/Nuvaris")));
    // The roaming folder is another one: the cloud data never lands in it.
    EXPECT_NE(QDir::cleanPath(QDossier(DonneDossierDonneesItinerant())), QDir::cleanPath(local));
    EXPECT_EQ(QDossier(DonneDossierDonneesItinerant()),
              QDossier(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel()));
}

TEST(DossiersQuorvel, EmplacementsDeLaConfigurationReseau)
{
    struct Cas {
        char const *nom;
        QByteArray texte;
        char const *fichiers;
        char const *dicos;
    };
    Cas const cas[] = {
        {"les deux emplacements",
         "[GestionnaireReseau]\ntypReseauIni=1\n[Configuration]\nEmplacementFichPers=/srv/partage/perso\n"
         "EmplacementDicoPersoDefaut=/srv/dicos/équipe/\n",
         "/srv/partage/perso", "/srv/dicos/équipe/"},
        // A configuration that sets neither gives empty paths: callers fall
        // back on their own defaults.
        {"aucun emplacement", "[GestionnaireReseau]\ntypReseauIni=1\n[Configuration]\nAutre=1\n", "", ""},
        {"fichier tronqué", "[GestionnaireReseau]\ntypRes", "", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ConfigurationReseauUtilisateur config(c.texte);
        EXPECT_EQ(QDossier(DonneEmplacementFichiersPersonnelsReseau()), QString::fromUtf8(c.fichiers));
        EXPECT_EQ(QDossier(DonneDossierDefautDicoPersoReseau()), QString::fromUtf8(c.dicos));
    }
    // Without any configuration file: empty paths as well.
    ReseauIni::LibereSingleton();
    EXPECT_TRUE(DonneEmplacementFichiersPersonnelsReseau().EstVide());
    EXPECT_TRUE(DonneDossierDefautDicoPersoReseau().EstVide());
    ReseauIni::LibereSingleton();
}

} // namespace
