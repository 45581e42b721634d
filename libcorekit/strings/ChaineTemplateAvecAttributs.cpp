// Attributed strings: the map of attribute segments and the edits that keep it
// aligned with the characters.

#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"

#include <array>
#include <algorithm>
#include <iostream>
#include <limits>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

// Keeps a text, chaine, aligned with an optional boost::icl map, attributs, from intervals of
// units to sets of bits. A null map and an empty one mean the same: reads go through Attributs(),
// which never creates a map, and additions through AttributsModifiables(), which does when needed.
// Edits that change the length shift the segments by the same amount as the characters. Removing
// an interval is a Remplace with an empty string. The code is instantiated for ChaineN and
// UniChaine, and this constant selects the branch where their position arithmetic or calls differ.
template <typename T>
constexpr bool kEstChaineN = std::is_same_v<T, ChaineN>;

// Bounds of a stored segment, whatever bound kinds the map's operations gave it.
template <typename I>
auto DebutDe(I const &i)
{
    return boost::icl::first(i);
}
template <typename I>
auto FinDe(I const &i)
{
    // The end is exclusive whatever the bounds: over integers, [2,5) and (1,4] both give 5.
    return boost::icl::last_next(i);
}

// Adds the segments of ajoutes, bits ORed where they overlap.
template <typename P>
void AjouteSegments(MapAttributsChaine<P> &cible, MapAttributsChaine<P> const &ajoutes)
{
    if (ajoutes.empty())
        return;
    // An empty target simply takes a copy, with nothing to merge.
    if (cible.empty())
        cible = ajoutes;
    else
        cible.Icl() += ajoutes.Icl();
}

template <typename P>
MapAttributsChaine<P> const &MapVide()
{
    // One shared empty map per position type lets Attributs() return a reference without
    // allocating anything for a string that has no attributes.
    static MapAttributsChaine<P> const kVide;
    return kVide;
}

} // namespace

