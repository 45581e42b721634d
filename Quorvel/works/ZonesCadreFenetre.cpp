/*
 * Tells what part of a window's frame lies under the cursor: a resize edge or corner, the title
 * bar, the maximise button or the client area. DonneZone tries the edges first, unless the window
 * is maximised, then the title zones and their children, and the first match decides. The window
 * and the cursor are in device pixels, while the title rectangles are relative to the window and
 * still have to be scaled by the ratio.
 */
#include "Quorvel/works/ZonesCadreFenetre.h"

#include <cmath>

namespace ZonesCadreFenetre {

namespace {

// A rectangle in window coordinates, in device pixels at the window's origin.
QRect EnPixels(QRect const &r, QPoint origine, double ratio)
{
    int const x = static_cast<int>(std::lround(r.x() * ratio));
    int const y = static_cast<int>(std::lround(r.y() * ratio));
    int const l = static_cast<int>(std::lround(r.width() * ratio));
    int const h = static_cast<int>(std::lround(r.height() * ratio));
    return QRect(origine.x() + x, origine.y() + y, l, h);
}

int DonneBord(Geometrie const &g, QPoint c)
{
    // At a ratio of 1.5 an edge is 10 pixels deep (10.5 cut down) and a corner reaches 20 pixels
    // along both sides.
    int const e = static_cast<int>(7 * g.ratio);
    int const coin = 2 * e;
    int const gauche = g.fenetre.x();
    int const haut = g.fenetre.y();
    int const droite = gauche + g.fenetre.width();
    int const bas = haut + g.fenetre.height();
    // A direction whose minimum and maximum are equal cannot be resized, so it has no edges;
    // barreOccupee turns off both directions.
    bool const horizontal = g.minimum.width() != g.maximum.width() && !g.barreOccupee;
    bool const vertical = g.minimum.height() != g.maximum.height() && !g.barreOccupee;
    int zone = 0;
    if (horizontal) {
        if (c.x() >= gauche && c.x() < gauche + e)
            zone = kGauche;
        if (c.x() >= droite - e && c.x() < droite)
            zone = kDroite;
    }
    if (vertical) {
        if (c.y() >= bas - e && c.y() < bas)
            zone = kBas;
        if (c.y() >= haut && c.y() < haut + e)
            zone = kHaut;
    }
    // Corners come after the edges because they overlap them and must replace their result. They
    // need both directions to be resizable.
    if (horizontal && vertical) {
        bool const aGauche = c.x() >= gauche && c.x() < gauche + coin;
        bool const aDroite = c.x() >= droite - coin && c.x() < droite;
        bool const enBas = c.y() >= bas - coin && c.y() < bas;
        bool const enHaut = c.y() >= haut && c.y() < haut + coin;
        if (aGauche && enBas)
            zone = kBasGauche;
        if (aDroite && enBas)
            zone = kBasDroite;
        if (aGauche && enHaut)
            zone = kHautGauche;
        if (aDroite && enHaut)
            return kHautDroite;
    }
    return zone;
}

} // namespace

int DonneZone(Geometrie const &g, QPoint curseur)
{
    if (!g.fenetre.contains(curseur))
        return kClient;
    if (!g.maximisee) {
        if (int const bord = DonneBord(g, curseur))
            return bord;
    }
    QPoint const origine = g.fenetre.topLeft();
    // At a ratio of 1 the rectangles are already in pixels: only the cursor
    // moves to window coordinates (this runs on every mouse move).
    bool const unitaire = g.ratio == 1.0;
    QPoint const relatif = curseur - origine;
    auto const contient = [&](QRect const &r) {
        return unitaire ? r.contains(relatif) : EnPixels(r, origine, g.ratio).contains(curseur);
    };
    for (ZoneTitre const &zone : g.zones) {
        if (!contient(zone.rect))
            continue;
        for (Enfant const &enfant : zone.enfants) {
            // A passive child is skipped, so a point on it still counts as title unless another
            // child there takes it.
            if (!enfant.passif && contient(enfant.rect))
                return enfant.boutonMax ? kBoutonMax : kClient;
        }
        return kTitre;
    }
    return kClient;
}

} // namespace ZonesCadreFenetre
