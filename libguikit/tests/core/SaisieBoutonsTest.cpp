// The toolkit's buttons and small input widgets, driven offscreen under the
// application style: check box and radio button with their captions, the
// exclusive buttons, the spin box with its chevrons, the shortcut editor, the rich
// tool button and the slider with zone tooltips.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QEnterEvent>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DLineEditRaccourci.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/DSlider.h"
#include "libguikit/core/DSpinBox.h"
#include "libguikit/core/DToolButtonRiche.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/tests/core/StyleToolkit.h"

namespace {

using soutien_gui::AvecStyleToolkit;

// Delivers the enter event directly, without moving the real pointer. The handler has run by the
// time this returns, so tests can check the hover state at once.
void Entre(QWidget *widget)
{
    QEnterEvent entree(QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &entree);
}

// Counterpart of Entre: the widget is told that the pointer has left, and reacts before this
// returns.
void Sort(QWidget *widget)
{
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(widget, &sortie);
}

// --- DCheckBox and DRadioButton ---------------------------------------------

// Records the state of the check boxes and radio buttons it draws.
class StyleEnregistreur : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style it wraps, so the base style is released
    // together with this object.
    StyleEnregistreur() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawControl(ControlElement element, QStyleOption const *option, QPainter *painter,
                     QWidget const *widget) const override
    {
        // Other elements are passed on without being recorded, so the last state seen is that of
        // an indicator and not of some other part drawn in between.
        if (element == CE_CheckBox || element == CE_RadioButton) {
            dernierEtat = option->state;
            ++dessins;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // drawControl is const in QStyle, so the two records have to be mutable to be written from it.
    mutable QStyle::State dernierEtat;
    mutable int dessins = 0;
};

class BoutonsDeux : public AvecStyleToolkit {};

// The inner box or indicator takes the focus and is what a screen reader
// announces as the check box: the name given to the composite reaches it, and
// its accessible interface answers with it (a caption drawn by the button is
// no text of the inner box).
TEST_F(BoutonsDeux, TheAccessibleNameReachesTheInnerBox)
{
    QWidget fenetre;
    auto *caseSimple = new DCheckBox(QStringLiteral("Plain"), &fenetre, true);
    auto *caseRiche = new DCheckBox(QStringLiteral("Rich <b>caption</b>"), &fenetre, true);
    auto *radio = new DRadioButton(QStringLiteral("Option"), &fenetre, true);
    // The groups are on the stack with fenetre as parent. They are destroyed before it, in reverse
    // order of declaration, and so leave its child list before it would delete them.
    DGroupBox groupe(QStringLiteral("Group"), true, &fenetre, true);
    DGroupBox sansCase(QStringLiteral("Untickable"), false, &fenetre, true);
    caseSimple->MetsNomAccessible(QStringLiteral("Plain name"));
    caseRiche->MetsNomAccessible(QStringLiteral("Rich caption"));
    radio->MetsNomAccessible(QStringLiteral("Option name"));
    groupe.MetsNomAccessible(QStringLiteral("Group name"));
    sansCase.MetsNomAccessible(QStringLiteral("Untickable name"));
    struct Cas {
        char const *nom;
        QWidget *composite;
        QAbstractButton *interne;
        QAccessible::Role role;
        char const *attendu;
    };
    // The group's inner box is two steps down: the group holds a DCheckBox, which holds the box
    // itself. The name has to travel through both levels, and the one in between is checked after
    // the loop.
    for (Cas const &c : {Cas{"check box", caseSimple, caseSimple->PreteCase(), QAccessible::CheckBox, "Plain name"},
                         Cas{"rich check box", caseRiche, caseRiche->PreteCase(), QAccessible::CheckBox, "Rich caption"},
                         Cas{"radio button", radio, radio->PreteBouton(), QAccessible::RadioButton, "Option name"},
                         Cas{"group", &groupe, groupe.PreteCaseACocher()->PreteCase(), QAccessible::CheckBox,
                             "Group name"}}) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.composite->accessibleName(), QString::fromLatin1(c.attendu));
        EXPECT_EQ(c.interne->accessibleName(), QString::fromLatin1(c.attendu));
        // The interface is what a screen reader queries, so its role and name are checked as well
        // as the widget property they come from.
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(c.interne);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->role(), c.role);
        EXPECT_EQ(interface->text(QAccessible::Name), QString::fromLatin1(c.attendu));
    }
    EXPECT_EQ(groupe.PreteCaseACocher()->accessibleName(), QStringLiteral("Group name"));
    // A group without a tick box has no inner button to name, so the name is checked on the
    // composite alone.
    EXPECT_EQ(sansCase.accessibleName(), QStringLiteral("Untickable name"));
}

