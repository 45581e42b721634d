#pragma once

// The routing of an internal link of a dictionaries page (a link of the
// program's scheme, already read into an action and its parameters): the
// window that shows the page first, then the work's controller, then the
// application; the first that handles it ends the routing. Every dictionaries
// page routes its links through here.

#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/ParametresPage.h"

class CtrlDictionnaires;
class IFenOuvrages;
class ObjetMonoplateforme;

// True when one of the receivers handled the link. The source wrapper (the
// viewer the link came from; may be null) is owned by the routing and deleted
// before it returns. Without a controller the controller's turn is skipped.
bool DistribueLienInterne(TypeAction action, ParametresLien const &parametres, IFenOuvrages &fenetre,
                          CtrlDictionnaires *ctrl, ObjetMonoplateforme *source);

// The work a link of a dictionaries page names with its "ouvrage" parameter
// ("definitions" 17, "wikipedia" 10...); 0 when it names none.
QorvDefs::eTypeDictionnaire DonneTypeOuvragePourLien(ParametresLien const &parametres);
// The same for the dictionary links of guide pages, which name their works
// otherwise ("definitions" and "locutions" 17, "conjugaison" 13, "synonymes" 2).
QorvDefs::eTypeDictionnaire DonneTypeOuvragePourLienGuide(ParametresLien const &parametres);
