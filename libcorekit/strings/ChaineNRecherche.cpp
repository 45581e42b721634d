// Searches in a nbk::ChaineN under options, inside an optional window.

#include <algorithm>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

namespace {

// Looks for a motif, a unit or one unit out of a set, forwards inside a window or backwards from a
// position. ContientALaPos tests a motif at one position, and the searches under options try it
// position after position. Under the two options of this mask a match may cover a different number
// of units than the motif, so CorrespondanceMalgray decides and reports the span; otherwise both
// sides must have the same length. The whole-word searches take each span that Contient finds and
// look at the units on either side of it.
constexpr uint32_t kOptionsDeCorrespondance = ChaineN::kMalgrayLigature | ChaineN::kMalgrayBlancsMultiples;

// The end of the window that starts at debut: limite units on, cut to the
// length; the length itself for a negative limite.
std::size_t FinFenetre(std::size_t debut, int64_t limite, std::size_t longueur)
{
    // A debut past the end also gives longueur, so the result can be below debut: 12 in a text of
    // 10 gives 10, and a loop on a < fin then does nothing.
    if (limite < 0 || debut >= longueur)
        return longueur;
    std::size_t const reste = longueur - debut;
    // The limit is cut before it is added, so a huge one cannot overflow: debut 3, limite 100 and
    // length 10 give 3 + 7 = 10.
    return debut + std::min(reste, static_cast<std::size_t>(limite));
}

} // namespace

// Tests the piece of motif starting at debutMotif against the text at exactly this position. A
// position equal to the length is accepted; it leaves an empty window.
bool ChaineN::ContientALaPos(std::size_t position, ChaineN const &motif, std::size_t debutMotif, std::size_t nbMotif,
                             Malgray options, std::size_t *nb, int64_t limite) const
{
    std::size_t const longueur = Longueur();
    std::size_t const longueurMotif = motif.Longueur();
    if (position > longueur)
        exceptions::LanceIndexHorsBorne(position, 0, longueur);
    if (debutMotif > longueurMotif)
        exceptions::LanceIndexHorsBorne(debutMotif, 0, longueurMotif);
    // Compared by subtraction so that a huge nbMotif cannot wrap the sum; the check on debutMotif
    // just before keeps the subtraction from going below zero.
    if (nbMotif > longueurMotif - debutMotif)
        exceptions::LanceIndexHorsBorne(debutMotif + nbMotif, 0, longueurMotif);
    std::size_t const fin = FinFenetre(position, limite, longueur);
    // Must precede the length test below: with these options a motif longer than the window may
    // still match.
    if (options & kOptionsDeCorrespondance)
        return CorrespondanceMalgray(Cars(), position, fin, motif.Cars(), debutMotif, debutMotif + nbMotif, options,
                                     true, nb);
    // position is at most longueur here, so fin is at least position and the difference cannot
    // wrap.
    if (nbMotif > fin - position)
        return false;
    if (!UniCarPtrEgalOption(Cars(), position, nbMotif, motif.Cars(), debutMotif, nbMotif, options))
        return false;
    if (nb != nullptr)
        *nb = nbMotif;
    return true;
}

bool ChaineN::ContientALaPos(ChaineN const &motif, std::size_t position, Malgray options, std::size_t *nb,
                             int64_t limite) const
{
    return ContientALaPos(position, motif, 0, motif.Longueur(), options, nb, limite);
}

// Finds the first match that starts at or after debut and stays inside the window. An empty window
// gives false even for an empty motif.
bool ChaineN::Contient(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options, int64_t limite) const
{
    std::size_t const longueur = Longueur();
    std::size_t const fin = FinFenetre(debut, limite, longueur);
    if (options == kMalgrayRien) {
        // Exact: the standard search over the window, which a match must not leave.
        if (debut >= fin)
            return false;
        std::u16string_view const fenetre(Cars() + debut, fin - debut);
        std::size_t const p = fenetre.find(motif.Prete());
        if (p == std::u16string_view::npos)
            return false;
        // p counts from the start of the window: debut 4 and p 2 give position 6.
        if (plage != nullptr)
            *plage = {debut + p, motif.Longueur()};
        return true;
    }
    for (std::size_t a = debut; a < fin; ++a) {
        std::size_t nb = 0;
        // The limit shrinks as a advances, so that the window keeps its end. With debut 2 and
        // limite 5, fin is 7, and at a = 4 the remaining limit is 3. Passing limite unchanged
        // would let a match run past fin.
        int64_t const reste = limite < 0 ? -1 : static_cast<int64_t>(fin - a);
        if (ContientALaPos(a, motif, 0, motif.Longueur(), options, &nb, reste)) {
            // nb is the span really covered, which may differ from the motif's length.
            if (plage != nullptr)
                *plage = {a, nb};
            return true;
        }
    }
    return false;
}

