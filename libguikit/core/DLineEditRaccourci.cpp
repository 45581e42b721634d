/*
 * Turns a key press into the text of a shortcut and stores it in the field. keyPressEvent passes
 * the event's key, modifiers and text to the static TexteRaccourci; an empty answer means the
 * press is dropped and the field keeps its former text. The object is its own event filter, so the
 * focus signals go out before QLineEdit handles the focus change.
 */
#include "libguikit/core/DLineEditRaccourci.h"

#include <QKeyEvent>
#include <QKeySequence>

DLineEditRaccourci::DLineEditRaccourci(QWidget *parent) : QLineEdit(parent)
{
    installEventFilter(this);
}

bool DLineEditRaccourci::EstToucheFonction(int touche)
{
    return touche >= Qt::Key_F1 && touche <= Qt::Key_F35;
}

namespace {

bool EstModificateur(int touche)
{
    switch (touche) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        // Dead keys compose the next character and name no key of their own.
        return touche >= Qt::Key_Dead_Grave && touche <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

} // namespace

QString DLineEditRaccourci::TexteRaccourci(int touche, Qt::KeyboardModifiers modificateurs, QString const &texte)
{
    // A modifier's own press may carry text on some keyboards, and an unknown key
    // has no name: neither is a shortcut.
    if (touche == Qt::Key_unknown || touche == 0 || EstModificateur(touche))
        return QString();
    // F5 carries no text yet passes as a function key, while an arrow key, also without text,
    // stops here.
    if (texte.isEmpty() && !EstToucheFonction(touche))
        return QString();
    QString sequence;
    if (modificateurs & Qt::ControlModifier)
        sequence += QStringLiteral("Ctrl+");
    if (modificateurs & Qt::AltModifier)
        sequence += QStringLiteral("Alt+");
    if (modificateurs & Qt::ShiftModifier)
        sequence += QStringLiteral("Shift+");
    // The key's name goes last: Key_A with Shift and the text "A" builds Shift+A, which is then
    // parsed and written in the platform's notation.
    sequence += QKeySequence(touche).toString(QKeySequence::PortableText);
    return QKeySequence(sequence, QKeySequence::NativeText).toString(QKeySequence::NativeText);
}

void DLineEditRaccourci::keyPressEvent(QKeyEvent *evenement)
{
    if (evenement->key() == Qt::Key_Escape) {
        if (parentWidget() != nullptr)
            parentWidget()->setFocus();
        return;
    }
    QString const raccourci = TexteRaccourci(evenement->key(), evenement->modifiers(), evenement->text());
    if (raccourci.isEmpty())
        return;
    setText(raccourci);
    // Losing the focus delivers FocusOut at once, so SignalFocusOut is emitted before
    // SignalRaccourciEnregistray; the new text is in place before both.
    clearFocus();
    emit SignalRaccourciEnregistray();
}

void DLineEditRaccourci::mousePressEvent(QMouseEvent *)
{
    // The base handler is not called, so a click places no caret.
    selectAll();
}

bool DLineEditRaccourci::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::FocusIn)
        emit SignalFocusIn();
    else if (evenement->type() == QEvent::FocusOut)
        emit SignalFocusOut();
    return QLineEdit::eventFilter(objet, evenement);
}
