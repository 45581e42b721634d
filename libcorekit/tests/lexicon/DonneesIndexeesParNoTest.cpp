/*
 * Holds two readers of numbered records to exact bytes: DonneesIndexeesParNo has a fixed 13-byte
 * header (version, W, N, D), the compact one a header of VarElias numbers around W. In both, an
 * index of N offsets of W bytes leads from a record number to a place in a data area of D bytes.
 * Small blocks are wrapped in a buffer, opened at a base position and compared by position, size
 * and content. Damaged copies then separate what is refused on opening from what is refused when a
 * record is asked for, and a failed opening has to drop the block held before.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fil.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"

using nbk::DonneesIndexeesParNo;
using nbk::DonneesSimpleIndexeesParNo;
using Octets = std::vector<unsigned char>;

namespace {

// The buffer reads the vector's own memory, which the pointer comparisons with o.data() below rely
// on. The vector must outlive the buffer and must not grow meanwhile, since a reallocation would
// leave the buffer on freed memory.
nbk::TamponMemoire Flux(Octets &o)
{
    return nbk::TamponMemoire(reinterpret_cast<char *>(o.data()), o.size(), false);
}

// W = 1, N = 3, offsets 0, 2, 5, D = 7. Records: {1 item: 5}, {1 item: 200,
// on two VarElias bytes: 0x40, 200 - 128 = 72}, {no item}, then a spare byte.
Octets BlocTrois()
{
    return {
        1, 0, 0, 0,       // version
        1,                // W
        3, 0, 0, 0,       // N
        7, 0, 0, 0,       // D
        0, 2, 5,          // index
        0x81, 0x85,       // record 0
        0x81, 0x40, 0x48, // record 1
        0x80, 0xEE,       // record 2
    };
}

// PositionnePourNo consumes the item count into n and leaves the buffer on the first item; each
// ProchainInfo then moves it one item on. For record 1 of BlocTrois, 0x81 gives n = 1, then 0x40
// 0x48 gives 200.
std::vector<uint32_t> Enregistrement(DonneesIndexeesParNo const &d, int no)
{
    uint32_t n = 0;
    auto t = d.PositionnePourNo(no, n);
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t x = 0;
        DonneesIndexeesParNo::ProchainInfo(*t, x);
        v.push_back(x);
    }
    return v;
}

} // namespace

TEST(DonneesIndexeesParNo, EnregistrementsEtTailles)
{
    Octets o = BlocTrois();
    ASSERT_EQ(o.size(), 23u);
    nbk::TamponMemoire flux = Flux(o);
    DonneesIndexeesParNo d(&flux, 0);
    EXPECT_EQ(d.DonneNombreInfo(), 3u);
    EXPECT_EQ(d.DonneTailleTotal(), 23u);
    // 13 header bytes, 3 index bytes, then offset 2 in the data area. Without the count argument
    // the buffer stays on the count byte.
    EXPECT_EQ(d.PositionnePourNo(1)->DonnePosition(), 13u + 3u + 2u);
    EXPECT_EQ(Enregistrement(d, 0), (std::vector<uint32_t>{5}));
    EXPECT_EQ(Enregistrement(d, 1), (std::vector<uint32_t>{200}));
    uint32_t n = 99;
    auto t = d.PositionnePourNo(2, n);
    EXPECT_EQ(n, 0u);
    // Record 2 starts at 16 + 5 = 21; its count byte 0x80 has been consumed, hence 22.
    EXPECT_EQ(t->DonnePosition(), 22u);
    EXPECT_EQ(d.PositionneAuDebutInfo()->DonnePosition(), 16u);
    EXPECT_THROW(d.PositionnePourNo(3), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(d.PositionnePourNo(-1), nbk::exceptions::IndexHorsBorne);
}

TEST(DonneesIndexeesParNo, OctetsPretesJusquALaFinDesDonnees)
{
    Octets o = BlocTrois();
    nbk::TamponMemoire flux = Flux(o);
    DonneesIndexeesParNo d(&flux, 0);
    // Each record's bytes in place, bounded by the end of the data area (not
    // by the next record): the same first byte as the positioned buffer.
    struct Cas {
        int no;
        uint64_t decalage, taille;
    };
    // The data area ends at 16 + 7 = 23, so each size is 23 minus the record's position: 23 - 18 =
    // 5 for record 1, although its own bytes are only three.
    for (Cas c : {Cas{0, 16, 7}, Cas{1, 18, 5}, Cas{2, 21, 2}}) {
        DonneesIndexeesParNo::Octets const b = d.OctetsPourNo(c.no);
        EXPECT_EQ(b.debut, o.data() + c.decalage) << c.no;
        EXPECT_EQ(b.taille, c.taille) << c.no;
        EXPECT_EQ(b.debut, flux.PreteDonneesBrutes() + d.PositionnePourNo(c.no)->DonnePosition()) << c.no;
    }
    EXPECT_THROW(d.OctetsPourNo(3), nbk::exceptions::IndexHorsBorne);
    EXPECT_THROW(d.OctetsPourNo(-1), nbk::exceptions::IndexHorsBorne);
    // Several at once, in any order, the same bytes; a number past the block throws.
    uint32_t const nos[] = {2, 0, 2, 1};
    DonneesIndexeesParNo::Octets lots[4];
    // Number 2 comes twice and out of order: result i answers nos[i], so lots needs one place for
    // each number asked.
    d.OctetsPourNos(nos, 4, lots);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lots[i].debut, d.OctetsPourNo(int(nos[i])).debut) << i;
        EXPECT_EQ(lots[i].taille, d.OctetsPourNo(int(nos[i])).taille) << i;
    }
    uint32_t const horsBloc[] = {1, 3};
    EXPECT_THROW(d.OctetsPourNos(horsBloc, 2, lots), nbk::exceptions::IndexHorsBorne);
    // A block placed after other bytes lends from its own data area.
    Octets decale = {0xEE, 0xEE};
    decale.insert(decale.end(), o.begin(), o.end());
    nbk::TamponMemoire fluxDecale = Flux(decale);
    DonneesIndexeesParNo apres(&fluxDecale, 2);
    // The base adds to the position in the block, 2 + 18 = 20, and leaves the size unchanged.
    EXPECT_EQ(apres.OctetsPourNo(1).debut, decale.data() + 2 + 18);
    EXPECT_EQ(apres.OctetsPourNo(1).taille, 5u);
    EXPECT_THROW(DonneesIndexeesParNo().OctetsPourNo(0), nbk::exceptions::IndexHorsBorne);
}

TEST(DonneesIndexeesParNo, DeuxBlocsALaSuiteEtIndexSurDeuxOctets)
{
    Octets o = {0xEE};
    Octets a = BlocTrois();
    o.insert(o.end(), a.begin(), a.end());
    // Second block: W = 2, N = 1, D = 0x1236, its one offset 0x1234 written 34 12.
    Octets b = {1, 0, 0, 0, 2, 1, 0, 0, 0, 0x36, 0x12, 0, 0, 0x34, 0x12};
    o.insert(o.end(), b.begin(), b.end());
    // Fills the data area up to offset 0x1234, so that the two bytes pushed next are the record
    // itself: 0x81 for one item, 0x90 for 0x10. With them the area holds 0x1234 + 2 = 0x1236
    // bytes, the D of the header.
    o.resize(o.size() + 0x1234, 0);
    o.push_back(0x81);
    o.push_back(0x90);
    nbk::TamponMemoire flux = Flux(o);
    DonneesIndexeesParNo premier(&flux, 1);
    // The first block starts at 1 and takes 23 bytes, so the second is opened at 24.
    DonneesIndexeesParNo second(&flux, 1 + premier.DonneTailleTotal());
    EXPECT_EQ(second.DonneNombreInfo(), 1u);
    EXPECT_EQ(second.DonneTailleTotal(), 13u + 2u + 0x1236u);
    EXPECT_EQ(Enregistrement(second, 0), (std::vector<uint32_t>{0x10}));
    EXPECT_EQ(Enregistrement(premier, 1), (std::vector<uint32_t>{200}));
}

TEST(DonneesIndexeesParNo, OuvertureParChemin)
{
    QTemporaryDir dossier;
    QString chemin = QDir(dossier.path()).filePath("index.bin");
    Octets o = BlocTrois();
    {
        // The inner scope closes the file, which flushes it, before the reader opens it by path.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(o.data()), qint64(o.size()));
    }
    DonneesIndexeesParNo d(UniChemin(UniChaine(chemin)), 0);
    EXPECT_EQ(Enregistrement(d, 1), (std::vector<uint32_t>{200}));
}

TEST(DonneesIndexeesParNo, BlocTronqueOuAbimeRefuse)
{
    Octets o = BlocTrois();
    // Prefixes of 13 bytes and more hold the whole header and are still refused on opening: it
    // announces 3 index bytes and 7 data bytes, so even the loss of the spare last byte counts.
    for (std::size_t n = 0; n < o.size(); ++n) {
        Octets t(o.begin(), o.begin() + n);
        nbk::TamponMemoire flux = Flux(t);
        EXPECT_THROW(DonneesIndexeesParNo(&flux, 0), nbk::exceptions::TableNonValide) << n;
    }
    struct Cas {
        std::size_t offset;
        unsigned char valeur;
        bool aLOuverture;
    };
    // W of 5; N too large; D too large; an offset at or past D.
    for (Cas c : {Cas{4, 5, true}, Cas{5, 4, true}, Cas{9, 8, true}, Cas{12, 1, true}, Cas{15, 7, false},
                  Cas{14, 0xFF, false}}) {
        // N = 4 asks for 13 + 4 + 7 = 24 bytes and D = 8 for 13 + 3 + 8 = 24, one more than the 23
        // present. A 1 in byte 12, the top byte of D, makes it 0x01000007.
        Octets a = BlocTrois();
        a[c.offset] = c.valeur;
        nbk::TamponMemoire flux = Flux(a);
        if (c.aLOuverture) {
            EXPECT_THROW(DonneesIndexeesParNo(&flux, 0), nbk::exceptions::TableNonValide) << c.offset;
        } else {
            // Opening does not check the offsets, so this block opens. The index starts at byte
            // 13: byte 15 is the offset of record 2, where 7 equals D and so lies just past the
            // last data byte.
            DonneesIndexeesParNo d(&flux, 0);
            EXPECT_THROW(d.PositionnePourNo(int(c.offset - 13)), nbk::exceptions::TableNonValide) << c.offset;
            EXPECT_THROW(d.OctetsPourNo(int(c.offset - 13)), nbk::exceptions::TableNonValide) << c.offset;
            uint32_t const no = uint32_t(c.offset - 13);
            DonneesIndexeesParNo::Octets lu;
            EXPECT_THROW(d.OctetsPourNos(&no, 1, &lu), nbk::exceptions::TableNonValide) << c.offset;
        }
    }
}

// ---- The compact framing ----

TEST(DonneesSimpleIndexeesParNo, EcritureOctetParOctet)
{
    // The block is N = 3 (0x83), W = 1, D = 3 (0x83), the offsets 0, 2, 2, then the data. The
    // empty record takes no data byte, so it shares offset 2 with the record after it.
    nbk::EcrivainDonneesSimpleIndexeesParNo e;
    unsigned char const r0[] = {'a', 'b'};
    unsigned char const r1[] = {'c'};
    e.Ajoute(r0, 2);
    e.Ajoute(nullptr, 0);
    e.Ajoute(r1, 1);
    nbk::TamponMemoire sortie;
    // One byte ahead of the block makes stream positions differ from offsets in the block: the
    // index starts at 4, the data at 7.
    sortie.Mets(static_cast<unsigned char>(0x55));
    EXPECT_EQ(e.Ecris(sortie), 1u);
    Octets attendu = {0x55, 0x83, 1, 0x83, 0, 2, 2, 'a', 'b', 'c'};
    ASSERT_EQ(sortie.Taille(), attendu.size());
    EXPECT_EQ(Octets(sortie.PreteDonneesBrutes(), sortie.PreteDonneesBrutes() + sortie.Taille()), attendu);

    DonneesSimpleIndexeesParNo d(&sortie, 1);
    EXPECT_TRUE(d.EstOuvert());
    EXPECT_EQ(d.DonneNbEntrees(), 3u);
    EXPECT_EQ(d.DonneTaille(), 9u);
    EXPECT_EQ(d.DonnePositionFinDonnees(), 10u);
    // PositionnePourNo moves the stream that the reader was given, as the read of 'c' from sortie
    // shows. Position and read belong under one hold of the mutex, or another user could move the
    // stream between them.
    nbk::StVerrouilleDMutex verrou(&d.DonneMutex());
    EXPECT_EQ(d.PositionnePourNo(2), 9u);
    EXPECT_EQ(sortie.Donne(), 'c');
    EXPECT_EQ(d.PositionnePourNo(1), 9u);
    EXPECT_EQ(d.PositionnePourNo(0), 7u);
    EXPECT_THROW(d.PositionnePourNo(3), nbk::exceptions::IndexHorsBorne);
}

TEST(DonneesSimpleIndexeesParNo, DeuxCentsEntreesEtIndexLargeDansUnFichier)
{
    nbk::EcrivainDonneesSimpleIndexeesParNo e;
    std::vector<unsigned char> r(300, 0);
    // Each record carries its number in its first byte, enough to recognise it when read back. The
    // single byte of the last one makes D = 59,700 + 1.
    for (int i = 0; i < 200; ++i) {
        r[0] = static_cast<unsigned char>(i);
        e.Ajoute(r.data(), i == 199 ? 1 : 300); // offsets up to 59,700: two bytes
    }
    nbk::TamponMemoire sortie;
    e.Ecris(sortie);
    QTemporaryDir dossier;
    QString chemin = QDir(dossier.path()).filePath("simple.bin");
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(sortie.PreteDonneesBrutes()), qint64(sortie.Taille()));
    }
    DonneesSimpleIndexeesParNo d(UniChemin(UniChaine(chemin)), 0);
    EXPECT_EQ(d.DonneNbEntrees(), 200u);
    EXPECT_EQ(d.DonneLargeur(), 2);
    // N = 200 takes two VarElias bytes, D = 59,701 three: H = 6.
    EXPECT_EQ(d.DonnePositionIndex(), 6u);
    EXPECT_EQ(d.DonnePositionDonnees(), 6u + 200u * 2u);
    EXPECT_EQ(d.DonneTaille(), sortie.Taille());
    nbk::StVerrouilleDMutex verrou(&d.DonneMutex());
    for (uint64_t no : {0u, 1u, 150u, 199u}) {
        d.PositionnePourNo(no);
        EXPECT_EQ(d.DonneFlux()->Donne(), no) << no;
    }
}

TEST(DonneesSimpleIndexeesParNo, LargeurDesAdresses)
{
    struct Cas {
        uint64_t x;
        uint8_t attendu;
    };
    // x is a count of addresses, so the largest one to store is x - 1: 256 still fits one byte, as
    // 255 is the highest address, while 257 needs two.
    for (Cas c : {Cas{2, 1}, Cas{255, 1}, Cas{256, 1}, Cas{257, 2}, Cas{65536, 2}, Cas{65537, 3}})
        EXPECT_EQ(DonneesSimpleIndexeesParNo::DonneNbOctetsAdr(c.x), c.attendu) << c.x;
}

TEST(DonneesSimpleIndexeesParNo, VideEtAbime)
{
    DonneesSimpleIndexeesParNo vide;
    EXPECT_FALSE(vide.EstOuvert());
    // A closed compact reader answers 0 where DonneesIndexeesParNo throws, so the result alone
    // does not say that nothing is open.
    EXPECT_EQ(vide.PositionnePourNo(0), 0u);

    Octets o = {0x83, 1, 0x83, 0, 2, 2, 'a', 'b', 'c'};
    for (std::size_t n = 0; n < o.size(); ++n) {
        Octets t(o.begin(), o.begin() + n);
        nbk::TamponMemoire flux = Flux(t);
        DonneesSimpleIndexeesParNo d;
        EXPECT_THROW(d.Ouvre(&flux, 0), nbk::exceptions::TableNonValide) << n;
        EXPECT_FALSE(d.EstOuvert());
    }
    struct Cas {
        std::size_t offset;
        unsigned char valeur;
        bool aLOuverture;
    };
    // N of zero bits (not VarElias); W of 9; huge D; an offset past D.
    for (Cas c : {Cas{0, 0, true}, Cas{1, 9, true}, Cas{2, 0x01, true}, Cas{4, 4, false}}) {
        // The header takes bytes 0 to 2 and the index bytes 3 to 5. Byte 4 is thus the offset of
        // record 1, and its 4 is past D = 3; the block opens, and the refusal comes when that
        // record is asked for.
        Octets a = o;
        a[c.offset] = c.valeur;
        nbk::TamponMemoire flux = Flux(a);
        DonneesSimpleIndexeesParNo d;
        if (c.aLOuverture) {
            EXPECT_THROW(d.Ouvre(&flux, 0), nbk::exceptions::TableNonValide) << c.offset;
        } else {
            d.Ouvre(&flux, 0);
            EXPECT_THROW(d.PositionnePourNo(1), nbk::exceptions::TableNonValide);
        }
    }
}

// ---- A failed open leaves the object closed ----

TEST(DonneesIndexeesParNo, OuvertureRateeLaisseFerme)
{
    Octets bon = BlocTrois();
    // 15 bytes hold the whole header and two of the three index bytes, so W, N and D can be read
    // before the refusal. Values kept from them would show in verifieFerme.
    Octets tronque(bon.begin(), bon.begin() + 15);
    nbk::TamponMemoire fluxBon = Flux(bon);
    nbk::TamponMemoire fluxTronque = Flux(tronque);

    auto verifieFerme = [](DonneesIndexeesParNo const &d) {
        EXPECT_FALSE(d.EstOuvert());
        EXPECT_EQ(d.DonneNombreInfo(), 0u);
        EXPECT_EQ(d.DonneLargeur(), 0u);
        // Asking a closed reader for the start of the data raises OperationInvalide, whereas a
        // record number is merely out of range, N being 0.
        EXPECT_THROW(d.PositionneAuDebutInfo(), nbk::exceptions::OperationInvalide);
        EXPECT_THROW(d.PositionnePourNo(0), nbk::exceptions::IndexHorsBorne);
    };

    DonneesIndexeesParNo neuf;
    EXPECT_THROW(neuf.Ouvre(&fluxTronque, 0), nbk::exceptions::TableNonValide);
    verifieFerme(neuf);

    // Re-opened on a damaged block: the previous block is not kept either.
    DonneesIndexeesParNo d(&fluxBon, 0);
    ASSERT_TRUE(d.EstOuvert());
    EXPECT_THROW(d.Ouvre(&fluxTronque, 0), nbk::exceptions::TableNonValide);
    verifieFerme(d);
    EXPECT_THROW(d.Ouvre(&fluxBon, bon.size() + 1), nbk::exceptions::TableNonValide);
    verifieFerme(d);

    // Through a path: a block refused in a file that maps.
    QTemporaryDir dossier;
    QString chemin = QDir(dossier.path()).filePath("tronque.bin");
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<char const *>(tronque.data()), qint64(tronque.size()));
    }
    // Opened again first, so that the refused file has a block to drop.
    d.Ouvre(&fluxBon, 0);
    EXPECT_THROW(d.Ouvre(UniChemin(UniChaine(chemin)), 0), nbk::exceptions::TableNonValide);
    verifieFerme(d);

    // Opening again afterwards works as on a new object.
    d.Ouvre(&fluxBon, 0);
    EXPECT_EQ(Enregistrement(d, 1), (std::vector<uint32_t>{200}));
}

TEST(DonneesSimpleIndexeesParNo, OuvertureRateeLaisseFerme)
{
    Octets bon = {0x83, 1, 0x83, 0, 2, 2, 'a', 'b', 'c'};
    Octets tronque(bon.begin(), bon.begin() + 5);
    nbk::TamponMemoire fluxBon = Flux(bon);
    nbk::TamponMemoire fluxTronque = Flux(tronque);

    DonneesSimpleIndexeesParNo d(&fluxBon, 0);
    ASSERT_TRUE(d.EstOuvert());
    EXPECT_THROW(d.Ouvre(&fluxTronque, 0), nbk::exceptions::TableNonValide);
    EXPECT_FALSE(d.EstOuvert());
    EXPECT_EQ(d.DonneNbEntrees(), 0u);
    EXPECT_EQ(d.DonneTaille(), 0u);
    EXPECT_EQ(d.PositionnePourNo(0), 0u);

    d.Ouvre(&fluxBon, 0);
    // The cast picks the overload that takes a stream. A null stream has its own exception, and it
    // too closes the block opened just before.
    EXPECT_THROW(d.Ouvre(static_cast<nbk::FluxEntree *>(nullptr), 0), nbk::exceptions::PointeurInvalide);
    EXPECT_FALSE(d.EstOuvert());
}
