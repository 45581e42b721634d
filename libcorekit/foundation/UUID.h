#pragma once

#include "libcorekit/strings/ChaineN.h"

namespace nbk {

// A universally unique identifier kept in its text form: 36 lowercase
// hexadecimal digits in groups of 8, 4, 4, 4 and 12 separated by hyphens.
class UUID {
public:
    // The identifier whose text that is; the text is not validated.
    explicit UUID(ChaineN texte);
    UUID(UUID const &) = default;
    UUID &operator=(UUID const &) = default;
    ~UUID();

    ChaineN const &Chaine() const { return texte; }

    // A new random (version 4) identifier.
    static UUID UUID1();

private:
    ChaineN texte;
};

} // namespace nbk
