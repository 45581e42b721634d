/*
 * Serves a tree of NoeudGuide nodes to Qt views row by row, then paints those rows. The fold state
 * in deploiements decides how many rows rowCount() gives a branch, and index() makes indexes only
 * within that count. A toggle row borrows the pointer of a real child, so code that needs the
 * row's own node goes through DonneNoeud() or asks EstLigneBascule() first. The caches rangs,
 * dernierParent and titres are filled by const methods and never cleared: nodes must keep their
 * addresses, order and titles while the model lives. The delegate fetches titles through
 * Qt::UserRole + 1 and draws them itself.
 */
#include "Quorvel/library-window/ArbreGuideModele.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QPainter>
#include <QStyle>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/personal/ArborescenceGuide.h"

namespace {

// A branch longer than this shows its first children and a toggle row.
constexpr int kSeuilBascule = 6;

} // namespace

// A null root is accepted: the model then has no rows.
ArbreGuideModele::ArbreGuideModele(ContextePerso const &contexte, NoeudGuide const *racine, QObject *parent)
    : QAbstractItemModel(parent), contexte(contexte), racine(racine)
{
    // The guide's own children are never folded.
    if (racine)
        deploiements.insert(racine->NoArticle());
}

ArbreGuideModele::~ArbreGuideModele() = default;

// An invalid index stands for the root, as Qt's models do for the top level, so the result is null
// when there is no root. A toggle row yields the child it borrows, not null; rowCount() and
// hasChildren() therefore test for it separately.
NoeudGuide const *ArbreGuideModele::NoeudOuRacine(QModelIndex const &index) const
{
    if (!index.isValid())
        return racine;
    return static_cast<NoeudGuide const *>(index.internalPointer());
}

// Seven children is the smallest count that gets a toggle row: with six, five children and a
// toggle would take as many rows as showing them all. The root is left out, so top-level rows are
// never folded.
bool ArbreGuideModele::AUneLigneBascule(NoeudGuide const *noeud) const
{
    return noeud && noeud != racine && noeud->NbEnfants() > kSeuilBascule;
}

// Long branches start folded; deploiements lists the ones opened. The key is the article number,
// so nodes with the same number would share one fold state.
bool ArbreGuideModele::EstTronquay(NoeudGuide const *noeud) const
{
    return AUneLigneBascule(noeud) && !deploiements.contains(noeud->NoArticle());
}

QModelIndex ArbreGuideModele::index(int row, int column, QModelIndex const &parent) const
{
    // Hidden children are reached through DonneIndex only; a toggle row has
    // no rows.
    if (row < 0 || column != 0)
        return QModelIndex();
    // Siblings are made in turn: their parent's row count is kept until the
    // next one or a change of what the branches show.
    if (!lignesConnues || parent.internalPointer() != parentLignes || parent.row() != rangParentLignes) {
        // The parent's row is part of the key because a toggle row shares its pointer with a
        // child. With 8 children all shown, rows 7 and 8 both point to the last child, yet only
        // row 7 can have rows of its own.
        nbLignesParent = rowCount(parent);
        parentLignes = parent.internalPointer();
        rangParentLignes = parent.row();
        lignesConnues = true;
    }
    int const nbLignes = nbLignesParent;
    if (row >= nbLignes)
        return QModelIndex();
    NoeudGuide const *const p = NoeudOuRacine(parent);
    if (!p)
        return QModelIndex();
    if (NoeudGuide const *const enfant = p->EnfantALIndex(contexte, row)) {
        // Only a branch is ever asked for its row (as the parent of its
        // children); the toggle row of a folded branch points to its sixth
        // child, whose row is the same: the cache stays true.
        if (enfant->NbEnfants() > 0)
            rangs.insert(enfant, row);
        return createIndex(row, 0, const_cast<NoeudGuide *>(enfant));
    }
    // Reached for the toggle row of an opened branch: with 8 children, row 8 has no child, so it
    // borrows the one at row 7. This counts on EnfantALIndex() giving null one past the end.
    if (p != racine && row == nbLignes - 1)
        if (NoeudGuide const *const dernier = p->EnfantALIndex(contexte, row - 1))
            return createIndex(row, 0, const_cast<NoeudGuide *>(dernier));
    return QModelIndex();
}

