#pragma once

// A displayed translation of a word combination, as far as the engine reads it. The
// combinations complete the interface.

#include <cstdint>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT TraductionCombiAffichee {
public:
    virtual ~TraductionCombiAffichee();
    virtual bool DonneDrapeau2() const = 0;
    virtual nbk::ChaineN DonneChaine1() const = 0;
    virtual nbk::ChaineN DonneChaine2() const = 0;
    virtual int32_t DonneEntier1() const = 0;
    virtual int32_t DonneEntier2() const = 0;
    // When the integer is not 0, hands out the first flag and the integer and
    // answers true; else false and the outputs stay.
    virtual bool DonneInfo(bool &drapeau, int32_t &entier) const = 0;
    virtual bool AEntier() const = 0;
};
