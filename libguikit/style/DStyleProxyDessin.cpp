// The drawing hooks of the application style: primitives, control elements,
// complex controls, item pixmaps and item texts.

#include <cmath>

#include <QAbstractButton>
#include <QApplication>
#include <QCommonStyle>
#include <QIcon>
#include <QPainter>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include "libguikit/core/StPainterEtat.h"
#include "libguikit/core/ThemesQt.h"
#include "libguikit/style/DListView.h"
#include "libguikit/style/DStyleProxy.h"
#include "libguikit/views/DTabBar.h"
#include "libguikit/views/DTreeView.h"

namespace {

// The null test lets the branches below pass their widget on unchecked; an unset property counts
// as false.
bool AttributVrai(QWidget const *widget, char const *nom)
{
    return widget != nullptr && widget->property(nom).toBool();
}

// The Windows 11 light palette's fills and lines.
QColor const kRempliDiscret(0, 0, 0, 15);
// Black with an alpha, like the fill above, so that a line darkens what lies under it instead of
// covering it.
QColor const kCadreLeger(0, 0, 0, 21);
QColor const kLigneForte(0, 0, 0, 102);

// A copy of the palette drawn as if its window were active.
void AspectActif(QPalette &palette)
{
    // Only the inactive group is switched: a disabled control keeps its disabled colours. The
    // change is made in place, so callers pass a copy of the option's palette.
    if (palette.currentColorGroup() == QPalette::Inactive)
        palette.setCurrentColorGroup(QPalette::Active);
}

// Reads the application's palette, so this accent does not vary with the palette of the widget
// being drawn.
QColor AccentParDefaut()
{
    return ThemesQt::DonneCouleurAccent(QApplication::palette());
}

// The list inside a combo box's popup is a private Qt class, so it is recognised by its class
// name.
bool EstListeComboBox(QWidget const *widget)
{
    return widget != nullptr && widget->inherits("QComboBoxListView");
}

} // namespace

// The accent bar of a selected item at the start of its row; the dictionaries'
// and guides' selectors colour it their way and span the row's height.
static void BarreAccentSiSelection(QStyleOptionViewItem const &vue, QPainter *painter, QWidget const *widget)
{
    // In a row of several columns only the first cell passes, so the row gets one bar and not one
    // per column.
    if ((vue.viewItemPosition != QStyleOptionViewItem::Beginning &&
         vue.viewItemPosition != QStyleOptionViewItem::OnlyOne) ||
        !(vue.state & QStyle::State_Selected))
        return;
    QStyleOptionViewItem copie(vue);
    QColor couleur = AccentParDefaut();
    bool const dictionnaires = AttributVrai(widget, DStyleProxy::DonneNomStyleSelecteurDictionnaires());
    if (dictionnaires || AttributVrai(widget, DStyleProxy::DonneNomStyleSelecteurGuides())) {
        couleur = ThemesQt::Instance()->DonneCouleur(dictionnaires ? QStringLiteral("couleurAccentDictionnaires")
                                                                   : QStringLiteral("couleurAccentGuides"));
        // Cancels the inset that DessineSelecteurAccentListe applies: a row 24 high gives a bar of
        // 24 + 4 - 4 = 24 instead of 20.
        copie.rect.adjust(0, -2, 0, 2);
    }
    DStyleProxy::DessineSelecteurAccentListe(painter, copie, widget, couleur);
}

// Ratios such as 1.0 and 2.0 pass, 1.25 and 1.5 do not. A null widget counts as whole, so nothing
// is changed for it.
bool DStyleProxy::PossedeDPIEntier(QWidget const *widget)
{
    if (widget == nullptr)
        return true;
    double const ratio = widget->window()->devicePixelRatioF();
    return ratio == std::floor(ratio);
}

// Must run before the base draws, so that the base finds the property already set. It is written
// on the option's style object, the object to which Qt's styles attach their animations; an option
// without one is left alone.
void DStyleProxy::SansAnimationSiEchelleFractionnaire(QStyleOption const *option, QWidget const *widget)
{
    if (widget != nullptr && option != nullptr && option->styleObject != nullptr && !PossedeDPIEntier(widget))
        option->styleObject->setProperty("_q_no_animation", true);
}

