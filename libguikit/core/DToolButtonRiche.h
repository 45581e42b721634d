#pragma once

// A tool button whose caption can be HTML. In rich mode the style draws the
// button's bevel, icon and states as usual and the HTML is drawn centred over it
// (cut by the button's edges when larger); the size hint is the HTML's size.
// setHtml also gives the button a palette whose button text is transparent, which
// setText does not undo. In plain mode it is an ordinary QToolButton. The HTML is
// the program's own caption, never outside text. GUI thread only.

#include <QString>
#include <QToolButton>

#include "libguikit/ExportGuikit.h"

class QStyleOptionToolButton;

class LIBGUIKIT_EXPORT DToolButtonRiche : public QToolButton {
    Q_OBJECT

public:
    explicit DToolButtonRiche(QWidget *parent = nullptr);

    void setHtml(QString const &html);
    void setText(QString const &texte);
    // Rich mode: the HTML's plain text; plain mode: the caption.
    QString text() const;
    bool EstRiche() const { return riche; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    QStyleOptionToolButton getStyleOption() const;

    QString html;
    bool riche = false;
};
