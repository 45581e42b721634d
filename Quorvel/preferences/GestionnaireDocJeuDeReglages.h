#pragma once

// The manager of the user's settings sets as personal documents (kind 3,
// cloud type 8, "aprf"): one for the whole run, made at start-up by the
// personal documents' registry once InscrisGestionnaireJeuxDeReglages has
// given it its maker. It keeps no list and no storage of its own: every set
// is the settings-sets controller's, and every file operation goes through
// that controller. With the account's synchronisation of settings sets on,
// the sets live in the account's cloud folder as synchronised documents;
// without it they stay in the application-data folder and nothing is sent.
//
// The base's operations under the names the settings sets' callers know:
// AjouteNouveauDocumentDansDossierPerso is ImporteDocument and
// AjouteNouveauDocument AjouteDocumentConverti (both make a new set from the
// current settings); DonneTypeDocument is DonneTypeDocuments, MetsDelegue
// MetsOptionMoteur (nothing for sets); on the wrapper, RemplaceContenu is
// EcrisContenuRecu, FusionneContenu FusionneContenuRecu and PrendsDonnees
// PrendsContenuRecu.
//
// GUI thread only, except EstSynchroActive and DonneTypeNuvaris, which read
// only settings.

#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"

class GestionnaireDocJeuDeReglages : public GestionnaireDocumentsPersonnels {
public:
    // With chargeDossier, the documents are the cloud folder's set files;
    // without (the start-up), every registered set that holds settings, and
    // with the kind off the cloud folder's sets too before the
    // synchronisation is turned off for the kind.
    GestionnaireDocJeuDeReglages(ContextePerso *contexte, bool chargeDossier);
    ~GestionnaireDocJeuDeReglages() override;

    int DonneTypeNuvaris() const override { return kTypeNuvarisJeuxDeReglages; }
    // The service can be used now and "preferences.synchronisation.reglages"
    // is on. Any thread.
    bool EstSynchroActive() const override;
    void ActiveSynchronisation() override;
    void DesactiveSynchronisation() override;
    std::optional<InformationsDocument> DonneDonneesEtMetadonneesDocument(
        std::shared_ptr<synchro::Metadonnees> const &m) override;
    bool PermetSynchroDocuments() const override { return EstSynchroActive(); }
    // A deletion from the service of the set that is current here would take
    // the user's live settings with it: that set stays, still current with
    // its values, and loses only its cloud identity (its record starts again
    // without identifier, modified), so the next pass sends it as a new
    // document. Any other set goes as the base removes it.
    void RetireDocumentNuvaris(UniChaine const &guid) override;

    // Nothing is stored: the controller keeps the sets; a current set is made
    // sure to exist.
    void SauvegardeListe() override;
    // Registers the file with the controller (identifier ignored) and gives
    // its document; empty when the file is not a set.
    Document AjouteDocument(UniChemin const &fichier, nbk::ChaineN const &identifiant, UniChaine *erreur,
                            bool dansNuvaris) override;
    void ChargeDocument(nbk::ChaineN const &identifiant) override;
    // Both make a new set of the current settings in the folder (or at the
    // path) under a free name, "Réglages personnels" numbered when taken.
    Document AjouteNouveauDocumentDansDossierPerso(UniChemin const &lieu, nbk::ChaineN &identifiant,
                                                   UniChaine *erreur, bool ecris) override;
    Document AjouteNouveauDocument(UniChemin const &lieu, nbk::ChaineN &identifiant, UniChaine *erreur,
                                   bool ecris) override;
    // False for a path no document has.
    bool CopieDocument(UniChemin const &source, UniChemin &cible, UniChaine *erreur) override;
    UniChemin DonneCheminDisponible(UniChemin const &source, UniChemin const &dossier, UniChaine *erreur) override;
    bool PeutSynchroniser() const override { return EstSynchroActive(); }
    UniChemin DonneCheminLibre(UniChemin const &chemin) const override;
    UniChemin DonneCheminNouveauDocument(UniChemin const &source, UniChemin const &dossier) const override;
    UniChemin DonneDossierDonnees() const override;
    // The set is forgotten, and its file deleted when asked; false when the
    // controller kept it (its file could not be deleted).
    bool DetruisFichiersDocument(Document const &document, bool supprimeFichiers) override;
    UniChemin DonneDossierDonneesDefaut() const override;
    nbk::ChaineN DonneIdentifiantPourChemin(UniChemin const &chemin) const override;
    UniChemin DonneExtension() const override;
    std::vector<UniChemin> DonneExtensionsAcceptees() const override;
    int DonneTypeDocument() const override { return kTypeJeuxDeReglages; }
    void RechargeDocument(nbk::ChaineN const &identifiant) override;

private:
    Document CreeJeuDepuisCourant(UniChemin const &lieu, nbk::ChaineN &identifiant);
};

// Gives the personal documents' registry the maker of this manager, so that
// kind 3 answers it from the next creation of the managers on.
void InscrisGestionnaireJeuxDeReglages();
