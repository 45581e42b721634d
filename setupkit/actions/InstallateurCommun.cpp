/*
 * Gathers what an installer action needs to know into the variables v, and gives the actions their
 * journal, error checks and messages. InitialiserVariables runs first: an immediate action reads
 * the session's properties, while a deferred one decodes the text of CustomActionData.
 * PasserParamEI_ED_Mettre links the two by writing v as text into the properties named after the
 * deferred actions. The network file follows the same split, staged by EI_Post_Admin and copied
 * into the installation by ED_Post_Admin.
 */
#include "setupkit/actions/InstallateurCommun.h"

#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/InstallationSilencieuse.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "setupkit/actions/EnvironnementSetupkit.h"
#include "setupkit/session/SessionInstallateur.h"

namespace {

QString Drapeau(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The six properties named after the deferred actions, in the order they are written.
constexpr char const *kProprietesDifferees[] = {
    "BRENMAR_PasserParamEI_ED_Prendre", "BRENMAR_ED_Post_Admin", "BRENMAR_ED_Post_CU",
    "BRENMAR_ED_Post_LM",               "BRENMAR_ED_Pre_CU",     "BRENMAR_ED_Pre_LM",
};

} // namespace

CDLLInstallateurCommunApp::CDLLInstallateurCommunApp(QString nomFeature_, QString nomFichierReseau_)
    : CDLLInterfaceInstallateur(std::move(nomFichierReseau_)), nomFeature(std::move(nomFeature_))
{
}

unsigned CDLLInstallateurCommunApp::DonneProprieteOctets(uint32_t h, QString const &nom, std::string &valeur)
{
    return session::DonnePropriete(h, nom.toStdString(), valeur);
}

// The length is passed explicitly, so a zero byte inside the value does not cut it short.
unsigned CDLLInstallateurCommunApp::DonneProprieteMsi(uint32_t h, QString const &nom, QString &valeur)
{
    std::string octets;
    unsigned const statut = DonneProprieteOctets(h, nom, octets);
    valeur = QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size()));
    return statut;
}

// Only the handle is checked: the record comes back unchanged, and an invalid handle empties
// valeur.
unsigned CDLLInstallateurCommunApp::FormateEnregistrementMsi(uint32_t h, QString const &enregistrement,
                                                             QString &valeur)
{
    if (!session::TrouveSession(h)) {
        valeur.clear();
        return session::kHandleInvalide;
    }
    valeur = enregistrement;
    return session::kSucces;
}

// True only when the code is 0 and no error record is pending. The record is taken before the code
// is looked at, so it is consumed with the call it belongs to. Code 0 at step 2 with a record
// still journals "Erreur #0 à 2 - " followed by the record, and answers false.
bool CDLLInstallateurCommunApp::VerifieErreurMsi(int etape, unsigned code)
{
    std::optional<std::string> const enregistrement = session::PrendsDerniereErreur();
    if (code == 0 && !enregistrement)
        return true;
    QString texte = QStringLiteral("Erreur #%1 à %2").arg(code).arg(etape);
    texte += QStringLiteral(" - ");
    if (enregistrement)
        texte += QString::fromStdString(*enregistrement);
    Journalise(texte);
    return false;
}

