#pragma once

// The managers of the user's personal documents: one per kind (0 a file of no
// kind, 1 personal dictionaries, 2 alert-rule lists, 3 settings sets), each the
// owner of its kind's list of documents. A manager adds, opens, creates,
// names and removes documents, and writes the list of its documents into the
// preferences so that the engine opens the same ones at the next start.
//
// The base's kind operations answer as the manager of kind 0 does (nothing
// held, every file and creation refused, nothing touched); each kind overrides
// what it supplies. The managers are created at start-up and deleted at
// shut-down by the globals below, which own them; the registry can also hold a
// manager a test or another subsystem owns (InscrisGestionnaireDocuments).
//
// The managers are also the synchronisation client's managers of their kinds
// (GestionnaireDocumentsSynchronisables): a synchronised document lies in the
// account's cloud folder under a random name, with its cloud wrapper; a
// document deleted locally waits in documentsDetruits until a push has
// carried its deletion. Without an account, or with the kind's setting off,
// nothing moves and nothing is sent.
//
// The client's slots under the names this subsystem's other callers know:
// PrepareSynchro is ActiveSynchronisation, ArreteSynchro
// DesactiveSynchronisation, RetireDocumentsPartages OublieDonneesPartagees,
// PrepareEnvoiDocuments PreparePush, DonneEtatDocumentLocal
// DonneEtatDocument, AErreurASignaler AErreurBloquante; on the wrappers,
// InscrisMetadonnees is AttacheMetadonnees, PrepareEnvoi PreparePush,
// AnnuleEnvoi NoteModificationsEnAttente, TermineEnvoi TerminePush,
// EcrisArchive MetsArchive, MetsCheminArchive MetsNomArchive,
// FusionneDonnees FusionneContenu and AModificationsAPublier
// DoitPublierModifications.
//
// GUI thread only; no lock, except the four queries the client makes from
// its own thread (EstSynchroActive, DonneTypeNuvaris, AErreurBloquante,
// DonneErreur), which read only settings and the base's guarded error.
// Operations that call out while walking the documents walk a copy of the
// list.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Quorvel/cloud-sync/GestionnaireDocumentsSynchronisables.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

class ContextePerso;
class DelegueDonneesInfosPersonnelles;
class InfoDocPersonnelModifie;

class GestionnaireDocumentsPersonnels : public synchro::GestionnaireDocumentsSynchronisables {
public:
    using Document = std::shared_ptr<DocumentPersonnel>;
    using Documents = std::vector<Document>;

    static constexpr int kTypeInvalide = 0;
    static constexpr int kTypeDicosPerso = 1;
    static constexpr int kTypeDicosAlerte = 2;
    static constexpr int kTypeJeuxDeReglages = 3;
    // The cloud types of the kinds.
    static constexpr int kTypeNuvarisDicosPerso = 2;
    static constexpr int kTypeNuvarisDicosAlerte = 4;
    static constexpr int kTypeNuvarisJeuxDeReglages = 8;

    explicit GestionnaireDocumentsPersonnels(ContextePerso *contexte);
    GestionnaireDocumentsPersonnels(GestionnaireDocumentsPersonnels const &) = delete;
    GestionnaireDocumentsPersonnels &operator=(GestionnaireDocumentsPersonnels const &) = delete;
    ~GestionnaireDocumentsPersonnels() override;

    // ---- The kind's answers (kind 0's in the base) ----
    int DonneTypeNuvaris() const override { return 0; }
    // The kind is synchronised with the online account now. Any thread.
    bool EstSynchroActive() const override { return false; }
    // The base folder of new documents: the cloud folder while the kind is
    // synchronised, else the default data folder.
    UniChemin DonneDossierBase() const override;
    // The default name with the main extension.
    virtual UniChemin DonneNomFichierDefaut() const;

