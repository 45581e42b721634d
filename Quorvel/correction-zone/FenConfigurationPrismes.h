#pragma once

// The small always-on-top window in which the user chooses which prisms the
// favourites bar shows: a caption over the correction zone's list of prisms,
// each row drawn and toggled by TablePrismesDeleguay. The corrector window
// makes it once, shows it again on every request, and destroys it with itself;
// closing it only saves its geometry.
//
// GUI thread only.

#include <QStyledItemDelegate>

#include "Quorvel/shell-windows/FenModuleQt.h"

class IServicesZoneTexte;

class FenConfigurationPrismes : public FenModuleQt {
    Q_OBJECT

public:
    // The list is the current zone's; its model and items stay the caller's.
    FenConfigurationPrismes(ContextePerso *contexte, QWidget *parent, QWidget *liste);
    ~FenConfigurationPrismes() override;

    // ---- FenModule ----
    void Affiche() override;
    // Saves the geometry; the close event closes the window.
    bool Ferme(bool silencieux) override;

    // ---- FenModuleQt ----
    GeometrieFenetre DonneClesGeometrie(bool pourRetablir, bool ecranBasseResolution) override;
    QPoint DonnePositionSauvegardee() override;
    void SauvegardePosition(QPoint position) override;
    QSize DonneTailleMinimale() override { return QSize(0, 0); }

protected:
    void closeEvent(QCloseEvent *evenement) override;
};

// Draws a prism row (a check box ticked for a favourite, and the prism's name
// elided to the row) and toggles it on a release anywhere in the row. The
// rows hold the zone's prism nodes under role 257.
class TablePrismesDeleguay : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr double kZoomMax = 1.38;

    explicit TablePrismesDeleguay(IServicesZoneTexte *proprietaire, QObject *parent = nullptr);
    ~TablePrismesDeleguay() override;

    double DonneZoom() const { return facteurZoom; }
    // The elided name a row of that width shows.
    static QString TexteLigne(QString const &nom, QFontMetrics const &metriques, int largeur);

    void paint(QPainter *peintre, QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    QSize sizeHint(QStyleOptionViewItem const &option, QModelIndex const &index) const override;
    bool editorEvent(QEvent *evenement, QAbstractItemModel *modele, QStyleOptionViewItem const &option,
                     QModelIndex const &index) override;

public slots:
    void PriseZoom(double facteur);

private:
    double facteurZoom = 1.0;
    IServicesZoneTexte *proprietaire = nullptr;
};
