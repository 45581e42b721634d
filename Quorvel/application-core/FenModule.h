#pragma once

// A module window as the application object sees it: the dictionaries, the
// guides, the corrector, the personal dictionaries, the preferences, the
// favourites, the internal editor. The module-window base of the works
// subsystem (FenModuleQt) implements it; the application logic object keeps
// the list of the windows that exist (Appli::DonneFenetresModules) and the
// application object asks them to close.
//
// A window tells the application logic object that it closes through
// Appli::TraiteFermetureFenModule; the list never owns the windows.

#include "libappcore/connector/QorvDefs.h"

class QWidget;

class FenModule {
public:
    virtual ~FenModule() = default;

    // The module kind of the window (QorvDefs::eTypeModule; 6 is an internal
    // editor window).
    virtual QorvDefs::eTypeModule DonneTypeModule() const = 0;
    // Asks the window to close; false when it refuses (unsaved work, the user
    // cancelled). silencieux: no question is asked of the user.
    virtual bool Ferme(bool silencieux) = 0;
    // Shows the window (un-hidden, out of the minimised state, in front).
    virtual void Montre() = 0;
    virtual void Cache() = 0;
    // The widget of the window, for placement and activation; never null.
    virtual QWidget *DonneWidget() = 0;
    // Shows the settings again after they changed; nothing by default.
    virtual void Rafraichis() {}
};
