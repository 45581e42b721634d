/*
 * Fills, sorts, filters and drags a list of words arranged in groups. RemplisListe makes a row of
 * five items for each word and a separator row between groups; the items carry a group number that
 * sorting compares before anything else. The proxy reads the last column, the filter key, and
 * AppliqueFiltre changes the separators' keys so that they pass or fail with the groups around
 * them. The item pointers kept in lignes, clesGroupes and clesSeparateurs belong to the model once
 * it is filled and are good until VideLignes.
 */
#include "Quorvel/works/ModeleOuvrageListe.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTreeView>

#include "Quorvel/dictionaries/CtrlFamille.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/works/EntreeListeOuvrage.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

constexpr uint32_t kMasqueGras = 0x100;
constexpr int kNombreColonnes = 5;
// Must stay the position at which RemplisListe puts the CleFiltre text, items[4], since the proxy
// filters on this column.
constexpr int kColonneCle = 4;

QString const &TexteSeparateur()
{
    static QString const texte = QStringLiteral("---");
    return texte;
}

// Counts code points, not UTF-16 units: a letter followed by an emoji stored as a surrogate pair
// has size 3 and counts as 2. A surrogate without its partner counts as one, and so does a
// combining accent.
int NombreDeCaracteres(QString const &texte)
{
    int n = 0;
    for (int i = 0; i < texte.size(); ++i) {
        if (texte.at(i).isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate())
            ++i;
        ++n;
    }
    return n;
}

} // namespace

// ---- Items ----

DStandardItemOuvrageListe::DStandardItemOuvrageListe(int valeur, QFont const &police, QTreeView *vueItem)
    : QStandardItem(QString::number(valeur)), nombre(valeur), vue(vueItem)
{
    setFont(police);
}

// For a cell whose order does not follow its displayed text, such as the first column, whose text
// is empty.
DStandardItemOuvrageListe::DStandardItemOuvrageListe(QString const &texte, QString const &tri, QFont const &police,
                                                     QTreeView *vueItem)
    : QStandardItem(texte), texteTri(tri), vue(vueItem)
{
    setFont(police);
}

DStandardItemOuvrageListe::DStandardItemOuvrageListe(QString const &texte, QFont const &police, QTreeView *vueItem)
    : QStandardItem(texte), texteTri(texte), vue(vueItem)
{
    setFont(police);
}

DStandardItemOuvrageListe::~DStandardItemOuvrageListe() = default;

bool DStandardItemOuvrageListe::operator<(QStandardItem const &autre) const
{
    auto const *item = dynamic_cast<DStandardItemOuvrageListe const *>(&autre);
    if (item == nullptr)
        return false;
    // Groups keep the same order from top to bottom whichever way the column is sorted. A
    // descending sort puts the greater item first, so the comparison is turned round in advance:
    // between groups 0 and 2, group 2 then counts as the lesser, and group 0 still comes first.
    if (groupe != item->groupe) {
        bool const descendant = vue != nullptr && vue->header() != nullptr &&
                                vue->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        return descendant ? groupe > item->groupe : groupe < item->groupe;
    }
    // Positive numbers are compared as numbers, so that 9 comes before 10, which the order of
    // their texts would reverse.
    if (nombre > 0)
        return nombre < item->nombre;
    return QString::localeAwareCompare(texteTri, item->texteTri) < 0;
}

// ---- Model ----

DStandardItemModelOuvrageListe::DStandardItemModelOuvrageListe(QObject *parent) : QStandardItemModel(0, 4, parent) {}

DStandardItemModelOuvrageListe::~DStandardItemModelOuvrageListe() = default;

