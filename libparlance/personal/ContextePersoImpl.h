#pragma once

// The engine's personal context: it owns one user's engine data (alert rules,
// localisation context, personal-dictionary controller, locale, dictionary search
// manager and the two languages' main search sources, preferences, profile,
// settings catalogue, prism settings, complementary dictionary information),
// builds them in that order and destroys them in the reverse order. The members
// keep a reference to the context, so it is built in place (AlloueContextePerso)
// and never copied or moved.
//
// The languages' settings objects belong to the catalogue; the context only
// designates the French and the English one. The search sources are shared with
// the search manager, so a source the manager still lists is never destroyed
// under it.
//
// Built, initialised and changed on the thread that owns it; the analysis worker
// threads read it while no change is made. No lock of its own (the search
// manager guards its list).

#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/ProfilImpl.h"
#include "libparlance/personal/ValeursDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/prisms/ReglagesPrismes.h"

class ContexteLocalisation;

class LIBPARLANCE_EXPORT ContextePersoImpl : public ContextePerso {
public:
    ContextePersoImpl();
    ContextePersoImpl(ContextePersoImpl const &) = delete;
    ContextePersoImpl &operator=(ContextePersoImpl const &) = delete;
    ~ContextePersoImpl() override;

    // Keeps a search source of French (mask 2) or English (mask 4), shared with
    // the search manager. The source it replaces leaves the manager's list. A null
    // source, or one of any other mask, is refused and destroyed without being
    // registered.
    void AjouteInterfaceRechercheDico(std::unique_ptr<rdico::InterfaceRechercheDico> interface) override;
    void AjouteReglagesMonolingues(std::unique_ptr<ReglagesMonolingues> reglages, bool avancerChoixAnglais) override;
    // Places the catalogue's panels, gives the personal-dictionary controller and
    // the alert rules new lexical interfaces (they need the loaded modules) and
    // marks the context initialised.
    void InitialiseApresChargementLibparlance() override;

    AlertesPerso const &DonneAlertesPerso() const override { return *alertes; }
    AlertesPerso &DonneAlertesPerso() override { return *alertes; }
    ContexteLocalisation const &DonneContexteLocalisation() const override { return *localisation; }
    std::shared_ptr<ContexteLocalisation> &DonneContexteLocalisation() override { return localisation; }
    CtrlDicoPerso const &DonneCtrlDicoPerso() const override { return ctrlDicoPerso; }
    CtrlDicoPerso &DonneCtrlDicoPerso() override { return ctrlDicoPerso; }
    rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const override { return gestionnaire; }
    rdico::GestionnaireRechercheDico &DonneGestionnaireRechercheDico() override { return gestionnaire; }
    rdico::InterfaceRechercheDico const *DonneInterfaceRechercheDico(eLangue langue) const override;
    rdico::InterfaceRechercheDico *DonneInterfaceRechercheDico(eLangue langue) override;
    DLocale DonneLocale() const override { return locale; }
    DLocale &DonneLocale() override { return locale; }
    PrefsLingPub const &DonnePrefs() const override { return prefs; }
    PrefsLingPub &DonnePrefs() override { return prefs; }
    PrefsLing const &DonnePrefsPrivees() const override { return prefs; }
    PrefsLing &DonnePrefsPrivees() override { return prefs; }
    Profil const &DonneProfil() const override { return profil; }
    Profil &DonneProfil() override { return profil; }
    ReglagesMonolingues const *DonneReglages(eLangue langue) const override;
    ReglagesMonolingues *DonneReglages(eLangue langue) override;
    ReglagesLing const &DonneReglagesLing() const override { return *reglagesLing; }
    ReglagesLing &DonneReglagesLing() override { return *reglagesLing; }
    ReglagesLinguistiques const &DonneReglagesLinguistiques() const override { return *reglagesLing; }
    ReglagesLinguistiques &DonneReglagesLinguistiques() override { return *reglagesLing; }
    ReglagesPrismes const &DonneReglagesPrismes() const override { return reglagesPrismes; }
    ReglagesPrismes &DonneReglagesPrismes() override { return reglagesPrismes; }
    // The caller receives the previous catalogue. The languages the new catalogue
    // holds are designated from it; a language it lacks is designated no more
    // (the old object went with the old catalogue). A null catalogue is refused.
    void EchangeReglagesLing(std::unique_ptr<ReglagesLing> &reglages) override;
    DicoInfosComplementaires const &DonneDicoInfosComplementaires() const override { return infosComplementaires; }
    DicoInfosComplementaires &DonneDicoInfosComplementaires() override { return infosComplementaires; }
    bool EstInitialisay() const override { return initialisay; }

    void MetsInitialisay() { initialisay = true; }

private:
    std::unique_ptr<AlertesPerso> alertes;
    std::shared_ptr<ContexteLocalisation> localisation;
    CtrlDicoPerso ctrlDicoPerso;
    DLocale locale;
    rdico::GestionnaireRechercheDico gestionnaire;
    std::shared_ptr<rdico::InterfaceRechercheDico> rechercheEN;
    std::shared_ptr<rdico::InterfaceRechercheDico> rechercheFR;
    PrefsLing prefs;
    ProfilImpl profil;
    std::unique_ptr<ReglagesLing> reglagesLing;
    ReglagesMonolingues *reglagesEN = nullptr;
    ReglagesMonolingues *reglagesFR = nullptr;
    ReglagesPrismes reglagesPrismes;
    DicoInfosComplementaires infosComplementaires;
    bool initialisay = false;
};

namespace libparlance {

// A new engine personal context, owned by the caller.
LIBPARLANCE_EXPORT std::unique_ptr<ContextePerso> AlloueContextePerso();

} // namespace libparlance
