/*
 * Checks when DLineEdit shows its error colour. MetsErreur stores the state in the "erreur"
 * property, but the text takes the theme's error colour only while the field has neither hover nor
 * focus. Hover is simulated with events sent straight to the field, and focus is moved between two
 * fields of a shown window. The outcome is read from the palette and, in the table-driven test,
 * from the painted pixels as well.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHoverEvent>
#include <QTest>
#include <QVBoxLayout>

#include "libguikit/core/ThemesQt.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/views/DLineEdit.h"

namespace {

// Asked from the theme at each call, so the tests hold whatever colour the theme defines.
QColor Erreur()
{
    return ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurErreurLineEdit"));
}

// Sends the hover event directly to the widget, so the result does not depend on where the real
// pointer is.
void Survol(QWidget &w, bool entre)
{
    QHoverEvent e(entre ? QEvent::HoverEnter : QEvent::HoverLeave, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QApplication::sendEvent(&w, &e);
}

// The field's window, shown and active, so that focus is real.
struct Fenetre {
    QWidget fenetre;
    DLineEdit *champ = new DLineEdit(&fenetre);
    // Exists to hold the focus, so that the tested field can lose it.
    DLineEdit *autre = new DLineEdit(&fenetre);
    Fenetre()
    {
        auto *colonne = new QVBoxLayout(&fenetre);
        colonne->addWidget(champ);
        colonne->addWidget(autre);
        // Wide letters put enough coloured pixels in the image for the count to be clear.
        champ->setText(QStringLiteral("WWWWWWWW"));
        fenetre.resize(240, 80);
        fenetre.show();
        fenetre.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        autre->setFocus();
    }
    // Renders the field and counts the pixels near the error colour, which catches a palette that
    // is right but not used in painting.
    int PixelsRouges() const { return soutien_gui::PixelsDeCouleur(champ->grab().toImage(), Erreur(), 90); }
    bool PaletteErreur() const { return champ->palette().color(QPalette::Text) == Erreur(); }
};

struct CasEtat {
    char const *nom;
    bool erreur;
    bool survol;
    bool focus;
    bool couleurErreur;
};

// The last column is true only for an error without hover and without focus, so one row out of
// six.
CasEtat const kCasEtats[] = {
    {"Normal", false, false, false, false},
    {"NormalSurvolEtFocus", false, true, true, false},
    {"ErreurMontree", true, false, false, true},
    {"ErreurSousLePointeur", true, true, false, false},
    {"ErreurAvecFocus", true, false, true, false},
    {"ErreurSurvolEtFocus", true, true, true, false},
};

class EtatsChamp : public ::testing::TestWithParam<CasEtat> {};

// The error colour shows on the text's pixels only without focus and hover.
TEST_P(EtatsChamp, TextColourFollowsHoverAndFocus)
{
    CasEtat const &c = GetParam();
    Fenetre f;
    if (c.survol)
        Survol(*f.champ, true);
    if (c.focus)
        f.champ->setFocus();
    // The error is set after hover and focus, so MetsErreur must take a state that already exists
    // into account and not wait for the next event.
    f.champ->MetsErreur(c.erreur);
    // The property follows the error even in the rows where the colour is hidden.
    EXPECT_EQ(f.champ->property("erreur").toBool(), c.erreur);
    EXPECT_EQ(f.PaletteErreur(), c.couleurErreur);
    if (c.couleurErreur)
        EXPECT_GT(f.PixelsRouges(), 10);
    else
        EXPECT_EQ(f.PixelsRouges(), 0);
}

INSTANTIATE_TEST_SUITE_P(DLineEdit, EtatsChamp, ::testing::ValuesIn(kCasEtats),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(DLineEdit, FocusAndHoverMoveBetweenShownAndHiddenError)
{
    Fenetre f;
    f.champ->MetsErreur(true);
    ASSERT_TRUE(f.PaletteErreur());
    f.champ->setFocus();
    EXPECT_FALSE(f.PaletteErreur());
    f.autre->setFocus();
    EXPECT_TRUE(f.PaletteErreur());

    Survol(*f.champ, true);
    EXPECT_FALSE(f.PaletteErreur());
    f.champ->setFocus();
    // The pointer leaves while the focus stays. One of the two is enough to hide the error, so the
    // colour must wait for the focus to go too.
    Survol(*f.champ, false);
    EXPECT_FALSE(f.PaletteErreur()) << "still focused";
    f.autre->setFocus();
    EXPECT_TRUE(f.PaletteErreur());

    f.champ->MetsErreur(false);
    EXPECT_FALSE(f.PaletteErreur());
    EXPECT_FALSE(f.champ->property("erreur").toBool());
    // With the error cleared, a full hover cycle must not bring the colour back.
    Survol(*f.champ, true);
    Survol(*f.champ, false);
    EXPECT_FALSE(f.PaletteErreur());
}

// The hover is followed outside the error state too: an error set after the
// pointer left shows at once.
TEST(DLineEdit, ErrorSetAfterThePointerLeftShows)
{
    Fenetre f;
    f.champ->MetsErreur(true);
    Survol(*f.champ, true);
    f.champ->MetsErreur(false);
    // The leave arrives while there is no error. If hover were tracked only in the error state,
    // the field would still believe the pointer is over it and hide the next error.
    Survol(*f.champ, false);
    f.champ->MetsErreur(true);
    EXPECT_TRUE(f.PaletteErreur());
}

// Setting the same state twice changes nothing the second time.
TEST(DLineEdit, SameStateTwiceDoesNothing)
{
    Fenetre f;
    f.champ->MetsErreur(true);
    // The green palette is a marker: if the second identical call applied a palette again, it
    // would overwrite it. QPalette built from one colour uses it for the Button role, which is why
    // that role is read.
    f.champ->setPalette(QPalette(Qt::green));
    f.champ->MetsErreur(true);
    EXPECT_EQ(f.champ->palette().color(QPalette::Button), QColor(Qt::green)) << "no re-polish, no new palette";
}

} // namespace
