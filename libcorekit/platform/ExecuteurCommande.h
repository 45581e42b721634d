#pragma once

#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

// A runner of outside commands as the platform queries need one: a program, its
// argument list (never a shell line) and a time limit in milliseconds; it answers
// whether the command ran and what it printed on its standard output. The queries
// take one so that the launching routines can be given to them, and tests can
// give a fake.
struct ResultatCommande {
    bool lancee = false;
    QByteArray sortie;
};
using ExecuteurCommande =
    std::function<ResultatCommande(QString const &programme, QStringList const &arguments, int delaiMs)>;
