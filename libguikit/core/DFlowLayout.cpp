/*
 * Arranges items in a flow whose height depends on the width, and computes a minimum size either
 * for that flow or for a regular grid. Measuring and placing share one path: heightForWidth and
 * setGeometry both run doLayout, which feeds DisposeFlux with sizes and spacings and moves items
 * only when not measuring. Spacings left negative are looked up in the parent, then in each item's
 * style. The layout owns its items, and each addition or removal advances a generation counter
 * that lets a placing pass notice that the list changed under it.
 */
#include "libguikit/core/DFlowLayout.h"

#include <algorithm>

#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace flux_detail {

// Runs the flow on plain sizes, without widgets. A null places asks for the returned value alone;
// otherwise the list is emptied first and receives one rectangle per placed item, in order.
int Dispose(QRect const &rect, QMargins const &marges, QList<ElementFlux> const &elements, QList<QRect> *places)
{
    if (places != nullptr) {
        places->clear();
        places->reserve(elements.size());
    }
    return DisposeFlux(
        rect, marges, elements.size(), [&](qsizetype i) { return elements.at(i); },
        [&](qsizetype, QRect const &place) {
            if (places != nullptr)
                places->append(place);
            return true;
        });
}

// Takes the first item's size for all. Width 340, items 100 × 40, gaps 10 and 5, 7 items: the step
// is 110, so 3 columns, 3 rows after rounding up, and a size of 320 × 135. The width has no gap
// after the last column, while the height counts one under each row.
Grille CalculeGrille(int largeur, QSize premier, int espaceH, int espaceV, int nbItems)
{
    Grille grille;
    int const pas = espaceH + premier.width();
    // Also covers an empty layout, whose invalid first size has a width of -1, and keeps the
    // division below from meeting a zero step.
    if (largeur <= 0 || nbItems <= 0 || pas <= 0 || premier.width() <= 0)
        return grille;
    // A column always, even narrower than the items.
    grille.colonnes = std::max(1, largeur / pas);
    grille.rangees = (nbItems + grille.colonnes - 1) / grille.colonnes;
    grille.taille = QSize(grille.colonnes * premier.width() + espaceH * (grille.colonnes - 1),
                          (premier.height() + espaceV) * grille.rangees);
    return grille;
}

// Counts whole rows only: height 230, items 40 high and a spacing of 5 give a step of 50 and 4
// rows. A negative height counts as 0.
int RangeesVisibles(int hauteur, int hauteurPremier, int espaceH)
{
    int const pas = hauteurPremier + 2 * espaceH;
    return pas > 0 ? std::max(0, hauteur) / pas : 0;
}

} // namespace flux_detail

DFlowLayout::DFlowLayout(QWidget *parent, bool grille, int marge, int horizontal, int vertical)
    : QLayout(parent), espaceH(horizontal), espaceV(vertical), modeGrille(grille)
{
    // A negative margin leaves the layout's default margins in place.
    if (marge >= 0)
        setContentsMargins(marge, marge, marge, marge);
}

DFlowLayout::DFlowLayout(int marge, int horizontal, int vertical) : espaceH(horizontal), espaceV(vertical)
{
    if (marge >= 0)
        setContentsMargins(marge, marge, marge, marge);
}

DFlowLayout::~DFlowLayout()
{
    // QLayout does not delete the items of a subclass. Deleting a widget's item leaves the widget
    // itself alive, in its parent's care.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DFlowLayout::addWidget(QWidget *widget)
{
    // QLayout::addWidget wraps the widget in an item and passes it to addItem, where the
    // generation is advanced.
    if (widget != nullptr)
        QLayout::addWidget(widget);
}

void DFlowLayout::addItem(QLayoutItem *item)
{
    if (item == nullptr)
        return;
    items.append(item);
    ++generation;
}

QLayoutItem *DFlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

// Ownership of the item passes to the caller. Null past the end is what stops loops that take item
// 0 until none is left, such as the destructor's.
QLayoutItem *DFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    ++generation;
    return items.takeAt(index);
}

int DFlowLayout::heightForWidth(int largeur) const
{
    // Only measures, so it moves no item and can be called at any width.
    return doLayout(QRect(0, 0, largeur, 0), true);
}

