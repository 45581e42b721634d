#pragma once

// The encodings every message of the simple-corrector protocol uses, in both
// directions: identifiers as 36-character lower-case texts, texts as UTF-8,
// languages as ISO codes, intervals as {"borneDebut", "borneFin"}, positions in
// UTF-16 code units, optional members left out. The writers build RapidJSON
// values in the allocator of the message's document; the readers (LisJSON) take
// a value, or an object and a key, and give an empty optional whenever the JSON
// does not have the required shape. Readers never throw and test each value's
// kind before they read it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/markup/RapidJSONConfig.h"

#include <rapidjson/document.h>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/protocol/Valeurs.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/Detection.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/Intervalle.h"

namespace correcteur::simple::json {

using Valeur = rapidjson::Value;
using Document = rapidjson::Document;
using Allocateur = rapidjson::Document::AllocatorType;
using Uuid = boost::uuids::uuid;

// The nesting that outside JSON may reach; deeper text is refused by the parse.
inline constexpr unsigned kProfondeurMax = 512;

// Parses outside JSON as the host does: iteratively (the call stack stays flat),
// at most kProfondeurMax levels, nothing after the value. Strings are not
// validated here; the text readers validate their UTF-8. False on any error.
bool AnalyseJSON(std::string_view texte, Document &document);

// ---- Writers -----------------------------------------------------------------

// The 8-4-4-4-12 lower-case text of an identifier.
std::string TexteUuid(Uuid const &id);
Valeur DonneJson(Uuid const &id, Allocateur &allocateur);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, so the text is always valid.
void AjouteUTF8(std::u16string_view unites, std::string &sortie);
Valeur DonneJsonTexte(std::u16string_view unites, Allocateur &allocateur);
Valeur DonneJsonTexte(nbk::ChaineN const &texte, Allocateur &allocateur);
Valeur DonneJsonTexte(UniChaine const &texte, Allocateur &allocateur);
// 8-bit text copied as held; an ill-formed UTF-8 sequence becomes U+FFFD.
Valeur DonneJsonOctets(std::string_view octets, Allocateur &allocateur);

// A double as a number; NaN and the infinities, which JSON cannot hold, as null.
Valeur DonneJsonDouble(double valeur);

// "fr", "en", "?" for languages 1, 2, 3; the empty string for any other value.
Valeur DonneJsonLangue(eLangue langue, Allocateur &allocateur);

// Adds "visibleSsi": "orig" for 1, "corr" for 2, "toujours" for any other value
// but 0, which adds nothing.
void AjouteVisibilite(Valeur &objet, correcteur::analyse::VisibiliteDetection visibilite, Allocateur &allocateur);

template <typename Unite>
Valeur DonneJson(correcteur::analyse::Intervalle<Unite> const &intervalle, Allocateur &allocateur)
{
    Valeur objet(rapidjson::kObjectType);
    objet.AddMember("borneDebut", Valeur(intervalle.borneDebut), allocateur);
    objet.AddMember("borneFin", Valeur(intervalle.borneFin), allocateur);
    return objet;
}
// Two document positions as an interval.
Valeur DonneJsonIntervalle(int32_t debut, int32_t fin, Allocateur &allocateur);
// {"idPhrase", "indexChar"}: a character of the sentence so named.
Valeur DonneJson(correcteur::analyse::BorneMultiphrase const &coordonnee, Allocateur &allocateur);
// {"borneDebut", "borneFin"}, two coordinates.
Valeur DonneJson(correcteur::analyse::IntervalleMultiphrase const &intervalle, Allocateur &allocateur);

// An array of identifiers, in order.
Valeur DonneJsonUuids(std::vector<Uuid> const &ids, Allocateur &allocateur);

// An array built from a list with one writer per element, sized beforehand.
template <typename Liste, typename Ecrivain>
Valeur DonneJsonTableau(Liste const &liste, Allocateur &allocateur, Ecrivain &&ecrivain)
{
    Valeur tableau(rapidjson::kArrayType);
    tableau.Reserve(static_cast<rapidjson::SizeType>(liste.size()), allocateur);
    for (auto const &element : liste)
        tableau.PushBack(ecrivain(element, allocateur), allocateur);
    return tableau;
}
// An array of integers (a set comes out in ascending order, as it iterates).
template <typename Liste>
Valeur DonneJsonEntiers(Liste const &liste, Allocateur &allocateur)
{
    return DonneJsonTableau(liste, allocateur, [](auto n, Allocateur &) { return Valeur(n); });
}

// ---- Readers -----------------------------------------------------------------

// A UUID text: 32 hexadecimal digits in either case, grouped 8-4-4-4-12 or with
// no hyphen at all, possibly between braces, nothing after.
std::optional<Uuid> LisUuid(std::string_view texte);
// Strict UTF-8 (no overlong form, surrogate or value beyond U+10FFFF) to UTF-16.
std::optional<std::u16string> DecodeUTF8(std::string_view octets);
bool EstUTF8Valide(std::string_view octets);

// The member of an object under a key (its first occurrence), or null when the
// value is no object or has no such key.
Valeur const *Membre(Valeur const &objet, char const *cle);

// One reader per value type:
//   int32_t    a JSON integer within the signed 32-bit range (1.5, 1e300 and
//              2147483648 are refused: a client's integer is never rounded);
//   Uuid       a string holding a UUID text (LisUuid);
//   ChaineN, UniChaine   a string of valid UTF-8;
//   DLocale    a string naming a valid locale ("fr_CA", "en_US"...);
//   bool       true or false;
//   Intervalle<char>     an object whose "borneDebut" and "borneFin" are
//              integers, the start 0 or more and not after the end;
//   vectors of int32_t, Uuid, ChaineN   an array whose every element passes;
//   vector of IntervalleStylisay        an array of {"style": 0 to 63,
//              "intervalle": interval}.
template <typename T>
std::optional<T> LisJSON(Valeur const &valeur);

template <typename T>
std::optional<T> LisJSON(Valeur const &objet, char const *cle)
{
    Valeur const *membre = Membre(objet, cle);
    if (membre == nullptr)
        return std::nullopt;
    return LisJSON<T>(*membre);
}

template <> std::optional<int32_t> LisJSON<int32_t>(Valeur const &valeur);
template <> std::optional<Uuid> LisJSON<Uuid>(Valeur const &valeur);
template <> std::optional<nbk::ChaineN> LisJSON<nbk::ChaineN>(Valeur const &valeur);
template <> std::optional<UniChaine> LisJSON<UniChaine>(Valeur const &valeur);
template <> std::optional<DLocale> LisJSON<DLocale>(Valeur const &valeur);
template <> std::optional<bool> LisJSON<bool>(Valeur const &valeur);
template <>
std::optional<correcteur::analyse::Intervalle<char>> LisJSON<correcteur::analyse::Intervalle<char>>(
    Valeur const &valeur);
template <> std::optional<std::vector<int32_t>> LisJSON<std::vector<int32_t>>(Valeur const &valeur);
template <> std::optional<std::vector<Uuid>> LisJSON<std::vector<Uuid>>(Valeur const &valeur);
template <> std::optional<std::vector<nbk::ChaineN>> LisJSON<std::vector<nbk::ChaineN>>(Valeur const &valeur);
template <>
std::optional<std::vector<correcteur::async::IntervalleStylisay>>
LisJSON<std::vector<correcteur::async::IntervalleStylisay>>(Valeur const &valeur);

} // namespace correcteur::simple::json
