#pragma once

// Who holds a sentence reference. A reference taken from the text's context of
// sentence identifiers names its holder, so that a context that ever tracks its
// references can tell them apart; today's context gives every holder the same
// reference, the sentence's UUID, and the holder carries nothing.

#include "libparlance/ExportParlance.h"
#include "libparlance/text/IdentificateurMotUniversel.h"

class LIBPARLANCE_EXPORT RefProprietaireInfo {
public:
    // The e-mail check's sets of sentences.
    static RefProprietaireInfo CreeRefProprietaireVigimel() { return {}; }
    // The client's detections list: a node's attributes, a global detection, an
    // invalidated node (each named by the node's id), and the iterators.
    static RefProprietaireInfo CreeRefProprietaireAttributsDetection(boost::uuids::uuid const &) { return {}; }
    static RefProprietaireInfo CreeRefProprietaireDetectionGlobale(boost::uuids::uuid const &) { return {}; }
    static RefProprietaireInfo CreeRefProprietaireDetectionInvalidee(boost::uuids::uuid const &) { return {}; }
    static RefProprietaireInfo CreeRefProprietaireIterateur() { return {}; }
};