// Overlaps four rounded rectangles, one per corner, and merges them. Each runs past the centre by
// its own radius, so that its other rounded corners fall inside its neighbours. With the centre at
// x = 50 and a radius of 3, the top-left piece ends at 53, and its curve between 50 and 53 is
// covered by the top-right piece, which starts at 50 or before.
QPainterPath DStyleProxy::DonneRectArondi(QRectF const &rect, double a, double b, double c, double d)
{
    QPointF const milieu = rect.center();
    QPainterPath chemin;
    // The pieces overlap, and under the default odd-even rule the areas shared by two of them
    // would become holes.
    chemin.setFillRule(Qt::WindingFill);
    QRectF hg = rect;
    hg.setRight(milieu.x() + a);
    hg.setBottom(milieu.y() + a);
    chemin.addRoundedRect(hg, a, a);
    QRectF hd = rect;
    hd.setLeft(milieu.x() - b);
    hd.setBottom(milieu.y() + b);
    chemin.addRoundedRect(hd, b, b);
    QRectF bg = rect;
    bg.setRight(milieu.x() + c);
    bg.setTop(milieu.y() - c);
    chemin.addRoundedRect(bg, c, c);
    QRectF bd = rect;
    bd.setLeft(milieu.x() - d);
    bd.setTop(milieu.y() - d);
    chemin.addRoundedRect(bd, d, d);
    return chemin.simplified();
}

QPainterPath DStyleProxy::DonneFormeOnglet(QRectF const &rect)
{
    // A tab 100 wide is drawn 97 wide, which leaves a gap of 3 between two neighbours.
    QRectF const r = rect.adjusted(1.5, 0, -1.5, 0);
    QPointF const milieu = r.center();
    QPainterPath chemin;
    chemin.setFillRule(Qt::WindingFill);
    QRectF gauche(r.topLeft(), QPointF(milieu.x() + 5, milieu.y() + 5));
    QRectF droite(QPointF(milieu.x(), r.top()), QPointF(r.right(), milieu.y() + 5));
    chemin.addRoundedRect(gauche, 3, 3);
    chemin.addRoundedRect(droite, 3, 3);
    // From the middle down, two plain rectangles cover the rounded lower corners, so that the
    // sides run straight to the bottom edge and only the top stays rounded.
    chemin.addRect(QRectF(QPointF(r.left(), milieu.y()), QPointF(milieu.x() + 5, r.bottom())));
    chemin.addRect(QRectF(QPointF(milieu.x(), milieu.y()), r.bottomRight()));
    // The selected tab is stroked with a pen, so the pieces are merged into one outline first;
    // unmerged, their inner edges would show.
    return chemin.simplified();
}

void DStyleProxy::DessineIndicateur(QPainter *painter, QStyleOption const *option) const
{
    QSize taille = option->rect.size();
    // The chevron is asked for 2 pixels narrower than its rectangle: 12 becomes 10. A width of 1
    // or 2 is kept, since the subtraction would leave nothing to draw.
    if (taille.width() > 2)
        taille.setWidth(taille.width() - 2);
    if (taille.isEmpty())
        return;
    // Goes straight to the base's pixmap drawing, so the fading that this class's drawItemPixmap
    // applies to some buttons does not touch the chevron.
    QProxyStyle::drawItemPixmap(painter, option->rect, Qt::AlignCenter, chevron.pixmap(taille));
}

void DStyleProxy::DessineSelecteurAccentListe(QPainter *painter, QStyleOptionViewItem const &option, QWidget const *,
                                              QColor const &couleur)
{
    if (painter == nullptr)
        return;
    StPainterEtat const garde(painter);
    painter->setPen(couleur);
    painter->setBrush(couleur);
    // Converted to QRectF because its bottom is top + height, while QRect's is one less: taking 2
    // off each end of a row 24 high leaves exactly 20.
    QRectF barre(option.rect);
    barre.setTop(barre.top() + 2);
    barre.setBottom(barre.bottom() - 2);
    barre.setWidth(2);
    painter->fillRect(barre, couleur);
}

