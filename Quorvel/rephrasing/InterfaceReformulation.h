#pragma once

// The rephrasing list of the corrector window: one list of sentence rows per
// rephrasing prism, the one of the current prism shown. It finds the row of a
// stretch of the text and the row of a request.
//
// This is what the corrector asks of it; building, ordering and removing the
// rows come with the rephrasing window. Without one, no row is ever found.
// GUI thread only.

#include <memory>

class CtrlCorrecteur;
class ElementLDD;
class ElementReformulation;
class ElementReformulationPhraseOriginale;
class Filtre;
class Reformulation;

class InterfaceReformulation {
public:
    InterfaceReformulation() = default;
    InterfaceReformulation(InterfaceReformulation const &) = delete;
    InterfaceReformulation &operator=(InterfaceReformulation const &) = delete;
    virtual ~InterfaceReformulation() = default;

    virtual CtrlCorrecteur *DonneCtrlCorrecteur() const { return nullptr; }
    // The list of that rephrasing prism becomes the one the corrector works
    // on.
    virtual void MetsPrisme(Filtre const *prisme) { (void)prisme; }
    // The row of a sentence as written (or, inside it, of a difference) whose
    // interval covers [debut, fin), in the list of the prism (the current
    // list with none); avecResultats: only a sentence whose record has
    // proposals or an error.
    virtual ElementLDD *DonnePhraseOriginale(int debut, int fin, Filtre const *prisme, bool avecResultats) const
    {
        (void)debut;
        (void)fin;
        (void)prisme;
        (void)avecResultats;
        return nullptr;
    }
    // The sentence row made for a request; null when none.
    virtual ElementReformulationPhraseOriginale *DonneElementListe(std::shared_ptr<ElementReformulation> const &requete) const
    {
        (void)requete;
        return nullptr;
    }
    // The row that holds the record; null when none.
    virtual ElementReformulationPhraseOriginale *DonneElement(std::shared_ptr<Reformulation> const &record) const
    {
        (void)record;
        return nullptr;
    }
    // The shown list is redrawn when the window next refreshes.
    virtual void DemandeRafraichissement() {}
};
