/*
 * Checks a settings store that is loaded from an XML file and read by section and key. Each test
 * writes bytes into its own temporary folder, creates the store from the path, reads through
 * static calls or through the singleton, and then releases it. The store outlives any one call and
 * its creations are counted, so a file left loaded would hide the next one. Single reads return
 * the first value of a key, while multiple reads move a cursor that has to be closed by an
 * explicit call.
 */
#include "libcorekit/markup/Contournement.h"

#include <atomic>
#include <thread>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

UniChaine U(std::u16string_view v)
{
    return UniChaine(v);
}

class ContournementTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ends a test early. The tests leave one creation open at
    // most, so at least three of these four calls reach an empty store and must do nothing there.
    void TearDown() override
    {
        // Leave no store behind for the next test, whatever count it left.
        for (int i = 0; i < 4; ++i)
            ContournementWin::DetruitContournement();
    }

    // Reuses one file name, and opening for writing truncates it, so a shorter content keeps no
    // tail of the previous one. The file is closed before the path is returned, so the store finds
    // all the bytes on disk.
    UniChaine Ecris(QByteArray const &octets)
    {
        QString const chemin = dossier.filePath(QStringLiteral("Config.xml"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        return UniChaine(chemin);
    }

    QTemporaryDir dossier;
};

// The declaration says UTF-8, yet the name holds the single byte E9, which is not valid UTF-8
// there. The second MultiFil section exists to show that its 99 is not handed out after the 2, 4
// and 8 of the first.
QByteArray const kFichier = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<Config>\r\n"
                            " <Choix><Silencieux>1</Silencieux><Journal>0</Journal><Vrai>true</Vrai>"
                            "<Espace> 1</Espace><TailleMaxJournaux>20000000</TailleMaxJournaux>"
                            "<Mauvais>12x</Mauvais><Nom>caf\xe9</Nom></Choix>\r\n"
                            " <MultiFil><NbFil>2</NbFil><NbFil>4</NbFil><NbFil>8</NbFil><Prio>x</Prio></MultiFil>\r\n"
                            " <MultiFil><NbFil>99</NbFil></MultiFil>\r\n"
                            "</Config>\r\n";

TEST_F(ContournementTest, WithoutFileEveryReadFailsAndKeepsTheDefault)
{
    Contournement::CreeContournement(UniChaine(dossier.filePath(QStringLiteral("absent.xml"))));
    EXPECT_FALSE(Contournement::EstValide());
    // The starting values, true here and 5 below, differ from the false and 0 that a failed read
    // might leave, so an unwanted write would show.
    bool b = true;
    EXPECT_FALSE(Contournement::LisBool(U(u"Choix"), U(u"Silencieux"), b));
    EXPECT_TRUE(b);
    int n = 5;
    EXPECT_FALSE(Contournement::LisEntier(U(u"Choix"), U(u"NbJournaux"), n));
    EXPECT_EQ(n, 5);
}

TEST_F(ContournementTest, BooleansTakeExactlyOneOrZero)
{
    Contournement::CreeContournement(Ecris(kFichier));
    ASSERT_TRUE(Contournement::EstValide());
    // Here trouve is what the read returns and valeur is what the variable holds afterwards, even
    // when the read fails.
    struct Cas {
        char16_t const *cle;
        bool trouve;
        bool valeur;
    } const cas[] = {{u"Silencieux", true, true}, {u"Journal", true, false}, {u"Vrai", false, false},
                     {u"Espace", false, false}};
    for (auto const &c : cas) {
        // Starting from the opposite value proves that the read wrote something. For Vrai, b goes
        // from true to false although the call returns false: a key that exists with an unusable
        // text still resets the variable.
        bool b = !c.valeur;
        EXPECT_EQ(Contournement::LisBool(U(u"Choix"), U(c.cle), b), c.trouve);
        EXPECT_EQ(b, c.valeur);
    }
    // An absent key, unlike an unusable text, leaves the variable alone.
    bool b = true;
    EXPECT_FALSE(Contournement::LisBool(U(u"Choix"), U(u"Absent"), b));
    EXPECT_TRUE(b);
    // Section names are case-sensitive.
    EXPECT_FALSE(Contournement::LisBool(U(u"choix"), U(u"Silencieux"), b));
}

TEST_F(ContournementTest, IntegersAndTexts)
{
    Contournement::CreeContournement(Ecris(kFichier));
    int n = 7;
    EXPECT_TRUE(Contournement::LisEntier(U(u"Choix"), U(u"TailleMaxJournaux"), n));
    EXPECT_EQ(n, 20000000);
    // The failed conversion of "12x" replaces the 20000000 read just before with 0; no leading 12
    // is kept.
    EXPECT_FALSE(Contournement::LisEntier(U(u"Choix"), U(u"Mauvais"), n));
    EXPECT_EQ(n, 0);
    UniChaine s;
    // The file is read as Windows-1252 whatever its declaration says.
    EXPECT_TRUE(Contournement::LisStr(U(u"Choix"), U(u"Nom"), s));
    EXPECT_EQ(s, U(u"café"));
    // A single read moves no cursor, so each pass gets the first of the three values.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Contournement::LisStr(U(u"MultiFil"), U(u"NbFil"), s));
        EXPECT_EQ(s, U(u"2"));
    }
    // Without this release the second creation would keep the file already loaded.
    Contournement::DetruitContournement();

    // A file saved with a UTF-8 byte-order mark loads, as UTF-8.
    Contournement::CreeContournement(
        Ecris("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<Config><Choix><Nom>caf\xC3\xA9 \xE2\x80\x99</Nom></Choix></Config>"));
    EXPECT_TRUE(Contournement::EstValide());
    EXPECT_TRUE(Contournement::LisStr(U(u"Choix"), U(u"Nom"), s));
    // The mark wins over the declared ISO-8859-1: C3 A9 gives one character, and E2 80 99 gives
    // the curly apostrophe.
    EXPECT_EQ(s, U(u"café ’"));
}

