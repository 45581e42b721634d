// The managers' side of the synchronisation: the deleted list, the moves into
// and out of the cloud folder, the matching of what the service sends with
// the local documents, and the sending of changed files.

#include <algorithm>
#include <chrono>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/FichiersJsonDocuments.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/RoutinesDossiers.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/readers/FusionInfosDicos.h"

namespace {

using Document = GestionnaireDocumentsPersonnels::Document;
using Documents = GestionnaireDocumentsPersonnels::Documents;

// An empty path counts as absent and never reaches the file system, so callers can test a path
// they failed to build.
bool Existe(UniChemin const &chemin)
{
    return !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
}

void Trace(char const *operation, QString const &message)
{
    synchro::TraceSynchro(QStringLiteral("[Synchro:GestionnaireDocumentsPersonnels:%1] ")
                              .arg(QString::fromLatin1(operation)) +
                          message);
}

void TraceMeta(QString const &message)
{
    Trace("PrendsMetadonneesDocument", message);
}

// Null for a null document, for one with no cloud wrapper, and for a wrapper that holds no record
// yet, so callers test the result alone and need no check of the steps before it.
std::shared_ptr<synchro::Metadonnees> RecordDe(Document const &document)
{
    if (!document || !document->DonneDocumentNuvaris())
        return nullptr;
    return document->DonneDocumentNuvaris()->DonneMetadonnees();
}

// The identifier as the service names a document: without its dashes.
UniChaine SansTirets(nbk::ChaineN const &identifiant)
{
    // "12ab-34cd" gives "12ab34cd". The result is compared with the service's name as it stands,
    // so a difference in case is a mismatch.
    std::u16string texte = T(identifiant).Texte();
    std::erase(texte, u'-');
    return UniChaine(texte);
}

UniChaine Minuscules(UniChaine const &texte)
{
    return UniChaine(QString(texte).toLower());
}

// Whether the path, once its folder is resolved (links included), lies
// directly in the cloud folder.
bool DansDossierNuvaris(UniChemin const &chemin, UniChemin const &dossier)
{
    // The parent is resolved rather than the file itself, because the file may not exist yet. A
    // link in the last component is therefore not followed here, and the caller has to test for
    // one itself.
    QFileInfo const fichier{QString(chemin)};
    QString const parent = QFileInfo(fichier.absolutePath()).canonicalFilePath();
    QString const nuage = QFileInfo(QString(dossier)).canonicalFilePath();
    // canonicalFilePath gives an empty text for a folder that does not exist. Without the two
    // emptiness tests, two missing folders would compare equal and the path would be accepted.
    return !parent.isEmpty() && !nuage.isEmpty() && parent == nuage && fichier.fileName() != QStringLiteral("..") &&
           fichier.fileName() != QStringLiteral(".");
}

int64_t MaintenantMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// ---- Settings and folders ----

bool GestionnaireDocumentsPersonnels::PermetSynchroDocuments() const
{
    // Two switches must agree: the kind's own EstSynchroActive and the setting of the document
    // lists. With no settings object the answer is no.
    IReglagesListesDocuments *reglages = DonneReglagesListesDocuments();
    return EstSynchroActive() && reglages != nullptr && reglages->SynchroniseDocumentsActuels();
}

std::vector<UniChemin> GestionnaireDocumentsPersonnels::DonneDossiersDocuments() const
{
    // The order is personal files, default data folder, cloud folder. A folder that is not known
    // is left out, so a position in the result does not tell which folder it is; equal folders are
    // not merged.
    std::vector<UniChemin> dossiers;
    for (UniChemin const &dossier : {DonneDossierFichiersPersonnels(), DonneDossierDonneesDefaut(),
                                     DonneDossierNuvarisCompte()})
        if (!dossier.EstVide())
            dossiers.push_back(dossier);
    return dossiers;
}

void GestionnaireDocumentsPersonnels::SignaleChangementDocuments() const
{
    if (Appli *appli = Appli::Instance())
        appli->MetsAJourFenDicoPersoSiOuverte(static_cast<unsigned int>(DonneTypeNuvaris()));
}

// The iterator belongs to the list passed in and dies when that list changes, so copy the document
// out of it before erasing. An empty guid would match the first document that has none; rule it
// out separately where that matters, as RetireDocumentNuvaris does.
GestionnaireDocumentsPersonnels::Documents::const_iterator
GestionnaireDocumentsPersonnels::TrouveDocumentPourGuid(Documents const &liste, UniChaine const &guid)
{
    return std::find_if(liste.begin(), liste.end(),
                        [&](Document const &document) { return document && document->DonneGuid() == guid; });
}

// ---- The cloud folder's road ----

Document GestionnaireDocumentsPersonnels::AjouteDocumentDansDossierNuvaris(UniChemin const &chemin, UniChaine *erreur,
                                                                           bool deplace)
{
    // The kind chooses the target name. If a file already stands at that target, nothing is moved
    // or copied and the existing file is the one registered.
    UniChemin const cible = DonneCheminNouveauDocument(chemin, DonneDossierNuvarisCompte());
    if (!Existe(chemin) || cible.EstVide())
        return {};
    // These record what really succeeded, so the undo below touches a file only if this call put
    // it there. With a target that existed before, both stay false and a refusal leaves that file
    // alone.
    bool deplacay = false;
    bool copiay = false;
    if (!Existe(cible)) {
        if (deplace)
            deplacay = RoutinesFichier::RenommeFichier(chemin, cible);
        else
            copiay = RoutinesFichier::CopieFichier(chemin, cible);
    }
    if (Document const document = AjouteDocument(cible, nbk::ChaineN(), erreur, true))
        return document;
    // The kind refused the file: the file system as it was found.
    if (deplacay)
        RoutinesFichier::RenommeFichier(cible, chemin);
    else if (copiay)
        RoutinesFichier::DetruisFichier(cible, 3);
    return {};
}

void GestionnaireDocumentsPersonnels::AjouteDocumentsDossierNuvaris()
{
    UniChemin const dossier = DonneDossierNuvarisCompte();
    if (dossier.EstVide() || !RoutinesFichier::EstDossier(dossier, false))
        return;
    UniChaine const extension = Minuscules(DonneExtension());
    // The paths are gathered first and registered after the walk, so that adding documents does
    // not happen while the folder is being enumerated.
    std::vector<UniChemin> fichiers;
    unsigned int budget = 100000;
    nbk::PourChaqueFichier(dossier, budget, [&](UniChemin const &nom) {
        if (Minuscules(nom.DonneExtension()) == extension)
            fichiers.push_back(dossier.DonneChaineEnAjoutantComposantChemin(nom));
    });
    for (UniChemin const &fichier : fichiers) {
        // Files that already have a document are passed over, which lets this pass be repeated. A
        // subfolder whose name ends in the extension is passed over too.
        if (ContientDocumentPourChemin(fichier) || RoutinesFichier::EstDossier(fichier, false))
            continue;
        // Each file has its own error text, which is dropped: one refused file does not stop the
        // rest.
        UniChaine erreur;
        AjouteDocument(fichier, nbk::ChaineN(), &erreur, true);
    }
}

Document GestionnaireDocumentsPersonnels::CreeNouveauDocumentDansDossierNuvaris(UniChaine *erreur)
{
    nbk::ChaineN identifiant;
    return AjouteNouveauDocument(DonneDossierNuvarisCompte(), identifiant, erreur, true);
}

// ---- The deleted list ----

void GestionnaireDocumentsPersonnels::MarqueDocumentDetruit(UniChaine const &guid)
{
    // The first record with the guid is marked and its document joins documentsDetruits; nothing
    // is taken out of documents here. The mark is what AppliqueMisesAJour later looks at to finish
    // the deletion, and what OublieDocumentNuvaris needs to drop the record.
    Documents const copie = documents;
    for (Document const &document : copie) {
        std::shared_ptr<synchro::Metadonnees> const m = RecordDe(document);
        if (!m || m->DonneGuid() != guid)
            continue;
        m->MetsEstSupprimay(true);
        documentsDetruits.push_back(document);
        return;
    }
}

void GestionnaireDocumentsPersonnels::SupprimeDefinitivement(Document const &document, bool supprimeFichiers)
{
    if (!document || !document->DonneDocumentNuvaris())
        return;
    // Holds the wrapper for the whole call, whatever happens to the document's own pointer
    // meanwhile.
    std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = document->DonneDocumentNuvaris();
    if (supprimeFichiers)
        for (UniChemin const &extension : DonneExtensionsAcceptees()) {
            // The extension is swapped on the same base name, so files that sit beside the
            // document under another accepted extension go with it.
            UniChemin const fichier =
                document->DonneChemin().DonneChaineEnEnlevantExtension().DonneChaineEnAjoutantExtension(extension);
            // The recycle bin is tried first; outright deletion is the fallback when the bin
            // refuses the file.
            if (Existe(fichier) && !RoutinesFichier::EnvoyerFichierALaCorbeille(fichier, 3))
                RoutinesFichier::DetruisFichier(fichier, 3);
        }
    // The archive goes only for a shared document. This must come before OublieMetadonnees, since
    // the test reads the record that the next call gives up.
    if (nuage->DonneMetadonnees() && nuage->DonneMetadonnees()->EstPartageay())
        nuage->DetruisArchive();
    nuage->OublieMetadonnees();
}

void GestionnaireDocumentsPersonnels::RetireDocumentNuvaris(UniChaine const &guid)
{
    auto const trouve = TrouveDocumentPourGuid(documents, guid);
    if (trouve != documents.end() && !guid.EstVide()) {
        // A copy of the shared pointer: erasing from documents invalidates the iterator, and the
        // identifier is still needed after that to remove the stored information.
        Document const document = *trouve;
        DetruisFichiersDocument(document, true);
        std::erase(documents, document);
        DonneInformationsDocuments().Retire(document->DonneIdentifiant());
    }
    // The list is saved even when no document had the guid.
    SauvegardeListe();
}

void GestionnaireDocumentsPersonnels::OublieDocumentNuvaris(UniChaine const &guid)
{
    auto const trouve = TrouveDocumentPourGuid(documentsDetruits, guid);
    if (trouve == documentsDetruits.end())
        return;
    Document const document = *trouve;
    // The record leaves the metadata manager only while it is still marked deleted. A caller that
    // wants to clear the mark must do so after this call, as PrendsDocumentRecu does, or the old
    // record stays registered.
    if (std::shared_ptr<synchro::Metadonnees> const m = RecordDe(document); m && m->EstSupprimay())
        synchro::GestionnaireMetadonnees::Instance().RetireMetadonnees(m);
    std::erase(documentsDetruits, document);
}

// ---- Into and out of the cloud folder ----

bool GestionnaireDocumentsPersonnels::PlaceDansDossierNuvaris(Document &document)
{
    // The reference is both input and output: after a move it points to the reopened document, and
    // a false return means it is null. True does not prove a move, because a document already in
    // the cloud folder, one that is not personal, or a missing cloud folder leaves it as it was.
    if (!document)
        return false;
    if (document->EstPersonnel() && !document->EstDansDossierNuvaris() && !DonneDossierNuvarisCompte().EstVide()) {
        // Name, identifier and path are copied now because the document is removed from the
        // manager below and the rest works from these values alone.
        UniChaine const nom = document->DonneNom();
        nbk::ChaineN const identifiant = document->DonneIdentifiant();
        UniChemin const ancien = document->DonneChemin();
        if (!SupprimeDocument(identifiant, false)) {
            document.reset();
            return false;
        }
        UniChaine erreur;
        document = OuvreDocumentDepuis(ancien, &erreur, true, true);
        // A fresh document under the old name replaces the lost one only if the old file is really
        // gone. If the file is still there but could not be reopened, no empty substitute is made
        // for it.
        if (!document && !Existe(ancien)) {
            nbk::ChaineN nouveau;
            document = AjouteNouveauDocument(DonneDossierNuvarisCompte(), nouveau, &erreur, true);
            if (document)
                document->Renomme(nom, &erreur);
        }
    }
    // Stored under the identifier the document has now, which may differ from the one it came in
    // with. This also runs when nothing had to move, so the stored guid is brought into line each
    // time.
    if (document)
        DonneInformationsDocuments().MetsGuid(document->DonneIdentifiant(), document->DonneGuid());
    return static_cast<bool>(document);
}

bool GestionnaireDocumentsPersonnels::SortDuDossierNuvaris(Document const &document, Document *sorti)
{
    if (!document || !document->EstDansDossierNuvaris())
        return false;
    // A shared document is not reopened locally. It is removed, with true passed for one owned by
    // someone else and false for the user's own; sorti is left untouched on this path, so callers
    // should start it at null.
    if (std::shared_ptr<synchro::Metadonnees> const m = RecordDe(document); m && m->EstPartageay())
        return SupprimeDocument(document->DonneIdentifiant(), !m->EstProprietaire());
    UniChaine const nom = document->DonneNom();
    nbk::ChaineN const identifiant = document->DonneIdentifiant();
    UniChemin const ancien = document->DonneChemin();
    Document nouveau;
    if (SupprimeDocument(identifiant, false)) {
        UniChaine erreur;
        nouveau = OuvreDocumentDepuis(ancien, &erreur, false, true);
        if (!erreur.EstVide())
            Journalisation::AjouteEntree(fichiers_json_documents::Journal(), NiveauErreur,
                                         (QStringLiteral("erreur 111:") + QString(erreur)).toUtf8().constData());
        // As on the way in, a blank document takes the old name only when the old file no longer
        // exists.
        if (!nouveau && !Existe(ancien)) {
            nouveau = CreeNouveauDocumentDansDossierPerso(&erreur);
            if (nouveau)
                nouveau->Renomme(nom, &erreur);
        }
    }
    // The guid is cleared under the identifier the document had in the cloud, whatever the outcome
    // of the steps above.
    DonneInformationsDocuments().MetsGuid(identifiant, UniChaine());
    if (sorti != nullptr)
        *sorti = nouveau;
    return static_cast<bool>(nouveau);
}

bool GestionnaireDocumentsPersonnels::ActiveSynchronisationDocument(Document &document)
{
    if (!document)
        return false;
    // Kept from before the move, because PlaceDansDossierNuvaris may replace the document with one
    // that has another identifier. The keep-local mark is then cleared under both.
    nbk::ChaineN const identifiant = document->DonneIdentifiant();
    // True here means there is nothing to do, not that the document is in the cloud: inactive
    // synchronisation and a document that cannot be synchronised also end here.
    if (!EstSynchroActive() || !document->EstSynchronisable() || document->EstDansDossierNuvaris())
        return true;
    if (!PlaceDansDossierNuvaris(document))
        return false;
    // The user's choice now is the cloud: the kind's passes may take it.
    DonneInformationsDocuments().MetsGardeLocal(identifiant, false);
    DonneInformationsDocuments().MetsGardeLocal(document->DonneIdentifiant(), false);
    return true;
}

bool GestionnaireDocumentsPersonnels::DesactiveSynchronisationDocument(Document const &document)
{
    if (!document)
        return false;
    if (!document->EstDansDossierNuvaris())
        return true;
    // Read before the document leaves, since its record may no longer be there afterwards.
    bool const partage = document->EstPartageay();
    Document sorti;
    bool const garde = SortDuDossierNuvaris(document, &sorti);
    // The mark makes the choice last: ActiveSynchronisation passes over a marked document, and
    // PrendsMetadonneesDocument gives a received one of the same name a document of its own.
    if (garde && sorti)
        DonneInformationsDocuments().MetsGardeLocal(sorti->DonneIdentifiant(), true);
    // Someone else's publication is meant to go; any other must come back.
    return garde || partage;
}

void GestionnaireDocumentsPersonnels::ActiveSynchronisation()
{
    if (EstSynchroActive()) {
        // A copy, because each move removes and adds entries in documents.
        Documents const copie = documents;
        for (Document const &document : copie) {
            // Asked again for each document, so a setting switched off during the pass stops it at
            // the next one.
            if (!PermetSynchroDocuments())
                break;
            // Taken out of the cloud by the user himself: it stays out.
            if (!document->EstDansDossierNuvaris() &&
                DonneInformationsDocuments().EstGardeLocal(document->DonneIdentifiant()))
                continue;
            // A separate pointer, since PlaceDansDossierNuvaris reassigns or clears the one it is
            // given.
            Document place = document;
            PlaceDansDossierNuvaris(place);
        }
    }
    SignaleChangementDocuments();
}

void GestionnaireDocumentsPersonnels::DesactiveSynchronisation()
{
    // SortDuDossierNuvaris itself ignores documents outside the cloud folder. No keep-local mark
    // is set here, unlike in DesactiveSynchronisationDocument, so a later ActiveSynchronisation
    // can take the same documents back.
    Documents const copie = documents;
    for (Document const &document : copie)
        SortDuDossierNuvaris(document);
    SignaleChangementDocuments();
}

// Concerns documents shared by the user as well as those received from others;
// SortDuDossierNuvaris tells the two apart when it removes them.
void GestionnaireDocumentsPersonnels::OublieDonneesPartagees()
{
    Documents const copie = documents;
    for (Document const &document : copie)
        if (std::shared_ptr<synchro::Metadonnees> const m = RecordDe(document); m && m->EstPartageay())
            SortDuDossierNuvaris(document);
}

// ---- What the service sends ----

std::vector<std::shared_ptr<synchro::Metadonnees>> GestionnaireDocumentsPersonnels::DonneMetadonneesLocales() const
{
    // Deleted documents are included, after the live ones, so a deletion that is not finished yet
    // still shows its record.
    std::vector<std::shared_ptr<synchro::Metadonnees>> liste;
    for (Documents const *source : {&documents, &documentsDetruits})
        for (Document const &document : *source)
            if (std::shared_ptr<synchro::Metadonnees> m = RecordDe(document))
                liste.push_back(std::move(m));
    return liste;
}

// The pointer is borrowed from the document that owns the wrapper. A caller that may remove the
// document must first take shared ownership. Live documents are searched before deleted ones.
synchro::DocumentNuvaris *GestionnaireDocumentsPersonnels::TrouveDocumentNuvaris(UniChaine const &guid)
{
    if (guid.EstVide())
        return nullptr;
    for (Documents const *source : {&documents, &documentsDetruits})
        for (Document const &document : *source)
            if (std::shared_ptr<synchro::Metadonnees> const m = RecordDe(document); m && m->DonneGuid() == guid)
                return document->PreteDocumentNuvaris();
    return nullptr;
}

// Creates nothing: null tells PrendsDocumentRecu that the document is unknown here, and creation
// then goes through PrendsMetadonneesDocument.
synchro::DocumentNuvaris *GestionnaireDocumentsPersonnels::TrouveOuCreeDocumentNuvaris(synchro::Metadonnees const &m)
{
    Documents const copie = documents;
    for (Document const &document : copie) {
        std::shared_ptr<synchro::Metadonnees> const local = RecordDe(document);
        if (!local)
            continue;
        if (!m.DonneGuid().EstVide() && local->DonneGuid() == m.DonneGuid())
            return document->PreteDocumentNuvaris();
        // A local record that has no guid yet is tied to the service's document of the same name
        // and takes its guid and version, so a first exchange links the two instead of making a
        // second document. A record with another guid is never matched by name.
        if (local->DonneGuid().EstVide() && local->DonneNom() == m.DonneNom()) {
            local->MetsGuid(m.DonneGuid());
            local->MetsVersion(m.DonneVersion());
            return document->PreteDocumentNuvaris();
        }
    }
    if (m.DonneGuid().EstVide())
        return nullptr;
    for (Document const &document : documentsDetruits)
        if (std::shared_ptr<synchro::Metadonnees> const local = RecordDe(document);
            local && local->DonneGuid() == m.DonneGuid())
            return document->PreteDocumentNuvaris();
    return nullptr;
}

Document GestionnaireDocumentsPersonnels::TrouveOuCreeDocumentPourMetadonnees(UniChaine *erreur,
                                                                              synchro::Metadonnees const &m)
{
    UniChemin const nuage = DonneDossierNuvarisCompte();
    // The service's name becomes a file name: one safe component of the
    // cloud folder, or nothing at all. An empty one too is refused: a
    // document made under a name of its own would keep a record named ""
    // that never matches its file, so that its content could not be sent,
    // and each pass would make another.
    if (nuage.EstVide() || !synchro::NomDocumentNuvarisSur(m.DonneNom())) {
        // The refused name comes from outside, so the log line keeps at most 200 characters of it.
        Trace("TrouveOuCreeDocumentPourMetadonnees",
              QStringLiteral("(Erreur) nom refusé : ") + QString(m.DonneNom()).left(200));
        return {};
    }
    UniChemin const chemin =
        nuage.DonneChaineEnAjoutantComposantChemin(UniChemin(m.DonneNom())).DonneChaineEnAjoutantExtension(DonneExtension());
    // Must come before the folder check: DansDossierNuvaris answers false while the cloud folder
    // does not exist.
    VerifieOuCreeDossierNuvarisCompte(true);
    // A link in the cloud folder would take the service's bytes elsewhere.
    if (!DansDossierNuvaris(chemin, nuage) || QFileInfo(QString(chemin)).isSymLink()) {
        Trace("TrouveOuCreeDocumentPourMetadonnees",
              QStringLiteral("(Erreur) chemin hors du dossier : ") + QString(m.DonneNom()).left(200));
        return {};
    }
    // A file already in place is registered first. If the kind refuses it, the search goes on
    // below, but the later Existe test keeps a new document from being created on the same path.
    if (Existe(chemin) && !RoutinesFichier::EstDossier(chemin, false))
        if (Document const document = AjouteDocument(chemin, nbk::ChaineN(), erreur, true))
            return document;
    Documents const copie = documents;
    for (Document const &document : copie) {
        // Looks for a personal document still outside the cloud whose identifier, without dashes,
        // is the received name. One marked keep-local is not drawn in.
        if (document->EstDansDossierNuvaris() || !document->EstPersonnel() ||
            SansTirets(document->DonneIdentifiant()) != m.DonneNom() ||
            DonneInformationsDocuments().EstGardeLocal(document->DonneIdentifiant()))
            continue;
        Document place = document;
        PlaceDansDossierNuvaris(place);
        if (!place)
            continue;
        // Attaches the synchronisation to the document that came out of the move, before its
        // wrapper is asked for and given the received record.
        place->InitialiseSynchronisation(place);
        if (place->DonneDocumentNuvaris())
            place->DonneDocumentNuvaris()->PrendsMetadonnees(m);
        return place;
    }
    if (Existe(chemin))
        return {};
    nbk::ChaineN identifiant;
    Document const document = AjouteNouveauDocument(chemin, identifiant, erreur, false);
    // A document just made to receive content must not count as a local change.
    if (std::shared_ptr<synchro::Metadonnees> const local = RecordDe(document))
        local->MetsEstModifiay(false);
    return document;
}

void GestionnaireDocumentsPersonnels::PrendsMetadonneesDocument(synchro::Metadonnees const &m)
{
    auto const detruit = TrouveDocumentPourGuid(documentsDetruits, m.DonneGuid());
    if (!m.DonneGuid().EstVide() && detruit != documentsDetruits.end()) {
        TraceMeta(QStringLiteral("doc détruit trouvé"));
        Document const document = *detruit;
        std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = document->DonneDocumentNuvaris();
        std::shared_ptr<synchro::Metadonnees> const local = RecordDe(document);
        // The local deletion holds against versions it already knew. Deleted at version 7, a
        // received 7 keeps it, while a received 8 takes the document off the deleted list. Either
        // way the wrapper takes the record and live documents are not searched.
        bool const tient = local && local->EstSupprimay() && m.DonneVersion() <= local->DonneVersion();
        if (!tient && local)
            OublieDocumentNuvaris(local->DonneGuid());
        if (nuage)
            nuage->PrendsMetadonnees(m);
        return;
    }
    Document trouve;
    Documents const copie = documents;
    // The name is matched first, against the identifier without dashes; the guid is tried further
    // down only when no name matched. An empty received name matches nothing.
    for (Document const &document : copie)
        if (SansTirets(document->DonneIdentifiant()) == m.DonneNom() && !m.DonneNom().EstVide()) {
            trouve = document;
            break;
        }
    bool const abonnement = m.EstPartageay() && !m.EstProprietaire();
    // A document the user keeps on the device does not join the cloud
    // because another computer still sends it: like someone else's
    // document, the received one gets a document of its own.
    bool const gardeLocal = trouve && !trouve->EstDansDossierNuvaris() &&
                            DonneInformationsDocuments().EstGardeLocal(trouve->DonneIdentifiant());
    if (trouve && !trouve->EstDansDossierNuvaris() && (abonnement || gardeLocal)) {
        // The local document is in the way of someone else's document.
        ChangeIdentifiant(T(trouve->DonneIdentifiant()));
        trouve.reset();
    } else if (!trouve && !m.DonneGuid().EstVide()) {
        auto const parGuid = TrouveDocumentPourGuid(documents, m.DonneGuid());
        if (parGuid != documents.end())
            trouve = *parGuid;
    }
    if (!trouve) {
        UniChaine erreur;
        Document const cree = TrouveOuCreeDocumentPourMetadonnees(&erreur, m);
        if (cree && cree->DonneDocumentNuvaris()) {
            TraceMeta(QStringLiteral("créer doc synchronisé"));
            cree->DonneDocumentNuvaris()->PrendsMetadonnees(m);
            // Set after the received record has been taken, so the new document starts as neither
            // deleted nor changed.
            cree->DonneDocumentNuvaris()->DonneMetadonnees()->MetsEstSupprimay(false);
            cree->DonneDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(false);
        }
        if (cree)
            DonneInformationsDocuments().MetsGuid(cree->DonneIdentifiant(), m.DonneGuid());
        else
            TraceMeta(QStringLiteral("(Erreur) impossible de créer un nouveau document synchronisé"));
        return;
    }
    if (trouve->DonneDocumentNuvaris()) {
        TraceMeta(QStringLiteral("doc trouvé"));
        // Does nothing for a document already in the cloud folder, but may otherwise replace or
        // clear trouve, hence the second test of both the document and its wrapper.
        PlaceDansDossierNuvaris(trouve);
        if (trouve && trouve->DonneDocumentNuvaris()) {
            trouve->DonneDocumentNuvaris()->PrendsMetadonnees(m);
            if (abonnement)
                trouve->DonneDocumentNuvaris()->DonneMetadonnees()->MetsEstModifiay(false);
        }
        return;
    }
    PlaceDansDossierNuvaris(trouve);
    if (!trouve)
        return;
    // This document had no wrapper, so the order is move, attach, then take the record; the
    // wrapper asked for next comes from this call.
    trouve->InitialiseSynchronisation(trouve);
    if (std::shared_ptr<DocumentPersonnelSynchronisay> const nuage = trouve->DonneDocumentNuvaris()) {
        nuage->PrendsMetadonnees(m);
        nuage->DonneMetadonnees()->MetsEstSupprimay(false);
    }
}

bool GestionnaireDocumentsPersonnels::PrendsContenuDocument(UniChaine const &guid, QByteArray const &contenu)
{
    if (guid.EstVide())
        return false;
    // Only live documents receive content, and they are found by guid, so the metadata that attach
    // the guid have to be handled first.
    auto const trouve = TrouveDocumentPourGuid(documents, guid);
    if (trouve == documents.end() || !(*trouve)->DonneDocumentNuvaris())
        return false;
    Document const document = *trouve;
    if (!document->DonneDocumentNuvaris()->PrendsDonnees(contenu)) {
        Trace("PrendsContenuDocument", QStringLiteral("(Erreur) contenu refusé pour ") + QString(guid));
        return false;
    }
    return true;
}

QByteArray GestionnaireDocumentsPersonnels::DonneContenuDocument(UniChaine const &nom) const
{
    // The match is on the file's base name without regard to case, not on the name shown to the
    // user. The first match decides: if it has no wrapper the search stops and the result is
    // empty.
    UniChaine const cherche = Minuscules(nom);
    for (Document const &document : documents) {
        UniChaine const fichier =
            Minuscules(document->DonneChemin().DonneDernierComposantChemin().DonneChaineEnEnlevantExtension());
        if (fichier != cherche)
            continue;
        if (document->DonneDocumentNuvaris())
            return document->DonneDocumentNuvaris()->DonneDonnees();
        break;
    }
    QByteArray vide;
    vide.reserve(256);
    return vide;
}

bool GestionnaireDocumentsPersonnels::PrendsDocumentRecu(StructDonneesEtMetadonnees const &recu)
{
    synchro::Metadonnees const &m = recu.metadonnees;
    bool change = false;
    auto const prendsContenu = [&] {
        if (!recu.donnees)
            return;
        // Content that cannot be decoded, or decodes to nothing, is logged and dropped, so an
        // empty payload does not overwrite a document.
        std::optional<QByteArray> const contenu = synchro::DecodeContenu(*recu.donnees);
        if (!contenu || contenu->isEmpty()) {
            Trace("PrendsDocumentRecu", QStringLiteral("(Erreur) contenu illisible pour ") + QString(m.DonneGuid()));
            return;
        }
        // The call stands on the left of the "or" so that it runs even if change is already true.
        change = PrendsContenuDocument(m.DonneGuid(), *contenu) || change;
    };
    synchro::DocumentNuvaris *nuage = TrouveOuCreeDocumentNuvaris(m);
    if (nuage == nullptr) {
        // A deletion of something unknown here needs no work, and no document is created just to
        // be removed.
        if (m.EstSupprimay())
            return false;
        // Metadata before content: PrendsContenuDocument finds the document by the guid that this
        // step puts in place.
        PrendsMetadonneesDocument(m);
        prendsContenu();
        if (Appli *appli = Appli::Instance())
            appli->MetsAJourFenDicoPersoSiOuverte(static_cast<unsigned int>(m.DonneType()));
        // A new document's words reach the correctors only through their
        // next analysis, which the client asks for on a change.
        return change;
    }
    // The wrapper outlives whatever this pass does to its document.
    std::shared_ptr<DocumentPersonnelSynchronisay> garde;
    // nuage is a bare pointer, so the document that owns it is looked up to share ownership.
    // Without this, removing the document could leave nuage dangling before it is passed on at the
    // end.
    for (Documents const *source : {&documents, &documentsDetruits})
        for (Document const &document : *source)
            if (document->PreteDocumentNuvaris() == nuage)
                garde = document->DonneDocumentNuvaris();
    // A copy by value, taken before the record is altered, so that the final signal can give the
    // earlier state.
    synchro::Metadonnees const anciennes = nuage->DonneMetadonnees() ? *nuage->DonneMetadonnees() : synchro::Metadonnees();
    if (m.EstSupprimay()) {
        if (nuage->DonneMetadonnees() && nuage->DonneMetadonnees()->EstModifiay()) {
            // Changed here since: the local changes stay and go out again.
            nuage->PrendsMetadonnees(m);
            nuage->DonneMetadonnees()->MetsEstModifiay(true);
        } else {
            std::shared_ptr<synchro::Metadonnees> const record = nuage->DonneMetadonnees();
            RetireDocumentNuvaris(m.DonneGuid());
            change = true;
            // A kind that keeps the document gives it a new record of the
            // same name, which this removal must not take with the old one.
            synchro::GestionnaireMetadonnees &gm = synchro::GestionnaireMetadonnees::Instance();
            // The record is removed only if the manager still gives this very object for the guid;
            // comparing pointers is what spares a new record made under the same guid.
            if (record && gm.TrouveParGuid(m.DonneGuid()) == record)
                gm.RetireMetadonnees(record);
            if (Appli *appli = Appli::Instance())
                appli->MetsAJourFenDicoPersoSiOuverte(static_cast<unsigned int>(m.DonneType()));
        }
    } else {
        bool continuer = true;
        if (nuage->DonneMetadonnees() && nuage->DonneMetadonnees()->EstSupprimay()) {
            // A deletion made here stands against a version it has seen; a
            // newer version on the service brings the document back.
            if (m.DonneVersion() > nuage->DonneMetadonnees()->DonneVersion()) {
                std::shared_ptr<synchro::Metadonnees> const record = nuage->DonneMetadonnees();
                // The order matters: OublieDocumentNuvaris drops the record from the manager only
                // while it is marked deleted, so the mark is cleared afterwards. With the guid
                // gone from the deleted list, PrendsMetadonneesDocument then searches the live
                // documents.
                OublieDocumentNuvaris(m.DonneGuid());
                record->MetsEstSupprimay(false);
            } else {
                continuer = false;
            }
        }
        // A document whose entry the user may be editing waits: its record
        // keeps the version it had, so the next pass brings it again.
        if (continuer) {
            Appli *appli = Appli::Instance();
            if (appli != nullptr && !appli->PeutMettreAJourDocumentSynchronise(nuage))
                return false;
            PrendsMetadonneesDocument(m);
            prendsContenu();
        }
    }
    Appli *appli = Appli::Instance();
    // Computed before the "or" below, so the application is told of the received document even
    // when change is already true.
    bool const signale = appli != nullptr && appli->SignaleDocumentSynchroniseRecu(nuage, anciennes);
    return signale || change;
}

void GestionnaireDocumentsPersonnels::FusionneInfosDocument(synchro::Metadonnees const &m, InformationsDocument const &recu)
{
    if (m.EstSupprimay() || m.DonneGuid().EstVide())
        return;
    auto const trouve = TrouveDocumentPourGuid(documents, m.DonneGuid());
    if (trouve == documents.end())
        return;
    nbk::ChaineN const identifiant = (*trouve)->DonneIdentifiant();
    // Left empty: no common earlier state is available, so the merge works from the local and
    // received sides alone.
    std::optional<dicoperso::InfoDico> base;
    std::optional<dicoperso::InfoDico> locale;
    if (std::optional<InformationsDocument> const tenue = DonneInformationsDocuments().DonneInformations(identifiant))
        locale = tenue->DonneInfoDico();
    std::optional<dicoperso::InfoDico> recue = recu.DonneInfoDico();
    dicoperso::InfoDico resultat;
    // A null result means there is no merge to keep, and the stored information stays as it was.
    if (dicoperso::FusionneInfoDico(identifiant, base, locale, recue, resultat, nullptr, nullptr) == nullptr)
        return;
    InformationsDocument fusion = InformationsDocumentDepuisInfoDico(resultat);
    fusion.guid = UniChaine();
    DonneInformationsDocuments().MetsInformations(identifiant, fusion);
}

std::optional<InformationsDocument> GestionnaireDocumentsPersonnels::DonneDonneesEtMetadonneesDocument(
    std::shared_ptr<synchro::Metadonnees> const &m)
{
    if (!m || m->DonneGuid().EstVide())
        return std::nullopt;
    auto const trouve = TrouveDocumentPourGuid(documents, m->DonneGuid());
    if (trouve == documents.end())
        return std::nullopt;
    Document const document = *trouve;
    nbk::ChaineN const identifiant = document->DonneIdentifiant();
    // A document with no stored information starts from an empty record that carries the guid.
    InformationsDocument record = DonneInformationsDocuments().DonneInformations(identifiant).value_or(
        InformationsDocument(m->DonneGuid(), nlohmann::json::object()));
    // Filled in only when missing. The file's date is in seconds and loses its fraction before the
    // conversion to milliseconds: 1700000000.9 becomes 1700000000000.
    if (!record.DonneDateCreation())
        if (std::optional<double> const creation = RoutinesFichier::DonneDateCreation(document->DonneChemin()))
            record.MetsDateCreation(static_cast<int64_t>(*creation) * 1000);
    QFileInfo const fichier{QString(document->DonneChemin())};
    if (fichier.exists())
        record.MetsDateModification(fichier.lastModified().toSecsSinceEpoch() * 1000);
    // One reading of the clock serves both dates, so they are equal on a first publication. Later
    // calls move the publication date and leave the initial one.
    int64_t const maintenant = MaintenantMs();
    record.MetsDatePublication(maintenant);
    if (!record.DonneDatePublicationInitiale())
        record.MetsDatePublicationInitiale(maintenant);
    DonneInformationsDocuments().MetsInformations(identifiant, record);
    // The name is set on the copy that is returned, after the record was stored, so this call does
    // not write it into the stored information.
    InformationsDocument envoi = record;
    envoi.MetsNom(document->DonneNom());
    return envoi;
}

// ---- Sending ----

void GestionnaireDocumentsPersonnels::PreparePush()
{
    // Deleted documents take part as well, so that their wrappers are prepared along with the live
    // ones.
    for (Documents const *source : {&documents, &documentsDetruits})
        for (Document const &document : *source)
            if (DocumentPersonnelSynchronisay *nuage = document->PreteDocumentNuvaris())
                nuage->PreparePush();
}

void GestionnaireDocumentsPersonnels::NoteModificationsEnAttente()
{
    for (Document const &document : documents)
        if (DocumentPersonnelSynchronisay *nuage = document->PreteDocumentNuvaris())
            nuage->NoteModificationsEnAttente();
}

void GestionnaireDocumentsPersonnels::AppliqueMisesAJour()
{
    Appli *appli = Appli::Instance();
    // With no application object there is nobody editing, and each document is allowed.
    auto const permis = [appli](synchro::DocumentNuvaris const *nuage) {
        return appli == nullptr || appli->PeutMettreAJourDocumentSynchronise(nuage);
    };
    Documents const copie = documents;
    for (Document const &document : copie)
        if (DocumentPersonnelSynchronisay *nuage = document->PreteDocumentNuvaris(); nuage && permis(nuage))
            nuage->TerminePush();
    // Collects the deleted documents that must wait for a later pass because the application does
    // not allow the update now. Those with no wrapper are dropped.
    Documents restants;
    Documents const detruits = documentsDetruits;
    for (Document const &document : detruits) {
        DocumentPersonnelSynchronisay *nuage = document->PreteDocumentNuvaris();
        if (nuage == nullptr)
            continue;
        if (!permis(nuage)) {
            restants.push_back(document);
            continue;
        }
        nuage->TerminePush();
        // Tested after TerminePush, which may have changed the record. The false leaves the files
        // on disk alone. A document no longer marked deleted simply leaves the list.
        if (nuage->DonneMetadonnees() && nuage->DonneMetadonnees()->EstSupprimay())
            SupprimeDefinitivement(document, false);
    }
    documentsDetruits = std::move(restants);
}

// ---- The repair of the start ----

void RepareDictionnairesAuDemarrage(ContextePerso *contexte)
{
    // Without an account's cloud folder there is nothing to look at: the
    // mark waits for the first start that has one.
    IReglagesListesDocuments *reglages = DonneReglagesListesDocuments();
    if (contexte == nullptr || reglages == nullptr || reglages->EstReparationDicosFaite() ||
        DonneDossierNuvarisCompte().EstVide() || !EstSynchroNuvarisPossible())
        return;
    // A manager for this call alone, limited to the cloud folder by its second argument. Its
    // destructor saves the list when the function returns, after the repair has run.
    GestionnaireDocDicoPerso temporaire(contexte, true);
    temporaire.RepareDicosDossierNuvaris();
}