// A branch that returns has drawn all that is wanted, which may be nothing. One that breaks hands
// the option to the base at the end, and the base then paints over whatever the branch drew.
void DStyleProxy::drawPrimitive(PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                                QWidget const *widget) const
{
    // Nothing to draw on, or nothing to draw from: the base styles would crash.
    if (painter == nullptr || option == nullptr)
        return;
    StPainterEtat const garde(painter);
    switch (element) {
    case PE_FrameFocusRect:
        if (AttributVrai(widget, DonneNomStyleFocusSansRect()))
            return;
        break;
    case PE_FrameLineEdit:
        // Whitens the inside first, one pixel short of each edge; the base then draws its frame on
        // top.
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), Qt::white);
        break;
    case PE_FrameTabBarBase: {
        QPen stylo(QColor(220, 220, 220));
        // A cosmetic pen of width 0 stays one device pixel thick whatever the painter's scale.
        stylo.setWidth(0);
        stylo.setCosmetic(true);
        painter->setPen(stylo);
        painter->drawLine(option->rect.topLeft(), option->rect.topRight());
        return;
    }
    case PE_PanelButtonTool: {
        State const etat = option->state;
        // A button without auto-raise, or one that is neither hovered, checked nor pressed, keeps
        // the base's look.
        if (!(etat & State_AutoRaise) || !(etat & (State_MouseOver | State_On | State_Sunken)))
            break;
        bool const actif = etat & State_Enabled;
        bool const survol = etat & State_MouseOver;
        bool const enfonce = etat & (State_On | State_Sunken);
        // The fill's darkness: 15 when disabled but checked, 20 when hovered, 30 when hovered and
        // also pressed or checked. Without hover the test above leaves only a pressed or checked
        // button, which gets 35. A disabled button that is not checked gets no panel at all.
        int alpha;
        if (!actif) {
            if (!(etat & State_On))
                return;
            alpha = 15;
        } else if (survol) {
            alpha = enfonce ? 30 : 20;
        } else {
            alpha = 35;
        }
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(QColor(0, 0, 0, alpha));
        painter->setPen(Qt::NoPen);
        painter->drawRoundedRect(option->rect, 3, 3);
        return;
    }
    case PE_PanelLineEdit:
        if (auto const *cadre = qstyleoption_cast<QStyleOptionFrame const *>(option)) {
            QStyleOptionFrame copie(*cadre);
            // The hover flag is removed, so the base draws the field the same with and without the
            // pointer over it.
            copie.state &= ~State_MouseOver;
            SansAnimationSiEchelleFractionnaire(option, widget);
            QProxyStyle::drawPrimitive(element, &copie, painter, widget);
            return;
        }
        break;
    case PE_IndicatorArrowDown:
        if (!AttributVrai(widget, DonneNomStyleDesactiveFlecheMenuBouton()))
            DessineIndicateur(painter, option);
        // Returns with or without the property, so the base's own arrow does not appear in either
        // case.
        return;
    case PE_IndicatorButtonDropDown: {
        QStyleOption copie(*option);
        // The panel under the arrow is drawn as if at rest: for a split button drawComplexControl
        // has already tinted the whole surface, and a second tint here would darken the arrow's
        // part.
        copie.state &= ~(State_MouseOver | State_On | State_Sunken);
        QProxyStyle::drawPrimitive(PE_PanelButtonTool, &copie, painter, widget);
        DessineIndicateur(painter, option);
        return;
    }
    case PE_IndicatorCheckBox: {
        SansAnimationSiEchelleFractionnaire(option, widget);
        if (auto const *bouton = qstyleoption_cast<QStyleOptionButton const *>(option)) {
            QStyleOptionButton copie(*bouton);
            AspectActif(copie.palette);
            baseStyle()->drawPrimitive(element, &copie, painter, widget);
        } else {
            // An option of another type cannot be copied as a button's; the plain copy still
            // carries the state, the rectangle and the palette.
            QStyleOption copie(*option);
            AspectActif(copie.palette);
            baseStyle()->drawPrimitive(element, &copie, painter, widget);
        }
        return;
    }
    case PE_IndicatorRadioButton:
        if (auto const *bouton = qstyleoption_cast<QStyleOptionButton const *>(option)) {
            QStyleOptionButton copie(*bouton);
            AspectActif(copie.palette);
            QProxyStyle::drawPrimitive(element, &copie, painter, widget);
            return;
        }
        break;
    case PE_IndicatorItemViewItemDrop:
        if (AttributVrai(widget, DonneNomAttributPourStyle())) {
            // A view that answers true has drawn the indicator and ends the matter. An answer of
            // false, which is DListView's own, leaves the drawing to the base.
            if (auto const *arbre = qobject_cast<DTreeView const *>(widget);
                arbre != nullptr && arbre->GereDrawPrimitive(element, option, painter, widget))
                return;
            if (auto const *liste = qobject_cast<DListView const *>(widget);
                liste != nullptr && liste->GereDrawPrimitive(element, option, painter, widget))
                return;
        }
        break;
    case PE_PanelItemViewItem:
        // While the left button alone is held in the focused view, as during a drag, the items
        // under the pointer are drawn without hover.
        if (auto const *vue = qstyleoption_cast<QStyleOptionViewItem const *>(option);
            vue != nullptr && widget != nullptr && widget == QApplication::focusWidget() &&
            QApplication::mouseButtons() == Qt::LeftButton) {
            QStyleOptionViewItem copie(*vue);
            copie.state &= ~State_MouseOver;
            QProxyStyle::drawPrimitive(element, &copie, painter, widget);
            return;
        }
        break;
    case PE_PanelItemViewRow: {
        if (widget != nullptr && widget->inherits("QTableView"))
            return;
        auto const *vue = qstyleoption_cast<QStyleOptionViewItem const *>(option);
        if (vue == nullptr)
            return;
        QStyleOptionViewItem copie(*vue);
        State const etat = copie.state;
        // The band needs an enabled item, selected or hovered, in a view that extends the
        // highlight over the decoration. An empty or negative width would give the shapes below
        // nothing sensible to work on.
        if ((etat & State_Enabled) && (etat & (State_Selected | State_MouseOver)) && copie.showDecorationSelected &&
            copie.rect.width() > 0) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setBrush(QColor(0, 0, 0, 18));
            painter->setPen(Qt::NoPen);
            QRectF const r(copie.rect);
            // The band is assembled cell by cell: the first cell rounds its left corners, the last
            // one its right corners, and the cells between them none. Edges between cells have no
            // inset, so the pieces join up. A cell alone in its row rounds all four corners.
            switch (copie.viewItemPosition) {
            case QStyleOptionViewItem::Beginning:
                painter->drawPath(DonneRectArondi(r.adjusted(2, 2, 0, -2), 3, 0, 3, 0));
                break;
            case QStyleOptionViewItem::End:
                painter->drawPath(DonneRectArondi(r.adjusted(0, 2, -2, -2), 0, 3, 0, 3));
                break;
            case QStyleOptionViewItem::OnlyOne:
                painter->drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
                break;
            default:
                painter->drawRect(r.adjusted(0, 2, 0, -2));
                break;
            }
        }
        // Runs whether or not a band was drawn, so a disabled row that is selected still gets its
        // bar. It comes after the band in order to lie on top of it.
        BarreAccentSiSelection(*vue, painter, widget);
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void DStyleProxy::drawControl(ControlElement element, QStyleOption const *option, QPainter *painter,
                              QWidget const *widget) const
{
    // Stored before the early returns, so that drawItemPixmap finds the widget of this call and
    // not of an earlier one. The QPointer turns null if the widget is destroyed. The cast serves
    // the storage only: the widget is read, not modified, through it.
    widgetCourant = const_cast<QWidget *>(widget);
    if (painter == nullptr || option == nullptr)
        return;
    if (element == CE_RadioButton || element == CE_ComboBoxLabel)
        SansAnimationSiEchelleFractionnaire(option, widget);
    // Silences all the control elements of the marked widget, whatever their kind, menu items
    // included.
    if (AttributVrai(widget, DonneNomAttributStyleChampTexteSansLigneDecoratrice()))
        return;
    StPainterEtat const garde(painter);
    // The opacity is set on the painter, so it also dims what the base draws in the branches
    // below.
    if (AttributVrai(widget, DonneNomAttributPourStyleMonochrome()) && !(option->state & State_Enabled))
        painter->setOpacity(0.55);
    // Menu items are settled by their option's type before the "DStyleProxy" property is read, so
    // a menu that carries that property still gets its check and rich-text variants.
    if (auto const *item = qstyleoption_cast<QStyleOptionMenuItem const *>(option)) {
        QStyleOptionMenuItem copie(*item);
        if (AttributVrai(widget, DonneNomAttributStyleCrochetMenu()))
            copie.checkType = QStyleOptionMenuItem::NonExclusive;
        if (AttributVrai(widget, DonneNomProprietePossedeRegleTexteRiche()))
            DessineItemMenuRiche(copie, painter, widget);
        else
            QProxyStyle::drawControl(element, &copie, painter, widget);
        return;
    }
    // Here the property works as an opt-out: a marked widget gets the base's control elements, and
    // DessineControle serves the unmarked ones.
    if (AttributVrai(widget, DonneNomAttributPourStyle())) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    DessineControle(element, option, painter, widget);
}

