/*
 * Drives a font chooser, an endless progress window, a message box with a combo box in it, and an
 * item delegate that shows cut text as a tooltip. The modal dialogs block their caller, so the
 * click that answers them is arranged before the call that opens them. Where a test expects a
 * window to be destroyed, it watches through a QPointer and, if the window closes itself, calls
 * SupprimeDiffere before checking, because Qt defers that deletion.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "SoutienAlertes.h"

#include "libguikit/composites/DDeleguayGenerique.h"
#include "libguikit/composites/DDialogueAvecMenu.h"
#include "libguikit/composites/DDialoguePolice.h"
#include "libguikit/composites/DDialogueProgressionInfinie.h"

using namespace DDialogue;
using namespace soutien_alertes;

namespace {

// --- Font chooser ---------------------------------------------------------------

TEST(DDialoguePolice, NearestSize)
{
    struct Cas {
        QList<int> tailles;
        int voulue;
        int indice;
    };
    // The nearest size wins: for 9 in {8, 12} the distances are 1 and 3, giving index 0. On a tie
    // the larger size is taken: 10 in {8, 12} gives 1, and 11 in {8, 10, 12} gives 2. Sizes
    // outside the list end on its first or last entry, and an empty list gives -1. A wanted size
    // of -1, which is what QFont::pointSize() returns for a font set in pixels, falls on the first
    // entry.
    for (Cas const &c : {Cas{{8, 10, 12}, 11, 2}, Cas{{8, 12}, 9, 0}, Cas{{8, 12}, 10, 1}, Cas{{8, 10, 12}, 10, 1},
                         Cas{{8, 10, 12}, 6, 0}, Cas{{8, 10, 12}, 30, 2}, Cas{{}, 10, -1}, Cas{{9}, -1, 0}}) {
        SCOPED_TRACE(c.voulue);
        EXPECT_EQ(DDialoguePolice::IndiceTailleProche(c.tailles, c.voulue), c.indice);
    }
}

TEST(DDialoguePolice, LatinFamiliesWithSizesInRange)
{
    // The family must be installed where the tests run, since it is looked up by this exact name
    // in the list below.
    QFont initiale(QStringLiteral("DejaVu Sans"));
    initiale.setPointSize(11);
    DDialoguePolice dialogue(initiale, nullptr, true);
    QListWidget *familles = dialogue.PreteListeFamilles();
    ASSERT_GT(familles->count(), 0);
    for (int i = 0; i < familles->count(); ++i) {
        QString const famille = familles->item(i)->text();
        EXPECT_TRUE(QFontDatabase::writingSystems(famille).contains(QFontDatabase::Latin)) << famille.toStdString();
        EXPECT_TRUE(DDialoguePolice::FamilleProposee(famille));
    }
    ASSERT_NE(familles->currentItem(), nullptr);
    EXPECT_EQ(familles->currentItem()->text(), QStringLiteral("DejaVu Sans"));
    QListWidget *tailles = dialogue.PreteListeTailles();
    for (int i = 0; i < tailles->count(); ++i) {
        int const t = tailles->item(i)->text().toInt();
        EXPECT_GE(t, 6);
        EXPECT_LE(t, 24);
    }
    // The sizes offered depend on the installed font, so the expected row is computed from the
    // list on display instead of being written down. With no sizes there is nothing to select.
    if (tailles->count() > 0) {
        QList<int> valeurs;
        for (int i = 0; i < tailles->count(); ++i)
            valeurs << tailles->item(i)->text().toInt();
        int const attendu = DDialoguePolice::IndiceTailleProche(valeurs, 11);
        EXPECT_EQ(tailles->currentRow(), attendu);
        EXPECT_EQ(dialogue.DonnePoliceSelectionnay().pointSize(), valeurs[attendu]);
    }
    EXPECT_EQ(dialogue.PreteExemple()->text(), QStringLiteral("AaBbYyZz"));
    EXPECT_EQ(dialogue.windowTitle(), QStringLiteral("Choisir une police"));
}

TEST(DDialoguePolice, CancelledGivesTheInitialFontAndFalse)
{
    QFont initiale(QStringLiteral("DejaVu Sans"));
    initiale.setPointSize(17);
    initiale.setBold(true);
    // DonnePolice does not return until the dialog is answered. The zero timer fires from the
    // dialog's own event loop, when the chooser is the active modal widget.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<DDialoguePolice *>(QApplication::activeModalWidget()))
            d->PreteBoutons()->button(QDialogButtonBox::Cancel)->click();
    });
    // Starts as true, so that the false read afterwards must have been written by the call.
    bool accepte = true;
    QFont const rendue = DDialoguePolice::DonnePolice(&accepte, initiale, nullptr, false);
    EXPECT_FALSE(accepte);
    // Cancelling hands back the initial font whole, size 17 and bold included.
    EXPECT_EQ(rendue, initiale);
    // Accepted without sizes: the family only, at the default size.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<DDialoguePolice *>(QApplication::activeModalWidget()))
            d->PreteBoutons()->button(QDialogButtonBox::Ok)->click();
    });
    QFont const choisie = DDialoguePolice::DonnePolice(&accepte, initiale, nullptr, false);
    EXPECT_TRUE(accepte);
    EXPECT_EQ(choisie.family(), QStringLiteral("DejaVu Sans"));
    // The accepted font is not a copy of the initial one: the family was preselected from it, but
    // the bold is gone.
    EXPECT_FALSE(choisie.bold());
}

// --- Wait dialog -----------------------------------------------------------------

TEST(DDialogueProgressionInfinie, BuiltQuietAndGoesWithItsParent)
{
    auto *parent = new QWidget;
    QPointer<DDialogueProgressionInfinie> attente =
        new DDialogueProgressionInfinie(parent, QStringLiteral("Un instant"), QStringLiteral("Chargement"),
                                        Qt::ToolTip | Qt::FramelessWindowHint);
    EXPECT_EQ(attente->objectName(), QStringLiteral("DialoguePatience"));
    EXPECT_TRUE(attente->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(attente->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(attente->isModal());
    EXPECT_EQ(attente->focusPolicy(), Qt::NoFocus);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // percentage.
    EXPECT_EQ(attente->PreteProgression()->maximum(), 0);
    EXPECT_FALSE(attente->PreteProgression()->isTextVisible());
    auto *bouton = new QPushButton(QStringLiteral("Arrêter"));
    attente->AjouterBouton(bouton);
    // The button was made without a parent; adding it moves it into the button row, which owns it
    // from then on.
    EXPECT_EQ(bouton->parentWidget(), attente->PreteRangeeBoutons());
    attente->show();
    EXPECT_TRUE(attente->PreteMinuterie()->isActive());
    EXPECT_EQ(attente->PreteMinuterie()->interval(), 25);
    attente->PrendsTexte(QStringLiteral("Encore"));
    EXPECT_EQ(attente->PreteTexte()->text(), QStringLiteral("Encore"));
    // The window is a child of this widget, so it is destroyed here at once, without being closed
    // first.
    delete parent;
    EXPECT_TRUE(attente.isNull());
}

TEST(DDialogueProgressionInfinie, ClosesOnTheNativeWidgetsSignal)
{
    // On the stack and alive until the end of the test, so a null pointer below comes from the
    // signal and not from the parent's destruction.
    BrenmarWidgetCentrageNatif natif(0);
    QPointer<DDialogueProgressionInfinie> attente =
        new DDialogueProgressionInfinie(&natif, QStringLiteral("Un instant"), QString(), Qt::ToolTip);
    attente->show();
    natif.LanceSignal();
    SupprimeDiffere();
    EXPECT_TRUE(attente.isNull());
    // Parented to the native widget itself: the same.
    QPointer<DDialogueProgressionInfinie> second =
        new DDialogueProgressionInfinie(static_cast<QWidget *>(&natif), QStringLiteral("Un instant"), QString(),
                                        Qt::ToolTip);
    second->show();
    natif.LanceSignal();
    SupprimeDiffere();
    EXPECT_TRUE(second.isNull());
}

// --- Box with a list of choices ------------------------------------------------------

DDialogueAvecMenu::Choix Choix()
{
    return {{UniChaine(u"Français"), QVariant(1)}, {UniChaine(u"Anglais"), QVariant(2)}};
}

DAlerteInfo const &AlerteMenu()
{
    // Static, so the returned reference stays valid for as long as a box may use it.
    static DAlerteInfo const alerte(DAlerteInfo::kQuestion, u"Quelle langue ?", u"Pour ce texte", u"");
    return alerte;
}

TEST(DDialogueAvecMenu, PreselectedChoice)
{
    DDialogueAvecMenu menu(200, Choix(), QVariant(2), AlerteMenu(), nullptr, true, kBoutonOk | kBoutonAnnuler,
                           kBoutonOk, kBoutonAnnuler);
    QComboBox *liste = menu.PreteListe();
    EXPECT_EQ(liste->count(), 2);
    // The preselection is matched by value, not by position: the value 2 belongs to the second
    // choice, at index 1.
    EXPECT_EQ(liste->currentIndex(), 1);
    EXPECT_EQ(menu.DonneItemSelectionnay(), QVariant(2));
    EXPECT_EQ(liste->maximumWidth(), 200);
    EXPECT_TRUE(menu.PreteBoite()->defaultButton()->isEnabled());
    EXPECT_EQ(menu.PreteBoite()->windowModality(), Qt::ApplicationModal);
    auto *cadre = menu.PreteBoite()->findChild<QFrame *>(QStringLiteral("frmPourBoutonAvecMarge"));
    ASSERT_NE(cadre, nullptr);
    EXPECT_TRUE(cadre->isAncestorOf(liste));
    // The box's rules: the placeholders filled with colours.
    QString const feuille = menu.PreteBoite()->styleSheet();
    EXPECT_TRUE(feuille.contains(QStringLiteral("QFrame#frmPourBoutonAvecMarge")));
    EXPECT_FALSE(feuille.contains(QStringLiteral("%1")));
    EXPECT_FALSE(feuille.contains(QStringLiteral("%2")));
    EXPECT_FALSE(feuille.contains(u'@'));
    // The menu object does not own its box, so a test that never runs the box deletes it itself.
    delete menu.PreteBoite();
}

TEST(DDialogueAvecMenu, AbsentPreselectionMustBeChosenAndTheAnswerCarriesIt)
{
    auto menu = std::make_unique<DDialogueAvecMenu>(300, Choix(), QVariant(9), AlerteMenu(), nullptr, true,
                                                    kBoutonOk | kBoutonAnnuler, kBoutonOk, kBoutonAnnuler);
    QComboBox *liste = menu->PreteListe();
    // The value 9 is not among the two choices, so an empty entry is put in front of them: it is
    // current, has no value and is hidden in the drop-down. OK stays disabled until a real choice
    // is made.
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_FALSE(liste->itemData(0).isValid());
    EXPECT_TRUE(qobject_cast<QListView *>(liste->view())->isRowHidden(0));
    QPushButton *ok = menu->PreteBoite()->defaultButton();
    EXPECT_FALSE(ok->isEnabled());
    liste->setCurrentIndex(2);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(menu->DonneItemSelectionnay(), QVariant(2));
    // The empty entry cannot be chosen again.
    liste->setCurrentIndex(0);
    // The empty entry still holds row 0, so the selection is pushed on to row 1, the first real
    // choice with value 1. It does not go back to the earlier value 2.
    EXPECT_EQ(liste->currentIndex(), 1);
    EXPECT_EQ(menu->DonneItemSelectionnay(), QVariant(1));
    // Set up first, because ExecuteDialogue blocks until a button is clicked.
    QuandBoiteVisible([](DMessageBox *b) { b->defaultButton()->click(); });
    EXPECT_EQ(menu->ExecuteDialogue(), kBoutonOk);
    EXPECT_EQ(menu->DonneItemSelectionnay(), QVariant(1));
    // The box is gone, and the menu knows it.
    EXPECT_EQ(menu->PreteBoite(), nullptr);
    // With no box left there is nothing to show, and the call answers "no button" instead of
    // waiting.
    EXPECT_EQ(menu->ExecuteDialogue(), kBoutonAucun);
}

TEST(DDialogueAvecMenu, TheBoxMayOutliveTheMenuObject)
{
    QPointer<DMessageBox> boite;
    QPointer<QComboBox> liste;
    {
        DDialogueAvecMenu menu(300, Choix(), QVariant(1), AlerteMenu(), nullptr, false, kBoutonOk, kBoutonOk,
                               kBoutonOk);
        boite = menu.PreteBoite();
        liste = menu.PreteListe();
        // A copy refers to the same box and does not create a second one. Both objects end with
        // this block, and neither takes the box along.
        DDialogueAvecMenu const copie(menu);
        EXPECT_EQ(copie.PreteBoite(), boite);
    }
    ASSERT_TRUE(boite);
    liste->setCurrentIndex(1); // no one to tell: nothing happens
    boite->Repond(kBoutonOk);
    SupprimeDiffere();
    EXPECT_TRUE(boite.isNull());
}

TEST(DDialogueAvecMenu, SilentModeAnswersTheDefaultButton)
{
    Silence(true);
    DDialogueAvecMenu menu(300, Choix(), QVariant(1), AlerteMenu(), nullptr, true, kBoutonOk | kBoutonAnnuler,
                           kBoutonAnnuler, kBoutonAnnuler);
    // No click is arranged here. Cancel is the default, so the answer cannot be mistaken for an
    // accepted box.
    EXPECT_EQ(menu.ExecuteDialogue(), kBoutonAnnuler);
    // The silence is not tied to the menu object, so it must be lifted by hand or it would carry
    // over into the tests that follow.
    Silence(false);
    SupprimeDiffere();
}

// --- Delegate with the whole text as tooltip -----------------------------------------

TEST(DDeleguayGenerique, TooltipOnlyForCutTexts)
{
    // Declared before the view, so it is destroyed after it.
    QStandardItemModel modele;
    auto *court = new QStandardItem(QStringLiteral("Court"));
    auto *long_ = new QStandardItem(QStringLiteral("Un texte bien trop long pour tenir dans la vue étroite"));
    auto *avecBulle = new QStandardItem(QStringLiteral("Encore un texte bien trop long pour la vue"));
    avecBulle->setToolTip(QStringLiteral("La bulle à part"));
    modele.appendRow(court);
    modele.appendRow(long_);
    modele.appendRow(avecBulle);
    QTreeView vue;
    vue.setHeaderHidden(true);
    vue.setRootIsDecorated(false);
    vue.setModel(&modele);
    // setItemDelegate() does not take ownership; the delegate lives and dies with the view because
    // the view is its parent.
    auto *delegue = new DDeleguayGenerique(&vue);
    vue.setItemDelegate(delegue);
    vue.resize(90, 120);
    vue.show();
    // The visible area and the item rectangles used below are settled once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue));
    vue.setColumnWidth(0, 80);
    QStyleOptionViewItem option;
    option.initFrom(&vue);
    QString texte;
    EXPECT_FALSE(delegue->TexteCoupe(&vue, option, modele.index(0, 0), &texte));
    EXPECT_TRUE(delegue->TexteCoupe(&vue, option, modele.index(1, 0), &texte));
    EXPECT_EQ(texte, long_->text());
    EXPECT_TRUE(delegue->TexteCoupe(&vue, option, modele.index(2, 0), &texte));
    // An item that has its own tooltip shows that one, not its full text.
    EXPECT_EQ(texte, QStringLiteral("La bulle à part"));
    QPoint const centre = vue.visualRect(modele.index(1, 0)).center();
    // The first point is relative to the viewport, like visualRect(); the second is the same point
    // on the screen.
    QHelpEvent evenement(QEvent::ToolTip, centre, vue.viewport()->mapToGlobal(centre));
    EXPECT_TRUE(delegue->helpEvent(&evenement, &vue, option, modele.index(1, 0)));
    EXPECT_FALSE(delegue->helpEvent(nullptr, &vue, option, modele.index(1, 0)));
    EXPECT_FALSE(delegue->helpEvent(&evenement, nullptr, option, modele.index(1, 0)));
    QToolTip::hideText();
}

} // namespace