    // Writes the kind's list of documents into the preferences.
    virtual void SauvegardeListe();
    virtual void SauvegardePreferencesListe(UniChaine const &, UniChaine const &, UniChaine const &) {}
    // Adds an existing file to the engine and the list; empty with the error
    // text on failure. Without dansNuvaris the kind may convert an older file.
    virtual Document AjouteDocument(UniChemin const &, nbk::ChaineN const &, UniChaine *, bool) { return {}; }
    // Builds the document of an identifier the engine holds and lists it.
    virtual void ChargeDocument(nbk::ChaineN const &) {}
    virtual Document AjouteNouveauDocumentDansDossierPerso(UniChemin const &, nbk::ChaineN &, UniChaine *, bool)
    {
        return {};
    }
    virtual Document AjouteNouveauDocument(UniChemin const &, nbk::ChaineN &, UniChaine *, bool) { return {}; }
    // Copies a document file to a free path derived from cible (which receives
    // it) and gives the copy a new identifier.
    virtual bool CopieDocument(UniChemin const &, UniChemin &, UniChaine *) { return false; }
    virtual UniChemin DonneCheminDisponible(UniChemin const &, UniChemin const &, UniChaine *) { return {}; }
    virtual bool PeutSynchroniser() const { return false; }
    virtual UniChemin DonneCheminLibre(UniChemin const &) const { return {}; }
    virtual UniChemin DonneCheminNouveauDocument(UniChemin const &, UniChemin const &) const { return {}; }
    virtual UniChemin DonneDossierDonnees() const { return {}; }
    virtual bool SupprimeDocumentInconnu(nbk::ChaineN const &, bool) { return false; }
    virtual bool DetruisFichiersDocument(Document const &, bool) { return false; }
    virtual UniChemin DonneDossierDonneesDefaut() const { return {}; }
    virtual nbk::ChaineN DonneIdentifiantPourChemin(UniChemin const &) const { return {}; }
    virtual InfoDocPersonnelModifie const *DonneObjetMoteur() const { return nullptr; }
    virtual InfoDocPersonnelModifie *DonneObjetMoteur() { return nullptr; }
    // Makes sure the user has a document of the kind (the default one is made
    // at most once per profile).
    virtual void ChargeDocuments() {}
    virtual void OuvreDocumentsMoteur(UniChaine &) {}
    virtual std::vector<DicoPrefUtilisateur> DonneListeDocumentsACharger() const { return {}; }
    virtual UniChemin DonneExtension() const { return {}; }
    virtual std::vector<UniChemin> DonneExtensionsAcceptees() const { return {}; }
    virtual std::vector<uint32_t> DonneLanguesPossibles() const { return {}; }
    virtual int DonneTypeDocument() const { return kTypeInvalide; }
    virtual bool EstFichierGlossaire(UniChemin const &) const { return false; }
    virtual void TermineModifications() {}
    virtual void MetsDelegue(DelegueDonneesInfosPersonnelles *) {}
    virtual void RechargeDocument(nbk::ChaineN const &) {}
    // Only the merge with the online account gives documents new identifiers.
    virtual UniChaine ChangeIdentifiant(UniChaine const &) { return {}; }

    // ---- The synchronisation client's slots ----
    void FusionneInfosDocument(synchro::Metadonnees const &m, InformationsDocument const &recu) override;
    std::optional<InformationsDocument> DonneDonneesEtMetadonneesDocument(
        std::shared_ptr<synchro::Metadonnees> const &m) override;
    bool PrendsDocumentRecu(StructDonneesEtMetadonnees const &recu) override;
    // The records of the documents, then of the deleted list.
    std::vector<std::shared_ptr<synchro::Metadonnees>> DonneMetadonneesLocales() const override;
    void PrendsMetadonneesDocument(synchro::Metadonnees const &m) override;
    bool PrendsContenuDocument(UniChaine const &guid, QByteArray const &contenu) override;
    QByteArray DonneContenuDocument(UniChaine const &nom) const override;
    void OublieDocumentNuvaris(UniChaine const &guid) override;
    void RetireDocumentNuvaris(UniChaine const &guid) override;
    void PreparePush() override;
    void NoteModificationsEnAttente() override;
    void AppliqueMisesAJour() override;
    void ActiveSynchronisation() override;
    void DesactiveSynchronisation() override;
    void OublieDonneesPartagees() override;
    // Both kinds keep their files in the base folder itself.
    UniChemin DonneSousDossier() const override { return {}; }
    synchro::DocumentNuvaris *TrouveDocumentNuvaris(UniChaine const &guid) override;
    synchro::DocumentNuvaris *TrouveOuCreeDocumentNuvaris(synchro::Metadonnees const &m) override;

