/*
 * Answers the engine's module interface with fixed values, so a benchmark needs no guides,
 * resources or set-up work from it. What varies is the language and the rule list, both given at
 * construction; the rules go to each analyser the module creates.
 */
#pragma once

// A language module for the benchmarks whose analysers follow a word list (the
// tests' scripted analyser), registered in-process beside its peer.

#include <utility>
#include <vector>

#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/lexical/InterfaceRovavoSansLangue.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"

namespace bancs {

class ModuleBanc : public LibparlanceAbs {
public:
    // Inside the initialisers the names mean the parameters, so a caller that passes a temporary
    // list has it moved, not copied.
    ModuleBanc(eLangue langue, std::vector<fixture::RegleScriptee> regles) : langue(langue), regles(std::move(regles))
    {
    }
    void InitialiseContextePerso(ContextePerso &, bool) override {}
    void Initialise(ContextePerso &, bool) override {}
    UniChemin DonneCheminGuides() override { return UniChemin(); }
    UniChemin DonneCheminRessourcesGuides() override { return UniChemin(); }
    // Null here: code run against this module must cope without file locations.
    EmplacementFichiers *DonneEmplacementFichiers() override { return nullptr; }
    bool EstUtilisable() override { return true; }
    void Finalise() override {}
    void FinaliseFermetureInterface() override {}
    void PrendsContextePerso(ContextePerso &) override {}
    eLangue DonneLangue() override { return langue; }
    // Accepts without writing to the error argument, which keeps the caller's value.
    bool VerifieDonnees(ContextePerso &, libparlance::ErreurChargement &) override { return true; }
    void RechargeFichiersSurDisque() override {}
    InterfaceRovavoImpl *CreeInterfaceRovavo(ContextePerso const &contexte, InterfaceRovavoML *) override
    {
        return new InterfaceRovavoSansLangue(contexte);
    }
    UniChaine DonneCategPourEntreposageExterne(UniChaine const &categ) override { return categ; }
    AnalyseurAbs *CreeAnalyseur(ContextePerso const &contexte) override
    {
        // A new analyser per call, given its context before it is returned; the module keeps no
        // pointer to it, so its release is up to the caller.
        auto *a = new fixture::AnalyseurScripte({}, regles);
        a->MetsContextePerso(contexte);
        return a;
    }

private:
    eLangue langue;
    std::vector<fixture::RegleScriptee> regles;
};

} // namespace bancs
