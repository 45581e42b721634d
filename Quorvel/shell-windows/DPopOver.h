#pragma once

// The speech-bubble pop-over: a small frameless window that floats beside a
// point of its parent window and points at it with a triangular arrow. It shows
// a content view (a DVuePopOver), paints a rounded body with a soft shadow and
// a border in the theme's colours, stays on the screen (flipping above the
// anchor when there is no room below), follows the parent window when it is
// dragged, and closes on a click in the parent outside it, on Escape, on typing
// (the key goes on to the parent) and when its screen or the screen's scaling
// changes. Closing hides it; its owner deletes it, which deletes the view.
//
// The arithmetic of the placement and of the drawing is in the pure functions
// below, which the widget calls.
//
// GUI thread only.

#include <QColor>
#include <QLineF>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"

class QBoxLayout;

// The abstract content view: a vertical box layout with a background colour,
// which the pop-over fills its body and arrow with.
class DVuePopOver : public QVBoxLayout {
    Q_OBJECT

public:
    explicit DVuePopOver(QColor couleurFond);
    ~DVuePopOver() override;

    QColor const &DonneCouleurFond() const { return couleurFond; }

    // Two operations the subclass defines for its own owner; the pop-over
    // never calls them.
    virtual void PrepareContenu() = 0;
    virtual void ViderContenu() = 0;
    // The pop-over paints nothing while this is false.
    virtual bool EstPretePourAffichage() const = 0;
    virtual void NotifieFermeture() = 0;
    virtual UniChaine DonneTexteSelectionne() const = 0;
    virtual void CopieSelection() = 0;

signals:
    void SignalBloqueFermetureClic();
    void SignalDebloqueFermetureClic();
    void SignalFermePopOver();
    void SignalCtrlC();

private:
    QColor couleurFond;
};

// --- Geometry ---------------------------------------------------------------

// Directions: the pop-over below the anchor (arrow on its top edge), to its
// right (arrow on its left edge), above it (arrow on its bottom edge).
enum eDirectionPopOver : int { kPopOverDessous = 0, kPopOverADroite = 1, kPopOverDessus = 3 };

inline constexpr int kDecalageFlecheDefaut = 25;
inline constexpr int kEspaceFleche = 10;

struct GeometriePopOver {
    int direction = kPopOverDessous;
    QPoint position;             // the window's top-left corner
    QPoint ancre;                // the point the arrow's tip designates (global)
    QSize tailleAncre;           // the rectangle pointed at
    int decalageFleche = kDecalageFlecheDefaut;
};

// The position when showing: to the right, (anchor x + 10, anchor y − arrow
// offset); below, (anchor x − arrow offset, anchor y); above, unchanged.
void PlacePourAffichagePopOver(GeometriePopOver &geometrie);
// The adjustment after showing and after each resize, in the available area of
// the parent's screen, for a window of that size. True when the pop-over
// flipped from below to above (the caller moves the arrow's spacing to the
// bottom of its layout).
bool AjusteGeometriePopOver(GeometriePopOver &geometrie, QRect const &disponible, QSize const &taille);
// The body rectangle of a widget of that size, in that direction.
QRectF RectangleCorpsPopOver(int direction, QSize const &taille);
// The arrow's three points, its joint with the body and its two highlight lines.
QPolygonF FlechePopOver(int direction, int decalage, QSize const &taille);
QLineF JointFlechePopOver(int direction, int decalage, QSize const &taille);
QLineF RefletFlechePopOver(int direction, int decalage, QSize const &taille, int cote);

// --- The window -------------------------------------------------------------

class DPopOver : public QWidget {
    Q_OBJECT

public:
    static constexpr char const kVariableCouleurBordure[] = "couleurLaCouleurBordurePopOver";
    static constexpr char const kVariableCouleurOmbre[] = "couleurLaCouleurOmbrePopOver";
    static constexpr int kDelaiBlocageClicMs = 500;

    // The two texts are not kept; the view becomes the pop-over's; direction 0
    // (below) or 1 (to the right).
    DPopOver(QString const &nom, QString const &classe, DVuePopOver *vue, QWidget *parent, int direction);
    ~DPopOver() override;

    // Shows the pop-over pointing at the anchor (global coordinates).
    void AffichePopOver(QPoint ancre, QSize tailleAncre);
    void MetsFermetureSurRedimensionnement(bool fermer) { fermetureSurRedimensionnement = fermer; }
    // The context menu about to pop up over the pop-over: its clicks never close it.
    void MetsMenuContextuel(QWidget *menu) { menuContextuel = menu; }
    void CopieSelection();
    UniChaine DonneTexteSelectionne() const;

    GeometriePopOver const &DonneGeometrie() const { return geometrie; }
    int DonneDirection() const { return geometrie.direction; }
    DVuePopOver *DonneVue() const { return vue; }
    bool EstFermetureClicBloquee() const { return fermetureClicBloquee; }

public slots:
    void PriseBloqueFermetureClic();
    void PriseDebloqueFermetureClic();
    void PriseFermeToi();
    void PriseCopierDepuisVue();

signals:
    void SignalFermay();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void keyPressEvent(QKeyEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void closeEvent(QCloseEvent *evenement) override;

private:
    void ConstruisDisposition();
    void AjustePosition();
    QWidget *FenetreParente() const;
    QRect ZoneDisponible() const;

    int derniereHauteur = 0;
    GeometriePopOver geometrie;
    bool parentDeplace = false;
    bool fermeParClavier = false;
    bool fermetureSurRedimensionnement = false;
    bool fermetureClicBloquee = false;
    DVuePopOver *vue;
    QBoxLayout *disposition = nullptr;
    QPoint positionParent;
    QPoint positionCourante;
    QPointer<QWidget> menuContextuel;
    QPointer<QWidget> fenetreSuivie;
};
