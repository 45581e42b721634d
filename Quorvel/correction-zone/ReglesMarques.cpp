#include "Quorvel/correction-zone/ReglesMarques.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace regles_marques {

Edition BorneEdition(int longueur, int position, int delta)
{
    longueur = std::max(longueur, 0);
    Edition e;
    e.position = std::clamp(position, 0, longueur);
    if (delta < 0) {
        int64_t const disponible = static_cast<int64_t>(longueur) - e.position;
        e.delta = static_cast<int>(-std::min<int64_t>(-static_cast<int64_t>(delta), disponible));
    } else {
        e.delta = static_cast<int>(std::min<int64_t>(delta, static_cast<int64_t>(INT_MAX) - longueur));
    }
    return e;
}

namespace {

// A bound of a mark through a removal of [p, p + n).
int BorneApresRetrait(int borne, int p, int n)
{
    if (borne >= p + n)
        return borne - n;
    if (borne >= p)
        return p;
    return borne;
}

int Ajoute(int a, int b)
{
    int64_t const s = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(s, 0, INT_MAX));
}

} // namespace

Intervalle DecaleIntervalle(Intervalle m, Edition e)
{
    if (e.delta == 0)
        return m;
    if (e.delta < 0) {
        int const n = -e.delta;
        return {BorneApresRetrait(m.debut, e.position, n), BorneApresRetrait(m.fin, e.position, n)};
    }
    if (m.debut >= e.position)
        return {Ajoute(m.debut, e.delta), Ajoute(m.fin, e.delta)};
    if (e.position < m.fin)
        return {m.debut, Ajoute(m.fin, e.delta)};
    return m;
}

int DecalePosition(int p, Edition e)
{
    if (e.delta == 0 || !(e.position < p))
        return p;
    if (e.delta < 0)
        return BorneApresRetrait(p, e.position, -e.delta);
    return Ajoute(p, e.delta);
}

std::optional<Intervalle> SuitEdition(Intervalle m, Edition e)
{
    if (std::max(m.debut, m.fin) < e.position)
        return std::nullopt;
    return DecaleIntervalle(m, e);
}

std::optional<int> SuitEditionSeparateur(int p, Edition e)
{
    if (p <= e.position)
        return std::nullopt;
    return DecalePosition(p, e);
}

bool SuiteEditions::Ajoute(Edition e)
{
    if (!pas.empty() && e.position < pas.back().edition.position)
        return false;
    Pas p;
    p.edition = e;
    int64_t const avant = pas.empty() ? 0 : pas.back().cumul;
    p.cumul = avant + e.delta;
    p.cumulMax = std::max(pas.empty() ? p.cumul : pas.back().cumulMax, p.cumul);
    // An insertion moves a mark that starts at or after it, and a separator
    // that stands after it (an edit of nothing does so by nothing, and still
    // places the separators past it again); a removal moves both once they lie past what it
    // removes. In the text before the run, the edit's position lies the
    // deltas before it further on.
    int64_t const position = static_cast<int64_t>(e.position) - avant;
    int64_t const seuilMarque = e.delta >= 0 ? position : position - e.delta;
    int64_t const seuilSeparateur = e.delta >= 0 ? position + 1 : position - e.delta;
    p.seuilMarque = pas.empty() ? seuilMarque : std::max(pas.back().seuilMarque, seuilMarque);
    p.seuilSeparateur = pas.empty() ? seuilSeparateur : std::max(pas.back().seuilSeparateur, seuilSeparateur);
    pas.push_back(p);
    return true;
}

std::size_t SuiteEditions::PasTranslation(int position, int fin, bool separateur) const
{
    // Both thresholds and the greatest cumul only grow along the run, so the
    // edits that only move the bounds are a leading stretch. Within it no
    // bound leaves [0, INT_MAX], where each single edit would bound it.
    auto const deplaceSeulement = [&](Pas const &p) {
        return (separateur ? p.seuilSeparateur : p.seuilMarque) <= position &&
               static_cast<int64_t>(fin) + std::max<int64_t>(p.cumulMax, 0) <= INT_MAX;
    };
    return static_cast<std::size_t>(std::partition_point(pas.begin(), pas.end(), deplaceSeulement) - pas.begin());
}

