// The toolkit's combo boxes, driven offscreen under the application style: the
// delegate's separators, hidden first item and row heights; the undecorated combo;
// the rich elided combo; the search field with its modes; the token line edit and
// the token combo.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidgetAction>

#include "libcorekit/platform/InfosApplication.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DComboBoxAvecDLabelElision.h"
#include "libguikit/core/DComboJetonable.h"
#include "libguikit/core/DLineEditJetonable.h"
#include "libguikit/tests/core/SoutienGui.h"
#include "libguikit/tests/core/StyleToolkit.h"

namespace {

using soutien_gui::AvecStyleToolkit;

// Windows 10 (build 19045) for the duration of a scope, then the default again.
struct AvantWindows11 {
    // Fakes the system version with a fixed record. The lambda captures nothing, so it holds no
    // reference to this object and can be called at any time while it is installed.
    AvantWindows11()
    {
        MetsSourceVersionOS([] {
            EnregistrementVersionOS v;
            v.majeur = 10;
            v.build = 19045;
            return v;
        });
    }
    // Null brings back the default source, not the one that was installed before. Scopes of this
    // type therefore do not nest: the end of an inner one would also end the effect of the outer
    // one.
    ~AvantWindows11() { MetsSourceVersionOS(nullptr); }
    // A copy would reset the version source in its own destructor, while the first object still
    // counts on it.
    AvantWindows11(AvantWindows11 const &) = delete;
    AvantWindows11 &operator=(AvantWindows11 const &) = delete;
};

// Builds by hand the option that a view would pass to its delegate, so that a test can call
// sizeHint and paint directly with a rectangle of its choice.
QStyleOptionViewItem OptionVue(QAbstractItemView *vue, QRect rect)
{
    QStyleOptionViewItem option;
    option.initFrom(vue->viewport());
    // Must come after initFrom, which fills the rectangle with the viewport's own.
    option.rect = rect;
    option.widget = vue;
    // initFrom sets the font metrics but not the view item's font, so the font is given separately
    // for delegates that measure text with it.
    option.font = vue->font();
    return option;
}

// --- DComboBox and its delegate -------------------------------------------

class ComboDeleguay : public AvecStyleToolkit {};

struct CasRangee {
    char const *nom;
    // A QVariant rather than a string, so that a case can also put a number, or nothing, under the
    // role.
    QVariant description;
    bool separateur;
};

// The same row is a separator only for the exact string: a capital letter, a trailing space, a
// number or an absent description leaves an ordinary row.
CasRangee const kCasRangees[] = {
    {"MotExact", QStringLiteral("separator"), true},
    {"Majuscule", QStringLiteral("Separator"), false},
    {"AvecEspace", QStringLiteral("separator "), false},
    {"Entier", QVariant(5), false},
    {"Vide", QVariant(), false},
};

TEST_F(ComboDeleguay, SeparatorRowsAreThreePixelsHighAndSpanTheViewport)
{
    for (CasRangee const &c : kCasRangees) {
        SCOPED_TRACE(c.nom);
        // A new combo for each case, so that the description written for one case cannot reach the
        // next.
        DComboBox combo;
        combo.addItems({QStringLiteral("un"), QStringLiteral("deux")});
        // Qt's own insertSeparator marks a row through this same role. Writing the role by hand
        // lets the test try values that Qt would not write.
        combo.setItemData(1, c.description, Qt::AccessibleDescriptionRole);
        auto *deleguay = qobject_cast<DComboBoxDeleguay *>(combo.view()->itemDelegate());
        ASSERT_NE(deleguay, nullptr);
        // The view is made much wider than the 50-pixel option, so that a line drawn over the
        // viewport can be told from one that stays inside the option.
        combo.view()->resize(200, 100);
        QModelIndex const index = combo.model()->index(1, 0);
        QSize const taille = deleguay->sizeHint(OptionVue(combo.view(), QRect(0, 0, 50, 3)), index);
        if (!c.separateur) {
            // An ordinary row needs at least the line height of the view's font plus 4 pixels.
            EXPECT_GE(taille.height(), QFontMetrics(combo.view()->font()).height() + 4);
            continue;
        }
        // The width of 1 asks for next to no room, so a separator does not widen the list; the
        // line gets its length when it is painted.
        EXPECT_EQ(taille, QSize(1, 3));
        // The line is drawn across the viewport, beyond the option's 50 pixels.
        QImage image = soutien_gui::ImageBlanche(combo.view()->viewport()->width(), 3);
        {
            // The inner block destroys the painter, which ends the painting, before the image is
            // examined.
            QPainter painter(&image);
            deleguay->paint(&painter, OptionVue(combo.view(), QRect(0, 0, 50, 3)), index);
        }
        QRect const encre = soutien_gui::BoiteEncre(image, Qt::white, 20);
        ASSERT_FALSE(encre.isNull());
        // The option covers x from 0 to 49, so ink beyond 150 can only come from a line drawn over
        // the viewport's width.
        EXPECT_GT(encre.right(), 150);
        EXPECT_LE(encre.height(), 3);
    }
}

TEST_F(ComboDeleguay, InsertSeparatorMakesASeparatorRow)
{
    DComboBox combo;
    combo.addItem(QStringLiteral("un"));
    // With one item present, index 1 is the end of the list: the separator becomes row 1 and the
    // item added next becomes row 2.
    combo.insertSeparator(1);
    combo.addItem(QStringLiteral("deux"));
    EXPECT_TRUE(DComboBoxDeleguay::EstSeparateur(combo.model()->index(1, 0)));
    EXPECT_FALSE(DComboBoxDeleguay::EstSeparateur(combo.model()->index(2, 0)));
    // An invalid index answers false, so EstSeparateur can be asked about an index that points at
    // no row.
    EXPECT_FALSE(DComboBoxDeleguay::EstSeparateur(QModelIndex()));
}

TEST_F(ComboDeleguay, HiddenFirstItemTakesNoRoomButStaysSelectable)
{
    DComboBox combo;
    EXPECT_FALSE(combo.PremierElementCachay());
    combo.addItems({QStringLiteral("caché"), QStringLiteral("deux"), QStringLiteral("trois")});
    combo.CachePremierElement();
    EXPECT_TRUE(combo.PremierElementCachay());
    auto *deleguay = combo.view()->itemDelegate();
    QStyleOptionViewItem const option = OptionVue(combo.view(), QRect(0, 0, 100, 20));
    // The first row is hidden by its size alone. It stays in the model, so the indexes of the
    // other rows do not shift.
    EXPECT_EQ(deleguay->sizeHint(option, combo.model()->index(0, 0)), QSize(0, 0));
    EXPECT_GT(deleguay->sizeHint(option, combo.model()->index(1, 0)).height(), 0);
    // Because the row is still in the model, it can be made current and its text is then the
    // combo's text.
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("caché"));

