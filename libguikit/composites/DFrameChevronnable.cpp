#include "libguikit/composites/DFrameChevronnable.h"

#include <QIcon>
#include <QMenu>
#include <QResizeEvent>
#include <QSpacerItem>

#include "libguikit/composites/DBoutonSansFleche.h"
#include "libguikit/composites/IWidgetChevronnable.h"
#include "libguikit/composites/LayoutHorizontalAvecChevron.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

// Chevron rows are measured at their widgets' smallest widths.
QSize FrameChevronTailleMin(QLayoutItem *item)
{
    if (auto *chevronnable = qobject_cast<IWidgetChevronnable *>(item->widget()))
        return chevronnable->DonneTailleMin();
    return LayoutHorizontalAvecChevron::TailleParDefaut(item);
}

} // namespace

DFrameChevronnable::DFrameChevronnable(QWidget *parent) : QFrame(parent)
{
    init();
}

DFrameChevronnable::~DFrameChevronnable()
{
    // The button's menu has no parent.
    if (boutonChevron != nullptr)
        delete boutonChevron->menu();
}

void DFrameChevronnable::init()
{
    boutonChevron = new DBoutonSansFleche(nullptr);
    boutonChevron->setAutoRaise(true);
    boutonChevron->setPopupMode(QToolButton::InstantPopup);
    boutonChevron->setArrowType(Qt::NoArrow);
    boutonChevron->setIcon(QIcon(QStringLiteral(":/Images/ExpandRightGroup_16x.svg")));
    widgetsMasques = false;
    disposition = new LayoutHorizontalAvecChevron(this, boutonChevron, 0);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    setObjectName(QStringLiteral("DFrameChevronnable"));
    MetAJourMenu();
}

void DFrameChevronnable::addWidget(IWidgetChevronnable *widget, int stretch)
{
    insertWidget(disposition->count(), widget, stretch);
}

void DFrameChevronnable::insertWidget(int index, IWidgetChevronnable *widget, int stretch)
{
    disposition->insertWidget(index, widget, stretch);
    emit SignalChangeForme(widgetsMasques ? 0 : 1);
}

void DFrameChevronnable::addSpacer()
{
    disposition->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void DFrameChevronnable::RetireWidget(QWidget *widget)
{
    for (int i = disposition->count() - 1; i >= 0; --i) {
        QLayoutItem *item = disposition->itemAt(i);
        if (item != nullptr && item->widget() == widget && widget != nullptr)
            delete disposition->takeAt(i);
    }
}

void DFrameChevronnable::Vide()
{
    while (QLayoutItem *item = disposition->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void DFrameChevronnable::setSpacing(int espacement)
{
    disposition->setSpacing(espacement);
}

bool DFrameChevronnable::WidgetEstVisible(int index) const
{
    return disposition->ItemEstVisible(index);
}

QWidget *DFrameChevronnable::PreteWidgetA(int index) const
{
    QLayoutItem *item = disposition->itemAt(index);
    return item != nullptr ? item->widget() : nullptr;
}

std::list<QWidget *> DFrameChevronnable::PreteListeWidgets() const
{
    std::list<QWidget *> widgets;
    for (int i = 0; i < disposition->count(); ++i)
        if (QWidget *widget = disposition->itemAt(i)->widget())
            widgets.push_back(widget);
    return widgets;
}

QSize DFrameChevronnable::sizeHint() const
{
    int largeur = 0;
    for (int i = 0; i < disposition->count(); ++i) {
        QWidget *widget = disposition->itemAt(i)->widget();
        if (widget == nullptr)
            continue;
        if (auto *chevronnable = qobject_cast<IWidgetChevronnable *>(widget))
            largeur += (widgetsMasques ? chevronnable->DonneTailleMax() : chevronnable->DonneTailleMin()).width();
        else
            largeur += widget->sizeHint().width();
    }
    return QSize(largeur, 0);
}

void DFrameChevronnable::MetAJourMenu()
{
    QMenu *menu = boutonChevron->menu();
    if (menu == nullptr) {
        menu = new QMenu();
        boutonChevron->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, &DFrameChevronnable::PriseAfficheMenu, Qt::UniqueConnection);
    }
    // The actions and submenus handed out by the widgets belong to the menu.
    for (QAction *action : menu->actions()) {
        menu->removeAction(action);
        if (QMenu *sousMenu = action->menu(); sousMenu != nullptr && sousMenu->parent() == menu)
            sousMenu->deleteLater();
        if (action->parent() == menu || action->parent() == nullptr)
            action->deleteLater();
    }
    menu->clear();
    for (int i = 0; i < disposition->count(); ++i) {
        auto *widget = qobject_cast<IWidgetChevronnable *>(disposition->itemAt(i)->widget());
        if (widget == nullptr || disposition->ItemEstVisible(i))
            continue;
        if (widget->EstUneAction()) {
            QAction *action = widget->DonneQAction();
            if (action == nullptr)
                continue;
            if (action->parent() == nullptr)
                action->setParent(menu);
            menu->addAction(action);
        } else {
            QMenu *sousMenu = widget->DonneQMenu();
            if (sousMenu == nullptr)
                continue;
            sousMenu->setParent(menu, sousMenu->windowFlags());
            if (sousMenu->title().isEmpty())
                sousMenu->setTitle(widget->DonneTitre());
            menu->addMenu(sousMenu);
        }
    }
}

void DFrameChevronnable::PriseAfficheMenu()
{
    MetAJourMenu();
}

void DFrameChevronnable::resizeEvent(QResizeEvent *evenement)
{
    int const masques = disposition->TestDonneNombreItemMasque(evenement->size(), &FrameChevronTailleMin);
    widgetsMasques = masques > 0;
    emit SignalChangeForme(masques <= 0 ? 1 : 0);
    QFrame::resizeEvent(evenement);
}
