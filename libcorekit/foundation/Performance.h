#pragma once

#include <cstdint>

#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// Measures a scope: on destruction it stores the elapsed seconds into the
// caller's double (when given) and/or writes "label : seconds" to the standard
// error stream (when the label is not empty). The double must outlive the timer.
class Performance {
public:
    explicit Performance(UniChaine const &nom);
    Performance(UniChaine const &nom, double *resultat);
    explicit Performance(double *resultat);
    Performance(Performance const &) = default;
    Performance &operator=(Performance const &) = default;
    ~Performance();

private:
    int64_t monDebut;
    UniChaine monNom;
    double *monResultat;
};

} // namespace nbk
