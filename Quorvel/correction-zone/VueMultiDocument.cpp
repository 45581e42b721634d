/*
 * Shows an agent's documents as a list of cards that can be filtered and sorted, and builds a menu
 * of encodings. The source model stores no documents: it asks the agent at each call, and its row
 * number is the agent's document index. The proxy above it filters through the controller and
 * sorts on keys read in one pass, then kept between comparisons. While the view announces a new
 * current row, a guard object makes the proxy put off its refreshes to the event loop.
 * InitialiseModeles ties model, proxy, cards and selection together, so it comes before any use of
 * the view.
 */
#include "Quorvel/correction-zone/VueMultiDocument.h"

#include <limits>
#include <utility>

#include <QDateTime>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/corrector/MultiDocumentItemDeleguay.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libcorekit/platform/CopieRedemarrageEncodage.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

// The sort key of mode 1, from 1 to 5: no language bit, both languages, English, French, unknown.
// The unknown bit counts only when neither language is set: kFrancais with kLangueInconnue gives
// 4, not 5.
int RangLangueDocument(unsigned int etat)
{
    bool const francais = (etat & CtrlCorrecteur::kFrancais) != 0;
    bool const anglais = (etat & CtrlCorrecteur::kAnglais) != 0;
    // Tested before the single languages, which would otherwise catch a document that has both.
    if (francais && anglais)
        return 2;
    if (francais)
        return 4;
    if (anglais)
        return 3;
    if ((etat & CtrlCorrecteur::kLangueInconnue) != 0)
        return 5;
    return 1;
}

// Counts by asking the agent only whether an index is valid, doubling a bound and then halving the
// gap. With 5 documents, 1, 2 and 4 are valid and 8 is not; between 4 and 8, the indexes 6 and 5
// are refused, bas stays at 4 and the count is 5.
int CompteDocumentsAgent(AgentTexteurQuorvelEtendu *agent)
{
    // The search needs a valid lower bound; without index 0 there is none and the count is 0.
    if (agent == nullptr || !agent->EstIndexDocumentValide(0))
        return 0;
    // The valid indexes are 0 to n - 1: the bound is found in a few questions.
    int bas = 0; // valid
    int haut = 1;
    // The limit is tested first: it ends the doubling before haut could overflow an int.
    while (haut < (1 << 30) && agent->EstIndexDocumentValide(haut)) {
        bas = haut;
        haut *= 2;
    }
    // bas stays valid and haut stays the refused bound, so once they are adjacent bas is the last
    // document.
    while (haut - bas > 1) {
        int const milieu = bas + (haut - bas) / 2;
        (agent->EstIndexDocumentValide(milieu) ? bas : haut) = milieu;
    }
    return bas + 1;
}

// ---- MultiDocumentModel ----

MultiDocumentModel::MultiDocumentModel(AgentTexteur *agent, QObject *parent)
    : QAbstractListModel(parent), agentTexteur(agent)
{
}

MultiDocumentModel::~MultiDocumentModel() = default;

// Null without a text agent, or when its agent is of another class. rowCount then gives 0 and data
// an empty value.
AgentTexteurQuorvelEtendu *MultiDocumentModel::DonneAgent() const
{
    return agentTexteur != nullptr ? dynamic_cast<AgentTexteurQuorvelEtendu *>(agentTexteur->DonneAgent()) : nullptr;
}

QModelIndex MultiDocumentModel::index(int row, int column, QModelIndex const &parent) const
{
    // The proxy asks for indexes row after row: counting the documents for
    // each would cost more than the sort. data() checks the row.
    return row >= 0 && column == 0 && !parent.isValid() ? createIndex(row, column) : QModelIndex();
}

// A valid parent is a document, which has no children in a flat list.
int MultiDocumentModel::rowCount(QModelIndex const &parent) const
{
    return parent.isValid() ? 0 : CompteDocumentsAgent(DonneAgent());
}

QVariant MultiDocumentModel::data(QModelIndex const &index, int role) const
{
    AgentTexteurQuorvelEtendu *agent = DonneAgent();
    // index() accepts any row from 0 up, so a row past the last document is stopped here.
    if (!index.isValid() || agent == nullptr || !agent->EstIndexDocumentValide(index.row()))
        return {};
    if (role == Qt::ToolTipRole)
        return QStringLiteral("%1\n%2")
            .arg(QString(agent->DonneNomDocumentIndex(index.row())),
                 QString(UniChaine(agent->DonneCheminDocumentIndex(index.row()))));
    return {};
}

