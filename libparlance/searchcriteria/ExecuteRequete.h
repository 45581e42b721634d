#pragma once

// Execution of an advanced-search query over one dictionary: the dictionary,
// as the operator, answers each simple criterion with (form key, word number)
// pairs; the execution combines the answers along the tree of criteria.

#include <memory>

#include "libparlance/ExportParlance.h"

class ConteneurPaireNoFormeNoMot;
class CritereRechercheAvancee;
class CritereSimpleRechercheAvancee;

namespace nbk {
class DelegueInterruptionAutomateAcycliqueMin;
} // namespace nbk
namespace rdico {
class DelegueInterruptionRecherche;
} // namespace rdico

// A dictionary that answers the simple criteria of the advanced search.
class LIBPARLANCE_EXPORT OperateurRechercheAvancee {
public:
    virtual ~OperateurRechercheAvancee();
    // Appends to the container the pairs that satisfy the criterion; nothing when
    // the delegate (possibly null) asks to stop.
    virtual void ExecuteCritereSimple(CritereSimpleRechercheAvancee const &critere,
                                      ConteneurPaireNoFormeNoMot &conteneur,
                                      nbk::DelegueInterruptionAutomateAcycliqueMin *interruption) = 0;
};

// Fills the container (which keeps its structure and side information) with the
// pairs the query selects:
// - an inactive criterion, or a group without an active criterion, selects
//   nothing;
// - a simple criterion, what the operator answers;
// - a group "or", the pairs of its active criteria, a pair found twice kept once,
//   in the order found;
// - a group "and" (or without operator), the pairs of its first active
//   criterion whose word every other active criterion also selects: the
//   criteria may reach a word through different forms (the word criterion
//   through the inflected form typed, the gender through the headword), so the
//   word decides.
// The delegate (possibly null) is asked between criteria; when it asks to stop
// the container holds what was selected so far.
LIBPARLANCE_EXPORT void ExecuteRequete(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       OperateurRechercheAvancee *operateur, ConteneurPaireNoFormeNoMot &conteneur,
                                       rdico::DelegueInterruptionRecherche *interruption);
