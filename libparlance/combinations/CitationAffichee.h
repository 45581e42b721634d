#pragma once

// A citation as a citation page shows it: its text, its source (kind, four texts,
// two numbers), the ranges of the text where the words of the combination stand,
// and whether it is censurable. The combinations controller reads them; the page
// that shows them owns them and deletes them through this class.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT CitationAffichee {
public:
    CitationAffichee() = default;
    CitationAffichee(CitationAffichee const &) = default;
    CitationAffichee &operator=(CitationAffichee const &) = default;
    virtual ~CitationAffichee();

    // Highlights the words from token debut to token debut + supplement (tokens
    // counted from 0: runs of letters, runs of digits, or single other
    // characters; what UniCaractere calls transparent separates them and is no
    // token). A range that ends where the new one starts is extended.
    void AjoutePositionSurlignee(int32_t debut, int32_t supplement, int32_t noMot);

    // The order of citation lists: by source kind and number, then texts.
    bool operator<(CitationAffichee const &autre) const;

    int32_t langue = 0;
    nbk::ChaineN texte;
    uint8_t typeSource = 0;
    std::array<UniChaine, 4> sources;
    std::array<int32_t, 2> nosSource{};
    // Start and end (exclusive) character offsets.
    std::vector<std::pair<int32_t, int32_t>> surlignes;
    bool censurable = false;
};
