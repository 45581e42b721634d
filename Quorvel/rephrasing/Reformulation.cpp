#include "Quorvel/rephrasing/Reformulation.h"

#include "libparlance/corrector/CtrlCorrReformulation.h"

Reformulation::Reformulation() : type(static_cast<eTypeReformulation>(0)) {}

void Reformulation::MetsIntervalle(IntervallePos nouveau)
{
    int32_t const delta = nouveau.debut - intervalle.debut;
    intervalle = nouveau;
    if (auto const courante = DonnePropositionCourante())
        for (DifferenceReformulation &d : courante->differences)
            if (d.position >= 0)
                d.position += delta;
}

std::shared_ptr<GroupeDeDifferences> Reformulation::DonnePropositionCourante() const
{
    return indexCourant < propositions.size() ? propositions[indexCourant] : nullptr;
}
