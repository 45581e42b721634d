/*
 * Gives the protocol's value types their out-of-line constructors, assignments, destructors and
 * equality, and computes the length change of a text replacement.
 */
#include "LibQuorvel/protocol/Valeurs.h"

#include <limits>

#include "LibQuorvel/protocol/MembresValeur_p.h"
#include "libcorekit/settings/DLocale.h"

namespace correcteur::async {

QUORVEL_MEMBRES_VALEUR(Diff)
QUORVEL_MEMBRES_VALEUR(EtatInterface)
QUORVEL_MEMBRES_VALEUR(AnalyseMot)
QUORVEL_MEMBRES_VALEUR(AnalyseDetailleeSimple)
QUORVEL_MEMBRES_VALEUR(PropositionSynonymique)
QUORVEL_MEMBRES_VALEUR(AjoutDicoPersoDemanday)
QUORVEL_MEMBRES_VALEUR(AjoutDicoPersoProposay)
QUORVEL_MEMBRES_VALEUR(AjoutDicoPersoAlertesProposay)
QUORVEL_MEMBRES_VALEUR(NoeudDetectionGlobale)

Options::Options() : separateur(u"\n") {}
// The constructor above already defines Options(), so the full macro would define it a second
// time.
QUORVEL_MEMBRES_VALEUR_SANS_DEFAUT(Options)

int32_t Diff::DonneDelta() const
{
    // Widened before subtracting, since the bounds' difference can overflow 32 bits. Replacing
    // [10, 14) with 6 characters gives 6 - 4 = 2.
    int64_t const delta = static_cast<int64_t>(texte.size())
        - (static_cast<int64_t>(intervalle.second.position) - static_cast<int64_t>(intervalle.first.position));
    // Reached with reversed bounds too: start 2147483647, end 0 and one character give 2147483648,
    // held at 2147483647.
    if (delta > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (delta < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(delta);
}

// Compares texteOriginal as well, so two replacements with the same interval and new text still
// differ when the replaced text does.
bool Diff::operator==(Diff const &) const = default;
bool EtatInterface::operator==(EtatInterface const &) const = default;
bool Options::operator==(Options const &) const = default;
bool AnalyseMot::operator==(AnalyseMot const &) const = default;
bool AnalyseDetailleeSimple::operator==(AnalyseDetailleeSimple const &) const = default;
bool PropositionSynonymique::operator==(PropositionSynonymique const &) const = default;
bool AjoutDicoPersoDemanday::operator==(AjoutDicoPersoDemanday const &) const = default;
// Two detailMot values holding different alternatives are unequal, whatever their contents.
bool AjoutDicoPersoProposay::operator==(AjoutDicoPersoProposay const &) const = default;
bool AjoutDicoPersoAlertesProposay::operator==(AjoutDicoPersoAlertesProposay const &) const = default;
bool NoeudDetectionGlobale::operator==(NoeudDetectionGlobale const &) const = default;

} // namespace correcteur::async
