// Replacing every occurrence in a nbk::ChaineN under options, from a start
// position: in one pass whenever the replacement changes the length, and whole
// words by exact comparison.
//
// Under kMalgrayLigature and kMalgrayBlancsMultiples a match may cover fewer or
// more units than the searched text. The in-place strategies rely on every match
// covering exactly the searched text's length (the shrinking one writes behind
// the reading index, the growing one sizes the result in advance), so under
// those two options the result is built aside, each match replaced over the span
// it really covers.

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ComparaisonMalgray.h"

namespace nbk {

namespace {

constexpr uint32_t kEtenduesVariables = ChaineN::kMalgrayLigature | ChaineN::kMalgrayBlancsMultiples;

void CopieUnites(char16_t *destination, char16_t const *source, std::size_t n)
{
    if (n > 0)
        std::memcpy(destination, source, n * sizeof(char16_t));
}

// The length after nombre insertions of ajout units each; throws before anything
// changes when it would pass the largest length a string can hold.
std::size_t LongueurApresAjouts(std::size_t longueur, std::size_t nombre, std::size_t ajout)
{
    std::size_t const place = ChaineN::kLongueurMax - longueur;
    if (ajout != 0 && nombre > place / ajout)
        throw std::length_error("nbk::ChaineN: length beyond 2^62 - 1 units");
    return longueur + nombre * ajout;
}

// Every match from debut, replaced over the span it covers; the text is rebuilt
// once at the end, and left alone (storage still shared) when nothing matches.
void RemplaceEtenduesVariables(ChaineN &chaine, ChaineN const &cherchee, ChaineN const &remplacement,
                               ChaineN::Malgray options, std::size_t debut)
{
    std::size_t const longueur = chaine.Longueur();
    char16_t const *cars = chaine.PreteUniCString();
    std::u16string resultat;
    bool trouve = false;
    std::size_t lu = 0;
    std::size_t p = debut;
    while (p < longueur) {
        std::size_t nb = 0;
        if (chaine.ContientALaPos(p, cherchee, 0, cherchee.Longueur(), options, &nb, -1) && nb > 0) {
            if (!trouve)
                resultat.reserve(longueur + remplacement.Longueur());
            trouve = true;
            resultat.append(cars + lu, p - lu);
            resultat.append(remplacement.Prete());
            p += nb;
            lu = p;
        } else {
            ++p;
        }
    }
    if (!trouve)
        return;
    resultat.append(cars + lu, longueur - lu);
    chaine.Mets(resultat.data(), resultat.size());
}

} // namespace

ChaineN &ChaineN::Remplace(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options, std::size_t debut)
{
    if (cherchee.Egal(remplacement, kMalgrayRien))
        return *this;
    std::size_t const longueur = Longueur();
    if (debut > longueur)
        exceptions::LanceIndexHorsBorne(debut, 0, longueur);
    // The strategies write into this string while they read the other two.
    if (&cherchee == this || &remplacement == this) {
        ChaineN const c(cherchee);
        ChaineN const r(remplacement);
        return Remplace(c, r, options, debut);
    }
    if (RemplaceEnLot(cherchee, remplacement, options, debut))
        return *this;
    // Same non-zero length on both sides: each occurrence is replaced where it stands.
    std::size_t const nr = remplacement.Longueur();
    std::size_t p = debut;
    Plage trouve{};
    while (p < Longueur() && Contient(cherchee, &trouve, p, options, -1)) {
        Remplace(trouve.position, trouve.longueur, remplacement.PreteUniCString(), nr);
        p = trouve.position + (nr > 0 ? nr : 1);
    }
    return *this;
}

ChaineN ChaineN::Remplace(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                          std::size_t debut) const
{
    ChaineN copie(*this);
    copie.Remplace(cherchee, remplacement, options, debut);
    return copie;
}

bool ChaineN::RemplaceEnLot(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options, std::size_t debut)
{
    if (!cherchee.EstVide() && (options & kEtenduesVariables) != 0) {
        if (debut > Longueur())
            exceptions::LanceIndexHorsBorne(debut, 0, Longueur());
        RemplaceEtenduesVariables(*this, cherchee, remplacement, options, debut);
        return true;
    }
    return RemplaceEnLotChainePlusCourte(cherchee, remplacement, options, debut) ||
           RemplaceEnLotChainePlusLongue(cherchee, remplacement, options, debut) ||
           RemplaceEnLotChaineVide(cherchee, remplacement, options, debut);
}

// In place: the writing index never passes the reading one, and the text ahead of
// the reading index, where the next match is looked for, is still the original.
bool ChaineN::RemplaceEnLotChainePlusCourte(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                                            std::size_t debut)
{
    std::size_t const nc = cherchee.Longueur();
    std::size_t const nr = remplacement.Longueur();
    if (nc == 0 || nr >= nc)
        return false;
    std::size_t const longueur = Longueur();
    std::size_t attendue = 0;
    if (!Contient(cherchee, &attendue, debut, options, -1))
        return true;
    AssureAccesExclusif();
    char16_t *cars = Cars();
    char16_t const *r = remplacement.PreteUniCString();
    std::size_t lecture = attendue;
    std::size_t ecriture = attendue;
    bool enAttente = true;
    while (lecture < longueur) {
        if (enAttente && lecture == attendue) {
            CopieUnites(cars + ecriture, r, nr);
            ecriture += nr;
            lecture += nc;
            enAttente = lecture < longueur && Contient(cherchee, &attendue, lecture, options, -1);
        } else {
            cars[ecriture++] = cars[lecture++];
        }
    }
    cars[ecriture] = 0;
    MetsLongueur(ecriture);
    return true;
}

// Sized once to the final length, then filled from the end so that no unit moves twice.
bool ChaineN::RemplaceEnLotChainePlusLongue(ChaineN const &cherchee, ChaineN const &remplacement, Malgray options,
                                            std::size_t debut)
{
    std::size_t const nc = cherchee.Longueur();
    std::size_t const nr = remplacement.Longueur();
    if (nc == 0 || nr <= nc)
        return false;
    std::size_t const longueur = Longueur();
    // The last unit of each match, in text order.
    std::vector<std::size_t> fins;
    std::size_t p = debut;
    std::size_t trouve = 0;
    while (p < longueur && Contient(cherchee, &trouve, p, options, -1)) {
        fins.push_back(trouve + nc - 1);
        p = trouve + nc;
    }
    if (fins.empty())
        return true;
    std::size_t const nouvelle = LongueurApresAjouts(longueur, fins.size(), nr - nc);
    Assure(nouvelle);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    char16_t const *r = remplacement.PreteUniCString();
    std::size_t ecriture = nouvelle;
    std::size_t lecture = longueur;
    std::size_t k = fins.size();
    while (lecture > 0) {
        if (k > 0 && lecture - 1 == fins[k - 1]) {
            ecriture -= nr;
            CopieUnites(cars + ecriture, r, nr);
            lecture -= nc;
            --k;
        } else {
            cars[--ecriture] = cars[--lecture];
        }
    }
    cars[nouvelle] = 0;
    MetsLongueur(nouvelle);
    return true;
}

bool ChaineN::RemplaceEnLotChaineVide(ChaineN const &cherchee, ChaineN const &remplacement, Malgray,
                                      std::size_t debut)
{
    if (!cherchee.EstVide())
        return false;
    std::size_t const longueur = Longueur();
    if (debut > longueur)
        exceptions::LanceIndexHorsBorne(debut, 0, longueur);
    std::size_t const nr = remplacement.Longueur();
    if (nr == 0)
        return true;
    std::size_t const nouvelle = LongueurApresAjouts(longueur, longueur - debut + 1, nr);
    Assure(nouvelle);
    AssureAccesExclusif();
    char16_t *cars = Cars();
    char16_t const *r = remplacement.PreteUniCString();
    // Once after the last unit, then before each unit from the last down to debut;
    // the units before debut stay where they are.
    std::size_t ecriture = nouvelle - nr;
    CopieUnites(cars + ecriture, r, nr);
    for (std::size_t lecture = longueur; lecture > debut;) {
        cars[--ecriture] = cars[--lecture];
        ecriture -= nr;
        CopieUnites(cars + ecriture, r, nr);
    }
    cars[nouvelle] = 0;
    MetsLongueur(nouvelle);
    return true;
}

ChaineN &ChaineN::Remplace(char16_t cherche, char16_t remplacement, Malgray options, std::size_t debut)
{
    std::size_t const longueur = Longueur();
    std::size_t p = debut;
    char16_t const *lus = PreteUniCString();
    while (p < longueur && !UniCarEgalOption(lus[p], cherche, options))
        ++p;
    if (p >= longueur)
        return *this;
    // Unshared only once something is known to change.
    AssureAccesExclusif();
    char16_t *cars = Cars();
    for (; p < longueur; ++p)
        if (UniCarEgalOption(cars[p], cherche, options))
            cars[p] = remplacement;
    return *this;
}

ChaineN ChaineN::Remplace(char16_t cherche, char16_t remplacement, Malgray options, std::size_t debut) const
{
    ChaineN copie(*this);
    copie.Remplace(cherche, remplacement, options, debut);
    return copie;
}

ChaineN &ChaineN::RemplaceMotEntier(ChaineN const &mot, ChaineN const &remplacement)
{
    if (mot.EstVide())
        return *this;
    if (&mot == this || &remplacement == this) {
        ChaineN const m(mot);
        ChaineN const r(remplacement);
        return RemplaceMotEntier(m, r);
    }
    Plage plage{};
    std::size_t p = 0;
    while (RechercheMotEntier(mot, &plage, p, kMalgrayRien, true, true)) {
        Remplace(plage.position, plage.longueur, remplacement);
        p = plage.position + remplacement.Longueur();
    }
    return *this;
}

ChaineN ChaineN::RemplaceMotEntier(ChaineN const &mot, ChaineN const &remplacement) const
{
    ChaineN copie(*this);
    copie.RemplaceMotEntier(mot, remplacement);
    return copie;
}

} // namespace nbk
