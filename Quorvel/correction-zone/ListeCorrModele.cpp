/*
 * Presents a tree of ElementLDD to Qt views, with the element's address as the internal pointer of
 * its indexes. An element without an attached object gets a DonneePriveeModele record when index()
 * is first asked for it; the record caches one index and holds the custom roles and the open
 * state. setData() and MetsOuvert() write to that record, so they depend on index() having run. A
 * root without an attached object gets a NettoyeurRacine instead. Both kinds of object can reset
 * the model from their destructors, so that views drop indexes into elements that are gone.
 */
#include "Quorvel/correction-zone/ListeCorrModele.h"

#include <list>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/TexteRiche.h"

namespace {

QString Texte(char const *identifiant)
{
    return LocalisateurContextuel(ChaineLocalisable(identifiant, "", "Quorvel"),
                                  DonneContexteLocalisationApplication(), DonneLocaleApplication());
}

// Deep enough for any list; a tree that loops ends there instead of the stack.
constexpr int kProfondeurMax = 256;

} // namespace

// Elision starts off, so the row has no tooltip for cut text until setData() turns it on. index()
// passes EstEntete() as the last argument, so those elements start open.
DonneePriveeModele::DonneePriveeModele(ListeCorrModele *m, ElementLDD *e, QModelIndex const &i, bool o)
    : modele(m), element(e), index(i), ouvert(o)
{
    roles.insert(ListeCorrModele::RoleEstElide, false);
}

DonneePriveeModele::~DonneePriveeModele()
{
    if (modele && index.isValid() && index.internalPointer() != nullptr)
        modele->ElementParti(element);
}

// With the root cleared between the two reset calls, views that read the model again find
// rowCount() at zero and ask for no element.
NettoyeurRacine::~NettoyeurRacine()
{
    if (modele) {
        modele->beginResetModel();
        modele->racine = nullptr;
        modele->endResetModel();
    }
}

ListeCorrModele::ListeCorrModele(ElementLDD *r, int colonnes) : nombreColonnes(std::max(colonnes, 1))
{
    qRegisterMetaType<ElementLDD *>("ElementLDD*");
    MetsRacine(r);
}

ListeCorrModele::~ListeCorrModele()
{
    // The elements outlive the model: their data must not call back into it.
    racine = nullptr;
}

// Gives null for a null element, for one without a record and for a root that carries a
// NettoyeurRacine, which fails the cast.
DonneePriveeModele *ListeCorrModele::Donnee(ElementLDD const *element)
{
    if (element == nullptr)
        return nullptr;
    auto *objet = dynamic_cast<ObjetMonoplateformeQt<DonneePriveeModele> *>(element->DonneObjetMonoplateforme());
    return objet ? objet->Donne() : nullptr;
}

void ListeCorrModele::ElementParti(ElementLDD *element)
{
    emit SignalNettoieElementLDD(element);
    beginResetModel();
    endResetModel();
}

bool ListeCorrModele::MetsRacine(ElementLDD *nouvelle)
{
    // Setting the same root again does not reset the model, which would cost the views their
    // selection.
    if (nouvelle == racine)
        return false;
    if (nouvelle != nullptr && nouvelle->DonneObjetMonoplateforme() == nullptr)
        nouvelle->MetsObjetMonoplateforme(new ObjetMonoplateformeQt<NettoyeurRacine>(this));
    beginResetModel();
    racine = nouvelle;
    endResetModel();
    return true;
}

ElementLDD *ListeCorrModele::DonneElement(QModelIndex const &index) const
{
    // The model check comes before the cast: an index from another model may hold a pointer of
    // another kind.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<ElementLDD *>(index.internalPointer());
}

