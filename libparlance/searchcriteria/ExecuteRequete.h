#pragma once

// Execution of an advanced-search query over one dictionary: the dictionary,
// as the operator, answers each simple criterion with a set of pairs; the
// execution combines the sets group by group along the tree of criteria.

#include <memory>

#include "libparlance/ExportParlance.h"
#include "libparlance/text/OperateurRechercheAvancee.h"

class ConteneurPaireNoFormeNoMot;
class CritereRechercheAvancee;
class CritereGroupeRechercheAvancee;
class CritereSimpleRechercheAvancee;

namespace rdico {
class DelegueInterruptionRecherche;
} // namespace rdico

// Fills the set (which keeps its structure, side information and match table)
// with the pairs the query selects:
// - an inactive simple criterion selects nothing, an active one what the
//   operator answers;
// - an active group first empties the set, then takes what its first active
//   member selects and combines each further active member's set into it: an
//   intersection for "et", a union for "ou" (CombinePaires); a group without
//   operator keeps its first member's set;
// - an inactive group leaves the set as it was.
// In an "et" group, each simple member after the first is asked through
// ExecuteRequeteSimpleContre with the set gathered so far.
// The delegate is handed to the operator unchanged; stopping is the operator's
// to do.
LIBPARLANCE_EXPORT void ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                                       rdico::DelegueInterruptionRecherche *interruption);
LIBPARLANCE_EXPORT void ExecuteRequete(std::shared_ptr<CritereGroupeRechercheAvancee const> const &groupe,
                                       OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                                       rdico::DelegueInterruptionRecherche *interruption);
LIBPARLANCE_EXPORT void ExecuteRequete(std::shared_ptr<CritereSimpleRechercheAvancee const> const &critere,
                                       OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                                       rdico::DelegueInterruptionRecherche *interruption);
