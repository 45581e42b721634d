/*
 * Calcule does the geometry without touching a widget or the preferences, while Place feeds it
 * stored values and the screen's free area, and Memorise writes the keys that Place reads back.
 */
#include "Quorvel/application/PlacementPriseEnMain.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Quorvel/preferences/PrefsQt.h"

namespace {

constexpr char16_t kCleXPriseEnMain[] = u"fenetres_DPI/PriseEnMain/X";
constexpr char16_t kCleYPriseEnMain[] = u"fenetres_DPI/PriseEnMain/Y";

} // namespace

namespace PlacementPriseEnMain {

QRect Calcule(QSize taille, int x, int y, QRect const &ecran)
{
    QRect rect(QPoint(x, y), taille);
    if (x == -1) {
        rect.moveCenter(ecran.center());
        // On a 1920x1080 screen at the origin, an 800x600 window is centred with its top at 240,
        // then lifted to 210.
        rect.moveTop(std::max(rect.top() - 30, 0));
    }
    // Fitted: a window larger than the screen keeps its top-left corner on it.
    if (rect.right() > ecran.right())
        rect.moveRight(ecran.right());
    if (rect.bottom() > ecran.bottom())
        rect.moveBottom(ecran.bottom());
    // Left and top are corrected last so that they win: a 2000-wide window at x 100 on a 1920-wide
    // screen is first pushed to -80, then brought back to 0.
    if (rect.left() < ecran.left())
        rect.moveLeft(ecran.left());
    if (rect.top() < ecran.top())
        rect.moveTop(ecran.top());
    return rect;
}

void Place(QWidget &fenetre)
{
    int x = -1;
    int y = 0;
    if (PrefsQt *prefs = PrefsQt::Instance()) {
        bool lu = false;
        int const valeurX = prefs->DonneValeur(UniChaine(kCleXPriseEnMain), -1).toInt(&lu);
        // A stored value that is not a number falls back to the default.
        x = lu ? valeurX : -1;
        int const valeurY = prefs->DonneValeur(UniChaine(kCleYPriseEnMain), 0).toInt(&lu);
        y = lu ? valeurY : 0;
    }
    QScreen *ecran = QGuiApplication::screenAt(QCursor::pos());
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    // The size includes the window frame, because move() also places the frame; the window is
    // never resized.
    fenetre.move(Calcule(fenetre.frameGeometry().size(), x, y, ecran->availableGeometry()).topLeft());
}

void Memorise(QPoint const &position)
{
    if (PrefsQt *prefs = PrefsQt::Instance()) {
        prefs->MetsValeur(UniChaine(kCleXPriseEnMain), position.x());
        prefs->MetsValeur(UniChaine(kCleYPriseEnMain), position.y());
    }
}

} // namespace PlacementPriseEnMain
