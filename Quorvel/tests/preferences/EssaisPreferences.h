#pragma once

// What the preferences tests share: the started engine's recording
// application object, a fixture that gives each test fresh registry hives and
// user folders, and small readers that check files without the code under
// test (QSettings in IniFormat for the hives, QJsonDocument for the sets).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class AppliEnregistreuse;
class ContextePerso;

namespace essais_preferences {

AppliEnregistreuse *&AppliEssais();
ContextePerso *ContexteEssais();

// The test folders (under the process's temporary root).
QString DossierDonneesApplication();
QString DossierRucheUtilisateur();
QString DossierRucheMachine();
QString FichierRucheUtilisateur();
QString FichierRucheMachine();

// Writes bytes to a file (folders made); true when written.
bool EcrisFichier(QString const &chemin, QByteArray const &octets);
QByteArray LisFichier(QString const &chemin);
// The file parsed by QJsonDocument (empty object when it does not parse).
QJsonObject LisJson(QString const &chemin);
// A settings-set file: {"attributs": attributs, "prefs": prefs}.
QByteArray JeuJson(QJsonObject const &attributs, QJsonObject const &prefs = {});

// A value of a hive file read with a plain QSettings (group path with "/").
QVariant LisRuche(QString const &fichier, QString const &cle);
void EcrisRuche(QString const &fichier, QString const &cle, QVariant const &valeur);
// The product's key path inside the hive files ("Software/…/12.0").
QString GroupeProduit(char16_t const *version = u"12.0");

// Each test starts with empty hives and user folders, the catalogue made from
// the engine's context, no store, no controller, no cloud account; everything
// is released at the end. The two steps also serve fixtures of other bases.
void PrepareEssaiPreferences();
void TermineEssaiPreferences();

class EssaiPreferences : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace essais_preferences
