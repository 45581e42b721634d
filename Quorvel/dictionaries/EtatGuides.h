#pragma once

// The navigation state of the language guides: the article shown (or the
// search result shown instead), the search text, the string to highlight,
// with the base state's scroll position, article title and guide name. Made
// again from its XML text through the factory under key 0 of the second
// registry.
//
// GUI thread only.

#include <memory>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/results/RechercheGuidesPropositions.h"
#include "libparlance/types/IdMot.h"

struct EtatGuides : EtatAbstrait {
    EtatGuides() = default;
    // A copy has a result of its own; an assignment shares it.
    EtatGuides(EtatGuides const &autre);
    EtatGuides &operator=(EtatGuides const &autre);
    ~EtatGuides() override;

    EtatAbstrait *Clone() const override;
    bool EstEquivalent(EtatAbstrait const *autre) const override;
    void Sauvegarde(ArbreEtat &arbre) const override;
    void Restaure(ContextePerso const &perso, ArbreEtat const &arbre) override;

    UniChaine ChaineRecherchee;
    UniChaine ChaineASurligner;
    ::IdArticle IdArticle;
    std::shared_ptr<RechercheGuidesPropositions::Resultat> Resultat;
};

// The factory of guides states (key 0 of the second registry).
UsineEtat const &DonneUsineEtatGuides();