QModelIndex ListeCorrModele::index(int ligne, int colonne, QModelIndex const &parent) const
{
    if (ligne < 0 || colonne < 0 || colonne >= nombreColonnes)
        return {};
    ElementLDD *pere = parent.isValid() ? DonneElement(parent) : racine;
    if (pere == nullptr || ligne >= pere->DonneNbEnfantsAffiches())
        return {};
    ElementLDD *enfant = pere->DonneEnfant(ligne, false);
    if (enfant == nullptr)
        return {};
    DonneePriveeModele *donnee = Donnee(enfant);
    // The cached index is returned only for the same cell. With row 2, column 0 cached, a request
    // for column 1 gets a new index on the same element and leaves the cache as it is.
    if (donnee != nullptr && donnee->index.isValid() && donnee->index.model() == this) {
        if (donnee->index.column() == colonne && donnee->index.row() == ligne)
            return donnee->index;
        return createIndex(ligne, colonne, enfant);
    }
    QModelIndex const nouveau = createIndex(ligne, colonne, enfant);
    // A record without an index of this model is taken over: only its model and index change,
    // while its roles and open state stay. The cast is needed because index() is const but the
    // record calls back into a model it can reset.
    auto *self = const_cast<ListeCorrModele *>(this);
    if (donnee != nullptr) {
        donnee->modele = self;
        donnee->index = nouveau;
    } else if (enfant->DonneObjetMonoplateforme() == nullptr) {
        enfant->MetsObjetMonoplateforme(
            new ObjetMonoplateformeQt<DonneePriveeModele>(self, enfant, nouveau, enfant->EstEntete()));
    }
    return nouveau;
}

QModelIndex ListeCorrModele::parent(QModelIndex const &enfant) const
{
    if (!enfant.isValid() || racine == nullptr)
        return {};
    if (enfant.model() != this) {
        // An index from another list model is accepted when both show the same root, since the
        // elements are then the same; the result belongs to this model.
        auto const *autre = qobject_cast<ListeCorrModele const *>(enfant.model());
        if (autre == nullptr || autre->racine != racine)
            return {};
    }
    auto *element = static_cast<ElementLDD *>(enfant.internalPointer());
    if (element == nullptr)
        return {};
    ElementLDD *pere = element->DonneParentAffiche();
    // Top-level rows answer with an invalid index, because the root itself has no index.
    if (pere == nullptr || pere == racine)
        return {};
    return DonneIndexElement(pere);
}

int ListeCorrModele::rowCount(QModelIndex const &parent) const
{
    // Only column 0 has children, the usual rule for Qt tree models.
    if (parent.column() > 0)
        return 0;
    ElementLDD *e = parent.isValid() ? DonneElement(parent) : racine;
    return e != nullptr ? std::max(e->DonneNbEnfantsAffiches(), 0) : 0;
}

bool ListeCorrModele::hasChildren(QModelIndex const &parent) const
{
    return rowCount(parent) > 0;
}

int ListeCorrModele::columnCount(QModelIndex const &) const
{
    return nombreColonnes;
}

