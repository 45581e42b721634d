#pragma once

// A small frameless list of choices floating right under another widget (the line
// edit being typed into): the owner fills it with rows of standard items; the user
// moves through it with Up and Down typed in the linked widget or with the mouse,
// and picks a row with Return, Enter or a click; the list reports the row as copies
// of its items. It never takes the keyboard focus. InterfaceUtilisantListeChoixFlottante
// is how the widget using the list says that its window moved, so that the list
// follows. GUI thread only.

#include <memory>

#include <QFrame>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStandardItem>

#include "libguikit/ExportGuikit.h"

class QStandardItemModel;
class QStyledItemDelegate;
class QTreeView;

class LIBGUIKIT_EXPORT InterfaceUtilisantListeChoixFlottante : public QObject {
    Q_OBJECT

public:
    InterfaceUtilisantListeChoixFlottante();
    ~InterfaceUtilisantListeChoixFlottante() override;

Q_SIGNALS:
    // The window or parent carrying the linked widget moved.
    void SignalParentDeplacay();
};

class LIBGUIKIT_EXPORT ListeChoixFlottante : public QFrame {
    Q_OBJECT

public:
    // The data role of a row's first item that holds false when the row is never
    // the default choice.
    static constexpr int kRoleSelectionnableParDefaut = Qt::UserRole + 1;

    // `lie`: the widget the list stands under and whose keys it reads;
    // `reference`: the list is filled only while it is set. Neither is owned; the
    // list is a top-level window that its owner deletes.
    ListeChoixFlottante(InterfaceUtilisantListeChoixFlottante const *interface, bool selectionnePremier, QWidget *lie,
                        QWidget *reference);
    ListeChoixFlottante(InterfaceUtilisantListeChoixFlottante const *interface, bool selectionnePremier, QWidget *lie);
    ~ListeChoixFlottante() override;

    QTreeView *PreteListeChoix() const { return vue; }
    void MetsWidgetLiay(QWidget *lie);
    bool PossedeWidgetLiay() const { return widgetLie != nullptr; }
    void MetsWidgetReference(QWidget *reference) { widgetReference = reference; }

    void DebuteActualisation();
    // The new rows (the list takes the items; without a reference widget they are
    // deleted unused). Without rows the list hides; with rows it shows under the
    // linked widget, sized to them.
    void ActualiseListeChoix(QList<QList<QStandardItem *>> rangees);
    void TermineActualisation();

    void AfficheToi();
    void CacheToi();
    void ActualisePosListeChoix();

    // Chooses the first row holding `valeur` under `role` in any cell.
    bool SelectionneItem(QVariant const &valeur, int role);
    void SelectionneItemActivay();
    QList<QStandardItem *> DonneItemsSelectionnay() const;
    void EnleveSelection();
    void MetsItemSelectionnableParDefaut(QStandardItem *item, bool selectionnable) const;

    // The view's delegate, owned by the list from now on.
    void MetsDelegue(QStyledItemDelegate *delegue);
    void MetsHauteurListeFixe(int hauteur);
    virtual void MetsLargeurMinimum(int largeur) { largeurMinimum = largeur; }
    virtual int DonneLargeurMinimum() { return largeurMinimum; }

    // Whether a focus or click target is this list or its view.
    bool CeQObjectMAppartient(QObject const *objet) const;

    bool eventFilter(QObject *objet, QEvent *evenement) override;

Q_SIGNALS:
    void SignalFermetureListeChoix();
    void SignalSelectionListeChoix(QList<std::shared_ptr<QStandardItem>> items);

public Q_SLOTS:
    void PriseEnFermeture();

private Q_SLOTS:
    void PrisePropositionSelectionnay(QModelIndex const &index);

private:
    void Initialise();
    QPoint DonnePosListeChoix() const;
    void Selectionne(int rangee);
    static void DetruitElementsDuModele(QStandardItemModel *modele);

    QTreeView *vue = nullptr;
    QPointer<QWidget> widgetLie;
    QPointer<QWidget> widgetReference;
    int largeurMinimum = 0;
    InterfaceUtilisantListeChoixFlottante const *const interface;
    bool selectionnePremier;
    QList<QMetaObject::Connection> connexions;
    QStandardItemModel *modele = nullptr;
};
