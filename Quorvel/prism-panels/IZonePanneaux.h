#pragma once

// What a statistics panel needs of the zone that holds it: which panel the
// zone shows, its current prism, its text redrawn or deselected, and its
// percentage and language controls followed. The zone sits above the panels
// and implements this; a panel finds it among its parents.
//
// GUI thread only.

#include <functional>

#include <QPoint>

#include "libparlance/types/IdMot.h"

class Filtre;
class InterfaceReglage;
class PanneauParent;
class QLabel;
class QObject;
class QWidget;

class IZonePanneaux {
public:
    virtual ~IZonePanneaux() = default;

    // The zone as a widget: the panels follow its size.
    virtual QWidget *DonneWidgetZone() = 0;
    // The prism panel shown; null when the prism shows its detections list.
    virtual PanneauParent *DonnePanneauCourant() const = 0;
    virtual Filtre const *DonnePrismeItemCourant() const = 0;
    virtual void RedessineTexteCorrige() = 0;
    virtual void DeselectionneTexte() = 0;
    // A prism setting given a value by a panel's control: false when there is
    // no setting or it has that value already; otherwise the controller takes
    // it and the prism applies again.
    virtual bool AppliqueValeurReglage(InterfaceReglage *reglage, int valeur) = 0;
    // A panel's context menu asked at that global position: the zone's
    // window shows the detail menu (the panel shows none of its own).
    virtual void DemandeMenuPanneau(QPoint positionGlobale) = 0;

    // The percentage button's state, each time it changes or the button shows,
    // handed to the function until the context object goes.
    virtual void SuisBoutonPourcentage(QObject *contexte, std::function<void(bool)> suite) = 0;
    // The language chosen in this zone's language control, the same way.
    virtual void SuisLangueCliquee(QObject *contexte, std::function<void(int)> suite) = 0;
    // Each move of the zone, the same way (a floating list under a panel's
    // field follows it).
    virtual void SuisDeplacement(QObject *contexte, std::function<void()> suite) { Q_UNUSED(contexte); Q_UNUSED(suite); }

    // A panel's guide link clicked: the guides open on the article.
    virtual void LanceGuide(IdArticle article) { Q_UNUSED(article); }
    // The zone's own link to its plain-text search, for a panel to show; null
    // when the zone has none.
    virtual QLabel *DonneLienRechercheTextuelle(QWidget *parent) { Q_UNUSED(parent); return nullptr; }
    // The detections list's rows read again (the free search changed them).
    virtual void ReinitialiseModeleDetections() {}
};

// The zone a widget lies in (itself or a parent); null when none, or while
// the zone is being destroyed.
IZonePanneaux *ZoneDuWidget(QWidget *widget);
