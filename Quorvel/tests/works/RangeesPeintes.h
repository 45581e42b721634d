#pragma once

// What the tests of painted list rows share: the style option of a row whose
// glyphs take the pen's colour exactly (no antialiasing), and the bounds of
// the pixels of an image that a test picks.

#include <functional>

#include <QApplication>
#include <QImage>
#include <QStyleOptionViewItem>

namespace rangees_peintes {

inline QStyleOptionViewItem OptionRangee(int largeur, int hauteur)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, largeur, hauteur);
    option.font = QApplication::font();
    option.font.setStyleStrategy(QFont::NoAntialias);
    option.palette = QApplication::palette();
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::WindowText, Qt::black);
    return option;
}

inline QRect Bornes(QImage const &image, std::function<bool(QRgb)> const &garde)
{
    QRect boite;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (garde(image.pixel(x, y)))
                boite |= QRect(x, y, 1, 1);
    return boite;
}

} // namespace rangees_peintes