TEST_F(BoutonsDeux, CheckBoxCaptionReleaseTogglesOnceWithoutClicked)
{
    // The caption reacts to all three mouse buttons alike. A new window per round means each one
    // starts from an unchecked box.
    for (Qt::MouseButton bouton : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(static_cast<int>(bouton));
        QWidget fenetre;
        auto *c = new DCheckBox(QStringLiteral("Majuscules <b>accentuées</b>"), &fenetre, true);
        c->resize(260, 24);
        soutien_gui::MontreEtActive(fenetre);
        EXPECT_EQ(c->PreteLabel()->textFormat(), Qt::RichText);
        // The text comes back with its markup, as it was given, and not as the plain text shown on
        // screen.
        EXPECT_EQ(c->DonneTexte(), UniChaine(u"Majuscules <b>accentuées</b>"));
        EXPECT_TRUE(c->PreteCase()->property("DStyleProxy").toBool());
        QSignalSpy bascule(c, &DCheckBox::toggled);
        QSignalSpy etat(c, &DCheckBox::stateChanged);
        QSignalSpy cochage(c, &DBoutonAbstrait::SignalCochageChangay);
        QSignalSpy clic(c, &DCheckBox::clicked);
        QSignalSpy presse(c, &DCheckBox::pressed);
        QTest::mouseClick(c->PreteLabel(), bouton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_TRUE(c->EstCochay());
        EXPECT_EQ(bascule.size(), 1);
        EXPECT_EQ(etat.size(), 1);
        ASSERT_EQ(cochage.size(), 1);
        EXPECT_TRUE(cochage[0][0].toBool());
        // Toggling through the caption changes the state without imitating a click on the box, so
        // code connected to clicked or pressed hears nothing; toggled and SignalCochageChangay are
        // the signals to follow here.
        EXPECT_EQ(clic.size(), 0);
        EXPECT_EQ(presse.size(), 0);
    }
}

// A caption asked for as rich text gets a rich-text label only when rich text
// would show it differently; otherwise the label keeps the automatic format,
// shows the same, and still shows markup given to it later as markup.
TEST_F(BoutonsDeux, RichCaptionsWithoutMarkupStayPlain)
{
    // Each row gives a caption and whether rich text would show it differently. A lone < or &, a
    // newline, a tab, two blanks in a row or a blank at either end is enough, because HTML would
    // interpret or collapse it. A no-break space and accented letters do not count.
    struct Cas {
        char const *nom;
        QString texte;
        bool riche;
    };
    Cas const cas[] = {
        {"Simple", QStringLiteral("Corriger les majuscules"), false},
        {"Accents", QStringLiteral("Langue d’affichage\u00a0:"), false},
        {"Balise", QStringLiteral("Majuscules <b>accentuées</b>"), true},
        {"BaliseNonFermee", QStringLiteral("<gris>x"), true},
        {"Chevron", QStringLiteral("a < b"), true},
        {"Entite", QStringLiteral("Noir &amp; blanc"), true},
        {"SautDeLigne", QStringLiteral("deux\nlignes"), true},
        {"Tabulation", QStringLiteral("a\tb"), true},
        {"DeuxBlancs", QStringLiteral("a  b"), true},
        {"BlancAuDebut", QStringLiteral(" a"), true},
        {"BlancALaFin", QStringLiteral("a "), true},
        {"Vide", QString(), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(RoutinesGeneralesQt::DemandeTexteRiche(c.texte), c.riche);
        Qt::TextFormat const attendu = c.riche ? Qt::RichText : Qt::AutoText;
        // The same caption goes through all four places that show one, so they have to share the
        // decision made by DemandeTexteRiche.
        DCheckBox boite(c.texte, nullptr, true);
        DRadioButton radio(c.texte, nullptr, true);
        DGroupBox groupe(c.texte, false, nullptr, true);
        DGroupBox cochable(c.texte, true, nullptr, true);
        EXPECT_EQ(boite.PreteLabel()->textFormat(), attendu);
        EXPECT_EQ(radio.PreteLabel()->textFormat(), attendu);
        EXPECT_EQ(groupe.PreteTitre()->textFormat(), attendu);
        EXPECT_EQ(cochable.PreteCaseACocher()->PreteLabel()->textFormat(), attendu);
        EXPECT_EQ(boite.DonneTexte(), UniChaine(c.texte));
        // Not asked for, nothing changes: Qt decides for the buttons, the
        // group's title shows what it is given.
        EXPECT_EQ(DCheckBox(c.texte).PreteLabel()->textFormat(), Qt::AutoText);
        // Unlike the buttons, a group not asked for rich text shows its title as plain text, so
        // markup in it appears literally.
        EXPECT_EQ(DGroupBox(c.texte, false).PreteTitre()->textFormat(), Qt::PlainText);
        // This is the justification for skipping rich text: for such a caption the label takes
        // exactly the room a rich-text label would.
        if (!c.riche) {
            QLabel enRiche(c.texte);
            enRiche.setTextFormat(Qt::RichText);
            EXPECT_EQ(boite.PreteLabel()->sizeHint(), enRiche.sizeHint());
        }
    }

    // Markup given later to a plain caption still shows as markup.
    DCheckBox boite(QStringLiteral("Texte"), nullptr, true);
    QLabel *label = boite.PreteLabel();
    // Two reference widths: one label that interprets the tags and one that prints them as
    // characters. The caption's label must match the first and be narrower than the second.
    int const largeurBrute = QLabel(QStringLiteral("<b>Texte</b>")).sizeHint().width();
    QLabel brut;
    brut.setTextFormat(Qt::PlainText);
    brut.setText(QStringLiteral("<b>Texte</b>"));
    label->setText(QStringLiteral("<b>Texte</b>"));
    EXPECT_EQ(label->sizeHint().width(), largeurBrute);
    EXPECT_LT(label->sizeHint().width(), brut.sizeHint().width());
}

// A plain caption is drawn by its button until the label is asked for: no label
// meanwhile, the same size and the same pixels as with the label, and the label,
// once made, stands where the caption was drawn and shows the same text. A
// caption that needs rich text has its label at once.
TEST_F(BoutonsDeux, PlainCaptionsAreDrawnUntilTheLabelIsAsked)
{
    struct Cas {
        char const *nom;
        QString texte;
        bool labelDesLeDebut;
    };
    Cas const cas[] = {
        {"Simple", QStringLiteral("Corriger les majuscules"), false},
        {"Accents", QStringLiteral("Langue d\u2019affichage\u00a0:"), false},
        {"Vide", QString(), false},
        {"Balise", QStringLiteral("Majuscules <b>accentu\u00e9es</b>"), true},
        {"Entite", QStringLiteral("Noir &amp; blanc"), true},
    };
    enum Genre { Case, Radio };
    for (Cas const &c : cas) {
        // The same scenario runs for both kinds of button, since each class has its own
        // PreteLabel.
        for (Genre const genre : {Case, Radio}) {
            SCOPED_TRACE(std::string(c.nom) + (genre == Case ? " (case)" : " (radio)"));
            QWidget fenetre;
            auto *colonne = new QVBoxLayout(&fenetre);
            // The lambda is called twice to make identical twins. One is left with its drawn
            // caption, the other is asked for its label, and from then on the two are compared.
            auto cree = [&]() -> DBoutonAbstrait * {
                if (genre == Case)
                    return new DCheckBox(c.texte, &fenetre, true);
                return new DRadioButton(c.texte, &fenetre, true);
            };
            // PreteLabel is not reached through the base class here, so the pointer is cast back
            // to the type that cree made for this genre.
            auto label = [genre](DBoutonAbstrait *b) {
                return genre == Case ? static_cast<DCheckBox *>(b)->PreteLabel()
                                     : static_cast<DRadioButton *>(b)->PreteLabel();
            };
            DBoutonAbstrait *dessine = cree();
            DBoutonAbstrait *avecLabel = cree();
            // This has to come before label(dessine) is called further down, because asking for
            // the label is what creates it.
            EXPECT_EQ(dessine->findChild<QLabel *>() != nullptr, c.labelDesLeDebut);
            QLabel *etiquette = label(avecLabel);
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(dessine->DonneTexte(), UniChaine(c.texte));
            EXPECT_EQ(dessine->sizeHint(), avecLabel->sizeHint());
            EXPECT_EQ(dessine->minimumSizeHint(), avecLabel->minimumSizeHint());
            colonne->addWidget(dessine);
            colonne->addWidget(avecLabel);
            fenetre.resize(300, 80);
            soutien_gui::MontreEtActive(fenetre);
            // Equal sizes are a condition for comparing the pixels, so a difference here stops the
            // test before the images are compared.
            ASSERT_EQ(dessine->size(), avecLabel->size());
            EXPECT_TRUE(dessine->grab().toImage() == avecLabel->grab().toImage());
            // The label made now, while shown, stands where the caption was drawn.
            QRect const place = etiquette->geometry();
            QLabel *tardif = label(dessine);
            ASSERT_NE(tardif, nullptr);
            // Asking again returns the same label: it is made once and then kept.
            EXPECT_EQ(label(dessine), tardif);
            EXPECT_EQ(tardif->text(), c.texte);
            EXPECT_EQ(tardif->textFormat(), etiquette->textFormat());
            // A label made for an already shown button has to be visible by itself, except for an
            // empty caption, whose label stays hidden.
            EXPECT_EQ(tardif->isVisible(), !c.texte.isEmpty());
            // The layout places the new label when its pending events are handled, so its geometry
            // is read after that.
            QApplication::processEvents();
            // A hidden label is not laid out, so its geometry says nothing for an empty caption.
            if (!c.texte.isEmpty()) {
                EXPECT_EQ(tardif->geometry(), place);
            }
            EXPECT_TRUE(dessine->grab().toImage() == avecLabel->grab().toImage());
        }
    }
}

// A release on a drawn caption acts as one on the label: the check box toggles
// without clicked, the radio button checks but never unchecks, a disabled
// button does nothing; the label is never made for it. A new font is measured
// again.
TEST_F(BoutonsDeux, ADrawnCaptionTogglesAndFollowsTheFont)
{
    QWidget fenetre;
    QButtonGroup groupe;
    auto *c = new DCheckBox(QStringLiteral("Texte"), &fenetre);
    auto *r = new DRadioButton(QStringLiteral("Radio"), &fenetre, false, &groupe);
    auto *colonne = new QVBoxLayout(&fenetre);
    colonne->addWidget(c);
    colonne->addWidget(r);
    soutien_gui::MontreEtActive(fenetre);
    // Both points are 6 pixels to the right of the inner indicator, which puts them on the drawn
    // caption and off the box itself. The geometry is read after the window is shown, once the
    // layout is settled.
    QPoint const surLegendeCase(c->PreteCase()->geometry().right() + 6, c->height() / 2);
    QPoint const surLegendeRadio(r->PreteBouton()->geometry().right() + 6, r->height() / 2);

    QSignalSpy bascule(c, &DCheckBox::toggled);
    QSignalSpy clic(c, &DCheckBox::clicked);
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, surLegendeCase);
    EXPECT_TRUE(c->EstCochay());
    QTest::mouseClick(c, Qt::RightButton, Qt::NoModifier, surLegendeCase);
    EXPECT_FALSE(c->EstCochay());
    // Two releases give two changes, on with the left button and off with the right one, still
    // without a clicked signal.
    EXPECT_EQ(bascule.size(), 2);
    EXPECT_EQ(clic.size(), 0);
    // Past the caption, in the row's stretch: nothing.
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 2, c->height() / 2));
    EXPECT_FALSE(c->EstCochay());
    // Once the user may not change the value, the drawn caption must ignore the release, just as a
    // disabled label would.
    c->MetsUtilisateurPeutChangerValeur(false);
    QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, surLegendeCase);
    EXPECT_FALSE(c->EstCochay());

    QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, surLegendeRadio);
    EXPECT_TRUE(r->EstCochay());
    // A second release on the same caption leaves the radio button checked, where the check box
    // above went back to unchecked.
    QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, surLegendeRadio);
    EXPECT_TRUE(r->EstCochay());
    // None of the clicks may have created a label on the way. PreteLabel must not be called on
    // these two before this point, or the check would mean nothing.
    EXPECT_EQ(c->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(r->findChild<QLabel *>(), nullptr);

    // A larger font: the drawn caption is measured again, as a label would be.
    QFont grande = c->font();
    // A font is sized either in pixels or in points, and pixelSize() is -1 in the second case, so
    // the size is tripled in whichever unit is in use.
    if (grande.pixelSize() > 0)
        grande.setPixelSize(grande.pixelSize() * 3);
    else
        grande.setPointSizeF(grande.pointSizeF() * 3);
    DCheckBox temoin(QStringLiteral("Texte"));
    temoin.setFont(grande);
    // Asking for the label makes this control the reference: its size is measured by a real
    // QLabel, and the drawn caption must reach the same one.
    temoin.PreteLabel();
    QSize const avant = c->sizeHint();
    c->setFont(grande);
    EXPECT_GT(c->sizeHint().width(), avant.width());
    EXPECT_EQ(c->sizeHint(), temoin.sizeHint());
}

