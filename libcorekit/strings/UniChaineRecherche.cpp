// Searches in a UniChaine: forwards, backwards, at a position, at the ends, for
// a set of units and for whole words.

#include <algorithm>
#include <string>

#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// Position reported for a failed search by the overloads that write their result in both cases.
constexpr unsigned int kIntrouvable = static_cast<unsigned int>(-1);

// Maps one unit to one unit, so the length is kept and an index found in the copy is valid in the
// original.
std::u16string EnMinuscules(std::u16string const &s)
{
    std::u16string copie(s);
    for (char16_t &c : copie)
        c = UniCaractere::Minuscule(c);
    return copie;
}

} // namespace

// On failure position keeps its former value, unlike in the Plage and single-unit overloads. An
// empty motif is found at debut as long as debut is not past the end.
bool UniChaine::Contient(UniChaine const &motif, unsigned int *position, unsigned int debut) const
{
    std::size_t const p = texte.find(motif.texte, debut);
    if (p == std::u16string::npos)
        return false;
    if (position != nullptr)
        *position = static_cast<unsigned int>(p);
    return true;
}

bool UniChaine::Contient(UniChaine const &motif, unsigned int *position, unsigned int debut, Malgray options) const
{
    // A local range takes the result, so position is written only on success even though the exact
    // search fills its range on failure too.
    Plage plage{};
    if (!Contient(motif, &plage, debut, options))
        return false;
    if (position != nullptr)
        *position = plage.position;
    return true;
}

// Writes plage in both cases: after a failure it holds kIntrouvable and the length of motif, so
// the return value must be tested before the range is used.
bool UniChaine::Contient(UniChaine const &motif, Plage *plage, unsigned int debut) const
{
    std::size_t const p = texte.find(motif.texte, debut);
    if (plage != nullptr) {
        plage->position = p == std::u16string::npos ? kIntrouvable : static_cast<unsigned int>(p);
        plage->longueur = static_cast<unsigned int>(motif.texte.size());
    }
    return p != std::u16string::npos;
}

