#pragma once

// A one-line field that records a keyboard shortcut by its press: it shows the
// combination in Qt's native text (for example Ctrl+Shift+F5), gives up the focus
// and reports the recording. Typing does not edit it. Keys are read from
// QKeyEvent::key() and its modifiers (Ctrl, Alt, Shift, in that order); a
// modifier pressed alone, an unknown key or a key without text records nothing;
// Escape hands the focus to the parent. GUI thread only.

#include <QLineEdit>

#include "libguikit/ExportGuikit.h"

class QKeyEvent;

class LIBGUIKIT_EXPORT DLineEditRaccourci : public QLineEdit {
    Q_OBJECT

public:
    explicit DLineEditRaccourci(QWidget *parent = nullptr);

    // The text recorded for a key and its modifiers; empty when nothing is
    // recorded for it (a modifier alone, Qt::Key_unknown, a key without text that
    // is not a function key).
    static QString TexteRaccourci(int touche, Qt::KeyboardModifiers modificateurs, QString const &texte);

    bool eventFilter(QObject *objet, QEvent *evenement) override;

signals:
    void SignalRaccourciEnregistray();
    void SignalFocusIn();
    void SignalFocusOut();

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;

private:
    static bool EstToucheFonction(int touche);
};
