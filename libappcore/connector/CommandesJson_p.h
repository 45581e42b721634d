#pragma once

// Internal to libappcore: the strict reading shared by the command parser and the
// request clients. Other libraries use ConvertisChaineEnJSON.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/strings/UniChaine.h"

namespace appcore {

// The whole text as exactly one JSON value, nested at most
// kProfondeurMaxCommandeJson levels; the empty text too raises the library's
// parse_error 101, as any other text that is not JSON.
nlohmann::json LisJsonStrict(std::string_view texte);

// A peer's answer: its UTF-8 bytes read by LisJsonStrict.
nlohmann::json LisReponse(UniChaine const &reponse);

// The UTF-8 form of a text up to its first zero unit: the peers read these members
// as zero-terminated text.
std::string Utf8JusquAuZero(UniChaine const &texte);

} // namespace appcore
