#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QToolButton>
#include <QWidget>

#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/composites/DFrameChevronnable.h"
#include "libguikit/composites/IWidgetChevronnable.h"
#include "libguikit/composites/LayoutHorizontalAvecChevron.h"

namespace {

// A row widget of a fixed size hint, standing in the menu as an action or a submenu.
class ChevronnableEssai : public IWidgetChevronnable {
public:
    ChevronnableEssai(QSize taille, QString titre, bool action = false, QWidget *parent = nullptr)
        : IWidgetChevronnable(parent), tailleIndicative(taille), titreEssai(std::move(titre)), estAction(action)
    {
    }
    QSize sizeHint() const override { return tailleIndicative; }
    QString DonneTitre() const override { return titreEssai; }
    bool EstUneAction() const override { return estAction; }
    QAction *DonneQAction() override { return new QAction(titreEssai, nullptr); }
    QSize DonneTailleMax() const override { return tailleIndicative + QSize(30, 0); }
    void PriseExecuteAction() override {}

private:
    QSize tailleIndicative;
    QString titreEssai;
    bool estAction;
};

// The base's defaults, only the title given.
class ChevronnableMinimal : public IWidgetChevronnable {
public:
    QString DonneTitre() const override { return QStringLiteral("m"); }
    QSize sizeHint() const override { return QSize(33, 11); }
    void PriseExecuteAction() override {}
};

TEST(ChevronInterface, ParDefautLaTailleIndicativeEtUnSousMenu)
{
    ChevronnableMinimal w;
    EXPECT_EQ(w.DonneTailleMin(), QSize(33, 11));
    EXPECT_EQ(w.DonneTailleMax(), QSize(33, 11));
    EXPECT_FALSE(w.EstUneAction());
    std::unique_ptr<QMenu> menu(w.DonneQMenu());
    std::unique_ptr<QAction> action(w.DonneQAction());
    ASSERT_TRUE(menu && action);
    EXPECT_EQ(menu->parent(), nullptr);
    EXPECT_EQ(action->parent(), nullptr);
}

// A row of fixed-size items under a layout, laid out by hand.
struct Rangee {
    QWidget hote;
    QToolButton *chevron = nullptr;
    LayoutHorizontalAvecChevron *disposition = nullptr;
    std::vector<QLayoutItem *> elements;

    // Widths: a positive one is a widget of that width, 0 is a spacer.
    Rangee(std::vector<int> const &largeurs, int espacement, int marge, int largeurChevron = 20)
    {
        chevron = largeurChevron > 0 ? new QToolButton(&hote) : nullptr;
        if (chevron != nullptr)
            chevron->setFixedSize(largeurChevron, 20);
        disposition = new LayoutHorizontalAvecChevron(&hote, chevron, marge);
        disposition->setSpacing(espacement);
        for (int largeur : largeurs) {
            if (largeur == 0) {
                auto *espaceur = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum);
                disposition->addItem(espaceur);
                elements.push_back(espaceur);
            } else {
                auto *w = new QWidget(&hote);
                w->setFixedSize(largeur, 20);
                disposition->addWidget(w);
                elements.push_back(disposition->itemAt(disposition->count() - 1));
            }
        }
        // Shown: Qt does not place the widgets of a hidden parent.
        hote.resize(2000, 30);
        hote.show();
    }

    std::vector<bool> Visibles() const
    {
        std::vector<bool> v;
        for (int i = 0; i < disposition->count(); ++i)
            v.push_back(disposition->ItemEstVisible(i));
        return v;
    }
};

struct CasRangee {
    const char *nom;
    std::vector<int> largeurs;
    int espacement;
    int marge;
    int largeurRangee;
    std::vector<bool> visibles;
    int chevronX; // -1: the chevron gets no room
    std::vector<int> xItems; // x of each shown item
};

