#pragma once

// The dictionary search manager of a personal context: one entry to the
// dictionaries of the language modules and to the user's personal
// dictionaries. The context owns it (ContextePerso::DonneGestionnaireRechercheDico).
// Each subsystem adds the operations it calls.
//
// The searches only append to the caller's list; they may run on the analysis
// worker threads at the same time, so an implementation keeps its own
// per-search state or locks.

#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace nbk {
class ChaineN;
}

namespace rdico {

class InfoFormeDico;

class LIBPARLANCE_EXPORT GestionnaireRechercheDico {
public:
    // Option keys (rdico:: constants) to values; an absent key takes the
    // manager's default.
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
    using ListeFormes = nbk::ListeT<std::shared_ptr<InfoFormeDico>>;

    GestionnaireRechercheDico() = default;
    GestionnaireRechercheDico(GestionnaireRechercheDico const &) = delete;
    GestionnaireRechercheDico &operator=(GestionnaireRechercheDico const &) = delete;
    virtual ~GestionnaireRechercheDico();

    // Appends the forms of that language's dictionaries (personal ones
    // included) found in the text.
    virtual void Cherche(nbk::ChaineN const &texte, TableOptions const &options, ListeFormes &resultats,
                         eLangue langue) const = 0;
    // The same in the personal dictionaries of that language only.
    virtual void ChercheMotDansDicosPersos(nbk::ChaineN const &texte, TableOptions const &options,
                                           ListeFormes &resultats, eLangue langue) const = 0;
};

} // namespace rdico
