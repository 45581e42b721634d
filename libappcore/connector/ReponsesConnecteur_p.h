#pragma once

// Internal to libappcore: reading the value of a connector answer from its
// "_dib29", shared by the agent and the desktop-program clients.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/strings/UniChaine.h"

namespace appcore {

// Members and routing marks of the connector envelope.
inline constexpr char kMembreMessage[] = "message";
inline constexpr char kMembreRoutage[] = "_dib105";
inline constexpr char kMembreSynchrone[] = "Synchrone";
inline constexpr char kMembrePrendFocus[] = "PrendFocus";
inline constexpr char kMembreVerifieConnexion[] = "verifieConnexion";
inline constexpr char kMembreValeur[] = "_dib29";
inline constexpr char kMembreTexte[] = "_dib37";
inline constexpr char kMembreIdentifiant[] = "_dib82";
inline constexpr char kMembreCorrection[] = "_dib30";
inline constexpr char kRoutageAgent[] = "requeteAgentVorlink";
inline constexpr char kRoutageQuorvel[] = "requeteQuorvel";
inline constexpr char kRoutageVigimel[] = "requeteVigimel";
inline constexpr char kRoutageCorrecteurSimple[] = "correcteurSimple";

// The encoded form of a free text, as the ASCII bytes of a string member.
std::string MembreEncode(UniChaine const &texte);

// A flag from an answer: the no-answer value for the empty text; otherwise the
// answer must be an object (type_error 306) whose "_dib29", when present, is a
// boolean (type_error 302); the default when it is missing.
bool LisBooleen(UniChaine const &reponse, bool defaut, bool sansReponse);

// A number from an answer, as a 32-bit int: floating numbers are cut toward zero;
// a boolean is 0 or 1 when booleens is true and a type error (302) otherwise; a
// text is a type error; a number outside the int range gives the default, as a
// missing member does.
int LisEntier(UniChaine const &reponse, int defaut, int sansReponse, bool booleens);

// A text from an answer: "_dib29" must be a string (302), read as UTF-8; empty
// when missing or for no answer.
UniChaine LisTexte(UniChaine const &reponse);

} // namespace appcore
