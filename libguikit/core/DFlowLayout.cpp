#include "libguikit/core/DFlowLayout.h"

#include <algorithm>

#include <QScrollArea>
#include <QStyle>
#include <QWidget>

namespace flux_detail {

int Dispose(QRect const &rect, QMargins const &marges, QList<ElementFlux> const &elements, QList<QRect> *places)
{
    QRect const utile = rect.marginsRemoved(marges);
    int x = utile.x();
    int y = utile.y();
    int hauteurRangee = 0;
    if (places != nullptr) {
        places->clear();
        places->reserve(elements.size());
    }
    for (ElementFlux const &e : elements) {
        int const w = e.taille.width();
        int const h = e.taille.height();
        if (x + w > utile.right() && hauteurRangee > 0) {
            x = utile.x();
            y = y + hauteurRangee + e.espaceV;
            hauteurRangee = 0;
        }
        if (places != nullptr)
            places->append(QRect(x, y, w, h));
        x = x + w + e.espaceH;
        hauteurRangee = std::max(hauteurRangee, h);
    }
    return y + hauteurRangee - rect.y() + marges.bottom();
}

Grille CalculeGrille(int largeur, QSize premier, int espaceH, int espaceV, int nbItems)
{
    Grille grille;
    int const pas = espaceH + premier.width();
    if (largeur <= 0 || nbItems <= 0 || pas <= 0 || premier.width() <= 0)
        return grille;
    // A column always, even narrower than the items.
    grille.colonnes = std::max(1, largeur / pas);
    grille.rangees = (nbItems + grille.colonnes - 1) / grille.colonnes;
    grille.taille = QSize(grille.colonnes * premier.width() + espaceH * (grille.colonnes - 1),
                          (premier.height() + espaceV) * grille.rangees);
    return grille;
}

int RangeesVisibles(int hauteur, int hauteurPremier, int espaceH)
{
    int const pas = hauteurPremier + 2 * espaceH;
    return pas > 0 ? std::max(0, hauteur) / pas : 0;
}

} // namespace flux_detail

DFlowLayout::DFlowLayout(QWidget *parent, bool grille, int marge, int horizontal, int vertical)
    : QLayout(parent), espaceH(horizontal), espaceV(vertical), modeGrille(grille)
{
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
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DFlowLayout::addWidget(QWidget *widget)
{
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

QLayoutItem *DFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    ++generation;
    return items.takeAt(index);
}

int DFlowLayout::heightForWidth(int largeur) const
{
    return doLayout(QRect(0, 0, largeur, 0), true);
}

void DFlowLayout::setGeometry(QRect const &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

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

int DFlowLayout::doLayout(QRect const &rect, bool mesure) const
{
    int const horizontal = horizontalSpacing();
    int const vertical = verticalSpacing();
    QList<flux_detail::ElementFlux> elements;
    elements.reserve(items.size());
    for (QLayoutItem *item : items) {
        flux_detail::ElementFlux e;
        e.espaceH = horizontal;
        e.espaceV = vertical;
        if (horizontal == -1 || vertical == -1) {
            QWidget *widget = item->widget();
            QStyle *style = widget != nullptr ? widget->style() : nullptr;
            if (horizontal == -1)
                e.espaceH = style != nullptr ? style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                                    Qt::Horizontal)
                                             : 0;
            if (vertical == -1)
                e.espaceV = style != nullptr ? style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                                    Qt::Vertical)
                                             : 0;
        }
        e.taille = item->sizeHint();
        elements.append(e);
    }
    if (mesure)
        return flux_detail::Dispose(rect, contentsMargins(), elements, nullptr);
    QList<QRect> places;
    int const hauteur = flux_detail::Dispose(rect, contentsMargins(), elements, &places);
    // A widget moved here may add or remove items (a child created or deleted in
    // its resize handling): the pass stops at once, and the layout, invalidated by
    // that change, places the new list next time.
    quint64 const avant = generation;
    for (qsizetype i = 0; i < places.size() && generation == avant; ++i)
        items.at(i)->setGeometry(places.at(i));
    return hauteur;
}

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
    return QSize(largeur, heightForWidth(std::max(largeur, reference.width())));
}

int DFlowLayout::DonneNbRangeesVisibles() const
{
    QRect const reference = DonneRectReference();
    if (!reference.isValid() || items.isEmpty())
        return 0;
    if (!modeGrille)
        return 4;
    return flux_detail::RangeesVisibles(reference.height(), items.first()->sizeHint().height(), horizontalSpacing());
}
