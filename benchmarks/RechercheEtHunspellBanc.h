#pragma once

// The two sides of the near-word benchmarks for one language: the modules'
// main-dictionary search on the staged lexicon (the build's stage,
// QUORVEL_BENCH_STAGE, or QUORVEL_STAGE_DIR when set) and libhunspell with
// Debian's dictionary of the same language (fr_FR, en_US).

#include <hunspell/hunspell.hxx>

#include <cstdlib>
#include <memory>
#include <string>

#include "modules/common/recherche/RechercheDicoLexique.h"

struct RechercheEtHunspell {
    std::shared_ptr<recherche::RechercheDicoLexique> recherche;
    std::unique_ptr<Hunspell> hunspell;
};

inline RechercheEtHunspell OuvreRechercheEtHunspell(eLangue langue)
{
    char const *env = std::getenv("QUORVEL_STAGE_DIR");
    std::string const stage = env != nullptr ? env : QUORVEL_BENCH_STAGE;
    bool const fr = langue == eLangue::Francais;
    RechercheEtHunspell r;
    r.recherche = recherche::RechercheDicoLexique::OuvreDossierLangue(
        UniChemin(stage + (fr ? "/LingFR" : "/LingEN"), UniChaine::kCodageUTF8), langue);
    std::string const base = std::string("/usr/share/hunspell/") + (fr ? "fr_FR" : "en_US");
    r.hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
    return r;
}