Intervalle SuiteEditions::DecaleMarque(Intervalle m) const
{
    std::size_t i = m.debut <= m.fin ? PasTranslation(m.debut, m.fin, false) : 0;
    if (i > 0) {
        int const cumul = static_cast<int>(pas[i - 1].cumul);
        m = {m.debut + cumul, m.fin + cumul};
    }
    // The edits are in order of position: once one leaves the mark in
    // place, so do all the later ones.
    for (; i < pas.size(); ++i) {
        std::optional<Intervalle> const suite = SuitEdition(m, pas[i].edition);
        if (!suite)
            break;
        m = *suite;
    }
    return m;
}

std::optional<int> SuiteEditions::DecaleSeparateur(int position) const
{
    std::size_t i = PasTranslation(position, position, true);
    std::optional<int> resultat;
    if (i > 0)
        resultat = position + static_cast<int>(pas[i - 1].cumul);
    for (; i < pas.size(); ++i) {
        std::optional<int> const suite = SuitEditionSeparateur(resultat.value_or(position), pas[i].edition);
        if (!suite)
            break;
        resultat = suite;
    }
    return resultat;
}

Intervalle DecaleRemplacement(Intervalle m, Intervalle r, int longueur)
{
    auto borne = [&](int b, bool fin) {
        if (b >= r.fin)
            return Ajoute(b, longueur - (r.fin - r.debut));
        if (b > r.debut)
            return fin ? Ajoute(r.debut, longueur) : r.debut;
        return b;
    };
    Intervalle const resultat = {borne(m.debut, false), borne(m.fin, true)};
    return {resultat.debut, std::max(resultat.debut, resultat.fin)};
}

Intervalle BorneIntervalle(Intervalle i, int longueur)
{
    longueur = std::max(longueur, 0);
    int a = std::clamp(i.debut, 0, longueur);
    int b = std::clamp(i.fin, 0, longueur);
    if (b < a)
        std::swap(a, b);
    return {a, b};
}

void CoupeSurlignements(std::vector<Intervalle> &existants, Intervalle n, std::vector<Morceau> &morceaux)
{
    for (std::size_t i = 0; i < existants.size(); ++i) {
        Intervalle &h = existants[i];
        int const e = h.debut;
        int const f = h.fin;
        if (n.debut == e && f >= n.fin) {
            h = {n.fin, f};
        } else if (n.fin != f) {
            if (n.debut < e || f < n.fin)
                continue;
            // The new highlight lies strictly inside this one: it keeps what
            // comes before, the rest becomes a highlight of its own.
            h = {e, n.debut};
            morceaux.push_back({i, {n.fin, f}});
        } else if (n.debut >= e) {
            h = {e, n.debut};
        }
    }
}

std::vector<Troncon> DecoupeEnTroncons(int longueur, std::vector<IntervalleAttribue> const &intervalles)
{
    longueur = std::max(longueur, 0);
    std::vector<Troncon> attribues;
    attribues.reserve(intervalles.size());
    for (IntervalleAttribue const &ia : intervalles) {
        // The half-open form of the interval, in 64 bits so that no bound wraps.
        int64_t const basse = std::clamp<int64_t>(ia.basse, -1, longueur);
        int64_t const haute = std::clamp<int64_t>(ia.haute, -1, longueur);
        int64_t const debut = std::clamp<int64_t>(basse + ((ia.bornes & 2) ? 0 : 1), 0, longueur);
        int64_t const fin = std::clamp<int64_t>(haute + ((ia.bornes & 1) ? 1 : 0), 0, longueur);
        if (fin <= debut || ia.attributs == 0)
            continue;
        attribues.push_back({static_cast<int>(debut), static_cast<int>(fin), ia.attributs});
    }
    std::stable_sort(attribues.begin(), attribues.end(),
                     [](Troncon const &a, Troncon const &b) { return a.debut < b.debut; });
    std::vector<Troncon> troncons;
    int courant = 0;
    for (Troncon t : attribues) {
        t.debut = std::max(t.debut, courant);
        if (t.fin <= t.debut)
            continue;
        if (t.debut > courant)
            troncons.push_back({courant, t.debut, 0});
        troncons.push_back(t);
        courant = t.fin;
    }
    if (courant < longueur)
        troncons.push_back({courant, longueur, 0});
    return troncons;
}

} // namespace regles_marques
