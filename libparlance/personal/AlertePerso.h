#pragma once

// One personal alert rule of the user's alert dictionaries, as the detections it
// raises read it. The alert dictionaries implement it; only the operations that
// other components call so far are declared.

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT AlertePerso {
public:
    AlertePerso() = default;
    AlertePerso(AlertePerso const &) = default;
    AlertePerso &operator=(AlertePerso const &) = default;
    virtual ~AlertePerso();

    // The alert's unique identifier.
    virtual nbk::ChaineN DonneIdUnique() const = 0;
    // The identifier of the personal dictionary that holds the alert.
    virtual nbk::ChaineN DonneIdentDico() const = 0;
    // The alert's title, as the user wrote it.
    virtual nbk::ChaineN DonneTitre() const = 0;
    // Whether the alert's correction only changes apostrophes.
    virtual bool EstCorrectionDApostrophe() const = 0;
};
