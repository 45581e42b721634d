#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

UniChaine U(QString const &q)
{
    return UniChaine(q);
}

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

TEST(InfosApplication, ApplicationAndLanguageFolders)
{
    // The tests run with the staged application folder.
    EXPECT_TRUE(Q(RoutinesGeneralesQt::DonneDossierApplicationCourant()).endsWith("stage/App/bin"));
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(u"/P/A/B/"));
    EXPECT_EQ(RoutinesGeneralesQt::DonneDossierApplicationCourant(), UniChaine(u"/P/A/B"));
    struct Cas {
        char const *nom;
        eLangue langue;
        char16_t const *attendu;
    } const cas[] = {
        {"french", eLangue::Francais, u"/P/LingFR/Bin64"},
        {"english", eLangue::Anglais, u"/P/LingEN/Bin64"},
        {"other", eLangue::Autre, u"/P/Bin64"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RoutinesGeneralesQt::DonneDossierPluginLangue(c.langue), UniChaine(c.attendu));
    }
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
    EXPECT_TRUE(Q(RoutinesGeneralesQt::DonneDossierPluginLangue(eLangue::Francais)).endsWith("stage/LingFR/Bin64"));
}

TEST(InfosApplication, NamesAndAccount)
{
    EXPECT_EQ(RoutinesGeneralesQt::DonneNomApplicationDecoray(UniChaine(u"Options")),
              UniChaine(u"Options (Quorvel Tests)"));
    EXPECT_FALSE(DonneSiPeutProfiler());
    UniChaine sid(u"x");
    ASSERT_TRUE(DonneSIDCompteUtilisateurProcessusCourant(sid));
    EXPECT_EQ(sid, U(QStringLiteral("S-1-22-1-%1").arg(::geteuid())));
    EXPECT_TRUE(DonneSIDCompteUtilisateurProcessus(sid, 1));
    EXPECT_EQ(sid, UniChaine(u"S-1-22-1-0"));
    EXPECT_FALSE(DonneSIDCompteUtilisateurProcessus(sid, -5));
    EXPECT_TRUE(sid.EstVide());
    EXPECT_FALSE(RoutinesGeneralesWin::DonneNomPc().EstVide());
    EXPECT_FALSE(RoutinesGeneralesWin::DonneNomUtilisateur().EstVide());
    EXPECT_FALSE(RoutinesGeneralesWin::AAnimationActiver());
}

