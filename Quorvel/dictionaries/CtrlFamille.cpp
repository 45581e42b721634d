#include "Quorvel/dictionaries/CtrlFamille.h"

CtrlFamille::CtrlFamille() = default;

CtrlFamille::~CtrlFamille() = default;

int CtrlFamille::DonneTypeOuvrage() const
{
    return 6;
}
