#pragma once

// Internal to libappcore (and its tests and fuzz harness): what the agent link
// and the desktop-program link read of a request before they carry it, and of
// the answers they give back a value from. Pure functions over the texts; the
// JSON library's errors pass to the caller unless said otherwise.

#include <cstdint>
#include <string>
#include <string_view>

#include <QJsonValue>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

namespace appcore::liens {

// The members of a request for the agent that its transport reads. The text
// must be one JSON value (parse_error otherwise, the empty text included); a
// value that is not an object raises type_error 306, a "PrendFocus" or
// "verifieConnexion" that is not a boolean type_error 302.
struct MembresRequeteAgent {
    bool prendFocus = false;
    bool verifieConnexion = true;
};
// viaRapidJson false reads with the JSON library alone, the reference of the
// faster path (the same results and errors).
LIBAPPCORE_TEST_EXPORT MembresRequeteAgent LisMembresRequeteAgent(std::string_view utf8, bool prendFocusParDefaut,
                                                                  bool viaRapidJson = true);

// The members of a request for the desktop program that its transport reads,
// with the same errors: "LanceApplication" and "PrendFocus" booleans (true when
// absent), "message" a string, and for "LanceOutil" only, "moduleQuorvel" a
// number (0 when absent).
struct MembresRequeteBureau {
    bool lanceApplication = true;
    bool prendFocus = true;
    std::string message;
    int64_t moduleQuorvel = 0;
};
LIBAPPCORE_TEST_EXPORT MembresRequeteBureau LisMembresRequeteBureau(std::string_view utf8, bool viaRapidJson = true);

// The tool launch's answer: false for the empty text; otherwise a JSON object
// (parse_error, or type_error 306 "cannot use value() with <type>") whose
// "_dib29", false when absent, is a boolean (type_error 302).
LIBAPPCORE_TEST_EXPORT bool LisReponseLanceOutil(UniChaine const &reponse);
// A text answer: empty for the empty text; otherwise an object whose "_dib29",
// empty when absent, is a string (type_error 306, 302), decoded from UTF-8.
LIBAPPCORE_TEST_EXPORT UniChaine LisReponseTexte(UniChaine const &reponse);
// The hidden-windows answer: "_dib29" when it is a boolean; false for the
// empty text and for anything that cannot be read so. Never throws.
LIBAPPCORE_TEST_EXPORT bool LisReponseEstCachay(UniChaine const &reponse) noexcept;

// The largest request text the channel can carry, in UTF-8 bytes: a longer one
// is refused before anything is looked up or sent.
LIBAPPCORE_TEST_EXPORT std::size_t TailleMaxRequete();
// Raises canal::ErreurAutomatisation (kArgumentInvalide) for a request longer
// than TailleMaxRequete.
LIBAPPCORE_TEST_EXPORT void VerifieTailleRequete(UniChaine const &requete);

// The text an automation call gave back: a string as it is, nothing for null,
// any other value as its compact JSON text.
LIBAPPCORE_TEST_EXPORT UniChaine TexteReponseAppel(QJsonValue const &valeur);

} // namespace appcore::liens
