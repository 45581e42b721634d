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
// The cloud side is not here yet: no kind is synchronised, so every document
// stays in the user's data folder. GUI thread only; no lock. Operations that
// call out while walking the documents walk a copy of the list.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

class ContextePerso;
class DelegueDonneesInfosPersonnelles;
class InfoDocPersonnelModifie;

class GestionnaireDocumentsPersonnels {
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
    virtual ~GestionnaireDocumentsPersonnels();

    // ---- The kind's answers (kind 0's in the base) ----
    virtual int DonneTypeNuvaris() const { return 0; }
    // The kind is synchronised with the online account: never yet.
    virtual bool EstSynchroActive() const { return false; }
    // The base folder of new documents: the default data folder while the
    // kind is not synchronised.
    virtual UniChemin DonneDossierBase() const;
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

    // ---- Into and out of the cloud folder ----
    // No document lies in the cloud folder before the kinds are synchronised:
    // both leave the document where it is.
    bool PlaceDansDossierNuvaris(Document const &document);
    bool SortDuDossierNuvaris(Document const &document);

protected:
    // What a kind's list save keeps of the list saved before (enregistree):
    // the records whose file lies directly in the cloud service's own folder.
    // Those files are the service's, not documents of the manager.
    UniChaine DonneRecordsDossierNuvaris(UniChaine const &enregistree) const;

    ContextePerso *contexte;
    Documents documents;
    bool estChargay = false;
    UniChaine nomDefautDocument;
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
