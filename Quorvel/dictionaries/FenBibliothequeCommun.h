#pragma once

// The part of the dictionaries window that knows who opened it: the caller's
// code, and where a chosen word can be written back (the corrector window of
// the window's text agent, or the text of a connected application), with the
// replace button's tooltip. The corrector side lends its windows through
// AccesCorrecteurs (it sits above the dictionaries), and tells the windows
// associated with a corrector window when that window goes.
//
// GUI thread only.

#include <functional>

#include "libcorekit/strings/UniChaine.h"

class AgentTexteur;

class FenBibliothequeCommun {
public:
    // The target a chosen word goes to.
    enum eRemplacement : int { kSansRemplacement = 0, kRemplacementCorrecteur = 1, kRemplacementTexte = 2 };

    // What the corrector side lends; a corrector window is an opaque handle
    // here. Without it, no corrector is ever found.
    struct AccesCorrecteurs {
        // The open corrector window of the agent that is not closing, or null.
        std::function<void const *(AgentTexteur const *agent)> donneCorrecteur;
        // Writes the text over that window's selection, as a user's edit.
        std::function<void(void const *correcteur, UniChaine const &texte)> remplaceSelection;
    };
    static void MetsAccesCorrecteurs(AccesCorrecteurs acces);
    // A corrector window goes: every dictionaries window associated with it
    // loses it (called by the corrector manager).
    static void CorrecteurFerme(void const *correcteur);

    FenBibliothequeCommun() = default;
    FenBibliothequeCommun(FenBibliothequeCommun const &) = delete;
    FenBibliothequeCommun &operator=(FenBibliothequeCommun const &) = delete;
    virtual ~FenBibliothequeCommun();
    // The window enables its replace button, with its tooltip, when a target
    // exists, and disables it otherwise.
    virtual void RafraichisBoutonRemplacement() {}

    // 4 from the corrector's windows (target: the corrector), 0 for a
    // connected application's text (target: that text); any other code
    // leaves the target as it was.
    void MetsCodeAppelant(int code);
    int DonneCodeAppelant() const { return codeAppelant; }
    int DonneCibleRemplacement() const { return cible; }
    UniChaine DonneInfobulleRemplacement(UniChaine const &texte) const;
    // True when the word has nowhere to go (a corrector that closed makes
    // the target fall to none).
    bool EstSansRemplacement(AgentTexteur const *agent);
    // Writes the text where the target says; nothing without one.
    void Remplace(AgentTexteur *agent, UniChaine const &texte);
    // The corrector window associated with this window went (virtual: a
    // window that borrowed that corrector's agent must drop it too).
    virtual void CorrecteurRetire();
    void AnnuleRemplacement();

protected:
    // Associates the window with the corrector window of the agent, when it
    // has one, whatever the target: so that the window hears of its closing
    // and never keeps the agent that closing deletes.
    void AssocieAuCorrecteurDe(AgentTexteur const *agent);

private:
    void Associe(void const *correcteur);

    int codeAppelant = -1;
    int cible = kSansRemplacement;
};
