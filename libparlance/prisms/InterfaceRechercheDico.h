#pragma once

// The search interface of one dictionary (main dictionary, glossary or personal
// dictionary) and the delegate that lets a caller stop a running search. The
// dictionaries implement the interface; only the operations the engine calls so
// far are declared, the dictionary search adds the others.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/InfoFormeDico.h"

class IndexRechercheAvancee;

namespace rdico {

// Polled by the dictionary searches: DoitInterrompre (inherited) asks whether the
// running search must stop now, EstInterrompuParLUtilisateur whether the user
// asked for the stop.
class LIBPARLANCE_EXPORT DelegueInterruptionRecherche : public nbk::DelegueInterruptionAutomateAcycliqueMin {
public:
    DelegueInterruptionRecherche() = default;
    DelegueInterruptionRecherche(DelegueInterruptionRecherche const &) = default;
    DelegueInterruptionRecherche &operator=(DelegueInterruptionRecherche const &) = default;
    ~DelegueInterruptionRecherche() override;

    virtual bool EstInterrompuParLUtilisateur() = 0;
};

class LIBPARLANCE_EXPORT InterfaceRechercheDico {
public:
    // Option keys (rdico:: constants) to values; boolean options hold 0 or 1.
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
    // Searches append their forms to such a list.
    using ListeResultats = nbk::ListeT<std::shared_ptr<InfoFormeDico>>;

    InterfaceRechercheDico() = default;
    InterfaceRechercheDico(InterfaceRechercheDico const &) = default;
    InterfaceRechercheDico &operator=(InterfaceRechercheDico const &) = default;
    virtual ~InterfaceRechercheDico();

    // Append the forms beginning with the text, matching the wildcard pattern, or
    // made of the same letters. The delegate, possibly null, may stop the search
    // early; what was found until then stays in the list.
    virtual void DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                                     ListeResultats &resultats, DelegueInterruptionRecherche *delegue) = 0;
    virtual void DonneMotsAvecJoker(nbk::ChaineN const &motif, TableOptions const &options,
                                    ListeResultats &resultats, DelegueInterruptionRecherche *delegue) = 0;
    virtual void DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                                     ListeResultats &resultats, DelegueInterruptionRecherche *delegue) = 0;

    // Lends the dictionary's advanced-search index; every index taken is given
    // back with RelacheIndexRechercheAvancee (see StRendsObjetPrete).
    virtual IndexRechercheAvancee *PrendsIndexRechercheAvancee() = 0;
    virtual void RelacheIndexRechercheAvancee(IndexRechercheAvancee *index) = 0;
};

} // namespace rdico