TEST(ChevronLayout, ItemsMontresCachesEtCompteEnEssai)
{
    std::vector<CasRangee> const cas = {
        {"le deuxieme ne laisse pas la place du chevron", {50, 50, 50}, 0, 0, 110, {true, false, false}, 50, {0}},
        {"le dernier tient jusqu'a la derniere colonne", {50, 50, 50}, 0, 0, 151, {true, true, true}, -1,
         {0, 50, 100}},
        {"le dernier deborde d'un pixel", {50, 50, 50}, 0, 0, 150, {true, true, false}, 100, {0, 50}},
        {"espacement", {50, 50, 50}, 10, 0, 200, {true, true, true}, -1, {0, 60, 120}},
        {"espacement qui deborde", {50, 50, 50}, 10, 0, 170, {true, true, false}, 120, {0, 60}},
        {"marges", {50, 50, 50}, 0, 5, 110, {true, false, false}, 55, {5}},
        {"plus etroit que le chevron", {50, 50}, 0, 0, 10, {false, false}, 0, {}},
        {"aucun item", {}, 0, 0, 100, {}, -1, {}},
        {"espaceur pousse a droite", {50, 0, 50}, 0, 0, 200, {true, true, true}, -1, {0, 50, 149}},
        {"espaceur et espacement", {50, 0, 50}, 10, 0, 200, {true, true, true}, -1, {0, 60, 149}},
        {"deux espaceurs partagent", {50, 0, 50, 0, 50}, 0, 0, 300, {true, true, true, true, true}, -1,
         {0, 50, 124, 174, 248}},
        {"espaceur apres debordement", {50, 50, 0, 50}, 0, 0, 110, {true, false, false, false}, 50, {0}},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        Rangee r(c.largeurs, c.espacement, c.marge);
        // A wide pass first: what a narrower one hides it shows again.
        r.disposition->setGeometry(QRect(0, 0, 2000, 30));
        QSize const taille(c.largeurRangee, 30);
        int attendusCaches = 0;
        for (bool v : c.visibles)
            attendusCaches += v ? 0 : 1;
        // The dry run first, on the items as they are, then the real pass.
        EXPECT_EQ(r.disposition->TestDonneNombreItemMasque(taille, &LayoutHorizontalAvecChevron::TailleParDefaut),
                  attendusCaches);
        r.disposition->setGeometry(QRect(QPoint(0, 0), taille));
        EXPECT_EQ(r.Visibles(), c.visibles);
        EXPECT_EQ(r.disposition->TestDonneNombreItemMasque(taille, &LayoutHorizontalAvecChevron::TailleParDefaut),
                  attendusCaches);
        QRect const geoChevron = r.chevron->geometry();
        QRect const interieur(QPoint(0, 0), taille);
        if (c.chevronX < 0) {
            EXPECT_FALSE(geoChevron.intersects(interieur));
        } else {
            EXPECT_EQ(geoChevron.x(), c.chevronX);
            EXPECT_EQ(geoChevron.width(), 20);
            EXPECT_EQ(geoChevron.y(), c.marge + (30 - 2 * c.marge - 20) / 2);
        }
        std::vector<int> xs;
        for (size_t i = 0; i < r.elements.size(); ++i) {
            QRect const g = r.elements[i]->geometry();
            if (c.visibles[i])
                xs.push_back(g.x());
            else if (r.elements[i]->widget() != nullptr)
                EXPECT_FALSE(g.intersects(interieur)) << i; // not drawn over the first item
            else
                EXPECT_TRUE(g.isEmpty() || !g.intersects(interieur)) << i;
        }
        EXPECT_EQ(xs, c.xItems);
    }
}

TEST(ChevronLayout, SansChevronLesItemsDebordantsRestentPlaces)
{
    Rangee r({50, 50, 50}, 0, 0, 0);
    r.disposition->setGeometry(QRect(0, 0, 120, 30));
    EXPECT_EQ(r.Visibles(), (std::vector<bool>{true, true, false}));
    // Marked hidden but placed past the edge, as no chevron stands for it.
    EXPECT_EQ(r.elements[2]->geometry().x(), 100);
    EXPECT_EQ(r.disposition->minimumSize(), QSize(0, 0));
}

TEST(ChevronLayout, ItemsChevronInsertionEtRetrait)
{
    Rangee r({10, 20, 30}, 0, 0);
    EXPECT_EQ(r.disposition->count(), 3);
    EXPECT_NE(r.disposition->PreteItemChevron(), nullptr);
    EXPECT_EQ(r.disposition->PreteItemChevron()->widget(), r.chevron);
    for (int i = 0; i < r.disposition->count(); ++i)
        EXPECT_NE(r.disposition->itemAt(i)->widget(), r.chevron);

    // Adding an item again moves it to the end.
    r.disposition->addItem(r.elements[0]);
    EXPECT_EQ(r.disposition->itemAt(2), r.elements[0]);
    EXPECT_EQ(r.disposition->count(), 3);

    // Inserting a widget already there puts it at the index.
    QWidget *trente = r.elements[2]->widget();
    r.disposition->insertWidget(0, trente);
    EXPECT_EQ(r.disposition->count(), 3);
    EXPECT_EQ(r.disposition->itemAt(0)->widget(), trente);
    auto *nouveau = new QWidget(&r.hote);
    r.disposition->insertWidget(1, nouveau);
    EXPECT_EQ(r.disposition->count(), 4);
    EXPECT_EQ(r.disposition->itemAt(1)->widget(), nouveau);
    r.disposition->insertWidget(99, nullptr);

    for (int index : {-1, 4, 100})
        EXPECT_FALSE(r.disposition->ItemEstVisible(index));
    EXPECT_EQ(r.disposition->itemAt(4), nullptr);
    EXPECT_EQ(r.disposition->takeAt(-1), nullptr);
    EXPECT_EQ(r.disposition->PreteListe().size(), 4);

    // A deleted widget leaves the layout; a deleted chevron is no longer placed.
    delete nouveau;
    EXPECT_EQ(r.disposition->count(), 3);
    delete r.chevron;
    r.disposition->setGeometry(QRect(0, 0, 15, 30));
    EXPECT_EQ(r.disposition->minimumSize(), QSize(0, 0));
}

