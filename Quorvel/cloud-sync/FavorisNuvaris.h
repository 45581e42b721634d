#pragma once

// The favourites file as the cloud's document of type 1, its manager (the
// one manager of that kind the synchronisation client drives) and the
// receiver through which every local save of the favourites marks the
// document modified.
//
// The file itself, its bytes and its lock are the favourites file holder's
// (FichierFavoris), shared with the favourites controller, which is its
// delegate for received content. The document follows the synchronisation:
// while the kind is off the file lies in the personal-files folder, the
// document has no record and the receiver listens to nothing; switched on,
// the file moves into the account's cloud folder, the record is attached
// and the receiver listens to "ChangementDonneesFavorisNotificationInterne".
//
// Received content replaces the favourites when the record says nothing
// local is pending, and is merged into them otherwise; either way the
// content the controller then holds becomes the archive. Content refused
// because its version is not one this program reads (the controller's code
// 2) turns the favourites' synchronisation off for good, until the user
// turns it on again; the client reports that error once, then puts every
// kind back in step with the settings.
//
// Main thread, but for the four queries the client's thread makes
// (EstSynchroActive, DonneTypeNuvaris, AErreurBloquante, DonneErreur), which
// read only the settings and the base's guarded error.

#include <memory>
#include <optional>

#include <QByteArray>

#include "Quorvel/cloud-sync/CopiesEnTrop.h"
#include "Quorvel/cloud-sync/DErreur.h"
#include "Quorvel/cloud-sync/DocumentNuvaris.h"
#include "Quorvel/cloud-sync/FichierFavoris.h"
#include "Quorvel/cloud-sync/GestionnaireDocumentsSynchronisables.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/GestionnaireNotifications.h"

namespace synchro {

class DocumentFavorisNuvaris;

// Marks its document's record modified on each local save of the favourites.
// Not subscribed when made; its document subscribes and unsubscribes it.
class ReceveurNotificationFavorisModifies final : public ReceveurNotifications {
public:
    explicit ReceveurNotificationFavorisModifies(DocumentFavorisNuvaris *document);
    // Leaves the hub first: the hub keeps only addresses.
    ~ReceveurNotificationFavorisModifies() override;
    void RecoisNotification(UniChaine const &sujet) override;

private:
    DocumentFavorisNuvaris *document;
};

class DocumentFavorisNuvaris final : public DocumentNuvaris {
public:
    // Named after the file's last component, of cloud type 1.
    explicit DocumentFavorisNuvaris(std::shared_ptr<FichierFavoris> fichier);
    ~DocumentFavorisNuvaris() override;

    // The received content replaces the favourites (nothing local pending)
    // or is merged into them; then what the favourites hold is written as
    // the archive. False when the controller refused it; the record, when
    // given, says why (a refusal without controller has code 0).
    bool PrendsDonnees(QByteArray const &donnees, DErreur *erreur);
    bool PrendsDonnees(QByteArray const &donnees) override { return PrendsDonnees(donnees, nullptr); }
    // Another cloud copy merged into the favourites (nothing removed), the
    // archive left as it was: it is the kept copy's. False when the
    // controller refused it, as above.
    bool AjouteCopie(QByteArray const &autre, DErreur *erreur);
    // The bytes the holder holds (what the controller last wrote or read).
    QByteArray DonneDonnees() const override;
    nbk::TamponMemoire DonneContenu() const;

    // Moves the file into the folder (a file already there is replaced), the
    // archive beside it, the record attached, the receiver subscribed. False
    // when the file could not be moved: then nothing changes (the file, the
    // document and the record as they were) and the refusal is traced.
    bool Attache(UniChemin const &dossierNuvaris);
    // Moves the file back into the folder, forgets the record, unsubscribes.
    // A file that cannot be moved stays where it is (traced); the record is
    // forgotten and the receiver unsubscribed all the same.
    void Detache(UniChemin const &dossierPersonnel);

    bool EstAbonne() const { return abonne; }
    std::shared_ptr<FichierFavoris> const &DonneFichier() const { return fichier; }

private:
    // Moves the holder's file to the folder; false when it could not.
    bool DeplaceDans(UniChemin const &dossier);

    std::shared_ptr<FichierFavoris> fichier;
    std::unique_ptr<ReceveurNotificationFavorisModifies> receveur;
    bool abonne = false;
};

class GestionnaireFavorisNuvaris final : public GestionnaireDocumentsSynchronisables {
public:
    static constexpr int kTypeNuvaris = 1;
    // The code of received favourites whose version this program refuses.
    static constexpr int kCodeVersionRefusee = 2;

    // Over the favourites controller's holder; without one, a manager of no
    // document that never synchronises.
    GestionnaireFavorisNuvaris(ContextePerso *contexte, std::shared_ptr<FichierFavoris> fichier);
    ~GestionnaireFavorisNuvaris() override;

    // ---- The client's slots ----
    // The metadata taken, then the content (when the record holds some that
    // decodes); never a local change the correctors would need to see. A
    // second cloud copy is merged in and the one of the larger identifier
    // deleted by the next push (CopiesEnTrop).
    bool PrendsDocumentRecu(StructDonneesEtMetadonnees const &element) override;
    std::vector<std::shared_ptr<Metadonnees>> DonneMetadonneesLocales() const override;
    void PrendsMetadonneesDocument(Metadonnees const &metadonnees) override;
    // The identifier is not used: there is one document.
    bool PrendsContenuDocument(UniChaine const &guid, QByteArray const &contenu) override;
    QByteArray DonneContenuDocument(UniChaine const &nom) const override;
    int DonneTypeNuvaris() const override { return kTypeNuvaris; }
    void PreparePush() override;
    void NoteModificationsEnAttente() override;
    void AppliqueMisesAJour() override;
    // Possible for the account, and the favourites' setting on. Any thread.
    bool EstSynchroActive() const override;
    // PrepareSynchro: the file into the cloud folder when the kind is on,
    // else back. Forgets the kept error.
    void ActiveSynchronisation() override;
    // ArreteSynchro, from the client or the settings: the file back; a kept
    // refusal of version is forgotten too, since the client has reported it
    // by then and the setting is off.
    void DesactiveSynchronisation() override;
    // Whatever the identifier: its document (null without one).
    DocumentNuvaris *TrouveDocumentNuvaris(UniChaine const &guid) override;
    DocumentNuvaris *TrouveOuCreeDocumentNuvaris(Metadonnees const &metadonnees) override;
    // The state of the last access to the file (FichierFavoris::eEtat).
    int DonneEtatDocument() const override;
    // A kept refusal of version (code 2), which stops the client's cycle
    // until reported. Any thread.
    bool AErreurBloquante() const override;

    DocumentFavorisNuvaris *DonneDocument() const { return document.get(); }

private:
    // Detaches the document, exceptions traced; the application told.
    void ArreteSynchro();
    void SignaleChangement() const;
    void PrendsAutreCopie(StructDonneesEtMetadonnees const &element);
    // Received content the controller refused: the error kept, and a
    // version it does not read turns the kind off.
    void Refuse(DErreur const &erreur);

    std::unique_ptr<DocumentFavorisNuvaris> document;
    CopiesEnTrop copies;
};

} // namespace synchro
