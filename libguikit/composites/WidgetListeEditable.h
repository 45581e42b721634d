#pragma once

// Lists of editable rows: a table-like view over a standard item model, a header
// with titles and a footer with an add button (optional) and a remove button. The
// user adds a row with the add button and types into its cells in place; a cell
// left empty removes its row; a column's validator corrects what is typed; rows go
// with the remove button, Backspace or Delete. The owner reads the rows back as
// standard items (owned by the model) and hears of every change by signals.
//
// Variants: WidgetListeEditableCochable (check boxes), WidgetListeEditableDragAndDrop
// (rows reordered by dragging or by up and down buttons) and
// WidgetListeEditableAvecListeChoix (cells typed with suggestions in a floating
// choice list the owner fills). GUI thread only.

#include <list>
#include <memory>

#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QProxyStyle>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QValidator>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"
#include "libguikit/views/DTreeView.h"

class InterfaceUtilisantListeChoixFlottante;
class ListeChoixFlottante;
class QLineEdit;
class QHBoxLayout;
class QToolButton;

// The cell editor: as tall as one line of text, centred in its cell.
class LIBGUIKIT_EXPORT DelegayWidgetListeEditable : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void updateEditorGeometry(QWidget *editeur, QStyleOptionViewItem const &option,
                              QModelIndex const &index) const override;
    // The editor's height and top in a cell, for a font's ascent + descent.
    static QRect GeometrieEditeur(QRect const &placee, QRect const &cellule, int hauteurPolice);
};

// The list's view: rows moved by dragging inside it are dropped between rows.
class LIBGUIKIT_EXPORT BrenmarTreeViewPrive : public DTreeView {
    Q_OBJECT

public:
    using DTreeView::DTreeView;
    // The row a drop at `position` (viewport coordinates) goes before: the row of
    // the item there, + 1 in its lower half; -1 without item.
    int RangeeDeDepot(QPoint const &position) const;
    // Drops rows dragged from this view at `position`; whether the model took them.
    bool DeposeRangeesInternes(QMimeData const *donnees, Qt::DropAction action, QPoint const &position);

protected:
    void dropEvent(QDropEvent *evenement) override;
};

// The list's model: an empty text never replaces a filled cell.
class LIBGUIKIT_EXPORT BrenmarStandardItemModelPrive : public QStandardItemModel {
    Q_OBJECT

public:
    using QStandardItemModel::QStandardItemModel;
    bool setData(QModelIndex const &index, QVariant const &valeur, int role = Qt::EditRole) override;
};

class LIBGUIKIT_EXPORT WidgetListeEditable : public QFrame {
    Q_OBJECT

public:
    using ValeursCellule = nbk::ListeT<nbk::Paire<QVariant, Qt::ItemDataRole>>;
    using ValeursRangee = nbk::ListeT<ValeursCellule>;

    // The list owns the validators (one per column, possibly null).
    WidgetListeEditable(QWidget *parent, int nbColonnes, bool editable, bool avecBoutonAjouter,
                        QList<QValidator *> validateurs, bool insereApresSelection);
    ~WidgetListeEditable() override;

    QToolButton *DonneBoutonAjouter() const { return boutonAjouter; }
    QToolButton *DonneBoutonRetirer() const { return boutonRetirer; }
    QHBoxLayout *DonneLayoutPied() const { return layoutPied; }
    BrenmarTreeViewPrive *DonneVue() const { return vue; }
    QLineEdit *DonneEditeurCourant() const { return editeurCourant; }

    QModelIndex AjouteElement(QList<QStandardItem *> items);
    void AjouteElement(ValeursRangee const &valeurs);
    void MetsValeursParDefaut(ValeursRangee const &valeurs);
    void MetsElement(QModelIndex const &index, QVariant const &valeur);
    QStandardItem *DonneElement(int rangee, int colonne) const;
    int DonneNbRangee() const;
    QList<QList<QStandardItem *>> DonneListeStandardItems() const;
    bool RetireRangee(int rangee, bool avecSignal);
    void Vide(bool avecSignal);

    QModelIndexList DonneElementsSelectionnays() const;
    std::list<int> DonneRangeesSelectionnay() const;
    void Selectionne(int rangee, int colonne, QItemSelectionModel::SelectionFlags drapeaux);
    void VideSelection();

    void MetsEntete(QHeaderView *entete, nbk::ListeT<UniChaine> titres,
                    nbk::ListeT<QHeaderView::ResizeMode> const &modes, bool triActif);
    virtual void ActualiseEntete(nbk::ListeT<UniChaine> const &titres,
                                 nbk::ListeT<QHeaderView::ResizeMode> const &modes, bool triActif);
    QHeaderView *DonneEntete() const;
    int DonneLargeurColonne(int const &colonne) const;
    void MetsLargeurColonneFixe(int colonne, int largeur);
    void ToggleAffichageDeColonne(int const &colonne, bool const &cachee);
    void Trier(int colonne, Qt::SortOrder ordre);
    void MetsDeleguaySurColonne(int const &colonne, QAbstractItemDelegate *delegue);

    void MetsHauteurListeFixe(int hauteur);
    // The view's height for n rows (with the header's height when shown).
    void MetsNombreDeRangeesVisibles(int const &nombre);
    void MetsUtilisateurPeutChangerValeur(bool peut);

