/*
 * Converts font sizes between points and pixels through one shared scale factor. Going to pixels
 * divides by the factor and going back to points multiplies by it, so a widget's font can be read,
 * changed and set again without the scale piling up. The two widget routines at the end make this
 * round trip through the shared instance.
 */
#include "libguikit/core/ModulateurFont.h"

#include <cmath>

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace RoutinesGeneralesQt {

ModulateurFont *ModulateurFont::instance = nullptr;

// Keeps -1 as a pending request, which Instance resolves.
ModulateurFont::ModulateurFont(double m)
    : modulateur(m == kModulateurCalcule || (std::isfinite(m) && m > 0) ? m : 1.0)
{
}

ModulateurFont *ModulateurFont::Instance()
{
    if (instance == nullptr)
        instance = new ModulateurFont(1.0);
    // A request is resolved only here, so after asking for the computed value, call Instance again
    // before converting.
    if (instance->modulateur == kModulateurCalcule)
        instance->modulateur = DonneModulateurCalculee();
    return instance;
}

void ModulateurFont::LibereInstance()
{
    // Pointers obtained earlier from Instance are dangling after this.
    delete instance;
    instance = nullptr;
}

double ModulateurFont::DonneModulateurCalculee()
{
    // The cast gives null without an application or with one that has no GUI, where there is no
    // screen to ask.
    QScreen const *ecran = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                               ? QGuiApplication::primaryScreen()
                               : nullptr;
    if (ecran == nullptr)
        return 1.0;
    double const m = ecran->logicalDotsPerInchX() / 96.0;
    return std::isfinite(m) && m > 0 ? m : 1.0;
}

bool ModulateurFont::PrendsModulateur(double m)
{
    if (m != kModulateurCalcule && !(std::isfinite(m) && m > 0))
        return false;
    modulateur = m;
    return true;
}

double ModulateurFont::DonneValeurDeZoom(double x) const
{
    return x / modulateur;
}

QFont ModulateurFont::DonneFontPointVersPixels(double points, QFont const &police) const
{
    QFont enPoints(police);
    // Qt accepts only sizes above zero, hence the floor here and the one on the pixels below.
    enPoints.setPointSizeF(points > 0 ? points : 1.0);
    int const pixels = QFontInfo(enPoints).pixelSize();
    QFont resultat(police);
    // If Qt gives 13 pixels and the modulator is 1.25, 10.4 becomes 10.
    resultat.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels / modulateur))));
    return resultat;
}

QFont ModulateurFont::DonneFontPointVersPixels(double points, QString const &famille) const
{
    return DonneFontPointVersPixels(points, QFont(famille));
}

QFont ModulateurFont::DonneFontPointVersPixelsAvecDiff(QFont const &police, double difference) const
{
    return DonneFontPointVersPixels(DonnePointSizeFDeFont(police, true) + difference, police);
}

int ModulateurFont::DonnePixelSizeDeFont(QFont const &police, bool avecModulateur) const
{
    // Qt reports -1 for a font sized in points. A size set in pixels is returned as it is, even
    // when avecModulateur is true.
    if (police.pixelSize() != -1)
        return police.pixelSize();
    return static_cast<int>(std::lround(QFontInfo(police).pixelSize() * (avecModulateur ? modulateur : 1.0)));
}

int ModulateurFont::DonnePixelSizeDeFontSansMod(QFont const &police) const
{
    int const pixels = police.pixelSize() != -1 ? police.pixelSize() : QFontInfo(police).pixelSize();
    return static_cast<int>(std::lround(pixels * modulateur));
}

double ModulateurFont::DonnePointSizeFDeFont(QFont const &police, bool avecModulateur) const
{
    if (police.pointSize() != -1)
        return police.pointSize();
    QFont copie(police);
    // Undoes the earlier division: 10 pixels at 1.25 give 12.5, rounded to 13, whose point size Qt
    // then supplies.
    copie.setPixelSize(
        std::max(1, static_cast<int>(std::lround(police.pixelSize() * (avecModulateur ? modulateur : 1.0)))));
    return QFontInfo(copie).pointSizeF();
}

void AjusteTaillePoliceWidget(QWidget *widget, int pointsEnPlus)
{
    if (widget == nullptr)
        return;
    ModulateurFont const *m = ModulateurFont::Instance();
    double p = m->DonnePointSizeFDeFont(widget->font(), true) + pointsEnPlus;
    // A negative pointsEnPlus can take the size below one point.
    if (p <= 1.0)
        p = 1.0;
    widget->setFont(m->DonneFontPointVersPixels(p, widget->font()));
}

void MetsTaillePoliceWidget(QWidget *widget, unsigned int points)
{
    if (widget == nullptr)
        return;
    widget->setFont(ModulateurFont::Instance()->DonneFontPointVersPixels(points, widget->font()));
}

} // namespace RoutinesGeneralesQt
