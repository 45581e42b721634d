#pragma once

// The rows of the word list of the personal dictionaries window: one model per
// language filter (all, French, English), so that switching the filter swaps
// models instead of rebuilding rows, and the builder thread that sorts a
// document's word items and makes the cells of every row of the three models
// off the GUI thread.
//
// The models live on the GUI thread and are changed only there: the builder
// hands its rows over by one queued signal, tagged with the generation of the
// request, and the rows of a superseded request are dropped. The shown model
// takes its rows in one reset; the hidden ones take theirs in slices of the
// event loop, so that a large dictionary never holds the window up. Everything
// a row needs from outside the item (the icons, the words waiting for
// publication) is read on the GUI thread into the request before the build.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <QIcon>
#include <QList>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QThread>

#include "Quorvel/personal-dictionaries-window/ItemsMots.h"

namespace CstFenetreDicoPerso {
enum eActionActualisationListe : int32_t;
}

// The roles of the word models' cells.
enum eRoleModeleMots : int {
    kRoleCleTri = 14,
    kRoleTexteFormate = 257,  // cell 1: the formatted text as HTML
    kRoleInfobulleFormatee = 258,
    kRoleModifieNonPublie = 259,
    kRoleMasqueLangue = 260,
    kRoleNoMot = 666,
};

// A cell of a word row; its clone is of its kind, so that a model copy keeps it.
class DItemMot : public QStandardItem {
public:
    DItemMot() = default;
    DItemMot(DItemMot const &autre) : QStandardItem(autre) {}
    QStandardItem *clone() const override { return new DItemMot(*this); }
};

// The rows handed from the builder to the models: each row five cells, owned.
using ListeItemPourModeleMot = QList<QList<QStandardItem *>>;

// What one row needs beside the item, read on the GUI thread.
struct ContexteLignesMots {
    std::set<uint32_t> aPublier;           // words waiting for publication
    std::map<QString, QIcon> icones;       // state icons by path
};

// The key of an item for a column, as the models sort on it: column 0 the
// state rank and the plain text ("4:word"), 1 the plain text lower-cased, 2 the
// short category lower-cased, 3 "0" for a word waiting for publication else
// "1", 4 the language code lower-cased; the null string for other columns.
QString DonneCleTri(CstFenetreDicoPerso::ItemMot const &item, int colonne, bool aPublier);
// 1 French, 2 English, 0 no single language.
int DonneTypeLangueItem(uint32_t masque);
// Whether a model of that language kind keeps a row of that mask.
bool ModeleGardeMasque(int typeModele, uint32_t masque);
// The five cells of an item, new and owned by the caller.
QList<QStandardItem *> CreeLigneMot(CstFenetreDicoPerso::ItemMot const &item, ContexteLignesMots const &contexte);
void RemplisCellulesMot(QList<QStandardItem *> const &cellules, CstFenetreDicoPerso::ItemMot const &item,
                        ContexteLignesMots const &contexte);

// One build's rows for the three models, in the requested order. Rows not
// taken by a model are deleted with it.
struct LivraisonMots {
    LivraisonMots() = default;
    LivraisonMots(LivraisonMots const &) = delete;
    LivraisonMots &operator=(LivraisonMots const &) = delete;
    ~LivraisonMots();

    uint64_t generation = 0;
    nbk::ChaineN identifiant;
    int colonne = 1;
    bool descendant = false;
    std::array<ListeItemPourModeleMot, 3> lignes;
};
Q_DECLARE_METATYPE(std::shared_ptr<LivraisonMots>)

class FilCreationModelMots : public QThread {
    Q_OBJECT

public:
    using Items = std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>>;

    FilCreationModelMots();
    // Stops a running build and joins the thread.
    ~FilCreationModelMots() override;

    // A new build of these items: a running one is told to stop (its rows are
    // then dropped by their generation) and waited for.
    void Relance(Items items, int colonne, bool descendant, uint64_t generation, ContexteLignesMots contexte);
    // Tells a running build to stop and waits for it.
    void Arrete();

signals:
    void SignalAjouterMots(std::shared_ptr<LivraisonMots> livraison);

protected:
    void run() override;

private:
    bool DoitArreter() const { return arret.load(std::memory_order_relaxed); }

