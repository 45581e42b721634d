/*
 * Keeps one favourites file in step with its single cloud document. Received elements enter
 * through the manager, which sorts them with its CopiesEnTrop member, takes the metadata first,
 * then hands decoded bytes to the document, which replaces or merges the favourites through the
 * shared file holder. Local saves travel the other way: a hub notification marks the document's
 * record modified. Attaching moves the file to the cloud folder, then attaches the record, then
 * subscribes the receiver; detaching moves the file back, forgets the record and unsubscribes. A
 * refusal with code 2 is kept as the manager's error and switches the kind off.
 */
#include "Quorvel/cloud-sync/FavorisNuvaris.h"

#include <exception>

#include <QFileInfo>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"

namespace synchro {

namespace {

constexpr char16_t kSujetFavorisModifies[] = u"ChangementDonneesFavorisNotificationInterne";

// The file bears the same name in both folders, so attaching and detaching differ only in the
// directory given to DeplaceDans.
QString NomFichierFavoris() { return QStringLiteral("Favoris.afav"); }

// The favourites controller writes a change shortly after it: what it has not
// written yet is asked for before the file is read or moved.
void DemandeEcritureFavoris()
{
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"EcritureFavorisDemandeeNotification"));
}

nbk::TamponMemoire TamponDe(QByteArray const &octets)
{
    // One more than the byte count is asked for: 10 bytes give 11, and an empty array gives 1
    // rather than 0.
    nbk::TamponMemoire tampon(static_cast<uint64_t>(octets.size()) + 1);
    tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
    // Back to the start, so that whoever receives the buffer reads from its first byte.
    tampon.MetsPosition(0);
    return tampon;
}

// This and CheminDe take the constructor's parameter, not the member: the base class is built
// first, while the parameter has not yet been moved into the member. A null holder gives an empty
// name and path.
UniChaine NomDe(std::shared_ptr<FichierFavoris> const &fichier)
{
    return fichier ? UniChaine(QFileInfo(fichier->DonneChemin()).fileName()) : UniChaine();
}

UniChemin CheminDe(std::shared_ptr<FichierFavoris> const &fichier)
{
    return fichier ? UniChemin(fichier->DonneChemin()) : UniChemin();
}

} // namespace

// ---- The receiver ----

ReceveurNotificationFavorisModifies::ReceveurNotificationFavorisModifies(DocumentFavorisNuvaris *document_)
    : document(document_)
{
}

ReceveurNotificationFavorisModifies::~ReceveurNotificationFavorisModifies()
{
    GestionnaireNotifications::Instance()->SupprimeReceveur(this);
}

void ReceveurNotificationFavorisModifies::RecoisNotification(UniChaine const &)
{
    // A detached document has no record, so a save notified then marks nothing.
    if (document != nullptr && document->DonneMetadonnees())
        document->DonneMetadonnees()->MetsEstModifiay(true);
}

// ---- The document ----

DocumentFavorisNuvaris::DocumentFavorisNuvaris(std::shared_ptr<FichierFavoris> fichier_)
    : DocumentNuvaris(CheminDe(fichier_), NomDe(fichier_), GestionnaireFavorisNuvaris::kTypeNuvaris),
      fichier(std::move(fichier_)), receveur(std::make_unique<ReceveurNotificationFavorisModifies>(this))
{
}

DocumentFavorisNuvaris::~DocumentFavorisNuvaris()
{
    // The receiver leaves the hub before the holder goes.
    receveur.reset();
}

QByteArray DocumentFavorisNuvaris::DonneDonnees() const
{
    DemandeEcritureFavoris();
    return fichier ? fichier->DonneOctets() : QByteArray();
}

nbk::TamponMemoire DocumentFavorisNuvaris::DonneContenu() const { return TamponDe(DonneDonnees()); }

bool DocumentFavorisNuvaris::PrendsDonnees(QByteArray const &donnees, DErreur *erreur)
{
    if (!fichier)
        return false;
    // The same buffer serves the merge or the replacement. A record marked modified, or no record
    // at all, leads to the merge; only a record with nothing pending lets the received bytes
    // replace the local ones.
    nbk::TamponMemoire const tampon = TamponDe(donnees);
    // Without a record nothing says the local favourites were sent: they are
    // merged, so that none is lost.
    bool const modifie = !metadonnees || metadonnees->EstModifiay();
    bool const pris = modifie ? fichier->FusionneDonnees(tampon, erreur) : fichier->RemplaceDonnees(tampon, erreur);
    // The archive takes the holder's bytes and not the received ones, since the two differ after a
    // merge. A failed write is only traced: the result returned tells whether the content was
    // accepted.
    if (!MetsArchive(fichier->DonneOctets()))
        TraceSynchro(QStringLiteral("[Synchro] Archive impossible à écrire: ") + QString(cheminArchive));
    return pris;
}

