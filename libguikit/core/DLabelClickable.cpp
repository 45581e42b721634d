#include "libguikit/core/DLabelClickable.h"

#include <QCoreApplication>
#include <QMouseEvent>

DLabelClickable::DLabelClickable(QString const &texte, QWidget *parent, Qt::WindowFlags drapeaux)
    : QLabel(texte, parent, drapeaux)
{
}

DLabelClickable::DLabelClickable(QWidget *parent, Qt::WindowFlags drapeaux) : QLabel(parent, drapeaux) {}

void DLabelClickable::mousePressEvent(QMouseEvent * /*evenement*/)
{
    emit SignalCliquer();
}

DLabelElisionClickable::DLabelElisionClickable(QString const &texte, QWidget *parent, Qt::WindowFlags /*drapeaux*/)
    : DLabelElision(texte, parent)
{
}

DLabelElisionClickable::DLabelElisionClickable(QWidget *parent, Qt::WindowFlags /*drapeaux*/) : DLabelElision(parent)
{
}

void DLabelElisionClickable::mousePressEvent(QMouseEvent * /*evenement*/)
{
    emit SignalCliquer();
}

DListViewClique::DListViewClique(QWidget *parent) : QListWidget(parent) {}

void DListViewClique::mousePressEvent(QMouseEvent *evenement)
{
    QModelIndex const index = indexAt(evenement->position().toPoint());
    dernierPresse = index;
    if (index.isValid())
        emit pressed(index);
}

void DListViewClique::mouseReleaseEvent(QMouseEvent *evenement)
{
    QModelIndex const index = indexAt(evenement->position().toPoint());
    if (dernierPresse.isValid() && index.isValid() && QModelIndex(dernierPresse) == index)
        setCurrentIndex(index);
}

DTableView::DTableView(QWidget *parent) : QTableView(parent) {}

void DTableView::mouseDoubleClickEvent(QMouseEvent *evenement)
{
    QPoint const point = evenement->position().toPoint();
    QModelIndex const index = indexAt(point);
    bool convertir = editTriggers() == QAbstractItemView::NoEditTriggers;
    if (!convertir)
        convertir = index.isValid() && index.model() != nullptr && index.data(Qt::CheckStateRole).isValid();
    if (!convertir) {
        QAbstractItemView::mouseDoubleClickEvent(evenement);
        return;
    }
    QMouseEvent appui(QEvent::MouseButtonPress, QPointF(point), evenement->scenePosition(),
                      evenement->globalPosition(), evenement->button(), evenement->buttons(), evenement->modifiers(),
                      evenement->source(), evenement->pointingDevice());
    QCoreApplication::sendEvent(viewport(), &appui);
}
