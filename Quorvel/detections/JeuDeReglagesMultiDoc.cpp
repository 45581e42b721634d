// The settings set of a corrected folder, kept in its data folder, is the
// preferences store's: the folder data only says where it lies.

#include "Quorvel/detections/MetaInfoMultiDoc.h"
#include "Quorvel/preferences/PrefsQt.h"

bool ChargeJeuDeReglagesMultiDoc(CheminFichierMultiDoc const &chemin)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    return prefs != nullptr && !chemin.chemin.EstVide() && prefs->OuvreConfigProjet(chemin.chemin);
}
