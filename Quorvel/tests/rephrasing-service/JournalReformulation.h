#pragma once

// The black-box journal of a test: Lignes gives the lines of the journal
// "Reformulation" written since the last call, then starts a fresh journal.
// Debug lines are let through while it lives.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"

class JournalReformulation {
public:
    JournalReformulation()
    {
        Journalisation::MetsNiveau(NiveauDebug);
        Nouveau();
    }
    ~JournalReformulation()
    {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        Journalisation::MetsNiveau(NiveauInfo);
    }
    // Every line of the journal, or of its "Reformulation" category only.
    QStringList Lignes(bool toutes = false)
    {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        QStringList lignes;
        QDir const dossierJournal(dossierCourant);
        QString const marque = QStringLiteral("-Reformulation-");
        for (QString const &f : dossierJournal.entryList(QDir::Files, QDir::Name)) {
            QFile fichier(dossierJournal.filePath(f));
            if (!fichier.open(QIODevice::ReadOnly))
                continue;
            for (QString const &l : QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n')))
                if (toutes || l.contains(marque))
                    lignes.append(l.trimmed());
        }
        Nouveau();
        return lignes;
    }

private:
    void Nouveau()
    {
        dossierCourant = QDir(dossier.path()).filePath(QString::number(++numero));
        QDir().mkpath(dossierCourant);
        RoutinesGeneralesQt::InitBoiteNoirePermanenteAvecChemin(
            UniChemin(QDir(dossierCourant).filePath(QStringLiteral("Boite.txt"))));
    }

    QTemporaryDir dossier;
    QString dossierCourant;
    int numero = 0;
};
