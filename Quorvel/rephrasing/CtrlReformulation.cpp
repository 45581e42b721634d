#include "Quorvel/rephrasing/CtrlReformulation.h"

#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/Reformulation.h"

std::shared_ptr<CtrlReformulation> CtrlReformulation::Cree(CtrlCorrecteur &ctrl)
{
    return std::shared_ptr<CtrlReformulation>(new CtrlReformulation(ctrl));
}

CtrlReformulation::CtrlReformulation(CtrlCorrecteur &ctrl) : ctrlCorrecteur(ctrl) {}

CtrlReformulation::~CtrlReformulation() = default;

CtrlReformulation::EtatIntervalle CtrlReformulation::DonneEtatIntervalle(std::pair<Jeton, Jeton> const &) const
{
    return EtatIntervalle::Aucun;
}

void CtrlReformulation::NoteModificationFenetre(int, int, UniChaine const &) {}

void CtrlReformulation::SuitSelectionFenetre(int, int) {}

void CtrlReformulation::OublieAffichage(Affichage const *) {}

CtrlReformulation::DemandeFaite CtrlReformulation::DemandeReformulationIntervalle(int, int, RappelReformulation, int,
                                                                                   int, Filtre const *)
{
    return {};
}

std::shared_ptr<ElementReformulation> CtrlReformulation::RelanceReformulationElement(std::shared_ptr<Reformulation> const &,
                                                                                     RappelReformulation)
{
    return nullptr;
}
