// The declared-ahead settings (their defaults) and the preferences' registry
// store, written only when something changed unless forced.

#include <gtest/gtest.h>

#include <QFile>

#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

TEST(ReglagesQuorvel, ValeursParDefaut)
{
    ReglagesQuorvel::Reinitialise();
    ReglagesQuorvel const &r = ReglagesQuorvel::Instance();
    EXPECT_EQ(r.DonneFenetreDemarrage(), ReglagesQuorvel::kDemarrageDictionnaires);
    EXPECT_TRUE(r.DonneAfficherNouveautes());
    EXPECT_TRUE(r.DonneAfficherPriseEnMain());
    EXPECT_EQ(r.DonneNumeroEdition(), 0);
    EXPECT_FALSE(r.DonnePersonnalisationQ12());
    EXPECT_EQ(r.DonneNbMaxDocumentsCorrectionMulti(), 1000);
    EXPECT_EQ(r.DonneTypeProxy(), 0);
    EXPECT_TRUE(QString(r.DonneAdresseProxy()).isEmpty());
    EXPECT_EQ(r.DonnePortProxy(), 0);
    EXPECT_FALSE(r.DonneSynchroFavoris());
    EXPECT_FALSE(r.DonneSynchroDicosPersos());
    EXPECT_FALSE(r.DonneSynchroReglages());
    EXPECT_FALSE(r.DonneSynchroAlertesMasquees());
    EXPECT_FALSE(r.DonneTriAlphabetiqueFavoris());
    EXPECT_STREQ(ReglagesQuorvel::kCleFenetreDemarrage, "preferences.fenetres.demarrage");
}

TEST(ReglagesQuorvel, UneCopieEstIndependante)
{
    ReglagesQuorvel::Reinitialise();
    ReglagesQuorvel copie(ReglagesQuorvel::Instance());
    copie.MetsFenetreDemarrage(ReglagesQuorvel::kDemarrageGuides);
    copie.MetsAdresseProxy(UniChaine(u"mandataire.exemple"));
    EXPECT_EQ(ReglagesQuorvel::Instance().DonneFenetreDemarrage(), ReglagesQuorvel::kDemarrageDictionnaires);
    ReglagesQuorvel::Instance().MetsAfficherNouveautes(false);
    EXPECT_TRUE(copie.DonneAfficherNouveautes());
    ReglagesQuorvel::Reinitialise();
    EXPECT_TRUE(ReglagesQuorvel::Instance().DonneAfficherNouveautes());
}

// What another reader of the registry sees under the preferences' group.
QVariant LuParAilleurs(char16_t const *cle)
{
    PrefsGeneralesQt lecteur(EnvironnementConnexion::DonneCleProduit(true), eModeAdaptateurs2, eAccesLecture);
    lecteur.Lis();
    return lecteur.Donne(UniChaine(cle));
}

TEST(PrefsQt, EcritSeulementCeQuiAChangeSaufForce)
{
    PrefsQt::LibereInstance();
    PrefsQt *prefs = PrefsQt::Instance();
    EXPECT_FALSE(prefs->EstModifiay());
    prefs->MetsValeur(UniChaine(u"fenetres_DPI/PriseEnMain/X"), 140);
    EXPECT_TRUE(prefs->EstModifiay());
    EXPECT_FALSE(LuParAilleurs(u"fenetres_DPI/PriseEnMain/X").isValid());
    prefs->Ecris(false);
    EXPECT_FALSE(prefs->EstModifiay());
    EXPECT_EQ(LuParAilleurs(u"fenetres_DPI/PriseEnMain/X").toInt(), 140);

    // A value cached without being marked is not written by an unforced write...
    prefs->DonnePrefsRegistre().Mets(UniChaine(u"fenetres_DPI/PriseEnMain/Y"), 60);
    prefs->Ecris(false);
    EXPECT_FALSE(LuParAilleurs(u"fenetres_DPI/PriseEnMain/Y").isValid());
    // ...but a forced one writes everything.
    prefs->Ecris(true);
    EXPECT_EQ(LuParAilleurs(u"fenetres_DPI/PriseEnMain/Y").toInt(), 60);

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
        prefs->Ecris(true);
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
