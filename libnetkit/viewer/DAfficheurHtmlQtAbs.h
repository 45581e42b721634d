/*
 * Gives callers a plain QFrame through which they can print, select, zoom and listen to an HTML
 * view without including any web engine header. Commands go down through pure virtual methods and
 * slots, and news comes back through the signals, which the derived viewer and its page emit. A
 * derived class that also inherits DAfficheurHtmlAbstrait must list this class first, because Qt's
 * meta-object compiler needs the QObject base in front.
 */
#pragma once

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/ExportNetkit.h"
#include "libnetkit/viewer/DAfficheurHtmlAbstrait.h"

class DImprimanteAbs;
class QContextMenuEvent;
class QFont;
class QPrinter;

// The widget side of an HTML viewer: a frame with the signals of a web view and
// the few operations that need the widget. The other side is
// DAfficheurHtmlAbstrait, a base of every implementation.
class LIBNETKIT_EXPORT DAfficheurHtmlQtAbs : public QFrame {
    Q_OBJECT
public:
    ~DAfficheurHtmlQtAbs() override;

    virtual UniChaine DonneSelectionTexte() const = 0;
    virtual QSize DonneTailleContenuWebFramePrincipal() const = 0;
    virtual void Imprime(QPrinter *imprimante, QRect const &zone, bool selection, DImprimanteAbs *objet) = 0;
    virtual void ImprimeWebView(QPrinter *imprimante, QRect const &zone, bool selection, DImprimanteAbs *objet) = 0;
    virtual void PrendsPoliceParDefaut(QFont const &police, bool imposeTaille) = 0;
    virtual void ForceRedessinage() = 0;
    virtual QObject *PreteWebPage() = 0;
    virtual QWidget *PreteWebView() = 0;

    static Qt::Orientation DonneOrientationQt(eOrientation orientation);
    static Qt::ScrollBarPolicy DonnePolitiqueBarreDefilementQt(ePolitiqueBarreDefilement politique);

public slots:
    virtual void PriseZoom(double facteur) = 0;
    virtual void PriseSelectionnerTout() = 0;

signals:
    void SignalAfficheMenuContextuel(QContextMenuEvent *evenement);
    void SignalAfficheMenuSelection();
    void SignalChargementCommencay();
    void SignalChargementTerminay(bool ok);
    void SignalDefilement();
    void SignalDoubleCliquay(QString, QString);
    void SignalEnChargement(int pourcent);
    void SignalJavascriptEstAccessible();
    void SignalLienCliquay(QUrl url);
    void SignalRouletteZoom(int delta);
    void SignalSelection(QString texte);
    void SignalSimpleClic();
    // The page emits this while a navigation request is still being decided, and the request may
    // then be refused, so it does not mean that the document has loaded.
    void SignalUrlChangay(QUrl url);
    void SignalInitialisationCompletee();
    void SignalTailleContenuChangay(QSizeF taille);

protected:
    explicit DAfficheurHtmlQtAbs(QWidget *parent);
};
