#include "libguikit/composites/LayoutHorizontalAvecChevron.h"

#include <algorithm>

#include <QApplication>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

LayoutHorizontalAvecChevron::LayoutHorizontalAvecChevron(QWidget *parent, QWidget *chevron, int marge)
    : QLayout(parent), widgetChevron(chevron)
{
    if (chevron != nullptr)
        addWidget(chevron);
    setContentsMargins(marge, marge, marge, marge);
}

LayoutHorizontalAvecChevron::~LayoutHorizontalAvecChevron()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
    delete itemChevron;
}

QSize LayoutHorizontalAvecChevron::TailleParDefaut(QLayoutItem *item)
{
    return item->sizeHint();
}

bool LayoutHorizontalAvecChevron::ChevronVivant() const
{
    // The chevron widget may be deleted before the layout; its item then stays
    // apart and must no longer be placed.
    return itemChevron != nullptr && !widgetChevron.isNull();
}

void LayoutHorizontalAvecChevron::addItem(QLayoutItem *item)
{
    if (item == nullptr)
        return;
    if (!widgetChevron.isNull() && item->widget() == widgetChevron.data()) {
        if (itemChevron != item)
            delete itemChevron;
        itemChevron = item;
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].second == item) {
            items.removeAt(i);
            break;
        }
    }
    items.append({false, item});
    invalidate();
}

QLayoutItem *LayoutHorizontalAvecChevron::itemAt(int index) const
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return items[index].second;
}

QLayoutItem *LayoutHorizontalAvecChevron::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    QLayoutItem *item = items.takeAt(index).second;
    invalidate();
    return item;
}

int LayoutHorizontalAvecChevron::count() const
{
    return static_cast<int>(items.size());
}

void LayoutHorizontalAvecChevron::insertItem(int index, QLayoutItem *item, int)
{
    if (item == nullptr)
        return;
    QList<QLayoutItem *> suivants;
    while (index >= 0 && index < count()) {
        QLayoutItem *suivant = takeAt(index);
        if (suivant != item)
            suivants.append(suivant);
    }
    addItem(item);
    for (QLayoutItem *suivant : suivants)
        addItem(suivant);
}

void LayoutHorizontalAvecChevron::insertWidget(int index, QWidget *widget, int)
{
    if (widget == nullptr)
        return;
    QList<QLayoutItem *> suivants;
    while (index >= 0 && index < count()) {
        QLayoutItem *suivant = takeAt(index);
        if (suivant->widget() == widget)
            delete suivant; // the widget gets a fresh item below
        else
            suivants.append(suivant);
    }
    QLayout::addWidget(widget);
    for (QLayoutItem *suivant : suivants)
        addItem(suivant);
}

Qt::Orientations LayoutHorizontalAvecChevron::expandingDirections() const
{
    return Qt::Horizontal;
}

bool LayoutHorizontalAvecChevron::hasHeightForWidth() const
{
    return false;
}

int LayoutHorizontalAvecChevron::heightForWidth(int largeur) const
{
    ListeItems copie = items;
    return Passe(QRect(0, 0, largeur, 0), copie, &TailleParDefaut, true);
}

QSize LayoutHorizontalAvecChevron::minimumSize() const
{
    if (!ChevronVivant())
        return QSize(0, 0);
    int const largeur = itemChevron->sizeHint().width() + spacing();
    return QSize(largeur, heightForWidth(largeur));
}

QSize LayoutHorizontalAvecChevron::sizeHint() const
{
    return minimumSize();
}

void LayoutHorizontalAvecChevron::setGeometry(QRect const &rect)
{
    QLayout::setGeometry(rect);
    // Showing a widget again during the pass activates this layout at once; the
    // pass under way places every item anyway.
    if (enPassage)
        return;
    enPassage = true;
    Passe(rect, items, &TailleParDefaut, false);
    enPassage = false;
}

bool LayoutHorizontalAvecChevron::ItemEstVisible(int index) const
{
    if (index < 0 || index >= items.size())
        return false;
    return items[index].first;
}

LayoutHorizontalAvecChevron::ListeItems LayoutHorizontalAvecChevron::PreteListe() const
{
    return items;
}

int LayoutHorizontalAvecChevron::TestDonneNombreItemMasque(QSize const &taille, FonctionTaille fonction) const
{
    return TestDonneNombreItemMasque(taille, fonction, items);
}

