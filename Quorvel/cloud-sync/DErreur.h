#pragma once

// The error record of the online services: which service failed (its domain),
// with which code, and the details the service gave. The domain is a view of
// one of the constant texts below: the record does not copy it, so the text
// must outlive the record (the constants do). Domains are compared by their
// letters, so a copy of a constant's text is the same domain.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <QMetaType>

#include "libcorekit/strings/UniChaine.h"

// The account, cloud and rephrasing services' answers and service layers, and
// the local sign-in callback server.
inline constexpr std::string_view kDomaineServicesBrenmar = "com.brenmar.Quorvel.ServicesBrenmar";
// The synchronisation client's cycle.
inline constexpr std::string_view kDomaineClientNuvaris = "com.brenmar.Quorvel.ClientNuvaris";
// The favourites controller.
inline constexpr std::string_view kDomaineFavoris = "com.brenmar.Quorvel.favoris";

// The keys of the details, in the order the text form prints them.
enum eCleInfoErreur : int {
    eCleErreurSousJacente = 0, // "erreurSousJacente": the service's own error code, as decimal text
    eCleMessage = 1,           // "message"
    eCleExplication = 2,       // "explication"
    eCleHttpStatusCode = 3,    // "httpStatusCode": the answer's HTTP status, as decimal text
    eCleJsonErreur = 4,        // "jsonErreur": the whole error body, as text
    eCleTtl = 5,               // "ttl"
    eCleDoublons = 6,          // "doublons": the clashing documents' names (a list, or a map once handled)
};

// A detail: a text, a list of texts or a map from text to text.
using ValeurInfoErreur = std::variant<UniChaine, std::vector<UniChaine>, std::map<UniChaine, UniChaine>>;

class DErreur {
public:
    using Details = std::map<eCleInfoErreur, ValeurInfoErreur>;

    // An empty record of the services domain, code 0: only for Qt's meta-type
    // machinery, which needs a default value to copy into.
    DErreur() = default;
    DErreur(std::string_view domaine, int64_t code);
    // The record's details are a copy of the map when there is one.
    DErreur(std::string_view domaine, int64_t code, std::optional<Details> details);

    std::string_view DonneDomaine() const { return domaine; }
    int64_t DonneCode() const { return code; }
    std::optional<Details> const &DonneDetails() const { return details; }
    // The detail of a key when it is a text; none otherwise.
    std::optional<UniChaine> DonneDetailTexte(eCleInfoErreur cle) const;

    // Whether the domain's letters are those of the text.
    bool EstDuDomaine(std::string_view autre) const { return domaine == autre; }

    // The text form of the traces and the black-box journal:
    // [DErreur 0x<address>] {"domaine": <domain>, "code": <code>, "<key>": <value>...}
    UniChaine DonneTexte() const;

    // Same domain letters, same code, same details.
    friend bool operator==(DErreur const &a, DErreur const &b);

    // The key's name in the text form; empty for a value outside the keys.
    static char const *DonneNomCle(eCleInfoErreur cle);

    // Registers the record and its optional form as Qt meta-types
    // ("DErreur", "std::optional<DErreur>") for queued connections; every call
    // after the first does nothing.
    static void EnregistreTypesQt();

private:
    std::string_view domaine = kDomaineServicesBrenmar;
    int64_t code = 0;
    std::optional<Details> details;
};

Q_DECLARE_METATYPE(DErreur)
Q_DECLARE_METATYPE(std::optional<DErreur>)
