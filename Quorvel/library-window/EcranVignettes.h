#pragma once

// The illustrations screens of the library window as printing uses them: a
// screen of thumbnails (each a VignetteCollectionVue) and the screen of one
// illustration. Each thumbnail has a print mode (black text on the print style)
// and is prepared before it is drawn. The library window completes them; what
// is here draws the thumbnail's picture and caption, the screen's title and its
// caption, so that a screen prints before its window adds its own look.
//
// GUI thread only.

#include <utility>

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

class VignetteCollectionVue : public QWidget {
    Q_OBJECT

public:
    VignetteCollectionVue(QString legende, QImage image, QWidget *parent = nullptr);
    ~VignetteCollectionVue() override;

    virtual void MetsModeImpression(bool impression);
    bool EstEnModeImpression() const { return modeImpression; }
    // Prepares the caption and the picture for display (scaled once).
    virtual void PrepareAffichage();
    bool EstPreparee() const { return preparee; }

    QString const &DonneLegende() const { return legende; }
    QImage const &DonneImage() const { return image; }

private:
    QString legende;
    QImage image;
    bool modeImpression = false;
    bool preparee = false;
};

class EcranVignettes : public QWidget {
    Q_OBJECT

public:
    explicit EcranVignettes(QWidget *parent = nullptr);
    ~EcranVignettes() override;

    // Takes the thumbnail as a child.
    void AjouteVignette(VignetteCollectionVue *vignette);
    void MetsTitre(QString titre) { this->titre = std::move(titre); }
    void MetsLegende(QString legende) { this->legende = std::move(legende); }

    int DonneNombreVignettes() const { return static_cast<int>(vignettes.size()); }
    // Null out of range.
    VignetteCollectionVue *DonneVignette(int index) const;

    // The screen's title, left-aligned, as tall as the strip allows.
    virtual void DessineTitrePourImpression(QPainter &painter, QRect const &rectangle);
    // The caption text right-aligned at the bottom, its pixel size the strip's height.
    virtual void DessineLegendePourImpression(QPainter &painter, QRect const &rectangle);
    // Thumbnail index in the cell: the picture fitted above its caption.
    virtual void DessineVignettePourImpression(QPainter &painter, QRect const &cellule, int index, int resolution);

private:
    QList<VignetteCollectionVue *> vignettes;
    QString titre;
    QString legende;
};

class EcranVisuel : public QWidget {
    Q_OBJECT

public:
    EcranVisuel(QImage image, QString legende, QWidget *parent = nullptr);
    ~EcranVisuel() override;

    // Draws the illustration, fitted and centred, with its caption below it
    // (none when empty), the selection hidden while drawing.
    virtual void DessinePourImpression(QPainter &painter, QRect const &rectangle, int drapeau);

private:
    QImage image;
    QString legende;
};
