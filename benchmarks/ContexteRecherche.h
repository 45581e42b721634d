#pragma once

// The personal context of the measurements that look words up through the
// lexical interface: a search manager, preferences without content filtering and
// the locale the suggestions' pseudo entries are worded in, nothing else.

#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "ContexteMesure.h"

namespace bancs {

// Preferences of a user without content filtering.
class PrefsMesure : public PrefsLing {
public:
    explicit PrefsMesure(ContextePerso &contexte) : PrefsLing(contexte) {}
    bool LangueEstActive(eLangue) const override { return true; }
    void MetsPrefsConseillees(typPlateforme) override {}
    void MetsPlateforme(typPlateforme) override {}
    void MetsMoteurGDT(bool) override {}
    void MetsMoteurTermium(bool) override {}
    typNiveauFiltrage DonneNiveauFiltrage() const override { return typNiveauFiltrage{0}; }
    typAlphabetPhonetique DonneAlphabetPhonetique() const override { return typAlphabetPhonetique{0}; }
    void AjouteLanguesActives(uint32_t) override {}
};

// The context of the measurement: its search manager, preferences and the
// locale the suggestions' pseudo entries are worded in, nothing else.
class ContexteRecherche : public ContexteMesure {
public:
    ContexteLocalisation const &DonneContexteLocalisation() const override { return *localisation; }
    std::shared_ptr<ContexteLocalisation> &DonneContexteLocalisation() override { return localisation; }
    DLocale DonneLocale() const override { return locale; }
    DLocale &DonneLocale() override { return locale; }
    rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const override { return gestionnaire; }
    rdico::GestionnaireRechercheDico &DonneGestionnaireRechercheDico() override { return gestionnaire; }
    PrefsLingPub const &DonnePrefs() const override { return prefs; }
    PrefsLingPub &DonnePrefs() override { return prefs; }
    PrefsLing const &DonnePrefsPrivees() const override { return prefs; }
    PrefsLing &DonnePrefsPrivees() override { return prefs; }

    rdico::GestionnaireRechercheDico gestionnaire;
    PrefsMesure prefs{*this};
    std::shared_ptr<ContexteLocalisation> localisation = std::make_shared<ContexteLocalisation>();
    DLocale locale{DLocale::kFrancaisCanada};
};

} // namespace bancs