void DStyleProxy::DessineControle(ControlElement element, QStyleOption const *option, QPainter *painter,
                                  QWidget const *widget) const
{
    switch (element) {
    case CE_PushButtonBevel:
        if (auto const *bouton = qstyleoption_cast<QStyleOptionButton const *>(option)) {
            QStyleOptionButton copie(*bouton);
            AspectActif(copie.palette);
            if (AttributVrai(widget, DonneNomStyleBoutonsStyleHomographes()))
                copie.state &= ~State_MouseOver;
            // Tested before the default-button case, so a default button with this property shows
            // no accent fill either.
            if (AttributVrai(widget, DonneNomStyleDesactiveBevelBouton()))
                return;
            if (widget != nullptr && (copie.features & QStyleOptionButton::DefaultButton)) {
                // The inset of 1.5 places the one-pixel outline between 1 and 2 pixels from the
                // edge, fully inside the button.
                QRectF const r = QRectF(copie.rect).adjusted(1.5, 1.5, -1.5, -1.5);
                QColor couleur = ThemesQt::DonneCouleurAccent(copie.palette);
                // Pressed is tested before hover because a button held down with the mouse is
                // usually both. The accent is lightened by 10 percent when pressed and by 5 when
                // hovered.
                if (copie.state & State_Sunken)
                    couleur = couleur.lighter(110);
                else if (copie.state & State_MouseOver)
                    couleur = couleur.lighter(105);
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(couleur);
                painter->setBrush(couleur);
                painter->drawRoundedRect(r, 3, 3);
                if (copie.state & State_Raised) {
                    painter->setPen(kLigneForte);
                    painter->drawLine(QPointF(r.left() + 3, r.bottom()), QPointF(r.right() - 3, r.bottom()));
                }
                return;
            }
            // Both colours are translucent and let the surface behind the button show through. A
            // disabled button keeps the colour of its palette.
            if (copie.palette.currentColorGroup() != QPalette::Disabled)
                copie.palette.setColor(QPalette::Button, (copie.state & State_MouseOver) ? kRempliDiscret
                                                                                         : QColor(255, 255, 255, 179));
            QProxyStyle::drawControl(element, &copie, painter, widget);
            return;
        }
        break;
    case CE_PushButtonLabel:
        if (auto const *bouton = qstyleoption_cast<QStyleOptionButton const *>(option)) {
            QStyleOptionButton copie(*bouton);
            // The default-button case below relies on this flag: a disabled default button takes
            // the State_On path and is not given white text.
            if (!(copie.state & State_Enabled))
                copie.state |= State_Sunken;
            if (AttributVrai(widget, DonneNomStyleBoutonsStyleHomographes())) {
                // Hover is read for the accent colour before it is cleared; in the other order a
                // hovered button would keep its plain text colour.
                if (copie.state & (State_Selected | State_MouseOver))
                    copie.palette.setColor(QPalette::ButtonText, AccentParDefaut());
                copie.state &= ~State_MouseOver;
            }
            if (widget != nullptr && (copie.features & QStyleOptionButton::DefaultButton)) {
                if (copie.state & State_Sunken)
                    copie.state |= State_On;
                else
                    copie.palette.setColor(QPalette::ButtonText, Qt::white);
            }
            QProxyStyle::drawControl(element, &copie, painter, widget);
            return;
        }
        break;
    case CE_TabBarTabShape: {
        auto const *onglet = qstyleoption_cast<QStyleOptionTab const *>(option);
        if (onglet == nullptr)
            return;
        painter->setRenderHint(QPainter::Antialiasing, true);
        QRect const r = onglet->rect;
        if (onglet->state & State_Selected) {
            painter->setBrush(Qt::white);
            painter->setPen(kCadreLeger);
            painter->drawPath(DonneFormeOnglet(r));
            QPalette palette = onglet->palette;
            AspectActif(palette);
            QColor const accent = ThemesQt::DonneCouleurAccent(palette);
            // The pen's default square cap adds half the width, 1.5, at each end. For a tab that
            // starts at x = 0 the line is laid from 3 and so begins at 1.5, where the tab's shape
            // begins.
            QPen stylo(accent);
            stylo.setWidth(3);
            painter->setPen(stylo);
            painter->setBrush(accent);
            painter->drawLine(QPointF(r.left() + 3, r.top()), QPointF(r.right() - 3, r.top()));
        } else if (onglet->state & State_MouseOver) {
            painter->setBrush(kRempliDiscret);
            painter->setPen(Qt::NoPen);
            painter->drawPath(DonneFormeOnglet(r));
        } else {
            if (auto const *barre = qobject_cast<DTabBarInterne const *>(widget)) {
                // The separator is left out when the next tab draws a shape of its own. With tab 2
                // current, tab 1 gets suivant = 2 and draws no line. tabAt() gives -1 when it
                // finds no tab; suivant is then 0, the test fails and the line is drawn.
                int const suivant = barre->tabAt(r.bottomLeft()) + 1;
                if (suivant > 0 && suivant < barre->count() &&
                    (suivant == barre->currentIndex() || barre->EstOngletSurvole(suivant)))
                    return;
            }
            QPen stylo(QColor(0, 0, 0, 48));
            stylo.setWidth(1);
            painter->setPen(stylo);
            painter->drawLine(QPointF(r.right() + 0.5, r.top() + 7), QPointF(r.right() + 0.5, r.bottom() - 5));
        }
        return;
    }
    case CE_ProgressBarContents:
        if (auto const *barre = qstyleoption_cast<QStyleOptionProgressBar const *>(option)) {
            QStyleOptionProgressBar copie(*barre);
            AspectActif(copie.palette);
            QProxyStyle::drawControl(element, &copie, painter, widget);
            return;
        }
        break;
    case CE_ToolButtonLabel:
        if (auto const *outil = qstyleoption_cast<QStyleOptionToolButton const *>(option)) {
            QStyleOptionToolButton copie(*outil);
            // These two buttons are recognised by object name, so renaming them elsewhere would
            // bring back their pressed label.
            if (widget != nullptr && (widget->objectName() == QLatin1String("BoutonFavorisChevronnable") ||
                                      widget->objectName() == QLatin1String("DBoutonReformulation")))
                copie.state &= ~State_Sunken;
            // Tests the copy and not the original, so the two buttons named above count as raised
            // even while they are pressed.
            if ((outil->state & State_AutoRaise) && !(copie.state & State_Sunken))
                copie.state |= State_Raised;
            QProxyStyle::drawControl(element, &copie, painter, widget);
            return;
        }
        break;
    case CE_HeaderSection:
        if (auto const *entete = qstyleoption_cast<QStyleOptionHeader const *>(option)) {
            // A section draws the line on its left edge only, so two neighbours share one line and
            // the section at the beginning has none.
            if (entete->position != QStyleOptionHeader::Beginning) {
                painter->setPen(QColor(0, 0, 0, 50));
                painter->drawLine(entete->rect.topLeft(), entete->rect.bottomLeft());
            }
            // Without hover the fill is fully transparent and changes nothing. The base is not
            // called, so none of its header background appears.
            painter->fillRect(entete->rect, (entete->state & State_MouseOver) ? QColor(0, 0, 0, 10)
                                                                                 : QColor(Qt::transparent));
            return;
        }
        break;
    case CE_ItemViewItem:
        if (auto const *vue = qstyleoption_cast<QStyleOptionViewItem const *>(option)) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            QStyleOptionViewItem copie(*vue);
            bool const liste = EstListeComboBox(widget);
            // The list's parent is Qt's popup container and the container's parent is the combo
            // box, so the property is read two levels up. When it is set, the base draws the item
            // without its text.
            if (liste && widget->parentWidget() != nullptr &&
                AttributVrai(widget->parentWidget()->parentWidget(), DonneNomProprietePossedeRegleTexteRiche()))
                copie.text.clear();
            State const etat = copie.state;
            // A hovered tree item is left to PE_PanelItemViewRow, which tints the row; a second
            // fill here would darken it twice.
            bool const survolArbre = (etat & State_MouseOver) && widget != nullptr && widget->inherits("QTreeView");
            if ((etat & State_Enabled) && (etat & (State_Selected | State_MouseOver)) && copie.showDecorationSelected &&
                !survolArbre) {
                QRect r = copie.rect;
                // Leaves the item's last pixel row untinted when the property is set.
                if (AttributVrai(widget, DonneNomStyleListSeparateur()))
                    r.setBottom(r.bottom() - 1);
                painter->setBrush(QColor(0, 0, 0, 18));
                painter->setPen(Qt::NoPen);
                switch (copie.viewItemPosition) {
                case QStyleOptionViewItem::Beginning:
                    painter->drawPath(DonneRectArondi(QRectF(r.marginsRemoved(QMargins(2, 2, 0, 2))), 3, 0, 3, 0));
                    break;
                case QStyleOptionViewItem::End:
                    painter->drawPath(DonneRectArondi(QRectF(r.marginsRemoved(QMargins(0, 2, 2, 2))), 0, 3, 0, 3));
                    break;
                case QStyleOptionViewItem::Middle:
                    painter->drawRect(r.marginsRemoved(QMargins(0, 2, 0, 2)));
                    break;
                default:
                    // A negative margin widens the fill: for an item that starts at 20 it begins
                    // at 19, or at 20 in a combo box's list.
                    painter->drawRoundedRect(QRectF(r.marginsRemoved(QMargins(liste ? 0 : -1, 2, 2, 2))), 3, 3);
                    break;
                }
            }
            // The fill above has already shown the selection, so the base is kept from adding its
            // own in a combo box's list.
            if (liste)
                copie.state &= ~State_Selected;
            QProxyStyle::drawControl(element, &copie, painter, widget);
            // A list's item fills its whole row, and the base's selection fill
            // covers the row panel: the bar goes over the item.
            if (qobject_cast<DListView const *>(widget) != nullptr)
                BarreAccentSiSelection(*vue, painter, widget);
            return;
        }
        break;
    case CE_ShapedFrame:
        if (auto const *cadre = qstyleoption_cast<QStyleOptionFrame const *>(option);
            cadre != nullptr && (cadre->frameShape == QFrame::HLine || cadre->frameShape == QFrame::VLine)) {
            // QCommonStyle is an ancestor of QProxyStyle, so naming it draws the line directly and
            // bypasses the wrapped base style.
            QCommonStyle::drawControl(element, option, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void DStyleProxy::drawComplexControl(ComplexControl control, QStyleOptionComplex const *option, QPainter *painter,
                                     QWidget const *widget) const
{
    if (painter == nullptr || option == nullptr)
        return;
    StPainterEtat const garde(painter);
    switch (control) {
    case CC_SpinBox:
    case CC_Slider:
        SansAnimationSiEchelleFractionnaire(option, widget);
        break;
    case CC_ScrollBar:
        if (auto const *glissiere = qstyleoption_cast<QStyleOptionSlider const *>(option)) {
            QStyleOptionSlider copie(*glissiere);
            AspectActif(copie.palette);
            QProxyStyle::drawComplexControl(control, &copie, painter, widget);
            return;
        }
        break;
    case CC_ComboBox:
        if (auto const *combo = qstyleoption_cast<QStyleOptionComboBox const *>(option)) {
            QStyleOptionComboBox copie(*combo);
            // An enabled box shows its frame only under the pointer. This must be tested before
            // the hover flag of an editable box is cleared below; afterwards such a box would lose
            // its frame on hover as well.
            if (AttributVrai(widget, DonneNomStyleComboBoxSansFrame()) && (copie.state & State_Enabled) &&
                !(copie.state & State_MouseOver))
                copie.subControls &= ~SC_ComboBoxFrame;
            if (copie.editable) {
                // Presented to the base as not editable and not hovered, an editable box gets the
                // same body as the others.
                copie.state &= ~State_MouseOver;
                copie.editable = false;
            }
            // The underline goes over the base drawing: Fusion fills the whole
            // rectangle, and a line drawn first would not show.
            QProxyStyle::drawComplexControl(control, &copie, painter, widget);
            if (combo->state & State_HasFocus) {
                QPen stylo(ThemesQt::DonneCouleurAccent(combo->palette));
                stylo.setWidth(2);
                stylo.setCapStyle(Qt::FlatCap);
                // A flat cap and no antialiasing give the line sharp ends: in a box from x = 0 to
                // 119 it runs from 2 to 117.
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setPen(stylo);
                QRect const r = combo->rect;
                painter->drawLine(QPoint(r.left() + 2, r.bottom()), QPoint(r.right() - 2, r.bottom()));
            }
            return;
        }
        break;
    case CC_ToolButton: {
        auto const *outil = qstyleoption_cast<QStyleOptionToolButton const *>(option);
        auto const *bouton = qobject_cast<QToolButton const *>(widget);
        // Only an auto-raise tool button that is hovered, checked or pressed is handled here; the
        // others go to the base with their option unchanged.
        if (outil == nullptr || bouton == nullptr || !(outil->state & State_AutoRaise) ||
            !(outil->state & (State_MouseOver | State_On | State_Sunken)))
            break;
        QStyleOptionToolButton copie(*outil);
        if (!bouton->isDown() && bouton->autoRaise())
            copie.state |= State_Raised;
        bool const menuSepare = outil->features & QStyleOptionToolButton::MenuButtonPopup;
        // The panel of a split button comes first, because the base's drawing has to lie over it.
        // Going through proxy() gives a style wrapped around this one its chance to draw the
        // panel.
        if (menuSepare)
            proxy()->drawPrimitive(PE_PanelButtonTool, outil, painter, widget);
        if (AttributVrai(widget, DonneNomStyleDesactiveFlecheMenuBouton()))
            copie.features &= ~QStyleOptionToolButton::HasMenu;
        QProxyStyle::drawComplexControl(control, &copie, painter, widget);
        if (menuSepare && (outil->state & State_Enabled)) {
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QColor(0, 0, 0, 20));
            // Marks the border between the button and its menu part, after the base so that the
            // line is not painted over.
            QRect const fleche = subControlRect(control, outil, SC_ToolButtonMenu, widget);
            painter->drawLine(fleche.topLeft(), fleche.bottomLeft());
        }
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void DStyleProxy::drawItemPixmap(QPainter *painter, QRect const &rect, int alignment, QPixmap const &pixmap) const
{
    if (painter == nullptr)
        return;
    // This hook is not told which widget it draws for, so it relies on the one that drawControl
    // stored. If that is null or not a button, the pixmap is drawn normally.
    auto const *bouton = qobject_cast<QAbstractButton const *>(widgetCourant.data());
    if (bouton != nullptr && AttributVrai(bouton, DonneNomAttributPourStyle()) &&
        (!bouton->isEnabled() ||
         (!AttributVrai(bouton, DonneNomAttributPourStyleBoutonCheckable()) && !bouton->isCheckable()))) {
        StPainterEtat const garde(painter);
        painter->setOpacity(0.35);
        QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
        return;
    }
    QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
}

void DStyleProxy::drawItemText(QPainter *painter, QRect const &rect, int flags, QPalette const &pal, bool enabled,
                               QString const &text, QPalette::ColorRole textRole) const
{
    if (painter == nullptr)
        return;
    if (text.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    StPainterEtat const garde(painter);
    QPalette palette(pal);
    // DessinerTexteRiche takes a palette but no role, so the role's colour is moved into the
    // WindowText of a copy.
    if (textRole != QPalette::NoRole)
        palette.setColor(QPalette::WindowText, pal.color(textRole));
    // With no widget to ask, the base rules apply. Unforced, the call declines a text that is too
    // long or has no known tag, and the base draws it below.
    if (DessinerTexteRiche(painter, UniChaine(text), rect, enabled, palette, 0, 0, eContexteNormal,
                           Qt::Alignment(flags), nullptr, false))
        return;
    // Passes the original palette with the role, since the base picks the role's colour itself.
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
}