bool DocumentFavorisNuvaris::AjouteCopie(QByteArray const &autre, DErreur *erreur)
{
    // Without a holder this gives false and leaves the error as the caller made it.
    return fichier && fichier->FusionneDonnees(TamponDe(autre), erreur);
}

bool DocumentFavorisNuvaris::DeplaceDans(UniChemin const &dossier)
{
    if (!fichier)
        return false;
    QString const source = fichier->DonneChemin();
    QString const cible = QString(dossier) + QLatin1Char('/') + NomFichierFavoris();
    // A file already in place counts as moved, with no write request and no move. Attaching again
    // while the file is in the cloud folder therefore goes on to the record and the subscription.
    if (source == cible)
        return true;
    DemandeEcritureFavoris();
    if (!fichier->DeplaceVers(cible)) {
        TraceSynchro(QStringLiteral("[Synchro] [DocumentFavorisNuvaris] Déplacement impossible de « %1 » vers « %2 »")
                         .arg(source, cible));
        return false;
    }
    // The document's path changes only once the holder has moved the file; after a failure both
    // still name the source.
    MetsChemin(UniChemin(cible));
    return true;
}

bool DocumentFavorisNuvaris::Attache(UniChemin const &dossierNuvaris)
{
    // An empty folder is refused before any move, because the target built from it would be
    // "/Favoris.afav", at the root. The move comes first so that a failure leaves the archive
    // name, record and subscription untouched.
    if (QString(dossierNuvaris).isEmpty() || !DeplaceDans(dossierNuvaris))
        return false;
    MetsNomArchive(nom);
    AttacheMetadonnees();
    // Activation can reach this point again while already attached; the flag keeps the receiver
    // from being added to the hub twice.
    if (!abonne) {
        GestionnaireNotifications::Instance()->AjouteReceveur(receveur.get(), UniChaine(kSujetFavorisModifies));
        abonne = true;
    }
    return true;
}

void DocumentFavorisNuvaris::Detache(UniChemin const &dossierPersonnel)
{
    // The outcome of the move is not looked at, and an empty folder skips it: the record and the
    // subscription must go in either case.
    if (!QString(dossierPersonnel).isEmpty())
        DeplaceDans(dossierPersonnel);
    OublieMetadonnees();
    if (abonne) {
        GestionnaireNotifications::Instance()->SupprimeReceveur(receveur.get());
        abonne = false;
    }
}

// ---- The manager ----

GestionnaireFavorisNuvaris::GestionnaireFavorisNuvaris(ContextePerso *contexte, std::shared_ptr<FichierFavoris> fichier)
    : GestionnaireDocumentsSynchronisables(contexte)
{
    // Without a holder no document is made, and the null pointer is what the other methods test. A
    // document that exists therefore has a holder.
    if (fichier)
        document = std::make_unique<DocumentFavorisNuvaris>(std::move(fichier));
}

GestionnaireFavorisNuvaris::~GestionnaireFavorisNuvaris() = default;

bool GestionnaireFavorisNuvaris::PrendsDocumentRecu(StructDonneesEtMetadonnees const &element)
{
    // A file the activation could not move is not the cloud's: nothing
    // received may land in the personal-files folder.
    if (!document || !document->EstAbonne()) {
        TraceSynchro(QStringLiteral("[Synchro] [GestionnaireFavorisNuvaris::PrendsDocumentRecu()] Favoris hors du "
                                    "dossier Nuvaris : document reçu ignoré"));
        return false;
    }
    switch (copies.Trie(element.metadonnees, document->DonneMetadonnees().get())) {
    case CopiesEnTrop::eReception::Rien:
        return false;
    case CopiesEnTrop::eReception::PerdueAilleurs:
        TraceSynchro(QStringLiteral("[Synchro] [GestionnaireFavorisNuvaris::PrendsDocumentRecu()] Copie supprimée "
                                    "ailleurs : %1")
                         .arg(QString(element.metadonnees.DonneGuid())));
        // Only the record and the archive are dropped here; the favourites file keeps its content.
        CopiesEnTrop::Oublie(*document->DonneMetadonnees());
        document->DetruisArchive();
        return false;
    case CopiesEnTrop::eReception::AutreCopie:
        PrendsAutreCopie(element);
        return false;
    case CopiesEnTrop::eReception::Document:
        break;
    }
    // The record is updated before the content is taken, so the choice between replacing and
    // merging in PrendsDonnees reads the record as this call leaves it. An element without data
    // stops at this step.
    document->PrendsMetadonnees(element.metadonnees);
    if (element.donnees) {
        std::optional<QByteArray> const contenu = DecodeContenu(*element.donnees);
        if (!contenu)
            TraceSynchro(QStringLiteral(
                "[Synchro] [GestionnaireFavorisNuvaris::PrendsDocumentRecu()] Contenu reçu illisible (Base64)"));
        else
            PrendsContenuDocument(element.metadonnees.DonneGuid(), *contenu);
    }
    // The favourites' own notifications refresh what shows them.
    return false;
}

