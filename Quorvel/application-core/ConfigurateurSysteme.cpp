/*
 * Decides whether the installation needs a repair and launches the QuorvelConfig program. The
 * check compares two values of the machine key, a stamp and a private folder, with the version and
 * folder of the running program; MemoriseDossierPrive is what writes that folder. Paths get the
 * same clean-up when recorded and when compared. In a performance test run the check answers false
 * and the launcher starts nothing.
 */
#include "Quorvel/application-core/ConfigurateurSysteme.h"

#include <QDir>
#include <QFileInfo>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Lancement.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libguikit/composites/DAlerte.h"

namespace {

// Shared by the writer and the repair check, which must agree on the name.
char16_t const kValeurDossierPriveConfigurateur[] = u"DossierQuorvelPrive";

// A folder path as it is compared and recorded: cleaned, without a trailing
// separator.
QString NettoieDossierConfigurateur(QString const &dossier)
{
    if (dossier.isEmpty())
        return QString();
    return QDir::cleanPath(dossier);
}

// The user's key of the installation and the machine's product root key.
UniChaine CleUtilisateurConfigurateur()
{
    return UniChaine(QString(EnvironnementConnexion::DonneCleProduit(true)) + QStringLiteral("/Installation"));
}

UniChaine CleMachineConfigurateur() { return EnvironnementConnexion::DonneCleRacineProduit(false); }

bool ModeTestPerformanceConfigurateur()
{
    ICApp const *app = ICApp::Instance();
    // Without an application object the run counts as an ordinary one.
    return app != nullptr && app->EstModeTestPerformance();
}

// The arguments as one parameter text, each holding a blank quoted.
QString JointArgumentsConfigurateur(QStringList const &arguments)
{
    QStringList parties;
    for (QString const &argument : arguments) {
        // An empty argument is quoted too, otherwise it would vanish from the joined text. Quotes
        // inside a quoted argument are removed because they would end it early: the argument a "b"
        // c is passed as "a b c".
        if (argument.contains(QLatin1Char(' ')) || argument.contains(QLatin1Char('\t')) || argument.isEmpty())
            parties << QLatin1Char('"') + QString(argument).remove(QLatin1Char('"')) + QLatin1Char('"');
        else
            parties << argument;
    }
    return parties.join(QLatin1Char(' '));
}

} // namespace

void MemoriseDossierPrive(UniChaine const &dossier)
{
    UniChaine const propre(NettoieDossierConfigurateur(QString(dossier)));
    for (UniChaine const &cle : {CleUtilisateurConfigurateur(), CleMachineConfigurateur()}) {
        PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLectureEcriture);
        prefs.MetsChaine(UniChaine(kValeurDossierPriveConfigurateur), propre);
    }
}

bool InstallationUtilisateurAReparer()
{
    if (ModeTestPerformanceConfigurateur())
        return false;
    PrefsGeneralesQt machine(CleMachineConfigurateur(), eModeDirect, eAccesLecture);
    // Only an installation records its stamp: a staged tree or a checkout
    // never asks for a repair.
    UniChaine stamp;
    if (!machine.DonneChaine(UniChaine(u"DAI"), stamp) || stamp.EstVide())
        return false;
    // A differing stamp is enough on its own, and the folder is then not looked at: 12.0.1
    // recorded against 12.0.2 running asks for a repair.
    if (QString(stamp) != QString(DonneStampProgrammeQuorvel()))
        return true;
    UniChaine prive;
    // An absent or empty folder is no reason for a repair; only a recorded one that differs is.
    if (machine.DonneChaine(UniChaine(kValeurDossierPriveConfigurateur), prive) && !prive.EstVide()) {
        QString const enregistre = NettoieDossierConfigurateur(QString(prive));
        QString const programme = NettoieDossierConfigurateur(QString(DonneDossierProgrammeQuorvel()));
        // Case is ignored as Windows paths do: C:/Quorvel and c:/quorvel/ count as the same folder
        // once cleaned.
        if (enregistre.compare(programme, Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

UniChaine DonneStampProgrammeQuorvel()
{
    CVersionInfo const version(UniChaine(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()), UniChaine(),
                               UniChaine(), true);
    return version.DonneVersionFichier();
}

UniChaine DonneDossierProgrammeQuorvel()
{
    UniChaine dossier = RoutinesConnexionQuorvel::DonneDossierQuorvel(false);
    // Falls back on the folder of the running application, so that the configurator's path and the
    // repair check do not start from an empty folder.
    if (dossier.EstVide())
        dossier = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    return dossier;
}

UniChaine DonneCheminConfigurateurSysteme()
{
    return UniChaine(QDir(QString(DonneDossierProgrammeQuorvel())).filePath(QStringLiteral("QuorvelConfig")));
}

int LanceConfigurateurSysteme(QStringList const &arguments, bool eleve, int attenteMs, int *codeSortie,
                              bool surFenetreActive, bool silencieux)
{
    // Set before the first return, so the caller reads -1 whenever no exit code was obtained.
    if (codeSortie != nullptr)
        *codeSortie = -1;
    // Reported as launched, so a performance test meets neither a dialog nor an error.
    if (ModeTestPerformanceConfigurateur())
        return kConfigurateurLance;
    UniChaine const programme = DonneCheminConfigurateurSysteme();
    QFileInfo const info{QString(programme)};
    // Checked before the launch, so a missing or non-executable program is reported without going
    // through the shell.
    if (!info.isFile() || !info.isExecutable()) {
        if (!silencieux)
            DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur,
                                         TraduisTexteQuorvel("Le programme QuorvelConfig est absent, veuillez "
                                                             "réinstaller Quorvel."),
                                         TraduisTexteQuorvel("Quorvel ne fonctionnera pas correctement."), UniChaine()));
        return kConfigurateurEchec;
    }
    (void)surFenetreActive;
    // Starts as "still running" so that a code left untouched, or a process that outlives the
    // wait, is not taken for a real exit code.
    unsigned long code = kCodeEncoreActif;
    typValRetourShellExecute const resultat =
        LancementWin::LanceParShellSurFilCOM(eleve, 0, programme, UniChaine(JointArgumentsConfigurateur(arguments)),
                                             attenteMs, &code, UniChaine(info.absolutePath()));
    // With a wait of 5000 and a program that ends with 3, the caller gets 3; with a wait of 0, or
    // a program still running after the wait, it keeps -1.
    if (codeSortie != nullptr && attenteMs != 0 && code != kCodeEncoreActif)
        *codeSortie = static_cast<int>(code);
    if (resultat == ValRetourEchec && !silencieux)
        DAlerte(nullptr, DAlerteInfo(DAlerteInfo::kErreur,
                                     TraduisTexteQuorvel("Le programme QuorvelConfig est absent, veuillez "
                                                         "réinstaller Quorvel."),
                                     TraduisTexteQuorvel("Quorvel ne fonctionnera pas correctement."), UniChaine()));
    // Callers compare this number with the kConfigurateur constants, so those and the values of
    // typValRetourShellExecute must stay in step.
    return static_cast<int>(resultat);
}
