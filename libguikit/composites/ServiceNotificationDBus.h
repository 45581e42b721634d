#pragma once

// The freedesktop notification centre ("org.freedesktop.Notifications" on the
// session bus): Notify with the actions as (name, caption) pairs and the hints
// "image-path" and "desktop-entry", CloseNotification to hide, the signals
// ActionInvoked and NotificationClosed, and the loss of the service. Every call
// has a time limit; a call that fails or times out counts as a refusal. Only
// signals from the owner of the service's name are heard.

#include "libguikit/ExportGuikit.h"
#include "libguikit/composites/IServiceNotification.h"

class LIBGUIKIT_EXPORT ServiceNotificationDBus : public IServiceNotification {
    Q_OBJECT
public:
    static constexpr int kDelaiAppelMs = 3000;

    explicit ServiceNotificationDBus(int delaiAppelMs = kDelaiAppelMs, QObject *parent = nullptr);
    ~ServiceNotificationDBus() override;

    bool EstDisponible() override;
    uint32_t Montre(Contenu const &contenu) override;
    void Cache(uint32_t id) override;

private slots:
    void PriseActionInvoquee(uint id, QString const &cle);
    void PriseNotificationFermee(uint id, uint raison);

private:
    void Branche();

    int delaiAppelMs;
    bool branche = false;
};