// The first cell that yields a text supplies the whole drag, even when several are selected. Cells
// of the first column have no text of their own, so theirs comes from the entry. With no text at
// all the result is null, and the view starts no drag.
QMimeData *DStandardItemModelOuvrageListe::mimeData(QModelIndexList const &index) const
{
    for (QModelIndex const &i : index) {
        QStandardItem const *item = itemFromIndex(i);
        if (item == nullptr)
            continue;
        QString texte = item->text();
        if (texte.isEmpty()) {
            std::shared_ptr<EntreeListeOuvrage> const entree =
                EntreeListeOuvrage::DepuisVariant(item->data(roles_ouvrage_liste::kEntree));
            if (entree != nullptr)
                texte = entree->DonneTexte();
        }
        if (texte.isEmpty())
            continue;
        return resultats_ouvrages::CreeDonneesGlisser(texte);
    }
    return nullptr;
}

QStringList DStandardItemModelOuvrageListe::mimeTypes() const { return resultats_ouvrages::TypesMime(); }

Qt::DropActions DStandardItemModelOuvrageListe::supportedDragActions() const
{
    return resultats_ouvrages::ActionsGlisser();
}

// ---- Proxy ----

DFiltreProxyOuvrageListe::DFiltreProxyOuvrageListe(QObject *parent) : DSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

DFiltreProxyOuvrageListe::~DFiltreProxyOuvrageListe() = default;

// Only stores the text, also as a QString so that it is not converted for each row tested. The
// rows are not filtered again until invalidate is called, which AppliqueFiltre does last.
void DFiltreProxyOuvrageListe::MetsFiltre(UniChaine const &texte)
{
    filtre = texte;
    filtreQ = texte;
}

bool DFiltreProxyOuvrageListe::filterAcceptsRow(int ligneSource, QModelIndex const &parent) const
{
    // An empty filter lets everything through, separators included, without looking at the key.
    if (filtreQ.isEmpty())
        return true;
    QAbstractItemModel const *source = sourceModel();
    if (source == nullptr)
        return false;
    QModelIndex const cle = source->index(ligneSource, kColonneCle, parent);
    return cle.isValid() && cle.data(Qt::DisplayRole).toString().contains(filtreQ, Qt::CaseInsensitive);
}

// Works only over a DStandardItemModelOuvrageListe; with another source no row is less than
// another, so sorting changes nothing. The indexes received are those of the source, and the
// comparison itself is the items' own operator.
bool DFiltreProxyOuvrageListe::lessThan(QModelIndex const &gauche, QModelIndex const &droite) const
{
    auto const *modele = qobject_cast<DStandardItemModelOuvrageListe const *>(sourceModel());
    if (modele == nullptr)
        return false;
    QStandardItem const *g = modele->itemFromIndex(gauche);
    QStandardItem const *d = modele->itemFromIndex(droite);
    if (g == nullptr || d == nullptr)
        return false;
    return *g < *d;
}

// ---- Rows ----

LignesOuvrageListe::LignesOuvrageListe(DStandardItemModelOuvrageListe *modeleLignes, DFiltreProxyOuvrageListe *proxyLignes,
                                       QTreeView *vueLignes)
    : modele(modeleLignes), proxy(proxyLignes), vue(vueLignes)
{
}

LignesOuvrageListe::~LignesOuvrageListe() = default;

// Gives the form in which words are stored in the key column. AppliqueFiltre compares its text as
// it receives it, so a caller must pass it in this form for a word written with one kind of
// apostrophe to be found with another.
UniChaine LignesOuvrageListe::CleFiltre(UniChaine texte)
{
    texte.Deligature();
    // Every apostrophe, a lone one too (a filter of one typed character).
    QString q = texte;
    for (QChar &c : q) {
        if (UniCaractere::EstApostrophe(c.unicode()))
            c = QLatin1Char('\'');
    }
    return UniChaine(q);
}

void LignesOuvrageListe::VideLignes()
{
    // The kept pointers are dropped before the model destroys the items, so that none is left
    // pointing to a dead one.
    lignes.clear();
    clesGroupes.clear();
    clesSeparateurs.clear();
    // The model owns the items it holds: removing the rows destroys them.
    if (modele != nullptr && modele->rowCount() > 0)
        modele->removeRows(0, modele->rowCount());
}

