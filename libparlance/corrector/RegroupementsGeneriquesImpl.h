#pragma once

// Member definitions of the generic incremental grouping. Included only by the .cpp
// files that instantiate it for one kind of occurrence.

#include <algorithm>
#include <cassert>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>

#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/RegroupementsGeneriques.h"
#include "libparlance/results/ResAnalyse.h"

namespace regroupements {

namespace detail {

// Start order of occurrences, and (group, start) order of the group table. A new
// entry goes to the lower bound of its key, before entries with an equal key.
template <class Occ>
bool DebutAvant(Occ const &occurrence, typename Occ::Iterateur const &position)
{
    return occurrence.DonneDebut() < position;
}

template <class Association>
bool AssociationAvant(Association const &a, uint64_t idGroupe, typename Association::second_type const &occurrence)
{
    if (a.first != idGroupe)
        return a.first < idGroupe;
    return a.second.DonneDebut() < occurrence.DonneDebut();
}

// The order in which occurrences sorted by start end up when each in turn goes to
// the lower bound of its start (before the entries with its start): each run of
// equal starts is reversed.
template <class Occ>
void InverseLesDebutsEgaux(std::vector<Occ> &occurrences)
{
    for (auto debut = occurrences.begin(); debut != occurrences.end();) {
        auto fin = std::next(debut);
        while (fin != occurrences.end() && !(debut->DonneDebut() < fin->DonneDebut()))
            ++fin;
        std::reverse(debut, fin);
        debut = fin;
    }
}

// A set of group ids as a sorted vector: the walks around one sentence meet a
// few groups each, and a tree would allocate once per group.
inline bool InsereSiNouveau(std::vector<uint64_t> &vus, uint64_t id)
{
    auto const place = std::lower_bound(vus.begin(), vus.end(), id);
    if (place != vus.end() && *place == id)
        return false;
    vus.insert(place, id);
    return true;
}

namespace partage {

template <class Iterateur, class Predicat>
Iterateur PointDePartage(Iterateur premier, Iterateur dernier, Predicat predicat)
{
    return std::partition_point(premier, dernier, predicat);
}

} // namespace partage

// The searches of the tables: std::partition_point, unless the table's iterators
// bring a search of their own (SuiteParBlocs's, found by ADL, which overload
// resolution prefers to this generic one).
template <class Iterateur, class Predicat>
Iterateur Partage(Iterateur premier, Iterateur dernier, Predicat predicat)
{
    using partage::PointDePartage;
    return PointDePartage(premier, dernier, predicat);
}

// The first entry of a table not before the key, as std::lower_bound.
template <class Table, class Predicat>
auto PremierNonAvant(Table &table, Predicat predicat)
{
    return Partage(table.begin(), table.end(), predicat);
}

template <class It>
eLangue LanguePremierJeton(It const &position)
{
    return position.DonneIterateurPhrases().DonnePhrase()->DonneLangueJeton(position.DonneNoJeton());
}

} // namespace detail

template <class It, class Occ, class G, class Tb>
RegroupementsGeneriques<It, Occ, G, Tb>::RegroupementsGeneriques(correcteur::incremental::ConteneurTexte *texte,
                                                             FonctionEnumereOccurrences enumereOccurrences,
                                                             FonctionEstDansEmpan estDansEmpan,
                                                             FonctionSontRegroupables sontRegroupables,
                                                             FonctionDonneSeuil donneSeuil,
                                                             FonctionEstGroupeInsuffisant estGroupeInsuffisant)
    : texte(texte), enumereOccurrences(std::move(enumereOccurrences)), estDansEmpan(std::move(estDansEmpan)),
      sontRegroupables(std::move(sontRegroupables)), donneSeuil(std::move(donneSeuil)),
      estGroupeInsuffisant(std::move(estGroupeInsuffisant))
{
}

// ---- Look-ups ----

template <class It, class Occ, class G, class Tb>
typename RegroupementsGeneriques<It, Occ, G, Tb>::template Suite<G>::iterator RegroupementsGeneriques<It, Occ, G, Tb>::DonneGroupe(uint64_t id)
{
    auto place = detail::PremierNonAvant(groupes, [id](G const &g) { return g.id < id; });
    assert(place != groupes.end() && place->id == id);
    return place;
}

template <class It, class Occ, class G, class Tb>
uint64_t RegroupementsGeneriques<It, Occ, G, Tb>::DonneIdGroupe(uint64_t idOccurrence) const
{
    auto place = detail::PremierNonAvant(associationsOccurrenceGroupe,
                                         [idOccurrence](AssociationOccurrenceGroupe const &a) {
                                             return a.first < idOccurrence;
                                         });
    assert(place != associationsOccurrenceGroupe.end() && place->first == idOccurrence);
    return place->second;
}

template <class It, class Occ, class G, class Tb>
typename RegroupementsGeneriques<It, Occ, G, Tb>::template Suite<
    typename RegroupementsGeneriques<It, Occ, G, Tb>::AssociationOccurrenceGroupe>::iterator
RegroupementsGeneriques<It, Occ, G, Tb>::DonneOccurrenceGroupe(uint64_t idOccurrence)
{
    auto place = detail::PremierNonAvant(associationsOccurrenceGroupe,
                                         [idOccurrence](AssociationOccurrenceGroupe const &a) {
                                             return a.first < idOccurrence;
                                         });
    assert(place != associationsOccurrenceGroupe.end() && place->first == idOccurrence);
    return place;
}

template <class It, class Occ, class G, class Tb>
auto RegroupementsGeneriques<It, Occ, G, Tb>::DonneOccurrences(uint64_t idGroupe)
    -> std::pair<PositionAssociation, PositionAssociation>
{
    auto debut = detail::PremierNonAvant(
        associationsGroupeOccurrence, [idGroupe](AssociationGroupeOccurrence const &a) { return a.first < idGroupe; });
    auto fin = detail::Partage(debut, associationsGroupeOccurrence.end(),
                               [idGroupe](AssociationGroupeOccurrence const &a) { return a.first <= idGroupe; });
    return {debut, fin};
}

// The entry of the occurrence in the group table: several occurrences of a group
// may start at the same place, so the look-up ends on its identifier.
template <class Table, class Occ>
auto TrouvePlaceAssociation(Table &table, uint64_t idGroupe, Occ const &occurrence)
{
    auto place = detail::PremierNonAvant(table, [idGroupe, &occurrence](typename Table::value_type const &a) {
        return detail::AssociationAvant(a, idGroupe, occurrence);
    });
    while (place != table.end() && place->first == idGroupe && place->second.id != occurrence.id)
        ++place;
    assert(place != table.end() && place->second.id == occurrence.id);
    return place;
}

template <class It, class Occ, class G, class Tb>
auto RegroupementsGeneriques<It, Occ, G, Tb>::DonnePlaceAssociation(uint64_t idGroupe, Occ const &occurrence)
    -> PositionAssociation
{
    return TrouvePlaceAssociation(associationsGroupeOccurrence, idGroupe, occurrence);
}

template <class It, class Occ, class G, class Tb>
bool RegroupementsGeneriques<It, Occ, G, Tb>::EstDerniereOccurrenceDuGroupe(uint64_t idGroupe, Occ const &occurrence) const
{
    auto suivante = std::next(TrouvePlaceAssociation(associationsGroupeOccurrence, idGroupe, occurrence));
    return suivante == associationsGroupeOccurrence.end() || suivante->first != idGroupe;
}

template <class It, class Occ, class G, class Tb>
bool RegroupementsGeneriques<It, Occ, G, Tb>::EstInsuffisant(G const &groupe) const
{
    return estGroupeInsuffisant(groupe, associationsGroupeOccurrence, std::nullopt);
}

template <class It, class Occ, class G, class Tb>
bool RegroupementsGeneriques<It, Occ, G, Tb>::EstGroupeSuffisant(G const &groupe) const
{
    return !EstInsuffisant(groupe);
}

template <class It, class Occ, class G, class Tb>
bool RegroupementsGeneriques<It, Occ, G, Tb>::GroupesOccurrencesPointentVersPhrase(
    correcteur::incremental::IterateurPhrases phrase) const
{
    return std::any_of(associationsGroupeOccurrence.begin(), associationsGroupeOccurrence.end(),
                       [&](AssociationGroupeOccurrence const &a) {
                           return a.second.DonneDebut().DonneIterateurPhrases() == phrase;
                       });
}

template <class It, class Occ, class G, class Tb>
It RegroupementsGeneriques<It, Occ, G, Tb>::DonnePremier(correcteur::incremental::IterateurPhrases const &phrase)
{
    if constexpr (std::is_same_v<It, correcteur::incremental::IterateurJetonsTexte>)
        return phrase.PremierJeton();
    else
        return phrase.PremierInfoMot();
}

template <class It, class Occ, class G, class Tb>
It RegroupementsGeneriques<It, Occ, G, Tb>::DonneDernier(correcteur::incremental::IterateurPhrases const &phrase)
{
    if constexpr (std::is_same_v<It, correcteur::incremental::IterateurJetonsTexte>) {
        std::optional<int32_t> const nb = phrase.DonnePhrase()->NbJetonsOpt();
        return It(phrase, std::max(nb.value_or(1), 1) - 1);
    } else {
        // A sentence without display units has no word: its first position stands
        // for both ends.
        if (phrase->analyse == nullptr || phrase->analyse->DonneAffichesArbreCourant().empty())
            return phrase.PremierInfoMot();
        return phrase.DernierInfoMot();
    }
}

// ---- Table changes ----

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::AjouteAssociationGroupeOccurrence(uint64_t idGroupe, Occ &&occurrence)
{
    auto place = detail::PremierNonAvant(associationsGroupeOccurrence,
                                         [idGroupe, &occurrence](AssociationGroupeOccurrence const &a) {
                                             return detail::AssociationAvant(a, idGroupe, occurrence);
                                         });
    associationsGroupeOccurrence.insert(place, AssociationGroupeOccurrence(idGroupe, std::move(occurrence)));
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::AjouteAssociationOccurrenceGroupe(uint64_t idGroupe, uint64_t idOccurrence)
{
    AssociationOccurrenceGroupe const entree(idOccurrence, idGroupe);
    auto place = detail::PremierNonAvant(associationsOccurrenceGroupe,
                                         [&entree](AssociationOccurrenceGroupe const &a) { return a < entree; });
    associationsOccurrenceGroupe.insert(place, entree);
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::AjouteAssociations(uint64_t idGroupe, Occ &&occurrence)
{
    uint64_t const idOccurrence = occurrence.id;
    AjouteAssociationGroupeOccurrence(idGroupe, std::move(occurrence));
    AjouteAssociationOccurrenceGroupe(idGroupe, idOccurrence);
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::RetireGroupe(uint64_t idGroupe)
{
    groupes.erase(DonneGroupe(idGroupe));
}

// ---- Events ----

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::ApelleCallbackPourGroupe(G const &groupe, bool insuffisantAvant,
                                                                   bool insuffisantApres)
{
    if (insuffisantAvant && insuffisantApres)
        return;
    auto [debut, fin] = DonneOccurrences(groupe.id);
    if (insuffisantAvant)
        callbackCreationGroupe(groupe, debut, fin);
    else
        callbackModificationGroupe(groupe, debut, fin);
}

// ---- Insertion ----

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::InserePhrase(correcteur::incremental::IterateurPhrases phrase)
{
    InsereOccurrences(phrase);
    FissureGroupes(phrase);
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::InsereOccurrences(correcteur::incremental::IterateurPhrases const &phrase)
{
    // Each occurrence enters at once, in emission order.
    if constexpr (std::is_same_v<typename Occ::Emission, std::function<void(It, unsigned, typename Occ::Donnees)>>) {
        enumereOccurrences(phrase, [this](It position, unsigned seuil, typename Occ::Donnees data) {
            Occ occurrence;
            occurrence.id = prochainIdOccurrence++;
            occurrence.position = position;
            occurrence.data = std::move(data);
            InsereOccurrence(std::move(occurrence), seuil);
        });
    } else {
        enumereOccurrences(phrase, [this](It debut, It fin, unsigned seuil, typename Occ::Donnees data) {
            Occ occurrence;
            occurrence.id = prochainIdOccurrence++;
            occurrence.debut = debut;
            occurrence.fin = fin;
            occurrence.data = std::move(data);
            InsereOccurrence(std::move(occurrence), seuil);
        });
    }
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::InsereOccurrence(Occ occurrence, unsigned seuil)
{
    // Two tables hold the occurrence: the text-order one takes a copy, the
    // group table the occurrence itself.
    auto p = occurrences.insert(
        detail::PremierNonAvant(occurrences,
                                [&occurrence](Occ const &o) { return detail::DebutAvant(o, occurrence.DonneDebut()); }),
        occurrence);
    uint64_t const aucun = prochainIdGroupe;
    uint64_t const droite = TrouveGroupeRegroupableADroite(p);
    uint64_t const gauche = TrouveGroupeRegroupableAGauche(p);
    if (droite != aucun && gauche != aucun && droite != gauche) {
        FusionneGroupes(gauche, droite, &occurrence);
        return;
    }
    uint64_t idCible = droite != aucun ? droite : gauche;
    if (idCible == aucun) {
        idCible = prochainIdGroupe++;
        G nouveau{};
        nouveau.id = idCible;
        nouveau.nbOccurrences = 0;
        nouveau.seuil = seuil;
        // Ids only grow: a new group goes last.
        groupes.push_back(nouveau);
    }
    bool const insuffisantAvant = EstInsuffisant(*DonneGroupe(idCible));
    AjouteAssociations(idCible, std::move(occurrence));
    auto cible = DonneGroupe(idCible);
    ++cible->nbOccurrences;
    ApelleCallbackPourGroupe(*cible, insuffisantAvant, EstInsuffisant(*cible));
}

template <class It, class Occ, class G, class Tb>
uint64_t RegroupementsGeneriques<It, Occ, G, Tb>::TrouveGroupeRegroupableADroite(PositionOccurrence p) const
{
    Occ const &r = *p;
    for (auto c = std::next(p); c != occurrences.end(); ++c) {
        if (!(r.DonneFin() <= c->DonneDebut()))
            continue;
        // The scan stops at the first occurrence out of reach.
        if (!estDansEmpan(r.DonneFin(), c->DonneDebut(), donneSeuil(*c, r), nullptr))
            return prochainIdGroupe;
        if (sontRegroupables(r, *c, nullptr))
            return DonneIdGroupe(c->id);
    }
    return prochainIdGroupe;
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::PourChaqueElementDansEmpanDeGauche(PositionOccurrence p, Phrase const *exclue,
                                                                            Visiteur const &visiteur) const
{
    Occ const &r = *p;
    eLangue const langue = detail::LanguePremierJeton(r.DonneDebut());
    for (auto c = p; c != occurrences.begin();) {
        --c;
        // Reach is measured as if the excluded sentence were not there, so its
        // own occurrences are not candidates either.
        if (exclue != nullptr && c->DonneDebut().DonneIterateurPhrases().DonnePhrase() == exclue)
            continue;
        if (detail::LanguePremierJeton(c->DonneDebut()) != langue)
            continue;
        if (!(c->DonneFin() <= r.DonneDebut()))
            continue;
        if (!estDansEmpan(c->DonneFin(), r.DonneDebut(), donneSeuil(r, *c), exclue))
            return;
        if (!visiteur(*c, c->DonneFin()))
            return;
    }
}

template <class It, class Occ, class G, class Tb>
uint64_t RegroupementsGeneriques<It, Occ, G, Tb>::TrouveGroupeRegroupableAGauche(PositionOccurrence p) const
{
    Occ const &r = *p;
    uint64_t trouve = prochainIdGroupe;
    PourChaqueElementDansEmpanDeGauche(p, nullptr, [&](Occ const &c, It const &) {
        if (!sontRegroupables(c, r, nullptr))
            return true;
        trouve = DonneIdGroupe(c.id);
        return false;
    });
    return trouve;
}

// ---- Merges and splits ----

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::FusionneGroupes(uint64_t idGarde, uint64_t idAbsorbe, Occ *nouvelle)
{
    G const absorbe = *DonneGroupe(idAbsorbe);
    auto [debutA, finA] = DonneOccurrences(idAbsorbe);
    std::vector<Occ> deplacees;
    deplacees.reserve(static_cast<size_t>(finA - debutA));
    for (auto a = debutA; a != finA; ++a)
        deplacees.push_back(a->second);
    // The client mirrors what the policy reports: the absorbed group leaves the
    // display exactly when the policy had it reportable.
    if (!EstInsuffisant(absorbe))
        callbackSuppressionGroupe(absorbe, debutA, finA);
    std::tie(debutA, finA) = DonneOccurrences(idAbsorbe);
    associationsGroupeOccurrence.erase(debutA, finA);

    bool const insuffisantAvant = EstInsuffisant(*DonneGroupe(idGarde));
    for (Occ const &o : deplacees)
        DonneOccurrenceGroupe(o.id)->second = idGarde;
    // The kept group's entries are written again once, merged with the absorbed
    // ones in the order inserting these one by one would give: an absorbed entry
    // goes before the kept ones with its start. Inserting them one at a time
    // would shift the table once per entry, which makes re-joining the two halves
    // of a long group quadratic.
    detail::InverseLesDebutsEgaux(deplacees);
    {
        auto [debutG, finG] = DonneOccurrences(idGarde);
        std::vector<AssociationGroupeOccurrence> fusion;
        fusion.reserve(static_cast<size_t>(finG - debutG) + deplacees.size());
        auto d = deplacees.begin();
        for (auto g = debutG; g != finG; ++g) {
            for (; d != deplacees.end() && !(g->second.DonneDebut() < d->DonneDebut()); ++d)
                fusion.emplace_back(idGarde, std::move(*d));
            fusion.push_back(std::move(*g));
        }
        for (; d != deplacees.end(); ++d)
            fusion.emplace_back(idGarde, std::move(*d));
        auto const place = associationsGroupeOccurrence.erase(debutG, finG);
        associationsGroupeOccurrence.insert(place, std::make_move_iterator(fusion.begin()),
                                            std::make_move_iterator(fusion.end()));
    }
    auto garde = DonneGroupe(idGarde);
    if (nouvelle != nullptr) {
        AjouteAssociations(idGarde, std::move(*nouvelle));
        garde = DonneGroupe(idGarde);
        garde->nbOccurrences += absorbe.nbOccurrences + 1;
    } else {
        garde->nbOccurrences += absorbe.nbOccurrences;
    }
    ApelleCallbackPourGroupe(*garde, insuffisantAvant, EstInsuffisant(*garde));
    RetireGroupe(idAbsorbe);
}

template <class It, class Occ, class G, class Tb>
auto RegroupementsGeneriques<It, Occ, G, Tb>::SupprimeOccurencesGroupe(uint64_t idGroupe, PositionAssociation debut,
                                                                   PositionAssociation fin, unsigned n)
    -> PositionAssociation
{
    auto groupe = DonneGroupe(idGroupe);
    bool const insuffisantAvant = EstInsuffisant(*groupe);
    groupe->nbOccurrences -= n;
    PositionAssociation apres;
    if (!insuffisantAvant) {
        bool const insuffisantApres =
            estGroupeInsuffisant(*groupe, associationsGroupeOccurrence, PlageAssociations(debut, fin));
        if (!insuffisantApres) {
            callbackSuppressionGroupe(*groupe, debut, fin);
            apres = associationsGroupeOccurrence.erase(debut, fin);
            auto [d, f] = DonneOccurrences(idGroupe);
            callbackCreationGroupe(*groupe, d, f);
        } else {
            auto [d, f] = DonneOccurrences(idGroupe);
            callbackSuppressionGroupe(*groupe, d, f);
            apres = associationsGroupeOccurrence.erase(debut, fin);
        }
    } else {
        apres = associationsGroupeOccurrence.erase(debut, fin);
    }
    if (groupe->nbOccurrences == 0)
        groupes.erase(groupe);
    return apres;
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::FissureGroupe(uint64_t idGroupe, PositionAssociation debut,
                                                        PositionAssociation fin)
{
    uint64_t const j = prochainIdGroupe++;
    auto const n = static_cast<unsigned>(fin - debut);
    uint32_t const seuil = DonneGroupe(idGroupe)->seuil;
    std::vector<Occ> queue;
    queue.reserve(n);
    for (auto a = debut; a != fin; ++a) {
        queue.push_back(a->second);
        DonneOccurrenceGroupe(a->second.id)->second = j;
    }
    SupprimeOccurencesGroupe(idGroupe, debut, fin, n);
    // The newest group: its entries go last, as one run.
    detail::InverseLesDebutsEgaux(queue);
    std::vector<AssociationGroupeOccurrence> entrees;
    entrees.reserve(n);
    for (Occ &o : queue)
        entrees.emplace_back(j, std::move(o));
    associationsGroupeOccurrence.insert(associationsGroupeOccurrence.end(), std::make_move_iterator(entrees.begin()),
                                        std::make_move_iterator(entrees.end()));
    G nouveau{};
    nouveau.id = j;
    nouveau.nbOccurrences = 0;
    nouveau.seuil = seuil;
    groupes.push_back(nouveau);
    auto groupe = DonneGroupe(j);
    groupe->nbOccurrences += n;
    ApelleCallbackPourGroupe(*groupe, true, EstInsuffisant(*groupe));
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::FissureGroupes(correcteur::incremental::IterateurPhrases const &phrase)
{
    if (occurrences.empty())
        return;
    It const premier = DonnePremier(phrase);
    It const dernier = DonneDernier(phrase);
    auto debutPhrase =
        detail::PremierNonAvant(occurrences, [&premier](Occ const &o) { return detail::DebutAvant(o, premier); });
    auto finPhrase = debutPhrase;
    while (finPhrase != occurrences.end() && finPhrase->DonneDebut().DonneIterateurPhrases() == phrase)
        ++finPhrase;

    // The groups the new sentence can cut: those its own occurrences joined (a
    // link from them to a neighbour may be out of reach when the sentence is a
    // barrier on one side only, a title or a sentence ending with line breaks),
    // and those straddling it, found by walking back from the first occurrence
    // after it with reach measured as it was before the sentence came. The walk
    // starts outside the sentence: from inside a new title it would stop at once.
    std::vector<uint64_t> aExaminer;
    std::vector<uint64_t> vus;
    for (auto o = debutPhrase; o != finPhrase; ++o)
        if (uint64_t const k = DonneIdGroupe(o->id); detail::InsereSiNouveau(vus, k))
            aExaminer.push_back(k);
    if (finPhrase != occurrences.end())
        PourChaqueElementDansEmpanDeGauche(finPhrase, phrase.DonnePhrase(), [&](Occ const &c, It const &) {
            if (uint64_t const k = DonneIdGroupe(c.id); detail::InsereSiNouveau(vus, k))
                aExaminer.push_back(k);
            return true;
        });

    // In each group, the first link crossing an end of the sentence that no
    // longer holds, asked now with the sentence in place, cuts the group there;
    // the tail is examined in turn.
    // A group's entries are sorted by start, so at most two links cross an end:
    // the one into the first entry not before the sentence, and the one into the
    // first entry after it, found by search rather than by a walk of the group.
    for (size_t i = 0; i < aExaminer.size(); ++i) {
        uint64_t const k = aExaminer[i];
        auto [debut, fin] = DonneOccurrences(k);
        auto const entreeDebut = detail::Partage(
            debut, fin, [&](AssociationGroupeOccurrence const &a) { return a.second.DonneDebut() < premier; });
        auto const entreeFin = detail::Partage(
            debut, fin, [&](AssociationGroupeOccurrence const &a) { return !(dernier < a.second.DonneDebut()); });
        // In text order, each link once.
        auto const premiere = std::min(entreeDebut, entreeFin);
        auto const seconde = std::max(entreeDebut, entreeFin);
        for (int n = 0; n < (seconde == premiere ? 1 : 2); ++n) {
            auto const b = n == 0 ? premiere : seconde;
            if (b == debut || b == fin)
                continue;
            if (sontRegroupables(std::prev(b)->second, b->second, nullptr))
                continue;
            aExaminer.push_back(prochainIdGroupe);
            FissureGroupe(k, b, fin);
            break;
        }
    }
}

// ---- Release ----

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::LiberePhrase(correcteur::incremental::IterateurPhrases phrase)
{
    It const premier = DonnePremier(phrase);
    auto debut =
        detail::PremierNonAvant(occurrences, [&premier](Occ const &o) { return detail::DebutAvant(o, premier); });
    // Every occurrence of the sentence, wherever the last word of its current
    // analysis lies: the occurrences were enumerated from the analysis they were
    // inserted with.
    auto fin = debut;
    while (fin != occurrences.end() && fin->DonneDebut().DonneIterateurPhrases() == phrase)
        ++fin;

    for (auto o = debut; o != fin; ++o) {
        uint64_t const k = DonneIdGroupe(o->id);
        auto q = DonnePlaceAssociation(k, *o);
        auto const apres = SupprimeOccurencesGroupe(k, q, std::next(q), 1);
        auto [g1, g2] = DonneOccurrences(k);
        if (g1 != g2 && g1 < apres && apres < g2)
            FissureGroupe(k, apres, g2);
        associationsOccurrenceGroupe.erase(DonneOccurrenceGroupe(o->id));
    }

    // Re-merge across the gap, measuring reach without the sentence. The walk
    // starts from the first occurrence after the gap, once the sentence's own are
    // gone: measured from inside the leaving sentence, reach would stop at once
    // when that sentence is a title or lies in another zone, and groups it alone
    // kept apart would stay split.
    auto suivante = occurrences.erase(debut, fin);
    if (suivante == occurrences.end())
        return;
    Phrase const *const exclue = phrase.DonnePhrase();
    std::vector<uint64_t> vus;
    PourChaqueElementDansEmpanDeGauche(suivante, exclue, [&](Occ const &c, It const &e) {
        uint64_t const k = DonneIdGroupe(c.id);
        if (!detail::InsereSiNouveau(vus, k) || !EstDerniereOccurrenceDuGroupe(k, c))
            return true;
        for (auto x = suivante; x != occurrences.end(); ++x) {
            if (!estDansEmpan(e, x->DonneDebut(), donneSeuil(c, *x), exclue))
                break;
            if (sontRegroupables(c, *x, exclue)) {
                uint64_t const kx = DonneIdGroupe(x->id);
                if (kx != k)
                    FusionneGroupes(k, kx, nullptr);
                break;
            }
        }
        return true;
    });
}

// ---- Whole text ----

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::CalculGlobal()
{
    for (G const &groupe : groupes)
        if (!EstInsuffisant(groupe)) {
            auto [debut, fin] = DonneOccurrences(groupe.id);
            callbackSuppressionGroupe(groupe, debut, fin);
        }
    Raz();
    for (auto phrase = texte->DebutTexte(); phrase != texte->FinTexte(); ++phrase) {
        InsereOccurrences(phrase);
        FissureGroupes(phrase);
    }
}

template <class It, class Occ, class G, class Tb>
void RegroupementsGeneriques<It, Occ, G, Tb>::Raz()
{
    occurrences.clear();
    groupes.clear();
    associationsGroupeOccurrence.clear();
    associationsOccurrenceGroupe.clear();
}

} // namespace regroupements
