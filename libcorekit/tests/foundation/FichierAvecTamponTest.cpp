/*
 * Checks buffered file access against real files in a temporary directory: reading, writing,
 * moving the position, serialized values, lines and write errors. The fixture prepares and
 * inspects files with QFile, so a fault in the tested class cannot hide itself on both sides.
 * Buffers of 2 to 5 bytes force refills and flushes in the middle of the data. A writer is closed
 * or destroyed before its file is read back, since its last bytes may still be waiting in the
 * buffer.
 */
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/foundation/Serialiseur.h"

using nbk::Fichier;
using nbk::FichierAvecTampon;

namespace {

class FichierAvecTamponTest : public ::testing::Test {
protected:
    UniChaine Chemin(char const *nom) { return UniChaine(dossier.filePath(QString::fromUtf8(nom))); }
    UniChaine Ecris(char const *nom, QByteArray const &octets)
    {
        QFile f(dossier.filePath(QString::fromUtf8(nom)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return Chemin(nom);
    }
    QByteArray Lis(UniChaine const &c)
    {
        QFile f(static_cast<QString>(c));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // The directory and its files are deleted with the fixture, and each test gets a new fixture,
    // so no file is left from one test to the next.
    QTemporaryDir dossier;
};

TEST_F(FichierAvecTamponTest, ReadsThroughASmallBuffer)
{
    // Ten bytes through a buffer of four take three fills, of 4, 4 and 2 bytes.
    FichierAvecTampon f(Ecris("dix", "0123456789"), Fichier::kLecture, 4);
    std::string lu;
    for (int i = 0; i < 10; ++i)
        lu += static_cast<char>(f.Donne());
    EXPECT_EQ(lu, "0123456789");
    EXPECT_TRUE(f.EstALaFin());
    // Past the end a read gives 0 and the position stays at 10. A 0 may also be a real byte, so
    // the end has to be asked for with EstALaFin.
    EXPECT_EQ(f.Donne(), 0);
    EXPECT_EQ(f.DonnePosition(), 10u);
    f.Positionne(2);
    EXPECT_EQ(f.Donne(), '2');
    unsigned char t[20] = {};
    // One byte was read at position 2, so 7 remain from position 3. The returned count, not the 20
    // asked for, tells how much of the array was filled.
    EXPECT_EQ(f.Donne(20, t), 7u);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(t), 7), "3456789");
    f.PositionneAuDebut();
    f.RetireDonne();
    // Stepping back at the start stays at 0; the unsigned position must not wrap round.
    EXPECT_EQ(f.DonnePosition(), 0u);
    f.PositionneALaFin();
    EXPECT_EQ(f.DonnePosition(), 10u);

    FichierAvecTampon bom(Ecris("bom", "\xEF\xBB\xBFxy"), Fichier::kLecture, 1 << 20);
    // Opening skips the three-byte UTF-8 mark, but positions still count from the true start of
    // the file.
    EXPECT_EQ(bom.DonnePosition(), 3u);
    EXPECT_EQ(bom.Donne(), 'x');
}

TEST_F(FichierAvecTamponTest, WritesInRunsAndKeepsEveryByte)
{
    UniChaine const c = Chemin("ecrit");
    {
        FichierAvecTampon f(c, Fichier::kEcriture, 4);
        for (char x = 'a'; x < 'a' + 10; ++x)
            f.Mets(static_cast<unsigned char>(x));
        // The position includes bytes still in the buffer: after two runs of four, the last two
        // need not be on disk yet.
        EXPECT_EQ(f.DonnePosition(), 10u);
        EXPECT_TRUE(f.Ferme());
    }
    EXPECT_EQ(Lis(c), "abcdefghij");
    {
        // There is no Ferme in this block, so the destructor has to write what is left. The 7
        // bytes exceed the buffer of 3, and kAjout keeps the ten bytes already in the file.
        FichierAvecTampon f(c, Fichier::kEcriture | Fichier::kAjout, 3);
        std::string const suite = "KLMNOPQ";
        EXPECT_EQ(f.Mets(reinterpret_cast<unsigned char const *>(suite.data()), suite.size()), suite.size());
    }
    EXPECT_EQ(Lis(c), "abcdefghijKLMNOPQ");
}

TEST_F(FichierAvecTamponTest, NumbersAreRawBytes)
{
    UniChaine const c = Chemin("nombres");
    {
        FichierAvecTampon f(c, Fichier::kEcriture, 1 << 20);
        f << 1 << 1.0 << "abc" << short(-2) << uint64_t(0x0102030405060708ull) << 'z' << 1.5f;
        f << UniChaine(std::u16string_view(u"é"));
    }
    // The length is given because this literal holds null bytes, and without it QByteArray would
    // stop at the first one. The int 1 takes four bytes, low byte first.
    QByteArray attendu("\x01\x00\x00\x00", 4);
    attendu += QByteArray("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8);
    attendu += "abc";
    attendu += QByteArray("\xFE\xFF", 2);
    attendu += QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8);
    attendu += "z";
    attendu += QByteArray("\x00\x00\xC0\x3F", 4);
    // The string is written as one byte per character here: é is 0xE9, not the two bytes of UTF-8.
    attendu += "\xE9";
    EXPECT_EQ(Lis(c), attendu);
}

TEST_F(FichierAvecTamponTest, SerialisersRoundTripAndMovesFlushFirst)
{
    UniChaine const c = Chemin("serie");
    {
        FichierAvecTampon f(c, Fichier::kEcriture, 5);
        for (uint64_t v : {0ull, 127ull, 300ull, 1000000ull, 72624976668147839ull})
            nbk::SerialiseurVarElias::Ecris(f, v);
        nbk::Serialiseur<UniChaine>::Ecris(f, UniChaine(std::u16string_view(u"Ça")));
        // Moving back while writing writes the pending bytes first.
        uint64_t const fin = f.DonnePosition();
        // The first value, 0, takes a single byte. Overwriting it with 0x81 makes it read back as
        // 1, and the 127 that follows stays intact. Without the return to fin, the '!' would land
        // on that next value.
        f.Positionne(0);
        f.Mets(static_cast<unsigned char>(0x81));
        f.Positionne(fin);
        f.Mets(static_cast<unsigned char>('!'));
    }
    // Three bytes are fewer than the largest value needs, so its decoding has to continue across a
    // refill.
    FichierAvecTampon l(c, Fichier::kLecture, 3);
    std::vector<uint64_t> lus;
    for (int i = 0; i < 5; ++i) {
        uint64_t v = 0;
        nbk::SerialiseurVarElias::Lis(l, &v);
        lus.push_back(v);
    }
    EXPECT_EQ(lus, (std::vector<uint64_t>{1, 127, 300, 1000000, 72624976668147839ull}));
    UniChaine s;
    nbk::Serialiseur<UniChaine>::Lis(l, &s);
    EXPECT_EQ(s, UniChaine(std::u16string_view(u"Ça")));
    EXPECT_EQ(l.Donne(), '!');
    EXPECT_TRUE(l.EstALaFin());
}

TEST_F(FichierAvecTamponTest, LinesAndReopening)
{
    FichierAvecTampon f(Ecris("lignes", "un\ndeux\ntrois"), Fichier::kLecture, 2);
    char ligne[16];
    std::vector<std::string> lues;
    while (f.DonneLigne(ligne, sizeof ligne))
        lues.push_back(ligne);
    // The last line has no newline and is still delivered; the call after it ends the loop.
    EXPECT_EQ(lues, (std::vector<std::string>{"un", "deux", "trois"}));

    // Lines into strings go through the buffer, in the encoding the mark names.
    FichierAvecTampon h(3);
    h.OuvreEnLectureSeule(Ecris("utf8", "\xef\xbb\xbf" "\xc3\xa9t\xc3\xa9\r\nhiver"));
    // Reopened on a file with a mark, the reading starts right after the mark.
    EXPECT_EQ(h.DonnePosition(), 3u);
    UniChaine l;
    std::vector<UniChaine> chaines;
    while (h.DonneLigne(l))
        chaines.push_back(l);
    // The line ending \r\n is removed whole, and the accented letters show that the mark selected
    // UTF-8.
    EXPECT_EQ(chaines, (std::vector<UniChaine>{UniChaine(std::u16string_view(u"été")),
                                              UniChaine(std::u16string_view(u"hiver"))}));

    UniChaine const a = Chemin("a");
    UniChaine const b = Chemin("b");
    // The buffer of 64 is larger than the ten bytes of the text, so they are still pending when
    // the file is reopened.
    FichierAvecTampon g(a, Fichier::kEcriture, 64);
    g << "en attente";
    // Reopening writes the pending bytes of the first file before closing it.
    g.Ouvre(b, Fichier::kEcriture);
    g << "second";
    EXPECT_TRUE(g.Ferme());
    EXPECT_EQ(Lis(a), "en attente");
    EXPECT_EQ(Lis(b), "second");
}

TEST_F(FichierAvecTamponTest, WriteFailuresStopAcceptingBytes)
{
    // On Linux, every write to /dev/full fails for lack of space; on systems without that device
    // the test is skipped.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP();
    FichierAvecTampon f(UniChaine(QStringLiteral("/dev/full")), Fichier::kEcriture | Fichier::kAjout, 4096);
    std::string const gros(1 << 16, 'x');
    uint64_t acceptes = 0;
    for (int i = 0; i < 64; ++i)
        acceptes += f.Mets(reinterpret_cast<unsigned char const *>(gros.data()), gros.size());
    // Some bytes may be accepted into the buffer before the first failed write shows, so the test
    // asks only for less than the full 4 MiB. The error then lasts: the state stays bad and
    // closing reports it too.
    EXPECT_LT(acceptes, 64u * gros.size());
    EXPECT_FALSE(f.EstEnBonEtat());
    EXPECT_FALSE(f.Ferme());
}

} // namespace
