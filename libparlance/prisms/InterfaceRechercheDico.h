#pragma once

// A dictionary as its searches see it: the search interface, which turns entry
// numbers into dictionary forms, and its structure, which gives the dictionary's
// two automata of lexical units (atoms: words in one, separators and punctuation in
// the other), its prefix tree of atom sequences and the detection of special forms
// (dates, numbers and the like). Implemented by the language modules; each
// subsystem adds the operations it calls.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/SerialiseurListeNoAtomes.h"
#include "libparlance/text/ArbrePrefixeSurDisque.h"

namespace nbk {
class ChaineN;
} // namespace nbk

namespace rdico {

class InfoFormeDico;
class DelegueInterruptionRecherche;
// One special form found in a text, as the special-forms detection describes it.
class FormeSpecialeDetectee;

using ArbreSequencesAtomes = nbk::ArbrePrefixeSurDisque<unsigned int, nbk::ListeC<unsigned int>, SerialiseurListeNoAtomes>;
using ListeInfoFormes = nbk::ListeT<std::shared_ptr<InfoFormeDico>>;

// What a special-forms detection found; owned by whoever asked for it.
class LIBPARLANCE_EXPORT DetectionFormesSpeciales {
public:
    virtual ~DetectionFormesSpeciales();
    // The forms found, in the order of the text; owned by the detection.
    virtual std::vector<FormeSpecialeDetectee const *> const &DonneFormesDetectees() const = 0;
};

class LIBPARLANCE_EXPORT InterfaceRechercheDicoStructure {
public:
    virtual ~InterfaceRechercheDicoStructure();
    // The recovery function of error-tolerant searches, or null.
    virtual nbk::RecuperationForme DonneFonctionRecuperation() = 0;
    virtual nbk::AutomateAcycliqueMin *DonneAutomateMots() = 0;
    virtual nbk::AutomateAcycliqueMin *DonneAutomateSeparateurs() = 0;
    virtual ArbreSequencesAtomes *DonneArbreSequences() = 0;
    virtual std::shared_ptr<InfoFormeDico> DonneInfoFormeSpeciale(nbk::ChaineN const &texte,
                                                                  FormeSpecialeDetectee const &forme) = 0;
    // A new detection owned by the caller, or null when the dictionary detects none.
    virtual DetectionFormesSpeciales *DetecteFormesSpeciales(nbk::ChaineN const &texte,
                                                             nbk::ListeT<uint64_t> const &bornes) = 0;
};

class LIBPARLANCE_EXPORT InterfaceRechercheDico {
public:
    virtual ~InterfaceRechercheDico();
    // Appends to formes, for each entry number in order, the list of its forms.
    virtual void DonneMotPourNos(nbk::ListeT<unsigned int> const &nos, nbk::ListeT<ListeInfoFormes> &formes,
                                 InterfaceRechercheDicoStructure *structure,
                                 DelegueInterruptionRecherche *delegue) = 0;
};

} // namespace rdico
