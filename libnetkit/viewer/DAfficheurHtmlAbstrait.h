/*
 * Declares the interface through which windows drive an HTML viewer, with two small enumerations
 * for its scroll bars. Content goes in through the Prends methods, while scripts and their results
 * pass through EvalueJavaScript and a callback. Since a page loads asynchronously, a caller asks
 * JavascriptEstAccessible, or asks to be told, before it counts on the page. The methods are pure
 * virtual, so a concrete viewer supplies them together with the search callbacks it inherits.
 */
#pragma once

#include <functional>

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"
#include "libnetkit/ExportNetkit.h"

// These types appear below only as pointers, so their headers are not needed here.
class DAfficheurHtmlQtAbs;
class QObject;
class QWidget;

// The axis of a scroll bar.
enum eOrientation : int {
    eOrientationVerticale = 0,
    eOrientationHorizontale = 1,
};

// When a scroll bar is shown.
enum ePolitiqueBarreDefilement : int {
    ePolitiqueSelonBesoin = 0,
    ePolitiqueToujours = 1,
    ePolitiqueJamais = 2,
};

// What the windows ask of an HTML viewer, whatever its widget toolkit: load a
// content, scroll, find, select, zoom, size it and run scripts in its page. The
// find widget calls a viewer back through UtilisateurWidgetRecherche.
class LIBNETKIT_EXPORT DAfficheurHtmlAbstrait : public UtilisateurWidgetRecherche {
public:
    using RappelJavaScript = std::function<void(QVariant const &)>;

    DAfficheurHtmlAbstrait() = default;
    DAfficheurHtmlAbstrait(DAfficheurHtmlAbstrait const &) = default;
    DAfficheurHtmlAbstrait &operator=(DAfficheurHtmlAbstrait const &) = default;
    ~DAfficheurHtmlAbstrait() override;

    virtual void ActiveSelectionMotSurSimpleClic(bool actif) = 0;
    virtual void ActualiserPolitiqueBarreDefilement(eOrientation orientation, ePolitiqueBarreDefilement politique) = 0;
    virtual void ArreteChargement() = 0;
    virtual void CopierSelection() const = 0;
    virtual void Defile(int dx, int dy) = 0;
    virtual void DefileVersAncre(UniChaine ancre) = 0;
    // Always the null text: the page's HTML only comes asynchronously.
    virtual UniChaine DonneContenuHtml() const = 0;
    virtual int DonnePositionBarreDefilement(eOrientation orientation) const = 0;
    virtual UniChaine DonneSelectionTexte() const = 0;
    virtual void EffaceTout() = 0;
    virtual bool JavascriptEstAccessible() const = 0;
    virtual void MetsPermetTelechargement(bool permet) = 0;
    virtual void MetsCouleurArrierePlan(QColor couleur) = 0;
    virtual void MetsAvertisLorsqueJavascriptEstAccessible(bool avertir) = 0;
    virtual void MetsForceRafraichissement(bool force) = 0;
    virtual void MetsPositionBarreDefilement(eOrientation orientation, int position) = 0;
    virtual void MetsZoomActif(bool actif) = 0;
    virtual void PrendsCheminContenu(UniChaine chemin) = 0;
    virtual void PrendsHtml(UniChaine html, bool xhtml) = 0;
    virtual void PrendsTexte(UniChaine texte) = 0;
    virtual void MetsPageVide() = 0;
    virtual void PrendsLargeurFixe(double largeur) = 0;
    virtual void PrendsTailleFixe(QSize const &taille) = 0;
    virtual void PrendsTaille(QSize const &taille) = 0;
    // Returns true when a new display was started, and false when there is no view yet or the same
    // text is already shown.
    virtual bool PrendsXml(UniChaine xml) = 0;
    // Takes an identifier given by SauvegardeBarreDefilement and returns false if it is unknown;
    // oublier drops the saved position once it has been used.
    virtual bool RestaureBarreDefilement(int identifiant, bool oublier) = 0;
    // Returns the identifier of the saved position, or 0 when there was no view and nothing was
    // saved.
    virtual int SauvegardeBarreDefilement(bool horizontale, bool verticale) = 0;
    virtual void SelectionneTout() = 0;
    virtual void Zoom(double facteur) = 0;
    virtual double DonneZoom() const = 0;
    virtual WidgetRechercheAbstrait *PreteWidgetRecherche() = 0;
    virtual void DoitAfficher() = 0;
    virtual void PeutCacher() = 0;
    virtual void InstalleEventFilterSurWebView(QWidget *filtre) = 0;
    virtual void MetsAttributSurWebView(Qt::WidgetAttribute attribut, bool valeur) = 0;
    virtual void MetsTailleMinimale(QSize taille) = 0;
    virtual QPoint DonnePositionDefilement() const = 0;
    virtual QUrl DonneUrlPageCourante() const = 0;
    virtual bool EstCeWebView(QObject const *objet) const = 0;
    // The result comes later, through rappel. A script given before the page is ready waits in a
    // queue, and it is dropped without a call to rappel if other content is set meanwhile.
    virtual void EvalueJavaScript(QString const &script, RappelJavaScript rappel) const = 0;
    virtual void EvalueJavaScript(QString const &script) const = 0;
    virtual void PrendsUrl(QUrl const &url) = 0;
    virtual DAfficheurHtmlQtAbs *PreteMoiEnWidget() = 0;
    virtual void SimuleLienCliquay(QUrl const &url) = 0;
};
