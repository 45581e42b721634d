#pragma once

// The action messages a client of the simple corrector sends: "initialiser",
// "texte", "appliquerCorrection" and "donnerInfobulleComplete". Each reader
// takes the parsed message (its root value) and gives a complete action or
// nothing: a missing or mistyped required member refuses the whole action. The
// readers keep no state, never throw and may run on any thread; "message" is
// the caller's to read.
//
// The writers give the message a client would send for an action; the fuzzing
// seeds and the tests are written with them.

#include <optional>
#include <string>
#include <string_view>

#include "LibQuorvel/protocol/ActionsSimples.h"
#include "Quorvel/simple-corrector/EncodagesJSON.h"

namespace correcteur::simple::json {

// "zones" and "locale" are required; a refused "style" list leaves no styles
// and a refused "options" object leaves the e-mail check off.
std::optional<actions::Initialiser> LisActionInitialiser(Valeur const &message);
std::optional<actions::RemplacerTexte> LisActionRemplacerTexte(Valeur const &message);
std::optional<actions::AppliquerCorrection> LisActionAppliquerCorrection(Valeur const &message);
std::optional<correcteur::async::actions::DonnerInfobulleComplete> LisActionDonnerInfobulleComplete(
    Valeur const &message);

// The text of a message, parsed as the host parses it, read by the reader its
// "message" names (compared exactly); nothing for any other message or text.
std::optional<Action> LisAction(std::string_view texte);

std::string EcrisAction(actions::Initialiser const &action);
std::string EcrisAction(actions::RemplacerTexte const &action);
std::string EcrisAction(actions::AppliquerCorrection const &action);
std::string EcrisAction(correcteur::async::actions::DonnerInfobulleComplete const &action);

} // namespace correcteur::simple::json
