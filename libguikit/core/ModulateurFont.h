#pragma once

// The process-wide font size modulator: widgets set their font sizes in pixels,
// computed from point sizes and divided by one scale factor, the modulator
// (1.0 until someone sets it, which makes every conversion Qt's own). Next to it,
// the point and pixel conversions and the two routines that size a widget's font
// through it. GUI thread only; the instance is created without a lock.

#include <QFont>
#include <QString>

#include "libguikit/ExportGuikit.h"

class QWidget;

namespace RoutinesGeneralesQt {

class LIBGUIKIT_EXPORT ModulateurFont {
public:
    // The value that asks for the computed modulator at the next Instance call.
    static constexpr double kModulateurCalcule = -1.0;

    // A value PrendsModulateur would refuse gives 1.0.
    explicit ModulateurFont(double modulateur = 1.0);
    ModulateurFont(ModulateurFont const &) = default;
    ModulateurFont &operator=(ModulateurFont const &) = default;

    // The single instance, created with 1.0; a pending -1 request is replaced by
    // DonneModulateurCalculee first.
    static ModulateurFont *Instance();
    // Deletes the instance; a later Instance creates a fresh one.
    static void LibereInstance();
    // The primary screen's logical dots per inch (x) over 96; 1.0 without a screen.
    static double DonneModulateurCalculee();

    // Sets the modulator. -1 asks for the computed value at the next Instance
    // call; 0, another negative value or a value that is not finite would turn
    // every size into nonsense and is refused (the modulator stays as it was).
    // Returns whether the value was taken.
    bool PrendsModulateur(double modulateur);
    double DonneModulateurEffectif() const { return modulateur; }
    // x divided by the modulator.
    double DonneValeurDeZoom(double x) const;

    // A copy of the font sized in pixels: Qt's pixel size for that point size,
    // divided by the modulator and rounded.
    QFont DonneFontPointVersPixels(double points, QFont const &police) const;
    // The same for a default font of that family.
    QFont DonneFontPointVersPixels(double points, QString const &famille) const;
    // The font at its point size (DonnePointSizeFDeFont, modulated) plus the difference.
    QFont DonneFontPointVersPixelsAvecDiff(QFont const &police, double difference) const;
    // The font's pixel size when it has one; else Qt's, times the modulator when asked.
    int DonnePixelSizeDeFont(QFont const &police, bool avecModulateur) const;
    // The pixel size (the font's or Qt's) times the modulator: the size before
    // DonneFontPointVersPixels divided it.
    int DonnePixelSizeDeFontSansMod(QFont const &police) const;
    // The font's integer point size when it has one; else Qt's point size for its
    // pixel size, times the modulator when asked.
    double DonnePointSizeFDeFont(QFont const &police, bool avecModulateur) const;

private:
    double modulateur;

    static ModulateurFont *instance;
};

inline double ptToPx(double valeur, double facteur)
{
    return valeur * facteur;
}

inline double pxToPt(double valeur, double facteur)
{
    return valeur / facteur;
}

// The widget's font at its point size plus the difference (at least 1 point).
LIBGUIKIT_EXPORT void AjusteTaillePoliceWidget(QWidget *widget, int pointsEnPlus);
// The widget's font at that point size.
LIBGUIKIT_EXPORT void MetsTaillePoliceWidget(QWidget *widget, unsigned int points);

} // namespace RoutinesGeneralesQt
