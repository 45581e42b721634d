#pragma once

// What the corrector window's rephrasing client writes to the rephrasing
// service and reads back, apart from any connection so that the tests and the
// fuzz harness reach every reader directly. Nothing here throws: a text that
// breaks a rule gives no value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Quorvel/cloud-sync/DErreur.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/types/PositionsPhrase.h"

// One rephrasing request: the text, its kind, the text before it, and the
// intervals (relative to the text's start) of the detections to act on and of
// the words to leave unchanged.
struct InformationPourRequete {
    UniChaine texte;
    eTypeReformulation type = eTypeReformulationReecriture;
    UniChaine contexte;
    std::vector<IntervallePos> detections;
    std::vector<IntervallePos> motsPerso;
    std::vector<IntervallePos> motsNonReconnus;
};

// A proposal: its text and the service's score.
using PropositionReformulation = std::pair<nbk::ChaineN, double>;
using PropositionsReformulation = std::vector<PropositionReformulation>;

namespace reponses_reformulation {

// Bodies larger than this are refused unread (error 500 without details).
inline constexpr int64_t kTailleMaxCorps = int64_t(16) << 20;

// The request body: a compact JSON object, keys in alphabetical order, UTF-8
// (a text that is not valid UTF-16 has its faults replaced). "detections" and
// "contexte" go only with the kinds that act on detections (3, 4, 5, 8, 9),
// each only when not empty; "motsPerso" holds the personal words then the
// unknown words, only when there is one.
std::string CorpsRequete(InformationPourRequete const &info);

// A success answer, read strictly: the proposals in the answer's order and the
// number of parallel requests the service allows (absent when missing, zero,
// negative or beyond 32 bits). Absent when anything is missing or of another
// type, when a score is not finite, or when the text is not strict JSON.
struct ReponseLue {
    PropositionsReformulation propositions;
    std::optional<int> nbRequetesParalleles;
};
std::optional<ReponseLue> LisReponse(std::string_view corps);

// What the error of an answer is made from: whether the network kit reported a
// transport state at all, whether it reported a transport failure, the HTTP
// status (0 for none) and the body.
struct EtatReponse {
    bool avecEtat = true;
    bool erreurTransport = false;
    int64_t statut = 0;
    std::string_view corps;
};
DErreur ErreurReponse(EtatReponse const &etat);

// The sign-in information to keep: a compact object holding only the body's
// "idUtilisateur" and "idOrganisation", as they come; absent when the body is
// not an object holding at least one of them.
std::optional<std::string> ReduitInfosConnexion(std::string_view corps);

// Whether a token may travel in a cookie or a header: not empty, printable
// ASCII without blanks, quotes, backslashes, commas or semicolons.
bool JetonTransportable(UniChaine const &jeton);

} // namespace reponses_reformulation
