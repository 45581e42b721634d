#pragma once

// The values that record how the product was installed on the machine: the
// date of the last installation or update ("DateQuorvelInstalleOuMaj", local
// time "yyyy-MM-dd hh:mm:ss"), the stamp of the main program the machine was
// configured for ("DAI", that program's file version "a,b,c,d"), both in the
// machine's product root key; the private folder ("DossierQuorvelPrive") in
// that key and in the user's installation key. The configuration program
// writes them, the main program reads them for its repair check.

#include <functional>

#include <QDateTime>
#include <QString>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

namespace ValeursInstallation {

// The keys: the machine's product root key, the user's installation key.
LIBAPPCORE_EXPORT UniChaine CleMachine();
LIBAPPCORE_EXPORT UniChaine CleInstallationUtilisateur();

// A text value of a key ("" when missing), and the write of one (whether it
// was written).
LIBAPPCORE_EXPORT UniChaine LisValeurRegistre(UniChaine const &cle, UniChaine const &nom,
                                              UniChaine const &defaut = UniChaine());
LIBAPPCORE_EXPORT bool EcrisChaineRegistre(UniChaine const &cle, UniChaine const &nom, UniChaine const &texte);

LIBAPPCORE_EXPORT UniChaine DonneDateInstallation();
// Writes the date in the product root key of the hive (true: the user's).
LIBAPPCORE_EXPORT bool MetsDateInstallation(bool parUtilisateur, QDateTime const &date);
// The machine's, with the clock (local time; tests set it, empty puts the
// system's back).
LIBAPPCORE_EXPORT bool MetsDateInstallationMaintenant();
using Horloge = std::function<QDateTime()>;
LIBAPPCORE_EXPORT void MetsHorloge(Horloge horloge);

// "DAI" = the stamp given (the configured program's file version).
LIBAPPCORE_EXPORT bool MetsTamponVersion(UniChaine const &stamp);
LIBAPPCORE_EXPORT UniChaine DonneTamponVersion();
// Removes "DAI" and "DateQuorvelInstalleOuMaj" of the machine (missing ones
// are no error); the machine's private folder stays.
LIBAPPCORE_EXPORT bool DetruitValeursInstallation();

// The cleaned folder as "DossierQuorvelPrive": the user's installation key, or
// the machine's product root key. Whether it was written.
LIBAPPCORE_EXPORT bool MetsDossierPrive(UniChaine const &dossier, bool parUtilisateur);
LIBAPPCORE_EXPORT UniChaine DonneDossierPrive(bool parUtilisateur);
LIBAPPCORE_EXPORT bool DetruitDossierPriveUtilisateur();

// Copies, once, the account groups ("S-…", case-sensitive) of the machine's
// version key 11.0 that 12.0 lacks; the mark "preferencesDejaImportayQ11" of
// 12.0 is written first, so that the import is tried once. A group in both
// versions stays as it is in 12.0. Whether this call imported (false when
// the mark was there).
LIBAPPCORE_EXPORT bool ImportePreferencesVersion11();

} // namespace ValeursInstallation
