/*
 * Draws a pie of slices, finds the slice under the mouse and slides the selected one out.
 * AjoutePointe fills the list and the total. From these, paintEvent walks the slices starting at
 * angleDepart, taking each share away from the running angle, and stores the radius that
 * IndexAuPoint later tests against. A click only emits a signal; SetSelectedIndex then swaps label
 * kinds and starts animations, whose frames write a slice's extraction and repaint the pie. Angles
 * used for drawing are Qt's, positive counterclockwise, so a slice's end is below its start; hit
 * testing works in clockwise degrees.
 */
#include "libguikit/composites/Tarte.h"

#include <cmath>

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/LocalisationGui.h"
#include "libguikit/core/ModulateurFont.h"

namespace {

constexpr double kPiTarte = 3.14159265358979323846;

double RadiansTarte(double degres)
{
    return degres * kPiTarte / 180.0;
}

QString PourcentageTarte(double part)
{
    return UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationGui(), DonneLocaleGui(), part, 1, false);
}

QString NombreTarte(int valeur)
{
    return UniChaine::DonneNombreFormatay(Traductions::DonneLocalePourApplicationCourante(), valeur);
}

} // namespace

namespace geometrie_tarte {

double Rayon(int largeur, int hauteur)
{
    // The halves are integer divisions: 301 by 200 gives min(150, 100) − 16 = 84. The lower bound
    // is applied last and wins on a tiny widget: 60 by 60 gives 14, raised to 34.
    double r = qMin(largeur / 2, hauteur / 2) - Tarte::DonneMarge();
    r = qMin(r, 284.0);
    return qMax(r, 34.0);
}

double AngleAuPoint(int dx, int dy, double angleDepart)
{
    // The arctangent of the absolute values gives 0 to 90 degrees, which the branches below unfold
    // by quadrant, y pointing down. The point (−10, 10) gives 45, then 135. A dx of 0 is taken
    // apart to avoid dividing by zero: (0, −10) gives 90, then 270, the top of the pie.
    double a = dx == 0 ? 90.0 : std::atan(std::abs(static_cast<double>(dy)) / std::abs(static_cast<double>(dx))) *
                                    180.0 / kPiTarte;
    if (dx >= 0 && dy < 0)
        a = 360 - a;
    else if (dx < 0 && dy >= 0)
        a = 180 - a;
    else if (dx < 0 && dy < 0)
        a = 180 + a;
    // The first slice starts at angleDepart counterclockwise, so adding it turns a screen angle
    // into the distance travelled clockwise from that start. With −30, a point at 30 degrees
    // becomes 0, the beginning of the first slice. The starting angle is never positive, hence a
    // wrap in one direction only.
    a += angleDepart;
    while (a < 0)
        a += 360;
    return a;
}

// Accumulates the slice ends and returns the first range holding the angle. Values 3, 4 and 3 over
// a total of 10 end near 108, 252 and 360, so 100 gives 0 and 200 gives 1. Both bounds are
// inclusive: an angle exactly on a border goes to the earlier slice.
int IndexAAngle(std::vector<int> const &valeurs, int64_t total, double angle)
{
    if (total == 0)
        return -1;
    double h = 0;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        double const e = static_cast<double>(valeurs[i]) / static_cast<double>(total) * 360 + h;
        if (h <= angle && angle <= e)
            return static_cast<int>(i);
        h = e;
    }
    return -1;
}

// The height returned is positive upwards, as in trigonometry, so callers subtract it from a
// screen y. From 0 to −90 with a distance of 8, the bisector is −45 degrees and the result is (6,
// −6), which moves the slice right and down.
QSize Decalage(double debut, double fin, double distance)
{
    // A slice without any span has no direction to slide in and stays at the centre.
    if (fin - debut == 0)
        return {0, 0};
    double const m = RadiansTarte((fin - debut) * 0.5 + debut);
    return {static_cast<int>(std::lround(std::cos(m) * distance)),
            static_cast<int>(std::lround(std::sin(m) * distance))};
}

