#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "libcorekit/strings/UniChaine.h"

// Parameters of the links of the system's HTML pages and requests, in query-string
// form (key=value pairs joined by "&"), as a map of UTF-8 keys to UTF-8 values.
using ParametresLien = std::unordered_map<std::string, std::string>;

// Every "key=value" or "key" parameter of the text, the first occurrence of a key
// winning; an empty key is skipped, and a parameter holding a second "=" matches
// nowhere and is dropped. With decoder, keys and values are percent-decoded
// ("%XX" is that byte, "+" stays "+"). Reentrant.
ParametresLien InterpreterQueryString(std::string const &texte, bool decoder);

// The value of the key decoded from UTF-8, or nothing when the key is absent (an
// empty value is a value).
std::optional<UniChaine> TrouveValeurParametreDeLien(ParametresLien const &parametres, std::string const &cle);
std::optional<UniChaine> TrouveValeurParametreDeLien(ParametresLien const &parametres, UniChaine const &cle);
