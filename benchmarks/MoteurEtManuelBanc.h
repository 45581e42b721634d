#pragma once

// The engine with the staged modules and the Debian reference manual's text,
// made once per benchmark program and kept to its end (the engine is stopped
// by the program's main, before the modules are unloaded).

#include <cstddef>
#include <memory>
#include <string>

#include "benchmarks/ManuelDebianBanc.h"
#include "benchmarks/MoteurModulesBanc.h"

namespace bancs {

struct MoteurEtManuel {
    std::unique_ptr<MoteurModules> moteur;
    std::u16string texte;
};

// dossierApplication: the staged application folder; the first call's
// language and length hold for the whole program.
inline MoteurEtManuel &MoteurEtManuelUnique(std::string const &dossierApplication, char const *langue,
                                            std::size_t longueur)
{
    static MoteurEtManuel *d = [&] {
        auto *donnees = new MoteurEtManuel;
        donnees->moteur = std::make_unique<MoteurModules>(dossierApplication);
        donnees->texte = TexteManuelDebian(langue, longueur);
        return donnees;
    }();
    return *d;
}

} // namespace bancs
