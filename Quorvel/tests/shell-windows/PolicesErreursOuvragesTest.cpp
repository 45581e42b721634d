// The font slots of the preferences and the engine's work types.

#include <gtest/gtest.h>

#include <QFont>

#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/TypOuvragePourMoteur.h"

namespace {

class PolicesPrefs : public ::testing::Test {
protected:
    void SetUp() override { PrefsQt::LibereInstance(); }
    void TearDown() override { PrefsQt::LibereInstance(); }

    static QFont Police(char const *famille, int pixels)
    {
        QFont police(QString::fromLatin1(famille));
        police.setPixelSize(pixels);
        return police;
    }
};

TEST_F(PolicesPrefs, CaseTenueOuCaseParDefaut)
{
    PrefsQt *prefs = PrefsQt::Instance();
    prefs->MetsPolice(2, Police("DejaVu Sans", 13));
    prefs->MetsPolice(22, Police("DejaVu Serif", 17));
    EXPECT_EQ(prefs->DonnePolice(22).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(prefs->DonnePolice(22).pixelSize(), 17);
    // A slot the table lacks (the store fills 0 to 28) gives slot 2's font,
    // and is not added.
    EXPECT_EQ(prefs->DonnePolice(40).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(&prefs->DonnePolice(40), &prefs->DonnePolice(2));
    EXPECT_FALSE(prefs->DonneTablePolices()->contains(40));
}

TEST_F(PolicesPrefs, SansCaseDeuxUnePoliceParDefautEstAjoutee)
{
    PrefsQt *prefs = PrefsQt::Instance();
    ASSERT_NE(prefs->DonneTablePolices(), nullptr);
    prefs->DonneTablePolices()->clear();
    QFont const &police = prefs->DonnePolice(22);
    EXPECT_EQ(police, QFont());
    EXPECT_TRUE(prefs->DonneTablePolices()->contains(2));
    EXPECT_FALSE(prefs->DonneTablePolices()->contains(22));
}

TEST_F(PolicesPrefs, LaReferenceEstLEntreeDeLaTable)
{
    PrefsQt *prefs = PrefsQt::Instance();
    prefs->MetsPolice(22, Police("DejaVu Sans", 13));
    // A copy sharing the table must not see the change: the access detaches.
    PrefsQt::TablePolices const copie = *prefs->DonneTablePolices();
    prefs->DonnePolice(22).setPixelSize(21);
    EXPECT_EQ(prefs->DonneTablePolices()->value(22).pixelSize(), 21);
    EXPECT_EQ(copie.value(22).pixelSize(), 13);
    // Through the fallback too: the change lands on slot 2.
    prefs->DonnePolice(45).setPixelSize(30);
    EXPECT_EQ(prefs->DonneTablePolices()->value(2).pixelSize(), 30);
}

TEST(TypesOuvrage, TableDuMoteur)
{
    struct {
        int programme;
        int moteur;
    } const cas[] = {{2, 3},   {3, 4},   {4, 2},   {5, 6},   {6, 8},  {8, 10}, {9, 9},  {10, 13},
                     {12, 12}, {13, 5},  {14, 7},  {15, 11}, {16, 11}, {20, 14},
                     // Definitions and every type outside the table.
                     {0, 1},   {1, 1},   {7, 1},   {11, 1},  {17, 1}, {19, 1}, {21, 1}, {-1, 1},
                     {INT32_MIN, 1}, {INT32_MAX, 1}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.programme);
        EXPECT_EQ(DonneTypOuvragePourMoteur(c.programme), c.moteur);
    }
}

} // namespace
