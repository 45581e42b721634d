#pragma once

// The toolkit's tree view: a QTreeView that paints a message while it is empty,
// fits its column widths to its width when it is resized, and gets touch
// scrolling (DDefileurTactile) at its first show. The application style offers it
// some primitives to draw itself (GereDrawPrimitive). GUI thread only.

#include <QString>
#include <QStyle>
#include <QTreeView>

#include <vector>

#include "libguikit/ExportGuikit.h"

class DDefileurTactile;

// The pure arithmetic of column fitting: widths, resize modes and visibility of the
// sections in, widths and next column out.
namespace ajustement_colonnes {

struct Colonne {
    int largeur = 0;
    bool redimensionnable = true; // Interactive or Stretch
    bool cachee = false;
};

// Hands out |delta| pixels, one at a time, starting with column *suivante (wrapped
// to 0 past the last) and moving on after each column, taken or skipped. A column
// is skipped when it is not resizable, hidden, or (when shrinking) at the minimum
// section size. Ends when a full pass finds no column that can take a step.
LIBGUIKIT_EXPORT void Repartis(std::vector<Colonne> &colonnes, int delta, int tailleMin, int *suivante);

} // namespace ajustement_colonnes

class LIBGUIKIT_EXPORT DTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit DTreeView(QWidget *parent = nullptr);
    ~DTreeView() override;

    // Stores the message painted while the view has no row, and turns it on.
    void AfficheMessageSiVide(QString const &message);
    QString const &DonneMessageSiVide() const { return message; }
    // Turns column fitting on resize on or off.
    void MetsRedimensionnementAvecResizeEvent(bool actif);
    // The column that takes the next pixel of a fitting.
    int DonneColonneSuivante() const { return colonneSuivante; }
    // The touch scroller made at the first show; null before.
    DDefileurTactile *DonneDefileurTactile() const { return defileur; }

    // True when the view has drawn the primitive itself. This one returns false.
    virtual bool GereDrawPrimitive(QStyle::PrimitiveElement element, QStyleOption const *option, QPainter *painter,
                                   QWidget const *widget) const;

signals:
    // A zoom factor; owners relay a pinch zoom through it, the view never emits it.
    void SignalZoomTactile(double facteur);

protected:
    void paintEvent(QPaintEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    bool EstVide() const;

    bool defilementTactileInstalle = false;
    bool redimensionneColonnes = false;
    bool messageSiVide = false;
    QString message;
    int colonneSuivante = 0;
    DDefileurTactile *defileur = nullptr;
};
