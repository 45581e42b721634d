#include "Quorvel/rephrasing/ElementReformulation.h"

#include "libparlance/corrector/CtrlCorrReformulation.h"

ElementReformulation::ElementReformulation(IntervallePos intervalle, UniChaine texte, Filtre const *prisme,
                                           eTypeReformulation type, int origine)
    : intervalle(intervalle), texte(std::move(texte)), prisme(prisme), type(type), origine(origine)
{
}