    // Shown in the pop-up list, the first row has no height.
    QWidget fenetre;
    auto *c = new DComboBox(&fenetre);
    c->addItems({QStringLiteral("caché"), QStringLiteral("deux")});
    c->CachePremierElement();
    soutien_gui::MontreEtActive(fenetre);
    c->showPopup();
    // Lets the pop-up be laid out before its row rectangles are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(c->view()->visualRect(c->model()->index(0, 0)).height(), 0);
    EXPECT_GT(c->view()->visualRect(c->model()->index(1, 0)).height(), 0);
    c->hidePopup();
}

TEST_F(ComboDeleguay, RowHeightFollowsTheItemFont)
{
    DComboBox combo;
    combo.addItems({QStringLiteral("petit"), QStringLiteral("grand"), QStringLiteral("bizarre")});
    QFont grande = combo.font();
    // Much larger than the usual interface font, so a row measured with the wrong font gives a
    // clearly different height.
    grande.setPixelSize(40);
    combo.setItemData(1, grande, Qt::FontRole);
    // Data of an unexpected type under the font role counts as no font.
    combo.setItemData(2, QStringLiteral("pas une police"), Qt::FontRole);
    auto *deleguay = combo.view()->itemDelegate();
    QStyleOptionViewItem const option = OptionVue(combo.view(), QRect(0, 0, 100, 20));
    // The row that carries its own font is measured with that font, not with the one in the
    // option.
    EXPECT_GE(deleguay->sizeHint(option, combo.model()->index(1, 0)).height(), QFontMetrics(grande).height() + 4);
    int const normale = deleguay->sizeHint(option, combo.model()->index(0, 0)).height();
    // Row 2 holds a string under the font role and must come out exactly as high as row 0, which
    // has nothing there.
    EXPECT_EQ(deleguay->sizeHint(option, combo.model()->index(2, 0)).height(), normale);
    // Keeps the first check meaningful: if the ordinary height already reached that of the
    // 40-pixel font, row 1 would pass without its font being read.
    EXPECT_LT(normale, QFontMetrics(grande).height());
}

// The list view is made on first use: a closed combo has none, and whichever
// way the view comes (DComboBox::view, the pop-up, or Qt through QComboBox),
// the open list has the toolkit's delegate, the combo as event filter and the
// combo's font; a delegate set meanwhile through QComboBox stays.
TEST_F(ComboDeleguay, TheListViewIsMadeOnFirstUse)
{
    QWidget fenetre;
    QFont police = fenetre.font();
    // An unusual size, set on the window before the combos are created. Finding 23 later in a
    // list's window shows that the font came down from here through the combo.
    police.setPixelSize(23);
    fenetre.setFont(police);
    auto *ferme = new DComboBox(&fenetre);
    ferme->addItems({QStringLiteral("un"), QStringLiteral("deux")});
    ferme->setCurrentIndex(1);
    // Has to be checked before anything calls view() or showPopup(), since either one creates the
    // list. Reading the current text below does not need it.
    EXPECT_TRUE(ferme->findChildren<QAbstractItemView *>().isEmpty());
    EXPECT_EQ(ferme->currentText(), QStringLiteral("deux"));

    auto *parDComboBox = new DComboBox(&fenetre);
    parDComboBox->addItem(QStringLiteral("un"));
    EXPECT_NE(qobject_cast<DComboBoxDeleguay *>(parDComboBox->view()->itemDelegate()), nullptr);
    // The list lives in a pop-up window of its own, so the font is checked on that window and not
    // just on the combo.
    EXPECT_EQ(parDComboBox->view()->window()->font().pixelSize(), 23);

    auto *parQt = new DComboBox(&fenetre);
    parQt->addItem(QStringLiteral("un"));
    // QComboBox::view is not virtual, so the cast runs Qt's function and the toolkit's code is
    // bypassed. The list then exists with Qt's own delegate until the combo is opened, which is
    // checked further down.
    QAbstractItemView *vue = static_cast<QComboBox *>(parQt)->view();
    EXPECT_EQ(qobject_cast<DComboBoxDeleguay *>(vue->itemDelegate()), nullptr);
    ASSERT_NE(vue->itemDelegate(), nullptr);
    // Qt's private delegate class depends on the style, so only the beginning of its name is
    // compared.
    EXPECT_TRUE(QByteArray(vue->itemDelegate()->metaObject()->className()).startsWith("QCombo"))
        << vue->itemDelegate()->metaObject()->className();

    auto *autre = new DComboBox(&fenetre);
    autre->addItem(QStringLiteral("un"));
    // The combo is the parent and therefore the owner: the delegate is destroyed with it.
    auto *propre = new QStyledItemDelegate(autre);
    // Also goes through the base class, so the delegate is in place before the toolkit first opens
    // the list.
    static_cast<QComboBox *>(autre)->setItemDelegate(propre);

    auto *riche = new DComboBoxAvecDLabelElision(&fenetre);
    riche->addItem(QStringLiteral("chante<syllabe_sec>r</syllabe_sec>"));
    EXPECT_TRUE(riche->findChildren<QAbstractItemView *>().isEmpty());

    auto *colonne = new QVBoxLayout(&fenetre);
    for (QComboBox *c : std::initializer_list<QComboBox *>{ferme, parDComboBox, parQt, autre, riche})
        colonne->addWidget(c);
    soutien_gui::MontreEtActive(fenetre);
    riche->grab(); // the current text is drawn without a list
    EXPECT_TRUE(riche->findChildren<QAbstractItemView *>().isEmpty());
    // These three reach the open list by different ways: nothing made beforehand, a view made by
    // Qt, and the rich combo. The combo opened through DComboBox::view was checked above, and the
    // one with a foreign delegate follows separately.
    for (DComboBox *c : std::initializer_list<DComboBox *>{ferme, parQt, riche}) {
        c->showPopup();
        QCoreApplication::processEvents();
        QAbstractItemView *liste = static_cast<QComboBox *>(c)->view();
        EXPECT_NE(qobject_cast<DComboBoxDeleguay *>(liste->itemDelegate()), nullptr);
        EXPECT_EQ(liste->window()->font().pixelSize(), 23);
        c->hidePopup();
    }
    // Stricter than qobject_cast, which would also accept a subclass with a meta-object of its
    // own.
    EXPECT_STREQ(riche->view()->itemDelegate()->metaObject()->className(), "DComboBoxDeleguay");
    autre->showPopup();
    QCoreApplication::processEvents();
    // Opening installs the toolkit's delegate over Qt's default one, as seen for the combos above,
    // but must leave a delegate chosen by the caller.
    EXPECT_EQ(autre->view()->itemDelegate(), propre);
    EXPECT_FALSE(autre->PremierElementCachay());
    autre->hidePopup();
}