TEST(ChevronLayout, TailleMinimaleEtHauteur)
{
    Rangee r({50, 50}, 4, 3);
    // The chevron and one spacing wide; as high as the items with the margins.
    EXPECT_EQ(r.disposition->minimumSize().width(), 24);
    EXPECT_EQ(r.disposition->sizeHint(), r.disposition->minimumSize());
    EXPECT_EQ(r.disposition->heightForWidth(500), 3 + 20 + 3);
    EXPECT_EQ(r.disposition->expandingDirections(), Qt::Horizontal);
    EXPECT_FALSE(r.disposition->hasHeightForWidth());
}

struct CadreEssai {
    DFrameChevronnable cadre;
    std::vector<QPointer<ChevronnableEssai>> widgets;

    CadreEssai()
    {
        cadre.PreteBoutonChevron()->setFixedSize(20, 20);
        for (int i = 0; i < 4; ++i) {
            auto *w = new ChevronnableEssai(QSize(50, 20), QStringLiteral("w%1").arg(i), i % 2 == 1, &cadre);
            widgets.emplace_back(w);
            cadre.addWidget(w);
        }
    }

    QStringList Menu()
    {
        QMenu *menu = cadre.PreteBoutonChevron()->menu();
        emit menu->aboutToShow();
        QStringList entrees;
        for (QAction *a : menu->actions())
            entrees << (a->menu() != nullptr ? QStringLiteral("menu:") : QStringLiteral("action:")) + a->text();
        return entrees;
    }
};

TEST(ChevronCadre, FormeEtMenuDesWidgetsCaches)
{
    CadreEssai e;
    EXPECT_EQ(e.cadre.objectName(), QStringLiteral("DFrameChevronnable"));
    QSignalSpy forme(&e.cadre, &DFrameChevronnable::SignalChangeForme);
    e.cadre.resize(300, 30);
    e.cadre.show();
    ASSERT_FALSE(forme.isEmpty());
    EXPECT_EQ(forme.last().at(0).toInt(), 1);
    EXPECT_TRUE(e.Menu().isEmpty());
    EXPECT_EQ(e.cadre.sizeHint(), QSize(200, 0));

    // Room for two and the chevron: the last two fold into the menu, in order.
    e.cadre.resize(130, 30);
    EXPECT_EQ(forme.last().at(0).toInt(), 0);
    EXPECT_TRUE(e.cadre.WidgetEstVisible(1));
    EXPECT_FALSE(e.cadre.WidgetEstVisible(2));
    EXPECT_EQ(e.Menu(), (QStringList{QStringLiteral("menu:w2"), QStringLiteral("action:w3")}));
    // Rebuilt at every opening, without piling up.
    EXPECT_EQ(e.Menu().size(), 2);
    EXPECT_EQ(e.cadre.sizeHint(), QSize(4 * 80, 0));

    // Inserting reports the state of the last resize, before any new one.
    forme.clear();
    auto *nouveau = new ChevronnableEssai(QSize(5, 20), QStringLiteral("n"), false, &e.cadre);
    e.cadre.insertWidget(0, nouveau);
    ASSERT_EQ(forme.size(), 1);
    EXPECT_EQ(forme.last().at(0).toInt(), 0);
    EXPECT_EQ(e.cadre.PreteWidgetA(0), nouveau);
    EXPECT_EQ(e.cadre.PreteWidgetA(5), nullptr);
    EXPECT_EQ(e.cadre.PreteWidgetA(-1), nullptr);
}

TEST(ChevronCadre, RetirerGardeLeWidgetViderLeDetruit)
{
    CadreEssai e;
    e.cadre.addSpacer();
    ChevronnableEssai *premier = e.widgets[0];
    e.cadre.RetireWidget(premier);
    e.cadre.RetireWidget(nullptr);
    ASSERT_FALSE(e.widgets[0].isNull());
    EXPECT_EQ(e.widgets[0]->parent(), &e.cadre);
    std::list<QWidget *> const liste = e.cadre.PreteListeWidgets();
    EXPECT_EQ(liste.size(), 3u); // the spacer has no widget
    EXPECT_EQ(liste.front(), e.widgets[1].data());

    e.cadre.Vide();
    EXPECT_FALSE(e.widgets[0].isNull());
    for (size_t i = 1; i < e.widgets.size(); ++i)
        EXPECT_TRUE(e.widgets[i].isNull()) << i;
    EXPECT_TRUE(e.cadre.PreteListeWidgets().empty());
    e.cadre.resize(10, 10);
    e.cadre.MetAJourMenu();
    EXPECT_TRUE(e.Menu().isEmpty());
}

TEST(ChevronCadre, BoutonSansFlecheDessineSansMarqueDeMenu)
{
    DBoutonSansFleche avec;
    QToolButton reference;
    for (QToolButton *b : {static_cast<QToolButton *>(&avec), &reference}) {
        b->setText(QStringLiteral("»"));
        b->setPopupMode(QToolButton::InstantPopup);
        b->setMenu(new QMenu(b));
        b->setFixedSize(40, 24);
    }
    QImage const sans = avec.grab().toImage();
    QImage const marque = reference.grab().toImage();
    // The same button, less the arrow the style draws for a menu.
    EXPECT_NE(sans, marque);
    EXPECT_EQ(avec.menu() != nullptr, true);
}

} // namespace
