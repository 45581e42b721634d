/*
 * Keeps the profile's hidden alerts and their JSON file in step, and merges in what the cloud
 * sends. Edits go to the profile first, then through SauvegardeEtMarque to the file and the
 * record's modified mark. Received content takes the other way: it is checked, merged if need be,
 * written to the file and only then loaded into the profile. The flag illisible links these paths:
 * it says that the file on disk did not read, and Sauvegarde then keeps that file aside before
 * writing.
 */
#include "Quorvel/cloud-sync/DocumentAlertesMasquees.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"

namespace {

// Built at the first call and kept until the program ends.
DJournalisation const &Journal()
{
    static DJournalisation const journal(u"AlertesMasquees");
    return journal;
}

void Note(eNiveauJournal niveau, QString const &texte)
{
    Journalisation::AjouteEntree(Journal(), niveau, texte.toUtf8().constData());
}

// A stream over a copy of the bytes, set back to its start for reading. Callers make a new one for
// each parse, since reading moves the position. The extra byte keeps the size asked for above zero
// when the content is empty.
nbk::TamponMemoire Flux(QByteArray const &octets)
{
    nbk::TamponMemoire flux(static_cast<uint64_t>(octets.size()) + 1);
    if (!octets.isEmpty())
        flux.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
    flux.PositionneAuDebut();
    return flux;
}

QByteArray Octets(nbk::TamponMemoire const &flux)
{
    auto const *octets = reinterpret_cast<char const *>(flux.PreteDonneesBrutes());
    // The bytes are copied, so the result does not depend on the stream. A stream without data
    // gives an empty array.
    return octets != nullptr ? QByteArray(octets, static_cast<qsizetype>(flux.Taille())) : QByteArray();
}

// A file the profile could read; empty when there is none or it is no file.
std::optional<QByteArray> LisSiFichier(QString const &chemin)
{
    QFileInfo const info(chemin);
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    // The same limit as for received content. An empty file is not a failure: it gives a present
    // value of zero bytes, which Sauvegarde tests apart.
    if (info.size() > synchro::kTailleMaxContenuNuvaris)
        return std::nullopt;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The file written: a link is followed so that the link stays.
QString CibleEcriture(QString const &chemin)
{
    QFileInfo const info(chemin);
    if (info.isSymLink()) {
        // The target is given even when it does not exist, so writing through a dangling link
        // creates the file it points to.
        QString const cible = info.symLinkTarget();
        if (!cible.isEmpty())
            return cible;
    }
    return chemin;
}

// Either the whole content takes the file's place or the former file stays: the bytes go to a
// temporary file until commit().
bool Ecris(QString const &chemin, QByteArray const &octets)
{
    QSaveFile f(CibleEcriture(chemin));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(octets) != octets.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

// The name is the last part of the path, and DeplaceDans uses it again to build the new path. The
// context must already be able to give its profile, since Ouvre fills it here.
DocumentAlertesMasquees::DocumentAlertesMasquees(ContextePerso &contexte_, UniChemin const &chemin_)
    : synchro::DocumentNuvaris(chemin_, UniChaine(QFileInfo(QString(chemin_)).fileName()), kTypeNuvaris),
      contexte(contexte_)
{
    Ouvre();
}

DocumentAlertesMasquees::~DocumentAlertesMasquees() = default;

Profil &DocumentAlertesMasquees::DonneProfil() const { return contexte.DonneProfil(); }

// "mots.json" gives "mots.json.bak", in the same folder.
UniChemin DocumentAlertesMasquees::DonneCheminCopie() const { return UniChemin(QString(chemin) + QStringLiteral(".bak")); }

void DocumentAlertesMasquees::Ouvre()
{
    Profil &profil = DonneProfil();
    profil.MetsUtiliseFichierProfil(false);
    QString const fichier(chemin);
    // exists() follows links and is false for a dangling one. The second test sends that case to
    // the unreadable branch, so that it is not taken for a first run with an import.
    if (!QFileInfo::exists(fichier) && !QFileInfo(fichier).isSymLink()) {
        profil.ImporteProfilPreQ11();
        Sauvegarde();
        return;
    }
    std::optional<QByteArray> const octets = LisSiFichier(fichier);
    if (!octets) {
        // From here the profile's words do not come from the file, and Sauvegarde must keep the
        // file aside before it replaces it.
        illisible = true;
        Note(NiveauErreur, QStringLiteral("« %1 » ne peut être lu").arg(fichier));
        return;
    }
    // Read into a scratch copy of the words first: a damaged file must not
    // leave half of it in the profile.
    try {
        nbk::TamponMemoire essai = Flux(*octets);
        profil.DeserialiseJSON(essai);
        nbk::TamponMemoire flux = Flux(*octets);
        profil.InitialiseJSON(flux);
    } catch (...) {
        illisible = true;
        Note(NiveauErreur, QStringLiteral("« %1 » n’est pas un document des alertes masquées").arg(fichier));
    }
}

// True for a link to a regular file too; false for a folder or a dangling link.
bool DocumentAlertesMasquees::FichierExiste() const { return QFileInfo(QString(chemin)).isFile(); }

// Writes the profile's words, handing the old file to the serialiser so that its other members can
// be carried over. False means that the file was not replaced. The modified mark is not touched:
// see SauvegardeEtMarque.
bool DocumentAlertesMasquees::Sauvegarde()
{
    QString const fichier(chemin);
    Profil const &profil = DonneProfil();
    std::optional<QByteArray> ancien;
    if (illisible) {
        // Never written over before it is kept.
        QString const copie(DonneCheminCopie());
        // QFile::copy() refuses a target that exists, so the former copy goes first. Only the
        // latest unreadable file is kept.
        QFile::remove(copie);
        if (!QFileInfo(fichier).isFile() || !QFile::copy(fichier, copie)) {
            Note(NiveauErreur, QStringLiteral("« %1 » illisible n’a pu être gardé : rien n’est écrit").arg(fichier));
            return false;
        }
        Note(NiveauInfo, QStringLiteral("« %1 » illisible gardé sous « %2 »").arg(fichier, copie));
        // Cleared as soon as the copy exists. In this branch ancien stays unset, so the damaged
        // content is not given to the serialiser and the words are written alone.
        illisible = false;
    } else {
        ancien = LisSiFichier(fichier);
    }
    nbk::TamponMemoire sortie;
    try {
        if (ancien && !ancien->isEmpty()) {
            nbk::TamponMemoire entree = Flux(*ancien);
            profil.SerialiseJSON(sortie, entree);
        } else {
            profil.SerialiseJSON(sortie);
        }
    } catch (...) {
        // The old file's members could not be read back: the words alone.
        sortie = nbk::TamponMemoire();
        try {
            profil.SerialiseJSON(sortie);
        } catch (...) {
            Note(NiveauErreur, QStringLiteral("« %1 » : les alertes masquées ne peuvent être écrites").arg(fichier));
            return false;
        }
    }
    if (!Ecris(fichier, Octets(sortie))) {
        Note(NiveauErreur, QStringLiteral("« %1 » n’a pu être écrit").arg(fichier));
        return false;
    }
    return true;
}

// The mark is set only once the file is written, so a failed save leaves the record as it was.
// PrendsDonnees reads this mark to choose between merging and replacing.
bool DocumentAlertesMasquees::SauvegardeEtMarque()
{
    if (!Sauvegarde())
        return false;
    if (metadonnees)
        metadonnees->MetsEstModifiay(true);
    return true;
}

void DocumentAlertesMasquees::DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const
{
    DonneProfil().DonneLesMotsTus(mots);
}

bool DocumentAlertesMasquees::ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots)
{
    bool const pris = DonneProfil().ListeMotsTusModifiee(mots);
    // Saved and announced even when the profile returned false; the caller gets true only if both
    // steps succeeded.
    bool const sauve = SauvegardeEtMarque();
    // The list is the settings panel's: the open correctors learn of it here,
    // since no corrector made the change.
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(kNotificationAlertesMasqueesOntChangay));
    return sauve && pris;
}

bool DocumentAlertesMasquees::AjouteMotsTus(MotsTexte const &mots, CtrlCorr *ctrl)
{
    // An empty request neither writes the file nor marks the record, so it causes no push.
    if (mots.empty())
        return false;
    bool const pris = DonneProfil().AjouteMotsTus(mots, ctrl);
    // The save stands first in the test: the other way round, a false from the profile would skip
    // it.
    return SauvegardeEtMarque() && pris;
}

bool DocumentAlertesMasquees::EnleveMotsTus(MotsTexte const &mots, CtrlCorr *ctrl)
{
    if (mots.empty())
        return false;
    bool const pris = DonneProfil().EnleveMotsTus(mots, ctrl);
    // Same order as in AjouteMotsTus, for the same reason.
    return SauvegardeEtMarque() && pris;
}

// Takes the cloud's content. Without local changes the received bytes become the file as they are;
// with some, they are merged with the local file against the archive, the last content received.
// Each false comes before the local file is replaced, so the caller can treat it as nothing taken.
bool DocumentAlertesMasquees::PrendsDonnees(QByteArray const &donnees)
{
    QString const fichier(chemin);
    Profil &profil = DonneProfil();
    if (donnees.size() > synchro::kTailleMaxContenuNuvaris) {
        synchro::TraceSynchro(QStringLiteral("[Synchro] [DocumentAlertesMasquees::PrendsDonnees()] Contenu trop grand"));
        return false;
    }
    // Nothing is replaced by content that is not the profile's document.
    try {
        nbk::TamponMemoire essai = Flux(donnees);
        profil.DeserialiseJSON(essai);
    } catch (...) {
        synchro::TraceSynchro(
            QStringLiteral("[Synchro] [DocumentAlertesMasquees::PrendsDonnees()] Contenu reçu illisible"));
        return false;
    }
    QByteArray resultat = donnees;
    std::optional<QByteArray> const local = LisSiFichier(fichier);
    // A merge needs a local file that reads and has changes to keep; otherwise the received
    // content stands alone.
    if (metadonnees && metadonnees->EstModifiay() && local && !illisible) {
        std::optional<QByteArray> const archive = LisSiFichier(QString(cheminArchive));
        // Without an archive the ancestor is an empty stream.
        nbk::TamponMemoire ancetre = Flux(archive.value_or(QByteArray()));
        nbk::TamponMemoire premier = Flux(*local);
        nbk::TamponMemoire second = Flux(donnees);
        nbk::TamponMemoire sortie;
        bool fusionne = false;
        try {
            fusionne = profil.FusionneJSON(ancetre, premier, second, sortie);
        } catch (...) {
            fusionne = false;
        }
        if (!fusionne) {
            synchro::TraceSynchro(
                QStringLiteral("[Synchro] [DocumentAlertesMasquees::PrendsDonnees()] Fusion impossible"));
            return false;
        }
        resultat = Octets(sortie);
    }
    if (!Ecris(fichier, resultat)) {
        synchro::TraceSynchro(QStringLiteral("[Synchro] [DocumentAlertesMasquees::PrendsDonnees()] Écriture impossible"));
        return false;
    }
    illisible = false;
    // Reset only after the write succeeded: a failed write has already returned, with the
    // profile's words still in place.
    profil.Raz();
    try {
        nbk::TamponMemoire flux = Flux(resultat);
        profil.InitialiseJSON(flux);
    } catch (...) {
        // Checked above; a merge the profile wrote reads back.
    }
    // The archive gets the received bytes, not the merged ones. It is the ancestor of the next
    // merge, and local changes stored in it would pass for content the cloud already had. A
    // failure here is only traced, since the file and the profile are already up to date.
    if (!MetsArchive(donnees))
        synchro::TraceSynchro(QStringLiteral("[Synchro] Archive impossible à écrire: ") + QString(cheminArchive));
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(kNotificationAlertesMasqueesOntChangay));
    return true;
}

