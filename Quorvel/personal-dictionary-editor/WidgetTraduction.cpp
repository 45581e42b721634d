/*
 * Carries what the user types in a row to the panel as a search, and what the user picks back to
 * the panel as a key. Results arrive in ChangePropositionsTerminay and go to the panel first;
 * AffichePropositions then turns usable ones into rows of the floating list. The key in kRoleCle,
 * the same encoded fragment in proposals and in added rows, is what links a row to its
 * translation. A row without a key is text still being typed, and it goes if nothing was chosen
 * for it.
 */
#include "Quorvel/personal-dictionary-editor/WidgetTraduction.h"

#include <QPainter>
#include <QStandardItem>
#include <QTreeView>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {
// Counts rows built, not results read: of 15 results with 3 empty ones, the first 10 of the 12
// usable ones are shown.
constexpr int kMaxPropositions = 10;
} // namespace

// ---------------------------------------------------------------------------

ListePropositionItemDelegate::ListePropositionItemDelegate(QObject *parent, QAbstractItemView *vue,
                                                           QFont const &police)
    : QStyledItemDelegate(parent), police(police), vue(vue)
{
}

// Draws a row in two passes: the standard background when the item asks for it, then the item's
// own drawing. An index without a search item draws nothing.
void ListePropositionItemDelegate::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                         QModelIndex const &index) const
{
    QStyleOptionViewItem copie = option;
    copie.font = police;
    std::shared_ptr<ItemMenuRecherche> const item = index.model() != nullptr ? DonneItemDeLigne(index) : nullptr;
    if (!item)
        return;
    QStyleOptionViewItem initialisee = option;
    initStyleOption(&initialisee, index);
    painter->save();
    // The hover look is removed, and the active state makes a selected row use the active window's
    // colours even when the floating list has no focus.
    copie.state &= ~QStyle::State_MouseOver;
    copie.state |= QStyle::State_Active;
    if (item->DessineFondStandard())
        QStyledItemDelegate::paint(painter, copie, index);
    painter->restore();
    painter->save();
    // The item draws with its origin at the row's top left corner, so a row at (0, 40) is shifted
    // by 40. The save and restore around it keep that origin from reaching the next row.
    painter->resetTransform();
    painter->translate(option.rect.topLeft());
    painter->setBackground(option.backgroundBrush);
    QStyleOptionViewItem dessin = initialisee;
    // Set after initStyleOption, which can replace the font with one the index supplies.
    dessin.font = police;
    item->Dessine(*painter, dessin);
    painter->restore();
}

QSize ListePropositionItemDelegate::sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const
{
    std::shared_ptr<ItemMenuRecherche> const item = index.model() != nullptr ? DonneItemDeLigne(index) : nullptr;
    return item ? item->DonneTaille(option) : QSize();
}

// ---------------------------------------------------------------------------

