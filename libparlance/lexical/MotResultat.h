#pragma once

// Word results of the lexical interface, as far as their members live outside the
// lexical analysis: the suffix of a result and whether an ambiguous result comes from
// a personal dictionary. The lexical analysis completes these classes.

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavo.h"

class LIBPARLANCE_EXPORT MotResultatImpl : public InterfaceRovavo_MotResultat {
public:
    UniChaine const &Suffixe() const { return suffixe; }

protected:
    UniChaine suffixe;
};

// A result that stands for several readings; it never comes from a personal
// dictionary.
class LIBPARLANCE_EXPORT MotResultatAmbi : public MotResultatImpl {
public:
    virtual bool VientDeDicoPerso() const { return false; }
};
