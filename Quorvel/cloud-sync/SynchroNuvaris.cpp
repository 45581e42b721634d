/*
 * Tells where the account's files are kept and which kinds of synchronisation may run, from
 * callbacks handed over by the program and from the state of the disk. The callbacks, the test
 * folder, the replaced opening and the stored folder check are statics behind one mutex, which is
 * released before callbacks or disk work run. The answers build on one another: a kind is in
 * service when its setting is on and synchronisation is possible, which takes a token first and
 * then a usable folder. That folder's path depends in turn on the organisation and the account
 * identifier.
 */
#include "Quorvel/cloud-sync/SynchroNuvaris.h"

#include <mutex>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/cloud-sync/RequetesNuvaris.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

// Guards the four statics below. It is not recursive: code that holds it must not call
// CopieSources, DonneDossierNuvarisCompte or the folder check, which lock it themselves.
std::mutex verrouSynchro;

// Does not lock: the caller holds verrouSynchro while it uses the reference, as with the three
// accessors that follow.
SourcesSynchroNuvaris &Sources()
{
    static SourcesSynchroNuvaris sources;
    return sources;
}

UniChemin &DossierCompteNuvarisEssai()
{
    static UniChemin dossier;
    return dossier;
}

std::function<bool(UniChemin const &)> &OuvertureMetadonnees()
{
    static std::function<bool(UniChemin const &)> ouverture;
    return ouverture;
}

// Empty until a first check has ended. A failure is kept like a success, so it is not tried again
// before OublieVerificationDossier.
std::optional<VerificationDossierSynchro> &VerificationFaite()
{
    static std::optional<VerificationDossierSynchro> verification;
    return verification;
}

bool gSynchroNuvarisDisponible = false;
bool gServiceNuvarisUtilisable = false;

// The copy lets callers run the callbacks after the lock is released; a callback that asks for the
// account folder would otherwise lock the mutex twice.
SourcesSynchroNuvaris CopieSources()
{
    std::lock_guard<std::mutex> garde(verrouSynchro);
    return Sources();
}

// No application instance counts as no organisation, which gives the folder without a sub-folder.
bool PourOrganisation()
{
    Appli const *const appli = Appli::Instance();
    return appli != nullptr && appli->TravaillePourOrganisation();
}

bool JetonPresent()
{
    SourcesSynchroNuvaris const sources = CopieSources();
    return sources.jetonNuvarisPresent && sources.jetonNuvarisPresent();
}

bool SorteActivee(int sorte)
{
    SourcesSynchroNuvaris const sources = CopieSources();
    return sources.sorteActivee && sources.sorteActivee(sorte);
}

// Append mode creates a missing file and keeps the content of an existing one, so the trial does
// not damage stored metadata.
bool OuvreEnAjout(UniChemin const &fichier)
{
    QFile f{QString(fichier)};
    if (!f.open(QIODevice::Append))
        return false;
    f.close();
    return true;
}

// The number goes in after the translation, so a translated text must keep the marker {1}: with
// 600 it ends in "600).".
UniChaine TexteCode(std::string_view modele, int code)
{
    return UniChaine(QString(UniChaine(TraduisPourApplication(modele))).replace(QStringLiteral("{1}"),
                                                                               QString::number(code)));
}

// The two reasons of a failed check (a no-break space before the colon).
constexpr char kTexteCreationImpossible[] =
    "La synchronisation est désactivée, car il est impossible de créer le dossier Nuvaris (code d’erreur\u00a0: {1}).";
constexpr char kTexteAccesImpossible[] = "La synchronisation est désactivée, car il est impossible d’accéder à des "
                                         "fichiers du dossier Nuvaris (code d’erreur\u00a0: {1}).";

} // namespace

// Replaces the whole set at once. A question already under way finishes with the copy it took.
void MetsSourcesSynchroNuvaris(SourcesSynchroNuvaris sources)
{
    std::lock_guard<std::mutex> garde(verrouSynchro);
    Sources() = std::move(sources);
}

UniChemin DonneDossierNuvarisCompte()
{
    {
        // A test folder is returned as it is, without the organisation's sub-folder.
        std::lock_guard<std::mutex> garde(verrouSynchro);
        if (!DossierCompteNuvarisEssai().EstVide())
            return DossierCompteNuvarisEssai();
    }
    UniChemin dossier = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurLocalQuorvel();
    dossier.AjouteComposantChemin(UniChemin(UniChaine(u"Nuvaris")));
    if (PourOrganisation()) {
        SourcesSynchroNuvaris const sources = CopieSources();
        UniChaine const identifiant = sources.identifiantCompte ? sources.identifiantCompte() : UniChaine();
        // An identifier is digits; anything else must not walk out of the folder.
        QString const texte = identifiant;
        // "1234" or "-12" becomes a sub-folder; an empty text or "../x" is refused, and the common
        // folder is returned instead.
        bool chiffres = !texte.isEmpty();
        for (QChar c : texte)
            chiffres = chiffres && (c.isDigit() || c == u'-');
        if (chiffres)
            dossier.AjouteComposantChemin(UniChemin(identifiant));
    }
    return dossier;
}

bool VerifieOuCreeDossierNuvarisCompte(bool creer)
{
    QString const dossier = DonneDossierNuvarisCompte();
    if (QFileInfo(dossier).isDir())
        return true;
    // mkpath also makes missing parents, and the folder is looked for once more before success is
    // reported. With creer false the disk is left unchanged.
    return creer && QDir().mkpath(dossier) && QFileInfo(dossier).isDir();
}

