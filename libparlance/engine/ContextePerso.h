#pragma once

// The personal context: everything that belongs to one user (alert rules,
// personal dictionaries and the dictionary search sources, linguistic
// preferences, profile, the settings catalogue with each language's settings,
// the prisms' settings, the complementary information on personal dictionaries,
// localisation and locale), reached through this abstract interface. The engine
// entry creates the context; the caller owns it; nearly every engine call
// receives it.
//
// The interface has no data. The operations come in the order of the
// interface's slots; where two share a name the const one comes first.
//
// A context is built, initialised and changed on the thread that owns it; the
// analysis worker threads read it while no change is made. The interface takes
// no lock.

#include <cstdint>
#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"

class AlertesPerso;
class ChaineLocalisable;
class ChaineLocalisablePluriel;
class IdReglage;
class LocalisateurContextuel;
class Reglage;
class ContexteLocalisation;
class CtrlDicoPerso;
class DicoInfosComplementaires;
class PrefsLing;
class PrefsLingPub;
class Profil;
class ReglagesLing;
class ReglagesLinguistiques;
class ReglagesMonolingues;
class ReglagesPrismes;

namespace rdico {
class GestionnaireRechercheDico;
class InterfaceRechercheDico;
} // namespace rdico

class LIBPARLANCE_EXPORT ContextePerso {
public:
    ContextePerso() = default;
    ContextePerso(ContextePerso const &) = default;
    ContextePerso &operator=(ContextePerso const &) = default;
    virtual ~ContextePerso();

    // Registers the dictionary search source of one language (the context takes
    // it).
    virtual void AjouteInterfaceRechercheDico(std::unique_ptr<rdico::InterfaceRechercheDico> interface) = 0;
    // Adds the settings of one language (the context's catalogue takes them);
    // with true the English choices come first when English is the preferred
    // active language.
    virtual void AjouteReglagesMonolingues(std::unique_ptr<ReglagesMonolingues> reglages,
                                           bool avancerChoixAnglais) = 0;
    // Finishes the context once the language modules are loaded; afterwards
    // EstInitialisay is true.
    virtual void InitialiseApresChargementLibparlance() = 0;
    virtual AlertesPerso const &DonneAlertesPerso() const = 0;
    virtual AlertesPerso &DonneAlertesPerso() = 0;
    virtual ContexteLocalisation const &DonneContexteLocalisation() const = 0;
    // The holder of the localisation context, so that a caller may share or
    // replace it.
    virtual std::shared_ptr<ContexteLocalisation> &DonneContexteLocalisation() = 0;
    virtual CtrlDicoPerso const &DonneCtrlDicoPerso() const = 0;
    virtual CtrlDicoPerso &DonneCtrlDicoPerso() = 0;
    virtual rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const = 0;
    virtual rdico::GestionnaireRechercheDico &DonneGestionnaireRechercheDico() = 0;
    // The search source of French for French, of English for any other language;
    // null when that language's module registered none.
    virtual rdico::InterfaceRechercheDico const *DonneInterfaceRechercheDico(eLangue langue) const = 0;
    virtual rdico::InterfaceRechercheDico *DonneInterfaceRechercheDico(eLangue langue) = 0;
    // A copy of the current locale.
    virtual DLocale DonneLocale() const = 0;
    // The current locale itself: callers set the locale through it.
    virtual DLocale &DonneLocale() = 0;
    virtual PrefsLingPub const &DonnePrefs() const = 0;
    virtual PrefsLingPub &DonnePrefs() = 0;
    // The same object as DonnePrefs, seen through its private interface.
    virtual PrefsLing const &DonnePrefsPrivees() const = 0;
    virtual PrefsLing &DonnePrefsPrivees() = 0;
    virtual Profil const &DonneProfil() const = 0;
    virtual Profil &DonneProfil() = 0;
    // The settings of French for French, of English for any other language; null
    // when that language's module added none.
    virtual ReglagesMonolingues const *DonneReglages(eLangue langue) const = 0;
    virtual ReglagesMonolingues *DonneReglages(eLangue langue) = 0;
    virtual ReglagesLing const &DonneReglagesLing() const = 0;
    virtual ReglagesLing &DonneReglagesLing() = 0;
    // The same catalogue, seen through its base.
    virtual ReglagesLinguistiques const &DonneReglagesLinguistiques() const = 0;
    virtual ReglagesLinguistiques &DonneReglagesLinguistiques() = 0;
    virtual ReglagesPrismes const &DonneReglagesPrismes() const = 0;
    virtual ReglagesPrismes &DonneReglagesPrismes() = 0;
    // Exchanges the context's catalogue with the caller's.
    virtual void EchangeReglagesLing(std::unique_ptr<ReglagesLing> &reglages) = 0;
    virtual DicoInfosComplementaires const &DonneDicoInfosComplementaires() const = 0;
    virtual DicoInfosComplementaires &DonneDicoInfosComplementaires() = 0;
    virtual bool EstInitialisay() const = 0;

    // Whether the preferences make the language active: DonnePrefs().LangueEstActive,
    // for the layers below the preferences.
    bool LangueEstActive(eLangue langue) const;
};

// The setting an identifier designates: its low three bits choose the tree (1
// the catalogue, 2 the French settings, 3 the English settings), which answers
// for the whole identifier. Null for any other kind, and when the language's
// settings are absent. The identifier must otherwise designate an existing node
// of that tree.
LIBPARLANCE_EXPORT Reglage *DonneReglage(ContextePerso &contexte, IdReglage id);
LIBPARLANCE_EXPORT Reglage const *DonneReglage(ContextePerso const &contexte, IdReglage id);

// A text bound to the context's localisation context and a locale: the
// context's current locale, or the locale of a language (French and any
// language but English: French, Canada; English: English, Canada when the
// context's locale is English, Canada, else English, United States). Callers
// include libcorekit/settings/Localisation.h to use the result.
LIBPARLANCE_EXPORT LocalisateurContextuel Localiser(ContextePerso const &contexte, ChaineLocalisable texte);
LIBPARLANCE_EXPORT LocalisateurContextuel Localiser(ContextePerso const &contexte, ChaineLocalisablePluriel texte,
                                                    uint64_t nombre);
LIBPARLANCE_EXPORT LocalisateurContextuel Localiser(ContextePerso const &contexte, eLangue langue,
                                                    ChaineLocalisable texte);
LIBPARLANCE_EXPORT LocalisateurContextuel Localiser(ContextePerso const &contexte, eLangue langue,
                                                    ChaineLocalisablePluriel texte, uint64_t nombre);

// The locale Localiser binds for a language.
LIBPARLANCE_EXPORT DLocale LocalePourLangue(ContextePerso const &contexte, eLangue langue);
