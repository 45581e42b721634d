#pragma once

// The toolkit's pie chart: slices (PointeDeTarte) proportional to integer values,
// drawn clockwise from a starting angle that Ctrl+Shift and the wheel turn, with a
// soft three-layer shadow, labels inside or near each slice (name, percentage or
// value, by the slice's label kind and size), tooltips for the slices too small for
// their numbers, and a selected slice slid 8 pixels out with an animation. The pie
// never selects itself: a click emits SelectionChangay and the owner answers with
// SetSelectedIndex. The geometry (radius, angles, hit test, offsets, label
// placement) is computed by pure functions of geometrie_tarte. GUI thread only.

#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimeLine>
#include <QVariant>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/ExportGuikit.h"

class QLabel;
class Tarte;

namespace geometrie_tarte {

// The radius for a widget size: min(w / 2, h / 2) − 16, at most 284, at least 34.
LIBGUIKIT_EXPORT double Rayon(int largeur, int hauteur);
// The clockwise screen angle (degrees from 3 o'clock) of the point at (dx, dy) from
// the centre, turned by the starting angle, in [0, 360).
LIBGUIKIT_EXPORT double AngleAuPoint(int dx, int dy, double angleDepart);
// The slice at angle `angle` (as AngleAuPoint gives) among slices of `valeurs`
// summing to `total` (64 bits): -1 when none.
LIBGUIKIT_EXPORT int IndexAAngle(std::vector<int> const &valeurs, int64_t total, double angle);
// The offset of a slice spanning start to end slid `distance` out along its bisector.
LIBGUIKIT_EXPORT QSize Decalage(double debut, double fin, double distance);
// Where a label of size `taille` goes: moved from 0.75 R towards (and across) the
// centre until it lies inside `zone`.
LIBGUIKIT_EXPORT QRect PlaceEtiquette(QSize taille, QPoint centre, double rayon, double debut, double fin,
                                      double extraction, QRect const &zone);
// The starting angle after a wheel turn of `delta` eighths of a degree, in (−360, 0].
LIBGUIKIT_EXPORT double TourneAngle(double angle, int delta);

} // namespace geometrie_tarte

class LIBGUIKIT_EXPORT PointeDeTarte : public QWidget {
    Q_OBJECT

public:
    // Label kinds.
    static constexpr unsigned kAucune = 0;
    static constexpr unsigned kPourcentage = 1;
    static constexpr unsigned kNom = 16;
    static constexpr unsigned kNomEtPourcentage = 17;
    static constexpr unsigned kValeur = 256;
    static constexpr unsigned kNomEtValeur = 272;

    explicit PointeDeTarte(Tarte *tarte);
    ~PointeDeTarte() override;

    void MetsCouleur(QColor c) { couleur = c; }
    QColor DonneCouleur() const { return couleur; }
    // Does not change the pie's total.
    void MetsValeur(int v) { valeur = v; }
    int DonneValeur() const { return valeur; }
    void MetsChaine(QString const &c) { nom = c; }
    QString DonneChaine() const { return nom; }
    void MetsChainePct(UniChaine const &c) { textePourcentage = c; }
    void MetsEtiquette(unsigned e) { etiquette = e; }
    unsigned DonneEtiquette() const { return etiquette; }
    void MetsTooltip(UniChaine const &t) { tooltip = t; }
    void MetsDonneeUtilisateur(QVariant const &d) { donnee = d; }
    QVariant DonneDonneeUtilisateur() const { return donnee; }
    double DonnePourcentageExtraction() const { return extraction; }

    // Stops and discards the current timeline, keeps `animation`.
    void AssocieUneAnimation(QTimeLine *animation);
    QTimeLine *DonneAnimation() const { return animation; }

    bool TexteEstAffichay() const;
    bool AffichaySelonSeuil(double seuil) const;
    bool CardinalitayEstAffichay() const;
    UniChaine DonneChaineTooltip() const;
    // The text drawn on the slice for a share of the pie.
    QString DonneTexteEtiquette(double part) const;

    static QSize offsetPourExtraireDeLaTarteAvecAngleDeDepart(double debut, double fin, double distance);