TEST_F(ContournementTest, MultipleReadsHandOutEveryOccurrenceThenNest)
{
    Contournement::CreeContournement(Ecris(kFichier));
    ContournementWin *c = ContournementWin::Singleton();
    int n = 0;
    std::vector<int> lus;
    while (c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n))
        lus.push_back(n);
    EXPECT_EQ(lus, (std::vector<int>{2, 4, 8}));
    // An exhausted sequence stays exhausted until it is closed; it does not start again at 2 by
    // itself.
    EXPECT_FALSE(c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n));
    c->FinisLectureXyzMultiple();
    ASSERT_TRUE(c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n));
    EXPECT_EQ(n, 2);

    // A nested sequence covers the outer one until it ends.
    UniChaine s;
    ASSERT_TRUE(c->LisStrMultiple(U(u"Choix"), U(u"Silencieux"), s));
    EXPECT_EQ(s, U(u"1"));
    EXPECT_FALSE(c->LisStrMultiple(U(u"Choix"), U(u"Silencieux"), s));
    c->FinisLectureXyzMultiple();
    // Closing the inner sequence removed only that one, so the outer one, which had delivered 2,
    // goes on with 4.
    ASSERT_TRUE(c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n));
    EXPECT_EQ(n, 4);
    // A single read of the key in progress takes its next value and ends it.
    ASSERT_TRUE(c->LisStr(U(u"MultiFil"), U(u"NbFil"), s));
    EXPECT_EQ(s, U(u"8"));
    ASSERT_TRUE(c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n));
    EXPECT_EQ(n, 2);
    c->FinisLectureXyzMultiple();
    // A value that is not a number reads as 0 and still counts.
    ASSERT_TRUE(c->LisEnt4Multiple(U(u"MultiFil"), U(u"Prio"), n));
    EXPECT_EQ(n, 0);
    c->FinisLectureXyzMultiple();
    // The call above closed the last open sequence, so this one finds none and must simply return.
    c->FinisLectureXyzMultiple();
}

TEST_F(ContournementTest, CountedCreationAndReplacementOfAnEmptyStore)
{
    // Reads made before any creation fail, and must not prevent the first creation below from
    // loading its file.
    bool b = false;
    EXPECT_FALSE(Contournement::LisBool(U(u"Choix"), U(u"Silencieux"), b));
    EXPECT_FALSE(Contournement::EstValide());
    UniChaine const chemin = Ecris(kFichier);
    Contournement::CreeContournement(chemin);
    EXPECT_TRUE(Contournement::EstValide());
    EXPECT_TRUE(Contournement::LisBool(U(u"Choix"), U(u"Silencieux"), b));
    // The first loaded file stays; the second path is ignored.
    Contournement::CreeContournement(UniChaine(dossier.filePath(QStringLiteral("absent.xml"))));
    EXPECT_TRUE(Contournement::EstValide());
    // Two creations were counted, the ignored one included, so the first release leaves the file
    // loaded and the second empties the store.
    Contournement::DetruitContournement();
    EXPECT_TRUE(Contournement::EstValide());
    Contournement::DetruitContournement();
    EXPECT_FALSE(Contournement::EstValide());
}