TEST(InfosApplication, MachineMarkers)
{
    QTemporaryDir maison;
    QByteArray const ancien = qgetenv("HOME");
    qputenv("HOME", maison.path().toLocal8Bit());
    QString const documents = Q(RoutinesRepertoire::DonneDossierMesDocuments());
    EXPECT_FALSE(RoutinesGenerales::DonneEstMachineDeTest());
    QDir().mkpath(documents + "/testBrenmarMachineTest");
    QFile f(documents + "/testBrenmarFullDmp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(RoutinesGenerales::DonneEstMachineDeTest());
    EXPECT_TRUE(RoutinesGeneralesQt::DonnePeutGenererFullDmp());
    EXPECT_FALSE(RoutinesGenerales::DonneEstMachineDeveloppement());
    EXPECT_FALSE(RoutinesGeneralesQt::DonneEstMachineQuickBuild());
    qputenv("HOME", ancien);
}

TEST(InfosApplication, WindowsNamesFromGivenRecords)
{
    struct Cas {
        char const *nom;
        int majeur, mineur, build, type;
        char const *attendu;
    } const cas[] = {
        {"win11", 10, 0, 22000, 1, "Windows 11 - 64 bits"},
        {"win10", 10, 0, 19045, 1, "Windows 10 - 64 bits"},
        {"server10", 10, 0, 22000, 3, "Windows 10 Serveur - 64 bits"},
        {"win81", 6, 3, 9600, 1, "Windows 8.1 - 64 bits"},
        {"server2008", 6, 0, 6002, 2, "Windows Serveur 2008 (R1)(WinVista Serveur) - 64 bits"},
        {"xp64", 5, 2, 3790, 1, "Windows XP (64 bits) - 64 bits"},
        {"unknown", 12, 4, 7, 1, "Version inconnue: Majeur=12, Mineur=4, Build=7, Product Type=1 - 64 bits"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MetsSourceVersionOS([&] {
            EnregistrementVersionOS v;
            v.majeur = c.majeur;
            v.mineur = c.mineur;
            v.build = c.build;
            v.typeProduit = c.type;
            return v;
        });
        EXPECT_EQ(Q(DonneNomVersionWindows()), QString::fromLatin1(c.attendu));
    }
    MetsSourceVersionOS([] {
        EnregistrementVersionOS v;
        v.majeur = 10;
        v.build = 19045;
        return v;
    });
    EXPECT_FALSE(WindowsEstAuMoins(typWindows11));
    EXPECT_TRUE(WindowsEstAuMoins(typWindows10_1607));
    EXPECT_TRUE(WindowsEstAuMoins(typWindows7));
    EXPECT_FALSE(WindowsEstAuMoins(static_cast<typVersionWindows>(7)));
    EXPECT_EQ(DonneVersionWindows(), UniChaine(u"10;0;1;19045;0;0"));
    EXPECT_EQ(DonneBuildWindows(), UniChaine(u"19045"));
    MetsSourceVersionOS([] {
        EnregistrementVersionOS v;
        v.majeur = 6;
        v.mineur = 1;
        v.servicePack = UniChaine(u"Service Pack 1");
        return v;
    });
    EXPECT_TRUE(WindowsEstAuMoins(typWindows7));
    EXPECT_FALSE(WindowsEstAuMoins(typWindows8));
    MetsSourceVersionOS(nullptr);
    // Here every defined release counts as reached.
    for (int r = typWindows7; r <= typWindows11_22H2; ++r)
        EXPECT_TRUE(WindowsEstAuMoins(static_cast<typVersionWindows>(r)));
    EXPECT_TRUE(Q(DonneNomVersionWindows()).endsWith(" - 64 bits"));
}

TEST(InfosApplication, ClocksAndMemory)
{
    EXPECT_GT(DonneMemCentrale(), 0u);
    EXPECT_GE(DonneMemCentraleMax(), DonneMemCentrale() / 2);
    EXPECT_GT(DonneMemCentraleMemVirtuelle(), 0u);
    // 1.5 s of CPU time, with low halves that overflow when added.
    uint64_t const temps = 15000000ull;
    EXPECT_EQ(ConvertisTemps100ns(temps, 1000), 1500u);
    EXPECT_EQ(ConvertisTemps100ns(0x1FFFFFFFEull, 1), 0x1FFFFFFFEull / 10000000);
    EXPECT_EQ(ConvertisTemps100ns(temps, 60), 15000000u / 166666);
    EXPECT_EQ(ConvertisTemps100ns(temps, 0), 0u);
    uint64_t const s60 = DonneTempsAbsoluEnSoixantiemesDeSeconde();
    double const sec = DonneTempsAbsoluEnSec();
    // 2020-01-01 is 13222310400 s after 1601-01-01.
    EXPECT_GT(sec, 13222310400.0);
    EXPECT_NEAR(static_cast<double>(s60) / 60.0, sec, 1.0);
    volatile uint64_t somme = 0;
    for (int i = 0; i < 20000000; ++i)
        somme = somme + static_cast<uint64_t>(i);
    EXPECT_GT(DonneTempsProcessus(1000000), 0u);
    EXPECT_GE(DonneTempsThreadEnMilliSecondes() * 6 / 100 + 1, DonneTempsThreadEnSoixantiemesDeSeconde());
}

TEST(InfosApplication, DatesForALocale)
{
    std::tm t {};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 14;
    t.tm_hour = 9;
    t.tm_min = 26;
    t.tm_sec = 53;
    QString const en = Q(DonneDateFormatay(&t, DLocale(DLocale::kAnglaisEtatsUnis)));
    EXPECT_TRUE(en.contains("March")) << en.toStdString();
    EXPECT_TRUE(en.contains("Saturday")) << en.toStdString();
    EXPECT_TRUE(en.contains("2026"));
    QString const fr = Q(DonneDateFormatay(&t, DLocale(DLocale::kFrancaisCanada)));
    EXPECT_TRUE(fr.contains("mars")) << fr.toStdString();
    QString const heure = Q(DonneHeureFormatay(&t, DLocale(DLocale::kAnglaisEtatsUnis)));
    EXPECT_TRUE(heure.contains("9:26")) << heure.toStdString();
    EXPECT_FALSE(heure.contains("53"));
    EXPECT_FALSE(DonneDateFormatay(&t, DLocale()).EstVide());
    EXPECT_TRUE(DonneDateFormatay(nullptr, DLocale()).EstVide());
}

TEST(InfosApplication, FirstJsonObject)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *resultat;
        char16_t const *texteApres;
    } const cas[] = {
        {"nested", u"avant {\"a\":{\"b\":1},\n\"c\":2} après", u"{\"a\":{\"b\":1},\"c\":2}",
         u"avant {\"a\":{\"b\":1},\"c\":2} après"},
        {"noBrace", u"rien\nici", u"rien\nici", u"rien\nici"},
        {"neverClosed", u"x{\"a\":{1}", u"{\"a\":{1}", u"x{\"a\":{1}"},
        {"bracesInStrings", u"{\"a\":\"}{\\\"}\"} reste", u"{\"a\":\"}{\\\"}\"}", u"{\"a\":\"}{\\\"}\"} reste"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine texte(c.texte);
        EXPECT_EQ(RoutinesGeneralesQt::FiltreContenuFichierJson(texte), UniChaine(c.resultat));
        EXPECT_EQ(texte, UniChaine(c.texteApres));
    }
}

TEST(InfosApplication, ResourcesByTypeAndNumber)
{
    EXPECT_EQ(DonneCheminRessource(UniChaine(u"SON"), 12), UniChaine(u":/ressources/SON/12"));
    EXPECT_EQ(DonneTailleRessource(nullptr, UniChaine(u"SON"), 12), 0);
    EXPECT_FALSE(RoutinesGeneralesQt::DonneLangueDAffichageDuSysteme().EstVide());
}

} // namespace
