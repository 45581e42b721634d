#pragma once

// Maximal runs of consecutive text tokens that satisfy a predicate, kept in step
// with the incremental text one sentence at a time.
//
// RegroupementIncremental knows nothing of what its predicate means: a cutting
// function splits a sentence into consecutive token intervals (in text order,
// covering the sentence) and the predicate says which of them belong. A group is
// a maximal closed interval [first token, last token] of belonging tokens, which
// may run across sentences: intervals that overlap or touch (the token after the
// end of one is the start of the other) are one group.
//
// Events. Every group formed is announced (callbackNouveauGroupe), every group
// that disappears is withdrawn (callbackDetruireGroupe); a group whose bounds
// change is withdrawn and announced again with its new bounds, except that a
// group which merely loses a sentence lying strictly inside it keeps its bounds
// and sends nothing. At every moment the groups announced and not yet withdrawn
// are exactly DonneGroupes().
//
// The owner (the incremental text container, or the languages prism) calls
// NouvellePhrase once the sentence is in the text, EffacePhrase while its tokens
// are still reachable just before it leaves, and Vider on a text reset; it
// serialises the calls. Callbacks run synchronously inside them. A sentence
// without a token count, or with none, changes nothing.
//
// Copies are member by member (the callbacks included: a copy calls the same
// owner). The destructor calls nothing.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"

class LIBPARLANCE_EXPORT RegroupementIncremental {
public:
    using Jeton = correcteur::incremental::IterateurJetonsTexte;
    using Phrase = correcteur::incremental::IterateurPhrases;
    // A closed interval of tokens: first and last, both included.
    using Intervalle = std::pair<Jeton, Jeton>;
    using RappelGroupe = std::function<void(Intervalle const &)>;
    using FoncteurEstDansGroupe = std::function<bool(Intervalle const &)>;
    using FoncteurDecoupePhrase = std::function<std::vector<Intervalle>(Phrase)>;

    RegroupementIncremental(FoncteurEstDansGroupe estDansGroupe, FoncteurDecoupePhrase decoupePhrase);
    RegroupementIncremental(RegroupementIncremental const &autre);
    RegroupementIncremental(RegroupementIncremental &&autre) noexcept;
    RegroupementIncremental &operator=(RegroupementIncremental const &autre);
    RegroupementIncremental &operator=(RegroupementIncremental &&autre) noexcept;
    virtual ~RegroupementIncremental();

    // The sentence has entered the text.
    virtual void NouvellePhrase(Phrase phrase);
    // The sentence is about to leave the text; its tokens are still reachable.
    virtual void EffacePhrase(Phrase phrase);
    // Withdraws every group in text order, then forgets them.
    virtual void Vider();

    // The groups now, in text order.
    std::vector<Intervalle> DonneGroupes() const;
    bool EstVide() const;

    // The owner's callbacks: nothing by default; the owner sets them before the
    // first sentence.
    RappelGroupe callbackNouveauGroupe = [](Intervalle const &) {};
    RappelGroupe callbackDetruireGroupe = [](Intervalle const &) {};

private:
    class Intervalles;

    std::unique_ptr<Intervalles> intervalles;
    FoncteurEstDansGroupe estDansGroupe;
    FoncteurDecoupePhrase decoupePhrase;
};
