#pragma once

// The host's corrections journal: for each sentence in which the user applies
// a correction, the sentence with every correction the engine suggested in it
// (once per sentence), then each correction applied. Bounds are character
// positions in the sentence. The session calls it on its strand, one call at a
// time; the host decides where the calls go.

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "libcorekit/strings/ChaineN.h"

class LIBQUORVEL_EXPORT JournalCorrections {
public:
    JournalCorrections() = default;
    JournalCorrections(JournalCorrections const &) = delete;
    JournalCorrections &operator=(JournalCorrections const &) = delete;
    virtual ~JournalCorrections();

    // One correction suggested in the current sentence (empty when the
    // detection has none).
    virtual void CorrectionSuggeree(int debut, int fin, nbk::ChaineN const &correction) = 0;
    virtual void CorrectionAppliquee(boost::uuids::uuid const &idPhrase, int debut, int fin) = 0;
    // A sentence begins; the suggestions that follow belong to it.
    virtual void CommencePhrase(boost::uuids::uuid const &idPhrase, nbk::ChaineN const &texte) = 0;
    virtual void TerminePhrase() = 0;
};
