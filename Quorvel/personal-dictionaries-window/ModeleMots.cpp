#include "Quorvel/personal-dictionaries-window/ModeleMots.h"

#include <algorithm>
#include <thread>
#include <unordered_map>

#include <QTimer>

#include "Quorvel/personal-dictionaries-window/CstFenetreDicoPerso.h"
#include "libcorekit/foundation/PassagesFils.h"

using CstFenetreDicoPerso::ItemMot;
using namespace CstFenetreDicoPerso;

namespace {

// Rows a hidden model takes per turn of the event loop: a few milliseconds.
constexpr qsizetype kLignesParTranche = 4096;

QString Q(UniChaine const &t) { return QString(t); }

// A stable sort whose halves are sorted on threads of their own, down to
// nbFils slices, then merged; the merge keeps the order of equal elements.
template <typename Iterateur, typename Avant>
void TrieStableEnParallele(Iterateur debut, Iterateur fin, Avant const &avant, unsigned nbFils)
{
    auto const n = fin - debut;
    if (nbFils <= 1 || n < 4096) {
        std::stable_sort(debut, fin, avant);
        return;
    }
    Iterateur const milieu = debut + n / 2;
    std::thread gauche([&] { TrieStableEnParallele(debut, milieu, avant, nbFils / 2); });
    TrieStableEnParallele(milieu, fin, avant, nbFils - nbFils / 2);
    gauche.join();
    std::inplace_merge(debut, milieu, fin, avant);
}

} // namespace

QString DonneCleTri(ItemMot const &item, int colonne, bool aPublier)
{
    switch (colonne) {
    case 0:
        return QString::number(item.DonneRangEtat()) + QLatin1Char(':') + Q(item.DonneCleTri());
    case 1:
        return Q(item.DonneCleTri());
    case 2:
        return Q(UniChaine(item.DonneCategAbregee())).toLower();
    case 3:
        return aPublier ? QStringLiteral("0") : QStringLiteral("1");
    case 4:
        return Q(item.DonneCodeLangue()).toLower();
    default:
        return {};
    }
}

int DonneTypeLangueItem(uint32_t masque)
{
    return masque == 2 ? 1 : masque == 4 ? 2 : 0;
}

bool ModeleGardeMasque(int typeModele, uint32_t masque)
{
    int const type = DonneTypeLangueItem(masque);
    return typeModele == 0 || type == 0 || type == typeModele;
}

void RemplisCellulesMot(QList<QStandardItem *> const &cellules, ItemMot const &item, ContexteLignesMots const &contexte)
{
    if (cellules.size() != 5)
        return;
    bool const aPublier = contexte.aPublier.count(item.DonneNoMot()) != 0;
    QString const longue = Q(item.DonneChaineLongue());
    QString const plain = Q(item.DonneChaineNonFormatee());
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item.EstHorsLanguesDisponibles())
        drapeaux &= ~Qt::ItemIsEnabled;
    for (int c = 0; c < 5; ++c) {
        QStandardItem *cellule = cellules[c];
        cellule->setFlags(drapeaux);
        cellule->setData(DonneCleTri(item, c, aPublier), kRoleCleTri);
    }
    QString const chemin = Q(item.DonneIconeEtat());
    QIcon icone;
    if (!chemin.isEmpty())
        if (auto it = contexte.icones.find(chemin); it != contexte.icones.end())
            icone = it->second;
    cellules[0]->setData(icone, Qt::DecorationRole);
    cellules[0]->setData(longue, Qt::AccessibleTextRole);
    cellules[0]->setData(item.DonneNoMot(), kRoleNoMot);
    // The plain text is the one type-ahead find matches; the delegate paints
    // the formatted one.
    cellules[1]->setData(plain, Qt::DisplayRole);
    cellules[1]->setData(Q(item.DonneChaine().DonneChaineFormatee()), kRoleTexteFormate);
    cellules[1]->setData(longue, Qt::ToolTipRole);
    cellules[1]->setData(longue, kRoleInfobulleFormatee);
    cellules[1]->setData(longue, Qt::AccessibleTextRole);
    cellules[2]->setData(longue, Qt::ToolTipRole);
    cellules[3]->setData(aPublier, kRoleModifieNonPublie);
    cellules[4]->setData(Q(item.DonneCodeLangue()), Qt::DisplayRole);
    cellules[4]->setData(item.DonneMasqueLangue(), kRoleMasqueLangue);
}