// Works outside the lock, since the steps below take it themselves. Two threads may thus check at
// the same time; the first stored result stands and both return it.
VerificationDossierSynchro VerifieDossierMetadonneesSynchro()
{
    {
        std::lock_guard<std::mutex> garde(verrouSynchro);
        if (VerificationFaite().has_value())
            return *VerificationFaite();
    }
    VerificationDossierSynchro resultat;
    if (!VerifieOuCreeDossierNuvarisCompte(true)) {
        resultat.code = 600;
        resultat.message = TexteCode(kTexteCreationImpossible, 600);
    } else {
        UniChemin fichier = DonneDossierNuvarisCompte();
        fichier.AjouteComposantChemin(UniChemin(UniChaine(u".metadonnees_synchro")));
        std::function<bool(UniChemin const &)> ouverture;
        {
            std::lock_guard<std::mutex> garde(verrouSynchro);
            ouverture = OuvertureMetadonnees();
        }
        if (!(ouverture ? ouverture(fichier) : OuvreEnAjout(fichier))) {
            resultat.code = 601;
            resultat.message = TexteCode(kTexteAccesImpossible, 601);
        } else {
            resultat.utilisable = true;
        }
    }
    std::lock_guard<std::mutex> garde(verrouSynchro);
    if (!VerificationFaite().has_value())
        VerificationFaite() = resultat;
    return *VerificationFaite();
}

bool EstDossierMetadonneesSynchroUtilisable() { return VerifieDossierMetadonneesSynchro().utilisable; }

UniChemin DonneDossierDonneesApplication()
{
    return RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
}

UniChemin DonneDossierFichiersPersonnels()
{
    ReseauIniQuorvel const *const reseau = ReseauIniQuorvel::Instance(false);
    if (reseau != nullptr) {
        UniChemin const emplacement = reseau->DonneEmplacementFichiersPersonnels();
        if (!emplacement.EstVide() && QFileInfo(QString(emplacement)).isDir())
            return emplacement;
    }
    return DonneDossierDonneesApplication();
}

UniChemin DonneDossierDefautDicosPerso()
{
    ReseauIniQuorvel const *const reseau = ReseauIniQuorvel::Instance(false);
    if (reseau != nullptr) {
        UniChemin const dossier = reseau->DonneDossierDefautDicoPerso();
        if (!dossier.EstVide() && QFileInfo(QString(dossier)).isDir())
            return dossier;
    }
    return DonneDossierDonneesApplication();
}

// Chosen afresh at each call, so the path can change during a run when the token or the setting
// does. Asking may create the cloud folder, through the folder check.
UniChemin DonneDossierFavoris()
{
    return EstSynchroFavorisEnService() ? DonneDossierNuvarisCompte() : DonneDossierFichiersPersonnels();
}

bool EstSynchroNuvarisDisponible()
{
    if (gSynchroNuvarisDisponible)
        return true;
    // Nothing is offered that could only fail: both services must be named,
    // and a network deployment may forbid the synchronisation outright.
    if (ReseauIniQuorvel const *ini = ReseauIniQuorvel::Instance(false)) {
        // Without a directive the network file does not decide, and the two configured addresses
        // do.
        ReseauIni::eEtat const etat = ini->DonnePreference(ReseauIniQuorvel::ePermettreSynchroNuvaris);
        if (etat != ReseauIni::eEtatAucuneDirective && !ReseauIni::EtatPermis(etat))
            return false;
    }
    return EstSiteWebCompteConfigure() && EstServiceNuvarisConfigure();
}

bool EstSynchroNuvarisPossible()
{
    if (gServiceNuvarisUtilisable)
        return true;
    // The token first: without an account the folder is never created.
    return JetonPresent() && EstDossierMetadonneesSynchroUtilisable();
}

bool ServiceNuvarisUtilisable() { return EstSynchroNuvarisPossible(); }

// Both answers come from one copy of the sources, and validity is asked only once a token is
// present. Neither the folder nor the test switches count here.
bool EstSessionNuvarisValide()
{
    SourcesSynchroNuvaris const sources = CopieSources();
    return sources.jetonNuvarisPresent && sources.jetonNuvarisValide && sources.jetonNuvarisPresent() &&
           sources.jetonNuvarisValide();
}

// The numbers are the kinds given to sorteActivee. The setting is read last, so it is not
// consulted while synchronisation is impossible.
bool EstSynchroFavorisEnService() { return EstSynchroNuvarisPossible() && SorteActivee(1); }
bool EstSynchroDicosPersoEnService() { return EstSynchroNuvarisPossible() && SorteActivee(2); }
bool EstSynchroJeuxDeReglagesEnService() { return EstSynchroNuvarisPossible() && SorteActivee(8); }
bool EstSynchroAlertesMasqueesEnService() { return EstSynchroNuvarisPossible() && SorteActivee(16); }

namespace synchro_nuvaris_essais {
// A stored folder check survives this change; a test that wants the new folder checked also calls
// OublieVerificationDossier. The same holds for MetsOuvertureMetadonnees.
void MetsDossierNuvarisCompte(UniChemin const &dossier)
{
    std::lock_guard<std::mutex> garde(verrouSynchro);
    DossierCompteNuvarisEssai() = dossier;
}
void MetsSynchroNuvarisDisponible(bool disponible) { gSynchroNuvarisDisponible = disponible; }
void MetsServiceNuvarisUtilisable(bool utilisable) { gServiceNuvarisUtilisable = utilisable; }
void OublieVerificationDossier()
{
    std::lock_guard<std::mutex> garde(verrouSynchro);
    VerificationFaite().reset();
}
void MetsOuvertureMetadonnees(std::function<bool(UniChemin const &fichier)> ouverture)
{
    std::lock_guard<std::mutex> garde(verrouSynchro);
    OuvertureMetadonnees() = std::move(ouverture);
}
} // namespace synchro_nuvaris_essais
