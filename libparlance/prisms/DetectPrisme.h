#pragma once

// One detection of a prism as its readers see it: the token range it covers, the
// prism and filter it belongs to, its error when it has one, and the sentence
// extracts it shows. The corrector's prism bounds implement it; readers never
// free a detection, which lives as long as the analysis that made it.

#include <cstdint>
#include <optional>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/PositionsPhrase.h"
#include "libparlance/types/IdPrisme.h"

class ErrInfo;
class Filtre;

class LIBPARLANCE_EXPORT DetectPrisme {
public:
    DetectPrisme() = default;
    DetectPrisme(DetectPrisme const &) = default;
    DetectPrisme &operator=(DetectPrisme const &) = default;
    virtual ~DetectPrisme();

    // First token of the detection.
    virtual int32_t DonneDebut() const = 0;
    // The error shown with the detection, or null.
    virtual ErrInfo const *DonneErrInfo() const = 0;
    // Token just past the detection.
    virtual int32_t DonneFin() const = 0;
    virtual Filtre const *DonneFiltre() const = 0;
    virtual IdPrisme DonneIdPrisme() const = 0;
    // Extra text of the detection, empty when it has none.
    virtual nbk::ChaineN DonneInfoSuppl() const = 0;
    virtual uint32_t DonneNbMots() const = 0;
    // The extracts shown, in order; no value for a detection that has none.
    virtual std::optional<std::vector<ExtraitPhrase>> ExtraitsPhrase() const = 0;
    virtual eOptionsDetectPrisme Options() const = 0;
};
