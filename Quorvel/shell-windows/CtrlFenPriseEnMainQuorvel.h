#pragma once

// The program's side of the getting-started window: its name and version for
// the links, the code of the language modules in use, the maker's site, and
// the seen mark of each topic, a boolean setting of the getting-started group
// of the settings catalogue, saved with the preferences.

#include "libguikit/composites/FenPriseEnMain.h"

class CtrlFenPriseEnMainQuorvel : public CtrlFenPriseEnMainInterface {
public:
    // Takes the getting-started group's settings from the catalogue (none when
    // there is no catalogue yet).
    CtrlFenPriseEnMainQuorvel();

    // Sets every setting of the group whose key is cle (".", "/" and "\"
    // counting as one separator) and saves the preferences section each time;
    // an unknown or empty key sets and saves nothing.
    void EcrisReglage(UniChaine const &cle, bool valeur) override;
    UniChaine DonneParametreNomProduit() override;
    UniChaine DonneParametreVersion() override;
    // "fr", "en", "b" for both, empty for neither.
    UniChaine DonneParametreModulesLangue(bool francais, bool anglais) override;
    // The maker-site setting.
    UniChaine DonneAdresseSite() override;

    std::vector<Reglage *> const &DonneReglages() const { return reglages; }
    using CtrlFenPriseEnMainInterface::LisReglage;
};
