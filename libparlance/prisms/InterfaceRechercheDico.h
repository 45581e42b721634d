#pragma once

// The search interface of one dictionary (main dictionary, glossary or personal
// dictionary). Implemented by the language modules; each subsystem adds the
// operations it calls.

#include <cstdint>
#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/InfoFormeDico.h"
#include "libparlance/prisms/DelegueInterruptionRecherche.h"

class IndexRechercheAvancee;

namespace rdico {

using ListeInfoFormes = nbk::ListeT<std::shared_ptr<InfoFormeDico>>;

class LIBPARLANCE_EXPORT InterfaceRechercheDico {
public:
    // Option keys (rdico:: constants) to values; boolean options hold 0 or 1.
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;

    virtual ~InterfaceRechercheDico();

    // Append the forms beginning with the text, matching the wildcard pattern, or
    // made of the same letters. The delegate, possibly null, may stop the search
    // early; what was found until then stays in the list.
    virtual void DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) = 0;
    virtual void DonneMotsAvecJoker(nbk::ChaineN const &motif, TableOptions const &options,
                                    ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) = 0;
    virtual void DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) = 0;

    // Lends the dictionary's advanced-search index; every index taken is given
    // back with RelacheIndexRechercheAvancee (see StRendsObjetPrete).
    virtual IndexRechercheAvancee *PrendsIndexRechercheAvancee() = 0;
    virtual void RelacheIndexRechercheAvancee(IndexRechercheAvancee *index) = 0;
};

} // namespace rdico
