#pragma once

// The black-box journal of a test, read by category: Lignes gives the lines
// of one journal category ("-Compte brenmar-", "-Reformulation-") written
// since the last call, then starts a fresh journal. Debug lines are let
// through while it lives.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journalisation.h"

class JournalCategorie {
public:
    explicit JournalCategorie(QString const &categorie)
        : marque(QLatin1Char('-') + categorie + QLatin1Char('-'))
    {
        Journalisation::MetsNiveau(NiveauDebug);
        Nouveau();
    }
    ~JournalCategorie()
    {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        Journalisation::MetsNiveau(NiveauInfo);
    }
    JournalCategorie(JournalCategorie const &) = delete;
    JournalCategorie &operator=(JournalCategorie const &) = delete;

    // Every line of the journal, or of the category only.
    QStringList Lignes(bool toutes = false)
    {
        RoutinesGeneralesQt::DetruitBoiteNoirePermanente();
        QStringList lignes;
        QDir const dossierJournal(dossierCourant);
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
    // Whether any line of the category holds the text.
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

    QString const marque;
    QTemporaryDir dossier;
    QString dossierCourant;
    int numero = 0;
};
