#pragma once

// The close-words pop-up: a small frameless window under the selected word
// with a search field holding the word and, below it, the words the
// dictionaries' search as you type finds close to it, refined at each change
// of the field. Choosing a proposal replaces the selection as a user edit;
// Shift (with any other modifier) opens the dictionaries on the word instead;
// "Tous les résultats" opens the whole search there. The pop-up shows itself
// when the first results arrive; a choice or Escape hides it, a click outside
// closes (and deletes) it.
//
// GUI thread only.

#include <memory>

#include <QFrame>
#include <QPersistentModelIndex>
#include <QRect>

#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/library-window/CompleteurAvanceeItemDelegate.h"

class ItemMenuRecherche;
class QLineEdit;
class QStandardItemModel;
class QTreeView;

// Hands each row to its search-menu item, which paints itself and gives its
// size; the row is painted active and never hovered, the current row alone
// being highlighted.
class CompleteurPropositionsLexicalesDelegate : public CompleteurAvanceeItemDelegate {
    Q_OBJECT

public:
    explicit CompleteurPropositionsLexicalesDelegate(QTreeView *liste);
    ~CompleteurPropositionsLexicalesDelegate() override;

    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
};

class FenPropositionsLexicalesQt : public QFrame, public FenPropositionsLexicales {
    Q_OBJECT

public:
    // The row's item, a registered std::shared_ptr<ItemMenuRecherche>.
    static constexpr int RoleItemMenu = kRoleItemCompleteur;
    static_assert(RoleItemMenu == 256);

    // The word's rectangle is in global coordinates and is kept clear of the
    // pop-up. Hidden until results arrive.
    FenPropositionsLexicalesQt(QRect rectangleMot, QWidget *parent);
    ~FenPropositionsLexicalesQt() override;

    void AfficheFenetre(int32_t x, int32_t y) override;
    void AffichePropositions(UniChaine const &texte, std::vector<SectionPropositions> const &sections,
                             MotsResultats const &resultats,
                             InterfaceRovavo::OptionProposition const &options) override;

    // ---- Read by tests ----
    QTreeView *DonneListe() const { return liste; }
    QLineEdit *DonneChamp() const { return champ; }
    QStandardItemModel *DonneModele() const { return modele; }
    // The item of a row, or null.
    std::shared_ptr<ItemMenuRecherche> DonneItem(int ligne) const;

public slots:
    void PriseItemSelectionnee(QModelIndex const &index);
    void PriseItemEntered(QModelIndex index);
    void PriseChampRechercheChange(QString const &texte);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void moveEvent(QMoveEvent *evenement) override;

private:
    // Hides the pop-up and stops a search still running, whose answer would
    // show it again.
    void Abandonne();

    QStandardItemModel *modele = nullptr;
    QTreeView *liste = nullptr;
    QLineEdit *champ = nullptr;
    QRect rectangleMot;
    QPersistentModelIndex ligneSurvolee;
    // Set by the first choice of a fill: one click may both click and
    // activate a row, and the second call must not carry the choice out again.
    bool choixFait = false;
    // The fill writes the field, which must not start a search of its own.
    bool remplissage = false;
    // The placement moves the pop-up, which comes back through moveEvent.
    bool placementEnCours = false;
};