// Merges first and decides which copy survives afterwards. Undecodable or refused content returns
// before Retiens, so no copy is given up whose favourites were not merged. An element without data
// skips the merge and goes straight to that decision.
void GestionnaireFavorisNuvaris::PrendsAutreCopie(StructDonneesEtMetadonnees const &element)
{
    std::optional<QByteArray> contenu;
    if (element.donnees) {
        contenu = DecodeContenu(*element.donnees);
        if (!contenu) {
            // Nothing of it can be kept: left in the cloud, not deleted.
            TraceSynchro(QStringLiteral(
                "[Synchro] [GestionnaireFavorisNuvaris::PrendsDocumentRecu()] Contenu reçu illisible (Base64)"));
            return;
        }
        DErreur erreur(kDomaineFavoris, 0);
        if (!document->AjouteCopie(*contenu, &erreur)) {
            Refuse(erreur);
            return;
        }
    }
    Metadonnees &local = *document->DonneMetadonnees();
    bool const recueGardee = copies.Retiens(element.metadonnees, local);
    TraceSynchro(QStringLiteral("[Synchro] [GestionnaireFavorisNuvaris::PrendsDocumentRecu()] Seconde copie %1 "
                                "fusionnée ; copie gardée : %2")
                     .arg(QString(element.metadonnees.DonneGuid()),
                          QString(recueGardee ? element.metadonnees.DonneGuid() : local.DonneGuid())));
    // With the smaller identifier kept, a local "b" meeting a received "a" makes the record adopt
    // "a", and the archive becomes the bytes received for it, not the merged favourites. In the
    // opposite case the local record stays and is marked modified, so that the merged result is
    // sent.
    if (recueGardee) {
        CopiesEnTrop::Adopte(local, element.metadonnees);
        if (contenu && !document->MetsArchive(*contenu))
            TraceSynchro(QStringLiteral("[Synchro] Archive impossible à écrire: ") +
                         QString(document->DonneCheminArchive()));
    } else {
        local.MetsEstModifiay(true);
    }
}

std::vector<std::shared_ptr<Metadonnees>> GestionnaireFavorisNuvaris::DonneMetadonneesLocales() const
{
    if (!document || !document->DonneMetadonnees())
        return {};
    // The document first: the client prepares each record's push in order.
    std::vector<std::shared_ptr<Metadonnees>> records{document->DonneMetadonnees()};
    for (std::shared_ptr<Metadonnees> const &m : copies.DonneRecords())
        records.push_back(m);
    return records;
}

void GestionnaireFavorisNuvaris::PrendsMetadonneesDocument(Metadonnees const &metadonnees)
{
    // An answer about a surplus copy ends here; passed on, it would overwrite the record of the
    // document itself.
    if (copies.PrendsReponse(metadonnees))
        return;
    if (document)
        document->PrendsMetadonnees(metadonnees);
}

bool GestionnaireFavorisNuvaris::PrendsContenuDocument(UniChaine const &, QByteArray const &contenu)
{
    if (!document)
        return false;
    // The error starts at code 0, so a refusal that fills in nothing is kept as an error but does
    // not switch the kind off.
    DErreur erreur(kDomaineFavoris, 0);
    if (document->PrendsDonnees(contenu, &erreur))
        return true;
    Refuse(erreur);
    return false;
}

