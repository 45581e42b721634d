#pragma once

// The error record of the online services: which service failed (its domain),
// with which code, and the details the service gave. The domain is a view of
// one of the services' constant texts: the record does not copy it, so the text
// must outlive the record (the services' constants do).

#include <cstdint>
#include <optional>
#include <string_view>

#include <QVariantMap>

class DErreur {
public:
    // An ordered table of detail values, each a text, a list or a nested table.
    using Details = QVariantMap;

    DErreur(std::string_view domaine, int64_t code);
    // The record's details are a copy of the table when there is one: later
    // changes to the caller's table do not reach the record.
    DErreur(std::string_view domaine, int64_t code, std::optional<Details> const &details);

    std::string_view DonneDomaine() const { return domaine; }
    int64_t DonneCode() const { return code; }
    std::optional<Details> const &DonneDetails() const { return details; }

    // Same domain view (same text, same length), same code, same details.
    friend bool operator==(DErreur const &a, DErreur const &b);

private:
    std::string_view domaine;
    int64_t code = 0;
    std::optional<Details> details;
};
