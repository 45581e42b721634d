#pragma once

// The translations of a word in its panel: an editable list whose new row is
// typed into, with a floating list of at most ten words of the other language
// found as the user types; choosing one adds it to the word. Deleting a row
// removes the translation; the context menu opens the dictionaries on it. The
// list shows what the word holds; the word itself is read and written by the
// panel's logic. GUI thread only.

#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "libguikit/composites/WidgetListeEditable.h"

class InterfaceRovavo_MotResultat;
class InterfaceUtilisantListeChoixFlottante;
class PanneauEditionDicoPersoAbs;
class QAbstractItemView;

// The proposals of the floating list: each row's search item draws itself.
class ListePropositionItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ListePropositionItemDelegate(QObject *parent, QAbstractItemView *vue, QFont const &police);
    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    QFont police;
    QPointer<QAbstractItemView> vue;
};

class WidgetTraduction : public WidgetListeEditableAvecListeChoix, public ReceveurRechercheALaFrappe {
    Q_OBJECT

public:
    static constexpr int kRoleCle = Qt::UserRole;
    static constexpr int kRoleDefinitionDe = Qt::UserRole + 1;

    WidgetTraduction(PanneauEditionDicoPersoAbs *panneau, QWidget *parent,
                     InterfaceUtilisantListeChoixFlottante const *interface);
    // A search still running delivers to nobody once the list is gone.
    ~WidgetTraduction() override;

    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

    void AffichePropositions(MotsResultats const &resultats);
    QModelIndex AjouteTraduction(InterfaceRovavo_MotResultat const &traduction);
    void RetireTraduction(InterfaceRovavo_MotResultat const &traduction);
    // The rows' words, in order.
    QStringList DonneTextes() const;
    // The context menu for those items at that place; null when none is offered.
    class DMenu *MenuContextuel(QList<QStandardItem *> items, QPoint const &position);

private:
    void PriseEditionTerminay(QModelIndex const &index);
    void PriseRangeeSupprimay(QList<QStandardItem *> const &items);
    void PriseChoixProposition(QList<std::shared_ptr<QStandardItem>> rangee);

    PanneauEditionDicoPersoAbs *panneau;
    ListePropositionItemDelegate *delegue = nullptr;
    bool detruit = false;
};
