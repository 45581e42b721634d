#include "libguikit/composites/ImageCommune.h"

#include <QBuffer>
#include <QByteArray>

#include "libguikit/desktop/IconesApplication.h"

namespace {
constexpr char kPrefixeDonnees[] = "data:image/png;base64,";
}

ImageCommune::ImageCommune(UniChaine const &chemin) : image(RoutinesGeneralesQt::DonnePixmapAvecDPI(chemin)) {}

ImageCommune::~ImageCommune() = default;

void ImageCommune::Prends(UniChaine const &chemin)
{
    image = RoutinesGeneralesQt::DonnePixmapAvecDPI(chemin);
}

QPixmap ImageCommune::Prete(int largeur, int hauteur) const
{
    if (image.isNull() || image.size() == QSize(largeur, hauteur))
        return image;
    return image.scaled(largeur, hauteur, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::string ImageCommune::DonneRepresentationSerialisee() const
{
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return std::string(kPrefixeDonnees) + png.toBase64().toStdString();
}

void ImageCommune::PrendsRepresentationSerialisee(UniChaine const &texte)
{
    QString t = texte;
    t.remove(QLatin1String(kPrefixeDonnees));
    QPixmap lue;
    lue.loadFromData(QByteArray::fromBase64(t.toUtf8()));
    image = lue;
}

DAlerteInfoMaison::DAlerteInfoMaison(ImageCommune const &icone, UniChaine const &message,
                                     UniChaine const &explication, UniChaine const &titre)
    : DAlerteInfo(DAlerteInfo::kImage, message, explication, titre), icone(icone)
{
}

DAlerteInfoMaison::DAlerteInfoMaison(DAlerteInfoMaison const &autre) : DAlerteInfo(autre), icone(autre.icone) {}

DAlerteInfoMaison &DAlerteInfoMaison::operator=(DAlerteInfoMaison const &autre)
{
    DAlerteInfo::operator=(autre);
    icone = autre.icone;
    return *this;
}

DAlerteInfoMaison::~DAlerteInfoMaison() = default;
