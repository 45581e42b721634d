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
#include "libcorekit/strings/CopieEditee.h"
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

// Drops the units of s that garde does not keep; s is written only when one goes.
template <typename Garde>
void GardeUnites(ChaineN &s, Garde garde)
{
    std::size_t n = 0;
    auto tampon = FiltreUnites(s.PreteUniCString(), s.Longueur(), garde, &n);
    if (tampon)
        s.Mets(tampon.get(), n);
}

// Replaces every run of units that starts at a unit where debutSerie holds by the
// one unit that represente gives for it; the run goes on while continueSerie holds.
// s is written only when a run is found, and the units before the first run are
// copied once.
template <typename DebutSerie, typename ContinueSerie, typename Represente>
void ConsolideSeries(ChaineN &s, DebutSerie debutSerie, ContinueSerie continueSerie, Represente represente)
{
    std::size_t const longueur = s.Longueur();
    char16_t const *texte = s.PreteUniCString();
    std::unique_ptr<char16_t[]> tampon;
    std::size_t n = 0;
    std::size_t j = 0;
    while (j < longueur) {
        char16_t const c = texte[j];
        if (!debutSerie(texte, longueur, j)) {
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
        tampon[n++] = represente(c);
        ++j;
        while (j < longueur && continueSerie(c, texte[j]))
            ++j;
    }
    if (tampon)
        s.Mets(tampon.get(), n);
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
    // Without garderPremier a lone blank other than a space is a run too: it becomes a space.
    ConsolideSeries(
        *this,
        [garderPremier](char16_t const *texte, std::size_t longueur, std::size_t j) {
            char16_t const c = texte[j];
            return UniCaractere::EstBlanc(c) &&
                   ((j + 1 < longueur && UniCaractere::EstBlanc(texte[j + 1])) || (!garderPremier && c != u' '));
        },
        [](char16_t, char16_t suivant) { return UniCaractere::EstBlanc(suivant); },
        [garderPremier](char16_t c) { return garderPremier ? c : u' '; });
    return *this;
}

ChaineN &ChaineN::ConsolideBlancsMemeTypes()
{
    ConsolideSeries(
        *this,
        [](char16_t const *texte, std::size_t longueur, std::size_t j) {
            return UniCaractere::EstBlanc(texte[j]) && j + 1 < longueur && texte[j + 1] == texte[j];
        },
        [](char16_t c, char16_t suivant) { return suivant == c; },
        [](char16_t c) { return c; });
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
    GardeUnites(*this, [](char16_t c) { return !UniCaractere::EstBlanc(c); });
    return *this;
}

ChaineN &ChaineN::EnleveTDU()
{
    GardeUnites(*this, [](char16_t c) { return !UniCaractere::EstTDU(c); });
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
    GardeUnites(*this, horsEnsemble);
    return *this;
}

ChaineN ChaineN::EnleveLesCarsDe(ChaineN const &ensemble, Malgray options) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.EnleveLesCarsDe(ensemble, options); });
}

// --- Const forms -------------------------------------------------------------------------------------

#define QORV_FORME_CONST(Nom)                                                   \
    ChaineN ChaineN::Nom() const                                                \
    {                                                                           \
        return detail::CopieEditee(*this, [](ChaineN &copie) { copie.Nom(); }); \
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
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.NormaliseApostrophe(cible); });
}

ChaineN ChaineN::NormaliseBlanc(char16_t cible) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.NormaliseBlanc(cible); });
}

ChaineN ChaineN::NormaliseEspaces(char16_t cible) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.NormaliseEspaces(cible); });
}

ChaineN ChaineN::ConsolideBlancs(bool garderPremier) const
{
    return detail::CopieEditee(*this, [&](ChaineN &copie) { copie.ConsolideBlancs(garderPremier); });
}

} // namespace nbk