    bool eventFilter(QObject *objet, QEvent *evenement) override;

Q_SIGNALS:
    void SignalEdition(QString const &texte);
    void SignalFermetureEditeur();
    void SignalElementsModifiay();
    void SignalEditionTerminay(QModelIndex const &index, QString const &ancienTexte);
    void SignalSelectionChangay(QItemSelection const &selection, QItemSelection const &deselection);
    void SignalRangeeSupprimay(QList<QStandardItem *> const &items, int const &rangee);
    void SignalSuppression();
    void SignalMenuContextuel(QList<QStandardItem *> items, QPoint const &position);
    void SignalAjout();

public Q_SLOTS:
    void PriseBoutonAjouter();
    void PriseElementModifiay(QModelIndex const &haut, QModelIndex const &bas);
    void PriseElementModifiay(QModelIndex const &index, QString const &ancienTexte);
    void PriseElementModifiay();
    void PriseActualiseEtatBoutonSupprimer();
    void PriseBougeElementSelectionner(bool estVersLeHaut);

protected:
    QModelIndex AjouteElement(QList<QStandardItem *> items, int rangee);
    virtual QStandardItem *CreeItem() const;
    // The placeholder of a column's editor (none here).
    virtual UniChaine DonnePlaceHolder(int colonne);
    virtual void MetsEditeur(QLineEdit *editeur);
    void InitialiseEditeur();
    void RetireSelection();
    QList<QStandardItem *> ConstruisRangee(ValeursRangee const &valeurs) const;

    QToolButton *boutonAjouter = nullptr;
    QToolButton *boutonRetirer = nullptr;
    QHBoxLayout *layoutPied = nullptr;
    QList<QValidator *> validateurs;
    QPointer<QLineEdit> editeurCourant;
    BrenmarTreeViewPrive *vue = nullptr;
    BrenmarStandardItemModelPrive *modele = nullptr;
    bool ajouteALaFin = true;
    bool insereApresSelection;
    QList<QStandardItem *> rangeeParDefaut;
    bool editable;
};

class LIBGUIKIT_EXPORT WidgetListeEditableCochable : public WidgetListeEditable {
    Q_OBJECT

public:
    WidgetListeEditableCochable(QWidget *parent, int nbColonnes);
    ~WidgetListeEditableCochable() override;

protected:
    QStandardItem *CreeItem() const override;
};

// Draws the drop line of item views across the whole row.
class LIBGUIKIT_EXPORT BrenmarStyleDropLigneComplete : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, QStyleOption const *option, QPainter *peintre,
                       QWidget const *widget = nullptr) const override;
};

class LIBGUIKIT_EXPORT WidgetListeEditableDragAndDrop : public WidgetListeEditable {
    Q_OBJECT

public:
    WidgetListeEditableDragAndDrop(QWidget *parent, int nbColonnes, bool editable, bool avecBoutonAjouter,
                                   QList<QValidator *> validateurs, bool insereApresSelection,
                                   bool avecBoutonsMonterDescendre);
    ~WidgetListeEditableDragAndDrop() override;

    QToolButton *DonneBoutonMonter() const { return boutonMonter; }
    QToolButton *DonneBoutonDescendre() const { return boutonDescendre; }
    void ActualiseEntete(nbk::ListeT<UniChaine> const &titres, nbk::ListeT<QHeaderView::ResizeMode> const &modes,
                         bool triActif) override;

protected:
    QStandardItem *CreeItem() const override;

private Q_SLOTS:
    void PriseActualiseEtatBoutonMonterDeUneLigne();
    void PriseActualiseEtatBoutonDescendreDeUneLigne();

private:
    QToolButton *boutonMonter = nullptr;
    QToolButton *boutonDescendre = nullptr;
    std::unique_ptr<BrenmarStyleDropLigneComplete> styleDepot;
};

class LIBGUIKIT_EXPORT WidgetListeEditableAvecListeChoix : public WidgetListeEditable {
    Q_OBJECT

public:
    WidgetListeEditableAvecListeChoix(QWidget *parent, InterfaceUtilisantListeChoixFlottante const *interface,
                                      int nbColonnes, int quatrieme);
    ~WidgetListeEditableAvecListeChoix() override;

    void MetsPlaceHolder(UniChaine const &texte, int colonne);
    ListeChoixFlottante *PreteListeChoix() const { return listeChoix.get(); }
    void MetsDelegue(QStyledItemDelegate *delegue);
    void DebuteActualisation();
    void TermineActualisation();
    // Handed to the floating list only while a cell is being typed.
    void ActualiseListeChoix(QList<QList<QStandardItem *>> rangees);
    bool CeQObjectMAppartient(QObject const *objet) const;

    bool eventFilter(QObject *objet, QEvent *evenement) override;

Q_SIGNALS:
    void SignalEditionElementCourantModifiay(QString const &texte);
    void SignalSelectionListeChoix(QList<std::shared_ptr<QStandardItem>> items);

protected:
    void moveEvent(QMoveEvent *evenement) override;
    // The column's placeholder; empty for a column without one.
    UniChaine DonnePlaceHolder(int colonne) override;
    void MetsEditeur(QLineEdit *editeur) override;

private:
    QList<UniChaine> placeHolders;
    int quatrieme;
    std::unique_ptr<ListeChoixFlottante> listeChoix;
};
