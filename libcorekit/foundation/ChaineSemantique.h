#pragma once

#include "libcorekit/strings/UniChaine.h"

// Text holding markup tags to be interpreted (by the main program's interpreter
// of tagged text): a UniChaine given a type of its own, with no behaviour added.
class ChaineSemantique : public UniChaine {
public:
    ChaineSemantique() = default;
    explicit ChaineSemantique(UniChaine const &texte) : UniChaine(texte) {}
    ChaineSemantique(ChaineSemantique const &autre) = default;
    ChaineSemantique &operator=(ChaineSemantique const &autre)
    {
        Mets(autre);
        return *this;
    }
    ~ChaineSemantique() override = default;

protected:
    UniChaine const &UniChaineInterne() const { return *this; }
};
