// Character-level transformations of nbk::ChaineN: case, accents, the variant form,
// normalising apostrophes, blanks and spaces, consolidating and trimming blanks,
// removing classes of characters, and line ends turned into spaces. Every decision
// is a look-up in the character table. A string is unshared only when a unit
// actually changes, so running any of them over text already in the target form
// neither writes nor copies.

#include <memory>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/UniCaractere.h"

namespace nbk {

template <typename Forme>
void ChaineN::TransformeUnites(Forme forme, std::size_t debut, std::size_t fin)
{
    char16_t const *lus = PreteUniCString();
    char16_t *ecrits = nullptr;
    for (std::size_t i = debut; i < fin; ++i) {
        char16_t const c = lus[i];
        char16_t const m = forme(c);
        if (m == c)
            continue;
        if (ecrits == nullptr) {
            AssureAccesExclusif();
            ecrits = Cars();
            lus = ecrits;
        }
        ecrits[i] = m;
    }
}

namespace {

char16_t MinusculeSansAccent(char16_t c)
{
    return UniCaractere::Minuscule(UniCaractere::SansAccent(c));
}

// Copies the units of texte that garde keeps, in order, and reports whether any was
// dropped; nothing is written when none is.
template <typename Garde>
std::unique_ptr<char16_t[]> FiltreUnites(char16_t const *texte, std::size_t longueur, Garde garde, std::size_t *nbGardes)
{
    std::size_t i = 0;
    while (i < longueur && garde(texte[i]))
        ++i;
    if (i == longueur)
        return nullptr;
    auto tampon = std::make_unique<char16_t[]>(longueur + 1);
    std::size_t n = 0;
    for (std::size_t k = 0; k < i; ++k)
        tampon[n++] = texte[k];
    for (std::size_t k = i + 1; k < longueur; ++k)
        if (garde(texte[k]))
            tampon[n++] = texte[k];
    *nbGardes = n;
    return tampon;
}

} // namespace

// --- Case and accents ------------------------------------------------------------------

ChaineN &ChaineN::Majusculise()
{
    TransformeUnites(UniCaractere::Majuscule, 0, Longueur());
    return *this;
}

ChaineN &ChaineN::Minusculise()
{
    TransformeUnites(UniCaractere::Minuscule, 0, Longueur());
    return *this;
}

ChaineN &ChaineN::MajusculisePremiereLettre()
{
    TransformeUnites(UniCaractere::Majuscule, 0, Longueur() > 0 ? 1 : 0);
    return *this;
}

ChaineN &ChaineN::MinusculisePremiereLettre()
{
    TransformeUnites(UniCaractere::Minuscule, 0, Longueur() > 0 ? 1 : 0);
    return *this;
}

ChaineN &ChaineN::MinusculiseDeuxiemeLettre()
{
    if (Longueur() >= 2)
        TransformeUnites(UniCaractere::Minuscule, 1, 2);
    return *this;
}

ChaineN &ChaineN::Desaccentue()
{
    TransformeUnites(UniCaractere::SansAccent, 0, Longueur());
    return *this;
}

ChaineN &ChaineN::MinusculiseSansAccent()
{
    TransformeUnites(MinusculeSansAccent, 0, Longueur());
    return *this;
}

ChaineN &ChaineN::NormaliseVarianteMinusculiseSansAccent()
{
    TransformeUnites(UniCaractere::NormaliseVarianteMinusculiseSansAccent, 0, Longueur());
    return *this;
}

// --- One target for a class -------------------------------------------------------------

ChaineN &ChaineN::NormaliseApostrophe(char16_t cible)
{
    if (Longueur() >= 2)
        TransformeUnites([cible](char16_t c) { return UniCaractere::EstApostrophe(c) ? cible : c; }, 0, Longueur());
    return *this;
}

ChaineN &ChaineN::NormaliseBlanc(char16_t cible)
{
    if (Longueur() >= 2)
        TransformeUnites([cible](char16_t c) { return UniCaractere::EstBlanc(c) ? cible : c; }, 0, Longueur());
    return *this;
}

// Tabs and line ends are blanks but not spaces: they stay.
ChaineN &ChaineN::NormaliseEspaces(char16_t cible)
{
    if (Longueur() >= 2)
        TransformeUnites([cible](char16_t c) { return UniCaractere::EstEspace(c) ? cible : c; }, 0, Longueur());
    return *this;
}

ChaineN &ChaineN::RemplaceRCParBlancs()
{
    TransformeUnites([](char16_t c) { return UniCaractere::EstReturn(c) ? u' ' : c; }, 0, Longueur());
    return *this;
}

// --- Runs of blanks ------------------------------------------------------------------------

ChaineN &ChaineN::ConsolideBlancs(bool garderPremier)
{
    std::size_t const longueur = Longueur();
    char16_t const *texte = PreteUniCString();
    std::unique_ptr<char16_t[]> tampon;
    std::size_t n = 0;
    std::size_t j = 0;
    while (j < longueur) {
        char16_t const c = texte[j];
        bool const debutSerie = UniCaractere::EstBlanc(c) &&
                                ((j + 1 < longueur && UniCaractere::EstBlanc(texte[j + 1])) || (!garderPremier && c != u' '));
        if (!debutSerie) {
            if (tampon)
                tampon[n++] = c;
            ++j;
            continue;
        }
        if (!tampon) {
            // First run: the units before it are copied once.
            tampon = std::make_unique<char16_t[]>(longueur + 1);
            for (std::size_t k = 0; k < j; ++k)
                tampon[k] = texte[k];
            n = j;
        }
        tampon[n++] = garderPremier ? c : u' ';
        ++j;
        while (j < longueur && UniCaractere::EstBlanc(texte[j]))
            ++j;
    }
    if (tampon)
        Mets(tampon.get(), n);
    return *this;
}

ChaineN &ChaineN::ConsolideBlancsMemeTypes()
{
    std::size_t const longueur = Longueur();
    char16_t const *texte = PreteUniCString();
    std::unique_ptr<char16_t[]> tampon;
    std::size_t n = 0;
    std::size_t j = 0;
    while (j < longueur) {
        char16_t const c = texte[j];
        bool const debutSerie = UniCaractere::EstBlanc(c) && j + 1 < longueur && texte[j + 1] == c;
        if (!debutSerie) {
            if (tampon)
                tampon[n++] = c;
            ++j;
            continue;
        }
        if (!tampon) {
            tampon = std::make_unique<char16_t[]>(longueur + 1);
            for (std::size_t k = 0; k < j; ++k)
                tampon[k] = texte[k];
            n = j;
        }
        tampon[n++] = c;
        ++j;
        while (j < longueur && texte[j] == c)
            ++j;
    }
    if (tampon)
        Mets(tampon.get(), n);
    return *this;
}

ChaineN &ChaineN::NettoieBlancs()
{
    std::size_t const longueur = Longueur();
    char16_t const *texte = PreteUniCString();
    std::size_t i = 0;
    while (i < longueur && UniCaractere::EstBlanc(texte[i]))
        ++i;
    if (i == longueur) {
        if (longueur > 0)
            Vide();
        return *this;
    }
    std::size_t j = longueur;
    while (UniCaractere::EstBlanc(texte[j - 1]))
        --j;
    if (j < longueur)
        EnleveIntervalle(j, longueur - j);
    if (i > 0)
        EnleveIntervalle(0, i);
    return *this;
}

// --- Removing classes of characters ------------------------------------------------------------

ChaineN &ChaineN::EnleveBlancs()
{
    std::size_t n = 0;
    auto tampon = FiltreUnites(PreteUniCString(), Longueur(), [](char16_t c) { return !UniCaractere::EstBlanc(c); }, &n);
    if (tampon)
        Mets(tampon.get(), n);
    return *this;
}

ChaineN &ChaineN::EnleveTDU()
{
    std::size_t n = 0;
    auto tampon = FiltreUnites(PreteUniCString(), Longueur(), [](char16_t c) { return !UniCaractere::EstTDU(c); }, &n);
    if (tampon)
        Mets(tampon.get(), n);
    return *this;
}

ChaineN &ChaineN::EnleveCarNonAlpha()
{
    return EnleveCarNonAlpha(Longueur(), 0);
}

// Digits, blanks, apostrophes and hyphens go too: only letters stay.
ChaineN &ChaineN::EnleveCarNonAlpha(std::size_t nombre, std::size_t premierePosition)
{
    if (nombre == 0 || nombre > SIZE_MAX - premierePosition)
        return *this;
    std::size_t const longueur = Longueur();
    std::size_t const fin = premierePosition + nombre;
    if (fin > longueur)
        exceptions::LanceIndexHorsBorne(fin, 0, longueur);
    char16_t const *texte = PreteUniCString();
    std::size_t n = 0;
    auto milieu = FiltreUnites(texte + premierePosition, nombre, UniCaractere::EstLettre, &n);
    if (!milieu)
        return *this;
    // The letters kept, in order, take the place of the range.
    Remplace(premierePosition, nombre, milieu.get(), n);
    return *this;
}

ChaineN &ChaineN::EnleveLesCarsDe(ChaineN const &ensemble, Malgray options)
{
    if (ensemble.EstVide() || EstVide())
        return *this;
    // The set is read before anything is removed: it may be this very string.
    std::u16string const cars(ensemble.Prete());
    auto const horsEnsemble = [&cars, options](char16_t c) {
        for (char16_t e : cars)
            if (UniCarEgalOption(c, e, options))
                return false;
        return true;
    };
    std::size_t n = 0;
    auto tampon = FiltreUnites(PreteUniCString(), Longueur(), horsEnsemble, &n);
    if (tampon)
        Mets(tampon.get(), n);
    return *this;
}

ChaineN ChaineN::EnleveLesCarsDe(ChaineN const &ensemble, Malgray options) const
{
    ChaineN copie(*this);
    copie.EnleveLesCarsDe(ensemble, options);
    return copie;
}

// --- Const forms -------------------------------------------------------------------------------------

#define QORV_FORME_CONST(Nom)             \
    ChaineN ChaineN::Nom() const          \
    {                                     \
        ChaineN copie(*this);             \
        copie.Nom();                      \
        return copie;                     \
    }

QORV_FORME_CONST(Majusculise)
QORV_FORME_CONST(Minusculise)
QORV_FORME_CONST(MajusculisePremiereLettre)
QORV_FORME_CONST(MinusculisePremiereLettre)
QORV_FORME_CONST(MinusculiseDeuxiemeLettre)
QORV_FORME_CONST(Desaccentue)
QORV_FORME_CONST(MinusculiseSansAccent)
QORV_FORME_CONST(NormaliseVarianteMinusculiseSansAccent)
QORV_FORME_CONST(ConsolideBlancsMemeTypes)
QORV_FORME_CONST(NettoieBlancs)
QORV_FORME_CONST(EnleveBlancs)
QORV_FORME_CONST(EnleveTDU)
QORV_FORME_CONST(EnleveCarNonAlpha)

#undef QORV_FORME_CONST

ChaineN ChaineN::NormaliseApostrophe(char16_t cible) const
{
    ChaineN copie(*this);
    copie.NormaliseApostrophe(cible);
    return copie;
}

ChaineN ChaineN::NormaliseBlanc(char16_t cible) const
{
    ChaineN copie(*this);
    copie.NormaliseBlanc(cible);
    return copie;
}

ChaineN ChaineN::NormaliseEspaces(char16_t cible) const
{
    ChaineN copie(*this);
    copie.NormaliseEspaces(cible);
    return copie;
}

ChaineN ChaineN::ConsolideBlancs(bool garderPremier) const
{
    ChaineN copie(*this);
    copie.ConsolideBlancs(garderPremier);
    return copie;
}

} // namespace nbk
