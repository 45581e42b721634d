#pragma once

// The article tree of one language guide in a tree view: the engine's guide
// nodes, a node of more than six children first showing five of them and a
// grey toggle row that counts the others (choosing it shows them all, and the
// same row then offers to show only five again). Only leaves and toggle rows
// can be selected. The model reads the engine's tree and never changes it.
//
// An index's internal pointer is its node; a toggle row points to a real
// child (the sixth while five are shown, the last while all are), told apart
// by its row. Each branch's row is kept when its index is made, so that
// finding a parent does not ask every sibling in turn.
//
// GUI thread only.

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>

class ContextePerso;
class NoeudGuide;

class ArbreGuideModele : public QAbstractItemModel {
    Q_OBJECT

public:
    // Children shown before the toggle row of a long branch.
    static constexpr int kNbEnfantsVisibles = 5;

    // Neither the context nor the root is owned; both outlive the model.
    ArbreGuideModele(ContextePerso const &contexte, NoeudGuide const *racine, QObject *parent = nullptr);
    ~ArbreGuideModele() override;

    QModelIndex index(int row, int column, QModelIndex const &parent = QModelIndex()) const override;
    QModelIndex parent(QModelIndex const &index) const override;
    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    int columnCount(QModelIndex const & = QModelIndex()) const override { return 1; }
    bool hasChildren(QModelIndex const &parent = QModelIndex()) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const &, QVariant const &, int = Qt::EditRole) override { return false; }
    Qt::ItemFlags flags(QModelIndex const &index) const override;

    bool EstLigneBascule(QModelIndex const &index) const;
    // The index's node; null for a toggle row and for an invalid index.
    NoeudGuide const *DonneNoeud(QModelIndex const &index) const;
    // The branch of the index shows all its children, or five again.
    void BasculeAffichageEnfants(QModelIndex const &index);
    // The branch of the index and every branch above it show all children.
    void AfficheTousLesEnfants(QModelIndex const &index);
    // The row lies behind a toggle row (its own or an ancestor's).
    bool EstMasquay(QModelIndex const &index) const;
    QModelIndex DonneIndex(NoeudGuide const *noeud) const;
    QModelIndex DonnePremierIndex() const;
    // The last top-level row; when it is a branch, its last child once all
    // its children are shown.
    QModelIndex DonneDernierIndex();

    // The branch of the index shows five children and its toggle row.
    bool EstReplie(QModelIndex const &index) const { return EstTronquay(DonneNoeud(index)); }
    NoeudGuide const *DonneRacine() const { return racine; }

private:
    NoeudGuide const *NoeudOuRacine(QModelIndex const &index) const;
    bool AUneLigneBascule(NoeudGuide const *noeud) const;
    bool EstTronquay(NoeudGuide const *noeud) const;
    int RangDansParent(NoeudGuide const *noeud) const;
    void MontreTout(QModelIndex const &index);

    ContextePerso const &contexte;
    NoeudGuide const *racine;
    QSet<int> deploiements;
    // Each real row's position among its parent's children, kept as its index
    // is made.
    mutable QHash<NoeudGuide const *, int> rangs;
    // The parent asked last, which the walk of its children asks again.
    mutable NoeudGuide const *dernierParent = nullptr;
    mutable int dernierRang = -1;
    // The row count of the parent whose children were made last (its index's
    // pointer and row), forgotten when a branch shows more or fewer rows.
    mutable bool lignesConnues = false;
    mutable void const *parentLignes = nullptr;
    mutable int rangParentLignes = -1;
    mutable int nbLignesParent = 0;
    // Each node's title with its markup, as the delegate paints it.
    mutable QHash<NoeudGuide const *, QString> titres;
};

// The rows of an article tree: branches in bold, titles as rich text with
// their italics, the toggle row in the base look, never hovered nor selected.
class ArbreGuideDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ArbreGuideDeleguay(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}
    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
};