    // The user chose to synchronise the documents he already has (settings
    // sets, which the user is not asked about, follow the kind's setting).
    virtual bool PermetSynchroDocuments() const;
    // The local document for received metadata that match none: the file of
    // that name in the cloud folder, an own document of that identifier, or a
    // new one. A name that is not one safe file name of the cloud folder
    // makes nothing (the refusal is traced).
    Document TrouveOuCreeDocumentPourMetadonnees(UniChaine *erreur, synchro::Metadonnees const &m);
    static Documents::const_iterator TrouveDocumentPourGuid(Documents const &liste, UniChaine const &guid);
    // The personal-files folder, the default data folder, the cloud folder
    // (the empty ones left out).
    std::vector<UniChemin> DonneDossiersDocuments() const;
    Documents const &DonneDocumentsDetruits() const { return documentsDetruits; }

    // ---- Lookups ----
    Document DonneDocument(nbk::ChaineN const &identifiant) const;
    bool ContientDocument(nbk::ChaineN const &identifiant) const;
    // Exact comparison of the normalised paths: two files that differ in case
    // are two files.
    bool ContientDocumentPourChemin(UniChemin const &chemin) const;
    // A held document of the same identifier takes the new one's state (so
    // that references held elsewhere stay valid); otherwise the document joins
    // the list. Then the list is saved.
    void AjouteOuRemplaceDocument(Document const &document);
    Documents const &DonneDocuments() const { return documents; }
    bool EstChargay() const { return estChargay; }
    UniChaine const &DonneNomDefautDocument() const { return nomDefautDocument; }
    ContextePerso *DonneContexte() const { return contexte; }

    // ---- Opening, creating and naming ----
    // A file the user chose: a file of the kind's own folder is added where it
    // lies, any other is copied in with a new identifier and its companions.
    Document OuvreDocument(UniChemin const &chemin, UniChaine *erreur);
    Document OuvreDocumentDepuis(UniChemin const &chemin, UniChaine *erreur, bool versNuvaris, bool deplace);
    Document AjouteDocumentLocal(UniChemin const &chemin, UniChaine *erreur);
    Document AjouteDocumentSurPlace(UniChemin const &chemin, UniChaine *erreur);
    Document CreeNouveauDocument(UniChaine *erreur);
    Document CreeNouveauDocumentDansDossierPerso(UniChaine *erreur);
    // The default name, or the first "<name> <n>" from 2 that no listed record
    // nor held document bears and the filter accepts.
    UniChaine DonneNomNouveauDocument(std::function<bool(UniChaine const &)> const &filtre = {}) const;
    // folder/identifier.ext, then folder/UUID.ext (the extension of voulu).
    std::vector<UniChemin> DonneCheminsDeRechange(UniChemin const &actuel, UniChemin const &dossier,
                                                  UniChemin const &voulu) const;
    // Moves the file to voulu when every companion of that name stays within
    // the length limit, else (or when the move fails) to a fallback path; the
    // path the file now has, or the null path.
    UniChemin DeplaceVersCheminDisponible(UniChemin const &actuel, UniChemin const &voulu) const;
    // The longest path a document file may have so that its companions fit.
    static constexpr int64_t kLongueurMaxChemin = 259;

    // ---- Removing ----
    // Forgets a held document (the kind removes it from the engine and, when
    // asked, deletes its files) or an identifier the engine holds without one.
    bool SupprimeDocument(nbk::ChaineN const &identifiant, bool supprimeFichiers);

    // The document's record says deleted and the document waits in the
    // deleted list for the push that carries its deletion.
    void MarqueDocumentDetruit(UniChaine const &guid);
    // Ends a document's cloud state: its files to the trash when asked, the
    // archive of a shared one, its record.
    void SupprimeDefinitivement(Document const &document, bool supprimeFichiers);