TEST_F(ComboDeleguay, EmptyHugeAndReplacedDelegates)
{
    // Three extremes shown together: a combo with no rows, one with thousands, and one whose
    // delegate is not the toolkit's. Each is opened and painted.
    QWidget fenetre;
    auto *vide = new DComboBox(&fenetre);
    vide->CachePremierElement();
    auto *grand = new DComboBox(&fenetre);
    QStringList textes;
    for (int i = 0; i < 5000; ++i)
        textes << QStringLiteral("élément %1").arg(i);
    grand->addItems(textes);
    // Adds 100 separators, at rows 0, 50, 100 and so on up to 4950. Each insertion lies beyond the
    // earlier ones, so those do not move, and the combo ends with 5100 rows. Row 0 is then a
    // separator and is also the hidden first row, so both rules meet on it.
    for (int i = 0; i < 5000; i += 50)
        grand->insertSeparator(i);
    grand->CachePremierElement();
    auto *remplace = new DComboBox(&fenetre);
    // Here the toolkit makes the view first and its delegate is then replaced directly on the
    // view.
    remplace->view()->setItemDelegate(new QStyledItemDelegate(remplace));
    // The hiding depends on the toolkit's delegate. With another one in place the request has no
    // effect, and the state read back stays false.
    remplace->CachePremierElement();
    EXPECT_FALSE(remplace->PremierElementCachay());
    auto *colonne = new QVBoxLayout(&fenetre);
    colonne->addWidget(vide);
    colonne->addWidget(grand);
    colonne->addWidget(remplace);
    soutien_gui::MontreEtActive(fenetre);
    for (DComboBox *c : {vide, grand, remplace}) {
        c->showPopup();
        QCoreApplication::processEvents();
        // Rendering to a pixmap makes the delegate paint the visible rows, which showing the list
        // offscreen does not by itself verify.
        c->view()->grab();
        c->hidePopup();
    }
    EXPECT_EQ(vide->currentIndex(), -1);
    // The request to hide the first item is remembered even though there was no item when it was
    // made.
    EXPECT_TRUE(vide->PremierElementCachay());
}

// --- DComboSansDeco ---------------------------------------------------------

TEST_F(ComboDeleguay, UndecoratedComboDrawsTextArrowAndNoFrame)
{
    // With no text to draw, whatever differs from the window colour has to be decoration.
    DComboSansDeco vide;
    vide.resize(160, 24);
    QRect const encreVide = soutien_gui::BoiteEncre(vide.grab().toImage(), vide.palette().color(QPalette::Window));
    // Only the arrow, at the right: no frame or bevel around the combo.
    ASSERT_FALSE(encreVide.isNull());
    // In a combo 160 pixels wide, the ink must lie between x = 136 and x = 152. A frame would add
    // ink at the left edge and push the box out.
    EXPECT_GE(encreVide.left(), 160 - 24);
    EXPECT_LE(encreVide.right(), 160 - 8);

    DComboSansDeco texte;
    texte.addItem(QStringLiteral("Français"));
    texte.resize(160, 24);
    QRect const encreTexte = soutien_gui::BoiteEncre(texte.grab().toImage(), texte.palette().color(QPalette::Window));
    // The text starts within the first 10 pixels, so the undecorated combo reserves no wide margin
    // on the left.
    EXPECT_LT(encreTexte.left(), 10);
    // The two top rows of pixels stay empty, which a frame along the upper edge would break.
    EXPECT_GE(encreTexte.top(), 2);
}

// --- DComboBoxAvecDLabelElision ---------------------------------------------

class ComboRiche : public AvecStyleToolkit {};

TEST_F(ComboRiche, SecondarySyllableTagsBecomeSmallerSpans)
{
    QFont police(QStringLiteral("DejaVu Sans"));
    // A font whose line height is 17 pixels gives spans of 10 pixels.
    for (int taille = 8; taille < 20; ++taille) {
        police.setPixelSize(taille);
        if (QFontMetrics(police).height() == 17)
            break;
    }
    int const hauteur = QFontMetrics(police).height();
    // The span's size is the line height divided by 1.7 and rounded: a height of 17 gives 17 / 1.7
    // = 10, and a height of 20 gives 11.76, rounded to 12.
    QString const attendu = QStringLiteral("<span style=\"font-size:%1px;\">").arg(std::lround(hauteur / 1.7));
    // Checks the computed expectation against a literal one on machines where the reference height
    // exists.
    if (hauteur == 17) {
        EXPECT_EQ(attendu, QStringLiteral("<span style=\"font-size:10px;\">"));
    }

    struct Cas {
        char const *nom;
        QString texte;
        QString converti;
    };
    // Only the lower-case syllable tag becomes a span. The same tag in capitals, other tags and
    // the ampersand are escaped, including inside a converted tag, so an item's text cannot bring
    // in markup of its own.
    Cas const cas[] = {
        {"DerniereLettre", QStringLiteral("chante<syllabe_sec>r</syllabe_sec>"),
         QStringLiteral("chante") + attendu + QStringLiteral("r</span>")},
        {"Capitales", QStringLiteral("a<SYLLABE_SEC>b</SYLLABE_SEC>"),
         QStringLiteral("a&lt;SYLLABE_SEC&gt;b&lt;/SYLLABE_SEC&gt;")},
        {"BaliseEtrangere", QStringLiteral("<i>mot</i> & <b>"), QStringLiteral("&lt;i&gt;mot&lt;/i&gt; &amp; &lt;b&gt;")},
        {"Imbriquee", QStringLiteral("<syllabe_sec><img src=x></syllabe_sec>"),
         attendu + QStringLiteral("&lt;img src=x&gt;</span>")},
        {"Vide", QString(), QString()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DComboBoxAvecDLabelElision::ConvertisTexte(c.texte, police), c.converti);
    }
}

// An item holding "<i>ab</i>" shows those nine characters, wider than "ab".
TEST_F(ComboRiche, MarkupInItemTextsIsShownAsWritten)
{
    // Renders a combo holding one text and returns the width of what is drawn, which shows whether
    // tags were interpreted or written out.
    auto largeurEncre = [](QString const &texte) {
        DComboBoxAvecDLabelElision combo;
        combo.addItem(texte);
        combo.resize(240, 26);
        QImage const image = combo.grab().toImage();
        // The text area only: the frame and the arrow are left out.
        QRect const encre = soutien_gui::BoiteEncre(image.copy(6, 5, 170, 16), image.pixelColor(20, 13), 120);
        return encre.width();
    };
    int const simple = largeurEncre(QStringLiteral("ab"));
    int const balises = largeurEncre(QStringLiteral("<i>ab</i>"));
    // Proves that text was drawn at all. With a width of 0 the comparison below would pass for
    // almost any result.
    EXPECT_GT(simple, 5);
    // Nine characters against two would be 4.5 times as wide if all were equally wide; a factor of
    // 3 leaves room for the narrow ones.
    EXPECT_GT(balises, simple * 3);
}