// Merges another copy that shares no history with the local file, hence the form of FusionneJSON
// without an ancestor. Neither the archive nor the modified mark is touched: which copy is kept is
// not known here, so both are left to the caller.
bool DocumentAlertesMasquees::AjouteCopie(QByteArray const &autre)
{
    QString const fichier(chemin);
    Profil &profil = DonneProfil();
    if (autre.size() > synchro::kTailleMaxContenuNuvaris)
        return false;
    try {
        nbk::TamponMemoire essai = Flux(autre);
        profil.DeserialiseJSON(essai);
    } catch (...) {
        synchro::TraceSynchro(
            QStringLiteral("[Synchro] [DocumentAlertesMasquees::AjouteCopie()] Contenu reçu illisible"));
        return false;
    }
    // A local file that did not read is kept aside before anything replaces
    // it; the words the profile holds stand for it.
    if (illisible || !QFileInfo(fichier).isFile())
        if (!Sauvegarde())
            return false;
    // Read after the save above, which may just have created the file. The merge works on the file
    // and not on the profile alone.
    std::optional<QByteArray> const local = LisSiFichier(fichier);
    if (!local)
        return false;
    nbk::TamponMemoire premier = Flux(*local);
    nbk::TamponMemoire second = Flux(autre);
    nbk::TamponMemoire sortie;
    bool fusionne = false;
    try {
        fusionne = profil.FusionneJSON(premier, second, sortie);
    } catch (...) {
        fusionne = false;
    }
    QByteArray const resultat = Octets(sortie);
    // The order matters: the output of a failed merge must not reach the file.
    if (!fusionne || !Ecris(fichier, resultat)) {
        synchro::TraceSynchro(QStringLiteral("[Synchro] [DocumentAlertesMasquees::AjouteCopie()] Fusion impossible"));
        return false;
    }
    profil.Raz();
    try {
        nbk::TamponMemoire flux = Flux(resultat);
        profil.InitialiseJSON(flux);
    } catch (...) {
        // The profile wrote it: it reads back.
    }
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(kNotificationAlertesMasqueesOntChangay));
    return true;
}

