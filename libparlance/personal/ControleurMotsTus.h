#pragma once

// What the profile asks of the corrector controller when it silences the words
// of a text: the lexical interface that turns each word's dictionary form into
// the word result the profile keeps. The controller (CtrlCorr) implements it,
// through what its segments' results ask of it (ControleurResAnalyse); without
// a controller the words of a text are not looked up.

#include "libparlance/ExportParlance.h"

class InterfaceRovavo;

class LIBPARLANCE_EXPORT ControleurMotsTus {
public:
    ControleurMotsTus() = default;
    ControleurMotsTus(ControleurMotsTus const &) = delete;
    ControleurMotsTus &operator=(ControleurMotsTus const &) = delete;
    virtual ~ControleurMotsTus();

    // The controller's lexical interface, which the controller owns.
    virtual InterfaceRovavo *DonneInterfaceLexicale() const = 0;
};
