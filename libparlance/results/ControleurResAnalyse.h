#pragma once

// What a segment's result asks of the corrector controller that made it: the
// personal context, preferences and profile the analysis ran under, the
// lexical interface its explanations and replacements look words up in, the
// options that decide how it is finalised and which corrections the text
// processor can take, and the words already alerted in the text. The
// controller (CtrlCorr) implements it; a result made without a controller
// (a test, a benchmark) has none.
//
// The lexical interface is the one the profile asks of the controller
// (ControleurMotsTus), so that both ask for the same one.
//
// The calls come from the analysis worker threads, several results at once.

#include "libparlance/ExportParlance.h"
#include "libparlance/personal/ControleurMotsTus.h"

class ContextePerso;
class CtrlCorr;
class IdMot;
class InterfaceRovavo;
class InterfaceRovavoImpl;
class PrefsLingPub;
class Profil;

class LIBPARLANCE_EXPORT ControleurResAnalyse : public ControleurMotsTus {
public:
    ControleurResAnalyse() = default;
    ControleurResAnalyse(ControleurResAnalyse const &) = delete;
    ControleurResAnalyse &operator=(ControleurResAnalyse const &) = delete;
    virtual ~ControleurResAnalyse();

    virtual ContextePerso const &DonneContextePerso() const = 0;
    // The controller's lexical interface, which the controller owns.
    virtual InterfaceRovavoImpl *DonneInterfaceRovavo() const = 0;
    // The same interface, for the profile.
    InterfaceRovavo *DonneInterfaceLexicale() const final;
    virtual PrefsLingPub const &DonnePrefs() const = 0;
    virtual Profil const &DonneProfil() const = 0;

    // The analysis type is not 0: segment results are not finalised.
    virtual bool EstTypeAnalyseSpecial() const = 0;
    virtual bool EstAnalyseSansFinalisation() const = 0;
    // True only while the controller anonymises a text.
    virtual bool EstModeAnonymisation() const = 0;
    // False: corrections about kinds of space are filtered out.
    virtual bool EspaceInsecDisponible() const = 0;
    // False: line breaks in corrections become blanks.
    virtual bool SautDeLigneDisponible() const = 0;
    virtual bool OptionPropositionRemplacement() const = 0;

    // The words already alerted in the text, for the alerts shown at the first
    // occurrence of their word only: true when the word was not yet there (it
    // is added).
    virtual bool AjouteMotAlerte(IdMot const &mot) = 0;

    // The corrector controller behind this interface.
    virtual CtrlCorr *DonneCtrlCorr() = 0;
};
