/*
 * Completion rows are drawn by rendering temporary labels onto the view's painter, with no widget
 * added to the view. paint first settles the colours from the selection and the row's kind, then
 * renders the main text and gives the second one the width that remains. sizeHint measures a label
 * set up by the same PrepareEtiquette, so a change of margin there moves the drawing and the size
 * together.
 */
#include "Quorvel/library-window/CompleteurItemDelegate.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>

namespace {

// The label of a text as the row shows it (hidden, rendered only).
void PrepareEtiquette(QLabel &etiquette, QString const &texte, QPalette const &palette, QFont const &police)
{
    etiquette.setText(texte);
    etiquette.setPalette(palette);
    etiquette.setFont(police);
    // The left margin of 3 counts in the size hint and, on the second label, makes the gap between
    // the two texts.
    etiquette.setContentsMargins(3, 0, 0, 0);
}

// DrawWindowBackground is what lets the palette's Window colour, hence the selection, show behind
// the text.
constexpr QWidget::RenderFlags kRendu = QWidget::DrawWindowBackground | QWidget::DrawChildren;

} // namespace

CompleteurItemDelegate::CompleteurItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

CompleteurItemDelegate::~CompleteurItemDelegate() = default;

void CompleteurItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                   QModelIndex const &index) const
{
    if (!painter || !index.isValid())
        return;
    painter->save();
    painter->resetTransform();
    painter->translate(option.rect.topLeft());
    QStyleOptionViewItem copie(option);
    copie.state |= QStyle::State_Active | QStyle::State_HasFocus;
    initStyleOption(&copie, index);
    painter->setBrush(copie.backgroundBrush);

    unsigned const sorte = index.data(kRoleSorteCompleteur).toUInt();
    QPalette palette = copie.palette;
    bool const selectionne = copie.state.testFlag(QStyle::State_Selected);
    if (selectionne)
        palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
    else
        palette.setColor(QPalette::Window, Qt::transparent);
    // The kind wins over the selection: a selected row of kind 1 keeps its red text on the
    // highlight colour.
    if (sorte == 1)
        palette.setColor(QPalette::WindowText, Qt::red);
    else if (sorte == 2)
        palette.setColor(QPalette::WindowText, Qt::blue);
    else if (selectionne)
        palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));

    QLabel principal;
    PrepareEtiquette(principal, index.data(Qt::DisplayRole).toString(), palette, copie.font);
    int const largeur = principal.sizeHint().width();
    principal.setFixedSize(copie.rect.size());
    principal.render(painter, QPoint(0, 0), QRegion(), kRendu);

    QString const second = index.data(kRoleTexteSecondCompleteur).toString();
    if (!second.isEmpty()) {
        // Only the text colour changes in this copy, so the selection's background runs on under
        // the second text.
        QPalette gris = palette;
        gris.setColor(QPalette::WindowText, QColor::fromRgb(kCouleurTexteSecond));
        QLabel suite;
        PrepareEtiquette(suite, second, gris, copie.font);
        // What is left of the row: a main text as wide as the row leaves the
        // second one nothing rather than drawing it over the next column.
        suite.setFixedSize(std::max(0, copie.rect.width() - largeur), copie.rect.height());
        // In a row 200 wide, a main text of 150 leaves the second 50, starting at 150; a main text
        // of 220 leaves max(0, -20) = 0 and nothing is rendered.
        if (suite.width() > 0)
            suite.render(painter, QPoint(largeur, 0), QRegion(), kRendu);
    }
    painter->restore();
}

// The second text is not counted: it shows only in the room the view gives beyond this width.
QSize CompleteurItemDelegate::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    QLabel etiquette;
    PrepareEtiquette(etiquette, index.data(Qt::DisplayRole).toString(), option.palette, option.font);
    return etiquette.sizeHint();
}
