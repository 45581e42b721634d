#pragma once

// A language module's neural corrector. The corrector hands it the text of one
// segment together with its daughter segments and receives the proposals for
// that text, each beginning with its start and end in it (AnalyseNeuronale::Jeton's
// Debut and Fin); how the proposals are found is the module's own business. The
// analysis workers may call it from several threads at once.

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/JetonNeuronal.h"

class LIBPARLANCE_EXPORT ServiceSegments {
public:
    ServiceSegments() = default;
    ServiceSegments(ServiceSegments const &) = delete;
    ServiceSegments &operator=(ServiceSegments const &) = delete;
    virtual ~ServiceSegments();

    // The proposals for one text; none when the corrector has nothing to say.
    virtual nbk::ListeT<AnalyseNeuronale::Jeton> DonnePropositions(nbk::ChaineN const &texte) = 0;
};
