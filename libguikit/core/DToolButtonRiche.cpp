/*
 * Paints an ordinary tool button until it is given HTML, then lays that HTML over the button the
 * style draws. The flag riche picks the path in text, sizeHint and paintEvent, and the last setter
 * called decides it. The HTML is laid out afresh in a temporary document each time its text, size
 * or picture is needed.
 */
#include "libguikit/core/DToolButtonRiche.h"

#include <cmath>

#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTextDocument>

DToolButtonRiche::DToolButtonRiche(QWidget *parent) : QToolButton(parent) {}

void DToolButtonRiche::setHtml(QString const &nouveau)
{
    html = nouveau;
    riche = true;
    QPalette palette;
    // The style still receives the plain text through getStyleOption; transparent ink keeps it
    // from showing under the HTML.
    palette.setBrush(QPalette::ButtonText, QBrush(Qt::transparent));
    setPalette(palette);
    updateGeometry();
    update();
}

void DToolButtonRiche::setText(QString const &texte)
{
    riche = false;
    QAbstractButton::setText(texte);
    updateGeometry();
}

QString DToolButtonRiche::text() const
{
    if (!riche)
        return QAbstractButton::text();
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QSize DToolButtonRiche::sizeHint() const
{
    if (!riche)
        return QToolButton::sizeHint();
    // No text width is set, so the document takes its natural width instead of wrapping to the
    // button.
    QTextDocument document;
    document.setHtml(html);
    return document.size().toSize();
}

QStyleOptionToolButton DToolButtonRiche::getStyleOption() const
{
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.features = QStyleOptionToolButton::None;
    if (menu() != nullptr)
        option.features |= QStyleOptionToolButton::HasMenu;
    else
        option.subControls = QStyle::SC_ToolButton;
    // The button also looks pressed while its menu is open.
    if (isDown() || (menu() != nullptr && menu()->isVisible()))
        option.state |= QStyle::State_Sunken;
    if (isChecked())
        option.state |= QStyle::State_On;
    if (!isDown())
        option.state |= QStyle::State_Raised;
    if (autoRaise())
        option.state |= QStyle::State_AutoRaise;
    option.text = text();
    option.icon = icon();
    option.iconSize = iconSize();
    return option;
}

void DToolButtonRiche::paintEvent(QPaintEvent *evenement)
{
    if (!riche) {
        QToolButton::paintEvent(evenement);
        return;
    }
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QStyleOptionToolButton const option = getStyleOption();
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    }
    QTextDocument document;
    document.setHtml(html);
    QSizeF const taille = document.size();
    QPainter painter(this);
    painter.save();
    // A document 61 wide in a button 100 wide starts at 20 (19.5 rounded up); in one 40 wide it
    // starts at -10, so both sides are cut.
    painter.translate(std::ceil((width() - taille.width()) * 0.5), std::ceil((height() - taille.height()) * 0.5));
    document.drawContents(&painter, QRectF(0, 0, std::ceil(taille.width()), std::ceil(taille.height())));
    painter.restore();
}
