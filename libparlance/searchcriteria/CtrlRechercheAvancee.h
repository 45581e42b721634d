#pragma once

// The controller of an advanced search, bound to a personal context. The result
// set borrows through it the advanced-search index of a dictionary (its rhymes,
// the canonical forms and categories of its words) from the active sources of the
// context's dictionary search manager; every index taken is given back.

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class IndexRechercheAvancee;

class LIBPARLANCE_EXPORT CtrlRechercheAvancee {
public:
    // The context is the caller's and must outlive the controller.
    explicit CtrlRechercheAvancee(ContextePerso &contexte);
    CtrlRechercheAvancee(CtrlRechercheAvancee const &) = delete;
    CtrlRechercheAvancee &operator=(CtrlRechercheAvancee const &) = delete;
    virtual ~CtrlRechercheAvancee();

    ContextePerso &DonneContextePerso() const { return *contexte; }

    // The index of the active source of that identifier, null when there is none.
    virtual IndexRechercheAvancee *PrendsIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico);
    // Gives an index back to its source; nothing when the source is gone.
    virtual void LibereIndexRechercheAvanceeSelonIdent(nbk::ChaineN identDico, IndexRechercheAvancee *index);

private:
    ContextePerso *contexte;
};
