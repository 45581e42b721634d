// What a sentence answers from its controller's options and from its texts.

#include <algorithm>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/types/ControleurPhrase.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/TestsCaracteres.h"

namespace {

// The languages French, English and the third one.
constexpr uint32_t kLanguesAffichablesSansControleur = 0xE;

// A missing controller and a controller without a CtrlCorr raise the same exception, so callers
// can use the returned reference without a null test.
CtrlCorr const &CtrlRequis(ControleurPhrase const *controleur)
{
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    if (ctrl == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    return *ctrl;
}

} // namespace

bool PhraseImpl::DoitAfficherPhrase() const
{
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    // Without a CtrlCorr the fallback mask 0xE applies: a sentence whose language bits are 0x2 is
    // displayed, one with only 0x1 is not.
    uint32_t const affichees = ctrl != nullptr ? ctrl->DonneLanguesAAfficher() : kLanguesAffichablesSansControleur;
    return (DonneLangues() & affichees) != 0;
}

PrefsLingPub const &PhraseImpl::DonnePrefs() const
{
    return DonneContextePerso().DonnePrefs();
}

bool PhraseImpl::EspaceFineDisponible() const
{
    return CtrlRequis(controleur).EspaceFineDisponible();
}

bool PhraseImpl::EspaceInsecDisponible() const
{
    return CtrlRequis(controleur).EspaceInsecDisponible();
}

uint32_t PhraseImpl::DonneRestrictionsCorrecteur() const
{
    CtrlCorr const *ctrl = controleur != nullptr ? controleur->DonneCtrl() : nullptr;
    // Unlike the two space queries above, this one tolerates a missing controller and answers 0,
    // no restriction bit set.
    return ctrl != nullptr ? ctrl->DonneRestrictionsCorrecteur() : 0;
}

std::vector<std::pair<int32_t, int32_t>> PhraseImpl::DonneIntervallesExclusParNormalisation() const
{
    std::vector<std::pair<int32_t, int32_t>> r;
    for (nbk::MapPos::Intervalle const &i : mapPos.IntervallesExclusExterne())
        r.emplace_back(i.debut, i.fin);
    return r;
}

// Keeps "not tokenised yet" (nullopt) apart from a count of zero, and does not start the
// tokenisation itself.
std::optional<int32_t> PhraseImpl::NbJetonsOpt() const
{
    if (!EstJetonisee())
        return std::nullopt;
    return NbJetons();
}

// Trailing blanks are skipped before the test; only a full stop closes, so a sentence ending in
// "?" or holding no text counts as open.
bool PhraseImpl::EstOuverte()
{
    return DonneDernierCar() != u'.';
}

bool PhraseImpl::EstEnDebutDeZone() const
{
    return phrasePrec == nullptr || phrasePrec->indexZone != indexZone;
}

void PhraseImpl::DecaleDebutPh(int32_t decalage)
{
    // An unset start counts as 0, so the first shift becomes the start itself.
    debutDansCorrecteur = debutDansCorrecteur.has_value() ? *debutDansCorrecteur + decalage : decalage;
}

bool PhraseImpl::ContientCarNonEditable(int32_t debut, int32_t fin) const
{
    int64_t const lg = static_cast<int64_t>(texteTexteur.Longueur());
    // Widened to 64 bits so the subtraction cannot overflow, then clamped to this sentence: with a
    // start of 100 and length 20, [95, 110) becomes [0, 10), while [130, 140) becomes the empty
    // [20, 20).
    int64_t const a = std::clamp<int64_t>(int64_t(debut) - debutPhDsTexteur, 0, lg);
    int64_t const b = std::clamp<int64_t>(int64_t(fin) - debutPhDsTexteur, 0, lg);
    if (a >= b)
        return false;
    return ChaineContientCarNonEditable(texteTexteur.Chaine(), static_cast<uint64_t>(a), static_cast<uint64_t>(b));
}