bool ChaineN::Contient(ChaineN const &motif, std::size_t *position, std::size_t debut, Malgray options,
                       int64_t limite) const
{
    // The search fills a local span, so *position keeps its old value when nothing is found.
    Plage plage{};
    if (!Contient(motif, &plage, debut, options, limite))
        return false;
    if (position != nullptr)
        *position = plage.position;
    return true;
}

bool ChaineN::Contient(ChaineN const &motif, Malgray options, int64_t limite) const
{
    // The cast picks the Plage overload; a bare nullptr would fit the std::size_t pointer just as
    // well and make the call ambiguous.
    return Contient(motif, static_cast<Plage *>(nullptr), 0, options, limite);
}

bool ChaineN::Contient(char16_t c, std::size_t *position, std::size_t debut, Malgray options, int64_t limite) const
{
    std::size_t const fin = FinFenetre(debut, limite, Longueur());
    char16_t const *cars = Cars();
    for (std::size_t a = debut; a < fin; ++a) {
        if (UniCarEgalOption(cars[a], c, options)) {
            if (position != nullptr)
                *position = a;
            return true;
        }
    }
    return false;
}

bool ChaineN::Contient(char16_t const *texte, std::size_t n, char16_t c, std::size_t *position, uint64_t,
                       Malgray options)
{
    // The length is given by n, so a zero unit is compared like the others and does not end the
    // scan.
    for (std::size_t a = 0; a < n; ++a) {
        if (UniCarEgalOption(texte[a], c, options)) {
            if (position != nullptr)
                *position = a;
            return true;
        }
    }
    return false;
}

bool ChaineN::Contient(char16_t const *texte, char16_t c, std::size_t *position, uint64_t, Malgray options)
{
    if (texte == nullptr)
        return false;
    // The terminator ends the loop before it is compared, so searching for a zero unit gives
    // false.
    for (std::size_t a = 0; texte[a] != 0; ++a) {
        if (UniCarEgalOption(texte[a], c, options)) {
            if (position != nullptr)
                *position = a;
            return true;
        }
    }
    return false;
}

bool ChaineN::CommencePar(ChaineN const &motif, Malgray options, std::size_t *nb) const
{
    return ContientALaPos(0, motif, 0, motif.Longueur(), options, nb, -1);
}

// fin is the exclusive end at which the motif must stop: in "abcdef", fin 4 and the motif "cd"
// compare from position 2.
bool ChaineN::TermineALaPos(ChaineN const &motif, std::size_t fin, Malgray options, std::size_t *nb) const
{
    std::size_t const longueur = Longueur();
    std::size_t const longueurMotif = motif.Longueur();
    if (fin > longueur)
        exceptions::LanceIndexHorsBorne(fin, 0, longueur);
    if (options & kOptionsDeCorrespondance)
        return CorrespondanceMalgrayArriere(Cars(), fin, longueur, motif.Cars(), 0, longueurMotif, options, nb);
    // Keeps fin - longueurMotif from wrapping below zero.
    if (fin < longueurMotif)
        return false;
    if (!UniCarPtrEgalOption(Cars(), fin - longueurMotif, longueurMotif, motif.Cars(), 0, longueurMotif, options))
        return false;
    if (nb != nullptr)
        *nb = longueurMotif;
    return true;
}

bool ChaineN::TerminePar(ChaineN const &motif, Malgray options) const
{
    return TermineALaPos(motif, Longueur(), options, nullptr);
}

namespace {

// The backward walk shared by the three backward searches: from debut (-1: the
// last unit) down to 0, until teste accepts a position. A debut past the length
// throws; a debut at the length starts on the last unit.
template <typename Test>
bool MarcheArriere(std::size_t longueur, std::size_t debut, std::size_t *position, Test const &teste)
{
    // Tested before debut is looked at: an empty text gives false whatever debut is, and longueur
    // - 1 below cannot wrap.
    if (longueur == 0)
        return false;
    std::size_t n = debut;
    if (debut == static_cast<std::size_t>(-1))
        n = longueur - 1;
    else if (debut > longueur)
        exceptions::LanceIndexHorsBorne(debut, 0, longueur);
    for (;;) {
        if (teste(n)) {
            if (position != nullptr)
                *position = n;
            return true;
        }
        // n is unsigned, so zero has to be caught before the decrement.
        if (n == 0)
            return false;
        --n;
    }
}

} // namespace

bool ChaineN::TrouveDernier(ChaineN const &motif, std::size_t *position, std::size_t debut, Malgray options) const
{
    // debut bounds where a match starts, not where it ends: in "abcabc", debut 3 finds "abc" at 3.
    // No adjustment is needed when debut equals the length, a position that ContientALaPos
    // accepts.
    return MarcheArriere(Longueur(), debut, position, [&](std::size_t n) {
        return ContientALaPos(n, motif, 0, motif.Longueur(), options, nullptr, -1);
    });
}

