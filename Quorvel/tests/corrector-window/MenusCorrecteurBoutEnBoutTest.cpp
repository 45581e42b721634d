// The corrector window's menus on a real correction zone and its controller,
// on the staged modules: a French text with a misspelled word, the
// "&Détections" menu opened over it, its correcting entry chosen.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector-window/MenusFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/corrector-window/MenusEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/DTreeViewRapide.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Two faults of different kinds: "arbers" is not a word, while "enfant" is a real word that lacks
// its plural. The tests match these exact strings, and "Les enfants" is not in the text until the
// second fault is corrected.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Les enfant joue dans la cour.";

// Returns at once, without processing events, when the condition already holds. Otherwise it
// alternates between pumping events and testing again. The condition is tested before the
// deadline, so a change made by the last pump still counts as success.
bool AttendsQue(std::function<bool()> const &condition, int millisecondes = 5000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > millisecondes)
            return false;
        // Work queued on this thread runs only while events are processed, so a plain sleep here
        // would keep the awaited change from happening. The 20 ms cap brings control back to the
        // deadline test.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The zone's recording window that also hosts the menus.
class FenetreAvecMenus : public essais_zone::FenetreZoneEnregistreuse, public IHoteMenusCorrecteur {
public:
    FenetreAvecMenus()
    {
        // The bar must exist before CreeMenus fills it. The bar and the menus are both children of
        // the window, which deletes them.
        barre = new DMenuBar(this);
        layout()->setMenuBar(barre);
        menus = new MenusFenCorrecteur(*this, this);
        menus->CreeMenus(barre);
        QObject::connect(barre, &DMenuBar::SignalAction, menus, &MenusFenCorrecteur::PriseActionMenu);
    }

    ZoneCorrection *DonneZoneCourante() const override { return zone; }
    bool EstMultiDocument() const override { return multiDocument; }
    bool EstModeReformulation() const override { return false; }
    QWidget *DonneWidgetFenetre() override { return this; }
    DMenuBar *DonneBarreMenus() const override { return barre; }

    DMenuBar *barre = nullptr;
    MenusFenCorrecteur *menus = nullptr;
};

class MenusBoutEnBout : public ::testing::Test {
protected:
    // The tests compare French labels, so the locale is set once, before the first window builds
    // its menus.
    static void SetUpTestSuite() { Traductions::InitLocalePourApplicationCourante(DLocale(DLocale::kFrancaisCanada)); }

    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs. It copes with members
        // that are still null.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        fenetre = std::make_unique<FenetreAvecMenus>();
        fenetre->resize(1000, 700);
        zone = new ZoneCorrection(MoteurCorrecteur::Contexte(), fenetre.get());
        fenetre->Accueille(zone);
        // The menus object is the connection's context, so the lambda, which reaches through the
        // fixture, is no longer called once the menus are destroyed.
        QObject::connect(zone.data(), &ZoneCorrection::SignalAjusteBoutonsEtMenu, fenetre->menus,
                         [this](ZoneCorrection *, eCommandesCorrecteur c) { fenetre->menus->AjusteMenuEtBoutons(c); });
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
        // The end of the display does not mean that the view's queue is empty. Waiting for zero
        // pending operations keeps a late update from disturbing the selection a test makes next.
        ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    }

    void TearDown() override
    {
        // The controller was given a bare pointer to the agent, so the zone goes first and the
        // agent after it. Deleting the zone also removes it from its parent window and clears the
        // QPointer, so the window does not delete it a second time.
        delete zone.data();
        agent.reset();
        fenetre.reset();
    }

    // The detection of the word made current from the detections list, as a
    // click on its row would; false when no row selects it.
    bool Selectionne(QString const &mot)
    {
        DTreeViewRapide *liste = zone->DonneVueDetections();
        liste->setFocus();
        // indexBelow visits only rows that are laid out, so detections under a collapsed node
        // would be missed without this.
        liste->expandAll();
        for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(i);
            if (e == nullptr || !e->EstContenu() || e->EstTitreDeSection())
                continue;
            // On success this row stays current, and the menus then act on its detection. On
            // failure the last row tried stays current.
            liste->setCurrentIndex(i);
            // Lets the event loop carry the row change through to the text's selection, which the
            // next line reads.
            QTest::qWait(20);
            if (QString::fromStdU16String(zone->DonneTexteSelectionne().Texte()) == mot)
                return true;
        }
        return false;
    }

    std::unique_ptr<FenetreAvecMenus> fenetre;
    // The window owns the zone as its Qt parent. The QPointer only watches it and turns null when
    // it is deleted.
    QPointer<ZoneCorrection> zone;
    std::unique_ptr<AgentTexteurEssai> agent;
};

