#pragma once

// The narrow strip beside a correction zone's text: it paints the margin
// markers of the document at the height of the text they flag, shows a
// marker's explanation as a tooltip, reports clicks on a marker (or on the
// line beside it) to the markers manager and asks the zone for its context
// menu. What to paint and what a click does are the manager's; the strip only
// turns positions into columns and text heights.
//
// GUI thread only.

#include <QColor>
#include <QFrame>
#include <QPoint>

class GestionnaireMarqueurs;
class TexteCorrigeQt;

// What the margin asks of its zone.
class IZoneMarge {
public:
    virtual ~IZoneMarge() = default;
    // The zone's text view, null while it has none.
    virtual TexteCorrigeQt *DonneTexteMarge() const = 0;
    // The margin's context menu was asked for at a global position.
    virtual void DemandeMenuContextuelMarge(QPoint positionGlobale) = 0;
};

class MargeFenCorr : public QFrame {
    Q_OBJECT

public:
    // The manager and the zone are borrowed and outlive the margin.
    MargeFenCorr(QWidget *parent, IZoneMarge &zone, GestionnaireMarqueurs &marqueurs);
    ~MargeFenCorr() override;

    // The column under a horizontal position at a device pixel ratio: 0 for
    // the language bars, 1 for the dialogue and rephrasing bars, -1 for none.
    static int ColonnePourX(double x, double ratio);
    // A marker's colour, dimmed a third of the way to white when asked.
    static QColor CouleurMarqueur(QColor couleur, bool attenue);
    // The text view's vertical scroll offset; 0 without a view or while it prints.
    static int DefilementVertical(TexteCorrigeQt const *texte);

    bool EstPresse() const { return presse; }

public slots:
    void PriseRedessineMarge() { update(); }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    int Colonne(double x) const { return ColonnePourX(x, devicePixelRatioF()); }
    int Defilement() const { return DefilementVertical(zone.DonneTexteMarge()); }

    IZoneMarge &zone;
    GestionnaireMarqueurs &marqueurs;
    bool presse = false;
    QPoint positionPression;
    QColor couleurFond;
};