// Gives the position among all the parent's children, hidden ones included, or -1 if the node has
// no parent or is not found there. It tries the last answer, then rangs, and only then scans the
// siblings, keeping what it finds.
int ArbreGuideModele::RangDansParent(NoeudGuide const *noeud) const
{
    // Siblings are walked in turn: the last parent asked is asked again.
    if (noeud == dernierParent)
        return dernierRang;
    int rang = -1;
    if (auto const it = rangs.constFind(noeud); it != rangs.cend()) {
        rang = it.value();
    } else if (NoeudGuide const *const p = noeud ? noeud->DonneParent() : nullptr) {
        for (int i = 0; i < p->NbEnfants(); ++i)
            if (p->EnfantALIndex(contexte, i) == noeud) {
                rangs.insert(noeud, i);
                rang = i;
                break;
            }
    }
    if (rang >= 0) {
        dernierParent = noeud;
        dernierRang = rang;
    }
    return rang;
}

// A toggle row needs no case of its own: the child it borrows has the same parent as the row.
// Top-level rows give an invalid index, since the root has none.
QModelIndex ArbreGuideModele::parent(QModelIndex const &index) const
{
    if (!index.isValid())
        return QModelIndex();
    auto const *const noeud = static_cast<NoeudGuide const *>(index.internalPointer());
    NoeudGuide const *const p = noeud ? noeud->DonneParent() : nullptr;
    if (!p || noeud == racine || p == racine)
        return QModelIndex();
    int const rang = RangDansParent(p);
    if (rang < 0)
        return QModelIndex();
    return createIndex(rang, 0, const_cast<NoeudGuide *>(p));
}

// A branch of 8 children has 6 rows when folded (five children and the toggle) and 9 when opened
// (eight and the toggle).
int ArbreGuideModele::rowCount(QModelIndex const &parent) const
{
    NoeudGuide const *const p = NoeudOuRacine(parent);
    if (!p)
        return 0;
    int const n = p->NbEnfants();
    // A leaf first, the common row: it has no rows whatever it stands for.
    if (n == 0 || (parent.isValid() && EstLigneBascule(parent)))
        return 0;
    if (p == racine || n <= kSeuilBascule)
        return n;
    return EstTronquay(p) ? kNbEnfantsVisibles + 1 : n + 1;
}

// The toggle test comes first because the borrowed child may itself be a branch, which would give
// the toggle row an expander.
bool ArbreGuideModele::hasChildren(QModelIndex const &parent) const
{
    if (parent.isValid() && EstLigneBascule(parent))
        return false;
    NoeudGuide const *const p = NoeudOuRacine(parent);
    return p && p->NbEnfants() > 0;
}

// The position alone decides: row 5 in a folded branch, row n in an opened one of n children. An
// opened branch's children end at row n - 1, so none is mistaken for the toggle.
bool ArbreGuideModele::EstLigneBascule(QModelIndex const &index) const
{
    if (!index.isValid())
        return false;
    auto const *const noeud = static_cast<NoeudGuide const *>(index.internalPointer());
    NoeudGuide const *const p = noeud ? noeud->DonneParent() : nullptr;
    if (!AUneLigneBascule(p))
        return false;
    return index.row() == (EstTronquay(p) ? kNbEnfantsVisibles : p->NbEnfants());
}

NoeudGuide const *ArbreGuideModele::DonneNoeud(QModelIndex const &index) const
{
    if (!index.isValid() || EstLigneBascule(index))
        return nullptr;
    return static_cast<NoeudGuide const *>(index.internalPointer());
}

