#include "libguikit/core/DImprimanteAbs.h"

DImprimanteAbs::DImprimanteAbs() : QObject(nullptr) {}

DImprimanteAbs::~DImprimanteAbs() = default;

double DImprimanteAbs::DonneFacteurVersPoint(QPageLayout::Unit unite)
{
    switch (unite) {
    case QPageLayout::Millimeter:
        return 72.0 / 25.4;
    case QPageLayout::Point:
        return 1.0;
    case QPageLayout::Inch:
        return 72.0;
    case QPageLayout::Pica:
        return 12.0;
    case QPageLayout::Didot:
        return 0.375 * 72.0 / 25.4;
    case QPageLayout::Cicero:
        return 4.5 * 72.0 / 25.4;
    default:
        return 1.0;
    }
}
