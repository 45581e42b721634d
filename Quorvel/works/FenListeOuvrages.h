#pragma once

// The dictionaries window's side list of works: one row per work available for
// the current word, the current one selected. Choosing a row opens its work;
// dropping text on a row opens that work on the text; keys typed in the list
// also go to the window (the arrow keys stay in the list).
//
// GUI thread only.

#include <QPersistentModelIndex>
#include <QStandardItemModel>
#include <QWidget>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"

class DTreeView;
class FenBibliotheque;
class ListeOuvrageItemDelegate;
class QKeyEvent;

class FenListeOuvrages : public QWidget {
    Q_OBJECT

public:
    FenListeOuvrages(QWidget *parent, FenBibliotheque *fenetre, CtrlOuvragesDictionnaires *ctrlOuvrages,
                     CtrlBibliotheque *ctrlBibliotheque);
    ~FenListeOuvrages() override;

    // Rebuilds the rows (nothing while a refresh of the window is under way).
    void Remplis();
    // The same with the list's updates suspended.
    void Rafraichis();
    // Makes the work current, then rebuilds.
    void MetsOuvrageCourant(CtrlDictionnaires *ctrl);
    // The next (1) or previous (-1) available work, wrapping; after a whole
    // turn without one the selection stays as it was.
    void SelectionneOuvrageVoisin(int direction);
    // Selects a row without opening its work.
    void SelectionneLigne(int ligne);

    DTreeView *DonneListe() const { return liste; }
    QStandardItemModel *DonneModele() const { return modele; }

signals:
    void SignalRafraichirFenetre();
    void SignalArchiveEtatCourant();
    void SignalDrop(QString texte, QorvDefs::eTypeDictionnaire type);
    void SignalDesactiveImpressionSiNecessaire();
    void SignalDesactiveZoomSiNecessaire();
    void SignalClavier(QKeyEvent *evenement);
    void SignalRafraichisOuvrage();

public slots:
    void PriseNouveauItemSelectionne(QModelIndex indexCourant, QModelIndex indexAncien);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    CtrlDictionnaires *CtrlDeLigne(int ligne) const;
    QorvDefs::eTypeDictionnaire TypeDeLigne(int ligne) const;

    CtrlOuvragesDictionnaires *ctrlOuvrages;
    CtrlBibliotheque *ctrlBibliotheque;
    DTreeView *liste;
    QStandardItemModel *modele;
    ListeOuvrageItemDelegate *delegue;
    bool remplissageSuspendu = false;
    bool reactionsSelection = true;
    int ligneMemorisee = 0;
};

Q_DECLARE_METATYPE(CtrlDictionnaires *)
