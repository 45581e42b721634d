// The commands the user may run at this moment, and what each menu shows of them.

#include "Quorvel/correction-zone/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"

void CtrlCorrecteur::MetsAJourCommandesPermises()
{
    if (fenetre == nullptr || reconstructionAffichages)
        return;
    fenetre->AjusteBoutonsEtMenus(commandesPermises);
}
