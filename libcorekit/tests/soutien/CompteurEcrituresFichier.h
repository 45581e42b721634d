#pragma once

// Counts the times a file is replaced whole, as another program watching it
// would see them: a new file renamed onto its name, or put there when there
// was none, which is how QSettings and QSaveFile write (opening the file to
// check that it can be written is no write, and is not counted). The kernel reports the renames (inotify) on the
// file's folder, which must exist when the counter is made.

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace soutien {

class CompteurEcrituresFichier {
public:
    explicit CompteurEcrituresFichier(QString const &fichier) : nom(QFile::encodeName(QFileInfo(fichier).fileName()))
    {
        QString const dossier = QFileInfo(fichier).absolutePath();
        QDir().mkpath(dossier);
        fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0)
            surveillance = ::inotify_add_watch(fd, QFile::encodeName(dossier).constData(), IN_MOVED_TO | IN_CREATE);
    }
    ~CompteurEcrituresFichier()
    {
        if (fd >= 0)
            ::close(fd);
    }
    CompteurEcrituresFichier(CompteurEcrituresFichier const &) = delete;
    CompteurEcrituresFichier &operator=(CompteurEcrituresFichier const &) = delete;

    bool EstPret() const { return fd >= 0 && surveillance >= 0; }

    // The writes seen since the counter was made.
    int Ecritures()
    {
        alignas(inotify_event) char tampon[16384];
        for (;;) {
            ssize_t const n = ::read(fd, tampon, sizeof tampon);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                inotify_event evenement;
                std::memcpy(&evenement, tampon + i, sizeof evenement);
                if (evenement.len > 0 && QByteArray(tampon + i + sizeof(inotify_event)) == nom)
                    ++total;
                i += static_cast<ssize_t>(sizeof(inotify_event) + evenement.len);
            }
        }
        return total;
    }

private:
    QByteArray nom;
    int fd = -1;
    int surveillance = -1;
    int total = 0;
};

} // namespace soutien
