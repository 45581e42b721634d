#pragma once

// What the toolkit's tests share: the application's language, and probes of
// rendered images.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QtGlobal>

namespace soutien_gui {

// Whether this run's application locale is English (QUORVEL_TEST_LANGUE=en).
inline bool EnAnglais()
{
    return qgetenv("QUORVEL_TEST_LANGUE") == "en";
}

// The box around the pixels that differ from the background colour; null when
// every pixel is the background.
inline QRect BoiteEncre(QImage const &image, QColor fond = Qt::white, int tolerance = 40)
{
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor const c = image.pixelColor(x, y);
            int const d = qAbs(c.red() - fond.red()) + qAbs(c.green() - fond.green()) + qAbs(c.blue() - fond.blue());
            if (d > tolerance)
                boite = boite.united(QRect(x, y, 1, 1));
        }
    return boite;
}

// The number of pixels close to the colour.
inline int PixelsDeCouleur(QImage const &image, QColor couleur, int tolerance = 60)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor const c = image.pixelColor(x, y);
            if (qAbs(c.red() - couleur.red()) + qAbs(c.green() - couleur.green()) + qAbs(c.blue() - couleur.blue()) <=
                tolerance)
                ++n;
        }
    return n;
}

// A white image to paint on.
inline QImage ImageBlanche(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace soutien_gui
