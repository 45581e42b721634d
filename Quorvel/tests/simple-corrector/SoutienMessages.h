#pragma once

// What the message tests share: identifiers easy to read back, and a written
// value parsed again so that tests compare JSON values, never texts.

#include <string>

#include "Quorvel/simple-corrector/EncodagesJSON.h"

#include <nlohmann/json.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace essaimessages {

using correcteur::simple::json::Uuid;
using correcteur::simple::json::Valeur;

// The identifier whose 16 bytes are all n: "nnnnnnnn-nnnn-nnnn-nnnn-nnnnnnnnnnnn".
inline Uuid Id(uint8_t n)
{
    Uuid id{};
    for (auto &o : id.data)
        o = n;
    return id;
}

// Its text, for the expected literals.
inline std::string TexteId(uint8_t n)
{
    return correcteur::simple::json::TexteUuid(Id(n));
}

inline std::string Texte(Valeur const &valeur)
{
    rapidjson::StringBuffer tampon;
    rapidjson::Writer<rapidjson::StringBuffer> ecrivain(tampon);
    valeur.Accept(ecrivain);
    return std::string(tampon.GetString(), tampon.GetSize());
}

// The value as the client reads it; a value RapidJSON could not write out
// gives a discarded value.
inline nlohmann::json Relu(Valeur const &valeur)
{
    return nlohmann::json::parse(Texte(valeur), nullptr, false);
}

// A value built by setting its members: the protocol's values have constructors
// of their own, so no aggregate initialisation.
template <typename T, typename F>
T Fais(F &&f)
{
    T t;
    f(t);
    return t;
}

// The expected JSON of a test, written by hand: "#n" stands for the identifier
// whose bytes are all 0xnn (n a hexadecimal digit repeated).
inline nlohmann::json Attendu(std::string texte)
{
    for (std::size_t p = texte.find('#'); p != std::string::npos; p = texte.find('#', p)) {
        char const c = texte[p + 1];
        int const n = (c >= 'a' ? c - 'a' + 10 : c - '0') * 17;
        texte.replace(p, 2, TexteId(static_cast<uint8_t>(n)));
    }
    return nlohmann::json::parse(texte);
}

// A nested value's writer run in a document of its own, its value as read back.
template <typename Ecrivain>
nlohmann::json EcritValeur(Ecrivain &&ecrivain)
{
    correcteur::simple::json::Document document;
    return Relu(ecrivain(document.GetAllocator()));
}

} // namespace essaimessages
