#pragma once

// What the stored form of a words-prism word asks of the corrector controller
// that keeps the words: the dictionary result a word's record is written from,
// and the persistent identifier a read word's dictionary is named by. The
// controller (CtrlCorr) implements it; a word written or read without a
// controller stores no fragment and names no dictionary.

#include "libparlance/ExportParlance.h"

class InterfaceRovavo_MotResultat;
class MotPourPrismeMots;
namespace nbk {
class ChaineN;
}

class LIBPARLANCE_EXPORT ControleurMotsPrisme {
public:
    ControleurMotsPrisme() = default;
    ControleurMotsPrisme(ControleurMotsPrisme const &) = delete;
    ControleurMotsPrisme &operator=(ControleurMotsPrisme const &) = delete;
    virtual ~ControleurMotsPrisme();

    // A NUL-terminated string equal to identDico that lives as long as the
    // controller; equal identifiers always get the same pointer.
    virtual char16_t const *DonneIdentDicoPersistant(nbk::ChaineN const &identDico) = 0;
    // The dictionary result of a words-prism word (owned by the caller), from which
    // its stored form takes the word's encoded fragment; null when the controller
    // cannot rebuild it (by default).
    virtual InterfaceRovavo_MotResultat *DonneMotResultatPourMotPrisme(MotPourPrismeMots const *mot);
};
