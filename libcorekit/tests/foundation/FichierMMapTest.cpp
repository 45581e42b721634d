/*
 * Checks FichierMMap against real files written to a temporary folder: bounds of reads, windows,
 * lent buffers, empty objects, and which pages stay in memory. The fixture writes the bytes and
 * returns the path that the mapping opens. Memory use is measured from outside the class, by
 * ResidentDe reading the kernel's own figures, so those tests need Linux. Reading a byte brings
 * its page back, so a residency check has to come before the comparison of contents that follows
 * it.
 */
#include <atomic>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"

using nbk::FichierMMap;

namespace {

class FichierMMapTest : public ::testing::Test {
protected:
    // The QFile closes when this returns, so the bytes are in the file before a mapping opens the
    // path.
    UniChaine Ecris(char const *nom, QByteArray const &octets)
    {
        QString const chemin = dossier.filePath(QString::fromUtf8(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return UniChaine(chemin);
    }
    QTemporaryDir dossier;
};

// Builds the expected exception from the same numbers and compares the two texts, so the reported
// index and maximum are checked without parsing a message. Another exception type passes through
// and fails the test.
void AttendsHorsBorne(uint64_t index, uint64_t maximum, std::function<void()> const &f)
{
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (nbk::exceptions::IndexHorsBorne const &e) {
        nbk::exceptions::IndexHorsBorne const attendu(index, 0, maximum);
        EXPECT_EQ(e.Explication(), attendu.Explication());
    }
}

TEST_F(FichierMMapTest, ReadsWithinTheMapping)
{
    FichierMMap m(Ecris("dix", "0123456789"), 2);
    EXPECT_EQ(m.Taille(), 10u);
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(m.Donne(), static_cast<unsigned char>(c));
    AttendsHorsBorne(10, 10, [&] { m.Donne(); });
    unsigned char d[4];
    m.Positionne(8);
    // The index reported is the end of the range asked for, 8 + 4 = 12. The read is all or
    // nothing: the position stays at 8.
    AttendsHorsBorne(12, 10, [&] { m.Donne(4, d); });
    EXPECT_EQ(m.DonnePosition(), 8u);
    m.Positionne(6);
    EXPECT_EQ(m.Donne(4, d), 4u);
    EXPECT_EQ(std::memcmp(d, "6789", 4), 0);
    EXPECT_TRUE(m.EstALaFin());
    auto *debut = static_cast<unsigned char *>(m.PtrALaPos(0));
    // Position 10, one past the last byte, still has an address; 11 does not.
    EXPECT_EQ(m.Ptr(), debut + 10);
    m.Positionne(11);
    AttendsHorsBorne(11, 10, [&] { m.Ptr(); });
    m.Positionne(2);
    EXPECT_EQ(m.PtrEtAvance(3), debut + 2);
    EXPECT_EQ(m.DonnePosition(), 5u);
    // A position far beyond the end never wraps into a valid read.
    m.Positionne(~uint64_t(0) - 1);
    // The position is 2^64 - 2, so adding 4 wraps to 2, which a plain comparison with the size 10
    // would accept.
    EXPECT_THROW(m.Donne(4, d), nbk::exceptions::IndexHorsBorne);
}

TEST_F(FichierMMapTest, WindowsLendingAndEmptyObjects)
{
    UniChaine const c = Ecris("fenetre", "abcdefghij");
    FichierMMap fenetre(c, 0, 4, 2);
    EXPECT_EQ(fenetre.Taille(), 4u);
    // The caller owns the buffer object but not its bytes, which stay in the mapping; fenetre must
    // outlive both pret and vue.
    std::unique_ptr<nbk::TamponMemoire> pret(fenetre.TamponEnPretantDonnees());
    EXPECT_EQ(pret->ConvertisEnString(), "abcd");
    EXPECT_FALSE(pret->EstProprietaire());
    nbk::TamponMemoire vue = fenetre.NouveauTamponEnPretantDonnees();
    EXPECT_EQ(vue.PreteDonneesBrutes(), pret->PreteDonneesBrutes());

    FichierMMap rien;
    EXPECT_EQ(rien.Taille(), 0u);
    EXPECT_TRUE(rien.EstALaFin());
    EXPECT_THROW(rien.Donne(), nbk::exceptions::IndexHorsBorne);

    // mmap refuses a length of zero, yet an empty file has to open as an empty object.
    FichierMMap vide(Ecris("vide", QByteArray()), 2);
    EXPECT_EQ(vide.Taille(), 0u);
    EXPECT_TRUE(vide.EstALaFin());

    try {
        FichierMMap absent(UniChaine(dossier.filePath("absent")), 2);
        FAIL();
    } catch (nbk::exceptions::OuvertureEchouee const &e) {
        EXPECT_EQ(e.Explication(), UniChaine(dossier.filePath("absent")));
    }
    // A window beyond the end of the file cannot be mapped.
    EXPECT_THROW(FichierMMap(c, 0, 1 << 20, 2), nbk::exceptions::MemoireInsuffisante);
}

TEST_F(FichierMMapTest, TouchLoadsPagesAndStops)
{
    QByteArray gros(1 << 20, 'x');
    FichierMMap m(Ecris("gros", gros), 2);
    std::atomic<bool> arret{false};
    // The thread borrows m and arret by reference; the join lets this pass finish before the flag
    // is raised for the second one.
    std::thread fil([&] { m.Touche(&arret); });
    fil.join();
    arret = true;
    m.Touche(&arret);
    FichierMMap petit(Ecris("petit", "12345678"), 2);
    petit.Touche();
    EXPECT_EQ(m.Donne(), 'x');
}

// Resident bytes of the mapping holding the address (/proc/self/smaps).
uint64_t ResidentDe(void const *adresse)
{
    auto const a = reinterpret_cast<uintptr_t>(adresse);
    std::ifstream f("/proc/self/smaps");
    std::string ligne;
    bool dedans = false;
    while (std::getline(f, ligne)) {
        std::size_t const tiret = ligne.find('-');
        // A header line starts with "start-end" in hexadecimal. An address has at most 16 digits,
        // so the dash comes before index 17 and before the first space; field lines such as "Rss:"
        // do not match.
        if (tiret != std::string::npos && tiret < 17 && ligne.find(' ') > tiret) {
            uintptr_t const debut = std::stoull(ligne.substr(0, tiret), nullptr, 16);
            uintptr_t const fin = std::stoull(ligne.substr(tiret + 1), nullptr, 16);
            dedans = a >= debut && a < fin;
        } else if (dedans && ligne.rfind("Rss:", 0) == 0) {
            return std::stoull(ligne.substr(4)) * 1024;
        }
    }
    // Also the answer when no mapping holds the address, so a zero means something only after a
    // positive figure for the same address.
    return 0;
}

// The page number is added to the pattern so that pages differ: byte 0 is 0 and byte 4096 is 1. A
// page read back from the wrong place would show.
QByteArray Motif(int taille)
{
    QByteArray octets(taille, '\0');
    for (int i = 0; i < taille; ++i)
        octets[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
    return octets;
}

TEST_F(FichierMMapTest, GivenBackPagesReadTheSameAgain)
{
    QByteArray const octets = Motif(1 << 20);
    FichierMMap m(Ecris("motif", octets), 2);
    m.Touche();
    void const *debut = m.PtrALaPos(0);
    ASSERT_GT(ResidentDe(debut), 0u);
    // A range inside the file gives back its whole pages only; the rest stays.
    m.RelachePages(100, 3 * 4096);
    // With 4 KiB pages, bytes 100 to 12388 cover pages 1 and 2 whole, so the rest of the file is
    // still resident.
    EXPECT_GT(ResidentDe(debut), 0u);
    m.RelachePages();
    EXPECT_EQ(ResidentDe(debut), 0u);
    EXPECT_EQ(std::memcmp(debut, octets.constData(), static_cast<std::size_t>(octets.size())), 0);
    // Ranges past the end, empty or on an empty object do nothing.
    m.RelachePages(octets.size(), 10);
    m.RelachePages(10, 0);
    FichierMMap().RelachePages();

    // A writable mapping keeps its pages and what was written to them.
    QByteArray const dix("0123456789");
    FichierMMap ecriture(Ecris("ecriture", dix), 1);
    // The file holds '3' here, so reading 'x' afterwards shows that the page was not reloaded from
    // it.
    static_cast<char *>(ecriture.PtrALaPos(0))[3] = 'x';
    ecriture.RelachePages();
    EXPECT_EQ(static_cast<char const *>(ecriture.PtrALaPos(0))[3], 'x');
}

TEST_F(FichierMMapTest, OpeningGivesBackItsMappingsButTheWarmedOnes)
{
    QByteArray const octets = Motif(1 << 20);
    UniChaine const a = Ecris("a", octets), b = Ecris("b", octets), c = Ecris("c", octets);
    FichierMMap avant(a, 2);
    avant.Touche();
    std::unique_ptr<FichierMMap> lu, rechauffe, ecrit, autreFil;
    {
        // Acts when it goes out of scope. Locals die in reverse order, so ferme, declared later in
        // this block, is closed first.
        nbk::OuvertureDonneesMappees const ouverture;
        {
            nbk::OuvertureDonneesMappees const interieure;
            lu = std::make_unique<FichierMMap>(b, 2);
            lu->Touche(nullptr);
            // The warmed mapping of b is replaced by an unwarmed one of the same file: warming
            // counts for the object, not for the file.
            lu = std::make_unique<FichierMMap>(b, 2);
            // Read, not warmed: given back when the outer opening ends.
            EXPECT_EQ(std::memcmp(lu->PtrALaPos(0), octets.constData(), static_cast<std::size_t>(octets.size())), 0);
        }
        // The end of the inner opening gives nothing back.
        EXPECT_GT(ResidentDe(lu->PtrALaPos(0)), 0u);
        rechauffe = std::make_unique<FichierMMap>(c, 2);
        rechauffe->Touche();
        ecrit = std::make_unique<FichierMMap>(c, 1);
        ecrit->Touche();
        std::thread([&] {
            autreFil = std::make_unique<FichierMMap>(a, 2);
            autreFil->Touche();
        }).join();
        // Closed before the opening ends: forgotten.
        FichierMMap ferme(a, 2);
    }
    EXPECT_EQ(ResidentDe(lu->PtrALaPos(0)), 0u);
    EXPECT_EQ(std::memcmp(lu->PtrALaPos(0), octets.constData(), static_cast<std::size_t>(octets.size())), 0);
    EXPECT_GT(ResidentDe(rechauffe->PtrALaPos(0)), 0u);
    EXPECT_GT(ResidentDe(ecrit->PtrALaPos(0)), 0u);
    EXPECT_GT(ResidentDe(autreFil->PtrALaPos(0)), 0u);
    EXPECT_GT(ResidentDe(avant.PtrALaPos(0)), 0u);
    // Made after it ended: not noted.
    FichierMMap apres(b, 2);
    apres.Touche();
    EXPECT_GT(ResidentDe(apres.PtrALaPos(0)), 0u);
}

} // namespace
