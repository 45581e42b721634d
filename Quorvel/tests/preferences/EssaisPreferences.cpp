/*
 * Brings the process-wide preferences objects, the two hive folders and the application data
 * folder to a known state around a test, and reads or writes their files with plain Qt classes. A
 * fixture runs PrepareEssaiPreferences before the test body and TermineEssaiPreferences after it.
 * The engine is reached through the pointer that AppliEssais holds, which must be assigned before
 * a test needs a context.
 */
#include "Quorvel/tests/preferences/EssaisPreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/platform/Registre.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libguikit/composites/StockageReponse.h"

namespace essais_preferences {

// Hands out the pointer itself by reference, so start-up code installs the application object by
// assigning to the call. It is null until then, and ContexteEssais passes that null on.
AppliEnregistreuse *&AppliEssais()
{
    static AppliEnregistreuse *appli = nullptr;
    return appli;
}

ContextePerso *ContexteEssais() { return AppliEssais() == nullptr ? nullptr : AppliEssais()->DonneContextePerso(); }

QString DossierDonneesApplication()
{
    return QString(RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel());
}

QString DossierRucheUtilisateur() { return soutien_quorvel::DossierEssais() + QStringLiteral("/hkcu"); }
QString DossierRucheMachine() { return soutien_quorvel::DossierEssais() + QStringLiteral("/hklm"); }
QString FichierRucheUtilisateur() { return nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur); }
QString FichierRucheMachine() { return nbk::registre::FichierRuche(nbk::registre::kRucheMachine); }

bool EcrisFichier(QString const &chemin, QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile fichier(chemin);
    // An open that fails or a short write gives false; writing zero bytes to an opened file gives
    // true, since 0 equals the size.
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(octets) == octets.size();
}

QByteArray LisFichier(QString const &chemin)
{
    QFile fichier(chemin);
    // A file that cannot be opened reads like an empty one, so a test that must tell them apart
    // has to check existence too.
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QJsonObject LisJson(QString const &chemin) { return QJsonDocument::fromJson(LisFichier(chemin)).object(); }

QByteArray JeuJson(QJsonObject const &attributs, QJsonObject const &prefs)
{
    QJsonObject racine;
    racine.insert(QStringLiteral("attributs"), attributs);
    racine.insert(QStringLiteral("prefs"), prefs);
    return QJsonDocument(racine).toJson();
}

QString GroupeProduit(char16_t const *version)
{
    QString chemin = QString(EnvironnementConnexion::DonneCleProduit(true, version));
    // Cuts through the first slash: "RACINE/Software/X" has it at index 6, so 7 characters go and
    // "Software/X" stays. Without a slash, indexOf gives -1 and nothing is removed.
    chemin.remove(0, chemin.indexOf(QLatin1Char('/')) + 1);
    return chemin;
}

QVariant LisRuche(QString const &fichier, QString const &cle)
{
    QSettings lecteur(fichier, QSettings::IniFormat);
    return lecteur.value(cle);
}

void EcrisRuche(QString const &fichier, QString const &cle, QVariant const &valeur)
{
    QSettings ecrivain(fichier, QSettings::IniFormat);
    ecrivain.setValue(cle, valeur);
    ecrivain.sync();
}

void PrepareEssaiPreferences()
{
    // The singletons go before the folders are erased, so none made by an earlier test lives on
    // over the new files.
    PrefsQt::LibereInstance();
    CtrlJeuxDeReglages::Detruis();
    ReglagesQuorvel::LibereInstance();
    ReseauIni::LibereSingleton();
    for (QString const &dossier : {DossierRucheUtilisateur(), DossierRucheMachine(), DossierDonneesApplication()})
        QDir(dossier).removeRecursively();
    // Only the hive folders are made again; the data folder stays absent until something such as
    // EcrisFichier creates it.
    QDir().mkpath(DossierRucheUtilisateur());
    QDir().mkpath(DossierRucheMachine());
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(false);
    InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
    qunsetenv("QUORVEL_FACTEUR_ECHELLE_TEXTE");
    ReglagesQuorvel::CreeInstance(ContexteEssais());
    // Emptied last, so a test does not find calls recorded during this preparation in the journal.
    if (AppliEssais() != nullptr)
        AppliEssais()->ViderJournal();
}

// Leaves the folders on disk; the next preparation erases them.
void TermineEssaiPreferences()
{
    // The alerts shown keep their stores of remembered answers.
    StockageReponse::LibereSingletons();
    PrefsQt::LibereInstance();
    CtrlJeuxDeReglages::Detruis();
    ReglagesQuorvel::LibereInstance();
    ReseauIni::LibereSingleton();
    InscrisGestionnaireDocuments(GestionnaireDocumentsPersonnels::kTypeJeuxDeReglages, nullptr);
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    synchro_nuvaris_essais::MetsSynchroNuvarisDisponible(false);
}

void EssaiPreferences::SetUp() { PrepareEssaiPreferences(); }

void EssaiPreferences::TearDown() { TermineEssaiPreferences(); }

} // namespace essais_preferences
