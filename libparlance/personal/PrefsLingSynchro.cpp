// The synchronisation of the user's records of network dictionaries and
// alert-rule lists with what the network deployment declares.

#include "libparlance/personal/PrefsLing.h"

#include "libcorekit/settings/InfoDicoReseau.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

// Both checks read the deployment's declarations from the context's
// preferences, as the record's own network tests do.
bool PrefsLing::DicoReseauEstDeclare(DicoPrefUtilisateur const &dico) const
{
    if (dico.estListeAlertes && !dico.estDicoPerso) {
        for (InfoDicoReseau const &declaration : contexte->DonnePrefsPrivees().DonneDicosAlerteReseau())
            if (declaration.chemin.Egal(dico.chemin))
                return true;
        return false;
    }
    return dico.EstDicoReseauSelonReseauIni(*contexte);
}

void PrefsLing::SynchronisePreferencesReseau(eReglagePref chaine)
{
    UniChaine garde;
    for (DicoPrefUtilisateur const &dico : DicoPrefUtilisateur::DonneDicosPrefUtilisateur(*contexte, Chaine(chaine)))
        if (!dico.estReseau || DicoReseauEstDeclare(dico))
            garde += dico.DonneChaineSerialisay();
    Mets(chaine, garde);
}

void PrefsLing::SynchroniserPreferencesDicosPersoReseau()
{
    SynchronisePreferencesReseau(eReglagePref::ChaineDicoPerso);
}

void PrefsLing::SynchroniserPreferencesDicosAlerteReseau()
{
    SynchronisePreferencesReseau(eReglagePref::ChaineDicoAlerte);
}
