#include "Quorvel/correction-zone/DLabelDraggable.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace {

Qt::DropAction ExecuteParDefaut(QDrag &drag)
{
    return drag.exec(Qt::CopyAction);
}

DLabelDraggable::Executeur executeurGlisser = &ExecuteParDefaut;

} // namespace

QString const &DLabelDraggable::FormatIdentifiant()
{
    static QString const format = QStringLiteral("application/DLabelDraggable_ID");
    return format;
}

DLabelDraggable::DLabelDraggable(QWidget *parent) : QLabel(parent) {}

DLabelDraggable::~DLabelDraggable() = default;

void DLabelDraggable::MetsExecuteurGlisser(Executeur executeur)
{
    executeurGlisser = executeur != nullptr ? executeur : &ExecuteParDefaut;
}

void DLabelDraggable::mousePressEvent(QMouseEvent *event)
{
    positionPression = event->position().toPoint();
    QLabel::mousePressEvent(event);
}

void DLabelDraggable::mouseReleaseEvent(QMouseEvent *event)
{
    positionPression = QPoint();
    QLabel::mouseReleaseEvent(event);
}

void DLabelDraggable::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
    if (positionPression.isNull())
        return;
    if ((event->position().toPoint() - positionPression).manhattanLength() <= QApplication::startDragDistance())
        return;
    // The press is consumed before the drag's own loop runs, so that a move
    // arriving during it cannot start a second one.
    positionPression = QPoint();
    auto *donnees = new QMimeData;
    donnees->setData(FormatIdentifiant(), QString(identifiant).toUtf8());
    QDrag drag(this);
    drag.setMimeData(donnees);
    drag.setPixmap(grab());
    // A transparent cursor: the grabbed label is what the user sees move.
    QPixmap curseur(1, 1);
    curseur.fill(Qt::transparent);
    drag.setDragCursor(curseur, Qt::CopyAction);
    executeurGlisser(drag);
}