TEST_F(ComboRiche, SizeHintLeavesOutTheTagsRoom)
{
    DComboBoxAvecDLabelElision vide;
    // The qualified call reaches the base class's hint. With no item there is no tag to discount,
    // so both hints must agree.
    EXPECT_EQ(vide.sizeHint(), vide.QComboBox::sizeHint());
    EXPECT_EQ(vide.minimumSizeHint(), vide.sizeHint());
    // The property is already set on a combo that has just been built and holds no item.
    EXPECT_TRUE(vide.property("DStyleProxyTexteRiche").toBool());

    DComboBoxAvecDLabelElision combo;
    combo.addItem(QStringLiteral("chante<syllabe_sec>r</syllabe_sec>"));
    // The base class measures the raw string of 34 characters, of which the two tags take 27. The
    // rich combo counts the seven letters that are shown, so it must be narrower.
    EXPECT_LT(combo.sizeHint().width(), combo.QComboBox::sizeHint().width());
    EXPECT_EQ(combo.sizeHint().height(), combo.QComboBox::sizeHint().height());
    EXPECT_EQ(combo.minimumSizeHint(), combo.sizeHint());
}

TEST_F(ComboRiche, ListPaintsItemsSeparatorsAndHiddenFirst)
{
    QWidget fenetre;
    auto *combo = new DComboBoxAvecDLabelElision(&fenetre);
    combo->addItems({QStringLiteral("premier"), QStringLiteral("chante<syllabe_sec>r</syllabe_sec>")});
    // Inserted between the two items, so the rows are: first item, separator, tagged item.
    combo->insertSeparator(1);
    // Gives the separator a text that would leave visible ink if the delegate painted it like an
    // ordinary row.
    combo->setItemText(1, QStringLiteral("<b>jamais</b>"));
    combo->CachePremierElement();
    EXPECT_TRUE(combo->PremierElementCachay());
    soutien_gui::MontreEtActive(fenetre);
    combo->showPopup();
    QCoreApplication::processEvents();
    auto *deleguay = qobject_cast<DComboBoxDeleguay *>(combo->view()->itemDelegate());
    ASSERT_NE(deleguay, nullptr);
    QModelIndex const separateur = combo->model()->index(1, 0);
    // An empty rectangle is enough here: a separator's size does not depend on the option's.
    EXPECT_EQ(deleguay->sizeHint(OptionVue(combo->view(), QRect()), separateur), QSize(1, 3));
    QImage image = soutien_gui::ImageBlanche(combo->view()->viewport()->width(), 24);
    {
        QPainter painter(&image);
        // The option covers rows 10 to 12 of an image 24 pixels high, which leaves space above and
        // below where stray text would show.
        deleguay->paint(&painter, OptionVue(combo->view(), QRect(0, 10, 60, 3)), separateur);
    }
    // The separator's text is never drawn: only its line.
    QRect const encre = soutien_gui::BoiteEncre(image, Qt::white, 20);
    EXPECT_GE(encre.top(), 10);
    EXPECT_LE(encre.bottom(), 12);
    // Paints the whole visible list, with the hidden first row, the separator and the tagged item
    // side by side.
    combo->view()->grab();
    combo->hidePopup();
}

// --- DChampRecherche ----------------------------------------------------------

class ChampRecherche : public AvecStyleToolkit {};

// The default placeholder follows the language the tests run in, so the expected word is chosen at
// run time.
QString Recherche()
{
    return soutien_gui::EnAnglais() ? QStringLiteral("Search") : QStringLiteral("Recherche");
}

// Flattens the menu into strings that can be compared in one go: "titre:" marks an entry made of a
// widget, and a final star marks a checked one. Mode 2 active among two modes gives "Début",
// "Exact*". The tests call showPopup first, then read the menu.
QStringList TextesMenu(DChampRecherche &champ)
{
    QStringList textes;
    for (QAction *a : champ.PreteMenu()->actions()) {
        if (auto *w = qobject_cast<QWidgetAction *>(a)) {
            auto *label = qobject_cast<QLabel *>(w->defaultWidget());
            // A title whose widget is not a label gives "titre:" with nothing after it, so the
            // comparison fails instead of crashing.
            textes << QStringLiteral("titre:") + (label != nullptr ? label->text() : QString());
        } else {
            textes << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
        }
    }
    return textes;
}

TEST_F(ChampRecherche, ModesMenuAndPlaceholders)
{
    DChampRecherche champ;
    // Before any mode is registered, the field shows the default placeholder and the active number
    // is 0.
    EXPECT_EQ(champ.lineEdit()->placeholderText(), Recherche());
    EXPECT_EQ(champ.DonneModeActif(), 0);
    // The first text is the placeholder and the second is the menu entry. Mode 2 is registered
    // before mode 1 on purpose: the menu must list them by number, not by order of registration.
    champ.AjouteModeRecherche(2, UniChaine(u"Mot exact"), UniChaine(u"Exact"));
    champ.AjouteModeRecherche(1, UniChaine(u"Début du mot"), UniChaine(u"Début"));
    // A number already registered keeps its first texts.
    champ.AjouteModeRecherche(2, UniChaine(u"Autre"), UniChaine(u"Autre"));
    EXPECT_TRUE(champ.ModeDeRechercheExiste(2));
    EXPECT_FALSE(champ.ModeDeRechercheExiste(3));
    champ.MetsModeActif(2);
    EXPECT_EQ(champ.lineEdit()->placeholderText(), QStringLiteral("Mot exact"));
    // showPopup returns while the menu is still open, so the test can read its entries and then
    // close it itself.
    champ.showPopup();
    EXPECT_EQ(TextesMenu(champ), (QStringList{QStringLiteral("Début"), QStringLiteral("Exact*")}));
    champ.PreteMenu()->hide();
    EXPECT_FALSE(champ.property("DStyleProxyComboBoxSansFleche").toBool());

    // An unknown number is stored as active without touching the placeholder.
    champ.MetsModeActif(77);
    EXPECT_EQ(champ.DonneModeActif(), 77);
    EXPECT_EQ(champ.lineEdit()->placeholderText(), QStringLiteral("Mot exact"));
    // Removing a number that was never registered does nothing, and it does not reset the active
    // number even though 77 is the active one.
    champ.RetireModeRecherche(77);
    champ.RetireModeRecherche(1);
    EXPECT_FALSE(champ.ModeDeRechercheExiste(1));
    EXPECT_EQ(champ.DonneModeActif(), 77);

    champ.MetsTitreGroupeAction(QStringLiteral("Chercher dans"));
    champ.showPopup();
    // The title comes first. "Exact" has lost its star, since the active number is 77 and matches
    // no entry.
    EXPECT_EQ(TextesMenu(champ), (QStringList{QStringLiteral("titre:Chercher dans"), QStringLiteral("Exact")}));
    champ.PreteMenu()->hide();

    // Emptying the modes brings back the default placeholder but keeps the active number, so a
    // caller must not expect it to return to 0.
    champ.VideToutModeRecherche();
    EXPECT_EQ(champ.lineEdit()->placeholderText(), Recherche());
    EXPECT_EQ(champ.DonneModeActif(), 77);
    champ.showPopup();
    // The title belongs to the menu and not to the modes, so it outlives them and the menu still
    // has one entry.
    EXPECT_EQ(TextesMenu(champ), QStringList{QStringLiteral("titre:Chercher dans")});
    auto *titre = qobject_cast<QWidgetAction *>(champ.PreteMenu()->actions().value(0));
    ASSERT_NE(titre, nullptr);
    EXPECT_EQ(titre->defaultWidget()->styleSheet(), QStringLiteral("margin-left: 26px;color: gray;"));
    champ.PreteMenu()->hide();
}

