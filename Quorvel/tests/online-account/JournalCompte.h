#pragma once

// The black-box journal of a test: Lignes gives the lines of the account's
// category ("[Compte brenmar]" onwards) written since the last call, then
// starts a fresh journal. Debug lines are let through while it lives.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"

class JournalCompte {
public:
    JournalCompte()
    {
        Journalisation::MetsNiveau(NiveauDebug);
        Nouveau();
    }
    ~JournalCompte()
    {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        Journalisation::MetsNiveau(NiveauInfo);
    }
    QStringList Lignes()
    {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        QStringList lignes;
        QDir const dossierJournal(dossierCourant);
        QString const marque = QStringLiteral("-Compte brenmar-");
        for (QString const &f : dossierJournal.entryList(QDir::Files, QDir::Name)) {
            QFile fichier(dossierJournal.filePath(f));
            if (!fichier.open(QIODevice::ReadOnly))
                continue;
            for (QString const &l : QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n')))
                if (l.contains(marque))
                    lignes.append(l.trimmed());
        }
        Nouveau();
        return lignes;
    }
    // Whether any line holds the text.
    bool Contient(QString const &texte)
    {
        for (QString const &l : Lignes())
            if (l.contains(texte))
                return true;
        return false;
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
