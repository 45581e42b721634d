#pragma once

// The program's tool button: a QToolButton that takes its parent's font (the
// application font without parent), so that buttons follow the window's text
// size rather than the style's default.

#include <QToolButton>

class DToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit DToolButton(QWidget *parent = nullptr);
    ~DToolButton() override;
};
