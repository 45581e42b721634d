#pragma once

// The printer through which the HTML viewer prints pages with the headers,
// footers and margins of the application that owns it. For one print job the
// viewer asks DonneWidgetAImprimer before it starts and DonneZonesPage once
// before painting; then, for every page and when headers and footers are wanted,
// DessineEntete (page numbers from 1) and DessinePiedDePage; TermineImpression
// once at the end when a note was printed. What the bands hold is the deriving
// printer's business.

#include <array>

#include <QObject>
#include <QPageLayout>
#include <QRect>

#include "libguikit/ExportGuikit.h"

class QPainter;
class QPrinter;
class QWidget;

class LIBGUIKIT_EXPORT DImprimanteAbs : public QObject {
    Q_OBJECT

public:
    // In printer device pixels: the page moved to the origin, the paper, the
    // body, the header band, the footer band and the note band (empty without a
    // note).
    using ZonesPage = std::array<QRect, 6>;

    DImprimanteAbs();
    ~DImprimanteAbs() override;

    virtual void DessineEntete(QPrinter *imprimante, QPainter *painter, int page) = 0;
    virtual void DessinePiedDePage(QPrinter *imprimante, QPainter *painter, int page) = 0;
    virtual ZonesPage DonneZonesPage(QPrinter *imprimante) = 0;
    virtual QWidget *DonneWidgetAImprimer() = 0;
    virtual void TermineImpression() = 0;

    // The points in one unit of a page layout (1 for a unit it does not know).
    static double DonneFacteurVersPoint(QPageLayout::Unit unite);
};
