#pragma once

// The controller of a dictionaries work, as far as the shared panes use it: it
// takes a word or a headword to look up, refreshes its page when its state
// changed, and hands the page to a viewer. Each work's controller derives it;
// the operations here are those the definitions pane calls.
//
// GUI thread only.

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/ParametresPage.h"

class InterfaceRovavo_MotResultat;

class CtrlDictionnaires {
public:
    CtrlDictionnaires();
    CtrlDictionnaires(CtrlDictionnaires const &) = delete;
    CtrlDictionnaires &operator=(CtrlDictionnaires const &) = delete;
    virtual ~CtrlDictionnaires();

    // Looks the string up as a headword (options 0: none).
    virtual void ChercheVedette(UniChaine const &vedette, int options) = 0;
    // Takes a word result (the controller copies what it keeps) and a text that
    // goes with it (empty when none).
    virtual void PrendsMot(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte) = 0;
    // Rebuilds its page when its word or settings changed since the last time.
    virtual void RafraichisSiNecessaire() = 0;
    // The page to show.
    virtual UniChaine DonneDonneesEtat() = 0;
    virtual eLangue DonneLangue() const = 0;
    // A page action addressed to the work (a link its window did not handle);
    // true when the controller handled it. The base handles none.
    virtual bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres);
};

// The controller of the definitions or the locutions work.
class CtrlDefinitionsLocutions : public CtrlDictionnaires {
public:
    CtrlDefinitionsLocutions();
    ~CtrlDefinitionsLocutions() override;
};
