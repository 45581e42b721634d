#pragma once

// The two small dialogs of the favourites lists: into which list a new
// favourite goes, and the title of a new list. Both read and change the
// lists through the process-wide favourites controller.

#include <QDialog>

#include "Quorvel/favourites-model/CtrlFavoris.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class DDialogueAjoutDansListeFavoris : public QDialog {
    Q_OBJECT

public:
    DDialogueAjoutDansListeFavoris(eLangue langue, bool guides, QWidget *parent);

    // Makes the list the current entry when it is offered.
    void SelectionneListe(CtrlFavoris::ListeFavorisPtr const &liste);
    // The default list of the kind for the first entry; otherwise the list
    // of the entry's name, empty when it went meanwhile.
    CtrlFavoris::ListeFavorisPtr DonneListeChoisie() const;
    QComboBox *DonneCombo() const { return combo; }

public slots:
    void PriseAccepte();

private:
    eLangue langue;
    bool guides;
    std::vector<CtrlFavoris::ListeFavorisPtr> listes;
    QComboBox *combo = nullptr;
    QLabel *etiquette = nullptr;
};

class DDialogueAjoutListeFavoris : public QDialog {
    Q_OBJECT

public:
    DDialogueAjoutListeFavoris(eLangue langue, bool guides, QWidget *parent);

    QLineEdit *DonneChampTitre() const { return titre; }
    QLabel *DonneEtiquetteErreur() const { return erreur; }
    QDialogButtonBox *DonneBoutons() const { return boutons; }

public slots:
    void PriseTexteChangay(QString const &texte);
    void PriseAccepte();

private:
    eLangue langue;
    bool guides;
    QLabel *icone = nullptr;
    QLabel *etiquette = nullptr;
    QLineEdit *titre = nullptr;
    QLabel *erreur = nullptr;
    QDialogButtonBox *boutons = nullptr;
};
