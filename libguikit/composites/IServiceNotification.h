#pragma once

// The desktop's notification centre as the alerts see it: show a notification
// with its actions, hide it, and hear which action the user chose or that the
// notification went away. The programs use the freedesktop service of the
// session bus (ServiceNotificationDBus); tests install a fake.
//
// A backend lives on the GUI thread; it may emit its signals from any thread:
// the alerts take them with queued connections.

#include <cstdint>

#include <QObject>
#include <QString>
#include <QStringList>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT IServiceNotification : public QObject {
    Q_OBJECT
public:
    struct Contenu {
        QString application;  // the program's name
        QString titre;        // the alert's message
        QString corps;        // its explanation
        QString image;        // path of an image file the centre can read
        QString entreeBureau; // the program's desktop entry, without ".desktop"
        QStringList actions;  // pairs: button name, caption
        int expirationMs = -1; // -1: the centre's own choice
    };

    explicit IServiceNotification(QObject *parent = nullptr) : QObject(parent) {}
    ~IServiceNotification() override;

    // Whether the centre can be reached now.
    virtual bool EstDisponible() = 0;
    // The notification's id, 0 when the centre refused it or did not answer.
    virtual uint32_t Montre(Contenu const &contenu) = 0;
    virtual void Cache(uint32_t id) = 0;

signals:
    void SignalAction(uint id, QString cle);
    // reason: 1 expired, 2 dismissed, 3 closed on request, 4 other.
    void SignalFermee(uint id, uint raison);
    // The centre went away: every notification shown is lost.
    void SignalServicePerdu();
};
