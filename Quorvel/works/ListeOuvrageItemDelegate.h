#pragma once

// The rows of the dictionaries window's list of works: each work's name, its
// number of results on the right ("-" for the rhymes, whose count means
// nothing there) and its summary under the name, on the window's dark side
// frame with the full theme, or in the system's colours without it.
//
// GUI thread only.

#include <memory>

#include <QFont>
#include <QMetaType>
#include <QStyledItemDelegate>

#include "libcorekit/strings/UniChaine.h"

class QAbstractItemView;
class QLabel;

// The value of a row of the list of works, in its role Qt::UserRole + 1.
struct ElementListeOuvrage {
    UniChaine nom;
    int nbResultats = 0;
    // Rich text, and the text it was taken from (shown as its source).
    UniChaine description;
    UniChaine source;
    int reserve = 0;
};

Q_DECLARE_METATYPE(ElementListeOuvrage)

class ListeOuvrageItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Takes the label that renders the names (never shown).
    ListeOuvrageItemDelegate(QAbstractItemView *vue, QLabel *labelNom, QFont policeDescription, QFont policeCompte);
    ~ListeOuvrageItemDelegate() override;

    void paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;

    static int EnregistreType();

private:
    QAbstractItemView *vue;
    std::unique_ptr<QLabel> labelNom;
    QFont policeDescription;
    QFont policeCompte;
};