// Brings the source file into the target. True also when there is nothing to bring: same path, or
// no source file. When both exist, the target goes first into the merge and receives the result.
bool RassembleAlertesMasquees(Profil const &profil, QString const &source, QString const &cible)
{
    if (source == cible || !QFileInfo(source).isFile())
        return true;
    // A plain rename is enough when the target is free; copying then removing serves where
    // renaming fails, as it can between two volumes. A dangling link is not a free target: it goes
    // on to the reads below and gives false.
    if (!QFileInfo::exists(cible) && !QFileInfo(cible).isSymLink())
        return RoutinesFichier::RenommeFichier(UniChaine(source), UniChaine(cible)) ||
               (QFile::copy(source, cible) && QFile::remove(source));
    std::optional<QByteArray> const a = LisSiFichier(cible);
    std::optional<QByteArray> const b = LisSiFichier(source);
    if (!a || !b)
        return false;
    nbk::TamponMemoire premier = Flux(*a);
    nbk::TamponMemoire second = Flux(*b);
    nbk::TamponMemoire sortie;
    bool fusionne = false;
    try {
        fusionne = profil.FusionneJSON(premier, second, sortie);
    } catch (...) {
        fusionne = false;
    }
    if (!fusionne || !Ecris(cible, Octets(sortie)))
        return false;
    // The source goes last, once the target holds the words of both: a failure before this leaves
    // the two files in place.
    QFile::remove(source);
    return true;
}

