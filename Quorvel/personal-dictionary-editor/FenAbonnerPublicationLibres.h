#pragma once

// "Publications libres": the dictionaries and rule lists other users offer to
// every subscriber, with those the account follows ticked; the user ticks or
// unticks some and "OK" sends the changes through the application's cloud
// client, then the window's list is rebuilt and the dialog closes. Window-
// modal. Answers come on the main queue through a guard: an answer after the
// dialog closed does nothing; a failure shows the service's error with its
// code and keeps the user's ticks. GUI thread.

#include <QDialog>
#include <QIcon>
#include <QListView>
#include <QStyledItemDelegate>

#include <optional>
#include <utility>
#include <vector>

#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/DonneesNuvaris.h"

class CtrlFenetreDicoPerso;
class QDialogButtonBox;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QToolButton;

// Row heights depend on the width: laid out again after every resize.
class DListePublicationsLibres : public QListView {
public:
    using QListView::QListView;

protected:
    void resizeEvent(QResizeEvent *evenement) override;
};

// One publication: its check box, kind icon, name and publisher, then its
// description in grey, folded to two lines behind "Afficher plus".
class FenAbonnerDelegate : public QStyledItemDelegate {
public:
    explicit FenAbonnerDelegate(QWidget *dialogue);

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;

    int DonneHauteurEntete(QStyleOptionViewItem const &option) const;
    int DonneHauteurDescription(QStyleOptionViewItem const &option, QString const &texte) const;
    QRect DonneRectLienAfficher(QStyleOptionViewItem const &option, bool moins) const;
    QRect DonneRectCase(QStyleOptionViewItem const &option) const;

private:
    QSize TailleCase(QStyleOptionViewItem const &option) const;
    void DessineLienAfficher(bool moins, QPainter *painter, QStyleOptionViewItem const &option) const;

    QWidget *dialogue;
    QIcon iconeDico;
    QIcon iconeRegles;
    QString plus;
    QString moins;
};

class FenAbonnerPublicationLibres : public QDialog {
    Q_OBJECT

public:
    static constexpr int RoleInfos = Qt::UserRole + 2;
    static constexpr int RoleEtatInitial = Qt::UserRole + 3;
    static constexpr int RoleDeploye = Qt::UserRole + 4;
    static constexpr int RoleTriDocument = Qt::UserRole + 5;
    static constexpr int RoleTriEditeur = Qt::UserRole + 6;

    // ctrl may be null (the window's list then is not rebuilt).
    FenAbonnerPublicationLibres(CtrlFenetreDicoPerso *ctrl, QWidget *parent);
    ~FenAbonnerPublicationLibres() override;

    QListView *DonneVue() const { return vue; }
    QStandardItemModel *DonneModele() const { return modele; }
    QPushButton *DonneBoutonOk() const { return boutonOk; }
    bool EstOccupe() const { return occupe; }
    // The pairs "OK" would send: identifier, true to end the subscription.
    std::vector<std::pair<UniChaine, bool>> DonneChangements() const;
    // The record of a row of the view.
    InfosDocumentsEnAbonnementLibre DonneInfos(int ligne) const;
    // Ticks or unticks every selected row.
    void MetsCocheSelection(bool coche);
    QStringList DonneEntreesMenu() const;
    // The rows of the publications the service listed, added to the view.
    void AfficheListe(std::vector<InfosDocumentsEnAbonnementLibre> const &liste);

public slots:
    void PriseAbonnerDicoSelectionner();
    void PriseAfficheMenuContextuelle(QPoint const &position);

private:
    void PriseChargementTerminee(std::optional<std::vector<InfosDocumentsEnAbonnementLibre>> const &liste,
                                 std::optional<DErreur> const &erreur);
    void PriseErreur(DErreur const &erreur);
    void PriseAbonnerReussi();

    CtrlFenetreDicoPerso *ctrl;
    DListePublicationsLibres *vue = nullptr;
    QStandardItemModel *modele = nullptr;
    QSortFilterProxyModel *tri = nullptr;
    QPushButton *boutonOk = nullptr;
    QDialogButtonBox *boutons = nullptr;
    bool occupe = false;
};

Q_DECLARE_METATYPE(InfosDocumentsEnAbonnementLibre)