bool ChaineN::TrouveDernier(char16_t c, std::size_t *position, std::size_t debut, Malgray options) const
{
    std::size_t const longueur = Longueur();
    // MarcheArriere hands a debut equal to longueur to the test as it stands, and cars[longueur]
    // is not a unit of the text; -1 makes the walk start at longueur - 1.
    if (debut == longueur)
        debut = static_cast<std::size_t>(-1);
    char16_t const *cars = Cars();
    return MarcheArriere(longueur, debut, position, [&](std::size_t n) { return UniCarEgalOption(cars[n], c, options); });
}

bool ChaineN::TrouveUnCarDeVersLArriere(ChaineN const &ensemble, std::size_t *position, std::size_t debut,
                                         Malgray options) const
{
    std::size_t const longueur = Longueur();
    // Same adjustment as in the single-unit search, since the test below also reads cars[n].
    if (debut == longueur)
        debut = static_cast<std::size_t>(-1);
    char16_t const *cars = Cars();
    std::u16string_view const e = ensemble.Prete();
    return MarcheArriere(longueur, debut, position, [&](std::size_t n) {
        return std::any_of(e.begin(), e.end(), [&](char16_t x) { return UniCarEgalOption(cars[n], x, options); });
    });
}

bool ChaineN::ContientUnCarDe(ChaineN const &ensemble, std::size_t *position, std::size_t debut, Malgray options,
                              int64_t limite) const
{
    std::size_t const fin = FinFenetre(debut, limite, Longueur());
    char16_t const *cars = Cars();
    std::u16string_view const e = ensemble.Prete();
    // The text drives the outer loop, so the earliest position wins whatever the order of the set:
    // "xay" searched for "ya" gives 1.
    for (std::size_t a = debut; a < fin; ++a) {
        for (char16_t x : e) {
            if (UniCarEgalOption(cars[a], x, options)) {
                if (position != nullptr)
                    *position = a;
                return true;
            }
        }
    }
    return false;
}

// Goes from match to match until one has the wanted word boundaries. In "cart art", "art" at 1 is
// refused because of the "c" before it; the search resumes at 4, finds 5 and accepts it. The span
// is meaningful after a true result with a non-empty motif; a refused match may have been written
// to it on the way.
bool ChaineN::RechercheMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options,
                                 bool testeDebut, bool testeFin) const
{
    // Returns before plage is written, so a caller looping on the result must rule out an empty
    // motif itself, as RemplaceMotEntier does.
    if (motif.EstVide())
        return true;
    Plage local{};
    // The loop reads the span on each turn, so it needs one even when the caller passes null.
    Plage &p = plage != nullptr ? *plage : local;
    // A motif that begins or ends with a separator brings its own boundary on that side, whatever
    // its neighbour is.
    bool const motifCommenceParSeparateur = UniCaractere::EstSeparateurDeMots(motif.PremierCar());
    bool const motifFinitParSeparateur = UniCaractere::EstSeparateurDeMots(motif.DernierCar());
    std::size_t const longueur = Longueur();
    std::size_t depart = debut;
    while (depart < longueur) {
        if (!Contient(motif, &p, depart, options, -1))
            return false;
        std::size_t const fin = p.position + p.longueur;
        // The test for position 0 comes before the read of the unit at p.position - 1, which would
        // not exist.
        bool const debutMot = !testeDebut || p.position == 0 || motifCommenceParSeparateur ||
                              UniCaractere::EstSeparateurDeMots(DonneUniCar(p.position - 1));
        // Likewise, fin == longueur is ruled out before the unit at fin is read.
        bool const finMot =
            !testeFin || fin == longueur || motifFinitParSeparateur || UniCaractere::EstSeparateurDeMots(DonneUniCar(fin));
        if (debutMot && finMot)
            return true;
        // Matches do not overlap: the search resumes after the rejected one.
        depart = std::max<std::size_t>(fin, p.position + 1);
    }
    return false;
}

bool ChaineN::ContientMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options) const
{
    return RechercheMotEntier(motif, plage, debut, options, true, true);
}

bool ChaineN::CommenceMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options) const
{
    return RechercheMotEntier(motif, plage, debut, options, true, false);
}

bool ChaineN::TermineMotEntier(ChaineN const &motif, Plage *plage, std::size_t debut, Malgray options) const
{
    return RechercheMotEntier(motif, plage, debut, options, false, true);
}

bool ChaineN::CommenceParMotEntier(ChaineN const &motif, Malgray options) const
{
    std::size_t nb = 0;
    if (!ContientALaPos(0, motif, 0, motif.Longueur(), options, &nb, -1))
        return false;
    // The unit after the match is found with nb, not with the motif's length, since the options
    // may make the two differ. A match that covers the whole text has no following unit to read.
    return nb == Longueur() || UniCaractere::EstSeparateurDeMots(DonneUniCar(nb));
}

} // namespace nbk
