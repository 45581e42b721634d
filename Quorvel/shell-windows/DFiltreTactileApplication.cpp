/*
 * Defers to QObject's default filter, which returns false, so no event is stopped on its way to
 * its target.
 */
#include "Quorvel/shell-windows/DFiltreTactileApplication.h"

#include <QEvent>

DFiltreTactileApplication::DFiltreTactileApplication(QObject *parent) : QObject(parent) {}

DFiltreTactileApplication::~DFiltreTactileApplication() = default;

bool DFiltreTactileApplication::eventFilter(QObject *objet, QEvent *evenement)
{
    return QObject::eventFilter(objet, evenement);
}
