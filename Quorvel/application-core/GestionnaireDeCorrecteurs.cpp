/*
 * Keeps the process-wide record of open controllers, of their windows and of which window shows
 * which controller. The three containers change through separate calls: RetireCtrlCorrecteur
 * leaves the index entry in place, which goes through RetireEntreeCorrecteur or with its window.
 * No method here deletes a controller or a window.
 */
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
    // The count goes up even when no callback is set.
    ++nbChoix;
    if (surChoixCorrecteurCourant)
        surChoixCorrecteurCourant();
}

void GestionnaireDeCorrecteurs::AjouteFenCorrecteur(IFenCorrecteur *fenetre, CtrlCorrecteur *ctrl)
{
    if (fenetre == nullptr)
        return;
    // A window shared by several controllers is listed once, while each controller gets its own
    // index entry. Adding an indexed controller again moves it to the new window.
    if (std::find(fenetres.begin(), fenetres.end(), fenetre) == fenetres.end())
        fenetres.push_back(fenetre);
    if (ctrl != nullptr)
        index[ctrl] = fenetre;
}

void GestionnaireDeCorrecteurs::RetireEntreeCorrecteur(CtrlCorrecteur const *ctrl)
{
    if (ctrl != nullptr)
        index.erase(ctrl);
}

void GestionnaireDeCorrecteurs::RetireFenCorrecteur(IFenCorrecteur const *fenetre)
{
    fenetres.erase(std::remove(fenetres.begin(), fenetres.end(), fenetre), fenetres.end());
    // A window that goes takes its index entries with it, whoever forgot them.
    for (auto it = index.begin(); it != index.end();)
        it = it->second == fenetre ? index.erase(it) : std::next(it);
}

IFenCorrecteur *GestionnaireDeCorrecteurs::DonneFenCorrecteur(CtrlCorrecteur const *ctrl) const
{
    // AjouteFenCorrecteur never indexes a null controller, so null gives null here.
    auto const it = index.find(ctrl);
    return it == index.end() ? nullptr : it->second;
}

CtrlCorrecteur *GestionnaireDeCorrecteurs::OuvreCorrection(AgentTexteur *, bool)
{
    return nullptr;
}
