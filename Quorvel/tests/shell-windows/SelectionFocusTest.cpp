// The focus tracker: the "enFocus" property follows the keyboard focus, the
// focus style sheet is appended once, and destroyed widgets leave the list.

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/shell-windows/GestionnaireSelectionFocus.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"

namespace {

// Runs each test on a real, active window holding two line edits, so that focus moves through Qt's
// own events. The tracker and the theme answers outlive a single test, so both are reset before
// and after each one. A test typically registers widgets with AjouteWidget, moves the focus with
// DonneFocus, then reads the "enFocus" property and the style sheet.
class SelectionFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        GestionnaireSelectionFocus::LibereInstance();
        ThemesSysteme::MetsSources({});
        ThemesSysteme::OublieReponses();
        fenetre = std::make_unique<QWidget>();
        auto *disposition = new QVBoxLayout(fenetre.get());
        premier = new QLineEdit(fenetre.get());
        second = new QLineEdit(fenetre.get());
        disposition->addWidget(premier);
        disposition->addWidget(second);
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        // Keyboard focus goes only to a widget of the active window, so the focus tests mean
        // nothing until this wait succeeds. A failure here makes gtest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    }
    void TearDown() override
    {
        // Destroys both line edits with their window while the tracker still exists, so their
        // removal goes through a live tracker.
        fenetre.reset();
        GestionnaireSelectionFocus::LibereInstance();
        ThemesSysteme::MetsSources({});
        ThemesSysteme::OublieReponses();
    }

    static void DonneFocus(QWidget *widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        // Delivers pending events so that the caller can check the property at once.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> fenetre;
    // Owned by the window as child widgets; both pointers dangle once fenetre is reset.
    QLineEdit *premier = nullptr;
    QLineEdit *second = nullptr;
};

TEST_F(SelectionFocus, LaProprieteSuitLeFocus)
{
    // The focus is placed before tracking starts, so the first checks cover the value set by
    // AjouteWidget itself, not by a later focus event.
    DonneFocus(premier);
    GestionnaireSelectionFocus *suivi = GestionnaireSelectionFocus::Instance();
    suivi->AjouteWidget(premier);
    suivi->AjouteWidget(second);
    EXPECT_TRUE(premier->property("enFocus").toBool());
    EXPECT_FALSE(second->property("enFocus").toBool());
    // A property never set also converts to false; only isValid() tells it from one set to false.
    EXPECT_TRUE(second->property("enFocus").isValid());

    DonneFocus(second);
    EXPECT_FALSE(premier->property("enFocus").toBool());
    EXPECT_TRUE(second->property("enFocus").toBool());
    DonneFocus(premier);
    EXPECT_TRUE(premier->property("enFocus").toBool());
    EXPECT_FALSE(second->property("enFocus").toBool());
}

TEST_F(SelectionFocus, UnWidgetAjouteDeuxFoisUneSeuleFeuille)
{
    premier->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    // The sheets are compared as exact text, so these arguments must yield the same sheet as the
    // one the tracker appends.
    QString const feuilleSuivi =
        RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleSuiviFocus, QFont(), true);
    GestionnaireSelectionFocus *suivi = GestionnaireSelectionFocus::Instance();
    suivi->AjouteWidget(premier);
    suivi->AjouteWidget(premier);
    EXPECT_EQ(premier->styleSheet(), QStringLiteral("QLineEdit { color: blue; }") + feuilleSuivi);
    EXPECT_TRUE(suivi->EstSuivi(premier));
    // One filter: the property still changes once per focus change, and the
    // sheet is set again unchanged.
    DonneFocus(second);
    DonneFocus(premier);
    EXPECT_TRUE(premier->property("enFocus").toBool());
    EXPECT_EQ(premier->styleSheet(), QStringLiteral("QLineEdit { color: blue; }") + feuilleSuivi);
}