QVariant ArbreGuideModele::data(QModelIndex const &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    bool const bascule = EstLigneBascule(index);
    if (role == Qt::UserRole)
        return bascule;
    auto const *const noeud = static_cast<NoeudGuide const *>(index.internalPointer());
    if (bascule) {
        // Not null here: EstLigneBascule() is true only when the node has a parent. With 8
        // children, a folded branch announces 3 others.
        NoeudGuide const *const p = noeud->DonneParent();
        QString texte;
        if (EstTronquay(p))
            texte = QCoreApplication::translate("Quorvel", "et %1\u00a0autres...").arg(p->NbEnfants() - kNbEnfantsVisibles);
        else
            texte = QCoreApplication::translate("Quorvel", "Montrer les %1\u00a0premiers").arg(kNbEnfantsVisibles);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return texte;
        case Qt::ForegroundRole: return QColor(128, 128, 128);
        default: return QVariant();
        }
    }
    if (!noeud)
        return QVariant();
    switch (role) {
    case Qt::AccessibleTextRole: {
        UniChaine titre = noeud->Titre();
        return QString(titre.NettoieHTML());
    }
    case Qt::UserRole + 1: {
        // Painted on every repaint and hover: the title is converted once.
        auto it = titres.constFind(noeud);
        if (it == titres.cend())
            it = titres.insert(noeud, QString(noeud->Titre()));
        return *it;
    }
    // Ordinary rows give no Qt::DisplayRole, so the base delegate paints no text under the title
    // drawn by ArbreGuideDeleguay.
    default: return QVariant();
    }
}

