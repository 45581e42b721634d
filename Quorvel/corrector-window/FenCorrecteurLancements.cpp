#include "Quorvel/corrector-window/FenCorrecteur.h"

// "Nouveau" and "Ouvrir…" of the corrector window do what the same entries of
// the application's menus do, so that both roads open the same kind of
// document.
void FenCorrecteur::LanceEditeurInterne(bool avecDemandeFichier)
{
    TraiteActionApplication(avecDemandeFichier ? 401 : 400);
}
