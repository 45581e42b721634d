#include "Quorvel/rephrasing/CtrlReformulation.h"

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
