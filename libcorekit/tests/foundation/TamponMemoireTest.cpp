/*
 * Checks a growable byte buffer from its first allocation to its compressed stored forms,
 * including who owns the bytes, text conversion and whole-file loading. Two helpers frame the
 * tests: Depuis fills a buffer and rewinds it, Octets takes out the whole content for comparison.
 * The read and write position is shared, so a buffer that has just been written must be rewound
 * before it is read. The compression tests rely on a stored block being two sizes followed by the
 * compressed bytes, and then damage each of these parts.
 */
#include <cstring>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChemin.h"

using nbk::TamponMemoire;

namespace {

// Goes through ConvertisEnString, which gives all the bytes up to Taille wherever the position
// stands. Copying into unsigned char makes 0xC3 compare as 195, not as a negative char.
std::vector<unsigned char> Octets(TamponMemoire const &t)
{
    std::vector<unsigned char> v;
    std::string const s = t.ConvertisEnString();
    v.assign(s.begin(), s.end());
    return v;
}

// Writing leaves the position after the last byte, so without the rewind the first read would find
// the end. The truncation test also calls this with an empty vector.
TamponMemoire Depuis(std::vector<unsigned char> const &octets)
{
    TamponMemoire t;
    t.Mets(octets.data(), octets.size());
    t.PositionneAuDebut();
    return t;
}

TEST(TamponMemoire, GrowthAndPositions)
{
    TamponMemoire t;
    // The capacity of 256 is announced before any memory exists: the raw pointer stays null until
    // the first byte is written.
    EXPECT_EQ(t.TailleTampon(), 256u);
    EXPECT_EQ(t.PreteDonneesBrutes(), nullptr);
    t << 'a';
    EXPECT_NE(t.PreteDonneesBrutes(), nullptr);
    EXPECT_EQ(t.TailleTampon(), 256u);

    TamponMemoire u;
    u << "abcdef";
    // A write in the middle also sets the new end. "abcdef" with X written at 2 becomes "abX",
    // size 3, and "def" is dropped.
    u.Positionne(2);
    u << "X";
    EXPECT_EQ(u.Taille(), 3u);
    EXPECT_EQ(u.ConvertisEnString(), "abX");
    // Moving beyond the end reserves room, here 1300 bytes, but adds no content: the size remains
    // 3 until something is written.
    u.Positionne(1000);
    EXPECT_EQ(u.TailleTampon(), 1300u);
    EXPECT_EQ(u.Taille(), 3u);
    EXPECT_EQ(u.ConvertisEnString(), "abX");

    TamponMemoire petit(4);
    // Starting from four bytes, a hundred single writes force the buffer to grow repeatedly. Byte
    // 99 is read back after the last enlargement to show that the content follows each move.
    for (int i = 0; i < 100; ++i)
        petit.Mets(static_cast<unsigned char>(i));
    EXPECT_EQ(petit.Taille(), 100u);
    EXPECT_GE(petit.TailleTampon(), 100u);
    // An explicit reservation gives exactly the capacity asked for, with no extra margin.
    petit.Reserve(1000);
    EXPECT_EQ(petit.TailleTampon(), 1000u);
    EXPECT_EQ(Octets(petit)[99], 99);
}

TEST(TamponMemoire, TextOutput)
{
    TamponMemoire t;
    t << -42 << "x";
    EXPECT_EQ(t.ConvertisEnString(), "-42x");
    TamponMemoire u;
    // The largest 64-bit value takes 20 decimal digits, the longest text an unsigned integer can
    // need here.
    u << uint64_t(18446744073709551615ull);
    EXPECT_EQ(u.Taille(), 20u);
    // Floating values keep six significant digits and lose trailing zeros, as a standard stream
    // does by default: 3.14159265 gives 3.14159.
    struct Cas {
        double x;
        char const *texte;
    } const cas[] = {{0.5, "0.5"}, {0.1, "0.1"}, {3.14159265, "3.14159"}, {1e20, "1e+20"}};
    for (auto const &c : cas) {
        TamponMemoire v;
        v << c.x;
        EXPECT_EQ(v.ConvertisEnString(), c.texte);
    }
    TamponMemoire w;
    // Nothing separates the values: -3, 4, 5, -6, 1.5 and "!" run together as "-345-61.5!". The
    // short types must come out as numbers, not as characters.
    w << short(-3) << (unsigned short)(4) << 5u << int64_t(-6) << 1.5f << std::string("!");
    EXPECT_EQ(w.ConvertisEnString(), "-345-61.5!");
}

TEST(TamponMemoire, ReadingAndLines)
{
    // CR LF counts as one line ending and a lone CR as another; the last line needs none. The same
    // ligne buffer is reused, and each call replaces its content, otherwise the second entry would
    // be "abcd".
    TamponMemoire t = Depuis({'a', 'b', '\r', '\n', 'c', 'd', '\r', 'e', 'f'});
    TamponMemoire ligne;
    std::vector<std::string> lignes;
    while (t.DonneLigne(ligne))
        lignes.push_back(ligne.ConvertisEnString());
    EXPECT_EQ(lignes, (std::vector<std::string>{"ab", "cd", "ef"}));

    TamponMemoire u = Depuis({'a', 'b', 'c', 'd', '\n'});
    // An array of 3 holds two characters and the terminator, so "abcd" comes out in two pieces.
    // The second piece fills the array before the newline is reached, which then yields an empty
    // third line.
    char tableau[3];
    lignes.clear();
    while (u.DonneLigne(tableau, 3))
        lignes.push_back(tableau);
    EXPECT_EQ(lignes, (std::vector<std::string>{"ab", "cd", ""}));

    TamponMemoire v = Depuis({1, 2, 3});
    unsigned char d[8] = {};
    // A block read that asks for too much returns the count it got, 3 and then 0. The read of a
    // single byte has no count to return, so it throws at the end.
    EXPECT_EQ(v.Donne(8, d), 3u);
    EXPECT_TRUE(v.EstALaFin());
    EXPECT_EQ(v.Donne(8, d), 0u);
    EXPECT_THROW(v.Donne(), nbk::exceptions::ErreurDeserialisation);
}

TEST(TamponMemoire, CopiesLendingAndEquality)
{
    TamponMemoire a;
    a << "abc";
    // Copying a buffer that owns its bytes duplicates them: the X written into b doesn't reach a.
    TamponMemoire b(a);
    b.PositionneAuDebut();
    b << "X";
    EXPECT_EQ(a.ConvertisEnString(), "abc");

    char octets[] = "lent";
    // The false argument makes this a loan: the buffer uses the caller's array without owning it.
    // A copy of a lent buffer shares the same array, which is why the capital L shows through
    // copie.
    TamponMemoire pret(octets, 4, false);
    TamponMemoire copie(pret);
    octets[0] = 'L';
    EXPECT_EQ(copie.ConvertisEnString(), "Lent");
    // Growing a lent buffer copies the bytes and leaves the lender's alone.
    pret.PositionneALaFin();
    pret << "ement";
    EXPECT_EQ(pret.ConvertisEnString(), "Lentement");
    EXPECT_STREQ(octets, "Lent");
    // Once it has had to grow, the buffer holds its own bytes and has become an owner.
    EXPECT_TRUE(pret.EstProprietaire());

    // The view points at the very bytes of a, with its own position at 0. It may be used only
    // while a lives and keeps that memory, so a must not grow in the meantime.
    std::unique_ptr<TamponMemoire> vue(a.TamponEnPretantDonnees());
    EXPECT_FALSE(vue->EstProprietaire());
    EXPECT_EQ(vue->ConvertisEnString(), "abc");
    EXPECT_EQ(vue->DonnePosition(), 0u);
    EXPECT_EQ(vue->PreteDonneesBrutes(), a.PreteDonneesBrutes());

    // Equality looks at content alone: capacity 1000 against 256, and position 1 against 3, make
    // no difference.
    TamponMemoire c(1000, true);
    c << "abc";
    c.Positionne(1);
    EXPECT_TRUE(c == a);
    TamponMemoire d;
    d << "abd";
    EXPECT_FALSE(d == a);

    TamponMemoire deplace(std::move(c));
    // Reading the source after the move is deliberate: it must be left empty with no capacity, yet
    // still able to receive a new value.
    EXPECT_EQ(c.Taille(), 0u);
    EXPECT_EQ(c.TailleTampon(), 0u);
    EXPECT_EQ(deplace.ConvertisEnString(), "abc");
    c = std::move(deplace);
    EXPECT_EQ(c.ConvertisEnString(), "abc");
}

TEST(TamponMemoire, StringsInAndOut)
{
    TamponMemoire vide;
    // An empty buffer converts to the null UniChaine, whereas the std::string is simply empty.
    EXPECT_EQ(vide.ConvertisEnUniChaine(), kUniChaineNulle);
    EXPECT_TRUE(vide.ConvertisEnString().empty());
    TamponMemoire a = Depuis({0xC3, 0xA0});
    EXPECT_EQ(a.ConvertisEnUniChaine(), UniChaine(std::u16string_view(u"à")));
    EXPECT_TRUE(a.ConvertisEnChaineN().Prete() == std::u16string_view(u"à"));
    // Text is stored as UTF-8 with no terminator in the count: Ç takes two bytes and a takes one,
    // so three in all.
    TamponMemoire u(UniChaine(std::u16string_view(u"Ça")));
    EXPECT_EQ(Octets(u), (std::vector<unsigned char>{0xC3, 0x87, 'a'}));
    TamponMemoire n(nbk::ChaineN(std::u16string_view(u"é")));
    EXPECT_EQ(Octets(n), (std::vector<unsigned char>{0xC3, 0xA9}));
    TamponMemoire m;
    m << "x";
    // The result counts bytes, not characters: é is one character but gives 2.
    EXPECT_EQ(m.MetsChaine(nbk::ChaineN(std::u16string_view(u"é"))), 2u);
    EXPECT_EQ(m.ConvertisEnString(), "x\xC3\xA9");

    TamponMemoire source = Depuis({'1', '2', '3'});
    source.Positionne(2);
    // The cast selects the constructor that reads from a stream instead of the copy constructor.
    // It reads from the start even though source stands at 2, which would have given only "3".
    TamponMemoire lu(static_cast<nbk::FluxEntree &>(source));
    EXPECT_EQ(lu.ConvertisEnString(), "123");
    // A zero byte follows the content without being part of Taille, which remains 3.
    EXPECT_EQ(lu.PreteDonneesBrutes()[3], 0);

    TamponMemoire sortie;
    source.EcrisDonneesBrutes(sortie);
    EXPECT_EQ(sortie.ConvertisEnString(), "123");
}

TEST(TamponMemoire, ReadsAWholeFile)
{
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath("f.bin");
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The three-byte UTF-8 mark is ordinary content to the buffer, neither removed nor
    // interpreted, hence a size of 3 + 5 = 8.
    f.write("\xEF\xBB\xBFtexte");
    f.close();
    TamponMemoire t = TamponMemoire::DepuisFichier(UniChaine(chemin));
    EXPECT_EQ(t.ConvertisEnString(), "\xEF\xBB\xBFtexte");
    EXPECT_EQ(t.DonnePosition(), 0u);
    EXPECT_THROW(TamponMemoire::DepuisFichier(UniChaine(dossier.filePath("absent"))), nbk::exceptions::OuvertureEchouee);
    // Braces are needed: with parentheses this line would declare a function taking a UniChemin.
    TamponMemoire const parChemin{UniChemin(chemin)};
    EXPECT_EQ(parChemin.Taille(), 8u);

    // From a stream: the whole stream from its start, whatever its position; a
    // closed file, which cannot tell its end, gives an empty buffer.
    nbk::Fichier flux(UniChaine(chemin), nbk::Fichier::kLecture);
    // Four bytes in is just after the mark and the first t, so reading from the current position
    // would give only "exte".
    flux.Avance(4);
    TamponMemoire const depuisFlux(static_cast<nbk::FluxEntree &>(flux));
    EXPECT_EQ(depuisFlux.ConvertisEnString(), "\xEF\xBB\xBFtexte");
    flux.Ferme();
    TamponMemoire const depuisFerme(static_cast<nbk::FluxEntree &>(flux));
    EXPECT_EQ(depuisFerme.Taille(), 0u);
}

TEST(TamponMemoire, CompressedBlocksRoundTrip)
{
    TamponMemoire vide;
    std::unique_ptr<TamponMemoire> c0 = vide.Compresse();
    EXPECT_EQ(c0->Taille(), 0u);
    TamponMemoire forme;
    // The second argument is the original size, which the caller must supply. An empty block is
    // just two zero sizes, each stored as 0x80, with no compressed bytes after them.
    c0->EcrisTamponCompresse(forme, 0);
    EXPECT_EQ(Octets(forme), (std::vector<unsigned char>{0x80, 0x80}));
    forme.PositionneAuDebut();
    // Starting from 99 shows that the call really writes the zero.
    uint64_t n = 99;
    std::unique_ptr<TamponMemoire> lu = TamponMemoire::LisTamponCompresse(forme, &n);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(lu->Taille(), 0u);

    TamponMemoire a;
    for (int i = 0; i < 1000; ++i)
        a << 'a';
    std::unique_ptr<TamponMemoire> c = a.Compresse();
    EXPECT_LT(c->Taille(), 100u);
    // The caller must give the exact original size: one byte less or one byte more throws an
    // integer.
    EXPECT_TRUE(*c->Decompresse(1000) == a);
    EXPECT_THROW(c->Decompresse(999), int);
    EXPECT_THROW(c->Decompresse(1001), int);

    TamponMemoire flux;
    flux << "X";
    // The returned value is the offset where the block starts, 1 here because of the X. Reading
    // must begin at that same offset.
    EXPECT_EQ(c->EcrisTamponCompresse(flux, 1000), 1u);
    flux.Positionne(1);
    std::unique_ptr<TamponMemoire> relu = TamponMemoire::LisTamponCompresse(flux, &n);
    EXPECT_EQ(n, 1000u);
    EXPECT_TRUE(*relu == *c);
    EXPECT_TRUE(*relu->Decompresse(n) == a);
}

TEST(TamponMemoire, CompressedStringsRoundTrip)
{
    TamponMemoire f;
    EXPECT_EQ(TamponMemoire::CompresseUniChaine(f, UniChaine()), 0u);
    EXPECT_EQ(Octets(f), (std::vector<unsigned char>{0x80, 0x80}));
    f.PositionneAuDebut();
    EXPECT_TRUE(TamponMemoire::DecompresseUniChaine(f).EstVide());

    UniChaine const texte(std::u16string_view(u"Une phrase répétée, répétée, répétée, répétée."));
    TamponMemoire g;
    // The comma operator guarantees that the long text is written first and discards its offset.
    // What remains is the offset of the second block, which can't be 0.
    uint64_t const debut2 = (TamponMemoire::CompresseUniChaine(g, texte), TamponMemoire::CompresseChaineN(g, nbk::ChaineN(std::u16string_view(u"deuxième"))));
    EXPECT_GT(debut2, 0u);
    g.PositionneAuDebut();
    // Blocks carry no names, so they are read back in the order they were written. Each read stops
    // exactly at the next block, and the last one at the end of the buffer.
    EXPECT_EQ(TamponMemoire::DecompresseUniChaine(g), texte);
    EXPECT_TRUE(TamponMemoire::DecompresseChaineN(g).Prete() == std::u16string_view(u"deuxième"));
    EXPECT_TRUE(g.EstALaFin());
}

// Every stored size is checked against the data: truncated and damaged forms
// throw, never read past the stream or allocate what the sizes claim.
TEST(TamponMemoire, DamagedCompressedFormsThrow)
{
    TamponMemoire bon;
    TamponMemoire::CompresseUniChaine(bon, UniChaine(std::u16string_view(u"abcabcabcabcabcabcabcabc")));
    std::vector<unsigned char> const octets = Octets(bon);

    // Every truncation.
    for (std::size_t n = 0; n < octets.size(); ++n) {
        // The first n bytes, from none to all but the last. The cut may fall in the sizes or in
        // the data, so either kind of exception is accepted.
        TamponMemoire coupe = Depuis(std::vector<unsigned char>(octets.begin(), octets.begin() + static_cast<long>(n)));
        bool leve = false;
        try {
            TamponMemoire::DecompresseUniChaine(coupe);
        } catch (int) {
            leve = true;
        } catch (nbk::exceptions::Exception const &) {
            leve = true;
        }
        EXPECT_TRUE(leve) << n;
        // A second buffer, because the first attempt has moved the position. This reader doesn't
        // decompress anything, yet it too must notice that bytes are missing.
        TamponMemoire coupe2 = Depuis(std::vector<unsigned char>(octets.begin(), octets.begin() + static_cast<long>(n)));
        uint64_t u = 0;
        leve = false;
        try {
            TamponMemoire::LisTamponCompresse(coupe2, &u);
        } catch (int) {
            leve = true;
        } catch (nbk::exceptions::Exception const &) {
            leve = true;
        }
        EXPECT_TRUE(leve) << n;
    }

    struct Cas {
        std::vector<unsigned char> octets;
        bool exceptionSysteme; // an nbk::exceptions error, else the integer -1
    } const cas[] = {
        // c = 2^56-ish, n = 1: a compressed size no zlib length can be.
        {{0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x81, 0x00}, true},
        // c = 100000, n = 1000: more than the stream holds (a short read).
        {{0x20, 0x84, 0x20, 0x43, 0x68, 1, 2, 3}, false},
        // c = 3, n = huge: more than deflate can expand to.
        {{0x83, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 1, 2, 3}, true},
        // c = 0 with n = 5, and c = 5 with n = 0.
        {{0x80, 0x85}, true},
        {{0x85, 0x80, 1, 2, 3, 4, 5}, true},
        // c = 4, n = 4, but the bytes are not a zlib stream.
        {{0x84, 0x84, 1, 2, 3, 4}, false},
        // c = 200 announced, 3 present.
        {{0x40, 0x48, 0x90, 1, 2, 3}, false},
        // A zero first byte is no VarElias number.
        {{0x00, 0x80}, true},
    };
    for (auto const &c : cas) {
        TamponMemoire t = Depuis(c.octets);
        if (c.exceptionSysteme)
            EXPECT_THROW(TamponMemoire::DecompresseChaineN(t), nbk::exceptions::Exception);
        else
            EXPECT_THROW(TamponMemoire::DecompresseChaineN(t), int);
        TamponMemoire t2 = Depuis(c.octets);
        uint64_t u = 0;
        if (c.exceptionSysteme) {
            EXPECT_THROW(TamponMemoire::LisTamponCompresse(t2, &u), nbk::exceptions::Exception);
        } else {
            // Reading a block only copies its compressed bytes, so wrong content may go unnoticed
            // until Decompresse. Four bytes announced and present, but not zlib data, fail there;
            // missing bytes already fail in the read, which the empty handler accepts.
            try {
                std::unique_ptr<TamponMemoire> lu = TamponMemoire::LisTamponCompresse(t2, &u);
                EXPECT_THROW(lu->Decompresse(u), int);
            } catch (int) {
            }
        }
    }

    // A flipped byte inside the zlib data.
    std::vector<unsigned char> abime = octets;
    // A zlib stream ends with a four-byte checksum, and the third byte from the end lies within
    // it. The text still inflates to the right length, so only the comparison of checksums can
    // reveal the damage.
    abime[abime.size() - 3] ^= 0x55;
    TamponMemoire t = Depuis(abime);
    EXPECT_THROW(TamponMemoire::DecompresseUniChaine(t), int);
}

} // namespace