    Items items;
    int colonne = 1;
    bool descendant = false;
    uint64_t generation = 0;
    ContexteLignesMots contexte;
    std::atomic<bool> arret{false};
};

class DModelMots : public QStandardItemModel {
    Q_OBJECT

public:
    // typeLangue: 0 all languages, 1 French, 2 English.
    explicit DModelMots(int typeLangue, QObject *parent = nullptr);

    int DonneTypeLangue() const { return typeLangue; }
    nbk::ChaineN const &DonneIdentifiant() const { return identifiant; }
    // From a rebuild's request until its last row is in.
    bool EstEnConstruction() const { return enConstruction; }
    void MetsEnConstruction(uint64_t generationAttendue);
    uint64_t DonneGeneration() const { return generation; }
    // Whether the rows are in the order of that sort.
    bool EstTrieSelon(int colonne, bool descendant) const
    {
        return triColonne == colonne && triDescendant == descendant;
    }
    void NoteTri(int colonne, bool descendant)
    {
        triColonne = colonne;
        triDescendant = descendant;
    }

    // A build's rows: all of them in one reset (immediat), or in slices of
    // the event loop. Rows of another generation than the awaited one are
    // dropped.
    void PrendsLivraison(std::shared_ptr<LivraisonMots> const &livraison, bool immediat);
    // The rest of a delivery taken in slices, at once.
    void TermineLivraison();
    // Rows in hand, still being taken in slices.
    bool PrendLivraison() const { return enCours != nullptr; }

    // One item applied to the rows: removed (eSuppression), refilled when its
    // word has a row, else appended when the model keeps its language or
    // force holds.
    void AppliqueItem(std::shared_ptr<CstFenetreDicoPerso::ItemMot> const &item,
                      CstFenetreDicoPerso::eActionActualisationListe action, bool force,
                      ContexteLignesMots const &contexte);
    // The same for a batch, the rows looked up once: removals go in runs
    // from the bottom. force: the word numbers kept whatever their language.
    void AppliqueItems(std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>> const &items,
                       CstFenetreDicoPerso::eActionActualisationListe action, std::set<uint32_t> const &force,
                       ContexteLignesMots const &contexte);
    // A change that reaches the model while its rows are still coming (from
    // the builder or in slices) is kept and applied once they are all in, as
    // it would have been to the whole rows: a hidden model need not take
    // 100,000 rows at once on the GUI thread for one word changed. False
    // when the model has all its rows and the change is AppliqueItems's.
    bool DiffereItems(std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>> const &items,
                      CstFenetreDicoPerso::eActionActualisationListe action, std::set<uint32_t> const &force,
                      ContexteLignesMots const &contexte);
    // The row of a word number; -1 when none.
    int TrouveLigne(uint32_t noMot) const;
    // Empties the rows and drops what is awaited.
    void Vide();

signals:
    // The awaited rows are all in.
    void SignalModelePret(DModelMots *modele);

private:
    void PrendsTranche();
    // Where the row exclue, whose sorted cell is cle, goes among the other
    // rows as the sort in force would put it (after the rows of the same key).
    int PlaceTriee(QStandardItem const &cle, int exclue) const;
    // Whether the row is where the sort in force would leave it.
    bool EstALaPlaceTriee(int ligne) const;
    // Moves the row there when it is not.
    void RangeALaPlaceTriee(int ligne);

    int typeLangue;
    nbk::ChaineN identifiant;
    bool enConstruction = false;
    uint64_t generation = 0;
    int triColonne = -1;
    bool triDescendant = false;
    std::shared_ptr<LivraisonMots> enCours;
    struct ChangementDiffere {
        std::vector<std::shared_ptr<CstFenetreDicoPerso::ItemMot>> items;
        CstFenetreDicoPerso::eActionActualisationListe action;
        std::set<uint32_t> force;
        ContexteLignesMots contexte;
    };
    // In the order they came; dropped with the rows they were for.
    std::vector<ChangementDiffere> differes;
    qsizetype prochaineLigne = 0;
    bool tranchePrevue = false;
};