// Calls ArreteSynchro and not DesactiveSynchronisation, which would clear the error just kept:
// AErreurBloquante must still find it until it is reported. The setting is turned off before the
// document is detached.
void GestionnaireFavorisNuvaris::Refuse(DErreur const &erreur)
{
    MetsErreur(erreur);
    if (erreur.DonneCode() == kCodeVersionRefusee) {
        TraceSynchro(QStringLiteral("[Synchro] [GestionnaireFavorisNuvaris::PrendsContenuDocument()] Version des "
                                    "favoris reçus refusée : synchronisation des favoris désactivée"));
        if (Appli *appli = Appli::Instance())
            appli->DesactivePreferencesSynchro(kTypeNuvaris);
        ArreteSynchro();
    }
}

QByteArray GestionnaireFavorisNuvaris::DonneContenuDocument(UniChaine const &) const
{
    return document ? document->DonneDonnees() : QByteArray();
}

void GestionnaireFavorisNuvaris::PreparePush()
{
    if (document)
        document->PreparePush();
}

void GestionnaireFavorisNuvaris::NoteModificationsEnAttente()
{
    if (document)
        document->NoteModificationsEnAttente();
}

void GestionnaireFavorisNuvaris::AppliqueMisesAJour()
{
    if (document)
        document->TerminePush();
}

bool GestionnaireFavorisNuvaris::EstSynchroActive() const { return document && EstSynchroFavorisEnService(); }

void GestionnaireFavorisNuvaris::ActiveSynchronisation()
{
    // Clearing the error first also lifts the block that a kept code 2 puts on the client.
    MetsErreur(std::nullopt);
    // The deletions a quit left unsent come back; every later change is kept.
    copies.Charge(EstSynchroActive() ? UniChemin(QString(DonneDossierNuvarisCompte()) + QLatin1Char('/') +
                                                 CopiesEnTrop::NomFichier(1))
                                     : UniChemin());
    // Exceptions end here, traced, so that the change is still signalled below whatever happened
    // to the file.
    try {
        if (document) {
            if (EstSynchroActive())
                document->Attache(DonneDossierNuvarisCompte());
            else
                document->Detache(DonneDossierFichiersPersonnels());
        }
    } catch (std::exception const &) {
        TraceSynchro(QStringLiteral(
            "[Synchro] [GestionnaireFavorisNuvaris::PrepareSynchro()] Échec de préparation de la synchro"));
    } catch (...) {
        TraceSynchro(QStringLiteral(
            "[Synchro] [GestionnaireFavorisNuvaris::PrepareSynchro()] Échec de préparation de la synchro"));
    }
    SignaleChangement();
}

void GestionnaireFavorisNuvaris::DesactiveSynchronisation()
{
    // The error is cleared last, so none kept while stopping outlives this call.
    ArreteSynchro();
    MetsErreur(std::nullopt);
}

void GestionnaireFavorisNuvaris::ArreteSynchro()
{
    copies.Vide();
    try {
        if (document)
            document->Detache(DonneDossierFichiersPersonnels());
    } catch (std::exception const &) {
        TraceSynchro(QStringLiteral(
            "[Synchro] [GestionnaireFavorisNuvaris::ArreteSynchro()] Échec de fermeture de la synchro"));
    } catch (...) {
        TraceSynchro(QStringLiteral(
            "[Synchro] [GestionnaireFavorisNuvaris::ArreteSynchro()] Échec de fermeture de la synchro"));
    }
    SignaleChangement();
}

void GestionnaireFavorisNuvaris::SignaleChangement() const
{
    if (Appli *appli = Appli::Instance())
        appli->MetsAJourFenDicoPersoSiOuverte(kTypeNuvaris);
}

DocumentNuvaris *GestionnaireFavorisNuvaris::TrouveDocumentNuvaris(UniChaine const &guid)
{
    // Surplus copies are searched first, since each answers to its own identifier. Any other
    // identifier, even an unknown one, gives the single document.
    if (DocumentNuvaris *copie = copies.Trouve(guid))
        return copie;
    return document.get();
}

DocumentNuvaris *GestionnaireFavorisNuvaris::TrouveOuCreeDocumentNuvaris(Metadonnees const &metadonnees)
{
    // Nothing is created: the one document exists from construction or not at all.
    return TrouveDocumentNuvaris(metadonnees.DonneGuid());
}

int GestionnaireFavorisNuvaris::DonneEtatDocument() const { return document ? document->DonneFichier()->DonneEtat() : 0; }

bool GestionnaireFavorisNuvaris::AErreurBloquante() const
{
    // The error is copied once, so the presence test and the code read concern the same value even
    // if the main thread changes the kept error meanwhile.
    std::optional<DErreur> const erreur = DonneErreur();
    return erreur && erreur->DonneCode() == kCodeVersionRefusee;
}

} // namespace synchro
