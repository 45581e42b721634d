#pragma once

// The row of favourite prisms of a corrector window: one button per favourite
// prism of the zone's current mode (the correction favourites or, in
// rephrasing, the rephrasing favourites). A click selects the prism; prisms
// are added by dragging them from the zone's prisms tree onto the bar and
// reordered by dragging their buttons. The controller holds and saves the
// lists; the bar mirrors them and asks the controller to change them. Buttons
// that do not fit go into the chevron menu.
//
// GUI thread only.

#include <vector>

#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "libguikit/composites/DFrameChevronnable.h"

class CtrlCorrecteur;
class DBoutonFavorisChevronnable;
class EntreePrisme;
class Filtre;
class IServicesZoneTexte;
class QActionGroup;
class QMimeData;

class BarreFavoris : public DFrameChevronnable {
    Q_OBJECT

public:
    // One button as recorded when a drag enters the bar.
    struct EntreeInstantane {
        QString identifiant;
        bool deplace = false; // the dragged prism's own button
        QRectF geometrie;
    };

    // The layout index at which a drop at the point inserts: past the button
    // under the point when the point is in its right half, at the first button
    // right of the point otherwise, after every item when none is.
    static int CalculeIndexInsertion(std::vector<EntreeInstantane> const &instantane, int nbItems, QPointF point);
    // The abscissa of the drop indicator for a drag at the point, spacing being
    // the layout's gap between buttons.
    static double CalculeAbscisseIndicateur(std::vector<EntreeInstantane> const &instantane, int espacement,
                                            QPointF point);
    // The bullet of a prism that has something to show: 0 language, 1
    // typography, 2 style and the rest, 3 e-mail check, 4 a rephrasing
    // prism without detections.
    static int IndexPuce(Filtre const *prisme);

    explicit BarreFavoris(QWidget *parent = nullptr);
    ~BarreFavoris() override;

    void MetsZoneCorrection(IServicesZoneTexte *zone);
    IServicesZoneTexte *DonneZone() const { return zone; }
    CtrlCorrecteur *DonneCtrl() const;
    void MetsModeReformulation(bool reformulation);
    bool EstModeReformulation() const { return modeReformulation; }

    // The rebuild the corrector window drives: DebuteMiseAJour, Vide, one
    // AjouteFavori per favourite, TermineMiseAJour. Vide keeps the buttons
    // aside for reuse; TermineMiseAJour deletes those not reused.
    void DebuteMiseAJour();
    void Vide() override;
    DBoutonFavorisChevronnable *InsereFavori(EntreePrisme *noeud, int position);
    DBoutonFavorisChevronnable *AjouteFavori(EntreePrisme *noeud);
    void TermineMiseAJour();
    bool EstEnMiseAJour() const { return enMiseAJour; }

    // The controller appends the node's prism to its favourites, and the bar its button.
    void AjoutePrismeFavori(EntreePrisme *noeud);
    void RetireFavori(EntreePrisme *noeud);
    // The button whose context menu is open, else the first ticked one, stops
    // being a favourite.
    void RetireFavoriCourant();

    bool EstFavori(EntreePrisme const *noeud) const;
    DBoutonFavorisChevronnable *DonneBoutonCoche() const;
    QIcon DonneIcone(EntreePrisme const *noeud, bool pourBouton) const;
    // The buttons in layout order.
    QList<DBoutonFavorisChevronnable *> DonneBoutons() const;

    // Emits SignalActualiserLesAutresFenCorr unless the bar is being rebuilt.
    void ActualiseLesAutresFenCorr();

    QActionGroup *DonneGroupeSousPrismes() const { return groupeSousPrismes; }
    bool EstEnGlissement() const { return glissementEnCours; }
    void NoteBoutonContextuel(DBoutonFavorisChevronnable *bouton) { boutonContextuel = bouton; }
    DBoutonFavorisChevronnable *DonneBoutonContextuel() const { return boutonContextuel; }
    // What a drag enter recorded.
    std::vector<EntreeInstantane> const &DonneInstantane() const { return instantane; }
    int DonneIndexDeplace() const { return indexDeplace; }
    // The abscissa the indicator is drawn at now (0 outside a drag).
    double DonneAbscisseIndicateur() const;

    // The node a drag carries: an in-process prisms-tree drag's first node,
    // else the node named by a favourite button's or the panes title's
    // identifier, looked up in the zone's tree; null otherwise.
    EntreePrisme *DonneElementDeplace(QMimeData const *donnees) const;
    void PrepareGlissement(QString const &identifiant, QPointF position);
    void DeposePrisme(QString const &identifiant, QPointF point);

public slots:
    void PrisePrismeSelectionnay(QString identifiant, bool selection, bool parBouton);
    void PriseActualiseActionSelectionnay(QString identifiant, QObject *emetteur, bool parBouton);
    void PriseMenuContextuelFermay();

signals:
    void SignalActualiseActionSelectionnay(QString identifiant, QObject *emetteur, bool parBouton);
    void SignalActualiserLesAutresFenCorr();

protected:
    void dragEnterEvent(QDragEnterEvent *evenement) override;
    void dragMoveEvent(QDragMoveEvent *evenement) override;
    void dragLeaveEvent(QDragLeaveEvent *evenement) override;
    void dropEvent(QDropEvent *evenement) override;
    void paintEvent(QPaintEvent *evenement) override;

private:
    int IndexFavori(Filtre const *prisme) const;
    int NbFavorisDuMode() const;
    DBoutonFavorisChevronnable *BoutonDIdentifiant(QString const &identifiant) const;
    void OteBouton(DBoutonFavorisChevronnable *bouton);
    void ConnecteZone(Qt::ConnectionType type);

    bool glissementEnCours = false;
    bool enMiseAJour = false;
    QIcon pucesBouton[5];
    QIcon pucesAction[5];
    QIcon puceInvisible;
    QList<DBoutonFavorisChevronnable *> boutonsGardes;
    QPointF positionGlissement;
    int indexDeplace = -1;
    DBoutonFavorisChevronnable *boutonContextuel = nullptr;
    QActionGroup *groupeSousPrismes = nullptr;
    IServicesZoneTexte *zone = nullptr;
    bool modeReformulation = false;
    std::vector<EntreeInstantane> instantane;
    QMetaObject::Connection connexionZone;
    QMetaObject::Connection connexionActualisation;
};
