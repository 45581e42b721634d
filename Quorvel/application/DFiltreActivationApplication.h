#pragma once

#include <QObject>

// The application-wide event filter that follows the activation of the
// program's own windows and eats the start marker that main posts once the
// start is done.
class DFiltreActivationApplication : public QObject {
    Q_OBJECT

public:
    // The start marker's event type (a plain QEvent posted to the application).
    static constexpr int kTypeMarqueurDemarrage = 1001;

    explicit DFiltreActivationApplication(QObject *parent = nullptr);
    ~DFiltreActivationApplication() override;

    // WindowActivate and WindowDeactivate tell the application object which of
    // the program's windows is active (when it accepts activation handling) and
    // go on to the default filter; an event of type 1001 clears "start-up in
    // progress" and is eaten.
    bool eventFilter(QObject *objet, QEvent *evenement) override;

public slots:
    // No window of the program is active.
    void DesactiveApplication();
    // Appli's activation handler.
    void ActiveApplication();
};
