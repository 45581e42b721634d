#pragma once

// Handing the selected publication over to another editor of the
// organisation: the editors listed by sign-in name and name, one chosen, the
// controller's confirmation and transfer; once it succeeded the window's list
// is rebuilt and the dialog closes, otherwise it stays for another choice.
// Answers come on the main queue through a guard: after the dialog closed
// they do nothing. Window-modal, GUI thread.

#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QStyledItemDelegate>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/DonneesNuvaris.h"

class CtrlFenetreDicoPerso;
class FenAttribuer;
class QDialogButtonBox;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

using ListeEditeursPourTransfert = std::vector<InfosEditeur>;

// Both cells of the hovered row marked under the mouse; the selection's
// accent mark in the first.
class FenAttribuerTexteDelegate : public QStyledItemDelegate {
public:
    explicit FenAttribuerTexteDelegate(FenAttribuer *dialogue);
    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    FenAttribuer *dialogue;
};

class FenAttribuer : public QDialog {
    Q_OBJECT

public:
    static constexpr int RoleIdUtilisateur = Qt::UserRole + 1;

    FenAttribuer(CtrlFenetreDicoPerso *ctrl, QWidget *parent, Qt::WindowFlags drapeaux = {});

    int DonneLigneSurvolee() const { return ligneSurvolee; }
    QTableView *DonneVue() const { return vue; }
    QStandardItemModel *DonneModele() const { return modele; }
    QPushButton *DonneBoutonAttribuer() const { return boutonAttribuer; }
    bool EstOccupe() const { return occupe; }

signals:
    void SignalChargementUtilisateurFini(std::shared_ptr<std::optional<ListeEditeursPourTransfert>> editeurs,
                                         std::optional<DErreur> erreur);
    void SignalPublicationReussi();

public slots:
    void PriseAnnuler();
    void PriseAttribuer();
    void PriseChargementUtilisateurFini(std::shared_ptr<std::optional<ListeEditeursPourTransfert>> editeurs,
                                        std::optional<DErreur> erreur);
    void PrisePublicationReussi();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void PeuplerListeUtilisateur();
    void QuitteOccupe();

    CtrlFenetreDicoPerso *ctrl;
    QStandardItemModel *modele = nullptr;
    QSortFilterProxyModel *tri = nullptr;
    QTableView *vue = nullptr;
    ListeEditeursPourTransfert editeurs;
    int ligneSurvolee = -1;
    QPushButton *boutonAttribuer = nullptr;
    bool occupe = false;
    QDialogButtonBox *boutons = nullptr;
};
