#pragma once

// Variant sets for the fixture tests: a set, a word key and variants that are
// at once the sets' variants and the engine's variants of the analysis, as
// the scripted analyses spell a word under them; and the scripted analysis of
// a sentence of the fixture's 16-token shape whose given tokens are one word.

#include <cstdint>
#include <functional>
#include <vector>

#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/results/Incoherences.h"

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

// One tree of 16 one-token units; each given token is the word graphie,
// whose record the answers set.
inline fixture::SegmentScripte SegmentMots(char const *graphie, std::vector<int> const &jetons,
                                           std::function<void(fixture::InfoMotReglable &)> const &reponses)
{
    fixture::ArbreScripte a;
    for (int j = 0; j < 16; ++j) {
        fixture::UniteScriptee u;
        u.debut = j;
        u.fin = j + 1;
        for (int jeton : jetons)
            if (jeton == j) {
                fixture::MotScripte m;
                m.jeton = j;
                m.jetonFin = j + 1;
                m.graphie = graphie;
                m.reponses = reponses;
                u.mots.push_back(m);
            }
        a.unites.push_back(u);
    }
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = 16;
    segment.arbres = {a};
    return segment;
}

} // namespace essai_variantes
