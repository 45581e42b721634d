#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

// The channel's second process (corekit_aide_canal), started with its
// arguments and waited for until it serves (20 s at most). It ends when the
// object goes: its standard input is closed, then it is killed if it has not
// ended within 5 s, so that nothing outlives the test.
class AideCanal {
public:
    explicit AideCanal(QStringList const &arguments)
    {
        monProcessus.setProgram(QStringLiteral(QUORVEL_AIDE_CANAL));
        monProcessus.setArguments(arguments);
        monProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        monProcessus.start();
        if (!monProcessus.waitForStarted(10000))
            return;
        QDeadlineTimer const limite(20000);
        QByteArray lu;
        while (!limite.hasExpired() && !lu.contains("pret\n")) {
            if (!monProcessus.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limite.remainingTime()))))
                break;
            lu += monProcessus.readAllStandardOutput();
        }
        monPret = lu.contains("pret\n");
    }
    AideCanal(AideCanal const &) = delete;
    AideCanal &operator=(AideCanal const &) = delete;
    ~AideCanal()
    {
        if (monProcessus.state() == QProcess::NotRunning)
            return;
        monProcessus.closeWriteChannel();
        if (!monProcessus.waitForFinished(5000)) {
            monProcessus.kill();
            monProcessus.waitForFinished(5000);
        }
    }
    bool EstPret() const { return monPret; }
    qint64 Pid() const { return monProcessus.processId(); }
    // Waits (5 s at most) for the process to end; its exit code, or -1.
    int AttendsFin()
    {
        if (!monProcessus.waitForFinished(5000))
            return -1;
        return monProcessus.exitCode();
    }

private:
    QProcess monProcessus;
    bool monPret = false;
};
