#pragma once

// The list of dictionaries, the left pane of the personal dictionaries window:
// one row per document under its section (own data, network data,
// publications, subscriptions), in natural order of names; the kind icon, the
// name (renamed in place with F2 when the document allows it), a badge with
// the words waiting for publication or the state icon, and the count. It
// reports selections and renames to the controller, offers the documents'
// context menu, adds document files dropped from the file manager, and is the
// target of words dragged from the word list. Rows are built only from the
// controller's description records; the list never reads a document. GUI
// thread only.

#include <memory>
#include <vector>

#include <QItemSelection>
#include <QStandardItem>
#include <QStandardItemModel>

#include "Quorvel/personal-dictionaries-window/VuesDicoPersoAbs.h"
#include "libguikit/composites/DDeleguayGenerique.h"
#include "libguikit/views/DTreeView.h"

class CtrlFenetreDicoPerso;
class DMenu;
class FenDicoPersoAbs;
class QMenu;
class QMimeData;

Q_DECLARE_METATYPE(std::shared_ptr<CstFenetreDicoPerso::ItemDicoPerso>)

enum eRoleListeDicos : int {
    kRoleIdentifiantDocument = 667,
    kRoleItemDicoPerso = 668,
    kRoleActif = 669,
    kRoleSection = 670,
};

// A cell of the list; rows order by their documents' records (section rank,
// natural order of sort keys, identifier), sections by their first row's.
class DItemVueListeDicos : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
    bool operator<(QStandardItem const &autre) const override;
};

class VueListeDicosQt : public DTreeView, public VueListeDicosAbs {
    Q_OBJECT

public:
    explicit VueListeDicosQt(FenDicoPersoAbs *fenetre);
    ~VueListeDicosQt() override;

    void Actualise(CstFenetreDicoPerso::eActionActualisationListe action) override;
    void ActualiseItem(CstFenetreDicoPerso::eActionActualisationListe action,
                       CstFenetreDicoPerso::ItemDicoPerso const &item) override;
    void SelectionneDocument(nbk::ChaineN const &identifiant) override { SelectionneDocuments({identifiant}); }
    void SelectionneDocuments(std::vector<nbk::ChaineN> const &identifiants) override;
    void EditeNomDocument(nbk::ChaineN const &identifiant) override;

    // The document commands that apply, -1 for separators (flags: 1, plus 2
    // with Alt, plus 4 with Shift).
    std::vector<int> DonneActionsMenuContextuel(int drapeaux) const;
    QMenu *DonneMenuContextuel();
    QStandardItemModel *DonneModele() const { return modele; }
    // The row of a document: its section and row number; false when none.
    bool TrouveLigne(nbk::ChaineN const &identifiant, UniChaine const &nom, QStandardItem *&section, int &ligne) const;
    std::vector<nbk::ChaineN> DonneIdentifiantsSelectionnes() const;

signals:
    // During a drag of words: the document under the pointer that may take
    // them, or an empty string.
    void SignalDropEffectuay(QString identifiant);

protected:
    void keyPressEvent(QKeyEvent *evenement) override;
    void dragEnterEvent(QDragEnterEvent *evenement) override;
    void dragMoveEvent(QDragMoveEvent *evenement) override;
    void dropEvent(QDropEvent *evenement) override;
    void contextMenuEvent(QContextMenuEvent *evenement) override;

private slots:
    void PriseItemDicoModifiay(QStandardItem *item);
    void PriseSelectionVue(QItemSelection const &, QItemSelection const &);

private:
    CtrlFenetreDicoPerso *Ctrl() const;
    void Deconnecte();
    void Connecte();
    QList<QStandardItem *> CreeLigne(CstFenetreDicoPerso::ItemDicoPerso const &item) const;
    void RemplisLigne(QList<QStandardItem *> const &cellules, CstFenetreDicoPerso::ItemDicoPerso const &item) const;
    QStandardItem *TrouveOuCreeSection(CstFenetreDicoPerso::ItemDicoPerso const &item);
    void AjouteLigne(CstFenetreDicoPerso::ItemDicoPerso const &item);
    void SelectionneItems(QList<QStandardItem *> const &items);
    bool NavigueAuClavier(int touche);
    // The local files of a drop, or nothing when one of them may not be added.
    QStringList FichiersAcceptables(QMimeData const *donnees) const;
    CstFenetreDicoPerso::ItemDicoPerso DonneItemDicoPersoPourIndex(QModelIndex const &index) const;

    FenDicoPersoAbs *fenetre;
    QMetaObject::Connection connexionSelection;
    QMetaObject::Connection connexionModele;
    QStandardItemModel *modele = nullptr;
    DMenu *menu = nullptr;
};

class ListeDicoDelegate : public DDeleguayGenerique {
    Q_OBJECT

public:
    explicit ListeDicoDelegate(VueListeDicosQt *vue, FenDicoPersoAbs *fenetre);
    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    void updateEditorGeometry(QWidget *editeur, QStyleOptionViewItem const &option,
                              QModelIndex const &index) const override;

    // The badge's colours, for whoever checks it.
    static QColor CouleurFondBadge() { return QColor(193, 222, 248); }
    static QColor CouleurTexteBadge() { return QColor(53, 142, 230); }

private:
    QFont police;
    VueListeDicosQt *vue;
    FenDicoPersoAbs *fenetre;
};
