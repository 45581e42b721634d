/*
 * Converts and adjusts colours with plain arithmetic on their channels, keeping no state. The hue
 * conversions split the colour circle into six sectors of 60 degrees and work from the largest and
 * smallest channels. The image routine treats each pixel's RGB as one 24-bit number.
 */
#include "libguikit/core/RoutinesCouleurs.h"

#include <algorithm>
#include <cmath>

#include <QImage>

namespace {

// Rounded half away from zero into a byte; what lies outside (or is not a
// number, from a hue outside the circle) is held to the nearest end.
unsigned char Octet(float v)
{
    float const r = std::roundf(v);
    // Written as a negation so that a value that is not a number also gives 0 and never reaches
    // the cast.
    if (!(r > 0.0f))
        return 0;
    return r >= 255.0f ? 255 : static_cast<unsigned char>(r);
}

} // namespace

void ConvertirHSBVersRGB(float teinte, float saturation, float luminosite, unsigned char &rouge,
                         unsigned char &vert, unsigned char &bleu)
{
    unsigned char const v = Octet(luminosite * 255.0f);
    // A grey has no use for the hue, so the -1 that ConvertirRGBVersHSB gives for black is
    // accepted here.
    if (saturation == 0.0f) {
        rouge = vert = bleu = v;
        return;
    }
    float const h = teinte / 60.0f;
    float const plancher = std::floor(h);
    // Converting a huge or non-finite float to int is undefined, so such hues go to the last
    // sector. The hue is not wrapped: callers keep it from 0 to below 360.
    int const i = std::isfinite(plancher) && std::fabs(plancher) < 1e6f ? static_cast<int>(plancher) : 5;
    float const f = h - static_cast<float>(i);
    // p is the lowest channel, q falls across a sector and t rises. Hue 90 at full saturation and
    // brightness gives i = 1 and f = 0.5, so q is 128 and the colour is (128, 255, 0).
    unsigned char const p = Octet((1.0f - saturation) * luminosite * 255.0f);
    unsigned char const q = Octet((1.0f - f * saturation) * luminosite * 255.0f);
    unsigned char const t = Octet((1.0f - (1.0f - f) * saturation) * luminosite * 255.0f);
    switch (i) {
    case 0: rouge = v; vert = t; bleu = p; break;
    case 1: rouge = q; vert = v; bleu = p; break;
    case 2: rouge = p; vert = v; bleu = t; break;
    case 3: rouge = p; vert = q; bleu = v; break;
    case 4: rouge = t; vert = p; bleu = v; break;
    default: rouge = v; vert = p; bleu = q; break;
    }
}

void ConvertirRGBVersHSB(unsigned char rouge, unsigned char vert, unsigned char bleu, float &teinte,
                         float &saturation, float &luminosite)
{
    unsigned char const max = std::max({rouge, vert, bleu});
    unsigned char const min = std::min({rouge, vert, bleu});
    luminosite = max / 255.0f;
    // Black would divide by zero in the saturation.
    if (max == 0) {
        saturation = 0.0f;
        teinte = -1.0f;
        return;
    }
    float const d = static_cast<float>(max - min);
    saturation = d / max;
    float h = 0.0f;
    // Greys skip this division by zero and keep hue 0.
    if (d != 0.0f) {
        if (rouge == max)
            h = (static_cast<float>(vert) - bleu) / d;
        else if (vert == max)
            h = 2.0f + (static_cast<float>(bleu) - rouge) / d;
        else
            h = 4.0f + (static_cast<float>(rouge) - vert) / d;
    }
    h *= 60.0f;
    // Reds leaning to blue come out negative: (255, 0, 128) gives about -30, stored as 330.
    if (h < 0.0f)
        h += 360.0f;
    teinte = h;
}

namespace RoutinesGeneralesQt {

QString CouleurVersHtml(QColor const &c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'));
}

QColor MelangeCouleurs(QColor const &a, QColor const &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2,
                  (a.alpha() + b.alpha()) / 2);
}

QColor PlusFonce(QColor c, unsigned int pourcentage)
{
    double const p = std::min(pourcentage, 100u);
    // The amount removed is rounded down: 255 at 10 percent loses 25, not 25.5, and becomes 230.
    auto fonce = [p](int v) { return v - static_cast<int>(std::floor(v * p / 100.0)); };
    return QColor(fonce(c.red()), fonce(c.green()), fonce(c.blue()), c.alpha());
}

QColor PlusPale(QColor c, unsigned int pourcentage)
{
    double const p = std::min(pourcentage, 100u);
    auto pali = [p](int v) { return v + static_cast<int>(std::floor((255 - v) * p / 100.0)); };
    return QColor(pali(c.red()), pali(c.green()), pali(c.blue()), c.alpha());
}

void ModifieTeinteImageMonochrome(QImage &image, QColor const &remplacee, QColor const &nouvelle)
{
    if (image.isNull())
        return;
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // The subtraction wraps within 24 bits: from white to black the shift is 1, and white plus 1
    // wraps to 0.
    uint32_t const d = (nouvelle.rgb() - remplacee.rgb()) & 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto *ligne = reinterpret_cast<uint32_t *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ligne[x] = (ligne[x] & 0xFF000000u) | ((ligne[x] + d) & 0xFFFFFFu);
    }
}

} // namespace RoutinesGeneralesQt