QRect PlaceEtiquette(QSize taille, QPoint centre, double rayon, double debut, double fin, double extraction,
                     QRect const &zone)
{
    // The 8 must match the distance used in drawAvecCentre, or the label would drift away from its
    // slice as it slides out.
    QSize const o = extraction > 0 ? Decalage(debut, fin, 8) : QSize(0, 0);
    double const m = RadiansTarte((fin - debut) * 0.5 + debut);
    QRect rect;
    // Tries about 150 positions along the bisector, one hundredth of the radius apart: with a
    // radius of 100 the label centre is 75 pixels out, then 74, and so on through the centre to
    // the opposite side.
    for (double d = 0.75; d > -0.75; d -= 0.01) {
        QSize p = fin == debut ? QSize(0, 0)
                               : QSize(static_cast<int>(std::lround(rayon * d * std::cos(m))),
                                       static_cast<int>(std::lround(rayon * d * std::sin(m))));
        if (extraction > 0) {
            p.rwidth() += static_cast<int>(o.width() * extraction);
            p.rheight() += static_cast<int>(o.height() * extraction);
        }
        rect = QRect(static_cast<int>(p.width() + centre.x() - taille.width() * 0.5),
                     static_cast<int>(centre.y() - p.height() - taille.height() * 0.5), taille.width(),
                     taille.height());
        // The strict form of contains also refuses a label that touches the edge of the zone. When
        // no position fits, the last one tried is returned.
        if (zone.contains(rect, true))
            break;
    }
    return rect;
}

double TourneAngle(double angle, int delta)
{
    // One usual wheel notch of 120 turns the pie by 2.4 degrees. Starting from 0 it becomes 362.4
    // in the first loop, then 2.4 and −357.6 in the second.
    angle += delta / 50.0;
    // Subtracting 360 from an infinite angle leaves it infinite, so the second loop would not end.
    if (!std::isfinite(angle))
        return 0;
    // Into (−360, 0]: above 360 first, then down.
    do
        angle += 360;
    while (angle <= 360);
    while (angle > 0)
        angle -= 360;
    return angle;
}

} // namespace geometrie_tarte

PointeDeTarte::PointeDeTarte(Tarte *tarte) : QWidget(tarte), tarte(tarte)
{
    // A slice holds data and drawing routines for the pie, which paints it itself. Hidden
    // explicitly, it does not appear as a child widget when the pie is shown.
    hide();
}

PointeDeTarte::~PointeDeTarte() = default;

// Stopping a timeline does not emit finished, so a replaced animation cannot force its end state
// on the slice. Passing the timeline already held leaves it running.
void PointeDeTarte::AssocieUneAnimation(QTimeLine *nouvelle)
{
    if (animation != nullptr && animation != nouvelle) {
        animation->stop();
        // Deferred because PriseTermineAnimation comes here from the timeline's own finished
        // signal, where deleting it at once would destroy the sender during its emission.
        animation->deleteLater();
    }
    animation = nouvelle;
}

double PointeDeTarte::Part() const
{
    if (tarte == nullptr || tarte->DonneTotal() == 0)
        return 0;
    return static_cast<double>(valeur) / static_cast<double>(tarte->DonneTotal());
}

bool PointeDeTarte::TexteEstAffichay() const
{
    return AffichaySelonSeuil(0.02);
}

// The threshold is strict, and a slice that has slid out, even partly, passes whatever its share.
bool PointeDeTarte::AffichaySelonSeuil(double seuil) const
{
    return Part() > seuil || extraction != 0;
}

// Tells whether the number is drawn on the slice, and so whether the tooltip has to carry it. A
// share of 2% is 7.2 degrees; a name and a number on two lines need more than 5%, or 18 degrees. A
// slice that is out shows its number whatever its size.
bool PointeDeTarte::CardinalitayEstAffichay() const
{
    if (extraction != 0)
        return true;
    double const part = Part();
    if (part <= 0.02)
        return false;
    switch (etiquette) {
    case kPourcentage:
    case kValeur:
        return true;
    case kNomEtPourcentage:
    case kNomEtValeur:
        return part > 0.05;
    default:
        return false;
    }
}

// Completes the tooltip with the number the label leaves out. A 4% slice of kind kNomEtPourcentage
// shows only its name, so the percentage is added here on a new line; at 6% nothing is added.
UniChaine PointeDeTarte::DonneChaineTooltip() const
{
    QString texte = tooltip;
    if (!CardinalitayEstAffichay()) {
        if (etiquette == kPourcentage || etiquette == kNomEtPourcentage)
            texte += u'\n' + PourcentageTarte(Part());
        else if (etiquette == kValeur || etiquette == kNomEtValeur)
            texte += u'\n' + NombreTarte(valeur);
    }
    return UniChaine(texte);
}