TEST_F(ChampRecherche, ChoosingAModeInTheMenu)
{
    DChampRecherche champ;
    champ.AjouteModeRecherche(1, UniChaine(u"Indicatif un"), UniChaine(u"Un"));
    champ.AjouteModeRecherche(5, UniChaine(u"Indicatif cinq"), UniChaine(u"Cinq"));
    QSignalSpy modes(&champ, &DChampRecherche::SignalModeRechercheChangay);
    champ.showPopup();
    QList<QAction *> const actions = champ.PreteMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // The entries follow the mode numbers, so the second one stands for mode 5. The signal must
    // carry that number, not the entry's position.
    actions[1]->trigger();
    ASSERT_EQ(modes.size(), 1);
    EXPECT_EQ(modes[0][0].toInt(), 5);
    EXPECT_EQ(champ.DonneModeActif(), 5);
    EXPECT_EQ(champ.lineEdit()->placeholderText(), QStringLiteral("Indicatif cinq"));
    // MetsModeActif does not signal.
    champ.MetsModeActif(1);
    // The count is still 1: the signal reports a choice made in the menu, not a change made by the
    // program.
    EXPECT_EQ(modes.size(), 1);

    // The modes removed while the menu is open: the old action chooses nothing.
    champ.showPopup();
    QAction *ancienne = champ.PreteMenu()->actions().value(1);
    ASSERT_NE(ancienne, nullptr);
    champ.VideToutModeRecherche();
    // Emitted by hand to reproduce a choice that arrives after its mode is gone. Number 5 is no
    // longer registered, so nothing is signalled and mode 1 stays active.
    emit champ.PreteMenu()->triggered(ancienne);
    EXPECT_EQ(modes.size(), 1);
    EXPECT_EQ(champ.DonneModeActif(), 1);
    champ.PreteMenu()->hide();
    // Runs what is still pending after the menu closes while the field is alive.
    QCoreApplication::processEvents();
}

TEST_F(ChampRecherche, EmptyMenuHidesTheArrowBothWays)
{
    for (bool windows11 : {true, false}) {
        SCOPED_TRACE(windows11 ? "Windows11" : "Windows10");
        // Filled only in the Windows 10 round. It is declared before the field, so it is destroyed
        // after it, and the faked version holds for the field's whole life.
        std::optional<AvantWindows11> avant;
        if (!windows11)
            avant.emplace();
        DChampRecherche champ;
        champ.AjouteModeRecherche(1, UniChaine(u"a"), UniChaine(u"b"));
        // Adding a mode and taking it away reaches the empty state by removal, which must update
        // the arrow just as well.
        champ.RetireModeRecherche(1);
        EXPECT_TRUE(champ.property("DStyleProxyComboBoxSansFleche").toBool());
        // The property is set in both rounds, but the style sheet that shrinks the arrow to
        // nothing is needed only before Windows 11.
        EXPECT_EQ(champ.styleSheet(), windows11 ? QString()
                                                : QStringLiteral("QComboBox::drop-down, QComboBox::down-arrow { "
                                                                 "width:0; height: 0; }"));
        champ.showPopup();
        // With no entry to offer, the request to open the menu is ignored.
        EXPECT_FALSE(champ.PreteMenu()->isVisible());
        champ.AjouteModeRecherche(1, UniChaine(u"a"), UniChaine(u"b"));
        // A first mode must undo both means of hiding: the property goes back to false and the
        // style sheet to empty.
        EXPECT_FALSE(champ.property("DStyleProxyComboBoxSansFleche").toBool());
        EXPECT_EQ(champ.styleSheet(), QString());
    }
}

