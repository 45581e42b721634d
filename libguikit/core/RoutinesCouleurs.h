#pragma once

// Small colour computations: RGB bytes to and from hue, saturation and
// brightness, a colour as HTML text, mixing, darkening and lightening, and
// recolouring a one-colour image.

#include <QColor>
#include <QString>

#include "libguikit/ExportGuikit.h"

class QImage;

// Hue in degrees (0 to below 360), saturation and brightness from 0 to 1.
LIBGUIKIT_EXPORT void ConvertirHSBVersRGB(float teinte, float saturation, float luminosite, unsigned char &rouge,
                                          unsigned char &vert, unsigned char &bleu);
// A hue of -1 says there is none (black).
LIBGUIKIT_EXPORT void ConvertirRGBVersHSB(unsigned char rouge, unsigned char vert, unsigned char bleu, float &teinte,
                                          float &saturation, float &luminosite);

namespace RoutinesGeneralesQt {

// "#rrggbb" in lower case; alpha is left out.
LIBGUIKIT_EXPORT QString CouleurVersHtml(QColor const &couleur);
// Each of red, green, blue and alpha is the integer half of the two colours' sum.
LIBGUIKIT_EXPORT QColor MelangeCouleurs(QColor const &a, QColor const &b);
// Each of red, green and blue loses that percentage of itself (at most all of
// it: a percentage above 100 counts as 100); alpha stays.
LIBGUIKIT_EXPORT QColor PlusFonce(QColor couleur, unsigned int pourcentage);
// Each of red, green and blue gains that percentage of its distance to 255 (at
// most 100); alpha stays.
LIBGUIKIT_EXPORT QColor PlusPale(QColor couleur, unsigned int pourcentage);
// Shifts every pixel's RGB by the difference between the two colours (carries
// passing from one channel to the next), keeping alpha: a pixel of exactly the
// replaced colour becomes the new one. An image that does not have 32 bits per
// pixel is converted to ARGB32 first.
LIBGUIKIT_EXPORT void ModifieTeinteImageMonochrome(QImage &image, QColor const &remplacee, QColor const &nouvelle);

} // namespace RoutinesGeneralesQt
