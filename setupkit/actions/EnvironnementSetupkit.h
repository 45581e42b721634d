#pragma once

// The seams of the installer library, which its table (TableSession.h) hands
// to the tests: the configuration program's launcher, the trace's clock and
// the folder below which the private staging folder is made. Each goes back
// to the real one when given an empty value.

#include <string>

#include <QDateTime>
#include <QString>

#include "setupkit/session/TableSession.h"

namespace setupkit {

int LanceConfigurateur(std::string const &programme, std::string const &verbe, bool eleve, int &codeSortie,
                       bool &fini);
void MetsLanceur(LanceurConfigurateur lanceur);

QDateTime Maintenant();
void MetsHorloge(std::function<QDateTime()> horloge);

// The invoking user's private folder: "<temporary folder>/quorvel-installation-<uid>/".
QString DossierPriveInstallation();
void MetsDossierTemporaire(std::string const &dossier);

} // namespace setupkit
