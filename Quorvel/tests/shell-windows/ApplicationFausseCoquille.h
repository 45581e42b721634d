#pragma once

// An application object for the shell windows' tests: installed as
// ICApp::Instance() for its life, it records the calls the windows make.

#include <vector>

#include "Quorvel/application-core/ICApp.h"

class ApplicationFausseCoquille : public ICApp {
public:
    ApplicationFausseCoquille() : precedente(ICApp::Instance()) { ICApp::MetsInstance(this); }
    ~ApplicationFausseCoquille() override { ICApp::MetsInstance(precedente); }

    std::vector<int> resultatsInitialisation;
    int verificationsVorlink = 0;

    int OuvrePreferences(Reglage *, int) override { return 0; }
    bool DonneDrapeau() override { return false; }
    void InscrisFenModule(FenModule *) override {}
    void LibereSingletons() override {}
    void DemandeRelance(int, bool, bool) override {}
    void TraiteResultatInitialisation(int resultat) override { resultatsInitialisation.push_back(resultat); }
    UniChaine DonneCheminMentionsLegales() override { return UniChaine(); }
    void VerifiePresenceServiceVorlink() override { ++verificationsVorlink; }

private:
    ICApp *precedente = nullptr;
};
