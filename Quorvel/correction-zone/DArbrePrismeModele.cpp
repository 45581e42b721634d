/*
 * Builds the pane items, chooses their icons, finds items again by node or by prism, and starts
 * drags. The node pointer stored under kRoleEntree ties these together: CreeItemVolet writes it,
 * EntreeDe reads it back, and both searches compare it over the flat list that TousLesItems makes.
 * The formats gathered by AjouteTypeMime feed both mimeTypes and the drag data, so a format counts
 * only for drags begun after it was added.
 */
#include "Quorvel/correction-zone/DArbrePrismeModele.h"

#include <vector>

#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "libcorekit/settings/Localisation.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

DArbrePrismeModele::DArbrePrismeModele(QObject *parent) : QStandardItemModel(parent) {}

DArbrePrismeModele::~DArbrePrismeModele() = default;

QMimeData *DArbrePrismeModele::mimeData(QModelIndexList const &indexes) const
{
    // Unlike Qt's own implementation, an empty index list still gives an object, with its formats
    // and no identifier. The caller owns the result.
    return DArbrePrismeMimeData::Cree(indexes, typesMime);
}

void DArbrePrismeModele::AjouteTypeMime(QString const &format)
{
    if (format.isEmpty() || typesMime.contains(format, Qt::CaseInsensitive))
        return;
    typesMime.append(format);
}

// The first match wins, so the order of the tests matters. Each use of icone gives a list of two
// entries, which CreeItemVolet stores; only the plain empty lists leave role 258 unset.
QStringList DArbrePrismeModele::IconesVolet(Filtre const *prisme)
{
    if (prisme == nullptr)
        return {};
    auto const icone = [](char const *chemin) { return QStringList{QString::fromLatin1(chemin), QString()}; };
    // These two tests, like the typography one, match the prism itself; its descendants go on to
    // the later tests, whereas the style test takes the whole branch.
    if (prisme == Prisme::FiltreCorrLing() || prisme == Prisme::FiltreCorrLangueEtTypographie())
        return icone(":/Images/iconeCorrecteurLangue_petit.svg");
    if (prisme == Prisme::FiltreCorrTypo())
        return icone(":/Images/iconeCorrecteurTypo_petit.svg");
    if (PrismeEstOuDescendDe(prisme, Prisme::FiltreStyle()))
        return icone(":/Images/iconeCorrecteurStyle_petit.svg");
    // Stands before the families: a first-level prism not matched above ends here, even if it is
    // the root of one of them.
    if (prisme->EstPremierNiveau())
        return icone("");
    struct Famille {
        Filtre const *racine;
        char const *chemin;
    };
    for (Famille const &f : {Famille{Prisme::FiltreRevision(), ":/Images/iconeCorrecteurRevision_petit.svg"},
                             Famille{Prisme::FiltreInspection(), ":/Images/loupeInspection.svg"},
                             Famille{Prisme::FiltreStatistiques(), ":/Images/iconeCorrecteurStatistiques_petit.svg"}})
        if (PrismeEstOuDescendDe(prisme, f.racine))
            return icone(f.chemin);
    // The e-mail check, rephrasing and what lies under them show no icon.
    for (Filtre const *sansIcone : {Prisme::FiltreVigimel(), Prisme::FiltreReformulation()})
        if (PrismeEstOuDescendDe(prisme, sansIcone))
            return icone("");
    return {};
}

QStandardItem *DArbrePrismeModele::CreeItemVolet(EntreePrisme *entree, ContextePerso const *contexte)
{
    auto *item = new QStandardItem;
    // A null node is stored too, and EntreeDe then gives null for the item. The item belongs to
    // the caller until it is put into a model.
    item->setData(QVariant::fromValue(entree), kRoleEntree);
    Filtre const *prisme = entree != nullptr ? entree->prisme : nullptr;
    if (prisme != nullptr && contexte != nullptr) {
        UniChaine const explication(Localiser(*contexte, prisme->DonneExplication()));
        if (!explication.EstVide())
            item->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(explication, true)));
    }
    QStringList const icones = IconesVolet(prisme);
    if (!icones.isEmpty())
        item->setData(icones, kRoleIcones);
    // Replaces QStandardItem's default flags, which would also allow editing the item and dropping
    // onto it.
    item->setFlags(Qt::ItemIsDragEnabled | Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

EntreePrisme *DArbrePrismeModele::EntreeDe(QModelIndex const &index)
{
    if (!index.isValid())
        return nullptr;
    QVariant const v = index.data(kRoleEntree);
    return v.canConvert<EntreePrisme *>() ? v.value<EntreePrisme *>() : nullptr;
}

QList<QStandardItem *> DArbrePrismeModele::TousLesItems() const
{
    QList<QStandardItem *> items;
    // An explicit stack, children pushed in reverse: tree order without recursion.
    std::vector<QStandardItem *> aVisiter;
    QStandardItem *racine = invisibleRootItem();
    // With top rows A (children A1, A2) and B, the stack starts as B, A; A is popped and pushes
    // A2, A1, so the result is A, A1, A2, B. Only column 0 is visited.
    for (int r = racine->rowCount() - 1; r >= 0; --r)
        aVisiter.push_back(racine->child(r));
    while (!aVisiter.empty()) {
        QStandardItem *item = aVisiter.back();
        aVisiter.pop_back();
        if (item == nullptr)
            continue;
        items.append(item);
        for (int r = item->rowCount() - 1; r >= 0; --r)
            aVisiter.push_back(item->child(r));
    }
    return items;
}

QStandardItem *DArbrePrismeModele::TrouveItemPour(EntreePrisme const *entree) const
{
    if (entree == nullptr)
        return nullptr;
    // The very node is looked for first; failing that, an item holding another node of the same
    // prism will do. The fallback reads entree->prisme, so the node passed in must still be alive.
    for (QStandardItem *item : TousLesItems())
        if (EntreeDe(item->index()) == entree)
            return item;
    return TrouveItemPourPrisme(entree->prisme);
}

QStandardItem *DArbrePrismeModele::TrouveItemPourPrisme(Filtre const *prisme) const
{
    if (prisme == nullptr)
        return nullptr;
    for (QStandardItem *item : TousLesItems()) {
        EntreePrisme const *e = EntreeDe(item->index());
        if (e != nullptr && e->prisme == prisme)
            return item;
    }
    return nullptr;
}
