// The words panel on words of its own: ten charted out of the category's
// words, the categories, the folding steps and heights, the selection
// mirrored between list, histogram and tree, and the copy of the selected
// rows, whose builder is checked on hostile cells.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/BrenmarTreeWidget.h"
#include "Quorvel/prism-panels/PanneauRecurrence.h"
#include "libguikit/composites/Histogramme.h"

namespace {

// Stands in for the engine side of the panel: the words come from figures, and what the panel asks
// for lands in choix and categories. The hooks are overridden as protected, so a test reaches them
// only through the panel's own calls.
class MotsEssai : public PanneauRecurrence {
public:
    explicit MotsEssai(CtrlCorrecteur &ctrl) : PanneauRecurrence(ctrl, nullptr) {}
    std::vector<Mot> figures;
    // One vector is appended per call of ChoisisMots, so back() is the last choice sent and size()
    // tells whether a gesture sent one at all.
    std::vector<std::vector<int>> choix;
    std::vector<int> categories;

protected:
    std::vector<Mot> LisMots() override { return figures; }
    void ChoisisMots(std::vector<int> const &indexes) override { choix.push_back(indexes); }
    void ChangeCategorie(int valeur) override { categories.push_back(valeur); }
};

// Counts fall by one from 100, so for word i the number in its name, its position and its rank by
// count are all i: mot2 has 98 and comes third. Past a hundred words the counts go to zero and
// below, which leaves the first ten as they are.
std::vector<PanneauRecurrence::Mot> Mots(int n, int categorie = 2)
{
    std::vector<PanneauRecurrence::Mot> mots;
    for (int i = 0; i < n; ++i)
        mots.push_back({QStringLiteral("mot%1").arg(i), QStringLiteral("n. m."), 100 - i, categorie, false});
    return mots;
}

// Reads the model and not the view, so it also works while the list is hidden.
QStringList Liste(PanneauRecurrence const &p)
{
    QStringList l;
    for (int r = 0; r < p.DonneModeleListe()->rowCount(); ++r)
        l.append(p.DonneModeleListe()->item(r)->text());
    return l;
}

// The selection model promises no order for its rows, so they are sorted before being compared
// with a literal list.
QList<int> LignesChoisies(PanneauRecurrence const &p)
{
    QList<int> l;
    for (QModelIndex const &i : p.DonneListe()->selectionModel()->selectedRows(0))
        l.append(i.row());
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

TEST(BrenmarTreeWidget, LaCopieDesRangeesEnTexteEtEnTableau)
{
    struct Cas {
        char const *nom;
        QList<QStringList> lignes;
        QString texte;
        QString html;
    };
    // Both forms come from the same cells. In the text a tab parts cells and a newline ends each
    // row, the last one too, so three empty cells give two tabs and a newline. A tab or newline
    // inside a cell therefore becomes a space there, or one row would read as more. The table
    // parts cells by its tags and keeps both characters, but has to escape markup, which the text
    // leaves as it is.
    std::vector<Cas> const cas{
        {"one row", {{"mot", "n. m.", "4"}}, "mot\tn. m.\t4\n", "<table><tr><td>mot</td><td>n. m.</td><td>4</td></tr></table>"},
        {"two rows in order",
         {{"a", "1"}, {"b", "2"}},
         "a\t1\nb\t2\n",
         "<table><tr><td>a</td><td>1</td></tr><tr><td>b</td><td>2</td></tr></table>"},
        // Mended: the cell's markup is escaped, never applied in the pasted table.
        {"a cell holding a tag, escaped",
         {{"<b>gras</b>", "<img src=x onerror=y>"}},
         "<b>gras</b>\t<img src=x onerror=y>\n",
         "<table><tr><td>&lt;b&gt;gras&lt;/b&gt;</td><td>&lt;img src=x onerror=y&gt;</td></tr></table>"},
        {"a cell starting an html page", {{"<html>x</html>"}}, "<html>x</html>\n",
         "<table><tr><td>&lt;html&gt;x&lt;/html&gt;</td></tr></table>"},
        {"ampersands and quotes", {{"a & b", "\"c\""}}, "a & b\t\"c\"\n",
         "<table><tr><td>a &amp; b</td><td>&quot;c&quot;</td></tr></table>"},
        {"empty cells keep their tabs", {{"", "", ""}}, "\t\t\n", "<table><tr><td></td><td></td><td></td></tr></table>"},
        {"a tab or a line break inside a cell", {{"a\tb", "c\nd"}}, "a b\tc d\n",
         "<table><tr><td>a\tb</td><td>c\nd</td></tr></table>"},
        {"no row", {}, "", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        BrenmarTreeWidget::Copie const copie = BrenmarTreeWidget::ComposeCopie(c.lignes);
        EXPECT_EQ(copie.texte, c.texte);
        EXPECT_EQ(copie.html, c.html);
    }
    // Through the tree's rows; no row gives no data at all.
    BrenmarTreeWidget arbre;
    arbre.setColumnCount(3);
    auto *item = new QTreeWidgetItem(QStringList{"mot", "n. m.", "4"});
    // From here the tree owns the item and deletes it; the test must not.
    arbre.addTopLevelItem(item);
    // The caller owns the returned data, so the unique_ptr frees it.
    std::unique_ptr<QMimeData> donnees(arbre.DonneDonneesPressePapier({item}));
    ASSERT_NE(donnees, nullptr);
    EXPECT_EQ(donnees->text(), QStringLiteral("mot\tn. m.\t4\n"));
    EXPECT_TRUE(donnees->hasHtml());
    EXPECT_EQ(arbre.DonneDonneesPressePapier({}), nullptr);
    EXPECT_EQ(arbre.mimeTypes(), (QStringList{"text/plain", "text/html"}));
    EXPECT_EQ(arbre.supportedDropActions(), Qt::CopyAction);
    // The two modes are read after this call: rows can be dragged out but nothing dropped in, and
    // several rows can be selected together.
    arbre.PrepareCommePanneau();
    EXPECT_EQ(arbre.dragDropMode(), QAbstractItemView::DragOnly);
    EXPECT_EQ(arbre.selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST(PanneauRecurrence, DixMotsCharteesSurLesMotsDeLaCategorie)
{
    struct Cas {
        char const *nom;
        int mots;
        int arbre;
        int liste;
    };
    // Up to ten words, list and tree agree. With 12 or 1000 the tree keeps them all, while the
    // list and the histogram stop at ten.
    std::vector<Cas> const cas{{"no word", 0, 0, 0}, {"one word", 1, 1, 1}, {"twelve words", 12, 12, 10},
                               {"a thousand words", 1000, 1000, 10}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur ctrl;
        MotsEssai panneau(ctrl);
        panneau.figures = Mots(c.mots);
        // Shuffled counts: the list shows the most frequent first.
        std::reverse(panneau.figures.begin(), panneau.figures.end());
        // isVisible() is false for a child of a panel that is not shown, so without this call the
        // cases with words would fail below.
        panneau.show();
        panneau.Actualise();
        EXPECT_EQ(panneau.DonneArbre()->topLevelItemCount(), c.arbre);
        EXPECT_EQ(panneau.DonneModeleListe()->rowCount(), c.liste);
        EXPECT_EQ(panneau.DonneHistogramme()->DonneNombreDeBandes(), c.liste);
        EXPECT_EQ(panneau.DonneListe()->isVisible(), c.liste > 0);
        EXPECT_EQ(panneau.DonneHistogramme()->isVisible(), c.liste > 0);
        // first() needs a non-empty list. After the reversal mot0 stands last in figures, so
        // finding it first shows that the panel sorts by count.
        if (c.liste > 0)
            EXPECT_EQ(Liste(panneau).first(), QStringLiteral("mot0"));
        // The tree is filled but not displayed, which is why the tests read and select its rows
        // directly.
        EXPECT_FALSE(panneau.DonneArbre()->isVisible());
    }
}

TEST(PanneauRecurrence, LesCategoriesDuChoix)
{
    CtrlCorrecteur ctrl;
    MotsEssai panneau(ctrl);
    // Categories 0 to 6 appear once each, and the counts fall from 9 to 3, so a filtered list
    // keeps the order written here.
    panneau.figures = {{"nom", "", 9, 2, false},     {"aucune", "", 8, 0, false}, {"autre", "", 7, 6, false},
                       {"verbe", "", 6, 4, false},   {"propre", "", 5, 1, false}, {"adjectif", "", 4, 3, false},
                       {"adverbe", "", 3, 5, false}};
    panneau.Actualise();
    struct Cas {
        char const *nom;
        int valeur;
        QStringList mots;
    };
    // Two values do not name a single category. 7 takes the words of categories 1 to 6 and leaves
    // out "aucune", whose category is 0; 0 takes all seven words, not just those of category 0.
    std::vector<Cas> const cas{{"main categories", 7, {"nom", "autre", "verbe", "propre", "adjectif", "adverbe"}},
                               {"nouns", 2, {"nom"}},
                               {"proper nouns", 1, {"propre"}},
                               {"verbs", 4, {"verbe"}},
                               {"adjectives", 3, {"adjectif"}},
                               {"adverbs", 5, {"adverbe"}},
                               {"all words", 0, {"nom", "aucune", "autre", "verbe", "propre", "adjectif", "adverbe"}}};
    QComboBox *choix = panneau.DonneChoixCategorie();
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The entry is looked up by its data, so the order of the entries in the box does not
        // matter here. An absent value gives -1 and stops the test.
        int const index = choix->findData(c.valeur);
        ASSERT_GE(index, 0);
        choix->setCurrentIndex(index);
        // The box sends no signal when the index set is already the current one. For entry 0 the
        // slot is therefore called by hand; otherwise categories could still be empty when back()
        // is read.
        if (index == 0)
            panneau.PriseChangeFiltre(0);
        EXPECT_EQ(panneau.DonneCategorie(), c.valeur);
        EXPECT_EQ(panneau.categories.back(), c.valeur);
        EXPECT_EQ(Liste(panneau), c.mots);
    }
}

TEST(PanneauRecurrence, LesPasDuPliageEtLesHauteurs)
{
    struct Hauteur {
        int rangee, barres, portion, attendue;
    };
    // The last input is a percentage of the full height: 225 for ten bars at 100 becomes 225 * 40
    // / 100 = 90 at 40, and nothing at 0. With no bar the full height is still 75.
    for (Hauteur const &h : {Hauteur{20, 10, 100, 225}, Hauteur{20, 10, 40, 90}, Hauteur{20, 0, 100, 75},
                             Hauteur{20, 7, 0, 0}})
        EXPECT_EQ(PanneauRecurrence::HauteurPour(h.rangee, h.barres, h.portion), h.attendue)
            << h.rangee << " " << h.barres << " " << h.portion;

    for (bool animees : {true, false}) {
        SCOPED_TRACE(animees ? "animated" : "at once");
        PanneauRecurrence::MetsAnimationsPermises(animees);
        CtrlCorrecteur ctrl;
        MotsEssai panneau(ctrl);
        panneau.figures = Mots(10);
        panneau.show();
        panneau.Actualise();
        // Toggles the section, then calls the timer's slot by hand, so no event loop or real delay
        // is involved. The percentage is noted before each step, and the limit of 100 entries ends
        // the loop if the timer never stops.
        auto const plie = [&] {
            std::vector<int> dessines;
            panneau.PriseVoileDevoileHistogramme();
            while (panneau.DonneMinuterie()->isActive() && dessines.size() < 100) {
                dessines.push_back(panneau.DonnePourcentageAnimation());
                panneau.PriseActualiseAnimation();
            }
            return dessines;
        };
        std::vector<int> const repli = plie();
        EXPECT_FALSE(panneau.SectionMontree());
        EXPECT_EQ(panneau.DonnePourcentageAnimation(), 0);
        // isVisibleTo asks whether the list itself is hidden inside the panel, whatever the state
        // of the window.
        EXPECT_FALSE(panneau.DonneListe()->isVisibleTo(&panneau));
        std::vector<int> const depli = plie();
        EXPECT_TRUE(panneau.SectionMontree());
        EXPECT_EQ(panneau.DonnePourcentageAnimation(), 100);
        EXPECT_EQ(panneau.DonneModeleListe()->rowCount(), 10);
        // The steps are 5 near the ends and 15 in the middle. Folding goes by 5 from 100 to 70, by
        // 15 to 10, then 5 and 0; unfolding goes by 5 to 25, by 15 to 85, then by 5 to 100. The
        // two lists are thus not mirror images.
        if (animees) {
            EXPECT_EQ(repli, (std::vector<int>{100, 95, 90, 85, 80, 75, 70, 55, 40, 25, 10, 5, 0}));
            // The histogram last drew 10: unfolding starts there.
            EXPECT_EQ(depli, (std::vector<int>{10, 15, 20, 25, 40, 55, 70, 85, 90, 95, 100}));
        } else {
            // Without animation the timer is not active after the toggle, so nothing is noted, yet
            // the end states checked above are the same.
            EXPECT_TRUE(repli.empty());
            EXPECT_TRUE(depli.empty());
        }
        // Seven entries at 40 %: two words.
        panneau.figures = Mots(7);
        panneau.Actualise();
        // The second pass has animation off; the fold would go straight to its end and the loop
        // below might never meet 40.
        PanneauRecurrence::MetsAnimationsPermises(true);
        panneau.PriseVoileDevoileHistogramme();
        // This loop has no limit, so 40 must stay one of the folding steps: 100 down to 70, then
        // 55, 40.
        while (panneau.DonnePourcentageAnimation() != 40)
            panneau.PriseActualiseAnimation();
        // This step draws the percentage held before it: 7 * 40 / 100 = 2.8, cut to 2 words. At 25
        // it would be 1.75, cut to 1.
        panneau.PriseActualiseAnimation();
        EXPECT_EQ(panneau.DonneModeleListe()->rowCount(), 2);
        panneau.DonneMinuterie()->stop();
    }
    // The switch is static and outlives the panels, so it is left on for the tests that run later
    // in the same process.
    PanneauRecurrence::MetsAnimationsPermises(true);
}

TEST(PanneauRecurrence, LaSelectionEstReflecheeEntreListeHistogrammeEtArbre)
{
    CtrlCorrecteur ctrl;
    MotsEssai panneau(ctrl);
    panneau.figures = Mots(25);
    panneau.show();
    panneau.Actualise();

    // The third bar: the third word of the list, its tree row, the corrector.
    panneau.DonneHistogramme()->MetsBarreSelectionnay(2);
    EXPECT_EQ(LignesChoisies(panneau), QList<int>{2});
    EXPECT_EQ(panneau.DonneMotsSelectionnes(), QStringList{"mot2"});
    // back() on an empty vector is undefined, so the test stops here if the bar sent nothing.
    ASSERT_FALSE(panneau.choix.empty());
    EXPECT_EQ(panneau.choix.back(), std::vector<int>{2});

    // A list click: the tree follows.
    panneau.DonneListe()->selectionModel()->select(panneau.DonneModeleListe()->index(4, 0),
                                                   QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(panneau.DonneMotsSelectionnes(), QStringList{"mot4"});
    EXPECT_EQ(panneau.choix.back(), std::vector<int>{4});

    // Two words chosen in the tree, one of them outside the ten charted: the
    // list shows the charted one only, the corrector gets both.
    panneau.DonneArbre()->clearSelection();
    // The words are found by their text, so the check does not depend on the tree's row order.
    // Selecting the first may already send a choice; only the last one recorded is read.
    for (int i = 0; i < panneau.DonneArbre()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = panneau.DonneArbre()->topLevelItem(i);
        if (item->text(0) == "mot1" || item->text(0) == "mot20")
            item->setSelected(true);
    }
    EXPECT_EQ(LignesChoisies(panneau), QList<int>{1});
    std::vector<int> attendus{1, 20};
    // The order in which the indexes arrive is not part of the contract, so a sorted copy is
    // compared.
    std::vector<int> recus = panneau.choix.back();
    std::sort(recus.begin(), recus.end());
    EXPECT_EQ(recus, attendus);
    // Their copy: two rows, tab-separated and as a table.
    std::unique_ptr<QMimeData> copie(panneau.DonneDonneesPressePapier());
    ASSERT_NE(copie, nullptr);
    // The counts follow from Mots: 100 - 1 = 99 and 100 - 20 = 80. The uncharted word is copied
    // too, because the copy follows the tree and not the list.
    EXPECT_EQ(copie->text(), QStringLiteral("mot1\tn. m.\t99\nmot20\tn. m.\t80\n"));
    EXPECT_EQ(copie->html().count(QStringLiteral("<tr>")), 2);

    // Everything: 25 words to the corrector, the ten of the list selected.
    panneau.SelectionneTout();
    EXPECT_EQ(panneau.choix.back().size(), 25u);
    EXPECT_EQ(LignesChoisies(panneau).size(), 10);

    // While the section moves, a list click changes only the list; at the
    // end the list is reset from the tree.
    panneau.DonneArbre()->clearSelection();
    panneau.DonneArbre()->topLevelItem(3)->setSelected(true);
    // Taken before the toggle, so neither the fold itself nor the click during it may send a
    // choice.
    std::size_t const avant = panneau.choix.size();
    panneau.PriseVoileDevoileHistogramme();
    panneau.PriseActualiseAnimation();
    panneau.DonneListe()->selectionModel()->select(panneau.DonneModeleListe()->index(0, 0),
                                                   QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(panneau.choix.size(), avant);
    EXPECT_EQ(panneau.DonneMotsSelectionnes(), QStringList{"mot3"});
    panneau.PriseVoileDevoileHistogramme();
    // Runs the move to its end. Row 0, clicked meanwhile, then gives way to row 3, the word the
    // tree held all along.
    while (panneau.DonneMinuterie()->isActive())
        panneau.PriseActualiseAnimation();
    EXPECT_EQ(LignesChoisies(panneau), QList<int>{3});

    // A refresh keeps the words the controller has chosen; rows gone leave.
    panneau.figures = Mots(3);
    // mot3, selected until now, is gone from the three words left. mot1 was not selected before,
    // so finding it selected shows that the refresh reads choisi and does not carry over the old
    // tree rows.
    panneau.figures[1].choisi = true;
    panneau.Actualise();
    EXPECT_EQ(panneau.DonneMotsSelectionnes(), QStringList{"mot1"});
    EXPECT_EQ(LignesChoisies(panneau), QList<int>{1});
}

TEST(PanneauRecurrence, LesMotsHostilesRestentDuTexte)
{
    CtrlCorrecteur ctrl;
    MotsEssai panneau(ctrl);
    QString const long500(500, u'x');
    // The falling counts put the tagged word on row 0 and the long one on row 1, which the checks
    // rely on. "Mot" and "mot" tie at 3, so they are looked for anywhere in the list.
    panneau.figures = {{"<b>gras</b>", "<i>", 5, 2, false}, {long500, "", 4, 2, false}, {"Mot", "", 3, 2, false},
                       {"mot", "", 3, 2, false},           {"a\u0001b", "", 2, 2, false}};
    panneau.resize(250, 400);
    panneau.show();
    panneau.Actualise();
    EXPECT_EQ(panneau.DonneModeleListe()->rowCount(), 5);
    // Words equal but for case stay two words.
    EXPECT_TRUE(Liste(panneau).contains("Mot"));
    EXPECT_TRUE(Liste(panneau).contains("mot"));
    QStandardItem *premier = panneau.DonneModeleListe()->item(0);
    EXPECT_EQ(premier->text(), QStringLiteral("<b>gras</b>"));
    // Qt shows a tooltip that looks like markup as rich text, so the word is escaped inside a
    // paragraph, while the item's own text stays raw.
    EXPECT_EQ(premier->toolTip(), QStringLiteral("<p>&lt;b&gt;gras&lt;/b&gt;</p>"));
    EXPECT_EQ(panneau.DonneModeleListe()->item(1)->text(), long500);
    panneau.SelectionneTout();
    std::unique_ptr<QMimeData> copie(panneau.DonneDonneesPressePapier());
    ASSERT_NE(copie, nullptr);
    EXPECT_TRUE(copie->text().contains(long500));
    EXPECT_FALSE(copie->html().contains(QStringLiteral("<b>gras")));
    // grab() runs the painting code on these words, the 500 letters in a panel 250 pixels wide
    // included.
    EXPECT_FALSE(panneau.grab().isNull());
}
