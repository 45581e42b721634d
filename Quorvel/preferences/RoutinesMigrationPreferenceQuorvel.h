#pragma once

// Carrying the settings of the older major versions (8 to 11) over to version
// 12, once per user, and the first-start steps that go with it: the registry
// settings moved into the current settings set, and the wait for the settings
// sets of the online account.
//
// The older versions' keys and the version 12 key are the per-user hive of the
// registry layer; every value keeps its type when it is copied. Each migration
// is guarded by an integer 0/1 under "Installation" of the version 12 key, so
// it runs at most once per user. Those of versions 10 and 11 and the
// settings-set migration set their guard before the work (the stored files of
// a half-done run are kept as they are, never merged twice); each step logs
// its start and its end under "Lancement", so that a migration stopped
// half-way is visible in the black box. Nothing here throws. GUI thread only.

#include <functional>
#include <vector>

#include <QString>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/GestionnaireNotifications.h"

namespace RoutinesMigrationPreferenceQuorvel {

// The four version migrations (8, 9, 10, 11, in this order), then the
// display-locale migration.
void MigrePreferencesRegistre();
// When the display locale of version 12 is still 0: the display language of the
// older versions, 2 (French) giving the locale 2 and 3 (English) the English
// locale of the system's country; other values change nothing.
void MigreLocaleAffichage();
// The registry settings of "Adaptateurs2" moved into the current settings set
// (once the engine is loaded); a set "Importé de PC « … »" holding what was
// carried over becomes the current set's parent when any of them existed.
void MigrePreferencesLinguistiques();
// Waits for the first pull of the settings sets from the online account: at
// once when their synchronisation is off, otherwise until the pull completes,
// the cloud client stops, the pull's callback runs, or the time bound passes.
void RecupereJeuReglagesNuvaris();

// The wait's bound, 15,000 ms; tests make it short (0 or less puts it back).
int DonneDelaiAttenteNuvaris();
void MetsDelaiAttenteNuvaris(int ms);

// Every value the migrations write goes through this writer: the key path
// (below the hive, "\" separated), the value's name and the value; the answer
// is the registry's code. Tests install one that fails; an empty function puts
// the real one back.
using EcrivainMigration =
    std::function<int(QString const &cle, QString const &nom, nbk::registre::ValeurRegistre const &valeur)>;
void MetsEcrivainMigration(EcrivainMigration ecrivain);

} // namespace RoutinesMigrationPreferenceQuorvel

// The receiver of the cloud wait: on "PullCompletay" or
// "ArretNuvarisNotification" it calls its callbacks in order; other topics do
// nothing.
class ReceveurNotifNuvarisJeuxReglages : public ReceveurNotifications {
public:
    static constexpr char16_t kSujetPullComplete[] = u"PullCompletay";
    static constexpr char16_t kSujetArretNuvaris[] = u"ArretNuvarisNotification";

    void AjouteRappel(std::function<void()> rappel) { rappels.push_back(std::move(rappel)); }
    void RecoisNotification(UniChaine const &sujet) override;

private:
    std::vector<std::function<void()>> rappels;
};