// ---- FiltreVueMultidocument ----

FiltreVueMultidocument::FiltreVueMultidocument(IServicesZoneTexte *zoneCorrection, QObject *parent)
    : QSortFilterProxyModel(parent), zone(zoneCorrection)
{
    // Keys read for one sort are stale once the documents change.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        OublieCles();
        if (QAbstractItemModel *source = sourceModel()) {
            connect(source, &QAbstractItemModel::modelReset, this, [this] { OublieCles(); });
            connect(source, &QAbstractItemModel::rowsInserted, this, [this] { OublieCles(); });
            connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { OublieCles(); });
            connect(source, &QAbstractItemModel::dataChanged, this, [this] { OublieCles(); });
        }
    });
}

FiltreVueMultidocument::~FiltreVueMultidocument() = default;

void FiltreVueMultidocument::OublieCles()
{
    // PrepareCles sets modes 0 to 4 only, so -1 matches none and the next comparison reads the
    // keys again.
    modeCles = -1;
    textes.clear();
    nombres.clear();
}

void FiltreVueMultidocument::TrieDocuments(bool decroissant)
{
    OublieCles();
    Qt::SortOrder const ordre = decroissant ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The same column and order again would leave the rows as they are, though
    // the sort mode may have changed.
    if (sortColumn() == 0 && sortOrder() == ordre)
        invalidate();
    else
        sort(0, ordre);
}

// A count rather than a flag: when one change of current row sets off another, the end of the
// inner one does not lift the hold of the outer one. A null filter, for a view without proxy, is
// accepted.
FiltreVueMultidocument::ChangementCourantEnCours::ChangementCourantEnCours(FiltreVueMultidocument *f) : filtre(f)
{
    if (filtre != nullptr)
        ++filtre->changementsCourantEnCours;
}

FiltreVueMultidocument::ChangementCourantEnCours::~ChangementCourantEnCours()
{
    // Runs no refresh itself: the call queued by DiffereSiChangementCourant does, later.
    if (filtre != nullptr)
        --filtre->changementsCourantEnCours;
}

// True tells the caller to stop, its refresh being noted for later. A model reset in the middle of
// currentChanged would invalidate the indexes its slots are still using.
bool FiltreVueMultidocument::DiffereSiChangementCourant(bool filtre)
{
    if (changementsCourantEnCours == 0)
        return false;
    // Read before the flag is set, so that several requests queue one call: statistics, then
    // filter, then filter again end in a single ActualiseFiltre.
    bool const dejaDemande = filtreDiffere || statistiquesDifferees;
    (filtre ? filtreDiffere : statistiquesDifferees) = true;
    if (!dejaDemande)
        QMetaObject::invokeMethod(this, [this] { ExecuteActualisationsDifferees(); }, Qt::QueuedConnection);
    return true;
}

void FiltreVueMultidocument::ExecuteActualisationsDifferees()
{
    // Both flags are cleared before refreshing. If a change of current row is still under way, as
    // in a nested event loop, the refresh is put off again, and it can queue a new call only from
    // cleared flags.
    bool const filtre = std::exchange(filtreDiffere, false);
    bool const statistiques = std::exchange(statistiquesDifferees, false);
    // The whole refresh sorts the statistics again too.
    if (filtre)
        ActualiseFiltre();
    else if (statistiques)
        ActualiseSelonStatistiques();
}

void FiltreVueMultidocument::ActualiseFiltre()
{
    // Done before the possible delay, so that a sort happening meanwhile does not use old keys.
    OublieCles();
    if (DiffereSiChangementCourant(true))
        return;
    emit layoutAboutToBeChanged();
    // The reset makes attached views drop their current index and selection; invalidate() below
    // filters and sorts again.
    beginResetModel();
    endResetModel();
    emit layoutChanged();
    invalidate();
}

// Lighter than ActualiseFiltre: without a reset, the views can keep their current row.
void FiltreVueMultidocument::ActualiseSelonStatistiques()
{
    OublieCles();
    if (DiffereSiChangementCourant(false))
        return;
    invalidate();
}

