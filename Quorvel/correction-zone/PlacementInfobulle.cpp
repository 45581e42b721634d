/*
 * Works out where the bubble hangs and how large it is, without keeping state between calls. The
 * anchor is computed first from the detection's segments; the rectangle to keep clear is then
 * derived from that anchor. On the size side, the page's answer is checked before it is scaled and
 * cut to the limits.
 */
#include "Quorvel/correction-zone/PlacementInfobulle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QVariantMap>

namespace PlacementInfobulle {

// At ratio 1.25, a size of 101 gives 104: 102 and 103 make 127.5 and 128.75, while 104 makes 130.
// A size that is already whole still moves up, 100 also giving 104.
int AligneSurPixelsPhysiques(int taille, double ratio)
{
    if (ratio == 1.0 || !std::isfinite(ratio) || ratio <= 0.0)
        return taille;
    for (int candidat = taille + 1; candidat <= taille + 20; ++candidat) {
        double const produit = candidat * ratio;
        double const fraction = produit - std::floor(produit);
        // Rounding can leave a whole product just under or just over the integer, so both ends of
        // the fraction are accepted.
        if (fraction < 0.00001 || fraction > 0.99999)
            return candidat;
    }
    return taille;
}

namespace {

QRect Boite(SegmentTexte const &s) { return QRect(s.x, s.y, s.largeur, s.hauteur); }

} // namespace

Ancrage CalculeAncrage(EntreeAncrage const &e)
{
    Ancrage a;
    if (e.segments.isEmpty())
        return a;
    QRect r;
    QPoint p;
    if (!e.reformulation && e.curseur) {
        for (qsizetype i = e.segments.size() - 1; i >= 0; --i) {
            QRect const boite = Boite(e.segments[i]);
            if (boite.contains(*e.curseur) && boite.intersects(e.vue)) {
                r = boite;
                p.setX(i == 0 ? boite.x() : e.curseur->x() + 10);
                p.setY(boite.y() + boite.height());
                break;
            }
        }
    }
    // Reached with r empty when the pointer is not followed, is over no visible segment, or the
    // bubble is a rephrasing one.
    if (r.isEmpty()) {
        for (qsizetype i = e.segments.size() - 1; i >= 0; --i) {
            QRect const boite = e.reformulation ? e.segments[i].ligne : Boite(e.segments[i]);
            if (boite.intersects(e.vue)) {
                r = boite;
                break;
            }
        }
        // With no line in view, the first one serves only to compute the gap; the test further
        // down then returns an empty box.
        if (r.isEmpty())
            r = e.reformulation ? e.segments.front().ligne : Boite(e.segments.front());
        p = QPoint(r.x(), r.y() + r.height());
    }
    if (e.reformulation) {
        double const facteur = e.modeReformulation ? 1.0 / 1.4 : 1.1;
        a.ecartVertical = static_cast<int>(std::lround(r.height() * facteur));
        a.decalageHorizontal = 18;
        p.rx() += 18;
    } else {
        a.ecartVertical = static_cast<int>(std::lround(r.height() / 10.0)) + 2;
    }
    p.ry() += a.ecartVertical;
    if (r.isEmpty() || !r.intersects(e.vue))
        return Ancrage{QRect(), QPoint(), a.ecartVertical, a.decalageHorizontal};
    a.boite = r;
    a.point = p;
    return a;
}

QRect RectangleDetection(Ancrage const &ancrage, SegmentsTexte const &segments, bool reformulation)
{
    QRect d = ancrage.boite;
    if (reformulation && !segments.isEmpty()) {
        int haut = std::numeric_limits<int>::max();
        for (SegmentTexte const &s : segments)
            haut = std::min(haut, s.ligne.isValid() ? s.ligne.top() : s.y);
        // Only the top edge moves, so the rectangle grows: a top of 80 with a highest line at 40
        // becomes 40, the bottom unchanged. A segment without a valid line rectangle counts by its
        // own y.
        d.setTop(std::min(d.top(), haut));
    }
    return d;
}

std::optional<QSizeF> LisTailleContenu(QVariant const &reponse)
{
    if (reponse.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariantMap const carte = reponse.toMap();
    auto nombre = [&](char const *cle) -> std::optional<double> {
        auto const it = carte.constFind(QLatin1String(cle));
        if (it == carte.cend())
            return std::nullopt;
        QVariant const &v = it.value();
        int const type = v.typeId();
        if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong &&
            type != QMetaType::UInt && type != QMetaType::ULongLong && type != QMetaType::Float)
            return std::nullopt;
        double const d = v.toDouble();
        if (!std::isfinite(d) || d < 0.0)
            return std::nullopt;
        return d;
    };
    std::optional<double> const h = nombre("hauteur");
    std::optional<double> const w = nombre("largeur");
    if (!h || !w)
        return std::nullopt;
    return QSizeF(*w, *h);
}

TailleVue CalculeTailleVue(QSizeF contenu, double zoom, int hauteurZone, int largeurBarreDefilement,
                           QSize disponible)
{
    TailleVue t;
    // Clamped in floating point first, so that a huge answer cannot overflow.
    double const plafond = 1 << 20;
    double const h = std::min(contenu.height() * zoom, plafond);
    double const w = std::min(contenu.width() * zoom, plafond);
    int hauteur = static_cast<int>(h);
    int largeur = static_cast<int>(w) - 2;
    // A content of 300 by 400 at zoom 1.5 in a zone 800 high would be 600 high: it is cut to 400,
    // and the width becomes 448 plus the scroll bar. A zone height of 0 or less sets no limit.
    if (hauteurZone > 0 && hauteur > hauteurZone / 2) {
        t.defilable = true;
        hauteur = hauteurZone / 2;
        largeur += largeurBarreDefilement;
    }
    // An invalid size means no screen limit. A cut made here does not mark the view as scrollable.
    if (disponible.isValid()) {
        hauteur = std::min(hauteur, disponible.height());
        largeur = std::min(largeur, disponible.width());
    }
    // A content narrower than 2 pixels has gone negative by now and is raised to 0.
    t.taille = QSize(std::max(largeur, 0), std::max(hauteur, 0));
    return t;
}

} // namespace PlacementInfobulle
