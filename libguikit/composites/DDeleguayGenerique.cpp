/*
 * Compares the width an item needs with the width the view gives it, and on a tooltip request
 * shows the full text if it does not fit, leaving other cases to Qt's delegate.
 */
#include "libguikit/composites/DDeleguayGenerique.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

#include "libguikit/core/TexteRiche.h"

DDeleguayGenerique::DDeleguayGenerique(QObject *parent) : QStyledItemDelegate(parent) {}

DDeleguayGenerique::~DDeleguayGenerique() = default;

bool DDeleguayGenerique::TexteCoupe(QAbstractItemView const *vue, QStyleOptionViewItem const &option,
                                    QModelIndex const &index, QString *texteInfobulle) const
{
    QVariant const affiche = index.data(Qt::DisplayRole);
    if (!affiche.canConvert<QString>() || affiche.toString().isEmpty())
        return false;
    // An item needing 140 pixels in a column of 100 is cut; an exact fit is not. The view must not
    // be null here, while texteInfobulle may be, when only the answer matters.
    if (vue->visualRect(index).width() >= sizeHint(option, index).width())
        return false;
    if (texteInfobulle) {
        QVariant const bulle = index.data(Qt::ToolTipRole);
        QString const propre = bulle.canConvert<QString>() ? bulle.toString() : QString();
        *texteInfobulle = (!propre.isEmpty() && propre != affiche.toString()) ? propre : affiche.toString();
    }
    return true;
}

bool DDeleguayGenerique::helpEvent(QHelpEvent *event, QAbstractItemView *vue, QStyleOptionViewItem const &option,
                                   QModelIndex const &index)
{
    if (!event || !vue)
        return false;
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, vue, option, index);
    QString texte;
    if (TexteCoupe(vue, option, index, &texte)) {
        QToolTip::showText(event->globalPos(),
                           RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(texte), true), vue, QRect(), -1);
    } else if (!QStyledItemDelegate::helpEvent(event, vue, option, index)) {
        // Neither tooltip applies, so one left from a neighbouring item is removed.
        QToolTip::hideText();
    }
    // Tooltip requests count as handled even when nothing is shown.
    return true;
}
