#pragma once

// The text-size zoom panel: minus and plus buttons, a separator and a "Valeur de
// défaut" button. Behind them lies a zoom position from 0 to 100 (no slider is
// shown) mapped to a font size in pixels on an exponential scale whose base is
// the golden ratio: size(p) = base × φ^(p / 100 × (max − min) + min), rounded to
// whole pixels, snapped to the base within 0.1. Each applied position emits the
// new size, then the new factor (size / base). Views also drive it by the wheel
// (10 positions a notch) and by pinches (the position times the factor).
//
// A position of 0 or 100 is sticky in one direction: requests at or beyond the
// bound already reached are ignored without signals. A base size of 0 or less
// (a font sized in points), a non-finite position or pinch factor leave the zoom
// unchanged. GUI thread only; the buttons are children of the panel.

#include <QWidget>

#include "libguikit/ExportGuikit.h"

class QToolButton;

namespace zoom_detail {

// The scale of the panel, apart from the widget.
struct LIBGUIKIT_TEST_EXPORT EchelleZoom {
    double base = 0;
    double exposantBase = 1.618033988749895;
    double exposantMin = -1.0;
    double exposantMax = 2.0;

    // base × φ^(p / 100 × (max − min) + min), unrounded.
    double Taille(double position) const;
    // Taille rounded half away from zero, exactly the base within 0.1 of it.
    double TailleArrondie(int position) const;
    // The position of a size, truncated toward zero; 0 when the scale or the
    // size gives no finite position, and held within the int range.
    int Position(double taille) const;
};

} // namespace zoom_detail

class LIBGUIKIT_EXPORT DGlissoirZoom : public QWidget {
    Q_OBJECT

public:
    explicit DGlissoirZoom(QWidget *parent = nullptr, int positionInitiale = 33);
    ~DGlissoirZoom() override;

    double DonneTaillePolice() const { return taille; }
    double DonneTaillePoliceDeBase() const { return echelle.base; }
    double DonneFacteurMultiplicatif() const;
    int DonneValeurGlissoir() const { return position; }
    double DonneTaillePoliceMin() const { return echelle.Taille(0); }
    double DonneTaillePoliceMax() const { return echelle.Taille(100); }
    int DonnePositionGlissoirParDefaut() const { return echelle.Position(echelle.base); }
    double CalculeValeurSelonGlissoir(int position) const { return echelle.Taille(position); }
    int CalculeGlissoirSelonValeur(double valeur) const { return echelle.Position(valeur); }

    bool MinimumAtteint() const;
    bool MaximumAtteint() const;
    bool EstALaTailleDeDefaut() const;

    QWidget *PreteBoutonMoins() const;
    QWidget *PreteBoutonPlus() const;
    QWidget *PreteBoutonReinitialiser() const;

    void PrendsValeurGlissoir(int position);
    // Applies a position (bounded as said above).
    void ActualiseGlissoir(double position);
    // Re-applies the current position.
    void ForceEnvoiSignal();
    // Stores the scale and re-applies the current position.
    void PrendsValeursLimites(double base, double exposantBase, double exposantMin, double exposantMax);
    // The base becomes the font's pixel size (-1 for a font sized in points);
    // the position is not re-applied.
    void MetsTailleDeBase(QFont const &police);
    // The default position, unless the panel is disabled.
    void RetablisZoomStandard();
    // The current position plus 10 per notch of 120 (integer division).
    void IncrementeValeurGlissoirParLaRoulette(int delta);

    bool eventFilter(QObject *objet, QEvent *evenement) override;

public slots:
    void PriseZoomTactile(double zoom);
    void PriseIncrementeValeurGlissoirParLaRoulette(int entier);
    void PriseInitialisePosGlissoirAvecPolice();
    void PriseMoinsCliquay();
    void PrisePlusCliquay();

signals:
    void SignalValeurChangee(double valeur);
    void SignalFacteurMultiplicatifChangay(double facteur);

private:
    // Takes the position (0 to 100), computes the size, refreshes the buttons
    // and emits.
    void AppliquePosition(int nouvelle);
    void RafraichisBoutons();

    zoom_detail::EchelleZoom echelle;
    double taille = 0;
    int position = 0;
    int positionInitiale = 0;
    QToolButton *boutonPlus = nullptr;
    QToolButton *boutonMoins = nullptr;
    QToolButton *boutonDefaut = nullptr;
};
