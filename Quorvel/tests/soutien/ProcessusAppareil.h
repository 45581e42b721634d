#pragma once

// Another computer in a test: a process of the device program with its own
// home, secret store and installation. Commands go in as one JSON object a
// line; the device answers with events, one JSON object a line, each naming
// itself in "evt". The tests' own devices add their commands over this.

#include <functional>
#include <utility>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

namespace soutien_quorvel {

class ProcessusAppareil {
public:
    ProcessusAppareil(QString programme_, QString racine_, QProcessEnvironment env_)
        : programme(std::move(programme_)), racine(std::move(racine_)), env(std::move(env_))
    {
        Lance();
    }
    ProcessusAppareil(ProcessusAppareil const &) = delete;
    ProcessusAppareil &operator=(ProcessusAppareil const &) = delete;
    ~ProcessusAppareil() { Arrete(); }

    // Started again from its files, with no event kept from before.
    void Lance()
    {
        evenements.clear();
        tampon.clear();
        processus.setProcessEnvironment(env);
        processus.setReadChannel(QProcess::StandardOutput);
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus.start(programme, {racine});
    }
    // Asked to quit as a user would, killed if it does not.
    void Arrete()
    {
        if (processus.state() == QProcess::NotRunning)
            return;
        Envoie({{QStringLiteral("cmd"), QStringLiteral("quitte")}});
        if (!processus.waitForFinished(20000))
            Tue();
    }
    void Tue()
    {
        if (processus.state() == QProcess::NotRunning)
            return;
        processus.kill();
        processus.waitForFinished(10000);
    }

    void Envoie(QJsonObject const &commande)
    {
        processus.write(QJsonDocument(commande).toJson(QJsonDocument::Compact) + '\n');
    }
    // The events written since the last read; a line that is not an object
    // (a half line stays in the buffer) is no event.
    void Lis()
    {
        tampon += processus.readAllStandardOutput();
        qsizetype fin = 0;
        while ((fin = tampon.indexOf('\n')) >= 0) {
            QJsonObject const o = QJsonDocument::fromJson(tampon.left(fin)).object();
            tampon.remove(0, fin + 1);
            if (!o.isEmpty())
                evenements.append(o);
        }
    }
    bool Attends(std::function<bool()> const &condition, int ms = 60000)
    {
        return QTest::qWaitFor(
            [&] {
                Lis();
                return condition();
            },
            ms);
    }
    // The events of that name read so far, of that code when one is given.
    int Compte(QString const &evt, QString const &code = {}) const
    {
        int n = 0;
        for (QJsonObject const &o : evenements)
            if (o.value(QStringLiteral("evt")).toString() == evt &&
                (code.isEmpty() || o.value(QStringLiteral("code")).toString() == code))
                ++n;
        return n;
    }
    bool Pret(int ms = 60000) { return Attends([&] { return Compte(QStringLiteral("pret")) > 0; }, ms); }
    QJsonObject Dernier(QString const &evt) const
    {
        for (qsizetype i = evenements.size() - 1; i >= 0; --i)
            if (evenements[i].value(QStringLiteral("evt")).toString() == evt)
                return evenements[i];
        return {};
    }
    // The command's answer: the next event of that name, or an empty object
    // when none came in time.
    QJsonObject Demande(QJsonObject const &commande, QString const &evt, int ms = 30000)
    {
        int const avant = Compte(evt);
        Envoie(commande);
        if (!Attends([&] { return Compte(evt) > avant; }, ms))
            return {};
        return Dernier(evt);
    }

    QString Racine() const { return racine; }
    QProcess &Processus() { return processus; }
    QList<QJsonObject> const &Evenements() const { return evenements; }

private:
    QString programme;
    QString racine;
    QProcessEnvironment env;
    QProcess processus;
    QByteArray tampon;
    QList<QJsonObject> evenements;
};

} // namespace soutien_quorvel
