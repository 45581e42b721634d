// The corrector window as a user meets it, on the staged modules: a French
// text handed over by a test agent opens in a real window through the
// corrector manager; the "&Détections" menu corrects a word, "Édition"
// undoes it by name; the text's, the margin's, the detections pane's and the
// prisms' context menus open where they are asked for.

#include <functional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/MargeFenCorr.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/corrector-window/FenetresCorrecteurEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The planted mistakes are "arbers" and "Les enfant joue". The tests below search for these exact
// spellings, so a change to this text must be carried into their strings.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Les enfant joue dans la cour.";

using essais_fenetre::AttendsQue;

// Returns an empty list for a null menu, and skips separators and hidden entries. The first item
// is therefore the first entry a user can see, which the text menu's test relies on.
QStringList Textes(QMenu const *menu)
{
    QStringList textes;
    if (menu != nullptr)
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                textes << a->text();
    return textes;
}

// The menu a context request popped up, closed again; empty when none.
QStringList MenuOuvert()
{
    // The popup may be active already or appear later, hence the wait of up to one second. The
    // lambda takes the pointer by reference and assigns it, so after a successful wait the
    // variable holds the popup. On a timeout it stays null and the list comes back empty.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr)
        AttendsQue([&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
                   1000);
    // The texts are copied before close(), after which the menu and its actions need not exist any
    // more.
    QStringList const textes = Textes(menu);
    if (menu != nullptr)
        menu->close();
    return textes;
}

// SetUp leaves one text open, displayed and current, and the four pointers below refer to it. They
// own nothing: the test agent belongs to the AgentTexteur kept in the inherited list of agents.
class FenCorrecteurBoutEnBout : public essais_fenetre::FenetresCorrecteurEssai {
protected:
    // Runs once, before the first test of the suite. The tests compare menu labels in French, so
    // the language has to be set before a window builds its menus.
    static void SetUpTestSuite() { Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada)); }

    void SetUp() override
    {
        FenetresCorrecteurEssai::SetUp();
        // A fatal assertion in the base SetUp leaves that function but not this one, so the
        // failure is checked here before anything is built on it.
        if (HasFatalFailure())
            return;
        auto interne = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        interne->nomDocument = UniChaine(u"Jardin.txt");
        // The raw pointer is taken before the move on the next line, which leaves the unique_ptr
        // empty. Tests read the corrected text back through it.
        texte = interne.get();
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(agents.back().get(), false);
        ASSERT_NE(ctrl, nullptr);
        auto *z = dynamic_cast<ZoneCorrection *>(GestionnaireDeCorrecteurs::Instance()->DonneFenCorrecteur(ctrl));
        ASSERT_NE(z, nullptr);
        fenetre = dynamic_cast<FenCorrecteur *>(z->DonneFenetreCorrecteur());
        ASSERT_NE(fenetre, nullptr);
        fenetre->resize(1100, 750);
        fenetre->show();
        // The waits go from the outside in: the window is on screen, the controller has finished
        // displaying, and lastly the view has no operation pending. A test starting earlier could
        // read a list or a selection that is still changing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre));
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        zone = fenetre->DonneZoneCourante();
        ASSERT_EQ(zone, z);
        ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    }

    // The word's detection made current from the detections list, as a click
    // on its row does.
    bool Selectionne(QString const &mot)
    {
        // Walks the list's rows from the top, makes each candidate current and compares what the
        // text view then selects with the word. The comparison is exact, so "enfant" would not
        // accept "enfants". On success the matching row stays current, which the callers build on.
        // On failure the last row tried does.
        DTreeViewRapide *liste = zone->DonneVueDetections();
        liste->setFocus();
        // indexBelow() visits displayed rows, so anything under a collapsed parent would be missed
        // without this.
        liste->expandAll();
        for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
            if (e == nullptr || !e->EstContenu() || e->EstTitreDeSection())
                continue;
            liste->setCurrentIndex(i);
            // Gives the event loop 20 ms before the selection is read, so that work queued by the
            // change of row can run.
            QTest::qWait(20);
            if (QString::fromStdU16String(zone->DonneTexteSelectionne().Texte()) == mot)
                return true;
        }
        return false;
    }

    // Runs the window's preparation of a menu without popping it up. The tests call it before they
    // read the text or state of that menu's actions, and again after the text has changed.
    void Ouvre(int menu) { fenetre->DonneMenus()->PriseDesactiveActionsAuBesoin(fenetre->DonneBarreMenus()->DonneMenu(menu)); }

    soutien_quorvel::AgentTexteurEssai *texte = nullptr;
    CtrlCorrecteur *ctrl = nullptr;
    FenCorrecteur *fenetre = nullptr;
    ZoneCorrection *zone = nullptr;
};

