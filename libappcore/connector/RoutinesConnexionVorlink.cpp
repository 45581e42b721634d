/*
 * Locates the connector's installation and starts, closes or inspects its application. Each folder
 * under the installation is the root from TrouveRacineVorlink plus a fixed subfolder, and an empty
 * root passes through as an empty path. The root is not cached, so each call repeats the search
 * and sees an installation added or removed meanwhile. LanceVorlink and QuitterVorlink build on
 * those folders, and the latter polls the single-instance test until the application has gone. The
 * one value kept between calls is the registered close message.
 */
#include "libappcore/connector/RoutinesConnexionVorlink.h"

#include <atomic>

#include <QList>
#include <QString>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/OutilsConnexion_p.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/Fenetres.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/LancementProcessus.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/UtilitairesBureau.h"

namespace RoutinesConnexionVorlink {

using namespace outils_connexion;

namespace {

QString const kFenetreVorlink = QStringLiteral("VorlinkQ");

// Cleaned, "Bin…" and "Application" removed.
QString RacineDe(QString dossier)
{
    // Works on the shape of the path alone: "/opt/v/Application/Bin64/" loses two levels and gives
    // "/opt/v". The names of the removed folders are not checked.
    UniChaine propre(dossier);
    RoutinesRepertoire::NettoieRepertoire(propre);
    return Parent(Parent(QString(propre)));
}

// Writes racine only on success, so TrouveRacineVorlink can try one candidate after another with
// the same output and leave it untouched when all fail.
bool Essaie(QString const &candidat, UniChemin &racine)
{
    if (candidat.isEmpty() || !EstDossierExecutablesVorlink(UniChaine(candidat)))
        return false;
    QString const trouvee = RacineDe(candidat);
    // An empty root must count as a failure, since DossierSousRacine reads it as "no
    // installation".
    if (trouvee.isEmpty())
        return false;
    racine = UniChemin(trouvee);
    return true;
}

QString Racine(bool anciennes)
{
    UniChemin racine;
    return TrouveRacineVorlink(racine, anciennes) ? QString(racine) : QString();
}

QString DossierSousRacine(bool anciennes, QString const &sousDossier)
{
    QString const racine = Racine(anciennes);
    // Tested once here for all the folder functions below; joining to an empty root would give a
    // path that no longer points into an installation.
    return racine.isEmpty() ? QString() : Joins(racine, sousDossier);
}

} // namespace

bool EstDossierExecutablesVorlink(UniChaine const &dossier)
{
    // Either program is enough. The application "Vorlink" itself is not looked for, so a folder
    // accepted here may lack it, and LanceVorlink tests for it separately.
    return FichierExiste(UniChaine(u"AgentVorlink"), dossier) ||
           FichierExiste(UniChaine(u"ServiceVorlinkQuorvel"), dossier);
}

// The first candidate that passes Essaie wins, so the order of the steps is the order of
// preference. A stored folder without the expected executables does not end the search; the next
// source is tried.
bool TrouveRacineVorlink(UniChemin &racine, bool anciennesInstallations)
{
    // A program of the connector finds its own installation.
    if (Essaie(DossierAbsolu(RoutinesGeneralesQt::DonneDossierApplicationCourant()), racine))
        return true;
    UniChaine machine;
    // The stored value has to name the executables folder, not the root: Essaie looks for the
    // programs directly in it and then goes up two levels.
    if (DonneDossierVorlinkSelonCleRegistre(machine) && Essaie(machine, racine))
        return true;
    if (!anciennesInstallations)
        return false;
    // Newest first, so with both 12.0 and 11.0 present the root of 12.0 is returned.
    for (char16_t const *version : {u"12.0", u"11.0", u"10.0"}) {
        QString const valeur = DossierAbsolu(
            LisChaine(EnvironnementConnexion::DonneCleVorlink(true, version) + UniChaine(u"/Installation"),
                      QStringLiteral("DossierVorlink")));
        if (Essaie(valeur, racine))
            return true;
    }
    return false;
}

// On false the caller's text is empty, whatever it held before. Only the form of the value is
// judged here; whether the folder holds the programs is left to Essaie.
bool DonneDossierVorlinkSelonCleRegistre(UniChaine &dossier)
{
    dossier = UniChaine();
    QString const valeur = DossierAbsolu(
        LisChaine(EnvironnementConnexion::DonneCleRacineVorlink(false), QStringLiteral("DossierVorlink")));
    dossier = UniChaine(valeur);
    return !valeur.isEmpty();
}

// Does not depend on the window, so QuitterVorlink can go on waiting for a process whose window
// has already closed.
bool ApplicationEstEnExecution()
{
    return ApplicationSingletonDejaEnExecution(false, UniChaine(u"Vorlink"), -1, false);
}

UniChemin DonneDossierVorlink(bool b32)
{
    QString const dossier =
        DossierSousRacine(false, b32 ? QStringLiteral("Application/Bin32/") : QStringLiteral("Application/Bin64/"));
    return UniChemin(dossier);
}

UniChemin DonneDossierConfig()
{
    // No installation gives no folder: a relative "Config" would be read from
    // the working folder.
    return UniChemin(DossierSousRacine(false, QStringLiteral("Application/Config")));
}

UniChemin DonneCheminDocumentation()
{
    return UniChemin(DossierSousRacine(false, QStringLiteral("Documents")));
}

UniChemin DonneDossierTexteurs()
{
    return UniChemin(DossierSousRacine(false, QStringLiteral("Connect")));
}

UniChemin DonneCheminVersDossierVorlinkInstallayJusqua10()
{
    // True admits the per-user values of older installations, which the other folder functions
    // leave out.
    return UniChemin(DossierSousRacine(true, QStringLiteral("Application/Bin64/")));
}

UniChemin DonneDossierTemporaireDuBrenmarInfos()
{
    UniChaine temporaire;
    RoutinesRepertoire::DonneDossierTemporaire(temporaire);
    return UniChemin(Joins(temporaire, QStringLiteral("BrenmarInfos")));
}

UniChemin DonneDossierUtilisateurVorlink()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantVorlink();
}