    void drawAvecCentre(QPoint centre, double rayon, double debut, double fin, QPainter &peintre, bool ombre,
                        int alpha, int decalage) const;
    void drawEtiquetteAvecCentre(QPoint centre, double rayon, double debut, double fin, QPainter &peintre) const;
    void drawAttributedString(QLabel &etiquette, QPoint centre, double rayon, double debut, double fin,
                              QPainter &peintre) const;

private:
    friend class Tarte;
    friend class TranslationAnimation;
    friend class TranslationInverseAnimation;
    void MetsPourcentageExtraction(double e) { extraction = e; }
    // value / total of the pie (0 for an empty pie).
    double Part() const;

    QColor couleur;
    int valeur = 0;
    double extraction = 0;
    QString nom;
    UniChaine textePourcentage;
    unsigned etiquette = kAucune;
    QPointer<QTimeLine> animation;
    QVariant donnee;
    UniChaine tooltip;
    Tarte *tarte;
};

class LIBGUIKIT_EXPORT Tarte : public QWidget {
    Q_OBJECT

public:
    explicit Tarte(QWidget *parent = nullptr);
    ~Tarte() override;

    void InitTarte();
    void AjoutePointe(PointeDeTarte *pointe);
    PointeDeTarte *Pointe(int index) const;
    int DonneNombreDePointe() const { return static_cast<int>(pointes.size()); }
    // The sum of the values, in 64 bits.
    int64_t DonneTotal() const { return total; }
    int DonneIndexSelection() const { return indexSelection; }
    double DonneAngleDepart() const { return angleDepart; }
    double DonneRayon() const { return rayon; }
    static int DonneMarge() { return 16; }
    static double HauteurMinimale() { return (8 + 50) * 2.0; }

    void SetSelectedIndex(int index, bool anime);
    void VideSelection() { SetSelectedIndex(-1, true); }
    // The slice under a point of the widget, -1 for none.
    int IndexAuPoint(QPoint const &point) const;

    int heightForWidth(int largeur) const override { return largeur; }
    bool hasHeightForWidth() const override { return true; }
    bool eventFilter(QObject *objet, QEvent *evenement) override;

Q_SIGNALS:
    void SelectionChangay(int index);

public Q_SLOTS:
    void AnimationTerminay();

protected:
    void mousePressEvent(QMouseEvent *evenement) override;
    void wheelEvent(QWheelEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    void RestaureEtiquette(PointeDeTarte *pointe);

    QList<PointeDeTarte *> pointes;
    int64_t total = 0;
    int indexSelection = -1;
    double rayon = 34;
    unsigned etiquetteSauvee = 0;
    double angleDepart = 0;
    // The three shadow layers, drawn once for a geometry: blending them is
    // most of a paint, while a panel refresh or a switch between panels
    // repaints the same pie. The key is what the shadows depend on (size,
    // pixel ratio, starting angle, each slice's value and extraction).
    QImage ombres;
    std::vector<double> cleOmbres;
};

// Slides a slice out of its pie (extraction to 1) over a time; deletes itself when done.
class LIBGUIKIT_EXPORT TranslationAnimation : public QObject {
    Q_OBJECT

public:
    TranslationAnimation(Tarte *tarte, PointeDeTarte *pointe, double secondes);
    ~TranslationAnimation() override;
    void DebuteAnimation();
    QTimeLine *DonneTimeLine() const { return timeLine; }

public Q_SLOTS:
    virtual void PriseMetProgression(int image);
    void PriseTermineAnimation();

protected:
    TranslationAnimation(Tarte *tarte, PointeDeTarte *pointe, double secondes, bool inverse);
    QPointer<Tarte> tarte;
    QPointer<PointeDeTarte> pointe;
    QTimeLine *timeLine;
};

// Slides a slice back in (extraction to 0).
class LIBGUIKIT_EXPORT TranslationInverseAnimation : public TranslationAnimation {
    Q_OBJECT

public:
    TranslationInverseAnimation(Tarte *tarte, PointeDeTarte *pointe, double secondes);
    ~TranslationInverseAnimation() override;
    void PriseMetProgression(int image) override;
};
