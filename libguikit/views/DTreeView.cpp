/*
 * Adds three behaviours to the tree view by overriding its events. Painting is replaced by a
 * message when that is turned on and the model has no top-level row. A resize hands the change in
 * width to the columns through Repartis, and colonneSuivante carries the turn from one resize to
 * the next, so that small changes do not all land on the same column. The first show creates the
 * touch scroller.
 */
#include "libguikit/views/DTreeView.h"

#include <cstdlib>

#include <QHeaderView>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextOption>

#include "libguikit/views/DDefileurTactile.h"

namespace ajustement_colonnes {

// Three free columns of 50 with a delta of 4 and *suivante at 0 become 52, 51, 51, and *suivante
// ends at 1. A further delta of 2 then gives 52, 52, 52.
void Repartis(std::vector<Colonne> &colonnes, int delta, int tailleMin, int *suivante)
{
    int const n = static_cast<int>(colonnes.size());
    if (n == 0 || delta == 0)
        return;
    int const pas = delta >= 0 ? 1 : -1;
    int reste = std::abs(delta);
    // Counts the columns skipped in a row. When it reaches n, none can take a pixel and the rest
    // of the delta is dropped; without it the loop would not end if all were fixed or hidden.
    int sansPreneur = 0;
    while (reste > 0 && sansPreneur < n) {
        int c = *suivante;
        if (c >= n || c < 0)
            c = 0;
        *suivante = c + 1;
        Colonne &col = colonnes[static_cast<std::size_t>(c)];
        if (!col.redimensionnable || col.cachee || (pas < 0 && col.largeur <= tailleMin)) {
            ++sansPreneur;
            continue;
        }
        col.largeur += pas;
        --reste;
        sansPreneur = 0;
    }
}

} // namespace ajustement_colonnes

DTreeView::DTreeView(QWidget *parent) : QTreeView(parent) {}

DTreeView::~DTreeView() = default;

void DTreeView::AfficheMessageSiVide(QString const &texte)
{
    message = texte;
    messageSiVide = true;
    viewport()->update();
}

void DTreeView::MetsRedimensionnementAvecResizeEvent(bool actif)
{
    redimensionneColonnes = actif;
}

bool DTreeView::GereDrawPrimitive(QStyle::PrimitiveElement, QStyleOption const *, QPainter *, QWidget const *) const
{
    return false;
}

bool DTreeView::EstVide() const
{
    return model() == nullptr || model()->rowCount(QModelIndex()) <= 0;
}

void DTreeView::paintEvent(QPaintEvent *evenement)
{
    if (!messageSiVide || !EstVide()) {
        QTreeView::paintEvent(evenement);
        return;
    }
    QPainter painter(viewport());
    painter.setPen(QPen(QBrush(Qt::lightGray, Qt::SolidPattern), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setFont(header()->font());
    painter.translate(10, 0);
    int const largeur = header()->width();
    // The starting height of 0 does not matter: the result is as tall as the wrapped text needs,
    // and that height serves for the drawing.
    QRect const boite = painter.fontMetrics().boundingRect(QRect(0, 0, largeur, 0), Qt::TextWordWrap, message);
    painter.drawText(QRectF(0, 0, largeur, boite.height()), message, QTextOption());
}

void DTreeView::resizeEvent(QResizeEvent *evenement)
{
    QAbstractItemView::resizeEvent(evenement);
    // While the horizontal scroll bar shows, the columns already exceed the view and are left
    // alone. An old width of -1 marks the first resize, which has no earlier width to compare
    // with.
    if (!redimensionneColonnes || horizontalScrollBar()->isVisible() || evenement->oldSize().width() == -1)
        return;
    QHeaderView *entete = header();
    int const n = entete->count();
    if (n == 0)
        return;
    std::vector<ajustement_colonnes::Colonne> colonnes(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        QHeaderView::ResizeMode const mode = entete->sectionResizeMode(c);
        colonnes[static_cast<std::size_t>(c)] = {columnWidth(c),
                                                 mode == QHeaderView::Interactive || mode == QHeaderView::Stretch,
                                                 entete->isSectionHidden(c)};
    }
    ajustement_colonnes::Repartis(colonnes, evenement->size().width() - evenement->oldSize().width(),
                                  entete->minimumSectionSize(), &colonneSuivante);
    // Sections whose width did not change are left out, which spares needless resizing of the
    // header.
    for (int c = 0; c < n; ++c)
        if (colonnes[static_cast<std::size_t>(c)].largeur != columnWidth(c))
            entete->resizeSection(c, colonnes[static_cast<std::size_t>(c)].largeur);
}

void DTreeView::showEvent(QShowEvent *)
{
    // A show event comes at every showing, so the flag keeps a second scroller from being made.
    if (defilementTactileInstalle)
        return;
    defilementTactileInstalle = true;
    defileur = new DDefileurTactile(this);
}
