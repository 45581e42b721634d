#pragma once

// The process's register of the open corrector controllers, one per open
// corrector tab. A call posted for a controller (its display worker) first asks
// here whether the controller is still open: once its tab is closed, late calls
// do nothing.
//
// Declared with what the controller needs so far; the correction zone adds its
// own registration and the choice of the current corrector. GUI thread only.

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QString>

class AgentTexteur;
class ContextePerso;
class CtrlCorrecteur;
class IFenCorrecteur;

class GestionnaireDeCorrecteurs {
public:
    static GestionnaireDeCorrecteurs *Instance();

    // The tab of the controller opened, closed.
    void AjouteCtrlCorrecteur(CtrlCorrecteur *ctrl);
    void RetireCtrlCorrecteur(CtrlCorrecteur *ctrl);
    bool ContientCtrlCorrecteur(CtrlCorrecteur const *ctrl) const;
    std::vector<CtrlCorrecteur *> const &DonneCtrlCorrecteurs() const { return ouverts; }

    // Chooses the current corrector among the visible ones (a tab in front
    // in a shown, unminimised window): first those whose text is still being
    // analysed, the active window's before the others, then the one opened
    // last; the chosen one's analysis goes ahead of the others'. Called after
    // a correction opens, a change of settings processed late, or when a
    // correction empties.
    void ChoisisCorrecteurCourant();
    // The corrector chosen last; null when none was visible or it closed.
    CtrlCorrecteur *DonneCorrecteurCourant() const { return correcteurCourant; }
    // Told whenever a corrector is chosen; the application's window fills it.
    std::function<void()> surChoixCorrecteurCourant;
    int NombreChoixCorrecteurCourant() const { return nbChoix; }

    // The open corrector windows, and the index from a controller to its
    // window; a zone registers itself when built and leaves both when it goes.
    void AjouteFenCorrecteur(IFenCorrecteur *fenetre, CtrlCorrecteur *ctrl);
    void RetireEntreeCorrecteur(CtrlCorrecteur const *ctrl);
    void RetireFenCorrecteur(IFenCorrecteur const *fenetre);
    std::vector<IFenCorrecteur *> const &DonneFenCorrecteurs() const { return fenetres; }
    // The window of a controller; null when none is registered.
    IFenCorrecteur *DonneFenCorrecteur(CtrlCorrecteur const *ctrl) const;

    // Opens the correction of the agent's document: a visible corrector of
    // the same agent is refreshed; otherwise a new tab or a new window takes
    // it (a new one when asked). Answers the controller, or null when no
    // corrector could be opened. The corrector window's side fills it.
    CtrlCorrecteur *OuvreCorrection(AgentTexteur *agent, bool nouvelleFenetre = false);
    // The correction of a folder: the agent's pending list changes applied,
    // the documents-limit notice when the folder holds more documents than
    // are shown; an open folder correction is first asked whether its
    // folder may change (it closes when it may). suite (may be empty) is
    // told the controller, or null when nothing opened.
    void LanceCorrectionMultiDocument(AgentTexteur *agent, std::function<void(CtrlCorrecteur *)> suite = {});
    // The open folder correction of that folder (the same folder however its
    // path is written) is brought to the front; false when there is none.
    bool MetsDossierOuvertAuPremierPlan(QString const &dossier);
    // The controller that corrects the agent's document; null for none.
    CtrlCorrecteur *DonneCtrlPourAgent(AgentTexteur const *agent) const;
    // The context new correctors are built on; the application's when none
    // is set (tests set the engine's).
    void MetsContextePerso(ContextePerso *contexte) { contextePerso = contexte; }
    // Every open controller takes a change of the settings.
    void NotifieChangementReglages(unsigned int drapeaux);

private:
    ContextePerso *DonneContexte() const;
    // Drops the agents corrected by the controller, logging each corrector
    // that closes.
    void OublieAgentsDe(CtrlCorrecteur const *ctrl);
    // The visible corrector that already corrects the agent's document.
    CtrlCorrecteur *TrouveCorrecteurOuvert(AgentTexteur const *agent) const;

    ContextePerso *contextePerso = nullptr;
    std::map<AgentTexteur const *, CtrlCorrecteur *> agents;
    std::vector<CtrlCorrecteur *> ouverts;
    std::vector<IFenCorrecteur *> fenetres;
    std::map<CtrlCorrecteur const *, IFenCorrecteur *> index;
    // The controllers whose opening went to the journal.
    std::set<CtrlCorrecteur const *> journalises;
    int nbChoix = 0;
    CtrlCorrecteur *correcteurCourant = nullptr;
};
