/*
 * Checks the style's drawing by reading pixels back from images. Tests hand the application's
 * installed style a filled-in style option and a painter, or grab or render real widgets, then
 * compare colours, alpha values or the box around the ink with expected figures. Images start
 * white where colours are compared and often transparent where alpha is measured, so that
 * untouched pixels are recognisable. The tests share the application's style, palette and font,
 * which must be set up before they run, and painting on an image has to end before its pixels are
 * read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DListView.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/tests/core/SoutienGui.h"

namespace {

// The cast gives null when the application's style is of another class. The check is an EXPECT
// because an ASSERT returns without a value and so compiles only in functions returning void; a
// mismatch is recorded and null goes back to the caller.
DStyleProxy *Style()
{
    auto *style = qobject_cast<DStyleProxy *>(QApplication::style());
    EXPECT_NE(style, nullptr) << "the test program installs DStyleProxy";
    return style;
}

// Derived from the current application palette on each call, so the expected colour follows the
// palette in use instead of being fixed here.
QColor Accent()
{
    return ThemesQt::DonneCouleurAccent(QApplication::palette());
}

// The tolerance bounds the sum of the three channel differences, not each one: 10 + 10 + 10 = 30
// still passes by default, 11 + 10 + 10 does not. Alpha is ignored, so a fully transparent pixel
// compares as black.
bool Proche(QColor a, QColor b, int tolerance = 30)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

// The columns, from the left, whose pixel at row y is close to the colour.
int LargeurDeCouleur(QImage const &image, int y, QColor couleur, int depuis = 0)
{
    int n = 0;
    // Counts one unbroken run and stops at the first pixel that differs, so a match further right
    // is not added. The bound is tested first, which keeps pixelColor inside the row and gives 0
    // when the start is at or past the width.
    for (int x = depuis; x < image.width() && Proche(image.pixelColor(x, y), couleur); ++x)
        ++n;
    return n;
}

// The parent owns the model and the model owns its items, so callers delete neither. Labels count
// from 0 like the row indexes: index 1 reads "rangée 1".
QStandardItemModel *Modele(QObject *parent, int rangees)
{
    auto *modele = new QStandardItemModel(parent);
    for (int i = 0; i < rangees; ++i)
        modele->appendRow(new QStandardItem(QStringLiteral("rangée %1").arg(i)));
    return modele;
}

// The selection accent bar: 2 pixels of the accent colour at the left edge of the
// selected row, inset by 2 at the top and bottom; the guides colour spans the row.
TEST(DessinStyle, SelectionAccentBar)
{
    // One look of the bar. A null property name leaves the widget unmarked, which selects the
    // ordinary accent; the inset is the number of pixel rows left without the bar at the top and
    // at the bottom.
    struct Cas {
        char const *nom;
        char const *propriete;
        QColor couleur;
        int retrait;
    };
    // Built inside the test because Accent() reads the application's palette, which needs a
    // running QApplication; a table at namespace scope would be filled before main creates it.
    Cas const cas[] = {
        {"Accent", nullptr, Accent(), 2},
        {"Guides", DStyleProxy::DonneNomStyleSelecteurGuides(), QColor(251, 169, 24), 0},
        {"Dictionnaires", DStyleProxy::DonneNomStyleSelecteurDictionnaires(), QColor(107, 190, 70), 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QImage image = soutien_gui::ImageBlanche(120, 24);
        // Never shown: it only carries the property to the style through the widget argument of
        // drawPrimitive.
        QWidget widget;
        if (c.propriete != nullptr)
            widget.setProperty(c.propriete, true);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 120, 24);
        option.state = QStyle::State_Enabled | QStyle::State_Selected;
        option.showDecorationSelected = true;
        option.viewItemPosition = QStyleOptionViewItem::Beginning;
        {
            // The enclosing block destroys the painter, and so ends the painting, before the image
            // is read below.
            QPainter painter(&image);
            Style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &widget);
        }
        // The run must be exactly 2, so the selection's fill beside the bar has to differ from the
        // bar's colour by more than the tolerance; otherwise the run would go on into the fill.
        EXPECT_EQ(LargeurDeCouleur(image, 12, c.couleur), 2);
        EXPECT_TRUE(Proche(image.pixelColor(0, c.retrait), c.couleur));
        // Rows go from 0 to 23, so an inset of 2 puts the ends of the bar at rows 2 and 21, and an
        // inset of 0 at rows 0 and 23.
        EXPECT_TRUE(Proche(image.pixelColor(0, 23 - c.retrait), c.couleur));
        // With no inset, pixel (0, 0) belongs to the bar and was just required to match, so the
        // empty corner exists only for the inset case.
        if (c.retrait > 0) {
            EXPECT_FALSE(Proche(image.pixelColor(0, 0), c.couleur));
        }
        // A middle cell, or a row that is only hovered, has no bar.
        QImage milieu = soutien_gui::ImageBlanche(120, 24);
        // Only the position changes and the state stays selected, so a missing bar is due to the
        // position. The drawing goes to a fresh image because the first one still holds the bar.
        option.viewItemPosition = QStyleOptionViewItem::Middle;
        {
            QPainter painter(&milieu);
            Style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &widget);
        }
        EXPECT_EQ(LargeurDeCouleur(milieu, 12, c.couleur), 0);
    }
}

// The accent bar on a real list view's selected row, drawn through the style.
TEST(DessinStyle, ListViewSelectedRowShowsTheAccentBar)
{
    DListView liste;
    // The guides colour, so that the bar stands apart from the selection's fill.
    liste.setProperty(DStyleProxy::DonneNomStyleSelecteurGuides(), true);
    QColor const orange(251, 169, 24);
    liste.setModel(Modele(&liste, 5));
    liste.resize(200, 150);
    // The test relies on the current row also becoming the selected one.
    liste.setCurrentIndex(liste.model()->index(1, 0));
    liste.show();
    QRect const rangee = liste.visualRect(liste.model()->index(1, 0));
    // The viewport is grabbed, not the whole view, because visualRect answers in viewport
    // coordinates; a frame around the view would shift the pixels.
    QImage const image = liste.viewport()->grab().toImage();
    int const y = rangee.center().y();
    int x = 0;
    // The bar may start after a margin, so its first column is searched for within the first 20
    // pixels; x reaching 20 means that none was found.
    while (x < 20 && !Proche(image.pixelColor(x, y), orange))
        ++x;
    // Stops the test here, since the width below is measured from x and means nothing without a
    // starting column.
    ASSERT_LT(x, 20) << "no accent pixel at the left of the selected row";
    EXPECT_EQ(LargeurDeCouleur(image, y, orange, x), 2);
    // Row 3 is not selected and does not touch row 1. Its whole rectangle is searched, so the
    // colour may not appear anywhere in it.
    QRect const autre = liste.visualRect(liste.model()->index(3, 0));
    EXPECT_EQ(soutien_gui::PixelsDeCouleur(image.copy(autre), orange, 30), 0);
}

TEST(DessinStyle, TableRowsGetNoRowPanel)
{
    // The option describes a selected row with its decoration, so the blank result hangs on the
    // widget being a QTableView.
    QTableView table;
    QImage image = soutien_gui::ImageBlanche(60, 20);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    option.showDecorationSelected = true;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    QPainter painter(&image);
    Style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &table);
    painter.end();
    EXPECT_TRUE(soutien_gui::BoiteEncre(image, Qt::white, 0).isNull());
}

// Auto-raise tool button panels: black at the alpha of the state, nothing for a
// disabled button that is off.
TEST(DessinStyle, AutoRaiseToolButtonPanels)
{
    // A combination of state flags with the alpha expected at the centre of the panel. The flags
    // are given in full, so leaving out State_Enabled is what makes a button disabled.
    struct Cas {
        char const *nom;
        QStyle::State etat;
        int alpha; // -1: nothing drawn
    };
    using S = QStyle::StateFlag;
    Cas const cas[] = {
        {"DesactiveEtEnfonce", QStyle::State(S::State_AutoRaise) | S::State_On, 15},
        {"DesactiveSurvolSeul", QStyle::State(S::State_AutoRaise) | S::State_MouseOver, -1},
        {"SurvolEtEnfonce", QStyle::State(S::State_AutoRaise) | S::State_Enabled | S::State_MouseOver | S::State_On, 30},
        {"Survol", QStyle::State(S::State_AutoRaise) | S::State_Enabled | S::State_MouseOver, 20},
        {"EnfonceSansSurvol", QStyle::State(S::State_AutoRaise) | S::State_Enabled | S::State_Sunken, 35},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QImage image(40, 40, QImage::Format_ARGB32);
        // On a transparent ground the alpha read back is the one that was painted. On white, black
        // at alpha 30 would instead give an opaque grey of 225.
        image.fill(Qt::transparent);
        QStyleOptionToolButton option;
        option.rect = image.rect();
        option.state = c.etat;
        QPainter painter(&image);
        Style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, nullptr);
        painter.end();
        QColor const centre = image.pixelColor(20, 20);
        EXPECT_EQ(centre.alpha(), c.alpha < 0 ? 0 : c.alpha);
        // The corner must be fainter than the centre, which can only be asked when something is
        // drawn: with -1 expected, an empty corner's 0 would not be less.
        if (c.alpha > 0) {
            EXPECT_LT(image.pixelColor(0, 0).alpha(), c.alpha) << "rounded corners";
        }
    }
}

TEST(DessinStyle, HeaderSectionsSeparators)
{
    for (auto position : {QStyleOptionHeader::Beginning, QStyleOptionHeader::Middle}) {
        SCOPED_TRACE(position);
        QImage image(50, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOptionHeader option;
        option.rect = image.rect();
        option.position = position;
        option.state = QStyle::State_Enabled;
        QPainter painter(&image);
        Style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, nullptr);
        painter.end();
        // The separator stands on the left edge of a section, so the first one has none and a
        // middle one has alpha 50 in column 0. The pixel at column 25 shows that the section's
        // body is left unpainted.
        EXPECT_EQ(image.pixelColor(0, 10).alpha(), position == QStyleOptionHeader::Beginning ? 0 : 50);
        EXPECT_EQ(image.pixelColor(25, 10).alpha(), 0);
    }
}

// A focused combo box shows the accent line at its bottom, 2 pixels short of each end.
TEST(DessinStyle, FocusedComboShowsTheAccentUnderline)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("élément"));
    combo.resize(160, 28);
    QImage image = soutien_gui::ImageBlanche(160, 28);
    QStyleOptionComboBox option;
    // Copies the state, palette and font of the combo box. The rectangle is then set to the
    // image's, and the focus flag is added by hand because a widget that is not shown has no
    // keyboard focus.
    option.initFrom(&combo);
    option.rect = image.rect();
    option.state |= QStyle::State_HasFocus;
    {
        QPainter painter(&image);
        Style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo);
    }
    // The image's rows end at 27, and the line is read one row above that. Column 1 lies in the 2
    // pixels left free at the end, column 80 in the middle.
    int const y = 27 - 1;
    EXPECT_FALSE(Proche(image.pixelColor(1, y), Accent()));
    EXPECT_TRUE(Proche(image.pixelColor(80, y), Accent(), 60));
    // The same option is reused with only this flag removed, so the missing line can be put down
    // to the focus.
    option.state &= ~QStyle::State_HasFocus;
    QImage sansFocus = soutien_gui::ImageBlanche(160, 28);
    {
        QPainter painter(&sansFocus);
        Style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo);
    }
    EXPECT_FALSE(Proche(sansFocus.pixelColor(80, y), Accent(), 60));
}

// A default push button is filled with the accent and labelled in white.
TEST(DessinStyle, DefaultButtonIsAccentFilled)
{
    // Declared before its buttons so that it is destroyed after them. In the other order the
    // window would delete its children first, and these live on the stack.
    QWidget fenetre;
    QPushButton bouton(QStringLiteral("OK"), &fenetre);
    bouton.setDefault(true);
    bouton.resize(100, 32);
    QPushButton ordinaire(QStringLiteral("Non"), &fenetre);
    ordinaire.resize(100, 32);
    fenetre.show();
    QImage const image = bouton.grab().toImage();
    // Column 8 at mid-height lies inside the border and well to the left of the centred label, so
    // it reads the fill alone. White is then searched for over the whole button and comes from the
    // label.
    EXPECT_TRUE(Proche(image.pixelColor(8, 16), Accent()));
    EXPECT_GT(soutien_gui::PixelsDeCouleur(image, Qt::white, 30), 0);
    QImage const autre = ordinaire.grab().toImage();
    EXPECT_FALSE(Proche(autre.pixelColor(8, 16), Accent()));
}

// The selected tab: white rounded shape with the accent line along its top; an
// ordinary tab gets only a separator on its right.
TEST(DessinStyle, TabShapes)
{
    QImage image(120, 30, QImage::Format_ARGB32);
    // The grey keeps the tab's white recognisable: (240, 240, 240) is 45 away from white in total,
    // beyond the tolerances of 6 and 12 used below.
    image.fill(QColor(240, 240, 240));
    QStyleOptionTab option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    // No widget is passed to the style, so the palette has to come with the option.
    option.palette = QApplication::palette();
    {
        QPainter painter(&image);
        Style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, nullptr);
    }
    EXPECT_TRUE(Proche(image.pixelColor(60, 0), Accent(), 60));
    EXPECT_TRUE(Proche(image.pixelColor(60, 20), Qt::white, 6));
    EXPECT_TRUE(Proche(image.pixelColor(60, 27), Qt::white, 6));
    // The top corners are rounded, the bottom ones square.
    EXPECT_FALSE(Proche(image.pixelColor(2, 2), Qt::white, 6));
    EXPECT_TRUE(Proche(image.pixelColor(3, 27), Qt::white, 12));

    QImage ordinaire(120, 30, QImage::Format_ARGB32);
    ordinaire.fill(Qt::transparent);
    option.state = QStyle::State_Enabled;
    {
        QPainter painter(&ordinaire);
        Style()->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, nullptr);
    }
    // The separator is in the last column and shorter than the tab: present at mid-height, absent
    // at row 3. The empty centre shows that an ordinary tab has no fill.
    EXPECT_GT(ordinaire.pixelColor(119, 15).alpha(), 0);
    EXPECT_EQ(ordinaire.pixelColor(119, 3).alpha(), 0);
    EXPECT_EQ(ordinaire.pixelColor(60, 15).alpha(), 0);
}

// Mean over the whole image, from 0 to 255: 4 opaque pixels out of 16 give 63.75. The image must
// have at least one pixel, since the sum is divided by their number.
double AlphaMoyen(QImage const &image)
{
    double somme = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            somme += image.pixelColor(x, y).alpha();
    return somme / (image.width() * image.height());
}

QImage DessinSansFond(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the window's background out of the image.
    // That background would make the pixels opaque and hide the opacity being measured.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A disabled "DStyleProxyMonochrome" widget draws its control elements at 0.55.
TEST(DessinStyle, DisabledMonochromeWidgetIsDrawnAtReducedOpacity)
{
    QPushButton reference(QStringLiteral("Monochrome"));
    reference.resize(140, 32);
    reference.setEnabled(false);
    QPushButton monochrome(QStringLiteral("Monochrome"));
    monochrome.resize(140, 32);
    monochrome.setEnabled(false);
    monochrome.setProperty(DStyleProxy::DonneNomAttributPourStyleMonochrome(), true);
    // Both buttons have the same text, size and state and differ only by the property, so the
    // ratio of their means isolates the reduction.
    double const plein = AlphaMoyen(DessinSansFond(reference));
    double const attenue = AlphaMoyen(DessinSansFond(monochrome));
    // The reference is the divisor below, so an empty drawing has to stop the test.
    ASSERT_GT(plein, 0);
    EXPECT_NEAR(attenue / plein, 0.55, 0.08);
    // Once both are enabled the ratio must return to 1, which shows that the property alone fades
    // nothing.
    monochrome.setEnabled(true);
    reference.setEnabled(true);
    EXPECT_NEAR(AlphaMoyen(DessinSansFond(monochrome)) / AlphaMoyen(DessinSansFond(reference)), 1.0, 0.02);
}

// Item texts: a known tag pair is drawn as rich text (the tags vanish, the word is
// bold); a lone "<" goes to the base; markup that nothing closes is drawn as plain
// text, tags included; an image named by the text is never loaded.
TEST(DessinStyle, ItemTextsAsRichOrPlainText)
{
    // Draws a text in the application's font and returns the box around its ink; the width of that
    // box tells whether the tags were interpreted or drawn as characters.
    auto encre = [](QString const &texte) {
        QImage image = soutien_gui::ImageBlanche(400, 30);
        QPainter painter(&image);
        painter.setFont(QApplication::font());
        Style()->drawItemText(&painter, image.rect(), Qt::AlignLeft | Qt::AlignVCenter, QApplication::palette(), true,
                              texte, QPalette::WindowText);
        painter.end();
        return soutien_gui::BoiteEncre(image);
    };
    QFontMetrics const m(QApplication::font());
    QFont grasPolice(QApplication::font());
    grasPolice.setBold(true);
    // Measured with the bold font, so a matching width shows both that the tags are gone and that
    // the word is bold. The few pixels allowed cover the blank space at the sides of glyphs, which
    // an advance includes and ink does not.
    int const mot = QFontMetrics(grasPolice).horizontalAdvance(QStringLiteral("Mot"));
    QRect const gras = encre(QStringLiteral("<b>Mot</b>"));
    EXPECT_NEAR(gras.width(), mot, 3);
    QRect const inferieur = encre(QStringLiteral("a < b"));
    EXPECT_NEAR(inferieur.width(), m.boundingRect(QStringLiteral("a < b")).width(), 3);
    QRect const ouvert = encre(QStringLiteral("<b>ouvert"));
    EXPECT_NEAR(ouvert.width(), m.horizontalAdvance(QStringLiteral("<b>ouvert")), 4);

    // Removes the folder and the image when it goes out of scope, so it has to outlive the loop
    // that names the file.
    QTemporaryDir dossier;
    QImage rouge(24, 24, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    QString const chemin = dossier.filePath(QStringLiteral("rouge.png"));
    // The file must really exist, otherwise the absence of red below would prove nothing about
    // loading.
    ASSERT_TRUE(rouge.save(chemin));
    // Self-closing, so that the interpreter leaves them to Qt's rich text.
    for (QString const &texte : {QStringLiteral("<b>x</b><img src=\"%1\"/>").arg(chemin),
                                 QStringLiteral("<b>x</b><img src=\"file://%1\" width=\"24\"/>").arg(chemin),
                                 QStringLiteral("<b>x</b><img src=\":/Images/Zoom.svg\"/>"),
                                 QStringLiteral("<b>x</b><table background=\"%1\"><tr><td>t</td></tr></table>").arg(chemin)}) {
        SCOPED_TRACE(texte.toStdString());
        QImage image = soutien_gui::ImageBlanche(200, 40);
        QPainter painter(&image);
        Style()->drawItemText(&painter, image.rect(), Qt::AlignLeft, QApplication::palette(), true, texte,
                              QPalette::WindowText);
        painter.end();
        EXPECT_EQ(soutien_gui::PixelsDeCouleur(image, Qt::red, 60), 0);
        EXPECT_LT(soutien_gui::BoiteEncre(image).width(), 60) << "the text only, not the markup";
    }
    // An escaped tag shows its characters.
    QRect const echappe = encre(QStringLiteral("&lt;i&gt; <b>x</b>"));
    // Wider than the characters "<i> " alone, because the bold x follows them; had the escaped tag
    // been taken as markup, little more than the x would remain.
    EXPECT_GT(echappe.width(), m.horizontalAdvance(QStringLiteral("<i> ")));
}

// A rich-text menu shows the label 32 pixels from the item's left and the
// shortcut drawn by the base style; without the check column, 4 pixels.
TEST(DessinStyle, RichMenuItemLabelAndShortcut)
{
    for (bool sansCoche : {false, true}) {
        SCOPED_TRACE(sansCoche);
        // A plain widget is enough, as the style is given its rich-text settings through the
        // properties set here.
        QWidget menu;
        menu.setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
        if (sansCoche)
            menu.setProperty(DStyleProxy::DonneNomAttributMenuCochableSansLaSectionACocher(), true);
        MapDeRegles regles;
        regles[eContexteNormal] = DStyleProxy::DonneReglesDeBase();
        menu.setProperty(DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche(), QVariant::fromValue(regles));
        QImage image = soutien_gui::ImageBlanche(300, 24);
        QStyleOptionMenuItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        option.fontMetrics = QFontMetrics(option.font);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        // The tab character separates the label from the shortcut, as in Qt's own menu texts.
        option.text = QStringLiteral("<b>Gras</b>\tCtrl+G");
        option.maxIconWidth = 16;
        option.reservedShortcutWidth = 60;
        {
            QPainter painter(&image);
            painter.setFont(option.font);
            Style()->drawControl(QStyle::CE_MenuItem, &option, &painter, &menu);
        }
        QRect const encre = soutien_gui::BoiteEncre(image);
        ASSERT_FALSE(encre.isNull());
        // The ink may start up to 3 pixels later, from 32 to 35 or from 4 to 7, since a glyph can
        // leave a little space before its first stroke.
        int const attendu = sansCoche ? 4 : 32;
        EXPECT_GE(encre.left(), attendu);
        EXPECT_LE(encre.left(), attendu + 3);
        // The label starts at the left and is far too short to reach column 200, so ink beyond it
        // comes from the shortcut.
        EXPECT_GT(encre.right(), 200) << "the shortcut on the right";
    }
}

// The chevron replaces the down arrow, unless the widget asks for no menu arrow;
// a horizontal line frame is drawn by the common style.
TEST(DessinStyle, ChevronAndLineFrames)
{
    for (bool sansFleche : {false, true}) {
        SCOPED_TRACE(sansFleche);
        QWidget widget;
        if (sansFleche)
            widget.setProperty(DStyleProxy::DonneNomStyleDesactiveFlecheMenuBouton(), true);
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QStyleOption option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        QPainter painter(&image);
        Style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, &widget);
        painter.end();
        // One comparison covers both cases: some ink when the arrow is wanted, none at all when
        // the property turns it off.
        EXPECT_EQ(AlphaMoyen(image) > 0, !sansFleche);
    }
    QImage ligne(60, 10, QImage::Format_ARGB32);
    ligne.fill(Qt::transparent);
    QStyleOptionFrame cadre;
    cadre.rect = ligne.rect();
    cadre.frameShape = QFrame::HLine;
    cadre.state = QStyle::State_Sunken;
    cadre.lineWidth = 1;
    cadre.palette = QApplication::palette();
    QPainter painter(&ligne);
    Style()->drawControl(QStyle::CE_ShapedFrame, &cadre, &painter, nullptr);
    painter.end();
    // Only asks that the frame leaves some ink; neither its colour nor its position is fixed here.
    EXPECT_GT(AlphaMoyen(ligne), 0);
}

// Icons of a button marked "DStyleProxy" fade when it is disabled or cannot be
// checked, unless it is marked checkable for the style.
TEST(DessinStyle, ButtonIconsFade)
{
    // The button's settings and the alpha expected for an opaque black icon, where 255 means that
    // it is drawn unchanged. The marked case is not checkable, so only the property keeps its icon
    // from fading.
    struct Cas {
        char const *nom;
        bool active;
        bool cochable;
        bool marqueCochable;
        int alpha;
    };
    Cas const cas[] = {
        {"Desactive", false, true, false, 89},
        {"NonCochable", true, false, false, 89},
        {"Cochable", true, true, false, 255},
        {"MarqueCochable", true, false, true, 255},
    };
    QPixmap noir(8, 8);
    noir.fill(Qt::black);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QPushButton bouton;
        bouton.setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
        bouton.setEnabled(c.active);
        bouton.setCheckable(c.cochable);
        if (c.marqueCochable)
            bouton.setProperty(DStyleProxy::DonneNomAttributPourStyleBoutonCheckable(), true);
        {
            // drawControl makes the button current, as the base style's buttons do.
            QImage brouillon(8, 8, QImage::Format_ARGB32);
            // This pass must come before drawItemPixmap, which has no widget parameter and could
            // not otherwise tell which button the icon belongs to. It goes to a scratch image that
            // is never read, so the bevel adds nothing to the alpha measured below, and the button
            // outlives the block because the second call still concerns it.
            QPainter painter(&brouillon);
            QStyleOptionButton option;
            option.rect = brouillon.rect();
            Style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, &bouton);
        }
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Style()->drawItemPixmap(&painter, image.rect(), Qt::AlignCenter, noir);
        painter.end();
        EXPECT_NEAR(image.pixelColor(4, 4).alpha(), c.alpha, 2);
    }
}

} // namespace
