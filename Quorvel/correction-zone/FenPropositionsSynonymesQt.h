#pragma once

// The synonyms pop-up: a small frameless window under the selected word that
// lists the engine's contextual replacements for the word in its sentence (at
// most 10), each with its category and its usage marks, then an action row
// that opens the dictionaries window. Choosing a proposal replaces the word as
// a user edit; Shift alone opens the dictionaries on the proposed word
// instead. The pop-up deletes itself when it closes.
//
// GUI thread only.

#include <memory>

#include <QFrame>
#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/ValeursLexicales.h"

class IFenCorrecteur;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

// Paints the pop-up's rows: a proposal (word, category, marks), a separator
// line, an action or a grey message.
class CompleteurPropositionsSynonymesDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CompleteurPropositionsSynonymesDelegate(QTreeView *liste);

    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

    // Whether a proposal's word, category and marks need more than the row
    // gives them (the row's tooltip then shows the whole word).
    static bool DepasseLargeur(QFont const &police, QString const &texte, QString const &categorie,
                               QString const &marques);
    static QFont DonnePoliceMarques(QFont police);
    static QFont DonnePoliceMot(QFont police);

private:
    void PeinsAction(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const;
    void PeinsMessage(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const;
    void PeinsProposition(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const;

    QTreeView *liste;
};

// A layout that never asks for more room than its contents.
class DDispositionVerticalePropositionSynonyme : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    Qt::Orientations expandingDirections() const override { return {}; }
};

class FenPropositionsSynonymesQt : public QFrame {
    Q_OBJECT

public:
    enum Roles : int {
        RoleTypeLigne = 257,
        RoleTexteLigne = 258,
        RoleCategorie = 259,
        RoleMarques = 260,
        RoleIdentificateur = 261,
    };
    enum TypesLigne : int {
        kLigneProposition = 0,
        kLigneSeparateur = 1,
        kLigneTousSynonymes = 2,
        kLigneDefinitions = 3,
        kLigneMessage = 4,
    };
    static constexpr int kMaxPropositions = 10;
    static constexpr int kLargeur = 250;

    // The zone (not owned) must outlive the pop-up; the word's rectangle is in
    // global coordinates and is kept clear of the pop-up.
    FenPropositionsSynonymesQt(IFenCorrecteur *zone, QRect rectangleMot, QWidget *parent);
    ~FenPropositionsSynonymesQt() override;

    // Fills the list with the replacements of the word at plageMot of the
    // sentence (none without a word result) and sizes the pop-up.
    void RemplisPropositions(UniChaine const &phrase, InterfaceRovavo_MotResultat *mot, UniChaine::Plage plageMot,
                             int debutPhrase, bool inclusif, bool adverbes, bool motsLongs);

    // The pop-up's own lexical interface (null without a controller).
    InterfaceRovavo *DonneInterface() const { return interface.get(); }

    // ---- Read by tests ----
    QTreeView *DonneListe() const { return liste; }
    QStandardItemModel *DonneModele() const { return modele; }
    nbk::ListeC<RemplacementContextuel::Remplacement> const &DonnePropositions() const { return propositions; }

public slots:
    void PriseItemSelectionnee(QModelIndex const &index);
    void PriseItemEntered(QModelIndex index);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void moveEvent(QMoveEvent *evenement) override;

private:
    void Choisis(QModelIndex const &index);

    QStandardItem *ligneAction = nullptr;
    std::unique_ptr<InterfaceRovavo> interface;
    QStandardItemModel *modele = nullptr;
    QTreeView *liste = nullptr;
    QPersistentModelIndex ligneSurvolee;
    nbk::ListeC<RemplacementContextuel::Remplacement> propositions;
    IFenCorrecteur *zone = nullptr;
    QRect rectangleMot;
    CompleteurPropositionsSynonymesDelegate *delegue = nullptr;
    int debutPhrase = 0;
    // Set by the first choice: one click may both click and activate a row,
    // and the second call must not carry the choice out again.
    bool choixFait = false;
    // The placement moves the pop-up, which comes back through moveEvent.
    bool placementEnCours = false;
};
