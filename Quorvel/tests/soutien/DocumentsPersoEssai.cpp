/*
 * Brings the engine's personal dictionaries and rule lists, the data folder and the settings that
 * name them back to a known empty state. A test calls RepartDocumentsPersonnels before it works
 * and TermineDocumentsPersonnels after; both go through FermeDocumentsPersonnels.
 */
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"

#include <memory>
#include <vector>

#include <QDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"

namespace soutien_quorvel {

void FermeDocumentsPersonnels(ContextePerso &contexte)
{
    contexte.DonneCtrlDicoPerso().FermeTousLesDicos();
    contexte.DonneCtrlDicoPerso().MetsListeDocumentsACharger({});
    // A copy of the list is walked, because SupprimeDico changes the engine's own list during the
    // loop.
    std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = contexte.DonneAlertesPerso().DonneDicos();
    for (auto const &liste : listes)
        contexte.DonneAlertesPerso().SupprimeDico(liste);
}

QString RepartDocumentsPersonnels(ContextePerso &contexte, bool dicoDefautFait, bool listeDefautFaite)
{
    QString const donnees = QString(DonneDossierDonneesApplication());
    // Never the user's own folder: the tests' home is a temporary one.
    if (donnees.isEmpty() || (donnees.startsWith(QDir::homePath()) && !donnees.startsWith(QDir::tempPath()))) {
        ADD_FAILURE() << "the data folder is not the test's: \"" << donnees.toStdString() << '"';
        return {};
    }
    // Reached only once the guard has accepted the folder: with a home of /tmp/t, /tmp/t/donnees
    // passes because it also starts with the temporary path. The folder is made again so that
    // documents can be written at once.
    QDir(donnees).removeRecursively();
    QDir().mkpath(donnees);
    FermeDocumentsPersonnels(contexte);
    PrefsLing &prefs = contexte.DonnePrefsPrivees();
    prefs.MetsChaineDicoPersoSerialisay(UniChaine());
    prefs.MetsChaineDicoPersoOrganisationSerialisay(UniChaine());
    prefs.MetsChaineDicoPersoAChargerSerialisay(UniChaine());
    prefs.MetsChaineDicoAlerteSerialisay(UniChaine());
    prefs.MetsChaineDicoAlerteOrganisationSerialisay(UniChaine());
    prefs.MetsChaineDicoAlerteAChargerSerialisay(UniChaine());
    prefs.MetsDicoPersoDefautInitialisay(dicoDefautFait);
    prefs.MetsDicoAlerteDefautInitialisay(listeDefautFaite);
    return donnees;
}

void TermineDocumentsPersonnels(ContextePerso &contexte)
{
    // The managers go first: they write their lists while being destroyed, when the engine still
    // holds its documents.
    DetruisGestionnairesDocuments();
    FermeDocumentsPersonnels(contexte);
    StockageReponse::LibereSingletons();
}

} // namespace soutien_quorvel