TEST_F(BoutonsDeux, CheckBoxStatesAndSignals)
{
    QWidget fenetre;
    auto *vide = new DCheckBox(QString(), &fenetre);
    auto *c = new DCheckBox(QStringLiteral("Texte"), &fenetre);
    auto *colonne = new QVBoxLayout(&fenetre);
    colonne->addWidget(vide);
    colonne->addWidget(c);
    soutien_gui::MontreEtActive(fenetre);
    // An empty caption still has a label object, but a hidden one.
    EXPECT_TRUE(vide->PreteLabel()->isHidden());
    EXPECT_FALSE(c->PreteLabel()->isHidden());
    EXPECT_EQ(c->PreteLabel()->textFormat(), Qt::AutoText);

    QSignalSpy bascule(c, &DCheckBox::toggled);
    QSignalSpy etat(c, &DCheckBox::stateChanged);
    QSignalSpy cochage(c, &DBoutonAbstrait::SignalCochageChangay);
    // The current state again: toggled and SignalCochageChangay, no stateChanged.
    c->MetsCochay(false);
    // toggled and SignalCochageChangay tell that the state was set, stateChanged that it differs.
    // A listener that must ignore repeats has to use the latter.
    EXPECT_EQ(bascule.size(), 1);
    EXPECT_EQ(cochage.size(), 1);
    EXPECT_EQ(etat.size(), 0);
    c->MetsCochay(true);
    EXPECT_EQ(etat.size(), 1);
    EXPECT_EQ(cochage.size(), 2);

    // A click on the box itself is an ordinary check-box click.
    QSignalSpy clic(c, &DCheckBox::clicked);
    QTest::mouseClick(c->PreteCase(), Qt::LeftButton, Qt::NoModifier, c->PreteCase()->rect().center());
    // The box was checked just before, so this ordinary click unchecks it and, unlike one on the
    // caption, emits clicked.
    EXPECT_FALSE(c->EstCochay());
    EXPECT_EQ(clic.size(), 1);

    // Disabled, neither the box nor the label reacts.
    c->MetsUtilisateurPeutChangerValeur(false);
    QTest::mouseClick(c->PreteLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseClick(c->PreteCase(), Qt::LeftButton, Qt::NoModifier, c->PreteCase()->rect().center());
    EXPECT_FALSE(c->EstCochay());
    c->MetsUtilisateurPeutChangerValeur(true);
    // Enabling it again brings the caption back: it toggles the box from unchecked to checked.
    QTest::mouseClick(c->PreteLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(c->EstCochay());
}

TEST_F(BoutonsDeux, PointerAnywhereDrawsTheIndicatorHovered)
{
    QWidget fenetre;
    auto *c = new DCheckBox(QStringLiteral("Case"), &fenetre);
    auto *r = new DRadioButton(QStringLiteral("Radio"), &fenetre);
    auto *colonne = new QVBoxLayout(&fenetre);
    colonne->addWidget(c);
    colonne->addWidget(r);
    soutien_gui::MontreEtActive(fenetre);
    struct Cas {
        char const *nom;
        DBoutonAbstrait *widget;
        QAbstractButton *indicateur;
        // The two indicators have different types, each with its own EstSurvolay, so the question
        // is wrapped in a function to let one loop handle both.
        std::function<bool()> survol;
    };
    Cas const cas[] = {
        {"CheckBox", c, c->PreteCase(), [c] { return c->PreteCase()->EstSurvolay(); }},
        {"Radio", r, r->PreteBouton(), [r] { return r->PreteBouton()->EstSurvolay(); }},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        StyleEnregistreur style;
        // The recording style is set on the indicator alone, so the states it notes belong to that
        // widget. QWidget does not take ownership of a style given this way.
        k.indicateur->setStyle(&style);
        k.indicateur->grab();
        // The state with the pointer away is checked first, so the hovered state seen later is a
        // change and not what was there already.
        EXPECT_FALSE(style.dernierEtat & QStyle::State_MouseOver);
        // On the caption, away from the indicator.
        Entre(k.widget);
        EXPECT_TRUE(k.survol());
        k.indicateur->grab();
        EXPECT_TRUE(style.dernierEtat & QStyle::State_MouseOver);
        Sort(k.widget);
        // Leaving the composite has to clear the hover on the indicator too, otherwise it would
        // stay lit with the pointer gone.
        EXPECT_FALSE(k.survol());
        k.indicateur->grab();
        EXPECT_FALSE(style.dernierEtat & QStyle::State_MouseOver);
        // The three grabs must each have drawn the indicator; otherwise dernierEtat could be left
        // over from an earlier drawing and the checks above would prove nothing.
        EXPECT_GT(style.dessins, 2);
        // The style lives in this loop body while the indicator lives on, so the indicator must
        // let go of it before the style is destroyed.
        k.indicateur->setStyle(nullptr);
    }
}

TEST_F(BoutonsDeux, RadioCaptionChecksButNeverUnchecks)
{
    QWidget fenetre;
    QButtonGroup groupe;
    auto *a = new DRadioButton(QStringLiteral("<i>Un</i>"), &fenetre, true, &groupe);
    auto *b = new DRadioButton(QStringLiteral("<i>Deux</i>"), &fenetre, false);
    // A null group is accepted, and the button can still join a real one afterwards.
    b->AssocierAuGroupe(nullptr);
    b->AssocierAuGroupe(&groupe);
    auto *colonne = new QVBoxLayout(&fenetre);
    colonne->addWidget(a);
    colonne->addWidget(b);
    soutien_gui::MontreEtActive(fenetre);
    EXPECT_EQ(a->PreteLabel()->textFormat(), Qt::RichText);
    EXPECT_EQ(b->PreteLabel()->textFormat(), Qt::AutoText);
    // Button a joined through its constructor and b through AssocierAuGroupe; the group must list
    // them both, each once.
    EXPECT_EQ(groupe.buttons().size(), 2);

    QSignalSpy cochageA(a, &DBoutonAbstrait::SignalCochageChangay);
    QTest::mouseClick(a->PreteLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(a->EstCochay());
    ASSERT_EQ(cochageA.size(), 1);
    EXPECT_TRUE(cochageA[0][0].toBool());
    // On the checked button's caption: it stays checked and nothing is emitted.
    QTest::mouseClick(a->PreteLabel(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(a->EstCochay());
    EXPECT_EQ(cochageA.size(), 1);
    // The other caption moves the choice.
    QTest::mouseClick(b->PreteLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(b->EstCochay());
    EXPECT_FALSE(a->EstCochay());
    // The second signal tells a that it was unchecked, so SignalCochageChangay is emitted for a
    // choice lost as well as for one gained.
    EXPECT_EQ(cochageA.size(), 2);
    // Disabled: nothing.
    a->setEnabled(false);
    QTest::mouseClick(a->PreteLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The caption of a disabled radio button must not take the choice back from b.
    EXPECT_FALSE(a->EstCochay());
    EXPECT_EQ(a->DonneTexte(), UniChaine(u"<i>Un</i>"));
}

// --- DControleBoutonsExclusifs ----------------------------------------------------

class BoutonsExclusifs : public AvecStyleToolkit {};

using Infos = DControleBoutonsExclusifs::InfosBouton;

// The common set of three buttons with identifiers A, B and C. Every other field keeps its
// default, and tests change just the ones they need.
std::vector<Infos> TroisBoutons()
{
    std::vector<Infos> infos(3);
    infos[0].etiquette = UniChaine(u"Définitions");
    infos[0].identifiant = QStringLiteral("A");
    infos[1].etiquette = UniChaine(u"Exemples");
    infos[1].identifiant = QStringLiteral("B");
    infos[2].etiquette = UniChaine(u"Synonymes");
    infos[2].identifiant = QStringLiteral("C");
    return infos;
}

// Writes the buttons from left to right as identifiers, with a star after a checked one: with C
// chosen out of A, B, C the result is C*, A, B.
QStringList Ordre(DControleBoutonsExclusifs const &c)
{
    QStringList ordre;
    for (QAbstractButton *b : c.DonneBoutons())
        ordre << c.DonneIdentifiant(b).toString() + (b->isChecked() ? QStringLiteral("*") : QString());
    return ordre;
}

// The chosen button is moved to the front and the others keep their relative order. An identifier
// that matches nothing, is invalid or has another type leaves the order as given and no button
// checked.
TEST_F(BoutonsExclusifs, ChosenButtonComesFirstAndIsOn)
{
    struct Cas {
        char const *nom;
        QVariant identifiant;
        QStringList ordre;
    };
    Cas const cas[] = {
        {"C", QStringLiteral("C"), {QStringLiteral("C*"), QStringLiteral("A"), QStringLiteral("B")}},
        {"A", QStringLiteral("A"), {QStringLiteral("A*"), QStringLiteral("B"), QStringLiteral("C")}},
        {"Inconnu", QStringLiteral("Z"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"Invalide", QVariant(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"AutreType", QVariant(3), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DControleBoutonsExclusifs controle(TroisBoutons(), c.identifiant, QApplication::font());
        EXPECT_EQ(Ordre(controle), c.ordre);
        std::vector<QAbstractButton *> const boutons = controle.DonneBoutons();
        // The first and last buttons carry a property that tells which end they are on, and the
        // middle one has neither. The properties follow the final order, after the chosen button
        // has moved.
        EXPECT_TRUE(boutons.front()->property("AGauche").toBool());
        EXPECT_TRUE(boutons.back()->property("ADroite").toBool());
        EXPECT_FALSE(boutons[1]->property("AGauche").toBool() || boutons[1]->property("ADroite").toBool());
        // Focus given to the control goes to the first button, which is the chosen one when there
        // is a match.
        EXPECT_EQ(controle.focusProxy(), boutons.front());
        for (QAbstractButton *b : boutons) {
            EXPECT_EQ(b->objectName(), QStringLiteral("ControleBascule"));
            EXPECT_TRUE(static_cast<QPushButton *>(b)->isFlat());
            EXPECT_EQ(b->property("etiquette").toString(), b->text());
        }
        // The star on the first expected entry tells whether the row has a match; without one, the
        // checked identifier must be an invalid QVariant.
        if (c.ordre.front().endsWith(QLatin1Char('*'))) {
            EXPECT_EQ(controle.DonneIdentifiantCochay(), c.identifiant);
        } else {
            EXPECT_FALSE(controle.DonneIdentifiantCochay().isValid());
        }
    }
}

TEST_F(BoutonsExclusifs, AddressedByIdentifierOnly)
{
    DControleBoutonsExclusifs controle(TroisBoutons(), QStringLiteral("B"), QApplication::font());
    QSignalSpy bascules(&controle, &DControleBoutonsExclusifs::toggled);
    // The button that is on stays on.
    controle.MetsCochay(QStringLiteral("B"), false);
    // In an exclusive set the choice changes by turning another button on; turning off the current
    // one has no effect.
    EXPECT_EQ(controle.DonneIdentifiantCochay(), QVariant(QStringLiteral("B")));
    controle.MetsCochay(QStringLiteral("C"), true);
    EXPECT_EQ(controle.DonneIdentifiantCochay(), QVariant(QStringLiteral("C")));
    // One change of choice gives two signals, one for B going off and one for C coming on. The
    // refused call above added none.
    EXPECT_EQ(bascules.size(), 2);
    // Unknown identifiers do nothing.
    EXPECT_EQ(controle.DonneBouton(QStringLiteral("Z")), nullptr);
    // A null button has no identifier, and the answer is an invalid QVariant rather than an error.
    EXPECT_FALSE(controle.DonneIdentifiant(nullptr).isValid());
    controle.MetsCochay(QStringLiteral("Z"), true);
    controle.MetsTooltipSurBouton(QStringLiteral("Z"), UniChaine(u"bulle"));
    controle.AjusterAffichageMenuBoutons(QStringLiteral("Z"), true);
    EXPECT_EQ(controle.DonneIdentifiantCochay(), QVariant(QStringLiteral("C")));
    controle.MetsTooltipSurBouton(QStringLiteral("A"), UniChaine(u"bulle"));
    EXPECT_EQ(controle.DonneBouton(QStringLiteral("A"))->toolTip(), QStringLiteral("bulle"));
    controle.AppliqueProprieteStyleBoutons("DStyleProxyBoutonsStyleHomographes");
    controle.AppliqueProprieteStyleBoutons(nullptr);
    for (QAbstractButton *b : controle.DonneBoutons())
        EXPECT_TRUE(b->property("DStyleProxyBoutonsStyleHomographes").toBool());
    // Tooltips, menu display, style properties and unknown identifiers must not have touched the
    // choice, so the count is the same as before them.
    EXPECT_EQ(bascules.size(), 2);
}

TEST_F(BoutonsExclusifs, NoButtonsOneButtonAndDuplicates)
{
    DControleBoutonsExclusifs vide({}, QStringLiteral("A"), QApplication::font());
    EXPECT_TRUE(vide.DonneBoutons().empty());
    EXPECT_FALSE(vide.DonneIdentifiantCochay().isValid());
    EXPECT_EQ(vide.DonneBouton(QStringLiteral("A")), nullptr);
    vide.MetsCochay(QStringLiteral("A"), true);
    // Painting the control with no button must work, since nothing prevents an empty list.
    vide.grab();

    std::vector<Infos> un(1);
    un[0].etiquette = UniChaine(u"Seul");
    un[0].identifiant = 1;
    DControleBoutonsExclusifs seul(un, 1, QApplication::font());
    ASSERT_EQ(seul.DonneBoutons().size(), 1u);
    // A single button is both first and last, so it carries both end properties.
    EXPECT_TRUE(seul.DonneBoutons()[0]->property("AGauche").toBool());
    EXPECT_TRUE(seul.DonneBoutons()[0]->property("ADroite").toBool());
    EXPECT_EQ(seul.DonneIdentifiantCochay(), QVariant(1));

    // Two buttons now share the identifier A. One alone may be on, and a lookup by that identifier
    // must give that same button, at the front.
    std::vector<Infos> doubles = TroisBoutons();
    doubles[2].identifiant = QStringLiteral("A");
    DControleBoutonsExclusifs controle(doubles, QStringLiteral("A"), QApplication::font());
    int allumes = 0;
    for (QAbstractButton *b : controle.DonneBoutons())
        allumes += b->isChecked() ? 1 : 0;
    EXPECT_EQ(allumes, 1);
    EXPECT_EQ(controle.DonneBouton(QStringLiteral("A")), controle.DonneBoutons().front());
    EXPECT_TRUE(controle.DonneBouton(QStringLiteral("A"))->isChecked());
}

TEST_F(BoutonsExclusifs, SeparatorIsOnePixelOfTheThemeColour)
{
    std::vector<Infos> infos = TroisBoutons();
    // One separator is asked for, after the first button, so at most one frame of this kind is
    // expected.
    infos[0].separateurApres = true;
    QWidget fenetre;
    auto *controle = new DControleBoutonsExclusifs(infos, QStringLiteral("A"), QApplication::font(), &fenetre);
    controle->resize(400, 30);
    soutien_gui::MontreEtActive(fenetre);
    // The separator has no name to look it up by, so it is recognised by its width of one pixel
    // among the child frames.
    QFrame *separateur = nullptr;
    for (QFrame *f : controle->findChildren<QFrame *>())
        if (f->width() == 1)
            separateur = f;
    ASSERT_NE(separateur, nullptr);
    EXPECT_EQ(separateur->maximumWidth(), 1);
    QColor const attendue = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurSeparateur"));
    QImage const image = separateur->grab().toImage();
    // The colour is read from the theme and compared exactly at mid-height, so a change of theme
    // colour does not break the test.
    EXPECT_EQ(image.pixelColor(0, image.height() / 2), attendue);
}

// Rows of the image where the colour covers at least a few pixels.
std::vector<int> RangeesDeCouleur(QImage const &image, QColor couleur)
{
    std::vector<int> rangees;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == couleur ? 1 : 0;
        // Five exact matches are asked for, so a few stray pixels of the same colour, for instance
        // at the edge of a letter, do not count as a row of the bar.
        if (n >= 5)
            rangees.push_back(y);
    }
    return rangees;
}

TEST_F(BoutonsExclusifs, AccentBarOfTheSelectedButton)
{
    QColor const accent = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurAccentDictionnaires"));
    for (bool enBas : {true, false}) {
        SCOPED_TRACE(enBas ? "Bas" : "Haut");
        std::vector<Infos> infos = TroisBoutons();
        for (Infos &i : infos) {
            // The bar is put at one end at a time, so the rows found can belong to that bar alone.
            i.barreEnBas = enBas;
            i.barreEnHaut = !enBas;
            i.couleurBarre = accent;
        }
        QWidget fenetre;
        auto *controle = new DControleBoutonsExclusifs(infos, QStringLiteral("B"), QApplication::font(), &fenetre);
        controle->resize(420, 32);
        soutien_gui::MontreEtActive(fenetre);
        QAbstractButton *b = controle->DonneBouton(QStringLiteral("B"));
        // Asking for a bar gives a DBoutonAvecMenu, the class that draws it, even though this
        // button has no menu.
        ASSERT_NE(qobject_cast<DBoutonAvecMenu *>(b), nullptr);
        EXPECT_EQ(b->font().weight(), QFont::DemiBold);
        QImage const image = b->grab().toImage();
        std::vector<int> const rangees = RangeesDeCouleur(image, accent);
        int const h = b->height();
        // The bar is two pixels thick. At the top it fills rows 0 and 1; at the bottom it stops
        // two pixels above the edge, so a height of 32 gives rows 28 and 29.
        EXPECT_EQ(rangees, enBas ? (std::vector<int>{h - 4, h - 3}) : (std::vector<int>{0, 1}));
        // The bar is as wide as the text and centred.
        QRect const barre = DBoutonAvecMenu::DonneRectBarre(b->rect(), QFontMetrics(b->font()).boundingRect(
                                                                            QRect(0, 0, 0xFFFFFF, 0xFFFFFF),
                                                                            Qt::AlignLeft, b->text()).width(),
                                                            false, enBas);
        EXPECT_EQ(image.pixelColor(barre.center()), accent);
        // Integer division can shift the middle by a pixel, hence the tolerance.
        EXPECT_LT(qAbs(barre.center().x() - b->width() / 2), 2);
        // A button that is off shows no bar.
        QImage const autre = controle->DonneBouton(QStringLiteral("A"))->grab().toImage();
        EXPECT_TRUE(RangeesDeCouleur(autre, accent).empty());
    }
}

// Under the toolkit's general style sheet (as the programs install it), the
// buttons are borderless and the selected one keeps its accent bar.
TEST_F(BoutonsExclusifs, UnderTheGeneralStyleSheet)
{
    QFile feuille(QStringLiteral(":/Style/StyleGeneralGui.qss"));
    ASSERT_TRUE(feuille.open(QIODevice::ReadOnly));
    // The sheet names its colours by variables, which have to be replaced before Qt sees the text;
    // any @ still present would be a variable without a value.
    QString const regles = ThemesQt::Instance()->AppliquerVariable(QString::fromUtf8(feuille.readAll()));
    EXPECT_FALSE(regles.contains(QLatin1Char('@')));
    QColor const accent = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurAccentDictionnaires"));
    std::vector<Infos> infos = TroisBoutons();
    for (Infos &i : infos) {
        i.barreEnBas = true;
        i.couleurBarre = accent;
    }
    QWidget fenetre;
    fenetre.resize(420, 80);
    // The sheet goes on the window, and its buttons inherit it from there.
    fenetre.setStyleSheet(regles);
    auto *controle = new DControleBoutonsExclusifs(infos, QStringLiteral("A"), QApplication::font(), &fenetre);
    controle->resize(420, 32);
    soutien_gui::MontreEtActive(fenetre);
    QAbstractButton *choisi = controle->DonneBouton(QStringLiteral("A"));
    EXPECT_FALSE(RangeesDeCouleur(choisi->grab().toImage(), accent).empty());
    // Plain buttons: the text of the selected one in the base colour, the others
    // lighter. (Buttons with a bar draw themselves as off and show the choice by
    // their bar and weight.)
    auto *simples = new DControleBoutonsExclusifs(TroisBoutons(), QStringLiteral("A"), QApplication::font(), &fenetre);
    // The second control sits below the first, at y = 40, so the two do not overlap. It is added
    // after the window was shown, and grab() renders it all the same.
    simples->setGeometry(0, 40, 420, 32);
    QColor const base = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurTexteDeBase"));
    QColor const fonce = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurTexteFoncee"));
    QImage const autre = simples->DonneBouton(QStringLiteral("B"))->grab().toImage();
    EXPECT_GT(soutien_gui::PixelsDeCouleur(simples->DonneBouton(QStringLiteral("A"))->grab().toImage(), base, 20), 10);
    // The button that is off must contain none of the base colour; finding the other colour next
    // shows that its text was drawn at all.
    EXPECT_EQ(soutien_gui::PixelsDeCouleur(autre, base, 20), 0);
    EXPECT_GT(soutien_gui::PixelsDeCouleur(autre, fonce, 20), 10);
}

// The images the widgets draw are the toolkit's own.
TEST_F(BoutonsExclusifs, ToolkitImagesAreCarried)
{
    for (char const *chemin : {":/Images/iconeLoupe16.svg", ":/Images/ChevronHaut.svg",
                               ":/Images/ChevronBasPanneauRecurrence.svg", ":/Images/chevronBlanc.svg"}) {
        SCOPED_TRACE(chemin);
        // The renderer is valid only if the resource exists and parses as SVG, so one check covers
        // a missing image and a damaged one.
        QSvgRenderer rendu(QString::fromLatin1(chemin));
        EXPECT_TRUE(rendu.isValid());
    }
}

TEST_F(BoutonsExclusifs, MenuChevronOnlyOnButtonsThatAreOff)
{
    std::vector<Infos> infos = TroisBoutons();
    infos[0].avecMenu = true;
    infos[1].avecMenu = true;
    QWidget fenetre;
    auto *controle = new DControleBoutonsExclusifs(infos, QStringLiteral("A"), QApplication::font(), &fenetre);
    controle->resize(420, 32);
    soutien_gui::MontreEtActive(fenetre);
    auto *choisi = qobject_cast<DBoutonAvecMenu *>(controle->DonneBouton(QStringLiteral("A")));
    auto *autre = qobject_cast<DBoutonAvecMenu *>(controle->DonneBouton(QStringLiteral("B")));
    ASSERT_NE(choisi, nullptr);
    ASSERT_NE(autre, nullptr);
    // The menus belong to the test: setMenu on a button does not take ownership, so they are plain
    // local objects.
    QMenu menuChoisi;
    menuChoisi.addAction(QStringLiteral("Option"));
    QMenu menuAutre;
    menuAutre.addAction(QStringLiteral("Option"));
    choisi->setMenu(&menuChoisi);
    autre->setMenu(&menuAutre);
    int ouvertures = 0;
    for (QMenu *m : {&menuChoisi, &menuAutre})
        QObject::connect(m, &QMenu::aboutToShow, m, [m, &ouvertures] {
            // The count goes up as the menu is about to show, and the queued close runs from the
            // event loop once it is open, so an open popup does not hold up the rest of the test.
            ++ouvertures;
            QTimer::singleShot(0, m, &QMenu::close);
        });
    // The width leaves at least 20 pixels beyond the text, which is the room for the chevron,
    // while the height is left free at 0.
    EXPECT_GE(choisi->minimumSizeHint().width(), QFontMetrics(choisi->font()).horizontalAdvance(choisi->text()) + 20);
    EXPECT_EQ(choisi->minimumSizeHint().height(), 0);

    // The selected button: no chevron; its chevron area selects nothing new and
    // opens nothing.
    choisi->grab();
    autre->grab();
    QPoint const ancreAutre = autre->DonneRectChevron().center();
    // A rectangle that was still empty at the origin would have its centre near 0, so this makes
    // sure that the presses below aim at a real chevron.
    EXPECT_GT(ancreAutre.x(), 8);
    // The selected button shows no chevron, so the press is made where the other button has its
    // own.
    QTest::mousePress(choisi, Qt::LeftButton, Qt::NoModifier, autre->DonneRectChevron().center());
    QTest::mouseRelease(choisi, Qt::LeftButton, Qt::NoModifier, autre->DonneRectChevron().center());
    EXPECT_EQ(ouvertures, 0);
    EXPECT_EQ(controle->DonneIdentifiantCochay(), QVariant(QStringLiteral("A")));
    // The unselected button's chevron opens its menu without selecting it.
    QTest::mousePress(autre, Qt::LeftButton, Qt::NoModifier, ancreAutre);
    // The menu opens on the press, before any release, and the choice stays on A.
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(controle->DonneIdentifiantCochay(), QVariant(QStringLiteral("A")));
    // A right press anywhere on it opens the menu too.
    QTest::mousePress(autre, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(ouvertures, 2);
    // A left click elsewhere selects it and opens nothing.
    QTest::mouseClick(autre, Qt::LeftButton, Qt::NoModifier, QPoint(autre->width() - 2, 3));
    EXPECT_EQ(ouvertures, 2);
    EXPECT_EQ(controle->DonneIdentifiantCochay(), QVariant(QStringLiteral("B")));
    // Menu hidden by the owner: no chevron, the press selects.
    controle->AjusterAffichageMenuBoutons(QStringLiteral("A"), false);
    // A is off by now and still has its menu, so a right press would open it; hiding the menu
    // through the control is what stops that.
    QTest::mousePress(choisi, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(ouvertures, 2);
}

// --- DSpinBox -------------------------------------------------------------------

class SpinBox : public AvecStyleToolkit {};

struct FenetreSpin {
    QWidget fenetre;
    DSpinBox *spin = new DSpinBox(&fenetre);
    FenetreSpin()
    {
        // A value of 5 in a range of 0 to 10 leaves room to step both ways, so a change of one in
        // either direction can be seen.
        spin->setRange(0, 10);
        spin->setValue(5);
        spin->setGeometry(5, 5, 100, 24);
        fenetre.resize(120, 40);
        soutien_gui::MontreEtActive(fenetre);
    }
    // The pointer position whose hit point (12 pixels further right) is the
    // chevron's centre.
    QPoint Sur(DSpinBox::eTypeBouton type) const { return spin->DonneRectBouton(type).center() - QPoint(12, 0); }
};

// In a box 24 high a 12-pixel button starts at (24 - 12) / 2 = 6, and its icon lies one pixel
// inside it on all sides. The up chevron covers columns 62 to 73 and the down one 81 to 92.
TEST_F(SpinBox, ChevronGeometry)
{
    FenetreSpin f;
    EXPECT_EQ(f.spin->DonneRectBouton(DSpinBox::eHaut), QRect(62, 6, 12, 12));
    EXPECT_EQ(f.spin->DonneRectBouton(DSpinBox::eBas), QRect(81, 6, 12, 12));
    EXPECT_EQ(f.spin->DonneRectIcone(DSpinBox::eHaut), QRect(63, 7, 10, 10));
    EXPECT_EQ(f.spin->DonneRectIcone(DSpinBox::eBas), QRect(82, 7, 10, 10));
    // Qt's own step buttons are turned off, so that the chevrons drawn by this class take their
    // place.
    EXPECT_EQ(f.spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
    EXPECT_GE(f.spin->minimumWidth(), 80);
    // Odd height: the division truncates.
    f.spin->resize(100, 25);
    // (25 - 12) / 2 is 6.5, so the top stays at 6.
    EXPECT_EQ(f.spin->DonneRectBouton(DSpinBox::eHaut).top(), 6);
    // Hit tests include the edges.
    f.spin->resize(100, 24);
    // The hit test adds 12 to the pointer's x, so moving to 50 tests column 62, the first one
    // inside. Column 73 is the last inside and 74 is out.
    soutien_gui::Deplace(f.spin, QPoint(62 - 12, 6));
    EXPECT_TRUE(f.spin->PosEstDansRectIcone(DSpinBox::eHaut));
    soutien_gui::Deplace(f.spin, QPoint(73 - 12, 17));
    EXPECT_TRUE(f.spin->PosEstDansRectIcone(DSpinBox::eHaut));
    soutien_gui::Deplace(f.spin, QPoint(74 - 12, 17));
    EXPECT_FALSE(f.spin->PosEstDansRectIcone(DSpinBox::eHaut));
}

// One click on a chevron: which one, with which mouse button, whether it is delivered to the line
// edit or to the box, and the value expected from a start of 5.
struct CasClic {
    char const *nom;
    DSpinBox::eTypeBouton type;
    Qt::MouseButton bouton;
    bool surLineEdit;
    int attendu;
};

// A click steps once, on the press, whether the release reaches the box itself
// or its line edit.
TEST_F(SpinBox, ClickOnAChevronStepsOnce)
{
    CasClic const cas[] = {
        {"HautSurBoite", DSpinBox::eHaut, Qt::LeftButton, false, 6},
        {"BasSurBoite", DSpinBox::eBas, Qt::LeftButton, false, 4},
        {"HautSurLineEdit", DSpinBox::eHaut, Qt::LeftButton, true, 6},
        {"BasSurLineEdit", DSpinBox::eBas, Qt::LeftButton, true, 4},
        {"DroitSurBoite", DSpinBox::eHaut, Qt::RightButton, false, 5},
        {"DroitSurLineEdit", DSpinBox::eBas, Qt::RightButton, true, 5},
    };
    for (CasClic const &c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreSpin f;
        QSignalSpy pas(f.spin, &DSpinBox::SignalChangeValeurAvecBouton);
        QWidget *cible = c.surLineEdit ? static_cast<QWidget *>(f.spin->PreteLineEdit()) : f.spin;
        QPoint const position = f.Sur(c.type);
        // The move has to come before the click: the chevron test works from the last pointer
        // position the box has recorded.
        soutien_gui::Deplace(cible, position);
        QTest::mouseClick(cible, c.bouton, Qt::NoModifier, position);
        EXPECT_EQ(f.spin->value(), c.attendu);
        // An expected value of 5 means that the click must be ignored, so no signal either;
        // otherwise exactly one, which also rules out a second step on the release.
        EXPECT_EQ(pas.size(), c.attendu == 5 ? 0 : 1);
    }
}

TEST_F(SpinBox, RangeWheelAndKeys)
{
    FenetreSpin f;
    f.spin->setValue(10);
    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eHaut));
    QTest::mouseClick(f.spin, Qt::LeftButton, Qt::NoModifier, f.Sur(DSpinBox::eHaut));
    // The value stops at the end of the range and does not wrap round to the other one.
    EXPECT_EQ(f.spin->value(), 10);
    f.spin->setValue(0);
    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eBas));
    QTest::mouseClick(f.spin, Qt::LeftButton, Qt::NoModifier, f.Sur(DSpinBox::eBas));
    EXPECT_EQ(f.spin->value(), 0);

    f.spin->setFocus();
    QTest::keyClick(f.spin, Qt::Key_Up);
    QTest::keyClick(f.spin, Qt::Key_Up);
    EXPECT_EQ(f.spin->value(), 2);
    QTest::keyClick(f.spin, Qt::Key_Down);
    EXPECT_EQ(f.spin->value(), 1);
    QTest::keyClick(f.spin, Qt::Key_PageUp);
    // A page step from 1 would go past the end, so the value is held at the maximum of 10.
    EXPECT_EQ(f.spin->value(), 10);
    // -120 in the angle delta is one wheel notch towards the user, which lowers the value by one
    // step, from 10 to 9.
    QWheelEvent roue(QPointF(20, 10), f.spin->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.spin, &roue);
    EXPECT_EQ(f.spin->value(), 9);

    // A minimum above the maximum, and steps that would overflow int.
    f.spin->setRange(20, 5);
    // Whatever the class makes of a reversed range, the minimum must not end up above the maximum
    // and the value must stay at or above the minimum.
    EXPECT_LE(f.spin->minimum(), f.spin->maximum());
    f.spin->stepUp();
    f.spin->stepDown();
    EXPECT_GE(f.spin->value(), f.spin->minimum());
    f.spin->setRange(INT_MIN, INT_MAX);
    f.spin->setSingleStep(INT_MAX);
    // One step from here would be INT_MAX - 1 + INT_MAX, far beyond an int, so the result must be
    // held at INT_MAX instead of wrapping to a negative value.
    f.spin->setValue(INT_MAX - 1);
    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eHaut));
    QTest::mouseClick(f.spin, Qt::LeftButton, Qt::NoModifier, f.Sur(DSpinBox::eHaut));
    EXPECT_EQ(f.spin->value(), INT_MAX);
    f.spin->setValue(INT_MIN + 1);
    f.spin->stepDown();
    f.spin->stepDown();
    // The same on the low side: the first step down already passes INT_MIN, and the second, made
    // at the limit, must change nothing.
    EXPECT_EQ(f.spin->value(), INT_MIN);
}

TEST_F(SpinBox, HighlightAndCursorFollowThePointer)
{
    FenetreSpin f;
    // Override cursors are a stack shared by the application. It has to be empty at the start for
    // the null checks below to prove that the box removed its own.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QRect const haut = f.spin->DonneRectBouton(DSpinBox::eHaut);
    QRect const bas = f.spin->DonneRectBouton(DSpinBox::eBas);
    // A probe inside the button, outside its icon.
    auto sonde = [](QImage const &image, QRect const &r) { return qGray(image.pixel(r.right(), r.center().y())); };
    // With the 12-pixel shift this position tests column 17, well away from both chevrons, which
    // gives the image at rest used as a reference.
    soutien_gui::Deplace(f.spin, QPoint(5, 5));
    QImage const repos = f.spin->grab().toImage();
    // The chevrons are drawn inside their icon rectangles.
    for (QRect const &icone : {f.spin->DonneRectIcone(DSpinBox::eHaut), f.spin->DonneRectIcone(DSpinBox::eBas)})
        EXPECT_GT(soutien_gui::PixelsDeCouleur(repos.copy(icone), QColor(0x40, 0x40, 0x40), 150), 4);

    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eHaut));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    QImage const survolHaut = f.spin->grab().toImage();
    // Hovering darkens the button's background by more than 8 grey levels, while the other chevron
    // stays exactly as it was at rest.
    EXPECT_LT(sonde(survolHaut, haut), sonde(repos, haut) - 8);
    EXPECT_EQ(sonde(survolHaut, bas), sonde(repos, bas));
    // From one chevron to the other: still one push.
    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eBas));
    QImage const survolBas = f.spin->grab().toImage();
    EXPECT_LT(sonde(survolBas, bas), sonde(repos, bas) - 8);
    EXPECT_EQ(sonde(survolBas, haut), sonde(repos, haut));
    Sort(f.spin);
    // Leaving removes one cursor. An empty stack after that shows that passing from one chevron to
    // the other did not push a second one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // (-1, -1) stands for no pointer over the box, so no chevron can match until the next move.
    EXPECT_EQ(f.spin->DonneDernierePosition(), QPoint(-1, -1));
    QImage const apres = f.spin->grab().toImage();
    EXPECT_EQ(sonde(apres, bas), sonde(repos, bas));

    // Moving off the chevrons removes the cursor; a box deleted while it holds it
    // gives it back.
    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eHaut));
    soutien_gui::Deplace(f.spin, QPoint(3, 3));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    soutien_gui::Deplace(f.spin, f.Sur(DSpinBox::eHaut));
    // The box is deleted while it holds the override cursor; without the clean-up in its
    // destruction the whole application would keep that cursor. Deleting a child also removes it
    // from its parent, so the window does not delete it again.
    delete f.spin;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// --- DLineEditRaccourci ------------------------------------------------------------

class Raccourci : public AvecStyleToolkit {};

// One key press given to the pure text function, so that no widget or focus is involved.
struct CasTouche {
    char const *nom;
    int touche;
    Qt::KeyboardModifiers modificateurs;
    QString texte; // the event's text
    QString attendu; // empty: nothing recorded
};

TEST_F(Raccourci, ShortcutTexts)
{
    // Modifiers are written as Ctrl, Alt, Shift whatever the order they are given in, and Meta is
    // left out. A modifier pressed alone, an arrow without text, an unknown key and a dead key
    // give an empty result, the last two even when the event carries text.
    CasTouche const cas[] = {
        {"CtrlShiftS", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x13"),
         QStringLiteral("Ctrl+Shift+S")},
        {"TroisModificateurs", Qt::Key_K, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier,
         QStringLiteral("K"), QStringLiteral("Ctrl+Alt+Shift+K")},
        {"F5", Qt::Key_F5, Qt::NoModifier, QString(), QStringLiteral("F5")},
        {"CtrlF12", Qt::Key_F12, Qt::ControlModifier, QString(), QStringLiteral("Ctrl+F12")},
        {"F35", Qt::Key_F35, Qt::NoModifier, QString(), QStringLiteral("F35")},
        {"Lettre", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), QStringLiteral("A")},
        {"MetaIgnoree", Qt::Key_B, Qt::MetaModifier, QStringLiteral("b"), QStringLiteral("B")},
        {"CtrlSeul", Qt::Key_Control, Qt::ControlModifier, QString(), QString()},
        {"ShiftAvecTexte", Qt::Key_Shift, Qt::ShiftModifier, QStringLiteral("x"), QString()},
        {"Fleche", Qt::Key_Left, Qt::NoModifier, QString(), QString()},
        {"Inconnue", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("x"), QString()},
        {"Morte", Qt::Key_Dead_Acute, Qt::NoModifier, QStringLiteral("\u00b4"), QString()},
    };
    for (CasTouche const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DLineEditRaccourci::TexteRaccourci(c.touche, c.modificateurs, c.texte), c.attendu);
    }
}