QList<QStandardItem *> CreeLigneMot(ItemMot const &item, ContexteLignesMots const &contexte)
{
    QList<QStandardItem *> cellules;
    for (int c = 0; c < 5; ++c)
        cellules << new DItemMot;
    RemplisCellulesMot(cellules, item, contexte);
    return cellules;
}

LivraisonMots::~LivraisonMots()
{
    // The last owner may be a receiver that never took the rows.
    nbk::fils::Recois(this);
    for (ListeItemPourModeleMot &rangees : lignes)
        for (QList<QStandardItem *> &rangee : rangees)
            qDeleteAll(rangee);
}

// ---- The builder ----

FilCreationModelMots::FilCreationModelMots()
{
    qRegisterMetaType<std::shared_ptr<LivraisonMots>>("std::shared_ptr<LivraisonMots>");
}

FilCreationModelMots::~FilCreationModelMots()
{
    Arrete();
}

void FilCreationModelMots::Arrete()
{
    arret.store(true);
    wait();
    // What the build wrote is ours once it is over.
    nbk::fils::Recois(this);
}

void FilCreationModelMots::Relance(Items nouveaux, int col, bool desc, uint64_t gen, ContexteLignesMots ctx)
{
    Arrete();
    items = std::move(nouveaux);
    colonne = col;
    descendant = desc;
    generation = gen;
    contexte = std::move(ctx);
    arret.store(false);
    start();
}

