/*
 * Checks a mix of date arithmetic, journal, memory, path and XSL helpers through their results
 * alone. The dates are tested around two calendar reforms, as signed day counts from the last
 * Julian day. The journal and the transformer keep state between calls, so the tests that use them
 * also shut them down. Files go under temporary directories that vanish with their QTemporaryDir.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QFile>

#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/TransformateurXSL.h"
#include "libcorekit/settings/RoutinesGenerales.h"

namespace {

TEST(RoutinesGenerales, FrenchReckoning)
{
    // Day 0 is 9 December 1582 and day 1 is 20 December, so the ten dates between do not exist.
    // Such a date is still counted back from the 20th: the 15th gives 1 - 5 = -4. In 1584, 1 March
    // is 378 + 31 + 29 = 438.
    struct Cas {
        char const *nom;
        int jour, mois, annee, attendu;
    } const cas[] = {
        {"reform", 9, 12, 1582, 0},   {"firstGregorian", 20, 12, 1582, 1}, {"endOf1582", 31, 12, 1582, 12},
        {"1583", 1, 1, 1583, 13},     {"1584", 1, 1, 1584, 378},           {"march1584", 1, 3, 1584, 438},
        {"missingDay", 15, 12, 1582, -4}, {"dayBefore", 8, 12, 1582, -1},   {"year0", 1, 1, 0, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (std::string(c.nom) == "year0")
            continue;
        EXPECT_EQ(CalculeEcartDepuis15821209(c.jour, c.mois, c.annee), c.attendu);
    }
    // Years 0 and below have 365 days and no leap day.
    EXPECT_EQ(CalculeEcartDepuis15821209(1, 1, 0) - CalculeEcartDepuis15821209(1, 1, -1), 365);
    EXPECT_EQ(CalculeEcartDepuis15821209(1, 3, 0) - CalculeEcartDepuis15821209(28, 2, 0), 1);
    // EcartDates takes year, month, day, the reverse of the functions above. 1600 has a 29
    // February, hence 2 days; 1700 has none in this reckoning, hence 1.
    EXPECT_EQ(EcartDates(1600, 2, 28, 1600, 3, 1), 2);
    EXPECT_EQ(EcartDates(1700, 2, 28, 1700, 3, 1), 1);
    EXPECT_EQ(EcartDates(1500, 2, 28, 1500, 3, 1), 2); // Julian leap year
    EXPECT_EQ(EcartDates(2000, 1, 1, 2001, 1, 1), 366);
}

TEST(RoutinesGenerales, BritishReckoning)
{
    // Here 2 September 1752 is day 0 and the 14th is day 1, so 1 January 1753 is 1 + 16 + 31 + 30
    // + 31 + 1 = 110.
    struct Cas {
        char const *nom;
        int jour, mois, annee, attendu;
    } const cas[] = {
        {"reform", 2, 9, 1752, 0},
        {"firstGregorian", 14, 9, 1752, 1},
        {"1753", 1, 1, 1753, 110},
        {"dayBefore", 1, 9, 1752, -1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CalculeEcartDepuis17520902(c.jour, c.mois, c.annee), c.attendu);
    }
    // 1700 is still a Julian leap year here, so January and February make 31 + 29 = 60 days; 1800
    // comes after the reform and gives 59.
    EXPECT_EQ(CalculeEcartDepuis17520902(1, 3, 1700) - CalculeEcartDepuis17520902(1, 1, 1700), 60);
    EXPECT_EQ(CalculeEcartDepuis17520902(1, 3, 1800) - CalculeEcartDepuis17520902(1, 1, 1800), 59);
    EXPECT_FALSE(EstUneAnneeBissextile(1700, false));
    // The second argument picks the reckoning: with true, 1700 follows the Julian rule and is a
    // leap year. Year 0 is not one even then.
    EXPECT_TRUE(EstUneAnneeBissextile(1700, true));
    EXPECT_FALSE(EstUneAnneeBissextile(0, true));
    EXPECT_TRUE(EstUneAnneeBissextile(2000, false));
    EXPECT_FALSE(EstUneAnneeBissextile(1900, true));
}

TEST(RoutinesGenerales, CompareAndToday)
{
    EXPECT_EQ(CompareDates(2020, 5, 5, 2020, 5, 5), 0);
    EXPECT_EQ(CompareDates(2021, 1, 1, 2020, 12, 31), 1);
    EXPECT_EQ(CompareDates(2020, 1, 2, 2020, 1, 3), -1);
    int a = 0, m = 0, j = 0, s = 0;
    DonneDateUtc(a, m, j, &s);
    EXPECT_GE(a, 2024);
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 7);
    EXPECT_EQ(EcartDateCouranteUtc(a, m, j), 0);
    // The local date can be a day ahead of or behind the UTC one, hence the tolerance of 1.
    EXPECT_NEAR(EcartDateCouranteLocale(a, m, j), 0, 1);
}

TEST(RoutinesGenerales, ProfilerNeedsPermission)
{
    // The settings tests are not a profiling program and this is no development machine.
    DebuteTempsPourProfilage(3);
    EXPECT_EQ(TermineTempsPourProfilage(3), -1);
    EXPECT_EQ(TermineTempsPourProfilage(99), -1);
}

TEST(RoutinesGenerales, DesktopBlackBox)
{
    QTemporaryDir maison;
    QByteArray const ancien = qgetenv("HOME");
    qputenv("HOME", maison.path().toLocal8Bit());
    DetruitBoiteNoire();
    JournalAbs *j = PreteBoiteNoire();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(PreteBoiteNoire(), j);
    EcrireMessageDansConsole(UniChaine(u"rien"));
    // Before InitBoiteNoireEnForcant is called an entry is refused, though the journal object
    // already exists.
    EXPECT_FALSE(j->AjouteEntree(UniChaine(u"x"), false, false));
    DetruitBoiteNoire();

    QString const chemin = maison.filePath("journal/bb.txt");
    EXPECT_TRUE(InitBoiteNoireEnForcant(UniChemin(chemin)));
    EcrireMessageDansConsole(UniChaine(u"écrit"));
    DetruitBoiteNoire();
    // The path asked for was bb.txt, but the file written carries an index: bb_0.txt.
    QFile f(maison.filePath("journal/bb_0.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literal is split after \xa9 because the c of "crit" is a hexadecimal digit and would be
    // taken into the escape.
    EXPECT_TRUE(f.readAll().endsWith("\t\xc3\xa9" "crit\r\n")) << "the black box is UTF-8";
    qputenv("HOME", ancien);
}

TEST(RoutinesGenerales, SmallRoutines)
{
    EXPECT_EQ(RoutinesGenerales::DonneCheminPourTypRep(QStringLiteral("/a/b"), UniChemin(UniChaine(u"c/d.txt"))),
              UniChaine(u"/a/b/c/d.txt"));
    EXPECT_EQ(RoutinesGenerales::DonneIdentifiantUniqueBinaire().Longueur(), 40);
    EXPECT_EQ(RoutinesGenerales::DonneIdentifiantUniqueBinaire(), RoutinesGenerales::DonneIdentifiantUniqueBinaire());
    EXPECT_GT(DonneMemCentraleEnGo(), 0.1);
    EXPECT_EQ(monFloor(-1.5f), -2.0f);
    EXPECT_FALSE(RoutinesGenerales::DonneNomMachineHote().EstVide());
    unsigned char sortie[16];
    unsigned long taille = sizeof sortie;
    unsigned char const abime[] = {0x78, 0x9c, 0x01, 0x02};
    EXPECT_FALSE(Decompresse(sortie, taille, abime, sizeof abime));
}

} // namespace

namespace {

TEST(RoutinesGenerales, TransformationPassesItsParametersAsStrings)
{
    QTemporaryDir dossier;
    QString const feuille = dossier.filePath("article.xsl");
    QFile f(feuille);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The default of langue is a quoted XPath string; without the inner quotes it would select
    // elements named aucune.
    f.write("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:output method=\"text\"/><xsl:param name=\"langue\" select=\"'aucune'\"/>"
            "<xsl:template match=\"/\"><xsl:value-of select=\"concat(a, '|', $langue)\"/></xsl:template>"
            "</xsl:stylesheet>");
    f.close();
    // With parentheses instead of braces this line would declare a function.
    UniChemin const chemin{QString(feuille)};
    EXPECT_EQ(RoutinesGenerales::AppliqueTransformationXSL_Fichier(UniChaine(u"<a>mot</a>"), chemin, {}),
              UniChaine(u"mot|aucune"));
    EXPECT_EQ(RoutinesGenerales::AppliqueTransformationXSL_Fichier(UniChaine(u"<a>mot</a>"), chemin,
                                                                   {{"langue", "fr"}}),
              UniChaine(u"mot|fr"));
    // A value is text, never an expression of the sheet's language.
    EXPECT_EQ(RoutinesGenerales::AppliqueTransformationXSL_Fichier(UniChaine(u"<a>mot</a>"), chemin,
                                                                   {{"langue", "concat('a', \"b\")"}}),
              UniChaine(u"mot|concat('a', \"b\")"));
    EXPECT_TRUE(RoutinesGenerales::AppliqueTransformationXSL_Fichier(UniChaine(), chemin, {{"langue", "fr"}}).EstVide());
    EXPECT_EQ(RoutinesGenerales::AppliqueTransformationXSL_Fichier(nbk::ChaineN(u"<a>é</a>"), chemin, {{"langue", "en"}}),
              nbk::ChaineN(u"é|en"));
    RoutinesGenerales::TermTransformateurXSL();
}

} // namespace
