// The preferences' registry store as the windows use it: values cached until
// the store is written, and a damaged hive read as no value.

#include <gtest/gtest.h>

#include <QFile>

#include "Quorvel/preferences/PrefsQt.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

// What another reader of the registry sees under the preferences' group.
QVariant LuParAilleurs(char16_t const *cle)
{
    PrefsGeneralesQt lecteur(EnvironnementConnexion::DonneCleProduit(true), eModeAdaptateurs2, eAccesLecture);
    lecteur.Lis();
    return lecteur.Donne(UniChaine(cle));
}

TEST(PrefsQt, EcritLesValeursEnCacheAuMomentVoulu)
{
    PrefsQt::LibereInstance();
    PrefsQt *prefs = PrefsQt::Instance();
    prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), 140);
    EXPECT_TRUE(prefs->EstModifiay());
    EXPECT_FALSE(LuParAilleurs(u"fenetres_DPI/PriseEnMain/X").isValid());
    // The flag true asks for nothing to be written.
    EXPECT_TRUE(prefs->Ecris(true));
    EXPECT_FALSE(LuParAilleurs(u"fenetres_DPI/PriseEnMain/X").isValid());
    EXPECT_TRUE(prefs->Ecris(false));
    EXPECT_FALSE(prefs->EstModifiay());
    EXPECT_EQ(LuParAilleurs(u"fenetres_DPI/PriseEnMain/X").toInt(), 140);

    // A new instance reads what was written.
    PrefsQt::LibereInstance();
    EXPECT_EQ(PrefsQt::Instance()->DonneValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), -1).toInt(), 140);
    EXPECT_EQ(PrefsQt::Instance()->DonneValeur(UniChaine(u"fenetres_DPI/Absente"), -1).toInt(), -1);
    PrefsQt::LibereInstance();
}

// A damaged or truncated hive file reads as no stored value, never as a crash.
TEST(PrefsQt, RucheEndommagee)
{
    QString const fichier = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    QFile original(fichier);
    QByteArray sauvegarde;
    bool const existait = original.open(QIODevice::ReadOnly);
    if (existait) {
        sauvegarde = original.readAll();
        original.close();
    }
    QByteArray const contenus[] = {
        QByteArray("[Software%5CBrenmar"),
        QByteArray("\x00\xff\xfe[[[=\n=\n\x01", 11),
        QByteArray("[HKEY_CURRENT_USER]\nAdaptateurs2\\fenetres_DPI\\PriseEnMain\\X=@Variant(\0\0\0"),
    };
    for (QByteArray const &contenu : contenus) {
        SCOPED_TRACE(contenu.toHex().toStdString());
        {
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contenu);
        }
        PrefsQt::LibereInstance();
        PrefsQt *prefs = PrefsQt::Instance();
        EXPECT_EQ(prefs->DonneValeur(UniChaine(u"fenetres_DPI/PriseEnMain/Absente"), -1).toInt(), -1);
        prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), 5);
        prefs->Ecris(false);
    }
    PrefsQt::LibereInstance();
    QFile f(fichier);
    if (existait) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(sauvegarde);
    } else {
        f.remove();
    }
}

} // namespace
