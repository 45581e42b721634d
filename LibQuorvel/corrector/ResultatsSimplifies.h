#pragma once

// Private to LibQuorvel: the simplified results of one analysed sentence, the
// short list of detections a simple client underlines, each with a finished
// tooltip (title and body), the actions the tooltip offers and at most one
// ready-made correction.
//
// The builder reads only the sentence's interface results; what it needs of
// the engine (the single correction behind some detections, their short
// explanation, a token's spelling before correction, the localised texts, the
// XSL step) comes through SourceResultatsSimplifies, which the session fills
// from its own state and the tests from tables.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "LibQuorvel/ExportQuorvel.h"
#include "LibQuorvel/protocol/Evenements.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/types/ResultatsAnalyse.h"

class ErrInfo;
class Phrase;

namespace correcteur::async {

// The correction that some detections of a sentence make, in the sentence's
// positions of the client text (end exclusive).
struct InfosCorrectionSimplifiee {
    int32_t debut = 0;
    int32_t fin = 0;
    nbk::ChaineN remplacement;
    nbk::ChaineN motCorrige;
    nbk::ChaineN motAvantCorrection;
};

// What stands behind some detections of one sentence: the tokens and the
// engine's correction items, the sentence and its engine results (none owned;
// the sentence and the results null when the session does not know them).
struct InfosDetection {
    std::set<int> segments;
    std::vector<ErrInfo *> items;
    Phrase *phrase = nullptr;
    correcteur::analyse::ResultatsAnalyseLibparlance const *resultats = nullptr;
};

// The bits of a simple detection's actions.
enum ActionsInfobulle : uint32_t {
    kActionCorrectionMoteur = 1,
    kActionToujours = 2,
    kActionTaire = 4,
    kActionAucuneAutre = 8,
    kActionAjouter = 16,
    kActionProposition = 32,
    kActionReformulation = 128,
};

struct SourceResultatsSimplifies {
    using Identifiants = std::vector<int32_t>;
    // The single correction of the engine behind these detections, if any.
    std::function<std::optional<InfosCorrectionSimplifiee>(Identifiants const &)> correction;
    // The engine's short explanation of these detections, without markup.
    std::function<nbk::ChaineN(Identifiants const &)> apostille;
    // The spelling that the token at this position of the sentence had before
    // any correction.
    std::function<nbk::ChaineN(int32_t)> graphieOriginale;
    // Localised titles and body: a rewritten break, the web detector's
    // ambiguity.
    std::function<nbk::ChaineN()> titreRupture;
    std::function<nbk::ChaineN()> titreAmbiguiteWeb;
    std::function<nbk::ChaineN()> descriptionAmbiguiteWeb;
    // The XSL step of the enclosed bodies; none keeps the XML.
    std::function<nbk::ChaineN(nbk::ChaineN const &)> transformation;
};

// "<retablir>(*" + w + ")</retablir>".
LIBQUORVEL_TEST_EXPORT nbk::ChaineN DonneInfobulleRetablissement(nbk::ChaineN const &mot);
// The body of a detection whose complete tooltip the client must ask for.
LIBQUORVEL_TEST_EXPORT nbk::ChaineN const &DonneCorpsDemandeInfobulleComplete();

// The simplified results of one sentence. A detection in the valueless state
// of its kind throws std::bad_variant_access.
LIBQUORVEL_TEST_EXPORT correcteur::analyse::simple::Resultats ConstruisResultatsSimplifies(
    correcteur::analyse::ResultatsAnalyseInterface const &analyse, SourceResultatsSimplifies const &source);

// The enclosed tooltip XML through the tooltip style sheet, whose path is
// taken once per process. Markup the sheet cannot read (not well formed) gives
// the text escaped into one HTML block; no sheet, the XML unchanged.
LIBQUORVEL_TEST_EXPORT nbk::ChaineN TransformeInfobulle(nbk::ChaineN const &xml);

} // namespace correcteur::async
