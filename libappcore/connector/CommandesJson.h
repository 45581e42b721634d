#pragma once

// The text forms of the connector commands: every request between the programs,
// the connector agent and the add-ins is one JSON object carried as text. Free
// texts that may hold any character travel as Base64 of their UTF-8 bytes, so
// that such a member stays ASCII; the other members hold plain UTF-8.
//
// No state; every function may be called from any thread at once.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

// Base64 (standard alphabet, "=" filling, no line breaks) of the text's UTF-8
// bytes, the whole text, zero units included. An empty text gives an empty value.
LIBAPPCORE_EXPORT UniChaine EncodeChainePourCommandeJson(UniChaine const &texte);

// The decoders of an encoded member as the peers write and read it. They never
// fail and never read past the value: four characters give three bytes; a "="
// ends decoding only in the third or fourth place of a group; any other
// character outside the alphabet (a blank, a line break, "-", "_", a non-ASCII
// byte, a "=" in the first two places) stands for the value with all eight bits
// set; a lone last character gives the byte (c << 2) | 3. The bytes are read as
// UTF-8, ill-formed sequences dropped.
LIBAPPCORE_EXPORT UniChaine DecodeChaineDeLaCommandeJson(std::string const &valeur);
LIBAPPCORE_EXPORT nbk::ChaineN DecodeChaineEnChaineN(std::string const &valeur);

// The command text: the compact UTF-8 serialisation (members in byte order of
// their names, non-ASCII characters as UTF-8, no line feed). A string member that
// holds invalid UTF-8 raises the JSON library's type_error 316; nothing is caught.
LIBAPPCORE_EXPORT UniChaine SerialiseJson(nlohmann::json const &commande);

// The command read back: the empty text gives null; otherwise the whole text must
// be exactly one JSON value (no comments, white space only around it), nested at
// most kProfondeurMaxCommandeJson levels; anything else raises the JSON library's
// parse_error (101).
inline constexpr int kProfondeurMaxCommandeJson = 512;
LIBAPPCORE_EXPORT nlohmann::json ConvertisChaineEnJSON(std::string texte);
