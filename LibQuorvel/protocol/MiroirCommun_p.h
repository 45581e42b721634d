#pragma once

// Private to LibQuorvel: not for other libraries or hosts.
//
// The sentence bookkeeping both client mirrors share: a vector of placed sentences
// sorted by start and its twin map by id, kept equal element for element. The
// sentence type P has idPhrase, debut and fin (Coord1D).

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "LibQuorvel/protocol/DecalagesCorrection.h"
#include "LibQuorvel/protocol/Valeurs.h"

namespace correcteur::async::miroir {

// a + b held in the 32-bit range; inline, for the loops that shift every sentence.
inline int32_t Ajoute(int32_t a, int64_t b)
{
    int64_t const somme = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(somme, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

inline int32_t VersionSuivante(int32_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(v) + 1u);
}

// The first sentence starting at or after x.
template <typename P>
typename std::vector<P>::const_iterator PremierAPartirDe(std::vector<P> const &ordre, int64_t x)
{
    return std::lower_bound(ordre.begin(), ordre.end(), x,
                            [](P const &p, int64_t v) { return p.debut.position < v; });
}

// The first sentence starting after x.
template <typename P>
typename std::vector<P>::const_iterator PremierApres(std::vector<P> const &ordre, int64_t x)
{
    return std::upper_bound(ordre.begin(), ordre.end(), x,
                            [](int64_t v, P const &p) { return v < p.debut.position; });
}

template <typename P>
typename std::vector<P>::const_iterator PremierApres(typename std::vector<P>::const_iterator debut,
                                                     typename std::vector<P>::const_iterator fin, int64_t x)
{
    return std::upper_bound(debut, fin, x, [](int64_t v, P const &p) { return v < p.debut.position; });
}

// The element of the vector that stands for a placed sentence: among those that
// start where it is recorded, the one with its id.
template <typename P>
typename std::vector<P>::iterator TrouveJumeau(std::vector<P> &ordre, P const &enregistree)
{
    auto [a, b] = std::equal_range(ordre.begin(), ordre.end(), enregistree,
                                   [](P const &x, P const &y) { return x.debut.position < y.debut.position; });
    for (auto it = a; it != b; ++it)
        if (it->idPhrase == enregistree.idPhrase)
            return it;
    return ordre.end();
}

// Sets aside the sentences a replacement of [d, f] touches: the first starting
// after d, or the one before it when it ends after d, up to the first starting after
// f.
template <typename P>
void MetsDeCote(std::vector<P> &ordre, std::map<Uuid, P> &parId, std::set<Uuid> &tampon, int32_t d, int32_t f)
{
    auto p = PremierApres(ordre, d);
    if (p != ordre.begin() && std::prev(p)->fin.position > d)
        --p;
    auto q = PremierApres<P>(p, ordre.cend(), f);
    if (q <= p)
        return;
    for (auto it = p; it != q; ++it) {
        tampon.insert(it->idPhrase);
        parId.erase(it->idPhrase);
    }
    ordre.erase(p, q);
}

// Shifts both ends of every sentence starting at or after seuil by delta, in both
// containers; gives the index of the first one shifted.
template <typename P>
std::size_t DecaleAPartirDe(std::vector<P> &ordre, std::map<Uuid, P> &parId, int64_t seuil, int32_t delta)
{
    auto const i = static_cast<std::size_t>(PremierAPartirDe(ordre, seuil) - ordre.cbegin());
    if (delta == 0 || i >= ordre.size())
        return i;
    for (std::size_t k = i; k < ordre.size(); ++k) {
        P &p = ordre[k];
        p.debut = Ajoute(p.debut.position, delta);
        p.fin = Ajoute(p.fin.position, delta);
    }
    // The map is walked once rather than searched once per shifted sentence: its
    // entries are the twins, so the same start condition picks the same ones.
    for (auto &entree : parId) {
        P &p = entree.second;
        if (p.debut.position >= seuil) {
            p.debut = Ajoute(p.debut.position, delta);
            p.fin = Ajoute(p.fin.position, delta);
        }
    }
    return i;
}

// Keeps the vector sorted after a shift that could only break the order at the
// boundary before index i (degenerate input: empty sentences, values held at the
// 32-bit limits).
template <typename P>
void RetablisOrdre(std::vector<P> &ordre, std::size_t i)
{
    if (i == 0 || i >= ordre.size())
        return;
    if (ordre[i].debut.position < ordre[i - 1].debut.position)
        std::stable_sort(ordre.begin(), ordre.end(),
                         [](P const &a, P const &b) { return a.debut.position < b.debut.position; });
}

// Maps a sentence announced for an older version through the local changes made
// since: every entry of decalages from version v to versionDocument, in order.
// Touched when a change position falls inside the mapped interval.
inline bool MappeSelonDecalages(std::multimap<int32_t, std::pair<Coord1D, int32_t>> const &decalages, int32_t v,
                                int32_t versionDocument, int32_t &debut, int32_t &fin)
{
    bool touche = false;
    if (v > versionDocument)
        return false;
    auto const a = decalages.lower_bound(v);
    auto const b = decalages.upper_bound(versionDocument);
    for (auto it = a; it != b; ++it) {
        int32_t const x = it->second.first.position;
        int32_t const delta = it->second.second;
        if (debut >= x)
            debut = std::max(x, Ajoute(debut, delta));
        if (x < fin)
            fin = std::max(x, Ajoute(fin, delta));
        if (debut <= x && x <= fin)
            touche = true;
    }
    // An empty sentence at a change position would come out reversed.
    fin = std::max(fin, debut);
    return touche;
}

} // namespace correcteur::async::miroir

namespace correcteur::async::miroir {

// Removes the listed sentences from both containers at once.
template <typename P>
void SupprimeEnLot(std::vector<P> &ordre, std::map<Uuid, P> &parId, std::set<Uuid> const &ids)
{
    bool placee = false;
    for (Uuid const &id : ids)
        placee |= parId.erase(id) != 0;
    if (placee)
        std::erase_if(ordre, [&](P const &p) { return ids.count(p.idPhrase) != 0; });
}

// Places the sentences of one cut. Placed one by one, each record would go before
// the placed sentences that start where it starts, and a later record of one id
// would replace an earlier one; places holds, per id, the last record and its
// rank in the cut, and the same result is built here in one merge, so that a cut
// of many sentences costs a sort and not one insertion each.
template <typename P>
void PlaceEnLot(std::vector<P> &ordre, std::map<Uuid, P> &parId, std::map<Uuid, std::pair<P, std::size_t>> const &places)
{
    if (places.empty())
        return;
    bool dejaConnue = false;
    for (auto const &[id, place] : places) {
        auto [it, nouvelle] = parId.insert_or_assign(id, place.first);
        dejaConnue |= !nouvelle;
    }
    if (dejaConnue)
        std::erase_if(ordre, [&](P const &p) { return places.count(p.idPhrase) != 0; });
    std::vector<std::pair<P, std::size_t>> nouvelles;
    nouvelles.reserve(places.size());
    for (auto const &entree : places)
        nouvelles.push_back(entree.second);
    std::sort(nouvelles.begin(), nouvelles.end(), [](auto const &a, auto const &b) {
        if (a.first.debut.position != b.first.debut.position)
            return a.first.debut.position < b.first.debut.position;
        return a.second > b.second;
    });
    std::vector<P> fusion;
    fusion.reserve(ordre.size() + nouvelles.size());
    auto ancienne = ordre.begin();
    for (auto const &place : nouvelles) {
        while (ancienne != ordre.end() && ancienne->debut.position < place.first.debut.position)
            fusion.push_back(*ancienne++);
        fusion.push_back(place.first);
    }
    fusion.insert(fusion.end(), ancienne, ordre.end());
    ordre = std::move(fusion);
}

} // namespace correcteur::async::miroir