void FilCreationModelMots::run()
{
    // Published for Arrete, whose wait ThreadSanitizer does not see.
    nbk::fils::Passage const passage(this, this);
    std::shared_ptr<LivraisonMots> livraison;
    {
        // Its count is read by every receiver before its slot starts.
        nbk::fils::SansSuivi const sansSuivi;
        livraison = std::make_shared<LivraisonMots>();
    }
    livraison->generation = generation;
    livraison->colonne = colonne;
    livraison->descendant = descendant;
    Items tries;
    tries.reserve(items.size());
    for (auto const &i : items)
        if (i)
            tries.push_back(i);
    livraison->identifiant = tries.empty() ? nbk::ChaineN() : tries.front()->DonneIdentDico();

    // The keys once per item, on a few threads, then one stable sort on the
    // key and, between equal keys, the items' own order (EstAvant), so that
    // two builds of the same list give the same rows. The halves are sorted
    // on their own threads and merged, which keeps the sort stable.
    size_t const nbItems = tries.size();
    unsigned const nbFilsTri = static_cast<unsigned>(
        std::clamp<size_t>(nbItems / 2048, 1, std::max(1u, std::min(8u, std::thread::hardware_concurrency()))));
    std::vector<std::pair<QString, size_t>> cles(nbItems);
    {
        auto calcule = [&](unsigned f) {
            for (size_t i = nbItems * f / nbFilsTri, fin = nbItems * (f + 1) / nbFilsTri; i < fin; ++i) {
                if (DoitArreter())
                    return;
                cles[i] = {DonneCleTri(*tries[i], colonne, contexte.aPublier.count(tries[i]->DonneNoMot()) != 0), i};
            }
        };
        std::vector<std::thread> fils;
        for (unsigned f = 1; f < nbFilsTri; ++f)
            fils.emplace_back(calcule, f);
        calcule(0);
        for (std::thread &f : fils)
            f.join();
    }
    if (DoitArreter())
        return;
    auto const avant = [this, &tries](std::pair<QString, size_t> const &a, std::pair<QString, size_t> const &b) {
        if (int const r = a.first.compare(b.first); r != 0)
            return descendant ? r > 0 : r < 0;
        return ItemMot::EstAvant(*tries[a.second], *tries[b.second]);
    };
    TrieStableEnParallele(cles.begin(), cles.end(), avant, nbFilsTri);
    if (DoitArreter())
        return;

    // The rows in slices on a few threads, each slice writing only its own
    // places, so that the rows stay in sorted order.
    size_t const n = cles.size();
    std::array<std::vector<QList<QStandardItem *>>, 3> places;
    for (auto &p : places)
        p.resize(n);
    unsigned const nbFils = static_cast<unsigned>(
        std::clamp<size_t>(n / 2048, 1, std::max(1u, std::min(8u, std::thread::hardware_concurrency()))));
    auto tranche = [&](unsigned f) {
        size_t const debut = n * f / nbFils, fin = n * (f + 1) / nbFils;
        for (size_t i = debut; i < fin; ++i) {
            if (DoitArreter())
                return;
            ItemMot const &item = *tries[cles[i].second];
            QList<QStandardItem *> const ligne = CreeLigneMot(item, contexte);
            uint32_t const masque = item.DonneMasqueLangue();
            places[0][i] = ligne;
            for (int type = 1; type <= 2; ++type)
                if (ModeleGardeMasque(type, masque)) {
                    QList<QStandardItem *> copie;
                    for (QStandardItem *c : ligne)
                        copie << c->clone();
                    places[type][i] = copie;
                }
        }
    };
    std::vector<std::thread> fils;
    for (unsigned f = 1; f < nbFils; ++f)
        fils.emplace_back(tranche, f);
    tranche(0);
    for (std::thread &f : fils)
        f.join();
    for (int type = 0; type < 3; ++type) {
        livraison->lignes[type].reserve(static_cast<qsizetype>(n));
        for (QList<QStandardItem *> &l : places[type])
            if (!l.isEmpty())
                livraison->lignes[type].push_back(std::move(l));
    }
    items.clear();
    if (DoitArreter())
        return;
    // The rows are the receivers' from here; the signal is always queued.
    nbk::fils::Remets(livraison.get());
    nbk::fils::SansSuivi const sansSuivi;
    emit SignalAjouterMots(livraison);
}

// ---- The models ----

DModelMots::DModelMots(int typeLangue, QObject *parent) : QStandardItemModel(0, 5, parent), typeLangue(typeLangue)
{
    setSortRole(kRoleCleTri);
    setItemPrototype(new DItemMot);
}

void DModelMots::MetsEnConstruction(uint64_t generationAttendue)
{
    enConstruction = true;
    generation = generationAttendue;
    enCours.reset();
    differes.clear();
    tranchePrevue = false;
}

void DModelMots::PrendsLivraison(std::shared_ptr<LivraisonMots> const &livraison, bool immediat)
{
    if (livraison)
        nbk::fils::Recois(livraison.get());
    if (!livraison || livraison->generation != generation || !enConstruction)
        return;
    identifiant = livraison->identifiant;
    enCours = livraison;
    prochaineLigne = 0;
    // The clear and the bulk append as one reset: the rows' own insert
    // notifications are silenced, since a view cannot follow rows appended
    // one by one in the middle of a reset.
    beginResetModel();
    {
        QSignalBlocker silence(this);
        removeRows(0, rowCount());
    }
    endResetModel();
    NoteTri(livraison->colonne, livraison->descendant);
    if (immediat)
        TermineLivraison();
    else
        PrendsTranche();
}