QString PointeDeTarte::DonneTexteEtiquette(double part) const
{
    switch (etiquette) {
    case kPourcentage:
        return PourcentageTarte(part);
    case kNom:
        return nom;
    case kNomEtPourcentage:
        if (!CardinalitayEstAffichay())
            return nom;
        // The text given through MetsChainePct replaces the computed percentage for this kind
        // only.
        return nom + u'\n' + (textePourcentage.Longueur() > 0 ? QString(textePourcentage) : PourcentageTarte(part));
    case kValeur:
        return NombreTarte(valeur);
    case kNomEtValeur:
        return CardinalitayEstAffichay() ? nom + u'\n' + NombreTarte(valeur) : nom;
    default:
        return {};
    }
}

QSize PointeDeTarte::offsetPourExtraireDeLaTarteAvecAngleDeDepart(double debut, double fin, double distance)
{
    return geometrie_tarte::Decalage(debut, fin, distance);
}

void PointeDeTarte::drawAvecCentre(QPoint centre, double r0, double debut, double fin, QPainter &peintre,
                                   bool ombre, int alpha, int decalage) const
{
    // Slices under a tenth of a degree are not drawn: 1 out of 4000 spans 0.09 degree.
    if (std::abs(fin - debut) < 0.1)
        return;
    QPointF c = centre;
    if (extraction > 0) {
        QSize const o = geometrie_tarte::Decalage(debut, fin, 8);
        // The slide is proportional to the extraction, and y is subtracted because Decalage counts
        // upwards.
        c = QPointF(std::round(centre.x() + o.width() * extraction), std::round(centre.y() - o.height() * extraction));
    }
    double const r = r0 + decalage;
    QRectF rect(c.x() - r, c.y() - r, 2 * r, 2 * r);
    if (ombre) {
        peintre.setPen(QColor(0, 0, 0, 0));
        peintre.setBrush(QColor(0, 0, 0, alpha));
        // The rectangle was enlarged by decalage on all sides; moving its left and top edges back
        // leaves growth only to the right and the bottom. With a radius of 100 and an offset of 6
        // it runs from −100 to +106 on both axes, like a light from the top left.
        rect.setLeft(rect.left() + decalage);
        rect.setTop(rect.top() + decalage);
    } else {
        peintre.setPen(QPen(couleur));
        peintre.setBrush(couleur);
    }
    // drawPie counts in sixteenths of a degree and turns clockwise for a negative span: 3 out of
    // 10 is −108 degrees, passed as −1728.
    peintre.drawPie(rect, static_cast<int>(std::lround(debut * 16)), static_cast<int>(std::lround((fin - debut) * 16)));
}

void PointeDeTarte::drawEtiquetteAvecCentre(QPoint centre, double rayon, double debut, double fin,
                                            QPainter &peintre) const
{
    if (std::abs(fin - debut) < 0.1 || (Part() <= 0.02 && extraction == 0))
        return;
    // Both angles are zero or negative and the end is the further one, so the difference of
    // absolute values is the span: −30 to −138 gives 108 / 360 = 0.3.
    double const part = (std::abs(fin) - std::abs(debut)) / 360;
    QString const texte = DonneTexteEtiquette(part);
    if (texte.isEmpty())
        return;
    // This label is never shown: it carries the text and font and measures them for
    // drawAttributedString.
    QLabel etiquetteTexte;
    etiquetteTexte.setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    etiquetteTexte.setContentsMargins(0, 0, 0, 0);
    etiquetteTexte.setText(texte);
    // The size grows from 8 to 9 while the slice slides out.
    etiquetteTexte.setFont(RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixels(
        1.0 * extraction + 8.0, QStringLiteral("Arial")));
    drawAttributedString(etiquetteTexte, centre, rayon, debut, fin, peintre);
}

void PointeDeTarte::drawAttributedString(QLabel &etiquetteTexte, QPoint centre, double rayon, double debut,
                                         double fin, QPainter &peintre) const
{
    if (std::abs(fin - debut) < 0.1 || tarte == nullptr)
        return;
    QRect const rect = geometrie_tarte::PlaceEtiquette(etiquetteTexte.minimumSizeHint(), centre, rayon, debut, fin,
                                                       extraction, tarte->rect());
    // The dark copy, one pixel right and down, must come first so that the white text lies over it
    // and stays readable on light colours.
    peintre.setFont(etiquetteTexte.font());
    peintre.setPen(QColor(63, 63, 63, 255));
    peintre.drawText(rect.translated(1, 1), Qt::AlignHCenter | Qt::AlignVCenter, etiquetteTexte.text());
    peintre.setPen(Qt::white);
    peintre.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, etiquetteTexte.text());
}