TEST_F(SelectionFocus, SelecteurDePropriete)
{
    // A sheet reading the property repaints with the focus (the sheet is set again).
    premier->setStyleSheet(QStringLiteral("QLineEdit[enFocus=\"true\"] { background-color: #A4B3CB; }"
                                          "QLineEdit[enFocus=\"false\"] { background-color: #B9CAE6; }"));
    GestionnaireSelectionFocus::Instance()->AjouteWidget(premier);
    auto fond = [this] {
        // The field is empty, so its centre pixel shows the background, not text.
        QImage const image = premier->grab().toImage();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    DonneFocus(second);
    EXPECT_EQ(fond(), QColor(0xB9, 0xCA, 0xE6));
    DonneFocus(premier);
    EXPECT_EQ(fond(), QColor(0xA4, 0xB3, 0xCB));
}

TEST_F(SelectionFocus, ThemeCompletDesactiveSansFeuille)
{
    ThemesSysteme::Sources sources;
    sources.nomThemeGtk = [] { return QStringLiteral("HighContrastInverse"); };
    ThemesSysteme::MetsSources(sources);
    // Drops answers worked out from the earlier sources, so that the next query sees the high
    // contrast theme name.
    ThemesSysteme::OublieReponses();
    ASSERT_TRUE(ThemesSysteme::DonneDesactiveThemeComplet());
    premier->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    GestionnaireSelectionFocus::Instance()->AjouteWidget(premier);
    EXPECT_EQ(premier->styleSheet(), QStringLiteral("QLineEdit { color: blue; }"));
    DonneFocus(premier);
    EXPECT_TRUE(premier->property("enFocus").toBool());
    DonneFocus(second);
    EXPECT_FALSE(premier->property("enFocus").toBool());
    EXPECT_EQ(premier->styleSheet(), QStringLiteral("QLineEdit { color: blue; }"));
}

TEST_F(SelectionFocus, UnWidgetDetruitQuitteLaListe)
{
    GestionnaireSelectionFocus *suivi = GestionnaireSelectionFocus::Instance();
    auto *ephemere = new QLineEdit(fenetre.get());
    suivi->AjouteWidget(ephemere);
    EXPECT_TRUE(suivi->EstSuivi(ephemere));
    // Kept for lookup only: EstSuivi receives the address of a dead widget and must not
    // dereference it.
    QWidget const *adresse = ephemere;
    delete ephemere;
    EXPECT_FALSE(suivi->EstSuivi(adresse));
    // A widget added afterwards is tracked, whatever address it gets.
    auto *nouveau = new QLineEdit(fenetre.get());
    // The window is already shown, so a new child stays hidden until the layout's queued show
    // runs. DonneFocus processes that event, and the focus requested beforehand then takes effect.
    fenetre->layout()->addWidget(nouveau);
    suivi->AjouteWidget(nouveau);
    EXPECT_TRUE(suivi->EstSuivi(nouveau));
    EXPECT_TRUE(nouveau->property("enFocus").isValid());
    DonneFocus(nouveau);
    EXPECT_TRUE(nouveau->property("enFocus").toBool());
}

// The fault the guarded list mends: a widget built where a destroyed tracked
// widget lived must be tracked in its turn, not taken for the old one.
TEST_F(SelectionFocus, UneAdresseReutiliseeEstSuivie)
{
    GestionnaireSelectionFocus *suivi = GestionnaireSelectionFocus::Instance();
    // Placement in a fixed buffer makes the address reuse certain, where the heap would leave it
    // to chance. The widgets have no parent and are ended by explicit destructor calls, since
    // delete would try to free the buffer.
    alignas(QLineEdit) unsigned char zone[sizeof(QLineEdit)];
    auto *ancien = new (zone) QLineEdit();
    suivi->AjouteWidget(ancien);
    ancien->~QLineEdit();
    auto *nouveau = new (zone) QLineEdit();
    ASSERT_EQ(static_cast<void *>(nouveau), static_cast<void *>(ancien));
    nouveau->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    // Checked before the second AjouteWidget: the old widget's entry must not answer for the new
    // one at the same address.
    EXPECT_FALSE(suivi->EstSuivi(nouveau));
    suivi->AjouteWidget(nouveau);
    EXPECT_TRUE(suivi->EstSuivi(nouveau));
    EXPECT_TRUE(nouveau->property("enFocus").isValid());
    EXPECT_NE(nouveau->styleSheet(), QStringLiteral("QLineEdit { color: blue; }"));
    nouveau->~QLineEdit();
    EXPECT_FALSE(suivi->EstSuivi(nouveau));
}

TEST_F(SelectionFocus, LibererPuisRecreer)
{
    GestionnaireSelectionFocus *suivi = GestionnaireSelectionFocus::Instance();
    suivi->AjouteWidget(premier);
    suivi->AjouteWidget(nullptr);
    GestionnaireSelectionFocus::LibereInstance();
    // The released tracker no longer filters: the property stays as it was.
    bool const avant = premier->property("enFocus").toBool();
    // Picks the move that a live tracker would record: if avant is true, focus goes to second,
    // which would turn premier's property false; if false, premier takes the focus, which would
    // turn it true.
    DonneFocus(avant ? second : premier);
    EXPECT_EQ(premier->property("enFocus").toBool(), avant);
    // Instance() after a release starts with an empty list, so premier would have to be added
    // again.
    EXPECT_FALSE(GestionnaireSelectionFocus::Instance()->EstSuivi(premier));
}

} // namespace
