#pragma once

// The file dialogs of the personal dictionaries window through one seam: the
// program answers with QFileDialog, tests install an answerer that records
// what was asked and replies from a script. GUI thread only.

#include <functional>

#include <QString>

class QWidget;

struct DemandeChoixFichier {
    bool enregistrer = false;  // a save dialog, else an open dialog
    QString legende;
    QString depart;  // starting folder or path
    QString filtre;
};

// The chosen path; empty when the user cancelled.
using RepondeurChoixFichiers = std::function<QString(QWidget *parent, DemandeChoixFichier const &demande)>;

QString ChoisisFichier(QWidget *parent, DemandeChoixFichier const &demande);
// An empty answerer puts the real dialogs back.
void MetsRepondeurChoixFichiers(RepondeurChoixFichiers repondeur);
