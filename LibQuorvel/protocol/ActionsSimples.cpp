/*
 * Turns each simple action into the asynchronous action a corrector takes.
 * DonneActionCorrecteurAsync owns its argument and visits it with Conversion, whose overload for
 * the held alternative builds the result, moving texts and lists out rather than copying them.
 * Fields that the simple form lacks keep their defaults.
 */
#include "LibQuorvel/protocol/ActionsSimples.h"

#include <utility>

#include "LibQuorvel/protocol/MembresValeur_p.h"

namespace correcteur::simple {

namespace actions {

QUORVEL_MEMBRES_VALEUR(AppliquerCorrection)
QUORVEL_MEMBRES_VALEUR(Initialiser)
QUORVEL_MEMBRES_VALEUR(RemplacerTexte)

bool AppliquerCorrection::operator==(AppliquerCorrection const &) const = default;
bool Initialiser::operator==(Initialiser const &) const = default;
bool RemplacerTexte::operator==(RemplacerTexte const &) const = default;

} // namespace actions

namespace {

namespace as = correcteur::async::actions;

// One overload per alternative, all with the same return type, as std::visit requires. An
// alternative added without a matching overload does not compile.
struct Conversion {
    correcteur::async::Action operator()(actions::AppliquerCorrection &a) const
    {
        as::AppliquerCorrection r;
        r.idPhrase = a.idPhrase;
        r.intervalle = a.intervalle;
        r.intervalleAbsolu = a.intervalleAbsolu;
        r.texte = std::move(a.texte);
        r.texteOriginal = std::move(a.texteOriginal);
        // The single id becomes a list of one element.
        r.idDetections = {a.idDetection};
        // Carried as it is: the session refuses a type it does not know.
        r.typeAction = static_cast<correcteur::async::ActionCorrection>(a.typeAction);
        r.changerArbre = false;
        return r;
    }
    correcteur::async::Action operator()(as::DonnerInfobulleComplete &a) const { return std::move(a); }
    correcteur::async::Action operator()(actions::DonnerStylesInfobulles &) const
    {
        return as::DonnerStylesInfobulles{};
    }
    correcteur::async::Action operator()(actions::Erreur &) const { return as::Erreur{}; }
    correcteur::async::Action operator()(actions::Initialiser &a) const
    {
        // The fields id, reglages, intervalleACorriger and etatInterface have no simple
        // counterpart and stay default-constructed.
        as::Initialiser r;
        r.zones = std::move(a.zones);
        r.options = DonneOptionsInitialiserCorrecteurAsync(a.options);
        r.locale = a.locale;
        r.styles = std::move(a.style);
        return r;
    }
    correcteur::async::Action operator()(actions::RemplacerTexte &a) const
    {
        as::RemplacerTexte r;
        r.diff.intervalle = a.intervalle;
        r.diff.texte = std::move(a.texte);
        r.diff.texteOriginal = std::move(a.texteOriginal);
        // Bounded by both sizes: one id fills slot 0 and leaves slot 1 nil, while five ids give
        // only their first two.
        for (std::size_t i = 0; i < r.phrasesInvalidees.size() && i < a.phrasesInvalidees.size(); ++i)
            r.phrasesInvalidees[i] = a.phrasesInvalidees[i];
        return r;
    }
};

} // namespace

correcteur::async::Action DonneActionCorrecteurAsync(Action action)
{
    // Passed as an lvalue because Conversion takes non-const references; the moves empty only this
    // function's own copy.
    return std::visit(Conversion{}, action);
}

correcteur::async::Options DonneOptionsInitialiserCorrecteurAsync(Options const &options)
{
    correcteur::async::Options r;
    r.vigimel = options.vigimel;
    return r;
}

} // namespace correcteur::simple
