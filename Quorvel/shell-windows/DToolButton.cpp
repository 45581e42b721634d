/*
 * Chooses the button's font at construction; a null parent is accepted.
 */
#include "Quorvel/shell-windows/DToolButton.h"

#include <QApplication>

DToolButton::DToolButton(QWidget *parent) : QToolButton(parent)
{
    setFont(parent ? parent->font() : QApplication::font());
}

DToolButton::~DToolButton() = default;
