#pragma once

// The toolkit's horizontal stacked bar chart: one band per row of values, each band
// made of segments painted with vertical gradients (one colour pair per segment
// kind), a vertical axis on the left, a value axis with graduations and labels
// below, and a band selected by a click (the owner answers SignalSelectionneBarre;
// the selected band is not drawn differently). The owner animates its appearance
// with DessineUnePortion. The scale and the geometry are computed by pure
// functions (CalculeEchelle, CalculeBandes) that the painting draws. GUI thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QWidget>

#include "libguikit/ExportGuikit.h"

class LIBGUIKIT_EXPORT Histogramme : public QWidget {
    Q_OBJECT

public:
    struct GradientCouleur {
        QColor haut;
        QColor bas;
    };

    // The sizes the scale depends on.
    struct Mesures {
        double largeurBande = 12.0;
        double espacementBande = 4.0;
        double margeTop = 5.0;
        double margeBottom = 5.0;
    };

    // The scale of one painting. Sums are added in double, so INT_MAX values do
    // not overflow; the scale is a 64-bit integer.
    struct Echelle {
        int nbBandes = 0;       // bands of values (before the five of an empty chart)
        double maximum = 1;     // M, the largest band sum (1 for an empty or null chart)
        int64_t fin = 0;        // S, the value at the end of the axis
        int graduations = 0;    // t
        double disponible = 0;  // A, the axis length in pixels
        double longueur = 1;    // L, the largest band's length
        double hauteur = 0;     // H, the graph height
        bool dessinable = true; // false when the widget is too narrow
    };

    // One band drawn: its segments (rectangle and colour kind) and its hit rectangle.
    struct Bande {
        std::vector<std::pair<QRectF, int>> segments;
        QRectF rectangleDossier;
        QRectF zoneClic;
    };

    Histogramme(QWidget *parent, bool avecGraduations);
    ~Histogramme() override;

    void MetsDonnees(QList<double> valeurs);
    void MetsCouleurs(QList<GradientCouleur> couleurs);
    int DonneNombreDeBandes();
    void MetsLargeurBande(int hauteur) { mesures.largeurBande = hauteur; }
    void MetsEspacementBande(int espacement) { mesures.espacementBande = espacement; }
    void MetsMargeTop(double marge) { mesures.margeTop = marge; }
    void MetsMargeBottom(double marge) { mesures.margeBottom = marge; }
    void DessineUnePortion(int pourcentage);
    int DonnePourcentageAnimation() const { return portion; }
    void MetsBarreSelectionnay(int index);
    int DonneBarreSelectionnay() const { return barreSelectionnee; }
    double DonneHauteurGraphique() const;
    double DonneLargeurGraphique() const { return width() - 20.0; }
    int DonneHauteurEtiquetteAxeX() const;
    QList<QRectF> DonneRectanglesBandes() const { return rectanglesBandes; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The scale for values and colours on a graph of width W (widget − 20), label
    // widths measured by `largeurEtiquette`.
    static Echelle CalculeEchelle(QList<double> const &valeurs, int nbCouleurs, double largeurGraphique,
                                  Mesures const &mesures, std::function<double(int64_t)> const &largeurEtiquette);
    // The bands drawn at `portion` percent with that scale.
    static std::vector<Bande> CalculeBandes(QList<double> const &valeurs, int nbCouleurs, Echelle const &echelle,
                                            Mesures const &mesures, int portion);
    // m × ceil(x / m).
    static int ProchainMultiple(double x, int m);
    // The graduation labels' values, 1 to t.
    static std::vector<int64_t> ValeursGraduations(Echelle const &echelle);

Q_SIGNALS:
    void SignalSelectionneBarre(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;
    double LargeurEtiquette(int64_t valeur) const;

private Q_SLOTS:
    void ClicSurBoutonSurligneErrStats(int index);

private:
    void ActualiseNombreDeBandes();

    int portion = 100;
    QList<QRectF> rectanglesBandes;
    uint16_t nbBandes = 0;
    int barreSelectionnee = -1;
    QList<GradientCouleur> couleurs;
    QList<double> valeurs;
    QColor couleurAxe;
    QFont police;
    Mesures mesures;
    bool avecGraduations;
};
