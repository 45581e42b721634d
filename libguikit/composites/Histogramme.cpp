/*
 * Draws a horizontal stacked bar chart from a flat list of values, read in rows of one value per
 * colour, and reports clicks on its bars. Each painting recounts the bands, computes the scale,
 * then the rectangles, and draws from those results. The static functions take their inputs as
 * arguments, label measuring included, so they run without a widget. Painting also stores the
 * click zones that the mouse handler searches, so a click is matched against the last painting.
 * Selection by click and selection by call end in the same slot, which emits the signal.
 */
#include "libguikit/composites/Histogramme.h"

#include <cmath>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/strings/UniChaine.h"
#include "libguikit/core/ThemesQt.h"

namespace {

// The largest sum the scale takes: far beyond any count, small enough that the
// scale's arithmetic stays exact in 64 bits.
constexpr double kMaximumEchelle = 1e15;

// NaN and infinities count as zero, so one such value cannot spread through a band's sum to the
// whole scale.
double ValeurFinie(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

int NombreDeBandesHistogramme(QList<double> const &valeurs, int nbCouleurs)
{
    // Without colours there are no segment kinds, hence no bands.
    if (valeurs.isEmpty() || nbCouleurs <= 0)
        return 0;
    // An incomplete last row is dropped: 7 values with 3 colours give 2 bands. The cap is what the
    // uint16_t band count can hold.
    return static_cast<int>(qMin<qsizetype>(valeurs.size() / nbCouleurs, 65535));
}

// Both the measuring and the drawing of labels go through here, so the width reserved matches the
// text painted.
QString NombreFormateHistogramme(int64_t valeur)
{
    return UniChaine::DonneNombreFormatay(Traductions::DonneLocalePourApplicationCourante(),
                                          static_cast<double>(valeur), 0, true);
}

} // namespace

// The axis colour and the label font are copied here once; the band border colour is looked up at
// each painting instead.
Histogramme::Histogramme(QWidget *parent, bool avecGraduations)
    : QWidget(parent), couleurAxe(ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurHistogrammeAxe"))),
      police(font()), avecGraduations(avecGraduations)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

Histogramme::~Histogramme() = default;

void Histogramme::ActualiseNombreDeBandes()
{
    nbBandes = static_cast<uint16_t>(NombreDeBandesHistogramme(valeurs, static_cast<int>(couleurs.size())));
}

void Histogramme::MetsDonnees(QList<double> nouvelles)
{
    valeurs = std::move(nouvelles);
    // The count depends on the values just moved in, so it comes after them.
    ActualiseNombreDeBandes();
    update();
}

void Histogramme::MetsCouleurs(QList<GradientCouleur> nouvelles)
{
    couleurs = std::move(nouvelles);
    // The number of colours also sets the band count; the next painting or DonneNombreDeBandes
    // call recomputes it.
    update();
}

int Histogramme::DonneNombreDeBandes()
{
    ActualiseNombreDeBandes();
    return nbBandes;
}

void Histogramme::DessineUnePortion(int pourcentage)
{
    // Zero or less hides the widget, and the next positive percentage shows it again.
    if (pourcentage <= 0) {
        if (isVisible())
            hide();
    } else if (isHidden()) {
        show();
    }
    portion = pourcentage;
    update();
}

void Histogramme::MetsBarreSelectionnay(int index)
{
    ClicSurBoutonSurligneErrStats(index);
}

// The index is stored before the signal, so a receiver reading DonneBarreSelectionnay gets the new
// one. The signal goes out even when the index has not changed.
void Histogramme::ClicSurBoutonSurligneErrStats(int index)
{
    barreSelectionnee = index;
    Q_EMIT SignalSelectionneBarre(index);
}

double Histogramme::DonneHauteurGraphique() const
{
    int n = NombreDeBandesHistogramme(valeurs, static_cast<int>(couleurs.size()));
    // An empty chart keeps the height of five bands: 4 × 4 + 5 × 12 + 10 = 86 with the default
    // sizes. CalculeEchelle repeats this formula for the painting, so the two must change
    // together.
    if (n == 0)
        n = 5;
    return qMax((n - 1) * mesures.espacementBande + n * mesures.largeurBande + mesures.margeBottom + mesures.margeTop,
                mesures.margeBottom + mesures.margeTop + mesures.largeurBande);
}

int Histogramme::DonneHauteurEtiquetteAxeX() const
{
    return avecGraduations ? QFontMetrics(police).height() : 0;
}

QSize Histogramme::minimumSizeHint() const
{
    double const h = mesures.margeTop + mesures.margeBottom + DonneHauteurEtiquetteAxeX() + DonneHauteurGraphique();
    return QSizeF(0, h).toSize();
}

QSize Histogramme::sizeHint() const
{
    return minimumSizeHint();
}

double Histogramme::LargeurEtiquette(int64_t valeur) const
{
    return QFontMetrics(police).boundingRect(NombreFormateHistogramme(valeur)).width();
}

int Histogramme::ProchainMultiple(double x, int m)
{
    if (m == 0)
        return 0;
    // For example x = 7 and m = 5 give 5 × ceil(1.4) = 10.
    return static_cast<int>(m * std::ceil(x / m));
}

// Chooses a whole-number axis end and a graduation count that fit the width. With M = 23, a width
// of 300 and labels 20 wide, A is 290 and t starts at 9. No count from 9 down to 5 divides 23, so
// t stays 9, the step P is ceil(23 / 9) = 3, the end S becomes 24 and t becomes 8.
Histogramme::Echelle Histogramme::CalculeEchelle(QList<double> const &valeurs, int nbCouleurs,
                                                 double largeurGraphique, Mesures const &mesures,
                                                 std::function<double(int64_t)> const &largeurEtiquette)
{
    Echelle e;
    int const n = NombreDeBandesHistogramme(valeurs, nbCouleurs);
    e.nbBandes = n;
    double maximum = 0;
    double total = 0;
    for (int b = 0; b < n; ++b) {
        double somme = 0;
        for (int k = 0; k < nbCouleurs; ++k)
            somme += ValeurFinie(valeurs[b * nbCouleurs + k]);
        maximum = qMax(maximum, somme);
        total += somme;
    }
    // A null total, or only negative bands: a scale of 1, never a division by zero.
    if (total == 0 || maximum <= 0)
        maximum = 1;
    e.maximum = qMin(maximum, kMaximumEchelle);
    int const bandesHauteur = n == 0 ? 5 : n;
    e.hauteur = qMax((bandesHauteur - 1) * mesures.espacementBande + bandesHauteur * mesures.largeurBande +
                         mesures.margeBottom + mesures.margeTop,
                     mesures.margeBottom + mesures.margeTop + mesures.largeurBande);
    // The height and maximum are already set here; the painting stops on the flag.
    if (largeurGraphique < 0) {
        e.dessinable = false;
        return e;
    }
    double const M = e.maximum;
    int64_t S = std::llround(std::ceil(M));
    double const lw = largeurEtiquette(S);
    // The last label is centred on the end of the axis, so half its width is kept free.
    double A = qMax(largeurGraphique - lw * 0.5, 0.0);
    int64_t t = static_cast<int64_t>(std::floor(A / (lw + 10)));
    // Each label needs its width plus 10 pixels. Limiting t to S keeps the step at one or more,
    // and 12 is the ceiling.
    t = qMin<int64_t>(qMin<int64_t>(t, S), 12);
    if (t > 0) {
        int64_t const moitie = t / 2;
        // Prefers a count that divides S exactly, without going down to half: for S = 100 and t =
        // 9 it settles on 5, a step of 20.
        for (int64_t candidat = t; candidat > moitie; --candidat)
            if (S % candidat == 0) {
                t = candidat;
                break;
            }
        int64_t const P = static_cast<int64_t>(std::ceil(M / static_cast<double>(t)));
        S = static_cast<int64_t>(std::ceil(M / static_cast<double>(P))) * P;
        t = S / P;
        // S may have grown, so its label is measured again.
        A = qMax(largeurGraphique - largeurEtiquette(S) * 0.5, 0.0);
    }
    e.fin = S;
    e.graduations = static_cast<int>(t);
    e.disponible = A;
    double L = S > 0 ? M / static_cast<double>(S) * A : 0;
    // With no room left for the axis, one pixel keeps the band lengths positive.
    if (!(L > 0))
        L = 1;
    e.longueur = L;
    return e;
}

std::vector<int64_t> Histogramme::ValeursGraduations(Echelle const &echelle)
{
    std::vector<int64_t> v;
    // An end of 24 with 8 graduations gives 3, 6, 9 and so on up to 24.
    for (int i = 1; i <= echelle.graduations; ++i)
        v.push_back(std::llround(static_cast<double>(echelle.fin) * i / echelle.graduations));
    return v;
}

std::vector<Histogramme::Bande> Histogramme::CalculeBandes(QList<double> const &valeurs, int nbCouleurs,
                                                           Echelle const &echelle, Mesures const &mesures,
                                                           int portion)
{
    std::vector<Bande> bandes;
    int const n = NombreDeBandesHistogramme(valeurs, nbCouleurs);
    // Whole bands appear one after the other as the portion grows: 7 bands at 50 percent give 3.
    // The product is taken in 64 bits.
    int const dessinees = static_cast<int>(static_cast<int64_t>(n) * qBound(0, portion, 100) / 100);
    double const M = echelle.maximum;
    double const L = echelle.longueur;
    for (int b = 0; b < dessinees; ++b) {
        Bande bande;
        double const y = (mesures.largeurBande + mesures.espacementBande) * b + mesures.margeTop;
        double somme = 0;
        for (int k = 0; k < nbCouleurs; ++k)
            somme += ValeurFinie(valeurs[b * nbCouleurs + k]);
        if (somme > 0) {
            double const l = somme / M * L;
            // A band shorter than 2 pixels is stretched to 2, and its segments by the same factor:
            // a length of 0.5 gives a factor of 4.
            double const facteur = l < 2 ? 2 / l : 1;
            bande.rectangleDossier = QRectF(0, y, qMax(l, 2.0), mesures.largeurBande);
            double x = 0;
            for (int j = 0; j < nbCouleurs; ++j) {
                double const v = ValeurFinie(valeurs[b * nbCouleurs + j]);
                if (v <= 0)
                    continue;
                double const u = v / M * L * facteur;
                bande.segments.emplace_back(QRectF(x, y, u, mesures.largeurBande), j);
                // Each zone is L wide from the segment's start, so short bands stay easy to hit,
                // and half the spacing above and below makes neighbouring zones meet.
                bande.zoneClic = bande.zoneClic.united(QRectF(x, y - mesures.espacementBande * 0.5, L,
                                                              mesures.largeurBande + mesures.espacementBande));
                x += u;
            }
        }
        // A band without a positive sum is added too, with empty rectangles, so that positions in
        // the result remain band numbers.
        bandes.push_back(std::move(bande));
    }
    return bandes;
}

void Histogramme::paintEvent(QPaintEvent *)
{
    // Cleared before the early return, so a widget too narrow to draw keeps no old click zones.
    rectanglesBandes.clear();
    QPainter peintre(this);
    peintre.setPen(couleurAxe);
    int const k = static_cast<int>(couleurs.size());
    ActualiseNombreDeBandes();
    Echelle const e = CalculeEchelle(valeurs, k, DonneLargeurGraphique(), mesures,
                                     [this](int64_t v) { return LargeurEtiquette(v); });
    if (!e.dessinable)
        return;
    double const H = e.hauteur;
    double const A = e.disponible;
    // Graduations and labels wait until the bands are all shown.
    if (avecGraduations && portion >= 100) {
        peintre.setFont(police);
        QFontMetrics const fm(police);
        std::vector<int64_t> const etiquettes = ValeursGraduations(e);
        for (int i = 1; i <= e.graduations; ++i) {
            // Half a pixel centres the one-pixel lines on the pixel grid.
            double const x = static_cast<double>(i) / e.graduations * A + 0.5;
            peintre.drawLine(QPointF(x, H + 0.5), QPointF(x, H + 4.5));
            QString const texte = NombreFormateHistogramme(etiquettes[static_cast<std::size_t>(i - 1)]);
            peintre.drawText(QPointF(x - fm.boundingRect(texte).width() * 0.5, H + fm.height()), texte);
        }
    }
    peintre.save();
    QColor const bordure = ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurHistogrammeBordureBande"));
    for (Bande const &bande : CalculeBandes(valeurs, k, e, mesures, portion)) {
        if (!bande.segments.empty()) {
            peintre.setPen(couleurAxe);
            peintre.fillRect(bande.rectangleDossier, QColor(0, 0, 0, 70));
            for (auto const &[rect, j] : bande.segments) {
                QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
                gradient.setColorAt(0, couleurs[j].haut);
                gradient.setColorAt(1, couleurs[j].bas);
                peintre.setPen(bordure);
                peintre.setBrush(gradient);
                peintre.drawRects(&rect, 1);
            }
        }
        // Empty zones are kept as well, because the position in this list is the index a click
        // reports.
        rectanglesBandes.append(bande.zoneClic);
    }
    peintre.restore();
    peintre.save();
    QPen axe = peintre.pen();
    axe.setColor(couleurAxe);
    peintre.setPen(axe);
    // The vertical axis grows with the portion; the horizontal one appears at 100.
    peintre.drawLine(QPointF(0.5, 0), QPointF(0.5, portion * H / 100));
    if (portion >= 100)
        peintre.drawLine(QPointF(0.5, H + 0.5), QPointF(A + 0.5, H + 0.5));
    peintre.restore();
}

void Histogramme::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (evenement->button() != Qt::LeftButton)
        return;
    // A left click outside the zones reports -1, which clears the selection. An empty zone
    // contains no point, so a null band cannot be chosen.
    int index = -1;
    for (qsizetype i = 0; i < rectanglesBandes.size(); ++i)
        if (rectanglesBandes[i].contains(evenement->position())) {
            index = static_cast<int>(i);
            break;
        }
    ClicSurBoutonSurligneErrStats(index);
}
