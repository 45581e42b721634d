#include "Quorvel/dictionaries/CtrlFamille.h"

CtrlFamille::CtrlFamille(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *ctrlDefinitions)
    : CtrlDictionnaires(proprietaire, ctrlDefinitions)
{
    typeOuvrageMoteur = kOuvrageFamille;
}

CtrlFamille::~CtrlFamille() = default;

QorvDefs::eTypeDictionnaire CtrlFamille::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoFamille;
}