struct FenetreRaccourci {
    // Before the window: the window's destruction still moves the focus.
    QStringList journal;
    QWidget fenetre;
    DLineEditRaccourci *champ = new DLineEditRaccourci(&fenetre);
    FenetreRaccourci()
    {
        champ->setGeometry(5, 5, 200, 26);
        // The window must accept the focus itself, because the field hands it over to its parent
        // after recording or on Escape.
        fenetre.setFocusPolicy(Qt::StrongFocus);
        fenetre.resize(220, 40);
        QObject::connect(champ, &DLineEditRaccourci::SignalFocusIn, [this] { journal << QStringLiteral("in"); });
        QObject::connect(champ, &DLineEditRaccourci::SignalFocusOut, [this] { journal << QStringLiteral("out"); });
        // The entry holds the field's text at the moment of the signal, which shows that the text
        // is already set when listeners are told.
        QObject::connect(champ, &DLineEditRaccourci::SignalRaccourciEnregistray,
                         [this] { journal << QStringLiteral("enregistre:") + champ->text(); });
        soutien_gui::MontreEtActive(fenetre);
        champ->setFocus();
    }
};

TEST_F(Raccourci, RecordingGivesUpTheFocusBeforeItReports)
{
    FenetreRaccourci f;
    ASSERT_TRUE(f.champ->hasFocus());
    QTest::keyClick(f.champ, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.champ->text(), QStringLiteral("Ctrl+Shift+S"));
    EXPECT_FALSE(f.champ->hasFocus());
    // The order matters to a listener: by the time the shortcut is reported the field has already
    // lost the focus, so a listener that opens a dialog or moves the focus is not disturbed by the
    // field.
    EXPECT_EQ(f.journal, (QStringList{QStringLiteral("in"), QStringLiteral("out"),
                                      QStringLiteral("enregistre:Ctrl+Shift+S")}));

    // Ctrl pressed alone records nothing and keeps the focus.
    f.champ->setFocus();
    // Taking the focus again has just added an entry, so the journal is emptied here.
    f.journal.clear();
    QTest::keyPress(f.champ, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(f.champ, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(f.champ->hasFocus());
    EXPECT_EQ(f.champ->text(), QStringLiteral("Ctrl+Shift+S"));
    // Backspace carries text: it is recorded, not an edit.
    QTest::keyClick(f.champ, Qt::Key_Backspace);
    EXPECT_EQ(f.champ->text(), QStringLiteral("Backspace"));
    // The recording of Backspace gave the focus away, so it is taken back before the next key.
    f.champ->setFocus();
    QTest::keyClick(f.champ, Qt::Key_F5);
    EXPECT_EQ(f.champ->text(), QStringLiteral("F5"));
}

TEST_F(Raccourci, EscapeAndClicks)
{
    FenetreRaccourci f;
    f.champ->setText(QStringLiteral("Ctrl+K"));
    QTest::keyClick(f.champ, Qt::Key_Escape);
    // Escape is not recorded as a shortcut: the old text stays, and the focus goes to the parent.
    EXPECT_EQ(f.champ->text(), QStringLiteral("Ctrl+K"));
    EXPECT_FALSE(f.champ->hasFocus());
    EXPECT_TRUE(f.fenetre.hasFocus());

    // A click selects the whole text and places no caret.
    f.champ->setFocus();
    // The caret is put at the start with nothing selected, so the selection read afterwards can
    // come only from the click.
    f.champ->setCursorPosition(0);
    QTest::mouseClick(f.champ, Qt::LeftButton, Qt::NoModifier, QPoint(8, 13));
    EXPECT_EQ(f.champ->selectedText(), QStringLiteral("Ctrl+K"));

    // Without a parent, Escape does nothing.
    DLineEditRaccourci seul;
    seul.setText(QStringLiteral("F2"));
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The field is not shown and has no focus, so the event is sent to it directly. With no parent
    // to give the focus to, Escape must leave everything unchanged.
    QApplication::sendEvent(&seul, &echap);
    EXPECT_EQ(seul.text(), QStringLiteral("F2"));
    // Typed text never edits the field.
    QKeyEvent inconnue(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("x"));
    // The event carries the text x but its key is unknown, so there is nothing to record, and the
    // line edit's usual typing must not take it either.
    QApplication::sendEvent(&seul, &inconnue);
    EXPECT_EQ(seul.text(), QStringLiteral("F2"));
}

// --- DToolButtonRiche -----------------------------------------------------------------

class OutilRiche : public AvecStyleToolkit {};

// Lays out the HTML in a separate document with default settings, which gives a size to compare
// with that does not come from the button.
QSize TailleDocument(QString const &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.size().toSize();
}

TEST_F(OutilRiche, SizeAndTextFromTheHtml)
{
    DToolButtonRiche bouton;
    QToolButton reference;
    bouton.setHtml(QStringLiteral("<b>A</b>"));
    EXPECT_TRUE(bouton.EstRiche());
    // The button keeps the plain text of the HTML as its text, so code that reads text() gets
    // words without tags.
    EXPECT_EQ(bouton.text(), QStringLiteral("A"));
    EXPECT_EQ(bouton.sizeHint(), TailleDocument(QStringLiteral("<b>A</b>")));
    // The style draws the button's text with this brush, so making it transparent leaves the HTML
    // as the only visible caption.
    EXPECT_EQ(bouton.palette().brush(QPalette::ButtonText).color(), QColor(Qt::transparent));

    bouton.setText(QStringLiteral("Plain"));
    reference.setText(QStringLiteral("Plain"));
    EXPECT_FALSE(bouton.EstRiche());
    EXPECT_EQ(bouton.text(), QStringLiteral("Plain"));
    // Back in plain mode the size is that of an ordinary QToolButton, although the palette entry
    // stays transparent as in rich mode.
    EXPECT_EQ(bouton.sizeHint(), reference.sizeHint());
    EXPECT_EQ(bouton.palette().brush(QPalette::ButtonText).color(), QColor(Qt::transparent));
}

TEST_F(OutilRiche, OnBevelUnderTheHtmlAndLargeCaptions)
{
    QWidget fenetre;
    auto *bouton = new DToolButtonRiche(&fenetre);
    // With auto-raise the button is flat while off, so the difference between the two images comes
    // from the bevel of the checked state.
    bouton->setAutoRaise(true);
    bouton->setCheckable(true);
    bouton->setHtml(QStringLiteral("<span style=\"color:#c00000\">Zm</span>"));
    bouton->setGeometry(5, 5, 60, 30);
    soutien_gui::MontreEtActive(fenetre);
    QImage const eteint = bouton->grab().toImage();
    bouton->setChecked(true);
    QImage const allume = bouton->grab().toImage();
    EXPECT_NE(allume, eteint);
    // The HTML is drawn centred over the bevel.
    QRect const encre = soutien_gui::BoiteEncre(allume, QColor(0xc0, 0, 0), 0);
    // Builds the box around the red pixels by testing the image one pixel at a time. Its centre is
    // then compared with the middle of the 60 by 30 button, (30, 15), with a few pixels of
    // tolerance for the shape of the letters.
    QRect const rouge = [&] {
        QRect r;
        for (int y = 0; y < allume.height(); ++y)
            for (int x = 0; x < allume.width(); ++x)
                if (soutien_gui::PixelsDeCouleur(allume.copy(x, y, 1, 1), QColor(0xc0, 0, 0), 60) == 1)
                    r = r.united(QRect(x, y, 1, 1));
        return r;
    }();
    ASSERT_FALSE(rouge.isNull());
    EXPECT_LT(qAbs(rouge.center().x() - 30), 4);
    EXPECT_LT(qAbs(rouge.center().y() - 15), 5);
    (void)encre;

    // Larger than the button: drawn from a negative offset and cut.
    bouton->setHtml(QStringLiteral("<p style=\"font-size:60px; color:#c00000\">WWWWWW</p>"));
    QImage const coupe = bouton->grab().toImage();
    // The oversized caption must not enlarge the button: the image keeps its size although the
    // size hint is now wider than the button.
    EXPECT_EQ(coupe.size(), allume.size());
    EXPECT_GT(bouton->sizeHint().width(), bouton->width());
}

// --- DSlider -------------------------------------------------------------------------

class Curseur : public AvecStyleToolkit {};

// Sends the help event that Qt would send after a pause of the pointer, then reads the tooltip the
// slider has chosen for that position. The text stays on the slider, so one call can influence the
// next.
QString BulleA(DSlider &curseur, QPoint position)
{
    QHelpEvent aide(QEvent::ToolTip, position, curseur.mapToGlobal(position));
    QApplication::sendEvent(&curseur, &aide);
    return curseur.toolTip();
}

// The second text contains a tag on purpose, to show that the texts are displayed as written and
// not interpreted.
std::vector<UniChaine> TroisTextes()
{
    return {UniChaine(u"zéro"), UniChaine(u"un <b>"), UniChaine(u"deux")};
}

// A zone is the truncated length divided by the number of zones, and the result is the position
// divided by that. For 302 pixels and 3 zones each is 100 wide, so position 301 would be zone 3
// and gives -1. A length too short for one pixel per zone gives zone 0, and a negative position or
// no zones gives -1.
TEST_F(Curseur, ZonePureFunction)
{
    struct Cas {
        char const *nom;
        int longueur, position, zones, attendu;
    };
    Cas const cas[] = {
        {"Debut", 300, 0, 3, 0},     {"FinZero", 300, 99, 3, 0},  {"Zone1", 300, 100, 3, 1},
        {"Derniere", 300, 299, 3, 2}, {"Reste", 302, 301, 3, -1}, {"Etroit", 2, 1, 3, 0},
        {"Negatif", 300, -5, 3, -1},  {"SansZone", 300, 10, 0, -1}, {"Nul", 0, 0, 3, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DSlider::DonneZone(c.longueur, c.position, c.zones), c.attendu);
    }
}

TEST_F(Curseur, TooltipsByZone)
{
    DSlider horizontal(Qt::Horizontal);
    horizontal.resize(300, 20);
    horizontal.MetsTooltips(TroisTextes(), 3);
    EXPECT_TRUE(BulleA(horizontal, QPoint(0, 5)).contains(QStringLiteral("zéro")));
    EXPECT_TRUE(BulleA(horizontal, QPoint(99, 5)).contains(QStringLiteral("zéro")));
    QString const un = BulleA(horizontal, QPoint(100, 5));
    // The tooltip is shown as rich text, so the angle brackets have to be escaped for the user to
    // see them.
    EXPECT_TRUE(un.contains(QStringLiteral("un &lt;b&gt;"))) << un.toStdString();
    EXPECT_TRUE(BulleA(horizontal, QPoint(299, 5)).contains(QStringLiteral("deux")));
    // Past the last zone the tooltip stays.
    horizontal.resize(302, 20);
    // Position 301 lies in the remainder and matches no zone; the tooltip found is the one set by
    // the previous call, so the order of these calls matters.
    EXPECT_TRUE(BulleA(horizontal, QPoint(301, 5)).contains(QStringLiteral("deux")));

    DSlider vertical(Qt::Vertical);
    vertical.resize(20, 300);
    vertical.MetsTooltips(TroisTextes(), 3);
    // A vertical slider uses the y coordinate and counts from the top: 10 falls in zone 0 and 250
    // in zone 2.
    EXPECT_TRUE(BulleA(vertical, QPoint(5, 10)).contains(QStringLiteral("zéro")));
    EXPECT_TRUE(BulleA(vertical, QPoint(5, 250)).contains(QStringLiteral("deux")));

    DSlider etroit(Qt::Horizontal);
    // The minimum width is lifted so that the slider can be made narrower than its number of
    // zones.
    etroit.setMinimumWidth(0);
    etroit.resize(2, 20);
    etroit.MetsTooltips(TroisTextes(), 3);
    // The style may still refuse a width of 2, and the narrow case is checked only when the resize
    // was honoured.
    if (etroit.width() < 3) {
        EXPECT_TRUE(BulleA(etroit, QPoint(1, 5)).contains(QStringLiteral("zéro")));
    }

    DSlider sans(Qt::Horizontal);
    sans.resize(300, 20);
    sans.setToolTip(QStringLiteral("bulle de Qt"));
    // Without zones the event takes its normal course, and a tooltip set through Qt's own property
    // is left as it is.
    EXPECT_EQ(BulleA(sans, QPoint(150, 5)), QStringLiteral("bulle de Qt"));
}

TEST_F(Curseur, CountBeyondTheTextsKeepsOnlyTheTexts)
{
    DSlider curseur(Qt::Horizontal);
    curseur.resize(500, 20);
    curseur.MetsTooltips(TroisTextes(), 5);
    // The count asked for is cut to the number of texts, 5 to 3, so that a zone number can be used
    // as an index into the list.
    EXPECT_EQ(curseur.DonneNombreZones(), 3);
    // Three zones of 166 pixels: the last pixels show text 2, never a text past the list.
    EXPECT_TRUE(BulleA(curseur, QPoint(480, 5)).contains(QStringLiteral("deux")));
    curseur.MetsTooltips({}, 4);
    // No texts, or a negative count, means no zones at all.
    EXPECT_EQ(curseur.DonneNombreZones(), 0);
    curseur.MetsTooltips(TroisTextes(), -2);
    EXPECT_EQ(curseur.DonneNombreZones(), 0);
    curseur.MetsTooltips(TroisTextes(), 2);
    // A count below the number of texts is kept: two zones of 250 pixels, so position 300 shows
    // the second text and the third is not used.
    EXPECT_EQ(curseur.DonneNombreZones(), 2);
    EXPECT_TRUE(BulleA(curseur, QPoint(300, 5)).contains(QStringLiteral("un")));
}

} // namespace