void CDLLInstallateurCommunApp::InitialiserVariables(uint32_t hInstall_, bool forcerImmediat)
{
    // Set before the first read, because VerifieErreurMsi journals through this handle.
    hInstall = hInstall_;
    QString ei;
    VerifieErreurMsi(0, DonneProprieteMsi(hInstall, QStringLiteral("BRENMAR_EI"), ei));
    QString resume;
    if (!ei.isEmpty() || forcerImmediat) {
        // Only the exact text "1" counts as true; an empty value, "0" or "true" gives false. A
        // read error is journalled and the remaining properties are still read.
        auto drapeau = [&](char const *nom) {
            QString valeur;
            VerifieErreurMsi(0, DonneProprieteMsi(hInstall, QString::fromLatin1(nom), valeur));
            return valeur == QLatin1String("1");
        };
        v.INS = drapeau("BRENMAR_INS");
        v.MAJ = drapeau("BRENMAR_MAJ");
        v.DES = drapeau("BRENMAR_DES");
        v.SEQ = drapeau("BRENMAR_SEQ");
        VerifieErreurMsi(0, DonneProprieteMsi(hInstall, QStringLiteral("ProductVersion"), v.ProductVersion));
        v.PtAdm = VerifierSiJeSuisInstallationAdministrative();
        v.EstReinstallAll = EstReinstallAll();
        DetermineSilence();
        DetermineDossierInstallation();
        // The staging folder of the network ini, private to the invoking user:
        // the shared temporary folder would let another user plant the file
        // that the machine action copies into the installation.
        v.TMPDIR = setupkit::DossierPriveInstallation();
        resume = QStringLiteral("InitialiserVariables -- EI --");
    } else {
        std::string texte;
        if (!VerifieErreurMsi(0, DonneProprieteOctets(hInstall, QStringLiteral("CustomActionData"), texte)))
            return;
        // The staging folder is not computed in this branch: DossierPriveInstallation uses the
        // effective uid, so an action running as root would name the folder ending in "-0/" and
        // not the one the invoking user filled.
        setupkit::LisParametres(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())), v);
        resume = QStringLiteral("InitialiserVariables -- ED --");
    }
    resume += QStringLiteral("\r\nINS=") + Drapeau(v.INS) + QStringLiteral(",MAJ=") + Drapeau(v.MAJ) +
              QStringLiteral(",DES=") + Drapeau(v.DES) + QStringLiteral("\r\nSIL=") + Drapeau(v.SIL) +
              QStringLiteral("\r\nINSDIR=") + v.INSDIR + QStringLiteral("\r\nTMPDIR=") + v.TMPDIR +
              QStringLiteral("\r\nÉlevé=") + Drapeau(RoutinesVista::DonneEstEleve()) + QStringLiteral("\r\nSEQ=") +
              Drapeau(v.SEQ) + QStringLiteral("\r\nProductVersion=") + v.ProductVersion +
              QStringLiteral("\r\nVerifierSiJeSuisInstallationAdministrative=") + Drapeau(v.PtAdm) +
              QStringLiteral("\r\nEstReinstallAll=") + Drapeau(v.EstReinstallAll);
    Journalise(resume);
}

void CDLLInstallateurCommunApp::DetermineSilence()
{
    QString texte;
    VerifieErreurMsi(301, DonneProprieteMsi(hInstall, QStringLiteral("UILevel"), texte));
    bool ok = false;
    int const n = texte.trimmed().toInt(&ok);
    // Silent means level 2 exactly: " 2 " is trimmed and accepted, while "3", an empty text or one
    // that is not a number gives false.
    v.SIL = ok && n == 2;
    Journalise(QStringLiteral("UILevel = %1, donc silencieux=%2").arg(texte).arg(v.SIL ? 1 : 0));
    // This setting reaches beyond the object; EI_Post_Admin takes it away again at the end of the
    // immediate part.
    InstallationSilencieuse::MetsSilencieuxForcayPourCompteCourant(v.SIL);
}

bool CDLLInstallateurCommunApp::VerifierSiJeSuisInstallationAdministrative()
{
    QString paquet;
    VerifieErreurMsi(0, DonneProprieteMsi(hInstall, QStringLiteral("OriginalDatabase"), paquet));
    // Starting from 0, a read that leaves the count untouched answers "not administrative".
    int nombreMots = 0;
    VerifieErreurMsi(0, session::DonneNombreMots(hInstall, nombreMots));
    // An administrative image holds its files uncompressed (word count 4 or 5).
    bool const administrative = nombreMots == 4 || nombreMots == 5;
    Journalise(administrative ? QStringLiteral("VerifierSiJeSuisInstallationAdministrative - MSI décompressé")
                              : QStringLiteral("VerifierSiJeSuisInstallationAdministrative - MSI original"));
    return administrative;
}

bool CDLLInstallateurCommunApp::EstReinstallAll()
{
    QString mode;
    VerifieErreurMsi(0, DonneProprieteMsi(hInstall, QStringLiteral("REINSTALLMODE"), mode));
    // The mode's letters are not examined: any text that is not empty counts, "omus" as much as
    // "p".
    return !mode.isEmpty();
}

// ALLUSERS is only journalled. The answer is true whatever its value, so EI_Pre as defined here
// does not make Execute write BRENMAR_CONTINUER.
bool CDLLInstallateurCommunApp::VerifieAllUsers()
{
    QString tous;
    VerifieErreurMsi(0, DonneProprieteMsi(hInstall, QStringLiteral("ALLUSERS"), tous));
    if (tous == QLatin1String("1"))
        Journalise(QStringLiteral("ALLUSERS==1"));
    else
        Journalise(QStringLiteral("ATTENTION ! ALLUSERS= %1").arg(tous));
    return true;
}