// Starts with three sample slices adding up to 10. They stay until InitTarte is called, so slices
// added without it come after them.
Tarte::Tarte(QWidget *parent) : QWidget(parent)
{
    struct Exemple {
        char const *nom;
        int valeur;
        char const *couleur;
    };
    for (Exemple const &e : {Exemple{"Rouge", 3, "#C7423F"}, Exemple{"Vert-Fushia", 4, "#6EA35B"},
                             Exemple{"Bleu", 3, "#3E6A9A"}}) {
        auto *p = new PointeDeTarte(this);
        p->MetsChaine(QString::fromUtf8(e.nom));
        p->MetsValeur(e.valeur);
        p->MetsCouleur(QColor(QString::fromLatin1(e.couleur)));
        AjoutePointe(p);
    }
    setMinimumSize(static_cast<int>(HauteurMinimale()), static_cast<int>(HauteurMinimale()));
    setMaximumSize(632, 632);
    // The pie filters its own events: tooltips are answered in eventFilter.
    installEventFilter(this);
}

Tarte::~Tarte() = default;

// Forgets the slices without deleting them; they remain children of the pie. The selected index is
// kept, so that AjoutePointe can put the slice refilled at that place straight into its extracted
// position.
void Tarte::InitTarte()
{
    pointes.clear();
    total = 0;
}

void Tarte::AjoutePointe(PointeDeTarte *pointe)
{
    if (pointe == nullptr)
        return;
    // The value is added as it is now, so it must be set before the slice is handed over.
    total += pointe->DonneValeur();
    pointes.append(pointe);
    if (pointes.size() - 1 == indexSelection)
        pointe->MetsPourcentageExtraction(1);
}

PointeDeTarte *Tarte::Pointe(int index) const
{
    return index >= 0 && index < pointes.size() ? pointes[index] : nullptr;
}

void Tarte::RestaureEtiquette(PointeDeTarte *pointe)
{
    // The kind the slice had before its selection comes back, whatever it was.
    pointe->MetsEtiquette(etiquetteSauvee);
    etiquetteSauvee = 0;
}

void Tarte::SetSelectedIndex(int index, bool anime)
{
    int ancien = indexSelection;
    int const nombre = DonneNombreDePointe();
    // Selecting the current slice again clears the selection, as does an index past the end.
    if (index == ancien || index >= nombre)
        index = -1;
    // The pie may have been refilled with fewer slices since the last selection, leaving an index
    // that designates nothing.
    if (ancien >= nombre) {
        ancien = -1;
        indexSelection = -1;
    }
    PointeDeTarte *vieille = Pointe(ancien);
    TranslationAnimation *retour = nullptr;
    if (vieille != nullptr) {
        // There is one place for a saved label kind, so the old slice must get its own back before
        // the new slice's is stored.
        RestaureEtiquette(vieille);
        if (anime)
            retour = new TranslationInverseAnimation(this, vieille, 0.25);
        else
            vieille->MetsPourcentageExtraction(0);
    }
    if (PointeDeTarte *nouvelle = Pointe(index)) {
        etiquetteSauvee = nouvelle->DonneEtiquette();
        // Adds the name to what the label shows: kPourcentage (1) becomes kNomEtPourcentage (17),
        // and kValeur (256) becomes kNomEtValeur (272).
        nouvelle->MetsEtiquette(nouvelle->DonneEtiquette() | PointeDeTarte::kNom);
        if (anime) {
            auto *aller = new TranslationAnimation(this, nouvelle, 0.5);
            if (retour != nullptr)
                retour->DebuteAnimation();
            aller->DebuteAnimation();
        } else {
            nouvelle->MetsPourcentageExtraction(1);
        }
    } else if (retour != nullptr) {
        retour->DebuteAnimation();
    }
    indexSelection = index;
}

void Tarte::AnimationTerminay()
{
    if (QObject *emetteur = sender())
        emetteur->deleteLater();
}