unsigned DonneMessageFermeVorlink()
{
    static std::atomic<unsigned> message{0};
    unsigned m = message.load();
    // Zero means "not registered yet", so a registration that gave zero is tried again at the next
    // call.
    if (m == 0) {
        m = canal::EnregistreMessageFenetre(QStringLiteral("Vorlink_FermerVorlink"));
        message.store(m);
    }
    return m;
}

bool LanceVorlink(UniChaine argument)
{
    if (RoutinesGeneralesWin::EstVirtualisay())
        return false;
    QString const dossier = DonneDossierVorlink(!RoutinesGeneralesQt::EstOS64Bits());
    if (dossier.isEmpty())
        return false;
    UniChaine const programme(Joins(dossier, QStringLiteral("Vorlink")));
    if (!FichierExiste(programme, UniChaine()))
        return false;
    // Passed as a list of one element, so an argument containing spaces stays a single argument.
    return RoutinesGeneralesQt::LanceProcessusDetachay(programme, QList<QString>{QString(argument)});
}

// False after a forced end too: true tells that the application was gone without force. The call
// blocks its thread while it waits.
bool QuitterVorlink(bool force, int64_t delaiMs)
{
    IdFenetre const fenetre = canal::TrouveFenetreCanal(kFenetreVorlink, std::nullopt);
    if (fenetre == 0)
        return true;
    canal::MetsFenetreAuPremierPlan(fenetre);
    // The window may have vanished since it was found, so it is tested again before the message is
    // broadcast.
    if (canal::EstFenetreCanal(fenetre))
        canal::DiffuseMessageFenetre(QStringLiteral("Vorlink_FermerVorlink"), 0, 0);
    EnvironnementConnexion::Dors(100);
    // A delay of 1000 gives 4 pauses of 250 ms, after the initial 100 ms. A delay of 100 gives 0,
    // and the loop still makes one pause before it gives up.
    int64_t const nombrePauses = delaiMs / 250;
    if (!ApplicationEstEnExecution())
        return true;
    // At least one pause, also for a delay under 250 ms or a negative one.
    for (int64_t pauses = 1;; ++pauses) {
        EnvironnementConnexion::Dors(250);
        if (pauses >= nombrePauses) {
            if (force)
                TueProcessusDuDossier(DonneDossierVorlink(!RoutinesGeneralesQt::EstOS64Bits()),
                                      QStringLiteral("Vorlink"));
            return false;
        }
        if (!ApplicationEstEnExecution())
            return true;
    }
}

// Searches older installations as well, so the version may belong to a copy that LanceVorlink
// would not start.
_typVersion TrouveDossierEtDonneInfosVersionVorlink()
{
    QString const dossier = DonneCheminVersDossierVorlinkInstallayJusqua10();
    if (dossier.isEmpty())
        return {};
    UniChaine const programme(Joins(dossier, QStringLiteral("Vorlink")));
    if (!FichierExiste(programme, UniChaine()))
        return {};
    return CVersionInfo::DonneVersionFichier(programme);
}

} // namespace RoutinesConnexionVorlink
