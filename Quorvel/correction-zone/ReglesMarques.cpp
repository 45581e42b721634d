#include "Quorvel/correction-zone/ReglesMarques.h"

#include <algorithm>
#include <climits>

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
