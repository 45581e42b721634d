/*
 * Drives the filter bar and its parts as a user and a program would: the chip list with its
 * chevron menu, the search field, the count label, the filter button and the pop-up of combo
 * boxes. Choices made in the pop-up come back as signals on the bar and change the button's icon,
 * while a click on a chip's cross only asks for removal and leaves the program to do it. Several
 * checks depend on layouts, queued calls or deferred deletions, so events are processed by hand
 * before results are read. Widgets given a parent are freed by it, which is why many are created
 * with `new` and never deleted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/composites/LayoutHorizontalAvecChevron.h"
#include "libguikit/composites/Pastille.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// Prefix "20" gives the items "20 0", "20 1" and "20 2" with the data "200", "201" and "202". The
// combo has no parent, so the caller owns it until a pop-up adopts it.
QComboBox *ComboDeTrois(QString const &prefixe)
{
    auto *combo = new QComboBox();
    for (int i = 0; i < 3; ++i)
        combo->addItem(QStringLiteral("%1 %2").arg(prefixe).arg(i), QVariant(prefixe + QString::number(i)));
    return combo;
}

// Gives the chips in the order of the list's widgets, leaving out those of other types. The
// pointers are borrowed: a vector taken before a removal may hold a chip that is about to be
// deleted.
std::vector<Pastille *> Pastilles(BarreDeFiltre const &barre)
{
    std::vector<Pastille *> pastilles;
    for (QWidget *widget : barre.PreteListePastille()->PreteListeWidgets())
        if (auto *p = qobject_cast<Pastille *>(widget))
            pastilles.push_back(p);
    return pastilles;
}

// The centre of a chip's close cross (8 pixels square, 5 from the right edge).
void CliqueCroix(Pastille *pastille)
{
    // `right()` is the width less one, 5 is the margin and 4 is half the cross. In a chip 100
    // pixels wide the click lands at x = 99 - 5 - 4 = 90.
    QPoint const croix(pastille->rect().right() - 5 - 4, pastille->height() / 2);
    QMouseEvent presse(QEvent::MouseButtonPress, croix, pastille->mapToGlobal(croix), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(pastille, &presse);
    // On release the button is no longer among those held down, hence `Qt::NoButton` for the state
    // while the left button remains the cause.
    QMouseEvent relache(QEvent::MouseButtonRelease, croix, pastille->mapToGlobal(croix), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pastille, &relache);
}

void DetruitLesDifferes()
{
    // Objects given to `deleteLater` normally wait for the event loop, and no loop is running
    // between the lines of a test. This sends their deletion events now, so that a `QPointer` can
    // be seen to become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The three forms of the bar: what each builds.
TEST(BarreDeFiltre, ConstructionParTable)
{
    struct Cas {
        char const *nom;
        bool bouton;
        bool popup;
    };
    // All four pairs of flags are covered, including a pop-up with no button to open it.
    Cas const cas[] = {{"rien", false, false}, {"bouton_menu", true, false}, {"bouton_popup", true, true},
                       {"popup_sans_bouton", false, true}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        BarreDeFiltre barre(c.bouton, c.popup);
        EXPECT_EQ(barre.objectName(), QStringLiteral("BandeauRecherche"));
        EXPECT_EQ(barre.accessibleName(), QStringLiteral("Barre des filtres"));
        ASSERT_NE(barre.PreteComboDeRecherche(), nullptr);
        EXPECT_EQ(barre.PreteComboDeRecherche()->objectName(), QStringLiteral("ComboFiltre"));
        EXPECT_EQ(barre.PreteComboDeRecherche()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        EXPECT_EQ(barre.PreteComboDeRecherche()->lineEdit()->placeholderText(), QStringLiteral("Recherche"));
        EXPECT_TRUE(barre.PreteListePastille()->isHidden());
        EXPECT_EQ(barre.layout()->contentsMargins(), QMargins(15, 0, 0, 0));
        EXPECT_EQ(barre.PreteListePastille()->PreteLayout()->spacing(), 10);
        EXPECT_EQ(barre.PreteBoutonFiltre() != nullptr, c.bouton);
        EXPECT_EQ(barre.PretePopup() != nullptr, c.popup);
        // The pop-up takes the place of the menu: with both flags set there is a button and a
        // pop-up but no menu. A pop-up without a button has no menu either.
        EXPECT_EQ(barre.PreteMenuFiltre() != nullptr, c.bouton && !c.popup);
        // The row: chips, search field, count, then the button.
        EXPECT_EQ(barre.layout()->indexOf(barre.PreteListePastille()), 0);
        EXPECT_EQ(barre.layout()->indexOf(barre.PreteComboDeRecherche()), 1);
        EXPECT_EQ(barre.layout()->indexOf(barre.PreteLabelCardinalitay()), 2);
        if (QToolButton *bouton = barre.PreteBoutonFiltre()) {
            EXPECT_EQ(barre.layout()->indexOf(bouton), 3);
            EXPECT_EQ(barre.DonneIconeBoutonFiltre(), QStringLiteral(":/Images/filtreGris.svg"));
            EXPECT_FALSE(bouton->icon().isNull());
            EXPECT_EQ(bouton->iconSize(), QSize(18, 18));
            EXPECT_EQ(bouton->toolTip(), QStringLiteral("Configuration de l’affichage"));
            EXPECT_TRUE(bouton->isCheckable());
            EXPECT_TRUE(bouton->autoRaise());
            // In the pop-up form the button's own click opens the pop-up, so the instant menu is
            // checked for the plain form only.
            if (!c.popup) {
                EXPECT_EQ(bouton->menu(), barre.PreteMenuFiltre());
                EXPECT_EQ(bouton->popupMode(), QToolButton::InstantPopup);
            }
        }
        if (ToolTipComboBox *popup = barre.PretePopup()) {
            QPushButton *reset = popup->PreteBoutonDesactiver();
            EXPECT_EQ(reset->objectName(), QStringLiteral("BoutonDesactiverFiltre"));
            EXPECT_EQ(reset->text(), QStringLiteral("Désactiver les filtres"));
            // No combo has been moved yet, so there is nothing to reset.
            EXPECT_FALSE(reset->isEnabled());
        }
    }
}

// A bar built without pop-up or button: every operation on them does nothing.
TEST(BarreDeFiltre, SansPopupNiBoutonLesOperationsNeFontRien)
{
    BarreDeFiltre barre(false, false);
    // Held by a `unique_ptr` because a bar without a pop-up does not adopt the combo. The null
    // parent checked below confirms that it still belongs to the test.
    auto combo = std::unique_ptr<QComboBox>(ComboDeTrois(QStringLiteral("a")));
    barre.AjouterComboBox(1, QStringLiteral("Titre"), combo.get());
    EXPECT_EQ(combo->parent(), nullptr);
    barre.MetsIndexCourantComboBox(1, 2);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(barre.PreteComboBox(1), nullptr);
    EXPECT_EQ(barre.TrouveIndexAvecData(1, QVariant(QStringLiteral("a1"))), -1);
    QMenu menu;
    barre.AjouterMenu(&menu);
    barre.MetsBoutonFiltreActif(true);
    barre.ReinitialiseFiltresActifs();
    barre.CacheIconeFlecheToolButton();
    EXPECT_TRUE(barre.DonneIconeBoutonFiltre().isEmpty());
    // With no button, the geometry getters give neutral values: 0, an invalid size of -1 by -1,
    // and the point (0, 0).
    EXPECT_EQ(barre.DonneLargeurBoutonOptions(), 0);
    EXPECT_EQ(barre.DonneTailleBoutonOptions(), QSize());
    EXPECT_EQ(barre.DonnePositionBoutonOptions(), QPoint());
    barre.PriseAfficherToolTip();

    // With the pop-up but no button, the pop-up works and the button's do nothing.
    BarreDeFiltre sansBouton(false, true);
    // This bar has a pop-up that takes the combo as its child, so the `unique_ptr` must let go of
    // it or it would be deleted twice.
    sansBouton.AjouterComboBox(1, QStringLiteral("Titre"), combo.release());
    EXPECT_NE(sansBouton.PreteComboBox(1), nullptr);
    sansBouton.MetsBoutonFiltreActif(true);
    sansBouton.PriseAfficherToolTip();
    QMouseEvent presse(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    // Without a button there is no area where a click could be swallowed, so the event must go on.
    EXPECT_FALSE(sansBouton.eventFilter(sansBouton.PretePopup(), &presse));
}

TEST(BarreDeFiltre, TexteDeCardinaliteEtMarges)
{
    BarreDeFiltre barre(true, false);
    QSignalSpy modifiay(&barre, &BarreDeFiltre::EtiquetteCardinalitayModifiay);
    struct Cas {
        char16_t const *texte;
        int marge;
    };
    // The empty text stands between two others to show that the margin drops to 0 and comes back
    // to 7, instead of being set once.
    Cas const cas[] = {{u"12 résultats", 7}, {u"", 0}, {u"1 résultat", 7}};
    int attendus = 0;
    for (Cas const &c : cas) {
        barre.MetsTexteCardinalitay(UniChaine(c.texte));
        // One signal is expected for each call, the empty text included.
        EXPECT_EQ(modifiay.count(), ++attendus);
        EXPECT_EQ(barre.PreteLabelCardinalitay()->text(), QString::fromUtf16(c.texte));
        EXPECT_EQ(barre.PreteLabelCardinalitay()->contentsMargins(), QMargins(c.marge, 0, c.marge, 0));
    }
}

// The active filter icon; resetting it changes only the icon.
TEST(BarreDeFiltre, BoutonFiltreActifParTable)
{
    BarreDeFiltre barre(true, true);
    barre.AjouterComboBox(4, QStringLiteral("Type"), ComboDeTrois(QStringLiteral("t")));
    struct Cas {
        char const *nom;
        int operation; // 0 active, 1 inactive, 2 reset
        char const *icone;
    };
    Cas const cas[] = {
        {"actif", 0, ":/Images/filtreActiver.svg"},
        {"inactif", 1, ":/Images/filtreGris.svg"},
        {"actif_encore", 0, ":/Images/filtreActiver.svg"},
        {"reinitialise", 2, ":/Images/filtreGris.svg"},
    };
    // Set before the table, so that the reset in the last row has a chosen filter which it must
    // leave alone.
    barre.MetsIndexCourantComboBox(4, 2);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.operation == 2)
            barre.ReinitialiseFiltresActifs();
        else
            barre.MetsBoutonFiltreActif(c.operation == 0);
        EXPECT_EQ(barre.DonneIconeBoutonFiltre(), QString::fromLatin1(c.icone));
    }
    // Still 2: `ReinitialiseFiltresActifs` touches the icon only. Putting the combos back is the
    // work of the pop-up's reset button, covered in the next test.
    EXPECT_EQ(barre.PreteComboBox(4)->currentIndex(), 2);

    barre.CacheIconeFlecheToolButton();
    EXPECT_EQ(barre.PreteBoutonFiltre()->styleSheet(), QStringLiteral("::menu-indicator{ image: none; }"));
    QMenu menu;
    barre.AjouterMenu(&menu);
    EXPECT_EQ(barre.PreteBoutonFiltre()->menu(), &menu);
    // `menu` is a local declared after the bar, so it dies first. It is detached before that.
    barre.AjouterMenu(nullptr);
}

// Three combos at index 0; one moved, then the reset button.
TEST(BarreDeFiltre, PopupValeursEtFiltresActifs)
{
    BarreDeFiltre barre(true, true);
    ToolTipComboBox *popup = barre.PretePopup();
    // The keys are neither sorted nor equal to the positions, so a mix-up between key, position
    // and combo index would show.
    for (int cle : {30, 10, 20})
        barre.AjouterComboBox(cle, QStringLiteral("Filtre %1").arg(cle), ComboDeTrois(QString::number(cle)));
    // The spies are created once the combos are in place, so they count only the changes made from
    // here on.
    QSignalSpy valeurBarre(&barre, &BarreDeFiltre::SignalValeurChanger);
    QSignalSpy valeurPopup(popup, &ToolTipComboBox::SignalValeurChanger);
    QSignalSpy actif(popup, &ToolTipComboBox::SignalFiltreActif);

    barre.MetsIndexCourantComboBox(20, 2);
    ASSERT_EQ(valeurBarre.count(), 1);
    EXPECT_EQ(valeurBarre.at(0).at(0).toInt(), 20);
    EXPECT_EQ(valeurBarre.at(0).at(1).toInt(), 2);
    // The third argument is the item's user data: prefix "20" followed by index 2.
    EXPECT_EQ(valeurBarre.at(0).at(2), QVariant(QStringLiteral("202")));
    EXPECT_EQ(valeurPopup.count(), 1);
    ASSERT_EQ(actif.count(), 1);
    EXPECT_TRUE(actif.at(0).at(0).toBool());
    EXPECT_TRUE(popup->PreteBoutonDesactiver()->isEnabled());
    EXPECT_EQ(barre.DonneIconeBoutonFiltre(), QStringLiteral(":/Images/filtreActiver.svg"));

    // Emptied so that the counts below belong to the reset alone.
    valeurBarre.clear();
    actif.clear();
    QTest::mouseClick(popup->PreteBoutonDesactiver(), Qt::LeftButton);
    // Only combo 20 goes from 2 back to 0. Combos 10 and 30 are at 0 already and send nothing.
    ASSERT_EQ(valeurBarre.count(), 1);
    EXPECT_EQ(valeurBarre.at(0).at(0).toInt(), 20);
    EXPECT_EQ(valeurBarre.at(0).at(1).toInt(), 0);
    // The inactive state is announced once for the whole reset, not once for each combo.
    ASSERT_EQ(actif.count(), 1);
    EXPECT_FALSE(actif.at(0).at(0).toBool());
    EXPECT_FALSE(popup->PreteBoutonDesactiver()->isEnabled());
    for (int cle : {10, 20, 30})
        EXPECT_EQ(barre.PreteComboBox(cle)->currentIndex(), 0);
    EXPECT_EQ(barre.DonneIconeBoutonFiltre(), QStringLiteral(":/Images/filtreGris.svg"));
}

// Rows keep their order of addition above the reset button; a key given again
// points at the new combo.
TEST(BarreDeFiltre, PopupRangeesEtCles)
{
    QWidget hote;
    // The reference only shortens the calls. The pop-up is a child of `hote`, which deletes it.
    ToolTipComboBox &popup = *new ToolTipComboBox(&hote);
    auto *a = ComboDeTrois(QStringLiteral("a"));
    auto *b = ComboDeTrois(QStringLiteral("b"));
    popup.AjouterComboBox(2, QStringLiteral("Deux"), a);
    // Key 1 comes after key 2, so rows sorted by key would be told apart from rows in order of
    // addition.
    popup.AjouterComboBox(1, QStringLiteral("Un"), b);
    // A null combo is refused as a whole: the label list checked below has no "Rien: ", and its
    // key stays unknown.
    popup.AjouterComboBox(3, QStringLiteral("Rien"), nullptr);
    EXPECT_EQ(a->parent(), &popup);
    EXPECT_EQ(a->width(), 100);
    QList<QLabel *> labels = popup.findChildren<QLabel *>();
    QStringList textes;
    for (QLabel *label : labels)
        textes << label->text();
    // Exact equality covers the order, the ": " added to each title and the absence of a third
    // label.
    EXPECT_EQ(textes, (QStringList{QStringLiteral("Deux: "), QStringLiteral("Un: ")}));
    // The pop-up has not been shown, so its layout is sized and activated by hand. Otherwise the
    // positions compared below would not be worked out yet.
    popup.resize(popup.sizeHint());
    popup.layout()->activate();
    // Positions are brought into the pop-up's coordinates, since widgets can be compared only
    // within the same frame.
    int const hautBouton = popup.PreteBoutonDesactiver()->mapTo(&popup, QPoint()).y();
    EXPECT_GT(hautBouton, b->mapTo(&popup, QPoint()).y());
    EXPECT_GT(b->mapTo(&popup, QPoint()).y(), a->mapTo(&popup, QPoint()).y());
    EXPECT_EQ(popup.PreteComboBox(2), a);
    EXPECT_EQ(popup.PreteComboBox(3), nullptr);

    // Unknown keys: nothing done, no entry added.
    popup.MetsIndexCourantComboBox(99, 1);
    EXPECT_EQ(popup.PreteComboBox(99), nullptr);
    EXPECT_EQ(popup.TrouveIndexAvecData(99, QVariant(QStringLiteral("a1"))), -1);
    EXPECT_EQ(popup.PreteComboBox(99), nullptr);

    // Exact, case-sensitive search in the user role.
    EXPECT_EQ(popup.TrouveIndexAvecData(2, QVariant(QStringLiteral("a1"))), 1);
    EXPECT_EQ(popup.TrouveIndexAvecData(2, QVariant(QStringLiteral("A1"))), -1);
    // "a" begins the data of all three items but equals none of them, so a prefix search would
    // fail here.
    EXPECT_EQ(popup.TrouveIndexAvecData(2, QVariant(QStringLiteral("a"))), -1);

    auto *c = ComboDeTrois(QStringLiteral("c"));
    popup.AjouterComboBox(2, QStringLiteral("Deux bis"), c);
    EXPECT_EQ(popup.PreteComboBox(2), c);
}

// Combos with no items, emptied, or deleted by their owner.
TEST(BarreDeFiltre, PopupCombosVidesOuDetruits)
{
    QWidget hote;
    ToolTipComboBox &popup = *new ToolTipComboBox(&hote);
    QSignalSpy actif(&popup, &ToolTipComboBox::SignalFiltreActif);
    // An empty `QComboBox` has the current index -1, which must count neither as an active filter
    // nor as a valid target.
    auto *vide = new QComboBox();
    popup.AjouterComboBox(1, QStringLiteral("Vide"), vide);
    EXPECT_EQ(popup.TrouveIndexAvecData(1, QVariant(1)), -1);
    popup.MetsIndexCourantComboBox(1, 3);
    // Index 3 does not exist in an empty combo, so the index stays at -1.
    EXPECT_EQ(vide->currentIndex(), -1);

    auto *plein = ComboDeTrois(QStringLiteral("p"));
    popup.AjouterComboBox(2, QStringLiteral("Plein"), plein);
    // Changed on the combo itself, not through the pop-up: the pop-up has to follow the combo's
    // own signal.
    plein->setCurrentIndex(1);
    ASSERT_FALSE(actif.isEmpty());
    EXPECT_TRUE(actif.last().at(0).toBool());
    // Emptied: index -1 filters nothing.
    plein->clear();
    EXPECT_FALSE(actif.last().at(0).toBool());
    EXPECT_FALSE(popup.PreteBoutonDesactiver()->isEnabled());

    // The owner may delete a combo behind the pop-up's back. Its key must then give null, not a
    // dangling pointer.
    delete plein;
    EXPECT_EQ(popup.PreteComboBox(2), nullptr);
    popup.PriseMiseAJourBouton();
    // Enabled by hand, because a click on a disabled button does nothing. The reset then has to
    // pass over the entry whose combo is gone.
    popup.PreteBoutonDesactiver()->setEnabled(true);
    QTest::mouseClick(popup.PreteBoutonDesactiver(), Qt::LeftButton);
}

// Chips: one per data value; removal of the first equal one; signals forwarded.
TEST(BarreDeFiltre, PastillesAjoutSuppressionEtSignaux)
{
    BarreDeFiltre barre(true, false);
    // Three calls but two chips: data 1 is given twice, and the chip already there keeps its word
    // "accord".
    barre.AjouterMotPastille(QStringLiteral("accord"), QVariant(1), true);
    barre.AjouterMotPastille(QStringLiteral("accord bis"), QVariant(1));
    barre.AjouterMotPastille(QStringLiteral("genre"), QVariant(2));
    std::vector<Pastille *> pastilles = Pastilles(barre);
    ASSERT_EQ(pastilles.size(), 2u);
    EXPECT_EQ(pastilles[0]->DonneMot(), QStringLiteral("accord"));
    EXPECT_EQ(pastilles[1]->DonneData(), QVariant(2));

    // Two chips of equal data put there by hand: only the first goes.
    auto *jumelle = new Pastille(QStringLiteral("genre 2"), QVariant(2));
    barre.PreteListePastille()->addWidget(jumelle);
    barre.SupprimerPastille(QVariant(2));
    pastilles = Pastilles(barre);
    ASSERT_EQ(pastilles.size(), 2u);
    // Comparing pointers shows which twin is left: the one added by hand, as the removal took the
    // earlier one.
    EXPECT_EQ(pastilles[1], jumelle);
    barre.SupprimerPastille(QVariant(42));
    EXPECT_EQ(Pastilles(barre).size(), 2u);

    // A click on a cross reaches the program, which removes the chip in its answer.
    QSignalSpy supprimer(&barre, &BarreDeFiltre::PastilleASupprimer);
    // The chip is removed while its own mouse release is still being handled. Code on this path
    // must therefore not destroy the chip before the signal returns.
    QObject::connect(&barre, &BarreDeFiltre::PastilleASupprimer, &barre,
                     [&](QVariant const &donnee) { barre.SupprimerPastille(donnee); });
    QPointer<Pastille> premiere = Pastilles(barre).front();
    CliqueCroix(premiere);
    ASSERT_EQ(supprimer.count(), 1);
    EXPECT_EQ(supprimer.at(0).at(0), QVariant(1));
    // The chip leaves the list at once. That its object is gone is checked only after the deferred
    // deletions have run.
    EXPECT_EQ(Pastilles(barre).size(), 1u);
    DetruitLesDifferes();
    EXPECT_TRUE(premiere.isNull());

    barre.AfficherListePastille(true);
    // `isHidden` reads the widget's own flag, so it can be checked although the bar is never shown
    // on screen.
    EXPECT_FALSE(barre.PreteListePastille()->isHidden());
    barre.AfficherListePastille(false);
    EXPECT_TRUE(barre.PreteListePastille()->isHidden());
    QPointer<Pastille> derniere = Pastilles(barre).front();
    barre.NetoyerPastille();
    EXPECT_TRUE(Pastilles(barre).empty());
    DetruitLesDifferes();
    EXPECT_TRUE(derniere.isNull());
}

// The chip row takes at most 60 % of the bar, else its size hint plus spacings.
TEST(BarreDeFiltre, LargeurDeLaListeDePastilles)
{
    QWidget fenetre;
    auto *barre = new BarreDeFiltre(true, false, &fenetre);
    barre->resize(500, 30);
    barre->AfficherListePastille(true);
    fenetre.show();
    QCoreApplication::processEvents();
    // The row is shown but has no chips, and must take no room from the search field.
    EXPECT_EQ(barre->PreteListePastille()->width(), 0);

    barre->AjouterMotPastille(QStringLiteral("accord"), QVariant(1));
    ListePastille *liste = barre->PreteListePastille();
    // Below the limit, the width is the size hint plus 10 pixels of spacing for each item of the
    // layout.
    int const court = liste->sizeHint().width() + 10 * liste->PreteLayout()->count();
    EXPECT_EQ(liste->width(), court);
    // Guards the test itself: 60 % of 500 is 300, and a first chip at or above that would not
    // exercise the short case.
    EXPECT_LT(court, 300);

    // Hundreds of chips: at most 300 pixels, the rest in the chevron menu.
    for (int i = 0; i < 300; ++i)
        barre->AjouterMotPastille(QStringLiteral("mot%1").arg(i), QVariant(100 + i));
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->width(), 300);
    EXPECT_EQ(liste->maximumWidth(), 300);
    barre->resize(501, 30);
    QCoreApplication::processEvents();
    // 60 % of 501 is 300.6 and the row gets 301: the limit is rounded, not cut down.
    EXPECT_EQ(liste->width(), 301);
    QMenu *menu = liste->PreteBoutonChevron()->menu();
    ASSERT_NE(menu, nullptr);
    // A loose bound, because how many chips fit in 300 pixels depends on the font.
    EXPECT_GT(menu->actions().size(), 250);
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("Enlever «mot299»"));

    // Removing a chip shrinks the row back once everything fits.
    barre->NetoyerPastille();
    EXPECT_EQ(liste->width(), 0);
}

// A chip removed while the chevron menu shows its entry: the entry does nothing.
TEST(BarreDeFiltre, PastilleRetireeMenuOuvert)
{
    QWidget fenetre;
    auto *barre = new BarreDeFiltre(true, false, &fenetre);
    // 60 % of 200 leaves at most 120 pixels, too few for twelve chips, so some of them have to
    // move into the chevron menu.
    barre->resize(200, 30);
    barre->AfficherListePastille(true);
    for (int i = 0; i < 12; ++i)
        barre->AjouterMotPastille(QStringLiteral("mot%1").arg(i), QVariant(i));
    fenetre.show();
    QCoreApplication::processEvents();
    ListePastille *liste = barre->PreteListePastille();
    liste->MetAJourMenu();
    QMenu *menu = liste->PreteBoutonChevron()->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    QSignalSpy supprimer(barre, &BarreDeFiltre::PastilleASupprimer);
    // The menu is rebuilt as it opens.
    menu->popup(QPoint(10, 10));
    QCoreApplication::processEvents();
    // Taken after the events have been processed, since opening the menu rebuilds its entries and
    // an earlier pointer could be stale.
    QPointer<QAction> entree = menu->actions().last();
    EXPECT_EQ(entree->text(), QStringLiteral("Enlever «mot11»"));
    barre->SupprimerPastille(QVariant(11));
    DetruitLesDifferes();
    // The chip is gone but its entry must outlive it while the menu is open: a user can still
    // click on it.
    ASSERT_FALSE(entree.isNull());
    entree->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(supprimer.count(), 0);
    menu->close();

    // Chosen, then removed by the program before the queued call: nothing either.
    liste->MetAJourMenu();
    QCoreApplication::processEvents();
    QPointer<QAction> autre = menu->actions().last();
    ASSERT_FALSE(autre.isNull());
    autre->trigger();
    // Comes between the trigger and the processing of events, just where the queued call is still
    // waiting. When it is delivered it must find no chip and send no signal.
    barre->NetoyerPastille();
    DetruitLesDifferes();
    QCoreApplication::processEvents();
    EXPECT_EQ(supprimer.count(), 0);
}

// The pop-up opens centred on the button's left edge, 7 pixels above it; once it
// has closed the button is no longer ticked.
TEST(BarreDeFiltre, OuverturePopupAuDessusDuBouton)
{
    QWidget fenetre;
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // The window sits near the bottom of the screen, which leaves room above the button for the
    // pop-up.
    fenetre.setGeometry(ecran.center().x() - 200, ecran.bottom() - 100, 400, 40);
    auto *barre = new BarreDeFiltre(true, true, &fenetre);
    barre->setGeometry(0, 0, 400, 40);
    barre->AjouterComboBox(1, QStringLiteral("Type"), ComboDeTrois(QStringLiteral("t")));
    fenetre.show();
    QCoreApplication::processEvents();
    ToolTipComboBox *popup = barre->PretePopup();
    QMenu *menu = popup->PreteMenu();
    QToolButton *bouton = barre->PreteBoutonFiltre();
    QSize const taille = popup->sizeHint();
    // The button's position is relative to the bar, so the bar does the conversion to screen
    // coordinates.
    QPoint const coin = barre->mapToGlobal(bouton->pos());
    EXPECT_EQ(barre->DonnePositionBoutonOptions(), coin);
    EXPECT_EQ(barre->DonneTailleBoutonOptions(), bouton->size());
    EXPECT_EQ(barre->DonneLargeurBoutonOptions(), bouton->width());

    bool ouvert = false;
    QSignalSpy ouvre(popup, &DMenuAction::SignalOuvreMenu);
    // The menu is closed from inside the test, as there is no user to do it. The 20 ms timer
    // starts when the menu is about to show, notes whether it is really visible, then closes it.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
        QTimer::singleShot(20, menu, [&] {
            ouvert = menu->isVisible();
            menu->close();
        });
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(bouton->isChecked());
    // Long enough for the menu to open, for the timer to fire and for the button to be unticked on
    // closing.
    QTest::qWait(200);
    ASSERT_EQ(ouvre.count(), 1);
    // With the button's corner at (300, 500) and a pop-up of 120 by 80, the point is (300 - 60,
    // 500 - 80 - 7) = (240, 413).
    EXPECT_EQ(ouvre.at(0).at(0).toPoint(), QPoint(coin.x() - taille.width() / 2, coin.y() - taille.height() - 7));
    EXPECT_TRUE(ouvert);
    EXPECT_FALSE(bouton->isChecked());
}

// The click over the button while the pop-up is open is swallowed; its release
// closes the pop-up. Elsewhere the pop-up's events go on.
TEST(BarreDeFiltre, FiltreDesClicsSurLeBouton)
{
    QWidget fenetre;
    fenetre.resize(400, 40);
    auto *barre = new BarreDeFiltre(true, true, &fenetre);
    barre->setGeometry(0, 0, 400, 40);
    fenetre.show();
    QCoreApplication::processEvents();
    QToolButton *bouton = barre->PreteBoutonFiltre();
    QMenu *menu = barre->PretePopup()->PreteMenu();
    // Global positions, because the filter receives events meant for the pop-up or its menu, whose
    // local coordinates say nothing about the button.
    QPointF const surBouton = bouton->mapToGlobal(QPointF(bouton->width() / 2.0, bouton->height() / 2.0));
    QPointF const ailleurs = barre->mapToGlobal(QPointF(2, 2));
    struct Cas {
        char const *nom;
        QEvent::Type type;
        QPointF position;
        bool avale;
    };
    // Only presses, double clicks and releases over the button are swallowed. The last two rows
    // vary the place and then the type, one at a time.
    Cas const cas[] = {
        {"presse_sur_bouton", QEvent::MouseButtonPress, surBouton, true},
        {"double_sur_bouton", QEvent::MouseButtonDblClick, surBouton, true},
        {"relache_sur_bouton", QEvent::MouseButtonRelease, surBouton, true},
        {"presse_ailleurs", QEvent::MouseButtonPress, ailleurs, false},
        {"mouvement_sur_bouton", QEvent::MouseMove, surBouton, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Both objects are tried, since either of them may receive the click while the pop-up is
        // open.
        for (QObject *cible : {static_cast<QObject *>(barre->PretePopup()), static_cast<QObject *>(menu)}) {
            // Opened again for each case, as a release over the button closes it.
            menu->popup(QPoint(0, 0));
            QCoreApplication::processEvents();
            // The local point (1, 1) is the same in every case, so the global position alone can
            // decide the result.
            QMouseEvent evenement(c.type, QPointF(1, 1), c.position, Qt::LeftButton,
                                  c.type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                  Qt::NoModifier);
            // The filter is called directly. True means that the event stops there.
            EXPECT_EQ(barre->eventFilter(cible, &evenement), c.avale);
            EXPECT_EQ(menu->isVisible(), c.type != QEvent::MouseButtonRelease);
            menu->close();
        }
    }
}

// The toolkit's style sheet: the count text in grey, the reset button in the link
// colour while it is enabled.
TEST(BarreDeFiltre, ReglesDeLaFeuilleDeStyle)
{
    QFile fichier(QStringLiteral(":/Style/StyleGeneralGui.qss"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    // The sheet holds variables that have to be replaced by the theme's values before Qt can read
    // it.
    QString const feuille = ThemesQt::Instance()->AppliquerVariable(QString::fromUtf8(fichier.readAll()));
    QWidget fenetre;
    fenetre.setStyleSheet(feuille);
    auto *barre = new BarreDeFiltre(true, true, &fenetre);
    barre->MetsTexteCardinalitay(UniChaine(u"3 résultats"));
    fenetre.show();
    QCoreApplication::processEvents();
    QLabel *compte = barre->PreteLabelCardinalitay();
    // Style sheet colours reach the palette when the widget is polished, so this is forced before
    // the palette is read.
    compte->ensurePolished();
    EXPECT_EQ(compte->palette().color(QPalette::WindowText),
              ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurTexteGris")));

    QPushButton *reset = barre->PretePopup()->PreteBoutonDesactiver();
    // Set on the button itself, so the check does not depend on what the pop-up inherits from the
    // window.
    reset->setStyleSheet(feuille);
    // The button starts disabled, and the link colour applies to the enabled state only.
    reset->setEnabled(true);
    reset->ensurePolished();
    EXPECT_EQ(reset->palette().color(QPalette::Active, QPalette::ButtonText),
              ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurTexteLien")));
}
