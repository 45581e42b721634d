#pragma once

// "Publications non attribuées": the documents the cloud reports as nobody's
// (personal dictionaries and rule lists), listed with the names read from
// their data; the user checks some and "Ajouter" recovers them into his
// personal documents through the application's cloud client. Window-modal.
//
// The list and the recovery are asked of the network; their answers come on
// the main queue and find the dialog through a guard: an answer after the
// dialog closed does nothing, and one that never comes leaves "Annuler"
// working. A failure shows the service's error with its code. GUI thread.

#include <vector>

#include <QDialog>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

#include "Quorvel/cloud-sync/DonneesNuvaris.h"

class ContextePerso;
class QDialogButtonBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// Checked rows sort after unchecked ones; the other columns by their text.
class DModeleProxyTriFenRecup : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(QModelIndex const &gauche, QModelIndex const &droite) const override;
};

// The rows' hover and selection accent; the text drawn plainly (a name the
// service sent is never markup).
class DFenRecupDelegay : public QStyledItemDelegate {
public:
    explicit DFenRecupDelegay(QObject *parent) : QStyledItemDelegate(parent) {}
    void MetsLigneSurvolee(int ligne) { ligneSurvolee = ligne; }
    int DonneLigneSurvolee() const { return ligneSurvolee; }
    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, QModelIndex const &index) const override;

private:
    int ligneSurvolee = -1;
};

class FenRecuperationDicoPerso : public QDialog {
    Q_OBJECT

public:
    // The role of a row's vertical header that holds its record.
    static constexpr int kRoleMetadonnees = Qt::UserRole + 1;

    FenRecuperationDicoPerso(QWidget *parent, ContextePerso &contexte);
    ~FenRecuperationDicoPerso() override;

    QTableView *DonneVue() const { return vue; }
    QStandardItemModel *DonneModele() const { return modele; }
    QPushButton *DonneBoutonAjouter() const { return boutonAjouter; }
    bool EstOccupe() const { return occupe; }
    // The menu the context menu would show for the selection (texts only).
    QStringList DonneEntreesMenu() const;
    // The context menu's choice on the selected rows.
    void MetsCocheSelection(bool coche);

public slots:
    void PriseAjoutDicoSelectionnay();
    void PriseMetsAJourBoutonAjout();
    void PriseAfficheMenuContextuelle(QPoint const &position);
    void PriseChangementBarreDefilement();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void DemandeListe();
    void Remplis(std::vector<DocumentOrphelin> const &orphelins);
    void MetsSurvol(QPoint const &positionVue);
    std::vector<int> LignesSelectionnees() const;

    ContextePerso &contexte;
    QTableView *vue = nullptr;
    QStandardItemModel *modele = nullptr;
    DModeleProxyTriFenRecup *tri = nullptr;
    DFenRecupDelegay *delegue = nullptr;
    QPushButton *boutonAjouter = nullptr;
    QDialogButtonBox *boutons = nullptr;
    bool occupe = false;
    bool actionMenuEnCours = false;
};