TEST_F(MenusBoutEnBout, CorrigerCeCasDepuisLeMenuDetections)
{
    ASSERT_TRUE(Selectionne(QStringLiteral("enfant")));
    DMenuBar *barre = fenetre->barre;
    DMenu *detections = barre->DonneMenu(14);
    // No popup is shown, so the test itself asks for the entries' states to be refreshed before
    // reading them.
    fenetre->menus->PriseDesactiveActionsAuBesoin(detections);
    QAction *corriger = barre->DonneAction(979);
    ASSERT_NE(corriger, nullptr);
    // In a Qt menu text, a tab separates the label from the shortcut. Including it in the prefix
    // proves that the label ends right after "cas".
    EXPECT_TRUE(corriger->text().startsWith(QStringLiteral("Corriger ce cas\t")));
    EXPECT_TRUE(corriger->isEnabled()) << essais_menus::Bits(fenetre->menus->DonneCommandesDisponibles()).toStdString()
                                       << " / " << essais_menus::Bits(zone->DonneCtrlCorrecteur()->commandesPermises).toStdString();
    EXPECT_TRUE(corriger->isVisible());
    EXPECT_FALSE(barre->DonneAction(977)->isVisible()) << "one case: the several-cases entry is hidden";

    corriger->trigger();
    // The agent's text is checked rather than the zone's, so the correction must have travelled
    // all the way to the document. It may arrive later, hence the wait.
    ASSERT_TRUE(AttendsQue([this] { return agent->Texte().contains(QStringLiteral("Les enfants")); }))
        << agent->Texte().toStdString();
    EXPECT_TRUE(agent->Texte().contains(QStringLiteral("arbers"))) << "only this case";

}

TEST_F(MenusBoutEnBout, LeMenuDuTexteOffreDeCorrigerEtDIgnorer)
{
    ASSERT_TRUE(Selectionne(QStringLiteral("enfant")));
    eCommandesCorrecteur actives = cmdAucune;
    // The return value holds the commands to show, and the second argument receives those that are
    // enabled. RemplisMenuContextuel needs both.
    eCommandesCorrecteur const montrees =
        zone->DonneCtrlCorrecteur()->DonneCommandesPermisesPourMenu(kMenuCTexte, actives);
    QMenu menu;
    int const n = fenetre->menus->RemplisMenuContextuel(&menu, kMenuCTexte, montrees, actives);
    EXPECT_GT(n, 0);
    QStringList textes;
    for (QAction *a : menu.actions())
        textes << a->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("Corriger ce cas"))) << textes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Ignorer ce cas"))) << textes.join(QLatin1Char('|')).toStdString();
    // An unknown word is replaced by its proposal rather than corrected.
    ASSERT_TRUE(Selectionne(QStringLiteral("arbers")));
    actives = cmdAucune;
    eCommandesCorrecteur const surMot =
        zone->DonneCtrlCorrecteur()->DonneCommandesPermisesPourMenu(kMenuCTexte, actives);
    // The same menu is filled a second time. The check on the first entry holds only if the
    // entries of the earlier fill are gone.
    fenetre->menus->RemplisMenuContextuel(&menu, kMenuCTexte, surMot, actives);
    textes.clear();
    for (QAction *a : menu.actions())
        textes << a->text();
    EXPECT_TRUE(!textes.isEmpty() && textes.first().startsWith(QStringLiteral("Remplacer ce cas par")) &&
                textes.first().contains(QStringLiteral("arbres")))
        << textes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Ignorer ce cas")));
    // The margin's menu on the same zone opens with at most its one entry.
    QMenu marge;
    // Zero entries is accepted too, since nothing here sets up a margin detection.
    EXPECT_LE(fenetre->menus->RemplisMenuMarge(&marge), 1);
}

} // namespace
