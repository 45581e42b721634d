/*
 * Keeps, for a whole text, the groups of variants of each word and the positions where each
 * variant occurs. Sentences enter and leave through InserePhrase and LiberePhrase, which read the
 * list held by the sentence's current analysis, so a release has to come before that analysis is
 * replaced. The deferred pair parks the old list and later applies only the differences. Both
 * paths end in the same two private methods, which update the groups and fire the callbacks as the
 * number of variants crosses one and two. UnifierAvecVariante only computes replacements; the
 * groups change when the sentences are fed in again.
 */
#include "libparlance/results/Incoherences.h"

#include <algorithm>
#include <memory>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/results/ResAnalyse.h"

namespace correcteur::incremental {

CleIncoherence::~CleIncoherence() = default;
VarianteIncoherence::~VarianteIncoherence() = default;

namespace {

// An invalid iterator or a sentence without an analysis counts as having no incoherences, so the
// callers need no test of their own before using the list.
std::vector<TypeIncoherence> IncoherencesDe(IterateurPhrases const &phrase)
{
    if (!phrase.EstValide() || !phrase->analyse)
        return {};
    return phrase->analyse->DonneIncoherencesArbreCourant();
}

// Two variants are equivalent when neither precedes the other, even if they are different objects.
// Null is equivalent only to null, and is ruled out before either pointer is followed.
bool VariantesEquivalentes(VarianteIncoherence const *a, VarianteIncoherence const *b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    return !a->Precede(*b) && !b->Precede(*a);
}

// The occurrences of a that b does not hold: an occurrence is held when an equal
// occurrence is recorded for an equivalent variant. The grouping by variant and
// the order of a stay; variants left without occurrence are dropped.
std::vector<TypeIncoherence> Difference(std::vector<TypeIncoherence> const &a, std::vector<TypeIncoherence> const &b)
{
    std::vector<TypeIncoherence> reste;
    for (TypeIncoherence const &t : a) {
        TypeIncoherence garde{t.variante, {}};
        for (OccurrenceIncoherence const &o : t.occurrences) {
            // Both the variant and the position must match: a word that stays in place but changes
            // variant is absent from the other list, and so is reported as removed on one side and
            // added on the other.
            bool const presente = std::any_of(b.begin(), b.end(), [&](TypeIncoherence const &u) {
                return VariantesEquivalentes(t.variante, u.variante) &&
                       std::find(u.occurrences.begin(), u.occurrences.end(), o) != u.occurrences.end();
            });
            if (!presente)
                garde.occurrences.push_back(o);
        }
        if (!garde.occurrences.empty())
            reste.push_back(std::move(garde));
    }
    return reste;
}

// Sorting puts equal positions side by side, which std::unique needs. Being stable, it lets the
// first recorded of several occurrences at one position survive, with its own variant and data.
// The binary searches made on insertion and release depend on this order.
void TrieSansDoublons(std::vector<OccurrenceIncoherence> &occurrences)
{
    std::stable_sort(occurrences.begin(), occurrences.end());
    occurrences.erase(std::unique(occurrences.begin(), occurrences.end()), occurrences.end());
}

// The emptiness test must precede the reading of the last character.
bool FinitParLettre(nbk::ChaineN const &texte)
{
    return !texte.EstVide() && UniCaractere::EstLettre(texte.DernierCar());
}

bool FinitParPoint(nbk::ChaineN const &texte)
{
    return !texte.EstVide() && texte.DernierCar() == u'.';
}

} // namespace

// The key must not be null, because the order of the map calls Precede on it. Any equivalent key
// finds the group, not just the object stored. The pointer stays usable while other groups are
// added, since std::map does not move its elements, but Raz invalidates it.
GroupeIncoherences *Incoherences::DonneGroupe(CleIncoherence const *cle)
{
    auto const it = groupes.find(cle);
    return it == groupes.end() ? nullptr : &it->second;
}

void Incoherences::InsereIncoherencesPourPhrase(std::vector<TypeIncoherence> const &incoherences)
{
    for (TypeIncoherence const &t : incoherences) {
        if (t.variante == nullptr)
            continue;
        CleIncoherence const *cle = t.variante->DonneCle();
        auto itGroupe = groupes.find(cle);
        if (itGroupe == groupes.end()) {
            // A word seen for the first time has one variant, so no callback is due. The
            // occurrences are copied and sorted because the group outlives the list passed in.
            GroupeIncoherences nouveau;
            nouveau.cle = cle;
            TypeIncoherence copie = t;
            TrieSansDoublons(copie.occurrences);
            nouveau.variantes.emplace(t.variante, std::move(copie));
            groupes.emplace(cle, std::move(nouveau));
            continue;
        }
        GroupeIncoherences &groupe = itGroupe->second;
        auto itVariante = groupe.variantes.find(t.variante);
        if (itVariante == groupe.variantes.end()) {
            // Taken before the insertion to tell the cases apart. From 1 the group becomes an
            // inconsistency; from 2 or more it already was one. From 0, a group whose only variant
            // had left, it is back to a single variant and nothing is announced.
            std::size_t const avant = groupe.variantes.size();
            TypeIncoherence copie = t;
            TrieSansDoublons(copie.occurrences);
            TypeIncoherence const &ajoutee = groupe.variantes.emplace(t.variante, std::move(copie)).first->second;
            if (avant == 1) {
                // The group becomes an inconsistency: it gets its callbacks and
                // hears of everything it already holds.
                if (fabriqueRappels)
                    groupe.rappels = fabriqueRappels(groupe);
                // The callbacks run from a copy, so the functions being called stay alive even if
                // the group's own set is replaced meanwhile. The factory has run after the
                // insertion and so saw both variants.
                RappelsIncoherence const rappels = groupe.rappels;
                for (auto const &[variante, type] : groupe.variantes) {
                    if (rappels.varianteAjoutee)
                        rappels.varianteAjoutee(type);
                    if (rappels.occurrenceAjoutee)
                        for (OccurrenceIncoherence const &o : type.occurrences)
                            rappels.occurrenceAjoutee(type, o);
                }
            } else if (avant >= 2) {
                RappelsIncoherence const rappels = groupe.rappels;
                if (rappels.varianteAjoutee) {
                    rappels.varianteAjoutee(ajoutee);
                    if (rappels.occurrenceAjoutee)
                        for (OccurrenceIncoherence const &o : ajoutee.occurrences)
                            rappels.occurrenceAjoutee(ajoutee, o);
                }
            }
            continue;
        }
        TypeIncoherence &type = itVariante->second;
        for (OccurrenceIncoherence const &o : t.occurrences) {
            // Inserting at the lower bound keeps the vector sorted. A position already present is
            // skipped and keeps its earlier data. In a group of one variant the callbacks are
            // empty, so the addition is silent.
            auto const place = std::lower_bound(type.occurrences.begin(), type.occurrences.end(), o);
            if (place != type.occurrences.end() && *place == o)
                continue;
            auto const inseree = type.occurrences.insert(place, o);
            if (groupe.rappels.occurrenceAjoutee)
                groupe.rappels.occurrenceAjoutee(type, *inseree);
        }
    }
}

void Incoherences::LibereIncoherencesPourPhrase(std::vector<TypeIncoherence> const &incoherences)
{
    for (TypeIncoherence const &t : incoherences) {
        if (t.variante == nullptr)
            continue;
        auto const itGroupe = groupes.find(t.variante->DonneCle());
        if (itGroupe == groupes.end())
            continue;
        GroupeIncoherences &groupe = itGroupe->second;
        auto const itVariante = groupe.variantes.find(t.variante);
        if (itVariante == groupe.variantes.end())
            continue;
        TypeIncoherence &type = itVariante->second;
        for (OccurrenceIncoherence const &o : t.occurrences) {
            auto const place = std::lower_bound(type.occurrences.begin(), type.occurrences.end(), o);
            if (place == type.occurrences.end() || !(*place == o))
                continue;
            // The callback runs before the erasure because it receives a reference to the
            // occurrence inside the vector. In a unified group this branch also takes the last
            // occurrence, leaving an empty variant that still counts, so the group does not stop
            // being an inconsistency.
            if (type.occurrences.size() > 1 || groupe.unifie) {
                if (groupe.rappels.occurrenceRetiree)
                    groupe.rappels.occurrenceRetiree(type, *place);
                type.occurrences.erase(place);
                continue;
            }
            // Its last occurrence goes: the variant leaves the group.
            std::size_t const n = groupe.variantes.size();
            // The count still includes the departing variant: from 3 the group keeps two and
            // reports the departure, from 2 it ends. From 1 the variant leaves silently, and the
            // group remains in the table without variants.
            if (n > 2) {
                if (groupe.rappels.varianteRetiree)
                    groupe.rappels.varianteRetiree(type);
            } else if (n == 2) {
                // Moved out first: the callback may be the last owner of what it
                // captured.
                RappelsIncoherence const rappels = std::exchange(groupe.rappels, RappelsIncoherence{});
                if (rappels.finIncoherence)
                    rappels.finIncoherence();
            }
            groupe.variantes.erase(itVariante);
            // Erasing the variant destroys the vector that type and place refer to, so the loop
            // cannot go on. Nothing is lost, as the occurrence just matched was its last.
            break;
        }
    }
}

void Incoherences::InserePhrase(IterateurPhrases phrase, bool differe)
{
    std::vector<TypeIncoherence> const courantes = IncoherencesDe(phrase);
    if (!differe) {
        InsereIncoherencesPourPhrase(courantes);
        return;
    }
    // An invalid iterator is never looked up, since the search would have to order it against the
    // stored sentences.
    auto const attente = phrase.EstValide() ? enAttente.find(phrase) : enAttente.end();
    if (attente == enAttente.end()) {
        InsereIncoherencesPourPhrase(courantes);
        return;
    }
    // The entry is taken out before any callback can run, so this sentence no longer counts as
    // pending by then.
    std::vector<TypeIncoherence> const anciennes = std::move(attente->second);
    enAttente.erase(attente);
    // If the old list has A at p1 and B at p5, and the new one A at p1 and C at p5, only B at p5
    // is released and only C at p5 inserted; A causes no callback. Removals go first, so a group
    // may drop to one variant and end, then become an inconsistency again with new callbacks.
    LibereIncoherencesPourPhrase(Difference(anciennes, courantes));
    InsereIncoherencesPourPhrase(Difference(courantes, anciennes));
}

void Incoherences::LiberePhrase(IterateurPhrases phrase, bool differe)
{
    std::vector<TypeIncoherence> incoherences = IncoherencesDe(phrase);
    if (!differe) {
        LibereIncoherencesPourPhrase(incoherences);
        return;
    }
    // The groups are left as they are until the next deferred insertion. An empty list is not
    // stored; with nothing pending, that insertion simply adds the whole new list.
    if (!incoherences.empty())
        enAttente[phrase] = std::move(incoherences);
}

void Incoherences::Raz()
{
    groupes.clear();
    enAttente.clear();
}

std::vector<RemplacementTexte> Incoherences::UnifierAvecVariante(GroupeIncoherences &groupe,
                                                                  TypeIncoherence const &choisie)
{
    // Set before the caller applies any replacement, so that the releases which follow keep the
    // emptied variants in the group.
    groupe.unifie = true;

    std::vector<OccurrenceIncoherence> aRemplacer;
    for (auto const &[variante, type] : groupe.variantes) {
        if (variante == choisie.variante)
            continue;
        for (OccurrenceIncoherence o : type.occurrences) {
            // Works on a copy of the occurrence and gives it the variant it is filed under in the
            // group, which is the one later passed as the source of the rewriting. The group's own
            // occurrences are not altered.
            o.variante = variante;
            aRemplacer.push_back(o);
        }
    }
    // The occurrences were gathered variant by variant; sorting by position puts the replacements
    // back in text order.
    std::stable_sort(aRemplacer.begin(), aRemplacer.end());

    std::vector<RemplacementTexte> remplacements;
    for (OccurrenceIncoherence const &o : aRemplacer) {
        IterateurPhrases const itPhrase = o.position.DonneIterateurPhrases();
        if (!itPhrase.EstValide() || !itPhrase->analyse)
            continue;
        ResAnalyse const &analyse = *itPhrase->analyse;
        Phrase const &phrase = *itPhrase.DonnePhrase();
        nbk::ChaineN const texte = phrase.DonneTexteTexteur();
        // Clamps the bounds to the text, the end never falling before the start, so the length
        // cannot be negative. In a text of 10 characters, 8 to 14 gives the last two and 12 to 15
        // gives an empty string.
        auto const extrait = [&texte](analyse::Intervalle<char> const &intervalle) {
            int64_t const lg = static_cast<int64_t>(texte.Longueur());
            int64_t const debut = std::clamp<int64_t>(intervalle.borneDebut, 0, lg);
            int64_t const fin = std::clamp<int64_t>(intervalle.borneFin, debut, lg);
            return texte.SousChaine(static_cast<uint64_t>(debut), static_cast<uint64_t>(fin - debut));
        };

        int const jeton = o.position.DonneNoJeton();
        int const graphieCourante = analyse.DonneNoGraphieCourante(jeton);
        int const graphieInitiale = analyse.DonneNoGraphieInitiale(jeton);
        // The analysis places a unit in the zone; the sentence's text starts at
        // the sentence.
        auto const dansPhrase = [&phrase](analyse::Intervalle<char> intervalle) {
            intervalle.borneDebut -= phrase.DonneDebutPhDsTexteur();
            intervalle.borneFin -= phrase.DonneDebutPhDsTexteur();
            return intervalle;
        };
        analyse::Intervalle<char> const intervalle = dansPhrase(analyse.DonneIntervalleCaracteres(o.position));
        nbk::ChaineN const remplace = extrait(intervalle);
        nbk::ChaineN nouveau;
        if (!analyse.DonneGraphiePourVariante(jeton, graphieCourante, o.donnees, o.variante, choisie.variante,
                                              remplace, graphieCourante == graphieInitiale, nouveau))
            continue;
        // A replacement by the same text is left out, so the caller gets only real changes.
        if (nouveau == remplace)
            continue;

        // A word that carries the sentence's final period in one spelling and not
        // in the other must not lose it, nor get a second one.
        if (!nouveau.EstVide() && !remplace.EstVide() && !analyse.DonneAffichesArbreCourant().empty()) {
            IterateurAffichesTexte const derniere = itPhrase.DerniereAffiche();
            if (o.position == derniere) {
                // When the word is the last display, its period may also be the one that ends the
                // sentence: replacing "etc." by "etcetera" gives "etcetera.". This is done only if
                // the sentence's text begins with a capital.
                if (FinitParPoint(remplace) && FinitParLettre(nouveau) && !texte.EstVide() &&
                    UniCaractere::EstMajuscule(texte[0]))
                    nouveau.AjouteFin(u'.');
            } else {
                IterateurAffichesTexte suivante = o.position;
                ++suivante;
                // Here the word comes just before a last display that is exactly a period.
                // Replacing "etcetera" by "etc." would give two periods in a row, so the new text
                // is cut to "etc" and the existing period serves.
                if (suivante == derniere && FinitParPoint(nouveau) && FinitParLettre(remplace) &&
                    extrait(dansPhrase(analyse.DonneIntervalleCaracteres(derniere))) == nbk::ChaineN(u"."))
                    nouveau.EnleveFin(1);
            }
        }

        RemplacementTexte r;
        r.indexZone = phrase.IndexZone();
        // The positions refer to the text as it stands now and take no account of the other
        // replacements in the list. Applying one that changes the length shifts those after it in
        // the same zone.
        r.debut = phrase.DonneDebutPhDsTexteur() + intervalle.borneDebut;
        r.longueur = intervalle.borneFin - intervalle.borneDebut;
        r.nouveauTexte = std::move(nouveau);
        r.texteRemplace = remplace;
        remplacements.push_back(std::move(r));
    }
    return remplacements;
}

} // namespace correcteur::incremental
