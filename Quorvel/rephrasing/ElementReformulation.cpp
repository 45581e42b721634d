/*
 * Makes a rephrasing unit from fresh request data or from a known record, and passes each message
 * set through it on to its record, which is otherwise made only when first asked for.
 */
#include "Quorvel/rephrasing/ElementReformulation.h"

#include "Quorvel/rephrasing/Reformulation.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

ElementReformulation::ElementReformulation(IntervallePos intervalle, UniChaine texte, Filtre const *prisme,
                                           eTypeReformulation type, int origine, Rappel rappel)
    : rappel(std::move(rappel)), intervalle(intervalle), texte(std::move(texte)), prisme(prisme), type(type),
      origine(origine)
{
}

// The record must not be null, since the initialisers read through it.
ElementReformulation::ElementReformulation(std::shared_ptr<Reformulation> const &record, Rappel r)
    : reformulation(record), rappel(std::move(r)), intervalle(record->DonneIntervalle()), texte(record->texte),
      prisme(record->DonneFiltre()), type(record->type), origine(record->origine)
{
}

ElementReformulation::~ElementReformulation() = default;

bool ElementReformulation::MetsAJour(int decalage, IntervallePos modification, bool)
{
    return IntervalleQuiSeMetsAJour::MetsAJour(decalage, modification, false);
}

std::shared_ptr<Reformulation> ElementReformulation::DonneReformulation()
{
    if (reformulation == nullptr)
        reformulation = std::make_shared<Reformulation>(shared_from_this());
    return reformulation;
}

void ElementReformulation::MetsMessage(std::optional<UniChaine> nouveau)
{
    // The unit takes the value first and the record copies it from the member, because the
    // argument has been moved from.
    message = std::move(nouveau);
    if (reformulation != nullptr)
        reformulation->message = message;
}
