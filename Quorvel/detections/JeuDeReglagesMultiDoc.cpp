// The settings set of a corrected folder, kept in its data folder, is the
// preferences store's: the folder data only says where it lies.

#include <QFileInfo>

#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/platform/RoutinesDossiers.h"
#include "libcorekit/platform/RoutinesFichiers.h"

bool ChargeJeuDeReglagesMultiDoc(CheminFichierMultiDoc const &chemin)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    return prefs != nullptr && !chemin.chemin.EstVide() && prefs->OuvreConfigProjet(chemin.chemin);
}

bool EnregistreJeuDeReglagesMultiDoc(CheminFichierMultiDoc const &chemin, bool remplacer)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    if (prefs == nullptr || jeux == nullptr || chemin.chemin.EstVide())
        return false;
    QFileInfo const info{QString(chemin.chemin)};
    if (!info.isDir()) {
        // Something else in the data folder's place is never replaced.
        if (info.exists())
            return false;
        nbk::CreeDossier(chemin.chemin, false);
        if (!QFileInfo(QString(chemin.chemin)).isDir())
            return false;
    }
    RoutinesFichier::MetsAttrCacher(chemin.cache, chemin.chemin);
    jeux->MetsDossierProjet(chemin.chemin);
    bool const ecrit = prefs->TermineEditionConfigProjet(remplacer);
    prefs->ReactiveJeuCourant();
    return ecrit;
}