// Moves the document to another folder under the same name, joining it with a file already there.
// The document's path changes only after the files are gathered, so a failure leaves it on the old
// one.
bool DocumentAlertesMasquees::DeplaceDans(UniChemin const &dossier)
{
    QString const source(chemin);
    QString const cible = QString(dossier) + QLatin1Char('/') + QString(nom);
    if (source == cible)
        return true;
    // The words the profile holds now reach the file first.
    if (!illisible && QFileInfo(source).isFile())
        Sauvegarde();
    QDir().mkpath(QString(dossier));
    if (!RassembleAlertesMasquees(DonneProfil(), source, cible)) {
        Note(NiveauErreur, QStringLiteral("« %1 » n’a pu rejoindre « %2 »").arg(source, cible));
        return false;
    }
    MetsChemin(UniChemin(cible));
    MetsNomArchive(nom);
    Profil &profil = DonneProfil();
    // Read again because the target may now hold words that came from the other file and that the
    // profile lacks.
    if (std::optional<QByteArray> const octets = LisSiFichier(cible)) {
        try {
            nbk::TamponMemoire essai = Flux(*octets);
            profil.DeserialiseJSON(essai);
            // After the trial parse, so that content that does not read leaves the profile's words
            // alone.
            profil.Raz();
            nbk::TamponMemoire flux = Flux(*octets);
            profil.InitialiseJSON(flux);
            illisible = false;
        } catch (...) {
            // The next Sauvegarde will keep this file aside before writing.
            illisible = true;
        }
    }
    return true;
}
