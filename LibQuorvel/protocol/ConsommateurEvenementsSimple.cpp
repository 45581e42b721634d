/*
 * Forces two option flags on before the full consumer's base opens the session, then posts a
 * one-zone initialisation; the journal, waits and corrections are inherited unchanged.
 */
#include "LibQuorvel/protocol/ConsommateurEvenementsSimple.h"

#include <utility>

namespace correcteur::async {

// Static because it runs while the base's argument is being prepared, before there is an object to
// use. It edits its own by-value copy of the options.
OptionsSessionCorrecteurAsync ConsommateurEvenementsSimpleBase::Simplifiees(OptionsSessionCorrecteurAsync options)
{
    options.analyseSimplifiee = true;
    options.traiterXsl = true;
    return options;
}

ConsommateurEvenementsSimpleBase::ConsommateurEvenementsSimpleBase(OptionsSessionCorrecteurAsync options)
    : ConsommateurEvenementsBase(Simplifiees(std::move(options)))
{
}

// Stopped here first, like every consumer: the corrector's threads must not
// notify a consumer being destroyed.
ConsommateurEvenementsSimpleBase::~ConsommateurEvenementsSimpleBase()
{
    InterrompreEtAttendre();
}

ConsommateurEvenementsSimple::ConsommateurEvenementsSimple(OptionsSessionCorrecteurAsync options, char const *texte)
    : ConsommateurEvenementsSimpleBase(std::move(options))
{
    InitialiserUneZone(*this, texte);
}

ConsommateurEvenementsSimple::ConsommateurEvenementsSimple(OptionsSessionCorrecteurAsync options, char const *texte,
                                                           InitialiserAvecVigimel)
    : ConsommateurEvenementsSimpleBase(std::move(options))
{
    // The tag parameter serves only to choose the overload, so a new one is passed on.
    InitialiserUneZone(*this, texte, InitialiserAvecVigimel{});
}

ConsommateurEvenementsSimple::~ConsommateurEvenementsSimple()
{
    // Repeated at each level, so the threads stop before any part of the object is destroyed.
    InterrompreEtAttendre();
}

} // namespace correcteur::async
