#pragma once

// The outcome of one e-mail pre-send check as it travels between the desktop
// program and the connector side: its findings and its error code, with their
// JSON form (the nlohmann-json to_json/from_json pair, found by the library for
// both types).
//
// The enumerations cross as fixed strings; a value or a string outside a table
// reads and writes as the table's first entry ("fautes", "inconnu"), so reading
// an enumeration never fails. Reading a finding or a result raises the JSON
// library's own exceptions (type_error 302 and 304, out_of_range 403) and leaves
// the members read before the failing one changed.
//
// Plain values: one thread at a time per object.

#include <cstdint>
#include <list>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "libappcore/ExportAppcore.h"

namespace VigimelVorlink {

// One finding of the check.
struct LIBAPPCORE_EXPORT Detection {
    enum typDetectionVigimel : int32_t {
        kFautes = 0,         // "fautes": language errors
        kTypos = 1,          // "typos": typographic errors
        kPieceJointe = 2,    // "pieceJointe": an attachment is mentioned
        kLangueInactive = 3, // "langueInactive": written in a language that is not active
        kTonVexant = 4,      // "tonVexant": a hurtful tone
    };

    // The code that fills the finding sets its kind and languages; they start as
    // "fautes" and 0 so that a copy never reads an unset value.
    Detection() = default;
    Detection(Detection const &) = default;
    Detection &operator=(Detection const &) = default;
    // A move leaves the source's mention empty.
    Detection(Detection &&autre) noexcept;
    Detection &operator=(Detection &&autre) noexcept;
    ~Detection() = default;

    typDetectionVigimel type = kFautes; // "type"
    std::string mention;                // "mention", UTF-8: the passage or the engine's text
    uint32_t langues = 0;               // "langues": one bit per language (bit n for language n)
};

class ResultatsVigimel;
LIBAPPCORE_EXPORT void to_json(nlohmann::json &j, ResultatsVigimel const &r);
LIBAPPCORE_EXPORT void from_json(nlohmann::json const &j, ResultatsVigimel &r);

class LIBAPPCORE_EXPORT ResultatsVigimel {
public:
    enum typErreurVigimel : int32_t {
        kInconnu = 0,                            // "inconnu": no outcome yet
        kAucune = 1,                             // "aucune": the check ran
        kInactif = 2,                            // "inactif"
        kQWebInaccessible = 3,                   // "qWebInaccessible"
        kQWebInactif = 4,                        // "qWebInactif"
        kLibparlanceNonChargee = 5,              // "LibparlanceNonChargee"
        kAgentQuorvelIncompatible = 6,           // "AgentQuorvelIncompatible"
        kAgentQuorvelInacessible = 7,            // "AgentQuorvelInacessible" (so spelled)
        kProblemeDoubleClic = 8,                 // "ProblemeDoubleClic"
        kAucuneVerificationSubsequente = 9,      // "AucuneVerificationSubsequente"
        kContenuCourrielInaccessible = 10,       // "ContenuCourrielInaccessible"
        kAgentVorlinkInacessible = 11,           // "AgentVorlinkInacessible" (so spelled)
        kEchecDerniereIntervention = 12,         // "EchecDerniereIntervention"
        kQuorvelIntrouvable = 13,                // "QuorvelIntrouvable"
        kProblemeCommunicationAgentVorlink = 14, // "ProblemeCommunicationAgentVorlink"
        kIntegrationIncomplete = 15,             // "IntegrationIncomplete"
        kProcessusTexteurInaccessible = 16,      // "ProcessusTexteurInaccessible"
    };
    using ListeDetections = std::list<Detection>;

    // Error "inconnu", no findings, flag false.
    ResultatsVigimel();
    // Copies both; the flag is false.
    ResultatsVigimel(typErreurVigimel const &erreur, ListeDetections const &detections);
    ResultatsVigimel(ResultatsVigimel const &);
    ResultatsVigimel &operator=(ResultatsVigimel const &);
    ~ResultatsVigimel();

    // The user is to be told even when nothing was found.
    void AvertisPourAbenceDeDetection();
    bool DonneSiAvertisPourAbenceDeDetection() const;
    typErreurVigimel DonneErreur() const;
    bool PossedeDetections() const;
    // A copy of the first finding of that kind, in list order.
    std::optional<Detection const> DonneDetection(Detection::typDetectionVigimel type) const;
    // Removes every finding of that kind; the others keep their order.
    void RetireDetection(Detection::typDetectionVigimel type);

    ListeDetections const &Detections() const { return detections; }

private:
    friend void to_json(nlohmann::json &j, ResultatsVigimel const &r);
    friend void from_json(nlohmann::json const &j, ResultatsVigimel &r);

    typErreurVigimel erreur;
    ListeDetections detections;
    bool signaleAbsenceDetection;
};

// The enumerations through their tables (every program reads and writes the same
// strings through these, never through the library's numbers for enumerations).
LIBAPPCORE_EXPORT void to_json(nlohmann::json &j, Detection::typDetectionVigimel const &type);
LIBAPPCORE_EXPORT void from_json(nlohmann::json const &j, Detection::typDetectionVigimel &type);
LIBAPPCORE_EXPORT void to_json(nlohmann::json &j, ResultatsVigimel::typErreurVigimel const &erreur);
LIBAPPCORE_EXPORT void from_json(nlohmann::json const &j, ResultatsVigimel::typErreurVigimel &erreur);

// {"langues": unsigned, "mention": text, "type": the kind's string}.
LIBAPPCORE_EXPORT void to_json(nlohmann::json &j, Detection const &d);
// The value must be an object (304); "type", "mention", "langues" must be present
// (403); "mention" a string (302); "langues" a number or a boolean (302): integers
// keep their low 32 bits, floating numbers are cut toward zero first (infinities
// give 0), booleans give 0 or 1.
LIBAPPCORE_EXPORT void from_json(nlohmann::json const &j, Detection &d);
// The results (declared above the class):
// to_json writes {"codeErreur": string, "detections": array,
// "signaleAbsenceDetection": bool}; from_json reads "detections" (an array, its
// findings read into a new list that replaces the old one only once every element
// is read), then "codeErreur", then "signaleAbsenceDetection" (a boolean).

} // namespace VigimelVorlink
