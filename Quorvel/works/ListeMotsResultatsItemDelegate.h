#pragma once

// The rows of the program's word-result lists and their delegate. Each row of
// the list's QStandardItemModel carries, shared, the search-menu item widget
// that draws it and knows its size (role 258). The delegate hands the painter
// to that widget, adds the standard selection background when the widget asks
// for it, draws the shortcut of a language-switch row, and gives the widget's
// size as the row's. Two builders make the rows the personal-dictionary
// searches add: a proposed word, and the switch to the other language.
//
// A row's accessible text (Qt::AccessibleTextRole) is written when the row is
// built, and by MetsTextesAccessibles when the view's owner turns screen-reader
// support on; painting only reads the model.
//
// GUI thread only.

#include <memory>

#include <QFont>
#include <QPointer>
#include <QSize>

#include "Quorvel/shell-windows/MetaTypeLangue.h"
#include <QStyledItemDelegate>

#include "Quorvel/works/ItemMenuRecherche.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/InterfaceRovavo.h"

class QAbstractItemView;
class QStandardItem;
class QStandardItemModel;

namespace Dictionnaire {
struct MotResultat;
}

// The item-data roles of a word-result row.
enum eRoleLigneResultat : int {
    kRoleCleLigne = Qt::UserRole,            // "basculeLangue", or the proposal's key text
    kRoleItemLigne = Qt::UserRole + 2,       // std::shared_ptr<ItemMenuRecherche>
    kRoleLangueBascule = Qt::UserRole + 3,   // eLangue, the language to switch to
    kRoleMotBascule = Qt::UserRole + 4,      // the searched word
    kRoleRaccourciBascule = Qt::UserRole + 5 // "Ctrl+Shift+L"
};

inline constexpr char16_t kCleBasculeLangue[] = u"basculeLangue";
inline constexpr char16_t kRaccourciBasculeLangue[] = u"Ctrl+Shift+L";


// The language-switch row of the personal-dictionary searches.
class ItemMenuRechercheBasculeLangueDicoPerso : public ItemMenuRechercheBasculeLangue {
    Q_OBJECT

public:
    static constexpr int kEcartRaccourci = 10;

    ItemMenuRechercheBasculeLangueDicoPerso(UniChaine libelle, UniChaine mot, UniChaine raccourci,
                                            InterfaceRovavo::OptionProposition options, int valeur);
    ~ItemMenuRechercheBasculeLangueDicoPerso() override;

    QString const &DonneRaccourci() const { return raccourci; }
    int DonneEcart() const { return ecart; }
    // Wide enough for the label and the shortcut drawn at the right.
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;

private:
    QString raccourci;
    int ecart = kEcartRaccourci;
    TailleRangeeMemorisee tailleMemorisee;
};

// A proposed word of the personal-dictionary searches: the word on the first
// line, its summary on the second.
class ItemMenuRecherchePropositionDicoPerso : public ItemMenuRechercheProposition {
    Q_OBJECT

public:
    explicit ItemMenuRecherchePropositionDicoPerso(std::shared_ptr<Dictionnaire::MotResultat> resultat);
    ~ItemMenuRecherchePropositionDicoPerso() override;

    UniChaine const &DonneTexteMot() const { return texteMot; }
    UniChaine const &DonneTexteDetail() const { return texteDetail; }
    // The row shows another result, as a new row made for it would; the size
    // measured stays only while the texts drawn are the same.
    void Reprends(std::shared_ptr<Dictionnaire::MotResultat> autre);
    // The summary without its HTML, blanks trimmed and reduced to one.
    UniChaine DonneNote() const override { return texteDetail; }
    // The word and the note side by side, as wide as the longer within the
    // list's width; two note lines high.
    QSize DonneTaille(QStyleOptionViewItem const &option) const override;

private:
    QSize Mesure(QStyleOptionViewItem const &option) const;

    UniChaine texteMot;
    UniChaine texteDetail;
    TailleRangeeMemorisee tailleMemorisee;
};

// The row's widget (role 258), or null.
std::shared_ptr<ItemMenuRecherche> DonneItemDeLigne(QModelIndex const &index);
// The row's accessible text, its HTML removed: a literal text; a proposal's word,
// a comma and its long category; a switch's label, then its shortcut in the
// platform's notation; empty for anything else or a row without a widget.
QString ComposeTexteAccessibleLigne(QModelIndex const &index);
// Writes every row's accessible text into the model (when screen-reader support
// turns on).
void MetsTextesAccessibles(QStandardItemModel &modele);

// The switch to the results of the other language (2 English, anything else
// French), owned by the caller until added to a model.
QStandardItem *CreeItemMenuBasculeLangueDicoPerso(eLangue langue, UniChaine const &mot,
                                                  InterfaceRovavo::OptionProposition const &options);
// A proposal row; the row shares the result (deleted with its last owner),
// which may be shared already with a search as you type's answer.
QStandardItem *CreeItemMenuPropositionDicoPerso(std::shared_ptr<Dictionnaire::MotResultat> resultat);

class ListeMotsResultatsItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QRgb kCouleurRaccourci = 0xFF187EBC; // RGB 24, 126, 188
    static constexpr int kMargeRaccourci = 10;

    ListeMotsResultatsItemDelegate(QAbstractItemView *vue, QObject *parent);
    ~ListeMotsResultatsItemDelegate() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

private:
    QFont police;
    QPointer<QAbstractItemView> vue;
};
