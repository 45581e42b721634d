#include <atomic>
#include <cstring>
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
    AttendsHorsBorne(12, 10, [&] { m.Donne(4, d); });
    EXPECT_EQ(m.DonnePosition(), 8u);
    m.Positionne(6);
    EXPECT_EQ(m.Donne(4, d), 4u);
    EXPECT_EQ(std::memcmp(d, "6789", 4), 0);
    EXPECT_TRUE(m.EstALaFin());
    auto *debut = static_cast<unsigned char *>(m.PtrALaPos(0));
    EXPECT_EQ(m.Ptr(), debut + 10);
    m.Positionne(11);
    AttendsHorsBorne(11, 10, [&] { m.Ptr(); });
    m.Positionne(2);
    EXPECT_EQ(m.PtrEtAvance(3), debut + 2);
    EXPECT_EQ(m.DonnePosition(), 5u);
    // A position far beyond the end never wraps into a valid read.
    m.Positionne(~uint64_t(0) - 1);
    EXPECT_THROW(m.Donne(4, d), nbk::exceptions::IndexHorsBorne);
}

TEST_F(FichierMMapTest, WindowsLendingAndEmptyObjects)
{
    UniChaine const c = Ecris("fenetre", "abcdefghij");
    FichierMMap fenetre(c, 0, 4, 2);
    EXPECT_EQ(fenetre.Taille(), 4u);
    std::unique_ptr<nbk::TamponMemoire> pret(fenetre.TamponEnPretantDonnees());
    EXPECT_EQ(pret->ConvertisEnString(), "abcd");
    EXPECT_FALSE(pret->EstProprietaire());
    nbk::TamponMemoire vue = fenetre.NouveauTamponEnPretantDonnees();
    EXPECT_EQ(vue.PreteDonneesBrutes(), pret->PreteDonneesBrutes());

    FichierMMap rien;
    EXPECT_EQ(rien.Taille(), 0u);
    EXPECT_TRUE(rien.EstALaFin());
    EXPECT_THROW(rien.Donne(), nbk::exceptions::IndexHorsBorne);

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
    std::thread fil([&] { m.Touche(&arret); });
    fil.join();
    arret = true;
    m.Touche(&arret);
    FichierMMap petit(Ecris("petit", "12345678"), 2);
    petit.Touche();
    EXPECT_EQ(m.Donne(), 'x');
}

} // namespace
