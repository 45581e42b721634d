// The lexical-field tree's rows, model and painter without a window (and
// without the program's collation locale, so the words are plain ASCII): the
// more row's two texts, the count's text, the sort that keeps more rows last
// in both orders and by both columns, the drag data, and the strength bars'
// widths (clamped, NaN included).

#include <cmath>
#include <limits>
#include <memory>

#include <QMimeData>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "Quorvel/works/FenChampLexical.h"

namespace {

using namespace champ_lexical;

// A group of words with their strengths, then a more row.
QStandardItem *Groupe(QStandardItemModel &modele, std::vector<std::pair<QString, double>> const &mots)
{
    // The group is a top-level row with an item in both columns; its words hang below column 0 as
    // two-item rows, the word first and its strength cell second.
    auto *const groupe = new DStandardItemMot(QStringLiteral("Noms"));
    groupe->setData(kGroupe, RoleChampType);
    modele.appendRow({groupe, new QStandardItem});
    for (auto const &[texte, force] : mots) {
        auto *const mot = new DStandardItemMot(texte);
        mot->setData(kMot, RoleChampType);
        auto *const cellule = new DStandardItemMot;
        cellule->setData(kForce, RoleChampType);
        // The strength goes on both items of the row, so it can be read under RoleChampForce from
        // the word or from its cell; the cell itself gets no text.
        cellule->setData(force, RoleChampForce);
        mot->setData(force, RoleChampForce);
        groupe->appendRow({mot, cellule});
    }
    auto *const plus = new DStandardItemMot(QStringLiteral("et 2 autres..."));
    plus->setData(kPlus, RoleChampType);
    auto *const cellulePlus = new DStandardItemMot;
    cellulePlus->setData(kPlus, RoleChampType);
    // Inserted at row 1 rather than appended: with three words it starts between the first and the
    // second, so a sort that left it in place would be caught. With one word it is already last.
    groupe->insertRow(1, {plus, cellulePlus});
    return groupe;
}

// Reads column 0 of the children from top to bottom, which is the order the sort left them in.
QStringList Textes(QStandardItem *groupe)
{
    QStringList t;
    for (int r = 0; r < groupe->rowCount(); ++r)
        t << groupe->child(r)->text();
    return t;
}

} // namespace

TEST(ModeleChampLexical, TextesDeLaLignePlus)
{
    // Folded: the words beyond the first five; unfolded: back to five.
    EXPECT_EQ(TexteLignePlus(7, false), QStringLiteral("et 2\u00A0autres..."));
    EXPECT_EQ(TexteLignePlus(12, false), QStringLiteral("et 7\u00A0autres..."));
    EXPECT_EQ(TexteLignePlus(7, true), QStringLiteral("Montrer les 5\u00A0premiers"));
    EXPECT_TRUE(TexteCompteur(3, true).isEmpty());
}

TEST(ModeleChampLexical, LaLignePlusResteDerniere)
{
    struct Cas {
        char const *nom;
        int colonne;
        Qt::SortOrder ordre;
        QStringList attendu;
    };
    // Strengths are zebre 0.1, abri 0.5, clef 0.9. By plain text the more row, starting with "e",
    // would fall between "clef" and "zebre" in ascending order, so its last place has to come from
    // its type.
    Cas const cas[] = {
        {"mot croissant", 0, Qt::AscendingOrder,
         {QStringLiteral("abri"), QStringLiteral("clef"), QStringLiteral("zebre"), QStringLiteral("et 2 autres...")}},
        {"mot decroissant", 0, Qt::DescendingOrder,
         {QStringLiteral("zebre"), QStringLiteral("clef"), QStringLiteral("abri"), QStringLiteral("et 2 autres...")}},
        {"force decroissante", 1, Qt::DescendingOrder,
         {QStringLiteral("clef"), QStringLiteral("abri"), QStringLiteral("zebre"), QStringLiteral("et 2 autres...")}},
        {"force croissante", 1, Qt::AscendingOrder,
         {QStringLiteral("zebre"), QStringLiteral("abri"), QStringLiteral("clef"), QStringLiteral("et 2 autres...")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DStandardItemModelChamp modele;
        QStandardItem *const groupe =
            Groupe(modele, {{QStringLiteral("zebre"), 0.1}, {QStringLiteral("abri"), 0.5}, {QStringLiteral("clef"), 0.9}});
        // The strength cells have no text, so column 1 must be compared through RoleChampForce;
        // under the display role they would be equal.
        modele.setSortRole(c.colonne == 1 ? RoleChampForce : Qt::DisplayRole);
        // Qt's descending sort swaps the operands of the item comparison, which is not told the
        // order. The model carries it in this property, set before the sort, so that the more row
        // can stay last both ways.
        modele.setProperty("ordreTri", int(c.ordre));
        groupe->sortChildren(c.colonne, c.ordre);
        EXPECT_EQ(Textes(groupe), c.attendu);
    }
}

TEST(ModeleChampLexical, GlisserCopieLeMot)
{
    DStandardItemModelChamp modele;
    QStandardItem *const groupe = Groupe(modele, {{QStringLiteral("fichier <b>&"), 0.4}});
    EXPECT_EQ(modele.mimeTypes(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(modele.supportedDragActions(), Qt::CopyAction);
    QModelIndex const mot = groupe->child(0)->index();
    // The caller owns what mimeData returns, hence the unique_ptr. Both cells of the row are
    // passed, and the text is still the word alone.
    std::unique_ptr<QMimeData> const donnees(modele.mimeData({mot, mot.siblingAtColumn(1)}));
    ASSERT_NE(donnees, nullptr);
    EXPECT_EQ(donnees->text(), QStringLiteral("fichier <b>&"));
    // The word holds markup characters on purpose: the plain text keeps them as they are, the HTML
    // form must escape them.
    EXPECT_TRUE(donnees->html().contains(QStringLiteral("&lt;b&gt;&amp;")));
    // The strength cell alone has no text: no drag.
    std::unique_ptr<QMimeData> const vide(modele.mimeData({mot.siblingAtColumn(1)}));
    EXPECT_EQ(vide, nullptr);
}

TEST(ModeleChampLexical, LargeurDesBarres)
{
    struct Cas {
        double force;
        int largeur;
        int attendu;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infini = std::numeric_limits<double>::infinity();
    // 0.5 of 101 is 50.5 and rounds to 51. Strengths outside 0 to 1 are clamped, so 7 fills the
    // bar and -3 empties it, but infinity gives 0 like NaN, not a full bar. A zero or negative
    // width gives 0 too.
    for (Cas const c : {Cas{0.0, 100, 0}, Cas{1.0, 100, 100}, Cas{0.5, 101, 51}, Cas{-3.0, 100, 0},
                        Cas{7.0, 100, 100}, Cas{nan, 100, 0}, Cas{infini, 100, 0}, Cas{0.5, 0, 0},
                        Cas{0.5, -20, 0}})
        EXPECT_EQ(ListeChampLexicalDeleguay::LargeurBarre(c.force, c.largeur), c.attendu) << c.force << " " << c.largeur;
}
