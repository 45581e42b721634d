#pragma once

// The product's installer object: the one-time set-up of the library's
// services (silent mode, translations, locale, Qt identity), the installation
// folder, the registry values that say where the product lives and whether it
// was installed silently, the runs of the configuration program for each
// phase, the closing of the running programs before a removal or an update,
// and the checks before installing.

#include <QString>
#include <QStringList>

#include "setupkit/actions/InstallateurCommun.h"

class QCoreApplication;

class CDLLInstallateurQuorvelApp : public CDLLInstallateurCommunApp {
public:
    CDLLInstallateurQuorvelApp();
    // Releases the network-ini, work-around and silent-mode singletons, the
    // operation queues, then the Qt core application when this object made it.
    ~CDLLInstallateurQuorvelApp() override;

    void InitialiseApplication() override;
    void DetermineDossierInstallation() override;
    void ED_Pre(bool compteCourant) override;
    void ED_Post(bool compteCourant) override;
    void PasserParamEI_ED_Prendre() override;
    bool EI_Pre() override;

    // Starts QuorvelConfig of the program folder with the verb and waits for it
    // (300 s at most); the launch result (5 when the program is not found).
    int LanceProgrammeConfiguration(QString const &verbe, bool eleve);
    // INSDIR holds at most one file (links not counted, the walk stopping at
    // the second), or does not exist.
    bool DossierInstallationVide();

private:
    QCoreApplication *applicationCreee = nullptr;
};

// The process-wide application object, made (and set up) by the first call.
CDLLInstallateurQuorvelApp *DonneInstallateur();

namespace setupkit {

// Ends the running copies of the named programs whose program file lies in
// the folder: SIGTERM, then SIGKILL for those still there after graceMs
// (waited through the program links' sleeper). The pids it signalled.
QList<qint64> ArreteProcessusDuDossier(QString const &dossier, QStringList const &noms, int graceMs);

} // namespace setupkit
