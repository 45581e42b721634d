#pragma once

// The e-mail pre-send check over a whole text: which sentences carry each of its
// findings (errors, a mention of an attachment, emotional tone), kept in step with
// the text container sentence by sentence, and an event with the text's summary
// (for each finding, whether any sentence has it) each time that summary changes.
//
// The owner installs the two functions before the first insertion: the analysis
// record of a sentence by UUID, and the receiver of the summary. An empty one
// raises std::bad_function_call when it is needed. Releasing a sentence does not
// read its record again: the sentence leaves every set, so a record changed since
// its insertion cannot leave a finding behind.
//
// Sentences are kept by the reference the container's context of sentence
// identifiers gives for their UUID. Runs on the container's thread; no lock.

#include <functional>
#include <set>

#include <boost/uuid/uuid.hpp>

#include "libparlance/ExportParlance.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/Correction.h"

namespace correcteur::analyse {
struct ResultatsAnalyseLibparlance;
}
namespace correcteur::incremental {
class IterateurPhrases;
}

class LIBPARLANCE_EXPORT VigimelIncremental {
public:
    VigimelIncremental() = default;
    VigimelIncremental(VigimelIncremental const &) = default;
    VigimelIncremental(VigimelIncremental &&) = default;
    VigimelIncremental &operator=(VigimelIncremental const &) = default;
    VigimelIncremental &operator=(VigimelIncremental &&) = default;
    virtual ~VigimelIncremental();

    // A shown sentence enters the text: its findings are added.
    virtual void InserePhrase(correcteur::incremental::IterateurPhrases it);
    // A sentence leaves the text or is about to change: it leaves every set.
    virtual void LiberePhrase(correcteur::incremental::IterateurPhrases it);
    // Empties the sets; no event.
    virtual void Raz();

    // Sends the current summary, whatever it is.
    void GenererEvenement();
    // For each finding, whether at least one sentence of the text has it; the
    // third flag is always clear.
    correcteur::analyse::Vigimel DonneResume() const;

    std::function<void(correcteur::analyse::Vigimel)> callbackEvenement;
    std::function<correcteur::analyse::ResultatsAnalyseLibparlance const &(boost::uuids::uuid const &)>
        foncteurDonneResultats;

private:
    std::set<ReferenceIdentificateurPhrase> phrasesErreurs;
    std::set<ReferenceIdentificateurPhrase> phrasesPieceJointe;
    std::set<ReferenceIdentificateurPhrase> phrasesEmotions;
};
