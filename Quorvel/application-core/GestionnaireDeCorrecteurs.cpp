#include "Quorvel/application-core/GestionnaireDeCorrecteurs.h"

#include <algorithm>

GestionnaireDeCorrecteurs *GestionnaireDeCorrecteurs::Instance()
{
    static GestionnaireDeCorrecteurs instance;
    return &instance;
}

void GestionnaireDeCorrecteurs::AjouteCtrlCorrecteur(CtrlCorrecteur *ctrl)
{
    if (ctrl != nullptr && !ContientCtrlCorrecteur(ctrl))
        ouverts.push_back(ctrl);
}

void GestionnaireDeCorrecteurs::RetireCtrlCorrecteur(CtrlCorrecteur *ctrl)
{
    ouverts.erase(std::remove(ouverts.begin(), ouverts.end(), ctrl), ouverts.end());
}

bool GestionnaireDeCorrecteurs::ContientCtrlCorrecteur(CtrlCorrecteur const *ctrl) const
{
    return ctrl != nullptr && std::find(ouverts.begin(), ouverts.end(), ctrl) != ouverts.end();
}

void GestionnaireDeCorrecteurs::ChoisisCorrecteurCourant()
{
    ++nbChoix;
    if (surChoixCorrecteurCourant)
        surChoixCorrecteurCourant();
}