int Tarte::IndexAuPoint(QPoint const &point) const
{
    if (total == 0)
        return -1;
    int const dx = point.x() - width() / 2;
    int const dy = point.y() - height() / 2;
    // The radius is the one stored by the last paint, 34 before the first. Distance and angle are
    // taken from the pie's centre, without following a slice that has slid out.
    if (std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) > rayon)
        return -1;
    std::vector<int> valeurs;
    for (PointeDeTarte const *p : pointes)
        valeurs.push_back(p->DonneValeur());
    return geometrie_tarte::IndexAAngle(valeurs, total, geometrie_tarte::AngleAuPoint(dx, dy, angleDepart));
}

bool Tarte::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == this && evenement->type() == QEvent::ToolTip) {
        auto *aide = static_cast<QHelpEvent *>(evenement);
        PointeDeTarte const *p = Pointe(IndexAuPoint(aide->pos()));
        // The name bit is present in kNom and both combined kinds. As selection adds it, the
        // selected slice shows no tooltip either.
        if (p == nullptr || (p->DonneEtiquette() & PointeDeTarte::kNom) != 0)
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), p->DonneChaineTooltip());
        return true;
    }
    return QWidget::eventFilter(objet, evenement);
}

void Tarte::mousePressEvent(QMouseEvent *evenement)
{
    int const index = IndexAuPoint(evenement->position().toPoint());
    // Clicking the selected slice asks for −1, and so does a click outside the pie.
    Q_EMIT SelectionChangay(index == indexSelection ? -1 : index);
}

void Tarte::wheelEvent(QWheelEvent *evenement)
{
    // Both modifiers and no other are required; otherwise the base class gets the event, so an
    // enclosing scroll area can still scroll.
    if (evenement->modifiers() != (Qt::ControlModifier | Qt::ShiftModifier)) {
        QWidget::wheelEvent(evenement);
        return;
    }
    angleDepart = geometrie_tarte::TourneAngle(angleDepart, evenement->angleDelta().y());
    update();
}

void Tarte::paintEvent(QPaintEvent *)
{
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    // Stored in the member because IndexAuPoint must test clicks against the circle actually
    // drawn.
    rayon = geometrie_tarte::Rayon(width(), height());
    QPoint const centre(width() / 2, height() / 2);
    struct Passe {
        bool ombre;
        int alpha;
        int decalage;
    };
    static constexpr Passe kPasses[] = {{true, 60, 2}, {true, 55, 4}, {true, 50, 6}, {false, 255, 0}};
    // Without values a grey disc stands in for the slices; returning here also keeps the divisions
    // by total below from running on zero.
    if (total == 0) {
        PointeDeTarte disque(this);
        disque.MetsCouleur(Qt::lightGray);
        for (Passe const &p : kPasses)
            disque.drawAvecCentre(centre, rayon, 0, 360, peintre, p.ombre, p.alpha, p.decalage);
        return;
    }
    // Calls the action for each slice with its two angles, each starting where the previous ended:
    // 3, 4 and 3 from 0 give 0 to −108, −108 to −252 and −252 to −360. All passes share it, so
    // shadows, slices and labels line up.
    auto parcours = [&](auto &&action) {
        double s = angleDepart;
        for (PointeDeTarte const *p : std::as_const(pointes)) {
            double const fin = s - static_cast<double>(p->DonneValeur()) / static_cast<double>(total) * 360;
            action(p, s, fin);
            s = fin;
        }
    };
    qreal const ratio = devicePixelRatioF();
    std::vector<double> cle{static_cast<double>(width()), static_cast<double>(height()), ratio, angleDepart,
                            static_cast<double>(total)};
    // Colours and names are left out of the key because shadows are black and carry no text.
    // Anything new that changes a shadow's shape must be added here, or an old image would be
    // reused.
    for (PointeDeTarte const *p : std::as_const(pointes)) {
        cle.push_back(p->DonneValeur());
        cle.push_back(p->DonnePourcentageExtraction());
    }
    if (cle != cleOmbres || ombres.isNull()) {
        // Source-over is associative: the layers blended in a clear image
        // and the image over the widget give the pixels the layers drawn
        // over the widget one by one give.
        ombres = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        // The image is sized in device pixels, 300 by 300 for a 200 by 200 pie at ratio 1.5; the
        // ratio lets the painter keep using widget coordinates.
        ombres.setDevicePixelRatio(ratio);
        ombres.fill(Qt::transparent);
        QPainter peintreOmbres(&ombres);
        peintreOmbres.setRenderHint(QPainter::Antialiasing);
        for (Passe const &passe : kPasses)
            if (passe.ombre)
                parcours([&](PointeDeTarte const *p, double debut, double fin) {
                    p->drawAvecCentre(centre, rayon, debut, fin, peintreOmbres, true, passe.alpha, passe.decalage);
                });
        cleOmbres = std::move(cle);
    }
    peintre.drawImage(QPoint(0, 0), ombres);
    for (Passe const &passe : kPasses)
        if (!passe.ombre)
            parcours([&](PointeDeTarte const *p, double debut, double fin) {
                p->drawAvecCentre(centre, rayon, debut, fin, peintre, false, passe.alpha, passe.decalage);
            });
    // Labels have their own walk after all the slices, so that a neighbouring slice cannot cover
    // them.
    parcours([&](PointeDeTarte const *p, double debut, double fin) {
        p->drawEtiquetteAvecCentre(centre, rayon, debut, fin, peintre);
    });
}