void LignesOuvrageListe::RemplisListe(CtrlDictionnaires::ListeGroupes const &groupes, QFont const &police,
                                      bool estFamille)
{
    // Sorting is off while the columns go in one after another; a sort in between would work on
    // rows whose items are not all there.
    if (vue != nullptr)
        vue->setSortingEnabled(false);
    VideLignes();
    QFont gras(police);
    gras.setBold(true);

    // Words take the even numbers and separators the odd ones between them: three groups give 0, 2
    // and 4, with separators 1 and 3. A sort on any column therefore leaves each separator in its
    // place.
    int g = 0;
    for (std::size_t n = 0; n < groupes.size(); ++n) {
        // Added even for a group that turns out empty, so that position n here is group n and
        // clesSeparateurs[n - 1] is the separator before it.
        clesGroupes.emplace_back();
        for (std::shared_ptr<CtrlDictionnaires::MotResultat> const &mot : groupes[n]) {
            if (mot == nullptr)
                continue;
            QFont const &f = (mot->masqueFormat & kMasqueGras) != 0 ? gras : police;
            bool suppletif = false;
            if (estFamille) {
                auto const *famille = dynamic_cast<CtrlFamille::MotResultat const *>(mot.get());
                // Only family results carry this mark; a word of another class fails the cast and
                // counts as unmarked.
                suppletif = famille != nullptr && famille->suppletif;
            }
            UniChaine motTri;
            if (mot->motResultat != nullptr)
                motTri = mot->motResultat->ChaineMotPourTri();
            // Without a sort form from the result, the word itself is used.
            if (motTri.EstVide())
                motTri = mot->mot;
            QString const cle = CleFiltre(mot->mot);
            LigneOuvrageListe ligne;
            ligne.mot = mot;
            // The displayed text is empty because the word travels in the entry set below; the
            // sort text still orders the column.
            ligne.items[0] = new DStandardItemOuvrageListe(QString(), motTri, f, vue);
            ligne.items[1] = new DStandardItemOuvrageListe(mot->categorie, mot->cleTriCategorie, f, vue);
            ligne.items[2] = new DStandardItemOuvrageListe(NombreDeCaracteres(mot->mot), f, vue);
            ligne.items[3] = new DStandardItemOuvrageListe(mot->frequenceTotale, f, vue);
            ligne.items[4] = new DStandardItemOuvrageListe(cle, f, vue);
            ligne.items[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ligne.items[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            for (DStandardItemOuvrageListe *item : ligne.items) {
                item->MetsGroupe(g);
                item->setEditable(false);
            }
            ligne.items[0]->setData(EntreeListeOuvrage::VersVariant(std::make_shared<EntreeListeOuvrage>(mot, suppletif)),
                                    roles_ouvrage_liste::kEntree);
            ligne.items[0]->setData(g, roles_ouvrage_liste::kGroupe);
            ligne.items[0]->setData(suppletif, roles_ouvrage_liste::kSuppletif);
            clesGroupes.back().push_back(ligne.items[4]);
            lignes.push_back(std::move(ligne));
        }
        // No separator follows the last group, so n groups have n - 1 of them.
        if (n + 1 < groupes.size()) {
            LigneOuvrageListe separateur;
            for (DStandardItemOuvrageListe *&item : separateur.items) {
                item = new DStandardItemOuvrageListe(TexteSeparateur(), police, vue);
                item->MetsGroupe(g + 1);
                // A disabled item cannot be selected, which keeps the separators out of the
                // selection.
                item->setEnabled(false);
                item->setEditable(false);
                item->setData(true, roles_ouvrage_liste::kSeparateur);
            }
            clesSeparateurs.push_back(separateur.items[4]);
            lignes.push_back(std::move(separateur));
            g += 2;
        }
    }

    if (modele != nullptr) {
        // Columns left from an earlier filling must go first, as inserting at 0 to 4 would only
        // push them to the right.
        modele->setColumnCount(0);
        for (int c = 0; c < kNombreColonnes; ++c) {
            QList<QStandardItem *> colonne;
            colonne.reserve(static_cast<qsizetype>(lignes.size()));
            for (LigneOuvrageListe const &ligne : lignes)
                colonne.append(ligne.items[c]);
            // The model takes ownership of the items here.
            modele->insertColumn(c, colonne);
        }
    }
    // Turning sorting on again sorts at once by the column and direction of the header's
    // indicator.
    if (vue != nullptr)
        vue->setSortingEnabled(true);
}

// Compares the word objects and their order, not their texts nor where the groups divide. It also
// remembers the new list, so a second call with the same groups returns false: call it once per
// refresh. A null argument counts as a change and leaves the remembered list alone.
bool LignesOuvrageListe::ListeAChange(CtrlDictionnaires::ListeGroupes const *groupes)
{
    if (groupes == nullptr)
        return true;
    std::vector<std::shared_ptr<CtrlDictionnaires::MotResultat const>> mots;
    for (CtrlDictionnaires::GroupeMots const &groupe : *groupes) {
        for (std::shared_ptr<CtrlDictionnaires::MotResultat> const &mot : groupe) {
            if (mot != nullptr)
                mots.push_back(mot);
        }
    }
    if (mots == motsAffiches)
        return false;
    // Holding shared pointers keeps the old words alive, so a new word cannot take the address of
    // an old one and pass for it.
    motsAffiches = std::move(mots);
    return true;
}

// Returns the number of matching words, without the separators. An empty text matches every word.
int LignesOuvrageListe::AppliqueFiltre(UniChaine const &texte)
{
    filtre = texte;
    if (proxy != nullptr)
        proxy->MetsFiltre(texte);
    QString const f = texte;
    // The separators are emptied before anything is counted, so that only
    // words count, whatever the filter held before.
    for (DStandardItemOuvrageListe *cle : clesSeparateurs)
        cle->setText(QString());
    int trouves = 0;
    // With matches in groups 0 and 2 but none in 1, only clesSeparateurs[1] gets the text, so a
    // single separator stands between the two. A key equal to the filter contains it, which is
    // what makes the proxy accept that row.
    bool groupeVu = false;
    for (std::size_t n = 0; n < clesGroupes.size(); ++n) {
        bool correspond = false;
        for (DStandardItemOuvrageListe const *cle : clesGroupes[n]) {
            if (cle->text().contains(f, Qt::CaseInsensitive)) {
                correspond = true;
                ++trouves;
            }
        }
        if (!correspond)
            continue;
        // A separator shows only between two groups that both have matches.
        if (groupeVu && n > 0 && n - 1 < clesSeparateurs.size())
            clesSeparateurs[n - 1]->setText(f);
        groupeVu = true;
    }
    // Done once all the keys are set, so that the filter and the order are worked out from their
    // final state.
    if (proxy != nullptr)
        proxy->invalidate();
    return trouves;
}

// Searches the source model, so a word hidden by the filter is found as well and gives true,
// although the view then has no row to select. The first row with this number is taken.
bool LignesOuvrageListe::SelectionneMot(int noMot)
{
    if (modele == nullptr)
        return false;
    for (int r = 0; r < modele->rowCount(); ++r) {
        QStandardItem const *item = modele->item(r, 0);
        if (item == nullptr)
            continue;
        std::shared_ptr<EntreeListeOuvrage> const entree =
            EntreeListeOuvrage::DepuisVariant(item->data(roles_ouvrage_liste::kEntree));
        // Separators were given no entry and are passed over here.
        if (entree == nullptr || entree->DonneMotResultat() == nullptr || entree->DonneMotResultat()->NoMot() != noMot)
            continue;
        if (vue != nullptr && vue->selectionModel() != nullptr) {
            QModelIndex index = modele->index(r, 0);
            // The view's selection works on the proxy's indexes, so the source index must be
            // translated first.
            if (proxy != nullptr)
                index = proxy->mapFromSource(index);
            vue->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current |
                                                     QItemSelectionModel::Rows);
        }
        return true;
    }
    return false;
}
