#pragma once

// The display order of the values of an enumerated advanced-search criterion in
// one language: the language and the identifiers of the values in the order that
// language shows them, an empty identifier standing for a separator between
// groups. The catalogue hands a list of them to each criterion description, which
// turns each into a list of values (DescriptionCritere::AjouteValeursParLangue).
//
// A plain value: copies are deep (same count and capacity), a moved-from order
// keeps its language and has an empty list with no block.

#include <utility>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT TriPourLangue {
public:
    using ListeIdents = nbk::ListeT<UniChaine>;

    // Language 0, no identifier.
    TriPourLangue() = default;
    TriPourLangue(eLangue langue, ListeIdents const &idents) : langue(langue), idents(idents) {}
    TriPourLangue(TriPourLangue const &) = default;
    TriPourLangue(TriPourLangue &&) noexcept = default;
    TriPourLangue &operator=(TriPourLangue const &) = default;
    TriPourLangue &operator=(TriPourLangue &&) noexcept = default;
    ~TriPourLangue() = default;

    eLangue Langue() const { return langue; }
    ListeIdents const &Idents() const { return idents; }

private:
    eLangue langue{};
    ListeIdents idents;
};
