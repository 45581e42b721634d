#pragma once

// Variant sets for the fixture tests: a set, a word key and variants that are
// at once the sets' variants and the engine's variants of the analysis, as
// the scripted analyses spell a word under them.

#include <cstdint>

#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/text/Incoherences.h"

namespace essai_variantes {

class JeuEssai : public JeuDeVariantes {
public:
    bool operator<(JeuDeVariantes const &) const override { return false; }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    uint64_t Ecris(nbk::FluxSortie &) const override { return 0; }
};

class CleEssai : public correcteur::incremental::CleIncoherence {
public:
    bool Precede(correcteur::incremental::CleIncoherence const &) const override { return false; }
};

// A variant of the sets that is also the engine's variant of the analysis,
// ordered by its rank.
class VarianteMoteurEssai : public Variante, public correcteur::incremental::VarianteIncoherence {
public:
    VarianteMoteurEssai(int r, JeuEssai const *j, CleEssai const *c) : rang(r), jeu(j), cle(c) {}
    bool operator<(Variante const &autre) const override
    {
        return rang < dynamic_cast<VarianteMoteurEssai const &>(autre).rang;
    }
    bool AAfficher() const override { return true; }
    IdArticle ArticleGuides() const override { return {}; }
    int32_t DonneRangDeTri() const override { return rang; }
    UniChaineFormatee DonneTitre(ContextePerso const &, bool) const override { return {}; }
    nbk::ChaineN DonneTitreSemantique(ContextePerso const &) const override { return {}; }
    nbk::ChaineN const &FormeCanonique() const override { return forme; }
    JeuDeVariantes const *Jeu() const override { return jeu; }
    void Trace() const override {}
    correcteur::incremental::CleIncoherence const *DonneCle() const override { return cle; }
    bool Precede(correcteur::incremental::VarianteIncoherence const &autre) const override
    {
        return rang < dynamic_cast<VarianteMoteurEssai const &>(autre).rang;
    }

    int rang;
    JeuEssai const *jeu;
    CleEssai const *cle;
    nbk::ChaineN forme;
};

} // namespace essai_variantes
