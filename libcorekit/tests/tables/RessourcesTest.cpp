#include <gtest/gtest.h>

#include <QFile>
#include <QTranslator>

// The library registers its resource bundle at load: Qt's French catalogues must be
// readable under ":/traductionQt/" and load as real catalogues.
TEST(Ressources, QtFrenchCataloguesAreRegisteredAtLoad)
{
    char const *chemins[] = {
        ":/traductionQt/0_qtbase_fr.qm",       ":/traductionQt/1_qt_help_fr.qm",
        ":/traductionQt/2_qtdeclarative_fr.qm", ":/traductionQt/3_qtlocation_fr.qm",
        ":/traductionQt/4_qtmultimedia_fr.qm",
    };
    for (char const *chemin : chemins) {
        QFile fichier(QString::fromUtf8(chemin));
        ASSERT_TRUE(fichier.exists()) << chemin;
        QTranslator traducteur;
        EXPECT_TRUE(traducteur.load(QString::fromUtf8(chemin))) << chemin;
        EXPECT_FALSE(traducteur.isEmpty()) << chemin;
    }
}