TEST_F(FenCorrecteurBoutEnBout, CorrigerDepuisLeMenuPuisAnnulerDepuisEdition)
{
    DMenuBar *barre = fenetre->DonneBarreMenus();
    ASSERT_NE(barre, nullptr);
    ASSERT_TRUE(Selectionne(QStringLiteral("enfant")));
    Ouvre(14);
    QAction *corriger = barre->DonneAction(979);
    ASSERT_NE(corriger, nullptr);
    EXPECT_TRUE(corriger->text().startsWith(QStringLiteral("Corriger ce cas")));
    ASSERT_TRUE(corriger->isEnabled());
    corriger->trigger();
    // Polls the agent's own text, not the view's. "Les enfants" does not occur in the starting
    // text, which reads "Les enfant joue", so finding it proves the correction arrived.
    ASSERT_TRUE(AttendsQue([this] { return texte->Texte().contains(QStringLiteral("Les enfants")); }))
        << texte->Texte().toStdString();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));

    // The edit menu names the step it undoes.
    QMenu *edition = barre->DonneMenu(4);
    ASSERT_NE(edition, nullptr) << "the window has the program's edit menu";
    Ouvre(4);
    QAction *annuler = barre->DonneAction(414);
    ASSERT_NE(annuler, nullptr);
    EXPECT_TRUE(annuler->isEnabled());
    // "Annuler " is 8 characters long, so a size above 8 requires at least one character naming
    // the step.
    EXPECT_TRUE(annuler->text().startsWith(QStringLiteral("Annuler ")) && annuler->text().size() > 8)
        << annuler->text().toStdString();
    annuler->trigger();
    ASSERT_TRUE(AttendsQue([this] { return !texte->Texte().contains(QStringLiteral("Les enfants")); }))
        << texte->Texte().toStdString();
    // The wait above would also be satisfied if the sentence had vanished. This checks that the
    // original wording is back.
    EXPECT_TRUE(texte->Texte().contains(QStringLiteral("Les enfant joue")));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    Ouvre(4);
    EXPECT_TRUE(barre->DonneAction(415)->isEnabled()) << "the undone correction can be redone";
}

TEST_F(FenCorrecteurBoutEnBout, LesMenusContextuelsSOuvrentOuIlsSontDemandes)
{
    // The text's menu, asked over the selected unknown word, offers its
    // proposal and ignoring it.
    ASSERT_TRUE(Selectionne(QStringLiteral("arbers")));
    TexteCorrigeQt *vue = zone->DonneVue();
    // cursorRect() is in viewport coordinates. The event therefore goes to the viewport, and the
    // global position is mapped from it, not from the view.
    QPoint const dansLeMot = vue->cursorRect().center();
    QContextMenuEvent surLeTexte(QContextMenuEvent::Mouse, dansLeMot, vue->viewport()->mapToGlobal(dansLeMot));
    // sendEvent() delivers at once and does not take ownership, which is what an event on the
    // stack needs.
    QApplication::sendEvent(vue->viewport(), &surLeTexte);
    QStringList const texteMenu = MenuOuvert();
    // The emptiness test must come first, since first() may not be called on an empty list. It
    // turns a menu that did not open into a failed expectation.
    EXPECT_TRUE(!texteMenu.isEmpty() && texteMenu.first().startsWith(QStringLiteral("Remplacer ce cas par")) &&
                texteMenu.first().contains(QStringLiteral("arbres")))
        << texteMenu.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texteMenu.contains(QStringLiteral("Ignorer ce cas"))) << texteMenu.join(QLatin1Char('|')).toStdString();

    // The margin's menu: its one entry about dialogues.
    MargeFenCorr *marge = zone->DonneMarge();
    ASSERT_NE(marge, nullptr);
    QContextMenuEvent surLaMarge(QContextMenuEvent::Mouse, QPoint(2, 2), marge->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(marge, &surLaMarge);
    QStringList const margeMenu = MenuOuvert();
    // Compares the whole list, so an extra visible entry fails as surely as a missing one.
    EXPECT_EQ(margeMenu, QStringList{QStringLiteral("Inhiber certaines détections dans les dialogues")})
        << margeMenu.join(QLatin1Char('|')).toStdString();

    // The detections pane's menu: the neighbouring panes and the favourites.
    QWidget *panneau = zone->DonnePanneauDetections();
    ASSERT_NE(panneau, nullptr);
    QContextMenuEvent surLePanneau(QContextMenuEvent::Mouse, QPoint(4, 4), panneau->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(panneau, &surLePanneau);
    QStringList const panneauMenu = MenuOuvert();
    // Looks for one entry and leaves the rest of the menu open, unlike the exact comparison for
    // the margin.
    EXPECT_TRUE(panneauMenu.contains(QStringLiteral("Volet ou filtre suivant")))
        << panneauMenu.join(QLatin1Char('|')).toStdString();

    // The prisms' menu of the correction-and-typography prism offers to
    // correct everything.
    zone->AfficheMenuPrismes(fenetre->mapToGlobal(QPoint(50, 50)), Prisme::FiltreCorrTypo());
    QStringList const prismesMenu = MenuOuvert();
    EXPECT_FALSE(prismesMenu.isEmpty());
    // Either label is accepted.
    EXPECT_TRUE(prismesMenu.contains(QStringLiteral("Tout corriger")) ||
                prismesMenu.contains(QStringLiteral("Tout rétablir")))
        << prismesMenu.join(QLatin1Char('|')).toStdString();
}

} // namespace