bool FiltreVueMultidocument::filterAcceptsRow(int sourceRow, QModelIndex const &) const
{
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    // The source row serves directly as the document index. Without a controller, every document
    // is accepted.
    return ctrl == nullptr || ctrl->DocumentPasseFiltresVueMultiDoc(sourceRow);
}

void FiltreVueMultidocument::PrepareCles() const
{
    int const mode = zone != nullptr ? zone->DonneModeTriDocuments() : 0;
    // A mode outside 0 to 4 sorts as 0, by name: 7 becomes 0.
    int const modeNormal = mode >= 0 && mode <= 4 ? mode : 0;
    // Called for every comparison: the keys stay until the documents, the
    // criteria or the mode change (OublieCles).
    if (modeCles == modeNormal)
        return;
    auto *modele = qobject_cast<MultiDocumentModel *>(sourceModel());
    AgentTexteurQuorvelEtendu *agent = modele != nullptr ? modele->DonneAgent() : nullptr;
    int const n = sourceModel() != nullptr ? sourceModel()->rowCount() : 0;
    textes.clear();
    nombres.clear();
    modeCles = modeNormal;
    CtrlCorrecteur *ctrl = zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr;
    // Modes 1 to 3 fill numbers (language rank, detection count, date) and the others fill texts
    // (path for 4, name for 0). lessThan reads the vector that goes with modeCles.
    switch (modeNormal) {
    case 1:
    case 2:
    case 3: {
        nombres.assign(static_cast<std::size_t>(n), 0);
        bool statistique = false;
        if (modeNormal == 2 && ctrl != nullptr && ctrl->prismeCourant != nullptr)
            statistique = ctrl->prismeCourant->DonneParent() == Prisme::FiltreStatistiques();
        for (int i = 0; i < n; ++i) {
            qint64 &cle = nombres[static_cast<std::size_t>(i)];
            if (modeNormal == 1) {
                cle = RangLangueDocument(ctrl != nullptr ? ctrl->DonneEtatDocument(i) : 0);
            } else if (modeNormal == 2) {
                // Under a statistics prism every key is -1: all rows compare equal and no count is
                // asked for.
                cle = statistique || ctrl == nullptr ? -1 : ctrl->DonneNbDetectionsDocument({}, i);
            } else {
                // The text holds a day only: its day orders as its local
                // midnight would, without a time-zone look-up per document.
                QDate const date = QDate::fromString(
                    agent != nullptr ? QString(agent->DonneDateDocumentIndex(i)) : QString(), QStringLiteral("yyyy-MM-dd"));
                // An unreadable date compares as the invalid date, before every valid one.
                cle = date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
            }
        }
        break;
    }
    default:
        // Sized even without an agent: the texts then stay empty and the rows compare equal.
        textes.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n && agent != nullptr; ++i)
            textes[static_cast<std::size_t>(i)] = modeNormal == 4 ? QString(UniChaine(agent->DonneCheminDocumentIndex(i)))
                                                                  : QString(agent->DonneNomDocumentIndex(i));
        break;
    }
}

// The proxy passes source indexes here, so their rows index the keys directly, whatever order is
// shown.
bool FiltreVueMultidocument::lessThan(QModelIndex const &gauche, QModelIndex const &droite) const
{
    PrepareCles();
    auto const l = static_cast<std::size_t>(gauche.row());
    auto const r = static_cast<std::size_t>(droite.row());
    if (modeCles == 1 || modeCles == 2 || modeCles == 3) {
        // A row without a key is not less than another, in either direction.
        if (l >= nombres.size() || r >= nombres.size())
            return false;
        return nombres[l] < nombres[r];
    }
    if (l >= textes.size() || r >= textes.size())
        return false;
    if (modeCles == 4)
        return collateur.compare(textes[l], textes[r]) < 0;
    return QString::localeAwareCompare(textes[l], textes[r]) < 0;
}

// ---- VueMultiDocument ----