Qt::ItemFlags ListeCorrModele::flags(QModelIndex const &index) const
{
    ElementLDD const *e = DonneElement(index);
    if (e == nullptr || !e->EstContenu())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant ListeCorrModele::data(QModelIndex const &index, int role) const
{
    ElementLDD *e = DonneElement(index);
    if (e == nullptr)
        return {};
    DonneePriveeModele const *donnee = Donnee(e);
    if (role == Qt::DisplayRole)
        return QVariant::fromValue(e);
    // The first match wins: message row, line type 2, forced tooltip, then the full text of a row
    // marked as elided. A row that reaches the last test without that mark gets an empty string.
    if (role == Qt::ToolTipRole) {
        // The rephrasing list's message row says where the service is set.
        if (e->EstChargementDeResultats() && !e->DonneExplication().EstVide())
            return QString(e->DonneExplication());
        if (e->DonneTypeLigne() == 2)
            return QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(e->DonneExplication(), true));
        if (donnee != nullptr && donnee->roles.contains(RoleInfobulleForcee))
            return donnee->roles.value(RoleInfobulleForcee);
        if (donnee == nullptr || !donnee->roles.value(RoleEstElide).toBool())
            return QString();
        if (e->DonneNbTextes() == 1) {
            QString t = e->DonneTexteAffiche(0).DonneChaineFormatee();
            // No-break spaces keep the guillemets on the same line as the words they enclose.
            t.replace(QStringLiteral("« "), QStringLiteral("«\u00a0"));
            t.replace(QStringLiteral(" »"), QStringLiteral("\u00a0»"));
            return QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(t), true));
        }
        UniChaineFormatee principal;
        std::list<UniChaineFormatee> parties;
        int n = 0;
        e->ComposeTexte(principal, parties, n);
        QString t = principal.DonneChaineFormatee();
        // A part number outside the list shows the main text alone.
        if (n >= 0 && static_cast<std::size_t>(n) < parties.size()) {
            // The part number counts from zero: with three parts, n = 1 adds the second below the
            // main text.
            auto it = parties.begin();
            std::advance(it, n);
            t += QStringLiteral("<br>") + QString(it->DonneChaineFormatee());
        }
        return t;
    }
    if (role == Qt::AccessibleTextRole) {
        QString t;
        int const textes = e->DonneNbTextes();
        if (textes == 3) {
            return QString(e->DonneTexteAffiche(index.column()).DonneChaineNonFormatee());
        } else if (textes == 1) {
            t = e->DonneTexteAffiche(0).DonneChaineNonFormatee();
        } else if (textes == 2) {
            UniChaineFormatee principal;
            std::list<UniChaineFormatee> parties;
            int n = 0;
            e->ComposeTexte(principal, parties, n);
            t = principal.DonneChaineNonFormatee();
            if (!parties.empty())
                t += QString(AccessibiliteQt::kPoint) + QString(parties.front().DonneChaineNonFormatee());
        }
        QString const point = AccessibiliteQt::kPoint;
        int const occurrences = e->DonneTexteAffiche(1).DonneChaineNonFormatee().DonneEntier();
        if (occurrences > 0)
            t += QStringLiteral(" ") + point + QString::number(occurrences) + point + Texte("occurrences");
        int const identiques = e->DonneNbEnfantsPourTexte();
        if (identiques > 0)
            t += QStringLiteral(" ") + point + QString::number(identiques) + point + Texte("cas identiques");
        return t;
    }
    // RoleEstElide is the lowest stored role, the same limit as in setData(); lower roles not
    // handled above give an empty value.
    if (role >= RoleEstElide)
        return donnee != nullptr ? donnee->roles.value(role) : QVariant();
    return {};
}

bool ListeCorrModele::setData(QModelIndex const &index, QVariant const &valeur, int role)
{
    ElementLDD *e = DonneElement(index);
    if (e == nullptr || role < RoleEstElide)
        return false;
    // Without a record the value is dropped. One record serves the whole row, so a role set on one
    // column is read on the others too.
    if (DonneePriveeModele *donnee = Donnee(e))
        donnee->roles.insert(role, valeur);
    return false;
}

QModelIndex ListeCorrModele::DonneIndexElement(ElementLDD *element) const
{
    return DonneIndexElement(element, 0);
}

// Climbs through the displayed parents until it meets a cached index or the root, then builds the
// missing indexes on the way back through index().
QModelIndex ListeCorrModele::DonneIndexElement(ElementLDD *element, int profondeur) const
{
    if (element == nullptr || element->DonneParent() == nullptr || element == racine || racine == nullptr ||
        profondeur > kProfondeurMax)
        return {};
    DonneePriveeModele const *donnee = Donnee(element);
    if (donnee != nullptr && donnee->index.isValid() && donnee->index.model() == this)
        return donnee->index;
    element->DonneParent()->DonneNbEnfants();
    ElementLDD *pere = element->DonneParentAffiche();
    // An invalid index is right for a child of the root but is also what a failed lookup gives,
    // hence the test below: passing it on would look for the row among the root's children.
    QModelIndex const indexPere = pere == nullptr || pere == racine ? QModelIndex() : DonneIndexElement(pere, profondeur + 1);
    if (pere != nullptr && pere != racine && !indexPere.isValid())
        return {};
    return index(element->DonneIndex(), 0, indexPere);
}

bool ListeCorrModele::EstTitreDeSection(QModelIndex const &index) const
{
    ElementLDD const *e = DonneElement(index);
    return e != nullptr && e->EstTitreDeSection();
}

bool ListeCorrModele::EstOuvert(QModelIndex const &index) const
{
    DonneePriveeModele const *d = Donnee(DonneElement(index));
    return d != nullptr && d->ouvert;
}

void ListeCorrModele::MetsOuvert(QModelIndex const &index, bool ouvert)
{
    // Stores the state only: it emits no signal, and an index without a record is ignored.
    if (DonneePriveeModele *d = Donnee(DonneElement(index)))
        d->ouvert = ouvert;
}
