#pragma once

// The rows of a work shown as a list (the word family): the items, their model
// and filter proxy, and the row set that builds them from the controller's
// groups of words. Whatever column the user sorts by, the groups keep their
// order and the separator rows stay between them; only the words inside a group
// are reordered. The filter hides the words whose key does not hold the typed
// text, and the separators that no longer divide two groups with matches.
//
// Columns: 0 the word (painted by the delegate; sorted by the engine's sort
// form), 1 the category (sorted by its sort key), 2 the word's length, 3 its
// frequency, 4 the filter key (the word with ligatures split and apostrophes
// made straight). 2 to 4 are hidden by the view.
//
// GUI thread only.

#include <memory>
#include <vector>

#include <QFont>
#include <QStandardItem>
#include <QStandardItemModel>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "libcorekit/strings/DSortFilterProxyModel.h"
#include "libcorekit/strings/UniChaine.h"

class QTreeView;

namespace roles_ouvrage_liste {
// Column 0 of a word row: the std::shared_ptr<EntreeListeOuvrage> of its word.
inline constexpr int kEntree = Qt::UserRole;
// Every item of a separator row: true.
inline constexpr int kSeparateur = Qt::UserRole + 1;
// Column 0 of a word row: its group number.
inline constexpr int kGroupe = Qt::UserRole + 3;
// Column 0 of a word row: whether the word is a suppletive form.
inline constexpr int kSuppletif = Qt::UserRole + 4;
// The single item of the row that offers the censorship setting: true.
inline constexpr int kReglages = Qt::UserRole + 5;
} // namespace roles_ouvrage_liste

class DStandardItemOuvrageListe : public QStandardItem {
public:
    // A number cell: its text is the number in base 10, its sort text empty.
    DStandardItemOuvrageListe(int nombre, QFont const &police, QTreeView *vue);
    // A text cell shown as texte and sorted by texteTri.
    DStandardItemOuvrageListe(QString const &texte, QString const &texteTri, QFont const &police, QTreeView *vue);
    // A text cell sorted by its own text.
    DStandardItemOuvrageListe(QString const &texte, QFont const &police, QTreeView *vue);
    ~DStandardItemOuvrageListe() override;

    // Groups first, in ascending order whatever the direction of the view's
    // sort (it reads the view's header so that the view's reversal of a
    // descending sort gives groups back in ascending order); then positive
    // numbers; then the sort texts in the user's collation.
    bool operator<(QStandardItem const &autre) const override;

    void MetsGroupe(int g) { groupe = g; }
    int DonneGroupe() const { return groupe; }
    int DonneNombre() const { return nombre; }
    QString const &DonneTexteTri() const { return texteTri; }

private:
    QString texteTri;
    int groupe = 0;
    int nombre = -1;
    QTreeView *vue;
};

class DStandardItemModelOuvrageListe : public QStandardItemModel {
    Q_OBJECT

public:
    explicit DStandardItemModelOuvrageListe(QObject *parent = nullptr);
    ~DStandardItemModelOuvrageListe() override;

    // The first non-empty text of the dragged cells (a word cell gives its
    // word), as plain text and as HTML; null when none gives one.
    QMimeData *mimeData(QModelIndexList const &index) const override;
    // Plain text only, copied: the rules of every result list.
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override;
};

class DFiltreProxyOuvrageListe : public DSortFilterProxyModel {
    Q_OBJECT

public:
    explicit DFiltreProxyOuvrageListe(QObject *parent = nullptr);
    ~DFiltreProxyOuvrageListe() override;

    void MetsFiltre(UniChaine const &filtre);
    UniChaine const &DonneFiltre() const { return filtre; }

protected:
    bool filterAcceptsRow(int ligneSource, QModelIndex const &parent) const override;
    bool lessThan(QModelIndex const &gauche, QModelIndex const &droite) const override;

private:
    UniChaine filtre;
    QString filtreQ;
};

// One row of the list: its word (null for a separator) and its five cells.
struct LigneOuvrageListe {
    std::shared_ptr<CtrlDictionnaires::MotResultat const> mot;
    DStandardItemOuvrageListe *items[5] = {};
};

// The rows of a list work: built from the controller's groups, filtered, and
// searched for a word. It lends its items to the model and takes them back.
class LignesOuvrageListe {
public:
    LignesOuvrageListe(DStandardItemModelOuvrageListe *modele, DFiltreProxyOuvrageListe *proxy, QTreeView *vue);
    LignesOuvrageListe(LignesOuvrageListe const &) = delete;
    LignesOuvrageListe &operator=(LignesOuvrageListe const &) = delete;
    ~LignesOuvrageListe();

    // The key the filter matches: ligatures split, every apostrophe straight.
    static UniChaine CleFiltre(UniChaine texte);

    // Rebuilds the rows from the groups (suppletive flags read when estFamille),
    // in the list font (bold where a word asks for it). The view's sorting is
    // off while the rows go in; the caller filters and sorts again.
    void RemplisListe(CtrlDictionnaires::ListeGroupes const &groupes, QFont const &police, bool estFamille);
    // Whether these groups hold other words than those last given, by identity
    // and order; a null list always differs. Remembers the new words.
    bool ListeAChange(CtrlDictionnaires::ListeGroupes const *groupes);
    // Removes the rows from the model and destroys them.
    void VideLignes();
    // Filters by an already normalised text; the number of matching words.
    int AppliqueFiltre(UniChaine const &filtre);
    // Adds the first row of that word number to the view's selection.
    bool SelectionneMot(int noMot);

    std::vector<LigneOuvrageListe> const &DonneLignes() const { return lignes; }
    UniChaine const &DonneFiltre() const { return filtre; }

private:
    DStandardItemModelOuvrageListe *modele;
    DFiltreProxyOuvrageListe *proxy;
    QTreeView *vue;
    std::vector<LigneOuvrageListe> lignes;
    std::vector<std::shared_ptr<CtrlDictionnaires::MotResultat const>> motsAffiches;
    std::vector<std::vector<DStandardItemOuvrageListe *>> clesGroupes;
    std::vector<DStandardItemOuvrageListe *> clesSeparateurs;
    UniChaine filtre;
};
