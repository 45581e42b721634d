#pragma once

// The e-mail check before sending ("VigimelAnalyseTexte") and the reload of the
// engine's data files ("RechargeFichierLibparlance"), two connector requests
// that the dispatcher hands here. The check runs the engine's e-mail controller
// synchronously on the calling (GUI) thread and writes its findings into the
// request's "_dib29"; the reload is only queued.
//
// A mail client must never take "not checked" for "clean": with the engine not
// started the answer carries the code "LibparlanceNonChargee", and a check that
// failed (an unreadable text, the engine's own failure) the code
// "EchecDerniereIntervention", both without findings. Nothing is thrown out of
// TraiteRequeteVigimel.

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "libappcore/connector/VigimelVorlink.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libparlance/corrector/CtrlCorrVigimel.h"

class ContextePerso;

namespace correcteur::simple {

// What the handler needs of the running application.
struct EnvironnementVigimel {
    // The application object exists and its engine has been started.
    bool moteurDemarre = false;
    // The application's activity notice.
    std::function<void()> activite;
    // Queues the reload of the engine's files for the languages (the engine's
    // RechargeFichiersSurDisque when empty).
    std::function<void(uint32_t)> recharge;
};

// True when the message is one of the two words (the request then carries the
// answer); false leaves the request untouched. contexte may be null only when
// the engine is not started.
bool TraiteRequeteVigimel(std::chrono::steady_clock::time_point &horodatage, ContextePerso *contexte,
                          std::string const &message, nlohmann::json &requete, EnvironnementVigimel const &environnement);

// The mail text of the request: "texteCourriel" decoded from Base64 (empty when
// missing or not an object). Throws the JSON library's errors for a text member
// of another kind.
nbk::ChaineNAvecAttributs LisTexteCourriel(nlohmann::json const &requete);
// "AnalyseRapide": anything but true is false.
bool LisAnalyseRapide(nlohmann::json const &requete);

// One check: quick asks for the attachment mention only.
ResultatsVigimel AnalyseVigimel(ContextePerso &contexte, nbk::ChaineNAvecAttributs const &texte, bool rapide);
// The mail's text through the user's format filters, as the engine analyses it.
nbk::ChaineNAvecAttributs PrepareTexteCourriel(ContextePerso &contexte, nbk::ChaineNAvecAttributs const &texte);
// One finding per bit set (errors, typography, attachment, inactive language,
// vexing tone, in this order).
VigimelVorlink::ResultatsVigimel::ListeDetections DonneDetectionsVorlink(ResultatsVigimel const &resultats);

} // namespace correcteur::simple
