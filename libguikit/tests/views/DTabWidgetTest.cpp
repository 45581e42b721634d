/*
 * Tests DTabWidget together with its inner strip, DTabBarInterne, and its stack of pages. The
 * first tests cover adding, inserting, removing, renaming and colouring tabs, and the signals that
 * go with them. The later ones drag tabs between windows by sending press, move and release events
 * to the source strip, which looks for a target strip of the same group under the pointer. A drop
 * then moves the tab to that target, asks for a new window or does nothing. These tests need shown
 * windows at known positions, because the points are global.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/views/DTabBar.h"
#include "libguikit/views/DTabWidget.h"

namespace {

QColor Theme(char const *nom)
{
    return ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom));
}

// The title lives in a label attached to the tab, since the strip's own tabText stays empty. This
// goes through the strip's stored information to reach that label.
DLabelElision *Titre(DTabWidget &onglets, int i)
{
    DTabBarInterne::InfosOnglet infos;
    EXPECT_TRUE(DTabBarInterne::DonneInfos(*onglets.PreteBarreInterne(), i, &infos));
    return infos.labelTitre;
}

QColor CouleurTitre(DTabWidget &onglets, int i)
{
    return Titre(onglets, i)->palette().color(QPalette::WindowText);
}

// Gives null when the tab has no button on its right side or the widget there is not a
// QToolButton.
QToolButton *Fermeture(DTabWidget &onglets, int i)
{
    return qobject_cast<QToolButton *>(onglets.PreteBarreInterne()->tabButton(i, QTabBar::RightSide));
}

// A shown tab widget with some tabs, in its own window.
struct Fenetre {
    // Must be declared before the tab widget, which takes it as parent while the members are being
    // initialised.
    QWidget fenetre;
    DTabWidget *onglets;
    Fenetre(QString const &groupe, QStringList const &titres, QRect geometrie = QRect(0, 0, 380, 240))
        : onglets(new DTabWidget(&fenetre, groupe))
    {
        auto *colonne = new QVBoxLayout(&fenetre);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->addWidget(onglets);
        for (QString const &t : titres)
            onglets->AjouteOnglet(new QLabel(t), t);
        // Dragging out is allowed for all windows built here; the test on permission turns it off
        // again.
        onglets->MetsPeutGlisserDeposerOnglet(true);
        fenetre.setGeometry(geometrie);
        fenetre.show();
        // Lets the layout settle, so that tab rectangles and global positions are final before a
        // test uses them.
        QCoreApplication::processEvents();
    }
    DTabBarInterne *Bande() const { return onglets->PreteBarreInterne(); }
};

TEST(DTabWidget, TabsPagesTitlesAndTooltips)
{
    Fenetre f(QStringLiteral("g"), {});
    // The spy is created before the first tab is added, because adding it already emits the
    // signal.
    QSignalSpy courant(f.onglets, &DTabWidget::SignalOngletCourantChangay);
    auto *p0 = new QLabel(QStringLiteral("zéro"));
    EXPECT_EQ(f.onglets->AjouteOnglet(p0, QStringLiteral("Lettre")), 0);
    // The first tab became current while it was added, before its close button.
    ASSERT_EQ(courant.count(), 1);
    EXPECT_EQ(courant.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(Fermeture(*f.onglets, 0)->property("selectionnay").isValid());
    EXPECT_EQ(f.onglets->AjouteOnglet(new QLabel(QStringLiteral("un")), QStringLiteral("Rapport")), 1);
    // Inserting at 1 pushes "Rapport" to index 2. The next call asks for index 99, beyond the end,
    // and its tab is simply placed last.
    f.onglets->InsereOnglet(new QLabel(QStringLiteral("inséré")), 1, QStringLiteral("Note"));
    f.onglets->InsereOnglet(new QLabel(QStringLiteral("loin")), 99, QStringLiteral("Fin"));
    ASSERT_EQ(f.onglets->DonneTotalOnglet(), 4);
    QStringList titres;
    for (int i = 0; i < 4; ++i) {
        titres << QString(f.onglets->DonneTitre(i));
        EXPECT_EQ(f.Bande()->tabToolTip(i), titres.last());
        EXPECT_EQ(qobject_cast<QLabel *>(f.onglets->DonneWidget(i))->text().isEmpty(), false);
        EXPECT_EQ(f.Bande()->tabText(i), QString());
        EXPECT_EQ(Fermeture(*f.onglets, i)->objectName(), QStringLiteral("boutonFermeture"));
        // Tabs have a fixed width of 185 whatever their title, and take the height of the strip.
        // The overflow test further down relies on that width.
        EXPECT_EQ(f.Bande()->tabSizeHint(i), QSize(185, f.Bande()->height()));
    }
    EXPECT_EQ(titres, (QStringList{"Lettre", "Note", "Rapport", "Fin"}));
    EXPECT_EQ(f.onglets->DonneWidget(1)->property("text"), QStringLiteral("inséré"));
    // Accessible names are translated, so the expected text follows the language in which the
    // tests run.
    EXPECT_EQ(Fermeture(*f.onglets, 0)->accessibleName(),
              soutien_gui::EnAnglais() ? QStringLiteral("Close the tab") : QStringLiteral("Fermer l'onglet"));
    EXPECT_EQ(f.onglets->PreteBarre()->PreteBoutonAjout()->accessibleName(),
              soutien_gui::EnAnglais() ? QStringLiteral("Add a tab") : QStringLiteral("Ajouter un onglet"));

    f.onglets->MetsTexteOnglet(2, QStringLiteral("Rapport annuel"));
    EXPECT_EQ(QString(f.onglets->DonneTitre(2)), QStringLiteral("Rapport annuel"));
    EXPECT_EQ(f.Bande()->tabToolTip(2), QStringLiteral("Rapport annuel"));

    // A QPointer turns null when its widget is deleted, which is how the test can tell that
    // removing the tab left the page alive. The page then has to be deleted by hand.
    QPointer<QWidget> page = f.onglets->DonneWidget(1);
    f.onglets->RetireOnglet(1);
    EXPECT_EQ(f.onglets->DonneTotalOnglet(), 3);
    ASSERT_FALSE(page.isNull()) << "the page belongs to the caller";
    delete page;
}

// Operations on an index without a tab store nothing and answer empty values.
TEST(DTabWidget, IndexesOutOfRange)
{
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a")});
    // One index before the first tab, one just past the only tab, and one far beyond.
    for (int i : {-1, 1, 99}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(f.onglets->DonneTitre(i).EstVide());
        EXPECT_TRUE(f.onglets->DonneIconeOnglet(i).isNull());
        EXPECT_FALSE(f.onglets->DonneDataOnglet(i, Qt::UserRole).isValid());
        f.onglets->MetsDataOnglet(i, 5, Qt::UserRole);
        f.onglets->MetsIconeOnglet(i, QIcon(QStringLiteral(":/Images/fermer.svg")));
        f.onglets->MetsTexteOnglet(i, QStringLiteral("x"));
        f.onglets->RetireOnglet(i);
        EXPECT_EQ(f.onglets->DonneWidget(i), nullptr);
    }
    EXPECT_EQ(f.onglets->DonneTotalOnglet(), 1);
    // The single tab still has its own title, so none of the calls above was redirected to a
    // neighbour.
    EXPECT_EQ(QString(f.onglets->DonneTitre(0)), QStringLiteral("a"));
}

TEST(DTabWidget, IconsAndRoleData)
{
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b")});
    DTabBarInterne::InfosOnglet infos;
    // The structure holds pointers to the tab's labels, so it is fetched once and the labels show
    // the later changes.
    ASSERT_TRUE(DTabBarInterne::DonneInfos(*f.Bande(), 0, &infos));
    EXPECT_TRUE(infos.labelIcone->isHidden());
    QIcon const icone(QStringLiteral(":/Images/fermer.svg"));
    f.onglets->MetsIconeOnglet(0, icone);
    EXPECT_FALSE(infos.labelIcone->isHidden());
    EXPECT_EQ(infos.labelIcone->pixmap().size(), QSize(20, 20));
    EXPECT_FALSE(f.onglets->DonneIconeOnglet(0).isNull());
    // A null icon hides the label again instead of leaving an empty space.
    f.onglets->MetsIconeOnglet(0, QIcon());
    EXPECT_TRUE(infos.labelIcone->isHidden());
    f.onglets->MetsDataOnglet(1, QStringLiteral("chemin"), Qt::UserRole);
    f.onglets->MetsDataOnglet(1, 42, Qt::UserRole + 3);
    EXPECT_EQ(f.onglets->DonneDataOnglet(1, Qt::UserRole), QStringLiteral("chemin"));
    EXPECT_EQ(f.onglets->DonneDataOnglet(1, Qt::UserRole + 3), 42);
    // A role between two stored ones answers an invalid variant, so roles are kept apart from each
    // other.
    EXPECT_FALSE(f.onglets->DonneDataOnglet(1, Qt::UserRole + 1).isValid());
}

// Titles are plain text: a tab titled like markup shows those characters, and
// its tool tip too.
TEST(DTabWidget, MarkupInATitleShowsAsWritten)
{
    QString const titre = QStringLiteral("<img src=\"x.png\"> & <b>gras</b>");
    Fenetre f(QStringLiteral("g"), {titre});
    EXPECT_EQ(Titre(*f.onglets, 0)->DonneTexte(), titre);
    EXPECT_EQ(QString(f.onglets->DonneTitre(0)), titre);
    QString const bulle = f.Bande()->tabToolTip(0);
    QTextDocument document;
    // Mimics how Qt shows a tool tip: text that looks rich is rendered as HTML and the rest as it
    // is. The check is on the characters a user would see, so an escaped tool tip and a plain one
    // are both accepted.
    if (Qt::mightBeRichText(bulle))
        document.setHtml(bulle);
    else
        document.setPlainText(bulle);
    EXPECT_EQ(document.toPlainText().trimmed(), titre);
}

// Appended tabs keep the base colour; a tab left behind turns grey.
TEST(DTabWidget, TitleColoursFollowTheCurrentTab)
{
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QColor const base = Theme("couleurTexteDeBase");
    QColor const gris = Theme("couleurTexteGris");
    EXPECT_EQ(CouleurTitre(*f.onglets, 1), base);
    // Leaving tab 0 turns its title grey. A tab that has not yet been current, such as the last
    // one here, keeps the base colour, so grey means left and not merely inactive.
    f.onglets->MetsIndexCourant(1);
    EXPECT_EQ(f.onglets->DonneWidgetCourant(), f.onglets->DonneWidget(1));
    EXPECT_EQ(CouleurTitre(*f.onglets, 0), gris);
    EXPECT_EQ(Fermeture(*f.onglets, 1)->property("selectionnay"), QVariant(true));
    f.onglets->MetsIndexCourant(0);
    EXPECT_EQ(CouleurTitre(*f.onglets, 1), gris);
    EXPECT_EQ(CouleurTitre(*f.onglets, 0), base);
    // The button's property goes to false when its tab is left; it is not removed.
    EXPECT_EQ(Fermeture(*f.onglets, 1)->property("selectionnay"), QVariant(false));
    EXPECT_EQ(CouleurTitre(*f.onglets, 2), base) << "never left";
    // Removing the current tab: the tab that takes its place stays in the base colour.
    f.onglets->RetireOnglet(0);
    EXPECT_EQ(CouleurTitre(*f.onglets, f.onglets->DonneIndexCourant()), base);
}

TEST(DTabWidget, CtrlTabCyclesOtherKeysDoNothing)
{
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    struct Cas {
        char const *nom;
        int depart;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int arrivee;
    };
    // With three tabs, Ctrl+Tab on index 2 wraps round to 0. The other three rows, among them
    // Ctrl+Shift+Tab, must leave the current index at 1.
    Cas const cas[] = {
        {"CtrlTab", 0, Qt::Key_Tab, Qt::ControlModifier, 1},
        {"CtrlTabSurLeDernier", 2, Qt::Key_Tab, Qt::ControlModifier, 0},
        {"CtrlMajTab", 1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {"Droite", 1, Qt::Key_Right, Qt::NoModifier, 1},
        {"TabSeul", 1, Qt::Key_Tab, Qt::NoModifier, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        f.onglets->MetsIndexCourant(c.depart);
        QKeyEvent touche(QEvent::KeyPress, c.touche, c.modificateurs);
        // Sent to the strip itself, so the result does not depend on which widget has the focus.
        QApplication::sendEvent(f.Bande(), &touche);
        EXPECT_EQ(f.onglets->DonneIndexCourant(), c.arrivee);
    }
}

// On a release Qt names the button that changed but no longer lists it among the held ones, hence
// NoButton in second place.
void Relache(QWidget *w, QPoint p, Qt::MouseButton bouton)
{
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), bouton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Appuie(QWidget *w, QPoint p, Qt::MouseButton bouton)
{
    QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), bouton, bouton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Takes a global point and converts it to the widget's coordinates, which may fall outside the
// widget. This is what a strip receives while it holds the pointer during a drag.
void Deplace(QWidget *w, QPoint global)
{
    QPoint const p = w->mapFromGlobal(global);
    QMouseEvent e(QEvent::MouseMove, p, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(DTabWidget, CloseRequests)
{
    // Two tabs of 185 take 370 pixels, so the window of 700 leaves free space after the last tab.
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b")}, QRect(0, 0, 700, 200));
    QSignalSpy fermeture(f.onglets, &DTabWidget::SignalDemandeFermetureOnglet);
    Fermeture(*f.onglets, 1)->click();
    Relache(f.Bande(), f.Bande()->tabRect(0).center(), Qt::MiddleButton);
    // Released past the last tab: the press grabbed the pointer, the strip gets it.
    Relache(f.Bande(), QPoint(f.Bande()->width() + 20, 5), Qt::MiddleButton);
    ASSERT_EQ(fermeture.count(), 3);
    EXPECT_EQ(fermeture.at(0).at(0).toInt(), 1);
    EXPECT_EQ(fermeture.at(1).at(0).toInt(), 0);
    EXPECT_EQ(fermeture.at(2).at(0).toInt(), -1) << "over no tab";
    // The widget only emits the request with the index; removing the tab is left to whoever
    // receives it, and an index of -1 can be among the requests.
    EXPECT_EQ(f.onglets->DonneTotalOnglet(), 2) << "closing is only requested";
}

// A move inside the strip moves the page in the stack, silently for the stack.
TEST(DTabWidget, MoveInsideTheStrip)
{
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    auto *pile = f.onglets->findChild<QStackedWidget *>();
    ASSERT_NE(pile, nullptr);
    QWidget *a = f.onglets->DonneWidget(0);
    // Watches the stack and not the tab widget: moving a page means taking it out and putting it
    // back, which could otherwise announce a change of current page.
    QSignalSpy pileCourante(pile, &QStackedWidget::currentChanged);
    QSignalSpy deplacement(f.onglets, &DTabWidget::SignalOngletDeplacay);
    // The order a, b, c becomes b, c, a, and a stays the current tab at its new index.
    f.Bande()->moveTab(0, 2);
    EXPECT_EQ(f.onglets->DonneWidget(2), a);
    EXPECT_EQ(QString(f.onglets->DonneTitre(2)), QStringLiteral("a"));
    EXPECT_EQ(f.onglets->DonneWidgetCourant(), a);
    EXPECT_EQ(pileCourante.count(), 0);
    ASSERT_EQ(deplacement.count(), 1);
    EXPECT_EQ(deplacement.at(0).at(0).toInt(), 0);
    EXPECT_EQ(deplacement.at(0).at(1).toInt(), 2);
}

TEST(DTabWidget, CommonWidgetsBetweenBarAndPages)
{
    Fenetre f(QStringLiteral("g"), {QStringLiteral("a")});
    auto *premier = new QLabel(QStringLiteral("1"));
    auto *second = new QLabel(QStringLiteral("2"));
    f.onglets->AjouteWidgetCommun(premier);
    f.onglets->AjouteWidgetCommun(second);
    QLayout *l = f.onglets->layout();
    // The bar, the two common widgets and the stack. Each added widget goes after the earlier ones
    // but before the stack, so the pages stay last.
    ASSERT_EQ(l->count(), 4);
    EXPECT_EQ(l->itemAt(0)->widget(), f.onglets->PreteBarre());
    EXPECT_EQ(l->itemAt(1)->widget(), premier);
    EXPECT_EQ(l->itemAt(2)->widget(), second);
    EXPECT_EQ(l->itemAt(3)->widget(), f.onglets->findChild<QStackedWidget *>());
    f.onglets->CacheAjoutOnglet();
    EXPECT_TRUE(f.onglets->PreteBarre()->PreteBoutonAjout()->isHidden());
}

// Two tab widgets of the group "g" side by side, one of the group "h" below.
struct TroisFenetres {
    // The three windows do not overlap: b starts at x 400, beyond the 380 pixels of a, and c
    // starts below them at y 260. A global point thus belongs to one strip at most.
    Fenetre a{QStringLiteral("g"), {QStringLiteral("a0"), QStringLiteral("a1"), QStringLiteral("a2")},
              QRect(0, 0, 380, 200)};
    Fenetre b{QStringLiteral("g"), {QStringLiteral("b0")}, QRect(400, 0, 380, 200)};
    Fenetre c{QStringLiteral("h"), {QStringLiteral("c0")}, QRect(0, 260, 380, 200)};

    // Presses tab i of a, then moves to these global points.
    void Glisse(int i, std::initializer_list<QPoint> points)
    {
        Appuie(a.Bande(), a.Bande()->tabRect(i).center(), Qt::LeftButton);
        for (QPoint const &p : points)
            Deplace(a.Bande(), p);
    }
    // The release goes to the strip of a even when the point lies over another window, because the
    // widget that received the press keeps the pointer until the button is up.
    void Lache(QPoint global) { Relache(a.Bande(), a.Bande()->mapFromGlobal(global), Qt::LeftButton); }
};

QPoint Global(DTabBarInterne *bande, QPoint local)
{
    return bande->mapToGlobal(local);
}

// The half of the target tab under the pointer decides the position: the left half puts the
// dropped tab before it and the right half after it.
struct CasDepot {
    char const *nom;
    bool moitieDroite;
    int position;
};

TEST(DTabWidget, DragToAStripOfTheSameGroup)
{
    CasDepot const cas[] = {{"MoitieDroite", true, 1}, {"MoitieGauche", false, 0}};
    for (CasDepot const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Built anew for each case, since a successful drop changes both strips.
        TroisFenetres t;
        // The target depends on finding the widget under a global point. Where the platform cannot
        // do that the case has no meaning, so the test is skipped and does not fail.
        if (QApplication::widgetAt(Global(t.b.Bande(), QPoint(5, 5))) == nullptr)
            GTEST_SKIP() << "this platform finds no widget under a point";
        // Role data and an icon are put on the tab first, to see that they travel with it and not
        // only the title and the page.
        t.a.onglets->MetsDataOnglet(1, QStringLiteral("donnée"), Qt::UserRole + 7);
        t.a.onglets->MetsIconeOnglet(1, QIcon(QStringLiteral(":/Images/fermer.svg")));
        QWidget *page = t.a.onglets->DonneWidget(1);
        QSignalSpy vers(t.a.onglets, &DTabWidget::SignalOngletDeplacayVersBarreExterne);
        QSignalSpy nouvelle(t.a.onglets, &DTabWidget::SignalOngletNouvelleFenetre);
        QRect const r = t.b.Bande()->tabRect(0);
        QPoint const cible = Global(t.b.Bande(), QPoint(c.moitieDroite ? r.right() - 10 : r.left() + 10, r.center().y()));
        // The first point lies 5 pixels above the strip, so the tab leaves its own strip before it
        // reaches the other one.
        t.Glisse(1, {Global(t.a.Bande(), QPoint(t.a.Bande()->width() / 2, -5)), cible});
        EXPECT_TRUE(t.a.Bande()->EstEnGlissementExterieur());
        EXPECT_EQ(t.a.Bande()->DonneCible(), t.b.Bande());
        // The position is already known while dragging, before the release, and the signal must
        // later report the same one.
        EXPECT_EQ(t.a.Bande()->DonneIndexDepot(), c.position);
        EXPECT_TRUE(t.a.Bande()->DonneFenetreGlisser()->isVisible());
        EXPECT_TRUE(t.a.Bande()->tabToolTip(1).isEmpty()) << "taken away while dragging";
        t.Lache(cible);
        EXPECT_FALSE(t.a.Bande()->DonneFenetreGlisser()->isVisible());
        ASSERT_EQ(vers.count(), 1);
        EXPECT_EQ(nouvelle.count(), 0);
        // The arguments are the index in the source, the index in the target and the target tab
        // widget.
        EXPECT_EQ(vers.at(0).at(0).toInt(), 1);
        EXPECT_EQ(vers.at(0).at(1).toInt(), c.position);
        EXPECT_EQ(vers.at(0).at(2).value<DTabWidget *>(), t.b.onglets);
        EXPECT_EQ(t.a.onglets->DonneTotalOnglet(), 2);
        ASSERT_EQ(t.b.onglets->DonneTotalOnglet(), 2);
        EXPECT_EQ(QString(t.b.onglets->DonneTitre(c.position)), QStringLiteral("a1"));
        // The same page pointer is found in the target, whose widget tree now contains it.
        EXPECT_EQ(t.b.onglets->DonneWidget(c.position), page) << "moved, not destroyed";
        EXPECT_TRUE(t.b.onglets->isAncestorOf(page));
        EXPECT_EQ(t.b.onglets->DonneDataOnglet(c.position, Qt::UserRole + 7), QStringLiteral("donnée"));
        EXPECT_FALSE(t.b.onglets->DonneIconeOnglet(c.position).isNull());
        EXPECT_EQ(t.b.Bande()->tabToolTip(c.position), QStringLiteral("a1"));
    }
}

TEST(DTabWidget, DragToAnEmptyStripOfTheGroupGivesIndexZero)
{
    Fenetre a(QStringLiteral("g"), {QStringLiteral("a0"), QStringLiteral("a1")}, QRect(0, 0, 380, 200));
    Fenetre vide(QStringLiteral("g"), {}, QRect(400, 0, 380, 200));
    QPoint const cible = vide.Bande()->mapToGlobal(QPoint(40, 10));
    if (QApplication::widgetAt(cible) == nullptr)
        GTEST_SKIP() << "this platform finds no widget under a point";
    Appuie(a.Bande(), a.Bande()->tabRect(0).center(), Qt::LeftButton);
    Deplace(a.Bande(), a.Bande()->mapToGlobal(QPoint(10, -5)));
    Deplace(a.Bande(), cible);
    // An empty strip has no tab whose halves could be compared, so the only possible position is
    // 0.
    EXPECT_EQ(a.Bande()->DonneIndexDepot(), 0);
    Relache(a.Bande(), a.Bande()->mapFromGlobal(cible), Qt::LeftButton);
    EXPECT_EQ(vide.onglets->DonneTotalOnglet(), 1);
    EXPECT_EQ(QString(vide.onglets->DonneTitre(0)), QStringLiteral("a0"));
}

// Releases that ask for a new window: over another group's strip, over no
// strip, over a target destroyed meanwhile; the tab stays where it was.
TEST(DTabWidget, DropsThatAskForANewWindow)
{
    enum Lieu { AutreGroupe, Dehors, CibleDetruite };
    for (Lieu lieu : {AutreGroupe, Dehors, CibleDetruite}) {
        SCOPED_TRACE(lieu);
        TroisFenetres t;
        QSignalSpy vers(t.a.onglets, &DTabWidget::SignalOngletDeplacayVersBarreExterne);
        QSignalSpy nouvelle(t.a.onglets, &DTabWidget::SignalOngletNouvelleFenetre);
        // Just above the strip. For the Dehors case the drag ends at this same point.
        QPoint const dehors = Global(t.a.Bande(), QPoint(t.a.Bande()->width() / 2, -5));
        QPoint point = dehors;
        if (lieu == AutreGroupe)
            point = Global(t.c.Bande(), t.c.Bande()->tabRect(0).center());
        else if (lieu == CibleDetruite)
            point = Global(t.b.Bande(), t.b.Bande()->tabRect(0).center());
        t.Glisse(1, {dehors, point});
        // Only the strip of the same group becomes a target, and only where the platform can find
        // a widget under a point. Over the window of group "h" the target stays null.
        EXPECT_EQ(t.a.Bande()->DonneCible(), lieu == CibleDetruite && QApplication::widgetAt(point) != nullptr
                                                 ? t.b.Bande()
                                                 : nullptr);
        // The target disappears between the last move and the release, so the strip of a must not
        // use the target it had remembered.
        if (lieu == CibleDetruite)
            delete t.b.onglets;
        t.Lache(point);
        EXPECT_EQ(vers.count(), 0);
        ASSERT_EQ(nouvelle.count(), 1);
        // The signal carries the index and the page of the current tab. The tab itself is not
        // removed, so the source still has three.
        EXPECT_EQ(nouvelle.at(0).at(0).toInt(), t.a.onglets->DonneIndexCourant());
        EXPECT_EQ(nouvelle.at(0).at(1).value<QWidget *>(), t.a.onglets->DonneWidgetCourant());
        EXPECT_EQ(t.a.onglets->DonneTotalOnglet(), 3);
        EXPECT_EQ(QString(t.a.onglets->DonneTitre(1)), QStringLiteral("a1"));
        EXPECT_EQ(t.a.Bande()->tabToolTip(1), QStringLiteral("a1")) << "tooltip given back";
        // After the release the drop position is back to -1, so nothing of this drag is carried
        // into the next one.
        EXPECT_EQ(t.a.Bande()->DonneIndexDepot(), -1);
    }
}

TEST(DTabWidget, DraggingOutAndBackInEmitsNothing)
{
    TroisFenetres t;
    QSignalSpy vers(t.a.onglets, &DTabWidget::SignalOngletDeplacayVersBarreExterne);
    QSignalSpy nouvelle(t.a.onglets, &DTabWidget::SignalOngletNouvelleFenetre);
    // Out by 8 pixels above the strip and back inside it. Coming back ends the outside drag at
    // once, before any release.
    t.Glisse(0, {Global(t.a.Bande(), QPoint(40, -8)), Global(t.a.Bande(), QPoint(40, 10))});
    EXPECT_FALSE(t.a.Bande()->EstEnGlissementExterieur());
    EXPECT_FALSE(t.a.Bande()->DonneFenetreGlisser()->isVisible());
    EXPECT_EQ(t.a.Bande()->tabToolTip(0), QStringLiteral("a0"));
    t.Lache(Global(t.a.Bande(), QPoint(40, 10)));
    // Counts cannot be negative, so a sum of 0 proves that neither signal was emitted.
    EXPECT_EQ(vers.count() + nouvelle.count(), 0);
}

// The dragged tab removed in the middle of the drag: the drag ends without a
// signal, and the other tabs stay.
TEST(DTabWidget, RemovingTheDraggedTabEndsTheDrag)
{
    TroisFenetres t;
    QSignalSpy vers(t.a.onglets, &DTabWidget::SignalOngletDeplacayVersBarreExterne);
    QSignalSpy nouvelle(t.a.onglets, &DTabWidget::SignalOngletNouvelleFenetre);
    QPoint const cible = Global(t.b.Bande(), t.b.Bande()->tabRect(0).center());
    t.Glisse(1, {Global(t.a.Bande(), QPoint(40, -8)), cible});
    // Removed while the drag is over a valid target, with the button still held.
    t.a.onglets->RetireOnglet(1);
    EXPECT_FALSE(t.a.Bande()->EstEnGlissementExterieur());
    EXPECT_FALSE(t.a.Bande()->DonneFenetreGlisser()->isVisible());
    // The release still arrives after the drag has been cancelled and must move nothing: "a2", now
    // at index 1, must not be taken for the dragged tab.
    t.Lache(cible);
    EXPECT_EQ(vers.count() + nouvelle.count(), 0);
    EXPECT_EQ(t.b.onglets->DonneTotalOnglet(), 1);
    EXPECT_EQ(t.a.onglets->DonneTotalOnglet(), 2);
    EXPECT_EQ(QString(t.a.onglets->DonneTitre(1)), QStringLiteral("a2"));
}

// With its tabs overflowing, the target's scroll-button area is no target.
TEST(DTabWidget, ScrollButtonsOfAnOverflowingStripAreNoTarget)
{
    TroisFenetres t;
    // Brings the strip to seven tabs, which need 7 times 185, or 1295 pixels, in a window of 380.
    for (int i = 0; i < 6; ++i)
        t.b.onglets->AjouteOnglet(new QLabel(QStringLiteral("p")), QStringLiteral("b%1").arg(i + 1));
    QCoreApplication::processEvents();
    DTabBarInterne *bb = t.b.Bande();
    // Confirms that the last tab runs past the strip's right edge; without an overflow there would
    // be no scroll buttons to aim at.
    ASSERT_GT(bb->tabRect(bb->count() - 1).right(), bb->rect().right());
    // Three pixels from the right end, where the scroll buttons lie over the tabs.
    QPoint const boutons = Global(bb, QPoint(bb->width() - 3, bb->height() / 2));
    if (QApplication::widgetAt(boutons) == nullptr)
        GTEST_SKIP() << "this platform finds no widget under a point";
    QSignalSpy nouvelle(t.a.onglets, &DTabWidget::SignalOngletNouvelleFenetre);
    t.Glisse(0, {Global(t.a.Bande(), QPoint(40, -8)), boutons});
    EXPECT_EQ(t.a.Bande()->DonneCible(), nullptr);
    t.Lache(boutons);
    // With no target under the pointer, the release counts as a drop outside and asks for a new
    // window; the overflowing strip keeps its seven tabs.
    EXPECT_EQ(nouvelle.count(), 1);
    EXPECT_EQ(bb->count(), 7);
}

TEST(DTabWidget, DragOutNeedsPermission)
{
    TroisFenetres t;
    t.a.onglets->MetsPeutGlisserDeposerOnglet(false);
    QSignalSpy nouvelle(t.a.onglets, &DTabWidget::SignalOngletNouvelleFenetre);
    // Well outside the strip, at a distance that would start an outside drag if it were allowed.
    t.Glisse(0, {Global(t.a.Bande(), QPoint(40, -30))});
    EXPECT_FALSE(t.a.Bande()->EstEnGlissementExterieur());
    t.Lache(Global(t.a.Bande(), QPoint(40, -30)));
    EXPECT_EQ(nouvelle.count(), 0);
}

} // namespace
