/*
 * Runs a program with a given environment, waits for its end within a time limit, and returns how
 * it ended with all it wrote. Output goes through temporary files that the child receives as its
 * standard descriptors and the parent reads once the child is gone.
 */
#include "Quorvel/tests/application-core/processus/ProcessusEssai.h"

#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryFile>

namespace processus_essai {

FinProcessus Lance(QString const &programme, QStringList const &arguments, QMap<QString, QString> const &environnement,
                   int delaiMs)
{
    FinProcessus fin;
    // The outputs go to files: a pipe could fill up while nobody reads it.
    QTemporaryFile sortie;
    QTemporaryFile erreurs;
    if (!sortie.open() || !erreurs.open())
        return fin;

    // Owns the bytes that argv points into, so it must stay unchanged until the spawn is done.
    std::vector<QByteArray> textes;
    textes.push_back(QFile::encodeName(programme));
    for (QString const &a : arguments)
        textes.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &t : textes)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables;
    // The child gets exactly these variables; nothing is inherited from the test process.
    for (auto i = environnement.cbegin(); i != environnement.cend(); ++i)
        variables.push_back((i.key() + u'=' + i.value()).toUtf8());
    std::vector<char *> envp;
    for (QByteArray &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(sortie.handle()), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, static_cast<int>(erreurs.handle()), STDERR_FILENO);
    pid_t pid = -1;
    // No PATH search takes place, so the program must be given as a path. Failure comes back as
    // the return value, and pid is then left unset in the result.
    int const resultat = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (resultat != 0)
        return fin;
    fin.pid = pid;

    int etat = 0;
    auto const limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
    for (;;) {
        pid_t const r = ::waitpid(pid, &etat, WNOHANG);
        if (r == pid)
            break;
        if (r < 0)
            return fin;
        // After the kill, a blocking wait collects the child; a run that was too long normally
        // reads as ended by SIGKILL.
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &etat, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fin.signale = WIFSIGNALED(etat);
    fin.code = fin.signale ? WTERMSIG(etat) : WEXITSTATUS(etat);
    // The child wrote through the same file offset, so reading must start again from zero.
    sortie.seek(0);
    erreurs.seek(0);
    fin.sortie = sortie.readAll();
    fin.erreurs = erreurs.readAll();
    return fin;
}

} // namespace processus_essai