WidgetTraduction::WidgetTraduction(PanneauEditionDicoPersoAbs *panneau, QWidget *parent,
                                   InterfaceUtilisantListeChoixFlottante const *interface)
    : WidgetListeEditableAvecListeChoix(parent, interface, 1, 256), panneau(panneau)
{
    QTreeView *vueFlottante = PreteListeChoix()->PreteListeChoix();
    // The delegate copies the font here, before the 12 pixel size is set below, so the proposals
    // keep the widget's earlier font.
    delegue = new ListePropositionItemDelegate(this, vueFlottante, font());
    QFont police = font();
    police.setPixelSize(12);
    setFont(police);
    MetsDelegue(delegue);
    MetsHauteurListeFixe(100);
    MetsPlaceHolder(PanneauEditionDicoPersoAbs::DonneLibelleAjouterTraduction(), 0);
    setObjectName(QStringLiteral("widgetTraduction"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);

    connect(this, &WidgetListeEditableAvecListeChoix::SignalEditionElementCourantModifiay, this,
            [this](QString const &texte) {
                // Opens an update for each change of the typed text; AffichePropositions closes it
                // when results are shown.
                DebuteActualisation();
                if (this->panneau != nullptr)
                    this->panneau->LanceRechercheTraduction(UniChaine(texte));
            });
    connect(this, &WidgetListeEditable::SignalEditionTerminay, this,
            [this](QModelIndex const &index, QString const &) { PriseEditionTerminay(index); });
    // A proposal chosen in the floating list (a click, or Enter on the row the
    // keys moved to). Queued: the choice rebuilds the list, which takes away
    // the cell editor whose key or the list whose click is being handled.
    connect(this, &WidgetListeEditableAvecListeChoix::SignalSelectionListeChoix, this,
            [this](QList<std::shared_ptr<QStandardItem>> rangee) { PriseChoixProposition(std::move(rangee)); },
            Qt::QueuedConnection);
    connect(this, &WidgetListeEditable::SignalRangeeSupprimay, this,
            [this](QList<QStandardItem *> const &items, int const &) { PriseRangeeSupprimay(items); });
    connect(this, &WidgetListeEditable::SignalMenuContextuel, this,
            [this](QList<QStandardItem *> items, QPoint const &position) {
                if (DMenu *menu = MenuContextuel(std::move(items), position))
                    menu->popup(position);
            });
}

WidgetTraduction::~WidgetTraduction()
{
    // Set before the base classes are torn down: the handlers test panneau first, so a late call
    // stops there instead of reaching a panel that may be going away too.
    detruit = true;
    panneau = nullptr;
}

void WidgetTraduction::ChangePropositionsTerminay(RechercheProposition const &, MotsResultats resultats)
{
    if (detruit || panneau == nullptr)
        return;
    panneau->RecoisResultatsTraduction(resultats);
}

void WidgetTraduction::AffichePropositions(MotsResultats const &resultats)
{
    TermineActualisation();
    QList<QList<QStandardItem *>> rangees;
    for (auto const &r : resultats) {
        if (rangees.size() >= kMaxPropositions)
            break;
        // A skipped result does not use up one of the ten places.
        if (!r || !r->motResultat || r->motResultat->EstVide())
            continue;
        auto *item = new QStandardItem;
        item->setData(QString(r->motResultat->DonneFragmentEncoday(false)), kRoleCle);
        // The variant holds a share of the search item, so the item lives as long as the row data
        // that refers to it.
        std::shared_ptr<ItemMenuRecherche> const ligne = std::make_shared<ItemMenuRecherchePropositionDicoPerso>(r);
        item->setData(QVariant::fromValue(ligne), kRoleItemLigne);
        rangees.append({item});
    }
    // Reached with no rows too, when no result was usable.
    ActualiseListeChoix(std::move(rangees));
}

QModelIndex WidgetTraduction::AjouteTraduction(InterfaceRovavo_MotResultat const &traduction)
{
    auto *item = new QStandardItem;
    item->setData(QString(traduction.DonneFragmentEncoday(false)), kRoleCle);
    item->setData(QString(PanneauEditionDicoPersoAbs::DonneTexteDefinitionDe(traduction)), kRoleDefinitionDe);
    // Display text is plain: a word "<b>x</b>" shows as those characters.
    item->setData(QString(traduction.ChaineMot()), Qt::DisplayRole);
    // The text must go on matching the key stored beside it, so an added row cannot be typed over.
    item->setEditable(false);
    return AjouteElement(QList<QStandardItem *>{item});
}

// Finds the row by key, not by text, since two translations may read the same. The loop ends at
// the first match, before the removal can shift the indices it walks.
void WidgetTraduction::RetireTraduction(InterfaceRovavo_MotResultat const &traduction)
{
    QString const cle(traduction.DonneFragmentEncoday(false));
    for (int r = 0; r < DonneNbRangee(); ++r)
        if (QStandardItem *item = DonneElement(r, 0); item != nullptr && item->data(kRoleCle).toString() == cle) {
            RetireRangee(r, true);
            return;
        }
}

// A row still being typed is included, as no key is asked for.
QStringList WidgetTraduction::DonneTextes() const
{
    QStringList textes;
    for (int r = 0; r < DonneNbRangee(); ++r)
        if (QStandardItem *item = DonneElement(r, 0))
            textes << item->data(Qt::DisplayRole).toString();
    return textes;
}

// Offers the selected proposal to the panel, with an empty key when none is selected, and drops
// the row if the panel refuses.
void WidgetTraduction::PriseEditionTerminay(QModelIndex const &index)
{
    if (panneau == nullptr)
        return;
    QString choisi;
    if (ListeChoixFlottante *liste = PreteListeChoix()) {
        QList<QStandardItem *> const items = liste->DonneItemsSelectionnay();
        if (!items.isEmpty() && items.front() != nullptr)
            choisi = items.front()->data(kRoleCle).toString();
    }
    // The row is compared with the row count only after the panel has answered, because that call
    // may change the rows. An invalid index gives -1 and removes nothing.
    int const rangee = index.isValid() ? index.row() : -1;
    // A row typed by hand and not chosen among the proposals does not stay.
    if (!panneau->AjouteTraductionChoisie(UniChaine(choisi)) && rangee >= 0 && rangee < DonneNbRangee()) {
        QStandardItem *item = DonneElement(rangee, 0);
        // A row with a key already holds a translation and stays, even when this choice was
        // refused.
        if (item == nullptr || item->data(kRoleCle).toString().isEmpty())
            RetireRangee(rangee, true);
    }
}

// The call is queued, so the shared pointers keep the chosen items alive even if the floating list
// was rebuilt in between.
void WidgetTraduction::PriseChoixProposition(QList<std::shared_ptr<QStandardItem>> rangee)
{
    if (panneau == nullptr || rangee.isEmpty() || !rangee.front())
        return;
    QString const cle = rangee.front()->data(kRoleCle).toString();
    if (panneau->AjouteTraductionChoisie(UniChaine(cle)))
        return;
    // Not a proposal of the word's search: the typed row does not stay.
    for (int r = 0; r < DonneNbRangee(); ++r)
        if (QStandardItem *item = DonneElement(r, 0); item != nullptr && item->data(kRoleCle).toString().isEmpty()) {
            RetireRangee(r, true);
            return;
        }
}

void WidgetTraduction::PriseRangeeSupprimay(QList<QStandardItem *> const &items)
{
    if (panneau == nullptr)
        return;
    QString const cle = !items.isEmpty() && items.front() != nullptr ? items.front()->data(kRoleCle).toString()
                                                                     : QString();
    // A row without a key never became a translation, so the panel has nothing to remove.
    if (!cle.isEmpty())
        panneau->RetireTraductionChoisie(UniChaine(cle));
}

DMenu *WidgetTraduction::MenuContextuel(QList<QStandardItem *> items, QPoint const &)
{
    // The menu acts on one translation, so it is offered only when exactly one row is selected.
    if (DonneRangeesSelectionnay().size() != 1 || items.isEmpty() || items.front() == nullptr)
        return nullptr;
    auto *menu = new DMenu(QString(), this);
    QAction *action = menu->addAction(items.front()->data(kRoleDefinitionDe).toString());
    // The key is copied into the action, which then no longer depends on the row while the menu is
    // open.
    action->setData(items.front()->data(kRoleCle));
    connect(action, &QAction::triggered, this, [this, action] {
        if (panneau != nullptr)
            panneau->OuvreTraduction(UniChaine(action->data().toString()));
    });
    // The menu hides before the chosen action is triggered; deferred deletion keeps the action
    // alive until that has been handled.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}
