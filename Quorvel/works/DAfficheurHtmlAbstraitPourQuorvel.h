#pragma once

// The program's HTML viewer as its windows see it: the operations and signals
// the shared panes use, over whatever web view the viewer module installs.
// CreeAfficheurHtml makes one through the installed factory; until a factory is
// installed there is no viewer and it answers null, which every caller handles
// (the pane stays empty).
//
// GUI thread only.

#include <functional>

#include <QRect>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "libcorekit/strings/UniChaine.h"

class DImprimanteAbs;
class QEvent;
class QFont;
class QPrinter;

class DAfficheurHtmlAbstraitPourQuorvel : public QWidget {
    Q_OBJECT

public:
    ~DAfficheurHtmlAbstraitPourQuorvel() override;

    // The two behaviour flags the definitions panes turn on: a double click
    // reports the word under the mouse, and a selection is reported.
    virtual void MetsSignaleDoubleClic(bool actif) = 0;
    virtual void MetsSignaleSelection(bool actif) = 0;

    // Whether a pop-up or tooltip of the viewer should show for the event, and
    // whether it may be hidden now.
    virtual bool DoitAfficher(QEvent *evenement) = 0;
    virtual bool PeutCacher() = 0;

    virtual void PrendsPoliceParDefaut(QFont const &police, bool imposeTaille) = 0;
    // The folder against which the page's relative links resolve.
    virtual void PrendsCheminContenu(UniChaine const &chemin) = 0;
    // Shows the content; false when it could not be read.
    virtual bool PrendsXml(UniChaine const &contenu) = 0;
    virtual void Zoom(double facteur) = 0;

    // The text around the last double click and the position it recorded in
    // that text (UTF-16 units); empty and 0 before any.
    virtual UniChaine DonneTexteContexte() const = 0;
    virtual int DonnePositionContexte() const = 0;

    // Prints the page into the body rectangle, asking the printer object for
    // its geometry, header, footer and note.
    virtual void ImprimeWebView(QPrinter *imprimante, QRect const &corps, bool avecEnteteEtPied,
                                DImprimanteAbs *objet) = 0;

signals:
    void SignalPageChargay();
    void SignalUrlChangay(QUrl url);
    void SignalSelection(QString texte);
    void SignalDoubleCliquay(QString texte);
    void SignalChargementTerminay(bool ok);

protected:
    explicit DAfficheurHtmlAbstraitPourQuorvel(QWidget *parent);
};

// The factory of the program's viewers: (parent, search widget or null).
using FabriqueAfficheurHtml = std::function<DAfficheurHtmlAbstraitPourQuorvel *(QWidget *, QWidget *)>;

// Installs the factory (an empty one uninstalls it).
void InstalleFabriqueAfficheurHtml(FabriqueAfficheurHtml fabrique);

// A new viewer, child of parent; null while no factory is installed.
DAfficheurHtmlAbstraitPourQuorvel *CreeAfficheurHtml(QWidget *parent, QWidget *widgetRecherche);
