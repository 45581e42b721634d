/*
 * Checks the launch journal, a text of entries kept in the preferences under "Lancement", with the
 * previous generation under "Lancement2". Tests of the entry format need no stored value; the
 * others put a known state in the store, append an entry and read both values back. Since those
 * values outlive a test, the fixture clears them before and after each one. The last test goes
 * below the store and overwrites the hive file itself.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QVariant>

#include "Quorvel/application/JournalLancement.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

class JournalLancementTest : public ::testing::Test {
protected:
    void SetUp() override { Efface(); }
    void TearDown() override { Efface(); }

    // Opens the key that the journal itself names, with a new object for each operation, so no
    // test relies on an object opened before the append.
    static PrefsGeneralesQt Store()
    {
        return PrefsGeneralesQt(JournalLancement::DonneCleJournalLancement(), eModeDirect, eAccesLectureEcriture);
    }
    static void Efface()
    {
        PrefsGeneralesQt prefs = Store();
        prefs.Detruit(UniChaine(u"Lancement"));
        prefs.Detruit(UniChaine(u"Lancement2"));
    }
    // The default is an invalid QVariant, which lets a test tell a missing value from an empty
    // text.
    static QVariant Valeur(char16_t const *nom) { return Store().Donne(UniChaine(nom), QVariant(), true); }
    // A failed ASSERT_TRUE leaves just this helper: the failure is recorded, but the calling test
    // carries on.
    static void Ecris(char16_t const *nom, QVariant const &valeur) { ASSERT_TRUE(Store().Mets(UniChaine(nom), valeur)); }
};

// Milliseconds are written as a plain number, not as a decimal fraction: 45 ms after second 3
// gives "3.45", and 0 gives "0.0". The letter is O for an opening and F otherwise, followed by the
// process number.
TEST_F(JournalLancementTest, EntreeFormateeSansZerosEnTete)
{
    struct Cas {
        QDateTime instant;
        bool ouverture;
        int64_t pid;
        char const *attendu;
    };
    Cas const cas[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 45), Qt::UTC), true, 1234, "(2024/3/5 9:7:3.45)O:1234"},
        {QDateTime(QDate(2024, 3, 5), QTime(9, 41, 0, 117), Qt::UTC), false, 1234, "(2024/3/5 9:41:0.117)F:1234"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), true, 4194304,
         "(2026/12/31 23:59:59.999)O:4194304"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0, 0), Qt::UTC), false, 1, "(2025/1/1 0:0:0.0)F:1"},
        // Another zone is written in UTC.
        {QDateTime(QDate(2024, 3, 5), QTime(10, 7, 3, 45), Qt::OffsetFromUTC, 3600), true, 7,
         "(2024/3/5 9:7:3.45)O:7"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(QString(JournalLancement::FormateEntreeJournalLancement(c.instant, c.ouverture, c.pid)),
                  QString::fromUtf8(c.attendu));
}

// The time comes from the clock, so just the opening bracket and the part after the time can be
// compared.
TEST_F(JournalLancementTest, EntreeDuProcessusCourant)
{
    QString const ouverture = JournalLancement::DonneEntreeJournalLancement(true);
    QString const fin = JournalLancement::DonneEntreeJournalLancement(false);
    QString const pid = QString::number(QCoreApplication::applicationPid());
    EXPECT_TRUE(ouverture.startsWith(u'(')) << ouverture.toStdString();
    EXPECT_TRUE(ouverture.endsWith(QStringLiteral(")O:") + pid)) << ouverture.toStdString();
    EXPECT_TRUE(fin.endsWith(QStringLiteral(")F:") + pid)) << fin.toStdString();
}

// The separator depends on whether a value exists: a missing one takes the entry alone, while a
// stored text, even an empty one, gets ", " first.
TEST_F(JournalLancementTest, PremiereEntreeSansSeparateurPuisAjouts)
{
    AjouteEntreeJournalLancement(UniChaine(u"(2024/3/5 9:7:3.45)O:1234"));
    EXPECT_EQ(Valeur(u"Lancement").toString(), QStringLiteral("(2024/3/5 9:7:3.45)O:1234"));
    AjouteEntreeJournalLancement(UniChaine(u"(2024/3/5 9:41:0.117)F:1234"));
    EXPECT_EQ(Valeur(u"Lancement").toString(),
              QStringLiteral("(2024/3/5 9:7:3.45)O:1234, (2024/3/5 9:41:0.117)F:1234"));
    EXPECT_FALSE(Valeur(u"Lancement2").isValid());
    // The values keep their kind: a text.
    EXPECT_EQ(Valeur(u"Lancement").typeId(), QMetaType::QString);
}

// The stored text stays under 10,000 units: an addition that would reach the
// limit moves the text to Lancement2 (one generation) and starts afresh.
TEST_F(JournalLancementTest, RoulementAuSeuil)
{
    QString const entree30 = QString(30, u'e');
    struct Cas {
        qsizetype stocke;
        qsizetype entree;
        bool roule;
    };
    // The separator's two units count towards the limit: 9967 + 2 + 30 is 9999 and is appended,
    // while one more unit stored makes 10000 and rolls.
    Cas const cas[] = {
        {9990, 30, true},  // 9990 + 2 + 30 ≥ 10000
        {9900, 30, false}, // appended after ", "
        {9968, 30, true},  // exactly 10000: rolled
        {9967, 30, false}, // 9999: still appended
        {9999, 1, true},
        {0, 30, false},    // an empty stored text still takes the separator
    };
    for (Cas const &c : cas) {
        Efface();
        QString const stocke(c.stocke, u'x');
        QString const entree = entree30.left(c.entree);
        Ecris(u"Lancement", QVariant(stocke));
        // An older generation is put in place so that both outcomes show: rolling must overwrite
        // it, and a plain append must leave it alone.
        Ecris(u"Lancement2", QVariant(QStringLiteral("ancienne generation")));
        AjouteEntreeJournalLancement(UniChaine(entree));
        if (c.roule) {
            EXPECT_EQ(Valeur(u"Lancement").toString(), entree) << c.stocke;
            EXPECT_EQ(Valeur(u"Lancement2").toString(), stocke) << c.stocke;
        } else {
            EXPECT_EQ(Valeur(u"Lancement").toString(), stocke + QStringLiteral(", ") + entree) << c.stocke;
            EXPECT_EQ(Valeur(u"Lancement2").toString(), QStringLiteral("ancienne generation")) << c.stocke;
        }
    }
}

// A journal longer than the limit (written by someone else) is rolled at once.
TEST_F(JournalLancementTest, JournalTropLongRoule)
{
    // The whole 25000 units must reach Lancement2: rolling moves the text without cutting it to
    // the limit.
    QString const stocke(25000, u'y');
    Ecris(u"Lancement", QVariant(stocke));
    AjouteEntreeJournalLancement(UniChaine(u"(2024/3/5 9:7:3.45)O:1"));
    EXPECT_EQ(Valeur(u"Lancement").toString(), QStringLiteral("(2024/3/5 9:7:3.45)O:1"));
    EXPECT_EQ(Valeur(u"Lancement2").toString(), stocke);
}

// A "Lancement" of another kind than text is not a journal: both values stay.
TEST_F(JournalLancementTest, ValeurDUnAutreTypeLaisseeTelleQuelle)
{
    QVariant const valeurs[] = {QVariant(42), QVariant(QByteArray("\x01\x02\x03", 3)),
                                QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})};
    for (QVariant const &v : valeurs) {
        Efface();
        Ecris(u"Lancement", v);
        Ecris(u"Lancement2", QVariant(QStringLiteral("garde")));
        // Read back from the store rather than taken from v, so the comparison shows what the
        // append changed, not how the store represents the value.
        QVariant const avant = Valeur(u"Lancement");
        AjouteEntreeJournalLancement(UniChaine(u"(2024/3/5 9:7:3.45)O:1"));
        EXPECT_EQ(Valeur(u"Lancement"), avant) << v.typeName();
        EXPECT_EQ(Valeur(u"Lancement2").toString(), QStringLiteral("garde")) << v.typeName();
    }
}

// A damaged or truncated hive file never stops the program: the journal either
// writes its entry or leaves the file alone, and nothing escapes.
TEST_F(JournalLancementTest, RucheEndommageeOuTronquee)
{
    QString const fichier = nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur);
    QFile original(fichier);
    // Stays empty if the hive file cannot be opened for reading; the file is then left empty at
    // the end.
    QByteArray sauvegarde;
    if (original.open(QIODevice::ReadOnly)) {
        sauvegarde = original.readAll();
        original.close();
    }
    QByteArray const groupe = QString(JournalLancement::DonneCleJournalLancement()).toUtf8();
    // The first content holds a zero byte, so its length of 12 is given: without it, QByteArray
    // would stop at that byte and keep two. The second is a group header cut halfway, with no
    // closing bracket.
    QByteArray const contenus[] = {
        QByteArray("\xff\xfe\x00garbage\n[", 12),
        QByteArray("[") + groupe.left(groupe.size() / 2),
        QByteArray("[x]\nLancement=@Variant(\\0\\0\\0\\n\\0\\0\\0"),
        QByteArray(4096, '\x80'),
    };
    for (QByteArray const &contenu : contenus) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
        // Closing writes out the buffered bytes, so that the append below meets the damaged
        // content.
        f.close();
        AjouteEntreeJournalLancement(UniChaine(u"(2024/3/5 9:7:3.45)O:1"));
        QVariant const v = Valeur(u"Lancement");
        // Three outcomes are accepted: no value, a value that is not text, or a text whose last
        // entry is the new one.
        EXPECT_TRUE(!v.isValid() || v.typeId() != QMetaType::QString || v.toString().endsWith(QStringLiteral("O:1")));
    }
    // Puts the saved content back. The file object closes when the test body ends, before TearDown
    // opens the store again to clear the journal.
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sauvegarde);
}

} // namespace
