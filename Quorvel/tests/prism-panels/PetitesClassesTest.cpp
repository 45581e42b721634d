// The panels' small controls: their minimum sizes, the eliding of their full
// text at each size, the proxy style's attribute, and their construction
// through the meta-object system.

#include <gtest/gtest.h>

#include <memory>

#include <QMetaObject>

#include "Quorvel/prism-panels/PetitesClasses.h"
#include "libguikit/style/DStyleProxy.h"

using namespace PetitesClasses;

namespace {

// At 200 letters the text cannot fit the 80 or 120 pixel widths below, yet fits in 5000 as long as
// a letter averages under 25 pixels.
QString const kLong = QString(200, u'm');

// Bouton needs a constructor taking a parent and a minimum width, plus MetsTexte and
// DonneTexteComplet.
template <typename Bouton>
void VerifieEliding(char const *nom)
{
    SCOPED_TRACE(nom);
    QWidget parent;
    // The parent on the stack deletes the button; 40 is the width the minimum size hint must give
    // back.
    auto *b = new Bouton(&parent, 40);
    // Shown, so that each resize reaches the control at once.
    parent.show();
    b->MetsTexte(kLong);
    // Before any resize: the whole text.
    EXPECT_EQ(b->text(), kLong);
    b->resize(120, 24);
    EXPECT_NE(b->text(), kLong);
    EXPECT_TRUE(b->text().endsWith(u'…')) << b->text().toStdString();
    // At least 20 of the 120 pixels must stay free of text, since the indicator is drawn beside
    // it.
    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), 100);
    EXPECT_EQ(b->DonneTexteComplet(), kLong);
    // Wider again: the whole text comes back from the full text kept aside.
    b->resize(5000, 24);
    EXPECT_EQ(b->text(), kLong);
    EXPECT_EQ(b->minimumSizeHint().width(), 40);
    EXPECT_GT(b->minimumSizeHint().height(), 0);
    // An attribute never set reads as an invalid QVariant, whose toBool() is false, so this also
    // catches a missing one.
    EXPECT_TRUE(b->property(DStyleProxy::DonneNomAttributPourStyle()).toBool());
}

} // namespace

TEST(PetitesClasses, LesBoutonsElidentLeurTexteALeurLargeur)
{
    VerifieEliding<DCheckBox>("check box");
    VerifieEliding<DRadioButton>("radio button");
}

TEST(PetitesClasses, LesEtiquettesEtLeursTaillesMinimales)
{
    struct Cas {
        char const *nom;
        bool elide;
        bool retour;
        int largeur;
        bool raccourcie;
    };
    Cas const cas[] = {
        {"eliding", true, false, 80, true},
        {"not_eliding", false, false, 80, false},
        {"wrapping_not_eliding", false, true, 80, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget parent;
        auto *l = new DLabel(&parent, 30, c.elide);
        l->setWordWrap(c.retour);
        l->MetsTexte(kLong);
        l->resize(c.largeur, 20);
        // Comparing two booleans fails both ways: a text left whole when it should be cut, or cut
        // when it should stay whole.
        EXPECT_EQ(l->text() != kLong, c.raccourcie) << l->text().toStdString();
        EXPECT_EQ(l->minimumWidth(), 30);
        EXPECT_EQ(l->minimumSizeHint().width(), 30);
        EXPECT_GT(l->minimumSizeHint().height(), 0);
        // 16777215 is Qt's QWIDGETSIZE_MAX, so the hint must follow the height at the greatest
        // width, not at the current 80 pixels.
        if (c.retour)
            EXPECT_EQ(l->minimumSizeHint().height(), l->heightForWidth(16777215));
    }
}

TEST(PetitesClasses, ChampEtCurseur)
{
    DLineEdit champ;
    EXPECT_EQ(champ.minimumSizeHint(), QSize(0, champ.sizeHint().height()));
    DSlider curseur(Qt::Horizontal, nullptr, 0, 20);
    EXPECT_EQ(curseur.minimumSizeHint(), QSize(0, 20));
    DSlider large(Qt::Vertical, nullptr, 75, 5);
    EXPECT_EQ(large.minimumSizeHint(), QSize(75, 5));
    // A non-zero width must also become the widget's real minimum, beyond the hint.
    EXPECT_EQ(large.minimumWidth(), 75);
}

TEST(PetitesClasses, ConstruitesParLeurMetaObjet)
{
    struct Cas {
        QMetaObject const *meta;
        char const *nom;
    };
    Cas const cas[] = {
        {&DCheckBox::staticMetaObject, "PetitesClasses::DCheckBox"},
        {&DRadioButton::staticMetaObject, "PetitesClasses::DRadioButton"},
        {&DLabel::staticMetaObject, "PetitesClasses::DLabel"},
        {&DLineEdit::staticMetaObject, "PetitesClasses::DLineEdit"},
        {&DSlider::staticMetaObject, "PetitesClasses::DSlider"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A class lacking Q_OBJECT would inherit its base's meta-object and give the base's name
        // here.
        EXPECT_STREQ(c.meta->className(), c.nom);
        // newInstance() without arguments gives null unless an invokable constructor accepts none;
        // the object has no parent, so the unique_ptr owns it.
        std::unique_ptr<QObject> objet(c.meta->newInstance());
        ASSERT_NE(objet, nullptr);
        EXPECT_STREQ(objet->metaObject()->className(), c.nom);
    }
}
