/*
 * Measures the shifts a correction causes and moves intervals through it. DonneDecalagesCorrection
 * compares the new text with the replaced one, and its result can then serve
 * AjusteIntervallePourCorrection for several intervals. Sums are made in 64 bits and clamped only
 * when stored, so large sizes or positions saturate instead of wrapping.
 */
#include "LibQuorvel/protocol/DecalagesCorrection.h"

#include <algorithm>
#include <limits>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"

namespace correcteur::async {

namespace {

int64_t BlancsDebut(nbk::ChaineN const &t)
{
    std::size_t n = 0;
    while (n < t.size() && UniCaractere::EstEspace(t[n]))
        ++n;
    return static_cast<int64_t>(n);
}

int64_t BlancsFin(nbk::ChaineN const &t)
{
    std::size_t n = 0;
    // The bound on n is tested first, so an empty or all-blank text stops before the index
    // underflows.
    while (n < t.size() && UniCaractere::EstEspace(t[t.size() - 1 - n]))
        ++n;
    return static_cast<int64_t>(n);
}

int32_t Borne32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t AjouteBorne(int32_t a, int64_t b)
{
    return Borne32(static_cast<int64_t>(a) + b);
}

DecalagesCorrection DonneDecalagesCorrection(nbk::ChaineN const &texte, nbk::ChaineN const &texteOriginal)
{
    DecalagesCorrection s;
    s.debut = Borne32(BlancsDebut(texte) - BlancsDebut(texteOriginal));
    s.fin = Borne32(BlancsFin(texte) - BlancsFin(texteOriginal));
    s.longueur = Borne32(static_cast<int64_t>(texte.size()) - static_cast<int64_t>(texteOriginal.size()));
    return s;
}

void AjusteIntervallePourCorrection(int32_t &debut, int32_t &fin, correcteur::analyse::Intervalle<char> const &c,
                                    DecalagesCorrection const &s)
{
    // Decided on the old end, before fin changes. Replacing "chat" at [4, 8) by "chats " gives
    // shifts 0, 1 and 2: [4, 8) becomes [4, 9), without the new blank, while [4, 12) becomes [4,
    // 14).
    int64_t const b = c.borneFin >= fin ? s.fin : 0;
    if (debut >= c.borneDebut && s.debut != 0)
        debut = AjouteBorne(debut, s.debut);
    fin = Borne32(static_cast<int64_t>(fin) + s.longueur - b);
    // A text made only of white space counts at both ends; its shifts must not
    // turn the interval around.
    if (fin < debut)
        fin = debut;
}

void AjusteIntervallePourCorrection(correcteur::analyse::Intervalle<char> &x,
                                    correcteur::analyse::Intervalle<char> const &c, DecalagesCorrection const &s)
{
    AjusteIntervallePourCorrection(x.borneDebut, x.borneFin, c, s);
}

} // namespace correcteur::async
