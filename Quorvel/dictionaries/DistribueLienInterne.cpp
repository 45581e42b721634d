#include "Quorvel/dictionaries/DistribueLienInterne.h"

#include <memory>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/ObjetMonoplateforme.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"

IFenOuvrages::~IFenOuvrages() = default;

bool DistribueLienInterne(TypeAction action, ParametresLien const &parametres, IFenOuvrages &fenetre,
                          CtrlDictionnaires *ctrl, ObjetMonoplateforme *source)
{
    // Deleted on every return, also when a receiver throws.
    std::unique_ptr<ObjetMonoplateforme> const garde(source);
    if (fenetre.TraiteLienInterne(ctrl, action, parametres, source))
        return true;
    if (ctrl && ctrl->ExecuterActionQorvdico(action, parametres))
        return true;
    Appli *const appli = Appli::Instance();
    return appli && appli->TraiteLienInterne(action, parametres);
}

int DonneTypeOuvragePourLien(ParametresLien const &parametres)
{
    auto const trouve = parametres.find("ouvrage");
    if (trouve != parametres.end() && trouve->second == "wikipedia")
        return 10;
    return -1;
}
