#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/SerialiseurAsync.h"

using nbk::DeserialiseurAsync;
using nbk::SerialiseurAsync;
using nbk::TamponMemoire;

namespace {

TamponMemoire Bloc(std::string const &s)
{
    TamponMemoire t;
    t.Mets(s.data(), s.size());
    return t;
}

class SerialiseurAsyncTest : public ::testing::Test {
protected:
    UniChaine Chemin(char const *nom) { return UniChaine(dossier.filePath(QString::fromUtf8(nom))); }
    QByteArray Lis(UniChaine const &c)
    {
        QFile f(static_cast<QString>(c));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void Ecris(UniChaine const &c, QByteArray const &octets)
    {
        QFile f(static_cast<QString>(c));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    QTemporaryDir dossier;
};

QByteArray const kSignature("\x8C\x6A\x8D\x1F", 4);

TEST_F(SerialiseurAsyncTest, StoredFormOfPlainAndEmptyBlocks)
{
    UniChaine const c = Chemin("blocs");
    {
        SerialiseurAsync s(c);
    }
    EXPECT_EQ(Lis(c), kSignature);
    {
        DeserialiseurAsync d(c);
        EXPECT_TRUE(d.EstDuBonType());
        d.AttendsFinLecture();
        // After the last block: an empty buffer at once, and no error.
        EXPECT_EQ(d.LisBloc().Taille(), 0u);
        EXPECT_FALSE(d.Erreur());
    }
    {
        SerialiseurAsync s(c);
        s.EcrisBloc(Bloc("abc"));
        s.EcrisBloc(TamponMemoire());
        s.EcrisEtCompresseBloc(TamponMemoire());
    }
    EXPECT_EQ(Lis(c), kSignature + QByteArray("\x00\x83" "abc", 5));
}

TEST_F(SerialiseurAsyncTest, BlocksComeBackInOrder)
{
    UniChaine const c = Chemin("ordre");
    std::string const long1(5000, 'x');
    std::vector<std::string> const attendus{"premier", long1, "troisieme", std::string(70000, 'y')};
    {
        SerialiseurAsync s(c);
        s.EcrisBloc(Bloc(attendus[0]));
        s.EcrisEtCompresseBloc(Bloc(attendus[1]));
        s.EcrisBlocAsync([&] { return Bloc(attendus[2]); });
        s.EcrisEtCompresseBlocAsync([&] { return Bloc(attendus[3]); });
        s.AttendsFinEcriture();
        EXPECT_TRUE(s.Termine());
    }
    DeserialiseurAsync d(c);
    ASSERT_TRUE(d.EstDuBonType());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(d.LisBloc().ConvertisEnString(), attendus[i]) << i;
    std::string dernier;
    d.LisBlocAsync([&](TamponMemoire &t) { dernier = t.ConvertisEnString(); });
    EXPECT_EQ(dernier, attendus[3]);
    EXPECT_EQ(d.LisBloc().Taille(), 0u);
    EXPECT_EQ(d.LisBloc().Taille(), 0u);
    EXPECT_FALSE(d.Erreur());
    EXPECT_THROW(d.LisBlocAsync(std::function<void(TamponMemoire &)>()), std::bad_function_call);
}

TEST_F(SerialiseurAsyncTest, WrongSignatureOrTooShort)
{
    struct Cas {
        QByteArray octets;
    } const cas[] = {{QByteArray()}, {QByteArray("\x8C\x6A\x8D", 3)}, {QByteArray("\x8C\x6A\x8D\x1E\x00\x80", 6)}};
    for (auto const &k : cas) {
        UniChaine const c = Chemin("signature");
        Ecris(c, k.octets);
        DeserialiseurAsync d(c);
        EXPECT_FALSE(d.EstDuBonType());
    }
}

// Truncated and damaged files: the blocks before the damage come back, then an
// empty buffer with the error flag; nothing is read past the data or allocated
// from a damaged size.
TEST_F(SerialiseurAsyncTest, TruncatedAndDamagedFiles)
{
    UniChaine const c = Chemin("source");
    {
        SerialiseurAsync s(c);
        s.EcrisBloc(Bloc("un"));
        s.EcrisEtCompresseBloc(Bloc(std::string(3000, 'z')));
        s.EcrisBloc(Bloc("trois"));
    }
    QByteArray const entier = Lis(c);
    // Every cut inside the last block (kind byte 0, size 85, five bytes).
    for (qsizetype n = entier.size() - 7; n < entier.size(); ++n) {
        UniChaine const coupe = Chemin("coupe");
        Ecris(coupe, entier.left(n));
        DeserialiseurAsync d(coupe);
        ASSERT_TRUE(d.EstDuBonType());
        EXPECT_EQ(d.LisBloc().ConvertisEnString(), "un") << n;
        EXPECT_EQ(d.LisBloc().Taille(), 3000u) << n;
        TamponMemoire const dernier = d.LisBloc();
        d.AttendsFinLecture();
        if (n == entier.size() - 7) {
            // Cut exactly between two blocks: a clean end.
            EXPECT_EQ(dernier.Taille(), 0u);
            EXPECT_FALSE(d.Erreur());
        } else {
            EXPECT_EQ(dernier.Taille(), 0u) << n;
            EXPECT_TRUE(d.Erreur()) << n;
        }
    }
    // Every cut of the file, whatever it hits, ends without a crash.
    for (qsizetype n = 4; n < entier.size(); ++n) {
        UniChaine const coupe = Chemin("coupe2");
        Ecris(coupe, entier.left(n));
        DeserialiseurAsync d(coupe);
        int blocs = 0;
        while (d.LisBloc().Taille() != 0)
            ++blocs;
        EXPECT_LE(blocs, 3);
    }
    struct Cas {
        QByteArray suite;
    } const cas[] = {
        // A plain block claiming 2^56 bytes.
        {QByteArray("\x00\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFE" "abc", 12)},
        // A compressed block with sizes that cannot be right.
        {QByteArray("\x01\x83\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFE" "abc", 13)},
        // A compressed block whose data are not zlib.
        {QByteArray("\x01\x84\x84" "abcd", 7)},
        // A VarElias number starting with a zero byte.
        {QByteArray("\x00\x00", 2)},
    };
    for (auto const &k : cas) {
        UniChaine const abime = Chemin("abime");
        Ecris(abime, kSignature + QByteArray("\x00\x82" "ok", 4) + k.suite);
        DeserialiseurAsync d(abime);
        EXPECT_EQ(d.LisBloc().ConvertisEnString(), "ok");
        EXPECT_EQ(d.LisBloc().Taille(), 0u);
        EXPECT_TRUE(d.Erreur());
    }
}

} // namespace
