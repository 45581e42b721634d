#include "Quorvel/correction-zone/ListePrismeAvecContexteDeleguay.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QPainter>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/DLabelElision.h"

namespace {

ElementLDD *Element(QModelIndex const &index)
{
    auto const *modele = qobject_cast<ListeCorrModele const *>(index.model());
    return modele != nullptr ? modele->DonneElement(index) : nullptr;
}

} // namespace

ListePrismeAvecContexteDeleguay::ListePrismeAvecContexteDeleguay(QAbstractItemView *v)
    : QStyledItemDelegate(v), label(std::make_unique<DLabelElision>(QString())), vue(v)
{
    label->setObjectName(QStringLiteral("LabelListePrismeAvecContexte"));
    label->PrendsModeElision(DLabelElision::ElisionAucune);
}

ListePrismeAvecContexteDeleguay::~ListePrismeAvecContexteDeleguay() = default;

void ListePrismeAvecContexteDeleguay::PriseZoom(double taille)
{
    zoom = std::min(taille, kZoomMax);
    int const base = policeBase.pixelSize() > 0 ? policeBase.pixelSize() : QFontInfo(policeBase).pixelSize();
    policeZoomee.setPixelSize(std::max(1, static_cast<int>(std::lround(base * zoom))));
    if (vue != nullptr)
        vue->setFont(policeZoomee);
    emit sizeHintChanged(QModelIndex());
}

QWidget *ListePrismeAvecContexteDeleguay::createEditor(QWidget *, QStyleOptionViewItem const &,
                                                       QModelIndex const &) const
{
    return nullptr;
}

void ListePrismeAvecContexteDeleguay::paint(QPainter *painter, QStyleOptionViewItem const &option,
                                            QModelIndex const &index) const
{
    ElementLDD *e = Element(index);
    if (painter == nullptr || e == nullptr)
        return;
    painter->save();
    QStyledItemDelegate::paint(painter, option, index);
    painter->restore();

    painter->save();
    painter->resetTransform();
    painter->translate(option.rect.topLeft());
    painter->setRenderHint(QPainter::Antialiasing);
    QStyleOptionViewItem copie(option);
    initStyleOption(&copie, index);

    // The label keeps its layout when the cell shows the text it already holds.
    label->PrendsTexte(QString(e->DonneTexteAffiche(index.column()).DonneChaineFormatee()), true);
    switch (index.column()) {
    case 0:
        label->PrendsModeElision(DLabelElision::ElisionDebut);
        label->PrendsAlignement(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case 1:
        label->PrendsModeElision(DLabelElision::ElisionAucune);
        label->PrendsAlignement(Qt::AlignHCenter | Qt::AlignVCenter);
        break;
    case 2:
        label->PrendsModeElision(DLabelElision::ElisionFin);
        label->PrendsAlignement(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    default:
        label->PrendsModeElision(DLabelElision::ElisionAucune);
        break;
    }
    label->setFixedSize(option.rect.size());
    if (!ThemesSysteme::DonneDesactiveThemeComplet()) {
        QString feuille = RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleLabelListeCorr, QFont(), true);
        label->setStyleSheet(feuille.arg(QStringLiteral("transparent"), QStringLiteral("transparent")));
    }
    label->PrendsPolice(policeZoomee);
    label->render(painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->restore();
}

QSize ListePrismeAvecContexteDeleguay::sizeHint(QStyleOptionViewItem const &, QModelIndex const &index) const
{
    QFontMetrics const mesures(policeZoomee);
    int largeur = 0;
    if (index.column() == 1) {
        if (ElementLDD *e = Element(index))
            largeur = mesures.boundingRect(QString(e->DonneTexteAffiche(1).DonneChaineNonFormatee())).width() + 10;
    }
    return {largeur, mesures.height() + 2};
}
