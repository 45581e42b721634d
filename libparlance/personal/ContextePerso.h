#pragma once

// The personal context: everything that belongs to one user (alert rules,
// personal dictionaries, linguistic preferences, profile, settings catalogue,
// localisation and locale), reached through this abstract interface. Only the
// operations the engine's start and stop call are declared so far; the
// context's own subsystem adds the rest and the implementation.

#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

class AlertesPerso;
class ContexteLocalisation;
class CtrlDicoPerso;
class PrefsLing;
class PrefsLingPub;
class Profil;
class ReglagesLing;
class ReglagesLinguistiques;

class LIBPARLANCE_EXPORT ContextePerso {
public:
    ContextePerso() = default;
    ContextePerso(ContextePerso const &) = default;
    ContextePerso &operator=(ContextePerso const &) = default;
    virtual ~ContextePerso();

    // Finishes the context once the language modules are loaded; afterwards
    // EstInitialisay is true.
    virtual void InitialiseApresChargementLibparlance() = 0;
    virtual AlertesPerso const &DonneAlertesPerso() const = 0;
    virtual AlertesPerso &DonneAlertesPerso() = 0;
    virtual ContexteLocalisation const &DonneContexteLocalisation() const = 0;
    virtual CtrlDicoPerso const &DonneCtrlDicoPerso() const = 0;
    virtual CtrlDicoPerso &DonneCtrlDicoPerso() = 0;
    // A copy of the current locale.
    virtual DLocale DonneLocale() const = 0;
    virtual PrefsLingPub const &DonnePrefs() const = 0;
    virtual PrefsLingPub &DonnePrefs() = 0;
    // The same object as DonnePrefs, seen through its private interface.
    virtual PrefsLing const &DonnePrefsPrivees() const = 0;
    virtual PrefsLing &DonnePrefsPrivees() = 0;
    virtual Profil const &DonneProfil() const = 0;
    virtual Profil &DonneProfil() = 0;
    virtual ReglagesLinguistiques const &DonneReglagesLinguistiques() const = 0;
    virtual ReglagesLinguistiques &DonneReglagesLinguistiques() = 0;
    virtual bool EstInitialisay() const = 0;
    // The same settings as DonneReglagesLinguistiques, seen through the engine's
    // own class (the filters' setting tests read them).
    virtual ReglagesLing const &DonneReglagesLing() const = 0;
};
