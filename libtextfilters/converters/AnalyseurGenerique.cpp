/*
 * Gives derived text analysers bounds-checked reporting and a search for markers that a backslash
 * can escape. Replacements and masks pass through the virtual RemplaceIntervalle, then reach the
 * converter's callback, while styles go straight to theirs. The text is the analyser's own copy,
 * and the range starts out as the whole of it.
 */
#include "libtextfilters/converters/AnalyseurGenerique.h"

AnalyseurGenerique::AnalyseurGenerique(nbk::ChaineNAvecAttributs const &texte,
                                       CallbackRemplacement const &remplacement, CallbackStyle const &style)
    : texte(texte), rappelRemplacement(remplacement), rappelStyle(style), debut(0), fin(texte.Longueur())
{
}

AnalyseurGenerique::~AnalyseurGenerique() = default;

void AnalyseurGenerique::MasqueIntervalle(uint64_t debutMasque, uint64_t finMasque)
{
    RemplaceIntervalle(debutMasque, finMasque, nbk::ChaineN());
}

void AnalyseurGenerique::RemplaceIntervalle(uint64_t debutR, uint64_t finR, nbk::ChaineN const &texteR)
{
    // The test runs on the 64-bit bounds, before IntervalleFiltre narrows them. An end equal to
    // the length is valid, as intervals are half-open.
    if (finR <= texte.Longueur() && debutR < finR)
        rappelRemplacement(IntervalleFiltre(debutR, finR), texteR, kAttributsBalisage);
}

void AnalyseurGenerique::AppliqueStyle(uint64_t debutS, uint64_t finS, uint32_t style)
{
    if (finS <= texte.Longueur() && debutS < finS)
        rappelStyle(IntervalleFiltre(debutS, finS), style);
}

void AnalyseurGenerique::RemplaceOccurrences(PaireRemplacement const &paire)
{
    std::u16string_view const motif = paire.motif.Prete();
    uint64_t const n = motif.size();
    // An empty pattern would match without moving depuis forward, and the loop would never end.
    if (n == 0)
        return;
    // A view of the text found again after each report: an override of
    // RemplaceIntervalle may write to the text.
    for (std::size_t depuis = 0;;) {
        std::u16string_view const vue = texte.Chaine().Prete();
        std::size_t const p = depuis < vue.size() ? vue.find(motif, depuis) : std::u16string_view::npos;
        if (p == std::u16string_view::npos || p + n > fin)
            return;
        if (p == 0 || vue[p - 1] != u'\\')
            RemplaceIntervalle(p, p + n, paire.remplacement);
        // The scan steps over the whole occurrence, escaped or not. With the pattern * in a\*b*,
        // the one at 2 is skipped, the search resumes at 3 and the one at 4 is replaced.
        depuis = p + n;
    }
}

bool AnalyseurGenerique::MarqueNonEchappeeALaPos(nbk::ChaineN const &marque, nbk::ChaineN::Plage &plage,
                                                 uint64_t position) const
{
    std::u16string_view const vue = texte.Chaine().Prete();
    std::u16string_view const m = marque.Prete();
    // The position is tested before the subtraction, which would otherwise wrap below zero.
    if (m.empty() || position >= vue.size() || m.size() > vue.size() - position)
        return false;
    if (vue.substr(position, m.size()) != m)
        return false;
    if (position > 0 && vue[position - 1] == u'\\')
        return false;
    // plage is written on success only; a failed test leaves the caller's value alone.
    plage = {position, m.size()};
    return true;
}

bool AnalyseurGenerique::ChercheMarqueNonEchappee(nbk::ChaineN const &marque, nbk::ChaineN::Plage &plage,
                                                  uint64_t depuis) const
{
    std::u16string_view const vue = texte.Chaine().Prete();
    std::u16string_view const m = marque.Prete();
    if (m.empty())
        return false;
    while (depuis < vue.size()) {
        std::size_t const p = vue.find(m, depuis);
        // Matches come in increasing order and have equal length, so once one ends past fin no
        // later one can fit.
        if (p == std::u16string_view::npos || p + m.size() > fin)
            return false;
        if (p > 0 && vue[p - 1] == u'\\') {
            depuis = p + m.size();
            continue;
        }
        plage = {p, m.size()};
        return true;
    }
    return false;
}