// The window of a search field 260 pixels wide, active.
struct FenetreChamp {
    // Declared before the field, whose initializer takes its address. The window owns the field as
    // its child and deletes it.
    QWidget fenetre;
    DChampRecherche *champ = new DChampRecherche(&fenetre);
    FenetreChamp()
    {
        // The width of 260 is what the expected icon position and text width in the tests are
        // computed from.
        champ->setGeometry(10, 10, 260, 26);
        fenetre.resize(300, 60);
        soutien_gui::MontreEtActive(fenetre);
    }
    void ClicIcone()
    {
        // The position is asked from the field, so the helper follows the icon if the layout
        // changes.
        QPoint const centre = champ->DonneRectIconeAction().center();
        soutien_gui::Deplace(champ, centre);
        QTest::mouseClick(champ, Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Counts the red pixels inside the icon's square. Red belongs to the icon shown when there is
    // text, so 0 means that the magnifier is displayed.
    int PixelsRouges() const
    {
        return soutien_gui::PixelsDeCouleur(champ->grab().toImage().copy(champ->DonneRectIconeAction()),
                                            QColor(0xd0, 0, 0), 80);
    }
};

TEST_F(ChampRecherche, IconClearsTextOrOpensTheMenu)
{
    FenetreChamp f;
    QSignalSpy textes(f.champ, &DChampRecherche::SignalTexteChangay);
    // The icon is 16 pixels square and starts at x = 260 - 1 - 35 = 224, measured from the right
    // edge so that it follows the field's width.
    EXPECT_EQ(f.champ->DonneRectIconeAction(), QRect(260 - 1 - 35, 3, 16, 16));
    // Empty: the magnifier, and with no mode the click opens nothing.
    EXPECT_EQ(f.PixelsRouges(), 0);
    f.ClicIcone();
    EXPECT_FALSE(f.champ->PreteMenu()->isVisible());

    QTest::keyClicks(f.champ->lineEdit(), QStringLiteral("chat"));
    EXPECT_FALSE(f.champ->TexteEstVide());
    // One signal for each of the four characters typed, not one for the word.
    EXPECT_EQ(textes.size(), 4);
    EXPECT_GT(f.PixelsRouges(), 20);
    // The text area may be at most 220 pixels wide, which leaves 40 for the icon and the arrow.
    EXPECT_LE(f.champ->lineEdit()->maximumWidth(), 260 - 40);
    // The same click has two meanings: with text it empties the field, and on an empty field it
    // opens the menu if there is a mode.
    f.ClicIcone();
    EXPECT_EQ(f.champ->currentText(), QString());
    EXPECT_TRUE(f.champ->TexteEstVide());
    EXPECT_EQ(f.PixelsRouges(), 0);

    // With a mode, the magnifier opens the menu.
    f.champ->AjouteModeRecherche(1, UniChaine(u"Indicatif"), UniChaine(u"Mode"));
    f.ClicIcone();
    EXPECT_TRUE(f.champ->PreteMenu()->isVisible());
    f.champ->PreteMenu()->hide();
}

TEST_F(ChampRecherche, EscapeEmptiesTheField)
{
    FenetreChamp f;
    f.champ->lineEdit()->setFocus();
    QTest::keyClicks(f.champ->lineEdit(), QStringLiteral("mot"));
    // Created after the typing, so that it counts only the change made by Escape.
    QSignalSpy textes(f.champ, &DChampRecherche::SignalTexteChangay);
    QTest::keyClick(f.champ->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(f.champ->currentText(), QString());
    EXPECT_EQ(textes.size(), 1);
    EXPECT_TRUE(f.champ->TexteEstVide());
    EXPECT_EQ(f.PixelsRouges(), 0);
    // Escape on an empty field changes nothing.
    QTest::keyClick(f.champ->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(textes.size(), 1);
}

// --- DLineEditJetonable ---------------------------------------------------------

class LineEditJeton : public AvecStyleToolkit {};

struct FenetreJeton {
    QWidget fenetre;
    // Created without a parent and given to the window in the constructor, which from then on owns
    // it. This must happen before the window is shown, for the field to be shown with it.
    DLineEditJetonable *champ = new DLineEditJetonable();
    QLineEdit *autre = new QLineEdit(&fenetre);
    FenetreJeton()
    {
        champ->setParent(&fenetre);
        champ->setGeometry(5, 5, 200, 26);
        autre->setGeometry(5, 40, 200, 26);
        fenetre.resize(220, 80);
        soutien_gui::MontreEtActive(fenetre);
        // The focus is put on the other field, so that the token field starts without it and a
        // test decides when it gets it.
        autre->setFocus();
    }
};

TEST_F(LineEditJeton, TokenStatesAndTyping)
{
    FenetreJeton f;
    QSignalSpy textes(f.champ, &QLineEdit::textChanged);
    QSignalSpy etats(f.champ, &DLineEditJetonable::SignalChangementEtat);
    f.champ->setText(QStringLiteral("tapé"));
    EXPECT_EQ(etats.size(), 1); // the change of text turns the (inactive) token off
    // Forgets the signal from the text set above; the next check is about the switch to the token
    // alone.
    textes.clear();
    // A line break or a run of spaces becomes a single space, since the token is shown on one
    // line.
    f.champ->PrendsTexteJeton(UniChaine(u"maison\nde   campagne"));
    EXPECT_EQ(f.champ->DonneTexteJeton(), QStringLiteral("maison de campagne"));
    f.champ->MetsJetonActif(true);
    EXPECT_TRUE(f.champ->JetonEstActif());
    EXPECT_EQ(f.champ->text(), QString());
    // Activating the token has emptied the field, which held "tapé", without announcing a change
    // of text. Listeners are told through SignalChangementEtat instead, here for the second time.
    EXPECT_EQ(textes.size(), 0);
    EXPECT_EQ(etats.size(), 2);

    // Typing one character turns it off and types it.
    f.champ->setFocus();
    // The key is not lost in leaving the token state: the "x" that turns the token off is also the
    // field's new text.
    QTest::keyClick(f.champ, Qt::Key_X);
    EXPECT_FALSE(f.champ->JetonEstActif());
    EXPECT_EQ(f.champ->text(), QStringLiteral("x"));

    // Escape clears the field and the token.
    f.champ->setText(QString());
    f.champ->MetsJetonActif(true);
    QTest::keyClick(f.champ, Qt::Key_Escape);
    EXPECT_FALSE(f.champ->JetonEstActif());
    EXPECT_EQ(f.champ->text(), QString());

    f.champ->setText(QStringLiteral("abc"));
    f.champ->MetsJetonActif(true);
    f.champ->RetireJeton();
    // A second removal, with no token left, must change nothing.
    f.champ->RetireJeton();
    EXPECT_FALSE(f.champ->JetonEstActif());
    EXPECT_EQ(f.champ->text(), QString());
    EXPECT_EQ(f.champ->toolTip(), QString());
}

struct CasJeton {
    char const *nom;
    QString texte;
    QString montre; // the shown text when it is the token whole
    bool elide;
};

TEST_F(LineEditJeton, ChipShowsThePlainTextElidedToTheField)
{
    // Cases without an expected text are checked for the ellipsis and the geometry alone. In the
    // control character case the literal is cut in two, because a "c" right after \x01 would be
    // read as one more hexadecimal digit.
    CasJeton const cas[] = {
        {"Court", QStringLiteral("mot"), QStringLiteral("mot"), false},
        {"Balises", QStringLiteral("<i>mot</i>"), QStringLiteral("<i>mot</i>"), false},
        {"Controle", QStringLiteral("a\tb\x01" "c"), QString(), false},
        {"Long", QString(10000, QLatin1Char('m')), QString(), true},
        {"Vide", QString(), QString(), false},
    };
    FenetreJeton f;
    for (CasJeton const &c : cas) {
        SCOPED_TRACE(c.nom);
        f.champ->PrendsTexteJeton(c.texte);
        f.champ->MetsJetonActif(true);
        DLineEditJetonable::Puce const puce = f.champ->DonnePuce();
        if (!c.montre.isEmpty()) {
            EXPECT_EQ(puce.texte, c.montre);
        }
        // The ellipsis character must be there when the text is too long, as with 10000 letters,
        // and must be absent otherwise.
        EXPECT_EQ(puce.texte.endsWith(QChar(0x2026)), c.elide);
        QFontMetrics const mesures(f.champ->DonnePoliceJeton());
        // A glyph may reach to the left of its origin, which gives a negative bearing. The chip is
        // widened by that amount: a bearing of -2 adds 2 pixels, while 0 or more adds nothing.
        int const bord = mesures.minLeftBearing() < 0 ? -mesures.minLeftBearing() : 0;
        EXPECT_EQ(puce.rect.width(), mesures.boundingRect(puce.texte).width() + bord);
        EXPECT_LE(puce.zoneTexte.right(), f.champ->width());
        f.champ->grab();
        // Turned off so that the next case goes through a full activation with its own text.
        f.champ->MetsJetonActif(false);
    }
}

TEST_F(LineEditJeton, ChipColoursWithAndWithoutFocus)
{
    FenetreJeton f;
    // A fixed font and size, together with dense letters, keep the number of coloured pixels well
    // above the thresholds.
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(14);
    f.champ->PrendsPoliceJeton(police);
    f.champ->PrendsTexteJeton(UniChaine(u"MMMMMM"));
    f.champ->MetsJetonActif(true);
    DLineEditJetonable::Puce const puce = f.champ->DonnePuce();
    QImage const sansFocus = f.champ->grab().toImage();
    EXPECT_GT(soutien_gui::PixelsDeCouleur(sansFocus.copy(puce.rect), QColor(0, 112, 192), 60), 20);
    // The chip lies inside the field.
    EXPECT_TRUE(f.champ->rect().contains(puce.rect));

    f.champ->setFocus();
    // The token is activated again now that the field has the focus, so that the second image
    // certainly shows an active token.
    f.champ->MetsJetonActif(true);
    // Without the focus the chip would be drawn in its other colours, and the checks below would
    // say nothing useful.
    ASSERT_TRUE(f.champ->hasFocus());
    QImage const avecFocus = f.champ->grab().toImage();
    QColor const surlignage = f.champ->palette().color(QPalette::Highlight);
    // More than two full rows of the chip in the highlight colour: this is a filled background and
    // not just an outline.
    EXPECT_GT(soutien_gui::PixelsDeCouleur(avecFocus.copy(puce.rect), surlignage, 30), puce.rect.width() * 2);
    EXPECT_EQ(soutien_gui::PixelsDeCouleur(avecFocus.copy(puce.rect), QColor(0, 112, 192), 30), 0);
}

TEST_F(LineEditJeton, FirstReleaseAfterFocusSelectsAll)
{
    FenetreJeton f;
    f.champ->setText(QStringLiteral("bonjour"));
    QSignalSpy clics(f.champ, &DLineEditJetonable::SignalCliquay);
    // The focus is given by the program and not by the mouse, yet the first release that follows
    // must still select the whole text.
    f.champ->setFocus();
    QTest::mouseClick(f.champ, Qt::LeftButton, Qt::NoModifier, QPoint(20, 13));
    EXPECT_EQ(f.champ->selectedText(), QStringLiteral("bonjour"));
    EXPECT_EQ(clics.size(), 1);
    // The next click places the caret.
    QTest::mouseClick(f.champ, Qt::LeftButton, Qt::NoModifier, QPoint(20, 13));
    EXPECT_EQ(f.champ->selectedText(), QString());
    QTest::mouseClick(f.champ, Qt::RightButton, Qt::NoModifier, QPoint(20, 13));
    // The two left clicks were signalled and the right one was not.
    EXPECT_EQ(clics.size(), 2);
}

// --- DComboJetonable ---------------------------------------------------------

class ComboJeton : public AvecStyleToolkit {};

// Each of the four test icons has its own colour, so counting pixels tells which one is drawn:
// green for the normal icon, blue for it under the pointer, red for the remove icon, magenta for
// that one under the pointer.
QColor const kVert(0x00, 0xa0, 0x00);
QColor const kBleu(0x00, 0x00, 0xd0);
QColor const kRouge(0xd0, 0x00, 0x00);
QColor const kMagenta(0xd0, 0x00, 0xd0);

// The combo is a child of the window, which deletes it. The window is declared first because the
// combo's creation needs its address.
struct FenetreComboJeton {
    QWidget fenetre;
    DComboJetonable *combo;
    explicit FenetreComboJeton(UniChaine normaleHover = UniChaine(u":/Tests/normaleHover.svg"),
                               UniChaine supprimeHover = UniChaine(u":/Tests/supprimeHover.svg"), bool icone = true)
        : combo(new DComboJetonable(&fenetre, icone, UniChaine(u":/Tests/normale.svg"), normaleHover,
                                    UniChaine(u":/Tests/supprime.svg"), supprimeHover))
    {
        combo->setGeometry(5, 5, 260, 28);
        fenetre.resize(280, 40);
        soutien_gui::MontreEtActive(fenetre);
    }
    int Pixels(QColor couleur) const
    {
        return soutien_gui::PixelsDeCouleur(combo->grab().toImage(), couleur, 40);
    }
    void Survole() const { soutien_gui::Deplace(combo, combo->DonneRectIcone().center()); }
    // Sends a release without a press before it: the combo acts on the release, so this is enough
    // to trigger the icon.
    void RelacheSurIcone(Qt::MouseButton bouton = Qt::LeftButton) const
    {
        QTest::mouseRelease(combo, bouton, Qt::NoModifier, combo->DonneRectIcone().center());
    }
};

TEST_F(ComboJeton, IconFollowsTextTokenAndPointer)
{
    FenetreComboJeton f;
    EXPECT_TRUE(f.combo->IconeNormaleMontree());
    EXPECT_GT(f.Pixels(kVert), 40);
    EXPECT_EQ(f.Pixels(kRouge), 0);
    f.Survole();
    EXPECT_GT(f.Pixels(kBleu), 40);

    QTest::keyClicks(f.combo->lineEdit(), QStringLiteral("ab"));
    EXPECT_FALSE(f.combo->IconeNormaleMontree());
    // Under the pointer, the remove icon's variant over a light grey square.
    EXPECT_GT(f.Pixels(kMagenta), 40);
    // Moves the pointer away from the icon, over the text, which must bring back the plain remove
    // icon.
    soutien_gui::Deplace(f.combo, QPoint(30, 10));
    EXPECT_GT(f.Pixels(kRouge), 40);

    f.combo->lineEdit()->clear();
    EXPECT_TRUE(f.combo->IconeNormaleMontree());
    // The line edit was cleared just before, so here the token alone makes the remove icon appear.
    f.combo->PrendsTexteJeton(UniChaine(u"rose"), UniChaine(u"la fleur"));
    EXPECT_TRUE(f.combo->UnJetonEstActif());
    EXPECT_FALSE(f.combo->IconeNormaleMontree());
    EXPECT_GT(f.Pixels(kRouge), 40);
    f.combo->DesactiveJeton();
    EXPECT_TRUE(f.combo->IconeNormaleMontree());
    // In a combo 260 pixels wide, the text area stays at 175 or less so that the text does not run
    // under the icon.
    EXPECT_LE(f.combo->lineEdit()->maximumWidth(), 175);
}

TEST_F(ComboJeton, EmptyHoverPathsUseThePlainIcons)
{
    // Two empty paths for the pointer variants: the combo must fall back on the plain icons
    // instead of drawing nothing.
    FenetreComboJeton f{UniChaine(), UniChaine()};
    f.Survole();
    EXPECT_GT(f.Pixels(kVert), 40);
    EXPECT_EQ(f.Pixels(kBleu), 0);
    QTest::keyClicks(f.combo->lineEdit(), QStringLiteral("a"));
    f.Survole();
    EXPECT_GT(f.Pixels(kRouge), 40);
    EXPECT_EQ(f.Pixels(kMagenta), 0);
    // After the pointer leaves, the pointer look stays until the next repaint asks.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(f.combo, &sortie);
    EXPECT_GT(f.Pixels(kRouge), 40);
}

// The first three flags give the state before the press: a token, a typed text, and whether
// removal is allowed. The others give what is expected after one press.
struct CasIcone {
    char const *nom;
    bool jeton;
    bool texte;
    bool suppression;
    bool jetonApres;
    QString texteApres;
    int popups;
};

TEST_F(ComboJeton, PressingTheIcon)
{
    // Each press signals the button and asks for the list once, whatever the content. What varies
    // is the removal: the token or the text goes when removal is allowed and stays when it has
    // been turned off.
    CasIcone const cas[] = {
        {"JetonRetire", true, false, true, false, QString(), 1},
        {"TexteEfface", false, true, true, false, QString(), 1},
        {"JetonGardeSansSuppression", true, false, false, true, QString(), 1},
        {"TexteGardeSansSuppression", false, true, false, false, QStringLiteral("abc"), 1},
        {"VideOuvreLaListe", false, false, true, false, QString(), 1},
    };
    for (CasIcone const &c : cas) {
        SCOPED_TRACE(c.nom);
        FenetreComboJeton f;
        if (c.texte)
            QTest::keyClicks(f.combo->lineEdit(), QStringLiteral("abc"));
        if (c.jeton)
            f.combo->PrendsTexteJeton(UniChaine(u"rose"), UniChaine(u"bulle"));
        if (!c.suppression)
            f.combo->DesactiveSuppression();
        // Created once the state is set up, so that typing and setting the token do not count.
        QSignalSpy bouton(f.combo, &DComboJetonable::SignalBoutonXAppuyay);
        QSignalSpy popup(f.combo, &DComboJetonable::SignalShowPopup);
        f.RelacheSurIcone();
        EXPECT_EQ(bouton.size(), 1);
        EXPECT_EQ(popup.size(), c.popups);
        EXPECT_EQ(f.combo->UnJetonEstActif(), c.jetonApres);
        EXPECT_EQ(f.combo->lineEdit()->text(), c.texteApres);
        // Pressed a second time, on what is left.
        f.RelacheSurIcone();
        EXPECT_EQ(bouton.size(), 2);
        EXPECT_EQ(popup.size(), c.popups + 1);
        f.combo->PriseDoitChangeeIcone();
        // With removal turned off, the normal icon is shown even though "abc" or the token is
        // still there. With removal allowed, it is shown because the field is now empty. Both ways
        // lead to the normal icon in these five cases.
        EXPECT_EQ(f.combo->IconeNormaleMontree(), !c.suppression || (!c.jetonApres && c.texteApres.isEmpty()));
    }
}

TEST_F(ComboJeton, EveryOpenRequestSignalsAndTheListNeverOpens)
{
    FenetreComboJeton f;
    f.combo->addItems({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
    // The middle of three items, so that a wheel turn in either direction would have somewhere to
    // go.
    f.combo->setCurrentIndex(1);
    QSignalSpy popup(f.combo, &DComboJetonable::SignalShowPopup);
    f.combo->showPopup();
    EXPECT_EQ(popup.size(), 1);
    EXPECT_FALSE(f.combo->view()->isVisible());
    // A click in the line edit asks for the popup too.
    QTest::mouseClick(f.combo->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(popup.size(), 2);
    // A right release does nothing.
    QSignalSpy bouton(f.combo, &DComboJetonable::SignalBoutonXAppuyay);
    f.RelacheSurIcone(Qt::RightButton);
    EXPECT_EQ(bouton.size(), 0);
    EXPECT_EQ(popup.size(), 2);
    // The wheel never changes the current item.
    for (int delta : {120, -120, 240}) {
        QWheelEvent roue(QPointF(30, 10), f.combo->mapToGlobal(QPointF(30, 10)), QPoint(), QPoint(0, delta),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.combo, &roue);
    }
    EXPECT_EQ(f.combo->currentIndex(), 1);
}

TEST_F(ComboJeton, TokenTextAndToolTipAreShownAsWritten)
{
    FenetreComboJeton f;
    f.combo->PrendsTexteJeton(UniChaine(u"<i>rose</i>"), UniChaine(u"<b>fleur</b> & <img src=x>"));
    auto *champ = f.combo->PreteLineEdit();
    // The chip draws the tags as plain characters, so its text needs no escaping.
    EXPECT_EQ(champ->DonnePuce().texte, QStringLiteral("<i>rose</i>"));
    QString const bulle = champ->toolTip();
    // Qt may interpret a tooltip as rich text, so here the tags have to be escaped to be seen as
    // written. The check looks for the escaped text inside the tooltip, which may hold more around
    // it.
    EXPECT_TRUE(bulle.contains(QStringLiteral("&lt;b&gt;fleur&lt;/b&gt; &amp; &lt;img src=x&gt;"))) << bulle.toStdString();
    EXPECT_FALSE(bulle.contains(QStringLiteral("<b>")));
    // Typing while the token is shown replaces it.
    f.combo->lineEdit()->setFocus();
    QTest::keyClick(f.combo->lineEdit(), Qt::Key_A);
    EXPECT_FALSE(f.combo->UnJetonEstActif());
    EXPECT_EQ(f.combo->lineEdit()->text(), QStringLiteral("a"));
    // The tooltip described the token, so it has to go with it.
    EXPECT_EQ(champ->toolTip(), QString());
}

TEST_F(ComboJeton, PaintingBothWaysAndWithoutIcon)
{
    // Index 1 holds the Windows 11 rendering and index 0 the Windows 10 one, kept beyond the loop
    // so that they can be compared.
    QImage images[2];
    for (bool windows11 : {true, false}) {
        SCOPED_TRACE(windows11 ? "Windows11" : "Windows10");
        std::optional<AvantWindows11> avant;
        if (!windows11)
            avant.emplace();
        FenetreComboJeton f;
        images[windows11 ? 1 : 0] = f.combo->grab().toImage();
        EXPECT_GT(f.Pixels(kVert), 40);
    }
    // The icon is present in both renderings, but the combo as a whole must look different.
    EXPECT_NE(images[0], images[1]);

    // The last argument turns the icon off, although the path of the normal icon is still given:
    // no green may appear.
    FenetreComboJeton sans{UniChaine(), UniChaine(), false};
    EXPECT_EQ(sans.Pixels(kVert), 0);
    QSignalSpy bouton(sans.combo, &DComboJetonable::SignalBoutonXAppuyay);
    QStyleOptionComboBox option;
    option.initFrom(sans.combo);
    // An editable combo can be laid out differently by the style, so the option must say so for
    // the arrow's rectangle to match the real one.
    option.editable = true;
    QRect const fleche = sans.combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                                              sans.combo);
    ASSERT_FALSE(fleche.isEmpty());
    // Without an icon, the place of the drop-down arrow takes over its role: a release there is
    // signalled like a press on the icon.
    EXPECT_TRUE(sans.combo->PosEstDansRectIcone(fleche.center()));
    QTest::mouseRelease(sans.combo, Qt::LeftButton, Qt::NoModifier, fleche.center());
    EXPECT_EQ(bouton.size(), 1);
}

} // namespace
