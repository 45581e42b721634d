/*
 * Checks the iterators that read repeated child elements of a configuration section, as text or as
 * integers. Charge writes a small XML file to a temporary folder and makes it the current
 * configuration; an iterator is then built from a section and an element name, and Suivant is
 * called until it returns false. The configuration is global state, so TearDown releases it after
 * each test.
 */
#include "libcorekit/settings/IterContournement.h"

#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/markup/Contournement.h"

namespace {

// Names and numbers alternate under one parent, so an iterator has to skip the siblings with the
// other name. "x7" is deliberately not a number.
QByteArray const kFichier = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<Config>\n"
                            " <Listes><Nom>un</Nom><Nb>2</Nb><Nom>deux</Nom><Nb>x7</Nb><Nom>trois</Nom><Nb>-4</Nb>"
                            "</Listes>\n"
                            "</Config>\n";

class IterContournementTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Some tests load nothing, so destroying more often than creating has to be harmless.
        for (int i = 0; i < 4; ++i)
            ContournementWin::DetruitContournement();
    }
    void Charge()
    {
        QString const chemin = dossier.filePath(QStringLiteral("Config.xml"));
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kFichier);
        // Closed first, so that the content is on disk when the configuration reads it.
        f.close();
        Contournement::CreeContournement(UniChaine(chemin));
        ASSERT_TRUE(Contournement::EstValide());
    }
    // Deleted with the fixture, after TearDown has released the configuration read from it.
    QTemporaryDir dossier;
};

// Takes the iterator by reference, so the caller gets it back exhausted.
std::vector<UniChaine> Tous(IterContournementStr &it)
{
    std::vector<UniChaine> valeurs;
    UniChaine v;
    while (it.Suivant(v))
        valeurs.push_back(v);
    return valeurs;
}

TEST_F(IterContournementTest, ThreeValuesThenFalse)
{
    Charge();
    IterContournementStr it(u"Listes", u"Nom");
    EXPECT_EQ(Tous(it), (std::vector<UniChaine>{u"un", u"deux", u"trois"}));
    UniChaine v(u"garde");
    // An exhausted iterator keeps returning false and leaves the caller's variable as it was.
    EXPECT_FALSE(it.Suivant(v));
    EXPECT_EQ(v, UniChaine(u"garde"));

    IterContournementStr absent(u"Listes", u"Absent");
    EXPECT_FALSE(absent.Suivant(v));
}

TEST_F(IterContournementTest, IntegersAsAtolReadsThem)
{
    Charge();
    IterContournementEnt4 it(u"Listes", u"Nb");
    std::vector<int> valeurs;
    int n = 0;
    // "x7" gives 0 because reading stops at the first character that is no digit. Suivant still
    // returns true for it, so the loop goes on to -4.
    while (it.Suivant(n))
        valeurs.push_back(n);
    EXPECT_EQ(valeurs, (std::vector<int>{2, 0, -4})) << "a text that is no number reads 0 and counts";
}

TEST_F(IterContournementTest, NestedIteratorsEachGiveAllTheirValues)
{
    Charge();
    IterContournementStr externe(u"Listes", u"Nom");
    std::vector<UniChaine> noms;
    std::vector<int> nombres;
    UniChaine nom;
    while (externe.Suivant(nom)) {
        noms.push_back(nom);
        // A new inner iterator starts again at the first number: three names times three numbers
        // makes nine values, and the outer position is not disturbed.
        IterContournementEnt4 interne(u"Listes", u"Nb");
        int n = 0;
        while (interne.Suivant(n))
            nombres.push_back(n);
        // An iterator that never reads ends nothing on its way out.
        IterContournementStr jamaisLu(u"Listes", u"Nb");
        IterContournementStr copie(jamaisLu);
    }
    EXPECT_EQ(noms, (std::vector<UniChaine>{u"un", u"deux", u"trois"}));
    EXPECT_EQ(nombres, (std::vector<int>{2, 0, -4, 2, 0, -4, 2, 0, -4}));
}

TEST_F(IterContournementTest, WithoutFileTheFirstSuivantFails)
{
    IterContournementStr it(u"Listes", u"Nom");
    UniChaine v;
    EXPECT_FALSE(it.Suivant(v));
    IterContournementEnt4 n(u"Listes", u"Nb");
    // A value other than 0, to show that a failed read does not reset it.
    int x = 3;
    EXPECT_FALSE(n.Suivant(x));
    EXPECT_EQ(x, 3);
}

TEST_F(IterContournementTest, AssertionFlag)
{
    // The flag is shared by the two classes and outlives the test, so the value found here is put
    // back at the end.
    bool const avant = ContournementWin::DonneAfficheAssertion();
    Contournement::MetsAfficheAssertion(true);
    EXPECT_TRUE(ContournementWin::DonneAfficheAssertion());
    ContournementWin::MetsAfficheAssertion(false);
    EXPECT_FALSE(ContournementWin::DonneAfficheAssertion());
    ContournementWin::MetsAfficheAssertion(avant);
}

} // namespace
