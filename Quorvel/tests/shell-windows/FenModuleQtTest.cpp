// The module windows' base: its neutral answers, showing and closing, and the
// closing signal the application object follows.

#include <gtest/gtest.h>

#include <memory>

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>

#include "Quorvel/shell-windows/FenModuleQt.h"

namespace {

// A window with unsaved work refuses to close.
class FenModuleRefusante : public FenModuleQt {
public:
    // Starts true, so the first close is refused; a test sets it to false to let the same window
    // close.
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent *evenement) override
    {
        // A refusal returns before the base handler, so FenModuleQt does not see a close that will
        // not happen.
        if (refuse) {
            evenement->ignore();
            return;
        }
        FenModuleQt::closeEvent(evenement);
    }
};

TEST(FenModuleQt, ReponsesNeutres)
{
    FenModuleQt fenetre;
    EXPECT_EQ(fenetre.DonneTypeModule(), QorvDefs::kModuleAnalyseDetaillee);
    EXPECT_EQ(fenetre.DonneWidget(), &fenetre);
    // The slots the menus connect to exist and do nothing here.
    fenetre.PriseActionMenu(403);
    fenetre.PriseDesactiveActionsAuBesoin();
    fenetre.PriseEditeFavoris();
    fenetre.PriseLanceDictionnaire(2);
    fenetre.PriseLanceGuide(0);
    fenetre.PriseMetsAJourActionsFavoris();
    fenetre.PriseMetsAJourMenuFavoris();
    fenetre.PriseRafraichisToi();
    // None of the slots called above may bring the window on screen as a side effect.
    EXPECT_FALSE(fenetre.isVisible());
}

TEST(FenModuleQt, MontrerCacherFermer)
{
    FenModuleQt fenetre;
    QSignalSpy fermetures(&fenetre, &FenModuleQt::SignalEnFermeture);
    fenetre.Montre();
    EXPECT_TRUE(fenetre.isVisible());
    fenetre.Cache();
    EXPECT_FALSE(fenetre.isVisible());
    // Hiding is not closing: Cache must leave the signal count at zero.
    EXPECT_EQ(fermetures.count(), 0);
    // Minimised first, so that Montre has to restore the window and not merely show it.
    fenetre.showMinimized();
    fenetre.Montre();
    EXPECT_FALSE(fenetre.isMinimized());
    EXPECT_TRUE(fenetre.Ferme(true));
    EXPECT_FALSE(fenetre.isVisible());
    // An assertion, because at(0) below would read past the end of an empty spy.
    ASSERT_EQ(fermetures.count(), 1);
    // The signal carries the FenModule base pointer. The cast gives the address of that same base,
    // which may differ from the address of the whole window object.
    EXPECT_EQ(fermetures.at(0).at(0).value<FenModule *>(), static_cast<FenModule *>(&fenetre));
}

TEST(FenModuleQt, UnRefusNeSignalePasDeFermeture)
{
    FenModuleRefusante fenetre;
    QSignalSpy fermetures(&fenetre, &FenModuleQt::SignalEnFermeture);
    fenetre.Montre();
    EXPECT_FALSE(fenetre.Ferme(false));
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_EQ(fermetures.count(), 0);
    fenetre.refuse = false;
    EXPECT_TRUE(fenetre.Ferme(false));
    EXPECT_EQ(fermetures.count(), 1);
}

} // namespace
