// The rules every result list shares: the row kind read from its role, the
// engine object a row keeps, and what a drag carries.

#include <memory>

#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/works/ModeleOuvrageListe.h"

namespace {

struct MotEssai {
    int numero = 0;
};

} // namespace

Q_DECLARE_METATYPE(MotEssai *)

namespace {

using namespace resultats_ouvrages;

TEST(ReglesModelesResultats, TypeDeLigne)
{
    QStandardItemModel modele(3, 1);
    modele.setData(modele.index(0, 0), 4, kRoleTypeItem);
    modele.setData(modele.index(1, 0), QStringLiteral("pas un nombre"), kRoleTypeItem);
    EXPECT_EQ(DonneTypeItem(modele.index(0, 0)), 4);
    // A value that does not convert, no value, no model: kind 0.
    EXPECT_EQ(DonneTypeItem(modele.index(1, 0)), 0);
    EXPECT_EQ(DonneTypeItem(modele.index(2, 0)), 0);
    EXPECT_EQ(DonneTypeItem(QModelIndex()), 0);
}

TEST(ReglesModelesResultats, PointeurDuMot)
{
    MotEssai mot{7};
    EXPECT_EQ(DonnePointeurMot<MotEssai>(QVariant::fromValue(&mot)), &mot);
    EXPECT_EQ(DonnePointeurMot<MotEssai>(QVariant()), nullptr);
    EXPECT_EQ(DonnePointeurMot<MotEssai>(QVariant(QStringLiteral("texte"))), nullptr);
}

TEST(ReglesModelesResultats, DonneesGlissees)
{
    QStandardItemModel modele(1, 3);
    modele.setData(modele.index(0, 1), QStringLiteral("a<b> & c"));
    modele.setData(modele.index(0, 2), QStringLiteral("second"));
    // The first cell with a text gives the drag, in the order of the cells.
    EXPECT_EQ(PremierTexteNonVide({modele.index(0, 0), modele.index(0, 1), modele.index(0, 2)}),
              QStringLiteral("a<b> & c"));
    EXPECT_EQ(PremierTexteNonVide({modele.index(0, 0)}), QString());
    std::unique_ptr<QMimeData> const donnees(CreeDonneesGlisser(QStringLiteral("a<b> & c")));
    ASSERT_NE(donnees, nullptr);
    EXPECT_EQ(donnees->formats().first(), QStringLiteral("text/plain"));
    EXPECT_EQ(donnees->text(), QStringLiteral("a<b> & c"));
    EXPECT_EQ(donnees->html(), QStringLiteral("a&lt;b&gt; &amp; c"));
    EXPECT_EQ(CreeDonneesGlisser(QString()), nullptr);
}

TEST(ReglesModelesResultats, LaListeDesOuvragesSuitLesRegles)
{
    DStandardItemModelOuvrageListe modele;
    EXPECT_EQ(modele.mimeTypes(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(modele.supportedDragActions(), Qt::CopyAction);
}

} // namespace
