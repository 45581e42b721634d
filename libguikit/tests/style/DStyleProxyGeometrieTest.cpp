/*
 * Compares DStyleProxy with a plain Fusion style built beside it. The geometry tests ask both for
 * the same metric, rectangle or size and expect Fusion's answer, either unchanged or altered by a
 * stated amount. Most special behaviours are switched on by a dynamic property on the widget, read
 * when the style is queried, so a test marks the widget first and asks afterwards. The metric
 * cases also depend on a shared font modulator that the test sets and then puts back. The last
 * test checks no values: it passes when all its calls return.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTableView>

#include "libguikit/core/ModulateurFont.h"
#include "libguikit/style/DStyleProxy.h"

namespace {

// The proxy under test and a plain Fusion beside it, for the base values.
struct Styles {
    // The proxy is handed a Fusion object of its own instead of sharing the one below, which its
    // unique_ptr deletes whatever the proxy does with its base.
    std::unique_ptr<DStyleProxy> proxy{new DStyleProxy(QStyleFactory::create(QStringLiteral("Fusion")))};
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
};

// Sets a dynamic property to true. An unmarked widget here has no such property at all, which is a
// different state from one set to false.
void Marque(QWidget &w, char const *nom)
{
    w.setProperty(nom, true);
}

// One row of the metric table: the properties to put on the widget and how the proxy's value must
// derive from Fusion's.
struct CasMetrique {
    char const *nom;
    QStyle::PixelMetric metrique;
    // Up to two property names; an unused slot is nullptr and the test's loop skips it.
    char const *proprietes[2];
    // The expected value from Fusion's: f(base).
    int (*attendu)(int base);
};

int Identique(int b) { return b; }
int Zero(int) { return 0; }
// The divisor must stay equal to the modulator that the test sets. The cast truncates: a base of
// 13 gives 10.4, hence 10.
int Module(int b) { return static_cast<int>(b / 1.25); }
// The halving is an integer division made before the modulator is applied, and the order shows in
// the result: a base of 5 gives 2, then 1.6, hence 1, whereas dividing 5 by 2.5 would give 2.
int DemiModule(int b) { return static_cast<int>((b / 2) / 1.25); }

// The rows work by contrast: the same metric appears with and without its property. The reduced
// check box spacing halves the value only together with the "DStyleProxy" property; alone it
// leaves Fusion's value. The names become test names, so they must be unique and made of letters,
// digits or underscores.
CasMetrique const kCasMetriques[] = {
    {"DecalageHorizontalSansAttribut", QStyle::PM_ButtonShiftHorizontal, {nullptr, nullptr}, Zero},
    {"DecalageVerticalSansAttribut", QStyle::PM_ButtonShiftVertical, {nullptr, nullptr}, Identique},
    {"DecalageVerticalSansDecalage", QStyle::PM_ButtonShiftVertical, {"DStyleProxyBoutonSansDecalage", nullptr}, Zero},
    {"IndicateurSansMarque", QStyle::PM_IndicatorWidth, {nullptr, nullptr}, Identique},
    {"IndicateurMarqueModule", QStyle::PM_IndicatorWidth, {"DStyleProxy", nullptr}, Module},
    {"IndicateurHauteurMarque", QStyle::PM_IndicatorHeight, {"DStyleProxy", nullptr}, Module},
    {"RadioMarque", QStyle::PM_ExclusiveIndicatorWidth, {"DStyleProxy", nullptr}, Module},
    {"EspacementCaseMarque", QStyle::PM_CheckBoxLabelSpacing, {"DStyleProxy", nullptr}, Module},
    {"EspacementCaseReduit", QStyle::PM_CheckBoxLabelSpacing,
     {"DStyleProxy", "DStyleProxyEspacementReduitCaseCochay"}, DemiModule},
    {"EspacementReduitSeulSansEffet", QStyle::PM_CheckBoxLabelSpacing,
     {"DStyleProxyEspacementReduitCaseCochay", nullptr}, Identique},
    {"EspacementRadioMarque", QStyle::PM_RadioButtonLabelSpacing, {"DStyleProxy", nullptr}, Module},
};

class Metriques : public ::testing::TestWithParam<CasMetrique> {};

TEST_P(Metriques, PropertiesAgainstFusion)
{
    // The modulator belongs to a single shared instance, so this value would reach every later
    // test in the program if it were not set back to 1.0 at the end. The checks in between are
    // EXPECT and not ASSERT, so a failed comparison still reaches that reset.
    RoutinesGeneralesQt::ModulateurFont::Instance()->PrendsModulateur(1.25);
    Styles s;
    CasMetrique const &c = GetParam();
    QCheckBox widget;
    for (char const *p : c.proprietes)
        if (p != nullptr)
            Marque(widget, p);
    // Fusion is asked with the same marked widget, so whatever it derives from the widget itself
    // is in both values and only the proxy's change remains.
    int const base = s.fusion->pixelMetric(c.metrique, nullptr, &widget);
    EXPECT_EQ(s.proxy->pixelMetric(c.metrique, nullptr, &widget), c.attendu(base));
    // Without a widget, the base style's value.
    EXPECT_EQ(s.proxy->pixelMetric(c.metrique, nullptr, nullptr), s.fusion->pixelMetric(c.metrique));
    RoutinesGeneralesQt::ModulateurFont::Instance()->PrendsModulateur(1.0);
}

// The generator names each case after its row, so a failure reads
// DStyleProxy/Metriques.PropertiesAgainstFusion/RadioMarque instead of ending in a bare index.
INSTANTIATE_TEST_SUITE_P(DStyleProxy, Metriques, ::testing::ValuesIn(kCasMetriques),
                         [](auto const &i) { return std::string(i.param.nom); });

TEST(DStyleProxy, ComboWithoutArrowGivesTheArrowPlaceToTheField)
{
    Styles s;
    QComboBox combo;
    combo.resize(160, 26);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = QRect(0, 0, 160, 26);
    // Both rectangles are taken before the combo is marked; they are the reference for the widened
    // field.
    QRect const champ = s.proxy->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    QRect const fleche = s.proxy->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo);
    // With an empty arrow the widening expected below could be zero and the comparison would prove
    // nothing, so the test stops here.
    ASSERT_FALSE(fleche.isEmpty());
    Marque(combo, DStyleProxy::DonneNomAttributStyleComboBoxSansFleche());
    // The option has not changed since the first queries. Only the property on the widget has, so
    // the style must read it at each call.
    EXPECT_TRUE(s.proxy->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &combo).isNull());
    QRect const elargi = s.proxy->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    EXPECT_EQ(elargi.left(), champ.left());
    // The field grows to the right by exactly the arrow's width while its left edge stays. The
    // frame checked next remains Fusion's.
    EXPECT_EQ(elargi.right(), champ.right() + fleche.width());
    EXPECT_EQ(s.proxy->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, &combo),
              s.fusion->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxFrame, &combo));
}

TEST(DStyleProxy, SubElementRectangles)
{
    Styles s;
    QStyleOptionViewItem item;
    item.rect = QRect(0, 0, 100, 20);
    item.features = QStyleOptionViewItem::HasCheckIndicator;
    QRect const base = s.fusion->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, nullptr);
    QRect const centre = s.proxy->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, nullptr);
    // An indicator without text is centred in the item's width only. If it were 14 wide in this
    // 100 pixel item, its left edge would be at 43; its top and size stay as Fusion gives them.
    EXPECT_EQ(centre.left(), (100 - base.width()) / 2);
    EXPECT_EQ(centre.top(), base.top());
    EXPECT_EQ(centre.size(), base.size());
    // Text in the item turns the centring off, and the answer is Fusion's again.
    item.text = QStringLiteral("texte");
    EXPECT_EQ(s.proxy->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, nullptr),
              s.fusion->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, nullptr));

    QStyleOptionFrame champ;
    champ.rect = QRect(10, 5, 200, 24);
    // Four pixels come off each side and nothing off the height: the left edge goes from 10 to 14
    // and the width from 200 to 192.
    EXPECT_EQ(s.proxy->subElementRect(QStyle::SE_LineEditContents, &champ, nullptr), QRect(14, 5, 192, 24));

    QTableView table;
    QStyleOptionViewItem decor;
    decor.rect = QRect(0, 0, 100, 20);
    decor.features = QStyleOptionViewItem::HasDecoration;
    decor.decorationSize = QSize(16, 16);
    QStyleOptionViewItem decale(decor);
    // QRect::setLeft keeps the right edge, so the rectangle becomes 99 wide instead of moving.
    // Fusion's answer for it is what the proxy must give for the untouched option in a table view.
    decale.rect.setLeft(1);
    EXPECT_EQ(s.proxy->subElementRect(QStyle::SE_ItemViewItemDecoration, &decor, &table),
              s.fusion->subElementRect(QStyle::SE_ItemViewItemDecoration, &decale, &table));
}

TEST(DStyleProxy, SizesFromContents)
{
    Styles s;
    QStyleOptionMenuItem barre;
    // The result is 26 wider and 13 taller than the contents passed in: 50 becomes 76 and 20
    // becomes 33.
    EXPECT_EQ(s.proxy->sizeFromContents(QStyle::CT_MenuBarItem, &barre, QSize(50, 20), nullptr), QSize(76, 33));

    QStyleOptionViewItem item;
    item.rect = QRect(0, 0, 100, 20);
    item.text = QStringLiteral("x");
    item.features = QStyleOptionViewItem::HasDisplay;
    QSize const base = s.fusion->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), nullptr);
    // An item with text alone is 4 pixels taller than in Fusion. Once it has an icon, below, the
    // extra height is gone.
    EXPECT_EQ(s.proxy->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), nullptr), base + QSize(0, 4));
    QPixmap image(16, 16);
    image.fill(Qt::red);
    item.icon = QIcon(image);
    item.features |= QStyleOptionViewItem::HasDecoration;
    item.decorationSize = QSize(16, 16);
    EXPECT_EQ(s.proxy->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), nullptr),
              s.fusion->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), nullptr));

    QMenu menu;
    // The menu's maximum height caps the height of its entries when the scrolling property is set.
    // Fusion's own height is first checked to exceed 12, otherwise the cap would have had no
    // effect to show.
    menu.setMaximumHeight(12);
    Marque(menu, DStyleProxy::DonneNomAttributPourStyleScrolling());
    QStyleOptionMenuItem entree;
    entree.initFrom(&menu);
    entree.text = QStringLiteral("entrée");
    EXPECT_GT(s.fusion->sizeFromContents(QStyle::CT_MenuItem, &entree, QSize(80, 20), &menu).height(), 12);
    EXPECT_EQ(s.proxy->sizeFromContents(QStyle::CT_MenuItem, &entree, QSize(80, 20), &menu).height(), 12);
    EXPECT_EQ(s.proxy->styleHint(QStyle::SH_Menu_Scrollable, nullptr, &menu), 1);
    EXPECT_EQ(s.proxy->styleHint(QStyle::SH_ComboBox_Popup, nullptr, nullptr), 0);
}

// A rich-text menu item measures its rewritten text plus the check column and
// margins; a plain one keeps the base width apart from the elided line's.
TEST(DStyleProxy, RichMenuItemWidth)
{
    Styles s;
    QMenu menu;
    // Rich text in a menu needs two properties: this flag and the table of rules, which is keyed
    // by context and set just below.
    Marque(menu, DStyleProxy::DonneNomProprietePossedeRegleTexteRiche());
    MapDeRegles regles;
    regles[eContexteNormal] = DStyleProxy::DonneReglesDeBase();
    menu.setProperty(DStyleProxy::DonneNomProprieteEnsembleReglesTexteRiche(), QVariant::fromValue(regles));
    QStyleOptionMenuItem entree;
    entree.initFrom(&menu);
    // QStyleOptionMenuItem has a font member of its own that initFrom does not fill, so it is set
    // here and the expected width is measured with the same font.
    entree.font = QApplication::font();
    entree.text = QStringLiteral("un <b>mot</b>");
    int const riche = s.proxy->sizeFromContents(QStyle::CT_MenuItem, &entree, QSize(60, 20), &menu).width();
    QFontMetrics const m(entree.font);
    QFont gras(entree.font);
    gras.setBold(true);
    // Each run is measured in the font it is shown in, and the tags themselves add no width.
    // Advances are whole pixels per run, so the sum can differ slightly from a real layout, hence
    // the tolerance of 3.
    int const attendu = m.horizontalAdvance(QStringLiteral("un ")) + QFontMetrics(gras).horizontalAdvance(QStringLiteral("mot")) + 71;
    EXPECT_NEAR(riche, attendu, 3);
    // Malformed markup is measured as plain text, without throwing.
    entree.text = QStringLiteral("<b>ouvert");
    EXPECT_GT(s.proxy->sizeFromContents(QStyle::CT_MenuItem, &entree, QSize(60, 20), &menu).width(), 0);
}

// Hooks fed with null widgets, options of another type, empty rectangles and
// huge texts: the base style's answer or nothing drawn, never a crash.
TEST(DStyleProxy, HooksSurviveHostileArguments)
{
    Styles s;
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An option of the base type, with an empty rectangle: qstyleoption_cast to a more specific
    // option gives null for it, and the hooks must cope with that.
    QStyleOption simple;
    simple.rect = QRect();
    QStyleOptionComplex complexe;
    // Well-formed markup of 8 characters repeated 100000 times, so 800000 characters.
    QString const enorme = QStringLiteral("<b>x</b>").repeated(100000);
    // The loops below walk the style enumerations by integer, so each element between the two
    // bounds is tried, including those the proxy does not treat specially.
    for (int e = QStyle::PE_Frame; e <= int(QStyle::PE_PanelMenu); ++e) {
        s.proxy->drawPrimitive(QStyle::PrimitiveElement(e), &simple, &painter, nullptr);
        s.proxy->drawPrimitive(QStyle::PrimitiveElement(e), nullptr, &painter, nullptr);
    }
    for (int e = QStyle::CE_PushButton; e <= int(QStyle::CE_ShapedFrame); ++e) {
        s.proxy->drawControl(QStyle::ControlElement(e), &simple, &painter, nullptr);
        QPushButton bouton;
        bouton.setProperty(DStyleProxy::DonneNomAttributPourStyleMonochrome(), true);
        s.proxy->drawControl(QStyle::ControlElement(e), &simple, &painter, &bouton);
    }
    for (int c = QStyle::CC_SpinBox; c <= int(QStyle::CC_MdiControls); ++c) {
        s.proxy->drawComplexControl(QStyle::ComplexControl(c), &complexe, &painter, nullptr);
        // Sub-control values are bit flags reused from one complex control to another, so each of
        // these three is also tried on controls it was not meant for.
        for (int sc : {QStyle::SC_ComboBoxArrow, QStyle::SC_ComboBoxEditField, QStyle::SC_ToolButtonMenu})
            (void)s.proxy->subControlRect(QStyle::ComplexControl(c), &complexe, QStyle::SubControl(sc), nullptr);
    }
    for (int e = QStyle::SE_PushButtonContents; e <= int(QStyle::SE_ItemViewItemFocusRect); ++e) {
        (void)s.proxy->subElementRect(QStyle::SubElement(e), &simple, nullptr);
        (void)s.proxy->subElementRect(QStyle::SubElement(e), nullptr, nullptr);
    }
    QMenu menu;
    // The flag is set without a table of rules beside it, so the style finds a menu that announces
    // rich text and gives no rules.
    menu.setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
    for (int t = QStyle::CT_PushButton; t <= int(QStyle::CT_ItemViewItem); ++t) {
        (void)s.proxy->sizeFromContents(QStyle::ContentsType(t), &simple, QSize(10, 10), nullptr);
        (void)s.proxy->sizeFromContents(QStyle::ContentsType(t), &simple, QSize(10, 10), &menu);
    }
    QStyleOptionMenuItem item;
    item.text = enorme;
    (void)s.proxy->sizeFromContents(QStyle::CT_MenuItem, &item, QSize(10, 10), &menu);
    s.proxy->drawControl(QStyle::CE_MenuItem, &item, &painter, &menu);
    s.proxy->drawItemText(&painter, QRect(), Qt::AlignLeft, QPalette(), true, enorme);
    s.proxy->drawItemText(&painter, QRect(0, 0, 64, 64), Qt::AlignLeft, QPalette(), true, enorme);
    // The calls around this one vary one argument at a time: an empty rectangle, a huge text, an
    // unclosed tag, a null pixmap and a null painter.
    s.proxy->drawItemText(&painter, QRect(0, 0, 64, 64), Qt::AlignLeft, QPalette(), true, QStringLiteral("<b>x"));
    s.proxy->drawItemPixmap(&painter, QRect(), Qt::AlignCenter, QPixmap());
    s.proxy->drawItemText(nullptr, QRect(0, 0, 64, 64), Qt::AlignLeft, QPalette(), true, QStringLiteral("<b>x</b>"));
    painter.end();
    SUCCEED();
}

} // namespace