bool CDLLInstallateurCommunApp::EI_Pre()
{
    return VerifieAllUsers();
}

// Stages the network file on an installation only, but lifts the forced silence in every case,
// hence its place outside the condition. ExtraisFichierReseau returns nothing and journals its own
// failures, so they do not change the answer.
bool CDLLInstallateurCommunApp::EI_Post_Admin()
{
    if (v.INS)
        ExtraisFichierReseau();
    InstallationSilencieuse::EnleveSilencieuxForcayPourCompteCourant();
    return true;
}

// Does the same work as EI_Post_Admin; the exported actions differ in that Execute tests the
// answer of this one.
bool CDLLInstallateurCommunApp::EI_Post()
{
    return EI_Post_Admin();
}

// Second half of the network file's path: it needs the file that ExtraisFichierReseau left in
// v.TMPDIR, so EI_Post_Admin must have run before with INS set.
void CDLLInstallateurCommunApp::ED_Post_Admin()
{
    if (v.INS)
        CopieFichierReseau();
}

void CDLLInstallateurCommunApp::Journalise(QString const &texte)
{
    // The text is appended after arg() has replaced the product's name, so a "%1" inside a path
    // being journalled is left alone.
    QString const ligne = QStringLiteral("BRENMAR %1 -- ").arg(nomProd) + texte;
    session::TraiteMessage(hInstall, session::kMessageInformation, ligne.toStdString());
}

// The complement follows the text after a blank line, and the answer is that of TraiteMessage.
int CDLLInstallateurCommunApp::AfficheMessage(int typeMessage, QString const &texte, QString const &complement)
{
    return session::TraiteMessage(hInstall, typeMessage, (texte + QStringLiteral("\n\n") + complement).toStdString());
}

int CDLLInstallateurCommunApp::AfficheMessage(int typeMessage, QString const &texte)
{
    return session::TraiteMessage(hInstall, typeMessage, texte.toStdString());
}

// Writes the same text under each name, since a deferred action receives only its own property, as
// CustomActionData. v must be complete by now: later changes do not reach the text. A property
// that cannot be written is journalled and the others are still tried.
void CDLLInstallateurCommunApp::PasserParamEI_ED_Mettre()
{
    std::string const texte = setupkit::EcrisParametres(v).toStdString();
    for (char const *nom : kProprietesDifferees)
        VerifieErreurMsi(0, session::MetsPropriete(hInstall, nom, texte));
}

void CDLLInstallateurCommunApp::EcrisTraceRegistre()
{
    // Built in one pass: a folder holding "%8" or "%13" stays as it is (a
    // replacement of the placeholders in turn would rewrite them).
    QString const trace =
        QStringLiteral("type=") + QString::number(type) + QStringLiteral(";inst=") + Drapeau(v.INS) +
        QStringLiteral(";maj=") + Drapeau(v.MAJ) + QStringLiteral(";des=") + Drapeau(v.DES) + QStringLiteral(";sil=") +
        Drapeau(v.SIL) + QStringLiteral(";seq=") + Drapeau(v.SEQ) + QStringLiteral(";chemin=") + v.INSDIR +
        QStringLiteral(";dossiertemp=") + v.TMPDIR + QStringLiteral(";nomProd=") + nomProd +
        QStringLiteral(";nomFeature=") + nomFeature + QStringLiteral(";PtAdm=") + Drapeau(v.PtAdm) +
        QStringLiteral(";reinstallMode=") + Drapeau(v.EstReinstallAll) + QStringLiteral(";dateTrace=") +
        setupkit::Maintenant().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
        QStringLiteral(";versionDLLInstallateur=") + v.ProductVersion;
    // The value is stored under the product's name, so a later action of the same product replaces
    // its trace and leaves those of other products. A failed write is only journalled.
    PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleProduit(false), eModeDirect, eAccesLectureEcriture,
                           QSettings::NativeFormat);
    if (!prefs.Mets(UniChaine(QStringLiteral("Installation/") + nomProd + QStringLiteral("/TraceMSICustomAction")),
                    QVariant(trace)))
        Journalise(QStringLiteral("Impossible d'écrire la trace TraceMSICustomAction"));
}