TEST_F(ContournementTest, EmptyMalformedAndTruncatedFiles)
{
    // An empty file counts as valid although no key is found in it. In the fourth case the
    // explicit length of 67 covers 58 bytes of XML, a NUL and 8 bytes of garbage; the garbage must
    // not make the load fail.
    struct Cas {
        QByteArray octets;
        bool valide;
    } const cas[] = {
        {QByteArray(), true},
        {"<Config><Choix><Silencieux>1</Silencieux></Choix>", false},
        {kFichier.left(kFichier.size() / 2), false},
        {QByteArray("<Config><Choix><Silencieux>1</Silencieux></Choix></Config>\0<garbage", 67), true},
        {"\xff\xfe<\0C\0", false},
        {"<Autre><Choix><Silencieux>1</Silencieux></Choix></Autre>", true},
    };
    for (auto const &c : cas) {
        Contournement::CreeContournement(Ecris(c.octets));
        EXPECT_EQ(Contournement::EstValide(), c.valide) << c.octets.toStdString();
        bool b = false;
        bool const trouve = Contournement::LisBool(U(u"Choix"), U(u"Silencieux"), b);
        // A root with another name loads, but its sections are not found.
        if (!c.valide || c.octets.isEmpty() || c.octets.startsWith("<Autre")) {
            EXPECT_FALSE(trouve);
        }
        Contournement::DetruitContournement();
    }
}

// Every cut of the file and every flipped byte: the store loads or stays
// without a document, and reads answer without a crash.
TEST_F(ContournementTest, EveryCutAndFlippedByteReadsSafely)
{
    // Results are ignored because damage can change any value. What counts is that each call
    // returns and that the cursor loop ends, with no more than the three values of the intact
    // section.
    auto essaie = [&](QByteArray const &octets) {
        Contournement::CreeContournement(Ecris(octets));
        bool b = false;
        int n = 0;
        UniChaine t;
        Contournement::LisBool(U(u"Choix"), U(u"Silencieux"), b);
        Contournement::LisEntier(U(u"Choix"), U(u"TailleMaxJournaux"), n);
        Contournement::LisStr(U(u"Choix"), U(u"Nom"), t);
        ContournementWin *c = ContournementWin::Singleton();
        int lus = 0;
        while (c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n))
            ++lus;
        c->FinisLectureXyzMultiple();
        EXPECT_LE(lus, 3);
        Contournement::DetruitContournement();
    };
    for (qsizetype n = 0; n < kFichier.size(); ++n)
        essaie(kFichier.left(n));
    for (qsizetype i = 0; i < kFichier.size(); ++i) {
        QByteArray abime = kFichier;
        // The mask is not zero, so the byte always changes: '<' (3C) becomes 'f' (66), which
        // breaks a tag.
        abime[i] = static_cast<char>(abime[i] ^ 0x5A);
        essaie(abime);
    }
}

TEST_F(ContournementTest, ThreadsReadAtOnceWithTheirOwnCursors)
{
    Contournement::CreeContournement(Ecris(kFichier));
    // The store is loaded before any thread starts, and the threads only read it. With a shared
    // cursor they would split the values, and one could see 2 and 8 without the 4.
    ContournementWin *c = ContournementWin::Singleton();
    std::atomic<int> erreurs{0};
    std::vector<std::thread> fils;
    for (int t = 0; t < 8; ++t) {
        fils.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                std::vector<int> lus;
                int n = 0;
                while (c->LisEnt4Multiple(U(u"MultiFil"), U(u"NbFil"), n))
                    lus.push_back(n);
                // Needed in each round: a sequence left exhausted would give the next round an
                // empty list.
                c->FinisLectureXyzMultiple();
                bool b = false;
                if (lus != std::vector<int>{2, 4, 8} || !Contournement::LisBool(U(u"Choix"), U(u"Silencieux"), b) ||
                    !b)
                    ++erreurs;
            }
        });
    }
    // The threads use local variables by reference, so they must end before those go away and
    // before TearDown releases the store.
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(erreurs.load(), 0);
}

} // namespace