int LayoutHorizontalAvecChevron::TestDonneNombreItemMasque(QSize const &taille, FonctionTaille fonction,
                                                           ListeItems liste) const
{
    if (fonction == nullptr)
        fonction = &TailleParDefaut;
    Passe(QRect(QPoint(0, 0), taille), liste, fonction, true);
    int masques = 0;
    for (auto const &paire : liste)
        if (!paire.first)
            ++masques;
    return masques;
}

int LayoutHorizontalAvecChevron::EspacementApres(QLayoutItem *item, int espacement) const
{
    if (espacement != -1)
        return espacement;
    QWidget *widget = item->widget();
    QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    return style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
}

namespace {
// Far outside any window: where the items that do not fit are put.
constexpr int kChevronLoin = -100000;
} // namespace

void LayoutHorizontalAvecChevron::PlaceMasque(QLayoutItem *item)
{
    // An empty geometry alone does not hide a widget of fixed or minimum size (Qt
    // keeps its constraints, at (0, 0), over the first item). Far outside its
    // parent it shows nothing, and costs no show or hide at every pass.
    QWidget *widget = item->widget();
    if (widget == nullptr)
        item->setGeometry(QRect(0, 0, 0, 0));
    else if (widget->pos() != QPoint(kChevronLoin, kChevronLoin))
        widget->move(kChevronLoin, kChevronLoin);
}

void LayoutHorizontalAvecChevron::PlaceMontre(QLayoutItem *item, QRect const &geometrie)
{
    item->setGeometry(geometrie);
}

int LayoutHorizontalAvecChevron::Passe(QRect const &rect, ListeItems &liste, FonctionTaille fonction,
                                       bool essai) const
{
    bool const chevron = ChevronVivant();
    bool const masquer = !essai && chevron;
    int const largeurChevron = chevron ? fonction(itemChevron).width() : 0;
    int const espacement = spacing();

    QRect const zone = rect.marginsRemoved(contentsMargins());
    int x = zone.left();
    int const y = zone.top();
    int hauteurLigne = 0;
    bool debordement = false;
    int largeurEspaceur = 0;
    bool espaceurCalcule = false;

    if (chevron && !essai && liste.isEmpty())
        PlaceMasque(itemChevron);

    for (qsizetype i = 0; i < liste.size(); ++i) {
        QLayoutItem *item = liste[i].second;
        int const s = EspacementApres(item, espacement);
        QSpacerItem *espaceur = item->spacerItem();
        if (espaceur != nullptr) {
            if (!debordement && !espaceurCalcule) {
                // The room left once every later item has taken its width and the
                // spacing after it, shared between the spacers.
                int disponible = zone.right() - x;
                int parts = 1;
                for (qsizetype j = i + 1; j < liste.size(); ++j) {
                    QLayoutItem *autre = liste[j].second;
                    if (autre->spacerItem() != nullptr)
                        ++parts;
                    else
                        disponible -= fonction(autre).width() + EspacementApres(autre, espacement);
                }
                largeurEspaceur = disponible > 0 ? disponible / parts : 0;
                espaceurCalcule = true;
            }
            // A dry run leaves the spacers as they are and measures them at the
            // width they would get.
            if (!essai)
                espaceur->changeSize(largeurEspaceur, 1, QSizePolicy::Minimum, QSizePolicy::Minimum);
        }
        QSize const taille = (espaceur != nullptr && essai) ? QSize(largeurEspaceur, 1) : fonction(item);
        int const w = taille.width();
        int xSuivant = x + w + s;
        bool const dernier = i == liste.size() - 1;
        if (debordement || x + w > zone.right() || (!dernier && xSuivant + largeurChevron > zone.right()))
            debordement = true;
        if (debordement)
            xSuivant = x;
        liste[i].first = !debordement;

        if (chevron && !essai) {
            if (!debordement) {
                PlaceMasque(itemChevron);
            } else {
                // Centred at the size it is given, which a fixed size may make
                // smaller than its hint.
                QSize const tailleChevron = fonction(itemChevron);
                int const ecart = zone.height() - tailleChevron.height();
                int const cy = ecart > 0 ? y + ecart / 2 : y;
                PlaceMontre(itemChevron, QRect(QPoint(x, cy), tailleChevron));
            }
        }
        if (!essai) {
            if (masquer && debordement)
                PlaceMasque(item);
            else
                PlaceMontre(item, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, taille,
                                                      QRect(QPoint(x, y), rect.bottomRight())));
        }
        x = xSuivant;
        hauteurLigne = std::max(hauteurLigne, taille.height());
    }
    return y + hauteurLigne + contentsMargins().bottom() - rect.top();
}
