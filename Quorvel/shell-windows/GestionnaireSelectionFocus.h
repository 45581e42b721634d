#pragma once

// The focus tracker: keeps the dynamic property "enFocus" of chosen widgets
// equal to whether they hold the keyboard focus, so that style sheets can draw
// a selection differently in a focused list (rules on [enFocus="true"]).
// One instance per process, created on first use, deleted at shut-down. GUI
// thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class GestionnaireSelectionFocus : public QObject {
    Q_OBJECT

public:
    static GestionnaireSelectionFocus *Instance();
    // Deletes the tracker and forgets it (the release of singletons at shut-down).
    static void LibereInstance();

    // Starts tracking a widget: nothing for a widget already tracked or null;
    // otherwise the tracker filters its events, sets "enFocus" to its current
    // focus and, unless the complete theme is off, appends the focus style sheet
    // to the widget's own. A tracked widget is forgotten when it is destroyed,
    // so that a new widget at the same address is tracked in its turn.
    void AjouteWidget(QWidget *widget);

    // Whether the widget is tracked now.
    bool EstSuivi(QWidget const *widget) const;

    // Never eats an event.
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    GestionnaireSelectionFocus();
    ~GestionnaireSelectionFocus() override;

    QList<QPointer<QWidget>> widgets;

    static GestionnaireSelectionFocus *instance;
};
