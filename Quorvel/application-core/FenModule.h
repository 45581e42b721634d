#pragma once

// A module window as the application object sees it: the dictionaries, the
// guides, the corrector, the personal dictionaries, the preferences, the
// favourites, the internal editor. The module-window base of the works
// subsystem (FenModuleQt) implements it; the application logic object keeps
// the list of the windows that exist (Appli::DonneFenetresModules) and the
// application object asks them to close.
//
// A window tells the application logic object that it closes through
// Appli::TraiteFermetureFenModule; the list never owns the windows, and a
// window that is destroyed leaves the list by itself.
//
// A window may work for a text source (a text agent): it holds the agent
// without owning it; the application logic object keeps the agents it
// created (Appli::GardeAgent) and deletes them when the window releases one.

#include "libappcore/connector/QorvDefs.h"

class AgentTexteur;
class QWidget;

class FenModule {
public:
    FenModule() = default;
    FenModule(FenModule const &) = delete;
    FenModule &operator=(FenModule const &) = delete;
    // Leaves the application logic object's list of windows.
    virtual ~FenModule();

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

    // Shows the window for the user (Montre here; the Qt base also tells the
    // application object that a module window opened).
    virtual void Affiche() { Montre(); }
    virtual void Minimise() {}
    // Whether this window is the one the application last saw activated.
    virtual bool EstFenetreActive() const { return false; }
    // Takes the fonts and colours of the settings anew; nothing by default.
    virtual void MetsAJourApparence() {}

    // ---- Text agent ----
    AgentTexteur *DonneAgentTexteur() const { return agentTexteur; }
    // The window now works for this agent (not owned; null: none); the
    // window's kind joins the agent's kinds.
    virtual void MetsAgentTexteur(AgentTexteur *agent);
    // The window hands its agent back: the application removes the window's
    // kind from the agent's kinds and, when none remains, suspends and deletes
    // it; the window forgets it in every case.
    virtual void LibereAgentTexteur();
    // The agent renews its link with the host for the window's kind; when it
    // cannot, every window bound to it forgets it, this one too. A call made
    // while another one (on any window) is in progress does nothing.
    virtual void RetablisLienTexteur();
    // Forgets the agent without deleting it (someone else deleted it).
    virtual void OublieAgentTexteur() { agentTexteur = nullptr; }
    // The text source went away: the window stops working for it.
    virtual void FermeLienTexteur() { OublieAgentTexteur(); }

private:
    AgentTexteur *agentTexteur = nullptr;
};