void DModelMots::TermineLivraison()
{
    if (!enCours)
        return;
    ListeItemPourModeleMot &lignes = enCours->lignes[typeLangue];
    if (prochaineLigne < lignes.size()) {
        beginResetModel();
        {
            QSignalBlocker silence(this);
            QStandardItem *racine = invisibleRootItem();
            for (; prochaineLigne < lignes.size(); ++prochaineLigne) {
                racine->appendRow(lignes[prochaineLigne]);
                lignes[prochaineLigne].clear();
            }
        }
        endResetModel();
    }
    enCours.reset();
    enConstruction = false;
    std::vector<ChangementDiffere> suite;
    suite.swap(differes);
    for (ChangementDiffere const &c : suite)
        AppliqueItems(c.items, c.action, c.force, c.contexte);
    emit SignalModelePret(this);
}

bool DModelMots::DiffereItems(std::vector<std::shared_ptr<ItemMot>> const &items, eActionActualisationListe action,
                              std::set<uint32_t> const &force, ContexteLignesMots const &contexte)
{
    if (!enConstruction && !enCours)
        return false;
    differes.push_back(ChangementDiffere{items, action, force, contexte});
    return true;
}

void DModelMots::PrendsTranche()
{
    tranchePrevue = false;
    if (!enCours)
        return;
    ListeItemPourModeleMot &lignes = enCours->lignes[typeLangue];
    qsizetype const fin = std::min(lignes.size(), prochaineLigne + kLignesParTranche);
    if (fin >= lignes.size()) {
        TermineLivraison();
        return;
    }
    beginResetModel();
    {
        QSignalBlocker silence(this);
        QStandardItem *racine = invisibleRootItem();
        for (; prochaineLigne < fin; ++prochaineLigne) {
            racine->appendRow(lignes[prochaineLigne]);
            lignes[prochaineLigne].clear();
        }
    }
    endResetModel();
    tranchePrevue = true;
    std::weak_ptr<LivraisonMots> const attendue = enCours;
    QTimer::singleShot(0, this, [this, attendue] {
        if (auto l = attendue.lock(); l && l == enCours)
            PrendsTranche();
    });
}

int DModelMots::TrouveLigne(uint32_t noMot) const
{
    int const n = rowCount();
    for (int r = 0; r < n; ++r)
        if (QStandardItem const *c = item(r, 0); c != nullptr)
            if (QVariant const v = c->data(kRoleNoMot); v.isValid() && v.toUInt() == noMot)
                return r;
    return -1;
}

void DModelMots::AppliqueItem(std::shared_ptr<ItemMot> const &item, eActionActualisationListe action, bool force,
                              ContexteLignesMots const &contexte)
{
    if (!item)
        return;
    bool const garde = action != eSuppression && (force || ModeleGardeMasque(typeLangue, item->DonneMasqueLangue()));
    int const ligne = TrouveLigne(item->DonneNoMot());
    // A sorted model keeps its order row by row: sorting 100,000 rows again
    // for one word added or changed would take most of a second.
    bool const trie = triColonne >= 0 && triColonne < columnCount();
    if (ligne >= 0) {
        if (garde) {
            QList<QStandardItem *> cellules;
            for (int c = 0; c < 5; ++c)
                cellules << this->item(ligne, c);
            if (!cellules.contains(nullptr)) {
                RemplisCellulesMot(cellules, *item, contexte);
                // The key of the sorted column may have changed: the row
                // moves to its new place.
                if (!trie)
                    triColonne = -1;
                else
                    RangeALaPlaceTriee(ligne);
            }
        } else {
            removeRow(ligne);
        }
        return;
    }
    if (garde) {
        // Appended first: the cells compare by the model's sort role only
        // once they are in it.
        appendRow(CreeLigneMot(*item, contexte));
        if (!trie)
            triColonne = -1;
        else
            RangeALaPlaceTriee(rowCount() - 1);
    }
}

