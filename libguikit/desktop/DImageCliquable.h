#pragma once

// An image that says when it is clicked or double-clicked (any button).

#include <QLabel>
#include <QPixmap>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT DImageCliquable : public QLabel {
    Q_OBJECT
public:
    DImageCliquable(QPixmap const &image, QWidget *parent);
    void ChangeImage(QPixmap const &image);

signals:
    void SignalImageCliquee();
    void SignalImageDoubleCliquee();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
