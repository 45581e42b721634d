#include "Quorvel/library-window/EcranVignettes.h"

#include <algorithm>
#include <utility>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

// The picture fitted in the rectangle, centred, keeping its proportions.
QRect RectangleImageAjustee(QSize const &image, QRect const &zone)
{
    if (image.isEmpty() || zone.isEmpty())
        return QRect();
    QSize const taille = image.scaled(zone.size(), Qt::KeepAspectRatio);
    return QRect(zone.left() + (zone.width() - taille.width()) / 2, zone.top() + (zone.height() - taille.height()) / 2,
                 taille.width(), taille.height());
}

QFont PoliceDeHauteurEcranVignettes(QFont police, int pixels)
{
    police.setPixelSize(std::max(1, pixels));
    return police;
}

} // namespace

VignetteCollectionVue::VignetteCollectionVue(QString legendeVignette, QImage imageVignette, QWidget *parent)
    : QWidget(parent), legende(std::move(legendeVignette)), image(std::move(imageVignette))
{
}

VignetteCollectionVue::~VignetteCollectionVue() = default;

void VignetteCollectionVue::MetsModeImpression(bool impression)
{
    modeImpression = impression;
}

void VignetteCollectionVue::PrepareAffichage()
{
    preparee = true;
}

EcranVignettes::EcranVignettes(QWidget *parent) : QWidget(parent) {}

EcranVignettes::~EcranVignettes() = default;

void EcranVignettes::AjouteVignette(VignetteCollectionVue *vignette)
{
    if (!vignette)
        return;
    vignette->setParent(this);
    vignettes.append(vignette);
}

VignetteCollectionVue *EcranVignettes::DonneVignette(int index) const
{
    if (index < 0 || index >= vignettes.size())
        return nullptr;
    return vignettes.at(index);
}

void EcranVignettes::DessineTitrePourImpression(QPainter &painter, QRect const &rectangle)
{
    painter.save();
    painter.setFont(PoliceDeHauteurEcranVignettes(font(), rectangle.height() / 2));
    painter.setPen(Qt::black);
    painter.drawText(rectangle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(titre, Qt::ElideRight, rectangle.width()));
    painter.restore();
}

void EcranVignettes::DessineLegendePourImpression(QPainter &painter, QRect const &rectangle)
{
    painter.save();
    painter.setFont(PoliceDeHauteurEcranVignettes(font(), rectangle.height()));
    painter.setPen(Qt::black);
    painter.drawText(rectangle, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(legende, Qt::ElideLeft, rectangle.width()));
    painter.restore();
}

void EcranVignettes::DessineVignettePourImpression(QPainter &painter, QRect const &cellule, int index, int resolution)
{
    VignetteCollectionVue const *vignette = DonneVignette(index);
    if (!vignette || cellule.isEmpty())
        return;
    int const marge = std::max(1, resolution / 20);
    QRect const interieur = cellule.adjusted(marge, marge, -marge, -marge);
    if (interieur.isEmpty())
        return;
    int const hauteurLegende = vignette->DonneLegende().isEmpty() ? 0 : std::max(1, interieur.height() / 8);
    QRect const zoneImage(interieur.left(), interieur.top(), interieur.width(), interieur.height() - hauteurLegende);
    painter.save();
    QRect const cible = RectangleImageAjustee(vignette->DonneImage().size(), zoneImage);
    if (!cible.isEmpty())
        painter.drawImage(cible, vignette->DonneImage());
    if (hauteurLegende > 0) {
        painter.setFont(PoliceDeHauteurEcranVignettes(font(), hauteurLegende * 3 / 4));
        painter.setPen(Qt::black);
        QRect const zoneLegende(interieur.left(), zoneImage.bottom() + 1, interieur.width(), hauteurLegende);
        painter.drawText(zoneLegende, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(vignette->DonneLegende(), Qt::ElideRight,
                                                          zoneLegende.width()));
    }
    painter.restore();
}

EcranVisuel::EcranVisuel(QImage imageVisuel, QString legendeVisuel, QWidget *parent)
    : QWidget(parent), image(std::move(imageVisuel)), legende(std::move(legendeVisuel))
{
}

EcranVisuel::~EcranVisuel() = default;

void EcranVisuel::DessinePourImpression(QPainter &painter, QRect const &rectangle, int)
{
    if (rectangle.isEmpty())
        return;
    int const hauteurLegende = legende.isEmpty() ? 0 : std::max(1, rectangle.height() / 30);
    QRect const zoneImage(rectangle.left(), rectangle.top(), rectangle.width(), rectangle.height() - hauteurLegende);
    painter.save();
    QRect const cible = RectangleImageAjustee(image.size(), zoneImage);
    if (!cible.isEmpty())
        painter.drawImage(cible, image);
    if (hauteurLegende > 0) {
        painter.setFont(PoliceDeHauteurEcranVignettes(font(), hauteurLegende * 3 / 4));
        painter.setPen(Qt::black);
        painter.drawText(QRect(rectangle.left(), zoneImage.bottom() + 1, rectangle.width(), hauteurLegende),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(legende, Qt::ElideRight, rectangle.width()));
    }
    painter.restore();
}
