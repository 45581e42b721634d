/*
 * Starts other programs, collects their output, and reports this process's arguments and the user
 * identifiers behind processes. Detached launches go through DemarreProcessusSurveille, which
 * spawns the child and gives it a reaping thread; both LanceProcessusDetachay overloads end there
 * and keep only whether it started. LanceProcessus and ExecuteCommande use QProcess instead: the
 * first returns at once and leaves the process to the caller, the second waits within a time-out
 * and returns what was printed.
 */
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/LancementProcessus_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

extern char **environ;

std::shared_ptr<FinProcessus> DemarreProcessusSurveille(QString const &programme, QStringList const &arguments,
                                                        QString const &dossier, bool detache)
{
    std::vector<std::string> mots;
    mots.push_back(QFile::encodeName(programme).toStdString());
    for (QString const &a : arguments)
        mots.push_back(a.toUtf8().toStdString());
    // argv points into the strings of mots, so mots must be complete before this and stay
    // unchanged until the spawn: a later push_back could move the strings and leave dangling
    // pointers.
    std::vector<char *> argv;
    for (std::string &m : mots)
        argv.push_back(m.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributs;
    posix_spawnattr_init(&attributs);
    std::string const dossierNatif = QFile::encodeName(dossier).toStdString();
    if (!dossierNatif.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dossierNatif.c_str());
    if (detache) {
        // The new program must not hold this process's files, sockets or locks
        // (a restarted instance would otherwise keep the old one's lock alive).
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSID);
    }
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so erreur is tested and not errno; pid means
    // something only when it is 0.
    int const erreur = posix_spawnp(&pid, argv[0], &actions, &attributs, argv.data(), environ);
    posix_spawnattr_destroy(&attributs);
    posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0)
        return nullptr;
    auto fin = std::make_shared<FinProcessus>();
    // The thread captures its own reference to fin, so the state outlives a caller that drops the
    // result at once, as LanceProcessusDetachay does.
    std::thread([pid, fin] {
        int etat = 0;
        while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
        }
        // fini and code change together under the lock: a waiter that sees fini also sees the
        // final code, and cannot miss the wake-up between its test and its wait.
        std::lock_guard<std::mutex> garde(fin->verrou);
        fin->fini = true;
        // A program that exits with 3 gives 3; one ended by SIGKILL (9) gives 137.
        fin->code = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
        fin->signal.notify_all();
    }).detach();
    return fin;
}

namespace RoutinesGeneralesQt {

std::unique_ptr<QProcess> LanceProcessus(UniChaine const &programme, QList<QString> const &arguments,
                                         std::function<void(QProcess *)> const &preparation,
                                         UniChemin const &dossierTravail)
{
    auto processus = std::make_unique<QProcess>();
    if (!dossierTravail.EstVide())
        processus->setWorkingDirectory(static_cast<QString>(dossierTravail));
    processus->setProgram(static_cast<QString>(programme));
    processus->setArguments(arguments);
    // Called once the folder, program and arguments are set, so it can override them, and before
    // start, because later settings would not affect this run.
    if (preparation)
        preparation(processus.get());
    processus->start(QIODevice::ReadWrite);
    return processus;
}

bool LanceProcessusDetachay(UniChaine const &programme, QList<QString> const &arguments)
{
    if (programme.EstVide())
        return false;
    return DemarreProcessusSurveille(static_cast<QString>(programme), arguments, QString(), true) != nullptr;
}

bool LanceProcessusDetachay(UniChaine const &ligneCommande)
{
    // "/opt/My App/run" -v, with its quotes, splits into two words; takeFirst then leaves just -v
    // as the arguments.
    QStringList morceaux = QProcess::splitCommand(static_cast<QString>(ligneCommande));
    if (morceaux.isEmpty())
        return false;
    QString const programme = morceaux.takeFirst();
    return LanceProcessusDetachay(UniChaine(programme), morceaux);
}

std::string ExecuteCommande(QString const &programme, QList<QString> const &arguments,
                            UniChemin const &dossierTravail, int delaiMs)
{
    QProcess processus;
    if (!dossierTravail.EstVide())
        processus.setWorkingDirectory(static_cast<QString>(dossierTravail));
    processus.setProgram(programme);
    processus.setArguments(arguments);
    processus.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    processus.setProcessChannelMode(QProcess::SeparateChannels);
    processus.start(QIODevice::ReadWrite);
    if (!processus.waitForStarted(delaiMs))
        return {};
    // A program that reads its standard input gets end of file at once instead of blocking until
    // the time-out.
    processus.closeWriteChannel();
    if (!processus.waitForFinished(delaiMs)) {
        processus.kill();
        // kill only sends the signal; this bounded wait lets the process end and its remaining
        // output arrive before the read below.
        processus.waitForFinished(5000);
    }
    QByteArray const sortie = processus.readAllStandardOutput();
    // The explicit size keeps zero bytes in the output, where a plain C string would stop at the
    // first one.
    return std::string(sortie.constData(), static_cast<std::size_t>(sortie.size()));
}

QList<QString> DonneCmdLine()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::arguments();
    QFile fichier(QStringLiteral("/proc/self/cmdline"));
    if (!fichier.open(QIODevice::ReadOnly))
        return {};
    QByteArray const octets = fichier.readAll();
    QList<QString> arguments;
    // Each argument ends with a zero byte.
    qsizetype debut = 0;
    // For "prog\0-v\0" (8 bytes), fin is 4, then 7, and debut reaches 8, which ends the loop. Two
    // zero bytes in a row give an empty argument, which is kept.
    while (debut < octets.size()) {
        qsizetype fin = octets.indexOf('\0', debut);
        if (fin < 0)
            fin = octets.size();
        arguments.append(QString::fromLocal8Bit(octets.mid(debut, fin - debut)));
        debut = fin + 1;
    }
    return arguments;
}

QString DonneIdentifiantUtilisateur()
{
    UniChaine sid;
    if (!DonneSIDCompteUtilisateurProcessusCourant(sid))
        return {};
    return static_cast<QString>(sid);
}

QString DonneIdentifiantUtilisateurPourPid(unsigned long pid)
{
    // Process 0 is no process here (the other routine reads it as "this one").
    if (pid == 0 || pid > static_cast<unsigned long>(INT64_MAX))
        return {};
    UniChaine sid;
    // The upper bound tested above keeps this cast from turning a huge pid into a negative one.
    if (!DonneSIDCompteUtilisateurProcessus(sid, static_cast<int64_t>(pid)))
        return {};
    return static_cast<QString>(sid);
}

bool DonneUtilisateurPeutExecuterElevay()
{
    return RoutinesVista::DonneUtilisateurPeutExecuterElevay();
}

} // namespace RoutinesGeneralesQt