namespace {

// What the document cards read, taken from the zone.
class ProprietaireCartes : public ProprietaireListeMultiDocument {
public:
    // Keeps the zone rather than its controller and agent, which are asked for at each call, so
    // the cards follow a change of either.
    ProprietaireCartes(IServicesZoneTexte *z, VueMultiDocument *v) : zone(z), vue(v) {}
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return zone != nullptr ? zone->DonneCtrlCorrecteur() : nullptr; }
    AgentTexteur *DonneAgentTexteur() const override { return zone != nullptr ? zone->DonneAgentTexteur() : nullptr; }
    QAbstractProxyModel *DonneModeleProxy() const override { return vue->DonneProxy(); }

private:
    IServicesZoneTexte *zone;
    VueMultiDocument *vue;
};

} // namespace

VueMultiDocument::VueMultiDocument(IServicesZoneTexte *zoneCorrection, QWidget *parent)
    : QListView(parent), zone(zoneCorrection)
{
    setMinimumWidth(275);
}

VueMultiDocument::~VueMultiDocument() = default;

// The model is set before the selection is linked, because setModel gives the view a new selection
// model and a connection to the former one would not follow.
void VueMultiDocument::InitialiseModeles(MultiDocumentModel *modele, FiltreVueMultidocument *filtre)
{
    if (filtre != nullptr) {
        proxy = filtre;
        proxy->setSourceModel(modele);
        setModel(proxy);
    } else {
        setModel(modele);
    }
    setViewMode(QListView::ListMode);
    proprietaireCartes = std::make_unique<ProprietaireCartes>(zone, this);
    setItemDelegate(new MultiDocumentItemDeleguay(proprietaireCartes.get(), this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (model() != nullptr) {
        // Done before the connection below, so this first selection does not emit
        // IndexSelectionayChangay.
        SelectionneIndex(model()->index(0, 0, rootIndex()));
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](QModelIndex const &actuel, QModelIndex const &precedent) {
                    // Lives until the emit returns: a refresh asked for by a directly connected
                    // slot waits until the change is over.
                    FiltreVueMultidocument::ChangementCourantEnCours const enCours(proxy);
                    emit IndexSelectionayChangay(actuel, precedent);
                });
    }
}

void VueMultiDocument::SelectionneIndex(QModelIndex const &index)
{
    // An invalid index leaves the current row as it is instead of clearing it.
    if (index.isValid() && index != currentIndex())
        setCurrentIndex(index);
}

void VueMultiDocument::RafraichisDocumentCourant()
{
    QModelIndex const courant = currentIndex();
    if (model() != nullptr && courant.isValid())
        emit model()->dataChanged(courant, courant);
}

void VueMultiDocument::RafraichisDocuments()
{
    if (model() == nullptr)
        return;
    int const n = model()->rowCount(rootIndex());
    // Needs at least one row: with n at 0 the last index would be asked for at row -1.
    if (n > 0)
        emit model()->dataChanged(model()->index(0, 0, rootIndex()), model()->index(n - 1, 0, rootIndex()));
    // After the pending events, so that the states the cards just read are
    // those the filter and the sort see.
    QPointer<FiltreVueMultidocument> const filtre = proxy;
    // The view as context cancels the call if it is destroyed first; the QPointer covers a proxy
    // that is gone, or a view that has none.
    QTimer::singleShot(0, this, [filtre] {
        if (filtre != nullptr)
            filtre->invalidate();
    });
}

// The menu has no parent, so the caller owns it. The actions are checkable but neither checked nor
// connected here; the caller finds the encoding code in each action's data.
QMenu *VueMultiDocument::CreeMenuEncodage()
{
    auto *menu = new QMenu(QString(UniChaine(TraduisTexteQuorvel("Encodage"))));
    // The position in the table is the eTypeEncodage value, so the order must not change: position
    // 2 is Windows (1252), position 5 UTF-16. The labels are translated on the first call and
    // kept.
    static QString const libelles[9] = {
        RoutinesGeneralesQt::TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage(0)),
        RoutinesGeneralesQt::TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage(1)),
        QStringLiteral("Windows (1252)"),
        RoutinesGeneralesQt::TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage(3)),
        QStringLiteral("Latin-1 (8859-1)"),
        QStringLiteral("UTF-16"),
        QStringLiteral("UTF-16-BOM"),
        RoutinesGeneralesQt::TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage(7)),
        RoutinesGeneralesQt::TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage(8)),
    };
    for (int code = 0; code < 9; ++code) {
        QAction *action = menu->addAction(libelles[code]);
        action->setCheckable(true);
        action->setData(code);
    }
    return menu;
}
