#pragma once

#include <QObject>

// The application-wide touch filter that the program installs after its
// activation filter: it lets every event through (gestures are left to Qt).
class DFiltreTactileApplication : public QObject {
    Q_OBJECT

public:
    explicit DFiltreTactileApplication(QObject *parent = nullptr);
    ~DFiltreTactileApplication() override;

    bool eventFilter(QObject *objet, QEvent *evenement) override;
};