void DFlowLayout::setGeometry(QRect const &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// A layout's parent is either a widget, whose style decides, or another layout, whose spacing is
// inherited. The result can be -1, which DonneElement then resolves item by item.
int DFlowLayout::smartSpacing(QStyle::PixelMetric metrique) const
{
    QObject *parent = this->parent();
    if (parent == nullptr)
        return -1;
    if (parent->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(parent);
        return widget->style()->pixelMetric(metrique, nullptr, widget);
    }
    return static_cast<QLayout *>(parent)->spacing();
}

int DFlowLayout::horizontalSpacing() const
{
    return espaceH >= 0 ? espaceH : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int DFlowLayout::verticalSpacing() const
{
    return espaceV >= 0 ? espaceV : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

flux_detail::ElementFlux DFlowLayout::DonneElement(QLayoutItem *item, int horizontal, int vertical) const
{
    flux_detail::ElementFlux e;
    e.espaceH = horizontal;
    e.espaceV = vertical;
    // Last resort when neither the layout nor its parent gives a spacing: the gap the item's own
    // style puts between two push buttons. Items without a widget, such as spacers and nested
    // layouts, get 0.
    if (horizontal == -1 || vertical == -1) {
        QWidget *widget = item->widget();
        QStyle *style = widget != nullptr ? widget->style() : nullptr;
        if (horizontal == -1)
            e.espaceH = style != nullptr
                            ? style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal)
                            : 0;
        if (vertical == -1)
            e.espaceV =
                style != nullptr ? style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical)
                                 : 0;
    }
    e.taille = item->sizeHint();
    return e;
}

int DFlowLayout::doLayout(QRect const &rect, bool mesure) const
{
    int const horizontal = horizontalSpacing();
    int const vertical = verticalSpacing();
    // A widget moved here may add or remove items (a child created or deleted in
    // its resize handling): the pass stops at once, and the layout, invalidated by
    // that change, places the new list next time.
    quint64 const avant = generation;
    return flux_detail::DisposeFlux(
        rect, contentsMargins(), items.size(),
        [&](qsizetype i) { return DonneElement(items.at(i), horizontal, vertical); },
        [&](qsizetype i, QRect const &place) {
            if (mesure)
                return true;
            items.at(i)->setGeometry(place);
            // The item count was fixed when the pass began. If moving the third of 5 items deletes
            // one, going on would ask for index 4 in a list of 4.
            return generation == avant;
        });
}

// The viewport comes first because it is the part really visible, whereas a scrolled parent may be
// larger. An invalid rectangle tells callers that there is nothing to measure against.
QRect DFlowLayout::DonneRectReference() const
{
    if (scrollParent != nullptr && scrollParent->viewport() != nullptr)
        return scrollParent->viewport()->geometry();
    QWidget *parent = parentWidget();
    return parent != nullptr ? parent->geometry() : QRect();
}

QSize DFlowLayout::minimumSize() const
{
    QRect const reference = DonneRectReference();
    if (modeGrille) {
        QSize const premier = items.isEmpty() ? QSize() : items.first()->sizeHint();
        flux_detail::Grille const grille =
            flux_detail::CalculeGrille(reference.isValid() ? reference.width() : 0, premier, horizontalSpacing(),
                                       verticalSpacing(), static_cast<int>(items.size()));
        // Column and row counts are refreshed only here, so they date from the last call in grid
        // mode.
        nbColonnes = grille.colonnes;
        nbRangees = grille.rangees;
        return grille.taille;
    }
    if (!reference.isValid() || items.isEmpty())
        return QSize(-1, -1);
    // The items as they flow at the reference width: the widest item across, the
    // height of that flow down.
    int largeur = 0;
    for (QLayoutItem *item : items)
        largeur = std::max(largeur, item->sizeHint().width());
    QMargins const marges = contentsMargins();
    largeur += marges.left() + marges.right();
    // The height is never computed for less than the widest item: with a widest item of 120 and
    // margins of 5 on each side, a reference of 100 is measured at 130 and one of 400 at 400,
    // while the returned width is 130 in both cases.
    return QSize(largeur, heightForWidth(std::max(largeur, reference.width())));
}

int DFlowLayout::DonneNbRangeesVisibles() const
{
    QRect const reference = DonneRectReference();
    if (!reference.isValid() || items.isEmpty())
        return 0;
    // The flow has no regular row height to divide by, so the answer is a fixed number whatever
    // the height.
    if (!modeGrille)
        return 4;
    return flux_detail::RangeesVisibles(reference.height(), items.first()->sizeHint().height(), horizontalSpacing());
}
