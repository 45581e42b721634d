#pragma once

// The phonetic search of a language: finds the dictionary forms whose
// pronunciation matches a phonetic transcription. The language module owns
// the service (one per lexical interface) and lends searchers from it, so that
// concurrent look-ups each work on a searcher of their own.

#include <memory>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

namespace rdico {
class InfoFormeDico;
} // namespace rdico

// One searcher, lent by RecherchePhonetique until it is given back.
class LIBPARLANCE_EXPORT ChercheurPhonetique {
public:
    using Options = nbk::TableTriee<UniChaine, uint64_t>;

    ChercheurPhonetique() = default;
    ChercheurPhonetique(ChercheurPhonetique const &) = delete;
    ChercheurPhonetique &operator=(ChercheurPhonetique const &) = delete;
    virtual ~ChercheurPhonetique();

    // Appends to formes the dictionary forms whose pronunciation matches the
    // transcription under the options (PhonetiqueProvientDeGenerateur,
    // RechercheApproximative).
    virtual void ChercheFormes(nbk::ChaineN const &phonetique,
                               nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes,
                               Options const &options) = 0;
};

class LIBPARLANCE_EXPORT RecherchePhonetique {
public:
    RecherchePhonetique() = default;
    RecherchePhonetique(RecherchePhonetique const &) = delete;
    RecherchePhonetique &operator=(RecherchePhonetique const &) = delete;
    virtual ~RecherchePhonetique();

    // A searcher lent to the caller, who gives it back with RendsChercheur; null
    // when none can be lent.
    virtual ChercheurPhonetique *PreteChercheur() = 0;
    // Takes back a lent searcher; the caller no longer uses it.
    virtual void RendsChercheur(ChercheurPhonetique *chercheur) = 0;
};
