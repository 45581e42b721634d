/*
 * Talks to the desktop notification service over the session bus, with blocking calls to probe it
 * and to show a notification, and a call without waiting to hide one. Probing or showing first
 * subscribes to the service's signals, once for the object's life. What the service sends back,
 * and the loss of its owner, is passed on as this class's own signals. Each call fetches the
 * session bus again and gives up when it is not connected.
 */
#include "libguikit/composites/ServiceNotificationDBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {
// The same string serves as bus name and as interface name in the calls below.
QString const kService = QStringLiteral("org.freedesktop.Notifications");
QString const kChemin = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

IServiceNotification::~IServiceNotification() = default;

ServiceNotificationDBus::ServiceNotificationDBus(int delaiAppelMs, QObject *parent)
    : IServiceNotification(parent), delaiAppelMs(delaiAppelMs)
{
}

ServiceNotificationDBus::~ServiceNotificationDBus() = default;

void ServiceNotificationDBus::Branche()
{
    // The flag is set only at the end, so a call made while the bus is down leaves it false and
    // the next one tries again.
    if (branche)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // Naming the service makes Qt keep only the signals its owner sends.
    bus.connect(kService, kChemin, kService, QStringLiteral("ActionInvoked"), this,
                SLOT(PriseActionInvoquee(uint, QString)));
    bus.connect(kService, kChemin, kService, QStringLiteral("NotificationClosed"), this,
                SLOT(PriseNotificationFermee(uint, uint)));
    auto *const veilleur = new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(veilleur, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](QString const &, QString const &ancien, QString const &) {
                // An empty old owner means that the service has just started, which is no loss. A
                // change from one owner to another does count as one, since the old owner is gone.
                if (!ancien.isEmpty())
                    emit SignalServicePerdu();
            });
    branche = true;
}

bool ServiceNotificationDBus::EstDisponible()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    Branche();
    // The question goes to the bus itself, not to the notification service, so asking does not
    // start a service that is not running.
    QDBusMessage appel = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("NameHasOwner"));
    appel << kService;
    QDBusMessage const reponse = bus.call(appel, QDBus::Block, delaiAppelMs);
    return reponse.type() == QDBusMessage::ReplyMessage && reponse.signature() == QLatin1String("b") &&
           reponse.arguments().value(0).toBool();
}

uint32_t ServiceNotificationDBus::Montre(Contenu const &contenu)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 0;
    // Subscribing comes before the Notify call, so that an early click or closing is not missed.
    Branche();
    QVariantMap indications;
    if (!contenu.image.isEmpty())
        indications.insert(QStringLiteral("image-path"), contenu.image);
    if (!contenu.entreeBureau.isEmpty())
        indications.insert(QStringLiteral("desktop-entry"), contenu.entreeBureau);
    QDBusMessage appel = QDBusMessage::createMethodCall(kService, kChemin, kService, QStringLiteral("Notify"));
    // The D-Bus types must match Notify's signature, hence the explicit uint and int. The 0 asks
    // for a new notification instead of replacing one, and the empty string gives no icon name.
    appel << contenu.application << uint(0) << QString() << contenu.titre << contenu.corps << contenu.actions
          << indications << int(contenu.expirationMs);
    QDBusMessage const reponse = bus.call(appel, QDBus::Block, delaiAppelMs);
    // The signature is checked before the value is read, so an error, a timeout or an unexpected
    // reply gives 0, the same value that Cache ignores.
    if (reponse.type() != QDBusMessage::ReplyMessage || reponse.signature() != QLatin1String("u"))
        return 0;
    return reponse.arguments().value(0).toUInt();
}

void ServiceNotificationDBus::Cache(uint32_t id)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || id == 0)
        return;
    QDBusMessage appel =
        QDBusMessage::createMethodCall(kService, kChemin, kService, QStringLiteral("CloseNotification"));
    appel << uint(id);
    // Nothing waits for the centre here: the answer does not matter.
    bus.send(appel);
}

void ServiceNotificationDBus::PriseActionInvoquee(uint id, QString const &cle)
{
    // Any id is passed on, without checking that Montre returned it.
    emit SignalAction(id, cle);
}

void ServiceNotificationDBus::PriseNotificationFermee(uint id, uint raison)
{
    emit SignalFermee(id, raison);
}