TranslationAnimation::TranslationAnimation(Tarte *tarte, PointeDeTarte *pointe, double secondes)
    : TranslationAnimation(tarte, pointe, secondes, false)
{
}

TranslationAnimation::TranslationAnimation(Tarte *tarte, PointeDeTarte *pointe, double secondes, bool inverse)
    : QObject(tarte), tarte(tarte), pointe(pointe),
      timeLine(new QTimeLine(static_cast<int>(std::lround(secondes * 1000)), this))
{
    double const e = pointe != nullptr ? pointe->DonnePourcentageExtraction() : 0;
    // Starts from where the slice stands, so an interrupted slide continues without a jump. At
    // 0.4, going out runs frames 40 to 100; going in runs 60 to 100, frame 60 being read back as
    // 0.4.
    int const debut = static_cast<int>(inverse ? std::lround(100 - e * 100) : std::lround(e * 100));
    timeLine->setFrameRange(debut, 100);
    // The slot is virtual, so the inverse animation receives the frames in its own version.
    connect(timeLine, &QTimeLine::frameChanged, this, &TranslationAnimation::PriseMetProgression,
            Qt::UniqueConnection);
    connect(timeLine, &QTimeLine::finished, this, &TranslationAnimation::PriseTermineAnimation, Qt::UniqueConnection);
    // A timeline discarded by a newer animation of the slice takes this one along.
    connect(timeLine, &QObject::destroyed, this, &QObject::deleteLater);
}

TranslationAnimation::~TranslationAnimation() = default;

void TranslationAnimation::PriseMetProgression(int image)
{
    // The slice may have been deleted while the timeline was running.
    if (pointe == nullptr)
        return;
    pointe->MetsPourcentageExtraction(image / 100.0);
    if (QWidget *parent = pointe->parentWidget())
        parent->repaint();
}

void TranslationAnimation::DebuteAnimation()
{
    if (pointe == nullptr)
        return;
    // Registered before starting, which first stops an animation still moving the same slice.
    pointe->AssocieUneAnimation(timeLine);
    timeLine->start();
}

void TranslationAnimation::PriseTermineAnimation()
{
    // Acts only while the slice still holds this timeline, so a superseded animation cannot
    // overwrite the newer one's position.
    if (pointe != nullptr && pointe->DonneAnimation() == timeLine) {
        // The last frame is reached: the slice keeps its end state.
        PriseMetProgression(timeLine->endFrame());
        pointe->AssocieUneAnimation(nullptr);
    }
    deleteLater();
}

// The direction is passed as a flag because the base constructor computes the start frame, before
// the overrides of this class take effect.
TranslationInverseAnimation::TranslationInverseAnimation(Tarte *tarte, PointeDeTarte *pointe, double secondes)
    : TranslationAnimation(tarte, pointe, secondes, true)
{
}

TranslationInverseAnimation::~TranslationInverseAnimation() = default;

void TranslationInverseAnimation::PriseMetProgression(int image)
{
    if (pointe == nullptr)
        return;
    // Reads the frames backwards: 60 gives 0.4 and 100 gives 0.
    pointe->MetsPourcentageExtraction((100 - image) / 100.0);
    if (QWidget *parent = pointe->parentWidget())
        parent->repaint();
}
