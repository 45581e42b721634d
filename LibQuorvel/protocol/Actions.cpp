/*
 * Holds the out-of-line parts of the asynchronous actions: their member functions, the single
 * instantiation of the Action variant, and two helpers that turn zones into document positions and
 * indexes into names. The actions are plain data, so nothing here keeps changing state or needs a
 * call order. What ties the parts together is the order of the alternatives, which the name table
 * repeats by hand.
 */
#include "LibQuorvel/protocol/Actions.h"

#include <limits>

#include "LibQuorvel/protocol/MembresValeur_p.h"

QUORVEL_VARIANTE_INSTANCIEE(QUORVEL_ALTERNATIVES_ACTION);

namespace correcteur::async {

namespace actions {

// Lists the structs that declare QUORVEL_VALEUR, IgnorerDetection included although it is no
// alternative of the variant. The other actions are complete in the header.
QUORVEL_MEMBRES_VALEUR(AppliquerCorrection)
QUORVEL_MEMBRES_VALEUR(AppliquerReglages)
QUORVEL_MEMBRES_VALEUR(ChangerEtatInterface)
QUORVEL_MEMBRES_VALEUR(ChangerOptionsRechercheLinguistique)
QUORVEL_MEMBRES_VALEUR(DonnerInfobulleComplete)
QUORVEL_MEMBRES_VALEUR(DonnerPropositionsLexicales)
QUORVEL_MEMBRES_VALEUR(Initialiser)
QUORVEL_MEMBRES_VALEUR(MajDicoPerso)
QUORVEL_MEMBRES_VALEUR(PrevoirAjoutsDicoPerso)
QUORVEL_MEMBRES_VALEUR(PrevoirAjoutsDicoPersoAlertes)
QUORVEL_MEMBRES_VALEUR(RemplacerTexte)
QUORVEL_MEMBRES_VALEUR(SupprimerMotsIgnores)
QUORVEL_MEMBRES_VALEUR(Synchro)
QUORVEL_MEMBRES_VALEUR(IgnorerDetection)

bool AppliquerCorrection::operator==(AppliquerCorrection const &) const = default;
// Defaulted, so a field added to a struct joins its comparison without a change here.
bool AppliquerReglages::operator==(AppliquerReglages const &) const = default;
bool ChangerEtatInterface::operator==(ChangerEtatInterface const &) const = default;
bool ChangerOptionsRechercheLinguistique::operator==(ChangerOptionsRechercheLinguistique const &) const = default;
bool DonnerInfobulleComplete::operator==(DonnerInfobulleComplete const &) const = default;
bool DonnerPropositionsLexicales::operator==(DonnerPropositionsLexicales const &) const = default;
bool Initialiser::operator==(Initialiser const &) const = default;
bool MajDicoPerso::operator==(MajDicoPerso const &) const = default;
bool PrevoirAjoutsDicoPerso::operator==(PrevoirAjoutsDicoPerso const &) const = default;
bool PrevoirAjoutsDicoPersoAlertes::operator==(PrevoirAjoutsDicoPersoAlertes const &) const = default;
bool RemplacerTexte::operator==(RemplacerTexte const &) const = default;
bool SupprimerMotsIgnores::operator==(SupprimerMotsIgnores const &) const = default;
bool Synchro::operator==(Synchro const &) const = default;
bool IgnorerDetection::operator==(IgnorerDetection const &) const = default;

// Zones of sizes 3, 0 and 5 start at 0, 5 and 7: an empty zone still takes up its two positions.
// The last zone's size has no effect, and no zones give an empty list.
std::vector<Coord1D> DonneDebutsZones(std::vector<nbk::ChaineN> const &zones)
{
    std::vector<Coord1D> debuts;
    debuts.reserve(zones.size());
    int64_t position = 0;
    for (nbk::ChaineN const &zone : zones) {
        // The sum runs in 64 bits and is capped before the cast, so a start past the limit cannot
        // wrap to a negative position.
        debuts.emplace_back(static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max())));
        position += static_cast<int64_t>(zone.size()) + 2;
    }
    return debuts;
}

} // namespace actions

char const *NomAction(std::size_t index)
{
    static char const *const kNoms[] = {
        "AppliquerCorrection", "AppliquerReglages", "AppliquerReglagesPredefinis", "ChangerAmbiguite",
        "ChangerEtatInterface", "ChangerFiltreCorrection", "ChangerLanguesActives", "ChangerLanguesAAfficher",
        "ChangerOptionsRechercheLinguistique", "Desynchronisation", "DonnerAnalyseDetaillee",
        "DonnerAnalysesDetailleesAImprimer", "DonnerInfobulleComplete", "DonnerPropositionsLexicales",
        "DonnerPropositionsSynonymiques", "DonnerStylesInfobulles", "Erreur", "ForcerLangue", "Initialiser",
        "InterrompreAnalyse", "MajDicoPerso", "MajMotsIgnores", "PrevoirAjoutsDicoPerso",
        "PrevoirAjoutsDicoPersoAlertes", "RemplacerTexte", "SupprimerMotsIgnores", "Synchro", "UnifierAvecVariante",
    };
    // Checks the number of names, not their order: two swapped names would still compile.
    static_assert(std::size(kNoms) == std::variant_size_v<Action>);
    return index < std::size(kNoms) ? kNoms[index] : "";
}

} // namespace correcteur::async
