/*
 * Asks the session's file manager over D-Bus to select a file, or opens the folder that holds it.
 * Callers come in through Courant(), which picks the installed replacement or a function-local
 * default. The replacement sits in one static slot without a lock, and Remplace() swaps it.
 */
#include "Quorvel/correction-zone/LanceurExplorateur.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include "libcorekit/platform/Ouvreur.h"

namespace {

std::unique_ptr<LanceurExplorateur> &Remplacant()
{
    static std::unique_ptr<LanceurExplorateur> remplacant;
    return remplacant;
}

constexpr char kServiceGestionnaire[] = "org.freedesktop.FileManager1";

} // namespace

bool LanceurExplorateur::MontreFichier(QString const &chemin)
{
    if (chemin.isEmpty())
        return false;
    QDBusConnection session = QDBusConnection::sessionBus();
    QString const service = QString::fromLatin1(kServiceGestionnaire);
    // Only a service already running on the bus is called; otherwise control goes straight to the
    // folder.
    if (session.isConnected() && session.interface() != nullptr &&
        session.interface()->isServiceRegistered(service).value()) {
        QDBusMessage appel = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                            service, QStringLiteral("ShowItems"));
        // The URL carries the name whatever bytes it holds (line breaks, bytes
        // outside UTF-8 as the file system gave them).
        appel << QStringList{QUrl::fromLocalFile(chemin).toString(QUrl::FullyEncoded)} << QString();
        // Blocks the caller for up to five seconds. An error or a timeout is not a reply message,
        // so the folder opens instead: for /a/b.txt, /a.
        if (session.call(appel, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return Ouvreur::Ouvre(QFileInfo(chemin).absolutePath());
}

LanceurExplorateur &LanceurExplorateur::Courant()
{
    static LanceurExplorateur systeme;
    return Remplacant() != nullptr ? *Remplacant() : systeme;
}

std::unique_ptr<LanceurExplorateur> LanceurExplorateur::Remplace(std::unique_ptr<LanceurExplorateur> lanceur)
{
    // Moved out first, so the assignment below does not destroy the launcher the caller gets back.
    std::unique_ptr<LanceurExplorateur> precedent = std::move(Remplacant());
    Remplacant() = std::move(lanceur);
    return precedent;
}