    // ---- Into and out of the cloud folder ----
    // Moves one of the user's own documents into the cloud folder; document
    // then designates the document now managed for the file (possibly a new
    // object, possibly none). True when it designates one.
    bool PlaceDansDossierNuvaris(Document &document);
    // Takes a document out of the cloud folder, back to the default data
    // folder under a name made from its display name; a shared one is
    // removed instead (with its files unless the user owns it). sorti, when
    // given, receives the document now managed for the file on the device.
    bool SortDuDossierNuvaris(Document const &document, Document *sorti = nullptr);
    // One document switched by the user, while the kind is synchronised: a
    // document of his own outside the cloud folder moves in (document then
    // designates the object now managed for it, possibly none); out of it,
    // the document leaves the cloud and stays on the device (someone else's
    // publication is removed). False when the document could not be kept.
    // A document switched off is marked kept local in the information table,
    // so that the kind's synchronisation, turned on or applied again, leaves
    // it on the device; switching it on clears the mark.
    bool ActiveSynchronisationDocument(Document &document);
    bool DesactiveSynchronisationDocument(Document const &document);
    // The file copied (or moved) into the cloud folder under a random name and
    // added; a refusal of the kind undoes the file step.
    Document AjouteDocumentDansDossierNuvaris(UniChemin const &chemin, UniChaine *erreur, bool deplace);
    // Adds each file of the kind lying directly in the cloud folder.
    void AjouteDocumentsDossierNuvaris();
    Document CreeNouveauDocumentDansDossierNuvaris(UniChaine *erreur);

protected:
    // What a kind's list save keeps of the list saved before (enregistree):
    // the records whose file lies directly in the cloud service's own folder.
    // Those files are the service's, not documents of the manager.
    UniChaine DonneRecordsDossierNuvaris(UniChaine const &enregistree) const;

    // Tells an open personal-dictionaries window that the kind's list changed.
    void SignaleChangementDocuments() const;

    // While one lives, documents added wait to write the list until it goes,
    // which writes it once: each write reads every record again (their
    // files' names), so a start that added its documents one write each took
    // a time in the square of their number.
    class LotDeDocuments {
    public:
        explicit LotDeDocuments(GestionnaireDocumentsPersonnels &gestionnaire) : gestionnaire(gestionnaire)
        {
            ++gestionnaire.lotsOuverts;
        }
        LotDeDocuments(LotDeDocuments const &) = delete;
        LotDeDocuments &operator=(LotDeDocuments const &) = delete;
        ~LotDeDocuments()
        {
            if (--gestionnaire.lotsOuverts == 0 && gestionnaire.listeAEcrire) {
                gestionnaire.listeAEcrire = false;
                gestionnaire.SauvegardeListe();
            }
        }

    private:
        GestionnaireDocumentsPersonnels &gestionnaire;
    };

    ContextePerso *contexte;
    Documents documents;
    Documents documentsDetruits;
    bool estChargay = false;
    UniChaine nomDefautDocument;

private:
    int lotsOuverts = 0;
    bool listeAEcrire = false;
};

// The manager of kind 0: holds nothing, refuses every file and creation
// without touching the file system.
class GestionnaireDocumentsInvalides : public GestionnaireDocumentsPersonnels {
public:
    using GestionnaireDocumentsPersonnels::GestionnaireDocumentsPersonnels;
};

// The start's second stage, once the preferences are read: the engine opens
// the personal documents the preferences list, then the managers make them
// documents (CreeGestionnairesDocuments).
void DemarreDocumentsPersonnels(ContextePerso *contexte);
// Builds the rule-lists, dictionaries, settings-sets (when a maker is
// registered) and kind-0 managers, in that order; each loads its documents.
void CreeGestionnairesDocuments(ContextePerso *contexte, bool dossierNuvarisSeulement);
// The manager of kind 0 to 3; null for any other kind or before creation.
GestionnaireDocumentsPersonnels *DonneGestionnaireDocuments(int type);
// The four managers, kinds 0 to 3 (null where none).
std::vector<GestionnaireDocumentsPersonnels *> DonneGestionnairesDocuments();
// Once per profile, with an account's cloud folder known: a temporary
// dictionaries manager over the cloud folder brings back the dictionaries
// registered there whose files were left in the data folder.
void RepareDictionnairesAuDemarrage(ContextePerso *contexte);
// Deletes the managers made by CreeGestionnairesDocuments (each saves its list
// first): rule lists, dictionaries, settings sets, kind 0.
void DetruisGestionnairesDocuments();
// Registers (null: removes) a manager the caller owns, in place of the kind's.
void InscrisGestionnaireDocuments(int type, GestionnaireDocumentsPersonnels *gestionnaire);
// The maker of the settings-sets manager, which the settings-sets documents
// register; without one kind 3 answers null.
using FabriqueGestionnaireDocuments =
    std::function<std::unique_ptr<GestionnaireDocumentsPersonnels>(ContextePerso *, bool dossierNuvarisSeulement)>;
void InscrisFabriqueGestionnaireJeuxDeReglages(FabriqueGestionnaireDocuments fabrique);
