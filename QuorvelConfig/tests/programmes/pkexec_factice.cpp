// The stand-in for pkexec in tests: "pkexec <absolute program> <arguments...>".
// It appends one line to the journal named by QUORVEL_PKEXEC_JOURNAL (its
// arguments, JSON), then answers as QUORVEL_PKEXEC_REPONSE says: "126" (the
// prompt refused) or "127" (no authentication possible) end at once with that
// code; otherwise it sets PKEXEC_UID (QUORVEL_PKEXEC_UID, else the real uid),
// keeps the rest of the environment and executes the program. Installed
// set-user-ID root by a test, it becomes root wholly before executing, as
// pkexec runs its program (a program started half elevated would run in the
// loader's secure mode).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

int main(int argc, char **argv)
{
    QJsonArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QByteArray const journal = qgetenv("QUORVEL_PKEXEC_JOURNAL");
    if (!journal.isEmpty()) {
        QFile f(QString::fromLocal8Bit(journal));
        if (f.open(QIODevice::Append))
            f.write(QJsonDocument(arguments).toJson(QJsonDocument::Compact) + '\n');
    }
    QByteArray const reponse = qgetenv("QUORVEL_PKEXEC_REPONSE");
    if (reponse == "126")
        return 126;
    if (reponse == "127")
        return 127;
    if (argc < 2 || argv[1][0] != '/') {
        std::fprintf(stderr, "pkexec_factice: the program must be an absolute path\n");
        return 127;
    }
    QByteArray uid = qgetenv("QUORVEL_PKEXEC_UID");
    if (uid.isEmpty())
        uid = QByteArray::number(static_cast<qulonglong>(::getuid()));
    ::setenv("PKEXEC_UID", uid.constData(), 1);
    if (::geteuid() == 0 && ::getuid() != 0 && (::setresgid(0, 0, 0) != 0 || ::setresuid(0, 0, 0) != 0)) {
        std::perror("pkexec_factice: setresuid");
        return 127;
    }
    ::execv(argv[1], argv + 1);
    std::perror("pkexec_factice: execv");
    return 127;
}