// Toggle rows get past the hasChildren() test even when the child they borrow is a branch, and so
// stay selectable.
Qt::ItemFlags ArbreGuideModele::flags(QModelIndex const &index) const
{
    if (!index.isValid() || hasChildren(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

// Unlike BasculeAffichageEnfants(), this never folds, and it also takes short branches and leaves,
// whose number is recorded without any row change.
void ArbreGuideModele::MontreTout(QModelIndex const &index)
{
    NoeudGuide const *const noeud = DonneNoeud(index);
    if (!noeud || deploiements.contains(noeud->NoArticle()))
        return;
    int const avant = rowCount(index);
    int const n = noeud->NbEnfants();
    int const apres = AUneLigneBascule(noeud) ? n + 1 : n;
    if (apres > avant) {
        // For 8 children, avant is 6 and apres is 9, so rows 6 to 8 are announced. Row 5 stays in
        // place and turns from the toggle into the sixth child, which its pointer already named.
        beginInsertRows(index, avant, apres - 1);
        deploiements.insert(noeud->NoArticle());
        // The cached count must go before endInsertRows(), whose signal may make views call
        // index() at once: with the old count of 6, the new rows would be refused.
        lignesConnues = false;
        endInsertRows();
    } else {
        deploiements.insert(noeud->NoArticle());
    }
    lignesConnues = false;
    // Row 5 changed its content without being inserted, so views must be told to read it again.
    if (int const lignes = rowCount(index); lignes > 0)
        emit dataChanged(this->index(0, 0, index), this->index(lignes - 1, 0, index));
}

void ArbreGuideModele::BasculeAffichageEnfants(QModelIndex const &index)
{
    NoeudGuide const *const noeud = DonneNoeud(index);
    if (!AUneLigneBascule(noeud))
        return;
    int const n = noeud->NbEnfants();
    if (deploiements.contains(noeud->NoArticle())) {
        // With 8 children, rows 6 to 8 go and row 5 becomes the toggle; the insertion below
        // announces the same range.
        beginRemoveRows(index, kNbEnfantsVisibles + 1, n);
        deploiements.remove(noeud->NoArticle());
        lignesConnues = false;
        endRemoveRows();
    } else {
        beginInsertRows(index, rowCount(index), n);
        deploiements.insert(noeud->NoArticle());
        lignesConnues = false;
        endInsertRows();
    }
    lignesConnues = false;
    emit dataChanged(this->index(0, 0, index), this->index(rowCount(index) - 1, 0, index));
}

void ArbreGuideModele::AfficheTousLesEnfants(QModelIndex const &index)
{
    if (!index.isValid())
        return;
    // Ancestors open first: while the parent is folded, the index of its sixth child sits at row 5
    // and reads as the toggle row, so MontreTout() would find no node and do nothing.
    AfficheTousLesEnfants(parent(index));
    MontreTout(index);
}

// An ancestor behind a toggle hides everything under it, hence the recursion. The toggle row is
// taken off the count: a folded branch of 8 gives 6 - 1 = 5, so rows 5 and up are hidden. The
// toggle row itself also counts as hidden.
bool ArbreGuideModele::EstMasquay(QModelIndex const &index) const
{
    if (!index.isValid())
        return false;
    QModelIndex const p = parent(index);
    if (EstMasquay(p))
        return true;
    NoeudGuide const *const noeudParent = NoeudOuRacine(p);
    int montrees = rowCount(p);
    if (AUneLigneBascule(noeudParent))
        --montrees;
    return index.row() >= montrees;
}

// Works for hidden children too: the eighth child of a folded branch gets row 7 although
// rowCount() is 6.
QModelIndex ArbreGuideModele::DonneIndex(NoeudGuide const *noeud) const
{
    if (!noeud || noeud == racine || !noeud->DonneParent())
        return QModelIndex();
    int const rang = RangDansParent(noeud);
    if (rang < 0)
        return QModelIndex();
    // The parent's index only proves that the chain of parents leads to this model's root; a node
    // from another tree gives an invalid index.
    QModelIndex const p = noeud->DonneParent() == racine ? QModelIndex() : DonneIndex(noeud->DonneParent());
    if (noeud->DonneParent() != racine && !p.isValid())
        return QModelIndex();
    return createIndex(rang, 0, const_cast<NoeudGuide *>(noeud));
}

QModelIndex ArbreGuideModele::DonnePremierIndex() const { return index(0, 0); }

QModelIndex ArbreGuideModele::DonneDernierIndex()
{
    int const lignes = rowCount();
    if (lignes == 0)
        return QModelIndex();
    QModelIndex const dernier = index(lignes - 1, 0);
    NoeudGuide const *const noeud = DonneNoeud(dernier);
    if (!noeud || noeud->NbEnfants() == 0)
        return dernier;
    // Opening must precede index(), which refuses rows past the current count. Once open, row n -
    // 1 is the last real child and not the toggle at row n.
    AfficheTousLesEnfants(dernier);
    return index(noeud->NbEnfants() - 1, 0, dernier);
}

void ArbreGuideDeleguay::paint(QPainter *painter, QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    QStyleOptionViewItem copie(option);
    if (index.data(Qt::UserRole).toBool()) {
        // Without these two states the base delegate paints the toggle row the same whether
        // hovered, selected or neither.
        copie.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);
        QStyledItemDelegate::paint(painter, copie, index);
        return;
    }
    // The cast gives null if the view shows the model through a proxy; titles are then still
    // drawn, but without the branch styling.
    auto const *const modele = qobject_cast<ArbreGuideModele const *>(index.model());
    NoeudGuide const *const noeud = modele ? modele->DonneNoeud(index) : nullptr;
    bool const branche = noeud && noeud->NbEnfants() > 0;
    if (branche)
        copie.font.setWeight(QFont::DemiBold);
    QStyledItemDelegate::paint(painter, copie, index);

    painter->save();
    QRect rectangle = option.rect;
    QFont police = option.font;
    NoeudGuide const *const parent = noeud ? noeud->DonneParent() : nullptr;
    NoeudGuide const *const grandParent = parent ? parent->DonneParent() : nullptr;
    // A top-level branch has the root as its parent, so the grandparent may be null and is tested
    // before its number is read.
    if (branche && grandParent && grandParent->NoArticle() == 0) {
        police.setWeight(QFont::DemiBold);
        painter->setPen(QColor(QStringLiteral("#666666")));
    }
    // An option without a widget falls back on the application's style.
    QStyle const *const style = option.widget ? option.widget->style() : QApplication::style();
    int const marge = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 2;
    painter->translate(rectangle.topLeft());
    painter->translate(marge, QFontMetrics(option.font).descent() / 2);
    rectangle.moveTo(0, 0);
    // The origin has moved right by marge, so the width shrinks by as much to keep the text inside
    // the row: with a width of 200 and a margin of 5, it spans 5 to 200.
    rectangle.setWidth(rectangle.width() - marge);
    RoutinesGeneralesQt::DessineTexteRiche(*painter, rectangle, police, UniChaine(index.data(Qt::UserRole + 1).toString()));
    painter->restore();
}
