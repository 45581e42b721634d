/*
 * Stands in for a personal context where an interface demands one but the measured code should not
 * use it. The accessors and setters all end in Jamais, while the initialisation check and the
 * post-load step return normally, so code that merely checks readiness can proceed. A measurement
 * that needs some real data derives from this class and overrides just those accessors, as
 * ContexteRecherche does; the rest keep throwing.
 */
#pragma once

// A personal context for measurements that hand a context to the code measured
// without it reading anything: every access throws, so a measurement that
// starts depending on the user's data fails loudly instead of measuring
// something else. It reports itself initialised, and its post-load step does
// nothing.

#include <memory>
#include <stdexcept>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/engine/ContextePerso.h"

namespace bancs {

class ContexteMesure : public ContextePerso {
public:
    // The noreturn attribute is what lets the overrides that return references have no return
    // statement: control cannot reach their end.
    [[noreturn]] static void Jamais() { throw std::logic_error("context not read by this measurement"); }

    void AjouteInterfaceRechercheDico(std::unique_ptr<rdico::InterfaceRechercheDico>) override { Jamais(); }
    void AjouteReglagesMonolingues(std::unique_ptr<ReglagesMonolingues>, bool) override { Jamais(); }
    // Many accessors come as a const and a non-const overload, here far apart. A derived class
    // that opens one should override both, otherwise a call through the other constness still
    // throws.
    std::shared_ptr<ContexteLocalisation> &DonneContexteLocalisation() override { Jamais(); }
    rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const override { Jamais(); }
    rdico::GestionnaireRechercheDico &DonneGestionnaireRechercheDico() override { Jamais(); }
    rdico::InterfaceRechercheDico const *DonneInterfaceRechercheDico(eLangue) const override { Jamais(); }
    rdico::InterfaceRechercheDico *DonneInterfaceRechercheDico(eLangue) override { Jamais(); }
    DLocale &DonneLocale() override { Jamais(); }
    ReglagesMonolingues const *DonneReglages(eLangue) const override { Jamais(); }
    ReglagesMonolingues *DonneReglages(eLangue) override { Jamais(); }
    ReglagesLing &DonneReglagesLing() override { Jamais(); }
    ReglagesPrismes const &DonneReglagesPrismes() const override { Jamais(); }
    ReglagesPrismes &DonneReglagesPrismes() override { Jamais(); }
    void EchangeReglagesLing(std::unique_ptr<ReglagesLing> &) override { Jamais(); }
    DicoInfosComplementaires const &DonneDicoInfosComplementaires() const override { Jamais(); }
    DicoInfosComplementaires &DonneDicoInfosComplementaires() override { Jamais(); }
    void InitialiseApresChargementLibparlance() override {}
    AlertesPerso const &DonneAlertesPerso() const override { Jamais(); }
    AlertesPerso &DonneAlertesPerso() override { Jamais(); }
    ContexteLocalisation const &DonneContexteLocalisation() const override { Jamais(); }
    CtrlDicoPerso const &DonneCtrlDicoPerso() const override { Jamais(); }
    CtrlDicoPerso &DonneCtrlDicoPerso() override { Jamais(); }
    // The const overload returns the locale by value, the other one by reference, so a derived
    // class needs a stored locale for the latter.
    DLocale DonneLocale() const override { Jamais(); }
    PrefsLingPub const &DonnePrefs() const override { Jamais(); }
    PrefsLingPub &DonnePrefs() override { Jamais(); }
    PrefsLing const &DonnePrefsPrivees() const override { Jamais(); }
    PrefsLing &DonnePrefsPrivees() override { Jamais(); }
    Profil const &DonneProfil() const override { Jamais(); }
    Profil &DonneProfil() override { Jamais(); }
    ReglagesLinguistiques const &DonneReglagesLinguistiques() const override { Jamais(); }
    ReglagesLinguistiques &DonneReglagesLinguistiques() override { Jamais(); }
    ReglagesLing const &DonneReglagesLing() const override { Jamais(); }
    // Constant, so it does not depend on InitialiseApresChargementLibparlance having been called
    // first.
    bool EstInitialisay() const override { return true; }
};

} // namespace bancs