// Adds two positions, or a position and a shift. In the ChaineN branch the sum is made in P
// itself; if P is unsigned, a negative shift converted to P wraps, and adding it wraps back: 5 and
// a converted -3 give 2.
template <typename T>
typename ChaineTemplateAvecAttributs<T>::P ChaineTemplateAvecAttributs<T>::Somme(P a, P b)
{
    if constexpr (kEstChaineN<T>)
        return a + b;
    else
        return static_cast<P>(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

// Returns the exclusive end of a range after checking it against the text. An end equal to
// Longueur() is accepted, so a range may reach the last unit.
template <typename T>
typename ChaineTemplateAvecAttributs<T>::P ChaineTemplateAvecAttributs<T>::VerifieFin(P debut, P nombre) const
{
    P const fin = Somme(debut, nombre);
    if (fin > Longueur())
        exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(fin), 0, static_cast<uint64_t>(Longueur()));
    return fin;
}

// ---- Construction ----

template <typename T>
void ChaineTemplateAvecAttributs<T>::DetruisMap::operator()(MapAttributs *map) const noexcept
{
    delete map;
}

template <typename T>
ChaineTemplateAvecAttributs<T>::ChaineTemplateAvecAttributs(T const &texte, unsigned int ensemble) : chaine(texte)
{
    // Without bits or without text there is nothing to record, and no map is created.
    if (ensemble != 0 && Longueur() > 0)
        AttributsModifiables().add(std::make_pair(IntervalleDe<P>(0, Longueur()), ensemble));
}

template <typename T>
ChaineTemplateAvecAttributs<T>::ChaineTemplateAvecAttributs(ChaineTemplateAvecAttributs const &autre)
    : chaine(autre.chaine)
{
    // An empty map is not copied: the new string has none, which reads the same.
    if (autre.attributs && !autre.attributs->empty())
        attributs.reset(new MapAttributs(*autre.attributs));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::operator=(ChaineTemplateAvecAttributs const &autre)
{
    // Self-assignment leaves at once.
    if (this == &autre)
        return *this;
    chaine = autre.chaine;
    // A map already allocated here is reused for the copy; one with no counterpart in autre must
    // be dropped, or its old segments would apply to the new text.
    if (!autre.attributs || autre.attributs->empty())
        attributs.reset();
    else if (attributs)
        *attributs = *autre.attributs;
    else
        attributs.reset(new MapAttributs(*autre.attributs));
    return *this;
}

template <typename T>
ChaineTemplateAvecAttributs<T>::ChaineTemplateAvecAttributs(ChaineTemplateAvecAttributs &&autre) noexcept
    : chaine(std::move(autre.chaine)), attributs(std::move(autre.attributs))
{
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::operator=(ChaineTemplateAvecAttributs &&autre) noexcept
{
    if (this != &autre) {
        chaine = std::move(autre.chaine);
        attributs = std::move(autre.attributs);
    }
    return *this;
}

// The reference may be to the shared empty map, so take it again after a call to
// AttributsModifiables(), which could have created this string's own.
template <typename T>
typename ChaineTemplateAvecAttributs<T>::MapAttributs const &ChaineTemplateAvecAttributs<T>::Attributs() const
{
    return attributs ? *attributs : MapVide<P>();
}

// Callers check that they have something to add before calling this, so a string without
// attributes stays without a map.
template <typename T>
typename ChaineTemplateAvecAttributs<T>::MapAttributs &ChaineTemplateAvecAttributs<T>::AttributsModifiables()
{
    if (!attributs)
        attributs.reset(new MapAttributs);
    return *attributs;
}

// ---- Text access ----

template <typename T>
char16_t const *ChaineTemplateAvecAttributs<T>::PreteUniCString() const
{
    if constexpr (kEstChaineN<T>)
        return chaine.PreteUniCString();
    else
        return chaine.Donnees();
}

template <typename T>
bool ChaineTemplateAvecAttributs<T>::Contient(T const &motif, Plage *plage, PositionRecherche debut,
                                              Malgray options) const
{
    return chaine.Contient(motif, plage, debut, options);
}

template <typename T>
bool ChaineTemplateAvecAttributs<T>::Contient(T const &motif, PositionRecherche *position, PositionRecherche debut,
                                              Malgray options) const
{
    return chaine.Contient(motif, position, debut, options);
}

template <typename T>
bool ChaineTemplateAvecAttributs<T>::Contient(char16_t c, PositionRecherche *position, PositionRecherche debut) const
{
    if constexpr (kEstChaineN<T>)
        return chaine.Contient(c, position, debut, ChaineN::kMalgrayRien);
    else
        return chaine.Contient(c, position, debut);
}

template <typename T>
bool ChaineTemplateAvecAttributs<T>::ContientALaPos(T const &motif, PositionRecherche position,
                                                    Malgray options) const
{
    // The span covered by the match is not asked for, hence the null pointer.
    return chaine.ContientALaPos(motif, position, options, nullptr);
}

template <typename T>
bool ChaineTemplateAvecAttributs<T>::ContientUnCarDe(T const &ensemble, PositionRecherche *position,
                                                     PositionRecherche debut) const
{
    if constexpr (kEstChaineN<T>)
        return chaine.ContientUnCarDe(ensemble, position, debut, ChaineN::kMalgrayRien);
    else
        return chaine.ContientUnCarDe(ensemble, position, debut);
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::MetsCarAIndex(char16_t c, P i)
{
    // One unit takes the place of another, so no position moves and the map stays valid as it is.
    chaine.MetsCarAIndex(c, i);
}

// Unit for unit as well: the length is unchanged, and each replacement keeps the attributes of the
// place where it stands.
template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::Remplace(char16_t a, char16_t b)
{
    if constexpr (kEstChaineN<T>)
        chaine.Remplace(a, b, ChaineN::kMalgrayRien);
    else
        chaine.Remplace(a, b);
    return *this;
}

// ---- Attribute queries ----

template <typename T>
unsigned int ChaineTemplateAvecAttributs<T>::AttributsAPosition(P position, P *debut, P *fin) const
{
    // The bounds given back are those of the stored segment. A run that shares one bit may extend
    // over several segments; AAttributAPosition joins them.
    MapAttributs const &carte = Attributs();
    auto it = carte.find(position);
    // Outside the segments the result is 0, and debut and fin are left unwritten.
    if (it == carte.end())
        return 0;
    if (debut)
        *debut = DebutDe(it->first);
    if (fin)
        *fin = FinDe(it->first);
    return it->second;
}

// Tells whether the position carries at least one bit of ensemble, and how far the run around it
// extends. With [0,3) = 1, [3,6) = 3 and [6,8) = 2, asking for 1 at position 4 gives the run 0 to
// 6. When ensemble has several bits, neighbouring segments may each satisfy it through a different
// one.
template <typename T>
bool ChaineTemplateAvecAttributs<T>::AAttributAPosition(unsigned int ensemble, P position, P *debut, P *fin) const
{
    MapAttributs const &carte = Attributs();
    auto it = carte.find(position);
    if (it == carte.end() || (it->second & ensemble) == 0)
        return false;
    if (debut) {
        P b = DebutDe(it->first);
        // Joins the segments that touch on the left; a gap or a segment without the bits stops the
        // walk. b > 0 is tested first so that b - 1 stays a valid position.
        while (b > 0) {
            auto avant = carte.find(static_cast<P>(b - 1));
            if (avant == carte.end() || (avant->second & ensemble) == 0)
                break;
            b = DebutDe(avant->first);
        }
        *debut = b;
    }
    if (fin) {
        P e = FinDe(it->first);
        // The same walk to the right: e is exclusive, so it is also the first position of a
        // possible neighbour.
        while (e < Longueur()) {
            auto apres = carte.find(e);
            if (apres == carte.end() || (apres->second & ensemble) == 0)
                break;
            e = FinDe(apres->first);
        }
        *fin = e;
    }
    return true;
}

// The segments are cut to the range but keep this string's positions; callers shift them to where
// the copied text lands.
template <typename T>
typename ChaineTemplateAvecAttributs<T>::MapAttributs ChaineTemplateAvecAttributs<T>::AttributsDeSousChaine(
    P debut, P nombre) const
{
    MapAttributs const &carte = Attributs();
    P const fin = Somme(debut, nombre);
    MapAttributs resultat;
    // An empty or reversed range leaves before an interval is built from it for the lookup.
    if (!(debut < fin))
        return resultat;
    // From the first segment that does not end before debut: a string built piece
    // by piece copies from its end, and a walk from the start would make that
    // quadratic in the number of segments.
    for (auto it = carte.lower_bound(IntervalleDe<P>(debut, fin)); it != carte.end(); ++it) {
        P const s = DebutDe(it->first);
        P const e = FinDe(it->first);
        if (e <= debut)
            continue;
        if (s >= fin)
            break;
        // A segment that overhangs the range is cut on both sides: [2,9) seen through [4,6) gives
        // [4,6).
        resultat.add(std::make_pair(IntervalleDe<P>(std::max(s, debut), std::min(e, fin)), it->second));
    }
    return resultat;
}

template <typename T>
typename ChaineTemplateAvecAttributs<T>::MapAttributs ChaineTemplateAvecAttributs<T>::DonneMapPourAttribut(
    unsigned int masque) const
{
    MapAttributs const &carte = Attributs();
    MapAttributs resultat;
    // Works on a new map, so the bits outside masque disappear from the result and not from this
    // string.
    for (auto const &segment : carte)
        resultat.add(std::make_pair(segment.first, segment.second & masque));
    return resultat;
}

template <typename T>
typename ChaineTemplateAvecAttributs<T>::SetIntervalles ChaineTemplateAvecAttributs<
    T>::DonneSetIntervallesPourAttribut(unsigned int masque) const
{
    MapAttributs const &carte = Attributs();
    SetIntervalles resultat;
    for (auto const &segment : carte)
        if (segment.second & masque)
            resultat.add(SetIntervalles::interval_type::right_open(DebutDe(segment.first),
                                                                             FinDe(segment.first)));
    return resultat;
}

// ---- Attribute changes ----

template <typename T>
void ChaineTemplateAvecAttributs<T>::MetsAttribut(unsigned int ensemble)
{
    MetsAttribut(0, Longueur(), ensemble);
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::MetsAttribut(P debut, P nombre, unsigned int ensemble)
{
    // The range is checked before the map is touched, so a refused one changes nothing.
    P const fin = VerifieFin(debut, nombre);
    // Bits already present in the range stay; EcraseAttributs is the call that replaces them.
    if (ensemble != 0 && debut < fin)
        AttributsModifiables().add(std::make_pair(IntervalleDe<P>(debut, fin), ensemble));
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::OteAttribut(unsigned int ensemble)
{
    OteAttribut(0, Longueur(), ensemble);
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::OteAttribut(P debut, P nombre, unsigned int ensemble)
{
    P const fin = VerifieFin(debut, nombre);
    // Without a map there are no bits to take away, and none is created for it.
    if (attributs)
        attributs->subtract(std::make_pair(IntervalleDe<P>(debut, fin), ensemble));
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::EcraseAttributs(P debut, P nombre, unsigned int ensemble)
{
    P const fin = VerifieFin(debut, nombre);
    // The erase has to come first, because adding combines bits: over an old 1, setting 2 must
    // give 2 and not 3. With ensemble 0 the range simply ends up without attributes.
    if (attributs)
        attributs->erase(IntervalleDe<P>(debut, fin));
    if (ensemble != 0 && debut < fin)
        AttributsModifiables().add(std::make_pair(IntervalleDe<P>(debut, fin), ensemble));
}

// Takes over the segments of source, where positions[i] is the place in this string of position i
// in source. With positions 0, 1, 3, 4, the segment [1,3) becomes [1,4). source must be another
// string, since this map is dropped before source's is read. If an index is refused, the old map
// is already gone and the segments handled so far remain.
template <typename T>
void ChaineTemplateAvecAttributs<T>::PrendsAttributs(ChaineTemplateAvecAttributs const &source,
                                                     ListePositions const &positions)
{
    attributs.reset();
    uint64_t const nb = positions.Taille();
    for (auto const &segment : source.Attributs()) {
        uint64_t const s = static_cast<uint64_t>(DebutDe(segment.first));
        uint64_t const e = static_cast<uint64_t>(FinDe(segment.first));
        if (s >= nb)
            exceptions::LanceIndexHorsBorne(s, 0, nb - 1);
        // The exclusive end is looked up too, so the list needs one entry more than the last
        // attributed unit: a segment that ends at 4 needs an entry 4.
        if (e >= nb)
            exceptions::LanceIndexHorsBorne(e, 0, nb - 1);
        P const n = positions[s];
        P const m = positions[e];
        // The translated end must still lie within this text; equal to its length is allowed.
        if (m > Longueur())
            exceptions::LanceIndexHorsBorne(static_cast<uint64_t>(m), 0, static_cast<uint64_t>(Longueur()));
        AttributsModifiables().add(std::make_pair(IntervalleDe<P>(n, m), segment.second));
    }
}

// Builds a new map with both bounds of each segment moved by decalage, which may be negative:
// [6,9) moved by -5 gives [1,4). The caller must make sure that no segment would start before 0.
template <typename T>
typename ChaineTemplateAvecAttributs<T>::MapAttributs ChaineTemplateAvecAttributs<T>::DecaleAttributs(
    MapAttributs const &map, int64_t decalage)
{
    MapAttributs resultat;
    P const d = static_cast<P>(decalage);
    for (auto const &segment : map)
        resultat.add(std::make_pair(IntervalleDe<P>(Somme(DebutDe(segment.first), d), Somme(FinDe(segment.first), d)),
                                    segment.second));
    return resultat;
}

// ---- Editing ----

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteFin(ChaineTemplateAvecAttributs const &a)
{
    // Read before the text grows: it is where the first added unit will stand, and so the shift
    // for the segments of a.
    P const longueur = Longueur();
    // a may be this string: take its map before the text grows.
    MapAttributs decalee = DecaleAttributs(a.Attributs(), static_cast<int64_t>(longueur));
    if constexpr (kEstChaineN<T>)
        chaine.AjouteFin(a.chaine);
    else
        chaine += a.chaine;
    // Tested so that appending plain text to plain text creates no map.
    if (!decalee.empty())
        AjouteSegments(AttributsModifiables(), decalee);
    return *this;
}

// The added text continues the attributes of the last unit: after a text of 5 whose segment [3,5)
// carries 4, two more units make the bits cover 3 to 7.
template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteFin(T const &texte)
{
    // The test for an empty string also protects Longueur() - 1, which has no unit to designate
    // there.
    unsigned int const ensemble = EstVide() ? 0u : AttributsAPosition(static_cast<P>(Longueur() - 1), nullptr, nullptr);
    return AjouteFin(ChaineTemplateAvecAttributs(texte, ensemble));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteFin(char16_t c)
{
    return AjouteFin(T(c));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteDebut(ChaineTemplateAvecAttributs const &a)
{
    // The map and the length are copied first because a may be this string, and both change below.
    MapAttributs const ajoutes = a.Attributs();
    P const longueur = a.Longueur();
    // A copy of the text is passed, so the insertion does not read from the string it is changing.
    chaine.AjouteDebut(T(a.chaine));
    // This string's own segments must move before those of a are added at the front; otherwise the
    // added ones would be shifted along with them.
    if (attributs && !attributs->empty())
        *attributs = DecaleAttributs(*attributs, static_cast<int64_t>(longueur));
    if (!ajoutes.empty())
        AjouteSegments(AttributsModifiables(), ajoutes);
    return *this;
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteDebut(T const &texte)
{
    // Text put in front takes the attributes of the unit that was first, or none if there was no
    // such unit.
    unsigned int const ensemble = EstVide() ? 0u : AttributsAPosition(0, nullptr, nullptr);
    return AjouteDebut(ChaineTemplateAvecAttributs(texte, ensemble));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteDebut(char16_t c)
{
    return AjouteDebut(T(c));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteSousChaine(
    ChaineTemplateAvecAttributs const &source, P debut, P nombre)
{
    // The copied segments are added only once the text operation has succeeded,
    // so that a refused range leaves the string as it was.
    P const longueur = Longueur();
    // The shift leads from source's positions to this string's: the range [4,7) appended to a text
    // of 10 moves by 6 and lands on [10,13). It is computed before the text grows because source
    // may be this string.
    MapAttributs decalee = DecaleAttributs(source.AttributsDeSousChaine(debut, nombre),
                                           static_cast<int64_t>(longueur) - static_cast<int64_t>(debut));
    chaine.AjouteSousChaine(T(source.chaine), debut, nombre);
    if (!decalee.empty())
        AjouteSegments(AttributsModifiables(), decalee);
    return *this;
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::AjouteSousChaine(
    ChaineTemplateAvecAttributs const &source, P debut)
{
    // Takes the rest of source from debut, which must not be beyond its length.
    return AjouteSousChaine(source, debut, static_cast<P>(source.Longueur() - debut));
}

// Replaces nombre units from position by r, text first and map after. This string's segments are
// cut out of the replaced range, those behind it move by the change in length, and those of r are
// laid in the gap. The replaced units' own attributes disappear; a caller who wants them kept must
// give them to r.
template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::Remplace(P position, P nombre,
                                                                          ChaineTemplateAvecAttributs const &r)
{
    // r may be this string: keep what is needed of it first.
    MapAttributs const ajoutes = DecaleAttributs(r.Attributs(), static_cast<int64_t>(position));
    P const c = r.Longueur();
    // The text goes first, so if it throws on a refused range the map has not been touched yet.
    // The copy of r.chaine serves when r is this string.
    chaine.Remplace(position, nombre, T(r.chaine));
    P const finRemplacee = Somme(position, nombre);
    if (!attributs || attributs->empty()) {
        // Nothing of this string's own to keep or move.
    } else if (nombre == c) {
        // With equal lengths nothing behind the range moves, so cutting out the range is enough.
        attributs->erase(IntervalleDe<P>(position, finRemplacee));
    } else {
        // Different lengths: the map is split into a head before position and a tail after the
        // replaced range. With [2,10), position 4, nombre 3 and 5 new units, the head is [2,4) and
        // the tail [7,10), which moves by 2 to [9,12). The new units 4 to 9 get nothing from it.
        MapAttributs queue = *attributs;
        // Erasing from the lowest position also cuts a segment that straddles finRemplacee,
        // leaving its right part.
        queue.erase(IntervalleDe<P>(std::numeric_limits<P>::min(), finRemplacee));
        MapAttributs tete;
        for (auto const &segment : *attributs) {
            P const s = DebutDe(segment.first);
            // Segments come in increasing order, so the first one at or past position ends the
            // head.
            if (s >= position)
                break;
            // A segment that runs into the replaced range keeps the part in front of it.
            tete.add(std::make_pair(IntervalleDe<P>(s, std::min(FinDe(segment.first), position)), segment.second));
        }
        int64_t decalage;
        if constexpr (kEstChaineN<T>)
            decalage = static_cast<int64_t>(c - nombre);
        else
            decalage = static_cast<int64_t>(c) - static_cast<int64_t>(nombre);
        *attributs = std::move(tete);
        // Head and tail cannot overlap: the tail starts at position plus the new length, and the
        // head ends at position at the latest.
        AjouteSegments(*attributs, DecaleAttributs(queue, decalage));
    }
    // Added last, once the range is free of old segments; added earlier, they would have been cut
    // out or moved with them.
    if (!ajoutes.empty())
        AjouteSegments(AttributsModifiables(), ajoutes);
    return *this;
}

// Plain text takes the attributes of the place it goes to. They are read here, before the edit
// below removes or moves them.
template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::Remplace(P position, P nombre, ChaineN const &texte)
{
    unsigned int ensemble;
    bool insertion;
    if constexpr (kEstChaineN<T>)
        insertion = nombre == 0;
    else
        insertion = nombre <= 0;
    // At position 0 there is no unit before, so the one at 0 decides. Elsewhere an insertion
    // continues the unit before it, while a replacement takes the attributes of the first unit it
    // replaces: position 5 with nombre 0 looks at 4, with nombre 2 at 5.
    if (position == 0)
        ensemble = AttributsAPosition(0, nullptr, nullptr);
    else if (insertion)
        ensemble = AttributsAPosition(static_cast<P>(position - 1), nullptr, nullptr);
    else
        ensemble = AttributsAPosition(position, nullptr, nullptr);
    if constexpr (kEstChaineN<T>)
        return Remplace(position, nombre, ChaineTemplateAvecAttributs(texte, ensemble));
    else
        return Remplace(position, nombre, ChaineTemplateAvecAttributs(::T(texte), ensemble));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::Remplace(P position, P nombre, char16_t c)
{
    // For ChaineN the unit goes through the text overload, and so takes the attributes found at
    // its place.
    if constexpr (kEstChaineN<T>)
        return Remplace(position, nombre, ChaineN(c));
    else
        return Remplace(position, nombre, ChaineTemplateAvecAttributs(T(c)));
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::EnleveDebut(P nombre)
{
    return EnleveIntervalle(0, nombre);
}

// Turns a count from the end into an interval: 3 units off a text of 8 are those from 5. nombre
// must not exceed the length.
template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::EnleveFin(P nombre)
{
    P debut;
    if constexpr (kEstChaineN<T>)
        debut = Longueur() - nombre;
    else
        debut = static_cast<P>(static_cast<int64_t>(Longueur()) - static_cast<int64_t>(nombre));
    return EnleveIntervalle(debut, nombre);
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::EnleveIntervalle(P position, P nombre)
{
    // Replacing by an empty string cuts the range out of the text and the map, and brings what
    // follows back by nombre.
    return Remplace(position, nombre, ChaineTemplateAvecAttributs());
}

template <typename T>
ChaineTemplateAvecAttributs<T> ChaineTemplateAvecAttributs<T>::SousChaine(P debut, P nombre) const
{
    // An empty piece has no attributes to look for. The test on debut leaves a start beyond the
    // length to the text's own SousChaine below.
    if (nombre == 0 && debut <= Longueur())
        return ChaineTemplateAvecAttributs();
    // The whole string is a plain copy, map included.
    if (debut == 0 && nombre == Longueur())
        return *this;
    ChaineTemplateAvecAttributs resultat(chaine.SousChaine(debut, nombre));
    int64_t decalage;
    // The piece starts at 0, so its segments move back by debut: with debut 5, [6,9) becomes
    // [1,4).
    if constexpr (kEstChaineN<T>)
        decalage = static_cast<int64_t>(0 - debut);
    else
        decalage = -static_cast<int64_t>(debut);
    MapAttributs decalee = DecaleAttributs(AttributsDeSousChaine(debut, nombre), decalage);
    // resultat has just been built from the text alone, so the shifted map can be moved in whole.
    if (!decalee.empty())
        resultat.AttributsModifiables() = std::move(decalee);
    return resultat;
}

template <typename T>
ChaineTemplateAvecAttributs<T> ChaineTemplateAvecAttributs<T>::SousChaine(P debut) const
{
    return SousChaine(debut, static_cast<P>(Longueur() - debut));
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::Vide()
{
    chaine.Vide();
    // The map has to go with the text, or its segments would apply to whatever is added next.
    attributs.reset();
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::NettoieBlancs()
{
    P const n = Longueur();
    if (n == 0)
        return *this;
    P i = 0;
    while (i < n && UniCaractere::EstBlanc(chaine[i]))
        ++i;
    // A text of blanks alone is settled here; otherwise both scans would claim the same units and
    // the second removal would run past what is left.
    if (i == n) {
        Vide();
        return *this;
    }
    // Both ends are found on the intact text, and the removals come after.
    P a = n;
    while (a > 0 && UniCaractere::EstBlanc(chaine[static_cast<P>(a - 1)]))
        --a;
    if (i > 0)
        EnleveIntervalle(0, i);
    // The front may already be gone, so the start is counted from the present end. With n 10, i 2
    // and a 7, the length is now 8 and the last 3 units start at 5.
    if (a < n)
        EnleveIntervalle(static_cast<P>(Longueur() - (n - a)), static_cast<P>(n - a));
    return *this;
}

template <typename T>
ChaineTemplateAvecAttributs<T> &ChaineTemplateAvecAttributs<T>::DecodeCaracteresReservesHTML()
{
    struct Paire {
        T entite;
        char16_t caractere;
    };
    // Built once per process; C++ guarantees the initialisation runs once even
    // when several threads arrive together, and the table is only read after.
    // The ampersand goes last, so "&amp;lt;" gives back "&lt;" instead of being
    // decoded twice.
    static std::array<Paire, 6> const kTable = {{
        {T(std::u16string_view(u"&lt;")), u'<'},
        {T(std::u16string_view(u"&gt;")), u'>'},
        {T(std::u16string_view(u"&quot;")), u'"'},
        {T(std::u16string_view(u"&#x27;")), u'\''},
        {T(std::u16string_view(u"&#x2F;")), u'/'},
        {T(std::u16string_view(u"&amp;")), u'&'},
    }};
    for (Paire const &paire : kTable) {
        PositionRecherche p = 0;
        // The length is read again on each turn, as each replacement shortens the text.
        while (static_cast<P>(p) < Longueur()) {
            PositionRecherche q = 0;
            if (!chaine.Contient(paire.entite, &q, p, T::kMalgrayRien))
                break;
            P const longueurEntite = static_cast<P>(paire.entite.Longueur());
            // For ChaineN the decoded character takes the attributes of the entity's first unit,
            // through the text overload of Remplace.
            if constexpr (kEstChaineN<T>)
                Remplace(static_cast<P>(q), longueurEntite, ChaineN(paire.caractere));
            else
                Remplace(static_cast<P>(q), longueurEntite, ChaineTemplateAvecAttributs(T(paire.caractere)));
            // Resumes after the decoded character so that it cannot begin another entity:
            // "&amp;amp;" gives "&amp;" and stops there.
            p = q + 1;
        }
    }
    return *this;
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::NormaliseNFC()
{
    // For the other text type this call does nothing.
    if constexpr (kEstChaineN<T>) {
        // Without segments the text can be normalised by itself. With them, composing characters
        // may shorten it and leave the map out of step, so the attributed string is converted as a
        // whole and the result replaces text and map together.
        if (Attributs().empty()) {
            chaine.NormaliseNFC();
            return;
        }
        ConvertisseurUnicode<ChaineTemplateAvecAttributs> convertisseur;
        MapChaines<ChaineTemplateAvecAttributs> map(&convertisseur, MapChaines<ChaineTemplateAvecAttributs>::ModeNormal);
        *this = map.ConvertisExterneAInterne(*this);
    }
}

template <typename T>
void ChaineTemplateAvecAttributs<T>::Afficher() const
{
    std::cout << "la chaine est : " << chaine << std::endl;
    for (auto const &segment : Attributs())
        std::cout << segment.first << " : " << segment.second << std::endl;
}

// ---- Markup tables ----

template <typename T>
T const &ChaineTemplateAvecAttributs<T>::Correspondance::BalisePourAttribut(unsigned int valeur) const
{
    // An unknown valeur gives an empty text that lives as long as the process, so callers get a
    // valid reference either way.
    static T const kVide;
    T const *v = this->DonneValeur(valeur);
    return v ? *v : kVide;
}

// The member definitions are in this source file, so the two instantiations that other sources
// link against have to be produced here.
template class ChaineTemplateAvecAttributs<ChaineN>;
template class ChaineTemplateAvecAttributs<UniChaine>;

ChaineNAvecAttributs const kChaineNAvecAttributsNulle;
UniChaineAvecAttributs const kUniChaineAvecAttributsNulle;

} // namespace nbk