void DModelMots::RangeALaPlaceTriee(int ligne)
{
    if (EstALaPlaceTriee(ligne))
        return;
    QStandardItem const *cle = item(ligne, triColonne);
    if (cle == nullptr) {
        triColonne = -1;
        return;
    }
    int const place = PlaceTriee(*cle, ligne);
    QList<QStandardItem *> rangee = takeRow(ligne);
    insertRow(place, rangee);
}

int DModelMots::PlaceTriee(QStandardItem const &cle, int exclue) const
{
    // The first row that the key goes before: a stable sort keeps equal keys
    // in their order, so the row goes after them. Places count the rows
    // without exclue, as they are once it is taken out.
    int bas = 0, haut = rowCount() - 1;
    auto const cellule = [this, exclue](int r) { return item(r >= exclue ? r + 1 : r, triColonne); };
    while (bas < haut) {
        int const milieu = bas + (haut - bas) / 2;
        QStandardItem const *c = cellule(milieu);
        bool const avant = c != nullptr && (triDescendant ? *c < cle : cle < *c);
        if (avant)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return bas;
}

bool DModelMots::EstALaPlaceTriee(int ligne) const
{
    QStandardItem const *c = item(ligne, triColonne);
    if (c == nullptr)
        return false;
    auto const enOrdre = [this](QStandardItem const *a, QStandardItem const *b) {
        return a == nullptr || b == nullptr || !(triDescendant ? *a < *b : *b < *a);
    };
    return (ligne == 0 || enOrdre(item(ligne - 1, triColonne), c)) &&
           (ligne + 1 >= rowCount() || enOrdre(c, item(ligne + 1, triColonne)));
}

void DModelMots::AppliqueItems(std::vector<std::shared_ptr<ItemMot>> const &items, eActionActualisationListe action,
                               std::set<uint32_t> const &force, ContexteLignesMots const &contexte)
{
    if (items.size() < 8) {
        for (auto const &i : items)
            if (i)
                AppliqueItem(i, action, force.count(i->DonneNoMot()) != 0, contexte);
        return;
    }
    std::unordered_map<uint32_t, int> lignes;
    int const n = rowCount();
    lignes.reserve(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r)
        if (QStandardItem const *c = item(r, 0))
            if (QVariant const v = c->data(kRoleNoMot); v.isValid())
                lignes.emplace(v.toUInt(), r);
    std::vector<int> aRetirer;
    for (auto const &i : items) {
        if (!i)
            continue;
        bool const garde = action != eSuppression &&
                           (force.count(i->DonneNoMot()) != 0 || ModeleGardeMasque(typeLangue, i->DonneMasqueLangue()));
        auto const it = lignes.find(i->DonneNoMot());
        if (it != lignes.end()) {
            if (!garde) {
                aRetirer.push_back(it->second);
                lignes.erase(it);
                continue;
            }
            QList<QStandardItem *> cellules;
            for (int c = 0; c < 5; ++c)
                cellules << item(it->second, c);
            if (!cellules.contains(nullptr))
                RemplisCellulesMot(cellules, *i, contexte);
            triColonne = -1;
        } else if (garde) {
            appendRow(CreeLigneMot(*i, contexte));
            lignes.emplace(i->DonneNoMot(), rowCount() - 1);
            triColonne = -1;
        }
    }
    // Contiguous runs from the bottom, so that the rows above keep their numbers.
    std::sort(aRetirer.begin(), aRetirer.end(), std::greater<>());
    for (size_t k = 0; k < aRetirer.size();) {
        size_t fin = k + 1;
        while (fin < aRetirer.size() && aRetirer[fin] == aRetirer[fin - 1] - 1)
            ++fin;
        removeRows(aRetirer[fin - 1], static_cast<int>(fin - k));
        k = fin;
    }
}

void DModelMots::Vide()
{
    enCours.reset();
    differes.clear();
    enConstruction = false;
    identifiant = nbk::ChaineN();
    removeRows(0, rowCount());
    triColonne = -1;
}