// Picks the cheapest search that the options allow. Exact search goes to the overload above, which
// writes plage even on failure; the other branches touch it only when they find a match.
bool UniChaine::Contient(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const
{
    if (options == kMalgrayRien)
        return Contient(motif, plage, debut);
    std::size_t const longueur = texte.size();
    std::size_t const longueurMotif = motif.texte.size();
    // With ligatures a match may be longer or shorter than motif, so each start is tried against
    // the whole rest of the text, and the length of the match comes back in nb.
    if (options & kMalgrayLigature) {
        for (std::size_t a = debut; a < longueur; ++a) {
            unsigned int nb = 0;
            if (ContientMalgrayLigature(*this, static_cast<int>(a), static_cast<int>(longueur), motif, 0,
                                        static_cast<int>(longueurMotif), options, true, &nb)) {
                if (plage != nullptr)
                    *plage = {static_cast<unsigned int>(a), nb};
                return true;
            }
        }
        return false;
    }
    // Equality, not a bit test: case combined with another option must go through the unit-by-unit
    // comparison below.
    if (options == kMalgrayCasse) {
        // Case alone: one pass of the standard search over small-letter copies.
        std::size_t const p = EnMinuscules(texte).find(EnMinuscules(motif.texte), debut);
        if (p == std::u16string::npos)
            return false;
        if (plage != nullptr)
            *plage = {static_cast<unsigned int>(p), static_cast<unsigned int>(longueurMotif)};
        return true;
    }
    if (longueur < longueurMotif)
        return false;
    // Both lengths are equal here, so the last start is the one where motif just fits: 5 units and
    // a motif of 2 try starts 0 to 3.
    for (std::size_t a = debut; a + longueurMotif <= longueur; ++a) {
        if (UniCarPtrEgalOption(*this, static_cast<int>(a), static_cast<int>(longueurMotif), motif, 0,
                                static_cast<int>(longueurMotif), options)) {
            if (plage != nullptr)
                *plage = {static_cast<unsigned int>(a), static_cast<unsigned int>(longueurMotif)};
            return true;
        }
    }
    return false;
}

bool UniChaine::Contient(UniChaine const &motif, Malgray options) const
{
    // The cast picks the Plage overload; a bare nullptr would suit the unsigned int pointer
    // equally well and be ambiguous.
    return Contient(motif, static_cast<Plage *>(nullptr), 0, options);
}

bool UniChaine::Contient(char16_t c, unsigned int *position, unsigned int debut) const
{
    std::size_t const p = texte.find(c, debut);
    if (position != nullptr)
        *position = p == std::u16string::npos ? kIntrouvable : static_cast<unsigned int>(p);
    return p != std::u16string::npos;
}

bool UniChaine::ContientALaPos(UniChaine const &motif, unsigned int position, Malgray options, unsigned int *nb) const
{
    std::size_t const longueur = texte.size();
    std::size_t const longueurMotif = motif.texte.size();
    // A position equal to the length is let through, since an empty rest can still be compared
    // with an empty motif.
    if (position > longueur)
        return false;
    if (options & kMalgrayLigature)
        return ContientMalgrayLigature(*this, static_cast<int>(position), static_cast<int>(longueur), motif, 0,
                                       static_cast<int>(longueurMotif), options, true, nb);
    if (std::size_t(position) + longueurMotif > longueur)
        return false;
    if (!UniCarPtrEgalOption(*this, static_cast<int>(position), static_cast<int>(longueurMotif), motif, 0,
                             static_cast<int>(longueurMotif), options))
        return false;
    if (nb != nullptr)
        *nb = static_cast<unsigned int>(longueurMotif);
    return true;
}

bool UniChaine::CommencePar(UniChaine const &motif) const
{
    return std::u16string_view(texte).starts_with(motif.texte);
}

bool UniChaine::CommencePar(UniChaine const &motif, Malgray options) const
{
    if (options == kMalgrayRien)
        return CommencePar(motif);
    return ContientALaPos(motif, 0, options, nullptr);
}

bool UniChaine::TerminePar(UniChaine const &motif) const
{
    return std::u16string_view(texte).ends_with(motif.texte);
}

bool UniChaine::TerminePar(UniChaine const &motif, Malgray options) const
{
    if (options == kMalgrayRien)
        return TerminePar(motif);
    // The matched ending may differ in length from motif, so its start can't be found by
    // subtracting lengths as is done below.
    if (options & kMalgrayLigature)
        return TermineMalgrayLigature(texte.data(), texte.size(), motif.texte.data(), motif.texte.size(), options);
    int const longueur = Longueur();
    int const longueurMotif = motif.Longueur();
    if (longueur < longueurMotif)
        return false;
    // Compares the last longueurMotif units: with 5 units and a motif of 2, the comparison starts
    // at 3.
    return UniCarPtrEgalOption(*this, longueur - longueurMotif, longueurMotif, motif, 0, longueurMotif, options);
}

// debut is the highest start allowed for the match, and a negative one means no limit: "ab" in
// "abab" is found at 2 with -1, but at 0 with 1.
bool UniChaine::TrouveDernier(UniChaine const &motif, int *position, int debut) const
{
    std::size_t const p = texte.rfind(motif.texte, debut < 0 ? std::u16string::npos : std::size_t(debut));
    if (position != nullptr)
        *position = p == std::u16string::npos ? -1 : static_cast<int>(p);
    return p != std::u16string::npos;
}

bool UniChaine::TrouveDernier(char16_t c, int *position, int debut) const
{
    if (position != nullptr)
        *position = -1;
    if (texte.empty())
        return false;
    // The search starts at the last unit or at debut, whichever is lower, so a debut past the end
    // is harmless. The index is signed to let the loop end below 0.
    int n = Longueur() - 1;
    if (debut >= 0 && debut < n)
        n = debut;
    for (; n >= 0; --n) {
        if (texte[static_cast<std::size_t>(n)] == c) {
            if (position != nullptr)
                *position = n;
            return true;
        }
    }
    return false;
}

// position is written only on success. An empty ensemble finds nothing.
bool UniChaine::ContientUnCarDe(UniChaine const &ensemble, unsigned int *position, unsigned int debut) const
{
    std::size_t const p = texte.find_first_of(ensemble.texte, debut);
    if (p == std::u16string::npos)
        return false;
    if (position != nullptr)
        *position = static_cast<unsigned int>(p);
    return true;
}

// Takes the matches of Contient in turn until one has a word boundary on each side asked for. With
// the space as separator, "cat" in "cats cat" is rejected at 0 because of the "s"; the search
// resumes at 3 and accepts the match at 5, which ends with the text.
bool UniChaine::RechercheMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options,
                                   bool testeDebut, bool testeFin) const
{
    // An empty motif succeeds without writing plage, and has no front or back to read below. A
    // caller that loops on the result must rule it out first, as RemplaceMotEntier does.
    if (motif.EstVide())
        return true;
    Plage local{};
    // p is the caller's own range when there is one, and each candidate overwrites it; after a
    // false result its content is not a match.
    Plage &p = plage != nullptr ? *plage : local;
    // A motif that starts or ends with a separator brings its own boundary on that side, so the
    // neighbouring unit doesn't matter there.
    bool const motifCommenceParSeparateur = UniCaractere::EstSeparateurDeMots(motif.texte.front());
    bool const motifFinitParSeparateur = UniCaractere::EstSeparateurDeMots(motif.texte.back());
    std::size_t const longueur = texte.size();
    std::size_t depart = debut;
    // depart grows by at least one unit on each turn, even after a match of length 0, so the loop
    // ends.
    while (depart <= longueur) {
        if (!Contient(motif, &p, static_cast<unsigned int>(depart), options))
            return false;
        std::size_t const fin = std::size_t(p.position) + p.longueur;
        // The characters beside the match are read with bound checks.
        bool const debutMot = !testeDebut || p.position == 0 || motifCommenceParSeparateur ||
                              UniCaractere::EstSeparateurDeMots((*this)[p.position - 1]);
        bool const finMot = !testeFin || fin == longueur || motifFinitParSeparateur ||
                            UniCaractere::EstSeparateurDeMots((*this)[static_cast<unsigned int>(fin)]);
        if (debutMot && finMot)
            return true;
        // Matches do not overlap: the search resumes after the rejected one.
        depart = std::max(fin, std::size_t(p.position) + 1);
    }
    return false;
}

bool UniChaine::ContientMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const
{
    return RechercheMotEntier(motif, plage, debut, options, true, true);
}

// Only the start must be a boundary: motif may be the beginning of a longer word.
bool UniChaine::CommenceMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const
{
    return RechercheMotEntier(motif, plage, debut, options, true, false);
}

// Only the end must be a boundary: motif may be the tail of a longer word.
bool UniChaine::TermineMotEntier(UniChaine const &motif, Plage *plage, unsigned int debut, Malgray options) const
{
    return RechercheMotEntier(motif, plage, debut, options, false, true);
}
